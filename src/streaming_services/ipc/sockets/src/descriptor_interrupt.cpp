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
    if (m_bInterrupted && m_nSocket >= 0)
    {
        ::shutdown(m_nSocket, SHUT_RDWR);
    }
}

tVoid cDescriptorInterrupt::Interrupt()
{
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_bInterrupted = true;
        if (m_nSocket >= 0)
        {
            ::shutdown(m_nSocket, SHUT_RDWR);
        }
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

} // namespace sockets
} // namespace ipc
} // namespace vexo
