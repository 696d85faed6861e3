// The interface ports of the streaming graph: binding proxies that are ports
// at the same time, through which the streaming graph docks interface
// bindings into a filter graph. The port interfaces only tell the direction
// and carry the port identifier; the proxy is reached by interface lookup.
//
// Slot order: GetInterface, GetInterface const, Destroy, GetPortID. The
// identifiers carry the version word catwo although the interfaces are
// declared in ant.
#ifndef VEXOSTREAMING3_BINDING_PROXY_PORT_INTF_H
#define VEXOSTREAMING3_BINDING_PROXY_PORT_INTF_H

#include <vexostreaming3/streaming_port_intf.h>

#include <vexo_dava/vexo_iid.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

class IBindingProxyInPort : public IStreamingInPort
{
public:
    VEXO_DAVA_IID(IBindingProxyInPort, "bindingproxy_in_port.catwo.streaming.vexo.iid");

protected:
    ~IBindingProxyInPort() = default;
};

class IBindingProxyOutPort : public IStreamingOutPort
{
public:
    VEXO_DAVA_IID(IBindingProxyOutPort, "bindingproxy_out_port.catwo.streaming.vexo.iid");

protected:
    ~IBindingProxyOutPort() = default;
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_BINDING_PROXY_PORT_INTF_H
