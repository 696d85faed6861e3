// The JSON-RPC server stub of the remote object "session": eighteen
// methods, parameters by name. The protocol refuses a call whose parameters
// are missing or of another JSON type before any handler runs.
#ifndef VEXOCORE_SESSION_SERVER_STUB_H
#define VEXOCORE_SESSION_SERVER_STUB_H

#include <jsonrpccpp/server/abstractserver.h>

#include <json/json.h>

#include <string>

namespace vexo
{
namespace remote
{
namespace rpc_stubs
{

class cSessionServerStub : public jsonrpc::AbstractServer<cSessionServerStub>
{
public:
    cSessionServerStub(jsonrpc::AbstractServerConnector& i_oConnector,
                       jsonrpc::serverVersion_t i_eVersion);
    ~cSessionServerStub() override = default;

    /// The eighteen methods with comments, example parameters and results.
    static const char* GetInterfaceDefinitionText();

    virtual void GetSessionUrlI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void GetSystemUrlI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void GetSystemPropertiesUrlI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void GetGraphUrlI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void GetGraphPropertiesUrlI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void GetSessionNameI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void LoadGraphFromUrlI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void LoadGraphPropertiesFromUrlI(const Json::Value& i_oRequest,
                                             Json::Value& o_oResponse);
    virtual void GetActiveFilterGraphI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void SetActiveFilterGraphI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void GetActiveStreamingGraphI(const Json::Value& i_oRequest,
                                          Json::Value& o_oResponse);
    virtual void SetActiveStreamingGraphI(const Json::Value& i_oRequest,
                                          Json::Value& o_oResponse);
    virtual void GetObjectsI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void GetPropertiesI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void GetPropertyI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void SetPropertyI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void GetObjectPropertiesI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void GetPropertyTypeI(const Json::Value& i_oRequest, Json::Value& o_oResponse);

    virtual std::string GetSessionUrl() = 0;
    virtual std::string GetSystemUrl() = 0;
    virtual std::string GetSystemPropertiesUrl() = 0;
    virtual std::string GetGraphUrl() = 0;
    virtual std::string GetGraphPropertiesUrl() = 0;
    virtual std::string GetSessionName() = 0;
    virtual Json::Value LoadGraphFromUrl(const std::string& i_strFileName) = 0;
    virtual Json::Value LoadGraphPropertiesFromUrl(const std::string& i_strFileName) = 0;
    virtual std::string GetActiveFilterGraph() = 0;
    virtual Json::Value SetActiveFilterGraph(const std::string& i_strName) = 0;
    virtual std::string GetActiveStreamingGraph() = 0;
    virtual Json::Value SetActiveStreamingGraph(const std::string& i_strName) = 0;
    virtual std::string GetObjects() = 0;
    virtual std::string GetProperties(const std::string& i_strObject) = 0;
    virtual std::string GetProperty(const std::string& i_strObject,
                                    const std::string& i_strPropertyName) = 0;
    virtual Json::Value SetProperty(const std::string& i_strObject,
                                    const std::string& i_strPropertyName,
                                    const std::string& i_strPropertyValue) = 0;
    /// "nFlags", then "strObject": the keys in alphabetical order. Flags
    /// beyond 32 bits arrive as 0.
    virtual std::string GetObjectProperties(int i_nFlags, const std::string& i_strObject) = 0;
    virtual std::string GetPropertyType(const std::string& i_strObject,
                                        const std::string& i_strPropertyName) = 0;
};

} // namespace rpc_stubs
} // namespace remote
} // namespace vexo

#endif // VEXOCORE_SESSION_SERVER_STUB_H
