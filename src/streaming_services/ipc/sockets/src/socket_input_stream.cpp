/*
 * Connects one socket through the subclass, registers its descriptor with the interrupt helper and
 * serves waits and reads from one read buffer. Open and Adopt give the socket a 100 ms receive
 * time-out, which bounds WaitForData, while Read goes on through it. Open and Close withdraw the
 * descriptor from the interrupt before they close it, so that an Interrupt from another thread
 * cannot shut down a number the system has since reused.
 */
#include <vexoipcsockets/socket_input_stream.h>

#include <vexo_dava/exceptions.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vexo
{
namespace ipc
{
namespace sockets
{

cSocketInputStream::~cSocketInputStream()
{
    // The receiver closes the stream; a stream dropped while open does not leak.
    if (m_nSocket >= 0)
    {
        ::close(m_nSocket);
    }
}

tResult cSocketInputStream::Open(const tChar*)
{
    if (m_nSocket >= 0)
    {
        m_oInterrupt.Set(-1);
        ::close(m_nSocket);
        m_nSocket = -1;
    }
    // Bytes of the old connection must not be read as the start of the new one. The interruption
    // is left standing: an Interrupt during Connect still shuts the new socket down at Set below.
    m_oBuffer.Clear();
    tInt nSocket = -1;
    const tResult nResult = Connect(nSocket);
    if (nResult.IsFailed())
    {
        // Connect may have tracked this descriptor already, so it is withdrawn before it is
        // closed.
        m_oInterrupt.Set(-1);
        if (nSocket >= 0)
        {
            ::close(nSocket);
        }
        return nResult;
    }
    m_nSocket = nSocket;
    m_oInterrupt.Set(m_nSocket);
    if (!cStreamReadBuffer::SetWaitTimeout(m_nSocket, 100))
    {
        Close();
        return tResult(ERR_UNEXPECTED, "Unable to set timeout on socket", __LINE__, __FILE__,
                       __func__);
    }
    return ERR_NOERROR;
}

tVoid cSocketInputStream::Adopt(tInt nSocket)
{
    // Also empties the buffer and forgets an earlier interruption.
    Close();
    m_nSocket = nSocket;
    m_oInterrupt.Set(m_nSocket);
    cStreamReadBuffer::SetWaitTimeout(m_nSocket, 100);
}

tResult cSocketInputStream::WaitForData() const
{
    if (m_nSocket < 0)
    {
        return tResult(ERR_NOT_CONNECTED, "Not connected", __LINE__, __FILE__, __func__);
    }
    // Ready also covers a closed or failed connection, which the next Read reports.
    if (m_oBuffer.Wait(m_nSocket) == cStreamReadBuffer::tWait::TimedOut)
    {
        return ERR_TIMEOUT;
    }
    return ERR_NOERROR;
}

tResult cSocketInputStream::Read(tVoid* pBuffer, tSize szSize, tSize* pRead) const
{
    if (szSize > 0 && pBuffer == nullptr)
    {
        return tResult(ERR_POINTER, "no buffer to read into", __LINE__, __FILE__, __func__);
    }
    // A read of zero bytes passes here even while closed, since 0 is not above Buffered().
    if (szSize > m_oBuffer.Buffered() && m_nSocket < 0)
    {
        return tResult(ERR_NOT_CONNECTED, "Not connected", __LINE__, __FILE__, __func__);
    }
    tInt nError = 0;
    switch (m_oBuffer.Read(m_nSocket, pBuffer, szSize, nError))
    {
    case cStreamReadBuffer::tOutcome::Closed:
        return tResult(ERR_NOT_CONNECTED, "The sender closed the connection", __LINE__, __FILE__,
                       __func__);
    case cStreamReadBuffer::tOutcome::Failed:
        return tResult(ERR_DEVICE_IO, std::strerror(nError), __LINE__, __FILE__, __func__);
    case cStreamReadBuffer::tOutcome::Complete:
        break;
    }
    // Reached after a complete read only; a failed one leaves *pRead as it was.
    if (pRead != nullptr)
    {
        *pRead = szSize;
    }
    return ERR_NOERROR;
}

tResult cSocketInputStream::Close()
{
    m_oInterrupt.Set(-1);
    if (m_nSocket >= 0)
    {
        ::close(m_nSocket);
        m_nSocket = -1;
    }
    m_oBuffer.Clear();
    m_oInterrupt.Reset();
    return ERR_NOERROR;
}

tVoid cSocketInputStream::Interrupt()
{
    m_oInterrupt.Interrupt();
}

tVoid cSocketInputStream::PauseBeforeRetry() const
{
    m_oInterrupt.Pause(m_tmRetryPause);
}

} // namespace sockets
} // namespace ipc
} // namespace vexo
