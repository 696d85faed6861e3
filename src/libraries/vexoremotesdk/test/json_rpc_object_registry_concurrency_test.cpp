// Calls through the registry's wrappers while other threads register and
// unregister: a running call keeps its object, and every call either
// reaches a registered object or finds none.
#include "echo_server.h"
#include "fake_rpc_server.h"
#include "fake_server_harness.h"

#include <vexoremotesdk_testing/json_text.h>

#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <json/json.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace vexo_remote_test
{
namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::remote::ant::IRPCObjectServer;

typedef vexo::dava::ant::object_enum<IRPCObjectServer> tServers;

// An answer that carries an error has no "result" and gives an empty string, which matches none of
// the texts expected below.
std::string result_of(const std::string& strAnswer)
{
    Json::Value oAnswer;
    parse_json(strAnswer, oAnswer);
    return oAnswer["result"].asString();
}

TEST(JsonRpcObjectRegistryConcurrency, ARunningCallKeepsItsObjectWhileItIsUnregistered)
{
    // The counter outlives the registry, which may still hold an object.
    std::atomic<int> nLive{0};
    cFakeServerHarness oHarness;
    cFakeRPCServer& oServer = oHarness.Server();
    // A promise can be fulfilled only once, so only one call may reach the object in this test;
    // the last Call below has to find nothing.
    std::promise<void> oEntered;
    std::atomic<int> nLiveInCall{-1};
    {
        // The block ends the test's own reference. From then on the object lives only through the
        // registry, which the count of 1 after it confirms.
        const object_ptr<cVersionedEchoServer> pEcho =
            make_object_ptr<cVersionedEchoServer>("echo.ant.remote.vexo", &nLive);
        pEcho->m_fnOnEcho = [&]
        {
            // Tells the main thread that the call is now inside the object. The call then stays
            // there until the unregistration is under way.
            oEntered.set_value();
            // Once the unregistration has begun, the registry must still
            // hold this object.
            EXPECT_TRUE(oServer.WaitFor("unregistering echo"));
            nLiveInCall = nLive.load();
        };
        ASSERT_EQ(oHarness.Registry().RegisterRPCObjectServer("echo",
                                                              object_ptr<IRPCObjectServer>(pEcho)),
                  ERR_NOERROR);
    }
    ASSERT_EQ(nLive, 1);

    std::string strAnswer;
    cFakeRPCServer::eCall eCall = cFakeRPCServer::eCall::failed;
    std::thread oCaller([&] { eCall = oServer.Call("echo", echo_request("x"), strAnswer); });
    // The unregistration may start only now. Any earlier, it could remove "echo" before the
    // caller's look-up, and the call would end as not_found.
    ASSERT_EQ(oEntered.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
    tResult oUnregister = ERR_UNEXPECTED;
    std::thread oUnregistering(
        [&] { oUnregister = oHarness.Registry().UnregisterRPCObjectServer("echo"); });
    // The result variables are plain ones written by the two threads, so they may be read only
    // after both joins.
    oCaller.join();
    oUnregistering.join();

    EXPECT_EQ(nLiveInCall, 1);
    EXPECT_EQ(eCall, cFakeRPCServer::eCall::answered);
    EXPECT_EQ(result_of(strAnswer), "echo.ant.remote.vexo x");
    EXPECT_EQ(oUnregister, ERR_NOERROR);
    // The registry has dropped its reference by the time the unregistration returns, not merely
    // when the registry itself ends.
    EXPECT_EQ(nLive, 0);
    EXPECT_EQ(oServer.Call("echo", echo_request("x"), strAnswer), cFakeRPCServer::eCall::not_found);
}

TEST(JsonRpcObjectRegistryConcurrency, CallsMeetRegisteredObjectsOrNone)
{
    std::atomic<int> nLive{0};
    cFakeServerHarness oHarness;
    cFakeRPCServer& oServer = oHarness.Server();
    std::atomic<bool> bDone{false};
    constexpr int s_nRounds = 150;

    struct tPath
    {
        const char* strPath;
        const char* strResult;
    };
    // The bare name reaches the first object of the list registered below; a name followed by an
    // interface id reaches exactly that version.
    const tPath aPaths[] = {
        {"echo", "echo.ant.remote.vexo x"},
        {"echo/echo.ant.remote.vexo", "echo.ant.remote.vexo x"},
        {"echo/echo.bat.remote.vexo", "echo.bat.remote.vexo x"},
    };
    std::vector<std::thread> vecCallers;
    // One slot for each caller, so the threads write without a lock. The vector must keep its size
    // while they run, and the slots are read after the joins.
    std::vector<std::string> vecFaults(4);
    for (std::size_t nCaller = 0; nCaller < vecFaults.size(); ++nCaller)
    {
        vecCallers.emplace_back(
            [&, nCaller]
            {
                // The callers start at different paths: caller 0 at the first, caller 1 at the
                // second, caller 3 at the first again, as 3 % 3 is 0. Each then goes round all
                // three.
                for (std::size_t nCall = nCaller; !bDone; ++nCall)
                {
                    const tPath& sPath = aPaths[nCall % 3];
                    std::string strAnswer;
                    const cFakeRPCServer::eCall eCall =
                        oServer.Call(sPath.strPath, echo_request("x"), strAnswer);
                    // Finding nothing is fine, since the name is absent between two rounds. A
                    // failed call or an answer from the wrong version is a fault.
                    if (eCall == cFakeRPCServer::eCall::failed ||
                        (eCall == cFakeRPCServer::eCall::answered &&
                         result_of(strAnswer) != sPath.strResult))
                    {
                        vecFaults[nCaller] = std::string(sPath.strPath) + ": " + strAnswer;
                        return;
                    }
                }
            });
    }
    // The lists are read under the registry's lock meanwhile.
    std::thread oReader(
        [&]
        {
            while (!bDone)
            {
                tServers oFirst;
                oHarness.Registry().GetRPCObjectServers(oFirst);
                tServers oVersions;
                // The name may be absent at this moment, which is no error. If it is found, both
                // versions must be listed; a list of one would expose a half-finished
                // registration.
                if (oHarness.Registry().GetRPCObjectInterfaces("echo", oVersions).IsOk())
                {
                    EXPECT_EQ(oVersions.GetSize(), 2u);
                }
            }
        });

    // The registry holds the only references: an object released too early
    // is used after its end.
    for (int nRound = 0; nRound < s_nRounds; ++nRound)
    {
        const tResult oRegister = oHarness.Registry().RegisterRPCObject(
            "echo",
            tServers{make_object_ptr<cVersionedEchoServer>("echo.ant.remote.vexo", &nLive),
                     make_object_ptr<cVersionedEchoServer>("echo.bat.remote.vexo", &nLive)});
        const tResult oUnregister = oHarness.Registry().UnregisterRPCObjectServer("echo");
        if (oRegister.IsFailed() || oUnregister.IsFailed())
        {
            // Leaves the loop instead of the function: returning here would destroy threads that
            // are still joinable, which ends the program.
            ADD_FAILURE() << oRegister.GetDescription() << oUnregister.GetDescription();
            break;
        }
    }
    // Must come before the joins, because the callers and the reader loop until they see it.
    bDone = true;
    for (std::thread& oCaller : vecCallers)
    {
        oCaller.join();
    }
    oReader.join();
    for (const std::string& strFault : vecFaults)
    {
        EXPECT_EQ(strFault, "");
    }
    // Up to 150 rounds made two objects each, and none of these 300 may remain, although calls
    // were running while they were unregistered.
    EXPECT_EQ(nLive, 0);
    EXPECT_TRUE(oServer.Names().empty());
}

} // namespace
} // namespace vexo_remote_test
