// The remote object "session" called on several threads while the main
// thread builds and releases the session's graphs again and again, as run
// level changes do: every walk through the objects holds the session's
// graph walk lock, so no call meets a graph half built or half released.
// Run under ThreadSanitizer.
#include <vexocore/remote_session_server.h>
#include <vexocore/session.h>

#include "own_process.h"
#include "support/remote_session_test_support.h"
#include "support/rpc_system_test_support.h"
#include "support/session_test_support.h"
#include "system_test_support.h"

#include <vexo_dava/object_ptr.h>

#include <gtest/gtest.h>

#include <json/json.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::services::ant::cSession;
using vexo::services::ant::cVEXORemoteSessionServer;
using vexo_core_test::tSessionStand;
using vexo_test::run_in_own_process;

// The callers run freely while the main thread goes through its cycles. What they check has to
// hold at every moment: a call gets a result, and the list of objects starts with the graph or has
// no graph in it.
TEST(RpcSessionThreadsTest, CallsDuringGraphBuildsAndReleasesSeeWholeGraphs)
{
    run_in_own_process(
        []
        {
            const tSessionStand oStand;
            const object_ptr<cSession>& pSession = oStand.pSession;
            ASSERT_TRUE(pSession);
            ASSERT_TRUE(oStand.Load("demo.vexosession").IsOk());
            // Made once and shared by all callers, so the calls also meet each other in the same
            // server.
            const object_ptr<cVEXORemoteSessionServer> pServer =
                make_object_ptr<cVEXORemoteSessionServer>(*pSession, "session.hollow.remote.vexo");

            constexpr int s_nCallers = 3;
            // Guards nCallersCalling, which the main thread waits for. The stop flag and the count
            // of bad answers are atomic instead, as they are used outside this lock.
            std::mutex oMutex;
            std::condition_variable oCalled;
            int nCallersCalling = 0;
            std::atomic<bool> bStop{false};
            std::atomic<int> nBadAnswers{0};
            std::vector<std::thread> vecCallers;
            for (int nCaller = 0; nCaller < s_nCallers; ++nCaller)
            {
                // The loop variable is captured by value, since it changes while the threads run.
                // The rest is captured by reference and has to stay alive until the threads are
                // joined.
                vecCallers.emplace_back(
                    [&, nCaller]
                    {
                        bool bCounted = false;
                        const char* const aMethods[] = {"GetObjects", "GetProperties",
                                                        "GetObjectProperties", "SetProperty"};
                        const char* const aParams[] = {
                            "", R"({"strObject": "Streaming"})",
                            R"({"nFlags": 0, "strObject": "Streaming/Main"})",
                            R"({"strObject": "Streaming/Main", "strPropertyName": "a",
                                "strPropertyValue": "1"})"};
                        for (int nCall = 0; !bStop; ++nCall)
                        {
                            // Shifts the methods by the caller's number, so different ones run
                            // side by side: caller 0 starts with GetObjects, caller 1 with
                            // GetProperties and caller 2 with GetObjectProperties.
                            const int nMethod = (nCall + nCaller) % 4;
                            const Json::Value oAnswer =
                                vexo_core_test::Call(*pServer, aMethods[nMethod], aParams[nMethod]);
                            // Only a protocol error counts as bad. While the graph is released,
                            // "Streaming/Main" may be unknown, but SetProperty then still answers
                            // with a result object.
                            if (!oAnswer.isMember("result"))
                            {
                                ++nBadAnswers;
                            }
                            if (nMethod == 0)
                            {
                                // Without a graph the list is empty or starts with a runtime
                                // object in brackets. Otherwise its first line must be the graph's
                                // name, and 10 is the length of "Streaming" with its line break; a
                                // list starting with "Streaming/Main" would be counted as bad.
                                const std::string strObjects = oAnswer["result"].asString();
                                // The graph comes first, with its objects or without.
                                if (!strObjects.empty() && strObjects[0] != '[' &&
                                    strObjects.compare(0, 10, "Streaming\n") != 0)
                                {
                                    ++nBadAnswers;
                                }
                            }
                            // Each caller reports once, after its first complete call, so the
                            // count cannot exceed the number of callers.
                            if (!bCounted)
                            {
                                bCounted = true;
                                std::lock_guard<std::mutex> oLock(oMutex);
                                ++nCallersCalling;
                                oCalled.notify_one();
                            }
                        }
                    });
            }
            {
                std::unique_lock<std::mutex> oLock(oMutex);
                // The cycles start only when every caller is at work; otherwise they could be over
                // before the first call. The condition also covers callers that reported before
                // this wait began.
                oCalled.wait(oLock, [&] { return nCallersCalling == s_nCallers; });
            }
            int nCycles = 0;
            // Each cycle takes the graphs down in the reverse order of their creation and leaves
            // the session without graphs for the next one.
            for (; nCycles < 40; ++nCycles)
            {
                ASSERT_TRUE(pSession->CreateStreamingGraph().IsOk());
                ASSERT_TRUE(pSession->CreateFilterGraph().IsOk());
                pSession->ReleaseFilterGraph();
                pSession->ReleaseStreamingGraph();
            }
            // Ends the callers after their current call. They are joined before the results are
            // read and before the objects they refer to are destroyed.
            bStop = true;
            for (std::thread& oCaller : vecCallers)
            {
                oCaller.join();
            }
            EXPECT_EQ(nCycles, 40);
            EXPECT_EQ(nBadAnswers, 0);
        });
}

/// A runtime object whose properties are handed out only once the test
/// lets them go; it says when a reader waits for them.
class cHeldService : public vexo_core_test::cConfiguredService
{
public:
    // The empty text is the same argument that the other tests give to cConfiguredService.
    cHeldService() : cConfiguredService("") {}

    using cConfiguredService::GetProperties;
    // Reports the reader first and then blocks it, so the calling thread stays in the middle of
    // its call, with all locks it has taken on the way. The using declaration above keeps the
    // other GetProperties overloads of the base visible, which this one would hide.
    tResult GetProperties(
        vexo::dava::ant::iobject_ptr<const vexo::base::ant::IProperties>& pProperties) const override
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        m_bReading = true;
        m_oChanged.notify_all();
        // wait gives the mutex back while it sleeps, so WaitForReader and LetGo can take it. The
        // flag makes it return at once if LetGo came first.
        m_oChanged.wait(oLock, [this] { return m_bLetGo; });
        return cConfiguredService::GetProperties(pProperties);
    }

    // Returns at once if a reader has already been there, because m_bReading is never set back.
    void WaitForReader() const
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        m_oChanged.wait(oLock, [this] { return m_bReading; });
    }

    // Opens the object for good: later readers pass without waiting.
    void LetGo()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_bLetGo = true;
        m_oChanged.notify_all();
    }

private:
    // Mutable, like the condition and the reading flag, because the const GetProperties has to
    // change them.
    mutable std::mutex m_oMutex;
    mutable std::condition_variable m_oChanged;
    mutable bool m_bReading = false;
    bool m_bLetGo = false;
};

TEST(RpcSessionThreadsTest, AGraphIsNotReleasedWhileACallUsesAnObjectOfTheSet)
{
    run_in_own_process(
        []
        {
            tSessionStand oStand;
            const object_ptr<cSession>& pSession = oStand.pSession;
            ASSERT_TRUE(pSession);
            ASSERT_TRUE(oStand.Load("demo.vexosession").IsOk());
            // There has to be a graph, or the release below would have nothing to take down.
            ASSERT_TRUE(pSession->CreateStreamingGraph().IsOk());
            const object_ptr<cHeldService> pHeld = make_object_ptr<cHeldService>();
            ASSERT_TRUE(oStand.oRuntime.AddObject(pHeld, "held").IsOk());
            const object_ptr<cVEXORemoteSessionServer> pServer =
                make_object_ptr<cVEXORemoteSessionServer>(*pSession, "session.hollow.remote.vexo");

            // This call stops inside GetProperties of the held object, and stays there until
            // LetGo.
            std::thread oCall(
                [&]
                {
                    EXPECT_EQ(vexo_core_test::Result(*pServer, "GetProperties",
                                                     R"({"strObject": "[held]"})"),
                              "limits=\nlimits/max=5\nrate=10\n");
                });
            // The release may start only when the call is inside the object. Started earlier, it
            // could finish before the call had begun its walk.
            pHeld->WaitForReader();
            std::mutex oMutex;
            std::condition_variable oDone;
            bool bDone = false;
            std::thread oRelease(
                [&]
                {
                    // Called before oMutex is taken, so the main thread can wait on the condition
                    // while the release is blocked.
                    pSession->ReleaseStreamingGraph();
                    std::lock_guard<std::mutex> oLock(oMutex);
                    bDone = true;
                    oDone.notify_one();
                });
            {
                // The release must still wait when the call ends; without
                // the walk lock it would be done long before.
                std::unique_lock<std::mutex> oLock(oMutex);
                // On timeout wait_for gives the value of the condition, so false means that the
                // release was not finished after 300 ms.
                EXPECT_FALSE(
                    oDone.wait_for(oLock, std::chrono::milliseconds(300), [&] { return bDone; }));
            }
            // Must come before both joins: the call waits for this, and the release waits for the
            // call. The lock on oMutex has ended with the block above, so the release can set
            // bDone.
            pHeld->LetGo();
            oCall.join();
            oRelease.join();
            // Read without the lock, which is allowed as the thread that writes it has been
            // joined.
            EXPECT_TRUE(bDone);
            // Shows that the release was only delayed and not dropped.
            EXPECT_FALSE(pSession->GetStreamingGraph());
        });
}

} // namespace
