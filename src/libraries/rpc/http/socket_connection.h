// A connection over an accepted, non-blocking TCP socket. Every wait also
// watches the server's stop event, so stopping ends idle connections at
// once.
#ifndef RPC_HTTP_SOCKET_CONNECTION_H
#define RPC_HTTP_SOCKET_CONNECTION_H

#include <rpc/http/http_connection.h>

#include <chrono>
#include <cstddef>

namespace rpc
{
namespace http
{
namespace detail
{

class cSocketConnection final : public IHttpConnection
{
public:
    using tClock = std::chrono::steady_clock;

    /**
     * Reads end at @p i_oHeadDeadline until the head is read, then at
     * @p i_oDeadline; each Write has @p i_oWriteTime.
     */
    cSocketConnection(int i_nSocket, int i_nStopEvent, tClock::time_point i_oHeadDeadline,
                      tClock::time_point i_oDeadline, std::chrono::milliseconds i_oWriteTime);

    tReadStatus Read(char* o_pBuffer, std::size_t i_nSize, std::size_t& o_nRead) override;
    bool Write(const char* i_pData, std::size_t i_nLength) override;
    void HeadRead() override { m_bHeadRead = true; }

    /**
     * Ends the sending side and reads what the client still sends, for a
     * short time, so that closing does not reset the connection before the
     * client has read the answer. Does not close the socket.
     */
    void Linger();

private:
    /// 1 ready, 0 time up, -1 stop or failure.
    int Wait(short i_nEvents, tClock::time_point i_oUntil);

    int m_nSocket;
    int m_nStopEvent;
    tClock::time_point m_oHeadDeadline;
    tClock::time_point m_oDeadline;
    std::chrono::milliseconds m_oWriteTime;
    bool m_bHeadRead = false;
};

} // namespace detail
} // namespace http
} // namespace rpc

#endif // RPC_HTTP_SOCKET_CONNECTION_H
