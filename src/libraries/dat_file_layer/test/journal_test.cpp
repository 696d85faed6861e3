// The journal's bytes and their refusals, when the writer rewrites it,
// what a failed rewrite leaves, and recovery past an unreadable journal.
#include "writer_test_support.h"
#include "support/page_cache.h"

#include <vexo_file/journal.h>
#include <vexo_file/recover.h>
#include <vexo_file/writer.h>

#include <gtest/gtest.h>

#include <ifhd/v201_v301/records.h>

#include <cstddef>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

using namespace writer_test;
using std::chrono::nanoseconds;
using std::chrono::seconds;
using vexo_file::Journal;
using vexo_file::Writer;

// Returns the exception's text, or "no failure" when the call returns normally, so one string
// comparison covers both a missing and a wrong failure. Exceptions not derived from std::exception
// pass through.
std::string failureOf(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    return "no failure";
}

// The second stream has no additional info, so a size of zero is covered too. The version id has
// to suit the target: 0x500 is accepted with target 4, while 0x400 is refused.
Journal sampleJournal()
{
    Journal journal;
    journal.target_version = 4;
    journal.version_id = 0x500;
    journal.history_active = true;
    journal.user_data = bytesOf("target.dat");
    journal.streams.push_back({"video", bytesOf("type:test/plain")});
    journal.streams.push_back({"can", {}});
    return journal;
}

// Overwrites four bytes in place, lowest byte first: 0x500 becomes 00 05 00 00. The vector is not
// grown, so offset + 3 must lie inside it.
void putU32(Bytes& bytes, size_t offset, uint32_t value)
{
    for (int index = 0; index < 4; ++index)
    {
        bytes[offset + index] = static_cast<uint8_t>(value >> (8 * index));
    }
}

/// Size and checksum made to fit again, so that the inner checks are reached.
Bytes resealed(Bytes bytes)
{
    // Drops the old checksum, which must not be part of the sum. The input therefore needs its
    // four checksum bytes at the end and the size field at offset 12 before them.
    bytes.resize(bytes.size() - 4);
    // CRC-32 of the body.
    uint32_t crc = 0xFFFFFFFFu;
    // The size field counts the whole journal including the checksum just cut off, hence the + 4.
    // It is set before the loop because the checksum covers it.
    putU32(bytes, 12, static_cast<uint32_t>(bytes.size() + 4));
    for (uint8_t byte : bytes)
    {
        // Bitwise CRC-32 in its reflected form, lowest bit first, starting from all ones and
        // inverted at the end. It is computed here without the library, so it also serves as a
        // check of the library's checksum.
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
        {
            crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        }
    }
    crc ^= 0xFFFFFFFFu;
    bytes.resize(bytes.size() + 4);
    putU32(bytes, bytes.size() - 4, crc);
    return bytes;
}

std::string parseFailure(const Bytes& bytes)
{
    return failureOf([&] { vexo_file::parseJournal(bytes.data(), bytes.size()); });
}

void writeBytes(const std::string& path, const Bytes& bytes)
{
    // Truncates, so a shorter content leaves no tail of an earlier one; the rows of the recovery
    // test write the same names again and again.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

Bytes readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(JournalFormatTest, BytesAndRoundTrip)
{
    const Bytes bytes = vexo_file::serializeJournal(sampleJournal());
    // The expected bytes are put together by hand, so that a change of the layout is noticed even
    // if serializeJournal and parseJournal change together. For the sample journal they come to 89
    // bytes, checksum included.
    Bytes expected = bytesOf("VEXOJRNL");
    const auto u32 = [&expected](uint32_t value)
    {
        for (int index = 0; index < 4; ++index)
        {
            expected.push_back(static_cast<uint8_t>(value >> (8 * index)));
        }
    };
    u32(1);
    // Placeholder for the size at offset 12; it is filled in once all parts have been appended.
    u32(0);
    u32(4);
    u32(0x500);
    // The history flag takes one byte, followed by three reserved bytes that must be zero.
    expected.insert(expected.end(), {1, 0, 0, 0});
    u32(10);
    const Bytes target = bytesOf("target.dat");
    expected.insert(expected.end(), target.begin(), target.end());
    u32(2);
    for (const auto& stream : {std::make_pair(std::string("video"), std::string("type:test/plain")),
                               std::make_pair(std::string("can"), std::string())})
    {
        u32(static_cast<uint32_t>(stream.first.size()));
        expected.insert(expected.end(), stream.first.begin(), stream.first.end());
        u32(static_cast<uint32_t>(stream.second.size()));
        expected.insert(expected.end(), stream.second.begin(), stream.second.end());
    }
    u32(0); // checksum
    putU32(expected, 12, static_cast<uint32_t>(expected.size()));
    ASSERT_EQ(bytes.size(), expected.size());
    // The last four bytes are left out, because the expected checksum is just a zero here. The
    // next line checks it instead: sealing the journal again must change nothing.
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end() - 4, expected.begin()));
    EXPECT_EQ(resealed(bytes), bytes);

    const Journal read = vexo_file::parseJournal(bytes.data(), bytes.size());
    EXPECT_EQ(read.target_version, 4u);
    EXPECT_TRUE(read.history_active);
    EXPECT_EQ(read.user_data, bytesOf("target.dat"));
    ASSERT_EQ(read.streams.size(), 2u);
    EXPECT_EQ(read.streams[0].name, "video");
    EXPECT_EQ(read.streams[0].additional_info, bytesOf("type:test/plain"));
    EXPECT_EQ(read.streams[1].name, "can");
    EXPECT_TRUE(read.streams[1].additional_info.empty());
}

// Every cut and every changed byte is refused; sizes inside a sealed
// journal are checked against what is left before anything is allocated.
TEST(JournalFormatTest, DamagedJournalsAreRefused)
{
    const Bytes bytes = vexo_file::serializeJournal(sampleJournal());
    for (size_t size = 0; size < bytes.size(); ++size)
    {
        // Runs through all the proper prefixes, from nothing to one byte short. Which check
        // refuses a prefix depends on where the cut falls, so just the common start of the message
        // is compared.
        const std::string text = parseFailure(Bytes(bytes.begin(), bytes.begin() + size));
        EXPECT_EQ(text.rfind("invalid journal: ", 0), 0u) << size << ": " << text;
    }
    for (size_t offset = 0; offset < bytes.size(); ++offset)
    {
        Bytes changed = bytes;
        // Flips one bit in one byte at a time, without sealing again. Bytes of the size field and
        // of the checksum itself are included.
        changed[offset] ^= 0x40;
        const std::string text = parseFailure(changed);
        EXPECT_EQ(text.rfind("invalid journal: ", 0), 0u) << offset << ": " << text;
    }
    // The appended byte is not sealed in, and the message names the size and not the checksum: the
    // size is compared first.
    Bytes longer = bytes;
    longer.push_back(0);
    EXPECT_EQ(parseFailure(longer), "invalid journal: size does not match");

    // Offsets into the sample journal: 8 bytes of magic and five 4-byte fields put the user data
    // size at 28. Its 10 bytes follow, so the stream count is at 42, the first name's size at 46
    // and, after the 5 bytes of "video", its info size at 55. A change to sampleJournal must be
    // carried over here.
    const size_t user_size = 28;
    const size_t count = user_size + 4 + 10;
    const size_t name_size = count + 4;
    const size_t info_size = name_size + 4 + 5;
    struct Damage
    {
        const char* what;
        std::function<void(Bytes&)> change;
        const char* text;
    };
    // One change per refusal. With a count of 3 the parser looks for a further stream and runs out
    // of bytes; with 1 the second stream's bytes are left over, which is a different message.
    // Sizes near 4 GiB would wrap around if added to the position in 32 bits, so they also cover
    // that comparison.
    const Damage damages[] = {
        {"magic", [](Bytes& b) { b[0] = 'X'; }, "invalid journal: not a journal"},
        {"version", [](Bytes& b) { putU32(b, 8, 2); }, "invalid journal: unsupported version"},
        {"target 1", [](Bytes& b) { putU32(b, 16, 1); }, "invalid journal: invalid target version"},
        {"target 5", [](Bytes& b) { putU32(b, 16, 5); }, "invalid journal: invalid target version"},
        {"version id 0x400 of target 4", [](Bytes& b) { putU32(b, 20, 0x400); },
         "invalid journal: invalid version id"},
        {"version id 0x301 of target 3",
         [](Bytes& b)
         {
             // The sample has target 4, so the target is changed along with the id to get this
             // pair.
             putU32(b, 16, 3);
             putU32(b, 20, 0x301);
         },
         "invalid journal: invalid version id"},
        {"history 2", [](Bytes& b) { b[24] = 2; }, "invalid journal: invalid history flag"},
        {"reserved byte", [](Bytes& b) { b[26] = 1; }, "invalid journal: invalid history flag"},
        {"user data of 4 GiB", [&](Bytes& b) { putU32(b, user_size, 0xFFFFFFFFu); },
         "invalid journal: cut off"},
        {"513 streams", [&](Bytes& b) { putU32(b, count, 513); },
         "invalid journal: too many streams"},
        {"3 streams", [&](Bytes& b) { putU32(b, count, 3); }, "invalid journal: cut off"},
        {"1 stream", [&](Bytes& b) { putU32(b, count, 1); },
         "invalid journal: size does not match"},
        {"name of 4 GiB", [&](Bytes& b) { putU32(b, name_size, 0xFFFFFFF0u); },
         "invalid journal: cut off"},
        {"empty name", [&](Bytes& b) { putU32(b, name_size, 0); },
         "invalid journal: invalid stream name"},
        {"zero in name", [&](Bytes& b) { b[name_size + 4] = 0; },
         "invalid journal: invalid stream name"},
        {"record of 4 GiB", [&](Bytes& b) { putU32(b, info_size, 0xFFFFFFFFu); },
         "invalid journal: cut off"},
    };
    for (const Damage& damage : damages)
    {
        Bytes changed = bytes;
        damage.change(changed);
        // Sealed again after the change, as otherwise the checksum would refuse the journal before
        // the check meant here is reached.
        EXPECT_EQ(parseFailure(resealed(changed)), damage.text) << damage.what;
    }
    Bytes long_name = bytes;
    // Inserts 223 bytes in front of "video" and corrects the size field to 5 + 223 = 228. The
    // layout is consistent, so the refusal comes from the length of the name alone.
    long_name.insert(long_name.begin() + static_cast<std::ptrdiff_t>(name_size + 4), 223, 'x');
    putU32(long_name, name_size, 228);
    EXPECT_EQ(parseFailure(resealed(long_name)), "invalid journal: invalid stream name");
}

TEST(JournalFormatTest, FilesAreReplacedAndRead)
{
    TempDir dir;
    const std::string path = dir.file("a.dat.journal");
    // Before anything is written, reading a missing journal must fail. The text after the path
    // gives the reason and is not compared.
    EXPECT_EQ(failureOf([&] { vexo_file::readJournal(path); })
                  .rfind("cannot read journal " + path + ": ", 0),
              0u);
    vexo_file::writeJournal(path, sampleJournal());
    EXPECT_EQ(vexo_file::readJournal(path).streams.size(), 2u);
    // fileSize gives -1 for a file that does not exist: the temporary name is gone once the
    // journal is in place.
    EXPECT_EQ(fileSize(path + ".new"), -1);
    // A journal cannot be written: the old one stays.
    ASSERT_EQ(::mkdir((path + ".new").c_str(), 0700), 0);
    // Has no streams, so that if the refused write got through after all, the count read below
    // would be 0 and not 2.
    Journal other = sampleJournal();
    other.streams.clear();
    EXPECT_EQ(failureOf([&] { vexo_file::writeJournal(path, other); })
                  .rfind("cannot write journal " + path + ": ", 0),
              0u);
    EXPECT_EQ(vexo_file::readJournal(path).streams.size(), 2u);
    ::rmdir((path + ".new").c_str());
    // Eight bytes are enough to be recognised as a journal but end before the version, hence "cut
    // off" and not "not a journal".
    writeBytes(path, bytesOf("VEXOJRNL"));
    EXPECT_EQ(failureOf([&] { vexo_file::readJournal(path); }), "invalid journal: cut off");
    vexo_file::removeJournal(path);
    EXPECT_EQ(fileSize(path), -1);
    // Removing a journal that is already gone is no error.
    vexo_file::removeJournal(path);
}

// The journal follows the writer's changes: it holds what finishing writes.
TEST(WriterJournalTest, RewrittenAtEachChange)
{
    TempDir dir;
    const std::string path = dir.file("a.dat");
    const std::string journal_path = vexo_file::journalPath(path);
    EXPECT_EQ(journal_path, path + ".journal");
    // One left by an earlier file of the name is replaced at once.
    vexo_file::writeJournal(journal_path, sampleJournal());
    // Nothing below waits for the 10 seconds to pass: the journal must follow at each call, not
    // when a chunk is due.
    Writer writer(path, seconds(10), testSerializers(), Writer::vexo_4, 0, 0, 0, recording_flags);
    // Reads the file anew at each call, so every expectation sees what is on the disk at that
    // moment and not an earlier copy.
    const auto journal = [&journal_path] { return vexo_file::readJournal(journal_path); };
    EXPECT_EQ(journal().target_version, 4u);
    EXPECT_EQ(journal().version_id, 0x500u);
    EXPECT_TRUE(journal().history_active);
    // The journal put there beforehand had two streams and user data; finding neither shows that
    // the constructor wrote its own.
    EXPECT_TRUE(journal().streams.empty());
    EXPECT_TRUE(journal().user_data.empty());

    auto serializer = std::make_shared<BytesSampleSerializer>();
    const uint64_t id =
        writer.createStream("video", TestStreamType("test/plain", "v1"), serializer);
    ASSERT_EQ(journal().streams.size(), 1u);
    EXPECT_EQ(journal().streams[0].name, "video");
    EXPECT_EQ(journal().streams[0].additional_info,
              newerInfo(typeBytes(TestStreamType("test/plain", "v1")), serializer_id));

    // No sample has been written yet, so this type replaces the stream's initial type, and the
    // journal's entry changes from v1 to v2.
    writer.write(id, seconds(0), TestStreamType("test/plain", "v2"));
    EXPECT_EQ(journal().streams[0].additional_info,
              newerInfo(typeBytes(TestStreamType("test/plain", "v2")), serializer_id));

    writer.setUserData(bytesOf("target.dat"));
    EXPECT_EQ(writer.getUserData(), bytesOf("target.dat"));
    EXPECT_EQ(journal().user_data, bytesOf("target.dat"));

    writer.write(id, seconds(1), TestSample("s"));
    writer.quitHistory();
    EXPECT_FALSE(journal().history_active);
    writer.finish();
    // Finishing removes the journal; a journal next to a file therefore marks a recording that was
    // not finished.
    EXPECT_EQ(fileSize(journal_path), -1);
    EXPECT_EQ(failureOf([&] { writer.setUserData({}); }), "writer is finished");
}

// A power loss after finish leaves the finished file or its journal: the
// file's data is on the disk before the journal is removed.
TEST(WriterJournalTest, FinishPutsTheFileOnTheDiskBeforeItsJournalGoes)
{
    TempDir dir;
    const std::string path = dir.file("a.dat");
    {
        Writer writer(path, seconds(0), testSerializers(), Writer::vexo_4, 0, 0, 0, recording_flags);
        const uint64_t id = writer.createStream("video", TestStreamType("test/plain", "v1"),
                                                std::make_shared<BytesSampleSerializer>());
        // 64 samples of 4096 bytes make 256 KiB, enough pages that some would very likely still be
        // unwritten right after finish if nothing had synced them.
        for (int index = 0; index < 64; ++index)
        {
            writer.write(id, seconds(index), TestSample(std::string(4096, 'a' + index % 26)));
        }
        writer.finish();
    }
    EXPECT_EQ(fileSize(vexo_file::journalPath(path)), -1);
    // Has to be asked right after finishing: the system writes pages out on its own after a while,
    // and a late look would prove nothing.
    const std::optional<ifhd_test::UnwrittenPages> pages = ifhd_test::unwrittenPages(path);
    if (!pages)
    {
        GTEST_SKIP() << "the page cache's state of a file cannot be seen here";
    }
    // Pages under writeback count as well, since they are on their way to the disk but not known
    // to be there.
    EXPECT_EQ(pages->dirty + pages->writeback, 0u);
    // A file that cannot be opened for the sync is reported as an error and not passed over.
    EXPECT_EQ(failureOf([&] { vexo_file::syncFinishedFile(dir.file("missing.dat")); }),
              "cannot sync " + dir.file("missing.dat") + ": No such file or directory");
}

// A journal that cannot be written fails the call; createStream, the
// replaced initial type and the user data are then taken back.
// A rewrite over an existing journal leaves the new one and nothing under
// the fresh name; a directory in the journal's place is refused and stays.
TEST(JournalFormatTest, RewritesReplaceTheJournalInOneStep)
{
    TempDir dir;
    const std::string path = dir.file("b.dat.journal");
    vexo_file::writeJournal(path, sampleJournal());
    Journal other = sampleJournal();
    other.streams.pop_back();
    // Contents alternate between one stream and two, starting from the two already there, so each
    // rewrite differs from the journal it replaces and one that did nothing would show.
    for (int rewrite = 0; rewrite < 3; ++rewrite)
    {
        SCOPED_TRACE(rewrite);
        vexo_file::writeJournal(path, rewrite % 2 == 0 ? other : sampleJournal());
        EXPECT_EQ(vexo_file::readJournal(path).streams.size(), rewrite % 2 == 0 ? 1u : 2u);
        EXPECT_EQ(fileSize(path + ".new"), -1);
    }
    // What a writer killed between exchange and unlink leaves: the next
    // rewrite takes the name over.
    writeBytes(path + ".new", bytesOf("old journal"));
    // The leftover under the fresh name is an ordinary file here, which must not block the
    // rewrite; a directory under that name does, as other tests use on purpose.
    vexo_file::writeJournal(path, other);
    EXPECT_EQ(vexo_file::readJournal(path).streams.size(), 1u);
    EXPECT_EQ(fileSize(path + ".new"), -1);

    const std::string place = dir.file("c.dat.journal");
    ASSERT_EQ(::mkdir(place.c_str(), 0700), 0);
    EXPECT_EQ(failureOf([&] { vexo_file::writeJournal(place, other); })
                  .rfind("cannot write journal " + place + ": ", 0),
              0u);
    // The type is looked up with stat, because it must still be the directory and not a file that
    // took its place.
    struct stat status;
    ASSERT_EQ(::stat(place.c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    // The refused rewrite must also clean up the new file it had prepared.
    EXPECT_EQ(fileSize(place + ".new"), -1);
}

TEST(WriterJournalTest, FailedRewritesTakeTheChangeBack)
{
    TempDir dir;
    const std::string path = dir.file("a.dat");
    // A directory under the fresh name makes journal writes fail while the recording itself stays
    // writable, so failures can be switched on and off with mkdir and rmdir.
    const std::string blocker = vexo_file::journalPath(path) + ".new";
    Writer writer(path, nanoseconds(0), testSerializers(), Writer::vexo_3, 0, 0, 0,
                  recording_flags);
    auto serializer = std::make_shared<BytesSampleSerializer>();
    const uint64_t id =
        writer.createStream("video", TestStreamType("test/plain", "v1"), serializer);
    // Set while the journal can still be written, so that there is a former value to return to
    // when "two" is refused.
    writer.setUserData(bytesOf("one"));
    ASSERT_EQ(::mkdir(blocker.c_str(), 0700), 0);
    const std::string refusal = "cannot write journal " + vexo_file::journalPath(path) + ": ";
    EXPECT_EQ(
        failureOf([&] { writer.createStream("can", TestStreamType("test/plain"), serializer); })
            .rfind(refusal, 0),
        0u);
    // As no sample precedes it, this would replace the initial type. The refusal must leave v1 in
    // force, which the finished file shows at the end.
    EXPECT_EQ(failureOf([&] { writer.write(id, seconds(0), TestStreamType("test/plain", "v2")); })
                  .rfind(refusal, 0),
              0u);
    EXPECT_EQ(failureOf([&] { writer.setUserData(bytesOf("two")); }).rfind(refusal, 0), 0u);
    EXPECT_EQ(writer.getUserData(), bytesOf("one"));
    ::rmdir(blocker.c_str());
    // The stream refused is not there: the next one gets id 2.
    EXPECT_EQ(writer.createStream("lidar", TestStreamType("test/plain"), serializer), 2u);
    writer.finish();
    const ReadFile file = readFile(path);
    // Neither a trace of "can" nor a gap in the ids may reach the finished file.
    EXPECT_EQ(file.names, (std::map<uint16_t, std::string>{{1, "video"}, {2, "lidar"}}));
    EXPECT_EQ(file.additional_info.at(1),
              newerInfo(typeBytes(TestStreamType("test/plain", "v1")), serializer_id));
}

// A promoted type and quitHistory have changed the file when the journal
// fails: the call fails, and the journal follows at the next flush.
TEST(WriterJournalTest, StaleJournalIsWrittenAtTheNextFlush)
{
    TempDir dir;
    const std::string path = dir.file("a.dat");
    const std::string journal_path = vexo_file::journalPath(path);
    const std::string blocker = journal_path + ".new";
    Writer writer(path, seconds(1), testSerializers(), Writer::vexo_4, 0, 0, 0, recording_flags);
    auto serializer = std::make_shared<BytesSampleSerializer>();
    const uint64_t id =
        writer.createStream("video", TestStreamType("test/plain", "v1"), serializer);
    // This sample has to come before the type change: it fixes v1 as the initial type, so v2 is
    // recorded as a change in the stream and the journal keeps v1 for now.
    writer.write(id, std::chrono::milliseconds(0), TestSample("s"));
    writer.write(id, std::chrono::milliseconds(100), TestStreamType("test/plain", "v2"));
    ASSERT_EQ(::mkdir(blocker.c_str(), 0700), 0);
    std::string failure;
    int64_t time = 200;
    // Writes a sample every 100 ms until one of the calls needs the journal and fails. The exact
    // moment depends on the chunks, so it is searched for; the limit of 5000 ends the loop if no
    // call fails.
    for (; time < 5000 && failure.empty(); time += 100)
    {
        failure =
            failureOf([&] { writer.write(id, std::chrono::milliseconds(time), TestSample("s")); });
        // An empty text is the loop's sign to go on, so the helper's "no failure" is turned into
        // one.
        if (failure == "no failure")
        {
            failure.clear();
        }
    }
    // If the loop ran out without a failure the text is empty, and this expectation fails too.
    EXPECT_EQ(failure.rfind("cannot write journal " + journal_path + ": ", 0), 0u) << failure;
    const Bytes v1 = newerInfo(typeBytes(TestStreamType("test/plain", "v1")), serializer_id);
    const Bytes v2 = newerInfo(typeBytes(TestStreamType("test/plain", "v2")), serializer_id);
    EXPECT_EQ(vexo_file::readJournal(journal_path).streams[0].additional_info, v1);
    // The call reports the failed journal but has taken effect all the same: after the flush below
    // the journal says that the history is off, without a second quitHistory.
    EXPECT_EQ(failureOf([&] { writer.quitHistory(); }).rfind("cannot write journal ", 0), 0u);
    EXPECT_TRUE(vexo_file::readJournal(journal_path).history_active);
    ::rmdir(blocker.c_str());
    // Nothing else is changed between removing the blocker and this call, so it is the flush that
    // brings both the type and the history flag up to date.
    writer.flush();
    const Journal journal = vexo_file::readJournal(journal_path);
    EXPECT_EQ(journal.streams[0].additional_info, v2);
    EXPECT_FALSE(journal.history_active);
    // The chunk whose write failed is in the file.
    writer.finish();
    const ReadFile file = readFile(path);
    ASSERT_FALSE(file.chunks.empty());
    // The loop adds 100 once more after the failing write, so that sample's time is time - 100; a
    // failure at 1000 leaves time at 1100. The factor turns milliseconds into nanoseconds.
    EXPECT_EQ(file.chunks.back().time_stamp, (time - 100) * 1000000);
    EXPECT_EQ(file.additional_info.at(1), v2);
}

/// The journal file's inode, 0 without one: every rewrite puts a new file
/// in the journal's place.
ino_t journalInode(const std::string& path)
{
    struct stat status;
    // The status is filled in only when stat succeeds, so st_ino must not be read otherwise.
    return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

// The user data given at construction is in the first journal; a rewrite
// that would write the bytes on disk once more is left out, so that an
// unchanged user data or initial type costs no synced write.
TEST(WriterJournalTest, UnchangedJournalsAreNotRewritten)
{
    TempDir dir;
    const std::string path = dir.file("a.dat");
    const std::string journal_path = vexo_file::journalPath(path);
    Writer writer(path, nanoseconds(0), testSerializers(), Writer::vexo_4, 0, 0, 0,
                  recording_flags, bytesOf("target.dat"));
    EXPECT_EQ(writer.getUserData(), bytesOf("target.dat"));
    EXPECT_EQ(vexo_file::readJournal(journal_path).user_data, bytesOf("target.dat"));
    auto serializer = std::make_shared<BytesSampleSerializer>();
    const uint64_t id =
        writer.createStream("video", TestStreamType("test/plain", "v1"), serializer);
    // Taken after createStream, which rewrites the journal itself; from here on an equal inode
    // means that no rewrite took place.
    const ino_t written = journalInode(journal_path);
    ASSERT_NE(written, 0u);

    // Three calls that could each rewrite the journal but change nothing: the same user data, the
    // same initial type before any sample, and a flush with no change pending.
    writer.setUserData(bytesOf("target.dat"));
    writer.write(id, seconds(0), TestStreamType("test/plain", "v1"));
    writer.flush();
    EXPECT_EQ(journalInode(journal_path), written);

    // Still before the first sample, so v2 replaces the initial type. This real change shows that
    // the inode does tell a rewrite, without which the equality above would mean little.
    writer.write(id, seconds(0), TestStreamType("test/plain", "v2"));
    EXPECT_NE(journalInode(journal_path), written);
    EXPECT_EQ(vexo_file::readJournal(journal_path).streams[0].additional_info,
              newerInfo(typeBytes(TestStreamType("test/plain", "v2")), serializer_id));
    writer.finish();
    EXPECT_EQ(readFile(path).additional_info.at(1),
              newerInfo(typeBytes(TestStreamType("test/plain", "v2")), serializer_id));
}

// Deferred streams are journaled together, before a chunk of any kind
// reaches the container or at the next flush or change; a journal that
// cannot be written then fails the call, no chunk is written, and the next
// call writes it.
TEST(WriterJournalTest, DeferredStreamsAreJournaledBeforeTheNextChunk)
{
    struct Case
    {
        const char* name;
        // Called twice per case, with second 1 while the journal is blocked and with second 2
        // afterwards; the time tells later which of the two calls left a chunk.
        std::function<void(Writer&, int64_t)> call;
        /// Chunks the call adds to the file.
        size_t chunks;
    };
    // The type change builds its text from the time, giving "v1" and "v2", so both calls differ
    // from the initial "v" and neither is an unchanged type.
    const Case cases[] = {
        {"sample",
         [](Writer& writer, int64_t time) { writer.write(1, seconds(time), TestSample("s")); }, 1},
        {"trigger", [](Writer& writer, int64_t time) { writer.writeTrigger(1, seconds(time)); }, 1},
        {"type change",
         [](Writer& writer, int64_t time)
         { writer.write(1, seconds(time), TestStreamType("test/plain", "v" + std::to_string(time))); },
         1},
        {"flush", [](Writer& writer, int64_t) { writer.flush(); }, 0},
        {"user data", [](Writer& writer, int64_t) { writer.setUserData(bytesOf("target.dat")); },
         0},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        TempDir dir;
        const std::string path = dir.file("a.dat");
        const std::string journal_path = vexo_file::journalPath(path);
        const std::string blocker = journal_path + ".new";
        Writer writer(path, nanoseconds(0), testSerializers(), Writer::vexo_4, 0, 0, 0,
                      recording_flags);
        auto serializer = std::make_shared<BytesSampleSerializer>();
        ASSERT_EQ(writer.createStream("video", TestStreamType("test/plain", "v"), serializer), 1u);
        // Gives the file its one chunk before the blocked call and fixes the initial type, so that
        // the type change case adds a chunk instead of replacing the type.
        writer.write(1, seconds(0), TestSample("first"));
        writer.flush();
        // A deferred stream gets its id at once, but the journal on the disk still lists one
        // stream until something forces the rewrite.
        EXPECT_EQ(writer.createStream("can", TestStreamType("test/plain", "c"), serializer,
                                      Writer::JournalUpdate::deferred),
                  2u);
        EXPECT_EQ(writer.createStream("lidar", TestStreamType("test/plain", "l"), serializer,
                                      Writer::JournalUpdate::deferred),
                  3u);
        EXPECT_EQ(vexo_file::readJournal(journal_path).streams.size(), 1u);

        ASSERT_EQ(::mkdir(blocker.c_str(), 0700), 0);
        // The blocked call must fail because of the journal, even for a sample of "video", a
        // stream that is in the journal already.
        EXPECT_EQ(failureOf([&] { test.call(writer, 1); })
                      .rfind("cannot write journal " + journal_path + ": ", 0),
                  0u);
        EXPECT_EQ(vexo_file::readJournal(journal_path).streams.size(), 1u);
        ::rmdir(blocker.c_str());

        // The same call succeeds once the blocker is gone and brings both deferred streams into
        // the journal, in the order they were created.
        test.call(writer, 2);
        const Journal journal = vexo_file::readJournal(journal_path);
        ASSERT_EQ(journal.streams.size(), 3u);
        EXPECT_EQ(journal.streams[1].name, "can");
        EXPECT_EQ(journal.streams[2].name, "lidar");
        writer.finish();
        const ReadFile file = readFile(path);
        // The refused call added nothing: its chunk would be at second 1.
        ASSERT_EQ(file.chunks.size(), 1 + test.chunks);
        if (test.chunks > 0)
        {
            // Second 2 in nanoseconds, so the chunk comes from the repeated call.
            EXPECT_EQ(file.chunks.back().time_stamp, 2000000000);
        }
        EXPECT_EQ(file.names,
                  (std::map<uint16_t, std::string>{{1, "video"}, {2, "can"}, {3, "lidar"}}));
    }
}

// A journal that is missing, empty (a power loss before it reached the
// disk), cut or garbage leaves the chunks to recover: unnamed, lossy, and
// the result tells why.
TEST(RecoverTest, UnreadableJournalFallsBackToUnnamedStreams)
{
    TempDir dir;
    const std::string path = dir.file("a.dat");
    Bytes data;
    Bytes journal;
    {
        Writer writer(path, nanoseconds(0), testSerializers(), Writer::vexo_4, 0, 0, 0,
                      recording_flags);
        writer.createStream("video", TestStreamType("test/plain"),
                            std::make_shared<BytesSampleSerializer>());
        writer.write(1, seconds(1), TestSample("s"));
        // Puts the sample into the file before its bytes are copied; unflushed, it could be
        // missing from the copy.
        writer.flush();
        // The unfinished file and its journal, as a kill leaves them.
        std::ifstream in(path, std::ios::binary);
        // Both files are read while the writer is still open, because finish completes the one and
        // removes the other.
        data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        std::ifstream journal_in(vexo_file::journalPath(path), std::ios::binary);
        journal.assign(std::istreambuf_iterator<char>(journal_in),
                       std::istreambuf_iterator<char>());
        writer.finish();
    }
    Bytes flipped = journal;
    // Byte 30 belongs to the size of the user data. The flip turns 0 into 65536, far more than the
    // journal holds, yet the expected message names the checksum: it is checked before the sizes
    // inside are used.
    flipped[30] ^= 1;
    struct Row
    {
        const char* name;
        bool present;
        Bytes journal;
        const char* error;
    };
    // A missing journal gives an empty error and an empty file a message, so the result keeps the
    // two apart. Losing the last four bytes contradicts the size field, while 20 bytes end inside
    // the fixed fields and are reported as cut off.
    const Row rows[] = {
        {"missing", false, {}, ""},
        {"empty", true, {}, "invalid journal: not a journal"},
        {"truncated", true, Bytes(journal.begin(), journal.begin() + 20), "invalid journal: cut off"},
        {"cut before its checksum", true, Bytes(journal.begin(), journal.end() - 4),
         "invalid journal: size does not match"},
        {"garbage", true, bytesOf(std::string(64, 'x')), "invalid journal: not a journal"},
        {"one bit flipped", true, flipped, "invalid journal: checksum does not match"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const std::string killed = dir.file("killed.dat");
        const std::string copy = dir.file("copy.dat");
        // Each row starts again from the same unfinished recording; the journal of the row before
        // is removed next, so that a row without one really has none.
        writeBytes(killed, data);
        ::unlink(vexo_file::journalPath(killed).c_str());
        if (row.present)
        {
            writeBytes(vexo_file::journalPath(killed), row.journal);
        }
        const vexo_file::RecoverResult result = vexo_file::recover(killed, copy);
        // False also for the rows where a journal file exists: what counts is whether it could be
        // read.
        EXPECT_FALSE(result.journal_found);
        EXPECT_EQ(result.journal_error, row.error);
        EXPECT_TRUE(result.journal.streams.empty());
        // The two flags differ on purpose. All chunks were carried over, so the container part is
        // lossless, but the names and types from the journal are lost, so the whole is not.
        EXPECT_TRUE(result.container.lossless);
        EXPECT_FALSE(result.lossless);
        EXPECT_EQ(result.container.chunks_kept, 1u);
        ASSERT_EQ(result.streams.size(), 1u);
        EXPECT_TRUE(result.streams[0].name.empty());
        EXPECT_EQ(result.streams[0].items, 1u);
        // One second in nanoseconds, taken from the chunk itself and so available without a
        // journal.
        EXPECT_EQ(result.streams[0].first_time, 1000000000);
        const ReadFile recovered = readFile(copy);
        ASSERT_EQ(recovered.chunks.size(), 1u);
        EXPECT_EQ(recovered.chunks[0].data, bytesOf("s"));
        // The copy must not make up a name for the stream; its data is there under the id alone.
        EXPECT_TRUE(recovered.names.empty());
        ::unlink(copy.c_str());
    }
}

// Nanosecond time stamps under a header that says microseconds: the times
// of the streams are clamped, and the result counts them.
TEST(RecoverTest, TimesBeyondTheNanosecondRangeAreClamped)
{
    const struct
    {
        const char* name;
        uint32_t version;
    } rows[] = {{"0x201", 0x201}, {"0x301", 0x301}, {"0x400", 0x400}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        TempDir dir;
        const std::string path = dir.file("a.dat");
        const std::string copy = dir.file("copy.dat");
        {
            Writer writer(path, nanoseconds(0), testSerializers(), Writer::vexo_4, 0, 0, 0,
                          recording_flags);
            writer.createStream("video", TestStreamType("test/plain"),
                                std::make_shared<BytesSampleSerializer>());
            writer.write(1, seconds(1), TestSample("early"));
            // 2^62 ns fits into 64 bits, but read as microseconds it has to be multiplied by 1000,
            // which goes far beyond the largest int64_t.
            writer.write(1, nanoseconds(int64_t(1) << 62), TestSample("late"));
            // The file is finished and its journal gone, so recovery has to take the unit of the
            // times from the file's header.
            writer.finish();
        }
        Bytes data = readBytes(path);
        // Changes just the version in the header; the time stamps stay as written, in nanoseconds,
        // and are now taken for microseconds.
        putU32(data, offsetof(ifhd::v201_v301::FileHeader, version_id), row.version);
        writeBytes(path, data);
        const vexo_file::RecoverResult result = vexo_file::recover(path, copy);
        EXPECT_EQ(result.version_id, row.version);
        // One second was stored as 1000000000 and becomes 1000 times that, which still fits, so
        // the late sample is the one that is clamped.
        EXPECT_EQ(result.times_clamped, 1u);
        ASSERT_EQ(result.streams.size(), 1u);
        EXPECT_EQ(result.streams[0].items, 2u);
        EXPECT_EQ(result.streams[0].first_time, int64_t(1000000000) * 1000);
        // Clamping stops at the largest value instead of wrapping, so the last time does not end
        // up before the first.
        EXPECT_EQ(result.streams[0].last_time, std::numeric_limits<int64_t>::max());
    }
}

} // namespace
