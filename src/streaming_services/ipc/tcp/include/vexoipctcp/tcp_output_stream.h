// The output stream to one accepted TCP receiver; it owns the connection
// (shut down and closed when the last reference goes). Each Write is one
// send of all its bytes; the message layer writes a message as one Write,
// so a message leaves in one send, and OpenMessage and CloseMessage cost no
// system call. Nothing is added to the bytes.
//
//     auto pStream = make_object_ptr<cTCPOutputStream>(std::move(pConnection));
//     pStream->OpenMessage();  pStream->Write(p, n, nullptr);  pStream->CloseMessage();
#ifndef VEXOIPCTCP_TCP_OUTPUT_STREAM_H
#define VEXOIPCTCP_TCP_OUTPUT_STREAM_H

#include <vexoipcsdk/ipc_intf.h>

#include <vexo_dava/object.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>
#include <vexo_util/sys/stream_socket.h>

#include <memory>

namespace vexo
{
namespace ipc
{
namespace tcp
{

class cTCPOutputStream : public dava::catwo::object<ant::IIPCOutputStream>
{
public:
    explicit cTCPOutputStream(std::unique_ptr<vexo_util::cStreamSocket> pConnection);

    /// ERR_END_OF_FILE when a send returns 0, ERR_IO_INCOMPLETE when one
    /// fails or the send time-out ends it.
    tResult Write(const tVoid* pData, tSize szSize, tSize* pWritten) override;
    tResult OpenMessage() override;
    tResult CloseMessage() override;

    const vexo_util::cStreamSocket& GetConnection() const { return *m_pConnection; }

protected:
    ~cTCPOutputStream() override;

private:
    std::unique_ptr<vexo_util::cStreamSocket> m_pConnection;
};

} // namespace tcp
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCTCP_TCP_OUTPUT_STREAM_H
