// The records and their conversion agree with the header helper of the
// utility library and with its byte builder: a header built here reads
// back there, and both convert the same stored bytes to the same bytes.
#include <ifhd/byte_order.h>
#include <ifhd/v201_v301/format.h>
#include <ifhd/v201_v301/record_byte_order.h>
#include <ifhd/v201_v301/records.h>
#include <ifhd/versions.h>

#include <vexo_util/file/indexed_file_helper.h>

#include "indexed_file_test_support.h"
#include "record_fields.h"
#include "test_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

using namespace ifhd_test;
using vexo_util::cIndexedFileHelper;
using vexo_util::IIndexedFile;

// The tests copy stored bytes into both types and compare them with memcmp over one size, which is
// only meaningful when the sizes agree.
static_assert(sizeof(IIndexedFile::tagFileHeader) == sizeof(FileHeader), "same header size");
static_assert(sizeof(IIndexedFile::tagChunkRef) == sizeof(ChunkRef), "same ChunkRef size");

// A header as a writer leaves it for five chunks of 0, 1, 15, 16 and 17
// bytes stored from the data offset.
FileHeader WrittenHeader()
{
    FileHeader sHeader;
    // Clears the whole record first: it is later compared byte for byte, including the rest of
    // description behind its terminator and the fields not set here.
    std::memset(&sHeader, 0, sizeof(sHeader));
    sHeader.file_id = getFileId();
    sHeader.version_id = version_id_with_history_end_offset;
    sHeader.flags = header_flags;
    sHeader.byte_order = ifhd::getCurrentPlatformByteorder();
    sHeader.write_mark = header_write_mark;
    sHeader.file_time = 1700000000;
    sHeader.data_offset = file_header_size;
    // Each chunk takes 32 header bytes plus its data, rounded up to 16: 32 + 48 + 48 + 48 + 64 =
    // 240 for data of 0, 1, 15, 16 and 17 bytes.
    sHeader.data_size = 240;
    sHeader.chunk_count = 5;
    // The largest chunk with its header: 17 + 32 = 49.
    sHeader.max_chunk_size = 49;
    sHeader.time_offset = 100;
    sHeader.duration = 400;
    // Equal to data_offset, which readHistoryChunks takes as one unbroken run of chunks from the
    // data offset to the end of the data area.
    sHeader.first_chunk_offset = file_header_size;
    sHeader.ring_end_offset = file_header_size;
    sHeader.history_end_offset = file_header_size;
    std::strcpy(sHeader.description, "drive 12");
    return sHeader;
}

TEST(HeaderCrossCheck, WrittenHeaderMatchesTheByteBuilderAndReadsBack)
{
    const FileHeader sHeader = WrittenHeader();
    // The header holds its numbers in the platform's order, so the builder has to use that order
    // too for the bytes to match without a conversion.
    const int nOrder = sHeader.byte_order;

    vexo_test::tTestHeader sValues;
    sValues.nOrder = nOrder;
    sValues.nVersion = 0x301;
    sValues.nExtensionOffset = 0;
    sValues.nDataSize = 240;
    sValues.nFileTime = 1700000000;
    sValues.strDescription = "drive 12";
    std::string strExpected = vexo_test::MakeHeader(sValues);
    // The fields the builder leaves 0.
    vexo_test::PutNumber(strExpected, 24, 8, 2048, nOrder);
    // The arguments are offset, width, value and byte order. Each value repeats one set in
    // WrittenHeader, so a change there needs the same change here.
    vexo_test::PutNumber(strExpected, 40, 8, 5, nOrder);
    vexo_test::PutNumber(strExpected, 48, 8, 49, nOrder);
    vexo_test::PutNumber(strExpected, 56, 8, 400, nOrder);
    // An eight-byte number at the odd offset 73: the fields lie packed, without padding, and a
    // field that moved by one byte would fail the comparison.
    vexo_test::PutNumber(strExpected, 73, 8, 100, nOrder);
    strExpected[81] = 1;
    vexo_test::PutNumber(strExpected, 82, 8, 2048, nOrder);
    vexo_test::PutNumber(strExpected, 90, 8, 2048, nOrder);
    vexo_test::PutNumber(strExpected, 98, 8, 2048, nOrder);
    EXPECT_EQ(ToBytes(sHeader), strExpected);

    // The 240 zero bytes stand for the data area, so the file is as long as data_offset and
    // data_size say. The chunks themselves are not needed to read the header.
    vexo_test::cTestFolder oFolder("ifhd_format");
    const std::string strFile =
        oFolder.Write("written.dat", ToBytes(sHeader) + std::string(240, '\0'));
    IIndexedFile::tagFileHeader sRead;
    ASSERT_TRUE(cIndexedFileHelper::GetHeader(strFile.c_str(), &sRead).IsOk());
    // The file is in the platform's order, so reading it back must leave every byte as it was.
    EXPECT_EQ(std::memcmp(&sRead, &sHeader, sizeof(sHeader)), 0);
    // The braces copy the number out first: EXPECT_EQ takes its arguments by reference, which does
    // not suit a packed, unaligned field.
    EXPECT_EQ(uint64_t{sRead.ui64Converted73}, 100u);
    EXPECT_EQ(uint64_t{sRead.ui64Converted98}, 2048u);
    EXPECT_TRUE(cIndexedFileHelper::IsVEXODatfile(strFile.c_str()).IsOk());
}

// Runs one stored record through both conversions and compares the results as raw bytes. R is this
// library's record and H the helper's. Callers name both explicitly, since they cannot be deduced
// from a lambda passed as a std::function.
template <typename R, typename H>
void ExpectSameConversion(
    const std::vector<tField<R>>& vecFields,
    const std::function<void(const FileHeader&, R&)>& fnOurs,
    const std::function<void(const IIndexedFile::tagFileHeader*, H*)>& fnHelper, int nOrder)
{
    static_assert(sizeof(R) == sizeof(H), "records of the same size");
    const std::string strStored = RecordImage(vecFields, nOrder);
    const std::string strHeader = StoredHeaderImage(nOrder);
    // Both headers stay as stored, unconverted; each conversion gets its own type of header,
    // filled from the same bytes.
    FileHeader sHeader = FromBytes<FileHeader>(strHeader);
    IIndexedFile::tagFileHeader sHelperHeader;
    std::memcpy(&sHelperHeader, strHeader.data(), sizeof(sHelperHeader));

    R sOurs = FromBytes<R>(strStored);
    fnOurs(sHeader, sOurs);
    H sTheirs;
    // Fills the record completely from the same image as sOurs, so any difference afterwards comes
    // from the conversions.
    std::memcpy(&sTheirs, strStored.data(), sizeof(sTheirs));
    fnHelper(&sHelperHeader, &sTheirs);
    EXPECT_EQ(std::memcmp(&sOurs, &sTheirs, sizeof(sOurs)), 0);
}

TEST(HeaderCrossCheck, SameConversionAsTheHelperInBothOrders)
{
    // Whichever order the platform has, one of the two is foreign to it, so the loop covers both a
    // real conversion and the case where the bytes already fit.
    for (int nOrder : {1, 2})
    {
        SCOPED_TRACE(nOrder);
        const std::string strStored = StoredHeaderImage(nOrder);
        FileHeader sOurs = FromBytes<FileHeader>(strStored);
        stream2FileHeader(sOurs);
        IIndexedFile::tagFileHeader sTheirs;
        std::memcpy(&sTheirs, strStored.data(), sizeof(sTheirs));
        ASSERT_TRUE(cIndexedFileHelper::Stream2FileHeader(&sTheirs).IsOk());
        EXPECT_EQ(std::memcmp(&sOurs, &sTheirs, sizeof(sOurs)), 0);

        // Wrapped in a lambda because this conversion takes a pointer and a count, where the
        // record conversions below take a single reference.
        ExpectSameConversion<FileExtension, IIndexedFile::tagFileExtension>(
            ExtensionFields(),
            [](const FileHeader& h, FileExtension& r) { stream2FileHeaderExtension(h, &r, 1); },
            [](const IIndexedFile::tagFileHeader* h, IIndexedFile::tagFileExtension* r)
            { cIndexedFileHelper::Stream2FileHeaderExtension(h, r, 1); },
            nOrder);
        ExpectSameConversion<ChunkHeader, IIndexedFile::tagChunkHeader>(
            ChunkHeaderFields(), stream2ChunkHeader,
            [](const IIndexedFile::tagFileHeader* h, IIndexedFile::tagChunkHeader* r)
            { cIndexedFileHelper::Stream2ChunkHeader(h, r); },
            nOrder);
        ExpectSameConversion<ChunkRef, IIndexedFile::tagChunkRef>(
            ChunkRefFields(), stream2ChunkRef,
            [](const IIndexedFile::tagFileHeader* h, IIndexedFile::tagChunkRef* r)
            { cIndexedFileHelper::Stream2ChunkRef(h, r); },
            nOrder);
        ExpectSameConversion<StreamRef, IIndexedFile::tagStreamRef>(
            StreamRefFields(), stream2StreamRef,
            [](const IIndexedFile::tagFileHeader* h, IIndexedFile::tagStreamRef* r)
            { cIndexedFileHelper::Stream2StreamRef(h, r); },
            nOrder);
    }
}

// The helper's records of the stream index head and the index info are
// only the numbers; the conversions agree on those bytes.
TEST(HeaderCrossCheck, IndexInfoRecordsConvertLikeTheHelper)
{
    // ExpectSameConversion does not fit here, as its static_assert demands records of equal size.
    // The steps are the same, written out for each record.
    for (int nOrder : {1, 2})
    {
        SCOPED_TRACE(nOrder);
        const std::string strHeader = StoredHeaderImage(nOrder);
        FileHeader sHeader = FromBytes<FileHeader>(strHeader);
        IIndexedFile::tagFileHeader sHelperHeader;
        std::memcpy(&sHelperHeader, strHeader.data(), sizeof(sHelperHeader));

        const std::string strInfo = RecordImage(StreamInfoHeaderFields(), nOrder);
        StreamInfoHeader sInfo = FromBytes<StreamInfoHeader>(strInfo);
        stream2StreamInfoHeader(sHeader, sInfo);
        IIndexedFile::tagStreamInfoHeader sTheirInfo;
        std::memcpy(&sTheirInfo, strInfo.data(), sizeof(sTheirInfo));
        cIndexedFileHelper::Stream2StreamInfoHeader(&sHelperHeader, &sTheirInfo);
        // Compares only as many bytes as the helper's record has; what follows in the larger
        // record is left out.
        EXPECT_EQ(std::memcmp(&sInfo, &sTheirInfo, sizeof(sTheirInfo)), 0);

        const std::string strAdd = RecordImage(AdditionalIndexInfoFields(), nOrder);
        AdditionalIndexInfo sAdd = FromBytes<AdditionalIndexInfo>(strAdd);
        stream2AdditionalStreamIndexInfo(sHeader, sAdd);
        IIndexedFile::tagAdditionalIndexInfo sTheirAdd;
        std::memcpy(&sTheirAdd, strAdd.data(), sizeof(sTheirAdd));
        cIndexedFileHelper::Stream2AdditonalIndexInfo(&sHelperHeader, &sTheirAdd);
        EXPECT_EQ(std::memcmp(&sAdd, &sTheirAdd, sizeof(sTheirAdd)), 0);
    }
}

// Builds a table record in the platform's order. Clearing it first matters, since the bytes behind
// the name's terminator are compared with the builder's as well. The name must fit its field with
// the terminator.
FileExtension Extension(const char* strName, uint16_t nStreamId, uint64_t nPosition, uint64_t nSize)
{
    FileExtension sRecord;
    std::memset(&sRecord, 0, sizeof(sRecord));
    std::strcpy(sRecord.name, strName);
    sRecord.stream_id = nStreamId;
    sRecord.data_position = nPosition;
    sRecord.data_size = nSize;
    return sRecord;
}

TEST(HeaderCrossCheck, IndexExtensionsReadBackThroughTheHelper)
{
    // The table a container leaves for stream 1: its extensions in their
    // order, the master's with stream id 0, the stream's with 1.
    struct tBlock
    {
        std::string strName;
        uint16_t nStreamId;
        std::string strData;
    };
    const std::string strStreamOne = std::string(stream_index_extension_prefix) + "1";
    const std::string strStreamOneInfo = std::string(stream_index_info_extension_prefix) + "1";
    // Only sizes and positions matter here, so the blocks hold no real index. Each has its own
    // fill byte, which exposes data read from a neighbouring block.
    const tBlock aBlocks[] = {
        {master_index_extension_name, 0, std::string(2 * sizeof(ChunkRef), '\x11')},
        {master_index_info_extension_name, 0, std::string(sizeof(AdditionalIndexInfo), '\x22')},
        {strStreamOne, 1, std::string(sizeof(StreamInfoHeader) + 2 * sizeof(StreamRef), '\x33')},
        {strStreamOneInfo, 1, std::string(sizeof(AdditionalIndexInfo), '\x44')},
    };
    FileHeader sHeader = WrittenHeader();
    const int nOrder = sHeader.byte_order;
    std::string strData;
    std::string strTable;
    for (const tBlock& sBlock : aBlocks)
    {
        // Taken before this block is appended, so strData.size() is the length of the blocks ahead
        // of it. The first lands at 2048 + 240 = 2288, right behind the data area.
        const uint64_t nPosition = file_header_size + sHeader.data_size + strData.size();
        const FileExtension sRecord =
            Extension(sBlock.strName.c_str(), sBlock.nStreamId, nPosition, sBlock.strData.size());
        std::string strExpected = vexo_test::MakeExtensionRecord(sBlock.strName, nPosition,
                                                                 sBlock.strData.size(), nOrder);
        // The builder is given no stream id, so the two bytes at offset 384 are put in by hand.
        vexo_test::PutNumber(strExpected, 384, 2, sBlock.nStreamId, nOrder);
        EXPECT_EQ(ToBytes(sRecord), strExpected) << sBlock.strName;
        strTable += ToBytes(sRecord);
        strData += sBlock.strData;
    }
    // The count must equal the number of blocks. The table begins behind the last block's data, so
    // its offset can only be computed after the loop.
    sHeader.extension_count = 4;
    sHeader.extension_offset = file_header_size + sHeader.data_size + strData.size();

    vexo_test::cTestFolder oFolder("ifhd_format");
    // The pieces must be joined in the order the positions assume: header, data area, extension
    // data, then the table.
    const std::string strFile =
        oFolder.Write("indexed.dat",
                      ToBytes(sHeader) + std::string(sHeader.data_size, '\0') + strData + strTable);

    vexo_util::cString strInfo;
    vexo_util::cStringList lstNames;
    ASSERT_TRUE(cIndexedFileHelper::QueryFileInfo(strFile.c_str(), strInfo, lstNames).IsOk());
    ASSERT_EQ(lstNames.GetItemCount(), 4u);
    for (size_t i = 0; i < 4; ++i)
    {
        // The names have to come back in the order of the table.
        EXPECT_EQ(std::string(lstNames[i].GetPtr()), aBlocks[i].strName);
        IIndexedFile::tagFileExtension sRecord;
        void* pData = nullptr;
        ASSERT_TRUE(cIndexedFileHelper::GetExtension(strFile.c_str(), aBlocks[i].strName.c_str(),
                                                     &sRecord, &pData)
                        .IsOk());
        EXPECT_EQ(uint16_t{sRecord.ui16Converted384}, aBlocks[i].nStreamId);
        // Built with an explicit length, because the block is plain bytes without a terminator.
        EXPECT_EQ(std::string(static_cast<const char*>(pData), sRecord.ui64DataSize),
                  aBlocks[i].strData);
        // The helper hands over a buffer that the caller has to release; it is freed as the byte
        // array it is, since a void pointer cannot be deleted.
        delete[] static_cast<uint8_t*>(pData);
    }
}

TEST(HeaderCrossCheck, BuiltFileOfEitherOrderReadsThroughTheConversions)
{
    for (int nOrder : {1, 2})
    {
        SCOPED_TRACE(nOrder);
        vexo_test::tTestHeader sValues;
        sValues.nOrder = nOrder;
        sValues.nFileTime = 1234567890;
        sValues.strDescription = "two extensions";
        // The second extension is empty, so a record with data_size 0 between two filled ones is
        // covered too.
        const std::vector<vexo_test::tTestExtension> vecExtensions = {
            {"first", "abc"}, {"second", ""}, {"third", "0123456789"}};
        const std::string strFile = vexo_test::MakeDatFile(sValues, vecExtensions);

        FileHeader sHeader = FromBytes<FileHeader>(strFile);
        // Must come before the header's numbers are used: in the foreign order, the count and
        // offset below would be misread.
        stream2FileHeader(sHeader);
        EXPECT_EQ(uint32_t{sHeader.file_id}, getFileId());
        EXPECT_EQ(uint32_t{sHeader.version_id}, 0x301u);
        EXPECT_EQ(uint64_t{sHeader.file_time}, 1234567890u);
        EXPECT_STREQ(sHeader.description, "two extensions");
        ASSERT_EQ(uint32_t{sHeader.extension_count}, 3u);
        // The table is the last thing in the file. Asserting this, along with the count, keeps the
        // copy below inside strFile.
        ASSERT_EQ(sHeader.extension_offset + 3 * file_extension_size, strFile.size());

        std::vector<FileExtension> vecRecords(3);
        std::memcpy(vecRecords.data(), strFile.data() + sHeader.extension_offset,
                    3 * file_extension_size);
        // Gets the header after its own conversion, so byte_order must still name the order of the
        // stored bytes at this point.
        stream2FileHeaderExtension(sHeader, vecRecords.data(), vecRecords.size());
        for (size_t i = 0; i < 3; ++i)
        {
            EXPECT_STREQ(vecRecords[i].name, vecExtensions[i].strIdentifier.c_str());
            // For the empty extension this compares two empty strings, but substr still throws if
            // the position lies beyond the end of the file.
            EXPECT_EQ(strFile.substr(vecRecords[i].data_position, vecRecords[i].data_size),
                      vecExtensions[i].strData);
        }
    }
}

} // namespace
