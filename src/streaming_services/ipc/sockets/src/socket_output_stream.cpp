/*
 * Sends byte ranges whole over one connected socket and closes that socket on destruction. Write
 * checks its pointer, hands the range to send_all and reports the size only once all of it was
 * taken.
 */
#include <vexoipcsockets/socket_output_stream.h>

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace vexo
{
namespace ipc
{
namespace sockets
{

// After a failure some leading bytes may be out already, and the result does not say how many, so
// a caller cannot resume in the middle of a message.
tResult send_all(tInt nSocket, const tVoid* pData, tSize szSize)
{
    const tUInt8* pNext = static_cast<const tUInt8*>(pData);
    while (szSize > 0)
    {
        const ssize_t nSent = ::send(nSocket, pNext, szSize, MSG_NOSIGNAL);
        if (nSent < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            // The time-out counts for each send, not for the whole range: a send that placed some
            // bytes returns their number, and the next one starts with the full time again.
            if (errno == EAGAIN || errno == EWOULDBLOCK)
            {
                return tResult(ERR_IO_INCOMPLETE,
                               "The receiver took nothing within the send timeout", __LINE__,
                               __FILE__, __func__);
            }
            return tResult(ERR_IO_INCOMPLETE, "Unable to send to the receiver", __LINE__, __FILE__,
                           __func__);
        }
        if (nSent == 0)
        {
            return tResult(ERR_END_OF_FILE, "The receiver takes no more bytes", __LINE__, __FILE__,
                           __func__);
        }
        // A send may take part of the range: of 1500 bytes it takes 1000, say, and the next round
        // offers the remaining 500.
        pNext += nSent;
        szSize -= static_cast<tSize>(nSent);
    }
    return ERR_NOERROR;
}

cSocketOutputStream::cSocketOutputStream(tInt nSocket) : m_nSocket(nSocket) {}

cSocketOutputStream::~cSocketOutputStream()
{
    if (m_nSocket >= 0)
    {
        ::close(m_nSocket);
    }
}

tResult cSocketOutputStream::Write(const tVoid* pData, tSize szSize, tSize* pWritten)
{
    if (szSize > 0 && pData == nullptr)
    {
        return tResult(ERR_POINTER, "no data to write", __LINE__, __FILE__, __func__);
    }
    const tResult nResult = send_all(m_nSocket, pData, szSize);
    if (nResult.IsFailed())
    {
        return nResult;
    }
    if (pWritten != nullptr)
    {
        *pWritten = szSize;
    }
    return ERR_NOERROR;
}

tResult cSocketOutputStream::OpenMessage()
{
    return ERR_NOERROR;
}

tResult cSocketOutputStream::CloseMessage()
{
    return ERR_NOERROR;
}

} // namespace sockets
} // namespace ipc
} // namespace vexo
