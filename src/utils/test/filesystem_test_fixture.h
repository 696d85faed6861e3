// A fresh folder under /tmp per test, made the working directory for the
// test's duration and removed with everything in it afterwards.
#ifndef VEXO_UTIL_TEST_FILESYSTEM_TEST_FIXTURE_H
#define VEXO_UTIL_TEST_FILESYSTEM_TEST_FIXTURE_H

#include <vexo_util/core/result.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace vexo_util
{

// Failed expectations on results show the code and its name.
inline void PrintTo(const cResult& oResult, std::ostream* pStream)
{
    *pStream << oResult.GetErrorCode().value << " (" << oResult.GetErrorString() << ")";
}

} // namespace vexo_util

// Relative names used by a test resolve inside its own folder. GoogleTest runs TearDown even after
// a fatal failure in SetUp, and the two strings, each empty until its step has succeeded, tell
// TearDown what there is to undo.
class FileSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X in place, so the template has to be a writable array and
        // not a pointer to a literal.
        char aTemplate[] = "/tmp/vexo_fs_test_XXXXXX";
        ASSERT_NE(::mkdtemp(aTemplate), nullptr);
        m_strRoot = aTemplate;
        char aCwd[PATH_MAX];
        ASSERT_NE(::getcwd(aCwd, sizeof(aCwd)), nullptr);
        m_strPreviousCwd = aCwd;
        ASSERT_EQ(::chdir(m_strRoot.c_str()), 0);
    }

    void TearDown() override
    {
        // The working directory goes back first, so the process is not left standing in a folder
        // that is about to be removed.
        if (!m_strPreviousCwd.empty())
        {
            EXPECT_EQ(::chdir(m_strPreviousCwd.c_str()), 0);
        }
        if (!m_strRoot.empty())
        {
            // Write permission may have been taken away from parts of the tree.
            std::error_code oError;
            for (auto it = std::filesystem::recursive_directory_iterator(m_strRoot, oError);
                 !oError && it != std::filesystem::recursive_directory_iterator(); it.increment(oError))
            {
                // is_directory follows links, so without the link test chmod would reach
                // directories outside the tree. An entry is handled before the iterator descends
                // into it, so a locked folder is already open by then.
                if (!it->is_symlink() && it->is_directory())
                {
                    ::chmod(it->path().c_str(), 0755);
                }
            }
            std::filesystem::remove_all(m_strRoot, oError);
        }
    }

    /// Absolute path of @p strRelative inside the test folder.
    std::string Path(const std::string& strRelative) const
    {
        return m_strRoot + "/" + strRelative;
    }

    static void WriteFile(const std::string& strPath, const std::string& strContent)
    {
        std::ofstream oFile(strPath, std::ios::binary | std::ios::trunc);
        oFile << strContent;
        ASSERT_TRUE(oFile.good()) << strPath;
    }

    static std::string ReadFile(const std::string& strPath)
    {
        // A file that cannot be opened reads as empty text.
        std::ifstream oFile(strPath, std::ios::binary);
        std::ostringstream oContent;
        oContent << oFile.rdbuf();
        return oContent.str();
    }

    static void MakeDir(const std::string& strPath)
    {
        ASSERT_EQ(::mkdir(strPath.c_str(), 0755), 0) << strPath;
    }

    static void MakeLink(const std::string& strTarget, const std::string& strLink)
    {
        ASSERT_EQ(::symlink(strTarget.c_str(), strLink.c_str()), 0) << strLink;
    }

    static bool PathExists(const std::string& strPath)
    {
        struct stat sStatus;
        // lstat looks at the link itself, so a link whose target is missing still counts as
        // existing.
        return ::lstat(strPath.c_str(), &sStatus) == 0;
    }

    static unsigned ModeOf(const std::string& strPath)
    {
        struct stat sStatus;
        if (::stat(strPath.c_str(), &sStatus) != 0)
        {
            // Lies outside the 0 to 07777 returned below, so a failed stat cannot pass for a mode.
            return ~0u;
        }
        return sStatus.st_mode & 07777;
    }

    std::string m_strRoot;
    std::string m_strPreviousCwd;
};

#endif // VEXO_UTIL_TEST_FILESYSTEM_TEST_FIXTURE_H
