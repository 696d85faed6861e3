// What the write cache tests share: writer settings, a chunk sequence of
// several streams, writing it with given settings, and waiting for the write
// thread without guessing how long it takes.
#ifndef IFHD_FILE_TEST_CACHE_TEST_SUPPORT_H
#define IFHD_FILE_TEST_CACHE_TEST_SUPPORT_H

#include <ifhd_file.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

namespace ifhd_test
{

constexpr uint32_t sector_aligned = ifhd::v201_v301::IndexedFileWriter::flag_sector_aligned;
constexpr uint32_t synchronous = ifhd::v201_v301::IndexedFileWriter::flag_synchronous;
constexpr uint32_t cache_check = ifhd::v201_v301::IndexedFileWriter::flag_cache_check;
constexpr uint64_t mebibyte = 1024 * 1024;

/// The cache arguments of create.
struct WriterSettings
{
    uint64_t cache_size;
    uint32_t flags;
    uint64_t flush_threshold;
    uint64_t max_write_size;
};

/// Synchronous, no cache: every chunk straight to the file.
constexpr WriterSettings direct_settings = {0, synchronous, 0, 0};

struct TestChunk
{
    uint16_t stream_id;
    int64_t time_stamp;
    uint32_t flags;
    std::string data;
};

/// @p count chunks of two streams with the sizes of @p sizes in turn, each
/// byte telling its chunk and place.
inline std::vector<TestChunk> chunkSequence(const std::vector<uint32_t>& sizes, size_t count)
{
    std::vector<TestChunk> chunks;
    for (size_t index = 0; index < count; ++index)
    {
        TestChunk chunk;
        chunk.stream_id = static_cast<uint16_t>(1 + index % 2);
        chunk.time_stamp = int64_t(index) * 1000;
        chunk.flags = index % 5 == 0 ? 8 : 0;
        chunk.data.resize(sizes[index % sizes.size()]);
        for (size_t at = 0; at < chunk.data.size(); ++at)
        {
            chunk.data[at] = static_cast<char>(index * 31 + at * 7);
        }
        chunks.push_back(chunk);
    }
    return chunks;
}

inline void createWriter(ifhd::v201_v301::IndexedFileWriter& writer, const std::string& path,
                         const WriterSettings& settings)
{
    writer.create(path, settings.cache_size, settings.flags, 0, 0, 0, settings.flush_threshold,
                  settings.max_write_size, nullptr, 1000000);
}

/// Writes @p chunks as the file layer does: the caller's version first,
/// names, chunks, a fixed date, close.
inline void writeChunks(const std::string& path, const WriterSettings& settings,
                        const std::vector<TestChunk>& chunks)
{
    ifhd::v500::IndexedFileWriter writer;
    createWriter(writer, path, settings);
    ifhd::v201_v301::FileHeader* header = nullptr;
    writer.getHeaderRef(header);
    header->version_id = ifhd::v500::version_id;
    writer.setStreamName(1, "video");
    writer.setStreamName(2, "can");
    for (const TestChunk& chunk : chunks)
    {
        writer.writeChunk(chunk.stream_id, chunk.data.data(), uint32_t(chunk.data.size()),
                          chunk.time_stamp, chunk.flags);
    }
    writer.setDateTime(ku_util::datetime::DateTime(2026, 12, 28, 10, 0, 0, 0));
    writer.close();
}

inline int64_t fileSize(const std::string& path)
{
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 ? int64_t(status.st_size) : -1;
}

/// Polls @p condition until it holds or @p timeout has passed; the timeout
/// only bounds a hang, it is no guess of the time needed.
inline bool waitFor(const std::function<bool()>& condition,
                    std::chrono::milliseconds timeout = std::chrono::seconds(60))
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

/// A writer whose file object's counters a test may read while no write
/// thread can be writing.
class ProbedWriter : public ifhd::v500::IndexedFileWriter
{
public:
    uint64_t systemWrites() const { return _file.getSystemWriteCount(); }
};

} // namespace ifhd_test

#endif // IFHD_FILE_TEST_CACHE_TEST_SUPPORT_H
