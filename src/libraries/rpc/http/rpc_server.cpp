/*
 * Maps request paths to registered RPC objects and runs the call on the object found. Objects are
 * keyed by their name with a slash in front, so one registered as "echo" answers the path "/echo".
 */
#include <rpc/http/rpc_server.h>

#include <rpc/http/response.h>

namespace rpc
{
namespace http
{
namespace detail
{

cRPCServer::cRPCServer(const std::string& i_strContentType) : m_strContentType(i_strContentType)
{
}

cRPCServer::~cRPCServer()
{
    StopListening();
}

ku_util::result::Result cRPCServer::RegisterRPCObject(const std::string& i_strName,
                                                      IRPCObject* i_pObject)
{
    return rpc::cRPCObjectsRegistry::RegisterRPCObject("/" + i_strName, i_pObject);
}

ku_util::result::Result cRPCServer::UnregisterRPCObject(const std::string& i_strName)
{
    return rpc::cRPCObjectsRegistry::UnregisterRPCObject("/" + i_strName);
}

bool cRPCServer::HandleRequest(const std::string& i_strUrl, const std::string& i_strRequest,
                               std::string& o_strResponse, std::string& o_strContentType)
{
    const cLockedRPCObject oObject = GetRPCObject(i_strUrl);
    if (!oObject)
    {
        return false;
    }
    // Set before the call, so it is filled in even when the call fails; when no object has the
    // path, both outputs stay untouched.
    o_strContentType = m_strContentType;
    cResponse oResponse(o_strResponse);
    return ku_util::result::isOk(
        oObject->HandleCall(i_strRequest.data(), i_strRequest.size(), oResponse));
}

} // namespace detail
} // namespace http
} // namespace rpc
