// Run-level changes against registrations from other threads and hooks: no
// deadlock, and the walk reaches every service.
#include "runlevel_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>

using namespace runlevel_test;

namespace
{

class cFnHook : public IRuntimeHook
{
public:
    virtual ~cFnHook() = default;
    std::function<tResult(const tHookInfo&)> m_fn;
    tResult RuntimeHook(const tHookInfo& i_sInfo, const iobject_ptr<IObject>&) override
    {
        return m_fn ? m_fn(i_sInfo) : tResult(ERR_NOERROR);
    }
};

/// Ends the program when @p i_fn does not return in time: a deadlock.
void run_or_die(const char* i_strWhat, std::function<void()> i_fn)
{
    std::promise<void> oDone;
    std::thread oWatch([i_strWhat, f = oDone.get_future()]() mutable {
        if (f.wait_for(std::chrono::seconds(60)) != std::future_status::ready)
        {
            std::fprintf(stderr, "DEADLOCK: %s did not return within 60 s\n", i_strWhat);
            std::fflush(stderr);
            std::_Exit(3);
        }
    });
    i_fn();
    oDone.set_value();
    oWatch.join();
}

} // namespace

// A direct synchronous change on the main thread holds the change loop's state
// lock and takes the registry lock; a hook of RegisterObject on a worker holds
// the registry lock and asks for an asynchronous change, which takes the state
// lock. Both block for ever.
TEST(RuntimeRobustness, AsyncRequestFromRegisterObjectHookDoesNotDeadlockDirectChange)
{
    tRuntime oRuntime;
    cJournal oJournal;
    std::atomic<bool> bMainInChange{false};
    std::atomic<bool> bWorkerInHook{false};
    std::atomic<int> nAsyncResult{1};
    cFnHook oHook;
    oHook.m_fn = [&](const IRuntimeHook::tHookInfo& i_sInfo) -> tResult {
        if (i_sInfo.idHook == 16)
        {
            // Main thread, inside the direct change (state lock held).
            bMainInChange = true;
            while (!bWorkerInHook.load())
            {
                std::this_thread::yield();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (i_sInfo.idHook == 4)
        {
            // Worker, under the registry lock.
            bWorkerInHook = true;
            nAsyncResult = oRuntime.SetRunLevel(2, false).GetErrorCode().value;
        }
        return ERR_NOERROR;
    };
    ASSERT_EQ(ERR_NOERROR, oRuntime.RegisterHook(oHook));
    run_or_die("SetRunLevel(1, true) with a registering worker", [&] {
        std::thread oWorker([&] {
            while (!bMainInChange.load())
            {
                std::this_thread::yield();
            }
            oRuntime.RegisterObject(make_service(oJournal, "late"), "late", 3, 0);
        });
        EXPECT_EQ(ERR_NOERROR, oRuntime.SetRunLevel(1, true));
        oWorker.join();
    });
    EXPECT_EQ(ERR_INVALID_STATE.error_code, nAsyncResult.load());
    oRuntime.UnregisterHook(oHook);
    oRuntime.SetRunLevel(0, true);
}

// The run-level walk finds its place again by the address of the last record
// it visited. A hook 12 that replaces the service being initialised frees that
// record; the replacement's record can take its address, at the end of the
// list, and the walk ends there: services registered for the level are never
// initialised although the level is reported reached.
TEST(RuntimeRobustness, WalkReachesEveryServiceWhenTheCurrentRecordIsReplaced)
{
    tRuntime oRuntime;
    cJournal oJournal;
    ASSERT_EQ(ERR_NOERROR, register_service(oRuntime, oJournal, "s1", 1));
    ASSERT_EQ(ERR_NOERROR, register_service(oRuntime, oJournal, "s2", 1));
    ASSERT_EQ(ERR_NOERROR, register_service(oRuntime, oJournal, "s3", 1));
    object_ptr<IObject> pFirst;
    ASSERT_EQ(ERR_NOERROR, oRuntime.GetObject(pFirst, "s1"));
    tBool bReplaced = false;
    cFnHook oHook;
    oHook.m_fn = [&](const IRuntimeHook::tHookInfo& i_sInfo) -> tResult {
        if (i_sInfo.idHook == 12 && !bReplaced &&
            std::string(static_cast<const char*>(i_sInfo.pvData)) == "s1")
        {
            bReplaced = true;
            oRuntime.UnregisterObject(pFirst, "s1");
            register_service(oRuntime, oJournal, "s4", 1);
        }
        return ERR_NOERROR;
    };
    ASSERT_EQ(ERR_NOERROR, oRuntime.RegisterHook(oHook));
    ASSERT_EQ(ERR_NOERROR, oRuntime.SetRunLevel(1, true));
    EXPECT_TRUE(oJournal.Contains("s2.init"));
    EXPECT_TRUE(oJournal.Contains("s3.init"));
    EXPECT_TRUE(oJournal.Contains("s4.init"));
    oRuntime.UnregisterHook(oHook);
    oRuntime.SetRunLevel(0, true);
}
