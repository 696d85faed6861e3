#include <vexocore/logging_server_stub.h>

#include <limits>

namespace vexo
{
namespace remote
{
namespace rpc_stubs
{

namespace
{

/// The protocol has checked that the value is a JSON integer; it may still
/// exceed 32 bits.
int as_timeout(const Json::Value& i_oValue)
{
    if (i_oValue.isInt())
    {
        return i_oValue.asInt();
    }
    return i_oValue.isInt64() && i_oValue.asInt64() < 0 ? std::numeric_limits<int>::min()
                                                        : std::numeric_limits<int>::max();
}

int as_buffer_id(const Json::Value& i_oValue)
{
    return i_oValue.isInt() ? i_oValue.asInt() : -1;
}

} // namespace

cLoggingServerStub::cLoggingServerStub(jsonrpc::AbstractServerConnector& i_oConnector,
                                       jsonrpc::serverVersion_t i_eVersion)
    : jsonrpc::AbstractServer<cLoggingServerStub>(i_oConnector, i_eVersion)
{
    using jsonrpc::JSON_INTEGER;
    using jsonrpc::JSON_OBJECT;
    using jsonrpc::JSON_STRING;
    using jsonrpc::PARAMS_BY_NAME;
    using jsonrpc::Procedure;
    bindAndAddMethod(Procedure("CreateLogBuffer", PARAMS_BY_NAME, JSON_INTEGER, "nTimeout",
                               JSON_INTEGER, nullptr),
                     &cLoggingServerStub::CreateLogBufferI);
    bindAndAddMethod(Procedure("ReleaseLogBuffer", PARAMS_BY_NAME, JSON_OBJECT, "nBufferID",
                               JSON_INTEGER, nullptr),
                     &cLoggingServerStub::ReleaseLogBufferI);
    bindAndAddMethod(Procedure("GetBufferContent", PARAMS_BY_NAME, JSON_STRING, "nBufferID",
                               JSON_INTEGER, nullptr),
                     &cLoggingServerStub::GetBufferContentI);
}

const char* cLoggingServerStub::GetInterfaceDefinitionText()
{
    return "[\n"
           "    // creates a new log buffer\n"
           "    {\n"
           "        \"name\": \"CreateLogBuffer\",\n"
           "        \"params\": {\n"
           "            // if the buffer is not retrieved within this timeout, then the buffer\n"
           "            // is destroyed\n"
           "            \"nTimeout\": 1234\n"
           "        },\n"
           "        // a buffer id\n"
           "        \"returns\": 1234\n"
           "    },\n"
           "\n"
           "    // releases a log buffer\n"
           "    {\n"
           "        \"name\": \"ReleaseLogBuffer\",\n"
           "        \"params\": {\n"
           "            // the id of the buffer\n"
           "            \"nBufferID\": 1234\n"
           "        },\n"
           "        // standard result\n"
           "        \"returns\": {\"ErrorCode\": 0, \"Description\": \"no error\", \"Line\": 0, "
           "\"File\": \"file\", \"Function\": \"foo\"}\n"
           "    },\n"
           "\n"
           "    // returns the content of a log buffer\n"
           "    {\n"
           "        \"name\": \"GetBufferContent\",\n"
           "        \"params\": {\n"
           "            // the id of the buffer\n"
           "            \"nBufferID\": 1234\n"
           "        },\n"
           "        // the content\n"
           "        \"returns\": \"content\"\n"
           "    }\n"
           "]\n";
}

void cLoggingServerStub::CreateLogBufferI(const Json::Value& i_oRequest,
                                          Json::Value& o_oResponse)
{
    o_oResponse = CreateLogBuffer(as_timeout(i_oRequest["nTimeout"]));
}

void cLoggingServerStub::ReleaseLogBufferI(const Json::Value& i_oRequest,
                                           Json::Value& o_oResponse)
{
    o_oResponse = ReleaseLogBuffer(as_buffer_id(i_oRequest["nBufferID"]));
}

void cLoggingServerStub::GetBufferContentI(const Json::Value& i_oRequest,
                                           Json::Value& o_oResponse)
{
    o_oResponse = GetBufferContent(as_buffer_id(i_oRequest["nBufferID"]));
}

} // namespace rpc_stubs
} // namespace remote
} // namespace vexo
