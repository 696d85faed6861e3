// Runs the built dat_recover on files that a writer left unfinished (a
// forked child that wrote, flushed and ended without finishing), with and
// without their journal, cut short, and with an unreadable journal.
#include "writer_test_support.h"

#include "support/forked_child.h"
#include "tool_run.h"

#include <vexo_file/journal.h>
#include <vexorecorder/recording_journal_data.h>
#include <vexo_file/writer.h>

#include <gtest/gtest.h>

#include <ifhd/v201_v301/records.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include <algorithm>

#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

using namespace writer_test;
using dat_recover_test::readBytes;
using dat_recover_test::runTool;
using dat_recover_test::ToolRun;
using dat_recover_test::writeBytes;
using std::chrono::milliseconds;
using vexo_file::Writer;

/// Two streams, 2 and 3 samples from 1 s on every 0.5 s, flushed; the
/// writer is never finished, as when it is killed.
void writeUnfinished(const std::string& path, const Bytes& user_data = bytesOf("drive.dat"))
{
    // The samples are written in a forked child, so its end leaves the file and journal as they
    // stand, while the test process goes on to read them.
    const ifhd_test::ChildOutcome outcome = ifhd_test::runInChild(
        [path, user_data]() -> std::string
        {
            // Never deleted: a local or smart pointer would run the destructor when the lambda
            // returns, and the child must end without any closing step of the writer.
            auto* writer = new Writer(path, std::chrono::nanoseconds(0), testSerializers(),
                                      Writer::vexo_4, 0, 0, 0, recording_flags);
            writer->setUserData(user_data);
            auto serializer = std::make_shared<BytesSampleSerializer>();
            writer->createStream("video", TestStreamType("test/plain", "v"), serializer);
            writer->createStream("can", TestStreamType("test/plain", "c"), serializer);
            // Even indexes go to stream 1, odd ones to stream 2: "video" gets 1000, 2000 and 3000
            // ms, "can" gets 1500 and 2500 ms. The data is 100 times one letter, 'a' to 'e', so a
            // test can tell from a chunk's bytes which sample it was.
            for (int index = 0; index < 5; ++index)
            {
                writer->write(index % 2 == 0 ? 1 : 2, milliseconds(1000 + 500 * index),
                              TestSample(std::string(100, char('a' + index))));
            }
            // Without the flush, samples still held in the child's memory would be gone when it
            // ends, and the counts the tests expect would not hold.
            writer->flush();
            return "";
        });
    ASSERT_TRUE(outcome.exited) << outcome.message;
    ASSERT_EQ(outcome.exit_code, 0) << outcome.message;
}

// A plain substring match, so the expected texts pin spacing too, such as the two blanks that
// indent a stream's line.
bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Exit code 2 stands for a run that recovers nothing. Besides the code, the test checks that such
// a run leaves no target behind, neither under the default name nor under a given one.
TEST(DatRecoverTest, UsageAndUnreadableFiles)
{
    TempDir dir;
    const ToolRun help = runTool({"--help"});
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_TRUE(contains(help.output, "usage: dat_recover <file> [<target>]")) << help.output;

    // In order: no file, one argument too many, an unknown option before the file, and an option
    // where the target belongs.
    const std::vector<std::vector<std::string>> usage_errors = {
        {}, {"a.dat", "b.dat", "c.dat"}, {"--all", "a.dat"}, {"a.dat", "-o"}};
    for (const auto& arguments : usage_errors)
    {
        const ToolRun run = runTool(arguments);
        EXPECT_EQ(run.exit_code, 2) << run.output;
        EXPECT_TRUE(contains(run.output, "usage: dat_recover")) << run.output;
    }

    const ToolRun missing = runTool({dir.file("missing.dat")});
    EXPECT_EQ(missing.exit_code, 2);
    EXPECT_TRUE(contains(missing.output, "dat_recover: " + dir.file("missing.dat") + ": "))
        << missing.output;
    EXPECT_EQ(fileSize(dir.file("missing_recovered.dat")), -1);

    // This file can be opened but holds 12 bytes of text, so the refusal has to come from its
    // content.
    writeBytes(dir.file("text.dat"), bytesOf("no recording"));
    const ToolRun text = runTool({dir.file("text.dat"), dir.file("out.dat")});
    EXPECT_EQ(text.exit_code, 2) << text.output;
    EXPECT_EQ(fileSize(dir.file("out.dat")), -1);
}

TEST(DatRecoverTest, KilledRecordingIsRecovered)
{
    TempDir dir;
    const std::string path = dir.file("drive.dat");
    writeUnfinished(path);
    // Fatal, since the names and the user data expected below come from this journal; a missing or
    // empty one would make each later check fail for the wrong reason.
    ASSERT_GT(fileSize(vexo_file::journalPath(path)), 0);

    const ToolRun run = runTool({path});
    EXPECT_EQ(run.exit_code, 0) << run.output;
    const std::string target = dir.file("drive_recovered.dat");
    EXPECT_TRUE(contains(run.output, "recovered " + path + " into " + target + " (version 0x500)"))
        << run.output;
    EXPECT_TRUE(
        contains(run.output, "journal: 2 streams, target version 4, user data \"drive.dat\""))
        << run.output;
    // The span runs from the earliest to the latest sample of both streams: 1000 ms to 1000 + 500
    // * 4 = 3000 ms.
    EXPECT_TRUE(contains(run.output, "kept: 2 streams, 5 items, 1.000000000 s to 3.000000000 s"))
        << run.output;
    EXPECT_TRUE(
        contains(run.output, "  stream 1 \"video\": 3 items, 1.000000000 s to 3.000000000 s"))
        << run.output;
    EXPECT_TRUE(contains(run.output, "  stream 2 \"can\": 2 items, 1.500000000 s to 2.500000000 s"))
        << run.output;
    EXPECT_TRUE(contains(run.output, "lost: nothing")) << run.output;
    // The copy is read back with the test's own reader, so the result does not rest on what the
    // tool reports about itself.
    const ReadFile copy = readFile(target);
    EXPECT_EQ(copy.names, (std::map<uint16_t, std::string>{{1, "video"}, {2, "can"}}));
    EXPECT_EQ(copy.chunks.size(), 5u);

    // The default target is never overwritten; a given one neither.
    const ToolRun again = runTool({path});
    // The first copy is still there, so the default name moves on to the next free one, here with
    // "_2", and the run succeeds.
    EXPECT_EQ(again.exit_code, 0) << again.output;
    EXPECT_TRUE(contains(again.output, " into " + dir.file("drive_recovered_2.dat")))
        << again.output;
    // Taken before the run, to compare with afterwards: a given target that exists is refused with
    // exit code 2 instead of getting another name.
    const int64_t first_size = fileSize(target);
    const ToolRun taken = runTool({path, target});
    EXPECT_EQ(taken.exit_code, 2);
    EXPECT_TRUE(contains(taken.output, target + ": exists, not overwritten")) << taken.output;
    EXPECT_EQ(fileSize(target), first_size);
}

// Each case starts from the same undamaged bytes and expects exit code 1: a copy was made, but
// something is missing from it.
TEST(DatRecoverTest, LossyRecoveries)
{
    TempDir dir;
    const std::string path = dir.file("drive.dat");
    writeUnfinished(path);
    const Bytes file = readBytes(path);
    const Bytes journal = readBytes(vexo_file::journalPath(path));

    // Cut inside the last chunk.
    writeBytes(dir.file("cut.dat"), Bytes(file.begin(), file.end() - 40));
    // The journal is looked up by the data file's name, so each damaged copy needs its own beside
    // it; without it the stream names would count as lost too.
    writeBytes(vexo_file::journalPath(dir.file("cut.dat")), journal);
    const ToolRun cut = runTool({dir.file("cut.dat"), dir.file("cut_copy.dat")});
    EXPECT_EQ(cut.exit_code, 1) << cut.output;
    EXPECT_TRUE(contains(cut.output, "kept: 2 streams, 4 items")) << cut.output;
    EXPECT_TRUE(contains(cut.output, "(chunk cut off by the end of the file)")) << cut.output;
    // The last chunk takes 32 header bytes and 100 data bytes, filled up to 144. Cutting 40 off
    // the end leaves 104 bytes of it, none of which can be used.
    EXPECT_TRUE(contains(cut.output, "lost: 104 bytes in 1 damaged stretch, the first at offset "))
        << cut.output;

    // The third chunk's size damaged: the chunks behind it come back, and
    // only the damaged chunk's bytes are lost.
    const std::string third(100, 'c');
    // The run of 100 'c' occurs just in the third sample's data, and the chunk's header lies
    // directly before it. The assertion below keeps the offset from being worked out from a failed
    // search.
    const auto data = std::search(file.begin(), file.end(), third.begin(), third.end());
    ASSERT_NE(data, file.end());
    const size_t header =
        static_cast<size_t>(data - file.begin()) - sizeof(ifhd::v201_v301::ChunkHeader);
    Bytes damaged = file;
    // Far more than the file holds, so the next chunk cannot be reached by stepping over this
    // size.
    const uint32_t bad_size = 0xffffffff;
    // Copied bytewise into the header's size field, as a position in a byte vector need not be
    // aligned for a 32-bit write.
    std::memcpy(&damaged[header + offsetof(ifhd::v201_v301::ChunkHeader, size)], &bad_size,
                sizeof(bad_size));
    writeBytes(dir.file("middle.dat"), damaged);
    writeBytes(vexo_file::journalPath(dir.file("middle.dat")), journal);
    const ToolRun middle = runTool({dir.file("middle.dat"), dir.file("middle_copy.dat")});
    EXPECT_EQ(middle.exit_code, 1) << middle.output;
    EXPECT_TRUE(contains(middle.output, "kept: 2 streams, 4 items")) << middle.output;
    // 32 header bytes and 100 data bytes, filled up to 16.
    EXPECT_TRUE(
        contains(middle.output, "lost: 144 bytes in 1 damaged stretch, the first at offset " +
                                    std::to_string(header) + " ("))
        << middle.output;
    const ReadFile middle_copy = readFile(dir.file("middle_copy.dat"));
    ASSERT_EQ(middle_copy.chunks.size(), 4u);
    // With 'c' left out, index 2 holds the fourth sample and index 3 the fifth: the chunks behind
    // the damage keep their order and content, and no empty chunk takes the lost one's place.
    EXPECT_EQ(middle_copy.chunks[2].data, Bytes(100, uint8_t('d')));
    EXPECT_EQ(middle_copy.chunks[3].data, Bytes(100, uint8_t('e')));

    // No journal: the streams are unnamed.
    writeBytes(dir.file("bare.dat"), file);
    const ToolRun bare = runTool({dir.file("bare.dat")});
    // All chunks are intact here, yet the missing names and types alone make the recovery a lossy
    // one.
    EXPECT_EQ(bare.exit_code, 1) << bare.output;
    EXPECT_TRUE(contains(bare.output, "journal: none")) << bare.output;
    EXPECT_TRUE(contains(bare.output, "  stream 1 (unnamed): 3 items")) << bare.output;
    EXPECT_TRUE(contains(bare.output, "lost: the stream names and types (no journal " +
                                          vexo_file::journalPath(dir.file("bare.dat")) + ")"))
        << bare.output;
    EXPECT_TRUE(readFile(dir.file("bare_recovered.dat")).names.empty());

}

// A journal that is empty (what a power loss leaves of one never synced),
// cut or garbage: every chunk is recovered, unnamed, and reported lossy.
TEST(DatRecoverTest, UnreadableJournalRecoversTheChunksUnnamed)
{
    TempDir dir;
    const std::string path = dir.file("drive.dat");
    writeUnfinished(path);
    const Bytes file = readBytes(path);
    const Bytes journal = readBytes(vexo_file::journalPath(path));
    Bytes flipped = journal;
    // One bit in the middle leaves the length as it was, so the size check passes and the checksum
    // has to catch the change.
    flipped[flipped.size() / 2] ^= 1;
    struct Row
    {
        const char* name;
        Bytes journal;
        const char* error;
    };
    // The rows reach three different refusals: content not recognised as a journal, a recognised
    // one of the wrong size, and one of the right size with a wrong checksum.
    const Row rows[] = {
        {"empty", {}, "invalid journal: not a journal"},
        {"truncated", Bytes(journal.begin(), journal.begin() + journal.size() / 2),
         "invalid journal: size does not match"},
        {"garbage", bytesOf(std::string(200, '\x5a')), "invalid journal: not a journal"},
        {"one bit flipped", flipped, "invalid journal: checksum does not match"},
    };
    // Numbers the files, so that each row has a source and a target of its own; a target left by
    // the row before would be refused with exit code 2.
    int number = 0;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const std::string source = dir.file("killed" + std::to_string(++number) + ".dat");
        const std::string target = dir.file("copy" + std::to_string(number) + ".dat");
        writeBytes(source, file);
        // The empty row still creates a file, of size 0, so the tool must report an unreadable
        // journal and not a missing one.
        writeBytes(vexo_file::journalPath(source), row.journal);
        const ToolRun run = runTool({source, target});
        EXPECT_EQ(run.exit_code, 1) << run.output;
        EXPECT_TRUE(contains(run.output, std::string("journal: unreadable (") + row.error + ")"))
            << run.output;
        EXPECT_TRUE(contains(run.output, "kept: 2 streams, 5 items")) << run.output;
        EXPECT_TRUE(contains(run.output, "lost: the stream names and types (unreadable journal " +
                                             vexo_file::journalPath(source) + ")"))
            << run.output;
        const ReadFile copy = readFile(target);
        EXPECT_EQ(copy.chunks.size(), 5u);
        EXPECT_TRUE(copy.names.empty());
    }
}

// A nanosecond file whose header says microseconds: the times shown are
// clamped, with a warning, instead of overflowing.
TEST(DatRecoverTest, TimesBeyondTheNanosecondRangeAreClampedWithAWarning)
{
    TempDir dir;
    const std::string path = dir.file("drive.dat");
    {
        Writer writer(path, std::chrono::nanoseconds(0), testSerializers(), Writer::vexo_4, 0, 0,
                      0, recording_flags);
        writer.createStream("video", TestStreamType("test/plain", "v"),
                            std::make_shared<BytesSampleSerializer>());
        // 2^62 fits into 64 bits as nanoseconds. Read as microseconds it has to be multiplied by
        // 1000, which goes far beyond the largest value, 2^63 - 1.
        writer.write(1, std::chrono::nanoseconds(int64_t(1) << 62), TestSample("late"));
        writer.finish();
    }
    Bytes data = readBytes(path);
    const uint32_t version = 0x400;
    // Only the version field is changed; the stored time stamp stays the same and is merely read
    // in another unit.
    std::memcpy(data.data() + offsetof(ifhd::v201_v301::FileHeader, version_id), &version,
                sizeof(version));
    writeBytes(path, data);
    const ToolRun run = runTool({path, dir.file("copy.dat")});
    EXPECT_EQ(run.exit_code, 1) << run.output;
    EXPECT_TRUE(contains(run.output, "warning: 1 time stamps beyond the range of nanoseconds for "
                                     "version 0x400, shown at its bounds"))
        << run.output;
    // Both ends show 2^63 - 1 nanoseconds, since the single sample is the first and the last one.
    EXPECT_TRUE(contains(run.output, "1 items, 9223372036.854775807 s to 9223372036.854775807 s"))
        << run.output;
}

// The names in a folder, sorted because readdir promises no order. A folder that cannot be opened
// gives an empty list.
std::vector<std::string> filesIn(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str()))
    {
        while (const dirent* entry = ::readdir(dir))
        {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
            {
                names.push_back(name);
            }
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A recording's journal names where it was to go: the file name only is
// taken, beside the recovered file, and never a temporary name.
TEST(DatRecoverTest, ARecordingGoesBesideItsFileUnderItsFinalName)
{
    // A folder that really exists, so a tool that followed the journal's full path could write
    // there; it has to stay empty through all rows.
    TempDir elsewhere;
    struct Row
    {
        const char* name;
        std::string journal_target;
        std::string suffix_format;
        std::vector<std::string> taken;
        /// Beside the source; empty: not moved.
        std::string expected;
        // What the output must hold when the copy is not moved; compared just for rows whose
        // expected name is empty.
        std::string message;
    };
    // The suffix format is filled with a number and put before the extension: "_%03d" with 1 turns
    // drive.vexodat into drive_001.vexodat, "(%d)" gives counts(1).vexodat. Endings like ".tmp0",
    // "_002.tmp12" and ".tmp_store_3" are dropped before that, while a bare ".tmp" belongs to the
    // name.
    const Row rows[] = {
        {"another folder", elsewhere.file("drive.vexodat"), "_%03d", {}, "drive.vexodat", ""},
        {"the folder it was recorded in", "/data/drives/drive.vexodat", "_%03d", {}, "drive.vexodat",
         ""},
        {"a relative folder", "../sub/drive.vexodat", "_%03d", {}, "drive.vexodat", ""},
        {"taken: the collision suffix", elsewhere.file("drive.vexodat"), "_%03d",
         {"drive.vexodat"}, "drive_001.vexodat", ""},
        {"a temporary name", elsewhere.file("counts.vexodat.tmp0"), "_%03d", {},
         "counts.vexodat", ""},
        {"a temporary name made free", elsewhere.file("counts.vexodat_002.tmp12"), "_%03d", {},
         "counts.vexodat", ""},
        {"a store thread's temporary name", elsewhere.file("counts.vexodat.tmp_store_3"), "(%d)",
         {"counts.vexodat"}, "counts(1).vexodat", ""},
        {"a name ending in tmp is kept", elsewhere.file("counts.tmp"), "_%03d", {}, "counts.tmp",
         ""},
        {"no file name", "/data/drives/", "_%03d", {}, "",
         "not moved: the journal's target '/data/drives/' names no file"},
        {"the parent folder", "/data/..", "_%03d", {}, "",
         "not moved: the journal's target '/data/..' names no file"},
        {"a suffix format with a folder", elsewhere.file("drive.vexodat"), "/../x%d",
         {"drive.vexodat"}, "",
         "not moved: the journal's collision suffix format '/../x%d' holds a folder"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        TempDir dir;
        const std::string source = dir.file("drive.vexodat.tmp0");
        vexo::recorder::tRecordingJournalData recording;
        recording.strTargetFileName = row.journal_target;
        recording.strCollisionSuffixFormat = row.suffix_format;
        // The journal's user data carries the serialized target name and suffix format, where the
        // other tests store plain text.
        writeUnfinished(source, vexo::recorder::SerializeRecordingJournalData(recording));
        for (const std::string& taken : row.taken)
        {
            writeBytes(dir.file(taken), bytesOf("taken"));
        }
        const ToolRun run = runTool({source});
        // Falling back to the default name is not a loss: rows that are not moved expect exit code
        // 0 as well.
        EXPECT_EQ(run.exit_code, 0) << run.output;
        EXPECT_TRUE(filesIn(elsewhere.file("")).empty());
        const std::string expected = dir.file(
            row.expected.empty() ? "drive.vexodat.tmp0_recovered.dat" : row.expected);
        if (row.expected.empty())
        {
            EXPECT_TRUE(contains(run.output, row.message)) << run.output;
        }
        for (const std::string& taken : row.taken)
        {
            EXPECT_EQ(readBytes(dir.file(taken)), bytesOf("taken"));
        }
        std::vector<std::string> files = filesIn(dir.file(""));
        // The source, its journal and the copy, plus the names taken beforehand: 4 files for a row
        // with one taken name. Anything left over, such as a temporary file, breaks the count.
        EXPECT_EQ(files.size(), 3 + row.taken.size()) << testing::PrintToString(files);
        // The " (" after the name ends it, so a longer name that merely starts with the expected
        // one does not match.
        EXPECT_TRUE(contains(run.output, " into " + expected + " (")) << run.output;
        EXPECT_EQ(readFile(expected).chunks.size(), 5u);
    }
}

} // namespace
