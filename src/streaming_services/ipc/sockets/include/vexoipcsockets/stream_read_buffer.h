// The read buffer of a connected input stream: Read serves exact byte
// counts from up to 64 KiB taken from the connection per receive, so that a
// message read field by field costs about one system call per 64 KiB; a
// request that the buffer cannot hold goes straight into the caller's
// memory. What the buffer holds counts as data ready to read.
//
//     cStreamReadBuffer oBuffer;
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

    cStreamReadBuffer();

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
    tVoid Clear() { m_szBegin = m_szEnd = 0; }

private:
    tOutcome Receive(tInt nSocket, tVoid* pData, tSize szSize, tInt& nError);

    std::unique_ptr<tUInt8[]> m_pBuffer;
    tSize m_szBegin = 0;
    tSize m_szEnd = 0;
};

} // namespace sockets
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCSOCKETS_STREAM_READ_BUFFER_H
