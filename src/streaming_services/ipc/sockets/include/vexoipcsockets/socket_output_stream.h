// The output stream to one accepted receiver of a stream-socket transport.
// It owns the connection and closes it when the last reference goes. The
// bytes go out as they are written, nothing added; OpenMessage and
// CloseMessage send nothing.
//
//     auto pStream = make_object_ptr<cSocketOutputStream>(nAccepted);
//     pStream->OpenMessage();  pStream->Write(p, n, nullptr);  pStream->CloseMessage();
//
// A send that fails, or that the connection's send time-out ends, fails the
// write with ERR_IO_INCOMPLETE; the message layer then drops the client.
#ifndef VEXOIPCSOCKETS_SOCKET_OUTPUT_STREAM_H
#define VEXOIPCSOCKETS_SOCKET_OUTPUT_STREAM_H

#include <vexoipcsdk/ipc_intf.h>

#include <vexo_dava/object.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace ipc
{
namespace sockets
{

class cSocketOutputStream : public dava::catwo::object<ant::IIPCOutputStream>
{
public:
    explicit cSocketOutputStream(tInt nSocket);

    /// ERR_END_OF_FILE when a send returns 0, ERR_IO_INCOMPLETE when one fails.
    tResult Write(const tVoid* pData, tSize szSize, tSize* pWritten) override;
    tResult OpenMessage() override;
    tResult CloseMessage() override;

    tInt GetSocket() const { return m_nSocket; }

protected:
    ~cSocketOutputStream() override;

private:
    tInt m_nSocket;
};

/// Sends all of @p szSize bytes on @p nSocket without SIGPIPE; the result
/// as cSocketOutputStream::Write reports it.
tResult send_all(tInt nSocket, const tVoid* pData, tSize szSize);

} // namespace sockets
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCSOCKETS_SOCKET_OUTPUT_STREAM_H
