// Plain samples for the file layer's tests: one that serializers write, with
// or without a raw information block, and one that deserializers fill,
// which records the order of the calls it gets and checks that buffer
// access is begun and ended in pairs.
#ifndef VEXO_FILE_TEST_TEST_SAMPLES_H
#define VEXO_FILE_TEST_TEST_SAMPLES_H

#include <vexo_file/read_sample.h>
#include <vexo_file/stream_item.h>
#include <vexo_file/write_sample.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vexo_file_test
{

using Bytes = std::vector<uint8_t>;

// Stands in for an application's samples on both sides of the file layer. A test fills the public
// fields of a write sample and a serializer pulls them through the getters and callbacks; a
// deserializer pushes values into a read sample, whose fields the test then compares. The read
// side also logs each call as a letter, so a time stamp, flags, a filled buffer and two entries
// arriving in that order leave "TFBEII". Buffer access has to be begun, then ended, before it is
// begun again. TestWriteSample and TestReadSample throw std::logic_error otherwise, which a
// handler for std::runtime_error does not catch.
struct TestInfo
{
    uint32_t key;
    vexo_file::DataType type;
    uint64_t value;

    bool operator==(const TestInfo& other) const
    {
        return key == other.key && type == other.type && value == other.value;
    }
};

struct TestRawInfo
{
    Bytes data;
    uint8_t version;

    bool operator==(const TestRawInfo& other) const
    {
        return data == other.data && version == other.version;
    }
};

// Implements the raw information interface beside the plain one, so a serializer can find it by a
// cast. TestPlainWriteSample is the counterpart without it.
class TestWriteSample : public vexo_file::Sample,
                        public vexo_file::WriteSample,
                        public vexo_file::WriteRawSampleInfo
{
public:
    std::chrono::nanoseconds time_stamp{0};
    uint32_t flags = 0;
    uint32_t sub_stream_id = 0;
    Bytes data;
    std::vector<TestInfo> info;
    /// Handed over by getRawSampleInfo; without it the callback is not called.
    std::optional<TestRawInfo> raw_info;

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

    // The pointer leads straight into data, so data must not be resized until endBufferRead.
    std::pair<const void*, size_t> beginBufferRead() const override
    {
        if (_reading)
        {
            throw std::logic_error("buffer read begun twice");
        }
        _reading = true;
        return {data.data(), data.size()};
    }

    void endBufferRead() const override
    {
        if (!_reading)
        {
            throw std::logic_error("buffer read ended without begin");
        }
        _reading = false;
    }

    void iterateInfo(const InfoCallback& callback) const override
    {
        for (const TestInfo& entry : info)
        {
            callback(entry.key, entry.type, entry.value);
        }
    }

    void getRawSampleInfo(const RawInfoCallback& callback) const override
    {
        // A block that is present but has no bytes still reaches the callback, with size 0; an
        // unset one does not.
        if (raw_info)
        {
            callback(raw_info->data.data(), raw_info->data.size(), raw_info->version);
        }
    }

    // Lets a test see, also after a serializer threw, whether the buffer was given back.
    bool isReading() const
    {
        return _reading;
    }

private:
    // Mutable because begin and end are const in the interface yet have to track the open access.
    mutable bool _reading = false;
};

/// A written sample without the raw information interface.
class TestPlainWriteSample : public vexo_file::Sample, public vexo_file::WriteSample
{
public:
    std::chrono::nanoseconds time_stamp{0};
    uint32_t flags = 0;
    uint32_t sub_stream_id = 0;
    Bytes data;
    std::vector<TestInfo> info;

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
    // Pairing is not tracked here, so an unbalanced begin or end goes unnoticed; use
    // TestWriteSample to check that.
    std::pair<const void*, size_t> beginBufferRead() const override
    {
        return {data.data(), data.size()};
    }
    void endBufferRead() const override {}
    void iterateInfo(const InfoCallback& callback) const override
    {
        for (const TestInfo& entry : info)
        {
            callback(entry.key, entry.type, entry.value);
        }
    }
};

class TestReadSample : public vexo_file::Sample, public vexo_file::ReadSample
{
public:
    // Optional, so that a value never set differs from one set to zero.
    std::optional<std::chrono::nanoseconds> time_stamp;
    std::optional<uint32_t> flags;
    std::optional<uint32_t> sub_stream_id;
    Bytes data;
    std::vector<TestInfo> info;
    /// One letter per call: T time, F flags, S sub-stream id, B buffer
    /// begin, E buffer end, I information entry, R raw information.
    std::string calls;

    void setTimeStamp(std::chrono::nanoseconds value) override
    {
        time_stamp = value;
        calls += 'T';
    }
    void setFlags(uint32_t value) override
    {
        flags = value;
        calls += 'F';
    }
    void setSubStreamId(uint32_t value) override
    {
        sub_stream_id = value;
        calls += 'S';
    }

    void* beginBufferWrite(size_t size) override
    {
        if (_writing)
        {
            throw std::logic_error("buffer write begun twice");
        }
        _writing = true;
        // Replaces the former content with zeros, so bytes the deserializer leaves out read as 0
        // and not as leftovers.
        data.assign(size, 0);
        // Logged after the check, so a refused call leaves no letter.
        calls += 'B';
        return data.data();
    }

    void endBufferWrite() override
    {
        if (!_writing)
        {
            throw std::logic_error("buffer write ended without begin");
        }
        _writing = false;
        calls += 'E';
    }

    void addInfo(uint32_t key, vexo_file::DataType type, uint64_t value) override
    {
        // Entries are kept in arrival order and a repeated key is not merged, so a double report
        // shows up in the comparison.
        info.push_back({key, type, value});
        calls += 'I';
    }

    bool isWriting() const
    {
        return _writing;
    }

private:
    bool _writing = false;
};

/// A filled sample that also takes its information in one block.
class TestRawReadSample : public TestReadSample, public vexo_file::ReadRawSampleInfo
{
public:
    // One element per call, so a block delivered twice is visible.
    std::vector<TestRawInfo> raw_info;

    void setRawSampleInfo(const void* data, size_t size, uint8_t version) override
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        // Copies the block, so the caller's memory need not outlive the call. Size 0 gives an
        // empty block, also from a null pointer.
        raw_info.push_back({Bytes(bytes, bytes + size), version});
        calls += 'R';
    }
};

} // namespace vexo_file_test

#endif // VEXO_FILE_TEST_TEST_SAMPLES_H
