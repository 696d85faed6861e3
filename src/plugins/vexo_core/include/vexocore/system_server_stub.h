// The JSON-RPC server stub of the remote object "system": fifteen methods,
// parameters by name. The protocol refuses a call whose parameters are
// missing or of another JSON type before any handler runs.
#ifndef VEXOCORE_SYSTEM_SERVER_STUB_H
#define VEXOCORE_SYSTEM_SERVER_STUB_H

#include <vexo_util/core/types.h>

#include <jsonrpccpp/server/abstractserver.h>

#include <json/json.h>

#include <string>

namespace vexo
{
namespace remote
{
namespace rpc_stubs
{

class cSystemServerStub : public jsonrpc::AbstractServer<cSystemServerStub>
{
public:
    cSystemServerStub(jsonrpc::AbstractServerConnector& i_oConnector,
                      jsonrpc::serverVersion_t i_eVersion);
    ~cSystemServerStub() override = default;

    /// The fifteen methods with comments, example parameters and results.
    static const char* GetInterfaceDefinitionText();

    virtual void GetObjectsI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void GetRPCIIDForObjectI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void GetRunlevelI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void SetRunlevelI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void GetLastErrorStringI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void ShutdownI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void GetProcessIDI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void GetRPCIIDsForObjectI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void CreateEventBufferI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void ReleaseEventBufferI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void ReleaseAllEventBuffersI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void RetrieveEventsI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void GetInterfaceDefinitionI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void GetSystemStatusI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void GetComponentsI(const Json::Value& i_oRequest, Json::Value& o_oResponse);

    virtual std::string GetObjects() = 0;
    virtual std::string GetRPCIIDForObject(const std::string& i_strObject) = 0;
    virtual int GetRunlevel() = 0;
    /// Any JSON integer; one beyond 64 bits arrives as the largest value.
    virtual Json::Value SetRunlevel(tInt64 i_nRunLevel) = 0;
    virtual std::string GetLastErrorString() = 0;
    virtual Json::Value Shutdown() = 0;
    virtual std::string GetProcessID() = 0;
    virtual std::string GetRPCIIDsForObject(const std::string& i_strObject) = 0;
    /**
     * The values of "strDDL", "strObject" and "strStructName", in this
     * order: by position they are the event source's name, the struct name
     * and the DDL text, as the system's client sends them.
     */
    virtual int CreateEventBuffer(const std::string& i_strFirst, const std::string& i_strSecond,
                                  const std::string& i_strThird) = 0;
    /// An id beyond 32 bits arrives as -1, which no buffer has.
    virtual Json::Value ReleaseEventBuffer(int i_nBufferID) = 0;
    virtual Json::Value ReleaseAllEventBuffers() = 0;
    /// As ReleaseEventBuffer for ids beyond 32 bits.
    virtual std::string RetrieveEvents(int i_nBufferID) = 0;
    virtual std::string GetInterfaceDefinition(const std::string& i_strObject) = 0;
    virtual std::string GetSystemStatus() = 0;
    virtual std::string GetComponents() = 0;
};

} // namespace rpc_stubs
} // namespace remote
} // namespace vexo

#endif // VEXOCORE_SYSTEM_SERVER_STUB_H
