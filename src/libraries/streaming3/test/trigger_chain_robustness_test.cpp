// Bad input and failures inside trigger chains: a behaviour that finds no
// runner, a sub-item that throws, concurrent first runs while profiling, a
// runner registered without a name.
#include <vexostreaming3/runner.h>
#include <vexostreaming3/runtime_behaviour.h>
#include <vexostreaming3/testing/trigger_runner.h>

#include "support/behaviour_filter.h"
#include "support/recording_trigger_item.h"
#include "support/result_code.h"

#include <vexo_dava/object_ptr.h>
#include <vexo_profiler.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace vexo_streaming_test;
using vexo::base::ant::IRunnable;
using vexo::base::flash::tNanoSeconds;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::IRunner;
using vexo::streaming::ant::ITriggerPipeSource;

// 1 -----------------------------------------------------------------------
// A runtime behaviour that answers success but fills no runner (a stand-in
// or a faulty filter). The harness must report, not dereference null.
class cEmptyHandedBehaviour : public vexo::streaming::ant::IRuntimeBehaviour
{
public:
    virtual ~cEmptyHandedBehaviour() = default;
    tResult GetRunners(vexo::dava::ant::iobject_enum<IRunner>&) const override
    {
        return ERR_NOERROR;
    }
    tResult FindRunner(const tChar*,
                       vexo::dava::ant::iobject_ptr<vexo::dava::ant::IObject>&) const override
    {
        return ERR_NOERROR;
    }
    tResult GetInnerPipes(
        vexo::dava::ant::iobject_enum<vexo::streaming::ant::ITriggerPipe>&) const override
    {
        return ERR_NOERROR;
    }
};

TEST(TriggerRunnerRobustness, ASuccessfulLookupWithoutRunnerIsAFailureNotACrash)
{
    cEmptyHandedBehaviour oBehaviour;
    const tResult nResult =
        vexo::streaming::testing::trigger_runner(oBehaviour, "process", tNanoSeconds(0));
    EXPECT_TRUE(nResult.IsFailed());
}

// 2 -----------------------------------------------------------------------
// Sub-item walks must survive a sub-item that throws: the remaining
// sub-items run and the trigger returns ERR_NOERROR.
class cThrowingRunnable : public IRunnable
{
public:
    virtual ~cThrowingRunnable() = default;
    tResult Run(tTimeStamp, tActivationType, const tVoid*, tSize) override
    {
        throw std::runtime_error("callback broke");
    }
};

TEST(TriggerChainRobustness, AThrowingSubItemDoesNotStopTheWalk)
{
    cThrowingRunnable oThrowing;
    cRunJournal oJournal;
    vexo::streaming::flash::cRunner oSource("source");
    ASSERT_EQ(code(oSource.RegisterSubItem(
                  as_item(make_object_ptr<vexo::streaming::ant::cRunner>("older", oThrowing)),
                  ITriggerPipeSource::Highest)),
              0);
    ASSERT_EQ(code(oSource.RegisterSubItem(as_item(make_recording_item_ns("after", &oJournal)),
                                           ITriggerPipeSource::Normal)),
              0);
    tResult nResult = ERR_FAILED;
    EXPECT_NO_THROW(nResult = oSource.Run(tNanoSeconds(1000), IRunnable::RUN_TRIGGER, nullptr, 0));
    EXPECT_EQ(code(nResult), 0);
    EXPECT_EQ(oJournal.Names(), std::vector<std::string>{"after"});
}

// 3 -----------------------------------------------------------------------
// Two triggers of one second-generation runner at once while the profiler
// records (allowed: the runner adds no lock). ThreadSanitizer reports the
// race on the lazily computed profiling names; the block's name pointer may
// be freed by the other thread's assignment while the profiler reads it.
TEST(TriggerChainRobustness, ConcurrentFirstRunsWhileProfilingDoNotRace)
{
    profiler::RecordingProfileManager oManager;
    profiler::setProfileManagerInstance(&oManager);
    oManager.setEnabled(true);
    for (int nRound = 0; nRound < 50; ++nRound)
    {
        // Longer than the small-string buffer, so each assignment allocates.
        vexo::streaming::flash::cRunner oRunner("a_runner_with_a_name_beyond_the_sso_size");
        std::thread oOther(
            [&] { oRunner.Run(tNanoSeconds(1), IRunnable::RUN_TRIGGER, nullptr, 0); });
        oRunner.Run(tNanoSeconds(2), IRunnable::RUN_TRIGGER, nullptr, 0);
        oOther.join();
    }
    oManager.setEnabled(false);
    profiler::setProfileManagerInstance(nullptr);
    for (const auto& sBlock : oManager.getBlocks())
    {
        if (sBlock.depth == 0)
        {
            EXPECT_EQ(sBlock.name, "a_runner_with_a_name_beyond_the_sso_size");
        }
    }
}

// 4 -----------------------------------------------------------------------
// A runnable registered under a null name: the runner refuses the name
// (ERR_POINTER, dropped by its constructor) and the registry enters a
// nameless runner with success.
TEST(RuntimeBehaviourRobustness, ARunnableWithoutNameIsRefused)
{
    for (const bool bNewer : {false, true})
    {
        SCOPED_TRACE(bNewer ? "newer" : "older");
        vexo::streaming::ant::cRuntimeBehaviour oBehaviour;
        cRecordingRunnable oOlder;
        cRecordingRunnableNs oNewer;
        IRunnable& oRunnable = bNewer ? static_cast<IRunnable&>(oNewer) : oOlder;
        EXPECT_TRUE(oBehaviour.RegisterRunner(nullptr, oRunnable).IsFailed());
        vexo::dava::ant::object_enum<IRunner> lstRunners;
        oBehaviour.GetRunners(lstRunners);
        EXPECT_EQ(lstRunners.GetSize(), 0u);
    }
}

} // namespace
