// The client of a running system: the handle cVEXORemoteSystem on its URL,
// which finds remote objects and makes typed clients of them, and the
// remote interfaces the configuration model uses ("system" in its version
// hollow, "system.giant.remote.vexo", and "session", "session.hollow.remote.vexo").
//
//   ant::cVEXORemoteSystem oRemote("http://127.0.0.1:8000");
//   ant::rpc_object_client_ptr<hollow::ISystem> pSystem;
//   if (oRemote.GetObjectClient("system", pSystem).IsOk()) { pSystem->GetRunlevel(); }
//
// Every question is one HTTP request on the caller's thread; the handle
// has no lock and caches nothing. A client answers -1, "" or ERR_FAILED
// when its call fails.
#ifndef VEXOREMOTESDK_REMOTE_SYSTEM_H
#define VEXOREMOTESDK_REMOTE_SYSTEM_H

#include <vexoremotesdk/remote_system_intf.h>

#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <memory>
#include <string>
#include <vector>

namespace vexo
{
namespace remote
{
namespace hollow
{

/// Adds GetComponents. Its id carries the word giant.
class ISystem : public devil::ISystem
{
public:
    VEXO_DAVA_IID(ISystem, "system.giant.remote.vexo");
    static const char* RPCIID() { return "system.giant.remote.vexo"; }
    virtual ~ISystem() = default;
    /// The remote run level; -1 when the call fails.
    virtual tInt8 GetRunlevel() const = 0;
    /// The remote side's result; ERR_FAILED "RPC call failed: ..." when the
    /// call fails.
    virtual tResult Shutdown() = 0;
};

class ISession
{
public:
    static const char* RPCIID() { return "session.hollow.remote.vexo"; }
    virtual ~ISession() = default;
    /// "" when the call fails.
    virtual std::string GetSessionName() const = 0;
};

} // namespace hollow

namespace ant
{

/// The base of every client object.
class IRPCObjectClient
{
public:
    virtual ~IRPCObjectClient() = default;
    /// The RPC interface id the client speaks.
    virtual std::string GetRPCIID() const = 0;
    /// The URL of the remote object.
    virtual std::string GetName() const = 0;
};

/// A receiver of client objects.
class IRPCObjectClientPtr
{
public:
    virtual tResult Reset(const std::shared_ptr<IRPCObjectClient>& pClient) = 0;

protected:
    virtual ~IRPCObjectClientPtr() = default;
};

/// A client pointer of interface I: takes only clients that speak I's id.
template <typename I>
class rpc_object_client_ptr : public IRPCObjectClientPtr
{
public:
    /// @retval ERR_INVALID_INTERFACE another id; the pointer is emptied
    tResult Reset(const std::shared_ptr<IRPCObjectClient>& pClient) override
    {
        m_pClient.reset();
        m_pInterface = nullptr;
        if (!pClient || pClient->GetRPCIID() != I::RPCIID())
        {
            return ERR_INVALID_INTERFACE;
        }
        I* pInterface = dynamic_cast<I*>(pClient.get());
        if (pInterface == nullptr)
        {
            return ERR_INVALID_INTERFACE;
        }
        m_pClient = pClient;
        m_pInterface = pInterface;
        return ERR_NOERROR;
    }

    tVoid reset()
    {
        m_pClient.reset();
        m_pInterface = nullptr;
    }

    explicit operator bool() const { return m_pInterface != nullptr; }
    I* operator->() const { return m_pInterface; }
    I* get() const { return m_pInterface; }

private:
    std::shared_ptr<IRPCObjectClient> m_pClient;
    I* m_pInterface = nullptr;
};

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
     * A client of the object @p strObject in @p oClient.
     * @retval ERR_INVALID_ARG "object '<name>' not found in current host: <url>"
     * @retval ERR_INVALID_INTERFACE no offered id suits @p oClient
     */
    tResult GetObjectClient(const std::string& strObject, IRPCObjectClientPtr& oClient);
    /// The objects that offer @p strRPCIID, in the server's order; empty
    /// when the system does not answer.
    std::vector<std::string> FindObjectsByRPCIID(const std::string& strRPCIID);
    /// @retval ERR_NOT_CONNECTED "VEXO unreachable"
    tResult Ping();
    std::string GetHostURL() const;

private:
    class cVEXORemoteSystemPrivate;
    std::unique_ptr<cVEXORemoteSystemPrivate> m_pPrivate;
};

/**
 * Makes the client of @p strRPCIID for the object at @p strHostUrl "/"
 * @p strObjectPath into @p oClient (no network traffic).
 * @retval ERR_NOT_SUPPORTED no client class speaks @p strRPCIID
 */
tResult CreateClient(IRPCObjectClientPtr& oClient, const std::string& strRPCIID,
                     const std::string& strHostUrl, const std::string& strObjectPath);

} // namespace ant
} // namespace remote
} // namespace vexo

#endif // VEXOREMOTESDK_REMOTE_SYSTEM_H
