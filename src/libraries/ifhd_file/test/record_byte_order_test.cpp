// Records of a file of the other byte order turn into host order, those of
// the host's order stay, and a header the conversion refuses stays as read.
#include <ifhd/byte_order.h>
#include <ifhd/v201_v301/record_byte_order.h>

#include "record_fields.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace
{

using namespace ifhd_test;

// Converts a record image stored in @p nOrder under a header of that
// order: every field reads its value in host order, every other byte stays;
// converting again gives the image back.
template <typename R>
void ExpectConverted(const std::vector<tField<R>>& vecFields,
                     const std::function<void(const FileHeader&, R&)>& fnConvert, int nOrder)
{
    // The helper runs once per order, so the trace tells which of the two runs a failure belongs
    // to.
    SCOPED_TRACE(nOrder);
    const FileHeader sHeader = HeaderOfOrder(nOrder);
    // The image holds the value DistinctValue(i, width) for field i, written in nOrder, so the
    // position in vecFields ties the stored bytes to the value expected below.
    const std::string strStored = RecordImage(vecFields, nOrder);
    R sRecord = FromBytes<R>(strStored);
    fnConvert(sHeader, sRecord);
    const std::string strConverted = ToBytes(sRecord);
    for (size_t i = 0; i < vecFields.size(); ++i)
    {
        EXPECT_EQ(vecFields[i].fnGet(sRecord), DistinctValue(i, vecFields[i].nWidth))
            << vecFields[i].strName;
    }
    for (size_t nByte = 0; nByte < strStored.size(); ++nByte)
    {
        if (OutsideFields(vecFields, nByte))
        {
            // A mismatch leaves the helper at once, so the second conversion below is not tried on
            // a record that already has a stray change.
            ASSERT_EQ(strConverted[nByte], strStored[nByte]) << "byte " << nByte;
        }
    }
    // The header is const and still names nOrder, so for the foreign order this call swaps the
    // same fields again and undoes the first call.
    fnConvert(sHeader, sRecord);
    EXPECT_EQ(ToBytes(sRecord), strStored);
}

// The foreign order proves that fields are swapped; the host order proves that they are left
// alone, since its image already reads correctly. R has to be given explicitly by callers, because
// it cannot be deduced through std::function from a lambda or a plain function.
template <typename R>
void ExpectConvertedInBothOrders(const std::vector<tField<R>>& vecFields,
                                 const std::function<void(const FileHeader&, R&)>& fnConvert)
{
    ExpectConverted(vecFields, fnConvert, ForeignByteOrder());
    ExpectConverted(vecFields, fnConvert, ifhd::getCurrentPlatformByteorder());
}

TEST(RecordByteOrder, FileExtensionRecords)
{
    ExpectConvertedInBothOrders<FileExtension>(ExtensionFields(),
                                               [](const FileHeader& h, FileExtension& r)
                                               { stream2FileHeaderExtension(h, &r, 1); });

    // Several records in one call, each converted once.
    const FileHeader sHeader = HeaderOfOrder(ForeignByteOrder());
    const std::string strRecord = RecordImage(ExtensionFields(), ForeignByteOrder());
    FileExtension aRecords[3] = {FromBytes<FileExtension>(strRecord),
                                 FromBytes<FileExtension>(strRecord),
                                 FromBytes<FileExtension>(strRecord)};
    stream2FileHeaderExtension(sHeader, aRecords, 3);
    for (const FileExtension& sRecord : aRecords)
    {
        // The 5 is the position of data_size in ExtensionFields() and the 8 its width in bytes, so
        // reordering that list changes the expected value. A record swapped twice would be back in
        // stored order and fail here.
        EXPECT_EQ(sRecord.data_size, DistinctValue(5, 8));
    }
    // A count of 0 must leave the array alone: another swap would take data_size back to the
    // foreign order.
    stream2FileHeaderExtension(sHeader, aRecords, 0);
    EXPECT_EQ(aRecords[0].data_size, DistinctValue(5, 8));
}

TEST(RecordByteOrder, ExtensionRecordsNullWithCount)
{
    const FileHeader sHeader = HeaderOfOrder(ForeignByteOrder());
    try
    {
        stream2FileHeaderExtension(sHeader, nullptr, 2);
        FAIL() << "no exception";
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_STREQ(e.what(), "invalid argument");
    }
    // Null is refused only together with a count above zero; with no records to convert it is
    // accepted.
    EXPECT_NO_THROW(stream2FileHeaderExtension(sHeader, nullptr, 0));
}

TEST(RecordByteOrder, ChunkAndIndexRecords)
{
    ExpectConvertedInBothOrders<ChunkHeader>(ChunkHeaderFields(), stream2ChunkHeader);
    ExpectConvertedInBothOrders<ChunkRef>(ChunkRefFields(), stream2ChunkRef);
    ExpectConvertedInBothOrders<StreamRef>(StreamRefFields(), stream2StreamRef);
    ExpectConvertedInBothOrders<StreamInfoHeader>(StreamInfoHeaderFields(),
                                                  stream2StreamInfoHeader);
    ExpectConvertedInBothOrders<AdditionalIndexInfo>(AdditionalIndexInfoFields(),
                                                     stream2AdditionalStreamIndexInfo);
}

TEST(RecordByteOrder, FileHeaderOfTheOtherOrder)
{
    // The shared helper does not fit here, as the header is both the record being changed and the
    // source of the byte order.
    const int nOrder = ForeignByteOrder();
    const std::vector<tField<FileHeader>> vecFields = HeaderFields();
    const std::string strStored = StoredHeaderImage(nOrder);
    FileHeader sHeader = FromBytes<FileHeader>(strStored);
    stream2FileHeader(sHeader);
    const std::string strConverted = ToBytes(sHeader);

    EXPECT_EQ(uint32_t{sHeader.version_id}, 0x301u);
    // byte_order goes on naming the order of the file, not that of the converted fields; the
    // record conversion and the second header conversion below depend on that.
    EXPECT_EQ(int{sHeader.byte_order}, nOrder);
    for (size_t i = 0; i < vecFields.size(); ++i)
    {
        const std::string strName = vecFields[i].strName;
        // These two hold real values instead of distinct ones. They still use up their index, so
        // the fields after them keep the expected value of their own position.
        if (strName == "version_id" || strName == "byte_order")
        {
            continue;
        }
        EXPECT_EQ(vecFields[i].fnGet(sHeader), DistinctValue(i, vecFields[i].nWidth)) << strName;
    }
    // file_id, the single bytes at 72 and 81, the reserved bytes and the
    // description are as stored.
    for (size_t nByte = 0; nByte < strStored.size(); ++nByte)
    {
        if (nByte < 4 || OutsideFields(vecFields, nByte) || nByte == 72 || nByte == 81)
        {
            ASSERT_EQ(strConverted[nByte], strStored[nByte]) << "byte " << nByte;
        }
    }
    EXPECT_STREQ(sHeader.description, "test run");

    // Records of the file are converted after the header has been.
    ChunkHeader sChunk = FromBytes<ChunkHeader>(RecordImage(ChunkHeaderFields(), nOrder));
    stream2ChunkHeader(sHeader, sChunk);
    EXPECT_EQ(sChunk.stream_index, DistinctValue(6, 8));

    // Nothing in the header marks it as converted, so a second call swaps it back. Code that needs
    // host order must convert a header exactly once.
    stream2FileHeader(sHeader);
    EXPECT_EQ(ToBytes(sHeader), strStored);
}

TEST(RecordByteOrder, FileHeaderOfTheHostOrderStays)
{
    const std::string strStored = StoredHeaderImage(ifhd::getCurrentPlatformByteorder());
    FileHeader sHeader = FromBytes<FileHeader>(strStored);
    stream2FileHeader(sHeader);
    EXPECT_EQ(ToBytes(sHeader), strStored);
}

TEST(RecordByteOrder, RefusedHeaders)
{
    struct tCase
    {
        const char* strCase;
        // The four version bytes as stored.
        unsigned char aVersion[4];
        uint8_t nByteOrder;
        const char* strError; // null: accepted
    };
    // The bytes 0x10, 0x01, 0, 0 read as 0x110 and are refused for the version even with byte
    // order 0, so the version is tested first. Stored as 0, 0, 0x01, 0x10 they read as 0x10010000,
    // which is not a refused version.
    const tCase aCases[] = {
        {"0x100", {0x00, 0x01, 0, 0}, 1, "unsupported file version"},
        {"0x110", {0x10, 0x01, 0, 0}, 1, "unsupported file version"},
        {"0x110 before the byte order", {0x10, 0x01, 0, 0}, 0, "unsupported file version"},
        {"0x110 in a big-endian header", {0x10, 0x01, 0, 0}, 2, "unsupported file version"},
        {"byte order 0", {0x01, 0x03, 0, 0}, 0, "unsupported file"},
        {"byte order 3", {0x01, 0x03, 0, 0}, 3, "unsupported file"},
        {"byte order 0xFF", {0x00, 0x05, 0, 0}, 0xFF, "unsupported file"},
        // The version is read little endian only: these are other numbers.
        {"0x110 stored big endian", {0, 0, 0x01, 0x10}, 2, nullptr},
        {"0x301 big endian", {0, 0, 0x03, 0x01}, 2, nullptr},
        {"0x500", {0x00, 0x05, 0, 0}, 1, nullptr},
        {"unknown version 0x999", {0x99, 0x09, 0, 0}, 1, nullptr},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        std::string strStored(sizeof(FileHeader), '\0');
        // No file_id: it is not looked at.
        std::memcpy(&strStored[4], sCase.aVersion, 4);
        strStored[72] = static_cast<char>(sCase.nByteOrder);
        FileHeader sHeader = FromBytes<FileHeader>(strStored);
        if (sCase.strError == nullptr)
        {
            // Accepted cases check only that nothing is thrown; the resulting bytes are not
            // compared.
            EXPECT_NO_THROW(stream2FileHeader(sHeader));
            continue;
        }
        try
        {
            stream2FileHeader(sHeader);
            // Unlike FAIL, this does not return, so the byte comparison below and the remaining
            // cases still run.
            ADD_FAILURE() << "no exception";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ(e.what(), sCase.strError);
        }
        // A throw after some fields had been swapped would show up here as changed bytes.
        EXPECT_EQ(ToBytes(sHeader), strStored);
    }
}

} // namespace
