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
#include <cstring>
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
// GCC's sanitizer runtime ships without the allocator hooks' header.
#if defined(DAMAGE_TABLE_COUNTS_ALLOCATIONS) && !__has_include(<sanitizer/allocator_interface.h>)
#undef DAMAGE_TABLE_COUNTS_ALLOCATIONS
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
using IndexedFileReaderFlags = ifhd::v201_v301::IndexedFileReader;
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

    static int64_t peak()
    {
        return _peak;
    }

private:
#ifdef DAMAGE_TABLE_COUNTS_ALLOCATIONS
    static void onMalloc(const volatile void*, size_t size)
    {
        _current += static_cast<int64_t>(size);
        _peak = std::max(_peak, _current);
    }
    static void onFree(const volatile void* pointer)
    {
        _current -=
            static_cast<int64_t>(__sanitizer_get_allocated_size(const_cast<const void*>(pointer)));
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
        "position not found",
        "invalid position",
        "invalid index position",
        "invalid index",
        "invalid duration",
        "invalid file duration",
        "file contains no chunks",
        "file contains not enough chunks",
        "stream has no chunks",
        "stream has not enough chunks",
        "Unable to find index0 extension (master index table). File seems to be corrupted.",
        "data area ends before the chunk count",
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
    /// Current layout only: records and blocks of its extensions.
    ifhd_test::WrittenFile written;
    /// A time stamp of the file to seek to.
    int64_t seek_time = 0;
};

Sample currentSample(const ifhd_test::ScratchFolder& folder)
{
    ifhd_test::PlannedRecording plan = ifhd_test::threeStreamRecording(20);
    plan.additional[1] = "video description";
    const std::string path = folder.join("current.dat");
    ifhd_test::writeRecording(path, plan);
    Sample sample{Layout::current, {}, {}, ifhd_test::readWrittenFile(path)};
    sample.built.bytes = sample.written.bytes;
    for (const auto& chunk : sample.written.chunks)
    {
        sample.built.chunk_offsets.push_back(chunk.position);
    }
    for (const ifhd_test::PlannedChunk& chunk : plan.chunks)
    {
        sample.chunks.push_back(chunk.data);
    }
    sample.seek_time = plan.chunks[5].time_stamp;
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
                  {}};
    for (const legacy_test::LegacyChunk& chunk : file.chunks)
    {
        sample.chunks.push_back(chunk.data);
    }
    sample.seek_time = static_cast<int64_t>(file.chunks[3].time_stamp);
    return sample;
}

/// A damaged file and what reading it must give: "open: <text>" when the
/// open fails, else "<n> chunks", followed by ", then <text>" unless the
/// end of the data ended reading.
struct DamageCase
{
    std::string name;
    std::string bytes;
    std::string expected;
};

using Cases = std::function<std::vector<DamageCase>(const Sample&)>;

/// One damage, for each layout.
struct DamageRow
{
    std::string name;
    Cases current;
    Cases v110;
    Cases v100;
};

/// A single case: @p damage done to the sample.
Cases one(std::function<std::string(const Sample&)> damage, std::string expected)
{
    return [damage, expected](const Sample& sample) {
        return std::vector<DamageCase>{{"", damage(sample), expected}};
    };
}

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
    return overwritten(sample.built.bytes, static_cast<size_t>(position),
                       static_cast<size_t>(width), value);
}

namespace v110 = ifhd_test::v110_layout;
namespace v100 = ifhd_test::v100_layout;

/// The file cut at every 16-byte boundary: inside the header, the chunks
/// (the last one included), the extension data, the index blocks and the
/// table. Every layout keeps a table it needs at its end, so each cut
/// fails to open.
std::vector<DamageCase> cutEverywhere(const Sample& sample)
{
    std::vector<DamageCase> cases;
    for (const size_t cut : ifhd_test::sixteenByteBoundaries(0, sample.built.bytes.size()))
    {
        cases.push_back({"cut at " + std::to_string(cut),
                         ifhd_test::truncatedAt(sample.built.bytes, cut), "open: end of file"});
    }
    return cases;
}

/// The data area made to end at every 16-byte boundary of it (the tables
/// behind it intact): exactly the chunks whose header and data lie before
/// the end are read. A first chunk header cut off fails the open, which
/// reads it.
std::vector<DamageCase> dataCutEverywhere(const Sample& sample)
{
    const size_t field = sample.layout == Layout::current ? offsetof(FileHeader, data_size)
                         : sample.layout == Layout::v110  ? v110::data_size
                                                          : v100::data_size;
    const uint64_t header = sample.layout == Layout::v100 ? 0 : 32;
    const uint64_t data_end = 2048 + ifhd_test::getNumber(sample.built.bytes, field, 8);
    std::vector<DamageCase> cases;
    for (const size_t cut : ifhd_test::sixteenByteBoundaries(2048, data_end))
    {
        size_t sound = 0;
        while (sound < sample.chunks.size() &&
               sample.built.chunk_offsets[sound] + header + sample.chunks[sound].size() <= cut)
        {
            ++sound;
        }
        const bool first_header_cut = header != 0 && cut < sample.built.chunk_offsets[0] + header;
        // Every layout names the chunks its count misses.
        const std::string missed =
            sound < sample.chunks.size() ? ", then data area ends before the chunk count" : "";
        cases.push_back({"data end at " + std::to_string(cut),
                         patched(sample, field, 8, cut - 2048),
                         first_header_cut ? "open: data area ends before the chunk count"
                                          : std::to_string(sound) + " chunks" + missed});
    }
    return cases;
}

/// How far the rows of a chunk size just above the maximum go beyond it.
std::vector<uint64_t> aboveTheMaximum()
{
    return {1, 16, 32, 33};
}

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
    const std::string eof = "open: end of file";
    const std::string index0 =
        "open: Unable to find index0 extension (master index table). File seems to be corrupted.";

    return {
        {"truncated at every 16-byte boundary", cutEverywhere, cutEverywhere, cutEverywhere},
        {"data area ending at every 16-byte boundary", dataCutEverywhere, dataCutEverywhere,
         dataCutEverywhere},
        // 0x110: the buffer is cut to the file; 0x100 has no maximum, an
        // inflated chunk reaches into the next one instead.
        {"max_chunk_size inflated",
         one([](const Sample& s)
             { return patched(s, offsetof(FileHeader, max_chunk_size), 8, 1ull << 60); },
             eof),
         one([](const Sample& s) { return patched(s, v110::max_chunk_size, 8, ~0ull); },
             "7 chunks"),
         one([=](const Sample& s)
             { return patched(s, v100Entry(s, 2, v100::entry_size), 4, 0xFFFFFFF0); },
             "2 chunks, then invalid chunk size")},
        // The data end is cut to the file; the chunk count ends reading.
        {"data_size inflated",
         one([](const Sample& s)
             { return patched(s, offsetof(FileHeader, data_size), 8, ~0ull - 4096); },
             "20 chunks"),
         one([](const Sample& s) { return patched(s, v110::data_size, 8, ~0ull - 4096); },
             "7 chunks"),
         one([](const Sample& s) { return patched(s, v100::data_size, 8, ~0ull - 4096); },
             "5 chunks")},
        // Both name the chunks their count misses; 0x100's count is its
        // index's.
        {"chunk_count at the 64-bit end",
         one([](const Sample& s)
             { return patched(s, offsetof(FileHeader, chunk_count), 8, ~0ull); },
             "20 chunks, then data area ends before the chunk count"),
         one([](const Sample& s) { return patched(s, v110::chunk_count, 8, ~0ull); },
             "7 chunks, then data area ends before the chunk count"),
         one([](const Sample& s) { return patched(s, v100::index_count, 8, ~0ull); }, eof)},
        // 0x100: the header extension is its only extension.
        {"extension_count inflated",
         one([](const Sample& s)
             { return patched(s, offsetof(FileHeader, extension_count), 4, 0x7FFFFFFF); },
             eof),
         one([](const Sample& s) { return patched(s, v110::extension_count, 4, 0x7FFFFFFF); }, eof),
         one([](const Sample& s) { return patched(s, v100::header_extension_size, 4, 0xFFFFFFFF); },
             eof)},
        {"extension_offset inflated",
         one([](const Sample& s)
             { return patched(s, offsetof(FileHeader, extension_offset), 8, 1ull << 62); },
             eof),
         one([](const Sample& s) { return patched(s, v110::extension_offset, 8, ~0ull - 8); }, eof),
         one([](const Sample& s)
             { return patched(s, v100::header_extension_offset, 8, ~0ull - 8); },
             eof)},
        // 0x100: a chunk ends where the next one begins.
        {"chunk size above the maximum",
         one([=](const Sample& s)
             { return patched(s, chunkSize(s, 7), 4, s.written.header.max_chunk_size + 64); },
             "7 chunks, then invalid chunk size"),
         one([=](const Sample& s)
             { return patched(s, v110Chunk(s, 2, v110::chunk_size), 4, 0xFFFFFFFF); },
             "2 chunks, then invalid chunk size"),
         one([=](const Sample& s)
             { return patched(s, v100Entry(s, 3, v100::entry_size), 4, s.built.bytes.size()); },
             "3 chunks, then invalid chunk size")},
        // A chunk at most 32 bytes larger than the maximum still fits the
        // data buffer but reaches into the next chunk. The current layout
        // under the readers of 0x301 and 0x201; 0x100 has no maximum: its
        // chunks end where the next one begins.
        {"chunk size a little above the maximum",
         [=](const Sample& s)
         {
             std::vector<DamageCase> cases;
             for (const uint32_t version : {0x301u, 0x201u})
             {
                 const std::string versioned =
                     overwritten(s.built.bytes, offsetof(FileHeader, version_id), 4, version);
                 for (const uint64_t over : aboveTheMaximum())
                 {
                     cases.push_back(
                         {"version " + std::to_string(version) + ", max + " + std::to_string(over),
                          overwritten(versioned, chunkSize(s, 7), 4,
                                      s.written.header.max_chunk_size + over),
                          "7 chunks, then invalid chunk size"});
                 }
             }
             return cases;
         },
         [=](const Sample& s)
         {
             std::vector<DamageCase> cases;
             const uint64_t max = ifhd_test::getNumber(s.built.bytes, v110::max_chunk_size, 8);
             for (const uint64_t over : aboveTheMaximum())
             {
                 cases.push_back({"max + " + std::to_string(over),
                                  patched(s, v110Chunk(s, 2, v110::chunk_size), 4, max + over),
                                  "2 chunks, then invalid chunk size"});
             }
             return cases;
         },
         [=](const Sample& s)
         {
             std::vector<DamageCase> cases;
             size_t max = 0;
             for (const std::string& chunk : s.chunks)
             {
                 max = std::max(max, chunk.size());
             }
             for (const uint64_t over : aboveTheMaximum())
             {
                 cases.push_back({"max + " + std::to_string(over),
                                  patched(s, v100Entry(s, 1, v100::entry_size), 4, max + over),
                                  "1 chunks, then invalid chunk size"});
             }
             return cases;
         }},
        // 0x100: a stored length that the 32 bytes of a chunk header would
        // carry past 32 bits (an empty entry is sound in that layout).
        {"chunk size below 32",
         one([=](const Sample& s) { return patched(s, chunkSize(s, 7), 4, 16); },
             "7 chunks, then invalid chunk size"),
         one([=](const Sample& s) { return patched(s, v110Chunk(s, 1, v110::chunk_size), 4, 16); },
             "1 chunks, then invalid chunk size"),
         one([=](const Sample& s)
             { return patched(s, v100Entry(s, 1, v100::entry_size), 4, 0xFFFFFFFC); },
             "1 chunks, then invalid chunk size")},
        // A short "index"N leaves its stream without table; legacy files
        // have one index table, here cut short by the end of the file.
        {"short index table",
         one(
             [](const Sample& s) {
                 return patched(s, recordAt(s, "index1") + offsetof(FileExtension, data_size), 8,
                                100);
             },
             "20 chunks"),
         one([](const Sample& s)
             { return patched(s, v110::index_offset, 8, s.built.bytes.size() - 16); },
             eof),
         one([](const Sample& s)
             { return patched(s, v100::index_offset, 8, s.built.bytes.size() - 16); },
             eof)},
        // Legacy: one index entry more than the table holds.
        {"short index_add0",
         one(
             [](const Sample& s) {
                 return patched(s, recordAt(s, "index_add0") + offsetof(FileExtension, data_size),
                                8, 16);
             },
             index0),
         one([](const Sample& s) { return patched(s, v110::index_count, 8, 4); }, eof),
         one([](const Sample& s) { return patched(s, v100::index_count, 8, 6); }, eof)},
        // Legacy: an extension block reaching beyond its file.
        {"additional_info_size beyond its block",
         one(
             [](const Sample& s)
             {
                 const FileExtension index1 = record(s, "index1");
                 return patched(
                     s, index1.data_position + offsetof(StreamInfoHeader, additional_info_size), 4,
                     index1.data_size - 255);
             },
             "20 chunks"),
         one(
             [=](const Sample& s) {
                 return patched(s, v110Extension(s, 0, v110::extension_data_size), 8,
                                s.built.bytes.size());
             },
             eof),
         one([](const Sample& s)
             { return patched(s, v100::header_extension_size, 4, s.built.bytes.size()); },
             eof)},
        // Legacy: a chunk naming an index entry beyond the index, an entry
        // naming a position beyond the file; reading in file order does
        // not use them, the seeks meet them.
        {"references beyond the master table",
         one(
             [](const Sample& s) {
                 return patched(s, record(s, "index3").data_position + sizeof(StreamInfoHeader), 4,
                                99999);
             },
             "20 chunks"),
         one(
             [=](const Sample& s)
             {
                 const std::string bytes =
                     patched(s, v110Chunk(s, 4, v110::chunk_index_position), 8, 99999);
                 return overwritten(bytes,
                                    s.built.index_table_offset + v110::index_entry_size +
                                        v110::entry_file_position,
                                    8, 1ull << 50);
             },
             "7 chunks"),
         one([=](const Sample& s)
             { return patched(s, v100Entry(s, 2, v100::entry_file_position), 8, 1ull << 50); },
             "5 chunks")},
        // A 228-character stream name; legacy: a 32-character extension
        // name; every layout: a 1912-character description.
        {"names without NUL",
         one(
             [](const Sample& s)
             {
                 std::string bytes = s.built.bytes;
                 bytes.replace(record(s, "index1").data_position +
                                   offsetof(StreamInfoHeader, stream_name),
                               228, std::string(228, 'n'));
                 return bytes.replace(offsetof(FileHeader, description), 1912,
                                      std::string(1912, 'd'));
             },
             "20 chunks"),
         one(
             [=](const Sample& s)
             {
                 std::string bytes = s.built.bytes;
                 bytes.replace(v110Extension(s, 0, 0), 32, std::string(32, 'e'));
                 return bytes.replace(v110::description, 1912, std::string(1912, 'd'));
             },
             "7 chunks"),
         one(
             [](const Sample& s) {
                 return std::string(s.built.bytes)
                     .replace(v100::description, 1912, std::string(1912, 'd'));
             },
             "5 chunks")},
    };
}

/// What reading a damaged file gave.
struct Outcome
{
    /// "" when it behaved: a failure naming the damage, the chunks the
    /// file's own, names within their fields, memory within bounds. Else
    /// what went wrong.
    std::string verdict;
    /// "open: <text>", or "<n> chunks" and ", then <text>" unless the end
    /// of the data ended reading.
    std::string summary;
};

Outcome readDamaged(const ifhd_test::ScratchFolder& folder, const Sample& sample,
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
    Outcome outcome;
    std::string& verdict = outcome.verdict;
    size_t delivered = 0;
    std::string end;
    std::string open_failure;
    {
        ifhd::v500::IndexedFileReader reader;
        try
        {
            reader.open(path, -1, 0);
        }
        catch (const std::exception& error)
        {
            verdict = named(error);
            open_failure = error.what();
        }
        // Names are read to their field's length.
        for (uint32_t index = 0; open_failure.empty() && index < reader.getExtensionCount();
             ++index)
        {
            FileExtension* extension = nullptr;
            void* data = nullptr;
            reader.getExtension(index, &extension, &data);
            if (::strnlen(extension->name, sizeof(extension->name)) == sizeof(extension->name))
            {
                verdict = "an extension name without end";
            }
        }
        for (uint16_t stream = 1; open_failure.empty() && stream <= 3; ++stream)
        {
            if (reader.streamExists(stream) && reader.getStreamName(stream).size() > 228)
            {
                verdict = "a stream name beyond its field";
            }
        }
        if (open_failure.empty() && reader.getDescription().size() > 1912)
        {
            verdict = "a description beyond its field";
        }
        for (size_t number = 0; open_failure.empty(); ++number)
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
                end = error.what();
                break;
            }
            delivered = number + 1;
            if (number >= sample.chunks.size())
            {
                verdict = "more chunks than the file holds";
                break;
            }
            const std::string& expected = sample.chunks[number];
            if (header->size - 32 != expected.size() ||
                (!expected.empty() &&
                 std::string(static_cast<const char*>(data), expected.size()) != expected))
            {
                verdict = "chunk " + std::to_string(number) + " is not the file's";
                break;
            }
        }
        // Seeks meet the index and its references.
        const bool legacy = sample.layout != Layout::current;
        const std::vector<std::function<void()>> seeks = {
            [&] { reader.seek(0, 5, ifhd::v201_v301::ChunkNumber, 0); },
            [&] { reader.seek(0, sample.seek_time, ifhd::v201_v301::TimeStamp, 0); },
            [&] {
                reader.seek(0, 3, ifhd::v201_v301::ChunkNumber,
                            IndexedFileReaderFlags::seek_index_only);
            },
            [&]
            {
                for (uint16_t stream = 1; stream <= 3 && !legacy; ++stream)
                {
                    try
                    {
                        reader.seek(stream, 1, ifhd::v201_v301::StreamIndex, 0);
                    }
                    catch (const std::exception& error)
                    {
                        if (knownTexts().count(error.what()) == 0)
                        {
                            throw;
                        }
                    }
                }
            },
        };
        for (const auto& seek : open_failure.empty() ? seeks : decltype(seeks)())
        {
            try
            {
                seek();
                ChunkHeader* header = nullptr;
                void* data = nullptr;
                reader.readNextChunk(header, data, 0, 0);
            }
            catch (const ifhd::exceptions::EndOfFile&)
            {
            }
            catch (const std::exception& error)
            {
                if (verdict.empty())
                {
                    verdict = named(error);
                }
            }
        }
    }
    const int64_t limit = 2 * int64_t(bytes.size()) + (int64_t(1) << 20);
    if (verdict.empty() && AllocationMeter::counts() && AllocationMeter::peak() > limit)
    {
        verdict = std::to_string(AllocationMeter::peak()) + " bytes allocated for a file of " +
                  std::to_string(bytes.size());
    }
    outcome.summary = !open_failure.empty() ? "open: " + open_failure
                                            : std::to_string(delivered) + " chunks" +
                                                  (end.empty() ? "" : ", then " + end);
    return outcome;
}

TEST(DamageTable, EachDamageOpensAndReadsToItsLastSoundChunkOrFailsNamingIt)
{
    ifhd_test::ScratchFolder folder("ifhd_damage");
    const std::vector<Sample> samples = {currentSample(folder), legacySample(Layout::v110),
                                         legacySample(Layout::v100)};
    for (const Sample& sample : samples)
    {
        SCOPED_TRACE(layoutName(sample.layout));
        const Outcome sound = readDamaged(folder, sample, sample.built.bytes);
        EXPECT_EQ(sound.verdict, "");
        EXPECT_EQ(sound.summary, std::to_string(sample.chunks.size()) + " chunks");
    }
    for (const DamageRow& row : damageRows())
    {
        SCOPED_TRACE(row.name);
        for (const Sample& sample : samples)
        {
            SCOPED_TRACE(layoutName(sample.layout));
            const Cases& cases = sample.layout == Layout::current ? row.current
                                 : sample.layout == Layout::v110  ? row.v110
                                                                  : row.v100;
            for (const DamageCase& item : cases(sample))
            {
                SCOPED_TRACE(item.name);
                ASSERT_TRUE(item.bytes != sample.built.bytes) << "no damage done";
                const Outcome outcome = readDamaged(folder, sample, item.bytes);
                EXPECT_EQ(outcome.verdict, "");
                EXPECT_EQ(outcome.summary, item.expected);
            }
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
