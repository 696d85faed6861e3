// The template behind every connection mediator. It recognises its pair by
// asking the two objects for the source and the destination interface,
// leaves the category and the pair's own link to the protected operations
// of the pair's class, turns whatever those throw into results and, for a
// runner connection, makes the destination a sub-item of the source's
// trigger pipe at priority Normal.
//
//     class connection_mediator_implementation<ISampleStream, IInPin>
//         : public connection_mediator_base<ISampleStream, IInPin>
//     {
//         tBool ConnectImpl(...) const override;    // throws its failures
//         tBool DisconnectImpl(...) const override;
//     };
#ifndef VEXOSTREAMING3_SRC_PRIVATE_GRAPH_CONNECTIONS_CONNECTION_MEDIATOR_BASE_H
#define VEXOSTREAMING3_SRC_PRIVATE_GRAPH_CONNECTIONS_CONNECTION_MEDIATOR_BASE_H

#include "connection_kinds.h"

#include <vexostreaming3/connection_mediator_intf.h>
#include <vexostreaming3/graph_connection_intf.h>
#include <vexostreaming3/named_graph_object_intf.h>
#include <vexostreaming3/triggerpipe_intf.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <type_traits>

namespace vexo
{
namespace streaming
{
namespace private_implementations
{
namespace detail
{

/// The source position that every failure of this unit carries.
constexpr const tChar* graph_connections_source = "src/libraries/streaming3/src/private/graph_connections";

/// ERR_NOT_SUPPORTED "Connections between <source> and <destination> always
/// adds the destination to the trigger pipe."
tResult make_trigger_only_refusal(const dava::ant::iobject_ptr<ant::INamedGraphObject>& pSource,
                                  const dava::ant::iobject_ptr<ant::INamedGraphObject>& pDestination,
                                  tInt32 nLine);

/// ERR_NOT_SUPPORTED "The source does not support child runner".
tResult make_no_trigger_source_refusal(tInt32 nLine, const tChar* strFunction);

/// Registers @p pDestination, seen as trigger-pipe item, at priority Normal;
/// a failure comes back annotated with @p nLine and "Connect".
tResult register_trigger_sub_item(ant::ITriggerPipeSource& oSource,
                                  const dava::ant::iobject_ptr<ant::INamedGraphObject>& pDestination,
                                  tInt32 nLine);

/// Removes @p pDestination, seen as trigger-pipe item; the source's answer
/// is not examined.
tVoid unregister_trigger_sub_item(ant::ITriggerPipeSource& oSource,
                                  const dava::ant::iobject_ptr<ant::INamedGraphObject>& pDestination);

} // namespace detail

/// A source kind that derives from ITriggerPipeSource is its own trigger
/// pipe source. No reference is taken: the pointer is valid while the
/// caller holds @p pObject.
template <typename Interface>
std::enable_if_t<std::is_base_of<ant::ITriggerPipeSource, Interface>::value, ant::ITriggerPipeSource*>
get_trigger_pipe_source_interface(const dava::ant::iobject_ptr<Interface>& pObject)
{
    return pObject.Get();
}

/// Any other source kind is asked for it; null when it does not answer.
template <typename Interface>
std::enable_if_t<!std::is_base_of<ant::ITriggerPipeSource, Interface>::value, ant::ITriggerPipeSource*>
get_trigger_pipe_source_interface(const dava::ant::iobject_ptr<Interface>& pObject)
{
    return dava::ant::dava_cast<ant::ITriggerPipeSource*>(pObject.Get());
}

template <typename Source, typename Destination, bool bAcceptNoRunnerConnection = true>
class connection_mediator_base : public IConnectionMediator
{
public:
    typedef dava::ant::iobject_ptr<ant::INamedGraphObject> tGraphObjectPtr;

    tBool Supports(const tGraphObjectPtr& pSource) const override
    {
        return dava::ant::dava_cast<Source*>(pSource.Get()) != nullptr;
    }

    tBool Supports(const tGraphObjectPtr& pSource, const tGraphObjectPtr& pDestination) const override
    {
        if (!Supports(pSource))
        {
            return false;
        }
        return dava::ant::dava_cast<Destination*>(pDestination.Get()) != nullptr;
    }

    const tChar* GetSupportedDestinationObjects() const override
    {
        return get_implementing_object_for_interface<Destination>();
    }

    tUInt32 GetCategory(const tGraphObjectPtr& pSource,
                        const tChar* strSourceName,
                        const tGraphObjectPtr& pDestination,
                        const tChar* strDestName) const override
    {
        return GetCategoryImpl(dava::ant::dava_object_ptr_cast<Source>(pSource), strSourceName,
                               dava::ant::dava_object_ptr_cast<Destination>(pDestination), strDestName);
    }

    tResult Connect(const tGraphObjectPtr& pSource,
                    const tChar* strSourceConnectorName,
                    const tGraphObjectPtr& pDestination,
                    const tChar* strDestName,
                    tBool bConnectRunner) const override
    {
        dava::ant::object_ptr<Source> pTypedSource;
        dava::ant::object_ptr<Destination> pTypedDestination;
        try
        {
            if (!bAcceptNoRunnerConnection && !bConnectRunner)
            {
                return detail::make_trigger_only_refusal(pSource, pDestination, __LINE__);
            }
            pTypedSource = dava::ant::dava_object_ptr_cast<Source>(pSource);
            pTypedDestination = dava::ant::dava_object_ptr_cast<Destination>(pDestination);
            if (!ConnectImpl(pTypedSource, strSourceConnectorName, pTypedDestination, strDestName,
                             bConnectRunner) ||
                !bConnectRunner)
            {
                return ERR_NOERROR;
            }
        }
        catch (...)
        {
            return dava::kiwi::detail::current_exception_to_result(detail::graph_connections_source,
                                                                   __LINE__, "Connect");
        }

        tResult nResult;
        try
        {
            ant::ITriggerPipeSource* pTriggerSource =
                get_trigger_pipe_source_interface<Source>(pTypedSource);
            nResult = pTriggerSource == nullptr
                          ? detail::make_no_trigger_source_refusal(__LINE__, "Connect")
                          : detail::register_trigger_sub_item(*pTriggerSource, pDestination, __LINE__);
        }
        catch (...)
        {
            nResult = dava::kiwi::detail::current_exception_to_result(detail::graph_connections_source,
                                                                      __LINE__, "Connect");
        }
        if (nResult.IsFailed())
        {
            // The caller sees a failed connection and will not disconnect
            // it: the link made above must not outlive the failure.
            try
            {
                DisconnectImpl(pTypedSource, strSourceConnectorName, pTypedDestination, strDestName,
                               bConnectRunner);
            }
            catch (...)
            {
                // The failure of the trigger registration is the one to report.
            }
        }
        return nResult;
    }

    tResult Disconnect(const tGraphObjectPtr& pSource,
                       const tChar* strSourceConnectorName,
                       const tGraphObjectPtr& pDestination,
                       const tChar* strDestName,
                       tBool bConnectRunner) const override
    {
        try
        {
            const dava::ant::object_ptr<Source> pTypedSource =
                dava::ant::dava_object_ptr_cast<Source>(pSource);
            const dava::ant::object_ptr<Destination> pTypedDestination =
                dava::ant::dava_object_ptr_cast<Destination>(pDestination);
            if (!DisconnectImpl(pTypedSource, strSourceConnectorName, pTypedDestination, strDestName,
                                bConnectRunner) ||
                !bConnectRunner)
            {
                return ERR_NOERROR;
            }
            ant::ITriggerPipeSource* pTriggerSource =
                get_trigger_pipe_source_interface<Source>(pTypedSource);
            if (pTriggerSource == nullptr)
            {
                return detail::make_no_trigger_source_refusal(__LINE__, "Disconnect");
            }
            detail::unregister_trigger_sub_item(*pTriggerSource, pDestination);
            return ERR_NOERROR;
        }
        catch (...)
        {
            return dava::kiwi::detail::current_exception_to_result(detail::graph_connections_source,
                                                                   __LINE__, "Disconnect");
        }
    }

protected:
    virtual tUInt32 GetCategoryImpl(const dava::ant::iobject_ptr<Source>& /*pSource*/,
                                    const tChar* /*strSourceName*/,
                                    const dava::ant::iobject_ptr<Destination>& /*pDest*/,
                                    const tChar* /*strDestName*/) const
    {
        return ant::IFilterGraphConnection::immediate;
    }

    /// Makes the pair's link and throws its failures. True: the destination
    /// may join the source's trigger pipe.
    virtual tBool ConnectImpl(const dava::ant::iobject_ptr<Source>& pSource,
                              const tChar* strSourceConnectorName,
                              const dava::ant::iobject_ptr<Destination>& pDestination,
                              const tChar* strDestName,
                              tBool bConnectRunner) const = 0;

    /// Undoes the pair's link and throws its failures. True: the
    /// destination is to leave the source's trigger pipe.
    virtual tBool DisconnectImpl(const dava::ant::iobject_ptr<Source>& pSource,
                                 const tChar* strSourceConnectorName,
                                 const dava::ant::iobject_ptr<Destination>& pDestination,
                                 const tChar* strDestName,
                                 tBool bConnectRunner) const = 0;
};

} // namespace private_implementations
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SRC_PRIVATE_GRAPH_CONNECTIONS_CONNECTION_MEDIATOR_BASE_H
