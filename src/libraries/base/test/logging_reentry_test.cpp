// Loggers that log while they handle an entry: the entry they log is passed
// on at once on their thread, to the loggers that are not handling one
// there, and the service neither locks itself out nor loops, with or
// without its queue and with several threads logging.
#include "logging_test_support.h"
#include "own_process.h"

#include <vexobase/vexo_logging.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

using vexo::base::ant::cLogging;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo_test::cCaptureLogger;
using vexo_test::make_entry;
using vexo_test::run_in_own_process;

/// A hang ends the child process instead of the test run.
constexpr unsigned s_nWatchdogSeconds = 120;

/// Logs "<prefix><message>" through the process-wide hook for every entry.
class cEchoLogger final : public vexo::dava::ant::ILogger
{
public:
    explicit cEchoLogger(std::string strPrefix) : m_strPrefix(std::move(strPrefix)) {}
    virtual ~cEchoLogger() = default;

    tVoid AddEntry(const vexo_util::log::tLogEntry& sEntry) override
    {
        ++m_nHandled;
        const std::string strEcho = m_strPrefix + vexo_test::text_or_null(sEntry.strMessage);
        vexo_util::log::add_entry(30, strEcho.c_str(), "echo.cpp(1)");
    }

    tSize Handled() const { return m_nHandled.load(); }

private:
    std::string m_strPrefix;
    std::atomic<tSize> m_nHandled{0};
};

/// Tries to change the service's loggers while it handles an entry.
class cRegisteringLogger final : public vexo::dava::ant::ILogger
{
public:
    explicit cRegisteringLogger(cLogging& oService) : m_oService(oService) {}
    virtual ~cRegisteringLogger() = default;

    tVoid AddEntry(const vexo_util::log::tLogEntry&) override
    {
        m_vecResults.push_back(m_oService.RegisterLogger(*this));
        m_vecResults.push_back(m_oService.UnregisterLogger(*this));
    }

    std::vector<tResult> m_vecResults;

private:
    cLogging& m_oService;
};

object_ptr<cLogging> make_bare_service(tInt64 nQueuePeriod)
{
    const object_ptr<cLogging> pService =
        make_object_ptr<cLogging>(nQueuePeriod, 0, 0, 0, 0, 0, 0, nullptr);
    EXPECT_TRUE(pService);
    return pService;
}

struct tQueueCase
{
    const char* strName;
    tInt64 nQueuePeriod;
};
const tQueueCase s_aQueueCases[] = {{"at once", 0}, {"through the queue", 1000}};

/**
 * Runs @p fnBody(echo, capture) in a process of its own for each queue case,
 * with a service whose loggers are an echo logger ("echo: ") and, after it,
 * a capture logger.
 */
template <typename BODY>
void with_echo_and_capture(BODY fnBody)
{
    for (const tQueueCase& sCase : s_aQueueCases)
    {
        SCOPED_TRACE(sCase.strName);
        run_in_own_process(
            [&]
            {
                ::alarm(s_nWatchdogSeconds);
                const object_ptr<cLogging> pService = make_bare_service(sCase.nQueuePeriod);
                cEchoLogger oEcho("echo: ");
                cCaptureLogger oCapture;
                ASSERT_TRUE(pService->RegisterLogger(oEcho).IsOk());
                ASSERT_TRUE(pService->RegisterLogger(oCapture).IsOk());
                fnBody(oEcho, oCapture);
            });
    }
}

TEST(LoggingReentryTest, ALoggerThatLogsReachesTheOthersAndNeverItself)
{
    with_echo_and_capture(
        [](cEchoLogger& oEcho, cCaptureLogger& oCapture)
        {
            vexo_util::log::add_entry(30, "first", "a.cpp(1)");
            vexo_util::log::add_entry(30, "second", "a.cpp(2)");
            oCapture.WaitFor(4);

            // The echo comes at once, before the entry reaches the next
            // logger; the echo logger got only the two first-level ones.
            EXPECT_EQ((std::vector<std::string>{"echo: first", "first", "echo: second", "second"}),
                      oCapture.Messages());
            EXPECT_EQ(2u, oEcho.Handled());
            const std::vector<vexo_test::tCaptured> vecEntries = oCapture.Entries();
            ASSERT_EQ(4u, vecEntries.size());
            EXPECT_EQ("echo.cpp(1)", vecEntries[0].strSource);
            // Forwarded on the thread that handles the first-level entry.
            EXPECT_EQ(vecEntries[1].oThread, vecEntries[0].oThread);
        });
}

TEST(LoggingReentryTest, AChainOfLoggersThatLogEnds)
{
    run_in_own_process(
        []
        {
            ::alarm(s_nWatchdogSeconds);
            const object_ptr<cLogging> pService = make_bare_service(0);
            cEchoLogger oA("a:");
            cEchoLogger oB("b:");
            cCaptureLogger oCapture;
            ASSERT_TRUE(pService->RegisterLogger(oA).IsOk());
            ASSERT_TRUE(pService->RegisterLogger(oB).IsOk());
            ASSERT_TRUE(pService->RegisterLogger(oCapture).IsOk());

            pService->AddEntry(make_entry(30, "x", nullptr));
            // Each level leaves out the loggers handling below it.
            EXPECT_EQ((std::vector<std::string>{"b:a:x", "a:x", "a:b:x", "b:x", "x"}),
                      oCapture.Messages());
            EXPECT_EQ(2u, oA.Handled());
            EXPECT_EQ(2u, oB.Handled());
        });
}

TEST(LoggingReentryTest, RegisteringWhileHandlingIsRefusedUnregisteringTakesEffect)
{
    run_in_own_process(
        []
        {
            ::alarm(s_nWatchdogSeconds);
            const object_ptr<cLogging> pService = make_bare_service(0);
            cRegisteringLogger oRegistering(*pService);
            cCaptureLogger oCapture;
            ASSERT_TRUE(pService->RegisterLogger(oRegistering).IsOk());
            ASSERT_TRUE(pService->RegisterLogger(oCapture).IsOk());

            pService->AddEntry(make_entry(30, "x", nullptr));
            ASSERT_EQ(2u, oRegistering.m_vecResults.size());
            EXPECT_EQ(tResult(ERR_INVALID_STATE).GetErrorCode().value,
                      oRegistering.m_vecResults[0].GetErrorCode().value);
            EXPECT_STREQ("Unable to register a logger while forwarding a log entry",
                         oRegistering.m_vecResults[0].GetDescription());
            EXPECT_TRUE(oRegistering.m_vecResults[1].IsOk());

            // The capture logger still gets the entries, the other one no more.
            pService->AddEntry(make_entry(30, "y", nullptr));
            EXPECT_EQ((std::vector<std::string>{"x", "y"}), oCapture.Messages());
            EXPECT_EQ(2u, oRegistering.m_vecResults.size());
        });
}

/// Counts its entries, then unregisters itself; when asked, it also frees
/// itself, as a logger does that drops its last reference there.
class cSelfReleasingLogger final : public vexo::dava::ant::ILogger
{
public:
    cSelfReleasingLogger(cLogging& oService, std::atomic<int>& nEntries, bool bFree)
        : m_oService(oService), m_nEntries(nEntries), m_bFree(bFree)
    {
    }
    virtual ~cSelfReleasingLogger() = default;

    tVoid AddEntry(const vexo_util::log::tLogEntry&) override
    {
        ++m_nEntries;
        m_oService.UnregisterLogger(*this);
        if (m_bFree)
        {
            delete this;
        }
    }

private:
    cLogging& m_oService;
    std::atomic<int>& m_nEntries;
    const bool m_bFree;
};

// A logger freed while it handles an entry would get the next one:
// AddressSanitizer shows the freed case, the count shows the other.
TEST(LoggingReentryTest, ALoggerUnregisteredWhileHandlingGetsNoMoreEntries_ShownByAddressSanitizer)
{
    struct tCase
    {
        const char* strName;
        bool bFree;
        int nRegistrations;
    };
    const tCase aCases[] = {
        {"kept", false, 1}, {"kept, registered twice", false, 2}, {"freed", true, 1}};
    for (const tQueueCase& sQueue : s_aQueueCases)
    {
        for (const tCase& sCase : aCases)
        {
            SCOPED_TRACE(std::string(sQueue.strName) + ", " + sCase.strName);
            run_in_own_process(
                [&]
                {
                    ::alarm(s_nWatchdogSeconds);
                    const object_ptr<cLogging> pService = make_bare_service(sQueue.nQueuePeriod);
                    std::atomic<int> nEntries{0};
                    std::unique_ptr<cSelfReleasingLogger> pKept;
                    cSelfReleasingLogger* pLogger =
                        new cSelfReleasingLogger(*pService, nEntries, sCase.bFree);
                    if (!sCase.bFree)
                    {
                        pKept.reset(pLogger);
                    }
                    cCaptureLogger oCapture;
                    for (int n = 0; n < sCase.nRegistrations; ++n)
                    {
                        ASSERT_TRUE(pService->RegisterLogger(*pLogger).IsOk());
                    }
                    ASSERT_TRUE(pService->RegisterLogger(oCapture).IsOk());

                    pService->AddEntry(make_entry(30, "x", nullptr));
                    pService->AddEntry(make_entry(30, "y", nullptr));
                    oCapture.WaitFor(2);
                    EXPECT_EQ((std::vector<std::string>{"x", "y"}), oCapture.Messages());
                    EXPECT_EQ(1, nEntries.load());
                    // The list was compacted: a new registration is walked as usual.
                    cCaptureLogger oLater;
                    ASSERT_TRUE(pService->RegisterLogger(oLater).IsOk());
                    pService->AddEntry(make_entry(30, "z", nullptr));
                    oLater.WaitFor(1);
                    EXPECT_EQ((std::vector<std::string>{"z"}), oLater.Messages());
                    EXPECT_EQ(1, nEntries.load());
                    EXPECT_TRUE(pService->UnregisterLogger(oLater).IsOk());
                    EXPECT_TRUE(pService->UnregisterLogger(oCapture).IsOk());
                });
        }
    }
}

constexpr int s_nThreads = 4;
constexpr int s_nEntries = 200;

TEST(LoggingReentryTest, ThreadsLoggingAtOnceKeepEachEchoWithItsEntry)
{
    with_echo_and_capture(
        [](cEchoLogger& oEcho, cCaptureLogger& oCapture)
        {
            std::vector<std::thread> vecThreads;
            for (int nThread = 0; nThread < s_nThreads; ++nThread)
            {
                vecThreads.emplace_back(
                    [nThread]
                    {
                        for (int nEntry = 0; nEntry < s_nEntries; ++nEntry)
                        {
                            const std::string strMessage =
                                std::to_string(nThread) + "." + std::to_string(nEntry);
                            vexo_util::log::add_entry(30, strMessage.c_str(), "t.cpp(1)");
                        }
                    });
            }
            for (std::thread& oThread : vecThreads)
            {
                oThread.join();
            }
            const tSize szExpected = 2u * s_nThreads * s_nEntries;
            oCapture.WaitFor(szExpected);

            // No other thread's entry comes between an entry's echo and
            // the entry, and each thread's entries keep their order.
            const std::vector<std::string> vecMessages = oCapture.Messages();
            ASSERT_EQ(szExpected, vecMessages.size());
            std::vector<int> vecNext(s_nThreads, 0);
            for (tSize szLine = 0; szLine < vecMessages.size(); szLine += 2)
            {
                const std::string& strEntry = vecMessages[szLine + 1];
                ASSERT_EQ("echo: " + strEntry, vecMessages[szLine]) << szLine;
                const int nThread = std::stoi(strEntry.substr(0, strEntry.find('.')));
                ASSERT_EQ(std::to_string(nThread) + "." + std::to_string(vecNext[nThread]),
                          strEntry);
                ++vecNext[nThread];
            }
            EXPECT_EQ(static_cast<tSize>(s_nThreads * s_nEntries), oEcho.Handled());
        });
}

} // namespace
