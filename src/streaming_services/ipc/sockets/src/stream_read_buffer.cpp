#include <vexoipcsockets/stream_read_buffer.h>

#include <sys/socket.h>
#include <sys/time.h>

#include <cerrno>
#include <cstring>

namespace vexo
{
namespace ipc
{
namespace sockets
{

constexpr tSize cStreamReadBuffer::s_szCapacity;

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
    if (m_szBegin < m_szEnd || m_bClosed || m_nPendingError != 0)
    {
        return tWait::Ready;
    }
    m_szBegin = m_szEnd = 0;
    for (;;)
    {
        const ssize_t nReceived = ::recv(nSocket, m_pBuffer.get(), s_szCapacity, 0);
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
        m_nPendingError = errno;
        return tWait::Ready;
    }
}

cStreamReadBuffer::tOutcome cStreamReadBuffer::Receive(tInt nSocket, tVoid* pData, tSize szSize,
                                                       tInt& nError)
{
    tUInt8* pTarget = static_cast<tUInt8*>(pData);
    while (szSize > 0)
    {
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
        // A large rest goes straight to its place; a small one fills the buffer.
        const tBool bDirect = szSize >= s_szCapacity;
        const ssize_t nReceived = bDirect ? ::recv(nSocket, pTarget, szSize, 0)
                                          : ::recv(nSocket, m_pBuffer.get(), s_szCapacity, 0);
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
        if (bDirect)
        {
            pTarget += nReceived;
            szSize -= static_cast<tSize>(nReceived);
        }
        else
        {
            m_szEnd = static_cast<tSize>(nReceived);
        }
    }
    return tOutcome::Complete;
}

} // namespace sockets
} // namespace ipc
} // namespace vexo
