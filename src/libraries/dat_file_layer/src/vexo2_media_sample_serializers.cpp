/*
 * Converts samples to and from the VEXO2 media sample payload: a 17-byte header, the data and,
 * depending on the version, sample information and a log trace marker. When the codec factory made
 * from the stream type is valid, the data is transformed between its deserialized and serialized
 * forms; otherwise the bytes pass unchanged. setStreamType therefore has to come before the
 * samples it applies to. Readers check the sizes claimed in the header before they touch the
 * sample. The indexed data variant has no codec step and carries a substream id in front of its
 * data.
 */
#include <vexo_file/vexo2/media_sample_serializers.h>

#include "codec_result_text.h"
#include "payload_checks.h"
#include "sample_buffer_guards.h"
#include "vexo2_support.h"

#include <ddl/serialization/serialization_functions.h>

#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

namespace vexo_file
{
namespace vexo2
{

namespace
{

constexpr uint8_t written_version = 4;
// Version, size, time stamp and flags.
constexpr size_t media_sample_header_size = 17;
constexpr uint8_t first_version_with_info = 3;
constexpr uint8_t first_version_with_log_trace = 4;

// Chooses between transforming and plain copying, in the serializer as well as in the
// deserializer.
bool isValid(const ddl::CodecFactory& factory)
{
    return ku_util::result::isOk(factory.isValid());
}

// Turns a failed codec result into std::runtime_error with the codec's own text.
void check(const ddl::Result& result)
{
    if (ku_util::result::isFailed(result))
    {
        throw std::runtime_error(detail::codecResultText(result));
    }
}

// The smallest tail after the data: the information count and the marker.
uint64_t minimalTail(uint8_t version)
{
    // Version 2 gives 0 bytes, version 3 gives 4 and version 4 gives 5.
    return (version >= first_version_with_info ? sizeof(uint32_t) : 0) +
           (version >= first_version_with_log_trace ? sizeof(uint8_t) : 0);
}

std::chrono::nanoseconds fromMicroseconds(uint64_t microseconds)
{
    // Multiplied as unsigned so that overflow wraps and is not undefined. A stored -1 arrives as
    // 2^64 - 1 and wraps to -1000 nanoseconds.
    return std::chrono::nanoseconds(static_cast<int64_t>(microseconds * 1000u));
}

} // namespace

struct VexoCoreMediaSampleSerializer::Implementation
{
    ddl::CodecFactory factory;
};

VexoCoreMediaSampleSerializer::VexoCoreMediaSampleSerializer()
    : _implementation(std::make_unique<Implementation>())
{
}

VexoCoreMediaSampleSerializer::~VexoCoreMediaSampleSerializer() = default;

std::string VexoCoreMediaSampleSerializer::getId() const
{
    return class_id;
}

void VexoCoreMediaSampleSerializer::setStreamType(const StreamType& type)
{
    _implementation->factory = create_codec_factory_from_stream_type(type);
}

void VexoCoreMediaSampleSerializer::serialize(const WriteSample& sample, OutputStream& stream)
{
    // Held to the end of the function, because without a codec the data pointer still points into
    // the sample's buffer when it is written.
    const detail::BufferReadGuard buffer(sample);
    const void* data = buffer.data();
    size_t size = buffer.size();
    std::vector<uint8_t> converted;
    const ddl::CodecFactory& factory = _implementation->factory;
    if (isValid(factory))
    {
        const ddl::Decoder decoder = factory.makeDecoderFor(data, size, ddl::deserialized);
        check(decoder.isValid());
        // The decoder tells the size of the serialized form, which can differ from that of the
        // sample's buffer; the header has to carry this new size.
        converted.resize(decoder.getBufferSize(ddl::serialized));
        ddl::Codec codec =
            decoder.makeCodecFor(converted.data(), converted.size(), ddl::serialized);
        check(ddl::serialization::transform(decoder, codec));
        data = converted.data();
        size = converted.size();
    }
    // Tested after the conversion, on the size that is really stored, and before the first byte
    // goes out.
    if (size > std::numeric_limits<uint32_t>::max())
    {
        throw std::length_error("sample too large");
    }

    // The format keeps microseconds. Division cuts towards zero: 1999 ns becomes 1 and -1999 ns
    // becomes -1.
    const int64_t microseconds = sample.getTimeStamp().count() / 1000;
    stream << written_version << static_cast<uint32_t>(size) << microseconds << sample.getFlags();
    stream.write(data, size);
    // Version 4 promises both fields, so they are written even though they are empty; the sample's
    // own information items are not stored in this format.
    const uint32_t info_count = 0;
    const uint8_t log_trace = 0;
    stream << info_count << log_trace;
}

struct VexoCoreMediaSampleDeserializer::Implementation
{
    ddl::CodecFactory factory;
};

VexoCoreMediaSampleDeserializer::VexoCoreMediaSampleDeserializer()
    : _implementation(std::make_unique<Implementation>())
{
}

VexoCoreMediaSampleDeserializer::~VexoCoreMediaSampleDeserializer() = default;

void VexoCoreMediaSampleDeserializer::setStreamType(const StreamType& type)
{
    _implementation->factory = create_codec_factory_from_stream_type(type);
}

void VexoCoreMediaSampleDeserializer::deserialize(ReadSample& sample, InputStream& stream)
{
    uint8_t header[media_sample_header_size];
    // If the stream can peek, a payload that is too short is refused before any of it is consumed.
    if (stream.peek(header, sizeof(header)))
    {
        const uint8_t version = header[0];
        const auto size = detail::headerValue<uint32_t>(header, 1);
        // Summed in 64 bits, since a size near 2^32 plus header and tail would wrap in 32. A
        // version 4 payload with 100 data bytes needs at least 17 + 100 + 5 = 122.
        detail::requireBytes(stream, sizeof(header) + uint64_t{size} + minimalTail(version));
    }
    uint8_t version = 0;
    uint32_t size = 0;
    uint64_t microseconds = 0;
    uint32_t flags = 0;
    stream >> version >> size >> microseconds >> flags;
    // Repeated without the header for streams that cannot peek; it comes before the sample's first
    // change.
    detail::requireBytes(stream, uint64_t{size} + minimalTail(version));
    sample.setTimeStamp(fromMicroseconds(microseconds));
    sample.setFlags(flags);

    // With no data the sample is not asked for a buffer at all, but the tail below is still read.
    if (size != 0)
    {
        const ddl::CodecFactory& factory = _implementation->factory;
        if (isValid(factory))
        {
            // The stored form is read completely first, as the decoder needs it to work out how
            // large the sample's buffer must be.
            const std::vector<uint8_t> stored = detail::readBytes(stream, size);
            const ddl::Decoder decoder =
                factory.makeDecoderFor(stored.data(), stored.size(), ddl::serialized);
            check(decoder.isValid());
            const size_t target_size = decoder.getBufferSize(ddl::deserialized);
            const detail::BufferWriteGuard target(sample, target_size);
            ddl::Codec codec = decoder.makeCodecFor(target.data(), target_size, ddl::deserialized);
            check(ddl::serialization::transform(decoder, codec));
        }
        else if (stream.getBytesLeft() != InputStream::unknown_size)
        {
            // The size has been checked against the bytes left, so the data goes straight into the
            // sample without a second copy.
            const detail::BufferWriteGuard target(sample, size);
            stream.read(target.data(), size);
        }
        else
        {
            // The claimed size cannot be checked beforehand here, so the bytes are fetched before
            // the sample is asked for a buffer of that size.
            const std::vector<uint8_t> stored = detail::readBytes(stream, size);
            const detail::BufferWriteGuard target(sample, size);
            // An empty buffer may have no address to copy to.
            if (size != 0)
            {
                std::memcpy(target.data(), stored.data(), size);
            }
        }
    }

    // The tail is read in the order in which it is stored, information before log trace; older
    // versions end earlier.
    if (version >= first_version_with_info)
    {
        deserializeMediaSampleInfo(sample, stream);
    }
    if (version >= first_version_with_log_trace)
    {
        deserializeMediaSampleLogTrace(sample, stream);
    }
}

// The data is passed on as stored, so the stream type is not needed.
void IndexedDataMediaSampleDeserializer::setStreamType(const StreamType&) {}

void IndexedDataMediaSampleDeserializer::deserialize(ReadSample& sample, InputStream& stream)
{
    // The size counts the substream id before the data; @p ahead are the
    // header bytes still in the stream.
    auto checkSize = [&stream](uint32_t size, uint64_t ahead)
    {
        // Sizes 1 to 3 cannot hold the 4-byte id. Letting them through would make the subtraction
        // for the data size wrap to almost 2^32.
        if (size != 0 && size < sizeof(uint32_t))
        {
            detail::throwNotEnoughData();
        }
        detail::requireBytes(stream, ahead + size);
    };
    uint8_t header[media_sample_header_size];
    if (stream.peek(header, sizeof(header)))
    {
        checkSize(detail::headerValue<uint32_t>(header, 1), sizeof(header));
    }
    uint8_t version = 0;
    uint32_t size = 0;
    uint64_t microseconds = 0;
    uint32_t flags = 0;
    stream >> version >> size >> microseconds >> flags;
    // The header is already consumed, so nothing lies ahead of the counted bytes.
    checkSize(size, 0);
    sample.setTimeStamp(fromMicroseconds(microseconds));
    sample.setFlags(flags);
    if (size == 0)
    {
        // Size 0 means that not even an id is stored; the sample keeps its substream id and
        // buffer.
        return;
    }
    uint32_t sub_stream_id = 0;
    stream >> sub_stream_id;
    sample.setSubStreamId(sub_stream_id);
    // A size of 12 leaves 8 data bytes; a size of 4 gives an id with an empty buffer.
    const uint32_t data_size = size - sizeof(uint32_t);
    if (stream.getBytesLeft() != InputStream::unknown_size)
    {
        const detail::BufferWriteGuard target(sample, data_size);
        stream.read(target.data(), data_size);
    }
    else
    {
        const std::vector<uint8_t> stored = detail::readBytes(stream, data_size);
        const detail::BufferWriteGuard target(sample, data_size);
        // An empty buffer may have no address to copy to.
        if (data_size != 0)
        {
            std::memcpy(target.data(), stored.data(), data_size);
        }
    }
}

} // namespace vexo2
} // namespace vexo_file
