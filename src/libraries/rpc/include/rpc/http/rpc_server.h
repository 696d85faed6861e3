// The RPC server: the object table and the HTTP server in one. An object
// registered under a name answers the requests whose decoded path is "/" +
// name; any other path gets 404 with an empty body.
//
//     rpc::http::detail::cRPCServer oServer("application/json");
//     oServer.RegisterRPCObject("system", &oSystem);
//     oServer.StartListening("http://127.0.0.1:0");
//     // ... oServer.GetListeningPort() ...
//     oServer.StopListening();
//     oServer.UnregisterRPCObject("system");
#ifndef RPC_HTTP_RPC_SERVER_H
#define RPC_HTTP_RPC_SERVER_H

#include <rpc/http/threaded_http_server.h>
#include <rpc/rpc_objects_registry.h>

#include <string>

namespace rpc
{
namespace http
{
namespace detail
{

class cRPCServer : public rpc::cRPCObjectsRegistry, public cThreadedHttpServer
{
public:
    /// Answers of objects carry @p i_strContentType.
    explicit cRPCServer(const std::string& i_strContentType);
    /// Stops listening first, so no call runs on a half-destroyed server.
    ~cRPCServer() override;

    /// Under the key "/" + name; results as in cRPCObjectsRegistry.
    ku_util::result::Result RegisterRPCObject(const std::string& i_strName,
                                              IRPCObject* i_pObject) override;
    ku_util::result::Result UnregisterRPCObject(const std::string& i_strName) override;
    using rpc::cRPCObjectsRegistry::GetRPCObject;

    /**
     * Calls the object under @p i_strUrl with the request; true when its
     * HandleCall succeeds. No object: false with an empty content type.
     */
    bool HandleRequest(const std::string& i_strUrl, const std::string& i_strRequest,
                       std::string& o_strResponse, std::string& o_strContentType) override;

private:
    std::string m_strContentType;
};

} // namespace detail
} // namespace http
} // namespace rpc

#endif // RPC_HTTP_RPC_SERVER_H
