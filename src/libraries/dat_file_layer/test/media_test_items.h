// Plain stand-ins for the tests of the media serializers: a property stream
// type, samples to write and to fill, a byte sink, and a builder of
// expected payload bytes.
#ifndef DAT_FILE_LAYER_TEST_MEDIA_TEST_ITEMS_H
#define DAT_FILE_LAYER_TEST_MEDIA_TEST_ITEMS_H

#include <vexo_file/property_stream_type.h>
#include <vexo_file/read_sample.h>
#include <vexo_file/stream_item.h>
#include <vexo_file/streams.h>
#include <vexo_file/write_sample.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace media_test
{

using Bytes = std::vector<uint8_t>;

/// Grows by resize and copy: GCC 12 at -O3 warns falsely about inserting a
/// pointer range.
inline void append(Bytes& bytes, const void* data, size_t size)
{
    // An empty vector may return a null data pointer, and memcpy must not be given one even for
    // zero bytes.
    if (size == 0)
    {
        return;
    }
    // The old size is kept because it is where the new bytes begin. The resize may move the
    // storage, so data must not point into bytes itself.
    const size_t end = bytes.size();
    bytes.resize(end + size);
    std::memcpy(bytes.data() + end, data, size);
}

// All three parts are plain text; the type is stored as given and not checked against the value.
struct Property
{
    std::string name;
    std::string type;
    std::string value;

    bool operator==(const Property& other) const
    {
        return std::tie(name, type, value) == std::tie(other.name, other.type, other.value);
    }
};

/// Properties in the order they were first set.
class TestStreamType : public vexo_file::StreamType, public vexo_file::PropertyStreamType
{
public:
    TestStreamType() = default;
    // Takes the list as it is, without looking for repeated names. With a repeated name, lookups
    // and updates reach only the first entry.
    TestStreamType(std::string meta_type, std::vector<Property> properties)
        : _meta_type(std::move(meta_type)), _properties(std::move(properties))
    {
    }

    void setMetaType(const std::string& name) override { _meta_type = name; }
    // A known name gets its new type and value in place, so its position in the iteration order
    // stays the same; a new name goes to the end.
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
    // Returns the type first and the value second. An unknown name throws instead of giving an
    // empty pair, and the tests compare the text of that exception.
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
    // The callback gets pointers into the stored strings. It must not add properties, because a
    // growing vector would invalidate the loop.
    void iterateProperties(const PropertyCallback& callback) const override
    {
        for (const Property& property : _properties)
        {
            callback(property.name.c_str(), property.type.c_str(), property.value.c_str());
        }
    }

    const std::vector<Property>& properties() const { return _properties; }

private:
    std::string _meta_type;
    std::vector<Property> _properties;
};

/// A stream type that is no PropertyStreamType.
class OtherStreamType : public vexo_file::StreamType
{
};

// One information entry. The value is held as raw 64 bits, so equality compares bits and not
// numbers of the given type.
struct Info
{
    uint32_t key;
    vexo_file::DataType type;
    uint64_t value;

    bool operator==(const Info& other) const
    {
        return std::tie(key, type, value) == std::tie(other.key, other.type, other.value);
    }
};

// A sample whose fields a test sets directly and a serializer reads through the interface. The
// lock count goes up and down with the buffer calls and ends at 0 when they are paired.
class TestWriteSample : public vexo_file::Sample, public vexo_file::WriteSample
{
public:
    std::chrono::nanoseconds time_stamp{0};
    uint32_t flags = 0;
    uint32_t sub_stream_id = 0;
    Bytes buffer;
    std::vector<Info> info;
    // Mutable because the buffer calls that count it are const.
    mutable int locks = 0;

    std::chrono::nanoseconds getTimeStamp() const override { return time_stamp; }
    uint32_t getFlags() const override { return flags; }
    uint32_t getSubStreamId() const override { return sub_stream_id; }
    std::pair<const void*, size_t> beginBufferRead() const override
    {
        ++locks;
        return {buffer.data(), buffer.size()};
    }
    void endBufferRead() const override { --locks; }
    void iterateInfo(const InfoCallback& callback) const override
    {
        for (const Info& entry : info)
        {
            callback(entry.key, entry.type, entry.value);
        }
    }
};

// The fields start with values a test can tell from stored ones, such as a time of -1 and flags of
// 0xFFFFFFFF. A field the deserializer never set can therefore be recognized.
class TestReadSample : public vexo_file::Sample, public vexo_file::ReadSample
{
public:
    std::chrono::nanoseconds time_stamp{-1};
    uint32_t flags = 0xFFFFFFFF;
    uint32_t sub_stream_id = 0xFFFFFFFF;
    Bytes buffer;
    std::vector<Info> info;
    int buffer_writes = 0;
    int locks = 0;

    void setTimeStamp(std::chrono::nanoseconds value) override { time_stamp = value; }
    void setFlags(uint32_t value) override { flags = value; }
    void setSubStreamId(uint32_t value) override { sub_stream_id = value; }
    void* beginBufferWrite(size_t size) override
    {
        ++buffer_writes;
        ++locks;
        // Replaces any earlier content and fills the buffer with a nonzero pattern, so bytes that
        // the caller fails to write do not pass for zeros. The returned pointer holds until the
        // buffer is next resized or assigned.
        buffer.assign(size, 0xEE);
        return buffer.data();
    }
    void endBufferWrite() override { --locks; }
    void addInfo(uint32_t key, vexo_file::DataType type, uint64_t value) override
    {
        info.push_back({key, type, value});
    }
};

// Collects successive writes in one vector without ever failing for a full sink, so a test sees
// the output as one run of bytes.
class VectorOutputStream : public vexo_file::OutputStream
{
public:
    Bytes bytes;

    void write(const void* data, size_t size) override
    {
        append(bytes, data, size);
    }
};

/// An input stream that can neither tell its size nor look ahead.
class PlainInputStream : public vexo_file::InputStream
{
public:
    // Keeps a reference and no copy, so the vector has to outlive the stream; a temporary must not
    // be passed.
    explicit PlainInputStream(const Bytes& bytes) : _bytes(bytes) {}

    void read(void* data, size_t size) override
    {
        // Compares with the bytes left instead of adding size to _pos, which could wrap for a huge
        // size. _pos never passes the end, so the subtraction cannot go below zero: with 21 bytes
        // and _pos at 20, a request for 2 fails. The throw comes before any change, so the
        // position stays put.
        if (size > _bytes.size() - _pos)
        {
            throw std::runtime_error("not enough data");
        }
        if (size != 0)
        {
            std::memcpy(data, _bytes.data() + _pos, size);
        }
        _pos += size;
    }

private:
    const Bytes& _bytes;
    size_t _pos = 0;
};

/// Expected bytes, appended in host order.
class ByteBuilder
{
public:
    // Copies the value's memory as it is, so T must be trivially copyable. Values are appended one
    // by one, so no padding comes between them.
    template <typename T>
    ByteBuilder& put(T value)
    {
        append(_bytes, &value, sizeof(value));
        return *this;
    }
    ByteBuilder& u8(uint8_t value) { return put(value); }
    ByteBuilder& u16(uint16_t value) { return put(value); }
    ByteBuilder& i16(int16_t value) { return put(value); }
    ByteBuilder& u32(uint32_t value) { return put(value); }
    ByteBuilder& i32(int32_t value) { return put(value); }
    ByteBuilder& u64(uint64_t value) { return put(value); }
    ByteBuilder& i64(int64_t value) { return put(value); }
    // Appends the bytes without a length in front; a caller that needs one adds it first.
    ByteBuilder& raw(const Bytes& bytes)
    {
        append(_bytes, bytes.data(), bytes.size());
        return *this;
    }
    /// 32-bit count with the zero byte, the text, the zero byte.
    ByteBuilder& text(const std::string& value)
    {
        // The count includes the closing zero: "ab" is written as the count 3 and then three
        // bytes, 7 bytes in all.
        u32(static_cast<uint32_t>(value.size() + 1));
        append(_bytes, value.data(), value.size());
        return u8(0);
    }

    const Bytes& bytes() const { return _bytes; }
    // Lets a finished chain initialize a Bytes object, which copies the content before the
    // temporary builder is gone. Binding the result to a reference instead would leave it
    // dangling.
    operator const Bytes&() const { return _bytes; }

private:
    Bytes _bytes;
};

} // namespace media_test

#endif // DAT_FILE_LAYER_TEST_MEDIA_TEST_ITEMS_H
