// The padding of chunks to 16 bytes, the positions a chunk sequence takes
// in the data area, and the values that mark a file's format.
#include <ifhd/byte_order.h>
#include <ifhd/v201_v301/format.h>
#include <ifhd/versions.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace
{

using namespace ifhd::v201_v301;

TEST(ChunkLayout, FillAndStoredSizeByDataLength)
{
    struct tCase
    {
        uint64_t nDataLength;
        uint64_t nFill;
        uint64_t nStored;
    };
    const tCase aCases[] = {
        {0, 0, 32},
        {1, 15, 48},
        {15, 1, 48},
        {16, 0, 48},
        {17, 15, 64},
        {31, 1, 64},
        {32, 0, 64},
        {33, 15, 80},
        {1000, 8, 1040},
        // Near the largest data length a chunk header's u32 size can carry.
        {0xFFFFFFDFull, 1, 0x100000000ull},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.nDataLength);
        EXPECT_EQ(chunkFillSize(sCase.nDataLength), sCase.nFill);
        EXPECT_EQ(chunkStoredSize(sCase.nDataLength), sCase.nStored);
        EXPECT_EQ(chunkStoredSize(sCase.nDataLength) % chunk_alignment, 0u);
    }
}

TEST(ChunkLayout, ChunksOfASequenceStartAtMultiplesOfSixteen)
{
    // Data lengths 0, 1, 15, 16, 17 written one after the other from the
    // data offset: the position of each chunk, the data size and the
    // largest chunk size that the header then carries.
    const uint64_t aLengths[] = {0, 1, 15, 16, 17};
    const uint64_t aExpectedPositions[] = {2048, 2080, 2128, 2176, 2224};
    uint64_t nPosition = file_header_size;
    uint64_t nDataSize = 0;
    uint64_t nMaxChunkSize = 0;
    for (size_t i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(aLengths[i]);
        EXPECT_EQ(nPosition, aExpectedPositions[i]);
        EXPECT_EQ(nPosition % chunk_alignment, 0u);
        nPosition += chunkStoredSize(aLengths[i]);
        nDataSize += chunkStoredSize(aLengths[i]);
        nMaxChunkSize = std::max<uint64_t>(nMaxChunkSize, chunk_header_size + aLengths[i]);
    }
    EXPECT_EQ(nPosition, 2288u);
    EXPECT_EQ(nDataSize, 240u);
    EXPECT_EQ(nMaxChunkSize, 49u);
}

TEST(FormatValues, SignatureVersionsFillAndHostOrder)
{
    // "IFHD" read little endian.
    const uint32_t nFileId = getFileId();
    char aBytes[4];
    std::memcpy(aBytes, &nFileId, 4);
    EXPECT_EQ(std::string(aBytes, 4), "IFHD");
    EXPECT_EQ(getFileId(), nFileId);

    const int nHost = ifhd::getCurrentPlatformByteorder();
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    EXPECT_EQ(nHost, ifhd::byte_order_little_endian);
    EXPECT_EQ(nFileId, 0x44484649u);
#elif defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    EXPECT_EQ(nHost, ifhd::byte_order_big_endian);
#endif

    struct tVersion
    {
        const char* strName;
        uint32_t nConstant;
        uint32_t nValue;
    };
    const tVersion aVersions[] = {
        {"v100", ifhd::v100::version_id, 0x100},
        {"v110", ifhd::v110::version_id, 0x110},
        {"beta", version_id_beta, 0x200},
        {"v201", version_id, 0x201},
        {"with history", version_id_with_history, 0x300},
        {"with history end", version_id_with_history_end_offset, 0x301},
        {"v400", ifhd::v400::version_id, 0x400},
        {"v500", ifhd::v500::version_id, 0x500},
    };
    for (const tVersion& sVersion : aVersions)
    {
        EXPECT_EQ(sVersion.nConstant, sVersion.nValue) << sVersion.strName;
    }
    EXPECT_EQ(fill_byte, 0xEE);
    EXPECT_EQ(fill_byte_with_history, 0x00);
}

} // namespace
