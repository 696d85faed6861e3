/*
 * Makes a new cSync2RefChannel for each request and turns whatever goes wrong, a null result or an
 * exception, into a result code, so that the caller's pointer changes only on success.
 */
#include <vexoclock/sync2ref_channel.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/make_counted.h>

#include <new>

namespace vexo
{
namespace services
{
namespace ant
{

cDefaultSync2RefFactory::cDefaultSync2RefFactory(const giant::IReferenceClock& i_oReferenceClock)
    : m_pReferenceClock(i_oReferenceClock)
{
}

tResult cDefaultSync2RefFactory::GetName(base::ant::IString&& o_strName) const
{
    return o_strName.Set("vexo_default");
}

tResult cDefaultSync2RefFactory::GetSync2RefChannel(
    dava::ant::iobject_ptr<ant::IReferenceClock::ISync2RefChannel>& o_pChannel,
    const tChar* i_strChannelName)
{
    dava::ant::object_ptr<cSync2RefChannel> pChannel;
    try
    {
        // The name is only handed on, not looked up: two requests with the same name give two
        // channels that measure apart.
        pChannel = dava::ant::make_counted<cSync2RefChannel>(m_pReferenceClock, i_strChannelName);
    }
    catch (const std::bad_alloc&)
    {
        // Leaves the pointer empty, so the check below answers ERR_MEMORY here too.
        pChannel.Reset();
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__,
                                                               "GetSync2RefChannel");
    }
    if (!pChannel)
    {
        return tResult(ERR_MEMORY, "No memory for a sync2ref channel", __LINE__, __FILE__,
                       "GetSync2RefChannel");
    }
    o_pChannel.Reset(dava::ant::object_ptr<ant::IReferenceClock::ISync2RefChannel>(pChannel));
    return ERR_NOERROR;
}

} // namespace ant
} // namespace services
} // namespace vexo
