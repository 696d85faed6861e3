// The JSON-RPC server stub of the remote object "samplestreamtrace": the
// one method "GetJson" without parameters, answering the trace document as
// a JSON string.
#ifndef VEXOCORE_SAMPLE_STREAM_TRACE_STUB_H
#define VEXOCORE_SAMPLE_STREAM_TRACE_STUB_H

#include <jsonrpccpp/server/abstractserver.h>

#include <json/json.h>

#include <string>

namespace vexo
{
namespace remote
{
namespace rpc_stubs
{

class cSampleStreamTraceStub : public jsonrpc::AbstractServer<cSampleStreamTraceStub>
{
public:
    cSampleStreamTraceStub(jsonrpc::AbstractServerConnector& i_oConnector,
                           jsonrpc::serverVersion_t i_eVersion);
    ~cSampleStreamTraceStub() override = default;

    static const char* GetInterfaceDefinitionText();

    virtual void GetJsonI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual std::string GetJson() = 0;
};

} // namespace rpc_stubs
} // namespace remote
} // namespace vexo

#endif // VEXOCORE_SAMPLE_STREAM_TRACE_STUB_H
