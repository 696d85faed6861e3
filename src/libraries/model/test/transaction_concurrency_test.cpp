// Transactions asked from a second thread, as the remote model connection's
// polling thread asks (only-disconnect, no-wait, reuse), and waiting
// commands added from several threads while Idle runs them.
#include "command_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace vexo
{
namespace model
{
namespace test
{
namespace
{

using command::cModelTransaction;
using command::IModelTransaction;

const char* const g_strRefused = "Failed to start transaction because there is already another one ongoing.";

/// What the polling thread does once: ask, and on success use the
/// transaction (its own) and end it there.
struct tPoll
{
    tBool bGot = false;
    tBool bOwnThread = false;
    tBool bSameAsOwner = false;
};

tPoll Poll(command::cCommandManager& oManager, const std::shared_ptr<IModelTransaction>& pOwners)
{
    tPoll sPoll;
    std::shared_ptr<IModelTransaction> pTransaction = oManager.BeginTransaction(nullptr, true, true, true);
    if (pTransaction)
    {
        sPoll.bGot = true;
        sPoll.bOwnThread =
            std::dynamic_pointer_cast<cModelTransaction>(pTransaction)->GetThreadId() == std::this_thread::get_id();
        sPoll.bSameAsOwner = pTransaction == pOwners;
    }
    return sPoll;
}

TEST(TransactionConcurrency, ASecondThreadGetsNothingWhileOneIsOpenElseItsOwn)
{
    tCommandWorld oWorld;
    cLogCapture oLog;
    auto pOpen = oWorld.pManager->BeginTransaction(nullptr, false, false, false);
    ASSERT_TRUE(pOpen);
    const tPoll sWhileOpen = std::async(std::launch::async, [&]() { return Poll(*oWorld.pManager, pOpen); }).get();
    EXPECT_FALSE(sWhileOpen.bGot);
    EXPECT_EQ(oLog.At(vexo_util::log::Error), (std::vector<std::string>{g_strRefused}));
    // The owner still gets its own back.
    EXPECT_EQ(oWorld.pManager->BeginTransaction(nullptr, true, true, true), pOpen);
    pOpen->Commit();
    const std::weak_ptr<IModelTransaction> pEnded = pOpen;
    pOpen.reset();
    ASSERT_TRUE(pEnded.expired());

    const tPoll sAfter = std::async(std::launch::async, [&]() { return Poll(*oWorld.pManager, nullptr); }).get();
    EXPECT_TRUE(sAfter.bGot);
    EXPECT_TRUE(sAfter.bOwnThread);
    // The poller's transaction ended on its thread and released the lock.
    EXPECT_TRUE(oWorld.pManager->BeginTransaction(nullptr, true, true, false));
}

TEST(TransactionConcurrency, OwnerAndPollerTakeTurnsWithoutSharing)
{
    tCommandWorld oWorld;
    cLogCapture oLog;
    constexpr tInt nOwnerSteps = 100;
    constexpr tInt nPolls = 2000;
    std::atomic<tBool> bOwnerDone{false};
    std::shared_ptr<IModelTransaction> pNone;
    std::atomic<tInt> nGot{0};
    std::atomic<tInt> nForeign{0};
    std::thread oPoller(
        [&]()
        {
            // Once the owner is done the transaction is free, so the poller
            // gets one at the latest then, however the threads were scheduled.
            for (tInt n = 0; n < nPolls || !bOwnerDone || nGot == 0; ++n)
            {
                const tPoll sPoll = Poll(*oWorld.pManager, pNone);
                if (sPoll.bGot)
                {
                    ++nGot;
                    if (!sPoll.bOwnThread)
                    {
                        ++nForeign;
                    }
                }
                std::this_thread::yield();
            }
        });
    tInt nCommitted = 0;
    for (tInt n = 0; n < nOwnerSteps; ++n)
    {
        auto pTransaction = oWorld.pManager->BeginTransaction(nullptr, false, false, false);
        if (!pTransaction)
        {
            ADD_FAILURE() << "the owner waits and always gets a transaction";
            break;
        }
        // Asked again on the owner thread, it is the same one.
        EXPECT_EQ(oWorld.pManager->BeginTransaction(nullptr, true, true, true), pTransaction);
        EXPECT_EQ(pTransaction->Execute(std::make_shared<cScriptedCommand>("step" + std::to_string(n))), ERR_NOERROR);
        nCommitted += pTransaction->Commit().IsOk() ? 1 : 0;
    }
    bOwnerDone = true;
    oPoller.join();
    EXPECT_EQ(nCommitted, nOwnerSteps);
    EXPECT_EQ(oWorld.pManager->GetDoneCommands()->Count(), static_cast<tUInt>(nOwnerSteps));
    EXPECT_EQ(nForeign.load(), 0);
    EXPECT_GT(nGot.load(), 0);
    for (const std::string& strLine : oLog.At(vexo_util::log::Error))
    {
        EXPECT_EQ(strLine, g_strRefused);
    }
}

TEST(TransactionConcurrency, WaitingCommandsFromSeveralThreadsRunInIdle)
{
    tCommandWorld oWorld;
    constexpr tInt nThreads = 4;
    constexpr tInt nPerThread = 25;
    std::atomic<tInt> nAdded{0};
    std::atomic<tInt> nRun{0};
    std::vector<std::thread> vecProducers;
    for (tInt nThread = 0; nThread < nThreads; ++nThread)
    {
        vecProducers.emplace_back(
            [&, nThread]()
            {
                for (tInt n = 0; n < nPerThread; ++n)
                {
                    auto pCommand = std::make_shared<cScriptedCommand>(std::to_string(nThread) + "/" + std::to_string(n));
                    pCommand->m_fnAction = [&nRun]() { ++nRun; };
                    oWorld.pManager->AddWaitingCommand(pCommand, nullptr);
                    ++nAdded;
                }
            });
    }
    while (nAdded < nThreads * nPerThread)
    {
        oWorld.pManager->Idle();
        std::this_thread::yield();
    }
    for (std::thread& oProducer : vecProducers)
    {
        oProducer.join();
    }
    oWorld.pManager->Idle();
    EXPECT_EQ(nRun.load(), nThreads * nPerThread);
    EXPECT_EQ(oWorld.pManager->GetDoneCommands()->Count(), static_cast<tUInt>(nThreads * nPerThread));
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
