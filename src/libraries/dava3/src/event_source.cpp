#include <vexo_dava/event_source.h>

#include <algorithm>
#include <new>

namespace vexo
{
namespace dava
{
namespace ant
{

tResult cEventSource::RegisterEventSink(IEventSink& i_oSink)
{
    // The only failure possible; it must not pass the interface as an exception.
    try
    {
        m_oEventSinks.push_back(&i_oSink);
    }
    catch (const std::bad_alloc&)
    {
        return ERR_MEMORY;
    }
    return ERR_NOERROR;
}

tResult cEventSource::UnregisterEventSink(IEventSink& i_oSink)
{
    m_oEventSinks.erase(std::remove(m_oEventSinks.begin(), m_oEventSinks.end(), &i_oSink),
                        m_oEventSinks.end());
    return ERR_NOERROR;
}

cEventSource::~cEventSource() = default;

tResult cEventSource::FireEvent(const tVoid* i_pEvent) const
{
    // The sinks of this event are those registered now. A sink may register
    // or unregister sinks while it is called: removal shifts the live list,
    // so walk a copy and skip those that are no longer registered.
    const std::vector<IEventSink*> oSinks(m_oEventSinks);
    for (IEventSink* pSink : oSinks)
    {
        if (std::find(m_oEventSinks.begin(), m_oEventSinks.end(), pSink) == m_oEventSinks.end())
        {
            continue;
        }
        tResult oResult = pSink->HandleEvent(*this, i_pEvent);
        if (oResult.IsEqual(ERR_CANCELED))
        {
            return oResult;
        }
    }
    return ERR_NOERROR;
}

} // namespace ant
} // namespace dava
} // namespace vexo
