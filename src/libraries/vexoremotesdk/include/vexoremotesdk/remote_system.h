// The entry of the client library: the handle cVEXORemoteSystem on a
// system's URL, which checks the system, finds remote objects by RPC
// interface id and fills typed client pointers through the client object
// factory.
//
//   ant::cVEXORemoteSystem oRemote("http://127.0.0.1:8000");
//   ant::rpc_object_client_ptr<hollow::ISystem> pSystem;
//   if (oRemote.GetObjectClient("system", pSystem).IsOk()) { pSystem->GetRunlevel(); }
//
// Every question is one HTTP request on the caller's thread; the handle
// has no lock and caches nothing.
#ifndef VEXOREMOTESDK_REMOTE_SYSTEM_H
#define VEXOREMOTESDK_REMOTE_SYSTEM_H

#include <vexoremotesdk/remote_client.h>
#include <vexoremotesdk/remote_clock_intf.h>
#include <vexoremotesdk/remote_filesystem_intf.h>
#include <vexoremotesdk/remote_logging_intf.h>
#include <vexoremotesdk/remote_player_intf.h>
#include <vexoremotesdk/remote_recorder_intf.h>
#include <vexoremotesdk/remote_session_intf.h>
#include <vexoremotesdk/remote_system_intf.h>

#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <memory>
#include <string>
#include <vector>

namespace vexo
{
namespace remote
{
namespace ant
{

class cVEXORemoteSystem
{
public:
    /// The system at "http://127.0.0.1:8000".
    cVEXORemoteSystem();
    /// The system at @p strHostUrl (stored unchecked).
    explicit cVEXORemoteSystem(const std::string& strHostUrl);
    ~cVEXORemoteSystem();
    cVEXORemoteSystem(const cVEXORemoteSystem&) = delete;
    cVEXORemoteSystem& operator=(const cVEXORemoteSystem&) = delete;

    /**
     * A client of the object @p strObject in @p oClient: the first of the
     * object's ids, in the server's order, that @p oClient accepts.
     * @retval ERR_INVALID_ARG "object '<name>' not found in current host:
     *         <url>" (a password shown as "***"); @p oClient untouched
     * @retval ERR_INVALID_INTERFACE no offered id suits @p oClient
     */
    tResult GetObjectClient(const std::string& strObject, IRPCObjectClientPtr& oClient);
    /// The objects that offer @p strRPCIID, in the server's order; empty
    /// when the system does not answer.
    std::vector<std::string> FindObjectsByRPCIID(const std::string& strRPCIID);
    /// @retval ERR_NOT_CONNECTED "VEXO unreachable"
    tResult Ping();
    /// The URL given at construction.
    std::string GetHostURL() const;
    /// The remote process id; 0 when the call fails.
    tUInt64 GetProcessID();

private:
    class cVEXORemoteSystemPrivate;
    std::unique_ptr<cVEXORemoteSystemPrivate> m_pPrivate;
};

/// Makes client objects by RPC interface id; no network traffic.
class cJsonRPCClientObjectFactory
{
public:
    /**
     * The client of @p strRPCIID for the object that @p strURL names.
     * @retval ERR_INVALID_ARG "invalid URL"
     * @retval ERR_NOT_SUPPORTED no client class speaks @p strRPCIID
     */
    static tResult CreateClient(IRPCObjectClientPtr& oClient, const std::string& strRPCIID,
                                const std::string& strURL);
    /**
     * The client of @p strRPCIID for the object at @p strHostUrl plus
     * @p strObjectPath; what @p oClient's Reset answers.
     * @retval ERR_NOT_SUPPORTED no client class speaks @p strRPCIID;
     *         @p oClient untouched
     */
    static tResult CreateClient(IRPCObjectClientPtr& oClient, const std::string& strRPCIID,
                                const std::string& strHostUrl, const std::string& strObjectPath);
};

/**
 * @p strURL with one more path element @p strElement, its query kept
 * behind: "http://h:1/base?q" and "x" give "http://h:1/base/x?q". A URL
 * that cannot be parsed is joined as text with "/".
 */
std::string url_add_path_element(const std::string& strURL, const std::string& strElement);

/// @p strURL with the password of its authority shown as "***".
std::string printable_url(const std::string& strURL);

} // namespace ant
} // namespace remote
} // namespace vexo

#endif // VEXOREMOTESDK_REMOTE_SYSTEM_H
