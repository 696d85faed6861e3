// The request broker with requests that end on other threads: while the
// same substream is requested, and while the broker itself goes.
#include <vexostreaming3/request_broker.h>

#include "support/result_code.h"

#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{

using namespace vexo::streaming;
using vexo::base::ant::IProperties;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo_streaming_test::code;

typedef object_ptr<hollow::IStreamingRequest> tRequest;

/// The state the callbacks say the substream is in; they run under the
/// broker's lock, so each sees the one before.
struct tSubStreamState
{
    std::atomic<bool> bEnabled{false};
    std::atomic<int> nEnables{0};
    std::atomic<int> nDisables{0};
    std::atomic<int> nWrongOrder{0};

    // The callbacks keep a raw pointer to this struct, so it must live until the last request has
    // been released.
    tVoid Connect(hollow::cRequestBroker& oBroker)
    {
        oBroker.SetCallbacks(
            [this](tUInt32, const IProperties*)
            {
                ++nEnables;
                // The exchange returns the state before this call. For enable, enable the second
                // exchange returns true and counts one wrong order; for enable, disable, enable it
                // returns false each time.
                if (bEnabled.exchange(true))
                {
                    ++nWrongOrder;
                }
            },
            [this](tUInt32)
            {
                ++nDisables;
                // The mirror case: a disable that finds the substream already disabled is counted.
                if (!bEnabled.exchange(false))
                {
                    ++nWrongOrder;
                }
            });
    }
};

TEST(RequestBrokerThreads, ARequestEndingWhileTheSameIdIsRequested)
{
    auto pBroker = make_object_ptr<hollow::cRequestBroker>(nullptr);
    tSubStreamState sState;
    sState.Connect(*pBroker);
    std::atomic<int> nHeldButDisabled{0};
    std::atomic<int> nFailed{0};
    std::vector<std::thread> vecThreads;
    // Four threads of 2000 rounds make 8000 short requests for one id, so a first request often
    // meets the end of the last one.
    for (int nThread = 0; nThread < 4; ++nThread)
    {
        vecThreads.emplace_back(
            [&]()
            {
                for (int nRound = 0; nRound < 2000; ++nRound)
                {
                    tRequest pRequest;
                    // Failures are only counted in the threads and checked after the joins, so one
                    // bad round does not stop the others.
                    if (pBroker->RequestSamples(pRequest, 5, nullptr).IsFailed() || !pRequest)
                    {
                        ++nFailed;
                        continue;
                    }
                    // Whoever holds a request holds an enabled substream; a
                    // late end of an old request must not have disabled it.
                    if (!sState.bEnabled)
                    {
                        ++nHeldButDisabled;
                    }
                    pRequest.Reset();
                }
            });
    }
    for (std::thread& oThread : vecThreads)
    {
        oThread.join();
    }
    EXPECT_EQ(nFailed.load(), 0);
    EXPECT_EQ(nHeldButDisabled.load(), 0);
    EXPECT_EQ(sState.nWrongOrder.load(), 0);
    EXPECT_FALSE(sState.bEnabled) << "every request is released";
    // The number of enables depends on how often the threads share a request, anywhere from 1 to
    // 8000. So only the balance with the disables is checked, and that there was at least one.
    EXPECT_EQ(sState.nEnables.load(), sState.nDisables.load());
    EXPECT_GT(sState.nEnables.load(), 0);
}

TEST(RequestBrokerThreads, TheBrokerGoesWhileRequestsEnd)
{
    for (int nRound = 0; nRound < 200; ++nRound)
    {
        auto pBroker = make_object_ptr<hollow::cRequestBroker>(nullptr);
        std::atomic<bool> bBrokerGone{false};
        std::atomic<int> nLateCalls{0};
        pBroker->SetCallbacks([](tUInt32, const IProperties*) {},
                              [&](tUInt32)
                              {
                                  // Counts only a disable that runs after the broker's Reset has
                                  // returned; one that runs while the broker is going is allowed.
                                  if (bBrokerGone)
                                  {
                                      ++nLateCalls;
                                  }
                              });
        // Sixteen different ids, 0 to 15, give sixteen separate requests, so every release is a
        // last release and may try to disable.
        std::vector<tRequest> vecRequests(16);
        for (tUInt32 nId = 0; nId < vecRequests.size(); ++nId)
        {
            // Asserted before the thread starts: returning from the test with a thread not yet
            // joined would end the whole process.
            ASSERT_EQ(code(ERR_NOERROR),
                      code(pBroker->RequestSamples(vecRequests[nId], nId, nullptr)));
        }
        std::atomic<bool> bGo{false};
        std::thread oReleaser(
            [&]()
            {
                while (!bGo)
                {
                    std::this_thread::yield();
                }
                for (tRequest& pRequest : vecRequests)
                {
                    pRequest.Reset();
                }
            });
        // Lets the releases start just before the broker goes, so the two overlap at a different
        // point in each round.
        bGo = true;
        pBroker.Reset();
        // Set only once Reset has returned. Set any earlier, it would count disables that are
        // still allowed.
        bBrokerGone = true;
        // The thread and the callback use this round's locals by reference, so the thread must
        // finish before they go and before the count is read.
        oReleaser.join();
        ASSERT_EQ(nLateCalls.load(), 0) << "round " << nRound;
    }
}

} // namespace
