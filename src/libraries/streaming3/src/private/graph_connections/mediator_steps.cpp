/*
 * Builds the failures that the mediators' code throws, each carrying the line and function its
 * caller passes in. The functions here need no template parameter of their own, so one copy serves
 * all pairs.
 */
#include "mediator_steps.h"

#include "connection_mediator_base.h"

#include <vexo_dava/exceptions.h>
#include <vexo_util/core/string.h>

namespace vexo
{
namespace streaming
{
namespace private_implementations
{
namespace detail
{

// A successful result falls through, so a call can be wrapped in this without a branch of its own.
tVoid throw_if_failed(const tResult& nResult, tInt32 nLine, const tChar* strFunction)
{
    if (nResult.IsFailed())
    {
        throw dava::kiwi::detail::annotate_result(nResult, graph_connections_source, nLine,
                                                  strFunction, "");
    }
}

// Returns the result instead of throwing it; throw_if_empty does the throwing.
tResult make_missing_end(const tChar* strEnd, const tChar* strIID, tInt32 nLine,
                         const tChar* strFunction)
{
    return tResult(
        ERR_POINTER,
        vexo_util::cString::Format("The %s does not expose the interface '%s'", strEnd, strIID),
        nLine, graph_connections_source, strFunction);
}

tVoid throw_no_interface_binding(const std::string& strService, tInt32 nLine,
                                 const tChar* strFunction)
{
    throw tResult(
        ERR_NO_INTERFACE,
        vexo_util::cString::Format("%s dosn't provide the interface IInterfaceBinding which is "
                                   "necessary for interface binding",
                                   strService.c_str()),
        nLine, graph_connections_source, strFunction);
}

tVoid check_category_end(const dava::ant::iobject_ptr<ant::IStreamingService>& pService)
{
    // Must come before the cast, which is handed the raw pointer. An empty end is thus reported as
    // ERR_POINTER, and a service lacking the binding as ERR_NOT_SUPPORTED.
    throw_if_empty(pService, "streaming service", __LINE__, "GetCategoryImpl");
    // Only whether the cast succeeds matters, so the const interface is enough and the pointer is
    // not kept.
    if (dava::ant::dava_cast<const ant::IInterfaceBinding*>(
            static_cast<const ant::IStreamingService*>(pService.Get())) == nullptr)
    {
        throw tResult(ERR_NOT_SUPPORTED, "Streaming service does not support Interface Binding",
                      __LINE__, graph_connections_source, "GetCategoryImpl");
    }
}

} // namespace detail
} // namespace private_implementations
} // namespace streaming
} // namespace vexo
