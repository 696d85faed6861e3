/*
 * Accepts TCP connections for an RPC server and serves them on a pool of threads. One accept
 * thread hands each new socket to AcceptFunc, which queues it; a pool thread takes it, checks the
 * peer's user, runs the HTTP exchange through HandleRequest and closes the socket. One mutex in
 * cImplementation serialises starting, stopping and the setters, while another in AcceptFunc
 * guards the queue and the counts. A stop wakes all threads through flags, condition variables and
 * an event descriptor, then joins the accept thread before the pool.
 */
#include <rpc/http/threaded_http_server.h>

#include "peer_user.h"
#include "socket_connection.h"

#include <rpc/http/http_connection.h>
#include <rpc/rpc_result_types.h>
#include <rpc/url.h>

#include <ku_util/strings/strings.h>
#include <vexo_util/std/log.h>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace rpc
{
namespace http
{
namespace detail
{
namespace
{

constexpr int s_nBacklog = 5;
constexpr int s_nAcceptPollMs = 100;

std::string lower_case(std::string i_strText)
{
    // The unsigned char parameter keeps bytes above 127 from reaching tolower as negative values,
    // which would be undefined.
    std::transform(i_strText.begin(), i_strText.end(), i_strText.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return i_strText;
}

std::string machine_name()
{
    char aName[256] = {};
    if (::gethostname(aName, sizeof(aName) - 1) != 0)
    {
        return std::string();
    }
    return aName;
}

// i_strWhy follows the URL directly, so a reason must bring its own leading space. Line and
// function are passed in so that the result names the place that failed.
ku_util::result::Result startup_failed(const std::string& i_strUrl, const char* i_strWhy,
                                       int i_nLine, const char* i_strFunction)
{
    return ku_util::result::Result(
        ku_util::result::ResultInfo<ResultType_StartupFailed>(),
        ku_util::strings::format("Unable to start http server on %s%s", i_strUrl.c_str(), i_strWhy)
            .c_str(),
        i_nLine, __FILE__, i_strFunction);
}

/// A bound, listening, non-blocking IPv4 socket, or -1.
int open_listening_socket(const std::string& i_strHost, uint16_t i_nPort)
{
    // IPv4 only, because the peer lookup and the counts per peer read addresses as sockaddr_in.
    addrinfo sHints{};
    sHints.ai_family = AF_INET;
    sHints.ai_socktype = SOCK_STREAM;
    sHints.ai_flags = AI_PASSIVE;
    addrinfo* pFound = nullptr;
    if (::getaddrinfo(i_strHost.c_str(), std::to_string(i_nPort).c_str(), &sHints, &pFound) != 0)
    {
        return -1;
    }
    int nSocket = -1;
    for (addrinfo* pAddress = pFound; pAddress != nullptr && nSocket < 0;
         pAddress = pAddress->ai_next)
    {
        // Non-blocking, since the accept loop calls accept4 until it reports EAGAIN; a blocking
        // socket would hold it there, out of reach of the stop event.
        nSocket = ::socket(pAddress->ai_family, pAddress->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK,
                           pAddress->ai_protocol);
        if (nSocket < 0)
        {
            continue;
        }
        const int nReuse = 1;
        // SO_REUSEADDR lets a restarted server bind its port while connections of the last run are
        // still in TIME_WAIT.
        if (::setsockopt(nSocket, SOL_SOCKET, SO_REUSEADDR, &nReuse, sizeof(nReuse)) != 0 ||
            ::bind(nSocket, pAddress->ai_addr, pAddress->ai_addrlen) != 0 ||
            ::listen(nSocket, s_nBacklog) != 0)
        {
            ::close(nSocket);
            nSocket = -1;
        }
    }
    ::freeaddrinfo(pFound);
    return nSocket;
}

} // namespace

/**
 * The queue of accepted connections and the pool that serves them: the
 * accept thread pushes, connection threads pop the oldest. Threads are
 * started on demand up to the limit and stay until the server stops.
 */
class AcceptFunc
{
public:
    AcceptFunc(cThreadedHttpServer& i_oServer, std::function<std::thread(std::function<void()>)>
                                                   i_fnStartThread)
        : m_oServer(i_oServer), m_fnStartThread(std::move(i_fnStartThread))
    {
    }

    // What one run needs, handed over as one value. nStopEvent and the body budget in sRules are
    // borrowed from cImplementation and must outlive the pool's threads.
    struct tSettings
    {
        int nStopEvent = -1;
        std::chrono::milliseconds oHeadTimeout{5000};
        std::chrono::milliseconds oRequestTimeout{10000};
        tConnectionRules sRules;
        tPeerUsers sPeerUsers;
    };

    // Call this before the accept thread starts; clearing m_bStopping opens the pool again after
    // an earlier Stop.
    void Start(tSettings i_sSettings)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_sSettings = std::move(i_sSettings);
        m_bStopping = false;
    }

    enum class tSlot
    {
        eFree,
        eNone,
        eStopping
    };

    /**
     * Waits up to @p i_oTime while every thread of the pool has a
     * connection; what stays waiting stays in the listening backlog.
     */
    tSlot WaitForSlot(std::chrono::milliseconds i_oTime)
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        // Queued connections take up slots just as busy ones do, so no more are accepted than the
        // pool can serve. With a limit of 8, 6 busy and 2 queued leave no slot.
        const bool bFree = m_oSlotFree.wait_for(oLock, i_oTime, [this] {
            return m_bStopping ||
                   m_nBusy + m_queConnections.size() < cThreadedHttpServer::s_nMaxWorkers;
        });
        return m_bStopping ? tSlot::eStopping : bFree ? tSlot::eFree : tSlot::eNone;
    }

    /**
     * Queues the connection; true while the pool has room for another. A
     * peer address with its share of connections already gets 503 at once.
     */
    bool operator()(int i_nSocket)
    {
        sockaddr_in sPeer{};
        socklen_t nLength = sizeof(sPeer);
        // A peer that has already gone may have no address to report; such connections are counted
        // together under 0.
        const uint32_t nPeer =
            ::getpeername(i_nSocket, reinterpret_cast<sockaddr*>(&sPeer), &nLength) == 0
                ? sPeer.sin_addr.s_addr
                : 0;
        std::lock_guard<std::mutex> oLock(m_oMutex);
        // A stop can come between WaitForSlot and this call. The socket belongs to this function
        // from its start, so it is either queued or closed on each path.
        if (m_bStopping)
        {
            ::close(i_nSocket);
            return false;
        }
        std::size_t& nOfPeer = m_mapPeers[nPeer];
        if (nOfPeer >= cThreadedHttpServer::s_nMaxConnectionsPerPeer)
        {
            // The socket is new: its send buffer takes the short answer.
            static const std::string s_strBusy = format_refusal(
                503, "more than " + std::to_string(cThreadedHttpServer::s_nMaxConnectionsPerPeer) +
                         " connections from this address");
            (void)!::send(i_nSocket, s_strBusy.data(), s_strBusy.size(), MSG_NOSIGNAL);
            ::shutdown(i_nSocket, SHUT_WR);
            ::close(i_nSocket);
            return m_nBusy + m_queConnections.size() < cThreadedHttpServer::s_nMaxWorkers;
        }
        // Raised once here and lowered once by LeftLocked, after serving or when Stop drops the
        // connection. The refusal above raises nothing, so it must not call LeftLocked.
        ++nOfPeer;
        // The time of acceptance is kept because the read deadlines count from it: after 1 s in
        // the queue, 4 s of the default 5 s remain for the head.
        m_queConnections.push_back({i_nSocket, cSocketConnection::tClock::now(), nPeer});
        StartThreadsLocked();
        m_oWork.notify_one();
        return m_nBusy + m_queConnections.size() < cThreadedHttpServer::s_nMaxWorkers;
    }

    /// Retries threads that could not be started before.
    void Tick()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        StartThreadsLocked();
    }

    /// Idle threads end, busy ones after their connection; nothing new is taken.
    void BeginStop()
    {
        {
            std::lock_guard<std::mutex> oLock(m_oMutex);
            // Set under the mutex, so that a thread between testing its condition and going to
            // sleep cannot miss the notice that follows.
            m_bStopping = true;
        }
        m_oWork.notify_all();
        m_oSlotFree.notify_all();
    }

    /// Closes the waiting connections and joins every thread.
    void Stop()
    {
        // The threads are moved out under the lock but joined without it: each needs the mutex to
        // finish in Work, so joining with it held would deadlock.
        std::vector<std::thread> vecThreads;
        {
            std::lock_guard<std::mutex> oLock(m_oMutex);
            m_bStopping = true;
            for (const tWaiting& sWaiting : m_queConnections)
            {
                ::close(sWaiting.nSocket);
                LeftLocked(sWaiting.nPeer);
            }
            m_queConnections.clear();
            vecThreads.swap(m_vecThreads);
        }
        m_oWork.notify_all();
        m_oSlotFree.notify_all();
        for (std::thread& oThread : vecThreads)
        {
            oThread.join();
        }
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_nIdle = 0;
        m_nStarting = 0;
        m_nBusy = 0;
    }

private:
    // Call with m_oMutex held. Starts a thread for each queued connection that no idle or starting
    // thread will cover: 3 queued, 1 idle and 1 starting give one new thread.
    void StartThreadsLocked()
    {
        // Threads still starting will take a connection each.
        while (!m_bStopping && m_queConnections.size() > m_nIdle + m_nStarting &&
               m_vecThreads.size() < cThreadedHttpServer::s_nMaxWorkers)
        {
            try
            {
                m_vecThreads.push_back(m_fnStartThread([this] { Work(); }));
                // Raising this after the start is in time, because the new thread must first get
                // the mutex held here before Work lowers it.
                ++m_nStarting;
            }
            catch (...)
            {
                // The connection waits for an idle thread or the next try.
                return;
            }
        }
    }

    // Runs on a pool thread until the stop. The mutex is held except while serving or waiting, and
    // a connection moves from the queue to m_nBusy in one locked step, so the slot count does not
    // miss it.
    void Work()
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        --m_nStarting;
        for (;;)
        {
            ++m_nIdle;
            m_oWork.wait(oLock, [this] { return m_bStopping || !m_queConnections.empty(); });
            --m_nIdle;
            // Tested before the queue, so that on a stop the waiting connections are left for Stop
            // to close.
            if (m_bStopping)
            {
                return;
            }
            const tWaiting sConnection = m_queConnections.front();
            m_queConnections.pop_front();
            ++m_nBusy;
            const tSettings& sSettings = m_sSettings;
            oLock.unlock();

            Serve(sConnection.nSocket, sConnection.oAccepted, sSettings);

            oLock.lock();
            LeftLocked(sConnection.nPeer);
            --m_nBusy;
            // The accept thread is the one waiter, so a single notice is enough.
            m_oSlotFree.notify_one();
        }
    }

    void Serve(int i_nSocket, cSocketConnection::tClock::time_point i_oAccepted,
               const tSettings& i_sSettings)
    {
        // The request timeout serves twice: as the limit for reading the whole request, counted
        // from acceptance, and as the limit for each write, counted from its own start.
        cSocketConnection oConnection(i_nSocket, i_sSettings.nStopEvent,
                                      i_oAccepted + i_sSettings.oHeadTimeout,
                                      i_oAccepted + i_sSettings.oRequestTimeout,
                                      i_sSettings.oRequestTimeout);
        // Decided before any of the request is read. The refusal still goes through Linger,
        // because closing with unread input could reset the connection and lose the 403.
        const std::string strRefusal = RefusedPeer(i_nSocket, i_sSettings.sPeerUsers);
        if (!strRefusal.empty())
        {
            const std::string strAnswer = format_refusal(403, strRefusal);
            oConnection.Write(strAnswer.data(), strAnswer.size());
            oConnection.Linger();
            ::close(i_nSocket);
            return;
        }
        serve_connection(oConnection, i_sSettings.sRules,
                         [this](const std::string& i_strPath, const std::string& i_strRequest,
                                std::string& o_strResponse, std::string& o_strContentType) {
                             // Cleared first, so that a type found here afterwards was set by
                             // HandleRequest for this request.
                             o_strContentType.clear();
                             return m_oServer.HandleRequest(i_strPath, i_strRequest,
                                                            o_strResponse, o_strContentType);
                         });
        oConnection.Linger();
        ::close(i_nSocket);
    }

    /// Why the connection's user may not use the server; "" when it may.
    static std::string RefusedPeer(int i_nSocket, const tPeerUsers& i_sUsers)
    {
        if (i_sUsers.bAnyone)
        {
            return std::string();
        }
        uid_t nUser = 0;
        switch (find_peer_user(i_nSocket, nUser))
        {
        case tPeerKind::eRemote:
            // The list names users of this machine, so it is not applied to a peer on another
            // host.
            return std::string();
        case tPeerKind::eLocal:
            return i_sUsers.Admits(nUser) ? std::string()
                                          : "user " + std::to_string(nUser) +
                                                " is not admitted to this server";
        // Covers eUnknown: a loopback peer whose owner cannot be found is refused.
        default:
            return "the connecting user is unknown";
        }
    }

    // Call with m_oMutex held, once per count raised. Erasing at zero keeps the map to addresses
    // that have connections, instead of growing with each address seen.
    void LeftLocked(uint32_t i_nPeer)
    {
        const auto itPeer = m_mapPeers.find(i_nPeer);
        if (itPeer != m_mapPeers.end() && --itPeer->second == 0)
        {
            m_mapPeers.erase(itPeer);
        }
    }

    struct tWaiting
    {
        int nSocket;
        cSocketConnection::tClock::time_point oAccepted;
        /// The peer's address, network order.
        uint32_t nPeer;
    };

    cThreadedHttpServer& m_oServer;
    std::function<std::thread(std::function<void()>)> m_fnStartThread;
    std::mutex m_oMutex;
    std::condition_variable m_oWork;
    std::condition_variable m_oSlotFree;
    std::deque<tWaiting> m_queConnections;
    /// Connections queued or served per peer address.
    std::map<uint32_t, std::size_t> m_mapPeers;
    // Entries leave only through Stop, so the size is the number of threads started in this run.
    std::vector<std::thread> m_vecThreads;
    std::size_t m_nIdle = 0;
    std::size_t m_nStarting = 0;
    std::size_t m_nBusy = 0;
    bool m_bStopping = false;
    // Written by Start only, while no thread runs.
    tSettings m_sSettings;
};

// Owns the descriptors and the accept thread of a run. m_pAcceptThread also marks the state: Start
// refuses while it is set, and Stop returns at once while it is null.
class cThreadedHttpServer::cImplementation
{
public:
    explicit cImplementation(cThreadedHttpServer& i_oOwner)
        : m_oAccept(i_oOwner,
                    [&i_oOwner](std::function<void()> i_fnWork) {
                        return i_oOwner.StartWorkerThread(std::move(i_fnWork));
                    })
    {
    }

    ~cImplementation() { Stop(); }

    ku_util::result::Result Start(const std::string& i_strUrl)
    {
        const cUrl oUrl(i_strUrl);
        if (!oUrl.IsValid())
        {
            return ku_util::result::Result(
                ku_util::result::ResultInfo<ResultType_InvalidURL>(),
                ku_util::strings::format("The URL %sis not valid", oUrl.AsString().c_str()).c_str(),
                __LINE__, __FILE__, __func__);
        }
        const std::string strPrintable =
            oUrl.GetAuthority().GetPassword().empty() ? i_strUrl : oUrl.AsPrintableString();
        tPeerUsers sPeerUsers;
        // The server's own user is admitted without being listed in the query.
        sPeerUsers.nOwnUser = ::geteuid();
        std::string strWhy;
        if (!parse_peer_users(oUrl.GetQuery().AsString(), sPeerUsers, strWhy))
        {
            return ku_util::result::Result(
                ku_util::result::ResultInfo<ResultType_InvalidURL>(),
                ku_util::strings::format("The URL %s is not valid: %s", strPrintable.c_str(),
                                         strWhy.c_str())
                    .c_str(),
                __LINE__, __FILE__, __func__);
        }
        std::lock_guard<std::mutex> oLock(m_oControl);
        if (m_pAcceptThread)
        {
            return startup_failed(strPrintable, " (already listening)", __LINE__, __func__);
        }
        const cUrl::cAuthority oAuthority = oUrl.GetAuthority();
        const int nSocket = open_listening_socket(oAuthority.GetHost(), oAuthority.GetPort());
        if (nSocket < 0)
        {
            return startup_failed(strPrintable, "", __LINE__, __func__);
        }
        // Read back from the socket, because the kernel picks the port when 0 was asked for.
        sockaddr_in sBound{};
        socklen_t nBoundLength = sizeof(sBound);
        ::getsockname(nSocket, reinterpret_cast<sockaddr*>(&sBound), &nBoundLength);
        // One event per run: Stop writes it once and nothing reads it, so it stays readable and
        // also wakes a poll that begins after the write.
        const int nStopEvent = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (nStopEvent < 0)
        {
            ::close(nSocket);
            return startup_failed(strPrintable, "", __LINE__, __func__);
        }

        AcceptFunc::tSettings sSettings;
        sSettings.sPeerUsers = sPeerUsers;
        sSettings.nStopEvent = nStopEvent;
        sSettings.oHeadTimeout = m_oHeadTimeout;
        sSettings.oRequestTimeout = m_oRequestTimeout;
        // No thread runs: the budget of the last run has no taker left.
        m_pBodyBudget.reset(new cBodyBudget(m_nBodyMemoryLimit));
        sSettings.sRules.pBodyBudget = m_pBodyBudget.get();
        // Host names do not depend on case, so they are listed in lower case.
        sSettings.sRules.vecAllowedHosts = {"localhost", lower_case(oAuthority.GetHost())};
        const std::string strMachine = lower_case(machine_name());
        if (!strMachine.empty())
        {
            sSettings.sRules.vecAllowedHosts.push_back(strMachine);
        }
        // The pool, both descriptors and m_bRunning must be set before the accept thread exists,
        // since AcceptLoop uses them without m_oControl.
        m_oAccept.Start(std::move(sSettings));
        m_nListenSocket = nSocket;
        m_nStopEvent = nStopEvent;
        m_bRunning = true;
        try
        {
            m_pAcceptThread.reset(new std::thread([this] { AcceptLoop(); }));
        }
        catch (...)
        {
            // m_pAcceptThread is still null here, so a later Stop would do nothing; the pool and
            // the descriptors are therefore undone at once.
            m_bRunning = false;
            m_oAccept.Stop();
            CloseSockets();
            return startup_failed(strPrintable, "", __LINE__, __func__);
        }
        m_nPort = ntohs(sBound.sin_port);

        // The wildcard address has 0 as its first byte, so listening on all interfaces is warned
        // about too.
        if ((ntohl(sBound.sin_addr.s_addr) >> 24) != 127)
        {
            const std::string strWarning = ku_util::strings::format(
                "The RPC server on %s has no authentication: any host that reaches this "
                "address controls the system and its files",
                strPrintable.c_str());
            const std::string strSource = std::string(__FILE__) + "(" + std::to_string(__LINE__) + ")";
            vexo_util::log::add_entry(vexo_util::log::Warning, strWarning.c_str(), strSource.c_str());
        }
        return ku_util::result::SUCCESS;
    }

    // Waits for the calls in progress, so it must not be called from a pool thread, which would
    // wait for itself. The accept thread is joined first, so that nobody pushes connections or
    // uses the listening socket when that is closed. The stop event is closed last, because
    // connections being served still poll it.
    void Stop()
    {
        std::lock_guard<std::mutex> oLock(m_oControl);
        if (!m_pAcceptThread)
        {
            return;
        }
        m_bRunning = false;
        const uint64_t nSignal = 1;
        // Wakes every wait of the accept and connection threads at once.
        (void)!::write(m_nStopEvent, &nSignal, sizeof(nSignal));
        m_oAccept.BeginStop();
        m_pAcceptThread->join();
        m_pAcceptThread.reset();
        // Connections still in the backlog are refused now, not after the calls.
        ::close(m_nListenSocket);
        m_nListenSocket = -1;
        m_oAccept.Stop();
        CloseSockets();
        m_nPort = 0;
    }

    // This and the two setters below change what the next Start uses; a running server keeps its
    // values.
    void SetRequestTimeout(std::chrono::milliseconds i_oTimeout)
    {
        std::lock_guard<std::mutex> oLock(m_oControl);
        m_oRequestTimeout = i_oTimeout;
    }

    void SetHeadTimeout(std::chrono::milliseconds i_oTimeout)
    {
        std::lock_guard<std::mutex> oLock(m_oControl);
        m_oHeadTimeout = i_oTimeout;
    }

    void SetBodyMemoryLimit(std::size_t i_nBytes)
    {
        std::lock_guard<std::mutex> oLock(m_oControl);
        m_nBodyMemoryLimit = i_nBytes;
    }

    // Atomic because GetListeningPort reads it without m_oControl; 0 after a stop.
    std::atomic<uint16_t> m_nPort{0};

private:
    // Each round retries failed thread starts, waits for a slot and then polls for a client. The
    // slot comes first: with a full pool, a client left in the backlog would make poll return at
    // once, over and over.
    void AcceptLoop()
    {
        while (m_bRunning)
        {
            m_oAccept.Tick();
            const AcceptFunc::tSlot eSlot = m_oAccept.WaitForSlot(std::chrono::milliseconds(s_nAcceptPollMs));
            if (eSlot == AcceptFunc::tSlot::eStopping)
            {
                return;
            }
            if (eSlot == AcceptFunc::tSlot::eNone)
            {
                continue;
            }
            pollfd aWaits[2] = {{m_nListenSocket, POLLIN, 0}, {m_nStopEvent, POLLIN, 0}};
            const int nReady = ::poll(aWaits, 2, s_nAcceptPollMs);
            // An interrupted poll passes this test and is caught by the next one, which begins a
            // new round.
            if (nReady < 0 && errno != EINTR)
            {
                return;
            }
            if (nReady <= 0 || aWaits[1].revents != 0 || aWaits[0].revents == 0)
            {
                continue;
            }
            // Takes what the backlog holds while the pool has room, so that a
            // burst of clients does not overflow the short backlog.
            bool bRoom = true;
            while (bRoom)
            {
                const int nSocket =
                    ::accept4(m_nListenSocket, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
                if (nSocket >= 0)
                {
                    // The socket belongs to the pool from here, even when the call returns false.
                    bRoom = m_oAccept(nSocket);
                    continue;
                }
                switch (errno)
                {
                case EINTR:
                case ECONNABORTED:
                case EPROTO:
                    // Continues the inner while: a signal or a connection that failed before it
                    // was taken says nothing about the next one in the backlog.
                    continue;
                case EAGAIN:
#if EAGAIN != EWOULDBLOCK
                // Where both names have the same value, a second case label would not compile.
                case EWOULDBLOCK:
#endif
                case EMFILE:
                case ENFILE:
                case ENOBUFS:
                case ENOMEM:
                    // Nothing waiting, or passing trouble: a full descriptor
                    // table waits for closes.
                    bRoom = false;
                    break;
                default:
                    return;
                }
            }
        }
    }

    // Setting -1 makes a repeated call harmless and lets Stop close the listening socket earlier.
    void CloseSockets()
    {
        if (m_nListenSocket >= 0)
        {
            ::close(m_nListenSocket);
            m_nListenSocket = -1;
        }
        if (m_nStopEvent >= 0)
        {
            ::close(m_nStopEvent);
            m_nStopEvent = -1;
        }
    }

    // Held while Stop joins the threads; AcceptLoop and AcceptFunc do not take it, so they can
    // finish.
    std::mutex m_oControl;
    AcceptFunc m_oAccept;
    std::unique_ptr<std::thread> m_pAcceptThread;
    std::atomic<bool> m_bRunning{false};
    std::chrono::milliseconds m_oHeadTimeout{5000};
    std::chrono::milliseconds m_oRequestTimeout{10000};
    std::size_t m_nBodyMemoryLimit = cThreadedHttpServer::s_nDefaultBodyMemoryLimit;
    std::unique_ptr<cBodyBudget> m_pBodyBudget;
    int m_nListenSocket = -1;
    int m_nStopEvent = -1;
};

cThreadedHttpServer::cThreadedHttpServer() : m_pImplementation(new cImplementation(*this)) {}

cThreadedHttpServer::~cThreadedHttpServer()
{
    // Pool threads call HandleRequest on this object, so they are joined before its members go.
    StopListening();
}

ku_util::result::Result cThreadedHttpServer::StartListening(const std::string& i_strUrl)
{
    return m_pImplementation->Start(i_strUrl);
}

ku_util::result::Result cThreadedHttpServer::StopListening()
{
    // Without a running server this does nothing and still succeeds.
    m_pImplementation->Stop();
    return ku_util::result::SUCCESS;
}

uint16_t cThreadedHttpServer::GetListeningPort() const
{
    return m_pImplementation->m_nPort;
}

void cThreadedHttpServer::SetRequestTimeout(std::chrono::milliseconds i_oTimeout)
{
    m_pImplementation->SetRequestTimeout(i_oTimeout);
}

void cThreadedHttpServer::SetHeadTimeout(std::chrono::milliseconds i_oTimeout)
{
    m_pImplementation->SetHeadTimeout(i_oTimeout);
}

void cThreadedHttpServer::SetBodyMemoryLimit(std::size_t i_nBytes)
{
    m_pImplementation->SetBodyMemoryLimit(i_nBytes);
}

// Makes the pool's threads, not the accept thread. The result must run i_fnWork and be joinable,
// since the pool counts on both; an exception leaves the connection queued for an idle thread or
// the next try.
std::thread cThreadedHttpServer::StartWorkerThread(std::function<void()> i_fnWork)
{
    return std::thread(std::move(i_fnWork));
}

} // namespace detail
} // namespace http
} // namespace rpc
