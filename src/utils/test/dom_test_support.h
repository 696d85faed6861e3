// Helpers of the XML document tests: a log capture and a temporary folder.
#ifndef VEXO_UTIL_TEST_DOM_TEST_SUPPORT_H
#define VEXO_UTIL_TEST_DOM_TEST_SUPPORT_H

#include <vexo_util/std/log.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace dom_test
{

// Collects the log entries of a scope instead of printing them.
class LogCapture
{
public:
    LogCapture()
    {
        vexo_util::log::set_logger(
            [this](const vexo_util::log::tLogEntry& sEntry)
            {
                m_vecEntries.emplace_back(sEntry.nLogLevel,
                                          sEntry.strMessage != nullptr ? sEntry.strMessage : "");
            });
    }

    ~LogCapture() { vexo_util::log::set_logger(vexo_util::log::default_logger); }

    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::pair<int, std::string>>& Entries() const { return m_vecEntries; }

private:
    std::vector<std::pair<int, std::string>> m_vecEntries;
};

// A fresh folder under /tmp per test, removed afterwards.
class TempFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char strTemplate[] = "/tmp/vexo_dom_test_XXXXXX";
        const char* strFolder = ::mkdtemp(strTemplate);
        ASSERT_NE(strFolder, nullptr);
        m_strFolder = strFolder;
    }

    void TearDown() override
    {
        std::error_code oError;
        std::filesystem::remove_all(m_strFolder, oError);
    }

    std::string PathOf(const std::string& strName) const { return m_strFolder + "/" + strName; }

    std::string WriteFile(const std::string& strName, const std::string& strContent) const
    {
        const std::string strPath = PathOf(strName);
        std::filesystem::create_directories(std::filesystem::path(strPath).parent_path());
        std::ofstream oFile(strPath, std::ios::binary);
        oFile << strContent;
        return strPath;
    }

    std::string ReadFile(const std::string& strName) const
    {
        std::ifstream oFile(PathOf(strName), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(oFile), std::istreambuf_iterator<char>());
    }

    std::string m_strFolder;
};

// "<a><a>...</a></a>" nested @p nDepth levels.
inline std::string Nested(size_t nDepth, const std::string& strName = "a")
{
    std::string strText;
    for (size_t n = 0; n < nDepth; ++n)
    {
        strText += "<" + strName + ">";
    }
    for (size_t n = 0; n < nDepth; ++n)
    {
        strText += "</" + strName + ">";
    }
    return strText;
}

} // namespace dom_test

#endif // VEXO_UTIL_TEST_DOM_TEST_SUPPORT_H
