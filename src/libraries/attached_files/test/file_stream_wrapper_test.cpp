// The stream over a byte range of a file: what it exposes, where seeks land
// (clamped to the range at both ends), how much reads deliver, and where
// writes go.
#include "attached_files_test_support.h"

#include <vexoattachedfiles/file_stream_wrapper.h>

#include <vexo_dava/enable_object_ptr_from_this.h>
#include <vexo_util/core/file.h>

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace
{

using attached_files::ant::cFileStreamWrapper;
using vexo::dava::ant::IStream;
using namespace attached_files_test;

// The byte at each offset has the offset as its value, 0 to 199, so the content of a read tells
// where it took place. The range of 10 bytes from 100 used below holds the values 100 to 109.
class FileStreamWrapper : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < 200; ++i)
        {
            m_strBytes.push_back(static_cast<char>(i));
        }
        m_oDir.Write("bytes.bin", m_strBytes);
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can rely on
        // an open file.
        ASSERT_EQ(m_oFile.Open((m_oDir / "bytes.bin").c_str(), vexo_util::cFile::OM_Read), ERR_NOERROR);
    }

    cTempDir m_oDir;
    std::string m_strBytes;
    // Opened for reading only, which the last test relies on. Being declared after m_oDir, it is
    // destroyed before it.
    vexo_util::cFile m_oFile;
};

TEST_F(FileStreamWrapper, ExposesTheThreeStreamInterfaces)
{
    auto pStream = vexo::dava::ant::make_object_ptr<cFileStreamWrapper>(m_oFile, 100, 10);
    ASSERT_TRUE(pStream);
    for (const char* strIid : {"stream.ant.dava.vexo.iid", "output_stream.ant.dava.vexo.iid",
                               "input_stream.ant.dava.vexo.iid", "object.ant.dava.vexo.iid"})
    {
        SCOPED_TRACE(strIid);
        // Cleared in each round, so a pointer from the previous interface cannot satisfy the
        // check.
        tVoid* pInterface = nullptr;
        IStream* pAsStream = pStream.Get();
        EXPECT_EQ(static_cast<vexo::dava::ant::IInputStream*>(pAsStream)->GetInterface(strIid, pInterface),
                  ERR_NOERROR);
        EXPECT_NE(pInterface, nullptr);
    }
}

TEST_F(FileStreamWrapper, ReadsStayInsideTheRange)
{
    cFileStreamWrapper oStream(m_oFile, 100, 10);
    std::vector<char> vecBuffer(64);
    tSize szRead = 0;
    ASSERT_EQ(oStream.Read(vecBuffer.data(), 4, &szRead), ERR_NOERROR);
    EXPECT_EQ(std::string(vecBuffer.data(), szRead), m_strBytes.substr(100, 4));
    // 64 bytes are asked for and 6 are left of the 10, so the read is short but succeeds, even
    // though the file itself goes on to offset 200.
    ASSERT_EQ(oStream.Read(vecBuffer.data(), vecBuffer.size(), &szRead), ERR_NOERROR);
    EXPECT_EQ(std::string(vecBuffer.data(), szRead), m_strBytes.substr(104, 6));
    // at the end: 0 bytes, and all-or-nothing reads fail
    ASSERT_EQ(oStream.Read(vecBuffer.data(), vecBuffer.size(), &szRead), ERR_NOERROR);
    EXPECT_EQ(szRead, 0u);
    // Without a place for the count a short read could not be noticed, so it fails instead of
    // returning fewer bytes.
    EXPECT_EQ(oStream.Read(vecBuffer.data(), 1, nullptr), ERR_IO_INCOMPLETE);
    ASSERT_EQ(oStream.Reset(), ERR_NOERROR);
    // All ten bytes have to be there again for this read to succeed, which shows that Reset went
    // to the start of the range.
    EXPECT_EQ(oStream.Read(vecBuffer.data(), 10, nullptr), ERR_NOERROR);
}

TEST_F(FileStreamWrapper, SeeksLandInsideTheRange)
{
    constexpr tInt64 nMax = std::numeric_limits<tInt64>::max();
    constexpr tInt64 nMin = std::numeric_limits<tInt64>::min();
    // nFrom and nPosition are positions in the file, not in the range; nOffset counts from the
    // origin. After a failed seek nPosition is the old position.
    struct tCase
    {
        tInt64 nFrom;
        tInt64 nOffset;
        IStream::tSeekOrigin eOrigin;
        tResult oResult;
        tInt64 nPosition;
    };
    // Offsets are added to 100 for SO_Begin and to the position for SO_Current, but subtracted
    // from 110 for SO_End. Targets outside the range are clamped, while those before the file's
    // start fail. From the beginning, -100 gives 0 and lands at 100, but -101 gives -1 and is
    // refused. From the end, 3 gives 107, -22 gives 132 and lands at 110, and 20 gives 90 and
    // lands at 100.
    const std::vector<tCase> vecCases = {
        {100, 4, IStream::SO_Begin, ERR_NOERROR, 104},
        {100, 10, IStream::SO_Begin, ERR_NOERROR, 110},
        {100, 11, IStream::SO_Begin, ERR_NOERROR, 110},
        {100, nMax, IStream::SO_Begin, ERR_NOERROR, 110},
        {104, -5, IStream::SO_Begin, ERR_NOERROR, 100},
        {104, -100, IStream::SO_Begin, ERR_NOERROR, 100},
        {104, -101, IStream::SO_Begin, ERR_INVALID_ADDRESS, 104},
        {104, nMin, IStream::SO_Begin, ERR_INVALID_ADDRESS, 104},
        {100, 0, IStream::SO_End, ERR_NOERROR, 110},
        {100, 3, IStream::SO_End, ERR_NOERROR, 107},
        // libarchive's offsets from the end are negative
        {100, -22, IStream::SO_End, ERR_NOERROR, 110},
        {100, nMin, IStream::SO_End, ERR_NOERROR, 110},
        {100, 20, IStream::SO_End, ERR_NOERROR, 100},
        {100, nMax, IStream::SO_End, ERR_INVALID_ADDRESS, 100},
        {104, 2, IStream::SO_Current, ERR_NOERROR, 106},
        {104, 100, IStream::SO_Current, ERR_NOERROR, 110},
        {104, nMax, IStream::SO_Current, ERR_NOERROR, 110},
        {104, -50, IStream::SO_Current, ERR_NOERROR, 100},
        {104, nMin, IStream::SO_Current, ERR_INVALID_ADDRESS, 104},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(::testing::Message() << "from " << sCase.nFrom << " by " << sCase.nOffset << " origin "
                                          << sCase.eOrigin);
        cFileStreamWrapper oStream(m_oFile, 100, 10);
        // Seek takes offsets within the range, so a start at 104 is a seek by 4.
        ASSERT_EQ(oStream.Seek(sCase.nFrom - 100, IStream::SO_Begin, nullptr), ERR_NOERROR);
        // No seek can land at -1, so an output left untouched by a successful call would show.
        vexo_util::tFilePos nPosition = -1;
        const tResult oResult = oStream.Seek(sCase.nOffset, sCase.eOrigin, &nPosition);
        EXPECT_EQ(oResult.GetErrorCode().value, sCase.oResult.GetErrorCode().value);
        if (sCase.oResult.IsOk())
        {
            EXPECT_EQ(nPosition, sCase.nPosition);
        }
        // reads go on from where the seek landed, up to the range's end
        std::vector<char> vecBuffer(64);
        tSize szRead = 0;
        // This also runs after refused seeks, where it proves that the position did not move.
        ASSERT_EQ(oStream.Read(vecBuffer.data(), vecBuffer.size(), &szRead), ERR_NOERROR);
        // From 104 the read has to deliver the 6 bytes up to 109; from 110 it delivers none and
        // still succeeds.
        EXPECT_EQ(std::string(vecBuffer.data(), szRead),
                  m_strBytes.substr(static_cast<size_t>(sCase.nPosition), static_cast<size_t>(110 - sCase.nPosition)));
    }
}

TEST_F(FileStreamWrapper, WritesGoToTheFilesPositionWhateverTheRange)
{
    vexo_util::cFile oOut;
    ASSERT_EQ(oOut.Open((m_oDir / "out.bin").c_str(), vexo_util::cFile::OM_Write), ERR_NOERROR);
    // A range of no bytes would let nothing be read, yet it does not limit writes.
    cFileStreamWrapper oStream(oOut, 0, 0);
    tSize szWritten = 0;
    ASSERT_EQ(oStream.Write("abcdef", 6, &szWritten), ERR_NOERROR);
    EXPECT_EQ(szWritten, 6u);
    // The count may be left out for writes too. These two bytes have to follow the first six,
    // since the file's position moves on with each write.
    ASSERT_EQ(oStream.Write("gh", 2, nullptr), ERR_NOERROR);
    EXPECT_EQ(oStream.Flush(), ERR_NOERROR);
    // The file is closed before it is read back by name, so nothing can still be waiting in a
    // buffer.
    oOut.Close();
    EXPECT_EQ(ReadFile(m_oDir / "out.bin"), "abcdefgh");
    // a file opened for reading refuses
    cFileStreamWrapper oReading(m_oFile, 0, 0);
    EXPECT_EQ(oReading.Write("x", 1, &szWritten), ERR_IO_INCOMPLETE);
}

} // namespace
