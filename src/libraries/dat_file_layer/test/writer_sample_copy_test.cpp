// The writer lays out the records of the plain nanosecond copy serializer
// itself: every record is byte for byte the serializer's, whatever the
// sample (buffer sizes on both sides of the reference size, substream ids,
// flags with the bits the serializer sets, information), a sample that
// gives its fields in one call is read through that call only, and the read
// access always ends once. writePlainSample writes the same chunk, or
// nothing where it does not apply.
#include "writer_test_support.h"

#include <vexo_file/vexo3/sample_copy_serializer.h>
#include <vexo_file/writer.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// Apart from the other writer tests built with it in one unit.
namespace writer_sample_copy
{

using namespace writer_test;
using vexo_file::Writer;
using std::chrono::nanoseconds;

struct Case
{
    const char* name;
    size_t size;
    uint32_t flags;
    uint32_t sub_stream_id;
    bool has_info;
    /// The sample gives its fields with beginPlainRead.
    bool plain;
};

const Case cases[] = {
    {"empty buffer", 0, 0, 0, false, false},
    {"one byte", 1, 0, 0, false, false},
    {"small", 100, 0x5, 0, false, false},
    {"small with substream", 100, 0, 7, false, false},
    {"flag bits the serializer owns", 100, 0x300 | 0x1, 0, false, false},
    {"flag bits with substream", 100, 0x300, 0x12345678, false, false},
    {"largest copied", 1023, 0, 3, false, false},
    {"smallest referenced", 1024, 0, 0, false, false},
    {"referenced with substream", 4096, 0x2, 9, false, false},
    {"with information", 100, 0, 0, true, false},
    {"referenced with information", 4096, 0, 5, true, false},
    {"plain, empty", 0, 0, 0, false, true},
    {"plain, small", 100, 0x4, 0, false, true},
    {"plain with substream", 100, 0x200, 11, false, true},
    {"plain, referenced", 4096, 0, 2, false, true},
};

/// A sample of a case that counts what is asked of it.
class CaseSample : public vexo_file::WriteSample
{
public:
    CaseSample(const Case& sample, nanoseconds time)
        : _case(sample), _bytes(pattern(sample.size, uint32_t(sample.size + sample.flags))),
          _time(time)
    {
    }

    nanoseconds getTimeStamp() const override
    {
        ++getters;
        return _time;
    }
    uint32_t getFlags() const override
    {
        ++getters;
        return _case.flags;
    }
    uint32_t getSubStreamId() const override
    {
        ++getters;
        return _case.sub_stream_id;
    }
    std::pair<const void*, size_t> beginBufferRead() const override
    {
        ++getters;
        open();
        return {_bytes.data(), _bytes.size()};
    }
    void endBufferRead() const override
    {
        if (opened == ended)
        {
            throw std::logic_error("read access ended twice");
        }
        ++ended;
    }
    void iterateInfo(const InfoCallback& callback) const override
    {
        if (_case.has_info)
        {
            callback(17, vexo_file::DataType::uint32, 4711);
            callback(18, vexo_file::DataType::int64, 42);
        }
    }
    const vexo_file::WriteRawSampleInfo* getRawSampleInfoFace() const override { return nullptr; }
    bool beginPlainRead(PlainRead& read) const override
    {
        if (!_case.plain || _case.has_info)
        {
            return false;
        }
        ++plain_reads;
        open();
        read.time_stamp = _time;
        read.flags = _case.flags;
        read.sub_stream_id = _case.sub_stream_id;
        read.buffer = {_bytes.data(), _bytes.size()};
        return true;
    }

    mutable int getters = 0;
    mutable int plain_reads = 0;
    mutable int opened = 0;
    mutable int ended = 0;

private:
    void open() const
    {
        if (opened != ended)
        {
            throw std::logic_error("read access opened twice");
        }
        ++opened;
    }

    Case _case;
    Bytes _bytes;
    nanoseconds _time;
};

/// The serializer itself, without the writer's own layout of its records.
class DerivedCopySerializer : public vexo_file::vexo3::SampleCopySerializerNs
{
};

/// The record the serializer writes for @p sample.
Bytes serialized(const Case& sample, nanoseconds time)
{
    Writer::Buffer buffer;
    vexo_file::vexo3::SampleCopySerializerNs().serialize(CaseSample(sample, time), buffer);
    return Bytes(buffer.begin(), buffer.end());
}

/// A recording writer with a stream of the plain serializer ("own") and
/// one of a class derived from it ("serializer"), which the writer leaves
/// to the serializer.
class WriterSampleCopyTest : public ::testing::Test
{
protected:
    TempDir dir;
    const std::string path = dir.file("copies.dat");
    Writer writer = Writer(path, nanoseconds(0), testSerializers(), Writer::vexo_4, 0, 0, 0,
                           recording_flags);
    const uint64_t own =
        writer.createStream("own", TestStreamType("test/plain"),
                            std::make_shared<vexo_file::vexo3::SampleCopySerializerNs>());
    const uint64_t serializer = writer.createStream("serializer", TestStreamType("test/plain"),
                                                    std::make_shared<DerivedCopySerializer>());
};

TEST_F(WriterSampleCopyTest, RecordsAreTheSerializers)
{
    std::vector<Bytes> expected;
    int64_t tick = 0;
    for (const Case& sample : cases)
    {
        SCOPED_TRACE(sample.name);
        const nanoseconds time(1000 * ++tick);
        for (const uint64_t stream : {own, serializer})
        {
            const CaseSample written(sample, time);
            writer.write(stream, time, written);
            EXPECT_EQ(written.opened, 1);
            EXPECT_EQ(written.ended, 1);
            if (stream == own && sample.plain)
            {
                // One call instead of the getters.
                EXPECT_EQ(written.plain_reads, 1);
                EXPECT_EQ(written.getters, 0);
            }
            else
            {
                EXPECT_EQ(written.plain_reads, 0);
            }
            expected.push_back(serialized(sample, time));
        }
    }
    writer.finish();
    const ReadFile file = readFile(path);
    ASSERT_EQ(file.chunks.size(), expected.size());
    for (size_t index = 0; index < expected.size(); ++index)
    {
        SCOPED_TRACE(cases[index / 2].name);
        EXPECT_EQ(file.chunks[index].stream_id, index % 2 == 0 ? own : serializer);
        EXPECT_EQ(file.chunks[index].flags, Writer::chunk_flag_sample);
        EXPECT_EQ(file.chunks[index].time_stamp, 1000 * int64_t(index / 2 + 1));
        EXPECT_TRUE(file.chunks[index].data == expected[index]) << "chunk " << index;
    }
}

TEST_F(WriterSampleCopyTest, RefusedChunkEndsTheReadAccess)
{
    for (const Case& sample : cases)
    {
        SCOPED_TRACE(sample.name);
        const CaseSample written(sample, nanoseconds(-3000));
        EXPECT_THROW(writer.write(own, nanoseconds(-3000), written), std::invalid_argument);
        EXPECT_EQ(written.opened, 1);
        EXPECT_EQ(written.ended, 1);
    }
    writer.finish();
    EXPECT_TRUE(readFile(path).chunks.empty());
}

TEST_F(WriterSampleCopyTest, PlainSampleIsWrittenAsTheSample)
{
    std::vector<Bytes> expected;
    int64_t tick = 0;
    for (const Case& sample : cases)
    {
        if (sample.has_info)
        {
            continue;
        }
        SCOPED_TRACE(sample.name);
        const nanoseconds time(1000 * ++tick);
        const Bytes bytes = pattern(sample.size, uint32_t(sample.size + sample.flags));
        vexo_file::WriteSample::PlainRead read;
        read.time_stamp = time;
        read.flags = sample.flags;
        read.sub_stream_id = sample.sub_stream_id;
        read.buffer = {bytes.data(), bytes.size()};
        // Another serializer, or a buffer the writer takes by reference:
        // nothing is written.
        EXPECT_FALSE(writer.writePlainSample(serializer, time, read));
        if (sample.size >= Writer::Chunk::min_reference_size)
        {
            EXPECT_FALSE(writer.writePlainSample(own, time, read));
            continue;
        }
        EXPECT_TRUE(writer.writePlainSample(own, time, read));
        expected.push_back(serialized(sample, time));
    }
    vexo_file::WriteSample::PlainRead read;
    EXPECT_THROW(writer.writePlainSample(99, nanoseconds(0), read), std::out_of_range);
    EXPECT_THROW(writer.writePlainSample(own, nanoseconds(-1), read), std::invalid_argument);
    writer.finish();
    EXPECT_THROW(writer.writePlainSample(own, nanoseconds(0), read), vexo_file::WriterFinished);
    const ReadFile file = readFile(path);
    ASSERT_EQ(file.chunks.size(), expected.size());
    for (size_t index = 0; index < expected.size(); ++index)
    {
        EXPECT_EQ(file.chunks[index].stream_id, own);
        EXPECT_TRUE(file.chunks[index].data == expected[index]) << "chunk " << index;
    }
}

} // namespace writer_sample_copy
} // namespace
