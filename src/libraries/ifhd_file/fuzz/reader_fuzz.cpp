// Fuzzes the container reader with a file of the given bytes: open with
// flags 0 and 0x4, read everything forwards and backwards, seek by chunk,
// time and stream index, look up flagged chunks and touch every extension;
// then describe it and recover it into a scratch copy.
// Every failure must be a std::exception; anything else ends the run.
// A sound reader delivers no more chunks in one pass than the file can
// hold, so a pass that does counts as a hang.
#include <ifhd_file.h>

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace
{

using Reader = ifhd::v500::IndexedFileReader;
using ifhd::v201_v301::ChunkHeader;

/// Keeps the compiler from dropping reads of delivered bytes.
volatile uint8_t g_sink = 0;

void touch(const void* data, uint64_t size)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    uint8_t sum = 0;
    for (uint64_t index = 0; index < size; ++index)
    {
        sum = static_cast<uint8_t>(sum + bytes[index]);
    }
    g_sink = static_cast<uint8_t>(g_sink + sum);
}

/// The scratch file of this process (the workers of a run are processes).
const std::string& scratchPath(const char* suffix)
{
    static std::string path;
    path = "/tmp/ifhd_reader_fuzz_" + std::to_string(::getpid()) + suffix;
    return path;
}

void writeFile(const std::string& path, const uint8_t* data, size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
    {
        std::perror("scratch file");
        __builtin_trap();
    }
    if (size > 0 && std::fwrite(data, 1, size, file) != size)
    {
        std::perror("scratch file");
        __builtin_trap();
    }
    std::fclose(file);
}

/// Reads up to the end (or the first failure) in one direction; traps when
/// more chunks arrive than fit into @p fileSize bytes.
void readAll(Reader& reader, uint64_t fileSize, uint32_t flags)
{
    // A 0x100 chunk costs as little as its 24-byte index entry.
    const uint64_t limit = fileSize / 24 + 2;
    try
    {
        for (uint64_t count = 0;; ++count)
        {
            if (count > limit)
            {
                std::fprintf(stderr, "more chunks delivered than the file holds\n");
                __builtin_trap();
            }
            ChunkHeader* header = nullptr;
            void* data = nullptr;
            reader.readNextChunk(header, data, flags, 0);
            touch(header, sizeof(ChunkHeader));
            touch(data, header->size - ifhd::v201_v301::chunk_header_size);
        }
    }
    catch (const std::exception&)
    {
    }
}

/// A few chunks from where a seek left the reader.
void readSome(Reader& reader)
{
    try
    {
        for (int count = 0; count < 4; ++count)
        {
            ChunkHeader* header = nullptr;
            void* data = nullptr;
            reader.readNextChunk(header, data, 0, 0);
            touch(data, header->size - ifhd::v201_v301::chunk_header_size);
        }
    }
    catch (const std::exception&)
    {
    }
}

template <typename Step>
void attempt(Step step)
{
    try
    {
        step();
    }
    catch (const std::exception&)
    {
    }
}

void touchExtensions(Reader& reader)
{
    for (uint32_t index = 0; index < reader.getExtensionCount(); ++index)
    {
        attempt(
            [&]
            {
                ifhd::v201_v301::FileExtension* record = nullptr;
                void* data = nullptr;
                reader.getExtension(index, &record, &data);
                touch(record, sizeof(*record));
                if (record->data_size > 0)
                {
                    touch(data, record->data_size);
                }
            });
    }
}

void seekAndLookUp(Reader& reader, uint64_t fileSize)
{
    const int64_t count = static_cast<int64_t>(reader.getChunkCount());
    uint16_t stream = 0;
    for (uint16_t id = 1; id <= ifhd::v201_v301::max_stream_id && stream == 0; ++id)
    {
        if (reader.streamExists(id))
        {
            stream = id;
        }
    }
    attempt(
        [&]
        {
            reader.seek(0, count / 2, ifhd::v201_v301::ChunkNumber, 0);
            readSome(reader);
        });
    attempt(
        [&]
        {
            const int64_t time =
                static_cast<int64_t>(reader.getTimeOffset() + reader.getDuration() / 2);
            reader.seek(stream, time, ifhd::v201_v301::TimeStamp, 0);
            readSome(reader);
            reader.seek(stream, time, ifhd::v201_v301::TimeStamp, Reader::seek_last_before);
            readSome(reader);
        });
    attempt(
        [&]
        {
            reader.seek(stream, reader.getStreamIndexCount(stream) / 2,
                        ifhd::v201_v301::StreamIndex, 0);
            readSome(reader);
        });
    attempt([&]
            { reader.seek(0, count - 1, ifhd::v201_v301::ChunkNumber, Reader::seek_index_only); });
    attempt(
        [&]
        {
            ChunkHeader header;
            std::vector<uint8_t> bytes;
            if (reader.getLastChunkWithFlagBefore(count, stream, 8, header, bytes))
            {
                touch(bytes.data(), bytes.size());
            }
            readSome(reader);
        });
    attempt(
        [&]
        {
            if (stream != 0)
            {
                touch(reader.getStreamName(stream).data(), 0);
                const void* data = nullptr;
                uint64_t size = 0;
                reader.getFirstTime(stream);
                reader.getLastTime(stream);
                reader.getAdditionalStreamInfo(stream, data, size);
                touch(data, size);
            }
        });
    // From the last chunk back to the first.
    attempt(
        [&]
        {
            reader.seek(0, count - 1, ifhd::v201_v301::ChunkNumber, 0);
            readAll(reader, fileSize, Reader::read_backwards);
        });
}

void readWithFlags(const std::string& path, uint64_t fileSize, uint32_t openFlags)
{
    Reader reader;
    try
    {
        reader.open(path, -1, openFlags);
    }
    catch (const std::exception&)
    {
        return;
    }
    touchExtensions(reader);
    readAll(reader, fileSize, 0);
    attempt([&] { reader.reset(); });
    seekAndLookUp(reader, fileSize);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = scratchPath(".dat");
    writeFile(path, data, size);

    readWithFlags(path, size, 0);
    readWithFlags(path, size, Reader::open_header_and_extensions_only);

    attempt(
        [&]
        {
            std::string info;
            ifhd::v201_v301::queryFileInfo(path, info);
            touch(info.data(), info.size());
        });
    const std::string copy = scratchPath(".copy.dat");
    attempt([&] { ifhd::recoverIndexedFile(path, copy); });
    ::unlink(copy.c_str());

    ::unlink(path.c_str());
    return 0;
}
