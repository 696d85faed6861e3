#include <vexoipcsockets/descriptor_interrupt.h>

#include <sys/socket.h>

namespace vexo
{
namespace ipc
{
namespace sockets
{

tVoid cDescriptorInterrupt::Set(tInt nSocket)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    m_nSocket = nSocket;
    if (m_bInterrupted)
    {
        ShutDown();
    }
}

tVoid cDescriptorInterrupt::Interrupt()
{
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_bInterrupted = true;
        ShutDown();
    }
    m_oWakeup.notify_all();
}

tBool cDescriptorInterrupt::Pause(std::chrono::milliseconds tmPause) const
{
    std::unique_lock<std::mutex> oLock(m_oMutex);
    return !m_oWakeup.wait_for(oLock, tmPause, [this] { return m_bInterrupted; });
}

tVoid cDescriptorInterrupt::Reset()
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    m_bInterrupted = false;
}

tBool cDescriptorInterrupt::IsInterrupted() const
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    return m_bInterrupted;
}

tVoid cDescriptorInterrupt::ShutDown() const
{
    if (m_nSocket >= 0)
    {
        // An unconnected datagram socket answers ENOTCONN, yet its blocked
        // receive returns all the same, and every later one at once.
        static_cast<tVoid>(::shutdown(m_nSocket, m_eShutDown == ReadOnly ? SHUT_RD : SHUT_RDWR));
    }
}

} // namespace sockets
} // namespace ipc
} // namespace vexo
