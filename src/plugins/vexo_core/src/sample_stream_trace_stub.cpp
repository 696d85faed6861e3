/*
 * Binds the JSON-RPC method GetJson, which returns a string, to a handler that ignores the
 * request's parameters and answers with the result of the member function GetJson.
 */
#include <vexocore/sample_stream_trace_stub.h>

namespace vexo
{
namespace remote
{
namespace rpc_stubs
{

cSampleStreamTraceStub::cSampleStreamTraceStub(jsonrpc::AbstractServerConnector& i_oConnector,
                                               jsonrpc::serverVersion_t i_eVersion)
    : jsonrpc::AbstractServer<cSampleStreamTraceStub>(i_oConnector, i_eVersion)
{
    // The nullptr ends the list of parameters, which is empty here.
    bindAndAddMethod(
        jsonrpc::Procedure("GetJson", jsonrpc::PARAMS_BY_NAME, jsonrpc::JSON_STRING, nullptr),
        &cSampleStreamTraceStub::GetJsonI);
}

// The method name in this text has to stay the same as the one bound in the constructor.
const char* cSampleStreamTraceStub::GetInterfaceDefinitionText()
{
    return "[\n"
           "    // returns the figures of every sample stream as json\n"
           "    {\n"
           "        \"name\": \"GetJson\",\n"
           "        \"returns\": \"Object1,Object2\"\n"
           "    }\n"
           "]\n";
}

void cSampleStreamTraceStub::GetJsonI(const Json::Value&, Json::Value& o_oResponse)
{
    o_oResponse = GetJson();
}

} // namespace rpc_stubs
} // namespace remote
} // namespace vexo
