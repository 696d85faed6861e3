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
    // Positions, not iterators: a sink that registers or unregisters while
    // it is called must not leave the loop on freed or stale entries.
    const tSize szCount = m_oEventSinks.size();
    for (tSize szIndex = 0; szIndex < szCount && szIndex < m_oEventSinks.size(); ++szIndex)
    {
        tResult oResult = m_oEventSinks[szIndex]->HandleEvent(*this, i_pEvent);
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
