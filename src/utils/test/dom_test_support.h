// Helpers of the XML document tests: a log capture and nested text.
#ifndef VEXO_UTIL_TEST_DOM_TEST_SUPPORT_H
#define VEXO_UTIL_TEST_DOM_TEST_SUPPORT_H

#include <vexo_util/std/log.h>

#include <gtest/gtest.h>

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
