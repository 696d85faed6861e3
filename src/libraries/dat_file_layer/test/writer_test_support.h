// Stand-ins for the writer's tests: a property stream type, stream-type
// serializers that write the meta type and properties as text, a sample
// that hands out its bytes and a sample serializer that writes them as
// they are; a temporary directory, and the read-back of a written file
// with the container reader.
#ifndef DAT_FILE_LAYER_TEST_WRITER_TEST_SUPPORT_H
#define DAT_FILE_LAYER_TEST_WRITER_TEST_SUPPORT_H

#include <vexo_file/property_stream_type.h>
#include <vexo_file/registries.h>
#include <vexo_file/serializers.h>
#include <vexo_file/stream_item.h>
#include <vexo_file/write_sample.h>

#include <ifhd/end_of_file.h>
#include <ifhd/v500/indexed_file_reader.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace writer_test
{

using Bytes = std::vector<uint8_t>;

/// The create flags of the recording file: synchronous.
constexpr uint32_t recording_flags = 2;
/// The id of BytesSampleSerializer unless it is given another.
inline const std::string serializer_id = "bytes_sample.serialization.vexo.cid";

// Takes the characters by the string's own length, so embedded zeros are kept and no terminator is
// added.
inline Bytes bytesOf(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

/// @p size bytes that differ with @p seed and along the buffer.
inline Bytes pattern(size_t size, uint32_t seed)
{
    Bytes bytes(size);
    // Unsigned arithmetic wraps, so the same seed yields the same bytes on each run. Seed 0 starts
    // at 3; the first step gives 3310558080, whose top byte is 197, so the buffer begins with 197.
    uint32_t value = seed * 2654435761u + 3;
    for (uint8_t& byte : bytes)
    {
        value = value * 1103515245u + 12345u;
        // The high byte is taken because the low bits of such a generator repeat after very few
        // steps; the lowest bit merely alternates.
        byte = static_cast<uint8_t>(value >> 24);
    }
    return bytes;
}

// Derives from both interfaces because typeText() gets a StreamType and casts across to
// PropertyStreamType. Properties live in a map from name to a pair of type and value.
class TestStreamType : public vexo_file::StreamType, public vexo_file::PropertyStreamType
{
public:
    // An empty value sets no property at all. Meta type "test/plain" with value "abc" is written
    // as "type:test/plain;value=abc", without a value as just "type:test/plain".
    explicit TestStreamType(const std::string& metaType, const std::string& value = std::string())
        : _meta_type(metaType)
    {
        if (!value.empty())
        {
            setProperty("value", "string", value);
        }
    }

    void setMetaType(const std::string& name) override { _meta_type = name; }
    void setProperty(const std::string& name, const std::string& type, const std::string& value) override
    {
        // Setting a name again replaces both its type and its value.
        _properties[name] = {type, value};
    }
    std::string getMetaType() const override { return _meta_type; }
    std::pair<std::string, std::string> getProperty(const std::string& name) const override
    {
        auto found = _properties.find(name);
        if (found == _properties.end())
        {
            throw std::runtime_error("no property " + name);
        }
        return found->second;
    }
    void iterateProperties(const PropertyCallback& callback) const override
    {
        // The map walks in name order, so the resulting text does not depend on the order in which
        // properties were set. The pointers handed out belong to the map entries and must not be
        // kept past a change to them.
        for (const auto& property : _properties)
        {
            callback(property.first.c_str(), property.second.first.c_str(),
                     property.second.second.c_str());
        }
    }

private:
    std::string _meta_type;
    std::map<std::string, std::pair<std::string, std::string>> _properties;
};

/// A stream type that is no PropertyStreamType.
class PlainStreamType : public vexo_file::StreamType
{
};

/// The text of what TextTypeSerializer writes for @p type.
inline std::string typeText(const vexo_file::StreamType& type)
{
    // A cast to a reference throws std::bad_cast on mismatch, which is what happens for a
    // PlainStreamType.
    const auto& properties = dynamic_cast<const vexo_file::PropertyStreamType&>(type);
    std::string text = "type:" + properties.getMetaType();
    // The property's type is left out, so two stream types that differ only there give equal text.
    properties.iterateProperties([&text](const char* name, const char*, const char* value)
                                 { text += std::string(";") + name + "=" + value; });
    return text;
}

// The byte form of typeText(), equal to what TextTypeSerializer writes for the same stream type.
inline Bytes typeBytes(const vexo_file::StreamType& type)
{
    return bytesOf(typeText(type));
}

// The meta type given here is only the key the serializer reports. The text it writes carries the
// meta type of the stream type passed to serialize(), so the two may differ.
class TextTypeSerializer : public vexo_file::StreamTypeSerializer
{
public:
    explicit TextTypeSerializer(const std::string& metaType) : _meta_type(metaType) {}

    std::string getMetaType() const override { return _meta_type; }
    void serialize(const vexo_file::StreamType& type, vexo_file::OutputStream& stream) const override
    {
        const std::string text = typeText(type);
        // Neither a terminator nor a length goes out; whoever reads the text back needs to know
        // its size from elsewhere.
        stream.write(text.data(), text.size());
    }

private:
    std::string _meta_type;
};

// Writes the same text as TextTypeSerializer by delegating to one, and adds only the type id that
// the VEXO2 interface asks for.
class TextVexo2TypeSerializer : public vexo_file::VEXO2StreamTypeSerializer
{
public:
    TextVexo2TypeSerializer(const std::string& metaType, const std::string& typeId)
        : _inner(metaType), _type_id(typeId)
    {
    }

    std::string getMetaType() const override { return _inner.getMetaType(); }
    void serialize(const vexo_file::StreamType& type, vexo_file::OutputStream& stream) const override
    {
        _inner.serialize(type, stream);
    }
    std::string getTypeId() const override { return _type_id; }

private:
    TextTypeSerializer _inner;
    std::string _type_id;
};

/// The registry of the tests: "test/plain", "vexo2/legacy" with an older
/// type id, and the fallback under the empty key.
inline vexo_file::StreamTypeSerializers testSerializers()
{
    vexo_file::StreamTypeSerializers serializers;
    serializers.add(std::make_shared<TextTypeSerializer>("test/plain"));
    serializers.add(std::make_shared<TextVexo2TypeSerializer>(
        "vexo2/legacy", "vexo.core.media_type.vexo2_support.serialization.vexo.cid"));
    serializers.add(std::make_shared<TextTypeSerializer>(""));
    return serializers;
}

// Time stamp, flags and sub-stream id are fixed at zero, and iterateInfo() never invokes its
// callback, so the bytes are all that varies between samples.
class TestSample : public vexo_file::WriteSample
{
public:
    explicit TestSample(Bytes bytes) : _bytes(std::move(bytes)) {}
    explicit TestSample(const std::string& text) : _bytes(bytesOf(text)) {}

    std::chrono::nanoseconds getTimeStamp() const override { return std::chrono::nanoseconds(0); }
    uint32_t getFlags() const override { return 0; }
    uint32_t getSubStreamId() const override { return 0; }
    std::pair<const void*, size_t> beginBufferRead() const override
    {
        // Points into the sample's own vector: valid as long as the sample lives, with nothing for
        // endBufferRead() to release.
        return {_bytes.data(), _bytes.size()};
    }
    void endBufferRead() const override {}
    void iterateInfo(const InfoCallback&) const override {}

private:
    Bytes _bytes;
};

/// Writes the sample's bytes as they are; remembers the types it was told.
class BytesSampleSerializer : public vexo_file::SampleSerializer
{
public:
    explicit BytesSampleSerializer(const std::string& id = serializer_id)
        : _id(id)
    {
    }

    std::string getId() const override { return _id; }
    void setStreamType(const vexo_file::StreamType& type) override
    {
        // Appended in call order, so a test can check both how often and with which types it was
        // called. A type without properties makes typeText() throw before anything is recorded.
        told_types.push_back(typeText(type));
    }
    void serialize(const vexo_file::WriteSample& sample, vexo_file::OutputStream& stream) override
    {
        // Checked before the buffer is opened, so a forced failure writes nothing and leaves no
        // read pending.
        if (fail)
        {
            throw std::runtime_error("serializer failed");
        }
        const auto buffer = sample.beginBufferRead();
        stream.write(buffer.first, buffer.second);
        sample.endBufferRead();
    }

    std::vector<std::string> told_types;
    bool fail = false;

private:
    std::string _id;
};

/// A fresh directory under TMPDIR, removed with what it holds.
class TempDir
{
public:
    TempDir()
    {
        const char* base = std::getenv("TMPDIR");
        // An unset and an empty TMPDIR both fall back to /tmp. mkdtemp replaces the six X
        // characters in place, so the string must be writable and becomes _path only after the
        // call.
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/dat_writer_XXXXXX";
        if (::mkdtemp(&pattern[0]) == nullptr)
        {
            throw std::runtime_error("mkdtemp failed");
        }
        _path = pattern;
    }
    // Unlinks the entries directly inside, then removes the directory itself. rmdir takes only an
    // empty directory, so tests should create plain files here and no subdirectories. Errors are
    // ignored.
    ~TempDir()
    {
        if (DIR* dir = ::opendir(_path.c_str()))
        {
            while (const dirent* entry = ::readdir(dir))
            {
                const std::string name = entry->d_name;
                if (name != "." && name != "..")
                {
                    ::unlink((_path + "/" + name).c_str());
                }
            }
            ::closedir(dir);
        }
        ::rmdir(_path.c_str());
    }
    // A copy would be a second owner, and the first one destroyed would delete the files under the
    // other.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Only joins the path; the file is not created.
    std::string file(const std::string& name) const { return _path + "/" + name; }

private:
    std::string _path;
};

// Returns -1 when the file cannot be examined, for instance because it is missing, which keeps
// that apart from an empty file's 0.
inline int64_t fileSize(const std::string& path)
{
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 ? int64_t(status.st_size) : -1;
}

// One chunk with its payload copied out, the chunk header excluded.
struct ReadChunk
{
    uint16_t stream_id;
    int64_t time_stamp;
    uint16_t flags;
    Bytes data;
};

struct ReadExtension
{
    std::string name;
    // A copy of the whole record, so its fields can be checked after the reader is gone.
    ifhd::v201_v301::FileExtension record;
    Bytes data;
};

/// Everything a written file holds, read with the container reader.
struct ReadFile
{
    uint32_t version_id = 0;
    std::string description;
    std::vector<ReadChunk> chunks;
    /// Stream id to name and additional information, named streams only.
    std::map<uint16_t, std::string> names;
    // Has the same keys as names; a stream without such information has an empty entry, not a
    // missing one.
    std::map<uint16_t, Bytes> additional_info;
    std::vector<ReadExtension> extensions;
};

// Collects streams, then extensions, then chunks. The reader is local and its pointers are not
// kept: everything is copied into the result. Errors other than the end of the file reach the
// caller.
inline ReadFile readFile(const std::string& path)
{
    ReadFile file;
    ifhd::v500::IndexedFileReader reader;
    reader.open(path, -1, 0);
    file.version_id = reader.getVersionId();
    file.description = reader.getDescription();
    // Ids 1 to 512 are probed one by one. A stream outside that range would be absent from names,
    // though its chunks would still be listed.
    for (uint16_t id = 1; id <= 512; ++id)
    {
        if (!reader.streamExists(id))
        {
            continue;
        }
        file.names[id] = reader.getStreamName(id);
        const void* data = nullptr;
        uint64_t size = 0;
        reader.getAdditionalStreamInfo(id, data, size);
        const auto* bytes = static_cast<const uint8_t*>(data);
        // A null pointer means no data and becomes an empty vector, which avoids pointer
        // arithmetic on null.
        file.additional_info[id] = bytes ? Bytes(bytes, bytes + size) : Bytes();
    }
    for (uint32_t index = 0; index < reader.getExtensionCount(); ++index)
    {
        ifhd::v201_v301::FileExtension* record = nullptr;
        void* data = nullptr;
        reader.getExtension(index, &record, &data);
        const auto* bytes = static_cast<const uint8_t*>(data);
        file.extensions.push_back(
            {record->name, *record, bytes ? Bytes(bytes, bytes + record->data_size) : Bytes()});
    }
    try
    {
        // The loop has no count to go by; the reader's EndOfFile exception is its normal way out,
        // and the chunks gathered so far are kept.
        for (;;)
        {
            ifhd::v201_v301::ChunkHeader* header = nullptr;
            void* data = nullptr;
            reader.readNextChunk(header, data, 0, 0);
            const auto* bytes = static_cast<const uint8_t*>(data);
            // The stored size includes the header, so a chunk of header size plus 5 yields 5
            // payload bytes, and one of exactly the header size yields none.
            const size_t size = header->size - sizeof(ifhd::v201_v301::ChunkHeader);
            file.chunks.push_back({header->stream_id, header->time_stamp, header->flags,
                                   size ? Bytes(bytes, bytes + size) : Bytes()});
        }
    }
    catch (const ifhd::exceptions::EndOfFile&)
    {
    }
    return file;
}

/// The newer layout of a stream's additional information.
inline Bytes newerInfo(const Bytes& initialType, const std::string& serializerId)
{
    Bytes info = initialType;
    // Counts the terminating zero appended below. With a 4-byte type and the id "abc" the length
    // is 4 and the whole block is 4 + 4 + 3 + 1 = 12 bytes.
    const uint32_t length = static_cast<uint32_t>(serializerId.size() + 1);
    const auto* length_bytes = reinterpret_cast<const uint8_t*>(&length);
    // The length is copied as it lies in memory, hence in the byte order of the machine running
    // the test.
    info.insert(info.end(), length_bytes, length_bytes + sizeof(length));
    info.insert(info.end(), serializerId.begin(), serializerId.end());
    info.push_back(0);
    return info;
}

/// The older layout: two zero-filled 512-byte id blocks, then the type.
inline Bytes olderInfo(const std::string& serializerBlock, const std::string& typeBlock,
                       const Bytes& initialType)
{
    // The serializer id starts at offset 0, the type id at 512 and the type at 1024, so a 10-byte
    // type gives 1034 bytes. The zero fill pads shorter ids.
    Bytes info(1024, 0);
    // Copies the full string, so each id has to fit its 512-byte block; up to 511 characters leave
    // a terminating zero.
    std::memcpy(info.data(), serializerBlock.data(), serializerBlock.size());
    std::memcpy(info.data() + 512, typeBlock.data(), typeBlock.size());
    info.insert(info.end(), initialType.begin(), initialType.end());
    return info;
}

} // namespace writer_test

#endif // DAT_FILE_LAYER_TEST_WRITER_TEST_SUPPORT_H
