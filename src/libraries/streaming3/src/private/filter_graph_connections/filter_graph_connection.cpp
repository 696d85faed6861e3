#include "filter_graph_connection.h"

#include <vexostreaming3/binding_object_intf.h>
#include <vexostreaming3/binding_type_intf.h>
#include <vexostreaming3/data_binding_intf.h>
#include <vexostreaming3/dynamic_data_binding_intf.h>
#include <vexostreaming3/dynamic_interface_binding_intf.h>
#include <vexostreaming3/interface_binding_intf.h>
#include <vexostreaming3/named_graph_object.h>
#include <vexostreaming3/pin_intf.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/exceptions.h>
#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

namespace vexo
{
namespace streaming
{
namespace private_implementations
{

using dava::ant::dava_cast;
using dava::ant::dava_object_ptr_cast;
using dava::ant::iobject_ptr;
using dava::ant::object_ptr;
using dava::kiwi::detail::annotate_result;
using dava::kiwi::detail::current_exception_to_result;

namespace
{

/// The source position of the failures of this unit.
constexpr const tChar* filter_graph_connections_source =
    "src/libraries/streaming3/src/private/filter_graph_connections";

vexo_util::cString full_name_of(const iobject_ptr<ant::INamedGraphObject>& pObject)
{
    return ant::get_named_graph_object_full_name(*pObject.Get());
}

/// Finding an existing connector: a data pin by FindPin, a binding object
/// by the non-constant FindBindingObject.
tResult find_existing(const ant::IDataBinding& oBinding, const vexo_util::cString& strName)
{
    object_ptr<dava::ant::IObject> pPin;
    return oBinding.FindPin(strName.GetPtr(), pPin);
}

tResult find_existing(ant::IInterfaceBinding& oBinding, const vexo_util::cString& strName)
{
    object_ptr<dava::ant::IObject> pObject;
    return oBinding.FindBindingObject(strName.GetPtr(), pObject);
}

/// What @p fnRequest answers or throws; a failure with @p strUnable (filled
/// with the connector name and the object's full name) added.
template <typename REQUEST>
tResult ask(REQUEST fnRequest, const tChar* strUnable, const vexo_util::cString& strConnectorName,
            const iobject_ptr<ant::INamedGraphObject>& pObject, tInt32 nLine,
            const tChar* strFunction)
{
    tResult nResult;
    try
    {
        nResult = fnRequest();
    }
    catch (...)
    {
        nResult = current_exception_to_result(filter_graph_connections_source, nLine, strFunction);
    }
    if (nResult.IsFailed())
    {
        return annotate_result(nResult, filter_graph_connections_source, nLine, strFunction,
                               vexo_util::cString::Format(strUnable, strConnectorName.GetPtr(),
                                                          full_name_of(pObject).GetPtr())
                                   .GetPtr());
    }
    return ERR_NOERROR;
}

} // namespace

cFilterGraphConnection::cFilterGraphConnection(const tChar* strName, const tChar* strSourceName,
                                               const tChar* strSourceConnectorName,
                                               const tChar* strDestinationName,
                                               const tChar* strDestinationConnectorName,
                                               const tGraphObjectPtr& pSource,
                                               const tGraphObjectPtr& pDest, bool bConnectRunner)
    : graph_connection(strName, strSourceName, strSourceConnectorName, strDestinationName,
                       strDestinationConnectorName, pSource, pDest, bConnectRunner),
      m_eCategory(static_cast<eCategory>(cConnectionMediators::GetCategory(
          pSource, strSourceConnectorName, pDest, strDestinationConnectorName)))
{
}

tBool cFilterGraphConnection::IsSync() const
{
    return m_bConnectRunner;
}

ant::IFilterGraphConnection::eCategory cFilterGraphConnection::GetCategory() const
{
    return m_eCategory;
}

tResult cFilterGraphConnection::Request() const
{
    tResult nResult;
    try
    {
        const object_ptr<ant::INamedGraphObject> pSource = m_pSource.Lock();
        const object_ptr<ant::INamedGraphObject> pDest = m_pDest.Lock();
        if (!pSource || !pDest)
        {
            return tResult(
                ERR_NOT_FOUND,
                vexo_util::cString::Format(
                    "Can not request a pin for the connection %s.%s -> %s.%s, a connection point "
                    "disappeared.",
                    m_strSourceName.GetPtr(), m_strSourceConnectorName.GetPtr(),
                    m_strDestinationName.GetPtr(), m_strDestinationConnectorName.GetPtr()),
                __LINE__, filter_graph_connections_source, "Request");
        }
        if (dava_object_ptr_cast<ant::ISampleStream>(pSource))
        {
            nResult = RequestInputDataPin(pSource, pDest);
        }
        else if (dava_object_ptr_cast<ant::ISampleStream>(pDest))
        {
            nResult = RequestOutputDataPin(pSource, pDest);
        }
        else if (dava_object_ptr_cast<ant::IBindingProxy>(pSource))
        {
            nResult = RequestClientPin(pSource, pDest);
        }
        else if (dava_object_ptr_cast<ant::IBindingProxy>(pDest))
        {
            nResult = RequestServerPin(pSource, pDest);
        }
    }
    catch (...)
    {
        nResult = current_exception_to_result(filter_graph_connections_source, __LINE__, "Request");
    }
    if (nResult.IsFailed())
    {
        return annotate_result(nResult, filter_graph_connections_source, __LINE__, "Request", "");
    }
    return ERR_NOERROR;
}

tResult cFilterGraphConnection::RequestInputDataPin(const tGraphObjectPtr& pSource,
                                                    const tGraphObjectPtr& pDest) const
{
    return RequestDataPin<ant::IInPin>(dava_object_ptr_cast<ant::ISampleStream>(pSource), pDest,
                                       m_strDestinationConnectorName);
}

tResult cFilterGraphConnection::RequestOutputDataPin(const tGraphObjectPtr& pSource,
                                                     const tGraphObjectPtr& pDest) const
{
    return RequestDataPin<ant::IOutPin>(dava_object_ptr_cast<ant::ISampleStream>(pDest), pSource,
                                        m_strSourceConnectorName);
}

tResult cFilterGraphConnection::RequestClientPin(const tGraphObjectPtr& pSource,
                                                 const tGraphObjectPtr& pDest) const
{
    return RequestBindingPin<ant::IBindingClient>(dava_object_ptr_cast<ant::IBindingProxy>(pSource),
                                                  pDest, m_strDestinationConnectorName);
}

tResult cFilterGraphConnection::RequestServerPin(const tGraphObjectPtr& pSource,
                                                 const tGraphObjectPtr& pDest) const
{
    return RequestBindingPin<ant::IBindingServer>(dava_object_ptr_cast<ant::IBindingProxy>(pDest),
                                                  pSource, m_strSourceConnectorName);
}

template <typename PIN>
tResult cFilterGraphConnection::RequestDataPin(const iobject_ptr<ant::ISampleStream>& pStream,
                                               const tGraphObjectPtr& pObjectToRequest,
                                               const vexo_util::cString& strConnectorName) const
{
    const ant::IDataBinding* pBinding = dava_cast<const ant::IDataBinding*>(pObjectToRequest.Get());
    if (pBinding == nullptr)
    {
        return MakeNoBinding("data", strConnectorName, pObjectToRequest, "data binding", __LINE__);
    }
    if (find_existing(*pBinding, strConnectorName).IsOk())
    {
        return ERR_NOERROR;
    }
    ant::IDynamicDataBinding* pDynamic =
        dava_cast<ant::IDynamicDataBinding*>(pObjectToRequest.Get());
    if (pDynamic == nullptr)
    {
        return tResult(ERR_NOT_SUPPORTED,
                       vexo_util::cString::Format("Pin with name '%s' could not be found, Filter "
                                                  "'%s' does not support dynamic data pins.",
                                                  strConnectorName.GetPtr(),
                                                  full_name_of(pObjectToRequest).GetPtr()),
                       __LINE__, filter_graph_connections_source, "RequestDataPin");
    }
    // A stream without a type asks for a pin of no particular type.
    object_ptr<const ant::IStreamType> pType;
    pStream->GetType(pType);
    return ask(
        [&]
        {
            object_ptr<PIN> pPin;
            return pDynamic->RequestPin(strConnectorName.GetPtr(), pType, pPin);
        },
        "Unable to request data pin '%s' from '%s'", strConnectorName, pObjectToRequest, __LINE__,
        "RequestDataPin");
}

template <typename BINDING_OBJECT>
tResult cFilterGraphConnection::RequestBindingPin(const iobject_ptr<ant::IBindingProxy>& pProxy,
                                                  const tGraphObjectPtr& pObjectToRequest,
                                                  const vexo_util::cString& strConnectorName) const
{
    ant::IInterfaceBinding* pBinding = dava_cast<ant::IInterfaceBinding*>(pObjectToRequest.Get());
    if (pBinding == nullptr)
    {
        return MakeNoBinding("interface", strConnectorName, pObjectToRequest, "interface binding",
                             __LINE__);
    }
    if (find_existing(*pBinding, strConnectorName).IsOk())
    {
        return ERR_NOERROR;
    }
    ant::IDynamicInterfaceBinding* pDynamic =
        dava_cast<ant::IDynamicInterfaceBinding*>(pObjectToRequest.Get());
    if (pDynamic == nullptr)
    {
        return tResult(ERR_NOT_SUPPORTED,
                       vexo_util::cString::Format(
                           "Pin with name '%s' could not be found, Filter '%s' does not "
                           "support dynamic interface binding pins.",
                           strConnectorName.GetPtr(), full_name_of(pObjectToRequest).GetPtr()),
                       __LINE__, filter_graph_connections_source, "RequestBindingPin");
    }
    // A proxy without a server asks for an object of no particular type.
    object_ptr<const ant::IBindingType> pType;
    pProxy->GetBindingType(pType);
    return ask(
        [&]
        {
            object_ptr<BINDING_OBJECT> pObject;
            return pDynamic->RequestBindingObject(strConnectorName.GetPtr(), pType, pObject);
        },
        "Unable to request interface pin '%s' from '%s'", strConnectorName, pObjectToRequest,
        __LINE__, "RequestBindingPin");
}

tResult cFilterGraphConnection::MakeNoBinding(const tChar* strKind,
                                              const vexo_util::cString& strConnectorName,
                                              const tGraphObjectPtr& pObjectToRequest,
                                              const tChar* strBinding, tInt32 nLine) const
{
    return tResult(
        ERR_NO_INTERFACE,
        vexo_util::cString::Format("Can not request %s pin '%s' for the connection %s.%s -> %s.%s, "
                                   "'%s' has no %s.",
                                   strKind, strConnectorName.GetPtr(), m_strSourceName.GetPtr(),
                                   m_strSourceConnectorName.GetPtr(), m_strDestinationName.GetPtr(),
                                   m_strDestinationConnectorName.GetPtr(),
                                   full_name_of(pObjectToRequest).GetPtr(), strBinding),
        nLine, filter_graph_connections_source, "Request");
}

tResult create_connection(ant::cGraph& oGraph, const tChar* strName, const tChar* strSource,
                          const tChar* strSourceConnector, const tChar* strDest,
                          const tChar* strDestConnector,
                          const iobject_ptr<ant::INamedGraphObject>& pSource,
                          const iobject_ptr<ant::INamedGraphObject>& pDest, int ui32OrderNumber,
                          bool bSync)
{
    object_ptr<cFilterGraphConnection> pConnection;
    try
    {
        pConnection = dava::ant::make_object_ptr<cFilterGraphConnection>(
            strName, strSource, strSourceConnector, strDest, strDestConnector, pSource, pDest,
            bSync);
    }
    catch (...)
    {
        return current_exception_to_result(filter_graph_connections_source, __LINE__,
                                           "create_connection");
    }
    if (!pConnection)
    {
        return tResult(ERR_MEMORY, "No memory for the connection", __LINE__,
                       filter_graph_connections_source, "create_connection");
    }
    if (pConnection->GetCategory() == ant::IFilterGraphConnection::immediate)
    {
        const tResult nResult = pConnection->Connect();
        if (nResult.IsFailed())
        {
            return nResult;
        }
    }
    return oGraph.AddNamedGraphObject(object_ptr<ant::INamedGraphObject>(pConnection),
                                      ui32OrderNumber);
}

} // namespace private_implementations
} // namespace streaming
} // namespace vexo
