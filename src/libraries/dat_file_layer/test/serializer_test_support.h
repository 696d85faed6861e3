// Plain samples, a stream type and byte streams for the serializer tests:
// samples that serializers write, with or without a raw information view,
// samples that deserializers fill and that record what they were given,
// and byte streams over a std::string.
#ifndef DAT_FILE_LAYER_TEST_SERIALIZER_TEST_SUPPORT_H
#define DAT_FILE_LAYER_TEST_SERIALIZER_TEST_SUPPORT_H

#include <vexo_file/property_stream_type.h>
#include <vexo_file/read_sample.h>
#include <vexo_file/stream_item.h>
#include <vexo_file/streams.h>
#include <vexo_file/write_sample.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace serializer_test
{

// Implements the vexo_file sample, stream-type and stream interfaces in memory, so that a test
// sets public fields, runs a serializer or deserializer, and compares the fields or bytes
// afterwards. The write samples are sources: a serializer pulls values, buffer and information
// entries from them. The read samples are sinks that keep what a deserializer sets, and the raw
// variants add the raw-information interface on top of the plain ones. Payloads go into a string,
// come from a string, or are built by hand for comparison. Buffer access has to be bracketed by a
// begin and an end call.
struct Info
{
    uint32_t key;
    vexo_file::DataType type;
    uint64_t value;

    bool operator==(const Info& other) const
    {
        return key == other.key && type == other.type && value == other.value;
    }
};

// The string serves as a byte container, so zero bytes are kept and count in the comparison.
struct RawInfo
{
    std::string data;
    uint8_t version;

    bool operator==(const RawInfo& other) const
    {
        return data == other.data && version == other.version;
    }
};

/// Checks that buffer reads are begun and ended in pairs.
class PlainWriteSample : public vexo_file::Sample, public vexo_file::WriteSample
{
public:
    std::chrono::nanoseconds time_stamp{0};
    uint32_t flags = 0;
    uint32_t sub_stream_id = 0;
    std::string data;
    std::vector<Info> info;
    // Both counters are mutable because the begin and end calls are const. This one returns to 0
    // when the calls are paired, while reads only grows.
    mutable int open_reads = 0;
    mutable int reads = 0;

    std::chrono::nanoseconds getTimeStamp() const override
    {
        return time_stamp;
    }
    uint32_t getFlags() const override
    {
        return flags;
    }
    uint32_t getSubStreamId() const override
    {
        return sub_stream_id;
    }
    std::pair<const void*, size_t> beginBufferRead() const override
    {
        ++open_reads;
        ++reads;
        // The pointer goes straight into data, so data must not be changed until the read has
        // ended.
        return {data.data(), data.size()};
    }
    void endBufferRead() const override
    {
        // The count is tested before it is lowered: with one open read, 1 passes and leaves 0;
        // with none, 0 throws.
        if (open_reads-- == 0)
        {
            throw std::logic_error("buffer read ended without a begin");
        }
    }
    void iterateInfo(const InfoCallback& callback) const override
    {
        for (const Info& item : info)
        {
            callback(item.key, item.type, item.value);
        }
    }
};

/// Hands over raw_info when set; the callback is not called otherwise.
class RawWriteSample : public PlainWriteSample, public vexo_file::WriteRawSampleInfo
{
public:
    std::optional<RawInfo> raw_info;

    void getRawSampleInfo(const RawInfoCallback& callback) const override
    {
        // Unset and empty differ: a RawInfo with no bytes still reaches the callback, with size 0.
        if (raw_info)
        {
            callback(raw_info->data.data(), raw_info->data.size(), raw_info->version);
        }
    }
};

/// Records what a deserializer set; unset fields stay empty.
class PlainReadSample : public vexo_file::Sample, public vexo_file::ReadSample
{
public:
    // Optional, so that a test can tell a value set to 0 from one that was not set.
    std::optional<std::chrono::nanoseconds> time_stamp;
    std::optional<uint32_t> flags;
    std::optional<uint32_t> sub_stream_id;
    std::string data;
    std::vector<Info> info;
    int buffer_writes = 0;
    int open_writes = 0;

    void setTimeStamp(std::chrono::nanoseconds value) override
    {
        time_stamp = value;
    }
    void setFlags(uint32_t value) override
    {
        flags = value;
    }
    void setSubStreamId(uint32_t value) override
    {
        sub_stream_id = value;
    }
    void* beginBufferWrite(size_t size) override
    {
        ++buffer_writes;
        ++open_writes;
        // Replaces the bytes of an earlier write and fills with zeros, so bytes the deserializer
        // leaves out show up as zeros. The returned pointer holds until data changes again.
        data.assign(size, '\0');
        return data.data();
    }
    void endBufferWrite() override
    {
        if (open_writes-- == 0)
        {
            throw std::logic_error("buffer write ended without a begin");
        }
    }
    void addInfo(uint32_t key, vexo_file::DataType type, uint64_t value) override
    {
        info.push_back({key, type, value});
    }
};

class RawReadSample : public PlainReadSample, public vexo_file::ReadRawSampleInfo
{
public:
    std::optional<RawInfo> raw_info;

    void setRawSampleInfo(const void* bytes, size_t size, uint8_t version) override
    {
        // Copies the bytes by size, so the record outlives the caller's buffer and keeps zero
        // bytes. A later call replaces it, whereas addInfo appends.
        raw_info = RawInfo{std::string(static_cast<const char*>(bytes), size), version};
    }
};

/// Properties in the order they were set.
class PlainStreamType : public vexo_file::StreamType, public vexo_file::PropertyStreamType
{
public:
    struct Property
    {
        std::string name;
        std::string type;
        std::string value;

        bool operator==(const Property& other) const
        {
            return name == other.name && type == other.type && value == other.value;
        }
    };

    std::optional<std::string> meta_type;
    std::vector<Property> properties;

    PlainStreamType() = default;
    PlainStreamType(std::string meta, std::vector<Property> values)
        : meta_type(std::move(meta)), properties(std::move(values))
    {
    }

    void setMetaType(const std::string& name) override
    {
        meta_type = name;
    }
    void setProperty(const std::string& name, const std::string& type, const std::string& value) override
    {
        // Appends even when the name is already there, so repeated names stay visible in a
        // comparison.
        properties.push_back({name, type, value});
    }
    std::string getMetaType() const override
    {
        return meta_type.value_or(std::string());
    }
    std::pair<std::string, std::string> getProperty(const std::string& name) const override
    {
        // The first match wins: with p set to 1 and then to 2, asking for p gives 1. An unknown
        // name throws instead of returning an empty pair.
        for (const Property& property : properties)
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
        for (const Property& property : properties)
        {
            callback(property.name.c_str(), property.type.c_str(), property.value.c_str());
        }
    }
};

class StringOutputStream : public vexo_file::OutputStream
{
public:
    std::string bytes;

    void write(const void* data, size_t size) override
    {
        bytes.append(static_cast<const char*>(data), size);
    }
};

/// Takes @p accepted bytes, then refuses every write with "disk full".
class FailingOutputStream : public vexo_file::OutputStream
{
public:
    explicit FailingOutputStream(size_t accepted) : _accepted(accepted) {}

    void write(const void*, size_t size) override
    {
        // A write that does not fit is refused whole and takes nothing off the count: with 10
        // accepted, a write of 4 leaves 6, and one of 7 then throws and still leaves 6.
        if (size > _accepted)
        {
            throw std::runtime_error("disk full");
        }
        _accepted -= size;
    }

private:
    size_t _accepted;
};

/// Like a component-model stream: cannot tell its size or look ahead; a read
/// past its end throws "stream ended". Records the largest read asked for.
class UnsizedInputStream : public vexo_file::InputStream
{
public:
    explicit UnsizedInputStream(std::string bytes) : _bytes(std::move(bytes)) {}

    void read(void* data, size_t size) override
    {
        // Recorded before the size check, so a refused read counts as well and a test can see how
        // much was asked for.
        largest_read = std::max(largest_read, size);
        // Compares with the remainder rather than adding to _pos, since a huge size could wrap the
        // sum. _pos never exceeds the length, so the subtraction cannot wrap.
        if (size > _bytes.size() - _pos)
        {
            // A failed read uses up the rest of the stream and leaves the caller's buffer
            // untouched.
            _pos = _bytes.size();
            throw std::runtime_error("stream ended");
        }
        if (size != 0)
        {
            std::memcpy(data, _bytes.data() + _pos, size);
        }
        _pos += size;
    }

    size_t getPosition() const
    {
        return _pos;
    }

    size_t largest_read = 0;

private:
    std::string _bytes;
    size_t _pos = 0;
};

/// Payload bytes built field by field, in host order.
class Bytes
{
public:
    template <typename T>
    Bytes& add(T value)
    {
        // The argument's type decides the width: uint32_t adds four bytes, a char one. Cast a
        // value whose field width matters.
        _bytes.append(reinterpret_cast<const char*>(&value), sizeof(value));
        return *this;
    }
    Bytes& text(const std::string& value)
    {
        _bytes += value;
        return *this;
    }
    /// One information record of layout version 1.
    Bytes& record(uint8_t version, uint8_t size, uint8_t type, uint32_t key, uint64_t value)
    {
        // Sixteen bytes: four single bytes, the last of them zero, then the key at offset 4 and
        // the value at offset 8. The size byte is the caller's and is not computed, so a test can
        // pass one that does not match.
        return add(version).add(size).add(type).add(uint8_t{0}).add(key).add(value);
    }
    const std::string& str() const
    {
        return _bytes;
    }
    // Lets a chain of calls initialize a std::string directly. The reference points into this
    // object, so copy it when the object is a temporary.
    operator const std::string&() const
    {
        return _bytes;
    }

private:
    std::string _bytes;
};

/// The bytes read so far from a BufferInputStream over @p size bytes.
inline uint64_t consumed(const vexo_file::InputStream& stream, size_t size)
{
    return size - stream.getBytesLeft();
}

} // namespace serializer_test

#endif // DAT_FILE_LAYER_TEST_SERIALIZER_TEST_SUPPORT_H
