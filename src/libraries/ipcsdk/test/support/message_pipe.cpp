/*
 * Builds two kinds of connected stream ends, one over a shared queue of whole messages and one
 * over a socket pair. With the queue, the client gathers bytes privately and hands them over when
 * the message is closed; the input must call WaitForData to take a message before it can read any
 * of it. With sockets, bytes flow as they are written, and Read loops until it has the full
 * amount.
 */
#include "message_pipe.h"

#include "recording_client.h"

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>

namespace vexo_ipc_test
{

namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;

// Used by WaitForData of both inputs. The socket side passes count() straight to poll, so the unit
// has to stay milliseconds.
constexpr std::chrono::milliseconds s_tmWait{100};
/// How long a read inside a message waits for its bytes.
constexpr int s_nStallMs = 10000;

// Shared by the two ends through a shared_ptr, so either end may be destroyed first. The mutex
// guards deqMessages only; the bytes being written or read belong to one end each.
struct tQueue
{
    std::mutex oMutex;
    std::condition_variable oArrived;
    std::deque<tBytes> deqMessages;
};

class cQueueClient : public vexo::dava::catwo::object<vexo::ipc::ant::IIPCOutputStream>
{
public:
    explicit cQueueClient(std::shared_ptr<tQueue> pQueue) : m_pQueue(std::move(pQueue)) {}

    tResult Write(const tVoid* pData, tSize szSize, tSize* pWritten) override
    {
        const std::uint8_t* pBytes = static_cast<const std::uint8_t*>(pData);
        // Needs no lock, since the open message is invisible to the reader until CloseMessage.
        m_vecOpen.insert(m_vecOpen.end(), pBytes, pBytes + szSize);
        if (pWritten != nullptr)
        {
            *pWritten = szSize;
        }
        return ERR_NOERROR;
    }

    tResult OpenMessage() override
    {
        // Drops what an earlier message left behind if it was never closed.
        m_vecOpen.clear();
        return ERR_NOERROR;
    }

    tResult CloseMessage() override
    {
        std::lock_guard<std::mutex> oLock(m_pQueue->oMutex);
        m_pQueue->deqMessages.push_back(std::move(m_vecOpen));
        // A moved-from vector has unspecified content, so it is emptied explicitly before the next
        // message.
        m_vecOpen.clear();
        m_pQueue->oArrived.notify_all();
        return ERR_NOERROR;
    }

private:
    std::shared_ptr<tQueue> m_pQueue;
    tBytes m_vecOpen;
};

class cQueueInput : public vexo::dava::catwo::object<vexo::ipc::ant::IIPCInputStream>
{
public:
    explicit cQueueInput(std::shared_ptr<tQueue> pQueue) : m_pQueue(std::move(pQueue)) {}

    tResult Read(tVoid* pBuffer, tSize szSize, tSize* pRead) const override
    {
        // The position never exceeds the size, so the subtraction can't wrap. A refused read takes
        // nothing: with 3 bytes left, asking for 4 fails and the 3 stay readable.
        if (szSize > m_vecCurrent.size() - m_szPosition)
        {
            return tResult(ERR_END_OF_FILE, "fewer bytes remain in the message than asked for", __LINE__, __FILE__,
                           __func__);
        }
        if (szSize > 0)
        {
            std::memcpy(pBuffer, m_vecCurrent.data() + m_szPosition, szSize);
        }
        m_szPosition += szSize;
        if (pRead != nullptr)
        {
            *pRead = szSize;
        }
        return ERR_NOERROR;
    }

    tResult Open(const tChar*) override { return ERR_NOERROR; }

    /// The next message becomes the current one; what the last left unread
    /// goes.
    tResult WaitForData() const override
    {
        std::unique_lock<std::mutex> oLock(m_pQueue->oMutex);
        // The predicate makes a message queued before the call count at once, and sends spurious
        // wake-ups back to waiting.
        if (!m_pQueue->oArrived.wait_for(oLock, s_tmWait, [this] { return !m_pQueue->deqMessages.empty(); }))
        {
            return ERR_TIMEOUT;
        }
        m_vecCurrent = std::move(m_pQueue->deqMessages.front());
        m_pQueue->deqMessages.pop_front();
        m_szPosition = 0;
        return ERR_NOERROR;
    }

    tResult Close() override
    {
        // Only the current message goes; those still queued are delivered by later calls of
        // WaitForData.
        m_vecCurrent.clear();
        m_szPosition = 0;
        return ERR_NOERROR;
    }

private:
    std::shared_ptr<tQueue> m_pQueue;
    mutable tBytes m_vecCurrent;
    mutable std::size_t m_szPosition = 0;
};

/// Owns one end of the pair.
class cSocketEnd
{
public:
    explicit cSocketEnd(int nSocket) : m_nSocket(nSocket) {}
    // Closing this end is what the other one notices: once the client is gone and its bytes are
    // read, recv in the input returns 0.
    ~cSocketEnd() { ::close(m_nSocket); }
    int Get() const { return m_nSocket; }

private:
    int m_nSocket;
};

class cSocketClient : public vexo::dava::catwo::object<vexo::ipc::ant::IIPCOutputStream>
{
public:
    explicit cSocketClient(int nSocket) : m_oSocket(nSocket) {}

    tResult Write(const tVoid* pData, tSize szSize, tSize* pWritten) override
    {
        const char* pBytes = static_cast<const char*>(pData);
        tSize szDone = 0;
        while (szDone < szSize)
        {
            // send may take fewer bytes than offered, hence the loop. MSG_NOSIGNAL turns a closed
            // peer into an error result; without it SIGPIPE would end the test process.
            const ssize_t nSent = ::send(m_oSocket.Get(), pBytes + szDone, szSize - szDone, MSG_NOSIGNAL);
            if (nSent < 0 && errno == EINTR)
            {
                continue;
            }
            if (nSent <= 0)
            {
                return tResult(ERR_END_OF_FILE, std::strerror(errno), __LINE__, __FILE__, __func__);
            }
            szDone += static_cast<tSize>(nSent);
        }
        if (pWritten != nullptr)
        {
            *pWritten = szSize;
        }
        return ERR_NOERROR;
    }

    tResult OpenMessage() override { return ERR_NOERROR; }
    tResult CloseMessage() override { return ERR_NOERROR; }

private:
    cSocketEnd m_oSocket;
};

class cSocketInput : public vexo::dava::catwo::object<vexo::ipc::ant::IIPCInputStream>
{
public:
    explicit cSocketInput(int nSocket) : m_oSocket(nSocket) {}

    tResult Read(tVoid* pBuffer, tSize szSize, tSize* pRead) const override
    {
        char* pBytes = static_cast<char*>(pBuffer);
        tSize szDone = 0;
        while (szDone < szSize)
        {
            // The time limit starts anew for each piece: 8 bytes arriving as 3 and then 5 are
            // waited for twice.
            if (!Poll(s_nStallMs))
            {
                return tResult(ERR_IO_INCOMPLETE, "the message stalled", __LINE__, __FILE__, __func__);
            }
            const ssize_t nRead = ::recv(m_oSocket.Get(), pBytes + szDone, szSize - szDone, 0);
            if (nRead < 0 && errno == EINTR)
            {
                continue;
            }
            // Zero means that the peer has closed its end. Bytes already received by this call are
            // then lost to the caller, as pRead isn't set.
            if (nRead <= 0)
            {
                return tResult(ERR_END_OF_FILE, "the connection was closed", __LINE__, __FILE__, __func__);
            }
            szDone += static_cast<tSize>(nRead);
        }
        if (pRead != nullptr)
        {
            *pRead = szSize;
        }
        return ERR_NOERROR;
    }

    tResult Open(const tChar*) override { return ERR_NOERROR; }

    tResult WaitForData() const override
    {
        // A closed connection also makes poll return, so this can succeed with no bytes to come;
        // the following Read then reports ERR_END_OF_FILE.
        return Poll(static_cast<int>(s_tmWait.count())) ? tResult(ERR_NOERROR) : tResult(ERR_TIMEOUT);
    }

    /// The connection stays: a stream has no message to drop.
    tResult Close() override { return ERR_NOERROR; }

private:
    bool Poll(int nMs) const
    {
        pollfd oPoll{m_oSocket.Get(), POLLIN, 0};
        return ::poll(&oPoll, 1, nMs) > 0;
    }

    cSocketEnd m_oSocket;
};

} // namespace

tPipe make_in_process_pipe()
{
    auto pQueue = std::make_shared<tQueue>();
    tPipe oPipe;
    oPipe.pClient = make_object_ptr<cQueueClient>(pQueue);
    oPipe.pInput = make_object_ptr<cQueueInput>(pQueue);
    return oPipe;
}

tPipe make_socket_pair_pipe()
{
    int aSockets[2] = {-1, -1};
    // SOCK_STREAM keeps no message boundaries, and SOCK_CLOEXEC keeps the descriptors out of
    // programs started by exec.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, aSockets) != 0)
    {
        return tPipe();
    }
    tPipe oPipe;
    // From here the client and the input each own one descriptor and close it when they are
    // destroyed.
    oPipe.pClient = make_object_ptr<cSocketClient>(aSockets[0]);
    oPipe.pInput = make_object_ptr<cSocketInput>(aSockets[1]);
    return oPipe;
}

} // namespace vexo_ipc_test
