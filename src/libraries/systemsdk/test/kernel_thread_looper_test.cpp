// kernel_thread_looper over a fake kernel service: the loop on a named
// kernel thread, destruction after the body call under way, a thread the
// kernel does not make, moves, and a body that ends its own loop or drops
// its own looper.
#include <vexosystemsdk/kernel_thread_looper.h>

#include "support/fake_kernel.h"

#include "looper_test_support.h"
#include "support/fake_runtime.h"
#include "support/result_code.h"

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace vexo_systemsdk_test;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::system::kernel_thread_looper;
using vexo_looper_test::cBodyProbe;
using vexo_looper_test::cEvent;
using vexo_looper_test::cWatchdog;
using vexo_looper_test::WaitState;
using vexo_streaming_test::code;
typedef vexo_util::cLooper::tLoopState tLoopState;

/// Bound to a loop body as an argument: sets its event when the loop's
/// last copy of it goes, that is when the loop's state is freed.
class cReleaseToken
{
public:
    explicit cReleaseToken(std::shared_ptr<cEvent> pLatch) : m_pLatch(std::move(pLatch)) {}
    ~cReleaseToken() { m_pLatch->Set(); }

private:
    std::shared_ptr<cEvent> m_pLatch;
};

void call_probe(cBodyProbe* pProbe, const std::shared_ptr<cReleaseToken>&)
{
    pProbe->Call();
}

class KernelThreadLooperTest : public ::testing::Test
{
protected:
    KernelThreadLooperTest() { m_oRuntime.AddObject(m_pKernel, "kernel"); }

    vexo_streaming_test::cFakeRuntime m_oRuntime;
    object_ptr<cFakeKernel> m_pKernel = make_object_ptr<cFakeKernel>();
};

TEST(KernelThreadLooperEmptyTest, HasNeitherThreadNorLoop)
{
    kernel_thread_looper oLooper;
    EXPECT_FALSE(oLooper.Joinable());
    EXPECT_EQ(oLooper.GetState(), tLoopState::Destroyed);
    EXPECT_EQ(code(oLooper.SetState(tLoopState::Running, true)), code(ERR_NOT_INITIALIZED));
}

TEST_F(KernelThreadLooperTest, RunsTheMemberFunctionOnANamedThreadUntilDestroyed)
{
    cBodyProbe oProbe;
    std::atomic<bool> bOnTestThread{false};
    const std::thread::id oTestThread = std::this_thread::get_id();
    oProbe.SetAction([&] { bOnTestThread = bOnTestThread || std::this_thread::get_id() == oTestThread; });
    auto pLooper = std::make_unique<kernel_thread_looper>("owner.loop_thread", &cBodyProbe::Call, &oProbe);
    EXPECT_TRUE(pLooper->Joinable());
    EXPECT_EQ(pLooper->GetState(), tLoopState::Running);
    ASSERT_TRUE(oProbe.WaitCalls(100));
    EXPECT_FALSE(bOnTestThread);

    const std::vector<tThreadCreation> vecCreations = m_pKernel->ThreadCreations();
    ASSERT_EQ(vecCreations.size(), 1u);
    EXPECT_EQ(vecCreations[0].strName, "owner.loop_thread");
    EXPECT_EQ(vecCreations[0].sScheduling.eSchedulingClass, IKernel::tSchedulingClass::Default);
    EXPECT_EQ(vecCreations[0].sScheduling.fPriority, -1.0f);
    EXPECT_TRUE(std::all_of(std::begin(vecCreations[0].sScheduling.aProcessorAffinity),
                            std::end(vecCreations[0].sScheduling.aProcessorAffinity),
                            [](tUInt8 nAffinity) { return nAffinity == 0xFF; }));

    // Destruction waits for the body call under way, then joins.
    oProbe.Hold();
    ASSERT_TRUE(oProbe.WaitInside());
    std::atomic<bool> bDestroyed{false};
    // Taken as the looper part while the whole object lives.
    const vexo_util::cLooper* pDestroyed = pLooper.get();
    std::thread oDestroyer([&] {
        pLooper.reset();
        bDestroyed = true;
    });
    // The looper part has ended the loop and waits now, the object alive.
    ASSERT_TRUE(WaitState(*pDestroyed, tLoopState::Destroyed));
    EXPECT_FALSE(bDestroyed);
    oProbe.Release();
    {
        const cWatchdog oWatchdog("~kernel_thread_looper");
        oDestroyer.join();
    }
    EXPECT_FALSE(oProbe.Inside());
    const int nCalls = oProbe.Calls();
    // Joined: no call can come any more.
    EXPECT_EQ(oProbe.Calls(), nCalls);
}

TEST_F(KernelThreadLooperTest, AThreadTheKernelDoesNotMakeLeavesALooperThatNeverWaits)
{
    struct tCase
    {
        const char* strWhat;
        /// Makes the kernel refuse; what it gives lives through the case.
        std::function<std::shared_ptr<void>(cFakeKernel&)> fnRefuse;
    };
    const tCase aCases[] = {
        {"the kernel refuses",
         [](cFakeKernel& oKernel)
         {
             oKernel.RefuseThreads(tResult(ERR_MEMORY));
             return std::shared_ptr<void>();
         }},
        {"the name is in use",
         [](cFakeKernel&)
         {
             auto pHolder = std::make_shared<kernel_thread_looper>("refused.loop_thread", [] {});
             pHolder->SetState(tLoopState::Suspended, true);
             return std::shared_ptr<void>(pHolder);
         }},
        {"no kernel in the runtime",
         [](cFakeKernel&) { return std::shared_ptr<void>(std::make_shared<vexo_streaming_test::cFakeRuntime>()); }},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strWhat);
        std::shared_ptr<void> pRefusal = sCase.fnRefuse(*m_pKernel);
        cBodyProbe oProbe;
        auto pLooper =
            std::make_unique<kernel_thread_looper>("refused.loop_thread", &cBodyProbe::Call, &oProbe);
        EXPECT_FALSE(pLooper->Joinable());
        EXPECT_EQ(pLooper->GetState(), tLoopState::Running);
        {
            // Each of these would wait for ever for a thread that is not there.
            const cWatchdog oWatchdog("a looper without its thread");
            EXPECT_EQ(code(pLooper->SetState(tLoopState::Suspended, true)), 0);
            EXPECT_EQ(pLooper->GetState(), tLoopState::Suspended);
            EXPECT_EQ(code(pLooper->SetState(tLoopState::Running, true)), 0);
            pLooper.reset();
        }
        EXPECT_EQ(oProbe.Calls(), 0);
        m_pKernel->RefuseThreads(ERR_NOERROR);
    }
}

TEST_F(KernelThreadLooperTest, MoveAssigningAnEmptyLooperStopsAndJoinsTheOldThread)
{
    cBodyProbe oProbe;
    auto pReleased = std::make_shared<cEvent>();
    kernel_thread_looper oLooper("owner.loop_thread", &call_probe, &oProbe,
                                 std::make_shared<cReleaseToken>(pReleased));
    ASSERT_TRUE(oProbe.WaitCalls(1));

    // A move carries thread and loop.
    kernel_thread_looper oMoved(std::move(oLooper));
    EXPECT_FALSE(oLooper.Joinable());
    EXPECT_EQ(oLooper.GetState(), tLoopState::Destroyed);
    EXPECT_TRUE(oMoved.Joinable());
    EXPECT_EQ(oMoved.GetState(), tLoopState::Running);
    {
        const cWatchdog oWatchdog("the assignment of an empty looper");
        oMoved = kernel_thread_looper();
    }
    EXPECT_FALSE(oMoved.Joinable());
    EXPECT_EQ(oMoved.GetState(), tLoopState::Destroyed);
    const int nCalls = oProbe.Calls();
    EXPECT_EQ(oProbe.Calls(), nCalls);
    // Thread, loop and body are gone with the assignment.
    std::thread([pReleased] { EXPECT_TRUE(pReleased->Wait()); }).join();
}

TEST_F(KernelThreadLooperTest, ABodyEndsItsOwnLoopOrDropsItsOwnLooper)
{
    struct tCase
    {
        const char* strWhat;
        std::function<void(kernel_thread_looper&)> fnAction;
        /// The loop's state goes with its thread, not with the looper.
        bool bDropsLooper;
    };
    const tCase aCases[] = {
        {"ends the loop",
         [](kernel_thread_looper& oLooper)
         { EXPECT_EQ(code(oLooper.SetState(tLoopState::Destroyed, true)), 0); },
         false},
        {"drops the looper", [](kernel_thread_looper& oLooper) { oLooper = kernel_thread_looper(); },
         true},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strWhat);
        cBodyProbe oProbe;
        cEvent oPublished;
        auto pReleased = std::make_shared<cEvent>();
        kernel_thread_looper oLooper;
        std::atomic<bool> bActed{false};
        oProbe.SetAction([&] {
            // The test thread is done with the member first.
            ASSERT_TRUE(oPublished.Wait());
            if (!bActed.exchange(true))
            {
                sCase.fnAction(oLooper);
            }
        });
        oLooper = kernel_thread_looper("owner.loop_thread", &call_probe, &oProbe,
                                       std::make_shared<cReleaseToken>(pReleased));
        oPublished.Set();
        if (sCase.bDropsLooper)
        {
            ASSERT_TRUE(pReleased->Wait());
        }
        else
        {
            // Joins the thread, which has left the loop by itself.
            const cWatchdog oWatchdog("the loop thread");
            ASSERT_EQ(code(oLooper.Join(-1)), 0);
        }
        EXPECT_EQ(oProbe.Calls(), 1);
        EXPECT_EQ(oLooper.GetState(), tLoopState::Destroyed);
        {
            const cWatchdog oWatchdog("~kernel_thread_looper of an ended loop");
            oLooper = kernel_thread_looper();
        }
        EXPECT_TRUE(pReleased->Wait());
        EXPECT_TRUE(m_pKernel->Reports().empty());
    }
}

} // namespace
