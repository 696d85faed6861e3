// The receiving side of the stream-socket transports: one connected socket,
// made and connected by the subclass (Connect), read through a 64 KiB
// buffer.
//
//     class cMyInput : public cSocketInputStream { tResult Connect(tInt& nSocket) const override;
//     }; auto pInput = make_object_ptr<cMyInput>(); pInput->Open("receiver"); while
//     (pInput->WaitForData() == ERR_TIMEOUT) {} pInput->Read(&nId, 4, nullptr);
//     ... another thread:  pInput->Interrupt();   // a blocked Read fails at once
//
// WaitForData waits at most 100 ms (one receive into the buffer). Read
// blocks until all bytes came:
// ERR_NOT_CONNECTED when the peer closed, ERR_DEVICE_IO when a receive
// failed. Interrupt holds until Close.
#ifndef VEXOIPCSOCKETS_SOCKET_INPUT_STREAM_H
#define VEXOIPCSOCKETS_SOCKET_INPUT_STREAM_H

#include <vexoipcsockets/descriptor_interrupt.h>
#include <vexoipcsockets/stream_read_buffer.h>

#include <vexoipcsdk/ipc_intf.h>

#include <vexobase/configuration.h>

#include <vexo_dava/object.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <chrono>

namespace vexo
{
namespace ipc
{
namespace sockets
{

class cSocketInputStream
    : public dava::catwo::object<ant::IIPCInputStream,
                                 base::ant::configuration<base::ant::IConfiguration>>
{
public:
    cSocketInputStream() = default;

    tResult Read(tVoid* pBuffer, tSize szSize, tSize* pRead) const override;
    /// Closes a held connection, then Connect; @p strName is not used.
    tResult Open(const tChar* strName) override;
    /// ERR_TIMEOUT after 100 ms without data, ERR_DEVICE_IO when poll fails.
    tResult WaitForData() const override;
    tResult Close() override;

    /// Any thread: a blocked Read or WaitForData returns, a pause ends.
    tVoid Interrupt();

    /// Takes over a connected descriptor, as Open would have made it.
    tVoid Adopt(tInt nSocket);
    tInt GetSocket() const { return m_nSocket; }
    /// The pause after a failed connect.
    tVoid SetRetryPause(std::chrono::milliseconds tmPause) { m_tmRetryPause = tmPause; }

protected:
    ~cSocketInputStream() override;

    /// Creates a socket, connects it and stores the descriptor in @p nSocket.
    virtual tResult Connect(tInt& nSocket) const = 0;
    /// The pause after a failed connect, which Interrupt ends.
    tVoid PauseBeforeRetry() const;
    /// Lets Interrupt reach @p nSocket while Connect waits on it.
    tVoid TrackConnecting(tInt nSocket) const { m_oInterrupt.Set(nSocket); }

private:
    tInt m_nSocket = -1;
    mutable cStreamReadBuffer m_oBuffer;
    mutable cDescriptorInterrupt m_oInterrupt;
    std::chrono::milliseconds m_tmRetryPause{1000};
};

} // namespace sockets
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCSOCKETS_SOCKET_INPUT_STREAM_H
