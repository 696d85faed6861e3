// Shared helpers of the tests that touch the file system: a fresh temporary
// folder (on its own or as a fixture, optionally as the working directory),
// a cap on the size of written files, and readable results in failures.
#ifndef VEXO_UTIL_TEST_TEST_FOLDER_H
#define VEXO_UTIL_TEST_TEST_FOLDER_H

#include "result_printer.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vexo_test
{

/// The whole content of @p strPath; empty if it cannot be read.
inline std::string ReadFile(const std::string& strPath)
{
    std::ifstream oStream(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(oStream), std::istreambuf_iterator<char>());
}

/// Whether @p strPath names anything, a dangling link included.
inline bool PathExists(const std::string& strPath)
{
    struct stat sStatus;
    return ::lstat(strPath.c_str(), &sStatus) == 0;
}

/// A fresh folder /tmp/<prefix>_XXXXXX that is removed with everything in it
/// when the object goes. The path is resolved, as programs report their
/// working folder.
class cTestFolder
{
public:
    explicit cTestFolder(const std::string& strPrefix)
    {
        std::string strTemplate = "/tmp/" + strPrefix + "_XXXXXX";
        if (::mkdtemp(&strTemplate[0]) == nullptr)
        {
            ADD_FAILURE() << "cannot create a folder from " << strTemplate;
            return;
        }
        std::error_code oError;
        const std::filesystem::path oResolved = std::filesystem::canonical(strTemplate, oError);
        m_strPath = oError ? strTemplate : oResolved.string();
    }

    ~cTestFolder()
    {
        if (!m_strPath.empty())
        {
            RemoveTree(m_strPath);
        }
    }

    cTestFolder(const cTestFolder&) = delete;
    cTestFolder& operator=(const cTestFolder&) = delete;

    /// Empty if the folder could not be made.
    const std::string& Path() const { return m_strPath; }

    std::string Join(const std::string& strName) const { return m_strPath + "/" + strName; }

    /// Writes @p strContent to @p strName, making missing parent folders;
    /// @p bExecutable makes it a program. Returns the path.
    std::string Write(const std::string& strName, const std::string& strContent,
                      bool bExecutable = false) const
    {
        const std::string strPath = Join(strName);
        std::error_code oError;
        std::filesystem::create_directories(std::filesystem::path(strPath).parent_path(), oError);
        {
            std::ofstream oStream(strPath, std::ios::binary | std::ios::trunc);
            oStream << strContent;
            oStream.close();
            EXPECT_FALSE(oStream.fail()) << "cannot write " << strPath;
        }
        if (bExecutable)
        {
            EXPECT_EQ(::chmod(strPath.c_str(), 0755), 0) << strPath;
        }
        return strPath;
    }

    std::string Read(const std::string& strName) const { return ReadFile(Join(strName)); }

    /// lstat, so a link counts even where it leads nowhere.
    bool Exists(const std::string& strName) const { return PathExists(Join(strName)); }

    void MakeDir(const std::string& strName) const
    {
        EXPECT_EQ(::mkdir(Join(strName).c_str(), 0755), 0) << strName;
    }

    /// A link @p strName holding @p strTarget as it is given.
    void MakeLink(const std::string& strTarget, const std::string& strName) const
    {
        EXPECT_EQ(::symlink(strTarget.c_str(), Join(strName).c_str()), 0) << strName;
    }

    /// Permission bits of what @p strName leads to; ~0u if nothing.
    unsigned ModeOf(const std::string& strName) const
    {
        struct stat sStatus;
        if (::stat(Join(strName).c_str(), &sStatus) != 0)
        {
            return ~0u;
        }
        return sStatus.st_mode & 07777;
    }

private:
    // Links are removed, never followed; directories get their owner rights
    // back first, as a test may have taken them away.
    static void RemoveTree(const std::string& strPath)
    {
        struct stat sStatus;
        if (::lstat(strPath.c_str(), &sStatus) != 0)
        {
            return;
        }
        if (!S_ISDIR(sStatus.st_mode))
        {
            ::unlink(strPath.c_str());
            return;
        }
        ::chmod(strPath.c_str(), (sStatus.st_mode & 07777) | S_IRWXU);
        std::vector<std::string> vecNames;
        if (DIR* pDir = ::opendir(strPath.c_str()))
        {
            while (const dirent* pEntry = ::readdir(pDir))
            {
                const std::string strName = pEntry->d_name;
                if (strName != "." && strName != "..")
                {
                    vecNames.push_back(strName);
                }
            }
            ::closedir(pDir);
        }
        for (const std::string& strName : vecNames)
        {
            RemoveTree(strPath + "/" + strName);
        }
        ::rmdir(strPath.c_str());
    }

    std::string m_strPath;
};

/// Each test gets a fresh folder; with @p bWorkingFolder it is also the
/// working directory while the test runs, the previous one restored after.
class TempFolderTest : public ::testing::Test
{
protected:
    explicit TempFolderTest(const std::string& strPrefix = "vexo_test", bool bWorkingFolder = false)
        : m_oFolder(strPrefix), m_bWorkingFolder(bWorkingFolder)
    {
    }

    void SetUp() override
    {
        ASSERT_FALSE(m_oFolder.Path().empty());
        if (m_bWorkingFolder)
        {
            char aCurrent[PATH_MAX];
            ASSERT_NE(::getcwd(aCurrent, sizeof(aCurrent)), nullptr);
            m_strPreviousDir = aCurrent;
            ASSERT_EQ(::chdir(m_oFolder.Path().c_str()), 0);
        }
    }

    void TearDown() override
    {
        if (!m_strPreviousDir.empty())
        {
            EXPECT_EQ(::chdir(m_strPreviousDir.c_str()), 0);
        }
    }

    cTestFolder m_oFolder;

private:
    bool m_bWorkingFolder;
    std::string m_strPreviousDir;
};

/// A TempFolderTest whose folder is the working directory.
class WorkingFolderTest : public TempFolderTest
{
protected:
    explicit WorkingFolderTest(const std::string& strPrefix = "vexo_test")
        : TempFolderTest(strPrefix, true)
    {
    }
};

/// While it lives, files cannot grow beyond @p nBytes: the system writes
/// what fits and then refuses with EFBIG (SIGXFSZ is ignored meanwhile).
class cFileSizeLimit
{
public:
    explicit cFileSizeLimit(rlim_t nBytes)
    {
        m_bActive = ::getrlimit(RLIMIT_FSIZE, &m_sPrevious) == 0;
        m_pPreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit sLimit = m_sPrevious;
        sLimit.rlim_cur = nBytes;
        m_bActive = m_bActive && ::setrlimit(RLIMIT_FSIZE, &sLimit) == 0;
    }

    ~cFileSizeLimit()
    {
        if (m_bActive)
        {
            ::setrlimit(RLIMIT_FSIZE, &m_sPrevious);
        }
        std::signal(SIGXFSZ, m_pPreviousHandler);
    }

    cFileSizeLimit(const cFileSizeLimit&) = delete;
    cFileSizeLimit& operator=(const cFileSizeLimit&) = delete;

    bool IsActive() const { return m_bActive; }

private:
    struct rlimit m_sPrevious;
    void (*m_pPreviousHandler)(int);
    bool m_bActive;
};

} // namespace vexo_test

#endif // VEXO_UTIL_TEST_TEST_FOLDER_H
