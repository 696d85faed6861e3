// The programs' runtime: run-level names, run-level change jobs, Exec with
// and without an application, and the report of failed changes.
#include "own_process.h"

#include <vexobase/error_handling_intf.h>
#include <vexobase/vexo_runtime.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/plugin_entry.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{

using vexo::base::ant::cRunlevelChangeJob;
using vexo::base::ant::cVEXORuntime;
using vexo::base::ant::IRunnable;
using vexo::base::ant::tVEXORunLevelDescription;
using vexo::dava::ant::IObject;
using vexo::dava::ant::IRuntimeHook;
using vexo::dava::ant::iobject_ptr;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::services::ant::IApplication;
namespace base = vexo::base::ant;

// The static lookup in tVEXORunLevelDescription and the runtime's GetRunLevelString have to agree
// for known and unknown levels alike. The numbers are pinned below as well, because other tests
// here compare levels by value.
TEST(VEXORunLevelTest, ValuesAndNames)
{
    struct tCase
    {
        tInt8 nLevel;
        const tChar* strName;
    };
    // Besides the seven named levels the table probes the values next to them: -1 and 6 around the
    // run 0 to 5, 98 and 100 around 99, and -128 as the lowest tInt8.
    const tCase aCases[] = {{0, "RL_Shutdown"},      {1, "RL_System"},       {2, "RL_Session"},
                            {3, "RL_StreamingGraph"}, {4, "RL_FilterGraph"}, {5, "RL_Running"},
                            {99, "RL_Internal"},     {6, ""},                {-1, ""},
                            {100, ""},               {98, ""},               {-128, ""}};
    cVEXORuntime oRuntime;
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(static_cast<int>(sCase.nLevel));
        // A level without a name gives an empty string and not null, so a caller can print the
        // result without checking it.
        ASSERT_NE(nullptr, tVEXORunLevelDescription::GetDescription(sCase.nLevel));
        EXPECT_STREQ(sCase.strName, tVEXORunLevelDescription::GetDescription(sCase.nLevel));
        EXPECT_STREQ(sCase.strName, oRuntime.GetRunLevelString(sCase.nLevel));
    }
    EXPECT_EQ(0, base::RL_Shutdown);
    EXPECT_EQ(1, base::RL_System);
    EXPECT_EQ(2, base::RL_Session);
    EXPECT_EQ(3, base::RL_StreamingGraph);
    EXPECT_EQ(4, base::RL_FilterGraph);
    EXPECT_EQ(5, base::RL_Running);
    // RL_Max shares the value 5 with RL_Running and does not count RL_Internal, which lies far
    // above it at 99.
    EXPECT_EQ(5, base::RL_Max);
    EXPECT_EQ(99, base::RL_Internal);
}

// GetInterface looks interfaces up by these exact strings. The job test below spells the same ids
// out, so a changed id has to be changed there too.
TEST(ApplicationInterfaceTest, Identifiers)
{
    EXPECT_STREQ("application.ant.services.vexo.iid",
                 vexo::dava::ant::get_iid<IApplication>());
    EXPECT_STREQ("job.application.ant.services.vexo.iid",
                 vexo::dava::ant::get_iid<IApplication::IJob>());
}

// The level and the change function are fixed when the job is made, and Run only triggers them.
// The outcome of the change is kept in the job and read with GetResult, apart from what Run
// returns.
TEST(RunlevelChangeJobTest, RunsTheChangeOnlyAsJob)
{
    std::vector<tInt8> vecLevels;
    cRunlevelChangeJob oJob(3,
                            [&vecLevels](tInt8 nLevel) -> tResult
                            {
                                vecLevels.push_back(nLevel);
                                // The change fails on purpose: with a success here, the result of
                                // Run and the stored result could not be told apart.
                                return ERR_DEVICE_IN_USE;
                            });
    EXPECT_EQ(IRunnable::RUN_JOB, oJob.GetActivationType());
    // A job that has not run yet reports success, so GetResult alone does not tell whether the
    // change has taken place.
    EXPECT_TRUE(oJob.GetResult().IsOk());

    const IRunnable::tActivationType aOthers[] = {IRunnable::RUN_UNSPECIFIED, IRunnable::RUN_TIMER,
                                                  IRunnable::RUN_TRIGGER, IRunnable::RUN_USER};
    for (IRunnable::tActivationType eOther : aOthers)
    {
        SCOPED_TRACE(static_cast<int>(eOther));
        // The activation type is checked before the change is called. A refused Run therefore
        // leaves the vector empty and the stored result as it was.
        EXPECT_EQ(ERR_INVALID_ARG, oJob.Run(0, eOther, nullptr, 0));
    }
    EXPECT_TRUE(vecLevels.empty());
    EXPECT_TRUE(oJob.GetResult().IsOk());

    // Run succeeds whatever the change gave.
    EXPECT_TRUE(oJob.Run(42, IRunnable::RUN_JOB, nullptr, 0).IsOk());
    // The change received 3, the level given to the constructor, and not the 42 passed to Run.
    EXPECT_EQ(std::vector<tInt8>{3}, vecLevels);
    EXPECT_EQ(ERR_DEVICE_IN_USE, oJob.GetResult());
}

// A job has to be reachable under each of its interface ids, and from its root object back to the
// same address.
TEST(RunlevelChangeJobTest, AnswersJobRunnableAndObject)
{
    const object_ptr<cRunlevelChangeJob> pJob =
        make_object_ptr<cRunlevelChangeJob>(1, [](tInt8) { return tResult(ERR_NOERROR); });
    ASSERT_TRUE(pJob);
    IApplication::IJob* const pJobIntf = pJob.Get();
    struct tCase
    {
        const tChar* strIID;
        const tVoid* pExpected;
    };
    // Interfaces of one object may lie at different addresses. The expected pointers are therefore
    // converted to the interface first and only then to tVoid*, just as GetInterface hands them
    // out.
    const tCase aCases[] = {{"job.application.ant.services.vexo.iid", pJobIntf},
                            {"runnable.ant.base.vexo.iid", static_cast<IRunnable*>(pJob.Get())}};
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strIID);
        tVoid* pFound = nullptr;
        ASSERT_TRUE(pJobIntf->GetInterface(sCase.strIID, pFound).IsOk());
        EXPECT_EQ(sCase.pExpected, pFound);
    }
    // The object's root leads back to the same job.
    tVoid* pRoot = nullptr;
    ASSERT_TRUE(pJobIntf->GetInterface("object.ant.dava.vexo.iid", pRoot).IsOk());
    ASSERT_NE(nullptr, pRoot);
    tVoid* pBack = nullptr;
    ASSERT_TRUE(static_cast<IObject*>(pRoot)
                    ->GetInterface("job.application.ant.services.vexo.iid", pBack)
                    .IsOk());
    // Both sides are compared as addresses of the IJob part, so a lookup that returned the root
    // itself under the job's id could be noticed.
    EXPECT_EQ(static_cast<tVoid*>(pJobIntf), pBack);
    tVoid* pFound = nullptr;
    // The application's id is the tail of the job's id, "job." left off. The lookup must compare
    // whole ids, or a job would pass for an application.
    EXPECT_EQ(ERR_NO_INTERFACE, static_cast<IApplication::IJob*>(pJob.Get())
                                    ->GetInterface("application.ant.services.vexo.iid", pFound));
}

TEST(RunlevelChangeJobTest, EmptyJobRunnableIsNotInitialized)
{
    // The runnable template is used directly here, without a function to call.
    base::runnable<IRunnable::RUN_JOB, IApplication::IJob> oEmpty;
    EXPECT_EQ(IRunnable::RUN_JOB, oEmpty.GetActivationType());
    EXPECT_EQ(ERR_NOT_INITIALIZED, oEmpty.Run(0, IRunnable::RUN_JOB, nullptr, 0));
    // The activation type is checked before the missing function: the same empty runnable answers
    // ERR_INVALID_ARG to RUN_PUSH, but ERR_NOT_INITIALIZED to RUN_JOB.
    EXPECT_EQ(ERR_INVALID_ARG, oEmpty.Run(0, IRunnable::RUN_PUSH, nullptr, 0));
}

/// Fails the raise of one level (hook 16) and records the levels reached.
class cLevelHook final : public IRuntimeHook
{
public:
    // With the default of -1 no level from RL_Shutdown to RL_Running is refused, as their numbers
    // are 0 to 5.
    explicit cLevelHook(tInt32 nFailingLevel = -1) : m_nFailingLevel(nFailingLevel) {}
    virtual ~cLevelHook() = default;

    // The error returned here is what the tests later expect from SetRunLevel or Exec. With a
    // failing level of 3, a raise to 5 passes 1 and 2, is refused at 3 and leaves the runtime at
    // 2.
    tResult RuntimeHook(const tHookInfo& sInfo, const iobject_ptr<IObject>&) override
    {
        // The hook parameter is unsigned and the failing level signed, so the cast lets both be
        // compared as tInt32.
        if (sInfo.idHook == 16 && static_cast<tInt32>(sInfo.ui32Param1) == m_nFailingLevel)
        {
            return ERR_DEVICE_NOT_READY;
        }
        return ERR_NOERROR;
    }

    tInt32 m_nFailingLevel;
};

// Exec keeps the calling thread until the level is lowered to RL_Shutdown. The startup callback
// therefore starts a second thread that asks for the shutdown while Exec runs its loop.
TEST(VEXORuntimeExecTest, WithoutApplicationRunsTheLoopUntilShutdown)
{
    cVEXORuntime oRuntime;
    std::thread oWorker;
    // ERR_UNKNOWN and -1 cannot satisfy the checks at the end, so a callback or worker that never
    // ran shows up as a failure.
    tResult oShutdown = ERR_UNKNOWN;
    tInt8 nLevelAtStartup = -1;
    const tResult oResult = oRuntime.Exec(base::RL_Running,
                                          [&]
                                          {
                                              // The callback is called after the first change is
                                              // complete, so it already sees RL_Running.
                                              nLevelAtStartup = oRuntime.GetRunLevel();
                                              oWorker = std::thread(
                                                  [&]
                                                  {
                                                      oShutdown = oRuntime.SetRunLevel(
                                                          base::RL_Shutdown, true);
                                                  });
                                          });
    // The join comes before the checks because the worker writes oShutdown; reading it earlier
    // would be a data race.
    oWorker.join();
    EXPECT_TRUE(oResult.IsOk()) << oResult.GetDescription();
    EXPECT_EQ(base::RL_Running, nLevelAtStartup);
    EXPECT_TRUE(oShutdown.IsOk()) << oShutdown.GetDescription();
    EXPECT_EQ(base::RL_Shutdown, oRuntime.GetRunLevel());
    // After Exec the base runtime's queue refuses asynchronous changes again.
    EXPECT_EQ(ERR_INVALID_STATE, oRuntime.SetRunLevel(base::RL_System, false));
}

// The raise to RL_Running is refused at level 3 in both cases, and only the last argument of Exec
// differs. Without it Exec gives the error back and never calls startup; with it Exec goes on at
// level 2, the last one reached.
TEST(VEXORuntimeExecTest, FailingFirstChange)
{
    struct tCase
    {
        const tChar* strName;
        tBool bContinue;
        tBool bStartupCalled;
        tInt8 nLevelAtStartup;
    };
    const tCase aCases[] = {{"stop", false, false, -1}, {"continue", true, true, base::RL_Session}};
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        cVEXORuntime oRuntime;
        cLevelHook oHook(base::RL_StreamingGraph);
        ASSERT_TRUE(oRuntime.RegisterHook(oHook).IsOk());
        tBool bStartupCalled = false;
        tInt8 nLevelAtStartup = -1;
        std::thread oWorker;
        const tResult oResult = oRuntime.Exec(
            base::RL_Running,
            [&]
            {
                bStartupCalled = true;
                nLevelAtStartup = oRuntime.GetRunLevel();
                // In the "continue" case Exec enters its loop despite the failed change, so
                // something still has to request the shutdown.
                oWorker = std::thread([&] { oRuntime.SetRunLevel(base::RL_Shutdown, true); });
            },
            sCase.bContinue);
        // In the "stop" case startup is not called and no thread exists. Calling join on such a
        // std::thread would throw std::system_error.
        if (oWorker.joinable())
        {
            oWorker.join();
        }
        EXPECT_EQ(sCase.bStartupCalled, bStartupCalled);
        EXPECT_EQ(sCase.nLevelAtStartup, nLevelAtStartup);
        // Nobody asks for a shutdown in the "stop" case, so Exec itself has to lower the runtime
        // from the level it had reached.
        EXPECT_EQ(base::RL_Shutdown, oRuntime.GetRunLevel());
        if (sCase.bContinue)
        {
            EXPECT_TRUE(oResult.IsOk()) << oResult.GetDescription();
        }
        else
        {
            EXPECT_EQ(ERR_DEVICE_NOT_READY, oResult);
        }
        // The hook was registered by reference and is destroyed before the runtime, being declared
        // after it. It is taken out first so that the runtime cannot call it afterwards.
        oRuntime.UnregisterHook(oHook);
    }
}

// At RL_Shutdown there is nothing to run: Exec reports success without calling startup and without
// waiting for a change that nobody would send.
TEST(VEXORuntimeExecTest, StartAtShutdownLevelReturnsAtOnce)
{
    cVEXORuntime oRuntime;
    tBool bStartupCalled = false;
    EXPECT_TRUE(oRuntime.Exec(base::RL_Shutdown, [&] { bStartupCalled = true; }).IsOk());
    EXPECT_FALSE(bStartupCalled);
    EXPECT_EQ(base::RL_Shutdown, oRuntime.GetRunLevel());
}

/**
 * Runs jobs on the thread inside Execute until Quit. The results of Quit,
 * Execute and ExecuteJob are set by the test.
 */
class cTestApplication : public vexo::dava::catwo::object<IApplication>
{
public:
    // Only a reference is kept, and Quit reads the level through it. The runtime must therefore
    // exist for as long as Quit can be called.
    explicit cTestApplication(const cVEXORuntime& oRuntime) : m_oRuntime(oRuntime) {}

    // This is the consumer of the queue that ExecuteJob fills. Jobs run one after the other in the
    // order they were queued, on the thread that called Execute.
    tResult Execute() override
    {
        m_vecEvents.push_back("execute");
        std::unique_lock<std::mutex> oLock(m_oMutex);
        for (;;)
        {
            m_oCondition.wait(oLock, [this] { return m_bQuit || !m_dqJobs.empty(); });
            // The queue is looked at before the quit flag counts, so jobs queued ahead of Quit are
            // still run. With one job waiting and m_bQuit set, the loop runs that job and ends on
            // the next pass.
            if (m_dqJobs.empty())
            {
                break;
            }
            // The entry is copied out before it is popped, so job and flag stay alive while the
            // job runs without the lock.
            tQueued sQueued = m_dqJobs.front();
            m_dqJobs.pop_front();
            // The job runs without the lock, because a change of level may lead back into
            // ExecuteJob or Quit. Both take the same mutex, which is not recursive, and other
            // threads must be able to queue meanwhile.
            oLock.unlock();
            // The vector needs no lock: only the thread inside Execute writes it, and the tests
            // read it after Exec has returned.
            m_vecJobResults.push_back(sQueued.pJob->Run(0, IRunnable::RUN_JOB, nullptr, 0));
            // The flag is set with the mutex held again. Otherwise a waiter in ExecuteJob could
            // test the flag, miss the notification and then sleep for good.
            oLock.lock();
            *sQueued.pDone = true;
            // Execute and the waiting callers share one condition variable, so all of them are
            // woken. A single wake-up could reach a thread whose condition does not hold.
            m_oCondition.notify_all();
        }
        // The throw comes after the loop, so a test has to call Quit before this exception can
        // appear.
        if (m_bThrowInExecute)
        {
            throw std::runtime_error("application broke");
        }
        return m_oExecuteResult;
    }

    // Quit only notes its reason and sets the flag; it does not wait for Execute to end. It can
    // therefore be called from the startup callback, before Execute has begun.
    tResult Quit(tResult oReason) override
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_oQuitReason = oReason;
        // The level is recorded at this moment to show that it has not been lowered yet when Quit
        // is called.
        m_nLevelAtQuit = m_oRuntime.GetRunLevel();
        m_bQuit = true;
        m_oCondition.notify_all();
        return m_oQuitResult;
    }

    // A caller that waits must not be the thread that runs Execute, whether before or during it:
    // that thread alone runs the jobs and sets the flag, so the wait would never end.
    tResult ExecuteJob(const iobject_ptr<IJob>& pJob, tBool bWait) override
    {
        // A refusal comes before the queue is touched, so no job is left behind and even a call
        // with bWait returns at once.
        if (m_oJobResult.IsFailed())
        {
            return m_oJobResult;
        }
        // The flag is shared and not a local variable, because without bWait this call returns
        // before Execute writes to it.
        auto pDone = std::make_shared<tBool>(false);
        std::unique_lock<std::mutex> oLock(m_oMutex);
        m_dqJobs.push_back({object_ptr<IJob>(pJob), pDone});
        m_oCondition.notify_all();
        if (bWait)
        {
            // Waiting releases the mutex, which Execute needs to take the job out and to set the
            // flag.
            m_oCondition.wait(oLock, [&pDone] { return *pDone; });
        }
        return ERR_NOERROR;
    }

    const cVEXORuntime& m_oRuntime;
    std::vector<std::string> m_vecEvents;
    std::vector<tResult> m_vecJobResults;
    tResult m_oQuitResult = ERR_NOERROR;
    tResult m_oExecuteResult = ERR_NOERROR;
    tResult m_oJobResult = ERR_NOERROR;
    tBool m_bThrowInExecute = false;
    // Quit overwrites this start value, so ERR_UNKNOWN left here means that Quit was never called.
    tResult m_oQuitReason = ERR_UNKNOWN;
    tInt8 m_nLevelAtQuit = -1;

private:
    struct tQueued
    {
        object_ptr<IJob> pJob;
        std::shared_ptr<tBool> pDone;
    };

    // Guards the queue, the quit flag, the values recorded by Quit and the flag behind each pDone.
    std::mutex m_oMutex;
    std::condition_variable m_oCondition;
    std::deque<tQueued> m_dqJobs;
    tBool m_bQuit = false;
};

class VEXORuntimeApplicationTest : public ::testing::Test
{
protected:
    // The application has to be registered before Exec is called. EXPECT is used since the ASSERT
    // macros of GoogleTest are not meant for constructors.
    VEXORuntimeApplicationTest()
    {
        m_pApp = make_object_ptr<cTestApplication>(m_oRuntime);
        EXPECT_TRUE(m_oRuntime.RegisterObject(m_pApp, "application", base::RL_Internal, 0).IsOk());
    }

    // The runtime is declared first because the constructor body hands a reference to it to the
    // application.
    cVEXORuntime m_oRuntime;
    object_ptr<cTestApplication> m_pApp;
};

// While an application is registered, a change requested during Exec travels as a job: SetRunLevel
// hands it to ExecuteJob, Execute runs it, and a waiting caller gets the result of the change. A
// request for RL_Shutdown becomes a call of Quit instead.
TEST_F(VEXORuntimeApplicationTest, ChangesBecomeJobsAndShutdownQuits)
{
    cLevelHook oHook(base::RL_Running);
    ASSERT_TRUE(m_oRuntime.RegisterHook(oHook).IsOk());
    std::thread oWorker;
    tResult oRaise = ERR_UNKNOWN;
    tResult oFailingRaise = ERR_UNKNOWN;
    tResult oAsync = ERR_UNKNOWN;
    tResult oShutdown = ERR_UNKNOWN;
    tInt8 nLevelAfterRaise = -1;
    const tResult oResult = m_oRuntime.Exec(
        base::RL_Session,
        [&]
        {
            m_pApp->m_vecEvents.push_back("startup");
            // A waiting change needs a running Execute, and that starts only after this callback
            // returns. Made here directly, the call would wait forever, hence the second thread.
            oWorker = std::thread(
                [&]
                {
                    oRaise = m_oRuntime.SetRunLevel(base::RL_FilterGraph, true);
                    nLevelAfterRaise = m_oRuntime.GetRunLevel();
                    oFailingRaise = m_oRuntime.SetRunLevel(base::RL_Running, true);
                    // This returns as soon as the job is queued, so its success says only that the
                    // application took the job.
                    oAsync = m_oRuntime.SetRunLevel(base::RL_System, false);
                    oShutdown = m_oRuntime.SetRunLevel(base::RL_Shutdown, true);
                });
        });
    oWorker.join();
    m_oRuntime.UnregisterHook(oHook);

    EXPECT_TRUE(oResult.IsOk()) << oResult.GetDescription();
    EXPECT_EQ((std::vector<std::string>{"startup", "execute"}), m_pApp->m_vecEvents);
    EXPECT_TRUE(oRaise.IsOk()) << oRaise.GetDescription();
    EXPECT_EQ(base::RL_FilterGraph, nLevelAfterRaise);
    // What ChangeRunLevel gave inside the job.
    EXPECT_EQ(ERR_DEVICE_NOT_READY, oFailingRaise);
    EXPECT_TRUE(oAsync.IsOk());
    EXPECT_TRUE(oShutdown.IsOk());
    EXPECT_TRUE(m_pApp->m_oQuitReason.IsOk());
    // Quit itself changes no level: the failed raise fell back to 4, and the
    // asynchronous change to 1 may or may not have run before the shutdown.
    EXPECT_TRUE(m_pApp->m_nLevelAtQuit == base::RL_FilterGraph ||
                m_pApp->m_nLevelAtQuit == base::RL_System)
        << static_cast<int>(m_pApp->m_nLevelAtQuit);
    // The three jobs are the changes to 4, 5 and 1. Neither the first raise to RL_Session nor the
    // shutdown passes through the queue, and the job for level 1 is run even if Quit comes before
    // it.
    ASSERT_EQ(3u, m_pApp->m_vecJobResults.size());
    for (const tResult& oJobResult : m_pApp->m_vecJobResults)
    {
        // The job of the refused raise counts as run too, since Run reports success and the error
        // travels through the job's stored result.
        EXPECT_TRUE(oJobResult.IsOk());
    }
    EXPECT_EQ(base::RL_Shutdown, m_oRuntime.GetRunLevel());
    // The application is forgotten: changes go to the base runtime again.
    EXPECT_EQ(ERR_INVALID_STATE, m_oRuntime.SetRunLevel(base::RL_System, false));
    // Outside Exec a waiting change is carried out, while the same change without waiting has just
    // been refused.
    EXPECT_TRUE(m_oRuntime.SetRunLevel(base::RL_System, true).IsOk());
    EXPECT_EQ(base::RL_System, m_oRuntime.GetRunLevel());
    EXPECT_TRUE(m_oRuntime.SetRunLevel(base::RL_Shutdown, true).IsOk());
}

TEST_F(VEXORuntimeApplicationTest, ShutdownReturnsQuitResultAtOnce)
{
    m_pApp->m_oQuitResult = ERR_CANCELED;
    tResult oShutdown = ERR_UNKNOWN;
    // The shutdown can be requested straight from startup because Quit does not wait. Execute then
    // finds the quit flag set and an empty queue, and returns immediately.
    const tResult oResult = m_oRuntime.Exec(
        base::RL_System, [&] { oShutdown = m_oRuntime.SetRunLevel(base::RL_Shutdown, true); });
    EXPECT_TRUE(oResult.IsOk());
    // The result of Quit goes to the caller of SetRunLevel alone. Exec succeeds because its result
    // comes from Execute.
    EXPECT_EQ(ERR_CANCELED, oShutdown);
    // Quit changed no level; Exec lowered it once Execute returned.
    EXPECT_EQ(base::RL_System, m_pApp->m_nLevelAtQuit);
    EXPECT_EQ(base::RL_Shutdown, m_oRuntime.GetRunLevel());
}

// Whether Execute returns an error, throws, or startup throws, Exec must turn it into a result and
// still bring the runtime down to RL_Shutdown.
TEST_F(VEXORuntimeApplicationTest, FailuresOfTheApplication)
{
    struct tCase
    {
        const tChar* strName;
        tBool bThrowInStartup;
        tBool bThrowInExecute;
        tResult oExecuteResult;
        tInt32 nExpectedCode;
        const tChar* strDescriptionPart;
    };
    const tCase aCases[] = {
        {"execute fails", false, false, ERR_NOT_SUPPORTED, ERR_NOT_SUPPORTED.error_code, ""},
        {"execute throws", false, true, ERR_NOERROR, ERR_FAILED.error_code, "application broke"},
        {"startup throws", true, false, ERR_NOERROR, ERR_FAILED.error_code, "startup broke"}};
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        // Every case gets its own runtime and application, since the quit flag of an application
        // is never reset and its events would pile up.
        cVEXORuntime oRuntime;
        const object_ptr<cTestApplication> pApp = make_object_ptr<cTestApplication>(oRuntime);
        ASSERT_TRUE(oRuntime.RegisterObject(pApp, "application", base::RL_Internal, 0).IsOk());
        pApp->m_bThrowInExecute = sCase.bThrowInExecute;
        pApp->m_oExecuteResult = sCase.oExecuteResult;
        const tResult oResult = oRuntime.Exec(base::RL_Session,
                                              [&]
                                              {
                                                  // Execute ends at once.
                                                  pApp->Quit(ERR_NOERROR);
                                                  if (sCase.bThrowInStartup)
                                                  {
                                                      throw std::runtime_error("startup broke");
                                                  }
                                              });
        EXPECT_EQ(sCase.nExpectedCode, oResult.GetErrorCode().value);
        // An empty part is found in any text, so the first case checks the error code alone; the
        // other two require the text of the exception.
        EXPECT_NE(nullptr, std::strstr(oResult.GetDescription(), sCase.strDescriptionPart));
        EXPECT_EQ(base::RL_Shutdown, oRuntime.GetRunLevel());
        // Exec must skip Execute when startup throws: the list is then empty, the comparison is
        // false and equals !true. In the other cases "execute" appears exactly once.
        EXPECT_EQ(!sCase.bThrowInStartup, pApp->m_vecEvents == std::vector<std::string>{"execute"});
    }
}

TEST_F(VEXORuntimeApplicationTest, RefusedJobIsReturnedWithLocation)
{
    // The application refuses jobs from the start, so the waiting change in startup comes back at
    // once instead of blocking the thread that is to run Execute.
    m_pApp->m_oJobResult = ERR_RESOURCE_IN_USE;
    tResult oRaise = ERR_UNKNOWN;
    const tResult oResult = m_oRuntime.Exec(base::RL_System,
                                            [&]
                                            {
                                                oRaise = m_oRuntime.SetRunLevel(base::RL_Session,
                                                                                true);
                                                // The shutdown still gets through because it uses
                                                // Quit, which m_oJobResult does not affect.
                                                m_oRuntime.SetRunLevel(base::RL_Shutdown, true);
                                            });
    EXPECT_TRUE(oResult.IsOk());
    EXPECT_EQ(ERR_RESOURCE_IN_USE, oRaise);
    // The application returned a bare code; file and function are added by SetRunLevel when it
    // passes the refusal on.
    EXPECT_STREQ("src/libraries/base/src/vexo_runtime", oRaise.GetFile());
    EXPECT_STREQ("SetRunLevel", oRaise.GetFunction());
    EXPECT_TRUE(m_pApp->m_vecJobResults.empty());
    EXPECT_EQ(base::RL_Shutdown, m_oRuntime.GetRunLevel());
}

/// Records the handlers it is asked for and the results they handle.
class cErrorHandling : public vexo::dava::catwo::object<vexo::base::elasto::IErrorHandling>
{
public:
    // The handler writes into a vector owned by the enclosing cErrorHandling, so it must not be
    // used after that object is gone.
    class cHandler : public vexo::dava::catwo::object<IErrorHandler>
    {
    public:
        explicit cHandler(std::vector<tInt32>& vecCodes) : m_vecCodes(vecCodes) {}
        tVoid Handle(tResult oResult) override { m_vecCodes.push_back(oResult.GetErrorCode().value); }
        std::vector<tInt32>& m_vecCodes;
    };

    tResult CreateErrorHandler(const tChar* strErrorSource,
                               const tChar* strErrorCategory,
                               tAction eAction,
                               iobject_ptr<IErrorHandler>& pHandler) override
    {
        // Source, category and action are joined into one string, for example
        // "runtime/runlevel_error/0", so a test can compare whole requests.
        m_vecRequests.push_back(std::string(strErrorSource) + "/" + strErrorCategory + "/" +
                                std::to_string(static_cast<tUInt32>(eAction)));
        // Each request gets a new handler, but all of them share m_vecCodes. The codes thus remain
        // readable after a handler has been released.
        const object_ptr<IErrorHandler> pNew = make_object_ptr<cHandler>(m_vecCodes);
        return pHandler.Reset(pNew);
    }

    std::vector<std::string> m_vecRequests;
    std::vector<tInt32> m_vecCodes;
};

TEST(VEXORuntimeErrorReportTest, FailedChangesAreReported)
{
    // The error handling is found through the process-wide runtime pointer.
    vexo_test::run_in_own_process(
        []
        {
            cVEXORuntime oRuntime;
            // The pointer is global to the process, which is why this test runs in one of its own:
            // other tests never see it changed.
            _runtime = &oRuntime;
            const object_ptr<cErrorHandling> pHandling = make_object_ptr<cErrorHandling>();
            ASSERT_TRUE(
                oRuntime.RegisterObject(pHandling, "error_handling", base::RL_Internal, 0).IsOk());
            cLevelHook oHook(base::RL_Session);
            ASSERT_TRUE(oRuntime.RegisterHook(oHook).IsOk());

            EXPECT_TRUE(oRuntime.SetRunLevel(base::RL_System, true).IsOk());
            // A change that succeeds must not even ask for a handler.
            EXPECT_TRUE(pHandling->m_vecRequests.empty());
            // The raise passes from 1 towards 5 and is refused at 2. It is reported once for the
            // whole change, not once for each level that was missed.
            EXPECT_EQ(ERR_DEVICE_NOT_READY, oRuntime.SetRunLevel(base::RL_Running, true));
            // Out of range: refused by the base runtime, still reported.
            EXPECT_EQ(ERR_INVALID_ARG, oRuntime.SetRunLevel(6, true));
            EXPECT_EQ((std::vector<std::string>{"runtime/runlevel_error/0",
                                                "runtime/runlevel_error/0"}),
                      pHandling->m_vecRequests);
            EXPECT_EQ((std::vector<tInt32>{ERR_DEVICE_NOT_READY.error_code,
                                           ERR_INVALID_ARG.error_code}),
                      pHandling->m_vecCodes);

            // The hook refuses only the raise to RL_Session, so lowering the level works while it
            // is still registered.
            EXPECT_TRUE(oRuntime.SetRunLevel(base::RL_Shutdown, true).IsOk());
            oRuntime.UnregisterHook(oHook);
            // The pointer is cleared before oRuntime is destroyed at the end of this block, or it
            // would point to a dead object.
            _runtime = nullptr;
        });
}

} // namespace
