#include <ifhd/recovery.h>

#include <ifhd/byte_order.h>
#include <ifhd/v201_v301/format.h>
#include <ifhd/v201_v301/indexed_file_functions.h>
#include <ifhd/v201_v301/indexed_file_writer.h>
#include <ifhd/v201_v301/record_byte_order.h>
#include <ifhd/v201_v301/records.h>
#include <ifhd/v400/indexed_file_writer.h>
#include <ifhd/v500/indexed_file_reader.h>
#include <ifhd/v500/indexed_file_writer.h>
#include <ifhd/versions.h>

#include <utils5ext/file.h>

#include <cstring>
#include <limits>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace ifhd
{

using namespace v201_v301;

namespace
{

constexpr uint64_t source_read_cache_size = uint64_t(1) << 20;
constexpr uint64_t check_read_cache_size = uint64_t(64) << 10;
constexpr int64_t one_second_in_microseconds = 1000000;
constexpr int64_t one_second_in_nanoseconds = 1000000000;
const char* const read_back_failure = "recovered file does not read back";

/// a + b, or the largest value when that does not fit.
uint64_t saturatingAdd(uint64_t a, uint64_t b)
{
    return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max()
                                                        : a + b;
}

/// A stretch of the data area whose chunks follow each other.
struct Segment
{
    uint64_t begin;
    uint64_t end;
    /// A version 0x300 file does not store where its newest history chunk
    /// ends: the first unsound chunk of this stretch ends it.
    bool ends_at_unsound_chunk;
};

/// The stretches of the data area in recording order. A header that a
/// writer left at creation (data_offset 0) has its data right behind it.
std::vector<Segment> segmentsOf(const FileHeader& header, bool closed, uint64_t fileSize)
{
    const uint64_t data_offset = header.data_offset == 0 ? file_header_size : header.data_offset;
    const auto stored = [data_offset](uint64_t value) { return value == 0 ? data_offset : value; };
    uint64_t first = data_offset;
    uint64_t ring_end = data_offset;
    uint64_t history_end = data_offset;
    if (header.version_id >= version_id_with_history)
    {
        first = stored(header.first_chunk_offset);
        ring_end = stored(header.ring_end_offset);
        history_end = header.version_id == version_id_with_history
                          ? first
                          : stored(header.history_end_offset);
    }
    const uint64_t data_end = closed ? saturatingAdd(data_offset, header.data_size) : fileSize;
    if (first == data_offset)
    {
        return {{data_offset, data_end, false}};
    }
    const bool without_history_end = header.version_id == version_id_with_history;
    return {{first, ring_end, false},
            {data_offset, history_end, without_history_end},
            {ring_end, data_end, false}};
}

void checkStreams(const std::vector<RecoveryStream>& streams)
{
    std::set<uint16_t> seen;
    for (const RecoveryStream& stream : streams)
    {
        if (stream.stream_id == 0 || stream.stream_id > max_stream_id || stream.name.empty() ||
            stream.name.size() > max_stream_name_length ||
            stream.name.find('\0') != std::string::npos || !seen.insert(stream.stream_id).second ||
            stream.additional_info.size() > std::numeric_limits<uint32_t>::max())
        {
            throw std::invalid_argument("invalid argument");
        }
    }
}

std::unique_ptr<IndexedFileWriter> writerFor(uint32_t version)
{
    if (version == v500::version_id)
    {
        return std::unique_ptr<IndexedFileWriter>(new v500::IndexedFileWriter());
    }
    if (version == v400::version_id)
    {
        return std::unique_ptr<IndexedFileWriter>(new v400::IndexedFileWriter());
    }
    return std::unique_ptr<IndexedFileWriter>(new IndexedFileWriter());
}

bool sameFile(const std::string& source, const std::string& target)
{
    struct stat source_status;
    struct stat target_status;
    return ::stat(source.c_str(), &source_status) == 0 &&
           ::stat(target.c_str(), &target_status) == 0 &&
           source_status.st_dev == target_status.st_dev &&
           source_status.st_ino == target_status.st_ino;
}

bool isRegularFile(const std::string& path)
{
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

/// The chunk walk over the source and the copy into the writer.
class Recovery
{
public:
    explicit Recovery(const std::string& source) : _source(source) {}

    void open()
    {
        _file.open(_source, utils5ext::File::OM_Read);
        _file_size = static_cast<uint64_t>(_file.getSize());
        _file.readAll(&_header, sizeof(_header));
        CheckIfValidFile(_header, _source);
        stream2FileHeader(_header);
        if (!isLayoutVersion(_header.version_id))
        {
            throw std::runtime_error("unsupported file version");
        }
        _file.setReadCache(source_read_cache_size);
    }

    const FileHeader& header() const { return _header; }

    RecoveryReport run(IndexedFileWriter& writer)
    {
        _writer = &writer;
        // Only close writes the extension table; before that its offset is 0.
        const bool closed = _header.extension_offset != 0;
        _max_chunk_size = closed ? _header.max_chunk_size : 0;
        const std::vector<Segment> segments = segmentsOf(_header, closed, _file_size);
        RecoveryReport report;
        for (size_t index = 0; index < segments.size(); ++index)
        {
            RecoveryStop refusal = RecoveryStop::DataEnd;
            const uint64_t position = walk(segments[index], refusal);
            if (position == segments[index].end)
            {
                continue;
            }
            if (segments[index].ends_at_unsound_chunk)
            {
                continue;
            }
            report.stop = refusal;
            report.stop_offset = position;
            report.chunks_kept = _kept;
            report.stop_text = getRecoveryStopText(refusal);
            report.lossless = false;
            return report;
        }
        report.stop = closed ? RecoveryStop::DataEnd : RecoveryStop::FileEnd;
        report.stop_offset = segments.back().end;
        report.chunks_kept = _kept;
        report.stop_text = getRecoveryStopText(report.stop);
        report.lossless = true;
        return report;
    }

private:
    /// Copies the chunks of @p segment; returns where it stopped, the
    /// segment's end when every chunk was sound.
    uint64_t walk(const Segment& segment, RecoveryStop& refusal)
    {
        uint64_t position = segment.begin;
        if (segment.begin > segment.end)
        {
            refusal = RecoveryStop::InvalidChunkSize;
            return position;
        }
        bool first_in_segment = true;
        while (position < segment.end)
        {
            if (!inside(position, chunk_header_size))
            {
                refusal = RecoveryStop::ChunkCutOff;
                return position;
            }
            if (first_in_segment)
            {
                // Only positions inside the file: a damaged header may name any.
                _file.setFilePos(static_cast<int64_t>(position), utils5ext::File::FP_Begin);
            }
            ChunkHeader chunk;
            _file.readAll(&chunk, sizeof(chunk));
            stream2ChunkHeader(_header, chunk);
            uint64_t stored = 0;
            if (!accept(chunk, position, segment, first_in_segment, stored, refusal))
            {
                return position;
            }
            const uint64_t behind_header = stored - chunk_header_size;
            if (_buffer.size() < behind_header)
            {
                _buffer.resize(static_cast<size_t>(behind_header));
            }
            _file.readAll(_buffer.data(), static_cast<size_t>(behind_header));
            _writer->writeChunk(chunk.stream_id, _buffer.data(), chunk.size - chunk_header_size,
                               chunk.time_stamp, chunk.flags);
            StreamState& stream = _streams[chunk.stream_id];
            stream.seen = true;
            stream.last_index = chunk.stream_index;
            _previous_stored = stored;
            position += stored;
            first_in_segment = false;
            ++_kept;
        }
        return position;
    }

    bool accept(const ChunkHeader& chunk, uint64_t position, const Segment& segment,
                bool firstInSegment, uint64_t& stored, RecoveryStop& refusal) const
    {
        if (chunk.size < chunk_header_size)
        {
            refusal = RecoveryStop::InvalidChunkSize;
            return false;
        }
        stored = chunkStoredSize(chunk.size - chunk_header_size);
        if (!inside(position, stored))
        {
            refusal = RecoveryStop::ChunkCutOff;
            return false;
        }
        // No writer stores a longer chunk; a closed header knows the longest.
        if (stored > uint64_t(std::numeric_limits<int32_t>::max()) ||
            stored > segment.end - position ||
            (_max_chunk_size != 0 && chunk.size > _max_chunk_size))
        {
            refusal = RecoveryStop::InvalidChunkSize;
            return false;
        }
        if (chunk.stream_id == 0 || chunk.stream_id > max_stream_id)
        {
            refusal = RecoveryStop::InvalidStreamId;
            return false;
        }
        if (chunk.time_stamp < 0)
        {
            refusal = RecoveryStop::InvalidTimeStamp;
            return false;
        }
        // A stretch's first chunk followed one that lies elsewhere or was
        // overwritten.
        if (!firstInSegment && chunk.offset_to_previous != _previous_stored)
        {
            refusal = RecoveryStop::BrokenLink;
            return false;
        }
        const StreamState& stream = _streams[chunk.stream_id];
        if (stream.seen && chunk.stream_index != stream.last_index + 1)
        {
            refusal = RecoveryStop::StreamIndexGap;
            return false;
        }
        return true;
    }

    /// [position, position + length) lies inside the source.
    bool inside(uint64_t position, uint64_t length) const
    {
        return position <= _file_size && length <= _file_size - position;
    }

    struct StreamState
    {
        bool seen = false;
        uint64_t last_index = 0;
    };

    std::string _source;
    IndexedFileWriter* _writer = nullptr;
    utils5ext::File _file;
    uint64_t _file_size = 0;
    FileHeader _header;
    std::vector<uint8_t> _buffer;
    StreamState _streams[max_stream_id + 1];
    uint64_t _previous_stored = 0;
    /// 0 when the header does not know it.
    uint64_t _max_chunk_size = 0;
    uint64_t _kept = 0;
};

/// Reads the written file back raw: its header, every chunk of the chain
/// and the master index must be where the header says.
void readBack(const std::string& target, uint32_t version, uint64_t chunks)
{
    utils5ext::File file;
    file.open(target, utils5ext::File::OM_Read);
    const uint64_t size = static_cast<uint64_t>(file.getSize());
    FileHeader header;
    file.readAll(&header, sizeof(header));
    CheckIfValidFile(header, target);
    const auto inside = [size](uint64_t position, uint64_t length)
    { return position <= size && length <= size - position; };
    const uint64_t table_bytes = uint64_t(header.extension_count) * sizeof(FileExtension);
    if (header.version_id != version || header.byte_order != getCurrentPlatformByteorder() ||
        header.data_offset != file_header_size || header.chunk_count != chunks ||
        header.extension_count < 2 || !inside(header.extension_offset, table_bytes) ||
        !inside(header.data_offset, header.data_size))
    {
        throw std::runtime_error(read_back_failure);
    }

    file.setReadCache(check_read_cache_size);
    file.setFilePos(static_cast<int64_t>(header.data_offset), utils5ext::File::FP_Begin);
    const uint64_t end = header.data_offset + header.data_size;
    uint64_t position = header.data_offset;
    uint64_t previous = 0;
    uint64_t found = 0;
    while (position < end)
    {
        ChunkHeader chunk;
        if (end - position < sizeof(chunk))
        {
            throw std::runtime_error(read_back_failure);
        }
        file.readAll(&chunk, sizeof(chunk));
        const uint64_t stored =
            chunk.size < chunk_header_size ? 0 : chunkStoredSize(chunk.size - chunk_header_size);
        if (stored == 0 || stored > end - position || chunk.offset_to_previous != previous)
        {
            throw std::runtime_error(read_back_failure);
        }
        file.skip(stored - chunk_header_size);
        previous = stored;
        position += stored;
        ++found;
    }
    if (found != chunks)
    {
        throw std::runtime_error(read_back_failure);
    }

    std::vector<FileExtension> table(header.extension_count);
    file.setFilePos(static_cast<int64_t>(header.extension_offset), utils5ext::File::FP_Begin);
    file.readAll(table.data(), static_cast<size_t>(table_bytes));
    const FileExtension& master = table[0];
    if (std::strncmp(master.name, master_index_extension_name, sizeof(master.name)) != 0 ||
        master.data_size % sizeof(ChunkRef) != 0 ||
        (master.data_size > 0 && !inside(master.data_position, master.data_size)))
    {
        throw std::runtime_error(read_back_failure);
    }
}

/// Opens the written file with the container reader: header, extensions
/// and index must load, and the last chunk must be found through the index.
void openBack(const std::string& target, uint64_t chunks)
{
    v500::IndexedFileReader reader;
    reader.open(target, -1, 0);
    if (reader.getChunkCount() != chunks)
    {
        throw std::runtime_error(read_back_failure);
    }
    if (chunks == 0)
    {
        return;
    }
    reader.setCurrentPos(static_cast<int64_t>(chunks - 1), ChunkNumber);
    ChunkHeader* header = nullptr;
    void* data = nullptr;
    reader.readNextChunk(header, data, 0, 0);
}

void checkWrittenFile(const std::string& target, uint32_t version, uint64_t chunks)
{
    try
    {
        readBack(target, version, chunks);
        openBack(target, chunks);
    }
    catch (const std::exception&)
    {
        throw std::runtime_error(read_back_failure);
    }
}

} // namespace

const char* getRecoveryStopText(RecoveryStop stop)
{
    switch (stop)
    {
    case RecoveryStop::DataEnd:
        return "end of data";
    case RecoveryStop::FileEnd:
        return "end of file";
    case RecoveryStop::ChunkCutOff:
        return "chunk cut off by the end of the file";
    case RecoveryStop::InvalidChunkSize:
        return "invalid chunk size";
    case RecoveryStop::InvalidStreamId:
        return "invalid stream id";
    case RecoveryStop::InvalidTimeStamp:
        return "invalid time stamp";
    case RecoveryStop::BrokenLink:
        return "chunk does not follow its predecessor";
    case RecoveryStop::StreamIndexGap:
        return "stream index out of sequence";
    }
    return "";
}

RecoveryReport recoverIndexedFile(const std::string& source, const std::string& target,
                                  const std::vector<RecoveryStream>& streams, int64_t indexDelay)
{
    checkStreams(streams);
    Recovery recovery(source);
    recovery.open();
    if (sameFile(source, target))
    {
        throw std::invalid_argument("the target is the source");
    }
    const uint32_t version = recovery.header().version_id;
    const int64_t delay = indexDelay >= 0 ? indexDelay
                          : version == v500::version_id ? one_second_in_nanoseconds
                                                        : one_second_in_microseconds;

    std::unique_ptr<IndexedFileWriter> writer = writerFor(version);

    const bool target_existed = ::access(target.c_str(), F_OK) == 0;
    bool created = false;
    try
    {
        writer->create(target, 0, IndexedFileWriter::flag_synchronous, 0, 0, 0, 0, 0, nullptr,
                       delay);
        created = true;
        FileHeader* header = nullptr;
        writer->getHeaderRef(header);
        header->version_id = version;
        header->flags = recovery.header().flags;
        header->file_time = recovery.header().file_time;
        writer->setDescription(std::string(
            recovery.header().description,
            ::strnlen(recovery.header().description, sizeof(recovery.header().description))));
        for (const RecoveryStream& stream : streams)
        {
            writer->setStreamName(stream.stream_id, stream.name.c_str());
            if (!stream.additional_info.empty())
            {
                writer->setAdditionalStreamInfo(
                    stream.stream_id, stream.additional_info.data(),
                    static_cast<uint32_t>(stream.additional_info.size()), false);
            }
        }
        const RecoveryReport report = recovery.run(*writer);
        writer->close();
        checkWrittenFile(target, version, report.chunks_kept);
        return report;
    }
    catch (...)
    {
        try
        {
            writer->close();
        }
        catch (...)
        {
        }
        // What is left is no readable file; a file that was there before
        // and could not even be opened stays as it was.
        if ((created || !target_existed) && isRegularFile(target))
        {
            ::unlink(target.c_str());
        }
        throw;
    }
}

} // namespace ifhd
