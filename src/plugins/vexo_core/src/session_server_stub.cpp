#include <vexocore/session_server_stub.h>

namespace vexo
{
namespace remote
{
namespace rpc_stubs
{

namespace
{

/// The protocol has checked that the value is a JSON integer; it may still
/// exceed 32 bits. The flags have no effect, so such a value is taken as 0.
int as_flags(const Json::Value& i_oValue)
{
    return i_oValue.isInt() ? i_oValue.asInt() : 0;
}

} // namespace

cSessionServerStub::cSessionServerStub(jsonrpc::AbstractServerConnector& i_oConnector,
                                       jsonrpc::serverVersion_t i_eVersion)
    : jsonrpc::AbstractServer<cSessionServerStub>(i_oConnector, i_eVersion)
{
    using jsonrpc::JSON_INTEGER;
    using jsonrpc::JSON_OBJECT;
    using jsonrpc::JSON_STRING;
    using jsonrpc::PARAMS_BY_NAME;
    using jsonrpc::Procedure;
    bindAndAddMethod(Procedure("GetSessionUrl", PARAMS_BY_NAME, JSON_STRING, nullptr),
                     &cSessionServerStub::GetSessionUrlI);
    bindAndAddMethod(Procedure("GetSystemUrl", PARAMS_BY_NAME, JSON_STRING, nullptr),
                     &cSessionServerStub::GetSystemUrlI);
    bindAndAddMethod(Procedure("GetSystemPropertiesUrl", PARAMS_BY_NAME, JSON_STRING, nullptr),
                     &cSessionServerStub::GetSystemPropertiesUrlI);
    bindAndAddMethod(Procedure("GetGraphUrl", PARAMS_BY_NAME, JSON_STRING, nullptr),
                     &cSessionServerStub::GetGraphUrlI);
    bindAndAddMethod(Procedure("GetGraphPropertiesUrl", PARAMS_BY_NAME, JSON_STRING, nullptr),
                     &cSessionServerStub::GetGraphPropertiesUrlI);
    bindAndAddMethod(Procedure("GetSessionName", PARAMS_BY_NAME, JSON_STRING, nullptr),
                     &cSessionServerStub::GetSessionNameI);
    bindAndAddMethod(Procedure("LoadGraphFromUrl", PARAMS_BY_NAME, JSON_OBJECT, "strFileName",
                               JSON_STRING, nullptr),
                     &cSessionServerStub::LoadGraphFromUrlI);
    bindAndAddMethod(Procedure("LoadGraphPropertiesFromUrl", PARAMS_BY_NAME, JSON_OBJECT,
                               "strFileName", JSON_STRING, nullptr),
                     &cSessionServerStub::LoadGraphPropertiesFromUrlI);
    bindAndAddMethod(Procedure("GetActiveFilterGraph", PARAMS_BY_NAME, JSON_STRING, nullptr),
                     &cSessionServerStub::GetActiveFilterGraphI);
    bindAndAddMethod(Procedure("SetActiveFilterGraph", PARAMS_BY_NAME, JSON_OBJECT,
                               "strFileName", JSON_STRING, nullptr),
                     &cSessionServerStub::SetActiveFilterGraphI);
    bindAndAddMethod(Procedure("GetActiveStreamingGraph", PARAMS_BY_NAME, JSON_STRING, nullptr),
                     &cSessionServerStub::GetActiveStreamingGraphI);
    bindAndAddMethod(Procedure("SetActiveStreamingGraph", PARAMS_BY_NAME, JSON_OBJECT,
                               "strFileName", JSON_STRING, nullptr),
                     &cSessionServerStub::SetActiveStreamingGraphI);
    bindAndAddMethod(Procedure("GetObjects", PARAMS_BY_NAME, JSON_STRING, nullptr),
                     &cSessionServerStub::GetObjectsI);
    bindAndAddMethod(Procedure("GetProperties", PARAMS_BY_NAME, JSON_STRING, "strObject",
                               JSON_STRING, nullptr),
                     &cSessionServerStub::GetPropertiesI);
    bindAndAddMethod(Procedure("GetProperty", PARAMS_BY_NAME, JSON_STRING, "strObject",
                               JSON_STRING, "strPropertyName", JSON_STRING, nullptr),
                     &cSessionServerStub::GetPropertyI);
    bindAndAddMethod(Procedure("SetProperty", PARAMS_BY_NAME, JSON_OBJECT, "strObject",
                               JSON_STRING, "strPropertyName", JSON_STRING, "strPropertyValue",
                               JSON_STRING, nullptr),
                     &cSessionServerStub::SetPropertyI);
    bindAndAddMethod(Procedure("GetObjectProperties", PARAMS_BY_NAME, JSON_STRING, "nFlags",
                               JSON_INTEGER, "strObject", JSON_STRING, nullptr),
                     &cSessionServerStub::GetObjectPropertiesI);
    bindAndAddMethod(Procedure("GetPropertyType", PARAMS_BY_NAME, JSON_STRING, "strObject",
                               JSON_STRING, "strPropertyName", JSON_STRING, nullptr),
                     &cSessionServerStub::GetPropertyTypeI);
}

const char* cSessionServerStub::GetInterfaceDefinitionText()
{
    return "[\n"
           "    // returns the url of the session file\n"
           "    {\n"
           "        \"name\": \"GetSessionUrl\",\n"
           "        \"returns\": \"url\"\n"
           "    },\n"
           "\n"
           "    // returns the url of the system file\n"
           "    {\n"
           "        \"name\": \"GetSystemUrl\",\n"
           "        \"returns\": \"url\"\n"
           "    },\n"
           "\n"
           "    // returns the url of the system properties file\n"
           "    {\n"
           "        \"name\": \"GetSystemPropertiesUrl\",\n"
           "        \"returns\": \"url\"\n"
           "    },\n"
           "\n"
           "    // returns the url of the graph file\n"
           "    {\n"
           "        \"name\": \"GetGraphUrl\",\n"
           "        \"returns\": \"url\"\n"
           "    },\n"
           "\n"
           "    // returns the url of the graph properties file\n"
           "    {\n"
           "        \"name\": \"GetGraphPropertiesUrl\",\n"
           "        \"returns\": \"url\"\n"
           "    },\n"
           "\n"
           "    // returns the name of the current session\n"
           "    {\n"
           "        \"name\": \"GetSessionName\",\n"
           "        \"returns\": \"name\"\n"
           "    },\n"
           "\n"
           "    // load a graph file\n"
           "    {\n"
           "        \"name\": \"LoadGraphFromUrl\",\n"
           "        \"params\": {\n"
           "            \"strFileName\": \"url\"\n"
           "        },\n"
           "        \"returns\": {\"ErrorCode\": 0, \"Description\": \"no error\", \"Line\": 0, \"File\": \"file\", \"Function\": \"foo\"}\n"
           "    },\n"
           "\n"
           "    // load a graph properties file\n"
           "    {\n"
           "        \"name\": \"LoadGraphPropertiesFromUrl\",\n"
           "        \"params\": {\n"
           "            \"strFileName\": \"url\"\n"
           "        },\n"
           "        \"returns\": {\"ErrorCode\": 0, \"Description\": \"no error\", \"Line\": 0, \"File\": \"file\", \"Function\": \"foo\"}\n"
           "    },\n"
           "\n"
           "    // returns the name of the active filtergraph\n"
           "    {\n"
           "        \"name\": \"GetActiveFilterGraph\",\n"
           "        \"returns\": \"name\"\n"
           "    },\n"
           "\n"
           "    // sets the active filtergraph\n"
           "    {\n"
           "        \"name\": \"SetActiveFilterGraph\",\n"
           "        \"params\": {\n"
           "            \"strFileName\": \"name\"\n"
           "        },\n"
           "        \"returns\": {\"ErrorCode\": 0, \"Description\": \"no error\", \"Line\": 0, \"File\": \"file\", \"Function\": \"foo\"}\n"
           "    },\n"
           "\n"
           "    // returns the name of the active streaming graph\n"
           "    {\n"
           "        \"name\": \"GetActiveStreamingGraph\",\n"
           "        \"returns\": \"name\"\n"
           "    },\n"
           "\n"
           "    //sets the active streaming graph\n"
           "    {\n"
           "        \"name\": \"SetActiveStreamingGraph\",\n"
           "        \"params\": {\n"
           "            \"strFileName\": \"name\"\n"
           "        },\n"
           "        \"returns\": {\"ErrorCode\": 0, \"Description\": \"no error\", \"Line\": 0, \"File\": \"file\", \"Function\": \"foo\"}\n"
           "    },\n"
           "\n"
           "    // returns the names of all graph objects\n"
           "    {\n"
           "        \"name\": \"GetObjects\",\n"
           "        \"returns\": \"name1\\nname2\"\n"
           "    },\n"
           "\n"
           "    //lists all available properties\n"
           "    {\n"
           "        \"name\": \"GetProperties\",\n"
           "        \"params\": {\n"
           "            \"strObject\": \"name\"\n"
           "        },\n"
           "        \"returns\": \"prop1\\nprop2\"\n"
           "    },\n"
           "\n"
           "    //gets the value of a specific property\n"
           "    {\n"
           "        \"name\": \"GetProperty\",\n"
           "        \"params\": {\n"
           "            \"strObject\": \"name\",\n"
           "            \"strPropertyName\": \"name\"\n"
           "        },\n"
           "        \"returns\": \"value\"\n"
           "    },\n"
           "\n"
           "    //sets a property of a named graph object\n"
           "    {\n"
           "        \"name\": \"SetProperty\",\n"
           "        \"params\": {\n"
           "            \"strObject\": \"name\",\n"
           "            \"strPropertyName\": \"name\",\n"
           "            \"strPropertyValue\": \"value\"\n"
           "        },\n"
           "        \"returns\": {\"ErrorCode\": 0, \"Description\": \"no error\", \"Line\": 0, \"File\": \"file\", \"Function\": \"foo\"}\n"
           "    },\n"
           "\n"
           "    //lists all available properties\n"
           "    {\n"
           "        \"name\": \"GetObjectProperties\",\n"
           "        \"params\": {\n"
           "            \"strObject\": \"name\",\n"
           "            \"nFlags\": 0\n"
           "        },\n"
           "        \"returns\": \"<xml/>\"\n"
           "    },\n"
           "\n"
           "    //gets the type of a specific property\n"
           "    {\n"
           "        \"name\": \"GetPropertyType\",\n"
           "        \"params\": {\n"
           "            \"strObject\": \"name\",\n"
           "            \"strPropertyName\": \"name\"\n"
           "        },\n"
           "        \"returns\": \"type\"\n"
           "    }\n"
           "]\n";
}

void cSessionServerStub::GetSessionUrlI(const Json::Value&, Json::Value& o_oResponse)
{
    o_oResponse = GetSessionUrl();
}

void cSessionServerStub::GetSystemUrlI(const Json::Value&, Json::Value& o_oResponse)
{
    o_oResponse = GetSystemUrl();
}

void cSessionServerStub::GetSystemPropertiesUrlI(const Json::Value&, Json::Value& o_oResponse)
{
    o_oResponse = GetSystemPropertiesUrl();
}

void cSessionServerStub::GetGraphUrlI(const Json::Value&, Json::Value& o_oResponse)
{
    o_oResponse = GetGraphUrl();
}

void cSessionServerStub::GetGraphPropertiesUrlI(const Json::Value&, Json::Value& o_oResponse)
{
    o_oResponse = GetGraphPropertiesUrl();
}

void cSessionServerStub::GetSessionNameI(const Json::Value&, Json::Value& o_oResponse)
{
    o_oResponse = GetSessionName();
}

void cSessionServerStub::LoadGraphFromUrlI(const Json::Value& i_oRequest,
                                           Json::Value& o_oResponse)
{
    o_oResponse = LoadGraphFromUrl(i_oRequest["strFileName"].asString());
}

void cSessionServerStub::LoadGraphPropertiesFromUrlI(const Json::Value& i_oRequest,
                                                     Json::Value& o_oResponse)
{
    o_oResponse = LoadGraphPropertiesFromUrl(i_oRequest["strFileName"].asString());
}

void cSessionServerStub::GetActiveFilterGraphI(const Json::Value&, Json::Value& o_oResponse)
{
    o_oResponse = GetActiveFilterGraph();
}

void cSessionServerStub::SetActiveFilterGraphI(const Json::Value& i_oRequest,
                                               Json::Value& o_oResponse)
{
    o_oResponse = SetActiveFilterGraph(i_oRequest["strFileName"].asString());
}

void cSessionServerStub::GetActiveStreamingGraphI(const Json::Value&, Json::Value& o_oResponse)
{
    o_oResponse = GetActiveStreamingGraph();
}

void cSessionServerStub::SetActiveStreamingGraphI(const Json::Value& i_oRequest,
                                                  Json::Value& o_oResponse)
{
    o_oResponse = SetActiveStreamingGraph(i_oRequest["strFileName"].asString());
}

void cSessionServerStub::GetObjectsI(const Json::Value&, Json::Value& o_oResponse)
{
    o_oResponse = GetObjects();
}

void cSessionServerStub::GetPropertiesI(const Json::Value& i_oRequest, Json::Value& o_oResponse)
{
    o_oResponse = GetProperties(i_oRequest["strObject"].asString());
}

void cSessionServerStub::GetPropertyI(const Json::Value& i_oRequest, Json::Value& o_oResponse)
{
    o_oResponse = GetProperty(i_oRequest["strObject"].asString(),
                              i_oRequest["strPropertyName"].asString());
}

void cSessionServerStub::SetPropertyI(const Json::Value& i_oRequest, Json::Value& o_oResponse)
{
    o_oResponse = SetProperty(i_oRequest["strObject"].asString(),
                              i_oRequest["strPropertyName"].asString(),
                              i_oRequest["strPropertyValue"].asString());
}

void cSessionServerStub::GetObjectPropertiesI(const Json::Value& i_oRequest,
                                              Json::Value& o_oResponse)
{
    o_oResponse = GetObjectProperties(as_flags(i_oRequest["nFlags"]),
                                      i_oRequest["strObject"].asString());
}

void cSessionServerStub::GetPropertyTypeI(const Json::Value& i_oRequest,
                                          Json::Value& o_oResponse)
{
    o_oResponse = GetPropertyType(i_oRequest["strObject"].asString(),
                                  i_oRequest["strPropertyName"].asString());
}

} // namespace rpc_stubs
} // namespace remote
} // namespace vexo
