// Scheduling of threads by handle: the native policy and priority each class
// and relative priority give, the processor sets, the order of failures, and
// threads that apply their scheduling before they run. Real-time rows need
// the right to use SCHED_FIFO and are skipped where it is refused.
#include <vexo_util/sys/scheduling.h>

#include "permitted_processors.h"
#include "result_printer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <pthread.h>
#include <sched.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace vexo_util;

namespace
{

/// A thread that waits until the test lets it go, so that its scheduling
/// can be changed and read from outside.
class cParkedThread
{
public:
    cParkedThread()
        : m_oThread(
              [this]
              {
                  std::unique_lock<std::mutex> oLock(m_oMutex);
                  // The predicate covers spurious wake-ups and also the case where the destructor
                  // sets m_bGo before this thread has started to wait: it then returns at once
                  // instead of missing the notification.
                  m_oGo.wait(oLock, [this] { return m_bGo; });
              })
    {
    }

    // Releases the thread and joins it, so it has ended before the members it uses are destroyed.
    // Destroying a std::thread that is still joinable would terminate the process.
    ~cParkedThread()
    {
        {
            // The flag changes under the mutex. Otherwise the change and its notification could
            // fall between the waiter's check of m_bGo and its going to sleep, and the join would
            // hang.
            std::lock_guard<std::mutex> oLock(m_oMutex);
            m_bGo = true;
        }
        m_oGo.notify_all();
        m_oThread.join();
    }

    tNativeThreadHandle Handle()
    {
        return static_cast<tNativeThreadHandle>(m_oThread.native_handle());
    }

    /// The policy and native priority as the system reports them.
    std::pair<int, int> Native()
    {
        // Starts at -1, which is neither SCHED_OTHER nor SCHED_FIFO, so a read that stores nothing
        // cannot match a pair expected with one of those policies.
        int nPolicy = -1;
        sched_param sParam{};
        pthread_getschedparam(m_oThread.native_handle(), &nPolicy, &sParam);
        return {nPolicy, sParam.sched_priority};
    }

private:
    std::mutex m_oMutex;
    std::condition_variable m_oGo;
    bool m_bGo = false;
    // Declared last because members are initialised in declaration order: the thread starts
    // running at once and needs the mutex, the condition and the flag to exist already.
    std::thread m_oThread;
};

tSize online_processors()
{
    const long nOnline = sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf returns -1 on failure, which becomes 0 here. The upper bound keeps the indexes
    // passed to CPU_ISSET within a glibc cpu_set_t.
    return std::min<tSize>(nOnline > 0 ? static_cast<tSize>(nOnline) : 0, 1024);
}

/// The processors this process may run on, as get_cpu_affinity lists them.
std::vector<bool> allowed_processors()
{
    cpu_set_t sSet;
    CPU_ZERO(&sSet);
    // A pid of 0 means the calling thread, so this reads the set of the thread running the test,
    // which the threads it creates inherit.
    sched_getaffinity(0, sizeof(sSet), &sSet);
    std::vector<bool> vecAllowed;
    for (tSize n = 0; n < online_processors(); ++n)
    {
        vecAllowed.push_back(CPU_ISSET(n, &sSet) != 0);
    }
    return vecAllowed;
}

/// A vector that allows only the first processor this process may use.
std::vector<bool> only_first_allowed(tSize nSize)
{
    // Chooses from the allowed processors because a fixed choice such as processor 0 may be
    // outside the set granted to a container. With {false, true, true} allowed and nSize 3 the
    // result is {false, true, false}; a larger nSize only appends false entries.
    const std::vector<bool> vecAllowed = allowed_processors();
    std::vector<bool> vecOne(nSize, false);
    for (tSize n = 0; n < vecAllowed.size() && n < nSize; ++n)
    {
        if (vecAllowed[n])
        {
            vecOne[n] = true;
            break;
        }
    }
    return vecOne;
}

std::vector<bool> affinity_of(tNativeThreadHandle nHandle)
{
    std::vector<bool> vecAffinity;
    // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void. After
    // a failure the caller still gets whatever the vector holds.
    EXPECT_EQ(get_cpu_affinity(nHandle, vecAffinity), ERR_NOERROR);
    return vecAffinity;
}

// NaN compares false with everything, so a check written as "below 0 or above 1" would let it
// through. The priority tables therefore list it beside -1.0 and 2.0.
const tFloat64 s_f64NaN = std::numeric_limits<tFloat64>::quiet_NaN();

struct tPriorityCase
{
    tSchedulingClass eClass;
    tFloat64 f64Priority;
};

TEST(SchedulingTest, OrdinaryClassesAlwaysGivePriorityZeroAndReadBackAsNormal)
{
    const tPriorityCase aCases[] = {
        {tSchedulingClass::Default, 0.5}, {tSchedulingClass::Normal, 0.0},
        {tSchedulingClass::Normal, 1.0},  {tSchedulingClass::Default, -1.0},
        {tSchedulingClass::Normal, 2.0},  {tSchedulingClass::Default, s_f64NaN}};
    for (const tPriorityCase& sCase : aCases)
    {
        SCOPED_TRACE(testing::Message() << "class " << static_cast<int>(sCase.eClass)
                                        << ", priority " << sCase.f64Priority);
        // A new thread for each row, so no row can pass on scheduling left by the one before.
        cParkedThread oThread;
        ASSERT_EQ(set_priority(oThread.Handle(), sCase.eClass, sCase.f64Priority), ERR_NOERROR);
        EXPECT_EQ(oThread.Native(), std::make_pair(SCHED_OTHER, 0));
        tSchedulingClass eClass = tSchedulingClass::Default;
        // Starts outside the valid range, so the 0.5 expected below must have been written by
        // get_priority.
        tFloat64 f64Priority = -1.0;
        ASSERT_EQ(get_priority(oThread.Handle(), eClass, f64Priority), ERR_NOERROR);
        EXPECT_EQ(eClass, tSchedulingClass::Normal);
        // On Linux SCHED_OTHER has the single native priority 0, which holds no relative position.
        // Even a thread set with 1.0 therefore reads back as the middle.
        EXPECT_EQ(f64Priority, 0.5);
    }
}

TEST(SchedulingTest, RealTimePrioritiesSpanTheFifoRange)
{
    {
        // Tries the real-time class on a throwaway thread first. GTEST_SKIP returns from the test,
        // and the probe's destructor still releases and joins its thread.
        cParkedThread oProbe;
        if (set_priority(oProbe.Handle(), tSchedulingClass::RealTime, 0.5).IsFailed())
        {
            GTEST_SKIP() << "SCHED_FIFO is not permitted here";
        }
    }
    const int nMin = sched_get_priority_min(SCHED_FIFO);
    const int nMax = sched_get_priority_max(SCHED_FIFO);
    const int nMiddle = (nMin + nMax) / 2;
    struct tCase
    {
        tFloat64 f64Priority;
        int nNative;
    };
    // A valid priority is scaled over the range and truncated. With a range of 1 to 99, 0.5 gives
    // 1 + 49 = 50, and 0.25 gives 1 + 24 = 25 because 24.5 loses its fraction. Values outside 0 to
    // 1, and NaN, fall back to the middle.
    const tCase aCases[] = {{0.5, nMin + static_cast<int>((nMax - nMin) * 0.5)},
                            {0.0, nMin},
                            {1.0, nMax},
                            {0.25, nMin + static_cast<int>((nMax - nMin) * 0.25)},
                            {-1.0, nMiddle},
                            {2.0, nMiddle},
                            {s_f64NaN, nMiddle}};
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(testing::Message() << "priority " << sCase.f64Priority);
        cParkedThread oThread;
        ASSERT_EQ(set_priority(oThread.Handle(), tSchedulingClass::RealTime, sCase.f64Priority),
                  ERR_NOERROR);
        EXPECT_EQ(oThread.Native(), std::make_pair(SCHED_FIFO, sCase.nNative));
        tSchedulingClass eClass = tSchedulingClass::Default;
        tFloat64 f64Priority = -1.0;
        ASSERT_EQ(get_priority(oThread.Handle(), eClass, f64Priority), ERR_NOERROR);
        EXPECT_EQ(eClass, tSchedulingClass::RealTime);
        // The expectation comes from the native priority, not from the one asked for, because
        // truncation loses precision: 0.25 becomes 25 in a range of 1 to 99 and reads back as 24 /
        // 98, about 0.245. The cast prevents an integer division.
        EXPECT_DOUBLE_EQ(f64Priority, static_cast<tFloat64>(sCase.nNative - nMin) / (nMax - nMin));
    }
    // With the usual Linux range the result is also checked against literal numbers, independently
    // of the formula used in the table.
    if (nMin == 1 && nMax == 99)
    {
        cParkedThread oThread;
        ASSERT_EQ(set_priority(oThread.Handle(), tSchedulingClass::RealTime, 0.5), ERR_NOERROR);
        EXPECT_EQ(oThread.Native().second, 50);
        tSchedulingClass eClass = tSchedulingClass::Default;
        tFloat64 f64Priority = -1.0;
        ASSERT_EQ(get_priority(oThread.Handle(), eClass, f64Priority), ERR_NOERROR);
        EXPECT_DOUBLE_EQ(f64Priority, 0.5);
    }
}

TEST(SchedulingTest, AnUnknownClassIsRefusedWithoutTouchingTheThread)
{
    cParkedThread oThread;
    // Taken before the call instead of assumed, since a new thread inherits its policy and
    // priority from its creator.
    const std::pair<int, int> oBefore = oThread.Native();
    const tResult oResult = set_priority(oThread.Handle(), static_cast<tSchedulingClass>(7), 0.5);
    EXPECT_EQ(oResult, ERR_NOT_SUPPORTED);
    EXPECT_STREQ(oResult.GetDescription(), "Scheduling class 7 is not supported");
    EXPECT_EQ(oThread.Native(), oBefore);
}

TEST(SchedulingTest, AffinityListsOneEntryPerOnlineProcessor)
{
    cParkedThread oThread;
    const std::vector<bool> vecAffinity = affinity_of(oThread.Handle());
    EXPECT_EQ(vecAffinity.size(), online_processors());
    // A new thread inherits the process's set.
    EXPECT_EQ(vecAffinity, allowed_processors());
}

TEST(SchedulingTest, AffinityVectorsSelectProcessorsAmongTheOnlineOnes)
{
    const tSize nOnline = online_processors();
    const std::vector<bool> vecOne = only_first_allowed(nOnline);
    // With 4 online processors this has 104 entries, and the one set below is entry 103. The
    // affinity read back must still equal vecOne.
    std::vector<bool> vecLonger = only_first_allowed(nOnline + 100);
    vecLonger.back() = true; // past the online processors: ignored
    struct tCase
    {
        const tChar* strName;
        std::vector<bool> vecAsked;
        std::vector<bool> vecExpected;
    };
    const tCase aCases[] = {{"one processor", vecOne, vecOne},
                            {"longer than the online processors", vecLonger, vecOne},
                            // Empty allows the first n processors, as far as the
                            // system permits them.
                            {"empty", {}, vexo_util_test::permitted_processors(nOnline)}};
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        cParkedThread oThread;
        ASSERT_EQ(set_cpu_affinity(oThread.Handle(), sCase.vecAsked), ERR_NOERROR);
        EXPECT_EQ(affinity_of(oThread.Handle()), sCase.vecExpected);
    }
}

TEST(SchedulingTest, AnAffinityWithoutProcessorIsRefusedAndLeavesTheSet)
{
    cParkedThread oThread;
    // Narrows the set first. On a thread still holding the inherited set, a refused call that
    // reset the affinity could go unnoticed.
    ASSERT_EQ(set_cpu_affinity(oThread.Handle(), only_first_allowed(online_processors())),
              ERR_NOERROR);
    // All false is not the same as empty: an empty vector asks for the first processors, while
    // this one selects none. The system rejects that with EINVAL, whose text ends the description.
    const tResult oResult =
        set_cpu_affinity(oThread.Handle(), std::vector<bool>(online_processors(), false));
    EXPECT_EQ(oResult, ERR_FAILED);
    EXPECT_STREQ(oResult.GetDescription(),
                 "Unable to set the processor affinity: Invalid argument");
    EXPECT_EQ(affinity_of(oThread.Handle()), only_first_allowed(online_processors()));
}

TEST(SchedulingTest, SetSchedulingStopsAtTheFirstFailure)
{
    cParkedThread oThread;
    tSchedulingParameters oParameters(static_cast<tSchedulingClass>(7), 0.5);
    // This affinity is valid on its own, so a processor set left unchanged shows that the class is
    // handled first and its failure ends the call.
    oParameters.oAffinity = only_first_allowed(online_processors());
    EXPECT_EQ(set_scheduling(oThread.Handle(), oParameters), ERR_NOT_SUPPORTED);
    // The refused priority left the processor set alone.
    EXPECT_EQ(affinity_of(oThread.Handle()), allowed_processors());

    // Only the class changes; the same affinity is now applied, which confirms that the class
    // alone caused the refusal.
    oParameters.eClass = tSchedulingClass::Normal;
    ASSERT_EQ(set_scheduling(oThread.Handle(), oParameters), ERR_NOERROR);
    // Begins with another class, an invalid priority and an empty affinity, so get_scheduling has
    // to fill in all three fields to pass.
    tSchedulingParameters oRead(tSchedulingClass::RealTime, -1.0);
    ASSERT_EQ(get_scheduling(oThread.Handle(), oRead), ERR_NOERROR);
    EXPECT_EQ(oRead.eClass, tSchedulingClass::Normal);
    EXPECT_EQ(oRead.f64Priority, 0.5);
    EXPECT_EQ(oRead.oAffinity, oParameters.oAffinity);
}

TEST(SchedulingTest, ParametersDefaultToTheMiddleOfTheDefaultClassOnEveryProcessor)
{
    const tSchedulingParameters oDefault;
    EXPECT_EQ(oDefault.eClass, tSchedulingClass::Default);
    EXPECT_EQ(oDefault.f64Priority, 0.5);
    EXPECT_TRUE(oDefault.oAffinity.empty());
    const tSchedulingParameters oGiven(tSchedulingClass::RealTime, 0.25);
    EXPECT_EQ(oGiven.eClass, tSchedulingClass::RealTime);
    EXPECT_EQ(oGiven.f64Priority, 0.25);
    EXPECT_TRUE(oGiven.oAffinity.empty());
}

TEST(SchedulingTest, ThisThreadsHandleIsItsPosixHandle)
{
    EXPECT_EQ(get_native_handle_of_this_thread(), static_cast<tNativeThreadHandle>(pthread_self()));
}

TEST(SchedulingTest, ANewThreadAppliesItsSchedulingBeforeItsFunctionRuns)
{
    tSchedulingParameters oParameters(tSchedulingClass::Normal, 0.5);
    oParameters.oAffinity = only_first_allowed(online_processors());
    // Written by the new thread and read here only after join, which orders the accesses without a
    // lock.
    std::vector<bool> vecSeen;
    std::thread::id oRanOn;
    std::thread oThread;
    ASSERT_EQ(create_thread_with_scheduling_impl(oThread, oParameters,
                                                 [&]
                                                 {
                                                     oRanOn = std::this_thread::get_id();
                                                     // Read inside the function, so it records the set in
                                                     // force while the function runs. A check made from
                                                     // outside could not tell whether the affinity was
                                                     // applied before or after the start.
                                                     vecSeen = affinity_of(
                                                         get_native_handle_of_this_thread());
                                                 }),
              ERR_NOERROR);
    ASSERT_TRUE(oThread.joinable());
    // Must be read before join, after which get_id returns the id that stands for no thread.
    const std::thread::id oId = oThread.get_id();
    oThread.join();
    EXPECT_EQ(oRanOn, oId);
    EXPECT_EQ(vecSeen, oParameters.oAffinity);
}

TEST(SchedulingTest, ANewThreadWhoseSchedulingFailsNeverRunsItsFunction)
{
    tSchedulingParameters oParameters;
    // Class and priority keep their defaults, so the failure comes from the affinity, which
    // selects no processor.
    oParameters.oAffinity.assign(online_processors(), false);
    bool bRan = false;
    std::thread oThread;
    const tResult oResult =
        create_thread_with_scheduling_impl(oThread, oParameters, [&] { bRan = true; });
    EXPECT_EQ(oResult, ERR_FAILED);
    EXPECT_STREQ(oResult.GetDescription(),
                 "Unable to set the processor affinity: Invalid argument");
    // A failed call has to leave nothing to join: a joinable oThread would terminate the process
    // when it is destroyed at the end of the test.
    EXPECT_FALSE(oThread.joinable());
    EXPECT_FALSE(bRan);
}

} // namespace
