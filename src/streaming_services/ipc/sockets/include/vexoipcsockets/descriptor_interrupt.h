// What lets another thread interrupt an input stream: the stream tells it
// every handle it makes (Set) and forgets one before closing it (Set(-1)),
// and pauses only through Pause. Interrupt (any thread) shuts the current
// handle down, for reading and writing or (ReadOnly, a datagram stream that
// still sends as it closes) for reading only, so that a blocked receive or
// poll returns at once, and ends a pause. The interruption stays until
// Reset: a handle set after it is shut down at once.
//
//     m_oInterrupt.Set(-1);  ::close(nSocket);
//     nSocket = ::socket(...);  m_oInterrupt.Set(nSocket);
//     if (!m_oInterrupt.Pause(std::chrono::seconds(1))) { ... interrupted ... }
//     ... another thread:  m_oInterrupt.Interrupt();
#ifndef VEXOIPCSOCKETS_DESCRIPTOR_INTERRUPT_H
#define VEXOIPCSOCKETS_DESCRIPTOR_INTERRUPT_H

#include <vexo_util/core/types.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace vexo
{
namespace ipc
{
namespace sockets
{

class cDescriptorInterrupt
{
public:
    /// What Interrupt shuts down.
    enum tShutDown
    {
        ReadAndWrite,
        ReadOnly
    };

    explicit cDescriptorInterrupt(tShutDown eShutDown = ReadAndWrite) : m_eShutDown(eShutDown) {}
    cDescriptorInterrupt(const cDescriptorInterrupt&) = delete;
    cDescriptorInterrupt& operator=(const cDescriptorInterrupt&) = delete;

    /// The handle Interrupt shuts down from now on (-1: none).
    tVoid Set(tInt nSocket);
    /// Shuts the current handle down and ends a pause; any thread.
    tVoid Interrupt();
    /// Waits @p tmPause or until interrupted; false when interrupted.
    tBool Pause(std::chrono::milliseconds tmPause) const;
    /// Forgets the interruption.
    tVoid Reset();
    tBool IsInterrupted() const;

private:
    tVoid ShutDown() const;

    const tShutDown m_eShutDown;
    mutable std::mutex m_oMutex;
    mutable std::condition_variable m_oWakeup;
    tInt m_nSocket = -1;
    tBool m_bInterrupted = false;
};

} // namespace sockets
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCSOCKETS_DESCRIPTOR_INTERRUPT_H
