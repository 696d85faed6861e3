// The graph object's processing lock across threads: default runners of
// one object never process at the same time, the lock lets a step re-enter
// the object on its own thread, the callback forms do not take it, the
// substream calls wait for it, and a runner triggered while its object
// goes finds nothing to run.
#include <vexofiltersdk/graph_object.h>
#include <vexofiltersdk/substream_graph_object.h>

#include "support/graph_object_probe.h"
#include "support/recording_writer.h"
#include "support/scripted_reader.h"

#include "support/result_code.h"

#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace vexo_filtersdk_test;
using vexo::dava::ant::object_ptr;
using vexo_streaming_test::code;

typedef cGraphObject::ISampleReader ISampleReader;
typedef cGraphObject::tNanoSeconds tNs;

constexpr int s_nRuns = 2000;

/// Fails the test process when @p oFuture is not done within a minute: a
/// deadlock would otherwise hang the run.
template <typename T>
T within_a_minute(std::future<T>& oFuture, const char* strWhat)
{
    if (oFuture.wait_for(std::chrono::minutes(1)) != std::future_status::ready)
    {
        std::fprintf(stderr, "%s did not finish: deadlock\n", strWhat);
        std::_Exit(1);
    }
    return oFuture.get();
}

/// Notes how many default processing steps run at once.
class cOverlapProbe : public cGraphObject
{
public:
    tResult ProcessInput(tNs, ISampleReader*) override
    {
        const int nInside = ++m_nInside;
        int nMost = m_nMost.load();
        while (nInside > nMost && !m_nMost.compare_exchange_weak(nMost, nInside))
        {
        }
        // Some work with the object's state, unguarded but for the lock.
        ++m_nSteps;
        std::this_thread::yield();
        --m_nInside;
        return ERR_NOERROR;
    }

    std::atomic<int> m_nInside{0};
    std::atomic<int> m_nMost{0};
    int m_nSteps = 0;
};

TEST(GraphObjectThreads, TwoDataInRunnersOfOneObjectNeverOverlap)
{
    cOverlapProbe oObject;
    oObject.CreateInputPin<cScriptedReader>("a", nullptr, true, false);
    oObject.CreateInputPin<cScriptedReader>("b", nullptr, true, false);
    auto* pOut = oObject.CreateOutputPin<cRecordingWriter>("out");
    const object_ptr<vexo::streaming::ant::IPin> aPins[] = {find_pin(oObject, "a"),
                                                            find_pin(oObject, "b")};

    std::atomic<bool> bGo{false};
    std::vector<std::thread> vecThreads;
    for (const auto& pPin : aPins)
    {
        vecThreads.emplace_back(
            [&bGo, pPin]
            {
                while (!bGo.load())
                {
                    std::this_thread::yield();
                }
                for (int n = 0; n < s_nRuns; ++n)
                {
                    trigger(pPin, n);
                }
            });
    }
    bGo = true;
    for (std::thread& oThread : vecThreads)
    {
        oThread.join();
    }
    EXPECT_EQ(oObject.m_nMost.load(), 1);
    EXPECT_EQ(oObject.m_nSteps, 2 * s_nRuns);
    EXPECT_EQ(pOut->m_nFlushes.load(), 2 * s_nRuns) << "one flush per step";
}

/// "a" forwards to "out", which triggers "b" of the same object.
class cReentering : public cGraphObject
{
public:
    tResult ProcessInput(tNs, ISampleReader* pReader) override
    {
        std::string strName;
        pReader->GetName(vexo::base::ant::vexo_string<std::string>(&strName));
        m_vecSteps.push_back(strName + " in");
        if (strName == "a")
        {
            // The step of "a" ends only after "b" has run inside it: the
            // flush and the forwarding come after ProcessInput, so trigger
            // the output here.
            trigger(find_pin(*this, "out"), 1);
        }
        m_vecSteps.push_back(strName + " out");
        return ERR_NOERROR;
    }

    std::vector<std::string> m_vecSteps;
};

TEST(GraphObjectThreads, AStepReEnteringTheObjectOnItsThreadDoesNotBlock)
{
    cReentering oObject;
    oObject.CreateOutputPin<cRecordingWriter>("out");
    oObject.CreateInputPin<cScriptedReader>("a", nullptr, true, false);
    oObject.CreateInputPin<cScriptedReader>("b", nullptr, true, false);
    // The output's trigger goes on to the object's own input "b".
    const auto pOut = find_pin(oObject, "out");
    const object_ptr<vexo::streaming::ant::ITriggerPipeItem> pB(find_pin(oObject, "b"));
    ASSERT_EQ(code(ERR_NOERROR),
              code(pOut->RegisterSubItem(pB, vexo::streaming::ant::ITriggerPipeSource::Normal)));

    std::future<tResult> oDone =
        std::async(std::launch::async, [&] { return trigger(find_pin(oObject, "a"), 1); });
    EXPECT_EQ(code(within_a_minute(oDone, "the re-entering step")), code(ERR_NOERROR));
    EXPECT_EQ(oObject.m_vecSteps, (std::vector<std::string>{"a in", "b in", "b out", "a out"}));
    pOut->UnregisterSubItem(pB);
}

class cLockable : public vexo::filter::hollow::cGraphObject
{
public:
    using vexo::filter::flash::cGraphObject::GetProcessingLock;

    tResult EnableSubStream(ISampleWriter*, tUInt32 nId,
                            const vexo::base::ant::IProperties*) override
    {
        m_nEnabled = static_cast<int>(nId);
        return ERR_NOERROR;
    }

    std::atomic<int> m_nEnabled{0};
};

TEST(GraphObjectThreads, CallbackFormsTakeNoLockAndSubstreamCallsWaitForIt)
{
    cLockable oObject;
    std::atomic<int> nCalled{0};
    auto* pReader = oObject.CreateInputPinWithCallback<cScriptedReader>(
        "cb", nullptr,
        [&](tNs)
        {
            ++nCalled;
            return tResult();
        },
        false);
    ASSERT_NE(pReader, nullptr);

    std::unique_lock<std::recursive_mutex> oHeld(oObject.GetProcessingLock());
    std::future<tResult> oCallback =
        std::async(std::launch::async, [&] { return trigger(find_pin(oObject, "cb"), 1); });
    EXPECT_EQ(code(within_a_minute(oCallback, "the callback runner")), code(ERR_NOERROR));
    EXPECT_EQ(nCalled.load(), 1) << "ran while the lock was held elsewhere";

    std::future<void> oEnable = std::async(
        std::launch::async, [&] { oObject.LockedCallEnableSubStream(nullptr, 4, nullptr); });
    EXPECT_EQ(oEnable.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    EXPECT_EQ(oObject.m_nEnabled.load(), 0) << "not while a processing step holds the lock";
    oHeld.unlock();
    within_a_minute(oEnable, "the substream call");
    EXPECT_EQ(oObject.m_nEnabled.load(), 4);
}

TEST(GraphObjectThreads, ARunnerTriggeredWhileItsObjectGoesRunsNothingAfterwards)
{
    auto pObject = std::make_unique<cGraphObject>();
    auto* pReader = pObject->CreateInputPin<cScriptedReader>("in", nullptr, false, false);
    pObject->CreateOutputPin<cRecordingWriter>("out");
    ASSERT_NE(pReader, nullptr);
    pObject->CreateRunner("tick", cGraphObject::cTriggerHint(), true);
    // Held as an active runner would hold it.
    const auto pRunner = find_runner(*pObject, "tick");

    std::atomic<int> nRuns{0};
    std::atomic<bool> bStop{false};
    std::thread oTrigger(
        [&]
        {
            while (!bStop.load())
            {
                trigger(pRunner, 1);
                ++nRuns;
            }
        });
    while (nRuns.load() < 100)
    {
        std::this_thread::yield();
    }
    pObject.reset();
    const int nAtEnd = nRuns.load();
    while (nRuns.load() < nAtEnd + 100)
    {
        std::this_thread::yield();
    }
    bStop = true;
    oTrigger.join();
    EXPECT_EQ(sub_items(*pRunner), tNames{}) << "its pipes to the outputs are closed";
}

} // namespace
