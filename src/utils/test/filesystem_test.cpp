#include <vexo_util/core/filesystem.h>

#include "filesystem_test_fixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

using vexo_util::cDateTime;
using vexo_util::cFile;
using vexo_util::cFilename;
using vexo_util::cFileSystem;
using vexo_util::cString;
using vexo_util::cStringList;

namespace
{

std::vector<std::string> ToVector(const cStringList& lstList)
{
    std::vector<std::string> vecResult;
    for (const cString& strEntry : lstList)
    {
        vecResult.emplace_back(strEntry.GetPtr());
    }
    return vecResult;
}

// Caps the size of files this process may write, for forcing short writes
// inside the test folder. The signal the cap raises is ignored, so the write
// fails with EFBIG instead.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t nBytes)
    {
        m_bActive = ::getrlimit(RLIMIT_FSIZE, &m_sPrevious) == 0;
        m_pPreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit sLimit = m_sPrevious;
        sLimit.rlim_cur = nBytes;
        m_bActive = m_bActive && ::setrlimit(RLIMIT_FSIZE, &sLimit) == 0;
    }

    ~FileSizeLimit()
    {
        if (m_bActive)
        {
            ::setrlimit(RLIMIT_FSIZE, &m_sPrevious);
        }
        std::signal(SIGXFSZ, m_pPreviousHandler);
    }

    bool IsActive() const
    {
        return m_bActive;
    }

private:
    struct rlimit m_sPrevious;
    void (*m_pPreviousHandler)(int);
    bool m_bActive;
};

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
    WriteFile(Path("file"), "x");
    MakeDir(Path("dir"));
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0644), 0);
    MakeLink(Path("dir"), Path("dir_link"));
    MakeLink(Path("missing"), Path("broken_link"));

    struct tCase
    {
        std::string strPath;
        tUInt32 ui32Attributes;
        bool bExists;
        bool bIsFile;
        bool bIsDirectory;
    };
    const tCase aCases[] = {
        {Path("missing"), 0xFFFFFFFF, false, false, false},
        {Path("file"), 0x0, true, true, false},
        {Path("dir"), 0x2, true, false, true},
        {Path("fifo"), 0x208, true, true, false},
        {Path("dir_link"), 0x2, true, false, true},
        {Path("broken_link"), 0xFFFFFFFF, false, false, false},
        {"/dev/null", 0x808, true, true, false},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strPath);
        EXPECT_EQ(cFileSystem::GetFileAttrib(oCase.strPath.c_str()), oCase.ui32Attributes);
        EXPECT_EQ(cFileSystem::Exists(oCase.strPath.c_str()), oCase.bExists);
        EXPECT_EQ(cFileSystem::IsFile(oCase.strPath.c_str()), oCase.bIsFile);
        EXPECT_EQ(cFileSystem::IsDirectory(oCase.strPath.c_str()), oCase.bIsDirectory);
        EXPECT_FALSE(cFileSystem::IsReadOnly(oCase.strPath.c_str()));
    }
}

TEST_F(FileSystemTest, ReadOnlyBitForFilesTheProcessMayNotWrite)
{
    if (::geteuid() == 0)
    {
        GTEST_SKIP() << "root may write every file";
    }
    WriteFile(Path("ro"), "x");
    ASSERT_EQ(::chmod(Path("ro").c_str(), 0444), 0);
    EXPECT_EQ(cFileSystem::GetFileAttrib(Path("ro").c_str()), 0x1u);
    EXPECT_TRUE(cFileSystem::IsReadOnly(Path("ro").c_str()));
}

TEST_F(FileSystemTest, FileSizeOfFilesAndMissingPaths)
{
    WriteFile(Path("five"), "12345");
    WriteFile(Path("empty"), "");
    EXPECT_EQ(cFileSystem::GetFileSize(Path("five").c_str()), 5);
    EXPECT_EQ(cFileSystem::GetFileSize(Path("empty").c_str()), 0);
    EXPECT_EQ(cFileSystem::GetFileSize(Path("missing").c_str()), -1);
}

TEST_F(FileSystemTest, PermissionFlagsMirrorTheMode)
{
    WriteFile(Path("f"), "x");
    struct tCase
    {
        unsigned nMode;
        tUInt32 ui32Flags;
    };
    const tCase aCases[] = {{0640, 0x640}, {04755, 0x4755}, {02710, 0x2710}, {01777, 0x1777}, {0, 0x0}};
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.nMode);
        ASSERT_EQ(::chmod(Path("f").c_str(), oCase.nMode), 0);
        EXPECT_EQ(cFileSystem::GetFilePermissions(Path("f").c_str()), oCase.ui32Flags);
        ASSERT_EQ(::chmod(Path("f").c_str(), 0600), 0);
        EXPECT_EQ(cFileSystem::SetFilePermissions(Path("f").c_str(), oCase.ui32Flags), ERR_NOERROR);
        EXPECT_EQ(ModeOf(Path("f")), oCase.nMode);
    }

    // Bits outside the table are dropped, not carried into the mode.
    EXPECT_EQ(cFileSystem::SetFilePermissions(Path("f").c_str(), 0xFFFF8000u | 0x8888u | 0x644u),
              ERR_NOERROR);
    EXPECT_EQ(ModeOf(Path("f")), 0644u);

    EXPECT_EQ(cFileSystem::GetFilePermissions(Path("missing").c_str()), 0xFFFFFFFFu);
    EXPECT_EQ(cFileSystem::SetFilePermissions(Path("missing").c_str(), 0x644), ERR_FAILED);
}

TEST_F(FileSystemTest, SetReadOnlyTogglesWriteFlags)
{
    WriteFile(Path("f"), "x");
    struct tCase
    {
        unsigned nBefore;
        bool bReadOnly;
        unsigned nAfter;
    };
    const tCase aCases[] = {{0444, false, 0644}, {0664, true, 0444}, {0777, true, 0555}, {0400, false, 0600}};
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.nBefore);
        ASSERT_EQ(::chmod(Path("f").c_str(), oCase.nBefore), 0);
        EXPECT_EQ(cFileSystem::SetReadOnly(Path("f").c_str(), oCase.bReadOnly), ERR_NOERROR);
        EXPECT_EQ(ModeOf(Path("f")), oCase.nAfter);
    }
    EXPECT_EQ(cFileSystem::SetReadOnly(Path("missing").c_str(), true), ERR_NOERROR);
}

TEST_F(FileSystemTest, FileTimesOfAFile)
{
    WriteFile(Path("f"), "x");
    const cDateTime oNow = cDateTime::GetCurrentDateTime();
    cDateTime oTime;
    ASSERT_EQ(cFileSystem::GetTimeChange(Path("f").c_str(), oTime), ERR_NOERROR);
    // Within a year boundary the test could straddle it.
    EXPECT_LE(oTime.GetYear(), oNow.GetYear());
    EXPECT_GE(oTime.GetYear(), oNow.GetYear() - 1);
    EXPECT_EQ(cFileSystem::GetTimeAccess(Path("f").c_str(), oTime), ERR_NOERROR);
    EXPECT_EQ(cFileSystem::GetTimeCreation(Path("f").c_str(), oTime), ERR_NOERROR);
    EXPECT_EQ(cFileSystem::GetTimeChange(Path("missing").c_str(), oTime), ERR_UNKNOWN);
    EXPECT_EQ(cFileSystem::GetTimeAccess(cFilename(), oTime), ERR_INVALID_ARG);
}

// Changes to single paths

TEST_F(FileSystemTest, DelFileAndRename)
{
    WriteFile(Path("a"), "x");
    MakeDir(Path("dir"));
    EXPECT_EQ(cFileSystem::RenameFilename(Path("a").c_str(), Path("b").c_str()), ERR_NOERROR);
    EXPECT_FALSE(PathExists(Path("a")));
    EXPECT_EQ(ReadFile(Path("b")), "x");
    EXPECT_EQ(cFileSystem::RenameFilename(Path("a").c_str(), Path("c").c_str()), ERR_UNKNOWN);

    EXPECT_EQ(cFileSystem::DelFile(Path("b").c_str()), ERR_NOERROR);
    EXPECT_FALSE(PathExists(Path("b")));
    EXPECT_EQ(cFileSystem::DelFile(Path("b").c_str()), ERR_ACCESS_DENIED);
    EXPECT_EQ(cFileSystem::DelFile(Path("dir").c_str()), ERR_ACCESS_DENIED);
    EXPECT_TRUE(PathExists(Path("dir")));
}

TEST_F(FileSystemTest, CreatePathCases)
{
    WriteFile(Path("file"), "x");
    MakeDir(Path("existing"));
    struct tCase
    {
        std::string strName;
        bool bRecursive;
        tResult nExpected;
        std::string strMustExist;
    };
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
        {Path("abs/x/y"), true, ERR_NOERROR, "abs/x/y"},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        EXPECT_EQ(cFileSystem::CreatePath(oCase.strName.c_str(), oCase.bRecursive).GetErrorCode().value,
                  oCase.nExpected.GetErrorCode().value);
        if (!oCase.strMustExist.empty())
        {
            EXPECT_TRUE(cFileSystem::IsDirectory(Path(oCase.strMustExist).c_str()));
        }
    }
    const mode_t nMask = ::umask(0);
    ::umask(nMask);
    EXPECT_EQ(ModeOf(Path("single")), 0775u & ~static_cast<unsigned>(nMask));
}

// Listing

TEST_F(FileSystemTest, EnumDirectorySelectionsAndPatterns)
{
    MakeDir(Path("d"));
    WriteFile(Path("d/b.txt"), "");
    WriteFile(Path("d/a.txt"), "");
    WriteFile(Path("d/.hidden"), "");
    WriteFile(Path("d/B.log"), "");
    MakeDir(Path("d/c"));
    MakeDir(Path("other"));
    MakeLink("../other", Path("d/dir_link"));
    MakeLink("a.txt", Path("d/file_link"));
    MakeLink("nowhere", Path("d/broken"));
    ASSERT_EQ(::mkfifo(Path("d/fifo").c_str(), 0644), 0);

    struct tCase
    {
        std::string strName;
        tUInt32 ui32Flags;
        std::vector<std::string> vecExpected;
    };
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
        {Path("d/*.log"), 0, {"B.log"}},
        {"*", 2, {"d", "other"}},
        {"d/*.none", 3, {}},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        cStringList lstEntries;
        lstEntries.Append("stale");
        EXPECT_EQ(cFileSystem::EnumDirectory(oCase.strName.c_str(), lstEntries, oCase.ui32Flags), ERR_NOERROR);
        EXPECT_EQ(ToVector(lstEntries), oCase.vecExpected);
    }

    cStringList lstEntries;
    lstEntries.Append("stale");
    EXPECT_EQ(cFileSystem::EnumDirectory("missing/*", lstEntries, 3), ERR_INVALID_HANDLE);
    EXPECT_EQ(lstEntries.GetItemCount(), 0u);
}

// Deleting trees

TEST_F(FileSystemTest, DelDirectoryRemovesTheWholeTree)
{
    MakeDir(Path("t"));
    MakeDir(Path("t/a"));
    MakeDir(Path("t/a/b"));
    WriteFile(Path("t/f"), "x");
    WriteFile(Path("t/a/b/.g"), "y");
    EXPECT_EQ(cFileSystem::DelDirectory(Path("t").c_str()), ERR_NOERROR);
    EXPECT_FALSE(PathExists(Path("t")));
    EXPECT_EQ(cFileSystem::DelDirectory(Path("t").c_str()), ERR_INVALID_FILE);

    MakeDir(Path("dot"));
    WriteFile(Path("dot/f"), "x");
    EXPECT_EQ(cFileSystem::DelDirectory("dot/."), ERR_NOERROR);
    EXPECT_FALSE(PathExists(Path("dot")));
}

TEST_F(FileSystemTest, DelDirectoryRemovesLinksWithoutFollowingThem)
{
    MakeDir(Path("outside"));
    WriteFile(Path("outside/keep"), "keep");
    WriteFile(Path("outside_file"), "keep");
    MakeDir(Path("t"));
    MakeDir(Path("t/sub"));
    MakeLink(Path("outside"), Path("t/dir_link"));
    MakeLink(Path("outside"), Path("t/sub/dir_link"));
    MakeLink(Path("outside_file"), Path("t/file_link"));

    EXPECT_EQ(cFileSystem::DelDirectory(Path("t").c_str()), ERR_NOERROR);
    EXPECT_FALSE(PathExists(Path("t")));
    EXPECT_EQ(ReadFile(Path("outside/keep")), "keep");
    EXPECT_EQ(ReadFile(Path("outside_file")), "keep");
}

TEST_F(FileSystemTest, DelDirectoryOnALinkRemovesOnlyTheLink)
{
    MakeDir(Path("outside"));
    WriteFile(Path("outside/keep"), "keep");
    MakeLink(Path("outside"), Path("link"));

    EXPECT_EQ(cFileSystem::DelDirectory(Path("link").c_str()), ERR_NOERROR);
    EXPECT_FALSE(PathExists(Path("link")));
    EXPECT_EQ(ReadFile(Path("outside/keep")), "keep");
}

TEST_F(FileSystemTest, DelDirectoryKeepsTheDotsThatEndAName)
{
    // Cutting "x." to "x" would remove the wrong, empty directory.
    MakeDir(Path("x."));
    WriteFile(Path("x./f"), "x");
    MakeDir(Path("x"));

    EXPECT_EQ(cFileSystem::DelDirectory(Path("x.").c_str()), ERR_NOERROR);
    EXPECT_FALSE(PathExists(Path("x.")));
    EXPECT_TRUE(PathExists(Path("x")));
}

// Whole files

TEST_F(FileSystemTest, TextFilesRoundTrip)
{
    const tUInt32 ui32Mode = cFile::OM_Read | cFile::OM_SequentialAccess;
    const size_t aSizes[] = {0, 1, 64, 65, 4096, 70000};
    for (size_t nSize : aSizes)
    {
        SCOPED_TRACE(nSize);
        const std::string strContent = Pattern(nSize);
        EXPECT_EQ(cFileSystem::WriteTextFile(Path("t.txt").c_str(), strContent.c_str()), ERR_NOERROR);
        EXPECT_EQ(ReadFile(Path("t.txt")), strContent);
        cString strText("previous content");
        EXPECT_EQ(cFileSystem::ReadTextFile(Path("t.txt").c_str(), strText, ui32Mode), ERR_NOERROR);
        EXPECT_EQ(std::string(strText.GetPtr()), strContent);
        EXPECT_EQ(strText.GetLength(), nSize);
    }
}

TEST_F(FileSystemTest, ReadTextFileFailures)
{
    MakeDir(Path("dir"));
    const tUInt32 ui32Sequential = cFile::OM_Read | cFile::OM_SequentialAccess;
    cString strText;
    EXPECT_EQ(cFileSystem::ReadTextFile(Path("missing").c_str(), strText, ui32Sequential), ERR_OPEN_FAILED);
    EXPECT_EQ(cFileSystem::ReadTextFile(Path("missing").c_str(), strText, cFile::OM_Read), ERR_INVALID_FLAGS);
    EXPECT_EQ(cFileSystem::ReadTextFile(Path("dir").c_str(), strText, ui32Sequential), ERR_OPEN_FAILED);
}

TEST_F(FileSystemTest, WriteTextFileFailures)
{
    MakeDir(Path("dir"));
    EXPECT_EQ(cFileSystem::WriteTextFile(Path("dir").c_str(), "x"), ERR_OPEN_FAILED);
    EXPECT_EQ(cFileSystem::WriteTextFile(Path("missing/f").c_str(), "x"), ERR_OPEN_FAILED);
}

TEST_F(FileSystemTest, WriteTextFileReportsAShortWrite)
{
    const std::string strContent = Pattern(5000);
    tResult nResult;
    {
        FileSizeLimit oLimit(1000);
        if (!oLimit.IsActive())
        {
            GTEST_SKIP() << "file size limit not available";
        }
        nResult = cFileSystem::WriteTextFile(Path("capped").c_str(), strContent.c_str());
    }
    EXPECT_EQ(nResult, ERR_FAILED);
    EXPECT_EQ(ReadFile(Path("capped")).size(), 1000u);
}

// Copying

TEST_F(FileSystemTest, FileCopyCopiesContentAndPermissions)
{
    const std::string strContent = Pattern(3 * 4096 + 17);
    WriteFile(Path("src"), strContent);
    ASSERT_EQ(::chmod(Path("src").c_str(), 0640), 0);
    WriteFile(Path("dst"), "longer previous content of the target that must be gone" + strContent);

    EXPECT_EQ(cFileSystem::FileCopy(Path("src").c_str(), Path("dst").c_str()), ERR_NOERROR);
    EXPECT_EQ(ReadFile(Path("dst")), strContent);
    EXPECT_EQ(ModeOf(Path("dst")), 0640u);

    WriteFile(Path("empty"), "");
    EXPECT_EQ(cFileSystem::FileCopy(Path("empty").c_str(), Path("empty_copy").c_str()), ERR_NOERROR);
    EXPECT_EQ(ReadFile(Path("empty_copy")), "");
}

TEST_F(FileSystemTest, FileCopyOpenFailures)
{
    WriteFile(Path("src"), "x");
    MakeDir(Path("dir"));
    EXPECT_EQ(cFileSystem::FileCopy(Path("missing").c_str(), Path("dst").c_str()), ERR_OPEN_FAILED);
    EXPECT_FALSE(PathExists(Path("dst")));
    EXPECT_EQ(cFileSystem::FileCopy(Path("src").c_str(), Path("missing/dst").c_str()), ERR_OPEN_FAILED);
    EXPECT_EQ(cFileSystem::FileCopy(Path("src").c_str(), Path("dir").c_str()), ERR_OPEN_FAILED);
    EXPECT_EQ(cFileSystem::FileCopy(Path("dir").c_str(), Path("dst").c_str()), ERR_OPEN_FAILED);
}

TEST_F(FileSystemTest, FileCopyOntoItselfIsRefusedAndKeepsTheFile)
{
    WriteFile(Path("f"), "content");
    MakeDir(Path("d"));
    MakeLink(Path("f"), Path("link"));
    ASSERT_EQ(::link(Path("f").c_str(), Path("hard").c_str()), 0);

    const std::string aTargets[] = {Path("f"), "f", Path("d/../f"), Path("link"), Path("hard")};
    for (const std::string& strTarget : aTargets)
    {
        SCOPED_TRACE(strTarget);
        EXPECT_EQ(cFileSystem::FileCopy(Path("f").c_str(), strTarget.c_str()), ERR_INVALID_ARG);
        EXPECT_EQ(ReadFile(Path("f")), "content");
    }
}

TEST_F(FileSystemTest, FileCopyReportsAReadError)
{
    // Reading this process's memory at offset 0 fails with EIO after a
    // successful open: a read error that is no end of file.
    {
        cFile oProbe;
        if (oProbe.Open("/proc/self/mem", cFile::OM_Read).IsFailed())
        {
            GTEST_SKIP() << "/proc/self/mem cannot be opened";
        }
    }
    EXPECT_EQ(cFileSystem::FileCopy("/proc/self/mem", Path("copy").c_str()), ERR_FAILED);
}

TEST_F(FileSystemTest, FileCopyReportsAShortWrite)
{
    WriteFile(Path("src"), Pattern(10000));
    tResult nResult;
    {
        FileSizeLimit oLimit(5000);
        if (!oLimit.IsActive())
        {
            GTEST_SKIP() << "file size limit not available";
        }
        nResult = cFileSystem::FileCopy(Path("src").c_str(), Path("dst").c_str());
    }
    EXPECT_EQ(nResult, ERR_FAILED);
}

class FolderCopyTest : public FileSystemTest
{
protected:
    void SetUp() override
    {
        FileSystemTest::SetUp();
        MakeDir(Path("src"));
        MakeDir(Path("src/sub"));
        MakeDir(Path("src/sub/deep"));
        MakeDir(Path("src/empty"));
        WriteFile(Path("src/a"), "A");
        WriteFile(Path("src/.dot"), "D");
        WriteFile(Path("src/sub/b"), Pattern(9000));
        WriteFile(Path("src/sub/deep/c"), "C");
    }

    void ExpectCopied(const std::string& strTarget)
    {
        EXPECT_EQ(ReadFile(Path(strTarget + "/a")), "A");
        EXPECT_EQ(ReadFile(Path(strTarget + "/.dot")), "D");
        EXPECT_EQ(ReadFile(Path(strTarget + "/sub/b")), Pattern(9000));
        EXPECT_EQ(ReadFile(Path(strTarget + "/sub/deep/c")), "C");
        EXPECT_TRUE(cFileSystem::IsDirectory(Path(strTarget + "/empty").c_str()));
    }
};

TEST_F(FolderCopyTest, CopiesTheTree)
{
    EXPECT_EQ(cFileSystem::FolderCopy(Path("src").c_str(), Path("new/dst").c_str()), ERR_NOERROR);
    ExpectCopied("new/dst");

    // Into an existing directory, merging.
    MakeDir(Path("existing"));
    WriteFile(Path("existing/own"), "own");
    EXPECT_EQ(cFileSystem::FolderCopy("src", "existing"), ERR_NOERROR);
    ExpectCopied("existing");
    EXPECT_EQ(ReadFile(Path("existing/own")), "own");
}

TEST_F(FolderCopyTest, FollowsLinksOutOfTheTree)
{
    MakeDir(Path("outside"));
    WriteFile(Path("outside/o"), "O");
    MakeLink(Path("outside"), Path("src/sub/out"));
    EXPECT_EQ(cFileSystem::FolderCopy(Path("src").c_str(), Path("dst").c_str()), ERR_NOERROR);
    ExpectCopied("dst");
    struct stat sStatus;
    ASSERT_EQ(::lstat(Path("dst/sub/out").c_str(), &sStatus), 0);
    EXPECT_TRUE(S_ISDIR(sStatus.st_mode));
    EXPECT_EQ(ReadFile(Path("dst/sub/out/o")), "O");
}

TEST_F(FolderCopyTest, Failures)
{
    WriteFile(Path("file"), "x");
    EXPECT_EQ(cFileSystem::FolderCopy(Path("missing").c_str(), Path("dst").c_str()), ERR_PATH_NOT_FOUND);
    EXPECT_EQ(cFileSystem::FolderCopy(Path("file").c_str(), Path("dst").c_str()), ERR_PATH_NOT_FOUND);
    EXPECT_EQ(cFileSystem::FolderCopy(Path("src").c_str(), Path("file").c_str()), ERR_FAILED);
    EXPECT_EQ(cFileSystem::FolderCopy(Path("src").c_str(), Path("file/below").c_str()), ERR_FAILED);

    // A file whose place in the target is taken by a directory.
    MakeDir(Path("blocked"));
    MakeDir(Path("blocked/a"));
    EXPECT_EQ(cFileSystem::FolderCopy(Path("src").c_str(), Path("blocked").c_str()), ERR_FAILED);
}

TEST_F(FolderCopyTest, RefusesToCopyIntoItself)
{
    MakeLink(Path("src"), Path("src_link"));
    const std::string aTargets[] = {
        Path("src"),
        "src/",
        "src/.",
        Path("src_link"),
        Path("src/sub"),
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
        EXPECT_FALSE(PathExists(Path("src/new")));
        EXPECT_FALSE(PathExists(Path("src/other")));
        EXPECT_FALSE(PathExists(Path("src/sub/sub")));
    }
    // A sibling whose name merely starts like the source is fine.
    EXPECT_EQ(cFileSystem::FolderCopy("src", "src2"), ERR_NOERROR);
    ExpectCopied("src2");
}

TEST_F(FolderCopyTest, DoesNotLoopThroughLinksToDirectories)
{
    MakeLink("..", Path("src/sub/deep/up"));
    EXPECT_EQ(cFileSystem::FolderCopy(Path("src").c_str(), Path("dst").c_str()), ERR_FAILED);
    EXPECT_FALSE(PathExists(Path("dst/sub/deep/up/deep/up")));
}

TEST_F(FolderCopyTest, DoesNotLoopThroughALinkIntoTheTarget)
{
    MakeDir(Path("dst"));
    MakeLink(Path("dst"), Path("src/to_target"));
    EXPECT_EQ(cFileSystem::FolderCopy(Path("src").c_str(), Path("dst").c_str()), ERR_FAILED);
    EXPECT_FALSE(PathExists(Path("dst/to_target/to_target")));
}

// Moving

TEST_F(FileSystemTest, MoveOfAMissingSourceCarriesADescription)
{
    const std::string strSource = Path("missing");
    const tResult nResult = cFileSystem::Move(strSource.c_str(), Path("dst").c_str());
    EXPECT_EQ(nResult, ERR_PATH_NOT_FOUND);
    EXPECT_EQ(std::string(nResult.GetDescription()), "path not found: " + strSource);
    EXPECT_STREQ(nResult.GetFile(), "src/utils/core/filesystem");
    EXPECT_STREQ(nResult.GetFunction(), "Move");
    EXPECT_GT(nResult.GetLine(), 0);
}

TEST_F(FileSystemTest, MoveRenames)
{
    WriteFile(Path("f"), "F");
    MakeDir(Path("d"));
    WriteFile(Path("d/g"), "G");
    EXPECT_EQ(cFileSystem::Move(Path("f").c_str(), Path("f2").c_str()), ERR_NOERROR);
    EXPECT_EQ(cFileSystem::Move(Path("d").c_str(), Path("d2").c_str()), ERR_NOERROR);
    EXPECT_FALSE(PathExists(Path("f")));
    EXPECT_FALSE(PathExists(Path("d")));
    EXPECT_EQ(ReadFile(Path("f2")), "F");
    EXPECT_EQ(ReadFile(Path("d2/g")), "G");
}

TEST_F(FileSystemTest, MoveCopiesWhenRenameFailsAndDeletesOnlyAfterACompleteCopy)
{
    // A rename onto a non-empty directory fails; the copy merges instead.
    MakeDir(Path("d"));
    WriteFile(Path("d/g"), "G");
    MakeDir(Path("full"));
    WriteFile(Path("full/own"), "own");
    EXPECT_EQ(cFileSystem::Move(Path("d").c_str(), Path("full").c_str()), ERR_NOERROR);
    EXPECT_FALSE(PathExists(Path("d")));
    EXPECT_EQ(ReadFile(Path("full/g")), "G");
    EXPECT_EQ(ReadFile(Path("full/own")), "own");

    // A copy that fails leaves the source whole.
    MakeDir(Path("s"));
    WriteFile(Path("s/a"), "A");
    WriteFile(Path("s/b"), "B");
    MakeDir(Path("blocked"));
    MakeDir(Path("blocked/b"));
    WriteFile(Path("blocked/b/x"), "x");
    EXPECT_EQ(cFileSystem::Move(Path("s").c_str(), Path("blocked").c_str()), ERR_FAILED);
    EXPECT_EQ(ReadFile(Path("s/a")), "A");
    EXPECT_EQ(ReadFile(Path("s/b")), "B");

    // A file onto a directory: the rename and the copy fail.
    WriteFile(Path("f"), "F");
    EXPECT_EQ(cFileSystem::Move(Path("f").c_str(), Path("blocked").c_str()), ERR_OPEN_FAILED);
    EXPECT_EQ(ReadFile(Path("f")), "F");

    // Into its own sub-directory: the rename fails and the copy is refused.
    EXPECT_EQ(cFileSystem::Move(Path("s").c_str(), Path("s/inner").c_str()), ERR_INVALID_ARG);
    EXPECT_EQ(ReadFile(Path("s/a")), "A");
    EXPECT_FALSE(PathExists(Path("s/inner")));
}

// Well-known directories

TEST_F(FileSystemTest, WorkingDirectory)
{
    char aCwd[PATH_MAX];
    ASSERT_NE(::getcwd(aCwd, sizeof(aCwd)), nullptr);
    EXPECT_EQ(std::string(cFileSystem::GetCurDirectory().GetPtr()), std::string(aCwd) + "/");

    MakeDir(Path("sub"));
    WriteFile(Path("file"), "x");
    EXPECT_EQ(cFileSystem::SetCurDirectory("sub"), ERR_NOERROR);
    EXPECT_EQ(std::string(cFileSystem::GetCurDirectory().GetPtr()), std::string(aCwd) + "/sub/");
    EXPECT_EQ(cFileSystem::SetCurDirectory(Path("file").c_str()), ERR_INVALID_ARG);
    EXPECT_EQ(cFileSystem::SetCurDirectory(Path("missing").c_str()), ERR_INVALID_ARG);
}

TEST(FileSystemDirectories, FixedAndProgramDirectories)
{
    EXPECT_STREQ(cFileSystem::GetSysDirectory().GetPtr(), "/etc");
    EXPECT_STREQ(cFileSystem::GetTempDirectory().GetPtr(), "/tmp");

    char aExe[PATH_MAX];
    const ssize_t nLength = ::readlink("/proc/self/exe", aExe, sizeof(aExe) - 1);
    ASSERT_GT(nLength, 0);
    aExe[nLength] = '\0';
    const std::string strExe(aExe);
    EXPECT_EQ(std::string(cFileSystem::GetAppDirectory().GetPtr()), strExe.substr(0, strExe.rfind('/')));

    // The library is linked statically into this program.
    const cFilename strModule = cFileSystem::GetOwnModuleFileName();
    EXPECT_STREQ(strModule.GetName().GetPtr(), "vexo_util_filesystem_test");
    cFilename strModuleDirectory = strModule.GetPath();
    strModuleDirectory.RemoveTrailingSlash();
    EXPECT_EQ(cFileSystem::GetOwnModuleDirectory(), strModuleDirectory);
}

TEST(FileSystemDirectories, UserApplicationDirectory)
{
    const char* strPrevious = std::getenv("HOME");
    const std::string strSaved = strPrevious != nullptr ? strPrevious : "";
    struct tCase
    {
        const char* strHome;
        const char* strApp;
        const char* strExpected;
    };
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
    EXPECT_EQ(cFileSystem::GetSectorSize("/any/thing"), 512);

    struct tCase
    {
        tInt nSize;
        tInt nAlignment;
        size_t nUsable;
        size_t nAlignedTo;
    };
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
    EXPECT_EQ(cFileSystem::FreePageAlignedMemory(nullptr), ERR_NOERROR);
}

TEST_F(FileSystemTest, FreeDiskSpace)
{
    struct statvfs sStatistics;
    ASSERT_EQ(::statvfs(m_strRoot.c_str(), &sStatistics), 0);
    const unsigned long nBlock = sStatistics.f_frsize;

    MakeDir(Path("sub"));
    const std::string aPaths[] = {Path("rec"), Path("sub/"), "rec", "sub/rec"};
    for (const std::string& strPath : aPaths)
    {
        SCOPED_TRACE(strPath);
        unsigned long nFree = 0;
        EXPECT_EQ(cFileSystem::GetFreeDiskSpace(strPath.c_str(), &nFree), ERR_NOERROR);
        EXPECT_GT(nFree, 0u);
        EXPECT_EQ(nFree % nBlock, 0u);
    }

    unsigned long nFree = 1;
    EXPECT_EQ(cFileSystem::GetFreeDiskSpace(Path("missing/rec").c_str(), &nFree), ERR_FAILED);
    EXPECT_EQ(nFree, 0u);
    EXPECT_EQ(cFileSystem::GetFreeDiskSpace(nullptr, &nFree), ERR_INVALID_ARG);
    EXPECT_EQ(cFileSystem::GetFreeDiskSpace("/tmp/", nullptr), ERR_INVALID_ARG);
}

TEST(FileSystemOther, LastErrorCodeIsErrno)
{
    errno = ENOENT;
    EXPECT_EQ(cFileSystem::GetLastErrorCode(), ENOENT);
}
