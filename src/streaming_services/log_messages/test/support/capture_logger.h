// A logger that keeps every entry it is handed (message and source), for
// registering with a logging service as the console would be:
//
//     cCaptureLogger oConsole;
//     pLogging->RegisterLogger(oConsole);
//     ...
//     EXPECT_TRUE(oConsole.WaitFor("reader", 2));
#ifndef VEXOLOGMESSAGES_TEST_SUPPORT_CAPTURE_LOGGER_H
#define VEXOLOGMESSAGES_TEST_SUPPORT_CAPTURE_LOGGER_H

#include <vexo_dava/interfaces/plugin_intf.h>
#include <vexo_util/std/log.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace vexo_log_messages_test
{

class cCaptureLogger : public vexo::dava::ant::ILogger
{
public:
    virtual ~cCaptureLogger() = default;

    tVoid AddEntry(const vexo_util::log::tLogEntry& sEntry) override
    {
        {
            std::lock_guard<std::mutex> oLock(m_oMutex);
            m_vecEntries.push_back({sEntry.strMessage != nullptr ? sEntry.strMessage : "",
                                    sEntry.strSource != nullptr ? sEntry.strSource : ""});
        }
        m_oAdded.notify_all();
    }

    /// The messages of the entries from @p strSources, in order.
    std::vector<std::string> MessagesFrom(const std::vector<std::string>& vecSources) const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        std::vector<std::string> vecMessages;
        for (const auto& sEntry : m_vecEntries)
        {
            for (const std::string& strSource : vecSources)
            {
                if (sEntry.strSource == strSource)
                {
                    vecMessages.push_back(sEntry.strMessage);
                }
            }
        }
        return vecMessages;
    }

    /// Waits up to 30 s for @p szCount entries from @p strSource.
    bool WaitFor(const std::string& strSource, std::size_t szCount) const
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        return m_oAdded.wait_for(oLock, std::chrono::seconds(30),
                                 [&]
                                 {
                                     std::size_t szFound = 0;
                                     for (const auto& sEntry : m_vecEntries)
                                     {
                                         szFound += sEntry.strSource == strSource ? 1 : 0;
                                     }
                                     return szFound >= szCount;
                                 });
    }

private:
    struct tEntry
    {
        std::string strMessage;
        std::string strSource;
    };

    mutable std::mutex m_oMutex;
    mutable std::condition_variable m_oAdded;
    std::vector<tEntry> m_vecEntries;
};

} // namespace vexo_log_messages_test

#endif // VEXOLOGMESSAGES_TEST_SUPPORT_CAPTURE_LOGGER_H
