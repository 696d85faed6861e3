// The file-level functions on files the writer made and on hand-built
// ones: check, header, date, header update, the one-line summary, reading
// and writing one extension, cross-checked with the utility library's
// header helper where both read or change the same file.
#include <ifhd_file.h>

#include <vexo_util/file/indexed_file_helper.h>

#include "indexed_file_test_support.h"
#include "support/failure_paths.h"
#include "support/failure_text.h"
#include "written_file.h"

#include <ku_util/filesystem/filesystem.h>

#include <gtest/gtest.h>

#include <cstring>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace file_functions_test
{

using namespace ifhd_test;
using namespace ifhd::v201_v301;
using ku_util::datetime::DateTime;
using vexo_util::cIndexedFileHelper;
using vexo_util::IIndexedFile;

// The name goes to the writer as a C string, so it ends at its first zero byte, while the data
// carries its own length and may hold any bytes.
struct Extension
{
    std::string name;
    std::string data;
};

// A default object describes a file with no chunks and no caller extensions; such a file still
// gets the container's own extensions when the writer closes it.
struct FileContent
{
    std::vector<std::string> chunks;
    std::vector<Extension> extensions;
    std::string description;
    // Fixed so that the text compared in QueryFileInfoGivesTheExactLine, "03.03.2021 14:05", does
    // not depend on when the test runs.
    DateTime date = DateTime(2021, 3, 3, 14, 5, 0, 0);
    int64_t index_delay = 0;
};

// Runs the whole life of a writer, from create to close, and hands the path back so that a call
// can sit inside another one, as in ScratchFolder::read(writeFile(...)).
std::string writeFile(const std::string& path, const FileContent& content)
{
    IndexedFileWriter writer;
    writer.create(path, 0, IndexedFileWriter::flag_synchronous, 0, 0, 0, 0, 0, nullptr,
                  content.index_delay);
    writer.setDateTime(content.date);
    writer.setDescription(content.description);
    int64_t time = 0;
    for (const std::string& chunk : content.chunks)
    {
        writer.writeChunk(1, chunk.data(), static_cast<uint32_t>(chunk.size()), time, 0);
        // Chunks get the times 0, 1000, 2000 and so on, in the order of the vector.
        time += 1000;
    }
    for (const Extension& extension : content.extensions)
    {
        writer.appendExtension(extension.name.c_str(), extension.data.data(), extension.data.size());
    }
    // The file must be closed before a test reads it: a file whose writer has not closed has no
    // extension table yet.
    writer.close();
    return path;
}

/// Three chunks and three caller extensions of 10, 20 and 30 bytes before
/// the container's own.
FileContent threeExtensions()
{
    FileContent content;
    content.chunks = {"first chunk", std::string(40, 'c'), "third"};
    // The three sizes differ so that a mixed-up record shows, and the write tests choose new sizes
    // around them: 5, 20 and 35 for beta cover shrinking, keeping and growing.
    content.extensions = {{"alpha", std::string(10, 'a')},
                       {"beta", std::string(20, 'b')},
                       {"gamma", std::string(30, 'g')}};
    return content;
}

// Builds the caller's side of a write. The position stays 0 because writeExtension places the data
// itself. The name must be shorter than the record's name field: nothing here checks its length.
FileExtension recordNamed(const std::string& name, uint64_t size)
{
    FileExtension record;
    // Supplies the zero byte that ends the name, which the memcpy below does not copy, and gives a
    // fixed value to all bytes not set afterwards, since whole records are copied and compared as
    // raw memory.
    std::memset(&record, 0, sizeof(record));
    std::memcpy(record.name, name.data(), name.size());
    record.stream_id = 7;
    record.first_identifier = 1;
    record.second_identifier = 2;
    record.third_identifier = 3;
    record.data_size = size;
    return record;
}

// Gives the names in the order of file.extensions, so comparing two results checks the order of
// the records as well as their presence.
std::vector<std::string> namesOf(const WrittenFile& file)
{
    std::vector<std::string> names;
    for (const WrittenExtension& extension : file.extensions)
    {
        names.push_back(extension.record.name);
    }
    return names;
}

// Returns the extension's bytes as a string cut to the size in its record, so an extension of size
// 0 gives an empty string. A failure of getExtension passes through to the caller.
std::string readExtension(const std::string& path, const std::string& name)
{
    FileExtension record;
    uint8_t* data = nullptr;
    getExtension(path, name, record, data);
    // The caller owns the array that getExtension allocates; taking it over at once frees it even
    // if building the string throws.
    std::unique_ptr<uint8_t[]> owned(data);
    return std::string(reinterpret_cast<const char*>(data), record.data_size);
}

/// A header of 2048 bytes with the byte builder; @p version stored in the
/// given order.
std::string builtHeader(int order, uint32_t version, uint64_t dataSize = 0,
                        const std::string& description = "")
{
    vexo_test::tTestHeader values;
    values.nOrder = order;
    values.nVersion = version;
    // Offset 0 means that the built file has no extension table. Tests that need another position
    // write it over the bytes at offset 16.
    values.nExtensionOffset = 0;
    values.nDataSize = dataSize;
    values.nFileTime = 1614776700;
    values.strDescription = description;
    return vexo_test::MakeHeader(values);
}

// The two byte orders are numbered 1 and 2, so a host of order 1 gives 2 and a host of order 2
// gives 1. A file built with the result forces the functions to swap numbers on either kind of
// machine.
int otherByteOrder()
{
    return ifhd::getCurrentPlatformByteorder() == 1 ? 2 : 1;
}

// Puts the same five files through three functions that start by reading the header and expects
// the same message from each. An empty expected text means success.
TEST(FileFunctions, CheckAndHeaderRefuseWhatIsNoContainer)
{
    ScratchFolder folder;
    std::string not_ifhd = builtHeader(1, 0x301);
    // Turns the leading "IFHD" into "IFHX" and leaves the rest of the header valid, so only the
    // check of the first four bytes can refuse the file.
    not_ifhd[3] = 'X';
    struct Case
    {
        const char* what;
        std::string path;
        std::string expected; // with "@" for the path
    };
    // The files are written while this array is built. Each has its own name, so they all exist
    // side by side when the loop starts.
    const Case cases[] = {
        {"writer file", writeFile(folder.join("good.dat"), FileContent()), ""},
        {"100 bytes", folder.write("short.dat", std::string(100, 'I')), "end of file"},
        {"IFHX", folder.write("ifhx.dat", not_ifhd), "@ is not a valid DAT file"},
        {"missing", folder.join("missing.dat"), "unable to open file @"},
        {"empty", folder.write("empty.dat", ""), "end of file"},
    };
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.what);
        // A copy is edited because the case is const. Only messages with an "@" name the path;
        // "end of file" stays as it is.
        std::string expected = item.expected;
        const size_t at = expected.find('@');
        if (at != std::string::npos)
        {
            expected.replace(at, 1, item.path);
        }
        EXPECT_EQ(failureOf([&] { isIfhdFile(item.path); }), expected);
        FileHeader header;
        EXPECT_EQ(failureOf([&] { getHeader(item.path, header); }), expected);
        std::string info;
        EXPECT_EQ(failureOf([&] { queryFileInfo(item.path, info); }), expected);
        // The helper is compared on acceptance alone, since its error texts are not expected to
        // match.
        EXPECT_EQ(cIndexedFileHelper::IsVEXODatfile(item.path.c_str()).IsOk(), expected.empty());
    }
    // CheckIfValidFile judges a header already in memory and uses the path for the message alone,
    // so a path that names no file is enough.
    FileHeader header;
    std::memcpy(&header, not_ifhd.data(), sizeof(header));
    EXPECT_EQ(failureOf([&] { CheckIfValidFile(header, "some/path"); }),
              "some/path is not a valid DAT file");
}

// Reads one file in host order and one in the other order, and compares each header with the
// helper's almost byte for byte.
TEST(FileFunctions, HeaderInHostOrderAsTheHelperReadsIt)
{
    ScratchFolder folder;
    const std::string written = writeFile(folder.join("written.dat"), threeExtensions());
    // The same header stored in the other byte order.
    const std::string twin = folder.write(
        "twin.dat", builtHeader(otherByteOrder(), 0x500, 5000000, "twin drive"));
    for (const std::string& path : {written, twin})
    {
        SCOPED_TRACE(path);
        FileHeader header;
        getHeader(path, header);
        IIndexedFile::tagFileHeader helper;
        ASSERT_TRUE(cIndexedFileHelper::GetHeader(path.c_str(), &helper).IsOk());
        // The byte-order field is the single byte at offset 72. It is compared here, and the two
        // memcmp calls cover the 72 bytes before it and the 1975 behind it, together the full
        // 2048.
        EXPECT_EQ(header.byte_order, helper.ui8ByteOrder);
        // The helper keeps the stored byte-order byte; everything else agrees.
        EXPECT_EQ(std::memcmp(&header, &helper, 72), 0);
        EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(&header) + 73,
                              reinterpret_cast<const char*>(&helper) + 73, 2048 - 73),
                  0);
    }
    // The numbers come out in host order: without the swap, version 0x500 would read as
    // 0x00050000. The byte_order field keeps the stored value, so a caller can still tell how the
    // file is laid out.
    FileHeader header;
    getHeader(twin, header);
    EXPECT_EQ(header.version_id, 0x500u);
    EXPECT_EQ(header.data_size, 5000000u);
    EXPECT_EQ(header.file_time, 1614776700u);
    EXPECT_EQ(header.byte_order, otherByteOrder());
    EXPECT_STREQ(header.description, "twin drive");

    // No swap is needed for a file in host order, so the header must equal the stored one in every
    // byte, including those the test does not name.
    const WrittenFile raw = readWrittenFile(written);
    getHeader(written, header);
    EXPECT_EQ(std::memcmp(&header, &raw.header, sizeof(header)), 0);
}

// Every reading function and writeExtension must refuse these headers with the same text.
// updateHeader refuses the old versions too, but accepts the file with the unknown byte order.
TEST(FileFunctions, LegacyAndUnknownByteOrderAreRefused)
{
    ScratchFolder folder;
    struct Case
    {
        const char* what;
        std::string bytes;
        std::string expected;
        /// updateHeader does not look at the byte order.
        std::string expected_update;
    };
    std::string order_zero = builtHeader(1, 0x301);
    // Offset 72 holds the byte order; 0 is neither of the two known values, while the version
    // stays a supported one.
    order_zero[72] = 0;
    const Case cases[] = {
        {"0x110", builtHeader(1, 0x110), "unsupported file version", "unsupported file version"},
        {"0x100", builtHeader(1, 0x100), "unsupported file version", "unsupported file version"},
        {"byte order 0", order_zero, "unsupported file", ""},
    };
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.what);
        // The 600 zero bytes leave more than one 512-byte record's room behind the header, so the
        // refusal does not hang on the file ending there. The file is written anew for each case,
        // because the last step of a case may change it.
        const std::string path = folder.write("legacy.dat", item.bytes + std::string(600, '\0'));
        FileHeader header;
        EXPECT_EQ(failureOf([&] { getHeader(path, header); }), item.expected);
        EXPECT_EQ(failureOf([&] { getDateTime(path); }), item.expected);
        std::string info;
        std::list<std::string> names;
        EXPECT_EQ(failureOf([&] { queryFileInfo(path, info, names); }), item.expected);
        FileExtension record;
        uint8_t* data = nullptr;
        EXPECT_EQ(failureOf([&] { getExtension(path, "index0", record, data); }), item.expected);
        const FileExtension added = recordNamed("added", 3);
        EXPECT_EQ(failureOf([&] { writeExtension(path, added, "abc"); }), item.expected);
        std::memset(&header, 0, sizeof(header));
        std::strcpy(header.description, "new");
        EXPECT_EQ(failureOf([&] { updateHeader(path, header, update_description); }),
                  item.expected_update);
        // Only the accepted update changed the file.
        const std::string after = ScratchFolder::read(path);
        // The description starts at offset 136. Comparing two truth values checks both directions:
        // "new" is there when the update was accepted and is not there when it was refused.
        EXPECT_EQ(after.substr(136, 3) == "new", item.expected_update.empty());
        // Accepted or not, everything in front of the description stays, including the version and
        // the byte order.
        EXPECT_EQ(after.substr(0, 136), item.bytes.substr(0, 136));
    }
}

// Compares the free function with the writer's own getDateTime on the same header, over several
// versions and a file time of 0, then checks a date that has gone through a file.
TEST(FileFunctions, DateAsTheFileObjectGivesIt)
{
    struct Case
    {
        uint32_t version;
        uint64_t file_time;
    };
    const Case cases[] = {{0x201, 1614776700}, {0x301, 1614776700}, {0x400, 1614776700},
                          {0x500, 1614776700}, {0x500, 0},          {0x123, 212000000000000000ULL}};
    ScratchFolder folder;
    IndexedFileWriter writer;
    writer.create(folder.join("date.dat"), 0, IndexedFileWriter::flag_synchronous, 0, 0, 0, 0, 0,
                  nullptr, 0);
    // The pointer leads to the header the writer itself uses, so each assignment in the loop
    // changes what writer.getDateTime() answers. It is used only while the writer is open.
    FileHeader* header = nullptr;
    writer.getHeaderRef(header);
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.version);
        header->version_id = item.version;
        header->file_time = item.file_time;
        EXPECT_EQ(getDateTimeHelper(*header), writer.getDateTime());
    }
    writer.close();

    FileContent content;
    // The 27 seconds must survive the way into the header and back; a date cut to minutes would
    // fail here.
    content.date = DateTime(2021, 3, 3, 14, 5, 27, 0);
    const std::string path = writeFile(folder.join("dated.dat"), content);
    EXPECT_EQ(getDateTime(path), content.date);
}

// Checks the result twice: against the helper's file and against the original bytes with only the
// chosen fields replaced, so an error shared by both libraries would still show.
TEST(FileFunctions, UpdateHeaderChangesOnlyTheChosenFields)
{
    ScratchFolder folder;
    const std::string original = ScratchFolder::read(writeFile(folder.join("source.dat"), threeExtensions()));
    FileHeader update;
    // Any field copied without being asked for would leave 0x5A bytes in the file and break the
    // comparison with the original.
    std::memset(&update, 0x5A, sizeof(update));
    // The whole description field is written, not just the text up to its end, so the bytes behind
    // the text must be zero instead of 0x5A.
    std::memset(update.description, 0, sizeof(update.description));
    std::strcpy(update.description, "updated description");
    update.file_time = 1700000000;
    struct Case
    {
        // A bit mask: 1 selects the description, 2 the file time, 3 both and 0 nothing.
        uint32_t parts;
        bool description;
        bool file_time;
    };
    const Case cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}};
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.parts);
        const std::string path = folder.write("ours.dat", original);
        const std::string theirs = folder.write("theirs.dat", original);
        updateHeader(path, update, item.parts);
        IIndexedFile::tagFileHeader helper_update;
        std::memcpy(&helper_update, &update, sizeof(update));
        ASSERT_TRUE(
            cIndexedFileHelper::UpdateHeader(theirs.c_str(), &helper_update, item.parts).IsOk());
        const std::string after = ScratchFolder::read(path);
        EXPECT_EQ(after, ScratchFolder::read(theirs));

        // The description covers offsets 136 to 2047, that is 1912 bytes up to the end of the
        // header, and the file time covers 64 to 71. The time can be copied from memory as it is
        // because the writer stored this file in host order.
        std::string expected = original;
        if (item.description)
        {
            expected.replace(136, 1912, update.description, 1912);
        }
        if (item.file_time)
        {
            expected.replace(64, 8, reinterpret_cast<const char*>(&update.file_time), 8);
        }
        EXPECT_EQ(after, expected);
    }
    // Updating must not create the file: an open mode that creates would leave an empty one
    // behind, which the next check would find.
    EXPECT_EQ(failureOf([&] { updateHeader(folder.join("missing.dat"), update, 1); }),
              "file does not exist: " + folder.join("missing.dat"));
    EXPECT_FALSE(ku_util::filesystem::exists(folder.join("missing.dat")));
    // Parts 0 touch nothing, not even a missing file.
    EXPECT_EQ(failureOf([&] { updateHeader(folder.join("missing.dat"), update, 0); }), "");
}

// updateHeader takes the time in host order and must swap it for this file, while the fields it
// was not asked to change keep their stored bytes.
TEST(FileFunctions, UpdateHeaderWritesTheFileTimeInTheStoredByteOrder)
{
    ScratchFolder folder;
    const int order = otherByteOrder();
    const std::string stored = builtHeader(order, 0x301, 96, "twin");
    const std::string path = folder.write("twin.dat", stored);
    FileHeader update;
    std::memset(&update, 0, sizeof(update));
    // Eight different bytes, so a missing or partial swap gives a visibly different number.
    update.file_time = 0x0102030405060708ULL;
    updateHeader(path, update, update_file_time);
    std::string expected = stored;
    vexo_test::PutNumber(expected, 64, 8, 0x0102030405060708ULL, order);
    EXPECT_EQ(ScratchFolder::read(path), expected);
    FileHeader header;
    getHeader(path, header);
    EXPECT_EQ(header.file_time, 0x0102030405060708ULL);
    EXPECT_EQ(header.data_size, 96u);
}

TEST(FileFunctions, QueryFileInfoGivesTheExactLine)
{
    ScratchFolder folder;
    // One chunk of 4,999,968 bytes fills 5,000,000 data bytes; an extension
    // pads the file to 5,100,000: header, data, the master index of one
    // entry, its additional information and a table of three records.
    const uint64_t pad = 5100000 - (2048 + 5000000 + 44 + 32 + 3 * 512);
    // An empty description adds no line at all; the other one must lose its blanks, tab and
    // newline at both ends but keep the blank inside.
    for (const std::string& description : {std::string(), std::string("  drive 12 \t\n")})
    {
        SCOPED_TRACE(description);
        FileContent content;
        // 4,999,968 bytes of payload and 32 bytes of chunk header make the 5,000,000 data bytes.
        content.chunks = {std::string(4999968, 'd')};
        content.extensions = {{"pad", std::string(pad, 'p')}};
        content.description = description;
        content.index_delay = 1000000;
        const std::string path = writeFile(folder.join("info.dat"), content);
        // Guards the arithmetic above. The line shows 5,000,000 / 1,048,576 = 4.77 as 4.8 MB and
        // 5,100,000 / 1,048,576 = 4.86 as 4.9 MB.
        ASSERT_EQ(ScratchFolder::read(path).size(), 5100000u);

        std::string expected = "\n03.03.2021 14:05 [Data: 4.8 MB / File: 4.9 MB]";
        if (!description.empty())
        {
            expected += "\ndrive 12";
        }
        // The old text must be replaced, whereas the names are added behind what the list already
        // holds.
        std::string info = "old";
        std::list<std::string> names = {"kept"};
        queryFileInfo(path, info, names);
        EXPECT_EQ(info, expected);
        EXPECT_EQ(names, (std::list<std::string>{"kept", "pad", "index0", "index_add0"}));
        std::string short_info;
        queryFileInfo(path, short_info);
        EXPECT_EQ(short_info, expected);

        vexo_util::cString helper_info;
        vexo_util::cStringList helper_names;
        ASSERT_TRUE(cIndexedFileHelper::QueryFileInfo(path.c_str(), helper_info, helper_names).IsOk());
        EXPECT_EQ(std::string(helper_info.GetPtr()), info);
        ASSERT_EQ(helper_names.GetItemCount(), 3u);
        EXPECT_EQ(std::string(helper_names[2].GetPtr()), "index_add0");
    }
}

// The data size is taken from the header and not measured, so a file of 2048 bytes can claim
// terabytes. The file size is the real one and stays at 2.0 kB.
TEST(FileFunctions, QueryFileInfoUnits)
{
    struct Case
    {
        uint64_t data_size;
        const char* data;
    };
    // The unit is chosen from the byte count before rounding: 1,048,575 is still below one MB, so
    // it is divided by 1024 and 1023.999 is shown as "1024.0 kB"; one byte more gives "1.0 MB".
    const Case cases[] = {
        {0, "0.0 kB"},
        {1048575, "1024.0 kB"},
        {1048576, "1.0 MB"},
        {1073741823, "1024.0 MB"},
        {1073741824, "1.0 GB"},
        {1099511627775ULL, "1024.0 GB"},
        {1099511627776ULL, "1.0 TB"},
        {3 * 1099511627776ULL, "3.0 TB"},
    };
    ScratchFolder folder;
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.data_size);
        const int order = otherByteOrder();
        std::string bytes = builtHeader(order, 0x500, item.data_size);
        // Replaces the date that builtHeader sets; a file time of 0 must print as zeros and not as
        // a calendar date.
        vexo_test::PutNumber(bytes, 64, 8, 0, order);
        const std::string path = folder.write("units.dat", bytes);
        std::string info;
        queryFileInfo(path, info);
        EXPECT_EQ(info, std::string("\n00.00.0000 00:00 [Data: ") + item.data + " / File: 2.0 kB]");
        vexo_util::cString helper_info;
        ASSERT_TRUE(cIndexedFileHelper::QueryFileInfo(path.c_str(), helper_info).IsOk());
        EXPECT_EQ(std::string(helper_info.GetPtr()), info);
    }
}

// Reads the three caller extensions and the two that the container adds, and compares the record
// and the data with both the test's own reader and the helper.
TEST(FileFunctions, GetExtensionByExactName)
{
    ScratchFolder folder;
    const std::string path = writeFile(folder.join("read.dat"), threeExtensions());
    const WrittenFile raw = readWrittenFile(path);
    for (const std::string name : {"alpha", "beta", "gamma", "index0", "index_add0"})
    {
        SCOPED_TRACE(name);
        FileExtension record;
        uint8_t* data = nullptr;
        getExtension(path, name, record, data);
        std::unique_ptr<uint8_t[]> owned(data);
        const WrittenExtension* expected = raw.find(name);
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(std::memcmp(&record, &expected->record, sizeof(record)), 0);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(data), record.data_size), expected->data);

        IIndexedFile::tagFileExtension helper_record;
        void* helper_data = nullptr;
        ASSERT_TRUE(cIndexedFileHelper::GetExtension(path.c_str(), name.c_str(), &helper_record,
                                                     &helper_data)
                        .IsOk());
        // The helper also hands over an allocated array, as an untyped pointer; the cast gives it
        // back its type so that it can be released.
        std::unique_ptr<uint8_t[]> helper_owned(static_cast<uint8_t*>(helper_data));
        EXPECT_EQ(std::memcmp(&helper_record, &record, sizeof(record)), 0);
        EXPECT_EQ(std::memcmp(helper_data, data, record.data_size), 0);
    }
    FileExtension record;
    uint8_t* data = nullptr;
    // The match is on case and on full length: neither "Alpha" nor the beginning "alph" finds
    // "alpha".
    EXPECT_EQ(failureOf([&] { getExtension(path, "Alpha", record, data); }),
              "extension not found: Alpha");
    EXPECT_EQ(failureOf([&] { getExtension(path, "alph", record, data); }),
              "extension not found: alph");
    // On failure the pointer is still null, so the caller has nothing to release.
    EXPECT_EQ(data, nullptr);
}

// Each case spoils one number in the header or in alpha's record. The file must be refused before
// a buffer is handed out or a byte is written.
TEST(FileFunctions, DamagedTablesEndBeforeAnythingIsAllocated)
{
    ScratchFolder folder;
    const std::string good = ScratchFolder::read(writeFile(folder.join("good.dat"), threeExtensions()));
    FileHeader header;
    std::memcpy(&header, good.data(), sizeof(header));
    const int order = ifhd::getCurrentPlatformByteorder();
    struct Case
    {
        const char* what;
        size_t offset;
        size_t width;
        uint64_t value;
    };
    // The table starts with alpha's record. In a record, the data position is at offset 400 and
    // the data size at 408; in the header, the record count is at 12 and the table position at 16.
    const uint64_t alpha_record = header.extension_offset;
    // The overflow cases defeat a plain check of position plus size. The table at 2^64 - 11 with
    // five records of 512 bytes wraps around to 2549, and alpha's data at 2^64 - 5 with 10 bytes
    // wraps to 5; both sums look as if they lay inside the file.
    const Case cases[] = {
        {"count beyond the file", 12, 4, 0xFFFFFFFF},
        {"table beyond the file", 16, 8, good.size() - 100},
        {"table offset overflowing", 16, 8, ~uint64_t(0) - 10},
        {"data beyond the file", alpha_record + 408, 8, ~uint64_t(0) / 2},
        {"data position overflowing", alpha_record + 400, 8, ~uint64_t(0) - 4},
    };
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.what);
        std::string bytes = good;
        vexo_test::PutNumber(bytes, item.offset, item.width, item.value, order);
        const std::string path = folder.write("damaged.dat", bytes);
        FileExtension record;
        uint8_t* data = nullptr;
        EXPECT_EQ(failureOf([&] { getExtension(path, "alpha", record, data); }), "end of file");
        EXPECT_EQ(data, nullptr);
        const FileExtension added = recordNamed("alpha", 40);
        const std::string payload(40, 'n');
        // The text is left open because the write may be stopped by a different check than the
        // read; what counts is that it is refused and that the file below is unchanged.
        EXPECT_NE(failureOf([&] { writeExtension(path, added, payload.data()); }), "");
        EXPECT_EQ(ScratchFolder::read(path), bytes);
    }
}

// One call of writeExtension: the name decides whether a record is replaced or added, and the size
// relative to the old one decides whether anything behind it moves.
struct WriteCase
{
    const char* what;
    std::string name;
    size_t size;
    /// Extensions added before the one written (by writeExtension).
    std::vector<Extension> before;
};

// Does the same writes with writeExtension and with the helper on two copies of one file, expects
// equal bytes, and then checks the layout itself for each of the three ways a write can go.
TEST(FileFunctions, WriteExtensionAppendsGrowsAndReplaces)
{
    ScratchFolder folder;
    const std::string original =
        ScratchFolder::read(writeFile(folder.join("source.dat"), threeExtensions()));
    const WrittenFile source = readWrittenFile(folder.join("source.dat"));
    const WriteCase cases[] = {
        {"append", "delta", 10, {}},
        {"grow the middle one", "beta", 35, {}},
        {"shrink the middle one", "beta", 5, {}},
        {"same size", "beta", 20, {}},
        {"grow the last one", "delta", 25, {{"delta", std::string(10, 'd')}}},
        {"grow the first one", "alpha", 100, {}},
        {"empty new extension", "empty", 0, {}},
    };
    for (const WriteCase& item : cases)
    {
        SCOPED_TRACE(item.what);
        const std::string ours = folder.write("ours.dat", original);
        const std::string theirs = folder.write("theirs.dat", original);
        for (const Extension& extension : item.before)
        {
            writeExtension(ours, recordNamed(extension.name, extension.data.size()),
                           extension.data.data());
            IIndexedFile::tagFileExtension helper_record;
            const FileExtension record = recordNamed(extension.name, extension.data.size());
            // The two record types are separate but share one layout, so the bytes are copied
            // across.
            std::memcpy(&helper_record, &record, sizeof(record));
            ASSERT_TRUE(cIndexedFileHelper::WriteExtension(theirs.c_str(), &helper_record,
                                                           extension.data.data())
                            .IsOk());
        }
        // Taken after the preparing writes, so that in the "grow the last one" case delta already
        // counts as an old extension with 10 bytes.
        const WrittenFile before = readWrittenFile(ours);
        const std::string payload(item.size, 'N');
        const FileExtension record = recordNamed(item.name, item.size);
        writeExtension(ours, record, payload.data());
        IIndexedFile::tagFileExtension helper_record;
        std::memcpy(&helper_record, &record, sizeof(record));
        ASSERT_TRUE(
            cIndexedFileHelper::WriteExtension(theirs.c_str(), &helper_record, payload.data())
                .IsOk());
        EXPECT_EQ(ScratchFolder::read(ours), ScratchFolder::read(theirs));

        // The chunks stay, every other block keeps its bytes, the written one
        // reads back with the caller's record.
        const WrittenFile after = readWrittenFile(ours);
        ASSERT_EQ(after.chunks.size(), source.chunks.size());
        for (size_t index = 0; index < after.chunks.size(); ++index)
        {
            EXPECT_EQ(after.chunks[index].data, source.chunks[index].data);
        }
        EXPECT_EQ(readExtension(ours, item.name), payload);
        const WrittenExtension* written = after.find(item.name);
        ASSERT_NE(written, nullptr);
        EXPECT_EQ(written->record.stream_id, 7);
        EXPECT_EQ(written->record.third_identifier, 3u);
        for (const WrittenExtension& extension : before.extensions)
        {
            if (item.name != extension.record.name)
            {
                ASSERT_NE(after.find(extension.record.name), nullptr);
                EXPECT_EQ(after.find(extension.record.name)->data, extension.data);
            }
        }

        const WrittenExtension* old = before.find(item.name);
        const uint64_t table = before.header.extension_offset;
        // No old record means an append, a larger size means growth with everything behind moving
        // up, and an equal or smaller size means overwriting in place.
        if (old == nullptr)
        {
            // Data at the old table position, the table right behind it.
            EXPECT_EQ(written->record.data_position, table);
            EXPECT_EQ(after.header.extension_offset, table + item.size);
            EXPECT_EQ(after.header.extension_count, before.header.extension_count + 1);
            EXPECT_EQ(namesOf(after).back(), item.name);
        }
        else if (item.size > old->record.data_size)
        {
            // Alpha going from 10 to 100 bytes, for example, moves all later data and the table by
            // 90.
            const uint64_t shift = item.size - old->record.data_size;
            EXPECT_EQ(written->record.data_position, old->record.data_position);
            EXPECT_EQ(after.header.extension_offset, table + shift);
            EXPECT_EQ(after.header.extension_count, before.header.extension_count);
            EXPECT_EQ(namesOf(after), namesOf(before));
            // Set only after the written record has been compared, so that record itself is
            // expected at its old position and the ones after it at their old position plus the
            // shift. This relies on the table listing the blocks in the order of their data.
            bool behind = false;
            for (size_t index = 0; index < after.extensions.size(); ++index)
            {
                const uint64_t moved = behind ? shift : 0;
                // A record without data has no block to move, so its position is not checked.
                if (after.extensions[index].record.data_size > 0)
                {
                    EXPECT_EQ(after.extensions[index].record.data_position,
                              before.extensions[index].record.data_position + moved);
                }
                behind = behind || item.name == after.extensions[index].record.name;
            }
            EXPECT_EQ(ScratchFolder::read(ours).size(),
                      before.bytes.size() + shift);
        }
        else
        {
            // Everything where it was, the old bytes behind the new ones, the
            // header untouched.
            EXPECT_EQ(written->record.data_position, old->record.data_position);
            EXPECT_EQ(after.bytes.substr(0, 2048), before.bytes.substr(0, 2048));
            EXPECT_EQ(after.bytes.size(), before.bytes.size());
            // With beta cut from 20 to 5 bytes, the remaining 15 old bytes stay in the file behind
            // the new ones; only the size in the record tells where the data ends.
            EXPECT_EQ(after.bytes.substr(old->record.data_position + item.size,
                                         old->record.data_size - item.size),
                      old->data.substr(item.size));
        }
    }
}

// Goes through the refusals in the order of the checks: name and arguments, existence of the file,
// byte order, and last the layout of the table.
TEST(FileFunctions, WriteExtensionRefusals)
{
    ScratchFolder folder;
    const std::string original =
        ScratchFolder::read(writeFile(folder.join("source.dat"), threeExtensions()));
    const std::string path = folder.write("target.dat", original);
    const std::string payload(64, 'x');

    // Refused before the file is opened: a missing file is not created.
    const std::string missing = folder.join("missing.dat");
    bool invalid_argument = false;
    EXPECT_EQ(failureOf([&] { writeExtension(missing, recordNamed("GUID", 4), "abcd"); },
                        &invalid_argument),
              "The GUID extension is not publicly writeable");
    EXPECT_TRUE(invalid_argument);
    // The same missing path as above now gives the message about the file, which shows that the
    // GUID name is refused before the file is looked for.
    EXPECT_EQ(failureOf([&] { writeExtension(missing, recordNamed("new", 4), "abcd"); }),
              "file does not exist: " + missing);
    EXPECT_FALSE(ku_util::filesystem::exists(missing));

    FileExtension unterminated = recordNamed("", 4);
    // Fills the whole field and leaves no zero byte, so code that treats the name as a C string
    // would read past its end.
    std::memset(unterminated.name, 'n', sizeof(unterminated.name));
    EXPECT_EQ(failureOf([&] { writeExtension(path, unterminated, "abcd"); }, &invalid_argument),
              "invalid argument");
    EXPECT_TRUE(invalid_argument);
    EXPECT_EQ(failureOf([&] { writeExtension(path, recordNamed("null", 4), nullptr); }),
              "invalid argument");

    const std::string twin = folder.write(
        "twin.dat", builtHeader(otherByteOrder(), 0x301, 0) + std::string(512, '\0'));
    EXPECT_EQ(failureOf([&] { writeExtension(twin, recordNamed("new", 4), "abcd"); }),
              "Extension write Support is currently not available for mixed byte ordering "
              "(file/architecture)");

    // Blocks that overlap or lie in the header cannot be moved safely.
    FileHeader header;
    std::memcpy(&header, original.data(), sizeof(header));
    const int order = ifhd::getCurrentPlatformByteorder();
    // Beta has the second record, 512 bytes behind alpha's; its data position is at offset 400 in
    // it.
    const uint64_t beta_record = header.extension_offset + 512;
    struct Case
    {
        const char* what;
        size_t offset;
        uint64_t value;
    };
    // No records, but a table position inside the header.
    std::string bare = builtHeader(order, 0x301) + std::string(64, 'c');
    vexo_test::PutNumber(bare, 16, 8, 100, order);
    const std::string bare_path = folder.write("bare.dat", bare);
    EXPECT_EQ(failureOf([&] { writeExtension(bare_path, recordNamed("new", 64), payload.data()); }),
              "invalid extension table");
    EXPECT_EQ(ScratchFolder::read(bare_path), bare);

    const Case cases[] = {
        {"beta inside alpha", beta_record + 400, readWrittenFile(path).find("alpha")->record.data_position + 5},
        {"beta in the header", beta_record + 400, 100},
        {"beta behind the table", beta_record + 400, header.extension_offset + 8},
        {"table in the header", 16, 512},
    };
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.what);
        std::string bytes = original;
        vexo_test::PutNumber(bytes, item.offset, 8, item.value, order);
        const std::string damaged = folder.write("damaged.dat", bytes);
        // One bad position must stop every write, whether the named block lies before it, is the
        // bad one, lies behind it or is new. With 64 bytes, all three existing blocks would have
        // to grow.
        for (const char* name : {"alpha", "beta", "gamma", "new"})
        {
            SCOPED_TRACE(name);
            EXPECT_EQ(failureOf([&] { writeExtension(damaged, recordNamed(name, 64), payload.data()); }),
                      "invalid extension table");
            // The file must be untouched after each attempt, which also lets all four names use
            // the same copy.
            EXPECT_EQ(ScratchFolder::read(damaged), bytes);
        }
    }
}

// Covers two files without a usable old position, where taking the stored 0 literally would put
// data over the header.
TEST(FileFunctions, WriteExtensionNeverWritesIntoTheHeader)
{
    ScratchFolder folder;
    // An empty file's master index has no data and keeps position 0.
    const std::string path = writeFile(folder.join("empty.dat"), FileContent());
    // Makes sure that the file really has the special case this test is about; otherwise the
    // checks below would prove nothing.
    ASSERT_EQ(readWrittenFile(path).find("index0")->record.data_position, 0u);
    const std::string payload(44, 'i');
    writeExtension(path, recordNamed("index0", 44), payload.data());
    const WrittenFile after = readWrittenFile(path);
    EXPECT_EQ(std::string(after.bytes.data(), 4), "IFHD");
    EXPECT_EQ(after.find("index0")->data, payload);
    // The block goes to the first byte behind the header, and index_add0, which has data, moves up
    // by the 44 bytes to 2092.
    EXPECT_EQ(after.find("index0")->record.data_position, 2048u);
    EXPECT_EQ(after.find("index_add0")->data, std::string(32, '\0'));
    EXPECT_EQ(after.find("index_add0")->record.data_position, 2048u + 44u);

    // A file without a table (a writer that never closed) gets the block
    // behind everything it holds.
    std::string unclosed = builtHeader(ifhd::getCurrentPlatformByteorder(), 0x301) +
                           std::string(96, 'c');
    const std::string bare = folder.write("bare.dat", unclosed);
    writeExtension(bare, recordNamed("note", 5), "hello");
    const WrittenFile written = ifhd_test::readWrittenFile(bare);
    EXPECT_EQ(written.bytes.substr(0, 2048 + 96).substr(2048), std::string(96, 'c'));
    EXPECT_EQ(written.header.extension_count, 1u);
    // The note starts at 2048 + 96 = 2144, its 5 bytes end at 2149, and the new table with its
    // single record begins there.
    EXPECT_EQ(written.header.extension_offset, 2048u + 96u + 5u);
    EXPECT_EQ(written.find("note")->data, "hello");
    EXPECT_EQ(readExtension(bare, "note"), "hello");
}

// Damages a few bytes per round and calls the reading and writing functions. Either outcome is
// fine, but an accepted write must read back and a refused one must leave the file as it was.
TEST(FileFunctions, RandomDamageNeverCrashes)
{
    ScratchFolder folder;
    const std::string original =
        ScratchFolder::read(writeFile(folder.join("source.dat"), threeExtensions()));
    FileHeader header;
    std::memcpy(&header, original.data(), sizeof(header));
    // A fixed start value gives the same damage on each run, so the round number in a failure
    // message is enough to repeat it. It must not be 0, because shifts and exclusive-or would then
    // give 0 forever.
    uint64_t state = 0x2545F4914F6CDD1DULL;
    const auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    const std::string payload(100, 'r');
    for (int round = 0; round < 200; ++round)
    {
        SCOPED_TRACE(round);
        std::string bytes = original;
        // The header's table fields and the table itself.
        const size_t flips = 1 + next() % 3;
        for (size_t flip = 0; flip < flips; ++flip)
        {
            // About half the hits fall on offsets 12 to 23, the record count and the table
            // position, and the rest between the table's start and the end of the file.
            const size_t at = next() % 2 == 0
                                  ? 12 + next() % 12
                                  : header.extension_offset + next() % (bytes.size() - header.extension_offset);
            // The new byte can equal the old one or hit a field that does not matter, which is why
            // no round is required to fail.
            bytes[at] = static_cast<char>(next());
        }
        const std::string path = folder.write("damaged.dat", bytes);
        std::string info;
        std::list<std::string> names;
        // The result is dropped on purpose: an error is as good as an answer here.
        failureOf([&] { queryFileInfo(path, info, names); });
        FileExtension record;
        uint8_t* data = nullptr;
        if (failureOf([&] { getExtension(path, "beta", record, data); }).empty())
        {
            delete[] data;
        }
        const std::string name = next() % 2 == 0 ? "beta" : "new";
        // Sizes run from 0 to 99, within the 100 bytes of payload. Against beta's 20 bytes this
        // gives both growing and overwriting in place, and "new" gives the append.
        const size_t size = next() % 100;
        if (failureOf([&] { writeExtension(path, recordNamed(name, size), payload.data()); })
                .empty())
        {
            EXPECT_EQ(readExtension(path, name), payload.substr(0, size));
        }
        else
        {
            EXPECT_EQ(ScratchFolder::read(path), bytes);
        }
    }
}

} // namespace file_functions_test
