/*
 * Sends each Write straight to one connected socket and reports success only when all bytes were
 * sent; message boundaries do nothing here, so the caller must put any framing into the data.
 */
#include <vexoipctcp/tcp_output_stream.h>

#include <vexoipcsockets/socket_output_stream.h>

#include <utility>

namespace vexo
{
namespace ipc
{
namespace tcp
{

cTCPOutputStream::cTCPOutputStream(std::unique_ptr<vexo_util::cStreamSocket> pConnection)
    : m_pConnection(std::move(pConnection))
{
}

cTCPOutputStream::~cTCPOutputStream() = default;

tResult cTCPOutputStream::Write(const tVoid* pData, tSize szSize, tSize* pWritten)
{
    // A null pointer is accepted when szSize is 0. On each failure pWritten stays untouched.
    if (szSize > 0 && pData == nullptr)
    {
        return tResult(ERR_POINTER, "no data to write", __LINE__, __FILE__, __func__);
    }
    const tResult nResult = sockets::send_all(m_pConnection->GetHandle(), pData, szSize);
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

tResult cTCPOutputStream::OpenMessage()
{
    return ERR_NOERROR;
}

tResult cTCPOutputStream::CloseMessage()
{
    return ERR_NOERROR;
}

} // namespace tcp
} // namespace ipc
} // namespace vexo
