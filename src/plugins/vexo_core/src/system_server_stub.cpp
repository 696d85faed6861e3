/*
 * Exposes the system's remote calls over JSON-RPC by tying procedure names to handlers. The
 * constructor declares each procedure with its parameter types; the jsonrpc base checks a request
 * against that declaration and then calls the bound handler, whose name ends in I. The handler
 * takes the parameters out of the JSON, calls the method of the same name without the I, and
 * stores what it returns as the response. Integers pass through two helpers first, because the
 * protocol's type check does not limit them to the width the methods take. A hand-written text
 * describes the same procedures for clients.
 */
#include <vexocore/system_server_stub.h>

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
/// exceed 64 bits (a large unsigned number or an integral real).
tInt64 as_int64(const Json::Value& i_oValue)
{
    // A value that does not fit becomes the largest tInt64: 9223372036854775808, one above the
    // limit, arrives as 9223372036854775807. Calling asInt64 on it directly would throw. A real
    // such as 5.0 passes the test and yields 5.
    return i_oValue.isInt64() ? i_oValue.asInt64() : std::numeric_limits<tInt64>::max();
}

// Narrows a buffer id to int: 1234 stays 1234, while 3000000000 does not fit in 32 bits and
// becomes -1. The called method cannot tell this from a client that really sent -1.
int as_buffer_id(const Json::Value& i_oValue)
{
    return i_oValue.isInt() ? i_oValue.asInt() : -1;
}

} // namespace

// Only registers the procedures; requests arrive once the server is started. The connector is kept
// by reference in the base, so it must outlive this object.
cSystemServerStub::cSystemServerStub(jsonrpc::AbstractServerConnector& i_oConnector,
                                     jsonrpc::serverVersion_t i_eVersion)
    : jsonrpc::AbstractServer<cSystemServerStub>(i_oConnector, i_eVersion)
{
    using jsonrpc::JSON_INTEGER;
    using jsonrpc::JSON_OBJECT;
    using jsonrpc::JSON_STRING;
    using jsonrpc::PARAMS_BY_NAME;
    using jsonrpc::Procedure;
    // The arguments after the result type are pairs of parameter name and type, read as a variable
    // argument list. The closing nullptr ends it, and without it the reading would run past the
    // arguments. Here there are no pairs, so it follows directly.
    bindAndAddMethod(Procedure("GetObjects", PARAMS_BY_NAME, JSON_STRING, nullptr),
                     &cSystemServerStub::GetObjectsI);
    // The parameter name must equal the key the handler reads. If the two differ, the handler
    // finds a null value instead of the client's text.
    bindAndAddMethod(Procedure("GetRPCIIDForObject", PARAMS_BY_NAME, JSON_STRING, "strObject",
                               JSON_STRING, nullptr),
                     &cSystemServerStub::GetRPCIIDForObjectI);
    bindAndAddMethod(Procedure("GetRunlevel", PARAMS_BY_NAME, JSON_INTEGER, nullptr),
                     &cSystemServerStub::GetRunlevelI);
    // Calls that report an outcome are declared with an object as result; the interface text shows
    // its members, such as ErrorCode and Description.
    bindAndAddMethod(Procedure("SetRunlevel", PARAMS_BY_NAME, JSON_OBJECT, "nRunLevel",
                               JSON_INTEGER, nullptr),
                     &cSystemServerStub::SetRunlevelI);
    bindAndAddMethod(Procedure("GetLastErrorString", PARAMS_BY_NAME, JSON_STRING, nullptr),
                     &cSystemServerStub::GetLastErrorStringI);
    bindAndAddMethod(Procedure("Shutdown", PARAMS_BY_NAME, JSON_OBJECT, nullptr),
                     &cSystemServerStub::ShutdownI);
    // The process id travels as a string, not as an integer.
    bindAndAddMethod(Procedure("GetProcessID", PARAMS_BY_NAME, JSON_STRING, nullptr),
                     &cSystemServerStub::GetProcessIDI);
    bindAndAddMethod(Procedure("GetRPCIIDsForObject", PARAMS_BY_NAME, JSON_STRING, "strObject",
                               JSON_STRING, nullptr),
                     &cSystemServerStub::GetRPCIIDsForObjectI);
    // Parameters are matched by name, so a client may send these three in any order.
    bindAndAddMethod(Procedure("CreateEventBuffer", PARAMS_BY_NAME, JSON_INTEGER, "strDDL",
                               JSON_STRING, "strObject", JSON_STRING, "strStructName",
                               JSON_STRING, nullptr),
                     &cSystemServerStub::CreateEventBufferI);
    // The integer type lets through values wider than int, which is why the handler uses
    // as_buffer_id.
    bindAndAddMethod(Procedure("ReleaseEventBuffer", PARAMS_BY_NAME, JSON_OBJECT, "nBufferID",
                               JSON_INTEGER, nullptr),
                     &cSystemServerStub::ReleaseEventBufferI);
    bindAndAddMethod(Procedure("ReleaseAllEventBuffers", PARAMS_BY_NAME, JSON_OBJECT, nullptr),
                     &cSystemServerStub::ReleaseAllEventBuffersI);
    // Takes the id that CreateEventBuffer returned and answers with one string holding the events.
    bindAndAddMethod(Procedure("RetrieveEvents", PARAMS_BY_NAME, JSON_STRING, "nBufferID",
                               JSON_INTEGER, nullptr),
                     &cSystemServerStub::RetrieveEventsI);
    bindAndAddMethod(Procedure("GetInterfaceDefinition", PARAMS_BY_NAME, JSON_STRING,
                               "strObject", JSON_STRING, nullptr),
                     &cSystemServerStub::GetInterfaceDefinitionI);
    bindAndAddMethod(Procedure("GetSystemStatus", PARAMS_BY_NAME, JSON_STRING, nullptr),
                     &cSystemServerStub::GetSystemStatusI);
    bindAndAddMethod(Procedure("GetComponents", PARAMS_BY_NAME, JSON_STRING, nullptr),
                     &cSystemServerStub::GetComponentsI);
}

// Hands out a string literal, so the pointer stays valid for the life of the process and must not
// be freed. The text is separate from the bindings in the constructor: a procedure that is added,
// renamed or given other parameters has to be changed in both places.
const char* cSystemServerStub::GetInterfaceDefinitionText()
{
    // Adjacent literals join into one string. The entries carry comment lines, so a strict JSON
    // parser will reject the text. The values under params and returns are samples that show the
    // shape, not type names. In the RetrieveEvents sample the doubled backslash leaves a backslash
    // and an n in the text, not a line break.
    return "[\n"
           "    // returns a comma sperated list of RPC objects\n"
           "    {\n"
           "        \"name\": \"GetObjects\",\n"
           "        \"returns\": \"Object1,Object2\"\n"
           "    },\n"
           "\n"
           "    // returns the interface id of an RPC object\n"
           "    {\n"
           "        \"name\": \"GetRPCIIDForObject\",\n"
           "        \"params\": {\n"
           "            \"strObject\": \"Object1\"\n"
           "        },\n"
           "        \"returns\": \"InterfaceID\"\n"
           "    },\n"
           "\n"
           "    // returns the current runlevel\n"
           "    {\n"
           "        \"name\": \"GetRunlevel\",\n"
           "        \"returns\": 1\n"
           "    },\n"
           "\n"
           "    // changes the current runlevel\n"
           "    {\n"
           "        \"name\": \"SetRunlevel\",\n"
           "        \"params\": {\n"
           "            \"nRunLevel\": 1\n"
           "        },\n"
           "        \"returns\": {\"ErrorCode\": 0, \"Description\": \"no error\", \"Line\": 0, "
           "\"File\": \"file\", \"Function\": \"foo\"}\n"
           "    },\n"
           "\n"
           "    // not implemented\n"
           "    {\n"
           "        \"name\": \"GetLastErrorString\",\n"
           "        \"returns\": \"error\"\n"
           "    },\n"
           "\n"
           "    // shutdown the system\n"
           "    {\n"
           "        \"name\": \"Shutdown\",\n"
           "        \"returns\": {\"ErrorCode\": 0, \"Description\": \"no error\", \"Line\": 0, "
           "\"File\": \"file\", \"Function\": \"foo\"}\n"
           "    },\n"
           "\n"
           "    // returns the process id of the system\n"
           "    {\n"
           "        \"name\": \"GetProcessID\",\n"
           "        \"returns\": \"1234\"\n"
           "    },\n"
           "\n"
           "    // returns the interface ids of an RPC object\n"
           "    {\n"
           "        \"name\": \"GetRPCIIDsForObject\",\n"
           "        \"params\": {\n"
           "            \"strObject\": \"Object1\"\n"
           "        },\n"
           "        \"returns\": \"InterfaceID1,InterfaceID2\"\n"
           "    },\n"
           "\n"
           "    // create a new event buffer\n"
           "    {\n"
           "        \"name\": \"CreateEventBuffer\",\n"
           "        \"params\": {\n"
           "            \"strObject\": \"Object1\",\n"
           "            \"strStructName\": \"tEvent\",\n"
           "            \"strDDL\": \"<ddl>...</ddl>\"\n"
           "        },\n"
           "        \"returns\": 1234\n"
           "    },\n"
           "\n"
           "    // releases an event buffer\n"
           "    {\n"
           "        \"name\": \"ReleaseEventBuffer\",\n"
           "        \"params\": {\n"
           "            \"nBufferID\": 1234\n"
           "        },\n"
           "        \"returns\": {\"ErrorCode\": 0, \"Description\": \"no error\", \"Line\": 0, "
           "\"File\": \"file\", \"Function\": \"foo\"}\n"
           "    },\n"
           "\n"
           "    // release all event buffers\n"
           "    {\n"
           "        \"name\": \"ReleaseAllEventBuffers\",\n"
           "        \"returns\": {\"ErrorCode\": 0, \"Description\": \"no error\", \"Line\": 0, "
           "\"File\": \"file\", \"Function\": \"foo\"}\n"
           "    },\n"
           "\n"
           "    // retrieves events from a buffer\n"
           "    {\n"
           "        \"name\": \"RetrieveEvents\",\n"
           "        \"params\": {\n"
           "            \"nBufferID\": 1234\n"
           "        },\n"
           "        \"returns\": \"<timestamp>:<value1>,<value2>,...,<valueN>\\n...\"\n"
           "    },\n"
           "\n"
           "    // retrieves events from a buffer\n"
           "    {\n"
           "        \"name\": \"GetInterfaceDefinition\",\n"
           "        \"params\": {\n"
           "            \"strObject\": \"clock\"\n"
           "        },\n"
           "        \"returns\": \"json\"\n"
           "    },\n"
           "\n"
           "    // returns a comma sperated list of RPC objects\n"
           "    {\n"
           "        \"name\": \"GetSystemStatus\",\n"
           "        \"returns\": \"<xml></xml>\"\n"
           "    },\n"
           "\n"
           "    // returns a comma sperated list of RPC objects\n"
           "    {\n"
           "        \"name\": \"GetComponents\",\n"
           "        \"returns\": \"<xml></xml>\"\n"
           "    }\n"
           "]\n";
}

// The request is unnamed because the procedure takes no parameters; the other handlers without
// parameters do the same.
void cSystemServerStub::GetObjectsI(const Json::Value&, Json::Value& o_oResponse)
{
    o_oResponse = GetObjects();
}

// The base has already checked that strObject is present and a string, so asString returns it
// without a conversion.
void cSystemServerStub::GetRPCIIDForObjectI(const Json::Value& i_oRequest,
                                            Json::Value& o_oResponse)
{
    o_oResponse = GetRPCIIDForObject(i_oRequest["strObject"].asString());
}

void cSystemServerStub::GetRunlevelI(const Json::Value&, Json::Value& o_oResponse)
{
    o_oResponse = GetRunlevel();
}

// An oversized level is not rejected here; it reaches SetRunlevel as the largest tInt64, and the
// answer is whatever that method returns.
void cSystemServerStub::SetRunlevelI(const Json::Value& i_oRequest, Json::Value& o_oResponse)
{
    o_oResponse = SetRunlevel(as_int64(i_oRequest["nRunLevel"]));
}

void cSystemServerStub::GetLastErrorStringI(const Json::Value&, Json::Value& o_oResponse)
{
    o_oResponse = GetLastErrorString();
}

// Shutdown runs inside the request, so it has to return before the client can get its answer.
void cSystemServerStub::ShutdownI(const Json::Value&, Json::Value& o_oResponse)
{
    o_oResponse = Shutdown();
}

void cSystemServerStub::GetProcessIDI(const Json::Value&, Json::Value& o_oResponse)
{
    o_oResponse = GetProcessID();
}

// Differs from the single id call in the method it forwards to; both answer with one string, here
// holding a comma separated list according to the interface text.
void cSystemServerStub::GetRPCIIDsForObjectI(const Json::Value& i_oRequest,
                                             Json::Value& o_oResponse)
{
    o_oResponse = GetRPCIIDsForObject(i_oRequest["strObject"].asString());
}

// All three arguments are strings, so the compiler would not notice if two of them were swapped.
void cSystemServerStub::CreateEventBufferI(const Json::Value& i_oRequest,
                                           Json::Value& o_oResponse)
{
    // In the alphabetical order of the keys, whatever they are named.
    o_oResponse = CreateEventBuffer(i_oRequest["strDDL"].asString(),
                                    i_oRequest["strObject"].asString(),
                                    i_oRequest["strStructName"].asString());
}

// An id too large for int is still forwarded, as -1, so the client gets the method's own result
// object.
void cSystemServerStub::ReleaseEventBufferI(const Json::Value& i_oRequest,
                                            Json::Value& o_oResponse)
{
    o_oResponse = ReleaseEventBuffer(as_buffer_id(i_oRequest["nBufferID"]));
}

void cSystemServerStub::ReleaseAllEventBuffersI(const Json::Value&, Json::Value& o_oResponse)
{
    o_oResponse = ReleaseAllEventBuffers();
}

// Uses the same id conversion as the release, so a given number means the same buffer in both
// calls.
void cSystemServerStub::RetrieveEventsI(const Json::Value& i_oRequest, Json::Value& o_oResponse)
{
    o_oResponse = RetrieveEvents(as_buffer_id(i_oRequest["nBufferID"]));
}

// Forwards to the per-object query; the fixed text of GetInterfaceDefinitionText is not used at
// this point.
void cSystemServerStub::GetInterfaceDefinitionI(const Json::Value& i_oRequest,
                                                Json::Value& o_oResponse)
{
    o_oResponse = GetInterfaceDefinition(i_oRequest["strObject"].asString());
}

void cSystemServerStub::GetSystemStatusI(const Json::Value&, Json::Value& o_oResponse)
{
    o_oResponse = GetSystemStatus();
}

// The XML is sent as a plain JSON string, with the escaping left to the JSON writer.
void cSystemServerStub::GetComponentsI(const Json::Value&, Json::Value& o_oResponse)
{
    o_oResponse = GetComponents();
}

} // namespace rpc_stubs
} // namespace remote
} // namespace vexo
