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

tResult cMessageBuffer::Write(const tVoid* pData, tSize szSize, tSize* pWritten)
{
    if (!m_bOpen)
    {
        return tResult(ERR_INVALID_STATE, "no message is open", __LINE__, __FILE__, __func__);
    }
    const tUInt8* pBytes = static_cast<const tUInt8*>(pData);
    m_vecBytes.insert(m_vecBytes.end(), pBytes, pBytes + szSize);
    if (pWritten != nullptr)
    {
        *pWritten = szSize;
    }
    return ERR_NOERROR;
}

tResult cMessageBuffer::Lend(const tVoid* pData, tSize szSize)
{
    if (m_pLent != nullptr || szSize == 0)
    {
        return Write(pData, szSize, nullptr);
    }
    if (!m_bOpen)
    {
        return tResult(ERR_INVALID_STATE, "no message is open", __LINE__, __FILE__, __func__);
    }
    m_pLent = static_cast<const tUInt8*>(pData);
    m_szLent = szSize;
    m_szLentAt = m_vecBytes.size();
    return ERR_NOERROR;
}

tResult cMessageBuffer::OpenMessage()
{
    Drop();
    m_bOpen = true;
    return ERR_NOERROR;
}

tResult cMessageBuffer::CloseMessage()
{
    if (!m_bOpen)
    {
        return tResult(ERR_INVALID_STATE, "no message is open", __LINE__, __FILE__, __func__);
    }
    m_bOpen = false;
    m_bComplete = true;
    return ERR_NOERROR;
}

tVoid cMessageBuffer::Drop()
{
    // clear keeps the capacity: the next message reuses it.
    m_vecBytes.clear();
    m_pLent = nullptr;
    m_szLent = 0;
    m_szLentAt = 0;
    m_bOpen = false;
    m_bComplete = false;
}

tBool cMessageBuffer::IsComplete() const
{
    return m_bComplete;
}

const std::vector<tUInt8>& cMessageBuffer::GetBytes() const
{
    return m_vecBytes;
}

tResult cMessageBuffer::SendTo(IIPCOutputStream& oClient) const
{
    if (!m_bComplete)
    {
        return tResult(ERR_INVALID_STATE, "the message is not complete", __LINE__, __FILE__, __func__);
    }
    tResult nResult = oClient.OpenMessage();
    if (m_pLent == nullptr)
    {
        if (nResult.IsOk() && !m_vecBytes.empty())
        {
            nResult = oClient.Write(m_vecBytes.data(), m_vecBytes.size(), nullptr);
        }
    }
    else
    {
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
            nResult = oClient.Write(m_vecBytes.data() + m_szLentAt, m_vecBytes.size() - m_szLentAt, nullptr);
        }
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
