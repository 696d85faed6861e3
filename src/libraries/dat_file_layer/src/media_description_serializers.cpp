#include <vexo_file/vexo3/media_description_serializers.h>

#include <vexo_file/vexo3/sample_info.h>

#include "codec_result_text.h"
#include "payload_checks.h"
#include "sample_buffer_guards.h"

#include <ddl/codec/codec_factory.h>
#include <ddl/serialization/serialization_functions.h>

#include <stdexcept>
#include <vector>

namespace vexo_file
{
namespace vexo3
{

namespace
{

constexpr uint32_t sample_info_flag = 0x100;
// Time stamp, flags and size.
constexpr size_t payload_header_size = 20;
// Layout version and length of the information block.
constexpr size_t info_block_header_size = 5;

enum class TimeUnit
{
    microseconds,
    nanoseconds
};

ddl::CodecFactory makeFactory(const PropertyStreamType& type)
{
    const std::string struct_name = type.getProperty("md_struct").second;
    const std::string definitions = type.getProperty("md_definitions").second;
    ddl::CodecFactory factory(struct_name.c_str(), definitions.c_str());
    return factory;
}

void checkFactory(const ddl::CodecFactory& factory)
{
    if (ku_util::result::isFailed(factory.isValid()))
    {
        throw std::runtime_error("error parsing ddl: " +
                                 detail::codecResultText(factory.isValid()));
    }
}

} // namespace

class MediaDescriptionSerializerImplementation
{
public:
    void setStreamType(const StreamType& type)
    {
        const auto& property_type = dynamic_cast<const PropertyStreamType&>(type);
        std::pair<std::string, std::string> serialized;
        bool has_serialized = true;
        try
        {
            serialized = property_type.getProperty("md_data_serialized");
        }
        catch (const std::runtime_error&)
        {
            has_serialized = false;
        }
        if (has_serialized && serialized.second == "true")
        {
            throw std::runtime_error(
                "data is already serialized, use sample copy serialization instead");
        }
        // A refused description leaves the one in force.
        ddl::CodecFactory factory = makeFactory(property_type);
        checkFactory(factory);
        _factory = std::move(factory);
    }

    void serialize(const WriteSample& sample, OutputStream& stream, TimeUnit unit) const
    {
        const bool has_info = hasSampleInfo(sample);
        const uint32_t flags =
            (sample.getFlags() & ~sample_info_flag) | (has_info ? sample_info_flag : 0);
        const int64_t nanoseconds = sample.getTimeStamp().count();
        const int64_t time_stamp =
            unit == TimeUnit::microseconds ? nanoseconds / 1000 : nanoseconds;
        stream << time_stamp << flags;
        {
            const detail::BufferReadGuard buffer(sample);
            // The transformation's outcome is not checked: what the codec
            // could not fill stays zero.
            const ddl::Decoder decoder =
                _factory.makeDecoderFor(buffer.data(), buffer.size(), ddl::deserialized);
            std::vector<uint8_t> converted(decoder.getBufferSize(ddl::serialized));
            ddl::Codec codec =
                decoder.makeCodecFor(converted.data(), converted.size(), ddl::serialized);
            ddl::serialization::transform(decoder, codec);
            stream << static_cast<uint64_t>(converted.size());
            stream.write(converted.data(), converted.size());
        }
        if (has_info)
        {
            serializeSampleInfo(sample, stream);
        }
    }

private:
    ddl::CodecFactory _factory;
};

class MediaDescriptionDeserializerImplementation
{
public:
    void setStreamType(const StreamType& type)
    {
        const auto* property_type = dynamic_cast<const PropertyStreamType*>(&type);
        if (!property_type)
        {
            throw std::runtime_error("error no media description in stream type");
        }
        // A refused description leaves the one in force.
        ddl::CodecFactory factory = makeFactory(*property_type);
        checkFactory(factory);
        _factory = std::move(factory);
    }

    void deserialize(ReadSample& sample, InputStream& stream, TimeUnit unit) const
    {
        uint8_t header[payload_header_size];
        if (stream.peek(header, sizeof(header)))
        {
            const auto flags = detail::headerValue<uint32_t>(header, 8);
            const auto size = detail::headerValue<uint64_t>(header, 12);
            checkSize(stream, size, flags, sizeof(header));
        }
        int64_t time_stamp = 0;
        uint32_t flags = 0;
        uint64_t size = 0;
        stream >> time_stamp >> flags >> size;
        checkSize(stream, size, flags, 0);

        if (size != 0)
        {
            const std::vector<uint8_t> stored = detail::readBytes(stream, size);
            const ddl::Decoder decoder =
                _factory.makeDecoderFor(stored.data(), stored.size(), ddl::serialized);
            const size_t target_size = decoder.getBufferSize(ddl::deserialized);
            const detail::BufferWriteGuard target(sample, target_size);
            ddl::Codec codec = decoder.makeCodecFor(target.data(), target_size, ddl::deserialized);
            ddl::serialization::transform(decoder, codec);
        }
        if (flags & sample_info_flag)
        {
            deserializeSampleInfo(sample, stream);
            flags &= ~sample_info_flag;
        }
        sample.setFlags(flags);
        const uint64_t nanoseconds = unit == TimeUnit::microseconds
                                         ? static_cast<uint64_t>(time_stamp) * 1000u
                                         : static_cast<uint64_t>(time_stamp);
        sample.setTimeStamp(std::chrono::nanoseconds(static_cast<int64_t>(nanoseconds)));
    }

private:
    // @p ahead: header bytes still in the stream.
    static void checkSize(const InputStream& stream, uint64_t size, uint32_t flags, uint64_t ahead)
    {
        const uint64_t tail = (flags & sample_info_flag) ? info_block_header_size : 0;
        const uint64_t left = stream.getBytesLeft();
        if (left != InputStream::unknown_size &&
            (ahead + tail > left || size > left - ahead - tail))
        {
            detail::throwNotEnoughData();
        }
    }

    ddl::CodecFactory _factory;
};

struct MediaDescriptionSerializer::Implementation
{
    MediaDescriptionSerializerImplementation serializer;
};

MediaDescriptionSerializer::MediaDescriptionSerializer()
    : _implementation(std::make_unique<Implementation>())
{
}
MediaDescriptionSerializer::~MediaDescriptionSerializer() = default;

std::string MediaDescriptionSerializer::getId() const
{
    return class_id;
}

void MediaDescriptionSerializer::setStreamType(const StreamType& type)
{
    _implementation->serializer.setStreamType(type);
}

void MediaDescriptionSerializer::serialize(const WriteSample& sample, OutputStream& stream)
{
    _implementation->serializer.serialize(sample, stream, TimeUnit::microseconds);
}

struct MediaDescriptionSerializerNs::Implementation
{
    MediaDescriptionSerializerImplementation serializer;
};

MediaDescriptionSerializerNs::MediaDescriptionSerializerNs()
    : _implementation(std::make_unique<Implementation>())
{
}
MediaDescriptionSerializerNs::~MediaDescriptionSerializerNs() = default;

std::string MediaDescriptionSerializerNs::getId() const
{
    return class_id;
}

void MediaDescriptionSerializerNs::setStreamType(const StreamType& type)
{
    _implementation->serializer.setStreamType(type);
}

void MediaDescriptionSerializerNs::serialize(const WriteSample& sample, OutputStream& stream)
{
    _implementation->serializer.serialize(sample, stream, TimeUnit::nanoseconds);
}

struct MediaDescriptionDeserializer::Implementation
{
    MediaDescriptionDeserializerImplementation deserializer;
};

MediaDescriptionDeserializer::MediaDescriptionDeserializer()
    : _implementation(std::make_unique<Implementation>())
{
}
MediaDescriptionDeserializer::~MediaDescriptionDeserializer() = default;

void MediaDescriptionDeserializer::setStreamType(const StreamType& type)
{
    _implementation->deserializer.setStreamType(type);
}

void MediaDescriptionDeserializer::deserialize(ReadSample& sample, InputStream& stream)
{
    _implementation->deserializer.deserialize(sample, stream, TimeUnit::microseconds);
}

struct MediaDescriptionDeserializerNs::Implementation
{
    MediaDescriptionDeserializerImplementation deserializer;
};

MediaDescriptionDeserializerNs::MediaDescriptionDeserializerNs()
    : _implementation(std::make_unique<Implementation>())
{
}
MediaDescriptionDeserializerNs::~MediaDescriptionDeserializerNs() = default;

void MediaDescriptionDeserializerNs::setStreamType(const StreamType& type)
{
    _implementation->deserializer.setStreamType(type);
}

void MediaDescriptionDeserializerNs::deserialize(ReadSample& sample, InputStream& stream)
{
    _implementation->deserializer.deserialize(sample, stream, TimeUnit::nanoseconds);
}

} // namespace vexo3
} // namespace vexo_file
