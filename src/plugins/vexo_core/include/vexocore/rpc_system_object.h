// The remote object "system": the remote objects of the process with their
// RPC interface ids and definitions, the run level, shutdown, the process
// id, status texts, and event buffers that collect the events of any event
// source as text lines for a client to poll. One instance serves one
// interface version; the registry makes one per version:
//
//     auto pSystem = make_object_ptr<cVEXORPCSystemImpl>(remote::bat::ISystem::RPCIID());
//
// Calls arrive on the RPC server's connection threads, several at once.
// The buffer table is guarded by the instance's mutex, each buffer's text
// by the buffer's own; a new buffer is built and registered with its
// source before the table's mutex is taken.
#ifndef VEXOCORE_RPC_SYSTEM_OBJECT_H
#define VEXOCORE_RPC_SYSTEM_OBJECT_H

#include <vexocore/system_server_stub.h>

#include <vexoremotesdk/remote_system_intf.h>
#include <vexoremotesdk/rpc_object_server.h>

#include <vexobase/string_intf.h>

#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <json/json.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace vexo
{
namespace services
{
namespace ant
{

class cVEXORPCSystemImpl
    : public remote::hollow::rpc_object_server<remote::rpc_stubs::cSystemServerStub,
                                               remote::ant::ISystem>
{
public:
    class cEventBuffer;

    /// At most this many buffers live in one instance; CreateEventBuffer
    /// answers -1 beyond.
    static constexpr tSize s_nMaxEventBuffers = 256;

    /// Reports @p i_strRPCIID as its RPC interface id.
    explicit cVEXORPCSystemImpl(const tChar* i_strRPCIID);
    /// Destroys the buffers.
    ~cVEXORPCSystemImpl() override;

    tResult GetRPCIID(base::ant::IString&& o_strIID) const override;

    using remote::hollow::rpc_object_server<remote::rpc_stubs::cSystemServerStub,
                                            remote::ant::ISystem>::GetInterfaceDefinition;

    /// The registry's object names in name order, joined by ","; "" without
    /// a registry.
    std::string GetObjects() override;
    std::string GetRPCIIDForObject(const std::string& i_strObject) override;
    int GetRunlevel() override;
    /**
     * Changes the run level and waits for the change. ERR_INVALID_ARG
     * "Invalid run level %d" outside -128..127; a failed change is logged.
     */
    Json::Value SetRunlevel(tInt64 i_nRunLevel) override;
    /// Always "".
    std::string GetLastErrorString() override;
    /// Ends the application, else lowers the runtime to RL_Shutdown; does not
    /// wait. Always success.
    Json::Value Shutdown() override;
    std::string GetProcessID() override;
    /// In registration order, joined by ","; "" for an unknown name.
    std::string GetRPCIIDsForObject(const std::string& i_strObject) override;
    /**
     * A buffer of the events of the object @p i_strObjectName, decoded as
     * the struct @p i_strStructName of @p i_strDDL: the id, from 0 on, or
     * -1. "[name]" names a runtime object, any other name a graph object of
     * the current session's streaming graph. Structs above 64 KiB and
     * structs with dynamic arrays are refused.
     */
    int CreateEventBuffer(const std::string& i_strObjectName, const std::string& i_strStructName,
                          const std::string& i_strDDL) override;
    /// Always success, also for an unknown id.
    Json::Value ReleaseEventBuffer(int i_nBufferID) override;
    Json::Value ReleaseAllEventBuffers() override;
    /// The lines collected since the last call; "" for an unknown id.
    std::string RetrieveEvents(int i_nBufferID) override;
    std::string GetInterfaceDefinition(const std::string& i_strObject) override;
    std::string GetSystemStatus() override;
    std::string GetComponents() override;

private:
    const vexo_util::cString m_strRPCIID;
    std::mutex m_oBuffersMutex;
    std::map<tInt32, std::unique_ptr<cEventBuffer>> m_mapBuffers;
    tInt32 m_nLastBufferID;
};

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOCORE_RPC_SYSTEM_OBJECT_H
