// A raw TCP client for the server tests: connect to 127.0.0.1, send bytes,
// read what comes until the server closes.
#ifndef RPC_TEST_SOCKET_CLIENT_H
#define RPC_TEST_SOCKET_CLIENT_H

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace rpc_test
{

constexpr std::chrono::seconds s_oPatience{60};

/**
 * A socket connected to 127.0.0.1, from loopback address 127.0.0.@p nHost
 * (0: the system's choice), or -1 (also when refused).
 */
inline int connect_to(uint16_t nPort, uint8_t nHost = 0)
{
    const int nSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in sSource{};
    sSource.sin_family = AF_INET;
    sSource.sin_addr.s_addr = htonl((INADDR_LOOPBACK & 0xFFFFFF00U) | nHost);
    sockaddr_in sAddress{};
    sAddress.sin_family = AF_INET;
    sAddress.sin_port = htons(nPort);
    sAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if ((nHost != 0 &&
         ::bind(nSocket, reinterpret_cast<sockaddr*>(&sSource), sizeof(sSource)) != 0) ||
        ::connect(nSocket, reinterpret_cast<sockaddr*>(&sAddress), sizeof(sAddress)) != 0)
    {
        ::close(nSocket);
        return -1;
    }
    return nSocket;
}

inline bool send_all(int nSocket, const std::string& strBytes)
{
    std::size_t nSent = 0;
    while (nSent < strBytes.size())
    {
        const ssize_t nNow =
            ::send(nSocket, strBytes.data() + nSent, strBytes.size() - nSent, MSG_NOSIGNAL);
        if (nNow <= 0)
        {
            return false;
        }
        nSent += static_cast<std::size_t>(nNow);
    }
    return true;
}

/// Everything until the server closes (or the patience ends).
inline std::string read_all(int nSocket)
{
    std::string strReceived;
    const auto oUntil = std::chrono::steady_clock::now() + s_oPatience;
    char aBuffer[65536];
    while (std::chrono::steady_clock::now() < oUntil)
    {
        pollfd sWait{nSocket, POLLIN, 0};
        if (::poll(&sWait, 1, 100) <= 0)
        {
            continue;
        }
        const ssize_t nRead = ::recv(nSocket, aBuffer, sizeof(aBuffer), 0);
        if (nRead <= 0)
        {
            break;
        }
        strReceived.append(aBuffer, static_cast<std::size_t>(nRead));
    }
    return strReceived;
}

/// Sends the bytes on a new connection (from 127.0.0.@p nHost, see
/// connect_to) and answers what came back.
inline std::string send_and_read(uint16_t nPort, const std::string& strBytes, uint8_t nHost = 0)
{
    const int nSocket = connect_to(nPort, nHost);
    if (nSocket < 0)
    {
        return "<refused>";
    }
    send_all(nSocket, strBytes);
    const std::string strReceived = read_all(nSocket);
    ::close(nSocket);
    return strReceived;
}

inline std::string post(const std::string& strTarget, const std::string& strBody,
                        const std::string& strHeaders = "")
{
    return "POST " + strTarget + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + strHeaders +
           "Content-Type: application/json\r\nContent-Length: " + std::to_string(strBody.size()) +
           "\r\n\r\n" + strBody;
}

inline std::string ok(const std::string& strBody)
{
    return "HTTP/1.0 200 OK\r\nConnection: close\r\nContent-Type: "
           "application/json\r\nContent-Length: " +
           std::to_string(strBody.size()) + "\r\n\r\n" + strBody;
}

/// The 400 answer with the JSON-RPC -32600 error that says @p strWhy.
inline std::string bad(const std::string& strWhy)
{
    const std::string strBody =
        "{\"error\":{\"code\":-32600,\"data\":\"" + strWhy +
        "\",\"message\":\"INVALID_JSON_REQUEST: The JSON sent is not a valid JSON-RPC Request "
        "object\"},\"id\":null,\"jsonrpc\":\"2.0\"}\n";
    return "HTTP/1.0 400 Bad Request\r\nConnection: close\r\nContent-Type: application/json\r\n"
           "Content-Length: " +
           std::to_string(strBody.size()) + "\r\n\r\n" + strBody;
}

const char* const s_strNotFound =
    "HTTP/1.0 404 Not Found\r\nConnection: close\r\nContent-Type: \r\nContent-Length: 0\r\n\r\n";

inline std::string echo_call(const std::string& strText)
{
    return "{\"jsonrpc\":\"2.0\",\"method\":\"Echo\",\"params\":{\"strText\":\"" + strText +
           "\"},\"id\":1}";
}

inline std::string echo_answer(const std::string& strText)
{
    return "{\"id\":1,\"jsonrpc\":\"2.0\",\"result\":\"" + strText + "\"}\n";
}

} // namespace rpc_test

#endif // RPC_TEST_SOCKET_CLIENT_H
