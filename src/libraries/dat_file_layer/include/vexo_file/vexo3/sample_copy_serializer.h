// The newer format's sample copy serializers: a payload of the time stamp,
// the flags, the buffer size and the buffer byte for byte, then the sample
// information block when flag bit 8 is set and, in the Ns form, the
// substream id when flag bit 9 is set. Bit 9 of the sample's own flags is
// never written: only a substream id that follows sets it.
//
// SampleCopySerializer stores microseconds (divided toward zero) and never
// a substream id; SampleCopySerializerNs stores nanoseconds and a non-zero
// substream id. Both deserializers read either trailing field. The classes
// hold no state; their factories are sample_serializer_factory and
// sample_deserializer_factory over them.
#ifndef VEXO_FILE_VEXO3_SAMPLE_COPY_SERIALIZER_H
#define VEXO_FILE_VEXO3_SAMPLE_COPY_SERIALIZER_H

#include <vexo_file/serializers.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

namespace vexo_file
{
namespace vexo3
{

/// Flag bit 8: a sample information block follows the buffer.
constexpr uint32_t sample_flag_has_info = 0x100;
/// Flag bit 9: a substream id ends the payload.
constexpr uint32_t sample_flag_has_sub_stream_id = 0x200;

/// The fixed part of a copy record: time stamp, flags and buffer size.
constexpr size_t sample_copy_head_size = sizeof(int64_t) + sizeof(uint32_t) + sizeof(uint64_t);

/// The fixed part of a copy record into @p head: the time stamp of
/// @p time_ns nanoseconds in microseconds (divided toward zero) or in
/// nanoseconds, the @p flags as they are stored and the buffer size.
inline void makeSampleCopyHead(unsigned char* head, int64_t time_ns, bool nanoseconds, uint32_t flags,
                               uint64_t buffer_size)
{
    const int64_t time_stamp = nanoseconds ? time_ns : time_ns / 1000;
    std::memcpy(head, &time_stamp, sizeof(time_stamp));
    std::memcpy(head + sizeof(time_stamp), &flags, sizeof(flags));
    std::memcpy(head + sizeof(time_stamp) + sizeof(flags), &buffer_size, sizeof(buffer_size));
}

/// The flags of a copy record: the sample's @p flags without the two that
/// the record owns, each set again where @p has_info or a non-zero
/// @p sub_stream_id asks for it.
inline uint32_t sampleCopyFlags(uint32_t flags, bool has_info, uint32_t sub_stream_id)
{
    flags &= ~(sample_flag_has_info | sample_flag_has_sub_stream_id);
    if (has_info)
    {
        flags |= sample_flag_has_info;
    }
    if (sub_stream_id != 0)
    {
        flags |= sample_flag_has_sub_stream_id;
    }
    return flags;
}

/// Writes a copy record's @p head and then @p sample's @p buffer, open for
/// reading, to @p stream: a buffer of min_sample_buffer_reference bytes or
/// more through writeSampleBuffer, a smaller one copied. The read access
/// ends here, on every way out, unless the stream took the buffer by
/// reference.
void writeSampleCopyHeadAndBuffer(const WriteSample& sample, const unsigned char* head,
                                  const std::pair<const void*, size_t>& buffer, OutputStream& stream);

/// SampleCopySerializerNs's record of a sample without information, in
/// the pieces it is made of, for a writer that hands them on as they are:
/// the head, the sample's buffer and the substream id that may end it.
struct SampleCopyPieces
{
    unsigned char head[sample_copy_head_size];
    const void* buffer = nullptr;
    size_t buffer_size = 0;
    /// The substream id's bytes; tail_size 0 without one.
    unsigned char tail[sizeof(uint32_t)];
    size_t tail_size = 0;
};

/// The pieces of SampleCopySerializerNs's record of @p sample, read in one
/// beginPlainRead or else as its serialize reads them. True with the
/// buffer open for reading: the caller
/// ends that access (endBufferRead) once it no longer reads the pieces.
/// False, with nothing asked but whether it has information, for a sample
/// with information: serialize writes that one.
bool beginSampleCopyPiecesNs(const WriteSample& sample, SampleCopyPieces& pieces);
/// The pieces of the record of a sample without information whose fields
/// and buffer @p read holds.
void makeSampleCopyPiecesNs(const WriteSample::PlainRead& read, SampleCopyPieces& pieces);

class SampleCopySerializer : public SampleSerializer
{
public:
    static constexpr const char* class_id = "sample_copy_serialization.serialization.vexo.cid";

    std::string getId() const override;
    void setStreamType(const StreamType& type) override;
    void serialize(const WriteSample& sample, OutputStream& stream) override;
};

class SampleCopySerializerNs : public SampleSerializer
{
public:
    static constexpr const char* class_id = "sample_copy_serialization_ns.serialization.vexo.cid";

    std::string getId() const override;
    void setStreamType(const StreamType& type) override;
    void serialize(const WriteSample& sample, OutputStream& stream) override;
};

/// Sizes are checked before anything is allocated: std::runtime_error "not
/// enough data" with the stream not advanced when the buffer size, together
/// with the trailing fields the flags announce, exceeds the bytes left; a
/// wrong information length fails at the start of the block (see
/// deserializeSampleInfo), after the buffer has been filled. A microsecond
/// time stamp that does not fit nanoseconds fails with std::runtime_error
/// "time stamp out of range", the stream not advanced.
class SampleCopyDeserializer : public SampleDeserializer
{
public:
    static constexpr const char* class_id = SampleCopySerializer::class_id;

    void setStreamType(const StreamType& type) override;
    void deserialize(ReadSample& sample, InputStream& stream) override;
};

class SampleCopyDeserializerNs : public SampleDeserializer
{
public:
    static constexpr const char* class_id = SampleCopySerializerNs::class_id;

    void setStreamType(const StreamType& type) override;
    void deserialize(ReadSample& sample, InputStream& stream) override;
};

} // namespace vexo3
} // namespace vexo_file

#endif // VEXO_FILE_VEXO3_SAMPLE_COPY_SERIALIZER_H
