// What lets another thread interrupt an input stream's socket: the stream
// makes, replaces and closes the socket's handle only through Change, and
// pauses only through Pause; Interrupt (any thread) shuts the current
// handle down for reading, so that a blocked receive returns at once (sends
// still go out), and ends a pause. The interruption stays until Reset: a handle made
// after it is shut down as soon as it is made.
//
//     m_oInterrupt.Change([&] { return m_oSocket.Open(0, 0, 0); }, m_oSocket);
//     m_oInterrupt.Pause(std::chrono::seconds(1));   // false: interrupted
//     ... another thread:  m_oInterrupt.Interrupt(m_oSocket);
#ifndef VEXOIPCUDP_SOCKET_INTERRUPT_H
#define VEXOIPCUDP_SOCKET_INTERRUPT_H

#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>
#include <vexo_util/sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace vexo
{
namespace ipc
{
namespace udp
{

class cSocketInterrupt
{
public:
    cSocketInterrupt() = default;
    cSocketInterrupt(const cSocketInterrupt&) = delete;
    cSocketInterrupt& operator=(const cSocketInterrupt&) = delete;

    /// Runs @p fnChange, which may change the handle of @p oSocket, so that
    /// Interrupt never meets a handle half made or closed; returns its result.
    template <typename F>
    tResult Change(F&& fnChange, vexo_util::cSocket& oSocket)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        const tResult nResult = fnChange();
        if (m_bInterrupted)
        {
            ShutDown(oSocket);
        }
        return nResult;
    }

    /// Shuts the handle of @p oSocket down for reading and ends a pause; any thread.
    tVoid Interrupt(vexo_util::cSocket& oSocket);
    /// Waits @p tmPause or until interrupted; false when interrupted.
    tBool Pause(std::chrono::milliseconds tmPause);
    /// Forgets the interruption.
    tVoid Reset();
    tBool IsInterrupted() const;

private:
    static tVoid ShutDown(const vexo_util::cSocket& oSocket);

    mutable std::mutex m_oMutex;
    std::condition_variable m_oWakeup;
    tBool m_bInterrupted = false;
};

} // namespace udp
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCUDP_SOCKET_INTERRUPT_H
