// Run-level changes handed to the main thread: direct changes before the
// loop runs, refusals, queued changes from other threads and Exec.
#include "runlevel_test_support.h"

#include <gtest/gtest.h>

#include <thread>

namespace runlevel_test
{
namespace
{

typedef std::vector<std::string> tEntries;

const tChar* const g_strNotReadyToQueue = "Runtime is not ready to queue a runlevel change.";
const tChar* const g_strNotReadyToHandOff =
    "Runtime is not ready to hand off runlevel changes to the main thread.";
const tChar* const g_strSynchronousDuringChange =
    "You cannot change the runlevel synchronously during an ongoing runlevel change.";
const tChar* const g_strCanceled =
    "Canceled runlevel change! Somebody has set the runlevel to shutdown already";

class RunLevelLoopTest : public ::testing::Test
{
protected:
    RunLevelLoopTest() : m_oMainThread(std::this_thread::get_id())
    {
        m_oRuntime.RegisterHook(m_oJournal);
    }

    ~RunLevelLoopTest() override
    {
        m_oRuntime.UnregisterHook(m_oJournal);
    }

    /// The levels that the journal shows reached, as "+L" and "-L".
    tEntries Steps() const { return Steps(m_oJournal); }

    static tEntries Steps(const cJournal& i_oJournal)
    {
        tEntries vecSteps;
        for (const std::string& strEntry : i_oJournal.Entries())
        {
            if (strEntry.rfind("h17(", 0) == 0)
            {
                vecSteps.push_back("+" + strEntry.substr(4, strEntry.size() - 5));
            }
            else if (strEntry.rfind("h19(", 0) == 0)
            {
                vecSteps.push_back("-" + strEntry.substr(4, strEntry.size() - 5));
            }
        }
        return vecSteps;
    }

    cWatchdog m_oWatchdog;
    std::thread::id m_oMainThread;
    cJournal m_oJournal;
    tRuntime m_oRuntime;
};

TEST_F(RunLevelLoopTest, SynchronousChangeBeforeExecRunsAtOnce)
{
    ASSERT_EQ(register_service(m_oRuntime, m_oJournal, "F", 3, ERR_DEVICE_IN_USE.error_code),
              ERR_NOERROR);
    EXPECT_EQ(m_oRuntime.SetRunLevel(2, true), ERR_NOERROR);
    EXPECT_EQ(m_oRuntime.GetRunLevel(), 2);
    // The change's own result, fallback included.
    EXPECT_EQ(m_oRuntime.SetRunLevel(3, true).GetErrorCode().value, ERR_DEVICE_IN_USE.error_code);
    EXPECT_EQ(m_oRuntime.GetRunLevel(), 2);
    EXPECT_EQ(m_oRuntime.SetRunLevel(0, true), ERR_NOERROR);
    EXPECT_EQ(m_oRuntime.GetRunLevel(), 0);
}

TEST_F(RunLevelLoopTest, RequestsBeforeExecThatCannotRunAreRefused)
{
    struct tCase
    {
        tBool bSynchronous;
        tBool bOtherThread;
        const tChar* strText;
    };
    const tCase aCases[] = {{false, false, g_strNotReadyToQueue},
                            {false, true, g_strNotReadyToQueue},
                            {true, true, g_strNotReadyToHandOff}};
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(::testing::Message() << "synchronous " << sCase.bSynchronous << ", other thread "
                                          << sCase.bOtherThread);
        tResult oResult;
        if (sCase.bOtherThread)
        {
            std::thread oThread([&] { oResult = m_oRuntime.SetRunLevel(2, sCase.bSynchronous); });
            oThread.join();
        }
        else
        {
            oResult = m_oRuntime.SetRunLevel(2, sCase.bSynchronous);
        }
        EXPECT_EQ(oResult.GetErrorCode().value, ERR_INVALID_STATE.error_code);
        EXPECT_STREQ(oResult.GetDescription(), sCase.strText);
        EXPECT_EQ(m_oRuntime.GetRunLevel(), 0);
    }
    EXPECT_TRUE(m_oJournal.Entries().empty());
}

TEST_F(RunLevelLoopTest, SynchronousChangeDuringADirectChangeIsRefused)
{
    tResult oNested = ERR_NOERROR;
    m_oJournal.m_fnOnHook = [&](const std::string& i_strEntry) {
        if (i_strEntry == "h16(1)")
        {
            oNested = m_oRuntime.SetRunLevel(3, true);
        }
    };
    EXPECT_EQ(m_oRuntime.SetRunLevel(1, true), ERR_NOERROR);
    EXPECT_EQ(oNested.GetErrorCode().value, ERR_RESOURCE_IN_USE.error_code);
    EXPECT_STREQ(oNested.GetDescription(), g_strSynchronousDuringChange);
    EXPECT_EQ(m_oRuntime.GetRunLevel(), 1);
}

TEST_F(RunLevelLoopTest, ExecRunsQueuedChangesOfOtherThreadsOnTheMainThread)
{
    tResult oAsync1 = ERR_FAILED;
    tResult oAsync2 = ERR_FAILED;
    tResult oShutdown = ERR_FAILED;
    std::thread oWorker;
    const tResult oExec = m_oRuntime.Exec(3, [&] {
        oWorker = std::thread([&] {
            oAsync1 = m_oRuntime.SetRunLevel(2, false);
            oAsync2 = m_oRuntime.SetRunLevel(4, false);
            // Returns when the main thread has brought the runtime down.
            oShutdown = m_oRuntime.SetRunLevel(0, true);
        });
    });
    oWorker.join();
    EXPECT_EQ(oExec, ERR_NOERROR);
    EXPECT_EQ(oAsync1, ERR_NOERROR);
    EXPECT_EQ(oAsync2, ERR_NOERROR);
    EXPECT_EQ(oShutdown, ERR_NOERROR);
    EXPECT_EQ(m_oRuntime.GetRunLevel(), 0);
    // First in, first out.
    EXPECT_EQ(Steps(), (tEntries{"+1", "+2", "+3", "-3", "+3", "+4", "-4", "-3", "-2", "-1"}));
    for (const std::thread::id& oThread : m_oJournal.HookThreads())
    {
        EXPECT_EQ(oThread, m_oMainThread);
    }

    // The loop has ended: nothing is taken any more.
    tResult oLate;
    std::thread oLateThread([&] { oLate = m_oRuntime.SetRunLevel(1, true); });
    oLateThread.join();
    EXPECT_EQ(oLate.GetErrorCode().value, ERR_INVALID_STATE.error_code);
    EXPECT_STREQ(oLate.GetDescription(), g_strNotReadyToHandOff);
}

TEST_F(RunLevelLoopTest, MainThreadRequestsDuringAQueuedChangeAreQueuedOrRefused)
{
    tResult oNestedSync = ERR_NOERROR;
    tResult oNestedAsync = ERR_FAILED;
    m_oJournal.m_fnOnHook = [&](const std::string& i_strEntry) {
        if (i_strEntry == "h17(2)")
        {
            oNestedSync = m_oRuntime.SetRunLevel(3, true);
            // Runs after the change that is running now.
            oNestedAsync = m_oRuntime.SetRunLevel(0, false);
        }
    };
    tResult oRaise = ERR_FAILED;
    std::thread oWorker;
    const tResult oExec = m_oRuntime.Exec(1, [&] {
        oWorker = std::thread([&] { oRaise = m_oRuntime.SetRunLevel(2, true); });
    });
    oWorker.join();
    EXPECT_EQ(oExec, ERR_NOERROR);
    EXPECT_EQ(oRaise, ERR_NOERROR);
    EXPECT_EQ(oNestedSync.GetErrorCode().value, ERR_RESOURCE_IN_USE.error_code);
    EXPECT_STREQ(oNestedSync.GetDescription(), g_strSynchronousDuringChange);
    EXPECT_EQ(oNestedAsync, ERR_NOERROR);
    EXPECT_EQ(Steps(), (tEntries{"+1", "+2", "-2", "-1"}));
}

TEST_F(RunLevelLoopTest, RequestQueuedBehindTheShutdownIsNeverExecuted)
{
    // The second requester enters while the shutdown runs; it is either
    // still queued when the loop ends (canceled) or comes after it (refused).
    tResult oSecond = ERR_NOERROR;
    std::thread oSecondThread;
    cSignal oEntered;
    m_oJournal.m_fnOnHook = [&](const std::string& i_strEntry) {
        if (i_strEntry == "h18(1)")
        {
            oSecondThread = std::thread([&] {
                oEntered.Raise();
                oSecond = m_oRuntime.SetRunLevel(2, true);
            });
            oEntered.Wait();
        }
    };
    tResult oFirst = ERR_FAILED;
    std::thread oFirstThread;
    const tResult oExec = m_oRuntime.Exec(1, [&] {
        oFirstThread = std::thread([&] { oFirst = m_oRuntime.SetRunLevel(0, true); });
    });
    oFirstThread.join();
    oSecondThread.join();
    EXPECT_EQ(oExec, ERR_NOERROR);
    EXPECT_EQ(oFirst, ERR_NOERROR);
    if (oSecond.GetErrorCode().value == ERR_CANCELED.error_code)
    {
        EXPECT_STREQ(oSecond.GetDescription(), g_strCanceled);
    }
    else
    {
        EXPECT_EQ(oSecond.GetErrorCode().value, ERR_INVALID_STATE.error_code);
    }
    EXPECT_EQ(m_oRuntime.GetRunLevel(), 0);
    EXPECT_EQ(Steps(), (tEntries{"+1", "-1"}));
}

TEST_F(RunLevelLoopTest, ShutdownAskedForWhileTheSystemStartsUpIsCarriedOutAfterTheFirstRaise)
{
    struct tCase
    {
        const tChar* strName;
        /// The hook entry of Exec's first raise at which it is asked for;
        /// null: before Exec.
        const tChar* strDuring;
        tBool bOtherThread;
    };
    const tCase aCases[] = {
        {"before Exec, another thread", nullptr, true},
        {"before Exec, the main thread", nullptr, false},
        {"during the first raise, another thread", "h16(2)", true},
        {"during the first raise, a hook on the main thread", "h17(2)", false},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        cJournal oJournal;
        tRuntime oRuntime;
        oRuntime.RegisterHook(oJournal);
        tResult oAsked = ERR_FAILED;
        const auto ask = [&] {
            if (sCase.bOtherThread)
            {
                std::thread oThread([&] { oAsked = oRuntime.SetRunLevel(0, false); });
                oThread.join();
            }
            else
            {
                oAsked = oRuntime.SetRunLevel(0, false);
            }
        };
        if (sCase.strDuring == nullptr)
        {
            ask();
        }
        else
        {
            oJournal.m_fnOnHook = [&](const std::string& i_strEntry) {
                if (i_strEntry == sCase.strDuring)
                {
                    ask();
                }
            };
        }
        tInt8 nLevelAtWork = -1;
        // Nothing else shuts it down: a lost request hangs Exec.
        const tResult oExec = oRuntime.Exec(3, [&] { nLevelAtWork = oRuntime.GetRunLevel(); });
        oJournal.m_fnOnHook = nullptr;
        EXPECT_EQ(oAsked, ERR_NOERROR);
        EXPECT_EQ(oExec, ERR_NOERROR);
        EXPECT_EQ(nLevelAtWork, 3);
        EXPECT_EQ(oRuntime.GetRunLevel(), 0);
        EXPECT_EQ(Steps(oJournal), (tEntries{"+1", "+2", "+3", "-3", "-2", "-1"}));
        oRuntime.UnregisterHook(oJournal);
    }
}

TEST_F(RunLevelLoopTest, KeptShutdownIsDoneByADirectShutdown)
{
    EXPECT_EQ(m_oRuntime.SetRunLevel(0, false), ERR_NOERROR);
    EXPECT_EQ(m_oRuntime.SetRunLevel(1, true), ERR_NOERROR);
    EXPECT_EQ(m_oRuntime.SetRunLevel(0, true), ERR_NOERROR);
    // Only what the work queues runs: the earlier shutdown is gone.
    const tResult oExec = m_oRuntime.Exec(2, [&] {
        m_oRuntime.SetRunLevel(3, false);
        m_oRuntime.SetRunLevel(0, false);
    });
    EXPECT_EQ(oExec, ERR_NOERROR);
    EXPECT_EQ(Steps(), (tEntries{"+1", "-1", "+1", "+2", "+3", "-3", "-2", "-1"}));
}

TEST_F(RunLevelLoopTest, ExecWhoseFirstRaiseFailsLowersToShutdown)
{
    ASSERT_EQ(register_service(m_oRuntime, m_oJournal, "S", 1), ERR_NOERROR);
    ASSERT_EQ(register_service(m_oRuntime, m_oJournal, "F", 2, ERR_DEVICE_IN_USE.error_code),
              ERR_NOERROR);
    tBool bWorked = false;
    const tResult oExec = m_oRuntime.Exec(3, [&] { bWorked = true; });
    EXPECT_EQ(oExec.GetErrorCode().value, ERR_DEVICE_IN_USE.error_code);
    EXPECT_FALSE(bWorked);
    EXPECT_EQ(m_oRuntime.GetRunLevel(), 0);
    EXPECT_TRUE(m_oJournal.Contains("S.shutdown"));
    EXPECT_TRUE(m_oJournal.Contains("h2"));
}

TEST_F(RunLevelLoopTest, ExecAtShutdownReturnsAtOnceAndCancelsWhatWasQueued)
{
    tResult oQueued = ERR_FAILED;
    tBool bWorked = false;
    const tResult oExec = m_oRuntime.Exec(0, [&] {
        bWorked = true;
        oQueued = m_oRuntime.SetRunLevel(2, false);
    });
    EXPECT_EQ(oExec, ERR_NOERROR);
    EXPECT_TRUE(bWorked);
    EXPECT_EQ(oQueued, ERR_NOERROR);
    EXPECT_EQ(m_oRuntime.GetRunLevel(), 0);
    EXPECT_TRUE(m_oJournal.Entries().empty());
    // Not accepting any more.
    EXPECT_EQ(m_oRuntime.SetRunLevel(1, false).GetErrorCode().value, ERR_INVALID_STATE.error_code);
}

} // namespace
} // namespace runlevel_test
