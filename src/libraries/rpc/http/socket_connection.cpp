/*
 * Reads from and writes to a non-blocking socket under time limits while watching a stop event.
 * Read waits before it receives, Write sends first and waits when the socket takes no more, and
 * Linger drains what the client still sends; all three wait through Wait. Reads share deadlines
 * fixed at construction, whereas each Write starts its own time. The caller keeps ownership of
 * both descriptors.
 */
#include "socket_connection.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

namespace rpc
{
namespace http
{
namespace detail
{
namespace
{

constexpr std::chrono::milliseconds s_oLingerTime{500};
constexpr std::size_t s_nLingerBytes = 1024 * 1024;

} // namespace

// The smaller deadline wins for the head: with 5 s for the head but 3 s for the whole request, the
// head gets 3 s.
cSocketConnection::cSocketConnection(int i_nSocket, int i_nStopEvent,
                                     tClock::time_point i_oHeadDeadline,
                                     tClock::time_point i_oDeadline,
                                     std::chrono::milliseconds i_oWriteTime)
    : m_nSocket(i_nSocket), m_nStopEvent(i_nStopEvent),
      m_oHeadDeadline(std::min(i_oHeadDeadline, i_oDeadline)), m_oDeadline(i_oDeadline),
      m_oWriteTime(i_oWriteTime)
{
}

int cSocketConnection::Wait(short i_nEvents, tClock::time_point i_oUntil)
{
    for (;;)
    {
        // Rounded up, so that 0.4 ms left polls for 1 ms instead of ending early. It is computed
        // anew on each turn, so signals do not stretch the wait.
        const auto oLeft =
            std::chrono::ceil<std::chrono::milliseconds>(i_oUntil - tClock::now()).count();
        if (oLeft <= 0)
        {
            return 0;
        }
        pollfd aWaits[2] = {{m_nSocket, i_nEvents, 0}, {m_nStopEvent, POLLIN, 0}};
        const int nReady = ::poll(aWaits, 2, static_cast<int>(oLeft));
        if (nReady < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            return -1;
        }
        // Tested before the socket, so a stop wins even when data is ready. The event is not read,
        // which keeps it readable for the other threads that watch it.
        if (aWaits[1].revents != 0)
        {
            return -1;
        }
        // Errors and hang-ups count as ready too; the recv or send that follows reports them.
        if (aWaits[0].revents != 0)
        {
            return 1;
        }
    }
}

IHttpConnection::tReadStatus cSocketConnection::Read(char* o_pBuffer, std::size_t i_nSize,
                                                     std::size_t& o_nRead)
{
    o_nRead = 0;
    for (;;)
    {
        const int nWait = Wait(POLLIN, m_bHeadRead ? m_oDeadline : m_oHeadDeadline);
        if (nWait == 0)
        {
            return tReadStatus::eTimeout;
        }
        if (nWait < 0)
        {
            return tReadStatus::eAborted;
        }
        const ssize_t nRead = ::recv(m_nSocket, o_pBuffer, i_nSize, 0);
        if (nRead > 0)
        {
            o_nRead = static_cast<std::size_t>(nRead);
            return tReadStatus::eData;
        }
        if (nRead == 0)
        {
            return tReadStatus::eEnd;
        }
        if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)
        {
            return tReadStatus::eAborted;
        }
    }
}

bool cSocketConnection::Write(const char* i_pData, std::size_t i_nLength)
{
    // One deadline serves the waits of the whole buffer, however many partial sends it takes.
    const tClock::time_point oUntil = tClock::now() + m_oWriteTime;
    while (i_nLength > 0)
    {
        const ssize_t nSent = ::send(m_nSocket, i_pData, i_nLength, MSG_NOSIGNAL);
        if (nSent > 0)
        {
            i_pData += nSent;
            i_nLength -= static_cast<std::size_t>(nSent);
            continue;
        }
        if (nSent < 0 && errno == EINTR)
        {
            continue;
        }
        if (nSent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        {
            if (Wait(POLLOUT, oUntil) <= 0)
            {
                return false;
            }
            continue;
        }
        return false;
    }
    return true;
}

void cSocketConnection::Linger()
{
    ::shutdown(m_nSocket, SHUT_WR);
    const tClock::time_point oUntil = tClock::now() + s_oLingerTime;
    std::size_t nDrained = 0;
    char aBuffer[4096];
    // Bounded by bytes as well as time, because a client that keeps sending would otherwise hold
    // the thread.
    while (nDrained < s_nLingerBytes && Wait(POLLIN, oUntil) > 0)
    {
        const ssize_t nRead = ::recv(m_nSocket, aBuffer, sizeof(aBuffer), 0);
        if (nRead == 0 || (nRead < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK))
        {
            return;
        }
        if (nRead > 0)
        {
            nDrained += static_cast<std::size_t>(nRead);
        }
    }
}

} // namespace detail
} // namespace http
} // namespace rpc
