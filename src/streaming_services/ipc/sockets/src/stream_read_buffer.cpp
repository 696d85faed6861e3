/*
 * Serves exact byte counts from a connection through one 64 KiB buffer. Held bytes lie between
 * m_szBegin and m_szEnd and are used up before the next receive, which writes from the start of
 * the buffer again. Small requests refill the buffer, while requests of 32 KiB or more are
 * received into the caller's memory with a short read-ahead. An end or error that Wait meets is
 * kept for Read to report.
 */
#include <vexoipcsockets/stream_read_buffer.h>

#include <sys/socket.h>
#include <sys/time.h>
#include <sys/uio.h>

#include <cerrno>
#include <cstring>

namespace vexo
{
namespace ipc
{
namespace sockets
{

// Definitions for uses that bind a reference, as std::min or a test macro does; needed before
// C++17.
constexpr tSize cStreamReadBuffer::s_szCapacity;
constexpr tSize cStreamReadBuffer::s_szDirect;
constexpr tSize cStreamReadBuffer::s_szReadAhead;
constexpr tSize cStreamReadBuffer::s_nShortFills;

cStreamReadBuffer::cStreamReadBuffer() : m_pBuffer(new tUInt8[s_szCapacity]) {}

tBool cStreamReadBuffer::SetWaitTimeout(tInt nSocket, tInt nMilliseconds)
{
    timeval sTimeout;
    sTimeout.tv_sec = nMilliseconds / 1000;
    sTimeout.tv_usec = (nMilliseconds % 1000) * 1000;
    return ::setsockopt(nSocket, SOL_SOCKET, SO_RCVTIMEO, &sTimeout, sizeof(sTimeout)) == 0;
}

cStreamReadBuffer::tWait cStreamReadBuffer::Wait(tInt nSocket)
{
    // A remembered end or error counts as ready too, so that the caller goes on to Read and learns
    // of it.
    if (m_szBegin < m_szEnd || m_bClosed || m_nPendingError != 0)
    {
        return tWait::Ready;
    }
    m_szBegin = m_szEnd = 0;
    // Taken once, outside the loop, so that a receive repeated after EINTR does not use up a
    // second short fill.
    const tSize szFill = FillSize();
    for (;;)
    {
        const ssize_t nReceived = ::recv(nSocket, m_pBuffer.get(), szFill, 0);
        if (nReceived > 0)
        {
            m_szEnd = static_cast<tSize>(nReceived);
            return tWait::Ready;
        }
        if (nReceived == 0)
        {
            m_bClosed = true;
            return tWait::Ready;
        }
        if (errno == EINTR)
        {
            continue;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK)
        {
            return tWait::TimedOut;
        }
        // Kept because the system reports a pending socket error once: a later receive might show
        // only the end of the connection. It stays until Clear.
        m_nPendingError = errno;
        return tWait::Ready;
    }
}

tSize cStreamReadBuffer::FillSize()
{
    if (m_nShortFills == 0)
    {
        return s_szCapacity;
    }
    --m_nShortFills;
    return s_szReadAhead;
}

cStreamReadBuffer::tOutcome cStreamReadBuffer::Receive(tInt nSocket, tVoid* pData, tSize szSize,
                                                       tInt& nError)
{
    tUInt8* pTarget = static_cast<tUInt8*>(pData);
    // A large request is a payload: the fields after it are read with short
    // fills, so that the next payload stays in the connection for its own
    // direct read.
    const tBool bLarge = szSize >= s_szDirect;
    if (bLarge)
    {
        m_nShortFills = s_nShortFills;
    }
    while (szSize > 0)
    {
        // Held bytes come first, for large requests too. With 100 bytes held, a request of 65536
        // copies those 100 and receives the other 65436 directly.
        if (m_szBegin < m_szEnd)
        {
            const tSize szTake = szSize < Buffered() ? szSize : Buffered();
            std::memcpy(pTarget, m_pBuffer.get() + m_szBegin, szTake);
            m_szBegin += szTake;
            pTarget += szTake;
            szSize -= szTake;
            continue;
        }
        if (m_nPendingError != 0)
        {
            nError = m_nPendingError;
            return tOutcome::Failed;
        }
        if (m_bClosed)
        {
            return tOutcome::Closed;
        }
        m_szBegin = m_szEnd = 0;
        // The rest of a large request goes straight to its place, however
        // little of it is left, and what follows it into the buffer; a
        // small request fills the buffer.
        ssize_t nReceived = 0;
        if (bLarge)
        {
            // The system fills the parts in order, so bytes reach the buffer only after the
            // caller's request is complete.
            iovec aParts[2] = {{pTarget, szSize}, {m_pBuffer.get(), s_szReadAhead}};
            msghdr sMessage{};
            sMessage.msg_iov = aParts;
            sMessage.msg_iovlen = 2;
            nReceived = ::recvmsg(nSocket, &sMessage, 0);
        }
        else
        {
            nReceived = ::recv(nSocket, m_pBuffer.get(), FillSize(), 0);
        }
        if (nReceived < 0)
        {
            // The wait's time-out does not end a read.
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)
            {
                continue;
            }
            nError = errno;
            return tOutcome::Failed;
        }
        if (nReceived == 0)
        {
            m_bClosed = true;
            return tOutcome::Closed;
        }
        const tSize szReceived = static_cast<tSize>(nReceived);
        // A small request only refills the buffer here; the next round copies from it.
        if (!bLarge)
        {
            m_szEnd = szReceived;
        }
        else if (szReceived <= szSize)
        {
            pTarget += szReceived;
            szSize -= szReceived;
        }
        else
        {
            // The surplus already lies at the start of the buffer, where m_szBegin is 0. With
            // 40000 bytes wanted and 41024 received, 1024 stay held for the next Read.
            m_szEnd = szReceived - szSize;
            szSize = 0;
        }
    }
    if (bLarge)
    {
        m_nShortFills = s_nShortFills;
    }
    return tOutcome::Complete;
}

} // namespace sockets
} // namespace ipc
} // namespace vexo
