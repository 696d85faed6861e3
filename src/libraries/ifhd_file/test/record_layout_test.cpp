// Each number of each record occupies exactly its bytes of the on-disk
// layout, in host order before any conversion.
#include <ifhd/byte_order.h>
#include <ifhd/v201_v301/records.h>

#include "record_fields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

using namespace ifhd_test;

// Writes one field at a time into a zeroed record and checks the raw bytes: the value must stand
// at the listed offset and width in host order, and the bytes outside that range must stay zero.
// Each test passes the field tables of its record types to this one helper, so a moved, widened or
// padded member fails under its own name.
template <typename R>
void ExpectEachFieldAtItsBytes(const std::vector<tField<R>>& vecFields)
{
    const int nHostOrder = ifhd::getCurrentPlatformByteorder();
    for (size_t i = 0; i < vecFields.size(); ++i)
    {
        const tField<R>& sField = vecFields[i];
        SCOPED_TRACE(sField.strName);
        R sRecord;
        std::memset(&sRecord, 0, sizeof(sRecord));
        // Field 1 with width 4 gets 0x14131211: no two bytes agree, so a shifted or shortened
        // field cannot match by chance.
        const uint64_t nValue = DistinctValue(i, sField.nWidth);
        sField.fnSet(sRecord, nValue);
        const std::string strBytes = ToBytes(sRecord);
        EXPECT_EQ(vexo_test::GetNumber(strBytes, sField.nOffset, sField.nWidth, nHostOrder),
                  nValue);
        for (size_t nByte = 0; nByte < strBytes.size(); ++nByte)
        {
            if (nByte < sField.nOffset || nByte >= sField.nOffset + sField.nWidth)
            {
                ASSERT_EQ(strBytes[nByte], '\0') << "byte " << nByte;
            }
        }
        // Read back through the struct from a byte image.
        EXPECT_EQ(sField.fnGet(FromBytes<R>(strBytes)), nValue);
    }
}

TEST(RecordLayout, FileHeaderNumbersIncludingTheUnalignedOnes)
{
    ExpectEachFieldAtItsBytes(HeaderFields());
}

TEST(RecordLayout, FileExtension)
{
    ExpectEachFieldAtItsBytes(ExtensionFields());
}

TEST(RecordLayout, ChunkHeader)
{
    ExpectEachFieldAtItsBytes(ChunkHeaderFields());
}

TEST(RecordLayout, ChunkRefIsPacked)
{
    ExpectEachFieldAtItsBytes(ChunkRefFields());
    // Records of "index0" follow each other without gaps.
    ChunkRef aRefs[2];
    // The last field ends at 40 + 4 = 44; alignment to 8 would stretch the stride to 48.
    EXPECT_EQ(reinterpret_cast<char*>(&aRefs[1]) - reinterpret_cast<char*>(&aRefs[0]), 44);
}

TEST(RecordLayout, StreamRefStreamInfoHeaderAdditionalIndexInfo)
{
    ExpectEachFieldAtItsBytes(StreamRefFields());
    ExpectEachFieldAtItsBytes(StreamInfoHeaderFields());
    ExpectEachFieldAtItsBytes(AdditionalIndexInfoFields());
}

} // namespace
