// The read buffer of a connected input stream: Read serves exact byte
// counts from up to 64 KiB taken from the connection per receive, so that a
// message read field by field costs about one system call per 64 KiB. What
// a request of half the buffer or more does not find in the buffer goes
// straight into the caller's memory, however the bytes come, and the same
// receive takes up to 1 KiB after it into the buffer (the fields that
// follow a payload). The next four fills after such a request take 1 KiB
// too, so that the next payload mostly stays in the connection for a direct
// receive of its own instead of being copied twice.
// What the buffer holds counts as data ready to read.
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
    /// A rest from this size on is received straight into the caller's memory.
    static constexpr tSize s_szDirect = s_szCapacity / 2;
    /// What a direct receive and a short fill take into the buffer.
    static constexpr tSize s_szReadAhead = 1024;
    /// The short fills that follow a large request.
    static constexpr tSize s_nShortFills = 4;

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
        m_nShortFills = 0;
    }

private:
    tOutcome Receive(tInt nSocket, tVoid* pData, tSize szSize, tInt& nError);
    /// How much the next fill takes: little soon after a large request.
    tSize FillSize();

    std::unique_ptr<tUInt8[]> m_pBuffer;
    tSize m_szBegin = 0;
    tSize m_szEnd = 0;
    /// What a Wait met, for the next Read to report.
    tBool m_bClosed = false;
    tInt m_nPendingError = 0;
    /// Fills still to take s_szReadAhead only.
    tSize m_nShortFills = 0;
};

} // namespace sockets
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCSOCKETS_STREAM_READ_BUFFER_H
