// Client connectors: carry the text of one JSON-RPC request to a remote
// object and bring back the answer text.
//
//   hollow::cVEXOClientConnector oConnector("http://127.0.0.1:8000/system");
//   std::string strAnswer;
//   oConnector.SendRPCMessage(strRequest, strAnswer); // throws cJsonRpcException
//
// cVEXOClientConnector picks the connector by the URL's scheme from a
// process-wide table; "http" (and every scheme without a factory) gets a
// cJSONClientConnector. Register further schemes before connectors are made
// on other threads:
//
//   lucky::register_client_connector_factory("test", [](const std::string& strUrl)
//       { return std::make_shared<cMyConnector>(strUrl); });
#ifndef VEXOREMOTESDK_CLIENT_CONNECTOR_H
#define VEXOREMOTESDK_CLIENT_CONNECTOR_H

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace vexo
{
namespace remote
{

/// A failed call: the JSON-RPC error code and message.
class cJsonRpcException : public std::runtime_error
{
public:
    cJsonRpcException(int nCode, const std::string& strMessage);
    int GetCode() const;

private:
    int m_nCode;
};

/// The code of a transport failure (no answer, HTTP error).
constexpr int g_nClientConnectorError = -32003;
/// The code of a response that is no JSON-RPC 2.0 response, or a result of
/// the wrong JSON type.
constexpr int g_nInvalidResponse = -32001;

/// Carries one request text and stores the answer text.
class IClientConnector
{
public:
    virtual ~IClientConnector() = default;
    /// @throw cJsonRpcException on every failure
    virtual void SendRPCMessage(const std::string& strMessage, std::string& strResult) = 0;
};

typedef std::function<std::shared_ptr<IClientConnector>(const std::string& strUrl)>
    tClientConnectorFactory;

namespace hollow
{

/// The connector of every remote client: forwards to the connector that the
/// factory of the URL's scheme made (HTTP when there is none).
class cVEXOClientConnector : public IClientConnector
{
public:
    explicit cVEXOClientConnector(const std::string& strUrl);
    ~cVEXOClientConnector() override;
    cVEXOClientConnector(const cVEXOClientConnector&) = delete;
    cVEXOClientConnector& operator=(const cVEXOClientConnector&) = delete;

    /// Lets the chosen connector's exceptions pass.
    void SendRPCMessage(const std::string& strMessage, std::string& strResult) override;

private:
    class cImplementation;
    std::unique_ptr<cImplementation> m_pImplementation;
};

} // namespace hollow

namespace lucky
{

/// Sets the factory of @p strScheme, adding or replacing the entry.
void register_client_connector_factory(const std::string& strScheme,
                                       const tClientConnectorFactory& fnFactory);

} // namespace lucky
} // namespace remote
} // namespace vexo

namespace rpc
{
namespace http
{

/**
 * One HTTP POST ("application/json", "Connection: close") per message to the
 * URL's path, on a new connection. Keeps no per-call state, so calls may run
 * on several threads at once.
 */
class cJSONClientConnector : public vexo::remote::IClientConnector
{
public:
    struct tTimeouts
    {
        std::chrono::milliseconds oConnect{std::chrono::seconds(10)};
        std::chrono::milliseconds oRead{std::chrono::seconds(600)};
        std::chrono::milliseconds oWrite{std::chrono::seconds(600)};
    };
    /// The largest answer body accepted.
    static constexpr std::size_t s_nMaxAnswer = 64u * 1024u * 1024u;

    /// No network traffic; an invalid URL fails at the first call.
    explicit cJSONClientConnector(const std::string& strUrl);
    ~cJSONClientConnector() override;

    /**
     * @throw cJsonRpcException -32003 "error while performing call, invalid
     *        response received" (no, incomplete or too large answer, time-out)
     *        or "http error while performing call: <status>"
     */
    void SendRPCMessage(const std::string& strMessage, std::string& strResult) override;

    /// The time-outs of connectors made from now on (a test seam).
    static void SetTimeouts(const tTimeouts& sTimeouts);
    static tTimeouts GetTimeouts();

private:
    class cImplementation;
    std::unique_ptr<cImplementation> m_pImplementation;
};

} // namespace http
} // namespace rpc

#endif // VEXOREMOTESDK_CLIENT_CONNECTOR_H
