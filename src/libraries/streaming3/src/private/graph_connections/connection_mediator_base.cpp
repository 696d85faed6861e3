/*
 * Builds the refusals that the mediator template returns and carries out the trigger pipe step of
 * a runner connection. None of it depends on the source or destination type, so it is compiled
 * once here instead of in every template instance. Callers pass their own __LINE__, so a result
 * points at the place in the template that asked for it.
 */
#include "connection_mediator_base.h"

#include <vexo_util/core/string.h>

#include <string>

namespace vexo
{
namespace streaming
{
namespace private_implementations
{
namespace detail
{

tResult make_trigger_only_refusal(const dava::ant::iobject_ptr<ant::INamedGraphObject>& pSource,
                                  const dava::ant::iobject_ptr<ant::INamedGraphObject>& pDestination,
                                  tInt32 nLine)
{
    const std::string strSource = get_name(pSource);
    const std::string strDestination = get_name(pDestination);
    return tResult(ERR_NOT_SUPPORTED,
                   vexo_util::cString::Format(
                       "Connections between %s and %s always adds the destination to the trigger pipe.",
                       strSource.c_str(), strDestination.c_str()),
                   nLine, graph_connections_source, "Connect");
}

// Connect and Disconnect both end here when the source yields no trigger pipe source, hence the
// function name as a parameter.
tResult make_no_trigger_source_refusal(tInt32 nLine, const tChar* strFunction)
{
    return tResult(ERR_NOT_SUPPORTED, "The source does not support child runner", nLine,
                   graph_connections_source, strFunction);
}

tResult register_trigger_sub_item(ant::ITriggerPipeSource& oSource,
                                  const dava::ant::iobject_ptr<ant::INamedGraphObject>& pDestination,
                                  tInt32 nLine)
{
    const tResult nResult = oSource.RegisterSubItem(
        dava::ant::dava_object_ptr_cast<ant::ITriggerPipeItem>(pDestination), ant::ITriggerPipeSource::Normal);
    // A failed result makes Connect undo the pair's link through DisconnectImpl.
    if (nResult.IsFailed())
    {
        return dava::kiwi::detail::annotate_result(nResult, graph_connections_source, nLine, "Connect", "");
    }
    // A result that is not a failure is reduced to plain ERR_NOERROR.
    return ERR_NOERROR;
}

tVoid unregister_trigger_sub_item(ant::ITriggerPipeSource& oSource,
                                  const dava::ant::iobject_ptr<ant::INamedGraphObject>& pDestination)
{
    oSource.UnregisterSubItem(dava::ant::dava_object_ptr_cast<ant::ITriggerPipeItem>(pDestination));
}

} // namespace detail
} // namespace private_implementations
} // namespace streaming
} // namespace vexo
