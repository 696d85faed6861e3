// The DAT file layer writer: writes the streams, stream types, samples and
// triggers of one DAT file through the container writer, in the older
// format (target 2) or the newer one with microsecond (3) or nanosecond (4)
// time stamps, and stores each stream's name, initial type and sample
// serializer id in its stream record when the file is finished.
//
//   vexo_file::Writer writer(name, history, serializers, 4, 0, 0, 0, 2);
//   const uint64_t id = writer.createStream("video", type, serializer);
//   writer.write(id, time, sample);
//   writer.flush();   // once per batch of items: they are in the file now
//   writer.finish();  // stream records, indexes, close; reports failures
#ifndef VEXO_FILE_WRITER_H
#define VEXO_FILE_WRITER_H

#include <vexo_file/compat_indexed_file_writer.h>
#include <vexo_file/registries.h>
#include <vexo_file/serializers.h>
#include <vexo_file/stream_item.h>
#include <vexo_file/streams.h>
#include <vexo_file/vexo3/sample_copy_serializer.h>
#include <vexo_file/write_sample.h>
#include <vexo_file/writer_finished.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vexo_file
{

class Writer : private ifhd::v201_v301::IndexedFileWriter::ChunkDroppedCallback
{
public:
    enum TargetVEXOVersion : uint32_t
    {
        /// Older format, microseconds; no stream-type changes or triggers.
        vexo_2 = 2,
        /// Newer format, microseconds.
        vexo_3 = 3,
        /// Newer format, nanoseconds.
        vexo_4 = 4
    };

    /// Chunk flags of the items.
    static constexpr uint32_t chunk_flag_sample = 0;
    static constexpr uint32_t chunk_flag_stream_type = 8;
    static constexpr uint32_t chunk_flag_trigger = 16;

    /// Appends what is written to its bytes.
    class Buffer : public OutputStream, public std::vector<uint8_t>
    {
    public:
        void write(const void* data, size_t size) override;
    };

    /// One chunk: its bytes are the chunk's data, and a sample's buffer of
    /// min_reference_size bytes or more that writeSampleBuffer took by
    /// reference, at the place it was written, with the sample's read
    /// access held open until releaseReference. Smaller buffers and all
    /// other writes are copied.
    class Chunk : public Buffer
    {
    public:
        using Piece = ifhd::v201_v301::IndexedFileWriter::ChunkPiece;
        static constexpr size_t min_reference_size = min_sample_buffer_reference;
        static constexpr size_t max_pieces = 3;

        Chunk() = default;
        /// A copy would hold the read access twice.
        Chunk(const Chunk&) = delete;
        Chunk& operator=(const Chunk&) = delete;
        ~Chunk() override { releaseReference(); }

        /// The first buffer of a chunk of at least min_reference_size bytes
        /// is taken by reference; any other is copied.
        bool writeSampleBuffer(const WriteSample& sample, const void* data, size_t size) override;
        bool hasReference() const { return _held != nullptr; }
        /// Bytes of the chunk's data, copied and referenced.
        uint64_t getDataSize() const { return size() + _reference_size; }
        /// The data as pieces (before the reference, the reference, behind
        /// it); the count. Only while the size fits 32 bits.
        size_t getPieces(Piece (&pieces)[max_pieces]) const;
        /// Ends the read access a reference holds and drops the reference.
        void releaseReference() noexcept
        {
            if (_held != nullptr)
            {
                endHeldRead();
            }
        }

        uint64_t stream_id = 0;
        std::chrono::nanoseconds time_stamp{0};
        uint32_t flags = 0;

    private:
        void endHeldRead() noexcept;

        const WriteSample* _held = nullptr;
        const void* _reference = nullptr;
        size_t _reference_size = 0;
        /// How many of the copied bytes come before the reference.
        size_t _reference_at = 0;
    };

    struct Stream
    {
        std::string name;
        Buffer initial_type;
        std::string vexo2_type_id;
        std::shared_ptr<SampleSerializer> sample_serializer;
        /// The type the sample serializer was told last.
        std::shared_ptr<const StreamType> serializer_type;
        /// Type chunks written while the history was active, oldest first.
        std::deque<Buffer> pending_type_chunks;
        bool has_samples = false;
        /// The serializer is the plain nanosecond copy: the writer lays out
        /// its records itself (writeSampleCopy).
        bool copies_in_pieces = false;
    };

    /// How createStream brings the journal up to date.
    enum class JournalUpdate
    {
        /// Rewritten before the call returns; a failure takes the stream back.
        now,
        /// Rewritten once for all such changes, before the next chunk is
        /// handed to the container, at the next flush, quitHistory or
        /// change that rewrites it; a failure there fails that call and
        /// the journal is tried again at the next one.
        deferred
    };

    /// Creates @p fileName. A @p historyDuration above 0 keeps only that
    /// long a history until quitHistory. @p cacheSize 0 is the container's
    /// default; @p flushThreshold, @p maxWriteSize and @p flags go to the
    /// container's create unchanged. std::invalid_argument "invalid
    /// argument" for a target other than 2, 3 and 4. The journal
    /// @p fileName + ".journal" (journal.h) is written here, with
    /// @p userData (setUserData), and kept up to date until finish removes
    /// it; a journal that cannot be written fails the call that changed it
    /// (see docs/dat_file_layer.md).
    Writer(const std::string& fileName, std::chrono::nanoseconds historyDuration,
           StreamTypeSerializers streamTypeSerializers, TargetVEXOVersion targetVersion,
           uint64_t cacheSize, uint64_t flushThreshold, uint64_t maxWriteSize, uint32_t flags,
           std::vector<uint8_t> userData = {});
    /// Finishes an unfinished file; failures are swallowed, so call finish.
    ~Writer() override;

    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    /// Ids 1, 2, 3 ... in creation order. Names of 1 to 227 characters
    /// (std::invalid_argument "invalid argument"), at most 512 streams
    /// (std::invalid_argument "invalid stream id"); nothing is added when
    /// the type cannot be serialized.
    uint64_t createStream(const std::string& name, const StreamType& type,
                          const std::shared_ptr<SampleSerializer>& serializer,
                          JournalUpdate journalUpdate = JournalUpdate::now);
    /// A type change chunk once the stream has samples; before that the new
    /// initial type. Either way the stream's sample serializer is told the
    /// type first (setStreamType), so that the samples after it are written
    /// in it; a type it refuses is not written and the old one stays. std::out_of_range "invalid stream id" for an id that
    /// names no stream (0 included).
    void write(uint64_t streamId, std::chrono::nanoseconds timeStamp, const StreamType& type);
    void write(uint64_t streamId, std::chrono::nanoseconds timeStamp, const WriteSample& sample);
    /// write of a sample that has no information and whose fields and
    /// buffer @p read holds, as WriteSample::beginPlainRead gives them, the
    /// buffer's bytes readable without a read access: true. False, with
    /// nothing written, where the stream's serializer is not the plain
    /// nanosecond copy or the buffer would be taken by reference: write
    /// takes the sample then. The errors of write.
    bool writePlainSample(uint64_t streamId, std::chrono::nanoseconds timeStamp,
                          const WriteSample::PlainRead& read);
    /// std::out_of_range "invalid stream id" for an id that names no stream.
    void writeTrigger(uint64_t streamId, std::chrono::nanoseconds timeStamp);

    /// Ends the history: what it kept becomes the beginning of the file.
    void quitHistory();
    /// The time of the first chunk in the file: while a history runs the
    /// oldest one its ring still holds, afterwards the oldest one it kept.
    /// Empty before the first chunk.
    std::optional<std::chrono::nanoseconds> getFirstChunkTime() const;
    /// A stream that writes a new extension's data into the file, behind the
    /// chunk data; from the first call on no chunk can be written. A history
    /// still active ends here (its kept chunks would be overwritten).
    std::shared_ptr<OutputStream> getExtensionStream(const std::string& name,
                                                     uint32_t firstIdentifier,
                                                     uint32_t secondIdentifier,
                                                     uint32_t thirdIdentifier);
    void setFileDescription(const std::string& text);

    /// A byte block of the caller's that the journal keeps (the recording
    /// file: its target name); recover() hands it back. At first the
    /// constructor's, empty by default.
    void setUserData(const std::vector<uint8_t>& data);
    const std::vector<uint8_t>& getUserData() const;

    /// The container batches the chunks of a synchronous file: call this
    /// whenever the items written so far must be in the file (the recording
    /// file: once per drain of its queue). Finishing flushes too.
    void flush();

    /// Writes the stream records and closes the file, once; a later call
    /// does nothing. Failures are thrown, and the writer is finished all the
    /// same. Every other operation then fails with WriterFinished (a
    /// std::logic_error "writer is finished"). The journal is removed once
    /// the file is finished without failure and its data is on the disk
    /// (syncFinishedFile).
    void finish();

private:
    void onChunkDropped(uint64_t chunkNumber, uint16_t streamId, uint16_t flags,
                        int64_t timeStamp) override;

    CompatIndexedFileWriter& container() const;
    Stream& lookUp(uint64_t streamId);
    /// The reused chunk buffer, emptied, for a new chunk.
    Chunk& startChunk(uint64_t streamId, std::chrono::nanoseconds timeStamp, uint32_t flags);
    /// The writer's own refusals of a chunk.
    void checkChunk(const Chunk& chunk) const;
    /// Those of any chunk at @p timeStamp, whatever its data. Asked per
    /// chunk: inline.
    void checkChunkTime(std::chrono::nanoseconds timeStamp) const
    {
        if (_extension_mode || timeStamp.count() < 0)
        {
            refuseChunkTime();
        }
    }
    /// What checkChunkTime found.
    [[noreturn]] void refuseChunkTime() const;
    /// A chunk at @p timeStamp is in the container: the history's times or
    /// the file's first time.
    void noteChunkTime(std::chrono::nanoseconds timeStamp);
    void writeChunk(const Chunk& chunk);
    /// A chunk of @p size bytes at @p data (none for a trigger), outside
    /// the chunk buffer: its time's checks, the journal, the container.
    void writeBytesChunk(uint64_t streamId, std::chrono::nanoseconds timeStamp, const void* data,
                         size_t size, uint32_t flags);
    /// writeChunk of a chunk that holds a reference.
    void writeGatheredChunk(const Chunk& chunk);
    /// write of a sample whose record @p pieces holds, its buffer open for
    /// reading: the serializer's chunk, without its calls; a copied buffer
    /// is joined on the stack instead of in the chunk buffer.
    void writeSampleCopy(uint64_t streamId, std::chrono::nanoseconds timeStamp,
                         const WriteSample& sample, const vexo3::SampleCopyPieces& pieces);
    /// Its way for a copied buffer; @p sample, when not null, ends the read
    /// access once the buffer is copied.
    void writeJoinedSampleCopy(uint64_t streamId, std::chrono::nanoseconds timeStamp,
                               const WriteSample* sample, const vexo3::SampleCopyPieces& pieces);
    /// Appends the stream's additional information to @p info.
    void appendAdditionalInfo(const Stream& stream, Buffer& info) const;
    /// Rewrites the journal beside the file unless it holds these bytes
    /// already; a failure leaves it stale.
    void updateJournal();
    /// Rewrites a journal that a dropped chunk or a failure left stale.
    void updateStaleJournal()
    {
        if (_journal_stale)
        {
            updateJournal();
        }
    }
    /// Before a chunk goes to the container: a deferred journal names its
    /// stream first.
    void updateDeferredJournal()
    {
        if (_journal_deferred)
        {
            updateJournal();
        }
    }
    void writeStreamRecords(CompatIndexedFileWriter& writer);

    std::shared_ptr<CompatIndexedFileWriter> _container;
    StreamTypeSerializers _stream_type_serializers;
    TargetVEXOVersion _target_version;
    bool _history_active;
    bool _extension_mode = false;
    std::vector<Stream> _streams;
    std::weak_ptr<OutputStream> _extension_stream;
    /// One buffer for every chunk and stream record, so that its memory is
    /// taken once.
    Chunk _chunk;
    std::string _file_path;
    std::string _journal_path;
    std::vector<uint8_t> _user_data;
    bool _journal_stale = false;
    /// A deferred createStream is not in the journal yet.
    bool _journal_deferred = false;
    /// The bytes of the journal on disk.
    std::vector<uint8_t> _journal_bytes;
    /// The times of the chunks the history ring holds, oldest first.
    std::deque<std::chrono::nanoseconds> _history_chunk_times;
    std::optional<std::chrono::nanoseconds> _first_chunk_time;
};

} // namespace vexo_file

#endif // VEXO_FILE_WRITER_H
