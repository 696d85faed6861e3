#include <vexoipcudp/socket_interrupt.h>

#include <sys/socket.h>

namespace vexo
{
namespace ipc
{
namespace udp
{

tVoid cSocketInterrupt::Interrupt(vexo_util::cSocket& oSocket)
{
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_bInterrupted = true;
        ShutDown(oSocket);
    }
    m_oWakeup.notify_all();
}

tBool cSocketInterrupt::Pause(std::chrono::milliseconds tmPause)
{
    std::unique_lock<std::mutex> oLock(m_oMutex);
    return !m_oWakeup.wait_for(oLock, tmPause, [this] { return m_bInterrupted; });
}

tVoid cSocketInterrupt::Reset()
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    m_bInterrupted = false;
}

tBool cSocketInterrupt::IsInterrupted() const
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    return m_bInterrupted;
}

tVoid cSocketInterrupt::ShutDown(const vexo_util::cSocket& oSocket)
{
    const tInt hSocket = oSocket.GetHandle();
    if (hSocket > 0)
    {
        // Reading only: a closing stream still sends its last datagrams. An
        // unconnected datagram socket answers ENOTCONN, yet its blocked
        // receive returns all the same, and every later one at once.
        static_cast<tVoid>(::shutdown(hSocket, SHUT_RD));
    }
}

} // namespace udp
} // namespace ipc
} // namespace vexo
