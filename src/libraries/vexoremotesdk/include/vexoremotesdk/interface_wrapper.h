// One registered interface version of a remote object as the RPC object
// that an RPC server's table holds: calls go straight to the object
// server's Receive, without the registry's lock, so any number may run at
// once. The registry keeps the wrapper alive as long as a table holds it.
#ifndef VEXOREMOTESDK_INTERFACE_WRAPPER_H
#define VEXOREMOTESDK_INTERFACE_WRAPPER_H

#include <vexoremotesdk/rpc_object_server_intf.h>

#include <rpc/rpc_object_intf.h>

#include <ku_util/result.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_intf.h>

#include <cstddef>

namespace vexo
{
namespace remote
{
namespace ant
{

class cInterfaceWrapper : public dava::catwo::object<rpc::IRPCObject>
{
public:
    /// Throws a tResult ERR_POINTER when @p i_pServer is empty.
    explicit cInterfaceWrapper(const dava::ant::iobject_ptr<IRPCObjectServer>& i_pServer);

    cInterfaceWrapper(const cInterfaceWrapper&) = delete;
    cInterfaceWrapper& operator=(const cInterfaceWrapper&) = delete;

    /// The result of Receive; what it throws becomes a failed result.
    ku_util::result::Result HandleCall(const char* i_pRequest, std::size_t i_nLength,
                                       rpc::IResponse& o_oResponse) override;

    const dava::ant::object_ptr<IRPCObjectServer>& GetObject() const;

private:
    const dava::ant::object_ptr<IRPCObjectServer> m_pServer;
};

} // namespace ant
} // namespace remote
} // namespace vexo

#endif // VEXOREMOTESDK_INTERFACE_WRAPPER_H
