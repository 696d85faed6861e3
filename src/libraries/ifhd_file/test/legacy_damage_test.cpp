// Damaged legacy files: sizes from the file are checked against it before
// anything is allocated, a chunk that does not fit the data buffer is
// refused, and files cut at any 16-byte boundary read up to their last
// sound chunk or fail with a std::exception. Meant for the sanitizer build,
// which catches an overflow or a huge allocation.
#include "legacy_reader_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace legacy_test
{
namespace
{

using Header = IndexedFileV110::TagChunkHeader;

/// What reading a file to its end gave: the data of each chunk delivered and
/// the failure that ended it (attach included).
struct Outcome
{
    // An empty kind means that attaching worked. Otherwise chunks stays empty and end keeps its
    // default, since nothing was read.
    Failure attach_failure;
    std::vector<std::string> chunks;
    Failure end;
};

// Failures come back as values through failureOf, so a table can compare a refusal like any other
// result and go on with its next case.
Outcome readAll(const std::string& bytes, bool legacy100)
{
    Outcome outcome;
    AttachedFile attached(bytes);
    outcome.attach_failure = attached.attach();
    if (!outcome.attach_failure.kind.empty())
    {
        return outcome;
    }
    // Bounded: a sound reader ends after the chunk count.
    for (int guard = 0; guard < 64; ++guard)
    {
        Header* header = nullptr;
        void* data = nullptr;
        // An empty kind means a chunk was delivered. The first failure of any sort ends the
        // reading and is kept as the outcome's end, a regular end of data included.
        outcome.end = failureOf([&] { attached.reader.readNextChunk(header, data); });
        if (!outcome.end.kind.empty())
        {
            return outcome;
        }
        // Read directly, a legacy header counts 8 bytes on top of the data for 0x100 and 32 for
        // 0x110, so 10 bytes of data show as 18 or 42. The reader must have refused smaller sizes
        // before this: 16 - 32 would wrap to 4294967280 and the string below would read far beyond
        // the buffer.
        const uint32_t length = header->size - (legacy100 ? 8 : 32);
        outcome.chunks.push_back(length == 0 ? std::string()
                                             : std::string(static_cast<const char*>(data), length));
    }
    ADD_FAILURE() << "reading does not end";
    return outcome;
}

// The data a sound read delivers, in file order. The tables compare against the front part of this
// list.
std::vector<std::string> dataOf(const LegacyFile& file)
{
    std::vector<std::string> chunks;
    for (const LegacyChunk& chunk : file.chunks)
    {
        chunks.push_back(chunk.data);
    }
    return chunks;
}

// One way to damage a sound file and what reading it must give. A default Failure stands for none.
// Where an attach failure is expected, the chunk count and end are not looked at and are just 0
// and empty.
struct DamageCase
{
    const char* name;
    // Gets the built file and not only its bytes, because the offsets of chunks and tables
    // recorded there tell where a field lies. It returns a changed copy and leaves the built file
    // as it is.
    std::function<std::string(const ifhd_test::BuiltFile&)> damage;
    Failure attach_failure;
    /// Chunks read before the end, when attached.
    size_t chunks;
    Failure end;
};

void runDamageTable(const std::vector<DamageCase>& cases, const LegacyFile& sample, bool legacy100)
{
    const ifhd_test::BuiltFile built =
        legacy100 ? ifhd_test::makeV100File(sample) : ifhd_test::makeV110File(sample);
    const std::vector<std::string> expected = dataOf(sample);
    for (const DamageCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        // Each case starts from the same sound bytes, so damage does not add up from one case to
        // the next.
        const Outcome outcome = readAll(test.damage(built), legacy100);
        EXPECT_EQ(outcome.attach_failure, test.attach_failure);
        // A file that was refused has delivered nothing, so there are no chunks or end to compare.
        if (!test.attach_failure.kind.empty())
        {
            continue;
        }
        // The chunks before the damage must arrive unchanged and in order, not just in the right
        // number. The count in a case must not exceed the sample's chunks, or the end iterator
        // would lie outside the list.
        EXPECT_EQ(outcome.chunks,
                  std::vector<std::string>(expected.begin(), expected.begin() + test.chunks));
        EXPECT_EQ(outcome.end, test.end);
    }
}

TEST(LegacyDamage, V110SizesAndChunksThatDoNotFit)
{
    using namespace ifhd_test::v110_layout;
    using ifhd_test::BuiltFile;
    // Turns a field's place within a chunk header into its place in the file, so cases need no
    // fixed offsets and follow the sample if it changes.
    const auto chunkField = [](const BuiltFile& built, size_t chunk, size_t field)
    { return static_cast<size_t>(built.chunk_offsets[chunk] + field); };
    const auto extensionField = [](const BuiltFile& built, size_t record, size_t field)
    {
        // The records lie one after another, so record 2 starts two record sizes behind the
        // table's start.
        return static_cast<size_t>(built.extension_table_offset + record * extension_record_size +
                                   field);
    };
    const Failure invalid_chunk_size{"runtime_error", "invalid chunk size"};
    // The first case changes nothing and proves the builder and the expected list before any
    // damage is tried. Several lambdas hold the helpers above by reference, so the table must not
    // outlive this test.
    const std::vector<DamageCase> cases = {
        {"sound", [](const BuiltFile& built) { return built.bytes; }, {}, 7, end_of_data},
        {"extension count inflated",
         [](const BuiltFile& built)
         { return ifhd_test::overwritten(built.bytes, extension_count, 4, 0x7FFFFFFF); },
         end_of_file,
         0,
         {}},
        {"extension table offset beyond the file",
         [](const BuiltFile& built)
         { return ifhd_test::overwritten(built.bytes, extension_offset, 8, 1ull << 40); },
         end_of_file,
         0,
         {}},
        {"extension table offset near the top",
         [](const BuiltFile& built)
         { return ifhd_test::overwritten(built.bytes, extension_offset, 8, ~0ull - 8); },
         end_of_file,
         0,
         {}},
        {"extension data size inflated",
         [&](const BuiltFile& built)
         {
             // 1 << 44 is 16 TiB. The size has to be held against the file before a buffer is made
             // for it, or the allocation itself would be the failure.
             return ifhd_test::overwritten(
                 built.bytes, extensionField(built, 0, extension_data_size), 8, 1ull << 44);
         },
         end_of_file,
         0,
         {}},
        {"extension data beyond the file",
         [&](const BuiltFile& built)
         {
             // The block starts inside the file with two bytes left and runs past its end.
             // Checking the start position alone would let it through.
             return ifhd_test::overwritten(built.bytes,
                                           extensionField(built, 2, extension_data_position), 8,
                                           built.bytes.size() - 2);
         },
         end_of_file,
         0,
         {}},
        {"index count inflated",
         [](const BuiltFile& built)
         { return ifhd_test::overwritten(built.bytes, index_count, 8, 1ull << 40); },
         end_of_file,
         0,
         {}},
        {"index count at the top",
         [](const BuiltFile& built)
         { return ifhd_test::overwritten(built.bytes, index_count, 8, ~0ull); },
         end_of_file,
         0,
         {}},
        {"index table offset beyond the file",
         [](const BuiltFile& built)
         { return ifhd_test::overwritten(built.bytes, index_offset, 8, built.bytes.size() + 16); },
         end_of_file,
         0,
         {}},
        // Each inside the file, together larger than it.
        {"extension blocks each over the whole file",
         [&](const BuiltFile& built)
         {
             std::string bytes = built.bytes;
             // With a file of n bytes each of the three blocks runs from 0 to n and fits when
             // looked at alone. Only their sum, 3n, shows that more is asked for than the file can
             // hold.
             for (size_t record = 0; record < 3; ++record)
             {
                 bytes = ifhd_test::overwritten(
                     bytes, extensionField(built, record, extension_data_position), 8, 0);
                 bytes = ifhd_test::overwritten(bytes,
                                                extensionField(built, record, extension_data_size),
                                                8, built.bytes.size());
             }
             return bytes;
         },
         end_of_file,
         0,
         {}},
        {"index table over the whole file",
         [](const BuiltFile& built)
         {
             // The division rounds down, so the table by itself fits into the file. It is the
             // extension data counted on top that makes the total too large.
             return ifhd_test::overwritten(ifhd_test::overwritten(built.bytes, index_offset, 8, 0),
                                           index_count, 8, built.bytes.size() / index_entry_size);
         },
         end_of_file,
         0,
         {}},
        // The buffer is cut to the file's size; every chunk still fits.
        {"maximum chunk size inflated",
         [](const BuiltFile& built)
         { return ifhd_test::overwritten(built.bytes, max_chunk_size, 8, 0xFFFFFFFF); },
         {},
         7,
         end_of_data},
        {"maximum chunk size below the largest chunk",
         [](const BuiltFile& built)
         { return ifhd_test::overwritten(built.bytes, max_chunk_size, 8, 40); },
         {},
         1,
         invalid_chunk_size},
        {"chunk size inflated past the maximum",
         [&](const BuiltFile& built)
         { return ifhd_test::inflated(built.bytes, chunkField(built, 2, chunk_size), 4, 64); },
         {},
         2,
         invalid_chunk_size},
        {"chunk size at the top",
         [&](const BuiltFile& built) {
             // The largest 32-bit value. A check that first adds to it in 32 bits would wrap, for
             // example 0xFFFFFFFF + 15 to 14, and take the chunk for a tiny one. Chunks 0 to 3
             // come before it and are still delivered.
             return ifhd_test::overwritten(built.bytes, chunkField(built, 4, chunk_size), 4,
                                           0xFFFFFFFF);
         },
         {},
         4,
         invalid_chunk_size},
        {"chunk size below its header",
         [&](const BuiltFile& built)
         { return ifhd_test::overwritten(built.bytes, chunkField(built, 1, chunk_size), 4, 16); },
         {},
         1,
         invalid_chunk_size},
        {"chunk size 0",
         [&](const BuiltFile& built)
         { return ifhd_test::overwritten(built.bytes, chunkField(built, 0, chunk_size), 4, 0); },
         {},
         0,
         invalid_chunk_size},
        // The data end is cut to the file; the chunk count ends reading.
        {"data size inflated",
         [](const BuiltFile& built)
         { return ifhd_test::overwritten(built.bytes, data_size, 8, ~0ull - 4096); },
         {},
         7,
         end_of_data},
        {"data size cut before the last chunk",
         [&](const BuiltFile& built) {
             // The stored size counts from byte 2048, hence the subtraction. The data then ends 16
             // bytes into the 32-byte header of chunk 6, so chunks 0 to 5 are whole and the last
             // one is not.
             return ifhd_test::overwritten(built.bytes, data_size, 8,
                                           built.chunk_offsets[6] + 16 - 2048);
         },
         {},
         6,
         data_area_ends_early},
        {"chunk count inflated",
         [](const BuiltFile& built)
         { return ifhd_test::overwritten(built.bytes, chunk_count, 8, 1ull << 62); },
         {},
         7,
         data_area_ends_early},
        {"data offset off the 16-byte grid",
         [](const BuiltFile& built)
         { return ifhd_test::overwritten(built.bytes, data_offset, 8, 2056); },
         {"runtime_error", "invalid file position"},
         0,
         {}},
    };
    runDamageTable(cases, sampleV110(), false);
}

TEST(LegacyDamage, V100SizesThatDoNotFitTheFile)
{
    using namespace ifhd_test::v100_layout;
    using ifhd_test::BuiltFile;
    // A 0x100 chunk has its size in its index entry and not in a header before the data, so damage
    // to a chunk's size is done in the index table.
    const auto entryField = [](const BuiltFile& built, size_t entry, size_t field)
    { return static_cast<size_t>(built.index_table_offset + entry * index_entry_size + field); };
    const Failure invalid_chunk_size{"runtime_error", "invalid chunk size"};
    const std::vector<DamageCase> cases = {
        {"sound", [](const BuiltFile& built) { return built.bytes; }, {}, 5, end_of_data},
        {"index count inflated",
         [](const BuiltFile& built)
         { return ifhd_test::overwritten(built.bytes, index_count, 8, 1ull << 40); },
         end_of_file,
         0,
         {}},
        {"index count at the top",
         [](const BuiltFile& built)
         { return ifhd_test::overwritten(built.bytes, index_count, 8, ~0ull); },
         end_of_file,
         0,
         {}},
        {"index table offset beyond the file",
         [](const BuiltFile& built)
         { return ifhd_test::overwritten(built.bytes, index_offset, 8, 1ull << 50); },
         end_of_file,
         0,
         {}},
        {"header extension size inflated",
         [](const BuiltFile& built)
         { return ifhd_test::overwritten(built.bytes, header_extension_size, 4, 0xFFFFFFFF); },
         end_of_file,
         0,
         {}},
        {"header extension over the whole file, then the index",
         [](const BuiltFile& built)
         {
             // The extension alone covers exactly the whole file and would pass. The index table
             // that is read after it no longer fits into what is left.
             return ifhd_test::overwritten(
                 ifhd_test::overwritten(built.bytes, header_extension_offset, 8, 0),
                 header_extension_size, 4, built.bytes.size());
         },
         end_of_file,
         0,
         {}},
        {"header extension offset beyond the file",
         [](const BuiltFile& built)
         { return ifhd_test::overwritten(built.bytes, header_extension_offset, 8, ~0ull); },
         end_of_file,
         0,
         {}},
        // A chunk ends where the next one begins.
        {"chunk size inflated",
         [&](const BuiltFile& built) {
             // Entry 3 is damaged, so chunks 0 to 2 are delivered first. The next entry's start
             // limits chunk 3, which is how the size is found to be wrong.
             return ifhd_test::overwritten(built.bytes, entryField(built, 3, entry_size), 4,
                                           0xFFFFFFF0);
         },
         {},
         3,
         invalid_chunk_size},
        {"chunk size and data size inflated",
         [&](const BuiltFile& built)
         {
             // Here the end of the data area can't be what stops the chunk, which leaves the start
             // of the next one. ~0ull - 4096 stays below the 64-bit limit even after 2048 is
             // added, so the data end does not wrap to a small number.
             return ifhd_test::overwritten(ifhd_test::overwritten(built.bytes,
                                                                  entryField(built, 3, entry_size),
                                                                  4, 0xFFFFFFF0),
                                           data_size, 8, ~0ull - 4096);
         },
         {},
         3,
         invalid_chunk_size},
        {"data size cut inside the last chunk",
         [](const BuiltFile& built)
         { return ifhd_test::inflated(built.bytes, data_size, 8, ~0ull); },
         {},
         4,
         data_area_ends_early},
    };
    runDamageTable(cases, sampleV100(), true);
}

/// Every cut keeps the chunks that lie wholly before it, or fails with a
/// std::exception; nothing else is delivered.
void runTruncationTable(const ifhd_test::BuiltFile& built, const LegacyFile& sample, bool legacy100)
{
    const std::vector<std::string> expected = dataOf(sample);
    // Cuts start at 0, so an empty file and one that ends within the file header are tried too.
    for (const size_t cut : ifhd_test::sixteenByteBoundaries(0, built.bytes.size()))
    {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        const Outcome outcome = readAll(ifhd_test::truncatedAt(built.bytes, cut), legacy100);
        if (!outcome.attach_failure.kind.empty())
        {
            // Where a cut file is refused is left open, as it depends on which table was lost. The
            // failure must carry a message, though.
            EXPECT_FALSE(outcome.attach_failure.text.empty());
            continue;
        }
        // Checked before the comparison below, which would otherwise build a range beyond the
        // expected chunks.
        ASSERT_LE(outcome.chunks.size(), expected.size());
        EXPECT_EQ(outcome.chunks, std::vector<std::string>(
                                      expected.begin(), expected.begin() + outcome.chunks.size()));
        // Reading has to stop with a named failure. How many chunks came before it is not fixed
        // here; runDataEndTable does that for cuts of the data area.
        EXPECT_FALSE(outcome.end.text.empty());
    }
}

/// A data area cut at every 16-byte boundary (the tables behind it intact)
/// delivers exactly the chunks whose header and data lie before the cut,
/// then fails naming the chunks the count misses.
void runDataEndTable(const ifhd_test::BuiltFile& built, const LegacyFile& sample, bool legacy100)
{
    const size_t data_size =
        legacy100 ? ifhd_test::v100_layout::data_size : ifhd_test::v110_layout::data_size;
    // A 0x110 chunk is sound only with its 32-byte header before the data. For 0x100 the chunk
    // offset is that of the data itself, so nothing is added.
    const size_t header_size = legacy100 ? 0 : 32;
    const uint64_t data_end = 2048 + ifhd_test::getNumber(built.bytes, data_size, 8);
    const std::vector<std::string> expected = dataOf(sample);
    // The range goes 16 bytes beyond the data end so that a cut which leaves every chunk whole is
    // included, and with it the regular end of data.
    for (const size_t cut : ifhd_test::sixteenByteBoundaries(2048, data_end + 16))
    {
        SCOPED_TRACE("data end at " + std::to_string(cut));
        size_t sound = 0;
        // Counts the chunks that end at or before the cut; padding behind the data is not
        // required. A 0x110 chunk at 2048 with 10 bytes ends at 2048 + 32 + 10 = 2090, so a data
        // end of 2080 misses it and 2096 includes it.
        while (sound < expected.size() &&
               built.chunk_offsets[sound] + header_size + expected[sound].size() <= cut)
        {
            ++sound;
        }
        // Only the stored data size changes and the bytes stay, so the reader has to respect the
        // stated end even though the rest of the chunk is still there to be read.
        const Outcome outcome =
            readAll(ifhd_test::overwritten(built.bytes, data_size, 8, cut - 2048), legacy100);
        // For a first chunk at 2048 this concerns the data ends 2048 and 2064, which leave its
        // header incomplete. A 0x100 file attaches even with a data size of 0 and fails at the
        // first read instead.
        if (!legacy100 && cut < built.chunk_offsets[0] + header_size)
        {
            // The first chunk header is read while attaching.
            EXPECT_EQ(outcome.attach_failure, data_area_ends_early);
            continue;
        }
        ASSERT_EQ(outcome.attach_failure, Failure());
        EXPECT_EQ(outcome.chunks,
                  std::vector<std::string>(expected.begin(), expected.begin() + sound));
        // A chunk the count names and the data area misses is damage.
        EXPECT_EQ(outcome.end, sound < expected.size() ? data_area_ends_early : end_of_data);
    }
}

TEST(LegacyDamage, DataAreasCutShortReadToTheirLastSoundChunk)
{
    // The sample is built and also passed on, because the table needs the offsets from the one and
    // the expected data from the other.
    const LegacyFile v110 = sampleV110();
    runDataEndTable(ifhd_test::makeV110File(v110), v110, false);
    const LegacyFile v100 = sampleV100();
    runDataEndTable(ifhd_test::makeV100File(v100), v100, true);
}

TEST(LegacyDamage, TruncatedFilesReadToTheirLastSoundChunkOrFail)
{
    const LegacyFile v110 = sampleV110();
    runTruncationTable(ifhd_test::makeV110File(v110), v110, false);
    const LegacyFile v100 = sampleV100();
    runTruncationTable(ifhd_test::makeV100File(v100), v100, true);
}

} // namespace
} // namespace legacy_test
