// Fuzzes the file layer reader with a file of the given bytes, opened with
// the standard deserializers, once refusing and once ignoring unsupported
// streams: every item in order, then seekTo, the index look-ups and
// getStreamTypeBefore of every stream (and of ids that name none) at the
// start, the middle and the end.
// Every failure must be a std::exception; anything else ends the run.
// A sound reader hands out no more items in one pass than the file can
// hold, so a pass that does counts as a hang.
#include "standard_registries.h"

#include <ifhd_file.h>

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>

namespace
{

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

const std::string& scratchPath()
{
    static const std::string path = "/tmp/dat_file_reader_fuzz_" + std::to_string(::getpid()) + ".dat";
    return path;
}

void writeFile(const std::string& path, const uint8_t* data, size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || (size > 0 && std::fwrite(data, 1, size, file) != size))
    {
        std::perror("scratch file");
        __builtin_trap();
    }
    std::fclose(file);
}

/// Items up to the end (or the first failure); traps when more arrive than
/// fit into @p fileSize bytes (a chunk index entry takes 24 bytes).
void readItems(vexo_file::Reader& reader, uint64_t fileSize, uint64_t most)
{
    const uint64_t limit = fileSize / 24 + 2;
    attempt(
        [&]
        {
            for (uint64_t count = 0; count < most; ++count)
            {
                if (count > limit)
                {
                    std::fprintf(stderr, "more items delivered than the file holds\n");
                    __builtin_trap();
                }
                const vexo_file::FileItem item = reader.getNextItem();
                (void)reader.getNextItemIndex();
                if (item.item == nullptr)
                {
                    std::fprintf(stderr, "item without content\n");
                    __builtin_trap();
                }
            }
        });
}

void typesAt(vexo_file::Reader& reader, uint64_t index)
{
    for (const vexo_file::Stream& stream : reader.getStreams())
    {
        attempt([&] { reader.getStreamTypeBefore(index, stream.stream_id, true); });
        attempt([&] { reader.getStreamTypeBefore(index, stream.stream_id, false); });
    }
    for (uint16_t id : {uint16_t(0), uint16_t(1), uint16_t(2), uint16_t(512), uint16_t(513)})
    {
        attempt([&] { reader.getStreamTypeBefore(index, id, false); });
    }
}

void readFile(const std::string& path, uint64_t fileSize, bool ignoreUnsupported)
{
    const dat_fuzz::StandardRegistries& registries = dat_fuzz::standardRegistries();
    std::unique_ptr<vexo_file::Reader> opened;
    try
    {
        opened = std::make_unique<vexo_file::Reader>(
            path, registries.type_deserializers, registries.sample_deserializer_factories,
            std::make_shared<dat_fuzz::RawReadSampleFactory>(),
            std::make_shared<dat_fuzz::TestStreamTypeFactory>(), ignoreUnsupported);
    }
    catch (const std::exception&)
    {
        return;
    }
    vexo_file::Reader& reader = *opened;
    attempt(
        [&]
        {
            reader.getDescription();
            reader.getDateTime();
            reader.getDuration();
            for (const vexo_file::Extension& extension : reader.getExtensions())
            {
                (void)extension;
            }
        });
    const uint64_t count = reader.getItemCount();
    readItems(reader, fileSize, UINT64_MAX);
    for (uint64_t index : {uint64_t(0), count / 2, count > 0 ? count - 1 : 0, count, count + 1})
    {
        attempt(
            [&]
            {
                reader.seekTo(index);
                readItems(reader, fileSize, 3);
            });
        typesAt(reader, index);
    }
    attempt(
        [&]
        {
            reader.getItemIndexForTimeStamp(reader.getFirstTime() + reader.getDuration() / 2);
            readItems(reader, fileSize, 3);
        });
    for (const vexo_file::Stream& stream : reader.getStreams())
    {
        attempt(
            [&]
            {
                reader.getItemIndexForStreamItemIndex(
                    stream.stream_id, static_cast<int64_t>(stream.item_count / 2));
                readItems(reader, fileSize, 3);
            });
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = scratchPath();
    writeFile(path, data, size);
    readFile(path, size, false);
    readFile(path, size, true);
    ::unlink(path.c_str());
    return 0;
}
