// The object table: names, results and the locking that keeps an object
// registered while it is called.
#include <rpc/rpc_objects_registry.h>
#include <rpc/rpc_result_types.h>

#include "gated_object.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{

using rpc_test::cGatedObject;
using rpc_test::this_thread_id;
using rpc_test::wait_until_blocked;

// Keeps a copy of the last answer, so it can be compared after the object has been let go.
class cTextResponse final : public rpc::IResponse
{
public:
    void Set(const char* pData, std::size_t nLength) override { m_strText.assign(pData, nLength); }
    std::string m_strText;
};

std::string call(const rpc::cRPCObjectsRegistry& oRegistry, const std::string& strName)
{
    // The handle keeps the object registered until the end of this function. It must therefore
    // outlive HandleCall; dropping it earlier would let an unregistration finish while the call
    // still runs.
    const rpc::cRPCObjectsRegistry::cLockedRPCObject oObject = oRegistry.GetRPCObject(strName);
    if (!oObject)
    {
        return "<none>";
    }
    cTextResponse oResponse;
    oObject->HandleCall("", 0, oResponse);
    return oResponse.m_strText;
}

TEST(RpcObjectsRegistry, NamesAndResults)
{
    rpc::cRPCObjectsRegistry oRegistry;
    cGatedObject oFirst("first");
    cGatedObject oSecond("second");

    EXPECT_FALSE(oRegistry.GetRPCObject("system"));
    ASSERT_TRUE(ku_util::result::isOk(oRegistry.RegisterRPCObject("system", &oFirst)));
    EXPECT_TRUE(oRegistry.GetRPCObject("system"));

    // A second object under a taken name is refused and does not replace the first, as the call
    // below shows by still answering "first".
    const ku_util::result::Result oTwice = oRegistry.RegisterRPCObject("system", &oSecond);
    EXPECT_EQ(oTwice.getErrorCode(), 1);
    EXPECT_STREQ(oTwice.getErrorLabel(), "AlreadyRegistered");
    EXPECT_STREQ(oTwice.getDescription(), "RPC-Registry: Object 'system' already registered.");
    EXPECT_EQ(call(oRegistry, "system"), "first");

    struct tLookUp
    {
        const char* strName;
        const char* strAnswer;
    };
    // Names match exactly: another case, a trailing blank or an empty name finds nothing.
    const tLookUp aLookUps[] = {{"system", "first"}, {"System", "<none>"}, {"system ", "<none>"},
                                {"", "<none>"}};
    for (const tLookUp& sLookUp : aLookUps)
    {
        SCOPED_TRACE(sLookUp.strName);
        EXPECT_EQ(call(oRegistry, sLookUp.strName), sLookUp.strAnswer);
    }

    const ku_util::result::Result oAbsent = oRegistry.UnregisterRPCObject("clock");
    EXPECT_EQ(oAbsent.getErrorCode(), 2);
    EXPECT_STREQ(oAbsent.getErrorLabel(), "NotFound");
    EXPECT_STREQ(oAbsent.getDescription(), "RPC-Registry: Object 'clock' not found.");

    EXPECT_TRUE(ku_util::result::isOk(oRegistry.UnregisterRPCObject("system")));
    EXPECT_FALSE(oRegistry.GetRPCObject("system"));
    EXPECT_EQ(oRegistry.UnregisterRPCObject("system").getErrorCode(), 2);
    // Once unregistered, a name is free again, also for a different object.
    EXPECT_TRUE(ku_util::result::isOk(oRegistry.RegisterRPCObject("system", &oSecond)));
    EXPECT_EQ(call(oRegistry, "system"), "second");
    EXPECT_TRUE(ku_util::result::isOk(oRegistry.UnregisterRPCObject("system")));
}

TEST(RpcObjectsRegistry, TwoCallsOfOneObjectRunTogether)
{
    rpc::cRPCObjectsRegistry oRegistry;
    cGatedObject oObject("system");
    ASSERT_TRUE(ku_util::result::isOk(oRegistry.RegisterRPCObject("system", &oObject)));
    // With the gate closed, calls stay inside HandleCall, so both threads are held there at the
    // same time.
    oObject.Close();
    std::thread oFirst([&] { call(oRegistry, "system"); });
    std::thread oSecond([&] { call(oRegistry, "system"); });
    // Succeeds only if both calls are inside together. If look-ups excluded each other, the second
    // thread would wait for the first, which waits for the gate.
    EXPECT_TRUE(oObject.WaitInside(2));
    // Has to come before the joins, as the callers cannot return while the gate is closed.
    oObject.Open();
    oFirst.join();
    oSecond.join();
    EXPECT_TRUE(ku_util::result::isOk(oRegistry.UnregisterRPCObject("system")));
}

TEST(RpcObjectsRegistry, UnregisteringWaitsForTheRunningCall)
{
    rpc::cRPCObjectsRegistry oRegistry;
    cGatedObject oObject("system");
    ASSERT_TRUE(ku_util::result::isOk(oRegistry.RegisterRPCObject("system", &oObject)));

    // A shared clock: each thread stores ++nStep as it finishes, so a smaller number means an
    // earlier end. The call gets 1, the other two get 2 and 3 in either order.
    std::atomic<int> nStep{0};
    std::atomic<int> nCallReturned{0};
    std::atomic<int> nUnregisterReturned{0};
    std::atomic<int> nLookUpReturned{0};
    std::atomic<long> nUnregisterThread{0};
    std::atomic<long> nLookUpThread{0};
    // Starts as true so that the final check fails if the look-up did not store its result.
    std::atomic<bool> bFound{true};

    oObject.Close();
    // Counted as the call ends, before its handle lets the object go.
    oObject.OnLeave([&] { nCallReturned = ++nStep; });
    std::thread oCaller([&] { call(oRegistry, "system"); });
    // The call must hold the object before the remover starts, otherwise the unregistration could
    // win and there would be nothing to wait for.
    ASSERT_TRUE(oObject.WaitInside(1));
    std::thread oRemover([&] {
        // Published before the blocking call, so the main thread knows which thread to watch. 0
        // means not started yet.
        nUnregisterThread = this_thread_id();
        EXPECT_TRUE(ku_util::result::isOk(oRegistry.UnregisterRPCObject("system")));
        nUnregisterReturned = ++nStep;
    });
    while (nUnregisterThread == 0)
    {
        std::this_thread::yield();
    }
    ASSERT_TRUE(wait_until_blocked(nUnregisterThread));
    // Started only once the remover is blocked. Look-ups can normally share the object, so this
    // one waits because an unregistration is already pending; a stream of new calls thus cannot
    // hold it off forever.
    std::thread oLookUp([&] {
        nLookUpThread = this_thread_id();
        bFound = static_cast<bool>(oRegistry.GetRPCObject("system"));
        nLookUpReturned = ++nStep;
    });
    while (nLookUpThread == 0)
    {
        std::this_thread::yield();
    }
    ASSERT_TRUE(wait_until_blocked(nLookUpThread));
    // All three threads are stuck at this point, so none may have counted a step.
    EXPECT_EQ(nStep, 0);

    oObject.Open();
    oCaller.join();
    oRemover.join();
    oLookUp.join();
    EXPECT_LT(nCallReturned, nUnregisterReturned);
    // The look-up waited (blocked above) and came after the unregistration:
    // it found nothing. Which of the two threads counts its return first is
    // left to the scheduler.
    EXPECT_GT(nLookUpReturned, nCallReturned);
    EXPECT_FALSE(bFound);
}

TEST(RpcObjectsRegistry, ManyThreadsCallWhileObjectsComeAndGo)
{
    rpc::cRPCObjectsRegistry oRegistry;
    cGatedObject oStaying("staying");
    cGatedObject oComing("coming");
    ASSERT_TRUE(ku_util::result::isOk(oRegistry.RegisterRPCObject("staying", &oStaying)));
    std::atomic<bool> bDone{false};
    std::vector<std::thread> vecCallers;
    // The threads only count mismatches, and the main thread checks the sum after joining them.
    std::atomic<int> nWrong{0};
    for (int nThread = 0; nThread < 6; ++nThread)
    {
        vecCallers.emplace_back([&] {
            while (!bDone)
            {
                if (call(oRegistry, "staying") != "staying")
                {
                    ++nWrong;
                }
                // Either answer is right, depending on where the main loop stands. A wrong one
                // would be the text of another object or an empty one.
                const std::string strComing = call(oRegistry, "coming");
                if (strComing != "coming" && strComing != "<none>")
                {
                    ++nWrong;
                }
            }
        });
    }
    for (int nRound = 0; nRound < 300; ++nRound)
    {
        // The name is free in each round only because the round before has unregistered it, even
        // with six threads looking it up in between.
        ASSERT_TRUE(ku_util::result::isOk(oRegistry.RegisterRPCObject("coming", &oComing)));
        ASSERT_TRUE(ku_util::result::isOk(oRegistry.UnregisterRPCObject("coming")));
    }
    // Ends the callers' loops; without it the joins below would wait forever.
    bDone = true;
    for (std::thread& oThread : vecCallers)
    {
        oThread.join();
    }
    EXPECT_EQ(nWrong, 0);
}

} // namespace
