// The kernel service: its class and object facts, unique names, the
// registry with its listing and pruning, the scheduler thread across the
// service states, and ending without a shutdown.
#include "support/kernel_test_support.h"

#include <vexokernel/kernel.h>

#include <vexobase/configuration.h>
#include <vexobase/configuration_intf.h>
#include <vexobase/property_types.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/class_factory.h>
#include <vexo_dava/interfaces/class_info_intf.h>
#include <vexo_dava/object_list.h>
#include <vexo_profiler/profiler.h>
#include <vexo_profiler/recording_profile_manager.h>

#include <gtest/gtest.h>

namespace kernel_test
{
namespace
{

using vexo::dava::ant::IClassInfo;
using vexo::dava::ant::IService;
using vexo::dava::ant::object_enum;
using vexo::services::ant::cKernel;
namespace devil = vexo::services::devil;

// Asks for the naming interface through the converting object_ptr constructor, which yields a null
// pointer when the object lacks it. Such an object keeps the placeholder, so it shows up in a
// comparison of names instead of being passed over.
std::string name_of(const object_ptr<IObject>& pObject)
{
    object_ptr<devil::IKernel::INamedKernelObject> pNamed(pObject);
    std::string strName = "<unnamed>";
    if (pNamed)
    {
        pNamed->GetName(vexo::base::ant::vexo_string<std::string>(&strName));
    }
    return strName;
}

// Goes through the public GetObjects, so dead entries that CountRegisteredObjects still counts do
// not appear here. Only strings leave the function: the enumeration and the references in it end
// with the call, so taking a listing does not keep an object, and with it its name, alive.
std::vector<std::string> listed(cKernel& oKernel)
{
    object_enum<IObject> oObjects;
    EXPECT_EQ(oKernel.GetObjects(oObjects), ERR_NOERROR);
    std::vector<std::string> vecNames;
    for (const auto& pObject : oObjects)
    {
        vecNames.push_back(name_of(pObject));
    }
    return vecNames;
}

/// A runnable that waits until the test lets it end.
object_ptr<cTestRunnable> gated_runnable(cGate& oGo)
{
    // The gate is captured by reference, so it must outlive the run of the thread. Whoever uses
    // this runnable has to open the gate and join before the gate is destroyed, as
    // KernelTest::TearDown does.
    auto pRunnable = make_object_ptr<cTestRunnable>();
    pRunnable->m_fnAction = [&oGo](tSize)
    {
        oGo.Wait();
        return tResult(ERR_NOERROR);
    };
    return pRunnable;
}

TEST(KernelClassTest, TheFactoryMakesTheKernelForItsClassIdentifierOnly)
{
    vexo::dava::ant::class_factory<cKernel> oFactory;
    struct tCase
    {
        const tChar* strCID;
        tInt32 nCode;
        const tChar* strDescription;
    };
    // Null and empty are refused with different codes. The other two refusals show that the
    // identifier is compared whole and by case: neither a leading part of it nor a different
    // spelling of "kernel" is accepted.
    const tCase aCases[] = {{nullptr, ERR_POINTER.error_code, ""},
                            {"", ERR_INVALID_ARG.error_code, "CID is empty"},
                            {"kernel.service.vexo", ERR_NO_CLASS.error_code, ""},
                            {"KERNEL.service.vexo.cid", ERR_NO_CLASS.error_code, ""},
                            {"kernel.service.vexo.cid", 0, "No error occurred"}};
    for (const tCase& sCase : aCases)
    {
        // One of the inputs is a null pointer, which must not be streamed as a string.
        SCOPED_TRACE(sCase.strCID != nullptr ? sCase.strCID : "null");
        object_ptr<IObject> pObject;
        const tResult oResult = oFactory.CreateInstance(sCase.strCID, pObject, "ignored");
        EXPECT_EQ(oResult.GetErrorCode().value, sCase.nCode);
        // EXPECT_STREQ tells a null pointer from an empty string, so a result without a text has
        // to give "" here.
        EXPECT_STREQ(oResult.GetDescription(), sCase.strDescription);
        EXPECT_EQ(static_cast<bool>(object_ptr<IKernel>(pObject)), sCase.nCode == 0);
    }
}

TEST(KernelClassTest, TheFactoryDescribesTheKernelClass)
{
    vexo::dava::ant::class_factory<cKernel> oFactory;
    object_enum<const IClassInfo> oClasses;
    ASSERT_EQ(oFactory.GetClasses(oClasses), ERR_NOERROR);
    // An assertion and not an expectation, because the next step dereferences begin(), which needs
    // an element.
    ASSERT_EQ(oClasses.GetSize(), 1u);
    const object_ptr<const IClassInfo>& pInfo = *oClasses.begin();
    EXPECT_STREQ(pInfo->GetCID(), "kernel.service.vexo.cid");
    EXPECT_STREQ(pInfo->GetCLabel(), "VEXO Kernel Service");
    // Copied into plain pairs so that one vector comparison covers the count, the order, the type
    // numbers and the identifiers together.
    std::vector<std::pair<int, std::string>> vecDependencies;
    for (const auto& sDependency : pInfo->GetCDependencies())
    {
        vecDependencies.emplace_back(sDependency.m_nType, sDependency.m_strIid);
    }
    const std::vector<std::pair<int, std::string>> vecExpected = {
        {0, "reference_clock.giant.streaming.vexo.iid"},
        {1, "kernel.ant.services.vexo.iid"},
        {1, "kernel.devil.services.vexo.iid"}};
    EXPECT_EQ(vecDependencies, vecExpected);
    std::vector<std::string> vecVersions;
    for (const auto& sVersion : pInfo->GetCVersions())
    {
        vecVersions.push_back(std::string(sVersion.m_strName) + " " +
                              std::to_string(sVersion.m_sVersion.m_ui32MajorVersion) + "." +
                              std::to_string(sVersion.m_sVersion.m_ui32MinorVersion) + "." +
                              std::to_string(sVersion.m_sVersion.m_ui32PatchVersion) + "." +
                              std::to_string(sVersion.m_sVersion.m_ui32TweakVersion));
    }
    EXPECT_EQ(vecVersions, std::vector<std::string>{"vexo::dava 3.1.0.0"});
}

TEST(KernelObjectTest, TheObjectAnswersTheServiceAndBothKernelInterfaces)
{
    // Declared before the kernel, so that it is destroyed after it.
    cInstalledRuntime oRuntime;
    auto pKernel = make_object_ptr<cKernel>();
    IService* pService = pKernel.Get();
    for (const tChar* strIID :
         {"service.ant.dava.vexo.iid", "object.ant.dava.vexo.iid", "object_info.ant.dava.vexo.iid",
          "class_info.ant.dava.vexo.iid", "configuration.ant.base.vexo.iid"})
    {
        SCOPED_TRACE(strIID);
        tVoid* pInterface = nullptr;
        EXPECT_EQ(pService->GetInterface(strIID, pInterface), ERR_NOERROR);
        EXPECT_NE(pInterface, nullptr);
    }
    tVoid* pDevil = nullptr;
    tVoid* pAnt = nullptr;
    ASSERT_EQ(pService->GetInterface("kernel.devil.services.vexo.iid", pDevil), ERR_NOERROR);
    ASSERT_EQ(pService->GetInterface("kernel.ant.services.vexo.iid", pAnt), ERR_NOERROR);
    EXPECT_EQ(pDevil, pAnt);
    // The cast to IKernel comes before the one to tVoid: with several base classes the address of
    // the IKernel part may differ from that of the cKernel object, and untyped pointers are
    // compared as they are.
    EXPECT_EQ(pAnt, static_cast<tVoid*>(static_cast<IKernel*>(pKernel.Get())));
    // Starts with a valid address, so the null found afterwards proves that a refused query clears
    // its output and does not just leave it alone.
    tVoid* pOther = pAnt;
    EXPECT_EQ(pService->GetInterface("kernel.flash.services.vexo.iid", pOther), ERR_NO_INTERFACE);
    EXPECT_EQ(pOther, nullptr);

    // The object's own class information is the service base's.
    EXPECT_STREQ(pService->GetCID(), "nocid_set");
    EXPECT_STREQ(pService->GetCLabel(), "nocid_set");
    EXPECT_EQ(pService->GetState(), IService::Deinitialized);

    const vexo::base::ant::IConfiguration& oConfiguration = *pKernel;
    const auto fnEntry = [&oConfiguration](const tChar* strName)
    {
        return std::string(vexo::base::catwo::get_property_by_path<vexo_util::cString>(
                               oConfiguration, strName, "<none>")
                               .GetPtr());
    };
    EXPECT_EQ(fnEntry("#__description"),
              "Use this System Service to extend the VEXO System with a system independent "
              "thread and timing support.");
    EXPECT_EQ(fnEntry("#__help_link"),
              "$(VEXO_DIR)/doc/vexo_html/page_kernel_service_plugin.html#section_kernel");
    // The kernel names no run level of its own.
    EXPECT_EQ(fnEntry("#__service_default_runlevel"), "<none>");
}

class KernelTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(m_pKernel->SetState(IService::Initialized), ERR_NOERROR); }

    // The order matters. Threads made with gated_runnable block until the gate opens, and Join(-1)
    // has no time limit, so joining first would hang. The kernel is deinitialised once the kept
    // threads have ended.
    void TearDown() override
    {
        m_oGo.Open();
        for (auto& pThread : m_vecThreads)
        {
            pThread->Join(-1);
        }
        EXPECT_EQ(m_pKernel->SetState(IService::Deinitialized), ERR_NOERROR);
    }

    // Creates a thread that lives as long as the test needs it. With flags 0 it blocks on m_oGo,
    // and its handle goes into m_vecThreads, which keeps its name taken until the fixture ends.
    // With another flag value the runnable does not block, and as ThreadCreate then hands out no
    // handle, there is nothing to store or join.
    tResult Thread(const tChar* strName, tUInt32 nFlags = 0)
    {
        object_ptr<IKernel::IThread> pThread;
        // A detached thread reports its end: it must not outlive the fixture.
        const auto pRunnable = nFlags == 0
                                   ? as_runnable(gated_runnable(m_oGo))
                                   : as_runnable(make_object_ptr<cEndingRunnable>(m_oDetachedGone));
        const tResult oResult = m_pKernel->ThreadCreate(pThread, strName, pRunnable, nullptr, 0,
                                                        default_scheduling(), nFlags);
        if (pThread)
        {
            m_vecThreads.push_back(pThread);
        }
        return oResult;
    }

    // The handle goes to the caller and is not kept by the fixture, unlike those of threads. A
    // test can therefore end the timer's life itself with Stop and Reset, which the tests on freed
    // names and pruning depend on.
    tResult Timer(const tChar* strName, object_ptr<IKernel::ITimer>& pTimer,
                  IKernel::tTimerClock eClock = IKernel::tTimerClock::Monotonic)
    {
        return m_pKernel->TimerCreate(pTimer, strName, 0, 60000000,
                                      as_runnable(make_object_ptr<cTestRunnable>()), nullptr, 0,
                                      eClock, default_scheduling(), 0);
    }

    // Members are destroyed from the last to the first, so the gates go before the kernel. Threads
    // refer to these gates and must be done with them by then: TearDown joins the kept threads,
    // and a test that starts a detached one has to wait on m_oDetachedGone itself.
    cLogCapture m_oLog;
    cInstalledRuntime m_oRuntime;
    object_ptr<cKernel> m_pKernel = make_object_ptr<cKernel>();
    cGate m_oGo;
    cGate m_oDetachedGone;
    std::vector<object_ptr<IKernel::IThread>> m_vecThreads;
};

TEST_F(KernelTest, ANameIsTakenWhileItsThreadOrTimerLives)
{
    ASSERT_EQ(Thread("sensor"), ERR_NOERROR);
    const tResult oThread = Thread("sensor");
    EXPECT_EQ(oThread, ERR_RESOURCE_IN_USE);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix;
    // text behind it in the description is left open.
    EXPECT_EQ(std::string(oThread.GetDescription()).rfind("The name sensor is already in use", 0),
              0u);
    EXPECT_STREQ(oThread.GetFunction(), "ThreadCreate");
    object_ptr<IKernel::ITimer> pTimer;
    // Threads and timers share one set of names: the timer is refused because of a thread here,
    // and further down a thread because of a timer.
    const tResult oTimer = Timer("sensor", pTimer);
    EXPECT_EQ(oTimer, ERR_RESOURCE_IN_USE);
    EXPECT_EQ(std::string(oTimer.GetDescription()).rfind("The name sensor is already in use", 0),
              0u);
    EXPECT_STREQ(oTimer.GetFunction(), "TimerCreate");
    EXPECT_FALSE(pTimer);

    // Case counts; the scheduler thread reserves nothing.
    EXPECT_EQ(Thread("Sensor"), ERR_NOERROR);
    EXPECT_EQ(Thread("__vexo_timer_scheduler"), ERR_NOERROR);
    ASSERT_EQ(Timer("clock", pTimer), ERR_NOERROR);
    EXPECT_EQ(Thread("clock"), ERR_RESOURCE_IN_USE);

    // Free again at once when the last handle goes, before any pruning.
    ASSERT_EQ(pTimer->Stop(), ERR_NOERROR);
    pTimer.Reset();
    EXPECT_EQ(Thread("clock"), ERR_NOERROR);
    // Five entries: the threads "sensor", "Sensor" and "__vexo_timer_scheduler", the dead timer
    // "clock", which nothing has pruned yet, and the thread "clock" that took over its name. The
    // refused calls added none.
    EXPECT_EQ(m_pKernel->CountRegisteredObjects(), 5u);
}

TEST_F(KernelTest, TheListingHoldsTheLivingHandedOutObjectsInCreationOrder)
{
    // The fixture has already initialised the kernel, so its own scheduler thread exists by now
    // and is not listed.
    EXPECT_EQ(listed(*m_pKernel), std::vector<std::string>{});
    ASSERT_EQ(Thread("first"), ERR_NOERROR);
    object_ptr<IKernel::ITimer> pTimer;
    ASSERT_EQ(Timer("second", pTimer, IKernel::tTimerClock::VEXO), ERR_NOERROR);
    ASSERT_EQ(Thread("detached", 1), ERR_NOERROR);
    ASSERT_EQ(Thread("third"), ERR_NOERROR);
    // The detached thread was created between "second" and "third", yet it leaves no gap and no
    // entry.
    EXPECT_EQ(listed(*m_pKernel), (std::vector<std::string>{"first", "second", "third"}));
    ASSERT_EQ(pTimer->Stop(), ERR_NOERROR);
    pTimer.Reset();
    EXPECT_EQ(listed(*m_pKernel), (std::vector<std::string>{"first", "third"}));
    EXPECT_TRUE(m_oDetachedGone.Wait());
}

TEST_F(KernelTest, DeadEntriesGoAfterACompletedRunLevelChangeOnly)
{
    object_ptr<IKernel::ITimer> pTimer;
    ASSERT_EQ(Timer("short_lived", pTimer), ERR_NOERROR);
    ASSERT_EQ(Thread("long_lived"), ERR_NOERROR);
    ASSERT_EQ(pTimer->Stop(), ERR_NOERROR);
    pTimer.Reset();
    struct tEvent
    {
        tInt32 nEvent;
        tUInt32 nParam1;
        tUInt32 nParam2;
        tSize nRemaining;
    };
    // Announcements and per-service events keep the dead entry.
    const tEvent aEvents[] = {{5, 2, 1, 2}, {5, 2, 4, 2}, {1, 0, 0, 2}, {3, 0, 0, 2},
                              {4, 0, 0, 2}, {6, 0, 2, 2}, {5, 2, 2, 1}};
    for (const tEvent& sEvent : aEvents)
    {
        SCOPED_TRACE(testing::Message() << sEvent.nEvent << "/" << sEvent.nParam2);
        EXPECT_EQ(
            m_pKernel->ServiceEvent(sEvent.nEvent, sEvent.nParam1, sEvent.nParam2, nullptr, 0),
            ERR_NOERROR);
        EXPECT_EQ(m_pKernel->CountRegisteredObjects(), sEvent.nRemaining);
    }
    ASSERT_EQ(Timer("also_short", pTimer), ERR_NOERROR);
    ASSERT_EQ(pTimer->Stop(), ERR_NOERROR);
    pTimer.Reset();
    // The living thread and the new dead timer. The event below has other parameters, 1 and 8, and
    // prunes as well, so pruning is tied neither to one level nor to the first time.
    EXPECT_EQ(m_pKernel->CountRegisteredObjects(), 2u);
    EXPECT_EQ(m_pKernel->ServiceEvent(5, 1, 8, nullptr, 0), ERR_NOERROR);
    EXPECT_EQ(listed(*m_pKernel), std::vector<std::string>{"long_lived"});
    EXPECT_EQ(m_pKernel->CountRegisteredObjects(), 1u);
}

/// Records the names under which threads register with the profiler.
class cThreadNames : public profiler::RecordingProfileManager
{
public:
    // Called on the thread that registers, while the test waits on its own thread, so the journal
    // is shared between the two. The override is noexcept: an exception leaving Add would end the
    // process.
    void registerThread(const char* strName) noexcept override
    {
        m_oNames.Add(strName);
        RecordingProfileManager::registerThread(strName);
    }

    bool WaitFor(const std::string& strName, tSize nCount)
    {
        return m_oNames.WaitFor(strName, nCount);
    }

private:
    cJournal m_oNames;
};

TEST(KernelSchedulerTest, EachInitialisationRunsAFreshSchedulerThread)
{
    cThreadNames oNames;
    // The profiler is given a plain pointer. The inner block ends the kernel and its threads
    // first, then the pointer is taken back, and oNames is destroyed last.
    profiler::setProfileManagerInstance(&oNames);
    {
        cLogCapture oLog;
        cInstalledRuntime oRuntime;
        auto pKernel = make_object_ptr<cKernel>();
        // Creates a timer on the VEXO clock and waits for its first run, which shows that the
        // scheduler really serves timers and has not merely registered its thread. The returned
        // handle keeps the timer alive and thereby listed.
        const auto fnVexoTimerRuns = [&pKernel](const tChar* strName)
        {
            auto pRunnable = make_object_ptr<cTestRunnable>();
            object_ptr<IKernel::ITimer> pTimer;
            EXPECT_EQ(pKernel->TimerCreate(pTimer, strName, 0, 0, as_runnable(pRunnable), nullptr,
                                           0, IKernel::tTimerClock::VEXO, default_scheduling(), 0),
                      ERR_NOERROR);
            EXPECT_TRUE(pRunnable->WaitForCount(1));
            return pTimer;
        };
        ASSERT_EQ(pKernel->SetState(IService::Initialized), ERR_NOERROR);
        EXPECT_TRUE(oNames.WaitFor("__vexo_timer_scheduler", 1));
        object_ptr<IKernel::ITimer> pKept = fnVexoTimerRuns("first");

        ASSERT_EQ(pKernel->SetState(IService::Deinitialized), ERR_NOERROR);
        object_ptr<IKernel::ITimer> pRefused;
        EXPECT_EQ(pKernel->TimerCreate(pRefused, "refused", 0, 0,
                                       as_runnable(make_object_ptr<cTestRunnable>()), nullptr, 0,
                                       IKernel::tTimerClock::VEXO, default_scheduling(), 0),
                  ERR_NOT_INITIALIZED);
        // What was registered stays registered.
        EXPECT_EQ(listed(*pKernel), std::vector<std::string>{"first"});

        ASSERT_EQ(pKernel->SetState(IService::Initialized), ERR_NOERROR);
        // The recorder still holds the name from the first initialisation, so only a count of 2
        // proves that a second thread was started.
        EXPECT_TRUE(oNames.WaitFor("__vexo_timer_scheduler", 2));
        object_ptr<IKernel::ITimer> pSecond = fnVexoTimerRuns("second");
        EXPECT_EQ(listed(*pKernel), (std::vector<std::string>{"first", "second"}));
        // This timer was added to the first scheduler, which has ended since. Stopping it must
        // still succeed while the second scheduler runs.
        EXPECT_EQ(pKept->Stop(), ERR_NOERROR);
        EXPECT_EQ(pSecond->Stop(), ERR_NOERROR);
        ASSERT_EQ(pKernel->SetState(IService::Deinitialized), ERR_NOERROR);
    }
    profiler::setProfileManagerInstance(nullptr);
}

TEST(KernelSchedulerTest, AKernelReleasedWhileInitialisedStopsItsScheduler)
{
    cLogCapture oLog;
    cInstalledRuntime oRuntime;
    // The state is not set back to Deinitialized, so releasing the last reference is all that can
    // end the scheduler thread. The test has no time limit of its own: a failure would show as a
    // hang.
    auto pKernel = make_object_ptr<cKernel>();
    ASSERT_EQ(pKernel->SetState(IService::Initialized), ERR_NOERROR);
    // Would wait for ever on the scheduler thread.
    pKernel.Reset();
}

TEST(KernelSchedulerTest, VexoTimersOutliveTheSchedulerTheyWereAddedTo)
{
    cLogCapture oLog;
    cInstalledRuntime oRuntime;
    auto pClock = make_object_ptr<cFakeReferenceClock>();
    ASSERT_EQ(oRuntime.AddObject(pClock, "reference_clock"), ERR_NOERROR);
    pClock->SetStreamTime(1000);
    auto pKernel = make_object_ptr<cKernel>();
    ASSERT_EQ(pKernel->SetState(IService::Initialized), ERR_NOERROR);
    auto pRunnable = make_object_ptr<cTestRunnable>();
    object_ptr<IKernel::ITimer> pTimer;
    ASSERT_EQ(pKernel->TimerCreate(pTimer, "outliving", 1000, 0, as_runnable(pRunnable), nullptr, 0,
                                   IKernel::tTimerClock::VEXO, default_scheduling(), 0),
              ERR_NOERROR);
    ASSERT_TRUE(pRunnable->WaitForCount(1));
    ASSERT_EQ(pKernel->SetState(IService::Deinitialized), ERR_NOERROR);
    const tSize nRuns = pRunnable->Count();
    // The stopped scheduler wakes nobody, whatever the clock does.
    pClock->SetStreamTime(100000);
    ASSERT_EQ(pClock->StepTo(200000), ERR_NOERROR);
    let_time_pass(*pKernel, 10);
    // One more run is tolerated, for a call that was already under way when the count was read.
    // Further runs would mean that the jump of the clock from 1000 to 200000 still reached the
    // timer.
    EXPECT_LE(pRunnable->Count(), nRuns + 1);
    // The timer handle is held beyond the kernel on purpose: Stop must work without it, and once
    // the timer is gone no sink may be left at the clock.
    pKernel.Reset();
    EXPECT_EQ(pTimer->Stop(), ERR_NOERROR);
    pTimer.Reset();
    EXPECT_EQ(pClock->SinkCount(), 0u);
}

} // namespace
} // namespace kernel_test
