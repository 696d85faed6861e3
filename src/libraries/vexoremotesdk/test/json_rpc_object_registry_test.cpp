// The registry over in-memory RPC servers: the conformance suite, the order
// in which the servers are asked, their failures and exceptions, servers
// added later, and what the registry holds.
#include "echo_server.h"
#include "fake_rpc_server.h"
#include "fake_server_harness.h"
#include "rpc_object_registry_conformance.h"

#include <vexoremotesdk/json_rpc_object_registry.h>

#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace vexo_remote_test
{

// Runs the shared conformance tests with cFakeServerHarness as their type parameter, so the
// registry is held to the same contract as whatever else instantiates the suite. "FakeServer"
// becomes the prefix of the generated test names.
INSTANTIATE_TYPED_TEST_SUITE_P(FakeServer, RpcObjectRegistryConformance,
                               ::testing::Types<cFakeServerHarness>);

namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::remote::ant::cJsonRPCObjectRegistry;
using vexo::remote::ant::IRPCObjectServer;

typedef std::vector<std::string> tLines;
typedef vexo::dava::ant::object_enum<IRPCObjectServer> tServers;

// Builds the interface id from the short version, so "ant" gives "echo.ant.remote.vexo", which the
// registry then puts behind the slash in "echo/echo.ant.remote.vexo". The concrete type is
// returned so that a test can keep the object and set m_bRefuseIID on it later. pLive, if given,
// lets the test read how many of the objects still exist.
object_ptr<cVersionedEchoServer> VersionObject(const std::string& strVersion,
                                               std::atomic<int>* pLive = nullptr)
{
    return make_object_ptr<cVersionedEchoServer>("echo." + strVersion + ".remote.vexo", pLive);
}

// For tests that keep no pointer of their own. Once the registering statement ends, the registry
// side alone can hold the object, which is what gives the live counts their meaning.
object_ptr<IRPCObjectServer> Version(const std::string& strVersion,
                                     std::atomic<int>* pLive = nullptr)
{
    return object_ptr<IRPCObjectServer>(VersionObject(strVersion, pLive));
}

object_ptr<IRPCObjectServer> AsServer(const object_ptr<cVersionedEchoServer>& pServer)
{
    return object_ptr<IRPCObjectServer>(pServer);
}

// Looks for a part only, because an annotated error carries further text around the server's own
// description.
bool Contains(const tResult& oResult, const std::string& strPart)
{
    return std::string(oResult.GetDescription()).find(strPart) != std::string::npos;
}

/// A registry over two in-memory servers, added in the order a, b.
class RegistryOverTwoServers : public ::testing::Test
{
protected:
    // The order of these two calls decides who is asked first, and the failure tests depend on a
    // coming before b. A failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_EQ(m_pRegistry->AddRPCServer(&m_oServerA), ERR_NOERROR);
        ASSERT_EQ(m_pRegistry->AddRPCServer(&m_oServerB), ERR_NOERROR);
    }

    // Gives raw pointers, so that a test can compare both the identity and the order of the
    // objects. The references in oServers end with this function, so the pointers stay valid only
    // while the registry or the test still holds the objects. The result of the look-up goes to
    // o_oResult, since an unknown name is told by its code and not only by an empty list.
    std::vector<IRPCObjectServer*> Interfaces(const char* strName, tResult& o_oResult)
    {
        tServers oServers;
        o_oResult = m_pRegistry->GetRPCObjectInterfaces(strName, oServers);
        std::vector<IRPCObjectServer*> vecServers;
        for (const auto& pServer : oServers)
        {
            vecServers.push_back(pServer.Get());
        }
        return vecServers;
    }

    // The registry works with the addresses of these servers. They are declared before it and so
    // are destroyed after it.
    cFakeRPCServer m_oServerA;
    cFakeRPCServer m_oServerB;
    object_ptr<cJsonRPCObjectRegistry> m_pRegistry = make_object_ptr<cJsonRPCObjectRegistry>();
};

TEST_F(RegistryOverTwoServers, EveryServerIsAskedInTheOrderOfTheSteps)
{
    ASSERT_EQ(m_pRegistry->RegisterRPCObject("echo", tServers{Version("ant"), Version("bat")}),
              ERR_NOERROR);
    ASSERT_EQ(m_pRegistry->StartListening("http://127.0.0.1:8000"), ERR_NOERROR);
    ASSERT_EQ(m_pRegistry->UnregisterRPCObjectServer("echo"), ERR_NOERROR);
    ASSERT_EQ(m_pRegistry->StopListening(), ERR_NOERROR);
    // Each version gets its own key, name/interface id. The plain name follows directly after the
    // first version's key, so "echo" leads to ant, and bat adds only its key. Unregistering begins
    // with the plain name and then takes the versions in the order of their registration. Each
    // removed name leaves two events, "unregistering" and then "unregister".
    const tLines vecExpected = {"register echo/echo.ant.remote.vexo",
                                "register echo",
                                "register echo/echo.bat.remote.vexo",
                                "start http://127.0.0.1:8000",
                                "unregistering echo",
                                "unregister echo",
                                "unregistering echo/echo.ant.remote.vexo",
                                "unregister echo/echo.ant.remote.vexo",
                                "unregistering echo/echo.bat.remote.vexo",
                                "unregister echo/echo.bat.remote.vexo",
                                "stop"};
    EXPECT_EQ(m_oServerA.Events(), vecExpected);
    EXPECT_EQ(m_oServerB.Events(), vecExpected);
}

TEST_F(RegistryOverTwoServers, ListeningStopsAtTheFirstServerThatFails)
{
    struct tCase
    {
        const char* strName;
        const char* strOperation;
        bool bThrow;
        // True puts the fault into a, the server asked first; false puts it into b, after a has
        // already done its part.
        bool bFirstFails;
    };
    const tCase aCases[] = {
        {"start refused by a", "StartListening", false, true},
        {"start refused by b", "StartListening", false, false},
        {"start throws in a", "StartListening", true, true},
        {"stop refused by a", "StopListening", false, true},
        {"stop throws in b", "StopListening", true, false},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        cFakeRPCServer& oFailing = sCase.bFirstFails ? m_oServerA : m_oServerB;
        if (sCase.bThrow)
        {
            oFailing.Throw(sCase.strOperation);
        }
        else
        {
            // The arguments are code, description, line, file and function. They come back below
            // as code 3 and the text "Unable to start [File: server.cpp] [Line: 12] [Func:
            // Listen]".
            oFailing.Refuse(sCase.strOperation,
                            tResult(3, "Unable to start", 12, "server.cpp", "Listen"));
        }
        // The servers are shared by the cases, so the logs are emptied to make the event counts
        // below belong to this case alone.
        m_oServerA.ClearEvents();
        m_oServerB.ClearEvents();
        const tResult oResult = std::string(sCase.strOperation) == "StartListening"
                                    ? m_pRegistry->StartListening("http://127.0.0.1:8000")
                                    : m_pRegistry->StopListening();
        // A fault left in place would also hit the next case, which may expect the other server to
        // fail.
        oFailing.ClearFaults();

        if (sCase.bThrow)
        {
            // An exception in a server doesn't leave the registry. It is turned into ERR_FAILED,
            // with the text of the exception in the description.
            EXPECT_EQ(oResult, ERR_FAILED);
            EXPECT_TRUE(Contains(oResult, "server broke")) << oResult.GetDescription();
        }
        else
        {
            EXPECT_EQ(oResult.GetErrorCode().value, 3);
            // Annotated: the server's description and position, then ours.
            EXPECT_TRUE(Contains(oResult, "Unable to start [File: server.cpp] [Line: 12] "
                                          "[Func: Listen]"))
                << oResult.GetDescription();
        }
        // The position of the result is the registry's method, here StartListening or
        // StopListening. The server's own "Listen" survives only inside the description.
        EXPECT_STREQ(oResult.GetFunction(), sCase.strOperation);
        // A call that fails leaves no event. In "start refused by b" a has logged its start, which
        // gives 1, and is not stopped again, while b has logged nothing. In "start refused by a"
        // both logs are empty.
        EXPECT_EQ(m_oServerA.Events().size(), sCase.bFirstFails ? 0u : 1u);
        EXPECT_TRUE(m_oServerB.Events().empty()) << "b is never called after a failure";
    }
}

TEST_F(RegistryOverTwoServers, AKeyRefusedByOneServerIsHeldByNoServer)
{
    // Were the key left with a, a's table would point at a wrapper the
    // registry has let go.
    for (const bool bThrow : {false, true})
    {
        SCOPED_TRACE(bThrow ? "throws" : "refuses");
        std::atomic<int> nLive{0};
        if (bThrow)
        {
            // The fault is bound to the version key, the first name registered. By then a has
            // already accepted that key, so the registry has something to take back.
            m_oServerB.Throw("RegisterRPCObject", "echo/echo.ant.remote.vexo");
        }
        else
        {
            m_oServerB.Refuse("RegisterRPCObject", ERR_MEMORY, "echo/echo.ant.remote.vexo");
        }
        const tResult oResult =
            m_pRegistry->RegisterRPCObjectServer("echo", Version("ant", &nLive));
        m_oServerB.ClearFaults();
        // A refusal keeps the code the server gave, ERR_MEMORY being -12 here. A throw has no code
        // of its own and is reported as -38.
        EXPECT_EQ(oResult.GetErrorCode().value, bThrow ? -38 : -12);
        EXPECT_TRUE(m_oServerA.Names().empty());
        EXPECT_TRUE(m_oServerB.Names().empty());
        // The temporary from Version() is gone once the registering statement ends, so a count of
        // 1 would mean that the registry or one of the server tables still holds the object.
        EXPECT_EQ(nLive, 0) << "nothing holds the object";
        tResult oInterfaces;
        EXPECT_TRUE(Interfaces("echo", oInterfaces).empty());
        // The failed name must not stay behind as an empty entry: the look-up has to fail, not
        // succeed with an empty list.
        EXPECT_EQ(oInterfaces, ERR_NOT_FOUND);
    }

    // A refused plain name is taken back from a as well; the versions stay.
    m_oServerB.Refuse("RegisterRPCObject", ERR_MEMORY, "echo");
    const object_ptr<cVersionedEchoServer> pAnt = VersionObject("ant");
    // An error here doesn't mean that nothing was registered. Both servers took the version key
    // before b refused the plain name, so the object stays reachable under its key and the
    // registry still lists it under "echo".
    EXPECT_EQ(m_pRegistry->RegisterRPCObjectServer("echo", AsServer(pAnt)), ERR_MEMORY);
    EXPECT_EQ(m_oServerA.Names(), tLines{"echo/echo.ant.remote.vexo"});
    EXPECT_EQ(m_oServerB.Names(), tLines{"echo/echo.ant.remote.vexo"});
    tResult oInterfaces;
    EXPECT_EQ(Interfaces("echo", oInterfaces), std::vector<IRPCObjectServer*>{pAnt.Get()});
}

TEST_F(RegistryOverTwoServers, WhatIsDoneBeforeAFailureStaysDone)
{
    // The second version has no interface id: the first stays registered.
    const object_ptr<cVersionedEchoServer> pAnt = VersionObject("ant");
    const object_ptr<cVersionedEchoServer> pBroken = VersionObject("bat");
    // The registry needs the interface id to form the version key, so this object fails before any
    // server is asked about it.
    pBroken->m_bRefuseIID = true;
    // The versions are handled one after the other. The first has its key and the plain name on
    // both servers before the second is asked for its id.
    const tResult oRegister =
        m_pRegistry->RegisterRPCObject("echo", tServers{AsServer(pAnt), AsServer(pBroken)});
    EXPECT_EQ(oRegister, ERR_FAILED);
    EXPECT_TRUE(Contains(oRegister, "no interface id today")) << oRegister.GetDescription();
    EXPECT_STREQ(oRegister.GetFunction(), "RegisterServers");
    // Names() lists the names in sorted order, not in the order of registration: the version key
    // was registered before "echo".
    const tLines vecFirst = {"echo", "echo/echo.ant.remote.vexo"};
    EXPECT_EQ(m_oServerA.Names(), vecFirst);
    EXPECT_EQ(m_oServerB.Names(), vecFirst);
    tResult oInterfaces;
    EXPECT_EQ(Interfaces("echo", oInterfaces), std::vector<IRPCObjectServer*>{pAnt.Get()});

    // Unregistration that fails on the way keeps the object in the registry.
    pAnt->m_bRefuseIID = true;
    // Unregistering asks the object for its interface id again. The plain name needs no id and is
    // removed before that, so only the version key is left on the servers. The object must stay in
    // the registry as long as a server table can still lead to it.
    const tResult oIID = m_pRegistry->UnregisterRPCObjectServer("echo");
    EXPECT_EQ(oIID, ERR_FAILED);
    EXPECT_TRUE(Contains(oIID, "no interface id today")) << oIID.GetDescription();
    EXPECT_EQ(m_oServerA.Names(), tLines{"echo/echo.ant.remote.vexo"});
    EXPECT_EQ(Interfaces("echo", oInterfaces), std::vector<IRPCObjectServer*>{pAnt.Get()});

    const object_ptr<cVersionedEchoServer> pOther = VersionObject("ant");
    ASSERT_EQ(m_pRegistry->RegisterRPCObjectServer("other", AsServer(pOther)), ERR_NOERROR);
    // The plain name has gone by now and a is asked before b, so the exception comes at the very
    // last step. Even then the registry keeps the object listed.
    m_oServerB.Throw("UnregisterRPCObject", "other/echo.ant.remote.vexo");
    const tResult oThrown = m_pRegistry->UnregisterRPCObjectServer("other");
    EXPECT_EQ(oThrown, ERR_FAILED);
    EXPECT_TRUE(Contains(oThrown, "server broke")) << oThrown.GetDescription();
    EXPECT_EQ(Interfaces("other", oInterfaces), std::vector<IRPCObjectServer*>{pOther.Get()});
}

TEST_F(RegistryOverTwoServers, AnAddedServerGetsThePlainNamesAndTheVersions)
{
    ASSERT_EQ(m_pRegistry->RegisterRPCObject("echo", tServers{Version("ant"), Version("bat")}),
              ERR_NOERROR);
    // The part after the slash comes from the object and not from the registered name, so this key
    // is "clock/echo.catwo.remote.vexo".
    ASSERT_EQ(m_pRegistry->RegisterRPCObjectServer("clock", Version("catwo")), ERR_NOERROR);

    // This server goes out of scope while the fixture's registry still knows its address. That
    // works only because the registry calls no server when it is destroyed.
    cFakeRPCServer oLater;
    // Of the five names the registry holds by now, this one is refused. AddRPCServer still
    // succeeds, and the server simply ends up with the other four.
    oLater.Refuse("RegisterRPCObject", ERR_MEMORY, "echo/echo.bat.remote.vexo");
    ASSERT_EQ(m_pRegistry->AddRPCServer(&oLater), ERR_NOERROR) << "its refusals are ignored";
    oLater.ClearFaults();
    EXPECT_EQ(oLater.Names(), (tLines{"clock", "clock/echo.catwo.remote.vexo", "echo",
                                      "echo/echo.ant.remote.vexo"}));
    EXPECT_EQ(oLater.Find("echo"), m_oServerA.Find("echo")) << "the first version's wrapper";
    EXPECT_EQ(oLater.Find("echo/echo.ant.remote.vexo"),
              m_oServerA.Find("echo/echo.ant.remote.vexo"))
        << "the same wrapper in every table";
    std::string strAnswer;
    // Calls through the table of the added server, to show that the wrapper there leads to the
    // live object. The answer carries the object's id and the text sent.
    EXPECT_EQ(oLater.Call("clock/echo.catwo.remote.vexo", echo_request("x"), strAnswer),
              cFakeRPCServer::eCall::answered);
    EXPECT_NE(strAnswer.find("echo.catwo.remote.vexo x"), std::string::npos) << strAnswer;

    // From now on it is one of the servers.
    ASSERT_EQ(m_pRegistry->RegisterRPCObjectServer("new", Version("ant")), ERR_NOERROR);
    EXPECT_NE(oLater.Find("new"), nullptr);
    ASSERT_EQ(m_pRegistry->StartListening("http://localhost:8000"), ERR_NOERROR);
    EXPECT_EQ(oLater.Events().back(), "start http://localhost:8000");
    ASSERT_EQ(m_pRegistry->UnregisterRPCObjectServer("new"), ERR_NOERROR);
    EXPECT_EQ(oLater.Find("new"), nullptr);

    EXPECT_EQ(m_pRegistry->AddRPCServer(nullptr), ERR_POINTER);
    // A server is taken once only. Kept twice, it would be asked twice at each step.
    EXPECT_EQ(m_pRegistry->AddRPCServer(&oLater), ERR_INVALID_ARG);

    // A version without an id stops the addition before the server is kept.
    cFakeRPCServer oRefused;
    object_ptr<cVersionedEchoServer> pBroken = VersionObject("devil");
    ASSERT_EQ(m_pRegistry->RegisterRPCObjectServer("broken", AsServer(pBroken)), ERR_NOERROR);
    // Set only after the registration, which needs the id itself. AddRPCServer asks for it again
    // in order to build the keys for the new server.
    pBroken->m_bRefuseIID = true;
    const tResult oAdd = m_pRegistry->AddRPCServer(&oRefused);
    EXPECT_EQ(oAdd, ERR_FAILED);
    EXPECT_TRUE(Contains(oAdd, "no interface id today")) << oAdd.GetDescription();
    // A server that had been kept would log this start, and the loop below would find it.
    ASSERT_EQ(m_pRegistry->StartListening("http://localhost:8001"), ERR_NOERROR);
    for (const std::string& strEvent : oRefused.Events())
    {
        // The prefix has nine characters including the space. Names handed over before the failure
        // may show up as "register ..." events; a "start ..." or "unregister ..." event fails the
        // check.
        EXPECT_EQ(strEvent.compare(0, 9, "register "), 0) << "it was not added: " << strEvent;
    }
}

// A name registered before a server was added could never be unregistered
// (the new server lacked the plain name) and so never registered again.
TEST_F(RegistryOverTwoServers, ANameRegisteredBeforeAServerWasAddedUnregistersAndRegistersAgain)
{
    struct tCase
    {
        const char* strName;
        bool bRefusePlainName;
    };
    const tCase aCases[] = {{"the added server takes the plain name", false},
                            {"the added server refuses the plain name", true}};
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        // A registry of its own for each case, starting with one server, so that neither the
        // fixture's servers nor the previous case can take part.
        object_ptr<cJsonRPCObjectRegistry> pRegistry = make_object_ptr<cJsonRPCObjectRegistry>();
        cFakeRPCServer oFirst;
        ASSERT_EQ(pRegistry->AddRPCServer(&oFirst), ERR_NOERROR);
        ASSERT_EQ(pRegistry->RegisterRPCObject("echo", tServers{Version("ant"), Version("bat")}),
                  ERR_NOERROR);
        cFakeRPCServer oLater;
        if (sCase.bRefusePlainName)
        {
            // Only the plain name is refused. The version keys are taken, so the added server
            // later holds versions of "echo" without "echo" itself.
            oLater.Refuse("RegisterRPCObject", ERR_MEMORY, "echo");
        }
        ASSERT_EQ(pRegistry->AddRPCServer(&oLater), ERR_NOERROR);
        oLater.ClearFaults();
        EXPECT_EQ(oLater.Find("echo") != nullptr, !sCase.bRefusePlainName);

        // With the second case, oLater has no "echo" to give up. The registry must pass over that
        // and go on to the versions, or the name would stay taken for good.
        const tResult oUnregister = pRegistry->UnregisterRPCObjectServer("echo");
        EXPECT_EQ(oUnregister, ERR_NOERROR) << oUnregister.GetDescription();
        EXPECT_TRUE(oFirst.Names().empty());
        EXPECT_TRUE(oLater.Names().empty());
        tServers oServers;
        EXPECT_EQ(pRegistry->GetRPCObjectInterfaces("echo", oServers), ERR_NOT_FOUND);

        // Succeeds only if the name is free in the registry and in both server tables.
        ASSERT_EQ(pRegistry->RegisterRPCObjectServer("echo", Version("ant")), ERR_NOERROR);
        EXPECT_EQ(oFirst.Names(), (tLines{"echo", "echo/echo.ant.remote.vexo"}));
        EXPECT_EQ(oLater.Names(), (tLines{"echo", "echo/echo.ant.remote.vexo"}));
        ASSERT_EQ(pRegistry->UnregisterRPCObjectServer("echo"), ERR_NOERROR);
        // A name no server holds is still not found.
        EXPECT_EQ(pRegistry->UnregisterRPCObjectServer("echo").GetErrorCode().value, 2);
    }
}

TEST(JsonRpcObjectRegistry, DestructionReleasesTheObjectsWithoutAskingTheServers)
{
    // Declared outside the block so that it outlives the registry and its log can still be read.
    cFakeRPCServer oServer;
    std::atomic<int> nLive{0};
    {
        const object_ptr<cJsonRPCObjectRegistry> pRegistry =
            make_object_ptr<cJsonRPCObjectRegistry>();
        ASSERT_EQ(pRegistry->AddRPCServer(&oServer), ERR_NOERROR);
        ASSERT_EQ(pRegistry->RegisterRPCObject(
                      "echo", tServers{Version("ant", &nLive), Version("bat", &nLive)}),
                  ERR_NOERROR);
        ASSERT_EQ(pRegistry->RegisterRPCObjectServer("clock", Version("ant", &nLive)), ERR_NOERROR);
        EXPECT_EQ(nLive, 3);
        // Drops the events of the registrations, so that whatever is logged from here on comes
        // from the destruction.
        oServer.ClearEvents();
    }
    EXPECT_EQ(nLive, 0);
    EXPECT_TRUE(oServer.Events().empty());
}

/// A registry over a server of its own, as one over a concrete server is built.
class cOwnServerRegistry : public cJsonRPCObjectRegistry
{
public:
    cOwnServerRegistry()
    {
        // The base class and m_oServer are both complete when the constructor body runs, so the
        // address can be handed over here. A constructor can't return the result, so a failure is
        // thrown as the tResult itself.
        const tResult oAdd = AddRPCServer(&m_oServer);
        if (oAdd.IsFailed())
        {
            throw oAdd;
        }
    }

    // As a member of the derived class it is destroyed before the base class destructor runs. The
    // registry must therefore not touch its servers while it is being destroyed.
    cFakeRPCServer m_oServer;
};

TEST(JsonRpcObjectRegistry, ASubclassAddsItsOwnServerInItsConstructor)
{
    std::atomic<int> nLive{0};
    {
        const object_ptr<cOwnServerRegistry> pRegistry = make_object_ptr<cOwnServerRegistry>();
        ASSERT_TRUE(pRegistry);
        ASSERT_EQ(pRegistry->RegisterRPCObjectServer("echo", Version("ant", &nLive)), ERR_NOERROR);
        EXPECT_EQ(pRegistry->m_oServer.Names(), (tLines{"echo", "echo/echo.ant.remote.vexo"}));
        std::string strAnswer;
        EXPECT_EQ(pRegistry->m_oServer.Call("echo", echo_request("own"), strAnswer),
                  cFakeRPCServer::eCall::answered);
        // StopListening is left out on purpose of the check below: the registry has to go away
        // cleanly even after a start without a stop.
        EXPECT_EQ(pRegistry->StartListening("http://127.0.0.1:0"), ERR_NOERROR);
    }
    // Its server went first, then the objects, without a call to it.
    EXPECT_EQ(nLive, 0);
}

TEST(JsonRpcObjectRegistry, WithoutServersItKeepsTheObjectsAndListensOnNothing)
{
    const object_ptr<cJsonRPCObjectRegistry> pRegistry = make_object_ptr<cJsonRPCObjectRegistry>();
    const object_ptr<cVersionedEchoServer> pServer = VersionObject("ant");
    ASSERT_EQ(pRegistry->RegisterRPCObjectServer("echo", AsServer(pServer)), ERR_NOERROR);
    // With no server to ask there is none that can fail, so starting and stopping both succeed.
    EXPECT_EQ(pRegistry->StartListening("http://localhost:8000"), ERR_NOERROR);
    EXPECT_EQ(pRegistry->StopListening(), ERR_NOERROR);
    tServers oServers;
    // The look-up is answered from the registry's own list and needs no server.
    ASSERT_EQ(pRegistry->GetRPCObjectInterfaces("echo", oServers), ERR_NOERROR);
    ASSERT_EQ(oServers.GetSize(), 1u);
    // The cast brings the pointer to the interface type first, because the same object may have
    // another address as cVersionedEchoServer.
    EXPECT_EQ(oServers.begin()->Get(), static_cast<IRPCObjectServer*>(pServer.Get()));

    // A server added now gets the plain name and the version.
    cFakeRPCServer oServer;
    ASSERT_EQ(pRegistry->AddRPCServer(&oServer), ERR_NOERROR);
    EXPECT_EQ(oServer.Names(), (tLines{"echo", "echo/echo.ant.remote.vexo"}));
}

TEST(JsonRpcObjectRegistry, OffersEveryVersionOfTheRegistryInterface)
{
    const object_ptr<cJsonRPCObjectRegistry> pRegistry = make_object_ptr<cJsonRPCObjectRegistry>();
    // Each id has to be answered with success and a pointer that isn't null, so that a caller
    // built against any of these interfaces finds the registry.
    for (const char* strIID :
         {"rpc_object_server_registry.ant.services.vexo.iid",
          "rpc_object_server_registry.bat.services.vexo.iid",
          "rpc_object_server_registry.catwo.services.vexo.iid",
          "rpc_object_server_registry.iron.services.vexo.iid", "object.ant.dava.vexo.iid"})
    {
        SCOPED_TRACE(strIID);
        void* pvInterface = nullptr;
        EXPECT_EQ(pRegistry->GetInterface(strIID, pvInterface), ERR_NOERROR);
        EXPECT_NE(pvInterface, nullptr);
    }
    const object_ptr<vexo::services::ant::IRPCObjectServerRegistry> pAnt(pRegistry);
    const object_ptr<vexo::services::lucky::IRPCObjectServerRegistry> pLucky(pRegistry);
    ASSERT_TRUE(pAnt);
    ASSERT_TRUE(pLucky);
    // Both pointers must lead to the same ant interface within one object, whichever interface the
    // caller asked for.
    EXPECT_EQ(pAnt.Get(),
              static_cast<vexo::services::ant::IRPCObjectServerRegistry*>(pLucky.Get()));
}

} // namespace
} // namespace vexo_remote_test
