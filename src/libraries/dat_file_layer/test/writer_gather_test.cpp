// The writer's sample buffers taken by reference: the file holds what the
// sample held while it was written, whatever the sample does with its
// buffer once its read access ended; the read access always ends; and the
// file is byte for byte the one the copying writer made.
#include "writer_test_support.h"

#include <vexo_file/vexo3/sample_copy_serializer.h>
#include <vexo_file/writer.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using namespace writer_test;
using vexo_file::Writer;
using std::chrono::nanoseconds;

constexpr size_t mib = 1024 * 1024;

/// A sample that counts its read accesses and, like a pooled sample given
/// back, overwrites and frees its buffer when the last one ends.
class ReleasingSample : public vexo_file::WriteSample
{
public:
    ReleasingSample(Bytes bytes, nanoseconds time) : _bytes(std::move(bytes)), _time(time) {}

    nanoseconds getTimeStamp() const override { return _time; }
    uint32_t getFlags() const override { return 0; }
    uint32_t getSubStreamId() const override { return 0; }
    std::pair<const void*, size_t> beginBufferRead() const override
    {
        if (open > 0)
        {
            throw std::logic_error("read access opened twice");
        }
        ++open;
        ++begun;
        return {_bytes.data(), _bytes.size()};
    }
    void endBufferRead() const override
    {
        if (open == 0)
        {
            throw std::logic_error("read access ended twice");
        }
        --open;
        ++ended;
        std::fill(_bytes.begin(), _bytes.end(), uint8_t(0xEE));
        Bytes().swap(_bytes);
    }
    void iterateInfo(const InfoCallback&) const override {}
    const vexo_file::WriteRawSampleInfo* getRawSampleInfoFace() const override { return nullptr; }

    mutable int open = 0;
    mutable int begun = 0;
    mutable int ended = 0;

private:
    mutable Bytes _bytes;
    nanoseconds _time;
};

/// The payload the copy serializer writes for @p bytes into a plain buffer.
Bytes copyPayload(const Bytes& bytes, nanoseconds time)
{
    Writer::Buffer buffer;
    vexo_file::vexo3::SampleCopySerializerNs().serialize(
        ReleasingSample(bytes, time), buffer);
    return Bytes(buffer.begin(), buffer.end());
}

struct Way
{
    const char* name;
    uint32_t flags;
    nanoseconds history;
};

const Way ways[] = {
    {"synchronous, batched", recording_flags, nanoseconds(0)},
    {"write cache and thread", 0, nanoseconds(0)},
    {"history ring", recording_flags, std::chrono::seconds(100)},
};

const size_t sizes[] = {0, 1, 100, 1023, 1024, 4096, 64 * 1024, mib - 20, mib, 3 * mib + 5};

TEST(WriterGatherTest, FileHoldsWhatTheSampleHeldWhileWritten)
{
    for (const Way& way : ways)
    {
        SCOPED_TRACE(way.name);
        TempDir dir;
        const std::string path = dir.file("gather.dat");
        auto writer = std::make_unique<Writer>(path, way.history, testSerializers(), Writer::vexo_4,
                                               0, 0, 0, way.flags);
        const uint64_t stream = writer->createStream(
            "samples", TestStreamType("test/plain"),
            std::make_shared<vexo_file::vexo3::SampleCopySerializerNs>());
        std::vector<Bytes> expected;
        // Largest first: the first chunk is a gathered one.
        for (size_t index = 0; index < std::size(sizes); ++index)
        {
            const size_t size = sizes[std::size(sizes) - 1 - index];
            const nanoseconds time(1000 * int64_t(index + 1));
            const Bytes bytes = pattern(size, uint32_t(index));
            ReleasingSample sample(bytes, time);
            writer->write(stream, time, sample);
            EXPECT_EQ(sample.begun, 1) << size;
            EXPECT_EQ(sample.ended, 1) << size;
            writer->writeTrigger(stream, time);
            expected.push_back(copyPayload(bytes, time));
            expected.emplace_back();
        }
        EXPECT_EQ(writer->getFirstChunkTime(), std::optional<nanoseconds>(nanoseconds(1000)));
        writer->finish();
        const ReadFile file = readFile(path);
        ASSERT_EQ(file.chunks.size(), expected.size());
        for (size_t index = 0; index < expected.size(); ++index)
        {
            EXPECT_TRUE(file.chunks[index].data == expected[index]) << "chunk " << index;
        }
    }
}

/// Hands the buffer over, then fails.
class FailingAfterHandOver : public vexo_file::SampleSerializer
{
public:
    std::string getId() const override { return "failing.serialization.vexo.cid"; }
    void setStreamType(const vexo_file::StreamType&) override {}
    void serialize(const vexo_file::WriteSample& sample, vexo_file::OutputStream& stream) override
    {
        const auto buffer = sample.beginBufferRead();
        if (!stream.writeSampleBuffer(sample, buffer.first, buffer.second))
        {
            sample.endBufferRead();
        }
        throw std::runtime_error("serializer failed");
    }
};

TEST(WriterGatherTest, ReadAccessEndsOnEveryFailure)
{
    TempDir dir;
    const std::string path = dir.file("failures.dat");
    Writer writer(path, nanoseconds(0), testSerializers(), Writer::vexo_4, 0, 0, 0, recording_flags);
    const uint64_t copying = writer.createStream(
        "copying", TestStreamType("test/plain"),
        std::make_shared<vexo_file::vexo3::SampleCopySerializerNs>());
    const uint64_t failing = writer.createStream("failing", TestStreamType("test/plain"),
                                                 std::make_shared<FailingAfterHandOver>());
    for (const size_t size : {size_t(100), size_t(4096), mib})
    {
        SCOPED_TRACE(size);
        {
            // The writer refuses the chunk.
            ReleasingSample sample(pattern(size, 1), nanoseconds(-5000));
            EXPECT_THROW(writer.write(copying, nanoseconds(-5000), sample), std::invalid_argument);
            EXPECT_EQ(sample.begun, 1);
            EXPECT_EQ(sample.ended, 1);
        }
        {
            ReleasingSample sample(pattern(size, 2), nanoseconds(1000));
            EXPECT_THROW(writer.write(failing, nanoseconds(1000), sample), std::runtime_error);
            EXPECT_EQ(sample.begun, 1);
            EXPECT_EQ(sample.ended, 1);
        }
    }
    // Nothing of the refused samples reached the file.
    const Bytes kept = pattern(4096, 3);
    ReleasingSample sample(kept, nanoseconds(2000));
    writer.write(copying, nanoseconds(2000), sample);
    writer.finish();
    const ReadFile file = readFile(path);
    ASSERT_EQ(file.chunks.size(), 1u);
    EXPECT_TRUE(file.chunks[0].data == copyPayload(kept, nanoseconds(2000)));
}

/// 64-bit FNV-1a of @p bytes.
uint64_t fingerprint(const std::string& bytes)
{
    uint64_t hash = 14695981039346656037ull;
    for (const char byte : bytes)
    {
        hash = (hash ^ uint8_t(byte)) * 1099511628211ull;
    }
    return hash;
}

/// A recording of fixed input: types, samples of every size around the
/// reference size, triggers, a type change and a description; its bytes
/// with the file time (written at create) zeroed.
std::string fixedRecording(const std::string& path)
{
    {
        Writer writer(path, nanoseconds(0), testSerializers(), Writer::vexo_4, 0, 0, 0,
                      recording_flags);
        writer.setFileDescription("fixed input");
        const uint64_t first = writer.createStream(
            "first", TestStreamType("test/plain", "a"),
            std::make_shared<vexo_file::vexo3::SampleCopySerializerNs>());
        const uint64_t second = writer.createStream(
            "second", TestStreamType("test/plain", "b"),
            std::make_shared<vexo_file::vexo3::SampleCopySerializer>());
        int64_t time = 1000;
        for (size_t round = 0; round < 3; ++round)
        {
            for (size_t index = 0; index < std::size(sizes); ++index)
            {
                time += 777;
                const Bytes bytes = pattern(sizes[index], uint32_t(round * 100 + index));
                writer.write(index % 2 == 0 ? first : second, nanoseconds(time),
                             ReleasingSample(bytes, nanoseconds(time)));
                writer.writeTrigger(first, nanoseconds(time));
            }
            writer.write(second, nanoseconds(time), TestStreamType("test/plain", "changed"));
            writer.flush();
        }
        writer.finish();
    }
    std::ifstream stream(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    // FileHeader::file_time, 8 bytes at offset 64.
    if (bytes.size() >= 72)
    {
        std::fill(bytes.begin() + 64, bytes.begin() + 72, '\0');
    }
    return bytes;
}

TEST(WriterGatherTest, FileIsTheOneTheCopyingWriterMade)
{
    TempDir dir;
    const std::string bytes = fixedRecording(dir.file("fixed.dat"));
    EXPECT_TRUE(bytes == fixedRecording(dir.file("again.dat")));
    // Size and fingerprint of this recording as written before sample
    // buffers were taken by reference (every buffer copied into the chunk).
    EXPECT_EQ(bytes.size(), 15954507u);
    EXPECT_EQ(fingerprint(bytes), 8733652161891064252ull);
}

} // namespace
