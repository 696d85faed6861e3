/*
 * Collects an outgoing message as bytes of its own plus at most one lent range that stays in the
 * caller's memory. Lend notes where that range belongs, and SendPiecesTo writes the pieces to a
 * client in message order.
 */
#include <vexoipcsdk/ipc_protocol/message_buffer.h>

namespace vexo
{
namespace ipc
{
namespace ant
{
namespace detail
{

cMessageBuffer::cMessageBuffer() = default;

cMessageBuffer::~cMessageBuffer() = default;

tResult cMessageBuffer::NotOpen()
{
    return tResult(ERR_INVALID_STATE, "no message is open", __LINE__, __FILE__, __func__);
}

// Keeps the bare pointer, so the lent memory must stay readable until the message is sent. An
// empty range or a second one goes through Write, as one range can be remembered.
tResult cMessageBuffer::Lend(const tVoid* pData, tSize szSize)
{
    if (m_pLent != nullptr || szSize == 0)
    {
        return Write(pData, szSize, nullptr);
    }
    if (!m_bOpen)
    {
        return NotOpen();
    }
    m_pLent = static_cast<const tUInt8*>(pData);
    m_szLent = szSize;
    m_szLentAt = m_vecBytes.size();
    return ERR_NOERROR;
}

const std::vector<tUInt8>& cMessageBuffer::GetBytes() const
{
    return m_vecBytes;
}

tResult cMessageBuffer::SendPiecesTo(IIPCOutputStream& oClient) const
{
    if (!m_bComplete)
    {
        return tResult(ERR_INVALID_STATE, "the message is not complete", __LINE__, __FILE__,
                       "SendTo");
    }
    tResult nResult = oClient.OpenMessage();
    // With 30 own bytes before a lent 5000 and 2 after, the writes are 30, 5000 and 2.
    if (nResult.IsOk() && m_szLentAt != 0)
    {
        nResult = oClient.Write(m_vecBytes.data(), m_szLentAt, nullptr);
    }
    if (nResult.IsOk())
    {
        nResult = oClient.Write(m_pLent, m_szLent, nullptr);
    }
    if (nResult.IsOk() && m_vecBytes.size() > m_szLentAt)
    {
        nResult =
            oClient.Write(m_vecBytes.data() + m_szLentAt, m_vecBytes.size() - m_szLentAt, nullptr);
    }
    if (nResult.IsOk())
    {
        nResult = oClient.CloseMessage();
    }
    return nResult;
}

} // namespace detail
} // namespace ant
} // namespace ipc
} // namespace vexo
