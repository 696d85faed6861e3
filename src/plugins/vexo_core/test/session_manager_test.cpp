// The session manager in a test runtime with the test RPC registry: its
// class information and interfaces, the guards and texts of its operations,
// the empty session of RL_System, environment files, a failing session file
// that stays current, sessions replacing each other with their remote
// object "session", a manager that joins late, a destroyed manager taking
// "session" with it, and the session access functions over it. Each case
// runs in a process of its own: sessions wire process-wide model state.
#include <vexocore/session_manager.h>

#include "own_process.h"
#include "support/session_manager_fixture.h"
#include "support/session_test_support.h"
#include "system_test_support.h"

#include <vexoremotesdk_testing/test_rpc_object_registry.h>
#include <vexosystemsdk/session_access.h>

#include <vexobase/macro_resolver.h>
#include <vexobase/vexo_runtime.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/testing/installed_runtime.h>
#include <vexo_dava/testing/slot_of.h>
#include <vexo_dava/weak_object_ptr.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using vexo::dava::ant::get_iid;
using vexo::dava::ant::IClassInfo;
using vexo::dava::ant::IObject;
using vexo::dava::ant::IObjectInfo;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::dava::ant::tDependencyDescription;
using vexo::model::test::cLogCapture;
using vexo::services::ant::cSession;
using vexo::services::ant::cSessionManager;
using vexo::services::ant::ISession;
using vexo::streaming::ant::IStreamingGraph;
using vexo_core_test::Code;
using vexo_core_test::cSessionFiles;
using vexo_core_test::FirstLine;
using vexo_core_test::TextOf;
using vexo_core_test::tManagedSystem;
using vexo_test::run_in_own_process;

namespace
{

typedef std::vector<std::string> tLines;

// What the test registry lists while a session's remote object is registered: the plain name plus
// one path for each of three interface identifiers. The cases compare it as a whole vector, so a
// missing, extra or reordered path fails them.
const tLines s_vecSessionPaths = {"session", "session/session.ant.remote.vexo",
                                  "session/session.catwo.remote.vexo",
                                  "session/session.hollow.remote.vexo"};

// The lambda receives a string object to fill from TextOf. Inside the lambda that object has a
// name and is an lvalue, so std::move is needed to pass it on as an rvalue.
std::string SessionFile(const cSessionManager& oManager)
{
    return TextOf([&](auto&& oString) { return oManager.GetSessionFile(std::move(oString)); });
}

// True if at least one captured line contains strPart as a case-sensitive substring. An empty
// capture gives false, so a negative check also passes when nothing at all was logged.
bool Logged(cLogCapture& oLog, const std::string& strPart)
{
    // Both iterators below must come from the same vector, so the lines are kept in a local
    // instead of calling Lines() twice.
    const tLines vecLines = oLog.Lines();
    return std::any_of(vecLines.begin(), vecLines.end(),
                       [&](const std::string& strLine)
                       { return strLine.find(strPart) != std::string::npos; });
}

TEST(SessionManagerTest, ClassInformationInterfacesAndSlots)
{
    run_in_own_process(
        []
        {
            // The first argument leaves out the RPC registry, the second the fixture's own
            // manager. The case adds its manager itself, which lets it look at the object
            // identifier before and after.
            tManagedSystem oSystem(false, false);
            const object_ptr<cSessionManager> pManager = make_object_ptr<cSessionManager>();
            EXPECT_STREQ("session_manager.service.vexo.cid", pManager->GetCID());
            EXPECT_STREQ("VEXO Session Manager Service", pManager->GetCLabel());
            std::vector<std::pair<int, std::string>> vecDependencies;
            for (const tDependencyDescription& sDependency : pManager->GetCDependencies())
            {
                // Copied into pairs of int and std::string so that the whole list can be compared
                // at once, by text and in declaration order.
                vecDependencies.emplace_back(sDependency.m_nType, sDependency.m_strIid);
            }
            EXPECT_EQ(
                (std::vector<std::pair<int, std::string>>{
                    {tDependencyDescription::DT_PROVIDE, "sessionmanager.ant.services.vexo.iid"},
                    {tDependencyDescription::DT_PROVIDE,
                     "session_manager.joker.services.vexo.iid"}}),
                vecDependencies);
            std::vector<std::string> vecVersions;
            for (const auto& sVersion : pManager->GetCVersions())
            {
                vecVersions.push_back(sVersion.m_strName);
            }
            EXPECT_EQ((std::vector<std::string>{"vexo::dava"}), vecVersions);

            // A manager that is not yet in the runtime has no object identifier; it gets one from
            // AddObject, as the check after the call shows.
            EXPECT_STREQ("", pManager->GetOID());
            ASSERT_TRUE(oSystem.oRuntime
                            .AddObject(pManager, "session_manager.system.vexo",
                                       vexo::base::ant::RL_Internal)
                            .IsOk());
            EXPECT_STREQ("session_manager.system.vexo", pManager->GetOID());

            // Starts from plain IObject, which is not statically any of the interfaces below. Each
            // conversion therefore has to be answered by the object at run time, and an interface
            // the manager does not expose would give an empty pointer.
            const object_ptr<IObject> pObject(pManager);
            EXPECT_TRUE(object_ptr<vexo::services::ant::ISessionManager>(pObject));
            EXPECT_TRUE(object_ptr<vexo::services::joker::ISessionManager>(pObject));
            EXPECT_TRUE(object_ptr<IClassInfo>(pObject));
            EXPECT_TRUE(object_ptr<IObjectInfo>(pObject));

            using vexo::dava::testing::slot_of;
            // The six methods must keep slots 3 to 8 in this order. Inserting a virtual method
            // before or between them, or moving one, shifts the numbers and fails here.
            typedef vexo::services::joker::ISessionManager IManager;
            // CreateSession is overloaded, so its plain address is ambiguous; the cast picks the
            // overload without parameters for slot 3, and the next one the file overload for slot
            // 4.
            EXPECT_EQ(3, slot_of(static_cast<tResult (IManager::*)()>(&IManager::CreateSession)));
            EXPECT_EQ(4, slot_of(static_cast<tResult (IManager::*)(const tChar*)>(
                             &IManager::CreateSession)));
            EXPECT_EQ(5, slot_of(&IManager::ReleaseSession));
            EXPECT_EQ(6, slot_of(&IManager::GetSessionFile));
            EXPECT_EQ(7, slot_of(&IManager::GetCurrentSession));
            EXPECT_EQ(8, slot_of(&IManager::SetEnvironmentFile));
        });
}

TEST(SessionManagerTest, GuardsAndTextsWithoutAndWithSession)
{
    run_in_own_process(
        []
        {
            tManagedSystem oSystem;
            cSessionManager& oManager = *oSystem.pManager;

            // A new manager at RL_Shutdown has no session.
            object_ptr<ISession> pSession;
            const tResult oNone = oManager.GetCurrentSession(pSession);
            EXPECT_EQ(ERR_NOT_INITIALIZED, oNone);
            EXPECT_STREQ("No session created", oNone.GetDescription());
            std::string strFile;
            const tResult oNoFile =
                oManager.GetSessionFile(vexo::base::ant::vexo_string<std::string>(&strFile));
            EXPECT_EQ(ERR_NOT_INITIALIZED, oNoFile);
            EXPECT_STREQ("No session created", oNoFile.GetDescription());
            // Releasing when there is no session counts as success at RL_Shutdown, so callers need
            // not ask first whether one exists.
            EXPECT_EQ(ERR_NOERROR, oManager.ReleaseSession());

            // Above RL_Shutdown sessions are neither made nor released.
            ASSERT_EQ(ERR_NOERROR, oSystem.Level(vexo::base::ant::RL_System));
            // Nobody called CreateSession here: the manager made this session on the way to
            // RL_System. The pointer is kept to show below that the refused calls leave the very
            // same session in place.
            const object_ptr<cSession> pFirst = oManager.GetSession();
            ASSERT_TRUE(pFirst);
            const tResult oCreate = oManager.CreateSession();
            EXPECT_EQ(ERR_INVALID_STATE, oCreate);
            EXPECT_STREQ("Can only create a Session if Runlevel is RL_Shutdown.",
                         oCreate.GetDescription());
            // The file overload is refused with the same state error, not with a file error, so
            // the run level decides before the file does.
            EXPECT_EQ(ERR_INVALID_STATE, oManager.CreateSession("any.vexosession"));
            const tResult oRelease = oManager.ReleaseSession();
            EXPECT_EQ(ERR_INVALID_STATE, oRelease);
            // Unlike CreateSession, this refusal carries no text. The description may be null or
            // empty; null is mapped to an empty string because EXPECT_STREQ tells the two apart.
            EXPECT_STREQ("", oRelease.GetDescription() != nullptr ? oRelease.GetDescription() : "");
            EXPECT_EQ(pFirst.Get(), oManager.GetSession().Get());
            ASSERT_EQ(ERR_NOERROR, oManager.GetCurrentSession(pSession));
            // The cast brings both sides to ISession, so that addresses of the same base are
            // compared; with several bases, a cSession address may differ from that of its
            // ISession part.
            EXPECT_EQ(static_cast<ISession*>(pFirst.Get()), pSession.Get());
            // Setting the environment file has no run level guard: it succeeds at RL_System, where
            // creating and releasing are refused.
            EXPECT_EQ(ERR_NOERROR, oManager.SetEnvironmentFile("later.vexoenvironment"));
            EXPECT_EQ(ERR_NOERROR, oSystem.Level(vexo::base::ant::RL_Shutdown));
        });
}

TEST(SessionManagerTest, RaisingWithoutSessionMakesAnEmptyOneWithItsRemoteObject)
{
    run_in_own_process(
        []
        {
            cSessionFiles oFiles;
            tManagedSystem oSystem;
            cSessionManager& oManager = *oSystem.pManager;
            // Not loaded: only CreateSession hands the environment file on.
            oManager.SetEnvironmentFile(oFiles.File("site.vexoenvironment").c_str());
            // Capturing starts before the level is raised, so that whatever the manager logs while
            // making the empty session would be seen.
            cLogCapture oLog;
            ASSERT_EQ(ERR_NOERROR, oSystem.Level(vexo::base::ant::RL_System));
            ASSERT_TRUE(oManager.GetSession());
            EXPECT_EQ("", SessionFile(oManager));
            EXPECT_FALSE(Logged(oLog, "Imported environment"));
            // A session made by raising the level gets the same full set of remote paths as one
            // made by CreateSession.
            EXPECT_EQ(s_vecSessionPaths, oSystem.pRegistry->Paths());
            std::string strIID;
            // Three interface identifiers are registered, but the object found under the bare name
            // answers with the ant one.
            ASSERT_TRUE(oSystem.pRegistry->Find("session")
                            ->GetRPCIID(vexo::base::ant::vexo_string<std::string>(&strIID))
                            .IsOk());
            EXPECT_EQ("session.ant.remote.vexo", strIID);
            // The remote object serves the session it was made for.
            std::string strAnswer;
            EXPECT_EQ(ERR_NOERROR,
                      oSystem.pRegistry->Call(
                          "session", R"({"jsonrpc": "2.0", "id": 1, "method": "GetSessionName"})",
                          strAnswer));
            // The answer is compared as text, so key order and the closing newline count. The id 1
            // of the request comes back, and the result is empty because no session file gave the
            // session a name.
            EXPECT_EQ(R"({"id":1,"jsonrpc":"2.0","result":""})" "\n", strAnswer);

            // RL_Session does nothing more; back down the session goes.
            const object_ptr<cSession> pSession = oManager.GetSession();
            ASSERT_EQ(ERR_NOERROR, oSystem.Level(vexo::base::ant::RL_Session));
            EXPECT_EQ(pSession.Get(), oManager.GetSession().Get());
            ASSERT_EQ(ERR_NOERROR, oSystem.Level(vexo::base::ant::RL_Shutdown));
            EXPECT_FALSE(oManager.GetSession());
            EXPECT_TRUE(oSystem.pRegistry->Paths().empty());
            // Exactly one pair of events for the whole trip up and down: passing RL_Session did
            // not register the remote object a second time.
            EXPECT_EQ((tLines{"register session", "unregister session"}),
                      oSystem.pRegistry->Events());

            // Raising again starts with a new empty session.
            ASSERT_EQ(ERR_NOERROR, oSystem.Level(vexo::base::ant::RL_System));
            EXPECT_TRUE(oManager.GetSession());
            EXPECT_NE(pSession.Get(), oManager.GetSession().Get());
            ASSERT_EQ(ERR_NOERROR, oSystem.Level(vexo::base::ant::RL_Shutdown));
        });
}

TEST(SessionManagerTest, EnvironmentFileGoesToEachCreatedSession)
{
    run_in_own_process(
        []
        {
            cSessionFiles oFiles;
            tManagedSystem oSystem;
            cSessionManager& oManager = *oSystem.pManager;
            const std::string strSite = oFiles.File("site.vexoenvironment");
            ASSERT_EQ(ERR_NOERROR, oManager.SetEnvironmentFile(strSite.c_str()));
            {
                // The block limits the capture to this one CreateSession call, so the message can
                // only come from creating the session.
                cLogCapture oLog;
                ASSERT_EQ(ERR_NOERROR, oManager.CreateSession());
                EXPECT_TRUE(Logged(oLog, "Imported environment \"" + strSite + "\""));
            }
            const object_ptr<cSession> pFirst = oManager.GetSession();
            ASSERT_TRUE(pFirst);

            // An environment file that cannot be loaded: the session stays.
            ASSERT_EQ(ERR_NOERROR,
                      oManager.SetEnvironmentFile(oFiles.File("missing.vexoenvironment").c_str()));
            // SetEnvironmentFile accepted the missing path without complaint; the error only
            // appears here, when the new session is to load the file.
            const tResult oMissing = oManager.CreateSession();
            EXPECT_TRUE(oMissing.IsFailed());
            EXPECT_EQ(pFirst.Get(), oManager.GetSession().Get());
            // Still a single event: the failed call neither unregistered the old remote object nor
            // registered a new one. This differs from a failing session file, where the new
            // session does take over.
            EXPECT_EQ((tLines{"register session"}), oSystem.pRegistry->Events());
        });
}

TEST(SessionManagerTest, SessionFilesReplaceEachOtherAndAFailedOneStaysCurrent)
{
    run_in_own_process(
        []
        {
            cSessionFiles oFiles;
            tManagedSystem oSystem;
            cSessionManager& oManager = *oSystem.pManager;
            const std::string strDemo = oFiles.File("run.vexosession");
            ASSERT_EQ(ERR_NOERROR, oManager.CreateSession(strDemo.c_str()));
            EXPECT_EQ(strDemo, SessionFile(oManager));
            // Kept for two reasons: the replaced session is still questioned further down, and its
            // address stays in use, so the comparison with the new session is meaningful.
            const object_ptr<cSession> pDemo = oManager.GetSession();

            // The graph file is missing: the call fails, and the new session
            // is current with what it loaded.
            const std::string strMissing = oFiles.File("missing_graph.vexosession");
            const tResult oMissing = oManager.CreateSession(strMissing.c_str());
            EXPECT_EQ(ERR_FILE_NOT_FOUND, oMissing) << oMissing.GetDescription();
            // The error names the graph file that the session refers to, not the session file that
            // was passed in. Only the first line of the text is searched.
            EXPECT_NE(std::string::npos, FirstLine(oMissing).find("missing.vexograph"))
                << FirstLine(oMissing);
            object_ptr<ISession> pCurrent;
            ASSERT_EQ(ERR_NOERROR, oManager.GetCurrentSession(pCurrent));
            EXPECT_NE(static_cast<ISession*>(pDemo.Get()), pCurrent.Get());
            // After a failed call with a session file the manager already reports the new path. A
            // caller must not take the error as a sign that the previous session is still current.
            EXPECT_EQ(strMissing, SessionFile(oManager));

            // The replaced session stays whole for whoever still holds it.
            EXPECT_EQ("Run", TextOf([&](auto&& oString)
                                    { return pDemo->GetSessionName(std::move(oString)); }));

            // The old remote object went before the new one came.
            EXPECT_EQ((tLines{"register session", "unregister session", "register session"}),
                      oSystem.pRegistry->Events());
            // The session that failed to load completely is still served remotely under all its
            // paths.
            EXPECT_EQ(s_vecSessionPaths, oSystem.pRegistry->Paths());
            // The level is still RL_Shutdown, so the release is allowed; it drops the partly
            // loaded session together with its remote object.
            EXPECT_EQ(ERR_NOERROR, oManager.ReleaseSession());
            EXPECT_FALSE(oManager.GetSession());
            EXPECT_TRUE(oSystem.pRegistry->Paths().empty());
        });
}

TEST(SessionManagerTest, WithoutRegistrySessionsComeAndGo)
{
    run_in_own_process(
        []
        {
            tManagedSystem oSystem(false);
            cSessionManager& oManager = *oSystem.pManager;
            ASSERT_EQ(ERR_NOERROR, oManager.CreateSession());
            // The second call replaces the first session. With no registry there is nothing to
            // unregister or register, and neither step may turn into an error.
            ASSERT_EQ(ERR_NOERROR, oManager.CreateSession());
            ASSERT_EQ(ERR_NOERROR, oSystem.Level(vexo::base::ant::RL_StreamingGraph));
            EXPECT_TRUE(oManager.GetSession());
            ASSERT_EQ(ERR_NOERROR, oSystem.Level(vexo::base::ant::RL_Shutdown));
            EXPECT_FALSE(oManager.GetSession());
        });
}

TEST(SessionManagerTest, AManagerThatJoinsLateStartsWithNoSession)
{
    run_in_own_process(
        []
        {
            tManagedSystem oSystem(true, false);
            // The system passes RL_System while no manager is there, so the step that would have
            // made an empty session is missed.
            ASSERT_EQ(ERR_NOERROR, oSystem.Level(vexo::base::ant::RL_Session));
            oSystem.AddManager();
            cLogCapture oLog;
            ASSERT_EQ(ERR_NOERROR, oSystem.Level(vexo::base::ant::RL_StreamingGraph));
            // Only captured lines containing "session" are compared, so unrelated log output does
            // not matter, while a second message about sessions, or a repeat of this one, fails
            // the check.
            EXPECT_EQ((tLines{"Started with no session."}),
                      [&]
                      {
                          tLines vecWarnings;
                          for (const std::string& strLine : oLog.Lines())
                          {
                              if (strLine.find("session") != std::string::npos)
                              {
                                  vecWarnings.push_back(strLine);
                              }
                          }
                          return vecWarnings;
                      }());
            // The missing session is reported but does not stop the level change: the target level
            // is reached.
            EXPECT_EQ(vexo::base::ant::RL_StreamingGraph, _runtime->GetRunLevel());
            // No session is made up afterwards. Lowering the level without one has to work too, as
            // the next step shows.
            EXPECT_FALSE(oSystem.pManager->GetSession());
            ASSERT_EQ(ERR_NOERROR, oSystem.Level(vexo::base::ant::RL_Session));
            EXPECT_FALSE(oSystem.pManager->GetSession());
        });
}

TEST(SessionManagerTest, ADestroyedManagerTakesSessionWithIt)
{
    run_in_own_process(
        []
        {
            tManagedSystem oSystem(true, false);
            // A weak pointer does not keep the session alive, so Lock can show whether the manager
            // held the last reference.
            vexo::dava::ant::weak_object_ptr<cSession> pWeak;
            {
                // This manager is never added to the runtime; the local pointer is what keeps it
                // alive, and leaving the block destroys it. Creating a session works all the same.
                const object_ptr<cSessionManager> pManager = make_object_ptr<cSessionManager>();
                ASSERT_EQ(ERR_NOERROR, pManager->CreateSession());
                pWeak = pManager->GetSession();
                EXPECT_EQ(s_vecSessionPaths, oSystem.pRegistry->Paths());
            }
            EXPECT_TRUE(oSystem.pRegistry->Paths().empty());
            EXPECT_EQ((tLines{"register session", "unregister session"}),
                      oSystem.pRegistry->Events());
            EXPECT_FALSE(pWeak.Lock());
            // Its hook is gone as well: raising finds no manager.
            EXPECT_EQ(ERR_NOERROR, oSystem.Level(vexo::base::ant::RL_System));
            // No session was made while raising, as no path has come back. A hook left registered
            // would have been called here on a destroyed object.
            EXPECT_TRUE(oSystem.pRegistry->Paths().empty());
            EXPECT_EQ(ERR_NOERROR, oSystem.Level(vexo::base::ant::RL_Shutdown));
        });
}

TEST(SessionManagerTest, SessionAccessReachesTheManagersSession)
{
    run_in_own_process(
        []
        {
            tManagedSystem oSystem;
            object_ptr<ISession> pSession;
            object_ptr<IStreamingGraph> pGraph;
            const tResult oNone = vexo::services::ant::get_session(pSession);
            EXPECT_EQ(ERR_NOT_INITIALIZED, oNone);
            EXPECT_STREQ("No session created", oNone.GetDescription());
            const tResult oNoGraph = vexo::services::ant::get_session_streaming_graph(pGraph);
            EXPECT_EQ(ERR_NOT_INITIALIZED, oNoGraph);
            // The text is still the manager's, whereas the function recorded in the result is the
            // access function, as the next check shows.
            EXPECT_EQ("No session created", FirstLine(oNoGraph));
            EXPECT_STREQ("get_session_streaming_graph", oNoGraph.GetFunction());

            ASSERT_EQ(ERR_NOERROR, vexo::services::ant::create_empty_session());
            ASSERT_EQ(ERR_NOERROR, vexo::services::ant::get_session(pSession));
            // The access function created its session in the manager itself, so both ways lead to
            // one object.
            EXPECT_EQ(static_cast<ISession*>(oSystem.pManager->GetSession().Get()), pSession.Get());

            ASSERT_EQ(ERR_NOERROR, oSystem.Level(vexo::base::ant::RL_Session));
            EXPECT_EQ(ERR_INVALID_STATE, vexo::services::ant::create_empty_session());
            // A session exists but has no streaming graph yet, which gives ERR_POINTER.
            // ERR_NOT_INITIALIZED, seen above, means there is no session at all, so callers can
            // tell the two cases apart.
            EXPECT_EQ(ERR_POINTER, vexo::services::ant::get_session_streaming_graph(pGraph));
            ASSERT_EQ(ERR_NOERROR, oSystem.Level(vexo::base::ant::RL_StreamingGraph));
            ASSERT_EQ(ERR_NOERROR, vexo::services::ant::get_session_streaming_graph(pGraph));
            // Even an empty session gets a streaming graph at RL_StreamingGraph, and at this level
            // it is in State_Constructed.
            EXPECT_EQ(IStreamingGraph::State_Constructed, pGraph->GetState());
            // Gives up the case's own reference before the level is lowered, so that this pointer
            // does not keep the graph alive past its level.
            pGraph.Reset();
            ASSERT_EQ(ERR_NOERROR, oSystem.Level(vexo::base::ant::RL_Session));
            // Leaving RL_StreamingGraph takes the graph away but not the session, hence
            // ERR_POINTER again and not ERR_NOT_INITIALIZED.
            EXPECT_EQ(ERR_POINTER, vexo::services::ant::get_session_streaming_graph(pGraph));
            ASSERT_EQ(ERR_NOERROR, oSystem.Level(vexo::base::ant::RL_Shutdown));
        });
}

} // namespace
