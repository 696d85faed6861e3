// A connection over bytes in memory, for tests and fuzzing: reads hand out
// the input in pieces of at most a chosen size, writes are collected.
#ifndef RPC_HTTP_MEMORY_CONNECTION_H
#define RPC_HTTP_MEMORY_CONNECTION_H

#include <rpc/http/http_connection.h>

#include <cstddef>
#include <string>

namespace rpc
{
namespace http
{
namespace detail
{

class cMemoryConnection final : public IHttpConnection
{
public:
    /**
     * @p i_nPieceSize bytes at most per read (0 counts as 1). When the input
     * is used up, reads answer @p i_eAtEnd.
     */
    cMemoryConnection(std::string i_strInput, std::size_t i_nPieceSize,
                      tReadStatus i_eAtEnd = tReadStatus::eEnd);

    tReadStatus Read(char* o_pBuffer, std::size_t i_nSize, std::size_t& o_nRead) override;
    bool Write(const char* i_pData, std::size_t i_nLength) override;

    /// Everything written so far.
    const std::string& GetOutput() const { return m_strOutput; }

private:
    std::string m_strInput;
    std::size_t m_nPosition = 0;
    std::size_t m_nPieceSize;
    tReadStatus m_eAtEnd;
    std::string m_strOutput;
};

} // namespace detail
} // namespace http
} // namespace rpc

#endif // RPC_HTTP_MEMORY_CONNECTION_H
