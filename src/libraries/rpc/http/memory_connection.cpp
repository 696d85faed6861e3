/*
 * Serves a fixed string to a reader in bounded pieces and collects what is written, so that HTTP
 * code can run without a socket.
 */
#include <rpc/http/memory_connection.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace rpc
{
namespace http
{
namespace detail
{

cMemoryConnection::cMemoryConnection(std::string i_strInput, std::size_t i_nPieceSize,
                                     tReadStatus i_eAtEnd)
    : m_strInput(std::move(i_strInput)),
      m_nPieceSize(std::max<std::size_t>(i_nPieceSize, 1)),
      m_eAtEnd(i_eAtEnd)
{
}

IHttpConnection::tReadStatus cMemoryConnection::Read(char* o_pBuffer, std::size_t i_nSize,
                                                     std::size_t& o_nRead)
{
    o_nRead = 0;
    if (m_nPosition >= m_strInput.size())
    {
        // An end status of eData would promise bytes that are not there, so it becomes eEnd.
        return m_eAtEnd == tReadStatus::eData ? tReadStatus::eEnd : m_eAtEnd;
    }
    // With 10 bytes held, a piece size of 4 and a larger buffer, successive reads give 4, 4 and 2.
    o_nRead = std::min({i_nSize, m_nPieceSize, m_strInput.size() - m_nPosition});
    std::memcpy(o_pBuffer, m_strInput.data() + m_nPosition, o_nRead);
    m_nPosition += o_nRead;
    return tReadStatus::eData;
}

bool cMemoryConnection::Write(const char* i_pData, std::size_t i_nLength)
{
    m_strOutput.append(i_pData, i_nLength);
    return true;
}

} // namespace detail
} // namespace http
} // namespace rpc
