// Collects the log entries of the test program while it lives and puts the
// previous logger back afterwards:
//
//     vexo_streaming_test::cLogCapture oLog;
//     ... code that logs ...
//     EXPECT_TRUE(oLog.Contains(10, "There is no graph object"));
#ifndef VEXOSTREAMING3_TEST_SUPPORT_LOG_CAPTURE_H
#define VEXOSTREAMING3_TEST_SUPPORT_LOG_CAPTURE_H

#include <vexo_util/std/log.h>

#include <cstdint>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace vexo_streaming_test
{

struct tCapturedEntry
{
    std::uint8_t nLevel;
    std::string strMessage;
    std::string strSource;
};

class cLogCapture
{
public:
    cLogCapture() : m_oPrevious(vexo_util::log::get_logger())
    {
        vexo_util::log::set_logger([this](const vexo_util::log::tLogEntry& sEntry) {
            std::lock_guard<std::mutex> oLock(m_oMutex);
            m_vecEntries.push_back({sEntry.nLogLevel, sEntry.strMessage ? sEntry.strMessage : "",
                                    sEntry.strSource ? sEntry.strSource : ""});
            m_oAdded.notify_all();
        });
    }

    ~cLogCapture() { vexo_util::log::set_logger(m_oPrevious); }

    cLogCapture(const cLogCapture&) = delete;
    cLogCapture& operator=(const cLogCapture&) = delete;

    /// A copy of the entries so far, in the order they came.
    std::vector<tCapturedEntry> Entries() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecEntries;
    }

    /// The messages so far, in order; one of another level than @p nLevel
    /// shows as "[level <n>] <message>".
    std::vector<std::string> Messages(std::uint8_t nLevel) const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        std::vector<std::string> vecMessages;
        for (const tCapturedEntry& sEntry : m_vecEntries)
        {
            vecMessages.push_back(sEntry.nLevel == nLevel
                                      ? sEntry.strMessage
                                      : "[level " + std::to_string(sEntry.nLevel) + "] " + sEntry.strMessage);
        }
        return vecMessages;
    }

    /// Whether an entry of @p nLevel has @p strText somewhere in its message.
    bool Contains(std::uint8_t nLevel, const std::string& strText) const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return Holds(nLevel, strText);
    }

    /// Contains, waiting up to @p oLimit for such an entry from another thread.
    bool WaitFor(std::uint8_t nLevel, const std::string& strText,
                 std::chrono::milliseconds oLimit = std::chrono::milliseconds(30000)) const
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        return m_oAdded.wait_for(oLock, oLimit, [&] { return Holds(nLevel, strText); });
    }

    void Clear()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecEntries.clear();
    }

private:
    bool Holds(std::uint8_t nLevel, const std::string& strText) const
    {
        for (const tCapturedEntry& sEntry : m_vecEntries)
        {
            if (sEntry.nLevel == nLevel && sEntry.strMessage.find(strText) != std::string::npos)
            {
                return true;
            }
        }
        return false;
    }

    vexo_util::log::logger m_oPrevious;
    mutable std::mutex m_oMutex;
    mutable std::condition_variable m_oAdded;
    std::vector<tCapturedEntry> m_vecEntries;
};

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_LOG_CAPTURE_H
