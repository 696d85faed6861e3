/*
 * Checks MD5 digests computed from memory in pieces, from a whole string and from a file, each as
 * hex text and as 16 raw bytes. One table of inputs with known digests feeds the string tests in a
 * loop and the chunking test by index. The file tests write into a temporary folder and take their
 * expected digest from piecewise updates, so they rely on the in-memory tests passing. A
 * computation runs from updates to digest: the first successful digest closes it, and later digest
 * calls repeat the result.
 */
#include <vexo_util/std/checksum.h>

#include "result_printer.h"
#include "test_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using vexo_util::cFilename;
using vexo_util::cMD5Checksum;
using vexo_util::cString;

namespace {

// The pointer is borrowed from the string: it ends with the string or with a change to it.
const tUInt8* Bytes(const std::string& str)
{
    return reinterpret_cast<const tUInt8*>(str.data());
}

// Needs 16 readable bytes. Each gives two lower-case digits with the leading zero kept, so 0x0c
// becomes "0c" and the 32 characters compare directly with the table.
std::string ToHex(const tUInt8* pDigest)
{
    std::string strHex;
    for (int i = 0; i < 16; ++i)
    {
        // Two digits and the terminating null.
        char aByte[3];
        std::snprintf(aByte, sizeof(aByte), "%02x", pDigest[i]);
        strHex += aByte;
    }
    return strHex;
}

struct DigestCase
{
    std::string strInput;
    const char* strDigest;
};

// The test suite of RFC 1321 (appendix A.5), the boundaries of the final
// block and an input of many blocks.
const std::vector<DigestCase>& DigestCases()
{
    // Built at the first call and shared afterwards. PiecewiseUpdatesEqualOneUpdate picks row 6 by
    // index, so new rows belong behind it. The lengths around 55 matter because MD5 appends a
    // marker byte and an 8-byte length: 55 + 1 + 8 = 64 still fits one block, while 56 bytes need
    // a second one.
    static const std::vector<DigestCase> vecCases = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
        {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
        {std::string(57, 'a'), "652b906d60af96844ebd21b674f35e93"},
        {std::string(63, 'a'), "b06521f39153d618550606be297466d5"},
        {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
        {std::string(65, 'a'), "c743a45e0d2e6a95cb859adae0248435"},
        {std::string(128, 'a'), "e510683b3f5ffe4093d021808bc6ff70"},
        {std::string(1000000, 'a'), "7707d6ae4e027c70eea2a935c2296f21"},
    };
    return vecCases;
}

std::string Name(const DigestCase& c)
{
    // Longer inputs are named by size, which keeps a million characters out of a failure message.
    return c.strInput.size() <= 80 ? "'" + c.strInput + "'" : std::to_string(c.strInput.size()) + " bytes";
}

TEST(MD5Checksum, KnownDigests)
{
    for (const DigestCase& c : DigestCases())
    {
        SCOPED_TRACE(Name(c));
        cMD5Checksum oChecksum;
        ASSERT_TRUE(oChecksum.Update(Bytes(c.strInput), static_cast<tUInt32>(c.strInput.size())).IsOk());
        // Text from before shows that Digest replaces the string instead of appending to it.
        cString strDigest("previous text");
        ASSERT_TRUE(oChecksum.Digest(strDigest).IsOk());
        EXPECT_STREQ(strDigest.GetPtr(), c.strDigest);

        tUInt8 aRaw[16] = {};
        // The second Digest on the same object must repeat the finished result in the other form,
        // not pad and finish again.
        ASSERT_TRUE(oChecksum.Digest(aRaw).IsOk());
        EXPECT_EQ(ToHex(aRaw), c.strDigest);
    }
}

TEST(MD5Checksum, PiecewiseUpdatesEqualOneUpdate)
{
    const std::string strInput = DigestCases()[6].strInput; // 80 bytes
    const char* const strExpected = DigestCases()[6].strDigest;
    // Chunk sizes that split the input at and around the 64-byte blocks.
    for (tUInt32 nChunk : {1u, 3u, 7u, 55u, 56u, 63u, 64u, 65u})
    {
        SCOPED_TRACE(nChunk);
        cMD5Checksum oChecksum;
        for (tUInt32 nPos = 0; nPos < strInput.size(); nPos += nChunk)
        {
            // The last piece is cut to what remains: chunks of 55 split the 80 bytes into 55 and
            // 25, chunks of 65 into 65 and 15.
            const tUInt32 nLength = std::min<tUInt32>(nChunk, static_cast<tUInt32>(strInput.size()) - nPos);
            ASSERT_TRUE(oChecksum.Update(Bytes(strInput) + nPos, nLength).IsOk());
        }
        // An empty update between the data and the digest must not disturb a partly filled block.
        ASSERT_TRUE(oChecksum.Update(Bytes(strInput), 0).IsOk());
        cString strDigest;
        ASSERT_TRUE(oChecksum.Digest(strDigest).IsOk());
        EXPECT_STREQ(strDigest.GetPtr(), strExpected);
    }
}

TEST(MD5Checksum, DigestFinishesOnce)
{
    cMD5Checksum oChecksum;
    // The temporary string lives until the end of this statement, so its bytes are still there
    // while Update runs.
    ASSERT_TRUE(oChecksum.Update(Bytes("abc"), 3).IsOk());
    tUInt8 aRaw[16] = {};
    ASSERT_TRUE(oChecksum.Digest(aRaw).IsOk());
    EXPECT_EQ(ToHex(aRaw), "900150983cd24fb0d6963f7d28e17f72");

    EXPECT_EQ(oChecksum.Update(Bytes("def"), 3), ERR_INVALID_STATE);
    // A null pointer with length 0 is accepted before the digest, see BadArguments. Here the
    // finished state decides first.
    EXPECT_EQ(oChecksum.Update(nullptr, 0), ERR_INVALID_STATE);

    cString strFirst;
    cString strSecond;
    ASSERT_TRUE(oChecksum.Digest(strFirst).IsOk());
    ASSERT_TRUE(oChecksum.Digest(strSecond).IsOk());
    EXPECT_STREQ(strFirst.GetPtr(), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_STREQ(strSecond.GetPtr(), strFirst.GetPtr());
}

TEST(MD5Checksum, BadArguments)
{
    cMD5Checksum oChecksum;
    EXPECT_EQ(oChecksum.Update(nullptr, 5), ERR_POINTER);
    EXPECT_TRUE(oChecksum.Update(nullptr, 0).IsOk());
    EXPECT_EQ(oChecksum.Digest(static_cast<tUInt8*>(nullptr)), ERR_POINTER);
    // Neither call changed the computation.
    cString strDigest;
    ASSERT_TRUE(oChecksum.Digest(strDigest).IsOk());
    // The digest of no input at all, the first row of the table.
    EXPECT_STREQ(strDigest.GetPtr(), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(cMD5Checksum::CalcString("abc", static_cast<tUInt8*>(nullptr)), ERR_POINTER);
}

TEST(MD5Checksum, CalcString)
{
    for (const DigestCase& c : DigestCases())
    {
        SCOPED_TRACE(Name(c));
        // Only a pointer is handed over, so the text ends at the first null byte; the table's
        // inputs contain none.
        const cString strInput(c.strInput.c_str());
        cString strDigest;
        ASSERT_TRUE(cMD5Checksum::CalcString(strInput, strDigest).IsOk());
        EXPECT_STREQ(strDigest.GetPtr(), c.strDigest);
        tUInt8 aRaw[16] = {};
        ASSERT_TRUE(cMD5Checksum::CalcString(strInput, aRaw).IsOk());
        EXPECT_EQ(ToHex(aRaw), c.strDigest);
    }
}

using MD5ChecksumFile = vexo_test::TempFolderTest;

TEST_F(MD5ChecksumFile, MissingFile)
{
    const std::string strPath = m_oFolder.Join("missing.dat");
    cString strDigest("keep");
    EXPECT_EQ(cMD5Checksum::CalcFile(cFilename(strPath.c_str()), strDigest), ERR_OPEN_FAILED);
    tUInt8 aRaw[16] = {};
    EXPECT_EQ(cMD5Checksum::CalcFile(cFilename(strPath.c_str()), aRaw), ERR_OPEN_FAILED);
}

TEST_F(MD5ChecksumFile, DigestOfContentEqualsDigestOfBytes)
{
    // Around the 1024-byte read blocks: empty, one short block, exactly two,
    // two and one byte.
    for (tSize nSize : {0u, 100u, 2048u, 2049u})
    {
        SCOPED_TRACE(nSize);
        std::vector<tUInt8> vecContent(nSize);
        for (tSize i = 0; i < nSize; ++i)
        {
            // The bytes run 3, 10, 17 and wrap at 256: index 37 gives 262, stored as 6. As 7 is
            // odd, 256 bytes in a row hold each byte value once, zero and line ends included.
            vecContent[i] = static_cast<tUInt8>(i * 7 + 3);
        }
        const std::string strPath =
            m_oFolder.Write("data" + std::to_string(nSize) + ".bin",
                            std::string(vecContent.begin(), vecContent.end()));

        cMD5Checksum oDirect;
        // For size 0 the vector may return a null pointer, which Update accepts together with
        // length 0.
        ASSERT_TRUE(oDirect.Update(vecContent.data(), static_cast<tUInt32>(nSize)).IsOk());
        tUInt8 aExpected[16] = {};
        ASSERT_TRUE(oDirect.Digest(aExpected).IsOk());

        cString strDigest;
        ASSERT_TRUE(cMD5Checksum::CalcFile(cFilename(strPath.c_str()), strDigest).IsOk());
        EXPECT_EQ(std::string(strDigest.GetPtr()), ToHex(aExpected));
        tUInt8 aRaw[16] = {};
        ASSERT_TRUE(cMD5Checksum::CalcFile(cFilename(strPath.c_str()), aRaw).IsOk());
        EXPECT_EQ(std::memcmp(aRaw, aExpected, 16), 0);
    }
    // The 2049-byte file against an independently known digest.
    cString strDigest;
    // Reads the file left by the loop's last size, so that size and the file name must stay in
    // step with this line. Inside the loop both digests come from the same class, and an error
    // common to both would pass there.
    ASSERT_TRUE(cMD5Checksum::CalcFile(cFilename(m_oFolder.Join("data2049.bin").c_str()), strDigest)
                    .IsOk());
    EXPECT_STREQ(strDigest.GetPtr(), "7ffdbeb92a09dc1df348a5b436c45d59");
}

} // namespace
