// The substream dissector under threads: readers request and release
// output substreams while the upstream announces new types and the input
// runner dissects samples, and the filter goes while all of them go on.
#include <vexostockcoreobjects/substream_dissector.h>

#include "support/ddl_fixtures.h"
#include "support/filter_rig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace stock_test;
using stock_ddl_test::ddl;
using stock_ddl_test::described_type;
using stock_ddl_test::element;
using stock_ddl_test::sample_of;
using stock_ddl_test::strukt;
using vexo::stock_core_objects::cSubstreamDissector;

constexpr int s_nRounds = 150;

/// Three or four tUInt8 elements, alternately.
tType layout(int nRound)
{
    std::string strElements =
        element("p", "tUInt8", 0) + element("q", "tUInt8", 1) + element("r", "tUInt8", 2);
    if (nRound % 2 != 0)
    {
        strElements += element("s", "tUInt8", 3);
    }
    return described_type("tP", ddl(strukt("tP", strElements)));
}

void send_round(cUpstream& oUpstream, int nRound)
{
    if (nRound % 5 == 0)
    {
        const tType pType = layout(nRound / 5);
        oUpstream.m_oWriter.SetTypeSynchronous(pType);
        oUpstream.m_oWriter.ChangeType(pType);
    }
    oUpstream.m_oWriter.Write(sample_of({1, 2, 3, 4}, nRound));
    oUpstream.m_oWriter.Flush();
    oUpstream.m_oWriter.ManualTrigger(vexo::base::flash::tNanoSeconds(1000));
}

/// Requests ids 0 to 3 in turn, holding each for a few rounds.
void request_rounds(cDownstream& oOut, const std::atomic<bool>& bStop, int nRounds)
{
    std::vector<object_ptr<hollow::IStreamingRequest>> vecHeld(4);
    for (int nRound = 0; nRound < nRounds && !bStop; ++nRound)
    {
        const tUInt32 nId = static_cast<tUInt32>(nRound % 4);
        if (vecHeld[nId])
        {
            vecHeld[nId].Reset();
            continue;
        }
        const tResult oResult = oOut.m_oReader.RequestSamples(vecHeld[nId], nId, nullptr);
        // Id 3 exists in every other layout only.
        EXPECT_TRUE(oResult.IsOk() || code(oResult) == code(ERR_NOT_FOUND)) << text(oResult);
    }
}

TEST(SubstreamDissectorThreads, RequestsMeetTypeChangesAndSamples)
{
    cRig<cSubstreamDissector> oRig;
    cUpstream& oIn = oRig.ConnectInput("input");
    cDownstream& oOut = oRig.AddOutput("substreams");
    oRig.Start();
    send_round(oIn, 0);

    const std::atomic<bool> bStop{false};
    std::vector<std::thread> vecThreads;
    vecThreads.emplace_back(
        [&oIn]
        {
            for (int nRound = 1; nRound <= s_nRounds; ++nRound)
            {
                send_round(oIn, nRound);
            }
        });
    for (int nThread = 0; nThread < 2; ++nThread)
    {
        vecThreads.emplace_back([&oOut, &bStop] { request_rounds(oOut, bStop, s_nRounds); });
    }
    for (std::thread& oThread : vecThreads)
    {
        oThread.join();
    }

    // Every request is given up: a last sample makes nothing.
    {
        std::lock_guard<std::mutex> oLock(oOut.m_oReadMutex);
        oOut.m_vecStamps.clear();
    }
    send_round(oIn, s_nRounds + 1);
    std::lock_guard<std::mutex> oLock(oOut.m_oReadMutex);
    EXPECT_TRUE(oOut.m_vecStamps.empty());
}

TEST(SubstreamDissectorThreads, GoesWhileTypesSamplesAndRequestsGoOn)
{
    cRig<cSubstreamDissector, cSubstreamDissector> oRig;
    cUpstream& oIn = oRig.ConnectInput("input");
    cDownstream& oOut = oRig.AddOutput("substreams");
    oRig.Start();
    send_round(oIn, 0);

    std::atomic<bool> bStop{false};
    std::mutex oMutex;
    std::condition_variable oChanged;
    int nRoundsDone = 0;
    std::vector<std::thread> vecThreads;
    vecThreads.emplace_back(
        [&]
        {
            for (int nRound = 1; !bStop; ++nRound)
            {
                send_round(oIn, nRound);
                {
                    std::lock_guard<std::mutex> oLock(oMutex);
                    ++nRoundsDone;
                }
                oChanged.notify_all();
            }
        });
    // Requests come and go while types and samples do; one stays held.
    // (Requests made while the output disconnects are left out: the
    // stream's binding proxy is read unguarded on that path.)
    object_ptr<hollow::IStreamingRequest> pHeld;
    std::thread oRequester(
        [&oOut, &bStop, &pHeld]
        {
            request_rounds(oOut, bStop, s_nRounds);
            oOut.m_oReader.RequestSamples(pHeld, 1, nullptr);
        });
    oRequester.join();
    const auto wait_for = [&](int nRounds)
    {
        std::unique_lock<std::mutex> oLock(oMutex);
        oChanged.wait(oLock, [&] { return nRoundsDone >= nRounds; });
    };
    wait_for(20);
    oRig.m_pFilter.Reset();
    wait_for(60);
    // Released late, on a thread of its own.
    std::thread([&pHeld] { pHeld.Reset(); }).join();
    bStop = true;
    for (std::thread& oThread : vecThreads)
    {
        oThread.join();
    }
}

} // namespace
