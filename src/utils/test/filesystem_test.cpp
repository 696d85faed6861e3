/*
 * Runs the file system functions against real files, directories, links and pipes and compares
 * result codes, contents and modes with what is then found on disk. Tests on the FileSystemTest
 * fixture prepare their entries through m_oFolder, call cFileSystem, and look at the outcome
 * through m_oFolder again or through system calls. FolderCopyTest adds a source tree and a check
 * for its copies. Failure cases matter as much as successes here, since several check that a
 * refused or broken operation leaves the source intact. Relative names in the tests rely on the
 * test folder being the working directory.
 */
#include <vexo_util/core/filesystem.h>

#include "result_printer.h"
#include "string_list_helpers.h"
#include "test_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

using vexo_test::ToVector;
using vexo_util::cDateTime;
using vexo_util::cFile;
using vexo_util::cFilename;
using vexo_util::cFileSystem;
using vexo_util::cString;
using vexo_util::cStringList;

namespace
{

using FileSystemTest = vexo_test::WorkingFolderTest;
using vexo_test::cFileSizeLimit;

// Position n holds the letter 'a' + n % 26, so position 27 is 'b'. As 4096 is no multiple of 26, a
// block of that size that is lost or written twice shifts the letters and shows up in a
// comparison. There are no zero bytes, so the text can be passed as a C string.
std::string Pattern(size_t nSize)
{
    std::string strText(nSize, '\0');
    for (size_t nPos = 0; nPos < nSize; ++nPos)
    {
        strText[nPos] = static_cast<char>('a' + nPos % 26);
    }
    return strText;
}

} // namespace

// Path queries

TEST_F(FileSystemTest, AttributesTellKindsApart)
{
    m_oFolder.Write("file", "x");
    m_oFolder.MakeDir("dir");
    ASSERT_EQ(::mkfifo(m_oFolder.Join("fifo").c_str(), 0644), 0);
    m_oFolder.MakeLink(m_oFolder.Join("dir"), "dir_link");
    // Links are judged by what they lead to, so a link without a target must look like a path that
    // does not exist.
    m_oFolder.MakeLink(m_oFolder.Join("missing"), "broken_link");

    struct tCase
    {
        std::string strPath;
        tUInt32 ui32Attributes;
        bool bExists;
        bool bIsFile;
        bool bIsDirectory;
    };
    // IsFile means "exists and is no directory", which is why the pipe and the device count as
    // files. An ordinary file has the attributes 0, so 0 is a valid answer and only 0xFFFFFFFF
    // stands for failure.
    const tCase aCases[] = {
        {m_oFolder.Join("missing"), 0xFFFFFFFF, false, false, false},
        {m_oFolder.Join("file"), 0x0, true, true, false},
        {m_oFolder.Join("dir"), 0x2, true, false, true},
        {m_oFolder.Join("fifo"), 0x208, true, true, false},
        {m_oFolder.Join("dir_link"), 0x2, true, false, true},
        {m_oFolder.Join("broken_link"), 0xFFFFFFFF, false, false, false},
        {"/dev/null", 0x808, true, true, false},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strPath);
        EXPECT_EQ(cFileSystem::GetFileAttrib(oCase.strPath.c_str()), oCase.ui32Attributes);
        EXPECT_EQ(cFileSystem::Exists(oCase.strPath.c_str()), oCase.bExists);
        EXPECT_EQ(cFileSystem::IsFile(oCase.strPath.c_str()), oCase.bIsFile);
        EXPECT_EQ(cFileSystem::IsDirectory(oCase.strPath.c_str()), oCase.bIsDirectory);
        // The failure value has the read-only bit 0x1 set too, so IsReadOnly must rule out failure
        // before it looks at that bit. Otherwise the missing path would be read-only.
        EXPECT_FALSE(cFileSystem::IsReadOnly(oCase.strPath.c_str()));
    }
}

TEST_F(FileSystemTest, ReadOnlyBitForFilesTheProcessMayNotWrite)
{
    // The bit tells whether this process may write, not just what the mode says, so root would not
    // see it for mode 0444.
    if (::geteuid() == 0)
    {
        GTEST_SKIP() << "root may write every file";
    }
    m_oFolder.Write("ro", "x");
    ASSERT_EQ(::chmod(m_oFolder.Join("ro").c_str(), 0444), 0);
    EXPECT_EQ(cFileSystem::GetFileAttrib(m_oFolder.Join("ro").c_str()), 0x1u);
    EXPECT_TRUE(cFileSystem::IsReadOnly(m_oFolder.Join("ro").c_str()));
}

TEST_F(FileSystemTest, FileSizeOfFilesAndMissingPaths)
{
    m_oFolder.Write("five", "12345");
    m_oFolder.Write("empty", "");
    EXPECT_EQ(cFileSystem::GetFileSize(m_oFolder.Join("five").c_str()), 5);
    EXPECT_EQ(cFileSystem::GetFileSize(m_oFolder.Join("empty").c_str()), 0);
    // Failure is -1, which keeps a missing file apart from an empty one with size 0.
    EXPECT_EQ(cFileSystem::GetFileSize(m_oFolder.Join("missing").c_str()), -1);
}

TEST_F(FileSystemTest, PermissionFlagsMirrorTheMode)
{
    m_oFolder.Write("f", "x");
    struct tCase
    {
        unsigned nMode;
        tUInt32 ui32Flags;
    };
    // The flags write the octal digits of the mode as hexadecimal digits: mode 0640 is 416, and
    // its flags 0x640 are 1600. Passing a mode where flags are expected therefore sets other
    // permissions. The fourth digit, with set-user-ID, set-group-ID and sticky bit, is carried the
    // same way.
    const tCase aCases[] = {{0640, 0x640}, {04755, 0x4755}, {02710, 0x2710}, {01777, 0x1777}, {0, 0x0}};
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.nMode);
        ASSERT_EQ(::chmod(m_oFolder.Join("f").c_str(), oCase.nMode), 0);
        EXPECT_EQ(cFileSystem::GetFilePermissions(m_oFolder.Join("f").c_str()), oCase.ui32Flags);
        // The mode is moved away from the expected one first, so that the check below sees the
        // work of SetFilePermissions and not that of the earlier chmod.
        ASSERT_EQ(::chmod(m_oFolder.Join("f").c_str(), 0600), 0);
        EXPECT_EQ(cFileSystem::SetFilePermissions(m_oFolder.Join("f").c_str(), oCase.ui32Flags),
                  ERR_NOERROR);
        EXPECT_EQ(m_oFolder.ModeOf("f"), oCase.nMode);
    }

    // Bits outside the table are dropped, not carried into the mode.
    EXPECT_EQ(cFileSystem::SetFilePermissions(m_oFolder.Join("f").c_str(),
                                              0xFFFF8000u | 0x8888u | 0x644u),
              ERR_NOERROR);
    // An octal digit has no room for the 8 of a hexadecimal one. The low digits passed in are
    // 0x8ECC, and dropping each 8 leaves 0x0644.
    EXPECT_EQ(m_oFolder.ModeOf("f"), 0644u);

    // The failure value has every bit set, so callers must test for it before they treat the
    // result as flags.
    EXPECT_EQ(cFileSystem::GetFilePermissions(m_oFolder.Join("missing").c_str()), 0xFFFFFFFFu);
    EXPECT_EQ(cFileSystem::SetFilePermissions(m_oFolder.Join("missing").c_str(), 0x644),
              ERR_FAILED);
}

TEST_F(FileSystemTest, SetReadOnlyTogglesWriteFlags)
{
    m_oFolder.Write("f", "x");
    struct tCase
    {
        unsigned nBefore;
        bool bReadOnly;
        unsigned nAfter;
    };
    // Setting read-only clears the write permission of owner, group and others, but lifting it
    // gives write permission back to the owner alone. The two do not undo each other: 0664 becomes
    // 0444 and from there 0644.
    const tCase aCases[] = {{0444, false, 0644}, {0664, true, 0444}, {0777, true, 0555}, {0400, false, 0600}};
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.nBefore);
        ASSERT_EQ(::chmod(m_oFolder.Join("f").c_str(), oCase.nBefore), 0);
        EXPECT_EQ(cFileSystem::SetReadOnly(m_oFolder.Join("f").c_str(), oCase.bReadOnly),
                  ERR_NOERROR);
        EXPECT_EQ(m_oFolder.ModeOf("f"), oCase.nAfter);
    }
    // Success is reported for a missing file as well, so the result does not prove that anything
    // was changed.
    EXPECT_EQ(cFileSystem::SetReadOnly(m_oFolder.Join("missing").c_str(), true), ERR_NOERROR);
}

TEST_F(FileSystemTest, FileTimesOfAFile)
{
    m_oFolder.Write("f", "x");
    // The current time is taken after the file was written, so the year of the file cannot be the
    // later one.
    const cDateTime oNow = cDateTime::GetCurrentDateTime();
    cDateTime oTime;
    ASSERT_EQ(cFileSystem::GetTimeChange(m_oFolder.Join("f").c_str(), oTime), ERR_NOERROR);
    // Within a year boundary the test could straddle it.
    EXPECT_LE(oTime.GetYear(), oNow.GetYear());
    // One year less is accepted for a run in which the file is written just before midnight on New
    // Year's Eve and the clock is read just after.
    EXPECT_GE(oTime.GetYear(), oNow.GetYear() - 1);
    EXPECT_EQ(cFileSystem::GetTimeAccess(m_oFolder.Join("f").c_str(), oTime), ERR_NOERROR);
    EXPECT_EQ(cFileSystem::GetTimeCreation(m_oFolder.Join("f").c_str(), oTime), ERR_NOERROR);
    EXPECT_EQ(cFileSystem::GetTimeChange(m_oFolder.Join("missing").c_str(), oTime), ERR_UNKNOWN);
    // An empty name is refused as an argument, while a path that does not exist gives ERR_UNKNOWN.
    EXPECT_EQ(cFileSystem::GetTimeAccess(cFilename(), oTime), ERR_INVALID_ARG);
}

// Changes to single paths

TEST_F(FileSystemTest, DelFileAndRename)
{
    m_oFolder.Write("a", "x");
    m_oFolder.MakeDir("dir");
    EXPECT_EQ(cFileSystem::RenameFilename(m_oFolder.Join("a").c_str(), m_oFolder.Join("b").c_str()),
              ERR_NOERROR);
    EXPECT_FALSE(m_oFolder.Exists("a"));
    EXPECT_EQ(m_oFolder.Read("b"), "x");
    // The first rename has taken 'a' away, so this one has no source.
    EXPECT_EQ(cFileSystem::RenameFilename(m_oFolder.Join("a").c_str(), m_oFolder.Join("c").c_str()),
              ERR_UNKNOWN);

    EXPECT_EQ(cFileSystem::DelFile(m_oFolder.Join("b").c_str()), ERR_NOERROR);
    EXPECT_FALSE(m_oFolder.Exists("b"));
    // A missing file and a directory give the same code, so callers cannot tell from it why the
    // deletion failed.
    EXPECT_EQ(cFileSystem::DelFile(m_oFolder.Join("b").c_str()), ERR_ACCESS_DENIED);
    EXPECT_EQ(cFileSystem::DelFile(m_oFolder.Join("dir").c_str()), ERR_ACCESS_DENIED);
    EXPECT_TRUE(m_oFolder.Exists("dir"));
}

TEST_F(FileSystemTest, CreatePathCases)
{
    m_oFolder.Write("file", "x");
    m_oFolder.MakeDir("existing");
    struct tCase
    {
        std::string strName;
        bool bRecursive;
        tResult nExpected;
        std::string strMustExist;
    };
    // The rows share one folder and run in order. "a/b/c" must first fail without recursion
    // because "a/b" is missing; after the recursive row it would exist and succeed. An existing
    // directory is a success, an existing file is ERR_INVALID_FILE, and a file in the middle of
    // the path is ERR_FAILED. A backslash separates components here and does not become part of a
    // name.
    const tCase aCases[] = {
        {"", false, ERR_NOERROR, ""},
        {"a/b/c", false, ERR_FAILED, ""},
        {"a/b/c", true, ERR_NOERROR, "a/b/c"},
        {"single", false, ERR_NOERROR, "single"},
        {"file", true, ERR_INVALID_FILE, ""},
        {"existing", false, ERR_NOERROR, "existing"},
        {"trail/ing/", true, ERR_NOERROR, "trail/ing"},
        {"back\\slash", true, ERR_NOERROR, "back/slash"},
        {"file/below", true, ERR_FAILED, ""},
        {m_oFolder.Join("abs/x/y"), true, ERR_NOERROR, "abs/x/y"},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        EXPECT_EQ(cFileSystem::CreatePath(oCase.strName.c_str(), oCase.bRecursive).GetErrorCode().value,
                  oCase.nExpected.GetErrorCode().value);
        if (!oCase.strMustExist.empty())
        {
            EXPECT_TRUE(cFileSystem::IsDirectory(m_oFolder.Join(oCase.strMustExist).c_str()));
        }
    }
    // The process mask can only be read by setting it, so it is set to 0 for a moment and put back
    // at once.
    const mode_t nMask = ::umask(0);
    ::umask(nMask);
    // Directories are requested with 0775 and the mask takes bits away: a mask of 022 leaves 0755.
    EXPECT_EQ(m_oFolder.ModeOf("single"), 0775u & ~static_cast<unsigned>(nMask));
}

// Listing

TEST_F(FileSystemTest, EnumDirectorySelectionsAndPatterns)
{
    m_oFolder.MakeDir("d");
    // The entries are created out of order, so the expected lists also check the sorting. It goes
    // by character code: ".hidden" comes first, and "B.log" stands before "a.txt".
    m_oFolder.Write("d/b.txt", "");
    m_oFolder.Write("d/a.txt", "");
    m_oFolder.Write("d/.hidden", "");
    m_oFolder.Write("d/B.log", "");
    m_oFolder.MakeDir("d/c");
    m_oFolder.MakeDir("other");
    m_oFolder.MakeLink("../other", "d/dir_link");
    m_oFolder.MakeLink("a.txt", "d/file_link");
    // Neither this link nor the pipe below may appear in any listing, although IsFile accepts a
    // pipe.
    m_oFolder.MakeLink("nowhere", "d/broken");
    ASSERT_EQ(::mkfifo(m_oFolder.Join("d/fifo").c_str(), 0644), 0);

    struct tCase
    {
        std::string strName;
        tUInt32 ui32Flags;
        std::vector<std::string> vecExpected;
    };
    // Flags of 0 select files just as ED_FILES does, and 3 selects files and directories in one
    // sorted list. Links are placed by their target, so 'dir_link' is among the directories. A
    // plain directory name lists its content, while otherwise the last component is the pattern. A
    // pattern without a match is still a success with an empty list.
    const tCase aCases[] = {
        {"d", 0, {".hidden", "B.log", "a.txt", "b.txt", "file_link"}},
        {"d", cFileSystem::ED_FILES, {".hidden", "B.log", "a.txt", "b.txt", "file_link"}},
        {"d", cFileSystem::ED_DIRECTORIES, {"c", "dir_link"}},
        {"d", 3, {".hidden", "B.log", "a.txt", "b.txt", "c", "dir_link", "file_link"}},
        {"d/", 2, {"c", "dir_link"}},
        {"d/*.txt", 0, {"a.txt", "b.txt"}},
        {"d\\*.txt", 0, {"a.txt", "b.txt"}},
        {"d/?.txt", 0, {"a.txt", "b.txt"}},
        {"d/[ab].*", 0, {"a.txt", "b.txt"}},
        {"d/*", 2, {"c", "dir_link"}},
        {"d/a.txt", 3, {"a.txt"}},
        {m_oFolder.Join("d/*.log"), 0, {"B.log"}},
        {"*", 2, {"d", "other"}},
        {"d/*.none", 3, {}},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        cStringList lstEntries;
        // The stale entry must vanish, since EnumDirectory replaces the list, unlike FindFiles and
        // FindFolders, which append.
        lstEntries.Append("stale");
        EXPECT_EQ(cFileSystem::EnumDirectory(oCase.strName.c_str(), lstEntries, oCase.ui32Flags), ERR_NOERROR);
        EXPECT_EQ(ToVector(lstEntries), oCase.vecExpected);
    }

    cStringList lstEntries;
    lstEntries.Append("stale");
    EXPECT_EQ(cFileSystem::EnumDirectory("missing/*", lstEntries, 3), ERR_INVALID_HANDLE);
    // The list is emptied even though the call failed, so old entries cannot pass for a result.
    EXPECT_EQ(lstEntries.GetItemCount(), 0u);
}

// Deleting trees

TEST_F(FileSystemTest, DelDirectoryRemovesTheWholeTree)
{
    m_oFolder.MakeDir("t");
    m_oFolder.MakeDir("t/a");
    m_oFolder.MakeDir("t/a/b");
    m_oFolder.Write("t/f", "x");
    // A hidden file deep in the tree must be found too, because a directory can only be removed
    // once it is empty.
    m_oFolder.Write("t/a/b/.g", "y");
    EXPECT_EQ(cFileSystem::DelDirectory(m_oFolder.Join("t").c_str()), ERR_NOERROR);
    EXPECT_FALSE(m_oFolder.Exists("t"));
    EXPECT_EQ(cFileSystem::DelDirectory(m_oFolder.Join("t").c_str()), ERR_INVALID_FILE);

    m_oFolder.MakeDir("dot");
    m_oFolder.Write("dot/f", "x");
    // The system refuses to remove a directory through a path that ends in ".", so this ending has
    // to be dealt with before the removal.
    EXPECT_EQ(cFileSystem::DelDirectory("dot/."), ERR_NOERROR);
    EXPECT_FALSE(m_oFolder.Exists("dot"));
}

TEST_F(FileSystemTest, DelDirectoryRemovesLinksWithoutFollowingThem)
{
    m_oFolder.MakeDir("outside");
    m_oFolder.Write("outside/keep", "keep");
    m_oFolder.Write("outside_file", "keep");
    m_oFolder.MakeDir("t");
    m_oFolder.MakeDir("t/sub");
    // Links to the outside stand at two depths, so that the top level and the recursion are both
    // checked. Following either one would delete 'outside/keep'.
    m_oFolder.MakeLink(m_oFolder.Join("outside"), "t/dir_link");
    m_oFolder.MakeLink(m_oFolder.Join("outside"), "t/sub/dir_link");
    m_oFolder.MakeLink(m_oFolder.Join("outside_file"), "t/file_link");

    EXPECT_EQ(cFileSystem::DelDirectory(m_oFolder.Join("t").c_str()), ERR_NOERROR);
    EXPECT_FALSE(m_oFolder.Exists("t"));
    EXPECT_EQ(m_oFolder.Read("outside/keep"), "keep");
    EXPECT_EQ(m_oFolder.Read("outside_file"), "keep");
}

TEST_F(FileSystemTest, DelDirectoryOnALinkRemovesOnlyTheLink)
{
    m_oFolder.MakeDir("outside");
    m_oFolder.Write("outside/keep", "keep");
    // Here the link is the argument itself, not an entry met on the way, and it must not be
    // followed either.
    m_oFolder.MakeLink(m_oFolder.Join("outside"), "link");

    EXPECT_EQ(cFileSystem::DelDirectory(m_oFolder.Join("link").c_str()), ERR_NOERROR);
    EXPECT_FALSE(m_oFolder.Exists("link"));
    EXPECT_EQ(m_oFolder.Read("outside/keep"), "keep");
}

TEST_F(FileSystemTest, DelDirectoryKeepsTheDotsThatEndAName)
{
    // Cutting "x." to "x" would remove the wrong, empty directory.
    m_oFolder.MakeDir("x.");
    m_oFolder.Write("x./f", "x");
    m_oFolder.MakeDir("x");

    // Only a "." that forms a whole component may be cut off, as in "dot/." above. The dot here
    // belongs to the name.
    EXPECT_EQ(cFileSystem::DelDirectory(m_oFolder.Join("x.").c_str()), ERR_NOERROR);
    EXPECT_FALSE(m_oFolder.Exists("x."));
    EXPECT_TRUE(m_oFolder.Exists("x"));
}

// Whole files

TEST_F(FileSystemTest, TextFilesRoundTrip)
{
    // ReadTextFile wants both flags; OM_Read alone is turned down, as the failure test below
    // shows.
    const tUInt32 ui32Mode = cFile::OM_Read | cFile::OM_SequentialAccess;
    // The sizes run from an empty file, over both sides of 64, to one beyond 64 KiB, so that
    // short, exact and repeated reads are likely to be covered.
    const size_t aSizes[] = {0, 1, 64, 65, 4096, 70000};
    for (size_t nSize : aSizes)
    {
        SCOPED_TRACE(nSize);
        const std::string strContent = Pattern(nSize);
        EXPECT_EQ(cFileSystem::WriteTextFile(m_oFolder.Join("t.txt").c_str(), strContent.c_str()),
                  ERR_NOERROR);
        EXPECT_EQ(m_oFolder.Read("t.txt"), strContent);
        // Text from before the call must be replaced, which the empty file checks best: nothing
        // may remain.
        cString strText("previous content");
        EXPECT_EQ(cFileSystem::ReadTextFile(m_oFolder.Join("t.txt").c_str(), strText, ui32Mode),
                  ERR_NOERROR);
        EXPECT_EQ(std::string(strText.GetPtr()), strContent);
        // The comparison above stops at the first zero byte, so a length that is too large would
        // only show here.
        EXPECT_EQ(strText.GetLength(), nSize);
    }
}

TEST_F(FileSystemTest, ReadTextFileFailures)
{
    m_oFolder.MakeDir("dir");
    const tUInt32 ui32Sequential = cFile::OM_Read | cFile::OM_SequentialAccess;
    cString strText;
    EXPECT_EQ(cFileSystem::ReadTextFile(m_oFolder.Join("missing").c_str(), strText, ui32Sequential),
              ERR_OPEN_FAILED);
    // The file is missing as well, yet the flags are reported. They must be checked before the
    // file is opened.
    EXPECT_EQ(cFileSystem::ReadTextFile(m_oFolder.Join("missing").c_str(), strText, cFile::OM_Read),
              ERR_INVALID_FLAGS);
    // A directory has to be reported as a failure to open, not as an empty text.
    EXPECT_EQ(cFileSystem::ReadTextFile(m_oFolder.Join("dir").c_str(), strText, ui32Sequential),
              ERR_OPEN_FAILED);
}

TEST_F(FileSystemTest, WriteTextFileFailures)
{
    m_oFolder.MakeDir("dir");
    EXPECT_EQ(cFileSystem::WriteTextFile(m_oFolder.Join("dir").c_str(), "x"), ERR_OPEN_FAILED);
    // The parent directory is not created on the way; that is left to CreatePath.
    EXPECT_EQ(cFileSystem::WriteTextFile(m_oFolder.Join("missing/f").c_str(), "x"),
              ERR_OPEN_FAILED);
}

TEST_F(FileSystemTest, WriteTextFileReportsAShortWrite)
{
    const std::string strContent = Pattern(5000);
    // The result is declared outside the block because the limit object lives only inside it. It
    // is gone before the expectations run and the file is read back.
    tResult nResult;
    {
        cFileSizeLimit oLimit(1000);
        if (!oLimit.IsActive())
        {
            GTEST_SKIP() << "file size limit not available";
        }
        nResult = cFileSystem::WriteTextFile(m_oFolder.Join("capped").c_str(), strContent.c_str());
    }
    EXPECT_EQ(nResult, ERR_FAILED);
    // The first 1000 of the 5000 bytes stay on disk. A failed write is reported but not undone, so
    // the caller has to deal with the partial file.
    EXPECT_EQ(m_oFolder.Read("capped").size(), 1000u);
}

// Copying

TEST_F(FileSystemTest, FileCopyCopiesContentAndPermissions)
{
    // This makes 12305 bytes, three blocks of 4096 and a rest of 17, so the last block is a
    // partial one.
    const std::string strContent = Pattern(3 * 4096 + 17);
    m_oFolder.Write("src", strContent);
    ASSERT_EQ(::chmod(m_oFolder.Join("src").c_str(), 0640), 0);
    // The old target is longer than the source, so its tail would survive if the copy did not
    // shorten the file.
    m_oFolder.Write("dst", "longer previous content of the target that must be gone" + strContent);

    EXPECT_EQ(cFileSystem::FileCopy(m_oFolder.Join("src").c_str(), m_oFolder.Join("dst").c_str()),
              ERR_NOERROR);
    EXPECT_EQ(m_oFolder.Read("dst"), strContent);
    // The target existed with its own mode, so the permissions must be set on existing files too,
    // not only when a file is created.
    EXPECT_EQ(m_oFolder.ModeOf("dst"), 0640u);

    m_oFolder.Write("empty", "");
    EXPECT_EQ(cFileSystem::FileCopy(m_oFolder.Join("empty").c_str(),
                                    m_oFolder.Join("empty_copy").c_str()),
              ERR_NOERROR);
    EXPECT_EQ(m_oFolder.Read("empty_copy"), "");
}

TEST_F(FileSystemTest, FileCopyOpenFailures)
{
    m_oFolder.Write("src", "x");
    m_oFolder.MakeDir("dir");
    EXPECT_EQ(
        cFileSystem::FileCopy(m_oFolder.Join("missing").c_str(), m_oFolder.Join("dst").c_str()),
        ERR_OPEN_FAILED);
    // The source has to be opened before the target is created, or a failed copy would leave an
    // empty file behind.
    EXPECT_FALSE(m_oFolder.Exists("dst"));
    EXPECT_EQ(
        cFileSystem::FileCopy(m_oFolder.Join("src").c_str(), m_oFolder.Join("missing/dst").c_str()),
        ERR_OPEN_FAILED);
    EXPECT_EQ(cFileSystem::FileCopy(m_oFolder.Join("src").c_str(), m_oFolder.Join("dir").c_str()),
              ERR_OPEN_FAILED);
    EXPECT_EQ(cFileSystem::FileCopy(m_oFolder.Join("dir").c_str(), m_oFolder.Join("dst").c_str()),
              ERR_OPEN_FAILED);
}

TEST_F(FileSystemTest, FileCopyOntoItselfIsRefusedAndKeepsTheFile)
{
    m_oFolder.Write("f", "content");
    m_oFolder.MakeDir("d");
    m_oFolder.MakeLink(m_oFolder.Join("f"), "link");
    ASSERT_EQ(::link(m_oFolder.Join("f").c_str(), m_oFolder.Join("hard").c_str()), 0);

    // These are five names of one file: absolute, relative, through "..", through a symbolic link
    // and as a hard link. Comparing the texts would miss four of them, and resolving links would
    // still miss the hard link, so the files themselves have to be compared.
    const std::string aTargets[] = {m_oFolder.Join("f"), "f", m_oFolder.Join("d/../f"),
                                    m_oFolder.Join("link"), m_oFolder.Join("hard")};
    for (const std::string& strTarget : aTargets)
    {
        SCOPED_TRACE(strTarget);
        EXPECT_EQ(cFileSystem::FileCopy(m_oFolder.Join("f").c_str(), strTarget.c_str()),
                  ERR_INVALID_ARG);
        // Opening the target for writing would empty the source before it is read, so the refusal
        // must come first.
        EXPECT_EQ(m_oFolder.Read("f"), "content");
    }
}

TEST_F(FileSystemTest, FileCopyReportsAReadError)
{
    // Reading this process's memory at offset 0 fails with EIO after a
    // successful open: a read error that is no end of file.
    {
        // The probe lives in its own block, so it is destroyed before the copy opens the same
        // file.
        cFile oProbe;
        if (oProbe.Open("/proc/self/mem", cFile::OM_Read).IsFailed())
        {
            GTEST_SKIP() << "/proc/self/mem cannot be opened";
        }
    }
    // If a failed read were taken for the end of the file, this would pass as the copy of an empty
    // file.
    EXPECT_EQ(cFileSystem::FileCopy("/proc/self/mem", m_oFolder.Join("copy").c_str()), ERR_FAILED);
}

TEST_F(FileSystemTest, FileCopyReportsAShortWrite)
{
    m_oFolder.Write("src", Pattern(10000));
    tResult nResult;
    {
        // Half of the 10000 bytes fit below the limit, so the target opens and takes data before
        // the writing fails.
        cFileSizeLimit oLimit(5000);
        if (!oLimit.IsActive())
        {
            GTEST_SKIP() << "file size limit not available";
        }
        nResult =
            cFileSystem::FileCopy(m_oFolder.Join("src").c_str(), m_oFolder.Join("dst").c_str());
    }
    EXPECT_EQ(nResult, ERR_FAILED);
}

// Provides the source tree for the folder copies: files at three depths, a hidden file, an empty
// directory and one file of 9000 bytes, which is longer than two blocks of 4096.
class FolderCopyTest : public FileSystemTest
{
protected:
    void SetUp() override
    {
        FileSystemTest::SetUp();
        m_oFolder.MakeDir("src");
        m_oFolder.MakeDir("src/sub");
        m_oFolder.MakeDir("src/sub/deep");
        m_oFolder.MakeDir("src/empty");
        m_oFolder.Write("src/a", "A");
        m_oFolder.Write("src/.dot", "D");
        m_oFolder.Write("src/sub/b", Pattern(9000));
        m_oFolder.Write("src/sub/deep/c", "C");
    }

    // Checks that the whole source tree is found below strTarget, which is relative to the test
    // folder. Additional entries are not looked for, so the helper also works for a target that
    // had content of its own.
    void ExpectCopied(const std::string& strTarget)
    {
        EXPECT_EQ(m_oFolder.Read(strTarget + "/a"), "A");
        EXPECT_EQ(m_oFolder.Read(strTarget + "/.dot"), "D");
        EXPECT_EQ(m_oFolder.Read(strTarget + "/sub/b"), Pattern(9000));
        EXPECT_EQ(m_oFolder.Read(strTarget + "/sub/deep/c"), "C");
        EXPECT_TRUE(cFileSystem::IsDirectory(m_oFolder.Join(strTarget + "/empty").c_str()));
    }
};

TEST_F(FolderCopyTest, CopiesTheTree)
{
    // The parent 'new' does not exist either, so the missing directories above the target are
    // created along with it.
    EXPECT_EQ(
        cFileSystem::FolderCopy(m_oFolder.Join("src").c_str(), m_oFolder.Join("new/dst").c_str()),
        ERR_NOERROR);
    ExpectCopied("new/dst");

    // Into an existing directory, merging.
    m_oFolder.MakeDir("existing");
    m_oFolder.Write("existing/own", "own");
    // The content of 'src' goes directly into 'existing', not into 'existing/src', and files that
    // only the target has are kept.
    EXPECT_EQ(cFileSystem::FolderCopy("src", "existing"), ERR_NOERROR);
    ExpectCopied("existing");
    EXPECT_EQ(m_oFolder.Read("existing/own"), "own");
}

TEST_F(FolderCopyTest, FollowsLinksOutOfTheTree)
{
    m_oFolder.MakeDir("outside");
    m_oFolder.Write("outside/o", "O");
    m_oFolder.MakeLink(m_oFolder.Join("outside"), "src/sub/out");
    EXPECT_EQ(cFileSystem::FolderCopy(m_oFolder.Join("src").c_str(), m_oFolder.Join("dst").c_str()),
              ERR_NOERROR);
    ExpectCopied("dst");
    struct stat sStatus;
    // lstat does not follow links, so a directory here proves that a real one was made. With stat,
    // a copied link would look the same.
    ASSERT_EQ(::lstat(m_oFolder.Join("dst/sub/out").c_str(), &sStatus), 0);
    EXPECT_TRUE(S_ISDIR(sStatus.st_mode));
    EXPECT_EQ(m_oFolder.Read("dst/sub/out/o"), "O");
}

TEST_F(FolderCopyTest, Failures)
{
    m_oFolder.Write("file", "x");
    EXPECT_EQ(
        cFileSystem::FolderCopy(m_oFolder.Join("missing").c_str(), m_oFolder.Join("dst").c_str()),
        ERR_PATH_NOT_FOUND);
    // A source that is a file gets the same code as a missing one; FolderCopy accepts directories
    // only.
    EXPECT_EQ(
        cFileSystem::FolderCopy(m_oFolder.Join("file").c_str(), m_oFolder.Join("dst").c_str()),
        ERR_PATH_NOT_FOUND);
    EXPECT_EQ(
        cFileSystem::FolderCopy(m_oFolder.Join("src").c_str(), m_oFolder.Join("file").c_str()),
        ERR_FAILED);
    EXPECT_EQ(cFileSystem::FolderCopy(m_oFolder.Join("src").c_str(),
                                      m_oFolder.Join("file/below").c_str()),
              ERR_FAILED);

    // A file whose place in the target is taken by a directory.
    m_oFolder.MakeDir("blocked");
    // The source has a file 'a', which cannot be written over this directory. That one failure
    // makes the whole copy fail.
    m_oFolder.MakeDir("blocked/a");
    EXPECT_EQ(
        cFileSystem::FolderCopy(m_oFolder.Join("src").c_str(), m_oFolder.Join("blocked").c_str()),
        ERR_FAILED);
}

TEST_F(FolderCopyTest, RefusesToCopyIntoItself)
{
    m_oFolder.MakeLink(m_oFolder.Join("src"), "src_link");
    // Each target is the source or lies inside it, where a copy would keep meeting the directories
    // it has just made. Several do not exist yet, so what is there must be resolved through links
    // and the rest by its text: "src/new/../other" means "src/other", although 'new' is missing.
    const std::string aTargets[] = {
        m_oFolder.Join("src"),
        "src/",
        "src/.",
        m_oFolder.Join("src_link"),
        m_oFolder.Join("src/sub"),
        "src/new",
        "src/new/deeper",
        "src/new/../other",
        "src_link/new",
        "other/../src/new",
    };
    for (const std::string& strTarget : aTargets)
    {
        SCOPED_TRACE(strTarget);
        EXPECT_EQ(cFileSystem::FolderCopy("src", strTarget.c_str()), ERR_INVALID_ARG);
        // The check must come before the first directory is created, so a refused copy leaves no
        // trace in the source.
        EXPECT_FALSE(m_oFolder.Exists("src/new"));
        EXPECT_FALSE(m_oFolder.Exists("src/other"));
        EXPECT_FALSE(m_oFolder.Exists("src/sub/sub"));
    }
    // A sibling whose name merely starts like the source is fine.
    EXPECT_EQ(cFileSystem::FolderCopy("src", "src2"), ERR_NOERROR);
    // A plain comparison of the leading text would refuse "src2", so a match must end at a slash.
    ExpectCopied("src2");
}

TEST_F(FolderCopyTest, DoesNotLoopThroughLinksToDirectories)
{
    // Seen from 'src/sub/deep', ".." is 'src/sub', so the walk meets a directory that it is still
    // inside.
    m_oFolder.MakeLink("..", "src/sub/deep/up");
    EXPECT_EQ(cFileSystem::FolderCopy(m_oFolder.Join("src").c_str(), m_oFolder.Join("dst").c_str()),
              ERR_FAILED);
    // One round through the link is tolerated, a second is not. The copy ends with an error
    // instead of running until the path gets too long.
    EXPECT_FALSE(m_oFolder.Exists("dst/sub/deep/up/deep/up"));
}

TEST_F(FolderCopyTest, DoesNotLoopThroughALinkIntoTheTarget)
{
    m_oFolder.MakeDir("dst");
    // The target lies outside the source, so the check of the arguments lets it pass. The loop
    // only appears during the walk, which explains ERR_FAILED here in place of ERR_INVALID_ARG.
    m_oFolder.MakeLink(m_oFolder.Join("dst"), "src/to_target");
    EXPECT_EQ(cFileSystem::FolderCopy(m_oFolder.Join("src").c_str(), m_oFolder.Join("dst").c_str()),
              ERR_FAILED);
    EXPECT_FALSE(m_oFolder.Exists("dst/to_target/to_target"));
}

// Moving

TEST_F(FileSystemTest, MoveOfAMissingSourceCarriesADescription)
{
    const std::string strSource = m_oFolder.Join("missing");
    const tResult nResult = cFileSystem::Move(strSource.c_str(), m_oFolder.Join("dst").c_str());
    EXPECT_EQ(nResult, ERR_PATH_NOT_FOUND);
    EXPECT_EQ(std::string(nResult.GetDescription()), "path not found: " + strSource);
    // The result records where it was raised, with the source path given without its extension.
    // The line is only checked for being set, since it changes with every edit.
    EXPECT_STREQ(nResult.GetFile(), "src/utils/core/filesystem");
    EXPECT_STREQ(nResult.GetFunction(), "Move");
    EXPECT_GT(nResult.GetLine(), 0);
}

TEST_F(FileSystemTest, MoveRenames)
{
    m_oFolder.Write("f", "F");
    m_oFolder.MakeDir("d");
    m_oFolder.Write("d/g", "G");
    // Files and directories go through the same call, and a directory takes its content along.
    EXPECT_EQ(cFileSystem::Move(m_oFolder.Join("f").c_str(), m_oFolder.Join("f2").c_str()),
              ERR_NOERROR);
    EXPECT_EQ(cFileSystem::Move(m_oFolder.Join("d").c_str(), m_oFolder.Join("d2").c_str()),
              ERR_NOERROR);
    EXPECT_FALSE(m_oFolder.Exists("f"));
    EXPECT_FALSE(m_oFolder.Exists("d"));
    EXPECT_EQ(m_oFolder.Read("f2"), "F");
    EXPECT_EQ(m_oFolder.Read("d2/g"), "G");
}

TEST_F(FileSystemTest, MoveCopiesWhenRenameFailsAndDeletesOnlyAfterACompleteCopy)
{
    // A rename onto a non-empty directory fails; the copy merges instead.
    m_oFolder.MakeDir("d");
    m_oFolder.Write("d/g", "G");
    m_oFolder.MakeDir("full");
    m_oFolder.Write("full/own", "own");
    // The fallback copies the tree into the target and then deletes the source, so 'full' ends up
    // with both files.
    EXPECT_EQ(cFileSystem::Move(m_oFolder.Join("d").c_str(), m_oFolder.Join("full").c_str()),
              ERR_NOERROR);
    EXPECT_FALSE(m_oFolder.Exists("d"));
    EXPECT_EQ(m_oFolder.Read("full/g"), "G");
    EXPECT_EQ(m_oFolder.Read("full/own"), "own");

    // A copy that fails leaves the source whole.
    m_oFolder.MakeDir("s");
    m_oFolder.Write("s/a", "A");
    m_oFolder.Write("s/b", "B");
    m_oFolder.MakeDir("blocked");
    m_oFolder.MakeDir("blocked/b");
    // This file keeps 'blocked/b' from being empty, and 'b' keeps 'blocked' from being empty, so
    // the rename fails and the copy meets a directory where it has to write the file 'b'.
    m_oFolder.Write("blocked/b/x", "x");
    EXPECT_EQ(cFileSystem::Move(m_oFolder.Join("s").c_str(), m_oFolder.Join("blocked").c_str()),
              ERR_FAILED);
    // 'a' may already have been copied when 'b' fails, but nothing is deleted from the source
    // until the whole copy has succeeded.
    EXPECT_EQ(m_oFolder.Read("s/a"), "A");
    EXPECT_EQ(m_oFolder.Read("s/b"), "B");

    // A file onto a directory: the rename and the copy fail.
    m_oFolder.Write("f", "F");
    // The code is the one FileCopy gives for a target that is a directory, so the error of the
    // fallback is what the caller sees.
    EXPECT_EQ(cFileSystem::Move(m_oFolder.Join("f").c_str(), m_oFolder.Join("blocked").c_str()),
              ERR_OPEN_FAILED);
    EXPECT_EQ(m_oFolder.Read("f"), "F");

    // Into its own sub-directory: the rename fails and the copy is refused.
    EXPECT_EQ(cFileSystem::Move(m_oFolder.Join("s").c_str(), m_oFolder.Join("s/inner").c_str()),
              ERR_INVALID_ARG);
    // The refusal comes from FolderCopy, which creates nothing in that case, so the source is left
    // without an 'inner' directory.
    EXPECT_EQ(m_oFolder.Read("s/a"), "A");
    EXPECT_FALSE(m_oFolder.Exists("s/inner"));
}

// Well-known directories

TEST_F(FileSystemTest, WorkingDirectory)
{
    char aCwd[PATH_MAX];
    ASSERT_NE(::getcwd(aCwd, sizeof(aCwd)), nullptr);
    // The returned directory ends in a slash, which getcwd does not add, so a file name can be
    // appended directly.
    EXPECT_EQ(std::string(cFileSystem::GetCurDirectory().GetPtr()), std::string(aCwd) + "/");

    m_oFolder.MakeDir("sub");
    m_oFolder.Write("file", "x");
    EXPECT_EQ(cFileSystem::SetCurDirectory("sub"), ERR_NOERROR);
    EXPECT_EQ(std::string(cFileSystem::GetCurDirectory().GetPtr()), std::string(aCwd) + "/sub/");
    // A file and a missing path are refused with the same code.
    EXPECT_EQ(cFileSystem::SetCurDirectory(m_oFolder.Join("file").c_str()), ERR_INVALID_ARG);
    EXPECT_EQ(cFileSystem::SetCurDirectory(m_oFolder.Join("missing").c_str()), ERR_INVALID_ARG);
}

TEST(FileSystemDirectories, FixedAndProgramDirectories)
{
    EXPECT_STREQ(cFileSystem::GetSysDirectory().GetPtr(), "/etc");
    EXPECT_STREQ(cFileSystem::GetTempDirectory().GetPtr(), "/tmp");

    char aExe[PATH_MAX];
    // readlink writes no terminator, so one byte of the buffer is held back for the one set below.
    const ssize_t nLength = ::readlink("/proc/self/exe", aExe, sizeof(aExe) - 1);
    ASSERT_GT(nLength, 0);
    aExe[nLength] = '\0';
    const std::string strExe(aExe);
    // The directory comes without its trailing slash: "/x/bin/test" gives "/x/bin".
    EXPECT_EQ(std::string(cFileSystem::GetAppDirectory().GetPtr()), strExe.substr(0, strExe.rfind('/')));

    // The library is linked statically into this program: the program's file,
    // however it was started (the example host's test starts one on PATH).
    const cFilename strModule = cFileSystem::GetOwnModuleFileName();
    EXPECT_EQ(std::string(strModule.GetPtr()), strExe);
    EXPECT_EQ(std::string(strModule.GetName().GetPtr()), strExe.substr(strExe.rfind('/') + 1));
    cFilename strModuleDirectory = strModule.GetPath();
    // GetPath leaves a trailing slash only for a program that lies directly in the root, where "/"
    // becomes empty.
    strModuleDirectory.RemoveTrailingSlash();
    EXPECT_EQ(cFileSystem::GetOwnModuleDirectory(), strModuleDirectory);
}

TEST(FileSystemDirectories, UserApplicationDirectory)
{
    const char* strPrevious = std::getenv("HOME");
    // The value is copied because setenv may invalidate the pointer from getenv. Afterwards
    // strPrevious only serves to tell whether the variable was set.
    const std::string strSaved = strPrevious != nullptr ? strPrevious : "";
    struct tCase
    {
        const char* strHome;
        const char* strApp;
        const char* strExpected;
    };
    // A slash at the end of the home directory is neither doubled before the application name nor
    // kept when that name is empty. Without HOME the result is empty, not a path below the root.
    const tCase aCases[] = {
        {"/home/u", "app", "/home/u/app"},
        {"/home/u", "", "/home/u"},
        {"/home/u/", "", "/home/u"},
        {"/home/u/", "app", "/home/u/app"},
        {nullptr, "", ""},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strHome != nullptr ? oCase.strHome : "(unset)");
        if (oCase.strHome != nullptr)
        {
            ::setenv("HOME", oCase.strHome, 1);
        }
        else
        {
            ::unsetenv("HOME");
        }
        EXPECT_STREQ(cFileSystem::GetUserApplicationDirectory(oCase.strApp).GetPtr(), oCase.strExpected);
    }
    // Later tests in this process see the same environment, so the old state is restored. A
    // variable that was unset is removed again, since an empty value would not be the same.
    if (strPrevious != nullptr)
    {
        ::setenv("HOME", strSaved.c_str(), 1);
    }
    else
    {
        ::unsetenv("HOME");
    }
}

// Other

TEST(FileSystemOther, SectorSizesAndAlignedMemory)
{
    EXPECT_EQ(cFileSystem::m_ui32DefaultSectorSize, 512u);
    EXPECT_EQ(cFileSystem::GetDefaultSectorSize(), 512);
    // The path does not exist, so the answer is the default size and not something read from a
    // device.
    EXPECT_EQ(cFileSystem::GetSectorSize("/any/thing"), 512);

    struct tCase
    {
        tInt nSize;
        tInt nAlignment;
        size_t nUsable;
        size_t nAlignedTo;
    };
    // The size is rounded up to a multiple of the alignment, and an alignment of 0 means 512: 1000
    // bytes become 1024. An alignment of 3 turns 10 into 12; as it is no power of two, the row
    // asks nothing of the address (any address is a multiple of 1). A size of 0 still yields a
    // pointer that has to be freed.
    const tCase aCases[] = {{1000, 0, 1024, 512}, {1, 4096, 4096, 4096}, {10, 3, 12, 1}, {0, 0, 0, 512}};
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.nSize);
        tVoid* pMemory = cFileSystem::AllocPageAlignedMemory(oCase.nSize, oCase.nAlignment);
        ASSERT_NE(pMemory, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pMemory) % oCase.nAlignedTo, 0u);
        // The whole rounded size is usable (the sanitizer checks the writes).
        std::memset(pMemory, 0x5A, oCase.nUsable);
        EXPECT_EQ(cFileSystem::FreePageAlignedMemory(pMemory), ERR_NOERROR);
    }
    EXPECT_EQ(cFileSystem::AllocPageAlignedMemory(-1, 0), nullptr);
    // Freeing null is a success, so a failed allocation can go through the same cleanup.
    EXPECT_EQ(cFileSystem::FreePageAlignedMemory(nullptr), ERR_NOERROR);
}

TEST_F(FileSystemTest, FreeDiskSpace)
{
    struct statvfs sStatistics;
    ASSERT_EQ(::statvfs(m_oFolder.Path().c_str(), &sStatistics), 0);
    // statvfs counts blocks in units of f_frsize, so a correct number of free bytes is a multiple
    // of it.
    const unsigned long nBlock = sStatistics.f_frsize;

    m_oFolder.MakeDir("sub");
    // The path may name a file that does not exist yet, in which case its directory decides. The
    // forms cover absolute and relative names, with and without a directory part.
    const std::string aPaths[] = {m_oFolder.Join("rec"), m_oFolder.Join("sub/"), "rec", "sub/rec"};
    for (const std::string& strPath : aPaths)
    {
        SCOPED_TRACE(strPath);
        unsigned long nFree = 0;
        EXPECT_EQ(cFileSystem::GetFreeDiskSpace(strPath.c_str(), &nFree), ERR_NOERROR);
        EXPECT_GT(nFree, 0u);
        // The exact amount is not compared, because other processes may change the free space
        // between two calls.
        EXPECT_EQ(nFree % nBlock, 0u);
    }

    // Starting from 1 shows that a failing call sets the output to 0 and does not leave it as it
    // was.
    unsigned long nFree = 1;
    EXPECT_EQ(cFileSystem::GetFreeDiskSpace(m_oFolder.Join("missing/rec").c_str(), &nFree),
              ERR_FAILED);
    EXPECT_EQ(nFree, 0u);
    EXPECT_EQ(cFileSystem::GetFreeDiskSpace(nullptr, &nFree), ERR_INVALID_ARG);
    EXPECT_EQ(cFileSystem::GetFreeDiskSpace("/tmp/", nullptr), ERR_INVALID_ARG);
}

TEST(FileSystemOther, LastErrorCodeIsErrno)
{
    // errno is set right before the call, since any library call in between could change it.
    errno = ENOENT;
    EXPECT_EQ(cFileSystem::GetLastErrorCode(), ENOENT);
}
