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

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <utility>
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
/// Bytes read at once while searching for the next sound chunk.
constexpr uint64_t search_window_size = uint64_t(1) << 20;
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

/// A master index entry: where a chunk lies and what its header says.
struct IndexedChunk
{
    uint64_t position;
    int64_t time_stamp;
    uint32_t size;
    uint16_t stream_id;
};

/// The chunk walk over the source and the copy into the writer. A damaged
/// chunk does not end it: the walk goes on at the next sound chunk header.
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

    RecoveryReport run(IndexedFileWriter& writer, const std::vector<RecoveryStream>& streams)
    {
        _writer = &writer;
        // Only close writes the extension table; before that its offset is 0.
        _closed = _header.extension_offset != 0;
        _max_chunk_size = _closed ? _header.max_chunk_size : 0;
        for (const RecoveryStream& stream : streams)
        {
            _known_streams.insert(stream.stream_id);
        }
        if (_closed)
        {
            loadMasterIndex();
        }
        const std::vector<Segment> segments = segmentsOf(_header, _closed, _file_size);
        bool index_reached = false;
        for (size_t index = 0; index < segments.size() && !index_reached; ++index)
        {
            index_reached = walk(segments[index], index + 1 == segments.size());
        }
        uint64_t end = index_reached ? _index_position : segments.back().end;

        // A closed header that counts more chunks than its data area holds:
        // the chunks behind it are walked to the first that is none.
        bool mismatch = false;
        if (_closed && !index_reached && _kept < _header.chunk_count && end < _file_size)
        {
            end = walkOn(end);
            mismatch = true;
        }
        if (_closed && _kept != _header.chunk_count)
        {
            mismatch = true;
        }

        RecoveryReport report;
        report.chunks_kept = _kept;
        report.bytes_skipped = _bytes_skipped;
        report.damaged_stretches = _damaged_stretches;
        if (_damaged_stretches != 0)
        {
            report.stop = _first_damage;
            report.stop_offset = _first_damage_offset;
            report.lossless = false;
        }
        else if (mismatch)
        {
            report.stop = RecoveryStop::HeaderMismatch;
            report.stop_offset = end;
            report.lossless = false;
        }
        else
        {
            report.stop = _closed || index_reached ? RecoveryStop::DataEnd : RecoveryStop::FileEnd;
            report.stop_offset = end;
            report.lossless = true;
        }
        report.stop_text = getRecoveryStopText(report.stop);
        return report;
    }

private:
    /// Copies the chunks of @p segment, past damage too. true: the walk met
    /// the writer's own index behind the last chunk (an unclosed header
    /// does not know where the data ends), which ends the recording.
    bool walk(const Segment& segment, bool last)
    {
        if (segment.begin > segment.end)
        {
            damage(RecoveryStop::InvalidChunkSize, segment.begin);
            return false;
        }
        uint64_t position = segment.begin;
        bool linked = false;
        while (position < segment.end)
        {
            RecoveryStop refusal = RecoveryStop::DataEnd;
            ChunkHeader chunk;
            uint64_t stored = 0;
            // Stretches that damaged offsets make overlap: a chunk is kept once.
            const bool repeated = walkedOver(position);
            if (repeated)
            {
                refusal = RecoveryStop::BrokenLink;
            }
            if (!repeated && readHeaderAt(position, chunk, refusal) &&
                accept(chunk, position, segment.end, linked, stored, refusal))
            {
                copy(chunk, position, stored);
                position += stored;
                linked = true;
                continue;
            }
            // A version 0x300 history's newest chunks end at the first
            // unsound one.
            if (segment.ends_at_unsound_chunk)
            {
                return false;
            }
            if (last && !_closed && isWriterIndexAt(position))
            {
                _index_position = position;
                return true;
            }
            damage(refusal, position);
            // The whole stretch is searched; a chunk that only lost its link
            // to the one before may itself be the next sound one.
            const bool header_sound =
                !repeated &&
                (refusal == RecoveryStop::BrokenLink || refusal == RecoveryStop::StreamIndexGap);
            forgetStreamIndexes();
            const uint64_t next = findSoundChunk(
                header_sound ? position : saturatingAdd(position, chunk_alignment), segment.end);
            // Only bytes of the file count; a damaged header may name any.
            _bytes_skipped += std::min(next, _file_size) - std::min(position, _file_size);
            position = next;
            linked = false;
            _after_skip = true;
        }
        return false;
    }

    /// Walks on from @p position up to the first bytes that are no chunk
    /// following the one before; returns where it ended.
    uint64_t walkOn(uint64_t position)
    {
        bool linked = _kept != 0;
        for (;;)
        {
            RecoveryStop refusal = RecoveryStop::DataEnd;
            ChunkHeader chunk;
            uint64_t stored = 0;
            if (!readHeaderAt(position, chunk, refusal) ||
                !accept(chunk, position, _file_size, linked, stored, refusal))
            {
                return position;
            }
            copy(chunk, position, stored);
            position += stored;
            linked = true;
        }
    }

    /// The header at @p position, in host order; false when it is cut off.
    bool readHeaderAt(uint64_t position, ChunkHeader& chunk, RecoveryStop& refusal)
    {
        if (!inside(position, chunk_header_size))
        {
            refusal = RecoveryStop::ChunkCutOff;
            return false;
        }
        if (position != _read_position)
        {
            _file.setFilePos(static_cast<int64_t>(position), utils5ext::File::FP_Begin);
        }
        _file.readAll(&chunk, sizeof(chunk));
        _read_position = position + chunk_header_size;
        stream2ChunkHeader(_header, chunk);
        return true;
    }

    void copy(const ChunkHeader& chunk, uint64_t position, uint64_t stored)
    {
        const uint64_t behind_header = stored - chunk_header_size;
        if (_read_position != position + chunk_header_size)
        {
            _file.setFilePos(static_cast<int64_t>(position + chunk_header_size),
                             utils5ext::File::FP_Begin);
        }
        if (_buffer.size() < behind_header)
        {
            _buffer.resize(static_cast<size_t>(behind_header));
        }
        _file.readAll(_buffer.data(), static_cast<size_t>(behind_header));
        _read_position = position + stored;
        _writer->writeChunk(chunk.stream_id, _buffer.data(), chunk.size - chunk_header_size,
                           chunk.time_stamp, chunk.flags);
        StreamState& stream = _streams[chunk.stream_id];
        // The stream index of a chunk found behind damage is not trusted: the
        // next chunk of its stream starts the count anew.
        stream.seen = !_after_skip;
        stream.last_index = chunk.stream_index;
        _after_skip = false;
        _known_streams.insert(chunk.stream_id);
        if (_current_stretch != _walked.end() && _current_stretch->second == position)
        {
            _current_stretch->second = position + stored;
        }
        else
        {
            _current_stretch = _walked.emplace(position, position + stored).first;
        }
        _last_time = chunk.time_stamp;
        _previous_stored = stored;
        ++_kept;
    }

    bool accept(const ChunkHeader& chunk, uint64_t position, uint64_t end, bool linked,
                uint64_t& stored, RecoveryStop& refusal) const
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
        if (stored > uint64_t(std::numeric_limits<int32_t>::max()) || stored > end - position ||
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
        if (linked && chunk.offset_to_previous != _previous_stored)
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

    /// The first position from @p from on, before @p end, where a sound
    /// chunk starts: one the master index names, or one of a known stream
    /// whose time is not before the last chunk kept and which the chunk
    /// behind it links to (or which ends the stretch). @p end when none.
    uint64_t findSoundChunk(uint64_t from, uint64_t end)
    {
        const uint64_t limit = std::min(end, _file_size);
        std::vector<uint8_t> window;
        uint64_t window_begin = 0;
        for (uint64_t position = from; position < limit && limit - position >= chunk_header_size;
             position += chunk_alignment)
        {
            if (window.empty() || position + chunk_header_size > window_begin + window.size())
            {
                window_begin = position;
                window.resize(static_cast<size_t>(
                    std::min<uint64_t>(limit - position, search_window_size)));
                _file.setFilePos(static_cast<int64_t>(position), utils5ext::File::FP_Begin);
                _file.readAll(window.data(), window.size());
                _read_position = position + window.size();
            }
            ChunkHeader chunk;
            std::memcpy(&chunk, window.data() + (position - window_begin), sizeof(chunk));
            stream2ChunkHeader(_header, chunk);
            if (soundCandidate(chunk, position, end))
            {
                return position;
            }
        }
        return end;
    }

    bool soundCandidate(const ChunkHeader& chunk, uint64_t position, uint64_t end)
    {
        uint64_t stored = 0;
        RecoveryStop refusal = RecoveryStop::DataEnd;
        if (!accept(chunk, position, end, false, stored, refusal))
        {
            return false;
        }
        const auto indexed = std::lower_bound(
            _index_entries.begin(), _index_entries.end(), position,
            [](const IndexedChunk& entry, uint64_t value) { return entry.position < value; });
        if (indexed != _index_entries.end() && indexed->position == position)
        {
            return indexed->time_stamp == chunk.time_stamp && indexed->size == chunk.size &&
                   indexed->stream_id == chunk.stream_id;
        }
        if ((!_known_streams.empty() && _known_streams.count(chunk.stream_id) == 0) ||
            (_kept != 0 && chunk.time_stamp < _last_time))
        {
            return false;
        }
        const uint64_t behind = position + stored;
        if (behind == end || behind == _file_size)
        {
            return true;
        }
        ChunkHeader next;
        RecoveryStop ignored = RecoveryStop::DataEnd;
        if (!readHeaderAt(behind, next, ignored))
        {
            return false;
        }
        return next.offset_to_previous == stored && next.size >= chunk_header_size &&
               next.stream_id != 0 && next.stream_id <= max_stream_id;
    }

    /// The bytes at @p position are the master index that a closing writer
    /// puts behind the last chunk: a record that names a chunk kept.
    bool isWriterIndexAt(uint64_t position)
    {
        if (_kept == 0 || !inside(position, sizeof(ChunkRef)))
        {
            return false;
        }
        ChunkRef reference;
        _file.setFilePos(static_cast<int64_t>(position), utils5ext::File::FP_Begin);
        _file.readAll(&reference, sizeof(reference));
        _read_position = position + sizeof(reference);
        stream2ChunkRef(_header, reference);
        const uint64_t offset = reference.chunk_offset;
        if (!walkedOver(offset))
        {
            return false;
        }
        ChunkHeader chunk;
        RecoveryStop ignored = RecoveryStop::DataEnd;
        return readHeaderAt(offset, chunk, ignored) && chunk.time_stamp == reference.time_stamp &&
               chunk.size == reference.size && chunk.stream_id == reference.stream_id;
    }

    /// @p position lies in a chunk the walk kept.
    bool walkedOver(uint64_t position) const
    {
        auto behind = _walked.upper_bound(position);
        if (behind == _walked.begin())
        {
            return false;
        }
        --behind;
        return position < behind->second;
    }

    /// The chunk positions of a closed file's master index, where it can be
    /// read; a damaged index leaves them unknown.
    void loadMasterIndex()
    {
        try
        {
            const uint64_t table_bytes = uint64_t(_header.extension_count) * sizeof(FileExtension);
            if (!inside(_header.extension_offset, table_bytes))
            {
                return;
            }
            std::vector<FileExtension> table(_header.extension_count);
            _file.setFilePos(static_cast<int64_t>(_header.extension_offset),
                             utils5ext::File::FP_Begin);
            _file.readAll(table.data(), static_cast<size_t>(table_bytes));
            stream2FileHeaderExtension(_header, table.data(), _header.extension_count);
            for (const FileExtension& record : table)
            {
                if (std::strncmp(record.name, master_index_extension_name, sizeof(record.name)) !=
                        0 ||
                    !inside(record.data_position, record.data_size))
                {
                    continue;
                }
                std::vector<ChunkRef> entries(
                    static_cast<size_t>(record.data_size / sizeof(ChunkRef)));
                _file.setFilePos(static_cast<int64_t>(record.data_position),
                                 utils5ext::File::FP_Begin);
                _file.readAll(entries.data(), entries.size() * sizeof(ChunkRef));
                for (ChunkRef& entry : entries)
                {
                    stream2ChunkRef(_header, entry);
                    if (entry.stream_id != 0 && entry.stream_id <= max_stream_id)
                    {
                        _index_entries.push_back(
                            {entry.chunk_offset, entry.time_stamp, entry.size, entry.stream_id});
                        _known_streams.insert(entry.stream_id);
                    }
                }
                std::sort(_index_entries.begin(), _index_entries.end(),
                          [](const IndexedChunk& a, const IndexedChunk& b)
                          { return a.position < b.position; });
                break;
            }
        }
        catch (const std::exception&)
        {
            _index_entries.clear();
        }
        _read_position = std::numeric_limits<uint64_t>::max();
    }

    void damage(RecoveryStop refusal, uint64_t position)
    {
        if (_damaged_stretches == 0)
        {
            _first_damage = refusal;
            _first_damage_offset = position;
        }
        ++_damaged_stretches;
    }

    /// Chunks were skipped: each stream's next chunk starts its count anew.
    void forgetStreamIndexes()
    {
        for (StreamState& stream : _streams)
        {
            stream.seen = false;
        }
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
    /// Where the file object stands; the largest value when unknown.
    uint64_t _read_position = std::numeric_limits<uint64_t>::max();
    FileHeader _header;
    bool _closed = false;
    std::vector<uint8_t> _buffer;
    StreamState _streams[max_stream_id + 1];
    std::set<uint16_t> _known_streams;
    /// Stretches of the source whose chunks were kept: begin to end, and
    /// the one the walk extends.
    std::map<uint64_t, uint64_t> _walked;
    std::map<uint64_t, uint64_t>::iterator _current_stretch = _walked.end();
    /// A closed file's master index, by position.
    std::vector<IndexedChunk> _index_entries;
    uint64_t _previous_stored = 0;
    /// 0 when the header does not know it.
    uint64_t _max_chunk_size = 0;
    int64_t _last_time = 0;
    bool _after_skip = false;
    uint64_t _kept = 0;
    uint64_t _bytes_skipped = 0;
    uint64_t _damaged_stretches = 0;
    RecoveryStop _first_damage = RecoveryStop::DataEnd;
    uint64_t _first_damage_offset = 0;
    uint64_t _index_position = 0;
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
    case RecoveryStop::HeaderMismatch:
        return "the header does not match the chunks";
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
        const RecoveryReport report = recovery.run(*writer, streams);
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
