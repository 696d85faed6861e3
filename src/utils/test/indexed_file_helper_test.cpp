/*
 * Checks cIndexedFileHelper and GetDateTime against recordings that are assembled as byte strings,
 * so a test can damage or predict single bytes. The converters are tried on records in memory
 * first; the later groups write a recording into the test folder, call the helper by file name and
 * compare the result code, the returned values and often the file's bytes. Offsets in the tests
 * follow one layout: a header of 2048 bytes, the extension data, then a table of 512-byte records.
 * Extraction tests depend on the fixture, which points the extraction base directory at the test
 * folder.
 */
#include <vexo_util/file/indexed_file_helper.h>

#include "../file/indexed_file_private.h"
#include "indexed_file_test_support.h"
#include "log_capture.h"
#include "result_printer.h"
#include "test_folder.h"
#include "time_zone.h"

#include <vexo_util/core/byteorder.h>
#include <vexo_util/core/file_compression.h>
#include <vexo_util/core/filesystem.h>
#include <vexo_util/std/checksum.h>
#include <vexo_util/std/log.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace vexo_util;
using vexo_test::cLogCapture;
using vexo_test::GetNumber;
using vexo_test::MakeDatFile;
using vexo_test::MakeExtensionRecord;
using vexo_test::MakeHeader;
using vexo_test::PathExists;
using vexo_test::PutNumber;
using vexo_test::ReadFile;
using vexo_test::tTestExtension;
using vexo_test::tTestHeader;

namespace
{

const int g_nHostOrder = __get_platform_byteorder();
// The tests write the orders 1 and 2, so a file in this order is foreign on whichever host the
// tests run. A host order of 1 gives 2 here, and anything else gives 1.
const int g_nOtherOrder = g_nHostOrder == 1 ? 2 : 1;

// Copies the bytes unconverted, so numbers of a foreign file are still swapped in the result. The
// string must hold at least sizeof(tagFileHeader) bytes, since memcpy does not check its length.
IIndexedFile::tagFileHeader HeaderOf(const std::string& strBytes)
{
    IIndexedFile::tagFileHeader sHeader;
    std::memcpy(&sHeader, strBytes.data(), sizeof(sHeader));
    return sHeader;
}

// Turns a record back into a string so that it can be compared byte for byte, untouched fields
// included. The size is the caller's promise that pRecord spans that many bytes.
std::string BytesOf(const void* pRecord, size_t nSize)
{
    return std::string(static_cast<const char*>(pRecord), nSize);
}

// Adds the extraction directory to the temporary folder of the base fixture. Tests that unpack
// archives can then expect the copies in vexo_dat_tmp below m_oFolder.
class IndexedFileTest : public vexo_test::TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        // The setting is made through a free function and not on an object of the test, so it
        // would outlast the test if TearDown did not take it back.
        detail::SetDatExtractionBaseDirectory(m_oFolder.Path().c_str());
    }

    void TearDown() override
    {
        // Taken back before the base fixture ends, so the setting does not go on naming this
        // test's folder.
        detail::SetDatExtractionBaseDirectory(cFilename());
        TempFolderTest::TearDown();
    }

    // The standard recording of this file. "0123456789" takes bytes 2048 to 2057, "abcdef" 2058 to
    // 2063, the table starts at 2064 and its two records end the file at 3088. Many expected
    // positions below are derived from these numbers, so a change of the names or texts here means
    // changing them too.
    std::string TwoExtensionFile(int nOrder = 1) const
    {
        tTestHeader sHeader;
        sHeader.nOrder = nOrder;
        return MakeDatFile(sHeader, {{"first", "0123456789"}, {"second", "abcdef"}});
    }
};

// Conversions

TEST(IndexedFileConvertTest, FileHeaderRefusals)
{
    // One row per refusal. Each row differs from an acceptable header in a single respect, so the
    // result can be traced to that field.
    struct tCase
    {
        const char* strName;
        std::string strBytes;
        tResult nExpected;
    };
    tTestHeader sHeader;
    std::string strBadMagic = MakeHeader(sHeader);
    strBadMagic[3] = 'X';
    tTestHeader sOld100;
    sOld100.nVersion = 0x100;
    tTestHeader sOld110;
    sOld110.nVersion = 0x110;
    std::string strOrder0 = MakeHeader(sHeader);
    // Byte 72 holds the byte order as a single byte. It can be patched directly because it reads
    // the same in both orders.
    strOrder0[72] = 0;
    std::string strOrder3 = MakeHeader(sHeader);
    strOrder3[72] = 3;
    const tCase aCases[] = {
        {"wrong identifier", strBadMagic, ERR_INVALID_FILE},
        {"version 0x100", MakeHeader(sOld100), ERR_INVALID_VERSION},
        {"version 0x110", MakeHeader(sOld110), ERR_INVALID_VERSION},
        {"byte order 0", strOrder0, ERR_NOT_SUPPORTED},
        {"byte order 3", strOrder3, ERR_NOT_SUPPORTED},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        IIndexedFile::tagFileHeader sRecord = HeaderOf(sCase.strBytes);
        EXPECT_EQ(cIndexedFileHelper::Stream2FileHeader(&sRecord).GetErrorCode(),
                  sCase.nExpected.GetErrorCode());
        // A refused header has to come back unchanged, so the checks must run before the first
        // swap.
        EXPECT_EQ(BytesOf(&sRecord, 2048), sCase.strBytes);
    }
    EXPECT_EQ(cIndexedFileHelper::Stream2FileHeader(nullptr), ERR_POINTER);
}

TEST(IndexedFileConvertTest, ForeignHeaderSwapsExactlyTheNumberFieldsAndBack)
{
    // Every byte distinct, so a swap of the wrong width or place shows.
    std::string strBytes(2048, '\0');
    for (size_t i = 0; i < strBytes.size(); ++i)
    {
        // 7 is odd, so the values repeat only after 256 bytes and the bytes within a field of 4 or
        // 8 all differ. Reversing a field therefore changes it visibly.
        strBytes[i] = static_cast<char>(i * 7 + 1);
    }
    // The pattern alone would be refused, so identifier, version and order byte are made valid.
    // The version is stored in the foreign order and must read 0x301 once converted.
    std::memcpy(&strBytes[0], "IFHD", 4);
    PutNumber(strBytes, 4, 4, 0x301, g_nOtherOrder);
    strBytes[72] = static_cast<char>(g_nOtherOrder);

    std::string strExpected = strBytes;
    // Offset and width of each number. The fields are packed without alignment: byte 72 is the
    // order byte, an 8-byte number starts right behind it at 73, and byte 81 belongs to no swapped
    // field. Bytes from 106 on must stay as they are.
    const std::pair<size_t, size_t> aFields[] = {{4, 4},  {8, 4},  {12, 4}, {16, 8}, {24, 8},
                                                 {32, 8}, {40, 8}, {48, 8}, {56, 8}, {64, 8},
                                                 {73, 8}, {82, 8}, {90, 8}, {98, 8}};
    for (const auto& sField : aFields)
    {
        std::reverse(strExpected.begin() + sField.first,
                     strExpected.begin() + sField.first + sField.second);
    }

    IIndexedFile::tagFileHeader sHeader = HeaderOf(strBytes);
    ASSERT_EQ(cIndexedFileHelper::Stream2FileHeader(&sHeader), ERR_NOERROR);
    EXPECT_EQ(BytesOf(&sHeader, 2048), strExpected);
    EXPECT_EQ(sHeader.ui32VersionId, 0x301u);
    EXPECT_EQ(sHeader.ui8ByteOrder, g_nOtherOrder);

    // The order byte still names the foreign order after the first call, so the converter swaps
    // again and restores the original bytes. Converting a header twice therefore undoes the
    // conversion.
    ASSERT_EQ(cIndexedFileHelper::Stream2FileHeader(&sHeader), ERR_NOERROR);
    EXPECT_EQ(BytesOf(&sHeader, 2048), strBytes);
}

TEST(IndexedFileConvertTest, HostOrderHeaderStaysAsItIs)
{
    tTestHeader sHeader;
    sHeader.nOrder = g_nHostOrder;
    // Eight different bytes, so an unwanted swap would change the value. With a value such as 0 it
    // would go unnoticed.
    sHeader.nDataSize = 0x0102030405060708ULL;
    const std::string strBytes = MakeHeader(sHeader);
    IIndexedFile::tagFileHeader sRecord = HeaderOf(strBytes);
    ASSERT_EQ(cIndexedFileHelper::Stream2FileHeader(&sRecord), ERR_NOERROR);
    EXPECT_EQ(BytesOf(&sRecord, 2048), strBytes);
    EXPECT_EQ(sRecord.ui64DataSize, 0x0102030405060708ULL);
}

// Runs one converter over a record filled with 1, 2, 3 and so on, and returns the resulting bytes
// for comparison with SwappedPattern. The file header supplies the byte order and is passed
// without being converted itself. The null check rides along, so each converter in the table gets
// it.
template <typename Record>
std::string ConvertPattern(tResult (*pConverter)(const IIndexedFile::tagFileHeader*, Record*),
                           int nOrder)
{
    tTestHeader sHeaderValues;
    sHeaderValues.nOrder = nOrder;
    const IIndexedFile::tagFileHeader sHeader = HeaderOf(MakeHeader(sHeaderValues));
    Record sRecord;
    unsigned char* pBytes = reinterpret_cast<unsigned char*>(&sRecord);
    for (size_t i = 0; i < sizeof(Record); ++i)
    {
        pBytes[i] = static_cast<unsigned char>(i + 1);
    }
    // EXPECT and not ASSERT, because the fatal form returns without a value and does not compile
    // in a function that returns a string.
    EXPECT_EQ(pConverter(&sHeader, &sRecord), ERR_NOERROR);
    EXPECT_EQ(pConverter(&sHeader, nullptr), ERR_POINTER);
    return BytesOf(&sRecord, sizeof(Record));
}

// Builds the expected counterpart of ConvertPattern: the same 1, 2, 3 filling with the listed
// fields reversed. A field {0, 8} turns the bytes 1 to 8 into 8 to 1, and an empty list leaves the
// plain pattern. Fields are offset and width and must lie within nSize.
std::string SwappedPattern(size_t nSize, const std::vector<std::pair<size_t, size_t>>& vecFields)
{
    std::string strBytes(nSize, '\0');
    for (size_t i = 0; i < nSize; ++i)
    {
        strBytes[i] = static_cast<char>(i + 1);
    }
    for (const auto& sField : vecFields)
    {
        std::reverse(strBytes.begin() + sField.first,
                     strBytes.begin() + sField.first + sField.second);
    }
    return strBytes;
}

TEST(IndexedFileConvertTest, RecordConvertersSwapTheirFieldsForForeignFilesOnly)
{
    struct tCase
    {
        const char* strName;
        // A plain function pointer gives the rows one common type although each converter takes a
        // different record type. The lambdas convert to it because they capture nothing.
        std::string (*pRun)(int nOrder);
        size_t nSize;
        std::vector<std::pair<size_t, size_t>> vecFields;
    };
    const tCase aCases[] = {
        {"chunk header",
         [](int nOrder) { return ConvertPattern(&cIndexedFileHelper::Stream2ChunkHeader, nOrder); },
         sizeof(IIndexedFile::tagChunkHeader),
         {{0, 8}, {8, 4}, {12, 4}, {16, 4}, {20, 2}, {22, 2}, {24, 8}}},
        {"chunk reference",
         [](int nOrder) { return ConvertPattern(&cIndexedFileHelper::Stream2ChunkRef, nOrder); },
         sizeof(IIndexedFile::tagChunkRef),
         {{0, 8}, {8, 4}, {12, 2}, {14, 2}, {16, 8}, {24, 8}, {32, 8}, {40, 4}}},
        {"stream reference",
         [](int nOrder) { return ConvertPattern(&cIndexedFileHelper::Stream2StreamRef, nOrder); },
         sizeof(IIndexedFile::tagStreamRef),
         {{0, 4}}},
        {"additional index info",
         [](int nOrder)
         { return ConvertPattern(&cIndexedFileHelper::Stream2AdditonalIndexInfo, nOrder); },
         sizeof(IIndexedFile::tagAdditionalIndexInfo),
         {{0, 8}, {8, 4}}},
        {"stream info header",
         [](int nOrder)
         { return ConvertPattern(&cIndexedFileHelper::Stream2StreamInfoHeader, nOrder); },
         sizeof(IIndexedFile::tagStreamInfoHeader),
         {{0, 8}, {8, 8}, {16, 8}, {24, 4}}},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        // The same converter runs for both orders: an empty field list expects no change for a
        // host-order file, and the row's list applies to a foreign one.
        EXPECT_EQ(sCase.pRun(g_nHostOrder), SwappedPattern(sCase.nSize, {}));
        EXPECT_EQ(sCase.pRun(g_nOtherOrder), SwappedPattern(sCase.nSize, sCase.vecFields));
    }
}

TEST(IndexedFileConvertTest, ExtensionRecordsOfForeignFilesAreSwapped)
{
    tTestHeader sValues;
    sValues.nOrder = g_nOtherOrder;
    const IIndexedFile::tagFileHeader sHeader = HeaderOf(MakeHeader(sValues));
    // Two equal records with a count of 2 show that the converter walks the array with the right
    // stride and does not stop after the first.
    IIndexedFile::tagFileExtension aRecords[2];
    std::string strPattern = SwappedPattern(512, {});
    std::memcpy(&aRecords[0], strPattern.data(), 512);
    std::memcpy(&aRecords[1], strPattern.data(), 512);
    ASSERT_EQ(cIndexedFileHelper::Stream2FileHeaderExtension(&sHeader, aRecords, 2), ERR_NOERROR);
    const std::string strExpected =
        SwappedPattern(512, {{384, 2}, {388, 4}, {392, 4}, {396, 4}, {400, 8}, {408, 8}});
    EXPECT_EQ(BytesOf(&aRecords[0], 512), strExpected);
    EXPECT_EQ(BytesOf(&aRecords[1], 512), strExpected);
    EXPECT_EQ(cIndexedFileHelper::Stream2FileHeaderExtension(&sHeader, nullptr, 1), ERR_POINTER);
}

// Header

TEST_F(IndexedFileTest, GetHeaderConvertsForeignFilesToPlatformOrder)
{
    // The values are given as plain numbers and stored in the foreign order, so the comparisons
    // below hold only if GetHeader converts after reading.
    tTestHeader sValues;
    sValues.nOrder = g_nOtherOrder;
    sValues.nDataSize = 123456789;
    sValues.nFileTime = 1700000000;
    sValues.strDescription = "a recording";
    const std::string strFile = m_oFolder.Write("rec.dat", MakeDatFile(sValues, {{"one", "xyz"}}));

    IIndexedFile::tagFileHeader sHeader;
    ASSERT_EQ(cIndexedFileHelper::GetHeader(strFile.c_str(), &sHeader), ERR_NOERROR);
    EXPECT_EQ(sHeader.ui32VersionId, 0x301u);
    EXPECT_EQ(sHeader.i32ExtensionCount, 1);
    // The table follows the data, and "xyz" takes 3 bytes behind the header.
    EXPECT_EQ(sHeader.ui64ExtensionOffset, 2048u + 3u);
    EXPECT_EQ(sHeader.ui64DataSize, 123456789u);
    EXPECT_EQ(sHeader.ui64FileTime, 1700000000u);
    EXPECT_EQ(sHeader.ui8ByteOrder, g_nOtherOrder);
    EXPECT_STREQ(sHeader.strDescription, "a recording");
}

TEST_F(IndexedFileTest, GetHeaderFailures)
{
    tTestHeader sValues;
    std::string strBadMagic = MakeHeader(sValues);
    strBadMagic[0] = 'X';
    tTestHeader sOld;
    sOld.nVersion = 0x110;
    std::string strOrder3 = MakeHeader(sValues);
    strOrder3[72] = 3;
    struct tCase
    {
        const char* strName;
        std::string strContent;
        tResult nExpected;
    };
    const tCase aCases[] = {
        {"short", MakeHeader(sValues).substr(0, 2047), ERR_IO_INCOMPLETE},
        {"empty", "", ERR_IO_INCOMPLETE},
        {"wrong identifier", strBadMagic, ERR_INVALID_FILE},
        {"first generation", MakeHeader(sOld), ERR_INVALID_VERSION},
        {"byte order 3", strOrder3, ERR_NOT_SUPPORTED},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        const std::string strFile = m_oFolder.Write("case.dat", sCase.strContent);
        IIndexedFile::tagFileHeader sHeader;
        // The filling makes a write visible: a byte order still at 0x5A shows that the failing
        // call left that field of the caller's record alone.
        std::memset(&sHeader, 0x5A, sizeof(sHeader));
        EXPECT_EQ(cIndexedFileHelper::GetHeader(strFile.c_str(), &sHeader).GetErrorCode(),
                  sCase.nExpected.GetErrorCode());
        EXPECT_EQ(sHeader.ui8ByteOrder, 0x5A) << "the record is only written on success";
    }
    IIndexedFile::tagFileHeader sHeader;
    // A file of the kernel's tells no size and its read waits until the
    // kernel logs: only what the size covers is read, so nothing waits.
    if (::access("/proc/kmsg", R_OK) == 0)
    {
        EXPECT_EQ(cIndexedFileHelper::GetHeader("/proc/kmsg", &sHeader), ERR_IO_INCOMPLETE);
    }
    EXPECT_EQ(cIndexedFileHelper::GetHeader(m_oFolder.Join("missing.dat").c_str(), &sHeader),
              ERR_OPEN_FAILED);
    // The file is missing too, yet the null record decides the result, so the pointer is checked
    // before the file is opened.
    EXPECT_EQ(cIndexedFileHelper::GetHeader(m_oFolder.Join("missing.dat").c_str(), nullptr),
              ERR_POINTER);
}

TEST_F(IndexedFileTest, UpdateHeaderChangesOnlyTheSelectedBytes)
{
    // nFlags is a bit mask: bit 1 selects the description at bytes 136 to 2047, bit 2 the file
    // time at bytes 64 to 71, and 3 selects both.
    struct tCase
    {
        const char* strName;
        int nOrder;
        tUInt32 nFlags;
        size_t nFirst;
        size_t nEnd;
    };
    const tCase aCases[] = {
        {"description", 1, 1, 136, 2048},
        {"file time", 1, 2, 64, 72},
        {"file time of a foreign file", g_nOtherOrder, 2, 64, 72},
        {"both", 1, 3, 64, 2048},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        tTestHeader sValues;
        sValues.nOrder = sCase.nOrder;
        sValues.nFileTime = 1000;
        sValues.strDescription = "old text that is long";
        const std::string strOriginal = MakeDatFile(sValues, {{"ext", "data"}});
        const std::string strFile = m_oFolder.Write("rec.dat", strOriginal);

        // The new values in platform order, every other byte different.
        IIndexedFile::tagFileHeader sNew;
        // 0x77 fills the fields that were not selected as well. If UpdateHeader copied more than
        // it was asked to, these bytes would turn up in the file and fail the comparison.
        std::memset(&sNew, 0x77, sizeof(sNew));
        sNew.ui64FileTime = 0x1122334455667788ULL;
        std::strcpy(sNew.strDescription, "new");
        ASSERT_EQ(cIndexedFileHelper::UpdateHeader(strFile.c_str(), &sNew, sCase.nFlags),
                  ERR_NOERROR);

        const std::string strNow = ReadFile(strFile);
        ASSERT_EQ(strNow.size(), strOriginal.size());
        for (size_t i = 0; i < strNow.size(); ++i)
        {
            const bool bDescription = (sCase.nFlags & 1) != 0 && i >= 136 && i < 2048;
            const bool bTime = (sCase.nFlags & 2) != 0 && i >= 64 && i < 72;
            // A byte may differ from the original only inside a selected range. The loop stops at
            // the first stray change, so a wrongly rewritten header gives one message and not
            // hundreds.
            if (!bDescription && !bTime && strNow[i] != strOriginal[i])
            {
                ADD_FAILURE() << "byte " << i << " changed";
                break;
            }
        }
        if ((sCase.nFlags & 1) != 0)
        {
            EXPECT_EQ(strNow.substr(136, 4), std::string("new\0", 4));
            // Byte 140 lies behind the terminator of "new" and comes from the filling. The
            // description is thus written as a whole field, which also removes the rest of the
            // longer old text.
            EXPECT_EQ(strNow[140], 0x77);
        }
        if ((sCase.nFlags & 2) != 0)
        {
            // Read back in the file's own order: the caller passes the time in platform order and
            // UpdateHeader has to swap it for a foreign file.
            EXPECT_EQ(GetNumber(strNow, 64, 8, sCase.nOrder), 0x1122334455667788ULL);
        }
    }
}

TEST_F(IndexedFileTest, UpdateHeaderFailuresLeaveTheFile)
{
    IIndexedFile::tagFileHeader sNew;
    std::memset(&sNew, 0, sizeof(sNew));
    const std::string strMissing = m_oFolder.Join("missing.dat");
    // With no flag set there is nothing to write, and the call succeeds even though the file does
    // not exist. With flag 1 the same path must fail, and it must not be created by the attempt.
    EXPECT_EQ(cIndexedFileHelper::UpdateHeader(strMissing.c_str(), &sNew, 0), ERR_NOERROR);
    EXPECT_EQ(cIndexedFileHelper::UpdateHeader(strMissing.c_str(), &sNew, 1), ERR_FILE_NOT_FOUND);
    EXPECT_FALSE(PathExists(strMissing));
    EXPECT_EQ(cIndexedFileHelper::UpdateHeader(strMissing.c_str(), nullptr, 1), ERR_POINTER);

    tTestHeader sValues;
    std::string strBadMagic = MakeHeader(sValues);
    strBadMagic[1] = 'x';
    tTestHeader sOld;
    sOld.nVersion = 0x100;
    struct tCase
    {
        const char* strName;
        std::string strContent;
        tResult nExpected;
    };
    const tCase aCases[] = {
        {"wrong identifier", strBadMagic, ERR_INVALID_FILE},
        {"first generation", MakeHeader(sOld), ERR_INVALID_VERSION},
        {"short", std::string(100, 'I'), ERR_IO_INCOMPLETE},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        const std::string strFile = m_oFolder.Write("case.dat", sCase.strContent);
        EXPECT_EQ(cIndexedFileHelper::UpdateHeader(strFile.c_str(), &sNew, 3).GetErrorCode(),
                  sCase.nExpected.GetErrorCode());
        // Both flags were set, so an update that wrote before finishing its checks would show up
        // here.
        EXPECT_EQ(ReadFile(strFile), sCase.strContent);
    }
}

// Date and time

TEST(IndexedFileDateTimeTest, BreaksTheFileTimeDown)
{
    // The expected fields are UTC values, so the result must not depend on the zone of the
    // machine.
    vexo_test::cScopedTimeZone oZone("UTC");
    struct tCase
    {
        const char* strName;
        uint32_t nVersion;
        uint64_t nFileTime;
        tResult nExpected;
        tDateTime sExpected;
    };
    // 2023-11-14 22:13:20 UTC and 2024-01-02 00:30:00 UTC.
    const tCase aCases[] = {
        {"none", 0x301, 0, ERR_NOERROR, {0, 0, 0, 0, 0, 0, 0}},
        {"current version", 0x301, 1700000000, ERR_NOERROR, {2023, 11, 14, 22, 13, 20, 0}},
        {"first generation", 0x110, 1700000000, ERR_NOERROR, {2023, 10, 14, 21, 13, 20, 0}},
        {"first generation at midnight", 0x100, 1704155400, ERR_NOERROR, {2024, 0, 2, 0, 30, 0, 0}},
        {"beyond the signed range",
         0x301,
         std::numeric_limits<uint64_t>::max(),
         ERR_UNKNOWN,
         {0, 0, 0, 0, 0, 0, 0}},
        {"year beyond the record", 0x301, 1ULL << 50, ERR_UNKNOWN, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        IIndexedFile::tagFileHeader sHeader;
        std::memset(&sHeader, 0, sizeof(sHeader));
        sHeader.ui32VersionId = sCase.nVersion;
        sHeader.ui64FileTime = sCase.nFileTime;
        tDateTime sDateTime;
        // Filled with 0xFF so that the comparison proves the record is written in each case. On
        // failure it must come back zeroed and not hold leftovers.
        std::memset(&sDateTime, 0xFF, sizeof(sDateTime));
        EXPECT_EQ(GetDateTime(sHeader, &sDateTime).GetErrorCode(), sCase.nExpected.GetErrorCode());
        EXPECT_EQ(BytesOf(&sDateTime, sizeof(sDateTime)),
                  BytesOf(&sCase.sExpected, sizeof(tDateTime)));
    }
    IIndexedFile::tagFileHeader sHeader;
    std::memset(&sHeader, 0, sizeof(sHeader));
    EXPECT_EQ(GetDateTime(sHeader, nullptr), ERR_POINTER);
}

// Description line

TEST_F(IndexedFileTest, QueryFileInfoDescribesSizesTimeAndText)
{
    vexo_test::cScopedTimeZone oZone("UTC");
    struct tCase
    {
        const char* strName;
        uint64_t nDataSize;
        uint64_t nFileTime;
        std::string strDescription;
        std::string strExpectedStart;
    };
    const tCase aCases[] = {
        {"largest kB", 1048575, 0, "", "\n00.00.0000 00:00 [Data: 1024.0 kB / File: "},
        {"smallest MB", 1048576, 1700000000, "", "\n14.11.2023 22:13 [Data: 1.0 MB / File: "},
        {"GB", 1073741824, 0, "", "\n00.00.0000 00:00 [Data: 1.0 GB / File: "},
        {"largest GB", 1099511627775ULL, 0, "", "\n00.00.0000 00:00 [Data: 1024.0 GB / File: "},
        {"TB", 1099511627776ULL * 3, 0, "", "\n00.00.0000 00:00 [Data: 3.0 TB / File: "},
        {"trimmed text", 0, 0, " \t some words \r\n", "\n00.00.0000 00:00 [Data: 0.0 kB / File: "},
        {"blank text", 0, 0, " \t\r\n ", "\n00.00.0000 00:00 [Data: 0.0 kB / File: "},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        tTestHeader sValues;
        sValues.nDataSize = sCase.nDataSize;
        sValues.nFileTime = sCase.nFileTime;
        sValues.strDescription = sCase.strDescription;
        const std::string strFile =
            m_oFolder.Write("rec.dat", MakeDatFile(sValues, {{"a", std::string(3000, 'a')}}));
        cString strInfo;
        cStringList lstExtensions;
        ASSERT_EQ(cIndexedFileHelper::QueryFileInfo(strFile.c_str(), strInfo, lstExtensions),
                  ERR_NOERROR);
        std::string strText = strInfo.GetPtr();
        // 2048 + 3000 + 512 bytes on disk.
        std::string strExpected = sCase.strExpectedStart + "5.4 kB]";
        // The comparison needs a std::string on one side, as two char pointers would compare
        // addresses. The branch hangs on the row's name, so renaming the row means renaming it
        // here.
        if (sCase.strName == std::string("trimmed text"))
        {
            strExpected += "\nsome words";
        }
        EXPECT_EQ(strText, strExpected);
    }
}

TEST_F(IndexedFileTest, QueryFileInfoListsExtensionsAndAcceptsFirstGeneration)
{
    tTestHeader sValues;
    const std::string strFile = m_oFolder.Write("rec.dat", TwoExtensionFile(g_nOtherOrder));
    cString strInfo;
    cStringList lstExtensions;
    // An entry put in beforehand shows that QueryFileInfo appends to the caller's list and does
    // not clear it. The extensions then follow in table order.
    lstExtensions.Append("kept");
    ASSERT_EQ(cIndexedFileHelper::QueryFileInfo(strFile.c_str(), strInfo, lstExtensions),
              ERR_NOERROR);
    ASSERT_EQ(lstExtensions.GetItemCount(), 3u);
    EXPECT_EQ(lstExtensions[0], "kept");
    EXPECT_EQ(lstExtensions[1], "first");
    EXPECT_EQ(lstExtensions[2], "second");

    cString strShort;
    // The form without a list must give the same text.
    EXPECT_EQ(cIndexedFileHelper::QueryFileInfo(strFile.c_str(), strShort), ERR_NOERROR);
    EXPECT_EQ(strShort, strInfo);

    // The first-generation file is tried only on hosts whose own order is 1. QueryFileInfo accepts
    // version 0x110 here, although GetHeader refuses it with ERR_INVALID_VERSION.
    if (g_nHostOrder == 1)
    {
        tTestHeader sOld;
        sOld.nVersion = 0x110;
        sOld.strDescription = "old";
        const std::string strOld = m_oFolder.Write("old.dat", MakeDatFile(sOld, {{"x", "1"}}));
        cStringList lstOld;
        EXPECT_EQ(cIndexedFileHelper::QueryFileInfo(strOld.c_str(), strInfo, lstOld), ERR_NOERROR);
        EXPECT_NE(std::string(strInfo.GetPtr()).find("\nold"), std::string::npos);
        ASSERT_EQ(lstOld.GetItemCount(), 1u);
        EXPECT_EQ(lstOld[0], "x");
    }
}

TEST_F(IndexedFileTest, QueryFileInfoFailures)
{
    tTestHeader sValues;
    std::string strBadMagic = MakeHeader(sValues);
    strBadMagic[2] = 'h';
    const std::string strBad = m_oFolder.Write("bad.dat", strBadMagic);
    cString strInfo = "previous";
    cStringList lstExtensions;
    EXPECT_EQ(cIndexedFileHelper::QueryFileInfo(strBad.c_str(), strInfo, lstExtensions),
              ERR_FAILED);
    // The text set beforehand must be gone, so a caller that ignores the result does not show the
    // description of an earlier file.
    EXPECT_TRUE(strInfo.IsEmpty());
    EXPECT_EQ(cIndexedFileHelper::QueryFileInfo(m_oFolder.Join("missing.dat").c_str(), strInfo,
                                                lstExtensions),
              ERR_OPEN_FAILED);
    // The identifier is right but the header ends after 4 bytes, so the length alone causes the
    // failure.
    const std::string strShort = m_oFolder.Write("short.dat", "IFHD");
    EXPECT_EQ(cIndexedFileHelper::QueryFileInfo(strShort.c_str(), strInfo, lstExtensions),
              ERR_IO_INCOMPLETE);
    EXPECT_EQ(lstExtensions.GetItemCount(), 0u);
}

// Extensions

TEST_F(IndexedFileTest, GetExtensionReadsRecordAndData)
{
    // One of the two orders is foreign on any host, so both the direct and the swapping path are
    // taken.
    for (int nOrder : {1, 2})
    {
        SCOPED_TRACE(nOrder);
        const std::string strFile = m_oFolder.Write("rec.dat", TwoExtensionFile(nOrder));
        IIndexedFile::tagFileExtension sExtension;
        void* pData = nullptr;
        ASSERT_EQ(cIndexedFileHelper::GetExtension(strFile.c_str(), "second", &sExtension, &pData),
                  ERR_NOERROR);
        ASSERT_NE(pData, nullptr);
        EXPECT_EQ(std::string(static_cast<char*>(pData), 6), "abcdef");
        // On success the helper hands over a buffer that the caller must release with delete[] as
        // tUInt8, the type it is cast to here.
        delete[] static_cast<tUInt8*>(pData);
        EXPECT_STREQ(sExtension.strIdentifier, "second");
        EXPECT_EQ(sExtension.ui64DataPos, 2048u + 10u);
        EXPECT_EQ(sExtension.ui64DataSize, 6u);

        pData = nullptr;
        // Names match exactly: neither another case nor a mere beginning of the name finds the
        // extension. The pointer set to null before must then stay null.
        EXPECT_EQ(cIndexedFileHelper::GetExtension(strFile.c_str(), "Second", &sExtension, &pData),
                  ERR_NOT_FOUND);
        EXPECT_EQ(cIndexedFileHelper::GetExtension(strFile.c_str(), "sec", &sExtension, &pData),
                  ERR_NOT_FOUND);
        EXPECT_EQ(pData, nullptr);
    }
    // The file left by the last pass of the loop is used again. It holds "first", so the null
    // arguments are what makes the calls fail.
    const std::string strFile = m_oFolder.Join("rec.dat");
    void* pData = nullptr;
    IIndexedFile::tagFileExtension sExtension;
    EXPECT_EQ(cIndexedFileHelper::GetExtension(strFile.c_str(), "first", nullptr, &pData),
              ERR_POINTER);
    EXPECT_EQ(cIndexedFileHelper::GetExtension(strFile.c_str(), "first", &sExtension, nullptr),
              ERR_POINTER);
    tTestHeader sValues;
    std::string strBadMagic = MakeHeader(sValues);
    strBadMagic[0] = 'i';
    const std::string strBad = m_oFolder.Write("bad.dat", strBadMagic);
    EXPECT_EQ(cIndexedFileHelper::GetExtension(strBad.c_str(), "first", &sExtension, &pData),
              ERR_FAILED);
    // A header that is too short gives ERR_FAILED here, the same as a wrong identifier, whereas
    // QueryFileInfo tells the two apart.
    const std::string strShort = m_oFolder.Write("short.dat", "IFHD");
    EXPECT_EQ(cIndexedFileHelper::GetExtension(strShort.c_str(), "first", &sExtension, &pData),
              ERR_FAILED);
}

// Fetches the data of one extension as a string and releases the helper's buffer. Any failure
// comes back as "<missing>", so a comparison with the expected data fails with readable output and
// the calling test goes on.
std::string ReadExtensionData(const std::string& strFile, const char* strIdentifier)
{
    IIndexedFile::tagFileExtension sExtension;
    void* pData = nullptr;
    if (cIndexedFileHelper::GetExtension(strFile.c_str(), strIdentifier, &sExtension, &pData)
            .IsFailed())
    {
        return "<missing>";
    }
    std::string strData(static_cast<char*>(pData), sExtension.ui64DataSize);
    delete[] static_cast<tUInt8*>(pData);
    return strData;
}

// Builds the record handed to WriteExtension. The data position stays 0, because the helper works
// out the place itself. The name is copied without a length check, so it must fit the identifier
// field together with its terminator.
IIndexedFile::tagFileExtension NewExtension(const char* strIdentifier, size_t nSize)
{
    IIndexedFile::tagFileExtension sExtension;
    std::memset(&sExtension, 0, sizeof(sExtension));
    std::strcpy(sExtension.strIdentifier, strIdentifier);
    sExtension.ui64DataSize = nSize;
    // An arbitrary mark that a test looks for in the stored record, to see that fields other than
    // name and size are carried over.
    sExtension.ui32Converted388 = 42;
    return sExtension;
}

TEST_F(IndexedFileTest, WriteExtensionAppendsBehindTheDataThenTheTable)
{
    const std::string strFile = m_oFolder.Write("rec.dat", TwoExtensionFile());
    IIndexedFile::tagFileExtension sNew = NewExtension("third", 4);
    ASSERT_EQ(cIndexedFileHelper::WriteExtension(strFile.c_str(), &sNew, "WXYZ"), ERR_NOERROR);

    const std::string strNow = ReadFile(strFile);
    // Data of the new extension where the old table was, the new table
    // directly behind it.
    const uint64_t nOldTable = 2048 + 16;
    // The new data overwrites the start of the old table at 2064. The table therefore has to be
    // written anew at 2068, and the header must point there, or the existing extensions would be
    // lost.
    EXPECT_EQ(strNow.substr(nOldTable, 4), "WXYZ");
    EXPECT_EQ(GetNumber(strNow, 12, 4, 1), 3u);
    EXPECT_EQ(GetNumber(strNow, 16, 8, 1), nOldTable + 4);
    // 2068 plus three records of 512 bytes gives 3604, with nothing left behind the table.
    EXPECT_EQ(strNow.size(), nOldTable + 4 + 3 * 512);
    EXPECT_EQ(ReadExtensionData(strFile, "first"), "0123456789");
    EXPECT_EQ(ReadExtensionData(strFile, "second"), "abcdef");
    EXPECT_EQ(ReadExtensionData(strFile, "third"), "WXYZ");
    IIndexedFile::tagFileExtension sStored;
    void* pData = nullptr;
    ASSERT_EQ(cIndexedFileHelper::GetExtension(strFile.c_str(), "third", &sStored, &pData),
              ERR_NOERROR);
    delete[] static_cast<tUInt8*>(pData);
    // NewExtension left the position at 0, so this value was filled in by WriteExtension.
    EXPECT_EQ(sStored.ui64DataPos, nOldTable);
    EXPECT_EQ(sStored.ui32Converted388, 42u);
}

TEST_F(IndexedFileTest, WriteExtensionReplacesInPlaceOrMovesWhatFollows)
{
    struct tCase
    {
        const char* strName;
        const char* strIdentifier;
        std::string strData;
        uint64_t nExpectedTable;
        uint64_t nExpectedSecondPos;
    };
    const uint64_t nTable = 2048 + 16;
    const tCase aCases[] = {
        {"smaller first", "first", "ABC", nTable, 2048 + 10},
        {"same size first", "first", "ABCDEFGHIJ", nTable, 2048 + 10},
        {"larger first", "first", "ABCDEFGHIJKLMNOP", nTable + 6, 2048 + 16},
        {"larger last", "second", "ABCDEFGHIJKL", nTable + 6, 2048 + 10},
        {"empty first", "first", "", nTable, 2048 + 10},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        const std::string strFile = m_oFolder.Write("rec.dat", TwoExtensionFile());
        IIndexedFile::tagFileExtension sNew =
            NewExtension(sCase.strIdentifier, sCase.strData.size());
        ASSERT_EQ(cIndexedFileHelper::WriteExtension(strFile.c_str(), &sNew, sCase.strData.data()),
                  ERR_NOERROR);

        const std::string strNow = ReadFile(strFile);
        EXPECT_EQ(GetNumber(strNow, 12, 4, 1), 2u);
        EXPECT_EQ(GetNumber(strNow, 16, 8, 1), sCase.nExpectedTable);
        EXPECT_EQ(ReadExtensionData(strFile, sCase.strIdentifier), sCase.strData);
        const bool bFirst = sCase.strIdentifier == std::string("first");
        // The extension that was not written must still read correctly, which after a move needs
        // both its bytes and its stored position to be right.
        EXPECT_EQ(ReadExtensionData(strFile, bFirst ? "second" : "first"),
                  bFirst ? "abcdef" : "0123456789");
        IIndexedFile::tagFileExtension aStored[2];
        // The table is read straight from the file's bytes at the expected place, independently of
        // GetExtension, so a mistake shared by reading and writing would still show.
        std::memcpy(aStored, strNow.data() + sCase.nExpectedTable, sizeof(aStored));
        EXPECT_EQ(aStored[0].ui64DataPos, 2048u);
        EXPECT_EQ(aStored[1].ui64DataPos, sCase.nExpectedSecondPos);
    }
}

TEST_F(IndexedFileTest, WriteExtensionRefusals)
{
    const std::string strOriginal = TwoExtensionFile();
    const std::string strFile = m_oFolder.Write("rec.dat", strOriginal);
    // The name "GUID" is reserved and cannot be written from outside. The check is exact in case,
    // so "guid" below is an ordinary extension.
    IIndexedFile::tagFileExtension sGuid = NewExtension("GUID", 4);
    EXPECT_EQ(cIndexedFileHelper::WriteExtension(strFile.c_str(), &sGuid, "abcd"),
              ERR_ACCESS_DENIED);
    EXPECT_EQ(ReadFile(strFile), strOriginal);
    IIndexedFile::tagFileExtension sLower = NewExtension("guid", 1);
    EXPECT_EQ(cIndexedFileHelper::WriteExtension(strFile.c_str(), &sLower, "a"), ERR_NOERROR);

    IIndexedFile::tagFileExtension sNew = NewExtension("new", 4);
    EXPECT_EQ(cIndexedFileHelper::WriteExtension(strFile.c_str(), nullptr, "abcd"), ERR_POINTER);
    EXPECT_EQ(cIndexedFileHelper::WriteExtension(strFile.c_str(), &sNew, nullptr), ERR_POINTER);

    const std::string strMissing = m_oFolder.Join("missing.dat");
    EXPECT_EQ(cIndexedFileHelper::WriteExtension(strMissing.c_str(), &sNew, "abcd"),
              ERR_FILE_NOT_FOUND);
    EXPECT_FALSE(PathExists(strMissing)) << "a missing file must not be created";

    // Created right before the foreign file is written to, so the earlier refusals are not among
    // the entries and exactly one message is expected.
    cLogCapture oLog;
    const std::string strForeign = TwoExtensionFile(g_nOtherOrder);
    const std::string strForeignFile = m_oFolder.Write("foreign.dat", strForeign);
    EXPECT_EQ(cIndexedFileHelper::WriteExtension(strForeignFile.c_str(), &sNew, "abcd"),
              ERR_NOT_SUPPORTED);
    // The refusal must come before the first write, since data in mixed byte orders would make the
    // file unreadable.
    EXPECT_EQ(ReadFile(strForeignFile), strForeign);
    ASSERT_EQ(oLog.Entries().size(), 1u);
    EXPECT_EQ(oLog.Entries()[0].nLevel, 10);
    EXPECT_EQ(oLog.Entries()[0].strMessage, "Extension write Support is currently not available "
                                            "for mixed byte ordering (file/architecture)");

    tTestHeader sValues;
    std::string strBadMagic = MakeHeader(sValues);
    strBadMagic[0] = 'J';
    const std::string strBad = m_oFolder.Write("bad.dat", strBadMagic);
    EXPECT_EQ(cIndexedFileHelper::WriteExtension(strBad.c_str(), &sNew, "abcd"), ERR_FAILED);
}

// Damaged files: every one gives an error result, nothing is allocated
// beyond the file's size.

TEST_F(IndexedFileTest, TruncatedFilesGiveErrors)
{
    const std::string strWhole = TwoExtensionFile();
    // Each length up to 2060 is tried, which covers every cut through the header and the step over
    // its end at 2048. From there steps of 37 bytes are enough, up to 3059 of the 3088 bytes.
    for (size_t nLength = 0; nLength < strWhole.size(); nLength += (nLength < 2060 ? 1 : 37))
    {
        SCOPED_TRACE(nLength);
        // The file is written afresh in each pass, so nothing the previous pass did to it carries
        // over.
        const std::string strFile = m_oFolder.Write("cut.dat", strWhole.substr(0, nLength));
        cString strInfo;
        cStringList lstExtensions;
        IIndexedFile::tagFileExtension sExtension;
        void* pData = nullptr;
        const tResult nInfo =
            cIndexedFileHelper::QueryFileInfo(strFile.c_str(), strInfo, lstExtensions);
        const tResult nGet =
            cIndexedFileHelper::GetExtension(strFile.c_str(), "second", &sExtension, &pData);
        // 20 bytes are more than the 10 that "first" has, so WriteExtension would have to move
        // data and the table if it accepted the file.
        IIndexedFile::tagFileExtension sNew = NewExtension("first", 20);
        const tResult nWrite =
            cIndexedFileHelper::WriteExtension(strFile.c_str(), &sNew, std::string(20, 'w').data());
        if (nLength < 2048)
        {
            // The four functions report a short header differently: QueryFileInfo and
            // WriteExtension give ERR_IO_INCOMPLETE, GetExtension and IsVEXODatfile ERR_FAILED.
            EXPECT_EQ(nInfo, ERR_IO_INCOMPLETE);
            EXPECT_EQ(nGet, ERR_FAILED);
            EXPECT_EQ(nWrite, ERR_IO_INCOMPLETE);
            EXPECT_EQ(cIndexedFileHelper::IsVEXODatfile(strFile.c_str()), ERR_FAILED);
        }
        else
        {
            // The table ends the file, so any cut leaves it outside.
            EXPECT_EQ(nInfo, ERR_DEVICE_IO);
            EXPECT_EQ(nGet, ERR_DEVICE_IO);
            EXPECT_EQ(nWrite, ERR_DEVICE_IO);
        }
        EXPECT_EQ(pData, nullptr);
    }
}

TEST_F(IndexedFileTest, AbsurdCountsAndPositionsGiveErrors)
{
    // A row overwrites one number of the standard recording and lists the result for the
    // description, for looking up each of the two extensions and for writing. The results differ
    // because the functions check different parts of the file.
    struct tCase
    {
        const char* strName;
        size_t nOffset;
        size_t nWidth;
        uint64_t nValue;
        tResult nInfo;
        tResult nGetFirst;
        tResult nGetSecond;
        tResult nWrite;
    };
    const size_t nTable = 2048 + 16;
    // Within a record the data position is at 400 and the data size at 408, so nSecond + 400 is
    // where the position of "second" is stored.
    const size_t nSecond = nTable + 512;
    const tCase aCases[] = {
        {"negative count", 12, 4, 0xFFFFFFFF, ERR_DEVICE_IO, ERR_DEVICE_IO, ERR_DEVICE_IO,
         ERR_DEVICE_IO},
        {"largest count", 12, 4, 0x7FFFFFFF, ERR_DEVICE_IO, ERR_DEVICE_IO, ERR_DEVICE_IO,
         ERR_DEVICE_IO},
        {"one record too many", 12, 4, 3, ERR_DEVICE_IO, ERR_DEVICE_IO, ERR_DEVICE_IO,
         ERR_DEVICE_IO},
        {"no records", 12, 4, 0, ERR_NOERROR, ERR_NOT_FOUND, ERR_NOT_FOUND, ERR_NOERROR},
        {"table beyond the end", 16, 8, 1ULL << 40, ERR_DEVICE_IO, ERR_DEVICE_IO, ERR_DEVICE_IO,
         ERR_DEVICE_IO},
        {"largest table position", 16, 8, ~0ULL, ERR_DEVICE_IO, ERR_DEVICE_IO, ERR_DEVICE_IO,
         ERR_DEVICE_IO},
        {"table position near the end", 16, 8, nTable + 1, ERR_DEVICE_IO, ERR_DEVICE_IO,
         ERR_DEVICE_IO, ERR_DEVICE_IO},
        {"data position beyond the end", nSecond + 400, 8, 1ULL << 62, ERR_DEVICE_IO, ERR_NOERROR,
         ERR_DEVICE_IO, ERR_INVALID_FILE},
        {"largest data position", nSecond + 400, 8, ~0ULL, ERR_DEVICE_IO, ERR_NOERROR,
         ERR_DEVICE_IO, ERR_INVALID_FILE},
        {"data size beyond the end", nSecond + 408, 8, 1ULL << 45, ERR_NOERROR, ERR_NOERROR,
         ERR_DEVICE_IO, ERR_INVALID_FILE},
        {"largest data size", nSecond + 408, 8, ~0ULL, ERR_NOERROR, ERR_NOERROR, ERR_DEVICE_IO,
         ERR_INVALID_FILE},
        {"data inside the header", nTable + 400, 8, 16, ERR_NOERROR, ERR_NOERROR, ERR_NOERROR,
         ERR_INVALID_FILE},
        {"overlapping data", nTable + 408, 8, 12, ERR_NOERROR, ERR_NOERROR, ERR_NOERROR,
         ERR_INVALID_FILE},
        {"following data behind the table", nSecond + 400, 8, nTable + 8, ERR_NOERROR, ERR_NOERROR,
         ERR_NOERROR, ERR_INVALID_FILE},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        std::string strBytes = TwoExtensionFile();
        PutNumber(strBytes, sCase.nOffset, sCase.nWidth, sCase.nValue, 1);
        const std::string strFile = m_oFolder.Write("bad.dat", strBytes);
        cString strInfo;
        cStringList lstExtensions;
        EXPECT_EQ(cIndexedFileHelper::QueryFileInfo(strFile.c_str(), strInfo, lstExtensions)
                      .GetErrorCode(),
                  sCase.nInfo.GetErrorCode());
        const std::pair<const char*, tResult> aLookups[] = {{"first", sCase.nGetFirst},
                                                            {"second", sCase.nGetSecond}};
        for (const auto& sLookup : aLookups)
        {
            IIndexedFile::tagFileExtension sExtension;
            void* pData = nullptr;
            EXPECT_EQ(cIndexedFileHelper::GetExtension(strFile.c_str(), sLookup.first, &sExtension,
                                                       &pData)
                          .GetErrorCode(),
                      sLookup.second.GetErrorCode())
                << sLookup.first;
            // A buffer is handed out exactly when the call succeeds, so a caller has nothing to
            // release after a failure.
            EXPECT_EQ(pData != nullptr, sLookup.second.IsOk());
            // Reached after failed lookups too, where the pointer is null and delete[] does
            // nothing.
            delete[] static_cast<tUInt8*>(pData);
        }
        // A larger "first" moves what follows it.
        IIndexedFile::tagFileExtension sNew = NewExtension("first", 40);
        // The temporary string lives until the end of the full expression, so its data stays valid
        // during the call.
        EXPECT_EQ(
            cIndexedFileHelper::WriteExtension(strFile.c_str(), &sNew, std::string(40, 'n').data())
                .GetErrorCode(),
            sCase.nWrite.GetErrorCode());
        if (sCase.nWrite.IsFailed())
        {
            // A refused write must leave the file byte for byte as it was, so the positions have
            // to be checked before anything is moved.
            EXPECT_EQ(ReadFile(strFile), strBytes);
        }
    }
}

TEST_F(IndexedFileTest, UnterminatedTextsAreBoundedByTheirFields)
{
    // 384 characters fill the identifier field to the last byte and leave no room for a
    // terminator. A reader that looked for one would run on into the numbers behind it.
    std::string strBytes = MakeDatFile(tTestHeader(), {{std::string(384, 'i'), "x"}});
    // 136 + 1912 is 2048, so the description reaches the very end of the header. The replacement
    // has the same length, and the positions behind it stay valid.
    strBytes.replace(136, 1912, std::string(1912, 'd'));
    const std::string strFile = m_oFolder.Write("rec.dat", strBytes);
    cString strInfo;
    cStringList lstExtensions;
    ASSERT_EQ(cIndexedFileHelper::QueryFileInfo(strFile.c_str(), strInfo, lstExtensions),
              ERR_NOERROR);
    ASSERT_EQ(lstExtensions.GetItemCount(), 1u);
    EXPECT_EQ(lstExtensions[0].GetLength(), 384u);
    EXPECT_NE(std::string(strInfo.GetPtr()).find("\n" + std::string(1912, 'd')), std::string::npos);
    EXPECT_EQ(ReadExtensionData(strFile, std::string(384, 'i').c_str()), "x");
}

// Checksums

TEST_F(IndexedFileTest, ChecksumFileRoundTripAndFailures)
{
    const std::string strFile = m_oFolder.Write("rec.dat", "content of the recording");
    const std::string strSide = m_oFolder.Join("rec.md5sum");
    cString strError;
    // With a default cFilename the name of the side file is derived from the recording, rec.dat
    // giving rec.md5sum. That file does not exist yet.
    EXPECT_EQ(cIndexedFileHelper::CheckFile(strFile.c_str(), strError, cFilename()), ERR_NOERROR)
        << "no side file, nothing to check";

    ASSERT_EQ(cIndexedFileHelper::CreateChecksumFile(strFile.c_str(), strError), ERR_NOERROR);
    cString strDigest;
    ASSERT_EQ(cMD5Checksum::CalcFile(strFile.c_str(), strDigest), ERR_NOERROR);
    EXPECT_EQ(ReadFile(strSide), strDigest.GetPtr());
    EXPECT_EQ(cIndexedFileHelper::CheckFile(strFile.c_str(), strError, cFilename()), ERR_NOERROR);

    std::string strUpper = strDigest.GetPtr();
    for (char& c : strUpper)
    {
        // toupper is undefined for negative values other than EOF, hence the cast to unsigned char
        // first.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    struct tCase
    {
        const char* strName;
        std::string strSideContent;
        tResult nExpected;
        std::string strError;
    };
    const tCase aCases[] = {
        {"digest and more", std::string(strDigest.GetPtr()) + "  rec.dat\n", ERR_NOERROR, ""},
        {"upper case", strUpper, ERR_INVALID_FILE, "The file " + strFile + " seems to be corrupt"},
        {"short", std::string(strDigest.GetPtr()).substr(0, 31), ERR_INVALID_FILE,
         "Invalid content in MD5 digest file " + strSide},
        {"other digest", std::string(32, '0'), ERR_INVALID_FILE,
         "The file " + strFile + " seems to be corrupt"},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        m_oFolder.Write("rec.md5sum", sCase.strSideContent);
        cString strCaseError;
        EXPECT_EQ(cIndexedFileHelper::CheckFile(strFile.c_str(), strCaseError, cFilename())
                      .GetErrorCode(),
                  sCase.nExpected.GetErrorCode());
        EXPECT_EQ(std::string(strCaseError.GetPtr()), sCase.strError);
    }

    // An explicit side file wins over the derived name.
    const std::string strOther = m_oFolder.Write("other.sum", strDigest.GetPtr());
    EXPECT_EQ(cIndexedFileHelper::CheckFile(strFile.c_str(), strError, strOther.c_str()),
              ERR_NOERROR);
    const std::string strMissing = m_oFolder.Join("missing.dat");
    strError = "";
    // The side file is named explicitly because without an existing one CheckFile succeeds early,
    // and the missing recording would not be noticed.
    EXPECT_EQ(cIndexedFileHelper::CheckFile(strMissing.c_str(), strError, strOther.c_str()),
              ERR_OPEN_FAILED);
    EXPECT_EQ(std::string(strError.GetPtr()), "Unable to calculate MD5 digest of " + strMissing);
    // The message is the same as from CheckFile, but the result code differs: ERR_UNEXPECTED here,
    // ERR_OPEN_FAILED there.
    EXPECT_EQ(cIndexedFileHelper::CreateChecksumFile(strMissing.c_str(), strError), ERR_UNEXPECTED);
    EXPECT_EQ(std::string(strError.GetPtr()), "Unable to calculate MD5 digest of " + strMissing);
    // A directory in the place of the side file cannot be opened for writing, even by root, for
    // whom permission bits alone would not be an obstacle.
    ASSERT_EQ(::mkdir(m_oFolder.Join("dir.md5sum").c_str(), 0700), 0);
    const std::string strInDir = m_oFolder.Write("dir.dat", "x");
    EXPECT_EQ(cIndexedFileHelper::CreateChecksumFile(strInDir.c_str(), strError),
              ERR_ACCESS_DENIED);
    EXPECT_EQ(std::string(strError.GetPtr()),
              "Unable to store MD5 digest of " + strInDir + " in " + m_oFolder.Join("dir.md5sum"));
}

TEST_F(IndexedFileTest, IsVEXODatfile)
{
    tTestHeader sValues;
    std::string strBadMagic = MakeHeader(sValues);
    strBadMagic[3] = 'd';
    // A bare header is enough to be recognised; no extension has to follow. Only a file that
    // cannot be opened gets a code other than ERR_FAILED.
    EXPECT_EQ(
        cIndexedFileHelper::IsVEXODatfile(m_oFolder.Write("ok.dat", MakeHeader(sValues)).c_str()),
        ERR_NOERROR);
    EXPECT_EQ(cIndexedFileHelper::IsVEXODatfile(m_oFolder.Write("bad.dat", strBadMagic).c_str()),
              ERR_FAILED);
    EXPECT_EQ(cIndexedFileHelper::IsVEXODatfile(
                  m_oFolder.Write("short.dat", MakeHeader(sValues).substr(0, 2047)).c_str()),
              ERR_FAILED);
    EXPECT_EQ(cIndexedFileHelper::IsVEXODatfile(m_oFolder.Join("missing.dat").c_str()),
              ERR_OPEN_FAILED);
}

// Extraction

TEST_F(IndexedFileTest, PlainRecordingIsUsableAsItIs)
{
    const std::string strFile = m_oFolder.Write("plain.dat", TwoExtensionFile());
    cFilename strUsable;
    cString strError;
    ASSERT_EQ(
        cIndexedFileHelper::ExtractAndCheckDatIfNecessary(strFile.c_str(), strUsable, strError),
        ERR_NOERROR);
    // A file that needs no unpacking is returned under its own path, without a copy.
    EXPECT_EQ(std::string(strUsable.GetPtr()), strFile);

    const std::string strCorrupt = m_oFolder.Write("corrupt.dat", TwoExtensionFile());
    // 32 characters make a well-formed digest, so the failure is a mismatch and not invalid
    // content.
    m_oFolder.Write("corrupt.md5sum", std::string(32, 'f'));
    EXPECT_EQ(
        cIndexedFileHelper::ExtractAndCheckDatIfNecessary(strCorrupt.c_str(), strUsable, strError),
        ERR_INVALID_FILE);
    EXPECT_EQ(std::string(strError.GetPtr()), "The file " + strCorrupt + " seems to be corrupt");

    const std::string strText = m_oFolder.Write("notes.txt", "hello");
    EXPECT_EQ(
        cIndexedFileHelper::ExtractAndCheckDatIfNecessary(strText.c_str(), strUsable, strError),
        ERR_INVALID_FILE);
    EXPECT_EQ(std::string(strError.GetPtr()),
              "The given filename '" + strText +
                  "' is not a valid VEXO DAT-File or compressed DAT-File.");
}

TEST_F(IndexedFileTest, CompressedRecordingIsUnpackedOncePrivatelyAndUniquely)
{
    const std::string strContent = TwoExtensionFile();
    ASSERT_EQ(::mkdir(m_oFolder.Join("a").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(m_oFolder.Join("b").c_str(), 0700), 0);
    const std::string strPlainA = m_oFolder.Write("a/rec.dat", strContent);
    const std::string strPlainB = m_oFolder.Write("b/rec.dat", strContent + "more");
    // One archive ends in upper case and the other in lower case, so both spellings have to be
    // recognised. The file names match apart from that, which is what makes the copies compete for
    // one name.
    const std::string strSourceA = m_oFolder.Join("a/rec.dat.BZ2");
    const std::string strSourceB = m_oFolder.Join("b/rec.dat.bz2");
    ASSERT_EQ(cFileCompression::Compress(strPlainA.c_str(), strSourceA.c_str(), 1), ERR_NOERROR);
    ASSERT_EQ(cFileCompression::Compress(strPlainB.c_str(), strSourceB.c_str(), 1), ERR_NOERROR);
    // Checked against the side file of the unpacked name.
    cString strDigest;
    ASSERT_EQ(cMD5Checksum::CalcFile(strPlainA.c_str(), strDigest), ERR_NOERROR);
    m_oFolder.Write("a/rec.md5sum", strDigest.GetPtr());
    // The originals are removed so that the contents read later can only come from the archives.
    ASSERT_EQ(::unlink(strPlainA.c_str()), 0);
    ASSERT_EQ(::unlink(strPlainB.c_str()), 0);

    cFilename strUsableA;
    cFilename strUsableB;
    cString strError;
    ASSERT_EQ(
        cIndexedFileHelper::ExtractAndCheckDatIfNecessary(strSourceA.c_str(), strUsableA, strError),
        ERR_NOERROR)
        << strError.GetPtr();
    ASSERT_EQ(
        cIndexedFileHelper::ExtractAndCheckDatIfNecessary(strSourceB.c_str(), strUsableB, strError),
        ERR_NOERROR)
        << strError.GetPtr();

    const std::string strFolder = m_oFolder.Join("vexo_dat_tmp");
    struct stat sStatus;
    ASSERT_EQ(::lstat(strFolder.c_str(), &sStatus), 0);
    EXPECT_TRUE(S_ISDIR(sStatus.st_mode));
    // lstat is used so that a link in place of the folder would be seen as one. The mode 0700
    // keeps other users out of the unpacked copies.
    EXPECT_EQ(sStatus.st_mode & 0777, 0700u);
    const std::string strA = strUsableA.GetPtr();
    const std::string strB = strUsableB.GetPtr();
    EXPECT_NE(strA, strB) << "same name in two folders";
    // rfind with a start of 0 can match at the beginning only, which makes it a test for the
    // prefix.
    EXPECT_EQ(strA.rfind(strFolder + "/", 0), 0u);
    // The original name stays at the end of the copy's name behind a dash; what stands before it
    // keeps the two copies apart.
    EXPECT_EQ(strA.substr(strA.size() - 8), "-rec.dat");
    EXPECT_EQ(ReadFile(strA), strContent);
    EXPECT_EQ(ReadFile(strB), strContent + "more");

    // The second call takes the cached copy.
    {
        std::ofstream oMark(strA, std::ios::app);
        oMark << "mark";
    }
    cLogCapture oLog;
    cFilename strAgain;
    ASSERT_EQ(
        cIndexedFileHelper::ExtractAndCheckDatIfNecessary(strSourceA.c_str(), strAgain, strError),
        ERR_NOERROR);
    EXPECT_EQ(std::string(strAgain.GetPtr()), strA);
    EXPECT_EQ(ReadFile(strA), strContent + "mark");
    ASSERT_FALSE(oLog.Entries().empty());
    EXPECT_EQ(oLog.Entries()[0].strMessage,
              "found extracted and/or checked '" + strSourceA + "' in cache ('" + strA + "')");
    EXPECT_EQ(oLog.Entries()[0].nLevel, 40);

    // Once the copy is gone it is unpacked again.
    ASSERT_EQ(::unlink(strA.c_str()), 0);
    ASSERT_EQ(
        cIndexedFileHelper::ExtractAndCheckDatIfNecessary(strSourceA.c_str(), strAgain, strError),
        ERR_NOERROR);
    // The mark is missing now, which proves that the archive was unpacked and no older copy was
    // found.
    EXPECT_EQ(ReadFile(strA), strContent);
}

TEST_F(IndexedFileTest, UnpackingNeverFollowsLinksAndChecksTheFolder)
{
    const std::string strPlain = m_oFolder.Write("rec.dat", TwoExtensionFile());
    const std::string strSource = m_oFolder.Join("rec.dat.bz2");
    ASSERT_EQ(cFileCompression::Compress(strPlain.c_str(), strSource.c_str(), 1), ERR_NOERROR);
    ASSERT_EQ(::unlink(strPlain.c_str()), 0);
    const std::string strVictim = m_oFolder.Write("victim", "precious");
    cFilename strUsable;
    cString strError;

    // A link in place of the folder is refused.
    const std::string strFolder = m_oFolder.Join("vexo_dat_tmp");
    ASSERT_EQ(::mkdir(m_oFolder.Join("elsewhere").c_str(), 0700), 0);
    ASSERT_EQ(::symlink(m_oFolder.Join("elsewhere").c_str(), strFolder.c_str()), 0);
    // Had the link been followed, copies would land in a directory of somebody else's choosing.
    // The call must fail without using the target, although that is a proper directory.
    EXPECT_EQ(
        cIndexedFileHelper::ExtractAndCheckDatIfNecessary(strSource.c_str(), strUsable, strError),
        ERR_ACCESS_DENIED);
    EXPECT_EQ(std::string(strError.GetPtr()),
              "unable to create temp directory '" + strFolder + "'.");
    ASSERT_EQ(::unlink(strFolder.c_str()), 0);

    // An open folder of this user is closed down to 0700.
    ASSERT_EQ(::mkdir(strFolder.c_str(), 0777), 0);
    // mkdir applies the umask, so chmod is needed to really get 0777.
    ASSERT_EQ(::chmod(strFolder.c_str(), 0777), 0);
    ASSERT_EQ(
        cIndexedFileHelper::ExtractAndCheckDatIfNecessary(strSource.c_str(), strUsable, strError),
        ERR_NOERROR);
    struct stat sStatus;
    ASSERT_EQ(::lstat(strFolder.c_str(), &sStatus), 0);
    EXPECT_EQ(sStatus.st_mode & 0777, 0700u);

    // A link planted at the target's name is replaced, not written through.
    const std::string strTarget = strUsable.GetPtr();
    // The cached copy has to go first, as symlink fails on an existing name. The link takes the
    // exact path that the next call will use for the same archive.
    ASSERT_EQ(::unlink(strTarget.c_str()), 0);
    ASSERT_EQ(::symlink(strVictim.c_str(), strTarget.c_str()), 0);
    ASSERT_EQ(
        cIndexedFileHelper::ExtractAndCheckDatIfNecessary(strSource.c_str(), strUsable, strError),
        ERR_NOERROR);
    EXPECT_EQ(ReadFile(strVictim), "precious");
    // lstat and not stat, because stat would follow a link that was left in place and report the
    // regular file behind it.
    ASSERT_EQ(::lstat(strTarget.c_str(), &sStatus), 0);
    EXPECT_TRUE(S_ISREG(sStatus.st_mode));
}

TEST_F(IndexedFileTest, DamagedArchiveReportsTheExtraction)
{
    // The text starts like a bzip2 file, with "BZh" and a digit, so the name and the first bytes
    // look right and the failure arises during unpacking.
    const std::string strSource = m_oFolder.Write("broken.dat.bz2", "BZh9 this is no bzip2 stream");
    cFilename strUsable;
    cString strError;
    const tResult nResult =
        cIndexedFileHelper::ExtractAndCheckDatIfNecessary(strSource.c_str(), strUsable, strError);
    EXPECT_EQ(nResult, ERR_IO_INCOMPLETE);
    EXPECT_EQ(std::string(strError.GetPtr()), "Error while extracting " + strSource);
    // No half-written copy is left behind.
    cStringList lstEntries;
    cFileSystem::EnumDirectory(m_oFolder.Join("vexo_dat_tmp").c_str(), lstEntries,
                               cFileSystem::ED_FILES);
    // The folder itself may remain, but a partial file in it could be taken for a cached copy by
    // the next call.
    EXPECT_EQ(lstEntries.GetItemCount(), 0u);
}

} // namespace

TEST_F(IndexedFileTest, LongButValidPackedNamesUnpack)
{
    // With a stem of 240 the archive's name has 248 characters, within the usual limit of 255. The
    // unpacked name has 244, which leaves 11 for what the helper puts in front, so a longer prefix
    // may not simply be added.
    for (const size_t nStemLength : {size_t(8), size_t(200), size_t(240)})
    {
        SCOPED_TRACE(nStemLength);
        // The stem plus ".dat.bz2" stays a legal file name.
        const std::string strPlain = m_oFolder.Path() + "/" + std::string(nStemLength, 'r') + ".dat";
        const std::string strPacked = strPlain + ".bz2";
        // The content is no recording, yet the call succeeds: unpacking does not look for the
        // identifier in the result.
        ASSERT_TRUE(cFileSystem::WriteTextFile(cFilename(strPlain.c_str()), "payload").IsOk());
        ASSERT_TRUE(cFileCompression::Compress(strPlain.c_str(), strPacked.c_str(), 1).IsOk());
        cFilename strUsable;
        cString strError;
        EXPECT_TRUE(cIndexedFileHelper::ExtractAndCheckDatIfNecessary(cFilename(strPacked.c_str()), strUsable,
                                                                       strError)
                        .IsOk())
            << strError.GetPtr();
        cString strText;
        EXPECT_TRUE(cFileSystem::ReadTextFile(strUsable, strText, cFile::OM_Read).IsOk());
        EXPECT_STREQ(strText.GetPtr(), "payload");
    }
}
