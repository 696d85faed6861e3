// Stand-ins for the reader's tests: samples and stream types of the test's
// own making, small deserializers for them, and DAT files written with the
// container writer, with stream records in the older and the newer layout.
#ifndef DAT_FILE_LAYER_TEST_READER_TEST_SUPPORT_H
#define DAT_FILE_LAYER_TEST_READER_TEST_SUPPORT_H

#include <dat_file_layer.h>

#include <ifhd_file.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace reader_test
{

using Properties = std::map<std::string, std::pair<std::string, std::string>>;

class TestStreamType : public vexo_file::StreamType, public vexo_file::PropertyStreamType
{
public:
    void setMetaType(const std::string& name) override { meta_type = name; }
    void setProperty(const std::string& name, const std::string& type,
                     const std::string& value) override
    {
        properties[name] = {type, value};
    }
    std::string getMetaType() const override { return meta_type; }
    std::pair<std::string, std::string> getProperty(const std::string& name) const override
    {
        auto found = properties.find(name);
        if (found == properties.end())
        {
            throw std::runtime_error("no property " + name);
        }
        return found->second;
    }
    void iterateProperties(const PropertyCallback& callback) const override
    {
        for (const auto& property : properties)
        {
            callback(property.first.c_str(), property.second.first.c_str(),
                     property.second.second.c_str());
        }
    }

    std::string meta_type;
    Properties properties;
};

class TestSample : public vexo_file::Sample, public vexo_file::ReadSample
{
public:
    void setTimeStamp(std::chrono::nanoseconds time) override { time_stamp = time; }
    void setFlags(uint32_t) override {}
    void setSubStreamId(uint32_t) override {}
    void* beginBufferWrite(size_t size) override
    {
        data.resize(size);
        return &data[0];
    }
    void endBufferWrite() override {}
    void addInfo(uint32_t, vexo_file::DataType, uint64_t) override {}

    std::chrono::nanoseconds time_stamp{0};
    std::string data;
    /// The meta type of the stream type the deserializer had when it read.
    std::string type_seen;
};

/// Neither a PropertyStreamType nor a ReadSample.
class OpaqueStreamType : public vexo_file::StreamType
{
};
class OpaqueSample : public vexo_file::Sample
{
};
/// Names as its ReadSample face a TestSample it holds, not itself.
class FacedSample : public vexo_file::Sample
{
public:
    vexo_file::ReadSample* getReadSampleFace() override { return &filled; }

    TestSample filled;
};

template <typename Built>
class TestSampleFactory : public vexo_file::SampleFactory
{
public:
    std::shared_ptr<vexo_file::Sample> build() const override { return std::make_shared<Built>(); }
};

template <typename Built>
class TestStreamTypeFactory : public vexo_file::StreamTypeFactory
{
public:
    std::shared_ptr<vexo_file::StreamType> build() const override
    {
        return std::make_shared<Built>();
    }
};

/// Collects what a serialization writes.
class ByteOutput : public vexo_file::OutputStream
{
public:
    void write(const void* data, size_t size) override
    {
        bytes.append(static_cast<const char*>(data), size);
    }
    std::string bytes;
};

/// A stream type as the stand-in deserializer reads it: the meta type, a
/// 32-bit count and that many name, type and value strings.
inline std::string typeBytes(const std::string& meta_type, const Properties& properties = {})
{
    ByteOutput output;
    output << meta_type << static_cast<uint32_t>(properties.size());
    for (const auto& property : properties)
    {
        output << property.first << property.second.first << property.second.second;
    }
    return output.bytes;
}

class TestTypeDeserializer : public vexo_file::StreamTypeDeserializer
{
public:
    explicit TestTypeDeserializer(std::string id) : _id(std::move(id)) {}
    std::string getId() const override { return _id; }
    void deserialize(vexo_file::InputStream& stream,
                     vexo_file::PropertyStreamType& type) const override
    {
        std::string meta_type;
        uint32_t count = 0;
        stream >> meta_type >> count;
        type.setMetaType(meta_type);
        for (uint32_t index = 0; index < count; ++index)
        {
            std::string name;
            std::string property_type;
            std::string value;
            stream >> name >> property_type >> value;
            type.setProperty(name, property_type, value);
        }
    }

private:
    std::string _id;
};

/// A sample as the stand-in deserializer reads it: a 32-bit length and that
/// many bytes.
inline std::string sampleBytes(const std::string& data)
{
    ByteOutput output;
    output << static_cast<uint32_t>(data.size());
    output.write(data.data(), data.size());
    return output.bytes;
}

class TestSampleDeserializer : public vexo_file::SampleDeserializer
{
public:
    void setStreamType(const vexo_file::StreamType& type) override
    {
        auto* property_type = dynamic_cast<const vexo_file::PropertyStreamType*>(&type);
        _meta_type = property_type ? property_type->getMetaType() : "?";
    }
    void deserialize(vexo_file::ReadSample& sample, vexo_file::InputStream& stream) override
    {
        uint32_t size = 0;
        stream >> size;
        if (size > stream.getBytesLeft())
        {
            throw std::runtime_error("not enough data");
        }
        void* buffer = sample.beginBufferWrite(size);
        stream.read(buffer, size);
        sample.endBufferWrite();
        if (auto* test_sample = dynamic_cast<TestSample*>(&sample))
        {
            test_sample->type_seen = _meta_type;
        }
    }

private:
    std::string _meta_type;
};

class TestSampleDeserializerFactory : public vexo_file::SampleDeserializerFactory
{
public:
    explicit TestSampleDeserializerFactory(std::string id) : _id(std::move(id)) {}
    std::string getId() const override { return _id; }
    std::shared_ptr<vexo_file::SampleDeserializer> build() const override
    {
        return std::make_shared<TestSampleDeserializer>();
    }

private:
    std::string _id;
};

constexpr const char* sample_id = "reader_test.sample.serialization.vexo.cid";
/// Older ids of the stand-ins, without their postfix.
constexpr const char* vexo2_sample_id = "reader_test.sample";
constexpr const char* vexo2_type_id = "reader_test.type";
constexpr const char* vexo2_postfix = ".vexo2_support.serialization.vexo.cid";

/// Registries with the stand-ins under the newer ids and under the older
/// ids of @p vexo2_ids (without their postfix).
inline vexo_file::StreamTypeDeserializers
typeDeserializers(const std::vector<std::string>& vexo2_ids = {})
{
    vexo_file::StreamTypeDeserializers registry;
    registry.add(std::make_shared<TestTypeDeserializer>(""));
    for (const std::string& id : vexo2_ids)
    {
        registry.add(std::make_shared<TestTypeDeserializer>(id + vexo2_postfix));
    }
    return registry;
}

inline vexo_file::SampleDeserializerFactories
sampleFactories(const std::vector<std::string>& vexo2_ids = {})
{
    vexo_file::SampleDeserializerFactories registry;
    registry.add(std::make_shared<TestSampleDeserializerFactory>(sample_id));
    for (const std::string& id : vexo2_ids)
    {
        registry.add(std::make_shared<TestSampleDeserializerFactory>(id + vexo2_postfix));
    }
    return registry;
}

/// Newer stream record: the type, then the sample id as a string.
inline std::string newerRecord(const std::string& type, const std::string& id = sample_id)
{
    ByteOutput output;
    output.write(type.data(), type.size());
    output << id;
    return output.bytes;
}

/// Older stream record: two 512-byte id blocks (cut or zero-filled), then
/// the type.
inline std::string olderRecord(const std::string& sample, const std::string& type_id,
                               const std::string& type)
{
    std::string block_sample = sample.substr(0, 512);
    block_sample.resize(512, '\0');
    std::string block_type = type_id.substr(0, 512);
    block_type.resize(512, '\0');
    return block_sample + block_type + type;
}

struct PlannedStream
{
    uint16_t stream_id;
    std::string name;
    /// No record at all when empty.
    std::string record;
};

struct PlannedChunk
{
    uint16_t stream_id;
    int64_t time_stamp;
    uint32_t flags;
    std::string data;
};

struct PlannedExtension
{
    std::string name;
    std::string data;
    uint32_t second_identifier;
    uint32_t third_identifier;
    uint16_t stream_id;
    uint32_t first_identifier;
};

struct PlannedFile
{
    uint32_t version = ifhd::v500::version_id;
    std::vector<PlannedStream> streams;
    std::vector<PlannedChunk> chunks;
    std::vector<PlannedExtension> extensions;
    std::string description;
    /// A ring-buffer history of that many file time units when not 0, quit
    /// after the first quit_history_after chunks.
    int64_t history_time = 0;
    size_t quit_history_after = 0;
};

template <typename Writer>
void writeWith(const std::string& path, const PlannedFile& plan)
{
    Writer writer;
    // Every chunk indexed, so that type chunks are found by the index.
    writer.create(path, 0, ifhd::v201_v301::IndexedFileWriter::flag_synchronous, 0,
                  plan.history_time, 0, 0, 0, nullptr, 0);
    ifhd::v201_v301::FileHeader* header = nullptr;
    writer.getHeaderRef(header);
    header->version_id = plan.version;
    writer.setDescription(plan.description);
    for (const PlannedStream& stream : plan.streams)
    {
        writer.setStreamName(stream.stream_id, stream.name.c_str());
        if (!stream.record.empty())
        {
            writer.setAdditionalStreamInfo(stream.stream_id, stream.record.data(),
                                           static_cast<uint32_t>(stream.record.size()), false);
        }
    }
    for (size_t index = 0; index < plan.chunks.size(); ++index)
    {
        if (plan.history_time != 0 && index == plan.quit_history_after)
        {
            writer.quitHistory();
        }
        const PlannedChunk& chunk = plan.chunks[index];
        writer.writeChunk(chunk.stream_id, chunk.data.data(),
                          static_cast<uint32_t>(chunk.data.size()), chunk.time_stamp, chunk.flags);
    }
    for (const PlannedExtension& extension : plan.extensions)
    {
        writer.appendExtension(extension.name.c_str(), extension.data.data(), extension.data.size(),
                               extension.second_identifier, extension.third_identifier,
                               extension.stream_id, extension.first_identifier);
    }
    writer.close();
}

/// Writes @p plan with the container writer of its version.
inline void writeFile(const std::string& path, const PlannedFile& plan)
{
    if (plan.version == ifhd::v500::version_id)
    {
        writeWith<ifhd::v500::IndexedFileWriter>(path, plan);
    }
    else if (plan.version == ifhd::v400::version_id)
    {
        writeWith<ifhd::v400::IndexedFileWriter>(path, plan);
    }
    else
    {
        writeWith<ifhd::v201_v301::IndexedFileWriter>(path, plan);
    }
}

/// A reader over the stand-ins.
inline vexo_file::Reader
openReader(const std::string& path, bool ignore_unsupported_streams = false,
           const std::vector<std::string>& vexo2_ids = {vexo2_sample_id, vexo2_type_id})
{
    return vexo_file::Reader(path, typeDeserializers(vexo2_ids), sampleFactories(vexo2_ids),
                             std::make_shared<TestSampleFactory<TestSample>>(),
                             std::make_shared<TestStreamTypeFactory<TestStreamType>>(),
                             ignore_unsupported_streams);
}

} // namespace reader_test

#endif // DAT_FILE_LAYER_TEST_READER_TEST_SUPPORT_H
