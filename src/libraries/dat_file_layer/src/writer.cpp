/*
 * Writes samples, type changes and triggers of several streams into a container file, and keeps a
 * journal beside it from which the stream records can be rebuilt if the writer never finishes. A
 * chunk on its way to the file has its time checked, a deferred journal is written first, then the
 * container takes the bytes and the time is noted. With a history the container calls back for
 * dropped chunks, which can change a stream's initial type. Stream names, initial types and
 * serializer ids go into the file only in finish(), after which calls that need the container
 * throw.
 */
#include <vexo_file/writer.h>

#include <vexo_file/compatibility_postfix.h>
#include <vexo_file/extension_stream.h>
#include <vexo_file/journal.h>
#include <vexo_file/property_stream_type.h>

#include <ifhd/v201_v301/format.h>
#include <ifhd/versions.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <typeinfo>

namespace vexo_file
{

namespace
{

// Size of each of the two id fields that lead the info of a target 2 stream, so the type bytes
// behind them start at offset 1024.
constexpr size_t vexo2_id_block_size = 512;

// An enum can carry a value cast from a number. The constructor rejects such a value here, because
// its later switch over the version has no default branch.
bool isValidTarget(Writer::TargetVEXOVersion target)
{
    return target == Writer::vexo_2 || target == Writer::vexo_3 || target == Writer::vexo_4;
}

/// @p time in the file's unit: nanoseconds for target 4, microseconds
/// (truncated toward zero) otherwise.
int64_t toFileTime(std::chrono::nanoseconds time, Writer::TargetVEXOVersion target)
{
    // 1999 ns stays 1999 for target 4 and becomes 1 for the others. Truncation goes toward zero,
    // so a small negative time would turn into 0 and look valid: times are checked before they are
    // converted.
    if (target == Writer::vexo_4)
    {
        return time.count();
    }
    return std::chrono::duration_cast<std::chrono::microseconds>(time).count();
}

/// A copy of a stream type's meta type and properties: what the sample
/// serializer was last told, so that a failed change can tell it again.
class TypeCopy : public StreamType, public PropertyStreamType
{
public:
    explicit TypeCopy(const StreamType& type)
    {
        // The reference cast throws std::bad_cast for a type that has no properties interface, so
        // such a type is refused while the copy is made. The callback's C strings are copied into
        // std::string members and need not outlive the call.
        const auto& properties = dynamic_cast<const PropertyStreamType&>(type);
        _meta_type = properties.getMetaType();
        properties.iterateProperties([this](const char* name, const char* kind, const char* value)
                                     { _properties.push_back({name, kind, value}); });
    }

    void setMetaType(const std::string& name) override { _meta_type = name; }
    // An existing name is overwritten where it stands and keeps its place in iterateProperties; a
    // new name goes to the end.
    void setProperty(const std::string& name, const std::string& type,
                     const std::string& value) override
    {
        for (Property& property : _properties)
        {
            if (property.name == name)
            {
                property.type = type;
                property.value = value;
                return;
            }
        }
        _properties.push_back({name, type, value});
    }
    std::string getMetaType() const override { return _meta_type; }
    std::pair<std::string, std::string> getProperty(const std::string& name) const override
    {
        for (const Property& property : _properties)
        {
            if (property.name == name)
            {
                return {property.type, property.value};
            }
        }
        throw std::runtime_error("no property " + name);
    }
    void iterateProperties(const PropertyCallback& callback) const override
    {
        for (const Property& property : _properties)
        {
            callback(property.name.c_str(), property.type.c_str(), property.value.c_str());
        }
    }

private:
    struct Property
    {
        std::string name;
        std::string type;
        std::string value;
    };
    std::string _meta_type;
    std::vector<Property> _properties;
};

void appendIdBlock(Writer::Buffer& buffer, const std::string& id)
{
    // The postfix is removed before the length is measured. A longer id is cut at 512 bytes, a
    // shorter one is filled with zeros: 20 characters are followed by 492 zero bytes. An id of 512
    // or more leaves no room for a terminating zero.
    const std::string stripped = strip_compatibility_postfix(id);
    const size_t used = std::min(stripped.size(), vexo2_id_block_size);
    buffer.insert(buffer.end(), stripped.begin(), stripped.begin() + static_cast<std::ptrdiff_t>(used));
    buffer.insert(buffer.end(), vexo2_id_block_size - used, uint8_t{0});
}

/// A buffer that a chunk holds by reference stays open for reading, and so
/// valid and unchanged, until the container has written it: its writeChunk
/// has read every piece when it returns. Ended on every way out, after that.
struct ReferenceRelease
{
    Writer::Chunk& chunk;
    ~ReferenceRelease() { chunk.releaseReference(); }
};

} // namespace

void Writer::Buffer::write(const void* data, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    insert(end(), bytes, bytes + size);
}

// Returns true if the buffer is only referenced, in which case the sample's read access must stay
// open until releaseReference(). One buffer per chunk can be held: small buffers, and further ones
// after the first, are copied into the chunk and give false.
bool Writer::Chunk::writeSampleBuffer(const WriteSample& sample, const void* data, size_t size)
{
    if (size < min_reference_size || _held != nullptr)
    {
        Buffer::write(data, size);
        return false;
    }
    _held = &sample;
    _reference = data;
    _reference_size = size;
    // An offset and not a pointer, since bytes appended later may move the chunk's own storage.
    // What is written before this point is the head, what follows is the tail.
    _reference_at = this->size();
    return true;
}

// Splits the chunk in file order. With 16 bytes written before a referenced buffer and 4 after it,
// the pieces are own bytes 0 to 16, the buffer, and own bytes 16 to 20. The pointers hold only
// until the chunk is changed or released. The 32 bit sizes rely on checkChunk having run before.
size_t Writer::Chunk::getPieces(Piece (&pieces)[max_pieces]) const
{
    if (_held == nullptr)
    {
        pieces[0] = {data(), static_cast<uint32_t>(size())};
        return 1;
    }
    pieces[0] = {data(), static_cast<uint32_t>(_reference_at)};
    pieces[1] = {_reference, static_cast<uint32_t>(_reference_size)};
    pieces[2] = {data() + _reference_at, static_cast<uint32_t>(size() - _reference_at)};
    return 3;
}

// Needs a held sample, as _held is used without a test. The chunk forgets the reference before the
// read access ends, so even a throwing endBufferRead() leaves no pointer to a buffer that may be
// gone. It runs from a destructor, where an exception must not escape.
void Writer::Chunk::endHeldRead() noexcept
{
    const WriteSample* sample = _held;
    _held = nullptr;
    _reference = nullptr;
    _reference_size = 0;
    _reference_at = 0;
    try
    {
        sample->endBufferRead();
    }
    catch (...)
    {
        // Ending a read access has nothing to report.
    }
}

// A duration of zero or less means no history. The stream list starts with one unused entry, so
// that a stream's id is also its index and the first stream gets id 1.
Writer::Writer(const std::string& fileName, std::chrono::nanoseconds historyDuration,
               StreamTypeSerializers streamTypeSerializers, TargetVEXOVersion targetVersion,
               uint64_t cacheSize, uint64_t flushThreshold, uint64_t maxWriteSize, uint32_t flags,
               std::vector<uint8_t> userData)
    : _container(std::make_shared<CompatIndexedFileWriter>()),
      _stream_type_serializers(std::move(streamTypeSerializers)), _target_version(targetVersion),
      _history_active(historyDuration.count() > 0), _streams(1),
      _file_path(fileName), _journal_path(journalPath(fileName)), _user_data(std::move(userData))
{
    if (!isValidTarget(_target_version))
    {
        throw std::invalid_argument("invalid argument");
    }
    // The container counts in the file's own unit, so one second and the history length must both
    // be given in it: 1.2 s is 1200000000 for target 4 and 1200000 otherwise.
    const int64_t one_second = _target_version == vexo_4 ? 1000000000 : 1000000;
    const int64_t history_time = _history_active ? toFileTime(historyDuration, _target_version) : 0;
    // The file is made anew: a journal left beside it is no longer its own.
    removeJournal(_journal_path);
    // Passing this registers the writer for onChunkDropped, which the container calls from inside
    // its write.
    _container->create(ku_util::filesystem::Path(fileName), cacheSize, flags, 0, history_time, 0,
                       flushThreshold, maxWriteSize, this, one_second);

    // The header reference is changed in place after create(). Target 2 has two version ids, and
    // the one for a history is chosen here from the duration.
    ifhd::v201_v301::FileHeader* header = nullptr;
    _container->getHeaderRef(header);
    switch (_target_version)
    {
    case vexo_2:
        header->version_id = _history_active ? ifhd::v201_v301::version_id_with_history_end_offset
                                             : ifhd::v201_v301::version_id;
        break;
    case vexo_3:
        header->version_id = ifhd::v400::version_id;
        break;
    case vexo_4:
        header->version_id = ifhd::v500::version_id;
        break;
    }
    // Written last because it reads the version id back from the header. From here on a journal
    // exists, even with no stream in it.
    updateJournal();
}

Writer::~Writer()
{
    // Errors of finish() are lost here, as a destructor must not throw. A caller that wants to
    // know whether the file was completed has to call finish() itself.
    try
    {
        finish();
    }
    catch (...)
    {
    }
}

// The common guard of the public calls: finish() takes the container away, and from then on this
// throws.
CompatIndexedFileWriter& Writer::container() const
{
    if (!_container)
    {
        throw WriterFinished();
    }
    return *_container;
}

uint64_t Writer::createStream(const std::string& name, const StreamType& type,
                              const std::shared_ptr<SampleSerializer>& serializer,
                              JournalUpdate journalUpdate)
{
    container();
    // The container refuses these only in its stream records, at the end.
    if (name.empty() || name.size() > ifhd::v201_v301::max_stream_name_length ||
        std::memchr(name.data(), '\0', name.size()) != nullptr)
    {
        throw std::invalid_argument("invalid argument");
    }
    // The new stream's id will be the present size of the list, so this compares that id with the
    // largest allowed one.
    if (_streams.size() > ifhd::v201_v301::max_stream_id)
    {
        throw std::invalid_argument("invalid stream id");
    }
    if (!serializer)
    {
        throw std::invalid_argument("invalid argument");
    }
    // Everything that can fail is done on a local stream before it joins the list. If serializing
    // or copying the type throws, no id has been used up.
    Stream stream;
    stream.name = name;
    _stream_type_serializers.serialize(type, stream.initial_type);
    stream.vexo2_type_id = _stream_type_serializers.getVexo2TypeId(type);
    stream.sample_serializer = serializer;
    const SampleSerializer& made = *serializer;
    // The exact class is compared, not a base: a derived serializer could write other bytes, and
    // the shortcut that bypasses serialize() would then give a different record.
    stream.copies_in_pieces = typeid(made) == typeid(vexo3::SampleCopySerializerNs);
    stream.serializer_type = std::make_shared<TypeCopy>(type);
    serializer->setStreamType(type);
    _streams.push_back(std::move(stream));
    if (journalUpdate == JournalUpdate::deferred)
    {
        // The journal does not know the stream yet. It is brought up to date before the next chunk
        // goes to the container, or by flush(), so several streams can be created for one synced
        // rewrite.
        _journal_deferred = true;
        return _streams.size() - 1;
    }
    try
    {
        updateJournal();
    }
    catch (...)
    {
        // A stream the journal could not record is taken back, so its id is free for the next
        // attempt.
        _streams.pop_back();
        throw;
    }
    return _streams.size() - 1;
}

Writer::Stream& Writer::lookUp(uint64_t streamId)
{
    // Entry 0 is never a stream.
    if (streamId == 0 || streamId >= _streams.size())
    {
        throw std::out_of_range("invalid stream id");
    }
    return _streams[streamId];
}

// Before a stream's first sample the new type simply replaces the initial type, without a chunk
// and without a use for the time stamp. Afterwards it is written as a chunk between the samples.
// Either way a failure puts the old type back into the serializer where that is possible.
void Writer::write(uint64_t streamId, std::chrono::nanoseconds timeStamp, const StreamType& type)
{
    container();
    if (_target_version == vexo_2)
    {
        throw std::invalid_argument(
            "Invalid version for Write call (VEXO 2 does not support StreamType changes within the stream)");
    }
    Stream& stream = lookUp(streamId);
    Chunk& chunk = startChunk(streamId, timeStamp, chunk_flag_stream_type);
    _stream_type_serializers.serialize(type, chunk);
    if (stream.has_samples)
    {
        // Refused before the serializer is told: it keeps the old type.
        checkChunk(chunk);
    }
    // The samples behind the change are read in the new type: they are
    // written in it too. A refusal leaves the old type in force.
    std::shared_ptr<const StreamType> previous_type = std::make_shared<TypeCopy>(type);
    stream.sample_serializer->setStreamType(type);
    // After the swap previous_type holds the old type and the stream the new one. The copy was
    // allocated before the serializer was told, so nothing can fail between telling it and
    // remembering what it was told.
    previous_type.swap(stream.serializer_type);
    const auto restoreSerializer = [&stream, &previous_type]
    {
        try
        {
            stream.sample_serializer->setStreamType(*previous_type);
            stream.serializer_type.swap(previous_type);
        }
        catch (...)
        {
            // It took the type before: the new one stays in force.
        }
    };
    if (stream.has_samples)
    {
        try
        {
            writeChunk(chunk);
        }
        catch (...)
        {
            restoreSerializer();
            throw;
        }
        if (_history_active)
        {
            // Kept until the ring drops this chunk. Its type then has to become the initial type,
            // and its bytes can no longer be taken from the file.
            stream.pending_type_chunks.push_back(chunk);
        }
        // Writing this chunk may have pushed an older type chunk out of the ring, which leaves the
        // journal stale.
        updateStaleJournal();
    }
    else
    {
        // Serialized aside first: a failing serializer leaves the old type.
        Buffer previous;
        previous.swap(stream.initial_type);
        // The bytes are copied, because the chunk buffer is shared and the next startChunk()
        // empties it.
        stream.initial_type.assign(chunk.begin(), chunk.end());
        try
        {
            updateJournal();
        }
        catch (...)
        {
            stream.initial_type.swap(previous);
            restoreSerializer();
            throw;
        }
    }
}

void Writer::write(uint64_t streamId, std::chrono::nanoseconds timeStamp, const WriteSample& sample)
{
    container();
    Stream& stream = lookUp(streamId);
    // A shortcut for plain copies: the record is put together from prepared pieces without calling
    // the serializer. If no pieces can be made of this sample, the ordinary way below is taken.
    if (stream.copies_in_pieces)
    {
        vexo3::SampleCopyPieces pieces;
        if (vexo3::beginSampleCopyPiecesNs(sample, pieces))
        {
            writeSampleCopy(streamId, timeStamp, sample, pieces);
            stream.has_samples = true;
            updateStaleJournal();
            return;
        }
    }
    Chunk& chunk = startChunk(streamId, timeStamp, chunk_flag_sample);
    // Declared before serialize(), which may leave a large buffer referenced. The read access
    // therefore ends after writeChunk() has returned, and also when either call throws.
    const ReferenceRelease release{chunk};
    stream.sample_serializer->serialize(sample, chunk);
    writeChunk(chunk);
    // Set only after a successful write. From now on a type change becomes a chunk of its own,
    // since earlier samples depend on the old type.
    stream.has_samples = true;
    updateStaleJournal();
}

void Writer::writeSampleCopy(uint64_t streamId, std::chrono::nanoseconds timeStamp,
                             const WriteSample& sample, const vexo3::SampleCopyPieces& pieces)
{
    if (pieces.buffer_size >= Chunk::min_reference_size)
    {
        // As the serializer writes it into the chunk: the buffer by reference.
        Chunk& chunk = startChunk(streamId, timeStamp, chunk_flag_sample);
        const ReferenceRelease release{chunk};
        vexo3::writeSampleCopyHeadAndBuffer(sample, pieces.head, {pieces.buffer, pieces.buffer_size},
                                            chunk);
        if (pieces.tail_size > 0)
        {
            // Appended behind the referenced buffer, so it becomes the third piece of the gathered
            // write.
            chunk.write(pieces.tail, pieces.tail_size);
        }
        writeChunk(chunk);
        return;
    }
    writeJoinedSampleCopy(streamId, timeStamp, &sample, pieces);
}

// Returns false with nothing written if the stream's serializer is not the plain copy or the
// buffer is large enough to be referenced; the caller then has to use the ordinary write.
bool Writer::writePlainSample(uint64_t streamId, std::chrono::nanoseconds timeStamp,
                              const WriteSample::PlainRead& read)
{
    container();
    Stream& stream = lookUp(streamId);
    if (!stream.copies_in_pieces || read.buffer.second >= Chunk::min_reference_size)
    {
        return false;
    }
    vexo3::SampleCopyPieces pieces;
    vexo3::makeSampleCopyPiecesNs(read, pieces);
    writeJoinedSampleCopy(streamId, timeStamp, nullptr, pieces);
    stream.has_samples = true;
    updateStaleJournal();
    return true;
}

// The buffer must be smaller than min_reference_size, which both callers ensure: the local array
// has room for no more. A null sample means there is no read access to end here.
void Writer::writeJoinedSampleCopy(uint64_t streamId, std::chrono::nanoseconds timeStamp,
                                   const WriteSample* sample, const vexo3::SampleCopyPieces& pieces)
{
    // A copied buffer: the record joined here, the read access ended, as
    // the serializer does, then handed to the container as one piece.
    constexpr size_t head_size = sizeof(pieces.head);
    unsigned char joined[head_size + Chunk::min_reference_size + sizeof(pieces.tail)];
    std::memcpy(joined, pieces.head, head_size);
    // An empty buffer may come with a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (pieces.buffer_size > 0)
    {
        std::memcpy(joined + head_size, pieces.buffer, pieces.buffer_size);
    }
    if (sample != nullptr)
    {
        // The bytes are already copied, so the sample is released before the container does any
        // slow writing.
        sample->endBufferRead();
    }
    size_t size = head_size + pieces.buffer_size;
    if (pieces.tail_size > 0)
    {
        std::memcpy(joined + size, pieces.tail, sizeof(pieces.tail));
        size += sizeof(pieces.tail);
    }
    writeBytesChunk(streamId, timeStamp, joined, size, chunk_flag_sample);
}

void Writer::writeBytesChunk(uint64_t streamId, std::chrono::nanoseconds timeStamp,
                             const void* data, size_t size, uint32_t flags)
{
    checkChunkTime(timeStamp);
    updateDeferredJournal();
    bool indexed = false;
    container().writeChunk(static_cast<uint16_t>(streamId), data, static_cast<uint32_t>(size),
                           toFileTime(timeStamp, _target_version), flags, indexed);
    // Noted after the write, so a refused chunk leaves no time behind. Chunks dropped during the
    // write have by then removed their own times from the front.
    noteChunkTime(timeStamp);
}

void Writer::writeTrigger(uint64_t streamId, std::chrono::nanoseconds timeStamp)
{
    container();
    if (_target_version == vexo_2)
    {
        throw std::invalid_argument(
            "Invalid version for WriteTrigger call (VEXO 2 does not support Triggers)");
    }
    // Called only for its exception on an unknown id; a trigger does not count as a sample of the
    // stream.
    lookUp(streamId);
    // No data: the container takes it without the chunk buffer.
    writeBytesChunk(streamId, timeStamp, nullptr, 0, chunk_flag_trigger);
    updateStaleJournal();
}

// There is a single chunk buffer, so the returned reference is good only until the next call.
// finish() also uses it as scratch space for the stream records, with id, time and flags of zero.
Writer::Chunk& Writer::startChunk(uint64_t streamId, std::chrono::nanoseconds timeStamp,
                                  uint32_t flags)
{
    _chunk.clear();
    _chunk.stream_id = streamId;
    _chunk.time_stamp = timeStamp;
    _chunk.flags = flags;
    return _chunk;
}

void Writer::refuseChunkTime() const
{
    // Tested first, because once extensions have begun no time stamp would be accepted.
    if (_extension_mode)
    {
        throw std::runtime_error("Can not add data after GetExtensionStream was used");
    }
    // -999 ns would become 0 us; the container refuses negative times.
    throw std::invalid_argument("invalid timestamp");
}

void Writer::checkChunk(const Chunk& chunk) const
{
    checkChunkTime(chunk.time_stamp);
    // The container takes sizes of 32 bits. Without this test a chunk of 4294967296 bytes would be
    // cut to a size of 0 by the casts that follow.
    if (chunk.getDataSize() > std::numeric_limits<uint32_t>::max())
    {
        throw std::runtime_error("Size of Data is invalid (to big)");
    }
}

void Writer::writeGatheredChunk(const Chunk& chunk)
{
    // The referenced buffer is written where it is.
    Chunk::Piece pieces[Chunk::max_pieces];
    const size_t count = chunk.getPieces(pieces);
    bool indexed = false;
    container().writeChunk(static_cast<uint16_t>(chunk.stream_id), pieces, count,
                           toFileTime(chunk.time_stamp, _target_version), chunk.flags, indexed);
}

void Writer::writeChunk(const Chunk& chunk)
{
    checkChunk(chunk);
    updateDeferredJournal();
    if (chunk.hasReference())
    {
        writeGatheredChunk(chunk);
    }
    else
    {
        bool indexed = false;
        container().writeChunk(static_cast<uint16_t>(chunk.stream_id), chunk.data(),
                               static_cast<uint32_t>(chunk.size()),
                               toFileTime(chunk.time_stamp, _target_version), chunk.flags,
                               indexed);
    }
    noteChunkTime(chunk.time_stamp);
}

void Writer::noteChunkTime(std::chrono::nanoseconds timeStamp)
{
    // With a history the time of each kept chunk is needed, since any of them can become the
    // oldest. Without one the first written time stays the answer, and nothing more has to be
    // stored.
    if (_history_active)
    {
        _history_chunk_times.push_back(timeStamp);
    }
    else if (!_first_chunk_time)
    {
        _first_chunk_time = timeStamp;
    }
}

void Writer::onChunkDropped(uint64_t, uint16_t streamId, uint16_t flags, int64_t)
{
    // Dropped oldest first, while the next chunk is written.
    if (!_history_chunk_times.empty())
    {
        // One time is pushed per written chunk and one is removed per dropped chunk, so the front
        // stays the time of the oldest chunk still kept.
        _history_chunk_times.pop_front();
    }
    if ((flags & chunk_flag_stream_type) == 0 || streamId == 0 || streamId >= _streams.size())
    {
        return;
    }
    Stream& stream = _streams[streamId];
    if (stream.pending_type_chunks.empty())
    {
        return;
    }
    // The samples left behind a dropped type chunk still need its type. With initial type v1 and
    // pending r0 and r1, dropping r0's chunk makes r0 the initial type and leaves r1 pending.
    stream.initial_type.swap(stream.pending_type_chunks.front());
    stream.pending_type_chunks.pop_front();
    // Within the container's write: the journal follows when it returned.
    _journal_stale = true;
}

void Writer::quitHistory()
{
    container().quitHistory();
    _history_active = false;
    // Nothing is dropped any more.
    if (!_history_chunk_times.empty())
    {
        // The oldest kept chunk is now the first one for good. If nothing is kept, the value stays
        // unset.
        _first_chunk_time = _history_chunk_times.front();
    }
    _history_chunk_times.clear();
    for (Stream& stream : _streams)
    {
        // These copies only served chunks that might be dropped.
        stream.pending_type_chunks.clear();
    }
    updateJournal();
}

// Gives the oldest chunk still kept while a history runs, otherwise the first one written, and no
// value before any chunk. It does not need the container, so it also works after finish().
std::optional<std::chrono::nanoseconds> Writer::getFirstChunkTime() const
{
    if (_history_active && !_history_chunk_times.empty())
    {
        return _history_chunk_times.front();
    }
    return _first_chunk_time;
}

std::shared_ptr<OutputStream> Writer::getExtensionStream(const std::string& name,
                                                         uint32_t firstIdentifier,
                                                         uint32_t secondIdentifier,
                                                         uint32_t thirdIdentifier)
{
    CompatIndexedFileWriter& writer = container();
    // The weak pointer expires when the caller lets go of the previous stream, so that must happen
    // before the next one is requested.
    if (!_extension_stream.expired())
    {
        throw std::runtime_error("there can only be one extension stream at a time.");
    }
    // The container's refusals, before the first call ends the chunks.
    if (name.size() > ifhd::v201_v301::max_extension_name_length)
    {
        throw std::invalid_argument("invalid argument");
    }
    if (name == ifhd::v201_v301::guid_extension_name)
    {
        throw std::invalid_argument("The GUID extension is not publicly writeable");
    }
    if (!_extension_mode)
    {
        // The first call ends the recording of chunks: the cache is emptied, the ring is given up,
        // and the end of the data is fixed at the end of the file. Later calls only append.
        writer.stopAndFlushCache();
        // The ring's write position lies among the kept chunks; appending
        // puts the end of the data behind all of them.
        if (_history_active)
        {
            quitHistory();
        }
        utils5ext::File& file = writer.GetFileHandle();
        writer.setExtensionDataEnd(file.setFilePos(0, utils5ext::File::FP_End));
        _extension_mode = true;
    }
    // The extension is created empty; the stream made next receives its header.
    writer.appendExtension(name.c_str(), nullptr, 0, secondIdentifier, thirdIdentifier, 0,
                           firstIdentifier);
    auto stream = std::make_shared<ExtensionStream>(_container, writer.GetLastExtensionHeader());
    _extension_stream = stream;
    return stream;
}

void Writer::setFileDescription(const std::string& text)
{
    container().setDescription(text);
}

void Writer::flush()
{
    container().flush();
    // Flushed chunks may belong to streams whose journal entry was deferred, so the journal must
    // catch up here too.
    if (_journal_stale || _journal_deferred)
    {
        updateJournal();
    }
}

// Used by both the journal and finish(), which is why recovered stream records can equal finished
// ones. Target 2 has two id blocks followed by the type bytes. The others have the type bytes, a
// length and the serializer id.
void Writer::appendAdditionalInfo(const Stream& stream, Buffer& info) const
{
    const std::string serializer_id = stream.sample_serializer->getId();
    if (_target_version == vexo_2)
    {
        appendIdBlock(info, serializer_id);
        appendIdBlock(info, stream.vexo2_type_id);
        info.insert(info.end(), stream.initial_type.begin(), stream.initial_type.end());
    }
    else
    {
        info.insert(info.end(), stream.initial_type.begin(), stream.initial_type.end());
        // The length counts the terminating zero, which is written too: "can.cid" has 7
        // characters, so 8 is stored and 8 bytes follow.
        info << static_cast<uint32_t>(serializer_id.size() + 1);
        info.write(serializer_id.c_str(), serializer_id.size() + 1);
    }
}

void Writer::writeStreamRecords(CompatIndexedFileWriter& writer)
{
    // Starts at 1 because entry 0 is only a placeholder. createStream has kept the ids within the
    // container's limit.
    for (uint64_t id = 1; id < _streams.size(); ++id)
    {
        const Stream& stream = _streams[id];
        const auto stream_id = static_cast<uint16_t>(id);
        writer.setStreamName(stream_id, stream.name.c_str());
        Buffer& info = startChunk(0, std::chrono::nanoseconds(0), 0);
        appendAdditionalInfo(stream, info);
        if (info.size() > std::numeric_limits<uint32_t>::max())
        {
            throw std::runtime_error("Size of Data is invalid (to big)");
        }
        writer.setAdditionalStreamInfo(stream_id, info.data(), static_cast<uint32_t>(info.size()),
                                       false);
    }
}

// May be called again: the second call finds no container and does nothing.
void Writer::finish()
{
    if (!_container)
    {
        return;
    }
    // Finished whatever happens: extension streams handed out lose the
    // container with the last reference, here.
    const std::shared_ptr<CompatIndexedFileWriter> writer = std::move(_container);
    _container.reset();
    try
    {
        // The container is passed in, since container() already throws at this point.
        writeStreamRecords(*writer);
    }
    catch (...)
    {
        try
        {
            // The file is closed even if its records failed, and the first error is the one
            // reported. The journal is not removed on this path, so the stream records can still
            // be recovered from it.
            writer->close();
        }
        catch (...)
        {
        }
        throw;
    }
    writer->close();
    // The journal recovers the file until the file itself is on the disk.
    syncFinishedFile(_file_path);
    removeJournal(_journal_path);
}

} // namespace vexo_file
