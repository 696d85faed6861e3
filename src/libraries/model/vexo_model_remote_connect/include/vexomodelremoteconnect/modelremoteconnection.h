// cModelRemoteConnector: the configuration model's handle on one running
// system (a "launcher") at a URL: its session's name, its liveness and run
// level, its shutdown, and single remote calls of a method on a named
// remote object (IRemoteCall). Failures are thrown as tResult.
//
//   auto pConnector = std::make_shared<cModelRemoteConnector>();
//   pConnector->Connect("http://127.0.0.1:8000", false);
//   Json::Value oText = pConnector->CreateRemoteCall("samplestreamtrace", "GetJson")->Call();
//
// Every operation that talks to the system takes the connector's recursive
// mutex, so the polling thread and the front end may share a connector.
#ifndef VEXOMODELREMOTECONNECT_MODELREMOTECONNECTION_H
#define VEXOMODELREMOTECONNECT_MODELREMOTECONNECTION_H

#include <vexoremotesdk/json_rpc_client.h>
#include <vexoremotesdk/remote_system.h>

#include <vexo_util/core/result.h>

#include <json/value.h>

#include <memory>
#include <mutex>
#include <string>

namespace vexo
{
namespace model
{
namespace remote
{

/// One prepared remote call; one thread at a time.
class IRemoteCall
{
public:
    virtual IRemoteCall& Add(const std::string& strName, const std::string& strValue) = 0;
    virtual IRemoteCall& Add(const std::string& strName, double fValue) = 0;
    virtual IRemoteCall& Add(const std::string& strName, int nValue) = 0;
    /**
     * The remote answer.
     * @throw tResult the remote side's result when it answers an object
     *        (also a success); ERR_FAILED "remote call failed: <text>" when
     *        the call fails
     */
    virtual Json::Value Call() = 0;

protected:
    virtual ~IRemoteCall() = default;
};

class cModelRemoteConnector
{
public:
    cModelRemoteConnector();
    ~cModelRemoteConnector();
    cModelRemoteConnector(const cModelRemoteConnector&) = delete;
    cModelRemoteConnector& operator=(const cModelRemoteConnector&) = delete;

    /**
     * Connects to @p strLauncherURL, dropping the clients of an earlier URL;
     * with @p bCheckConnection the remote session must have a name.
     * @throw tResult ERR_NOT_FOUND "Could not get session from remote <url>",
     *        or what GetRemoteSessionName throws
     */
    tVoid Connect(const std::string& strLauncherURL, tBool bCheckConnection);
    /// Whether the system answers a run level of 1 or more.
    tBool IsConnected();
    /// @throw tResult ERR_NOT_CONNECTED before Connect
    std::string GetRemoteUrl();
    /// Empty before Connect or when the system has no "system" object.
    vexo::remote::ant::rpc_object_client_ptr<vexo::remote::hollow::ISystem> GetRemoteSystem();
    /// @throw tResult ERR_NOT_FOUND before Connect
    vexo::remote::ant::rpc_object_client_ptr<vexo::remote::hollow::ISession> GetRemoteSession();
    /// @throw tResult ERR_NOT_CONNECTED, ERR_NOT_FOUND (no session object)
    std::string GetRemoteSessionName();
    /// @throw tResult ERR_NOT_CONNECTED, ERR_NOT_FOUND (no system object)
    int GetRemoteRunlevel();
    /// Asks the system to shut down; nothing without a system client.
    tVoid ShutdownLauncher();
    /**
     * A call of @p strMethod on the remote object @p strPath.
     * @throw tResult ERR_NOT_CONNECTED before Connect
     */
    std::shared_ptr<IRemoteCall> CreateRemoteCall(const std::string& strPath,
                                                  const std::string& strMethod);
    std::recursive_mutex& GetMutex();

private:
    class cImplementation;
    std::unique_ptr<cImplementation> m_pImplementation;
};

} // namespace remote
} // namespace model
} // namespace vexo

/// The call of one method with named parameters on one remote object URL.
class cRemoteCall : public vexo::model::remote::IRemoteCall
{
public:
    cRemoteCall(const std::string& strUrl, const std::string& strMethod);

    IRemoteCall& Add(const std::string& strName, const std::string& strValue) override;
    IRemoteCall& Add(const std::string& strName, double fValue) override;
    IRemoteCall& Add(const std::string& strName, int nValue) override;
    Json::Value Call() override;

private:
    vexo::remote::hollow::cVEXOClientConnector m_oHTTPClient;
    vexo::remote::cJsonRpcClient m_oClient;
    std::string m_strMethod;
    Json::Value m_oParameters;
};

#endif // VEXOMODELREMOTECONNECT_MODELREMOTECONNECTION_H
