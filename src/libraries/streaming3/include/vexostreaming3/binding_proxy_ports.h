// The binding-proxy ports of the streaming graph: binding proxies that are
// ports at the same time. A filter graph holds them; the streaming graph
// docks each to its object named by the port identifier, so that a server
// object bound on one side reaches the clients on the other:
//
//     auto pPort = make_object_ptr<catwo::cBindingProxyInPort>("clock_in", "clock");
//     pPort->GetPortID(base::ant::vexo_string<std::string>(&strPortID));  // "clock"
//
// In every respect but the port identifier they are the library's binding
// proxy. They answer their port interface, IBindingProxy, IObject and
// INamedGraphObject, and neither IStreamingPort nor IBindingObject.
#ifndef VEXOSTREAMING3_BINDING_PROXY_PORTS_H
#define VEXOSTREAMING3_BINDING_PROXY_PORTS_H

#include <vexostreaming3/binding_proxy_port_intf.h>
#include <vexostreaming3/interface_binding_proxy.h>
#include <vexostreaming3/samplestream_ports.h>

#include <vexobase/string_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace ant
{
namespace detail
{

/// A binding proxy over the port interface PORT (IBindingProxyInPort or
/// IBindingProxyOutPort).
template <typename PORT>
class binding_proxy_port : public dava::catwo::detail::derive_from_without_hierarchy<
                               PORT, dava::catwo::object<binding_proxy<dava::ant::IObject, false>>>
{
public:
    /// Both texts must be non-null; the result of naming is not reported.
    binding_proxy_port(const tChar* strName, const tChar* strPortID)
    {
        this->SetName(strName);
        m_oPort.SetPortID(strPortID);
    }
    ~binding_proxy_port() override = default;

    /// The result of @p strPortID's Set.
    tResult GetPortID(base::ant::IString&& strPortID) override
    {
        return m_oPort.GetPortID(std::move(strPortID));
    }

private:
    private_implementations::cStreamingPort m_oPort;
};

} // namespace detail

/// Takes a server object bound inside the filter graph out to the
/// streaming graph.
class cBindingProxyOutPort : public detail::binding_proxy_port<IBindingProxyOutPort>
{
public:
    cBindingProxyOutPort(const tChar* strName, const tChar* strPortID)
        : binding_proxy_port(strName, strPortID)
    {
    }
};

} // namespace ant

namespace catwo
{

/// Brings a server object bound in the streaming graph into the filter
/// graph.
class cBindingProxyInPort : public ant::detail::binding_proxy_port<ant::IBindingProxyInPort>
{
public:
    cBindingProxyInPort(const tChar* strName, const tChar* strPortID)
        : binding_proxy_port(strName, strPortID)
    {
    }
};

} // namespace catwo
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_BINDING_PROXY_PORTS_H
