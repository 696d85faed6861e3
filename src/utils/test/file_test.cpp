/*
 * Drives cFile and cFileAttributes through their public calls and compares return codes, positions
 * and the resulting bytes on disk. The FileTest cases share one pattern: m_oFolder supplies a path
 * or prepared content, a cFile opens it and acts, and ReadFile then looks at the disk
 * independently of cFile where content matters. Many expectations depend on the calls before them,
 * because reads, writes and seeks move one position through the file; inserting or reordering a
 * call shifts the numbers that follow. Inner blocks end the life of a cFile or of a write limit
 * before the next check. The attribute test works on plain numbers and touches no file.
 */
#include <vexo_util/core/file.h>

#include "result_printer.h"
#include "test_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using vexo_util::cDateTime;
using vexo_util::cFile;
using vexo_util::cFileAttributes;
using vexo_util::cFilename;
using vexo_util::cString;
using vexo_util::tFilePos;

namespace
{

using FileTest = vexo_test::TempFolderTest;
using vexo_test::cFileSizeLimit;
using vexo_test::PathExists;
using vexo_test::ReadFile;

} // namespace

// Runs each mode both as a result code and as an effect on disk, since a refused open must neither
// create a file nor alter an existing one.
TEST_F(FileTest, OpenModes)
{
    struct tCase
    {
        const char* strTitle;
        tUInt32 ui32Mode;
        bool bPreexisting;
        // Raw error code; 0 stands for success and also decides whether IsValid must be true after
        // the open.
        tInt32 nExpectedResult;
        bool bExistsAfter;
        // Compared only when bExistsAfter is set, so the empty text in the rows without a file is
        // just a filler.
        const char* strContentAfter;
    };
    // Rows with OM_Write alone empty an existing file, but OM_Read | OM_Write keeps "old", so the
    // combination behaves like OM_ReadWrite here. OM_Append differs from both: it refuses a
    // missing file instead of creating it.
    const tCase aCases[] = {
        {"no mode", 0, false, ERR_INVALID_FLAGS.error_code, false, ""},
        {"option bits only", cFile::OM_TextMode | cFile::OM_SharedRead, true,
         ERR_INVALID_FLAGS.error_code, true, "old"},
        {"read missing", cFile::OM_Read, false, ERR_OPEN_FAILED.error_code, false, ""},
        {"read existing", cFile::OM_Read, true, 0, true, "old"},
        {"write missing", cFile::OM_Write, false, 0, true, ""},
        {"write existing truncates", cFile::OM_Write, true, 0, true, ""},
        {"append missing", cFile::OM_Append, false, ERR_OPEN_FAILED.error_code, false, ""},
        {"append existing", cFile::OM_Append, true, 0, true, "old"},
        {"read-write missing", cFile::OM_ReadWrite, false, 0, true, ""},
        {"read-write existing keeps", cFile::OM_ReadWrite, true, 0, true, "old"},
        {"read and write creates", cFile::OM_Read | cFile::OM_Write, false, 0, true, ""},
        {"read and write keeps", cFile::OM_Read | cFile::OM_Write, true, 0, true, "old"},
        {"options ignored", cFile::OM_Write | cFile::OM_TextMode | cFile::OM_WriteThrough, true, 0,
         true, ""},
    };
    int nIndex = 0;
    for (const auto& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strTitle);
        // A new name per row keeps the "missing" rows honest: a file left by an earlier row would
        // otherwise already be there.
        const std::string strName = "case" + std::to_string(nIndex++);
        const std::string strPath = m_oFolder.Join(strName);
        if (oCase.bPreexisting)
        {
            m_oFolder.Write(strName, "old");
        }
        cFile oFile;
        const tResult nResult = oFile.Open(strPath.c_str(), oCase.ui32Mode);
        EXPECT_EQ(nResult.GetErrorCode().value, oCase.nExpectedResult);
        EXPECT_EQ(oFile.IsValid(), oCase.nExpectedResult == 0);
        // Also reached after a failed open; closing a file that is not open is allowed, see
        // ClosedFile.
        oFile.Close();
        EXPECT_EQ(PathExists(strPath), oCase.bExistsAfter);
        if (oCase.bExistsAfter)
        {
            EXPECT_EQ(ReadFile(strPath), oCase.strContentAfter);
        }
    }
}

// Checks which direction of transfer each mode permits and where the first transfer lands. The
// blocks build on one another: the two bytes appended in the second are still there when the third
// compares the content.
TEST_F(FileTest, OpenAccessFollowsMode)
{
    const std::string strPath = m_oFolder.Write("data", "0123456789");
    char aBuffer[4] = {};
    {
        // OM_Read wins: the file is read-only even with a write mode.
        cFile oFile;
        ASSERT_EQ(oFile.Open(strPath.c_str(), cFile::OM_Read | cFile::OM_Write), ERR_NOERROR);
        EXPECT_EQ(oFile.Write("xx", 2), -1);
        EXPECT_EQ(oFile.Read(aBuffer, 2), 2);
    }
    {
        cFile oFile;
        ASSERT_EQ(oFile.Open(strPath.c_str(), cFile::OM_Append), ERR_NOERROR);
        // Append starts at the end, behind the ten digits, so "ab" lands at offsets 10 and 11.
        EXPECT_EQ(oFile.GetFilePos(), 10);
        EXPECT_EQ(oFile.Read(aBuffer, 2), -1);
        EXPECT_EQ(oFile.WriteAll("ab", 2), ERR_NOERROR);
    }
    EXPECT_EQ(ReadFile(strPath), "0123456789ab");
    {
        cFile oFile;
        ASSERT_EQ(oFile.Open(strPath.c_str(), cFile::OM_ReadWrite), ERR_NOERROR);
        EXPECT_EQ(oFile.Read(aBuffer, 3), 3);
        EXPECT_EQ(std::string(aBuffer, 3), "012");
        // Reading three bytes left the position at 3, so "XY" replaces "34" and nothing is
        // inserted: the length stays 12.
        EXPECT_EQ(oFile.Write("XY", 2), 2);
    }
    EXPECT_EQ(ReadFile(strPath), "012XY56789ab");

    const std::string strCreated = m_oFolder.Join("created");
    // umask can only be queried by setting it, so the old value is put back at once; otherwise
    // files created later would get wider rights.
    const mode_t nMask = ::umask(0);
    ::umask(nMask);
    {
        cFile oFile;
        ASSERT_EQ(oFile.Open(strCreated.c_str(), cFile::OM_Write), ERR_NOERROR);
    }
    struct stat sStatus;
    ASSERT_EQ(::stat(strCreated.c_str(), &sStatus), 0);
    // The mask 0777 strips the file type bits from st_mode. With a umask of 022, for example, the
    // expected rights are 0664 & ~022 = 0644.
    EXPECT_EQ(sStatus.st_mode & 0777, 0664u & ~nMask);
}

// Collects paths that must not open, then checks how one object behaves across failing and
// succeeding opens. Each refusal must come back as ERR_OPEN_FAILED and leave the object closed.
TEST_F(FileTest, OpenFailures)
{
    struct tCase
    {
        const char* strTitle;
        // Owns its text, unlike the title: Join's results are temporaries, and a bare pointer into
        // one would dangle once the table is built.
        std::string strPath;
        tUInt32 ui32Mode;
    };
    ASSERT_EQ(::mkdir(m_oFolder.Join("dir").c_str(), 0755), 0);
    // Without a partner, opening a pipe would wait for ever.
    ASSERT_EQ(::mkfifo(m_oFolder.Join("pipe").c_str(), 0600), 0);
    // The flag is what makes the first rows fail: /dev/null normally opens for both directions,
    // and the pipe would block rather than report an error.
    const tUInt32 ui32Regular = cFile::OM_RegularFileOnly;
    const tCase aCases[] = {
        {"pipe for reading, regular only", m_oFolder.Join("pipe"), cFile::OM_Read | ui32Regular},
        {"pipe for writing, regular only", m_oFolder.Join("pipe"), cFile::OM_Write | ui32Regular},
        {"device, regular only", "/dev/null", cFile::OM_ReadWrite | ui32Regular},
        {"directory, regular only", m_oFolder.Join("dir"), cFile::OM_Read | ui32Regular},
        {"missing folder", m_oFolder.Join("nowhere/file"), cFile::OM_Write},
        {"empty name", "", cFile::OM_Read},
        // A directory opens for reading on this platform, but is no file.
        {"directory for reading", m_oFolder.Join("dir"), cFile::OM_Read},
        {"directory for writing", m_oFolder.Join("dir"), cFile::OM_Write},
        {"directory read-write", m_oFolder.Join("dir"), cFile::OM_ReadWrite},
    };
    for (const auto& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strTitle);
        cFile oFile;
        EXPECT_EQ(oFile.Open(oCase.strPath.c_str(), oCase.ui32Mode), ERR_OPEN_FAILED);
        EXPECT_FALSE(oFile.IsValid());
        char cByte;
        EXPECT_EQ(oFile.Read(&cByte, 1), -1);
    }

    // A failed open also closes what was open before.
    const std::string strPath = m_oFolder.Write("data", "abc");
    cFile oFile;
    ASSERT_EQ(oFile.Open(strPath.c_str(), cFile::OM_Read), ERR_NOERROR);
    // Reuses the object without closing it first, so the refused open has an earlier descriptor to
    // let go of.
    EXPECT_EQ(oFile.Open(m_oFolder.Join("missing").c_str(), cFile::OM_Read), ERR_OPEN_FAILED);
    EXPECT_FALSE(oFile.IsValid());

    // Backslashes are read as separators.
    const std::string strBackslashed = m_oFolder.Path() + "\\data";
    EXPECT_EQ(oFile.Open(strBackslashed.c_str(), cFile::OM_Read), ERR_NOERROR);

    // A regular file opens as usual.
    ASSERT_EQ(oFile.Open(strPath.c_str(), cFile::OM_Read | ui32Regular), ERR_NOERROR);
    char aBytes[3];
    EXPECT_EQ(oFile.Read(aBytes, 3), 3);
}

// Separates two reasons for refusal: the rights of the file, checked when opening, and the mode of
// an open file, checked when writing.
TEST_F(FileTest, ReadOnlyFileRefusesWrites)
{
    const std::string strPath = m_oFolder.Write("readonly", "content");
    ASSERT_EQ(::chmod(strPath.c_str(), 0444), 0);
    // Root passes over the permission bits and could open the file for writing, so these
    // expectations hold for other users only.
    if (::geteuid() != 0)
    {
        cFile oFile;
        EXPECT_EQ(oFile.Open(strPath.c_str(), cFile::OM_Write), ERR_OPEN_FAILED);
        EXPECT_EQ(oFile.Open(strPath.c_str(), cFile::OM_Append), ERR_OPEN_FAILED);
        EXPECT_EQ(oFile.Open(strPath.c_str(), cFile::OM_ReadWrite), ERR_OPEN_FAILED);
    }

    // This part runs for root too, because the refusal now comes from opening with OM_Read and not
    // from the file's rights. The kinds of call report it differently: -1 from those returning a
    // count, a result code from WriteAll and Truncate.
    cFile oFile;
    ASSERT_EQ(oFile.Open(strPath.c_str(), cFile::OM_Read), ERR_NOERROR);
    EXPECT_EQ(oFile.Write("x", 1), -1);
    EXPECT_EQ(oFile.WriteAll("x", 1), ERR_IO_INCOMPLETE);
    EXPECT_EQ(oFile.Write(cString("text")), -1);
    EXPECT_EQ(oFile.WriteLine("line"), -1);
    EXPECT_EQ(oFile.Truncate(0), ERR_UNEXPECTED);
    EXPECT_EQ(ReadFile(strPath), "content");
}

// Pins what each call answers on an object that was never opened, so callers can rely on an error
// value instead of having to ask IsValid first.
TEST_F(FileTest, ClosedFile)
{
    cFile oFile;
    char aBuffer[4];
    // Starts with text so that the later IsEmpty check proves that a failing ReadLine clears its
    // output.
    cString strLine("stale");
    EXPECT_FALSE(oFile.IsValid());
    EXPECT_EQ(oFile.Read(aBuffer, 1), -1);
    EXPECT_EQ(oFile.ReadAll(aBuffer, 1), ERR_IO_INCOMPLETE);
    EXPECT_EQ(oFile.Write("x", 1), -1);
    EXPECT_EQ(oFile.WriteAll("x", 1), ERR_IO_INCOMPLETE);
    EXPECT_EQ(oFile.WriteLine("x"), -1);
    EXPECT_EQ(oFile.ReadLine(strLine), -1);
    EXPECT_TRUE(strLine.IsEmpty());
    EXPECT_EQ(oFile.Skip(1), -1);
    EXPECT_EQ(oFile.GetFilePos(), -1);
    EXPECT_EQ(oFile.SetFilePos(0, cFile::FP_Begin), -1);
    EXPECT_EQ(oFile.GetSize(), -1);
    // A closed file counts as being at its end, which lets a loop that runs until IsEof stop.
    EXPECT_TRUE(oFile.IsEof());
    EXPECT_EQ(oFile.Truncate(0), ERR_UNEXPECTED);
    // Detach only gives up a borrowed descriptor, and there is none here; Close, by contrast,
    // succeeds with nothing to do.
    EXPECT_EQ(oFile.Detach(), ERR_UNEXPECTED);
    EXPECT_EQ(oFile.Close(), ERR_NOERROR);
}

// Read may deliver fewer bytes than asked and returns the count, while ReadAll treats anything
// less than the full amount as an error.
TEST_F(FileTest, ReadAndReadAll)
{
    const std::string strPath = m_oFolder.Write("data", "0123456789");
    cFile oFile;
    ASSERT_EQ(oFile.Open(strPath.c_str(), cFile::OM_Read), ERR_NOERROR);
    char aBuffer[32] = {};

    // None of these rejected or empty requests may move the position: the read of four bytes
    // further down still has to start at "0".
    EXPECT_EQ(oFile.Read(nullptr, 1), -1);
    EXPECT_EQ(oFile.Read(aBuffer, -1), -1);
    EXPECT_EQ(oFile.Read(aBuffer, 0), 0);
    EXPECT_EQ(oFile.ReadAll(aBuffer, -1), ERR_IO_INCOMPLETE);
    EXPECT_EQ(oFile.ReadAll(aBuffer, 0), ERR_NOERROR);

    EXPECT_EQ(oFile.Read(aBuffer, 4), 4);
    EXPECT_EQ(std::string(aBuffer, 4), "0123");
    EXPECT_EQ(oFile.ReadAll(aBuffer, 3), ERR_NOERROR);
    EXPECT_EQ(std::string(aBuffer, 3), "456");
    // Seven of the ten bytes are consumed, so a request for 32 yields the remaining three.
    EXPECT_EQ(oFile.Read(aBuffer, 32), 3);
    EXPECT_EQ(std::string(aBuffer, 3), "789");
    EXPECT_TRUE(oFile.IsEof());
    // At the end nothing is delivered: -1, not 0.
    EXPECT_EQ(oFile.Read(aBuffer, 1), -1);

    ASSERT_EQ(oFile.SetFilePos(8, cFile::FP_Begin), 8);
    // From offset 8 only two of the five bytes exist.
    EXPECT_EQ(oFile.ReadAll(aBuffer, 5), ERR_IO_INCOMPLETE);
}

// With a read cache, the descriptor can be ahead of what the caller has consumed. The test checks
// that this never shows: positions, sizes and bytes must match those of plain reading.
TEST_F(FileTest, EnabledReadCacheKeepsPositions)
{
    std::string strData;
    for (int i = 0; i < 100; ++i)
    {
        // The alphabet repeats only every 26 bytes, so a piece read from a slightly wrong offset
        // does not match.
        strData += static_cast<char>('A' + i % 26);
    }
    const std::string strPath = m_oFolder.Write("data", strData);
    cFile oFile;
    ASSERT_EQ(oFile.Open(strPath.c_str(), cFile::OM_Read), ERR_NOERROR);
    ASSERT_TRUE(oFile.SetReadCache(16));

    std::string strRead;
    char aBuffer[64];
    // Pieces smaller, equal and larger than the cache, across its refills.
    for (int nSize : {3, 5, 16, 7, 20, 1, 9})
    {
        SCOPED_TRACE(nSize);
        const tFilePos nBefore = oFile.GetFilePos();
        const tInt nGot = oFile.Read(aBuffer, nSize);
        // Only progress is demanded, not the full size, because a read may return less than asked.
        // The comparison after the loop therefore uses the length actually collected.
        ASSERT_GT(nGot, 0);
        strRead.append(aBuffer, static_cast<size_t>(nGot));
        EXPECT_EQ(oFile.GetFilePos(), nBefore + nGot);
        EXPECT_EQ(oFile.GetSize(), 100);
        // Asked again because finding the size must not disturb the reading position.
        EXPECT_EQ(oFile.GetFilePos(), nBefore + nGot);
    }
    EXPECT_EQ(strRead, strData.substr(0, strRead.size()));

    // Positioning discards the cache and counts from the visible position.
    const tFilePos nPos = oFile.GetFilePos();
    EXPECT_EQ(oFile.SetFilePos(2, cFile::FP_Current), nPos + 2);
    ASSERT_EQ(oFile.Read(aBuffer, 1), 1);
    EXPECT_EQ(aBuffer[0], strData[static_cast<size_t>(nPos + 2)]);
    EXPECT_EQ(oFile.SetFilePos(-1, cFile::FP_End), 99);
    // Offset 99 is the last byte, so one of the four requested bytes is delivered.
    ASSERT_EQ(oFile.Read(aBuffer, 4), 1);
    EXPECT_EQ(aBuffer[0], strData[99]);
    // A target before the start of the file is refused.
    EXPECT_EQ(oFile.SetFilePos(-1, cFile::FP_Begin), -1);

    // Replacing the cache keeps the reading position.
    ASSERT_EQ(oFile.SetFilePos(10, cFile::FP_Begin), 10);
    ASSERT_EQ(oFile.Read(aBuffer, 2), 2);
    // Two bytes were consumed from offset 10, but the old cache may hold more. If those were
    // dropped without accounting for them, reading would resume too far on instead of at 12.
    ASSERT_TRUE(oFile.SetReadCache(32));
    EXPECT_EQ(oFile.GetFilePos(), 12);
    ASSERT_EQ(oFile.Read(aBuffer, 2), 2);
    EXPECT_EQ(std::string(aBuffer, 2), strData.substr(12, 2));
    EXPECT_EQ(oFile.FreeReadCache(), ERR_NOERROR);
    EXPECT_EQ(oFile.GetFilePos(), 14);
    ASSERT_EQ(oFile.Read(aBuffer, 2), 2);
    EXPECT_EQ(std::string(aBuffer, 2), strData.substr(14, 2));
}

// ReadLine returns the length of the line without its line end. An empty line gives 0 and the end
// of the file gives -1, so the two can be told apart.
TEST_F(FileTest, ReadLine)
{
    struct tCase
    {
        const char* strTitle;
        std::string strContent;
        std::vector<std::string> vecLines;
        // Results of the calls after the lines, each -1.
    };
    // Carriage returns vanish wherever they stand: "a\rb\r\n\r\r\n" gives "ab" and then an empty
    // line. A final line feed opens no further line, while a last line without one still counts.
    // The long rows put line ends at and around multiples of 512 bytes: 511 letters and a line
    // feed fill exactly 512, so the next line begins at offset 512.
    const tCase aCases[] = {
        {"empty file", "", {}},
        {"mixed line ends", "a\r\n\nbc", {"a", "", "bc"}},
        {"final line feed", "x\n", {"x"}},
        {"carriage returns dropped anywhere", "a\rb\r\n\r\r\n", {"ab", ""}},
        {"long lines",
         std::string(2000, 'y') + "\n" + std::string(511, 'z') + "\n" + std::string(512, 'w') +
             "\n" + std::string(1022, 'v'),
         {std::string(2000, 'y'), std::string(511, 'z'), std::string(512, 'w'),
          std::string(1022, 'v')}},
        {"line feed at cache border",
         std::string(511, 'q') + "\n" + "r\n",
         {std::string(511, 'q'), "r"}},
    };
    int nIndex = 0;
    for (const auto& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strTitle);
        const std::string strPath =
            m_oFolder.Write("lines" + std::to_string(nIndex++), oCase.strContent);
        cFile oFile;
        ASSERT_EQ(oFile.Open(strPath.c_str(), cFile::OM_Read), ERR_NOERROR);
        cString strLine;
        for (const auto& strExpected : oCase.vecLines)
        {
            EXPECT_EQ(oFile.ReadLine(strLine), static_cast<tInt>(strExpected.size()));
            EXPECT_EQ(std::string(strLine.GetPtr()), strExpected);
        }
        EXPECT_EQ(oFile.ReadLine(strLine), -1);
        EXPECT_TRUE(strLine.IsEmpty());
        // Repeated to show that the end is a lasting state and that the first -1 did not reset
        // anything.
        EXPECT_EQ(oFile.ReadLine(strLine), -1);
    }
}

// Mixes line reading with the other calls, which must all see the position behind the last line
// and not behind the bytes read ahead.
TEST_F(FileTest, ReadLineThenPositionAndRead)
{
    const std::string strPath = m_oFolder.Write("data", "first\r\nsecond\nthird");
    cFile oFile;
    ASSERT_EQ(oFile.Open(strPath.c_str(), cFile::OM_Read), ERR_NOERROR);
    cString strLine;
    ASSERT_EQ(oFile.ReadLine(strLine), 5);
    // The line has five characters, but its carriage return and line feed are consumed as well: 5
    // + 2 = 7.
    EXPECT_EQ(oFile.GetFilePos(), 7);
    EXPECT_EQ(oFile.GetSize(), 19);
    EXPECT_EQ(oFile.GetFilePos(), 7);
    EXPECT_FALSE(oFile.IsEof());
    char aBuffer[16];
    ASSERT_EQ(oFile.Read(aBuffer, 6), 6);
    EXPECT_EQ(std::string(aBuffer, 6), "second");
    // Read stopped right behind "second"; without stepping over the line feed, ReadLine would
    // return an empty line instead of "third".
    EXPECT_EQ(oFile.Skip(1), 1);
    ASSERT_EQ(oFile.ReadLine(strLine), 5);
    EXPECT_STREQ(strLine.GetPtr(), "third");
    EXPECT_TRUE(oFile.IsEof());
}

TEST_F(FileTest, Skip)
{
    const std::string strPath = m_oFolder.Write("data", "line\nrest of the file");
    cFile oFile;
    ASSERT_EQ(oFile.Open(strPath.c_str(), cFile::OM_Read), ERR_NOERROR);
    EXPECT_EQ(oFile.Skip(-1), -1);
    EXPECT_EQ(oFile.Skip(0), 0);
    cString strLine;
    ASSERT_EQ(oFile.ReadLine(strLine), 4);
    // Consumes the cached bytes first, then seeks.
    EXPECT_EQ(oFile.Skip(5), 5);
    char aBuffer[8];
    ASSERT_EQ(oFile.Read(aBuffer, 3), 3);
    EXPECT_EQ(std::string(aBuffer, 3), "of ");
    // The full count is returned although the file has only 21 bytes: skipping may go past the
    // end, and only the next read notices it.
    EXPECT_EQ(oFile.Skip(1000), 1000);
    EXPECT_TRUE(oFile.IsEof());
    EXPECT_EQ(oFile.Read(aBuffer, 1), -1);
}

// Checks the counts returned by the writing calls against the bytes that really arrive.
TEST_F(FileTest, WriteAndWriteLine)
{
    const std::string strPath = m_oFolder.Join("out");
    {
        cFile oFile;
        ASSERT_EQ(oFile.Open(strPath.c_str(), cFile::OM_Write), ERR_NOERROR);
        EXPECT_EQ(oFile.Write(nullptr, 1), -1);
        // A null pointer is accepted when there is nothing to write, but not with a positive
        // length.
        EXPECT_EQ(oFile.Write(nullptr, 0), 0);
        EXPECT_EQ(oFile.Write("x", -1), -1);
        EXPECT_EQ(oFile.WriteAll("x", -1), ERR_IO_INCOMPLETE);
        // The count includes the carriage return and line feed that WriteLine adds, so "abc" gives
        // 5 and an empty line gives 2.
        EXPECT_EQ(oFile.WriteLine("abc"), 5);
        EXPECT_EQ(oFile.WriteLine(""), 2);
        EXPECT_EQ(oFile.Write(cString("tail")), 4);
        EXPECT_EQ(oFile.Write(cString()), 0);
        EXPECT_EQ(oFile.Write("!", 1), 1);
        // 5 + 2 + 4 + 0 + 1 = 12; the rejected calls above contributed nothing.
        EXPECT_EQ(oFile.GetSize(), 12);
    }
    EXPECT_EQ(ReadFile(strPath), "abc\r\n\r\ntail!");
}

// Uses a file size limit to make the system accept just a part of the data, as on a full disk, and
// checks that the writing calls report this as failure.
TEST_F(FileTest, ShortWritesAreNeverSuccess)
{
    const std::string strPath = m_oFolder.Join("limited");
    cFile oFile;
    ASSERT_EQ(oFile.Open(strPath.c_str(), cFile::OM_Write), ERR_NOERROR);
    const std::string strLong(40, 'l');
    {
        // The limit holds for the whole process, so it is confined to a block. It also ignores
        // SIGXFSZ meanwhile, whose default action would end the test program instead of letting
        // the write fail.
        cFileSizeLimit oLimit(16);
        ASSERT_TRUE(oLimit.IsActive());
        // The system takes the first 16 bytes and then nothing more.
        EXPECT_EQ(oFile.WriteLine(strLong.c_str()), -1);
        EXPECT_EQ(oFile.WriteAll("more", 4), ERR_IO_INCOMPLETE);
        EXPECT_EQ(oFile.Write(cString("more")), -1);
        // Even an empty line needs two bytes for its line end, and the file already stands at its
        // limit.
        EXPECT_EQ(oFile.WriteLine(""), -1);
    }
    // Going back to offset 10 leaves room for six bytes below the limit of 16, just enough for
    // "abcd" with its line end.
    ASSERT_EQ(oFile.SetFilePos(10, cFile::FP_Begin), 10);
    {
        cFileSizeLimit oLimit(16);
        ASSERT_TRUE(oLimit.IsActive());
        // A line that fits exactly is written whole.
        EXPECT_EQ(oFile.WriteLine("abcd"), 6);
        EXPECT_EQ(oFile.WriteLine("x"), -1);
    }
    oFile.Close();
    EXPECT_EQ(ReadFile(strPath), std::string(10, 'l') + "abcd\r\n");
}

// ReadLine reads ahead, so a write must first return to the position the caller sees. Otherwise
// "XX" would land behind the bytes already cached.
TEST_F(FileTest, WriteAfterReadLineLandsAtReadingPosition)
{
    const std::string strPath = m_oFolder.Write("data", "line1\nline2\n");
    {
        cFile oFile;
        ASSERT_EQ(oFile.Open(strPath.c_str(), cFile::OM_ReadWrite), ERR_NOERROR);
        cString strLine;
        ASSERT_EQ(oFile.ReadLine(strLine), 5);
        EXPECT_EQ(oFile.Write("XX", 2), 2);
        // The first line ends at offset 6, and two bytes were written there. The following
        // ReadLine must fetch from 8 and not serve old cached bytes, hence "ne2".
        EXPECT_EQ(oFile.GetFilePos(), 8);
        ASSERT_EQ(oFile.ReadLine(strLine), 3);
        EXPECT_STREQ(strLine.GetPtr(), "ne2");
    }
    EXPECT_EQ(ReadFile(strPath), "line1\nXXne2\n");
}

// Cuts the file and then lengthens it again; the bytes lost by the cut must not come back.
TEST_F(FileTest, Truncate)
{
    const std::string strPath = m_oFolder.Write("data", "0123456789");
    cFile oFile;
    ASSERT_EQ(oFile.Open(strPath.c_str(), cFile::OM_ReadWrite), ERR_NOERROR);
    EXPECT_EQ(oFile.Truncate(4), ERR_NOERROR);
    EXPECT_EQ(oFile.GetSize(), 4);
    EXPECT_EQ(oFile.Truncate(6), ERR_NOERROR);
    EXPECT_EQ(oFile.GetSize(), 6);
    EXPECT_EQ(oFile.Truncate(-1), ERR_UNEXPECTED);
    oFile.Close();
    // The explicit length is needed because the text contains null bytes: growing from 4 to 6
    // fills the gap with zeros.
    EXPECT_EQ(ReadFile(strPath), std::string("0123\0\0", 6));
}

// An attached cFile uses the descriptor of another one without owning it. Both share one position,
// so the bytes "ab", "cd" and "ef" are handed out in turn no matter which object reads.
TEST_F(FileTest, AttachBorrowsTheDescriptor)
{
    const std::string strPath = m_oFolder.Write("data", "abcdef\nline");
    cFile oOwner;
    ASSERT_EQ(oOwner.Open(strPath.c_str(), cFile::OM_Read), ERR_NOERROR);
    // The owner has nothing borrowed to give up; the refusal must leave it open.
    EXPECT_EQ(oOwner.Detach(), ERR_UNEXPECTED);
    EXPECT_TRUE(oOwner.IsValid());
    char aBuffer[4];
    {
        cFile oBorrower;
        EXPECT_EQ(oBorrower.Attach(oOwner), ERR_NOERROR);
        EXPECT_TRUE(oBorrower.IsValid());
        ASSERT_EQ(oBorrower.Read(aBuffer, 2), 2);
        EXPECT_EQ(std::string(aBuffer, 2), "ab");
        // No read cache on a borrowed descriptor.
        cString strLine;
        EXPECT_EQ(oBorrower.ReadLine(strLine), -1);
        EXPECT_EQ(oBorrower.Close(), ERR_NOERROR);
        EXPECT_FALSE(oBorrower.IsValid());
        // Attached again so that the end of the block tests the destructor, after Close has been
        // tested explicitly.
        EXPECT_EQ(oBorrower.Attach(oOwner), ERR_NOERROR);
        // The destructor leaves it open too.
    }
    // Getting "cd" proves two things: the descriptor survived the borrower, and the refused
    // ReadLine consumed nothing.
    ASSERT_EQ(oOwner.Read(aBuffer, 2), 2);
    EXPECT_EQ(std::string(aBuffer, 2), "cd");

    cFile oBorrower;
    ASSERT_EQ(oBorrower.Attach(oOwner), ERR_NOERROR);
    // Succeeds here, unlike on the owner, and leaves the descriptor open for the read below.
    EXPECT_EQ(oBorrower.Detach(), ERR_NOERROR);
    EXPECT_FALSE(oBorrower.IsValid());
    ASSERT_EQ(oOwner.Read(aBuffer, 2), 2);
    EXPECT_EQ(std::string(aBuffer, 2), "ef");

    // Attaching a file to itself leaves it closed, not dangling.
    cFile oSelf;
    ASSERT_EQ(oSelf.Open(strPath.c_str(), cFile::OM_Read), ERR_NOERROR);
    // Reports success all the same, so only IsValid tells that nothing is open any more.
    EXPECT_EQ(oSelf.Attach(oSelf), ERR_NOERROR);
    EXPECT_FALSE(oSelf.IsValid());
}

// Sets known times on a file and reads them back. GetTimeChange delivers the modification time,
// and GetTimeCreation the time of the last status change.
TEST_F(FileTest, FileTimes)
{
    const std::string strPath = m_oFolder.Write("timed", "x");
    struct tm sAccess = {};
    sAccess.tm_year = 2019 - 1900;
    // struct tm counts months from 0 and years from 1900, so 11 is December and comes back as 12.
    sAccess.tm_mon = 11;
    sAccess.tm_mday = 24;
    sAccess.tm_hour = 18;
    sAccess.tm_min = 30;
    sAccess.tm_sec = 5;
    // A negative value lets mktime find out whether daylight saving time applies, so the hour
    // reads back unchanged in local time.
    sAccess.tm_isdst = -1;
    struct tm sModified = {};
    sModified.tm_year = 2021 - 1900;
    sModified.tm_mon = 2;
    sModified.tm_mday = 4;
    sModified.tm_hour = 5;
    sModified.tm_min = 6;
    sModified.tm_sec = 7;
    sModified.tm_isdst = -1;
    // The first entry is the access time, the second the modification time. The two dates differ
    // in every component, so a mix-up cannot pass; the zeroed nanoseconds explain the 0 expected
    // from Microseconds.
    struct timespec aTimes[2] = {};
    aTimes[0].tv_sec = std::mktime(&sAccess);
    aTimes[1].tv_sec = std::mktime(&sModified);
    ASSERT_EQ(::utimensat(AT_FDCWD, strPath.c_str(), aTimes, 0), 0);

    cDateTime oTime;
    ASSERT_EQ(cFile::GetTimeChange(cFilename(strPath.c_str()), oTime), ERR_NOERROR);
    EXPECT_EQ(oTime.GetYear(), 2021);
    EXPECT_EQ(oTime.GetMonth(), 3);
    EXPECT_EQ(oTime.GetDay(), 4);
    EXPECT_EQ(oTime.GetHour(), 5);
    EXPECT_EQ(oTime.GetMinute(), 6);
    EXPECT_EQ(oTime.GetSecond(), 7);
    EXPECT_EQ(oTime.Microseconds(), 0);

    // Backslashes are read as separators.
    const std::string strBackslashed = m_oFolder.Path() + "\\timed";
    ASSERT_EQ(cFile::GetTimeAccess(cFilename(strBackslashed.c_str()), oTime), ERR_NOERROR);
    EXPECT_EQ(oTime.GetYear(), 2019);
    EXPECT_EQ(oTime.GetMonth(), 12);
    EXPECT_EQ(oTime.GetDay(), 24);
    EXPECT_EQ(oTime.GetHour(), 18);
    EXPECT_EQ(oTime.GetMinute(), 30);
    EXPECT_EQ(oTime.GetSecond(), 5);

    // The status changed just now, when the times were set.
    ASSERT_EQ(cFile::GetTimeCreation(cFilename(strPath.c_str()), oTime), ERR_NOERROR);
    const cDateTime oNow = cDateTime::GetCurrentDateTime();
    EXPECT_LE(oTime.ToTimeStamp(), oNow.ToTimeStamp());
    // Time stamps count microseconds, so the tolerance is one hour. The LL suffix matters:
    // 3,600,000,000 does not fit into a 32-bit int.
    EXPECT_GE(oTime.ToTimeStamp(), oNow.ToTimeStamp() - 3600LL * 1000000LL);

    using tGetter = tResult (*)(cFilename, cDateTime&);
    // The getters share one signature, which allows the same error checks for each: an empty name
    // is a bad argument, a missing file an unknown error.
    for (tGetter pGetter : {&cFile::GetTimeAccess, &cFile::GetTimeCreation, &cFile::GetTimeChange})
    {
        EXPECT_EQ(pGetter(cFilename(), oTime), ERR_INVALID_ARG);
        EXPECT_EQ(pGetter(cFilename(m_oFolder.Join("missing").c_str()), oTime), ERR_UNKNOWN);
    }
}

// Bits 0 to 11 of the word map, in order, to the flags listed after the valid one. Bit 3, for
// example, is 0x8 and sets the device flag.
TEST(FileAttributesTest, UnpacksTheAttributeWord)
{
    struct tCase
    {
        tUInt32 ui32Word;
        bool bSet;
        // valid, read-only, directory, 2, device, 4, 5, 6, 7, link, pipe,
        // block device, character device
        std::vector<bool> vecExpected;
    };
    // A word with all bits set means "no attributes": Set returns false and every flag stays off.
    // Zero, in contrast, is valid with no flag set, and bits above the twelfth are ignored, as
    // 0xFFFFF000 shows.
    const tCase aCases[] = {
        {0xFFFFFFFF, false, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {0, true, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {3, true, {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {0x8, true, {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {0x100, true, {1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
        {0x200, true, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
        {0x400, true, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
        {0x800, true, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {0xFFF, true, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {0xFFFFF000, true, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& oCase : aCases)
    {
        SCOPED_TRACE(oCase.ui32Word);
        // The order here must match that of vecExpected, because the vectors are compared position
        // by position.
        const auto Fields = [](const cFileAttributes& o)
        {
            return std::vector<bool>{o.m_bValid,          o.m_bReadOnly,   o.m_bDirectory,
                                     o.m_bAttribute2,     o.m_bDevice,     o.m_bAttribute4,
                                     o.m_bAttribute5,     o.m_bAttribute6, o.m_bAttribute7,
                                     o.m_bSymbolicLink,   o.m_bPipe,       o.m_bBlockDevice,
                                     o.m_bCharacterDevice};
        };
        const cFileAttributes oConstructed(oCase.ui32Word);
        EXPECT_EQ(Fields(oConstructed), oCase.vecExpected);
        // Starts with every flag on, so that Set has to clear flags as well as set them.
        cFileAttributes oSet(0xFFF);
        EXPECT_EQ(oSet.Set(oCase.ui32Word), oCase.bSet);
        EXPECT_EQ(Fields(oSet), oCase.vecExpected);
    }

    // Init must bring a fully set object back to the invalid state that a default-constructed one
    // starts in.
    cFileAttributes oAll(0xFFF);
    oAll.Init();
    EXPECT_FALSE(oAll.m_bValid);
    EXPECT_FALSE(oAll.m_bCharacterDevice);
    EXPECT_FALSE(cFileAttributes().m_bValid);
}
