// The read buffer of a connected input stream: Read serves exact byte
// counts from up to 64 KiB taken from the connection per receive, so that a
// message read field by field costs about one system call per 64 KiB; a
// request that the buffer cannot hold goes straight into the caller's
// memory. What the buffer holds counts as data ready to read.
//
// Wait takes the place of a poll: one receive into the buffer, which the
// socket's receive time-out (SetWaitTimeout) ends, so that a reader woken by
// new bytes has them with the same system call. Read goes on through that
// time-out: it blocks until all bytes came or the connection ended.
//
//     cStreamReadBuffer oBuffer;
//     cStreamReadBuffer::SetWaitTimeout(nSocket, 100);
//     if (oBuffer.Wait(nSocket) == cStreamReadBuffer::tWait::Ready) { ... }
//     tInt nError = 0;
//     switch (oBuffer.Read(nSocket, pData, szSize, nError)) { ... }
//     oBuffer.Clear();   // with each new connection
#ifndef VEXOIPCSOCKETS_STREAM_READ_BUFFER_H
#define VEXOIPCSOCKETS_STREAM_READ_BUFFER_H

#include <vexo_util/core/types.h>

#include <cstring>
#include <memory>

namespace vexo
{
namespace ipc
{
namespace sockets
{

class cStreamReadBuffer
{
public:
    static constexpr tSize s_szCapacity = 64 * 1024;

    enum class tOutcome
    {
        Complete,
        /// The peer closed the connection before all bytes came.
        Closed,
        /// A receive failed; the error number is given.
        Failed
    };

    enum class tWait
    {
        /// Bytes wait, or the end of the connection, which Read reports.
        Ready,
        TimedOut
    };

    cStreamReadBuffer();

    /// The receive time-out that ends a Wait; false when the system refused.
    static tBool SetWaitTimeout(tInt nSocket, tInt nMilliseconds);
    /// Ready at once while bytes are held; otherwise one receive.
    tWait Wait(tInt nSocket);

    /// Exactly @p szSize bytes into @p pData. Bytes taken before a failure
    /// are gone.
    tOutcome Read(tInt nSocket, tVoid* pData, tSize szSize, tInt& nError)
    {
        // The common case of a field that is held already.
        if (szSize <= m_szEnd - m_szBegin)
        {
            if (szSize > 0)
            {
                std::memcpy(pData, m_pBuffer.get() + m_szBegin, szSize);
                m_szBegin += szSize;
            }
            return tOutcome::Complete;
        }
        return Receive(nSocket, pData, szSize, nError);
    }
    /// Bytes taken from the connection and not yet read.
    tSize Buffered() const { return m_szEnd - m_szBegin; }
    tVoid Clear()
    {
        m_szBegin = m_szEnd = 0;
        m_bClosed = false;
        m_nPendingError = 0;
    }

private:
    tOutcome Receive(tInt nSocket, tVoid* pData, tSize szSize, tInt& nError);

    std::unique_ptr<tUInt8[]> m_pBuffer;
    tSize m_szBegin = 0;
    tSize m_szEnd = 0;
    /// What a Wait met, for the next Read to report.
    tBool m_bClosed = false;
    tInt m_nPendingError = 0;
};

} // namespace sockets
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCSOCKETS_STREAM_READ_BUFFER_H
