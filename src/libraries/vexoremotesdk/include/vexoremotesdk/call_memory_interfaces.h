// The two raw memories a remote call passes to IRPCObjectServer::Receive:
// the request's bytes, read-only, and a sink that writes the answer into the
// RPC server's response. Both live on the caller's stack for one call.
#ifndef VEXOREMOTESDK_CALL_MEMORY_INTERFACES_H
#define VEXOREMOTESDK_CALL_MEMORY_INTERFACES_H

#include <rpc/rpc_object_intf.h>

#include <vexobase/rawmemory_intf.h>

#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace remote
{
namespace ant
{

/// The request's bytes; not owned. Set fails with ERR_NOT_SUPPORTED.
class cRequestMemoryInterface final : public base::ant::IRawMemory
{
public:
    cRequestMemoryInterface(const tVoid* i_pvData, tSize i_nSize);

    tResult Set(const tVoid* i_pvData, tSize i_nSize) override;
    tSize GetSize() const override;
    const tVoid* Get() const override;

private:
    const tVoid* m_pvData;
    tSize m_nSize;
};

/// Hands what is set to the response; gives nothing back (no data, size 0).
class cResponseMemoryInterface final : public base::ant::IRawMemory
{
public:
    explicit cResponseMemoryInterface(rpc::IResponse& o_oResponse);

    /// ERR_POINTER for a null pointer with a size; the response is left then.
    tResult Set(const tVoid* i_pvData, tSize i_nSize) override;
    tSize GetSize() const override;
    const tVoid* Get() const override;

private:
    rpc::IResponse& m_oResponse;
};

} // namespace ant
} // namespace remote
} // namespace vexo

#endif // VEXOREMOTESDK_CALL_MEMORY_INTERFACES_H
