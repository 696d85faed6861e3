#include <vexoipcsockets/stream_read_buffer.h>

#include <sys/socket.h>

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
        m_szBegin = m_szEnd = 0;
        // A large rest goes straight to its place; a small one fills the buffer.
        const tBool bDirect = szSize >= s_szCapacity;
        const ssize_t nReceived = bDirect ? ::recv(nSocket, pTarget, szSize, 0)
                                          : ::recv(nSocket, m_pBuffer.get(), s_szCapacity, 0);
        if (nReceived < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            nError = errno;
            return tOutcome::Failed;
        }
        if (nReceived == 0)
        {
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
