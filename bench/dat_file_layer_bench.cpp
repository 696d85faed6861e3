// The DAT file layer against the container below it and against memcpy, in
// the same run:
//
// - Write/<way>/<size>: one item per iteration; way 0 Writer::write of a
//   sample of <size> buffer bytes with SampleCopySerializerNs, way 1 the
//   container's writeChunk of the same payload bytes (the 20-byte sample
//   header and the buffer). Both write to a synchronous file of target 4
//   in VEXO_DAT_BENCH_DIR (default /tmp), with flush() after every 1000
//   items like a recording file's queue drain; a new file is begun, outside
//   the timing, every `items_per_file` items, the old one synced (the
//   writer's finish does that) and removed. Way 2 copies the payload into
//   a reused buffer before the container's writeChunk: the floor of writing
//   through a chunk buffer, as the writer does.
// - Read/<way>/<size>: one item per iteration from a file of such samples;
//   way 0 Reader::getNextItem with the standard deserializer into a sample
//   of a plain factory, way 1 the container's readNextChunk.
// - MediaDescription/<way>: one sample of a 64-element structure; way 0
//   MediaDescriptionSerializerNs into a reused buffer, way 1 its
//   deserializer into a reused sample, way 2 a memcpy of the structure.
//
// Counters: items_per_s, MBps (buffer bytes). The ratio of the rows of one
// size is the overhead factor of the file layer.
#include <dat_file_layer.h>

#include <ddl/codec/codec_factory.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{

constexpr uint32_t synchronous = 2;
constexpr uint64_t items_per_drain = 1000;
constexpr int64_t one_second_ns = 1000000000;
constexpr size_t sample_header_size = 8 + 4 + 8;

std::string benchDirectory()
{
    const char* directory = std::getenv("VEXO_DAT_BENCH_DIR");
    return directory != nullptr ? directory : "/tmp";
}

std::string scratchFile(const char* name)
{
    return benchDirectory() + "/dat_file_layer_bench_" + std::to_string(::getpid()) + "_" + name;
}

/// Keeps a file's size bounded: 64 MiB per file, at least 16 items.
uint64_t itemsPerFile(size_t size)
{
    const uint64_t items = (uint64_t(64) << 20) / (size + sample_header_size);
    return items < 16 ? 16 : items;
}

class PlainProperties : public vexo_file::StreamType, public vexo_file::PropertyStreamType
{
public:
    void setMetaType(const std::string& name) override { _meta_type = name; }
    void setProperty(const std::string& name, const std::string& type,
                     const std::string& value) override
    {
        for (auto& property : _properties)
        {
            if (property[0] == name)
            {
                property[1] = type;
                property[2] = value;
                return;
            }
        }
        _properties.push_back({name, type, value});
    }
    std::string getMetaType() const override { return _meta_type; }
    std::pair<std::string, std::string> getProperty(const std::string& name) const override
    {
        for (const auto& property : _properties)
        {
            if (property[0] == name)
            {
                return {property[1], property[2]};
            }
        }
        throw std::runtime_error("no property " + name);
    }
    void iterateProperties(const PropertyCallback& callback) const override
    {
        for (const auto& property : _properties)
        {
            callback(property[0].c_str(), property[1].c_str(), property[2].c_str());
        }
    }

private:
    std::string _meta_type;
    std::vector<std::array<std::string, 3>> _properties;
};

class BenchWriteSample : public vexo_file::Sample, public vexo_file::WriteSample
{
public:
    explicit BenchWriteSample(size_t size) : data(size, 0x5a) {}

    std::chrono::nanoseconds getTimeStamp() const override { return time_stamp; }
    uint32_t getFlags() const override { return 0; }
    uint32_t getSubStreamId() const override { return 0; }
    std::pair<const void*, size_t> beginBufferRead() const override
    {
        return {data.data(), data.size()};
    }
    void endBufferRead() const override {}
    void iterateInfo(const InfoCallback&) const override {}
    /// No raw information, said without the default's cast, as the
    /// recorder's sample wrapper says it has one.
    const vexo_file::WriteRawSampleInfo* getRawSampleInfoFace() const override { return nullptr; }

    std::chrono::nanoseconds time_stamp{0};
    std::vector<uint8_t> data;
};

class BenchReadSample : public vexo_file::Sample, public vexo_file::ReadSample
{
public:
    void setTimeStamp(std::chrono::nanoseconds value) override { time_stamp = value; }
    void setFlags(uint32_t) override {}
    void setSubStreamId(uint32_t) override {}
    void* beginBufferWrite(size_t size) override
    {
        data.resize(size);
        return data.data();
    }
    void endBufferWrite() override {}
    void addInfo(uint32_t, vexo_file::DataType, uint64_t) override {}

    std::chrono::nanoseconds time_stamp{0};
    std::vector<uint8_t> data;
};

class BenchSampleFactory : public vexo_file::SampleFactory
{
public:
    std::shared_ptr<vexo_file::Sample> build() const override
    {
        return std::make_shared<BenchReadSample>();
    }
};

class BenchTypeFactory : public vexo_file::StreamTypeFactory
{
public:
    std::shared_ptr<vexo_file::StreamType> build() const override
    {
        return std::make_shared<PlainProperties>();
    }
};

/// The standard objects, added once.
vexo_file::Objects& standardObjects()
{
    static vexo_file::Objects objects;
    static const bool added = []
    {
        vexo_file::add_standard_objects();
        return true;
    }();
    (void)added;
    return objects;
}

vexo_file::StreamTypeSerializers typeSerializers()
{
    vexo_file::StreamTypeSerializers serializers;
    for (const auto& serializer : standardObjects().getAllOfType<vexo_file::StreamTypeSerializer>())
    {
        serializers.add(serializer);
    }
    return serializers;
}

PlainProperties plainType()
{
    PlainProperties type;
    type.setMetaType("vexo/default");
    return type;
}

/// The payload SampleCopySerializerNs writes for @p sample.
std::vector<uint8_t> copyPayload(const BenchWriteSample& sample)
{
    vexo_file::Writer::Buffer buffer;
    vexo_file::vexo3::SampleCopySerializerNs().serialize(sample, buffer);
    return std::vector<uint8_t>(buffer.begin(), buffer.end());
}

void setCounters(benchmark::State& state, size_t size)
{
    state.counters["items_per_s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["MBps"] = benchmark::Counter(double(state.iterations()) * double(size) / 1e6,
                                                benchmark::Counter::kIsRate);
}

void Write(benchmark::State& state)
{
    const bool layer = state.range(0) == 0;
    const bool staged = state.range(0) == 2;
    const size_t size = size_t(state.range(1));
    const std::string path = scratchFile("write.dat");
    const uint64_t per_file = itemsPerFile(size);
    BenchWriteSample sample(size);
    const std::vector<uint8_t> payload = copyPayload(sample);
    std::vector<uint8_t> staging(payload.size());
    const vexo_file::StreamTypeSerializers serializers = typeSerializers();

    std::unique_ptr<vexo_file::Writer> writer;
    std::unique_ptr<vexo_file::CompatIndexedFileWriter> container;
    uint64_t stream = 1;
    auto begin = [&]
    {
        if (layer)
        {
            writer = std::make_unique<vexo_file::Writer>(path, std::chrono::nanoseconds(0), serializers,
                                                         vexo_file::Writer::vexo_4, 0, 0, 0, synchronous);
            stream = writer->createStream("bench", plainType(),
                                          std::make_shared<vexo_file::vexo3::SampleCopySerializerNs>());
        }
        else
        {
            container = std::make_unique<vexo_file::CompatIndexedFileWriter>();
            container->create(ku_util::filesystem::Path(path), 0, synchronous, 0, 0, 0, 0, 0, nullptr,
                              one_second_ns);
            container->setStreamName(1, "bench");
        }
    };
    auto end = [&]
    {
        if (layer)
        {
            writer->finish();
            writer.reset();
        }
        else
        {
            container->close();
            container.reset();
            // As the writer's finish does: the file goes to the disk before
            // it is removed, so that both ways leave the disk as busy.
            vexo_file::syncFinishedFile(path);
        }
        ::unlink(path.c_str());
    };

    begin();
    uint64_t count = 0;
    int64_t time = 0;
    bool indexed = false;
    for (auto _ : state)
    {
        time += 1000;
        if (layer)
        {
            sample.time_stamp = std::chrono::nanoseconds(time);
            writer->write(stream, sample.time_stamp, sample);
        }
        else if (staged)
        {
            std::memcpy(staging.data(), payload.data(), payload.size());
            container->writeChunk(1, staging.data(), uint32_t(staging.size()), time, 0, indexed);
        }
        else
        {
            container->writeChunk(1, payload.data(), uint32_t(payload.size()), time, 0, indexed);
        }
        ++count;
        if (count % items_per_drain == 0)
        {
            layer ? writer->flush() : container->flush();
        }
        if (count % per_file == 0)
        {
            state.PauseTiming();
            end();
            begin();
            state.ResumeTiming();
        }
    }
    end();
    setCounters(state, size);
    state.counters["items_per_file"] = double(per_file);
}

/// A file of @p count samples of @p size bytes written by the file layer.
void writeSamples(const std::string& path, size_t size, uint64_t count)
{
    vexo_file::Writer writer(path, std::chrono::nanoseconds(0), typeSerializers(), vexo_file::Writer::vexo_4,
                             0, 0, 0, synchronous);
    const uint64_t stream = writer.createStream(
        "bench", plainType(), std::make_shared<vexo_file::vexo3::SampleCopySerializerNs>());
    BenchWriteSample sample(size);
    for (uint64_t index = 0; index < count; ++index)
    {
        sample.time_stamp = std::chrono::nanoseconds(int64_t(index + 1) * 1000);
        writer.write(stream, sample.time_stamp, sample);
    }
    writer.finish();
}

void Read(benchmark::State& state)
{
    const bool layer = state.range(0) == 0;
    const size_t size = size_t(state.range(1));
    const uint64_t count = std::min<uint64_t>(itemsPerFile(size), 100000);
    const std::string path = scratchFile("read.dat");
    writeSamples(path, size, count);

    vexo_file::StreamTypeDeserializers types;
    for (const auto& each : standardObjects().getAllOfType<vexo_file::StreamTypeDeserializer>())
    {
        types.add(each);
    }
    vexo_file::SampleDeserializerFactories samples;
    for (const auto& each : standardObjects().getAllOfType<vexo_file::SampleDeserializerFactory>())
    {
        samples.add(each);
    }
    std::unique_ptr<vexo_file::Reader> reader;
    ifhd::v500::IndexedFileReader container;
    if (layer)
    {
        reader = std::make_unique<vexo_file::Reader>(path, types, samples,
                                                     std::make_shared<BenchSampleFactory>(),
                                                     std::make_shared<BenchTypeFactory>(), false);
    }
    else
    {
        container.open(path, -1, 0);
    }
    uint64_t position = 0;
    for (auto _ : state)
    {
        if (position == count)
        {
            state.PauseTiming();
            layer ? reader->seekTo(0) : container.reset();
            position = 0;
            state.ResumeTiming();
        }
        if (layer)
        {
            vexo_file::FileItem item = reader->getNextItem();
            benchmark::DoNotOptimize(item);
        }
        else
        {
            ifhd::v201_v301::ChunkHeader* header = nullptr;
            void* data = nullptr;
            container.readNextChunk(header, data, 0, 0);
            benchmark::DoNotOptimize(data);
        }
        ++position;
    }
    reader.reset();
    container.close();
    ::unlink(path.c_str());
    setCounters(state, size);
}

/// 64 elements of four types in turn, little-endian, packed when
/// serialized; the host layout aligns each to its size.
std::string structDefinitions()
{
    static const char* const types[] = {"tUInt8", "tInt16", "tUInt32", "tFloat64"};
    static const int sizes[] = {1, 2, 4, 8};
    std::string elements;
    int position = 0;
    for (int index = 0; index < 64; ++index)
    {
        const int kind = index % 4;
        elements += "<element name=\"e" + std::to_string(index) + "\" type=\"" + types[kind] +
                    "\" bytepos=\"" + std::to_string(position) +
                    "\" arraysize=\"1\" byteorder=\"LE\" alignment=\"" + std::to_string(sizes[kind]) +
                    "\"/>";
        position += sizes[kind];
    }
    return "<?xml version=\"1.0\"?>\n<vexo:ddl xmlns:vexo=\"vexo\"><header>"
           "<language_version>4.00</language_version><author>a</author>"
           "<date_creation>20200101</date_creation><date_change>20200102</date_change>"
           "<description>d</description></header><units/><datatypes/><enums/><structs>"
           "<struct name=\"tBench\" version=\"1\" alignment=\"8\">" +
           elements + "</struct></structs><streams/></vexo:ddl>";
}

void MediaDescription(benchmark::State& state)
{
    const std::string definitions = structDefinitions();
    PlainProperties type;
    type.setMetaType("vexo/default");
    type.setProperty("md_struct", "cString", "tBench");
    type.setProperty("md_definitions", "cString", definitions);
    const ddl::CodecFactory factory("tBench", definitions.c_str());
    const size_t host_size = factory.getStaticBufferSize(ddl::deserialized);
    BenchWriteSample sample(host_size);
    for (size_t index = 0; index < host_size; ++index)
    {
        sample.data[index] = uint8_t(index * 7);
    }
    vexo_file::vexo3::MediaDescriptionSerializerNs serializer;
    serializer.setStreamType(type);
    vexo_file::Writer::Buffer buffer;
    serializer.serialize(sample, buffer);
    const std::vector<uint8_t> payload(buffer.begin(), buffer.end());
    vexo_file::vexo3::MediaDescriptionDeserializerNs deserializer;
    deserializer.setStreamType(type);
    BenchReadSample read;
    std::vector<uint8_t> copy(host_size);

    for (auto _ : state)
    {
        switch (state.range(0))
        {
        case 0:
            buffer.clear();
            serializer.serialize(sample, buffer);
            benchmark::DoNotOptimize(buffer.data());
            break;
        case 1:
        {
            vexo_file::BufferInputStream stream(payload.data(), payload.size());
            deserializer.deserialize(read, stream);
            benchmark::DoNotOptimize(read.data.data());
            break;
        }
        default:
            std::memcpy(copy.data(), sample.data.data(), host_size);
            benchmark::DoNotOptimize(copy.data());
            benchmark::ClobberMemory();
            break;
        }
    }
    setCounters(state, host_size);
    state.counters["host_bytes"] = double(host_size);
}

void sizes(benchmark::internal::Benchmark* bench, std::initializer_list<int64_t> ways)
{
    bench->ArgNames({"way", "size"});
    for (int64_t size : {int64_t(100), int64_t(1) << 20})
    {
        for (int64_t way : ways)
        {
            bench->Args({way, size});
        }
    }
}

void writeSizes(benchmark::internal::Benchmark* bench)
{
    sizes(bench, {0, 1, 2});
}

void readSizes(benchmark::internal::Benchmark* bench)
{
    sizes(bench, {0, 1});
}

} // namespace

BENCHMARK(Write)->Apply(writeSizes);
BENCHMARK(Read)->Apply(readSizes);
BENCHMARK(MediaDescription)->ArgName("way")->DenseRange(0, 2);

BENCHMARK_MAIN();
