// Loggers and entries for the logging tests.
#ifndef VEXOBASE_TEST_LOGGING_TEST_SUPPORT_H
#define VEXOBASE_TEST_LOGGING_TEST_SUPPORT_H

#include <vexo_dava/interfaces/plugin_intf.h>
#include <vexo_util/core/datetime.h>
#include <vexo_util/std/log.h>

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vexo_test
{

/// 4 March 2020, 05:06:07 local time.
inline tTimeStamp fixed_time()
{
    return vexo_util::cDateTime(2020, 3, 4, 5, 6, 7, 0).ToTimeStamp();
}

// Null texts are passed on as null, so a test can see what the service makes of them.
inline vexo_util::log::tLogEntry make_entry(tUInt8 nLevel, const tChar* strMessage,
                                            const tChar* strSource)
{
    return vexo_util::log::tLogEntry{fixed_time(), nLevel, strMessage, strSource};
}

// Owns copies of the texts, so it stays readable after the pointers of the logged entry are gone.
struct tCaptured
{
    tUInt8 nLevel;
    std::string strMessage;
    /// "<null>" for a null text.
    std::string strSource;
    std::thread::id oThread;
};

// A std::string must not be built from a null pointer; the marker also keeps null apart from an
// empty text.
inline std::string text_or_null(const tChar* strText)
{
    return strText != nullptr ? std::string(strText) : std::string("<null>");
}

/// Keeps copies of the entries it receives, possibly from other threads.
class cCaptureLogger final : public vexo::dava::ant::ILogger
{
public:
    explicit cCaptureLogger(std::string strName = "", std::vector<std::string>* pOrder = nullptr)
        : m_strName(std::move(strName)), m_pOrder(pOrder)
    {
    }
    virtual ~cCaptureLogger() = default;

    // Runs on the thread that forwards the entry and records its id. The mutex covers this
    // object's data alone; loggers that share one order vector have to be called from one thread.
    tVoid AddEntry(const vexo_util::log::tLogEntry& sEntry) override
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecEntries.push_back({sEntry.nLogLevel, text_or_null(sEntry.strMessage),
                                text_or_null(sEntry.strSource), std::this_thread::get_id()});
        if (m_pOrder != nullptr)
        {
            m_pOrder->push_back(m_strName);
        }
        m_oCondition.notify_all();
    }

    /// Blocks until @p nCount entries arrived.
    tVoid WaitFor(tSize nCount)
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        // The condition is checked before the first wait, so entries that came earlier count, and
        // again after each wake-up. There is no time limit.
        m_oCondition.wait(oLock, [&] { return m_vecEntries.size() >= nCount; });
    }

    std::vector<tCaptured> Entries()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        // The copy is made while the lock is still held.
        return m_vecEntries;
    }

    std::vector<std::string> Messages()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        std::vector<std::string> vecMessages;
        for (const tCaptured& sEntry : m_vecEntries)
        {
            vecMessages.push_back(sEntry.strMessage);
        }
        return vecMessages;
    }

private:
    std::string m_strName;
    std::vector<std::string>* m_pOrder;
    std::mutex m_oMutex;
    std::condition_variable m_oCondition;
    std::vector<tCaptured> m_vecEntries;
};

/// Everything written to @p pStream so far.
inline std::string stream_content(FILE* pStream)
{
    // Needed between writing and reading the same stream; rewind then makes the read start at the
    // first byte.
    std::fflush(pStream);
    std::rewind(pStream);
    std::string strContent;
    tChar aBuffer[512];
    tSize szRead = 0;
    while ((szRead = std::fread(aBuffer, 1, sizeof(aBuffer), pStream)) > 0)
    {
        strContent.append(aBuffer, szRead);
    }
    return strContent;
}

} // namespace vexo_test

#endif // VEXOBASE_TEST_LOGGING_TEST_SUPPORT_H
