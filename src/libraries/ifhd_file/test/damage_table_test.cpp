// One damage table over the current layout and both legacy layouts, read
// through the reader the file layer uses: each damaged file opens and reads
// up to its last sound chunk, or fails with a std::exception whose text
// names the problem. Under AddressSanitizer every case also counts the
// bytes allocated meanwhile: the peak stays within twice the file's size
// plus 1 MiB.
#include "legacy_reader_fixture.h"
#include "reader_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DAMAGE_TABLE_COUNTS_ALLOCATIONS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(DAMAGE_TABLE_COUNTS_ALLOCATIONS)
#define DAMAGE_TABLE_COUNTS_ALLOCATIONS 1
#endif

#ifdef DAMAGE_TABLE_COUNTS_ALLOCATIONS
#include <sanitizer/allocator_interface.h>
#endif

namespace damage_table_test
{
namespace
{

using ifhd::v201_v301::ChunkHeader;
using ifhd::v201_v301::FileExtension;
using ifhd::v201_v301::FileHeader;
using ifhd::v201_v301::StreamInfoHeader;
using ifhd_test::BuiltFile;
using ifhd_test::overwritten;

/// Bytes allocated since start(), at most; a process with one thread.
class AllocationMeter
{
public:
    static bool counts()
    {
#ifdef DAMAGE_TABLE_COUNTS_ALLOCATIONS
        return true;
#else
        return false;
#endif
    }

    static void start()
    {
#ifdef DAMAGE_TABLE_COUNTS_ALLOCATIONS
        static const bool installed =
            __sanitizer_install_malloc_and_free_hooks(&onMalloc, &onFree) != 0;
        (void)installed;
#endif
        _current = 0;
        _peak = 0;
    }

    static int64_t peak() { return _peak; }

private:
#ifdef DAMAGE_TABLE_COUNTS_ALLOCATIONS
    static void onMalloc(const volatile void*, size_t size)
    {
        _current += static_cast<int64_t>(size);
        _peak = std::max(_peak, _current);
    }
    static void onFree(const volatile void* pointer)
    {
        _current -= static_cast<int64_t>(__sanitizer_get_allocated_size(const_cast<const void*>(pointer)));
    }
#endif

    static int64_t _current;
    static int64_t _peak;
};

int64_t AllocationMeter::_current = 0;
int64_t AllocationMeter::_peak = 0;

/// The texts that name a damage.
const std::set<std::string>& knownTexts()
{
    static const std::set<std::string> texts = {
        "end of file",
        "invalid chunk size",
        "invalid stream id",
        "invalid file position",
        "unsupported file",
        "unsupported file version",
        "inconsistent file",
        "Unable to find index0 extension (master index table). File seems to be corrupted.",
    };
    return texts;
}

enum class Layout
{
    current,
    v110,
    v100
};

const char* layoutName(Layout layout)
{
    switch (layout)
    {
    case Layout::current:
        return "current";
    case Layout::v110:
        return "0x110";
    case Layout::v100:
        return "0x100";
    }
    return "";
}

/// A sound file of a layout, where its parts lie, and its chunks' data.
struct Sample
{
    Layout layout;
    BuiltFile built;
    std::vector<std::string> chunks;
    /// Header bytes that a data length is short of (32, or 8 for 0x100).
    uint32_t header_bytes = 32;
    /// Current layout only: records and blocks of its extensions.
    ifhd_test::WrittenFile written;
};

Sample currentSample(const ifhd_test::ScratchFolder& folder)
{
    ifhd_test::PlannedRecording plan = ifhd_test::threeStreamRecording(20);
    plan.additional[1] = "video description";
    const std::string path = folder.join("current.dat");
    ifhd_test::writeRecording(path, plan);
    Sample sample{Layout::current, {}, {}, 32, ifhd_test::readWrittenFile(path)};
    sample.built.bytes = sample.written.bytes;
    for (const auto& chunk : sample.written.chunks)
    {
        sample.built.chunk_offsets.push_back(chunk.position);
    }
    for (const ifhd_test::PlannedChunk& chunk : plan.chunks)
    {
        sample.chunks.push_back(chunk.data);
    }
    return sample;
}

Sample legacySample(Layout layout)
{
    const legacy_test::LegacyFile file =
        layout == Layout::v110 ? legacy_test::sampleV110() : legacy_test::sampleV100();
    Sample sample{layout,
                  layout == Layout::v110 ? ifhd_test::makeV110File(file)
                                         : ifhd_test::makeV100File(file),
                  {},
                  layout == Layout::v110 ? 32u : 8u,
                  {}};
    for (const legacy_test::LegacyChunk& chunk : file.chunks)
    {
        sample.chunks.push_back(chunk.data);
    }
    return sample;
}

/// Damage for one layout; an empty result means the layout has no such
/// part (never the case for a row of the table).
using Damage = std::function<std::string(const Sample&)>;

struct DamageRow
{
    std::string name;
    Damage current;
    Damage v110;
    Damage v100;
};

uint64_t recordAt(const Sample& sample, const std::string& name)
{
    return ifhd_test::extensionRecordPosition(sample.built.bytes, name);
}

FileExtension record(const Sample& sample, const std::string& name)
{
    return ifhd_test::extensionRecord(sample.built.bytes, name);
}

std::string patched(const Sample& sample, uint64_t position, uint64_t width, uint64_t value)
{
    return overwritten(sample.built.bytes, static_cast<size_t>(position), static_cast<size_t>(width),
                       value);
}

namespace v110 = ifhd_test::v110_layout;
namespace v100 = ifhd_test::v100_layout;

std::vector<DamageRow> damageRows()
{
    const auto v110Extension = [](const Sample& s, size_t index, size_t field)
    { return s.built.extension_table_offset + index * v110::extension_record_size + field; };
    const auto v100Entry = [](const Sample& s, size_t index, size_t field)
    { return s.built.index_table_offset + index * v100::index_entry_size + field; };
    const auto v110Chunk = [](const Sample& s, size_t index, size_t field)
    { return s.built.chunk_offsets[index] + field; };
    const auto chunkSize = [](const Sample& s, size_t index)
    { return s.built.chunk_offsets[index] + offsetof(ChunkHeader, size); };

    std::vector<DamageRow> rows = {
        {"max_chunk_size inflated",
         [](const Sample& s) { return patched(s, offsetof(FileHeader, max_chunk_size), 8, 1ull << 60); },
         [](const Sample& s) { return patched(s, v110::max_chunk_size, 8, ~0ull); },
         // No maximum: the buffer grows with an inflated chunk instead.
         [=](const Sample& s) { return patched(s, v100Entry(s, 2, v100::entry_size), 4, 0xFFFFFFF0); }},
        {"data_size inflated",
         [](const Sample& s) { return patched(s, offsetof(FileHeader, data_size), 8, ~0ull - 4096); },
         [](const Sample& s) { return patched(s, v110::data_size, 8, ~0ull - 4096); },
         [](const Sample& s) { return patched(s, v100::data_size, 8, ~0ull - 4096); }},
        {"extension_count inflated",
         [](const Sample& s) { return patched(s, offsetof(FileHeader, extension_count), 4, 0x7FFFFFFF); },
         [](const Sample& s) { return patched(s, v110::extension_count, 4, 0x7FFFFFFF); },
         // The header extension is its only extension.
         [](const Sample& s) { return patched(s, v100::header_extension_size, 4, 0xFFFFFFFF); }},
        {"extension_offset inflated",
         [](const Sample& s) { return patched(s, offsetof(FileHeader, extension_offset), 8, 1ull << 62); },
         [](const Sample& s) { return patched(s, v110::extension_offset, 8, ~0ull - 8); },
         [](const Sample& s) { return patched(s, v100::header_extension_offset, 8, ~0ull - 8); }},
        {"chunk size above the maximum",
         [=](const Sample& s)
         { return patched(s, chunkSize(s, 7), 4, s.written.header.max_chunk_size + 64); },
         [=](const Sample& s) { return patched(s, v110Chunk(s, 2, v110::chunk_size), 4, 0xFFFFFFFF); },
         [=](const Sample& s)
         { return patched(s, v100Entry(s, 3, v100::entry_size), 4, s.built.bytes.size()); }},
        {"chunk size below 32",
         [=](const Sample& s) { return patched(s, chunkSize(s, 7), 4, 16); },
         [=](const Sample& s) { return patched(s, v110Chunk(s, 1, v110::chunk_size), 4, 16); },
         // Reported as size + 8, which wraps below 32 (an empty entry is
         // sound in this layout).
         [=](const Sample& s) { return patched(s, v100Entry(s, 1, v100::entry_size), 4, 0xFFFFFFFC); }},
        // Legacy files have one index table: it is cut short.
        {"short index table",
         [](const Sample& s)
         { return patched(s, recordAt(s, "index1") + offsetof(FileExtension, data_size), 8, 100); },
         [](const Sample& s)
         { return patched(s, v110::index_offset, 8, s.built.bytes.size() - 16); },
         [](const Sample& s)
         { return patched(s, v100::index_offset, 8, s.built.bytes.size() - 16); }},
        {"short index_add0",
         [](const Sample& s)
         { return patched(s, recordAt(s, "index_add0") + offsetof(FileExtension, data_size), 8, 16); },
         [](const Sample& s) { return patched(s, v110::index_count, 8, 4); },
         [](const Sample& s) { return patched(s, v100::index_count, 8, 6); }},
        // Legacy: an extension block beyond its file.
        {"additional_info_size beyond its block",
         [](const Sample& s)
         {
             const FileExtension index1 = record(s, "index1");
             return patched(s, index1.data_position + offsetof(StreamInfoHeader, additional_info_size),
                            4, index1.data_size - 255);
         },
         [=](const Sample& s)
         { return patched(s, v110Extension(s, 0, v110::extension_data_size), 8, s.built.bytes.size()); },
         [](const Sample& s)
         { return patched(s, v100::header_extension_size, 4, s.built.bytes.size()); }},
        {"references beyond the master table",
         [](const Sample& s)
         {
             return patched(s, record(s, "index3").data_position + sizeof(StreamInfoHeader), 4, 99999);
         },
         [=](const Sample& s)
         {
             const std::string bytes = patched(s, v110Chunk(s, 4, v110::chunk_index_position), 8, 99999);
             return overwritten(bytes,
                                s.built.index_table_offset + v110::index_entry_size +
                                    v110::entry_file_position,
                                8, 1ull << 50);
         },
         [=](const Sample& s)
         { return patched(s, v100Entry(s, 2, v100::entry_file_position), 8, 1ull << 50); }},
        {"names without NUL",
         [](const Sample& s)
         {
             std::string bytes = s.built.bytes;
             bytes.replace(record(s, "index1").data_position + offsetof(StreamInfoHeader, stream_name),
                           228, std::string(228, 'n'));
             bytes.replace(recordAt(s, "index0"), 384, std::string(384, 'e'));
             return bytes.replace(offsetof(FileHeader, description), 1912, std::string(1912, 'd'));
         },
         [=](const Sample& s)
         {
             std::string bytes = s.built.bytes;
             bytes.replace(v110Extension(s, 0, 0), 32, std::string(32, 'e'));
             return bytes.replace(v110::description, 1912, std::string(1912, 'd'));
         },
         [](const Sample& s)
         { return std::string(s.built.bytes).replace(v100::description, 1912, std::string(1912, 'd')); }},
    };
    // Every 16-byte boundary: inside the header, the chunks (the last one
    // included), the extension data, the index blocks and the table.
    rows.push_back({"truncated at every 16-byte boundary", nullptr, nullptr, nullptr});
    return rows;
}

/// "" when reading @p bytes behaves; else what went wrong.
std::string readDamaged(const ifhd_test::ScratchFolder& folder, const Sample& sample,
                        const std::string& bytes)
{
    const std::string path = folder.write("damaged.dat", bytes);
    const auto named = [](const std::exception& error)
    {
        return knownTexts().count(error.what()) != 0
                   ? std::string()
                   : std::string("a failure that names no damage: \"") + error.what() + "\"";
    };
    AllocationMeter::start();
    std::string verdict;
    {
        ifhd::v500::IndexedFileReader reader;
        try
        {
            reader.open(path, -1, 0);
        }
        catch (const std::exception& error)
        {
            return named(error);
        }
        // Queries on whatever opened.
        for (uint32_t index = 0; index < reader.getExtensionCount(); ++index)
        {
            FileExtension* extension = nullptr;
            void* data = nullptr;
            reader.getExtension(index, &extension, &data);
            std::string(extension->name).size();
        }
        for (uint16_t stream = 1; stream <= 3; ++stream)
        {
            if (reader.streamExists(stream))
            {
                reader.getStreamName(stream);
            }
        }
        reader.getDescription();
        for (size_t number = 0;; ++number)
        {
            ChunkHeader* header = nullptr;
            void* data = nullptr;
            try
            {
                reader.readNextChunk(header, data, 0, 0);
            }
            catch (const ifhd::exceptions::EndOfFile&)
            {
                break;
            }
            catch (const std::exception& error)
            {
                verdict = named(error);
                break;
            }
            if (number >= sample.chunks.size())
            {
                verdict = "more chunks than the file holds";
                break;
            }
            const std::string& expected = sample.chunks[number];
            if (header->size - sample.header_bytes != expected.size() ||
                (!expected.empty() && std::string(static_cast<const char*>(data), expected.size()) != expected))
            {
                verdict = "chunk " + std::to_string(number) + " is not the file's";
                break;
            }
        }
    }
    const int64_t limit = 2 * int64_t(bytes.size()) + (int64_t(1) << 20);
    if (verdict.empty() && AllocationMeter::counts() && AllocationMeter::peak() > limit)
    {
        verdict = std::to_string(AllocationMeter::peak()) + " bytes allocated for a file of " +
                  std::to_string(bytes.size());
    }
    return verdict;
}

TEST(DamageTable, EachDamageOpensAndReadsToItsLastSoundChunkOrFailsNamingIt)
{
    ifhd_test::ScratchFolder folder("ifhd_damage");
    const std::vector<Sample> samples = {currentSample(folder), legacySample(Layout::v110),
                                         legacySample(Layout::v100)};
    for (const Sample& sample : samples)
    {
        // The sound file reads whole.
        SCOPED_TRACE(layoutName(sample.layout));
        EXPECT_EQ(readDamaged(folder, sample, sample.built.bytes), "");
    }
    for (const DamageRow& row : damageRows())
    {
        SCOPED_TRACE(row.name);
        for (const Sample& sample : samples)
        {
            SCOPED_TRACE(layoutName(sample.layout));
            if (!row.current)
            {
                for (const size_t cut : ifhd_test::sixteenByteBoundaries(0, sample.built.bytes.size()))
                {
                    EXPECT_EQ(readDamaged(folder, sample, ifhd_test::truncatedAt(sample.built.bytes, cut)),
                              "")
                        << "cut at " << cut;
                }
                continue;
            }
            const Damage& damage = sample.layout == Layout::current ? row.current
                                   : sample.layout == Layout::v110  ? row.v110
                                                                    : row.v100;
            const std::string bytes = damage(sample);
            ASSERT_NE(bytes, sample.built.bytes);
            EXPECT_EQ(readDamaged(folder, sample, bytes), "");
        }
    }
}

TEST(DamageTable, TheMeterSeesAnAllocationOfTheSizeOfTheLimit)
{
    if (!AllocationMeter::counts())
    {
        GTEST_SKIP() << "allocations are counted under AddressSanitizer";
    }
    AllocationMeter::start();
    std::vector<char> block(3 << 20);
    block[0] = 1;
    EXPECT_GE(AllocationMeter::peak(), int64_t(3 << 20));
}

} // namespace
} // namespace damage_table_test
