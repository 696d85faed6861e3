// The stock filters under threads: upstream type changes and downstream
// substream requests meet on the substream merger without a deadlock, and
// each filter goes while upstream threads keep triggering it and
// announcing types.
#include <vexostockcoreobjects/samplestream_merger.h>
#include <vexostockcoreobjects/substream_assembler.h>
#include <vexostockcoreobjects/substream_merger.h>

#include "support/filter_rig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace
{

using namespace stock_test;
using vexo::stock_core_objects::cSampleStreamMerger;
using vexo::stock_core_objects::cSubStreamAssembler;
using vexo::stock_core_objects::cSubStreamMerger;

constexpr int s_nRounds = 200;

/// Counts the rounds of the worker threads; the main thread waits for a
/// number of them.
class cRounds
{
public:
    void Done()
    {
        {
            std::lock_guard<std::mutex> oLock(m_oMutex);
            ++m_nDone;
        }
        m_oChanged.notify_all();
    }
    void WaitFor(int nRounds)
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        m_oChanged.wait(oLock, [&] { return m_nDone >= nRounds; });
    }

private:
    std::mutex m_oMutex;
    std::condition_variable m_oChanged;
    int m_nDone = 0;
};

TEST(SubStreamMergerThreads, TypeChangesAndRequestsMeetWithoutDeadlock)
{
    cRig<cSubStreamMerger> oRig;
    cUpstream& oA = oRig.AddInput("a");
    cUpstream& oB = oRig.AddInput("b");
    cDownstream& oOut = oRig.AddOutput("substreams");
    oRig.Start();
    oA.Send(substreams_type({{"x", 1}, {"y", 2}}), {});
    oB.Send(substreams_type({{"z", 3}}), {});

    std::vector<std::thread> vecThreads;
    for (cUpstream* pSource : {&oA, &oB})
    {
        vecThreads.emplace_back(
            [pSource]
            {
                for (int nRound = 0; nRound < s_nRounds; ++nRound)
                {
                    const tType pType = nRound % 2 == 0
                                            ? substreams_type({{"x", 1}, {"y", 2}})
                                            : substreams_type({{"z", 3}, {"w", 4}});
                    pSource->Send(pType, {{nRound, nRound % 2 == 0 ? 1u : 3u}});
                }
            });
    }
    for (int nThread = 0; nThread < 2; ++nThread)
    {
        cDownstream* pSink = &oOut;
        vecThreads.emplace_back(
            [pSink]
            {
                for (int nRound = 0; nRound < s_nRounds; ++nRound)
                {
                    object_ptr<hollow::IStreamingRequest> pRequest;
                    const tResult oResult =
                        pSink->m_oReader.RequestSamples(pRequest, nRound % 4, nullptr);
                    // An id may be missing for a moment while numbers change.
                    EXPECT_TRUE(oResult.IsOk() || code(oResult) == code(ERR_NOT_FOUND));
                }
            });
    }
    for (std::thread& oThread : vecThreads)
    {
        oThread.join();
    }
    // Every request made was given up again.
    int nEnabled = 0;
    int nDisabled = 0;
    for (const std::string& strCall : oRig.Take())
    {
        nEnabled += strCall.find(".enable ") != std::string::npos ? 1 : 0;
        nDisabled += strCall.find(".disable ") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(nEnabled, nDisabled);
}

template <typename FILTER>
class FilterGoesUnderThreads : public ::testing::Test
{
};

typedef ::testing::Types<cSampleStreamMerger, cSubStreamAssembler, cSubStreamMerger> tFilters;
TYPED_TEST_SUITE(FilterGoesUnderThreads, tFilters);

TYPED_TEST(FilterGoesUnderThreads, WhileUpstreamThreadsTriggerAndAnnounce)
{
    cRig<TypeParam, TypeParam> oRig;
    cUpstream& oA = oRig.AddInput("a");
    cUpstream& oB = oRig.AddInput("b");
    cDownstream& oOut = oRig.AddOutput(
        std::is_same<TypeParam, cSampleStreamMerger>::value ? "output" : "substreams");
    oRig.Start();

    // The assembler takes plain inputs, the others streams with substreams.
    const bool bPlainInputs = std::is_same<TypeParam, cSubStreamAssembler>::value;
    std::atomic<bool> bStop{false};
    cRounds oRounds;
    std::vector<std::thread> vecThreads;
    for (cUpstream* pSource : {&oA, &oB})
    {
        vecThreads.emplace_back(
            [pSource, &bStop, &oRounds]
            {
                for (int nRound = 0; !bStop; ++nRound)
                {
                    pSource->Send(bPlainInputs ? anonymous_type() : substreams_type({{"x", 1}}),
                                  {{nRound, 1}});
                    oRounds.Done();
                }
            });
    }
    oRounds.WaitFor(20);
    oRig.m_pFilter.Reset();
    oRounds.WaitFor(60);
    bStop = true;
    for (std::thread& oThread : vecThreads)
    {
        oThread.join();
    }
    // What got through before the filter went was passed on.
    std::lock_guard<std::mutex> oLock(oOut.m_oReadMutex);
    EXPECT_FALSE(oOut.m_vecStamps.empty());
}

} // namespace
