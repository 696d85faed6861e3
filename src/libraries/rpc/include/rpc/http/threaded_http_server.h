// An HTTP/1.0 server on a URL's host and port: one accept thread and a pool
// of at most 64 connection threads, each serving one connection with one
// request at a time. While all of them are busy, new connections wait in the
// listening socket's backlog. A derived class answers the requests. One
// peer address has at most 16 connections queued or served, a request's
// head must come within 5 s, and the bodies in flight share one budget.
//
// Stopping (and destruction) closes the idle and waiting connections, lets
// running calls end and joins every thread. A derived class stops
// listening in its own destructor, before its HandleRequest goes.
//
// Only the server's own user may use it from this machine: the owner of
// every connecting socket of this machine (the kernel's socket diagnostics)
// must be the process's effective user or one that the listening URL
// admits with "allow_uid=<id>" (repeatable; "allow_uid=any" admits
// everyone). Others, and loopback peers whose socket cannot be found, get
// 403 before their request is read. Other hosts are not checked.
#ifndef RPC_HTTP_THREADED_HTTP_SERVER_H
#define RPC_HTTP_THREADED_HTTP_SERVER_H

#include <ku_util/result.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace rpc
{
namespace http
{
namespace detail
{

class cThreadedHttpServer
{
public:
    /// Connection threads at most.
    static constexpr std::size_t s_nMaxWorkers = 64;
    /// Connections queued or served per peer address; more get 503 at once.
    static constexpr std::size_t s_nMaxConnectionsPerPeer = 16;
    /// What the bodies of all requests in flight may take together.
    static constexpr std::size_t s_nDefaultBodyMemoryLimit = 256 * 1024 * 1024;

    cThreadedHttpServer();
    virtual ~cThreadedHttpServer();

    cThreadedHttpServer(const cThreadedHttpServer&) = delete;
    cThreadedHttpServer& operator=(const cThreadedHttpServer&) = delete;

    /**
     * Listens on the URL's host and port (port 0: a free one, see
     * GetListeningPort()). ResultType_InvalidURL for an invalid URL,
     * ResultType_StartupFailed when the socket or the accept thread cannot
     * be made or when already listening; ResultType_InvalidURL also for an
     * "allow_uid" that is no user id. A host that is not a loopback
     * address logs a warning: the server has no authentication.
     */
    ku_util::result::Result StartListening(const std::string& i_strUrl);
    /// Stops accepting, closes idle connections, joins every thread; always succeeds.
    ku_util::result::Result StopListening();

    /// The port bound; 0 while idle.
    uint16_t GetListeningPort() const;

    /**
     * The time a connection has from its acceptance to a complete request
     * (default 10 s); a request unfinished then gets 400. Takes effect with
     * the next StartListening.
     */
    void SetRequestTimeout(std::chrono::milliseconds i_oTimeout);
    /**
     * The time a connection has from its acceptance to the end of its
     * request's head (default 5 s, at most the request time), so that slow
     * clients hold a thread briefly. Takes effect with the next
     * StartListening.
     */
    void SetHeadTimeout(std::chrono::milliseconds i_oTimeout);
    /**
     * The bytes the bodies of all requests in flight may take together
     * (default 256 MiB); a request whose "Content-Length" does not fit gets
     * 503 at once. Takes effect with the next StartListening.
     */
    void SetBodyMemoryLimit(std::size_t i_nBytes);

    /**
     * Answers one request: @p i_strUrl is the decoded path, @p o_strResponse
     * the body and @p o_strContentType the "Content-Type" to send. True
     * gives status 200, false 404. Runs on connection threads, many at once.
     */
    virtual bool HandleRequest(const std::string& i_strUrl, const std::string& i_strRequest,
                               std::string& o_strResponse, std::string& o_strContentType) = 0;

protected:
    /**
     * Starts one connection thread; may throw (the connection then waits
     * for a later thread). Called on the accept thread.
     */
    virtual std::thread StartWorkerThread(std::function<void()> i_fnWork);

private:
    class cImplementation;
    std::unique_ptr<cImplementation> m_pImplementation;
};

} // namespace detail
} // namespace http
} // namespace rpc

#endif // RPC_HTTP_THREADED_HTTP_SERVER_H
