// Recovery of a DAT file whose writer did not close it (killed, power lost)
// or whose data area is damaged: the chunk chain is followed from the first
// chunk, in recording order for a file with a wrapped history, and every
// sound chunk is written into a new, closed file. Behind a damaged chunk the
// walk goes on at the next sound chunk header (one the master index names,
// or one of a known stream, in time order, that the chunk behind it links
// to); what it skipped is counted and the recovery reported lossy. An
// unclosed file ends at its last chunk or at the writer's own index bytes
// behind it. The source is only read.
//
//   const ifhd::RecoveryReport report =
//       ifhd::recoverIndexedFile("killed.dat", "recovered.dat", {{1, "video", {}}});
//   if (!report.lossless) { /* report.stop_text at report.stop_offset */ }
#ifndef IFHD_RECOVERY_H
#define IFHD_RECOVERY_H

#include <cstdint>
#include <string>
#include <vector>

namespace ifhd
{

/// Why the walk over the source's chunks ended.
enum class RecoveryStop
{
    /// At the end of the data area that a closed header names.
    DataEnd,
    /// At the end of a file whose header was never closed.
    FileEnd,
    /// A chunk header or its data reaches past the end of the file.
    ChunkCutOff,
    /// A size below 32, or a chunk that passes the end of its area.
    InvalidChunkSize,
    InvalidStreamId,
    InvalidTimeStamp,
    /// offset_to_previous is not the previous chunk's stored length.
    BrokenLink,
    /// A stream_index that does not follow the stream's previous one.
    StreamIndexGap,
    /// A closed header whose chunk count or data size disagrees with the
    /// chunks found.
    HeaderMismatch
};

/// "end of data", "end of file", "chunk cut off by the end of the file",
/// "invalid chunk size", "invalid stream id", "invalid time stamp", "chunk
/// does not follow its predecessor", "stream index out of sequence", "the
/// header does not match the chunks".
const char* getRecoveryStopText(RecoveryStop stop);

/// What the caller knows of a stream (the file layer keeps it aside): its
/// name, 1 to 227 characters, and its additional information.
struct RecoveryStream
{
    uint16_t stream_id = 0;
    std::string name;
    std::string additional_info;
};

struct RecoveryReport
{
    /// Chunks written into the target, in recording order.
    uint64_t chunks_kept = 0;
    /// Source position of the first damage met (the chunk refused there),
    /// or, without damage, the end the walk reached.
    uint64_t stop_offset = 0;
    RecoveryStop stop = RecoveryStop::FileEnd;
    std::string stop_text;
    /// Damaged stretches the walk went on behind, and the source bytes it
    /// skipped over in them (a damaged chunk up to the next sound one, or
    /// to the end of its stretch of the data area).
    uint64_t damaged_stretches = 0;
    uint64_t bytes_skipped = 0;
    /// Every chunk was kept: no damage, the walk ended at the end of the
    /// data (DataEnd or FileEnd), and a closed header's chunk count and
    /// data size match the chunks found.
    bool lossless = false;
};

/// Index delay of recoverIndexedFile: one second in the source's time unit
/// (nanoseconds for version 0x500, microseconds otherwise).
constexpr int64_t recovery_default_index_delay = -1;

/**
 * Writes the sound chunks of @p source into a new closed file @p target
 * through the container writer of the source's version, with the source's
 * version, header flags, file time and description and every chunk's time
 * stamp, stream, flags and data; streams get names and additional
 * information only from @p streams. The target is read back raw and opened
 * with the container reader before success is reported.
 *
 * Failures are exceptions. Those found before the target is created leave
 * it as it was; after that, a regular file at the target is removed (a
 * device stays). They are: the source's open, read and header
 * failures ("<path> is not a valid DAT file", "unsupported file version",
 * "unsupported file"); std::invalid_argument "invalid argument" for a
 * stream entry with an id outside 1-512, an empty or too long name or an id
 * given twice, and "the target is the source" when both name one file; the
 * writer's failures; std::runtime_error "recovered file does not read back"
 * when the written file is not what was written or does not open.
 */
RecoveryReport recoverIndexedFile(const std::string& source, const std::string& target,
                                  const std::vector<RecoveryStream>& streams = {},
                                  int64_t indexDelay = recovery_default_index_delay);

} // namespace ifhd

#endif // IFHD_RECOVERY_H
