// The JSON-RPC server stub of the remote object "logging": three methods,
// parameters by name. The protocol refuses a call whose parameters are
// missing or of another JSON type before any handler runs.
#ifndef VEXOCORE_LOGGING_SERVER_STUB_H
#define VEXOCORE_LOGGING_SERVER_STUB_H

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

class cLoggingServerStub : public jsonrpc::AbstractServer<cLoggingServerStub>
{
public:
    cLoggingServerStub(jsonrpc::AbstractServerConnector& i_oConnector,
                       jsonrpc::serverVersion_t i_eVersion);
    ~cLoggingServerStub() override = default;

    /// The three methods with comments, example parameters and results.
    static const char* GetInterfaceDefinitionText();

    virtual void CreateLogBufferI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void ReleaseLogBufferI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void GetBufferContentI(const Json::Value& i_oRequest, Json::Value& o_oResponse);

    /// A time-out beyond 32 bits arrives as the nearest 32-bit value.
    virtual int CreateLogBuffer(int i_nTimeout) = 0;
    /// An id beyond 32 bits arrives as -1, which no buffer has.
    virtual Json::Value ReleaseLogBuffer(int i_nBufferID) = 0;
    /// As ReleaseLogBuffer for ids beyond 32 bits.
    virtual std::string GetBufferContent(int i_nBufferID) = 0;
};

} // namespace rpc_stubs
} // namespace remote
} // namespace vexo

#endif // VEXOCORE_LOGGING_SERVER_STUB_H
