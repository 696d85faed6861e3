// The remote object "logging": log buffers that collect every log line of
// the process written after their creation, for a client to poll. The
// registry service makes one instance, which registers itself as a logger
// with the process's logging service for its whole life:
//
//     auto pLogging = make_object_ptr<cLoggingRpc>();
//
// A line reads "<time stamp>\t<level>\t<message>\t<source>\n", message and
// source escaped so that neither holds a tab or line feed; a poll ends with
// the line "0\t0\t\t\n". A buffer not polled within its time-out goes at
// the next log entry. At most s_nMaxBuffers buffers live at once. What a
// buffer holds is counted as the memory its lines take (the blocks they are
// kept in with their overhead), at most s_nMaxCollectedSize per buffer and
// s_nMaxTotalSize for all buffers together: beyond, the oldest whole lines
// are dropped (of the fullest buffer when all together are full), counted,
// and the first drop of a buffer is logged.
//
// Remote calls arrive on the RPC server's connection threads, log entries
// on the logging service's; one mutex guards the counter and the buffers.
#ifndef VEXOCORE_RPC_LOGGING_OBJECT_H
#define VEXOCORE_RPC_LOGGING_OBJECT_H

#include <vexocore/line_blocks.h>
#include <vexocore/logging_server_stub.h>

#include <vexoremotesdk/remote_logging_intf.h>
#include <vexoremotesdk/rpc_object_server.h>

#include <vexobase/logging_intf.h>

#include <vexo_dava/interfaces/plugin_intf.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/types.h>
#include <vexo_util/std/log.h>

#include <json/json.h>

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace vexo
{
namespace services
{
namespace ant
{

class cLoggingRpc
    : public remote::hollow::rpc_object_server<remote::rpc_stubs::cLoggingServerStub,
                                               remote::ant::ILogging>,
      public dava::ant::ILogger
{
public:
    /// Monotonic time in microseconds.
    typedef std::function<tTimeStamp()> tClock;

    /// At most this many buffers at once; CreateLogBuffer answers 0 beyond.
    static constexpr tSize s_nMaxBuffers = 256;
    /// At most this many bytes of memory held per buffer between two polls.
    static constexpr tSize s_nMaxCollectedSize = 16 * 1024 * 1024;
    /// At most this many bytes of memory held by all buffers together.
    static constexpr tSize s_nMaxTotalSize = 256 * 1024 * 1024;
    /// Lines are kept in blocks of this many bytes; a longer line has a
    /// block of its own.
    static constexpr tSize s_nBlockSize = cLineBlocks::s_nBlockSize;

    /// The bounds on the memory of the buffers.
    struct tLimits
    {
        tSize nMaxBufferSize;
        tSize nMaxTotalSize;
    };
    static constexpr tLimits s_sDefaultLimits = {s_nMaxCollectedSize, s_nMaxTotalSize};

    /// One buffer: whole lines in blocks, oldest first.
    struct tBuffer
    {
        tInt64 nTimeout;
        tTimeStamp nLastAccess;
        cLineBlocks oLines;
        tUInt64 nDroppedLines;
    };

    /// Registers with the runtime's first logging service, if there is one;
    /// @p i_fnClock (cHighResTimer::GetTime when empty) gives the buffers'
    /// times.
    explicit cLoggingRpc(tClock i_fnClock = tClock(),
                         const tLimits& i_sLimits = s_sDefaultLimits);
    /// Unregisters from the logging service.
    ~cLoggingRpc() override;

    cLoggingRpc(const cLoggingRpc&) = delete;
    cLoggingRpc& operator=(const cLoggingRpc&) = delete;

    /// The new buffer's id (low 32 bits), from 1 on; 0 when s_nMaxBuffers
    /// buffers live.
    int CreateLogBuffer(int i_nTimeout) override;
    /// Always success, also for an unknown id.
    Json::Value ReleaseLogBuffer(int i_nBufferID) override;
    /// The lines collected since the last poll and the end line; "" for an
    /// unknown id.
    std::string GetBufferContent(int i_nBufferID) override;

    /// Appends the entry's line to every live buffer; expired ones go.
    tVoid AddEntry(const vexo_util::log::tLogEntry& i_sEntry) override;

    /// The lines the buffer @p i_nBufferID dropped in its life; 0 for an
    /// unknown id.
    tUInt64 GetDroppedLineCount(tUInt64 i_nBufferID) const;
    /// The memory the buffer @p i_nBufferID holds; 0 for an unknown id.
    tSize GetHeldSize(tUInt64 i_nBufferID) const;
    /// The memory all buffers hold.
    tSize GetTotalHeldSize() const;

private:
    typedef std::map<tUInt64, tBuffer> tBuffers;

    /// Appends to the buffer @p i_itBuffer, first dropping the oldest lines
    /// that leave no room within the limits; adds the buffers that drop for
    /// the first time to @p io_vecFirstDrops.
    tVoid Append(tBuffers::iterator i_itBuffer, const std::string& i_strLine,
                 std::vector<tUInt64>& io_vecFirstDrops);
    /// Drops the oldest block of the buffer @p i_itBuffer, which has one.
    tVoid DropOldestBlock(tBuffers::iterator i_itBuffer,
                          std::vector<tUInt64>& io_vecFirstDrops);
    /// Removes the buffer, giving its memory back to the total.
    tBuffers::iterator Remove(tBuffers::iterator i_itBuffer);

    const tClock m_fnClock;
    const tLimits m_sLimits;
    dava::ant::object_ptr<services::ant::ILogging> m_pLogging;
    mutable std::mutex m_oMutex;
    tUInt64 m_nLastBufferID;
    tBuffers m_mapBuffers;
    tSize m_nTotalHeld;
    // The table's size, read without the mutex to skip entries while no
    // buffer lives.
    std::atomic<tSize> m_nBufferCount;
};

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOCORE_RPC_LOGGING_OBJECT_H
