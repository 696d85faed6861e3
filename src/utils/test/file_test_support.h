// Helpers of the file tests: a fresh temporary folder per test and a way to
// make writes fail as on a full disk.
#ifndef VEXO_UTIL_TEST_FILE_TEST_SUPPORT_H
#define VEXO_UTIL_TEST_FILE_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>

namespace vexo_test
{

/// Each test gets a fresh folder under /tmp, removed afterwards.
class TempFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char aTemplate[] = "/tmp/vexo_file_test_XXXXXX";
        ASSERT_NE(::mkdtemp(aTemplate), nullptr);
        m_strDir = aTemplate;
    }

    void TearDown() override
    {
        std::error_code oError;
        std::filesystem::remove_all(m_strDir, oError);
    }

    std::string PathOf(const std::string& strName) const { return m_strDir + "/" + strName; }

    std::string MakeFile(const std::string& strName, const std::string& strContent) const
    {
        const std::string strPath = PathOf(strName);
        std::ofstream oOut(strPath, std::ios::binary);
        oOut << strContent;
        return strPath;
    }

    static std::string Content(const std::string& strPath)
    {
        std::ifstream oIn(strPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(oIn), std::istreambuf_iterator<char>());
    }

    static bool Exists(const std::string& strPath)
    {
        struct stat sStatus;
        return ::stat(strPath.c_str(), &sStatus) == 0;
    }

    std::string m_strDir;
};

/// While it lives, files cannot grow beyond @p nLimit bytes: the system
/// writes what fits and then refuses.
class cFileSizeLimit
{
public:
    explicit cFileSizeLimit(rlim_t nLimit)
    {
        m_pOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_sOld);
        struct rlimit sLimit = m_sOld;
        sLimit.rlim_cur = nLimit;
        m_bActive = ::setrlimit(RLIMIT_FSIZE, &sLimit) == 0;
    }

    ~cFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_sOld);
        std::signal(SIGXFSZ, m_pOldHandler);
    }

    cFileSizeLimit(const cFileSizeLimit&) = delete;
    cFileSizeLimit& operator=(const cFileSizeLimit&) = delete;

    bool IsActive() const { return m_bActive; }

private:
    struct rlimit m_sOld;
    void (*m_pOldHandler)(int);
    bool m_bActive;
};

} // namespace vexo_test

#endif // VEXO_UTIL_TEST_FILE_TEST_SUPPORT_H
