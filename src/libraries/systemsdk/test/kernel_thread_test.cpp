// kernel_thread over a fake kernel service: what it asks the kernel for,
// the empty handle, joining with time-outs, detaching, a name in use,
// moves, scheduling, a handle joined or destroyed on its own thread, and
// handles used on several threads at once.
#include <vexosystemsdk/kernel_lookup.h>
#include <vexosystemsdk/kernel_thread.h>

#include "support/fake_kernel.h"

#include "support/fake_runtime.h"
#include "support/interface_answers.h"
#include "support/result_code.h"
#include "support/result_text.h"

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace vexo_systemsdk_test;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::system::kernel_thread;
using vexo_streaming_test::code;
using vexo_streaming_test::first_message;
using vexo_streaming_test::trace_of;

// Upper bound for the waits in cCounter and cAlive. A count that is not reached makes the wait
// return false, so the test fails instead of hanging; cLatch::Wait has no such bound.
constexpr std::chrono::seconds s_oLimit(60);

/// Holds the functions of the test threads until it is opened.
class cLatch
{
public:
    // Blocks without a time limit. The predicate is checked before sleeping, so a thread that
    // arrives after Open passes straight through.
    void Wait()
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        m_oChanged.wait(oLock, [this] { return m_bOpen; });
    }
    // The latch stays open: nothing sets m_bOpen back, so one call frees the present waiters and
    // those that come later.
    void Open()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_bOpen = true;
        m_oChanged.notify_all();
    }

private:
    std::mutex m_oMutex;
    std::condition_variable m_oChanged;
    bool m_bOpen = false;
};

/// Counts the calls of the thread functions and lets the test wait for them.
class cCounter
{
public:
    // Besides counting, this hands data over: what a thread function wrote before Add is visible
    // to the test once WaitFor has seen the new count, because both take the same mutex. Plain
    // variables set before Add therefore need no atomics.
    void Add()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        ++m_nCount;
        m_oChanged.notify_all();
    }
    // Waits for at least nCount, not for exactly that many: with a count of 3, WaitFor(2) returns
    // true at once. A test that minds surplus calls has to compare Count afterwards.
    bool WaitFor(int nCount)
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        return m_oChanged.wait_for(oLock, s_oLimit, [&] { return m_nCount >= nCount; });
    }
    int Count()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_nCount;
    }

private:
    std::mutex m_oMutex;
    std::condition_variable m_oChanged;
    int m_nCount = 0;
};

/// How many copies of a callable live; the test can wait until none does.
class cAlive
{
public:
    // Takes +1 for a new copy and -1 for one that goes. Each change wakes the waiters, and
    // WaitNone goes back to sleep unless the sum is zero.
    void Change(int nBy)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_nAlive += nBy;
        m_oChanged.notify_all();
    }
    int Count()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_nAlive;
    }
    // True at once when nothing is counted, which includes the time before the first cLifetime is
    // made. It is meant for copies that go on another thread, where Count could still be read too
    // early.
    bool WaitNone()
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        return m_oChanged.wait_for(oLock, s_oLimit, [this] { return m_nAlive == 0; });
    }

private:
    std::mutex m_oMutex;
    std::condition_variable m_oChanged;
    int m_nAlive = 0;
};

/// One live copy, counted in a shared cAlive.
class cLifetime
{
public:
    // Shares ownership of the counter, so a copy held by a thread that outlives the test's own
    // pointer still has a counter to sign off from.
    explicit cLifetime(std::shared_ptr<cAlive> pAlive) : m_pAlive(std::move(pAlive))
    {
        m_pAlive->Change(1);
    }
    // Declaring the copy constructor and the destructor leaves the class without a move
    // constructor, so moving a callable that captured one copies it and counts it. That keeps
    // m_pAlive set in every instance; the destructor uses it without a null check, and each +1
    // gets its -1.
    cLifetime(const cLifetime& oOther) : m_pAlive(oOther.m_pAlive) { m_pAlive->Change(1); }
    ~cLifetime() { m_pAlive->Change(-1); }

private:
    std::shared_ptr<cAlive> m_pAlive;
};

// Gives each test a runtime with a fake kernel registered in it. Handles that are locals of a test
// body are destroyed before these members, so their threads are joined while runtime and kernel
// still exist.
class KernelThreadTest : public ::testing::Test
{
protected:
    KernelThreadTest() { m_oRuntime.AddObject(m_pKernel, "kernel"); }

    vexo_streaming_test::cFakeRuntime m_oRuntime;
    object_ptr<cFakeKernel> m_pKernel = make_object_ptr<cFakeKernel>();
};

// Compares the whole affinity array, not just the bytes a caller passed, so a default that filled
// only part of it would be noticed.
bool all_bytes_are(const tSchedulingInfo& sScheduling, unsigned char nByte)
{
    return std::all_of(std::begin(sScheduling.aProcessorAffinity),
                       std::end(sScheduling.aProcessorAffinity),
                       [&](tUInt8 nAffinity) { return nAffinity == nByte; });
}

TEST(KernelThreadEmptyTest, AnEmptyHandleRefusesEverythingAndEndsQuietly)
{
    kernel_thread oThread;
    EXPECT_FALSE(oThread.Joinable());
    EXPECT_FALSE(oThread.IsCurrentThread());
    EXPECT_EQ(code(oThread.Join(0)), code(ERR_INVALID_STATE));
    EXPECT_EQ(code(oThread.Join(-1)), code(ERR_INVALID_STATE));
    EXPECT_EQ(code(oThread.Detach()), code(ERR_INVALID_STATE));
    tSchedulingInfo sScheduling = kernel_thread::default_scheduling();
    EXPECT_EQ(code(oThread.SetScheduling(sScheduling)), code(ERR_INVALID_STATE));
    EXPECT_EQ(code(oThread.GetScheduling(sScheduling)), code(ERR_INVALID_STATE));
}

// Uses no fixture, because the fixture would supply both the runtime and the kernel. The order
// matters: the first half has to run before oRuntime is constructed, the second half after it,
// while no kernel has been added.
TEST(KernelThreadEmptyTest, WithoutARuntimeOrKernelNoThreadIsMadeLikeWithoutKernel)
{
    object_ptr<vexo::services::devil::IKernel> pKernel;
    const tResult oNoRuntime = vexo::system::detail::find_kernel(pKernel);
    EXPECT_EQ(code(oNoRuntime), code(ERR_NOT_FOUND));
    EXPECT_EQ(first_message(oNoRuntime), "No object with the requested interface found: no runtime");

    // A plain bool is enough here, since neither handle gets a thread that could write it.
    bool bRan = false;
    kernel_thread oNoRuntimeThread("t", [&] { bRan = true; });
    EXPECT_FALSE(oNoRuntimeThread.Joinable());

    vexo_streaming_test::cFakeRuntime oRuntime;
    const tResult oNoKernel = vexo::system::detail::find_kernel(pKernel);
    EXPECT_EQ(code(oNoKernel), code(ERR_NOT_FOUND));
    kernel_thread oNoKernelThread("t", [&] { bRan = true; });
    EXPECT_FALSE(oNoKernelThread.Joinable());
    EXPECT_FALSE(bRan);
}

TEST_F(KernelThreadTest, AsksTheKernelForANamedJoinableThreadRunByTheHelper)
{
    cCounter oRuns;
    // Sized before the threads start, so each function writes its own element and the vector does
    // not reallocate under them. The ids are read after WaitFor(2) has seen both calls to Add.
    std::vector<std::thread::id> vecThreads(2);
    {
        kernel_thread oFirst("first", [&] {
            vecThreads[0] = std::this_thread::get_id();
            oRuns.Add();
        });
        // Two bytes are fewer than the array holds. The check of index 2 further down expects
        // 0x00, so the bytes not given are cleared rather than left at the default 0xFF.
        const tUInt8 aAffinity[2] = {0x0F, 0x01};
        const tSchedulingInfo sGiven(IKernel::tSchedulingClass::RealTime, 0.75f, aAffinity, 2);
        kernel_thread oSecond(sGiven, "second", [&] {
            vecThreads[1] = std::this_thread::get_id();
            oRuns.Add();
        });
        EXPECT_TRUE(oFirst.Joinable());
        EXPECT_TRUE(oSecond.Joinable());
        ASSERT_TRUE(oRuns.WaitFor(2));
    }
    EXPECT_NE(vecThreads[0], std::this_thread::get_id());
    EXPECT_NE(vecThreads[0], vecThreads[1]);

    const std::vector<tThreadCreation> vecCreations = m_pKernel->ThreadCreations();
    ASSERT_EQ(vecCreations.size(), 2u);
    EXPECT_EQ(vecCreations[0].strName, "first");
    EXPECT_EQ(vecCreations[1].strName, "second");
    for (const tThreadCreation& sCreation : vecCreations)
    {
        SCOPED_TRACE(sCreation.strName);
        EXPECT_NE(sCreation.pvUserData, nullptr);
        EXPECT_EQ(sCreation.szUserDataSize, 0u);
        EXPECT_EQ(sCreation.ui32Flags, 0u);
        // The one helper runnable of the deliverable.
        EXPECT_EQ(sCreation.pRunnable, vecCreations[0].pRunnable);
        ASSERT_NE(sCreation.pRunnable, nullptr);
    }
    // Both threads share one runnable, so the user data is what tells the two functions apart.
    EXPECT_NE(vecCreations[0].pvUserData, vecCreations[1].pvUserData);
    EXPECT_EQ(vecCreations[0].sScheduling.eSchedulingClass, IKernel::tSchedulingClass::Default);
    EXPECT_EQ(vecCreations[0].sScheduling.fPriority, -1.0f);
    EXPECT_TRUE(all_bytes_are(vecCreations[0].sScheduling, 0xFF));
    EXPECT_EQ(vecCreations[1].sScheduling.eSchedulingClass, IKernel::tSchedulingClass::RealTime);
    EXPECT_EQ(vecCreations[1].sScheduling.fPriority, 0.75f);
    EXPECT_EQ(vecCreations[1].sScheduling.aProcessorAffinity[0], 0x0F);
    EXPECT_EQ(vecCreations[1].sScheduling.aProcessorAffinity[1], 0x01);
    EXPECT_EQ(vecCreations[1].sScheduling.aProcessorAffinity[2], 0x00);
}

TEST_F(KernelThreadTest, TheFunctionRunsOnceWithItsOwnCopiesOfTheArguments)
{
    std::string strSeen;
    int nSeen = 0;
    std::string strArgument = "text";
    // The unique_ptr taken by value can't be copied, so the call compiles only if the stored
    // arguments are moved into the function. With 5 and a pointer to 2, nSeen becomes 7.
    auto fnFunction = [&](std::string strText, int nNumber, std::unique_ptr<int> pMoved)
    {
        strSeen = strText;
        nSeen = nNumber + *pMoved;
        return 42; // dropped
    };
    {
        kernel_thread oThread("args", fnFunction, strArgument, 5, std::make_unique<int>(2));
        // Changed after construction and possibly before the function runs. A thread that had kept
        // a reference instead of a copy could see "changed" in strSeen.
        strArgument = "changed";
        ASSERT_EQ(code(oThread.Join(-1)), 0);
    }
    EXPECT_EQ(strSeen, "text");
    EXPECT_EQ(nSeen, 7);

    // A member function with its object, as std::thread takes it.
    struct tWorker
    {
        // The object is passed by address, so Work writes into sWorker itself and not into a copy.
        // The join before the check makes m_nValue readable here.
        void Work(int nValue) { m_nValue = nValue; }
        int m_nValue = 0;
    } sWorker;
    kernel_thread oMember("member", &tWorker::Work, &sWorker, 9);
    ASSERT_EQ(code(oMember.Join(-1)), 0);
    EXPECT_EQ(sWorker.m_nValue, 9);
}

TEST_F(KernelThreadTest, JoinTimesOutWhileTheThreadRunsAndWaitsWithoutLimit)
{
    cLatch oLatch;
    kernel_thread oThread("slow", [&] { oLatch.Wait(); });
    // The latch is still shut, so the thread can't have ended and the time-out is certain, not a
    // matter of speed. A timed-out join leaves the handle joinable, which lets the same thread be
    // joined again below.
    const tResult oTimeout = oThread.Join(0);
    EXPECT_EQ(code(oTimeout), code(ERR_TIMEOUT));
    EXPECT_EQ(first_message(oTimeout), "The thread did not end in time");
    EXPECT_EQ(trace_of(oTimeout), (std::vector<std::string>{"Join", "Join"}));
    EXPECT_NE(std::string(oTimeout.GetFile()).find("kernel_thread.cpp"), std::string::npos);
    EXPECT_TRUE(oThread.Joinable());
    EXPECT_EQ(code(oThread.Join(1000)), code(ERR_TIMEOUT));

    oLatch.Open();
    EXPECT_EQ(code(oThread.Join(-1)), 0);
    EXPECT_FALSE(oThread.Joinable());
    EXPECT_EQ(code(oThread.Join(-1)), code(ERR_INVALID_STATE));
    EXPECT_EQ(code(oThread.Detach()), code(ERR_INVALID_STATE));
}

// The function captures latch and counter by reference and no handle joins the thread, so the test
// itself has to wait for oDone before those locals go. The cLifetime is captured by value and
// shows how long the stored function lives.
TEST_F(KernelThreadTest, ADetachedThreadKeepsItsFunctionUntilItReturns)
{
    auto pAlive = std::make_shared<cAlive>();
    cLatch oLatch;
    cCounter oDone;
    {
        kernel_thread oThread("detached",
                              [&oLatch, &oDone, oLife = cLifetime(pAlive)]
                              {
                                  oLatch.Wait();
                                  oDone.Add();
                              });
        ASSERT_EQ(code(oThread.Detach()), 0);
        EXPECT_FALSE(oThread.Joinable());
        EXPECT_FALSE(oThread.IsCurrentThread());
        tSchedulingInfo sScheduling = kernel_thread::default_scheduling();
        EXPECT_EQ(code(oThread.GetScheduling(sScheduling)), code(ERR_INVALID_STATE));
    }
    // The handle went without waiting; the function still lives.
    EXPECT_GE(pAlive->Count(), 1);
    oLatch.Open();
    ASSERT_TRUE(oDone.WaitFor(1));
    // Its last copy goes as the thread ends.
    EXPECT_TRUE(pAlive->WaitNone());
}

TEST_F(KernelThreadTest, ASecondThreadOfAJoinableOnesNameIsNotMade)
{
    auto pAlive = std::make_shared<cAlive>();
    cLatch oLatch;
    kernel_thread oFirst("worker", [&] { oLatch.Wait(); });
    bool bSecondRan = false;
    {
        // The inner scope ends the refused handle before the count is read. No thread took over a
        // copy of the function, so the count can be compared at once without WaitNone.
        kernel_thread oSecond("worker", [&bSecondRan, oLife = cLifetime(pAlive)] { bSecondRan = true; });
        EXPECT_FALSE(oSecond.Joinable());
        EXPECT_EQ(code(oSecond.Join(0)), code(ERR_INVALID_STATE));
    }
    // Refused: the function went with its handle, never run.
    EXPECT_EQ(pAlive->Count(), 0);
    EXPECT_FALSE(bSecondRan);
    oLatch.Open();
    ASSERT_EQ(code(oFirst.Join(-1)), 0);

    // The name is free again once the first thread is joined.
    kernel_thread oThird("worker", [] {});
    EXPECT_TRUE(oThird.Joinable());
}

TEST_F(KernelThreadTest, AKernelRefusalLeavesTheHandleNotJoinableAndReleasesTheFunction)
{
    auto pAlive = std::make_shared<cAlive>();
    m_pKernel->RefuseThreads(tResult(ERR_FAILED, "no threads", 1, "kernel.cpp", "ThreadCreate"));
    {
        kernel_thread oThread("refused", [oLife = cLifetime(pAlive)] {});
        EXPECT_FALSE(oThread.Joinable());
        // Exactly one copy is left: the temporaries of the construction are gone, and the refused
        // handle holds on to its function until it is destroyed.
        EXPECT_EQ(pAlive->Count(), 1);
    }
    EXPECT_EQ(pAlive->Count(), 0);
}

// Latches are declared before the handles throughout, so that they are destroyed after them and
// outlive the joins. Here oMoved takes "a" from oA, then the assignment swaps it with oB: oMoved
// holds "b" and oB holds "a".
TEST_F(KernelThreadTest, MovesHandOverTheThreadAndAssignmentSwapsTwoRunningOnes)
{
    cLatch oLatchA;
    cLatch oLatchB;
    kernel_thread oA("a", [&] { oLatchA.Wait(); });
    kernel_thread oB("b", [&] { oLatchB.Wait(); });

    kernel_thread oMoved(std::move(oA));
    EXPECT_FALSE(oA.Joinable());
    EXPECT_TRUE(oMoved.Joinable());

    // Latch A is still shut, so an assignment that joined the old thread of oMoved would block
    // here for good.
    oMoved = std::move(oB);
    // Both threads stay owned, one by each handle.
    EXPECT_TRUE(oMoved.Joinable());
    EXPECT_TRUE(oB.Joinable());
    oLatchB.Open();
    EXPECT_EQ(code(oMoved.Join(-1)), 0);
    // Thread "a" is still held by its latch, so the time-out proves that oB owns "a" and that the
    // join before it ended "b".
    EXPECT_EQ(code(oB.Join(0)), code(ERR_TIMEOUT));
    oLatchA.Open();
    EXPECT_EQ(code(oB.Join(-1)), 0);

    oA.Swap(oB);
    EXPECT_FALSE(oA.Joinable());
}

TEST_F(KernelThreadTest, SchedulingGoesToTheKernelsThreadObject)
{
    cLatch oLatch;
    kernel_thread oThread("scheduled", [&] { oLatch.Wait(); });
    const tSchedulingInfo sWanted(IKernel::tSchedulingClass::Normal, 0.25f, nullptr, 0);
    EXPECT_EQ(code(oThread.SetScheduling(sWanted)), 0);
    // Starts with class Default and priority -1, which differ from the wanted Normal and 0.25, so
    // a GetScheduling that left it untouched would fail the checks.
    tSchedulingInfo sRead = kernel_thread::default_scheduling();
    EXPECT_EQ(code(oThread.GetScheduling(sRead)), 0);
    EXPECT_EQ(sRead.eSchedulingClass, IKernel::tSchedulingClass::Normal);
    EXPECT_EQ(sRead.fPriority, 0.25f);
    // Needed before the scope ends: the handle joins its thread when it goes, and that thread is
    // waiting on the latch.
    oLatch.Open();
}

TEST(KernelThreadNoSchedulingTest, AThreadObjectWithoutSchedulingGivesErrPointer)
{
    vexo_streaming_test::cFakeRuntime oRuntime;
    // The false argument gives a kernel whose thread objects offer no scheduling. The handle is
    // joinable all the same, so the expected error is ERR_POINTER and not the ERR_INVALID_STATE of
    // an empty handle.
    oRuntime.AddObject(make_object_ptr<cFakeKernel>(false), "kernel");
    cLatch oLatch;
    kernel_thread oThread("plain", [&] { oLatch.Wait(); });
    ASSERT_TRUE(oThread.Joinable());
    tSchedulingInfo sScheduling = kernel_thread::default_scheduling();
    EXPECT_EQ(code(oThread.SetScheduling(sScheduling)), code(ERR_POINTER));
    EXPECT_EQ(code(oThread.GetScheduling(sScheduling)), code(ERR_POINTER));
    oLatch.Open();
}

TEST_F(KernelThreadTest, OnItsOwnThreadAHandleKnowsItselfAndDetachesInsteadOfJoining)
{
    cLatch oLatch;
    cCounter oDone;
    bool bCurrentInside = false;
    // Starting values are the opposite of what is expected, so a result the thread did not write
    // fails the test.
    tResult oJoinInside = ERR_FAILED;
    bool bJoinableAfter = true;
    kernel_thread* pSelf = nullptr;
    kernel_thread oThread("self",
                          [&]
                          {
                              oLatch.Wait();
                              bCurrentInside = pSelf->IsCurrentThread();
                              oJoinInside = pSelf->Join(-1);
                              bJoinableAfter = pSelf->Joinable();
                              oDone.Add();
                          });
    // The function may start before the constructor has returned, so it waits on the latch before
    // it reads pSelf. Setting the pointer first and opening the latch afterwards publishes it to
    // that thread.
    pSelf = &oThread;
    EXPECT_FALSE(oThread.IsCurrentThread());
    oLatch.Open();
    ASSERT_TRUE(oDone.WaitFor(1));
    EXPECT_TRUE(bCurrentInside);
    EXPECT_EQ(code(oJoinInside), 0);
    EXPECT_FALSE(bJoinableAfter);
    EXPECT_FALSE(oThread.Joinable());
}

TEST_F(KernelThreadTest, AHandleDestroyedOnItsOwnThreadDetaches)
{
    cLatch oLatch;
    cCounter oDone;
    // Allocated empty and filled by move assignment, so the address of the handle is known before
    // the function that deletes it is created.
    auto pOwned = std::make_unique<kernel_thread>();
    kernel_thread* pRaw = pOwned.get();
    *pOwned = kernel_thread("owned",
                            [&]
                            {
                                oLatch.Wait();
                                delete pRaw;
                                oDone.Add();
                            });
    // Ownership has to be given up before the latch opens; otherwise both the unique_ptr and the
    // thread would delete the handle. The function still uses its captures after the delete, so
    // its storage can't depend on the handle.
    pOwned.release();
    oLatch.Open();
    ASSERT_TRUE(oDone.WaitFor(1));
    EXPECT_TRUE(m_pKernel->Reports().empty());
}

TEST_F(KernelThreadTest, AThrowingFunctionIsReportedByTheKernel)
{
    kernel_thread oThread("throwing", [] { throw std::runtime_error("broken"); });
    // Join reports how the wait went, not how the function ended, so it gives 0 despite the
    // exception. Joining first also makes sure the report is there to be read.
    ASSERT_EQ(code(oThread.Join(-1)), 0);
    EXPECT_EQ(m_pKernel->Reports(), (std::vector<std::string>{"Thread 'throwing' exited abnormally."}));
}

TEST(KernelThreadHelperTest, TheHelperIsAKernelRunnableThatNeedsUserData)
{
    auto pHelper = make_object_ptr<vexo::system::cKernelThreadHelperRunnable>();
    vexo::dava::ant::IObject& oObject = static_cast<IKernel::IKernelRunnable&>(*pHelper);
    void* pInterface = nullptr;
    EXPECT_EQ(code(oObject.GetInterface("runnable.ant.kernel.services.vexo.iid", pInterface)), 0);
    EXPECT_EQ(pInterface, static_cast<IKernel::IKernelRunnable*>(pHelper.Get()));
    EXPECT_EQ(code(oObject.GetInterface(vexo_streaming_test::g_strObject, pInterface)), 0);
    EXPECT_EQ(code(oObject.GetInterface("runnable.ant.base.vexo.iid", pInterface)),
              code(ERR_NO_INTERFACE));
    EXPECT_EQ(pHelper->GetActivationType(), vexo::base::ant::IRunnable::RUN_UNSPECIFIED);
    // Run is called directly on the test thread, with null user data and so without a function to
    // run; it has to return an error instead of following the pointer.
    EXPECT_EQ(code(pHelper->Run(0, vexo::base::ant::IRunnable::RUN_THREAD, nullptr, 0)),
              code(ERR_POINTER));
}

TEST_F(KernelThreadTest, HandlesStartedJoinedDetachedAndMovedOnSeveralThreads)
{
    constexpr int s_nWorkers = 4;
    constexpr int s_nRounds = 25;
    cCounter oRuns;
    std::vector<std::thread> vecWorkers;
    for (int nWorker = 0; nWorker < s_nWorkers; ++nWorker)
    {
        // nWorker is captured by value because the loop changes it while earlier workers are
        // already running; the rest is shared by reference.
        vecWorkers.emplace_back(
            [&, nWorker]
            {
                for (int nRound = 0; nRound < s_nRounds; ++nRound)
                {
                    // Worker and round make the name unique, for example "w2.7.j", because a name
                    // still held by a joinable thread would be refused.
                    const std::string strName =
                        "w" + std::to_string(nWorker) + "." + std::to_string(nRound);
                    kernel_thread oJoined((strName + ".j").c_str(), [&] { oRuns.Add(); });
                    kernel_thread oDetached((strName + ".d").c_str(), [&] { oRuns.Add(); });
                    kernel_thread oMoved((strName + ".m").c_str(), [&] { oRuns.Add(); });
                    EXPECT_TRUE(oJoined.Joinable());
                    const tResult oEarly = oJoined.Join(0);
                    EXPECT_TRUE(oEarly.IsOk() || code(oEarly) == code(ERR_TIMEOUT));
                    // The early join races with the function and may have succeeded already.
                    // Joining again would then give ERR_INVALID_STATE, so the handle is asked
                    // first.
                    if (oJoined.Joinable())
                    {
                        EXPECT_EQ(code(oJoined.Join(-1)), 0);
                    }
                    EXPECT_EQ(code(oDetached.Detach()), 0);
                    // There and back: oTarget takes the thread, then the assignment returns it,
                    // leaving oTarget empty and oMoved the owner again.
                    kernel_thread oTarget(std::move(oMoved));
                    oMoved = std::move(oTarget);
                    // oMoved joins its thread when it goes.
                }
            });
    }
    for (std::thread& oWorker : vecWorkers)
    {
        oWorker.join();
    }
    // Joining the workers does not cover the detached threads, which may still be running, so the
    // total of 3 * 4 * 25 = 300 is waited for. The exact comparison after it catches a surplus run
    // that WaitFor would let pass.
    EXPECT_TRUE(oRuns.WaitFor(3 * s_nWorkers * s_nRounds));
    EXPECT_EQ(oRuns.Count(), 3 * s_nWorkers * s_nRounds);
}

} // namespace
