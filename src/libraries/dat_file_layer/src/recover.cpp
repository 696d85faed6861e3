#include <vexo_file/recover.h>

#include <ifhd/v201_v301/records.h>
#include <ifhd/v500/indexed_file_reader.h>
#include <ifhd/versions.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <limits>
#include <map>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vexo_file
{

namespace
{

bool journalExists(const std::string& path)
{
    struct stat status;
    if (::lstat(path.c_str(), &status) == 0)
    {
        return true;
    }
    // Any other failure is readJournal's to tell.
    return errno != ENOENT;
}

/// A writer killed before its first chunk left the header that create
/// wrote, with the container's default version: the copy gets the
/// journal's, which tells the layout of its stream records.
void setVersion(const std::string& target, uint32_t version)
{
    const int file = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    const off_t offset = offsetof(ifhd::v201_v301::FileHeader, version_id);
    const bool written =
        file >= 0 && ::pwrite(file, &version, sizeof(version), offset) == ssize_t(sizeof(version));
    const std::string reason = std::strerror(errno);
    if (file >= 0 && ::close(file) != 0)
    {
        throw std::runtime_error("cannot write " + target + ": " + std::strerror(errno));
    }
    if (!written)
    {
        throw std::runtime_error("cannot write " + target + ": " + reason);
    }
}

/// The streams of the copy from its chunk headers: an unnamed stream has
/// no index of its own.
void collectStreams(const std::string& target, RecoverResult& result)
{
    ifhd::v500::IndexedFileReader reader;
    reader.open(target, -1, 0);
    result.version_id = reader.getVersionId();
    const int64_t to_nanoseconds = result.version_id == ifhd::v500::version_id ? 1 : 1000;
    std::map<uint16_t, RecoveredStream> streams;
    for (size_t index = 0; index < result.journal.streams.size(); ++index)
    {
        RecoveredStream& stream = streams[static_cast<uint16_t>(index + 1)];
        stream.stream_id = static_cast<uint16_t>(index + 1);
        stream.name = result.journal.streams[index].name;
    }
    for (uint64_t chunk = 0; chunk < reader.getChunkCount(); ++chunk)
    {
        ifhd::v201_v301::ChunkHeader* header = nullptr;
        reader.queryChunkInfo(header);
        RecoveredStream& stream = streams[header->stream_id];
        stream.stream_id = header->stream_id;
        int64_t time = 0;
        if (__builtin_mul_overflow(header->time_stamp, to_nanoseconds, &time))
        {
            // A header version that does not fit the chunks' unit (a
            // nanosecond file that says microseconds): shown at the bound.
            time = header->time_stamp < 0 ? std::numeric_limits<int64_t>::min()
                                          : std::numeric_limits<int64_t>::max();
            ++result.times_clamped;
        }
        if (stream.items == 0 || time < stream.first_time)
        {
            stream.first_time = time;
        }
        if (stream.items == 0 || time > stream.last_time)
        {
            stream.last_time = time;
        }
        ++stream.items;
        reader.skipChunk();
    }
    for (const auto& entry : streams)
    {
        result.streams.push_back(entry.second);
    }
}

} // namespace

RecoverResult recover(const std::string& source, const std::string& target)
{
    RecoverResult result;
    const std::string journal_path = journalPath(source);
    if (journalExists(journal_path))
    {
        // A journal a power loss left empty or cut, or one damaged later:
        // the chunks are recovered all the same, unnamed.
        try
        {
            result.journal = readJournal(journal_path);
            result.journal_found = true;
        }
        catch (const std::exception& error)
        {
            result.journal = Journal();
            result.journal_error = error.what();
        }
    }
    std::vector<ifhd::RecoveryStream> streams;
    for (size_t index = 0; index < result.journal.streams.size(); ++index)
    {
        const JournalStream& stream = result.journal.streams[index];
        streams.push_back(
            {static_cast<uint16_t>(index + 1), stream.name,
             std::string(stream.additional_info.begin(), stream.additional_info.end())});
    }
    result.container = ifhd::recoverIndexedFile(source, target, streams);
    if (result.journal_found && result.container.chunks_kept == 0)
    {
        // The copy is this host's, in its byte order.
        setVersion(target, result.journal.version_id);
    }
    collectStreams(target, result);
    // The walk goes on past damage: only what it skipped is lost.
    result.bytes_lost = result.container.bytes_skipped;
    result.lossless = result.container.lossless && result.journal_found;
    return result;
}

} // namespace vexo_file
