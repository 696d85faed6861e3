// The session access functions against a stand-in session manager and
// session in a test runtime: no runtime, no manager, no session, graphs not
// built and built, the empty session; and the session interface's slot
// order, which crosses plug-in borders.
#include "support/stand_in_session.h"

#include <vexosystemsdk/session_access.h>
#include <vexosystemsdk/session_intf.h>
#include <vexosystemsdk/session_manager_intf.h>

#include <vexostreaming3/filtergraph_iron.h>
#include <vexostreaming3/streaming_graph.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/testing/installed_runtime.h>
#include <vexo_dava/testing/slot_of.h>

#include <gtest/gtest.h>

#include <string>

namespace
{

using vexo::base::ant::IString;
using vexo::dava::ant::get_iid;
using vexo::dava::ant::iobject_ptr;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::dava::testing::cInstalledRuntime;
using vexo::dava::testing::slot_of;
using vexo::services::ant::create_empty_session;
using vexo::services::ant::get_session;
using vexo::services::ant::get_session_filter_graph;
using vexo::services::ant::get_session_streaming_graph;
using vexo::services::ant::ISession;
using vexo::services::ant::ISessionManager;
using vexo::streaming::ant::IFilterGraph;
using vexo::streaming::ant::IStreamingGraph;

using vexo_test::cStandInSession;

/// A manager with at most one session; CreateSession answers as set.
class cStandInManager : public vexo::dava::catwo::object<ISessionManager>
{
public:
    // Counts the call before answering, so refused calls are counted too. The answer is whatever
    // the test last put in m_oCreateResult.
    tResult CreateSession() override
    {
        ++m_nCreated;
        return m_oCreateResult;
    }
    // The operations that these tests don't need fail with ERR_NOT_IMPL, so an access function
    // that came to depend on one would show up as a failing test.
    tResult CreateSession(const tChar*) override { return ERR_NOT_IMPL; }
    tResult ReleaseSession() override { return ERR_NOT_IMPL; }
    tResult GetSessionFile(IString&&) const override { return ERR_NOT_IMPL; }
    // Hands out the stored session, or fails and leaves pSession untouched when there is none.
    tResult GetCurrentSession(iobject_ptr<ISession>& pSession) const override
    {
        if (!m_pSession)
        {
            // The file and function names are fixed text instead of __FILE__ and __func__, so a
            // test can search for them in the description after the result has passed through an
            // access function.
            return tResult(ERR_NOT_INITIALIZED, "No session created", 1, "manager.cpp",
                           "GetCurrentSession");
        }
        return pSession.Reset(m_pSession);
    }

    // Empty until a test assigns it, which is how the manager stands for "no session yet". It is
    // an owning pointer, so the session lives at least as long as it is set here.
    object_ptr<ISession> m_pSession;
    // Success unless a test replaces it.
    tResult m_oCreateResult = ERR_NOERROR;
    int m_nCreated = 0;
};

// Gives an empty string for a result without a description, since building a std::string from a
// null pointer is undefined.
std::string Description(const tResult& oResult)
{
    return oResult.GetDescription() != nullptr ? oResult.GetDescription() : "";
}

TEST(SessionInterfaceTest, IdentifierAndSlotOrder)
{
    // EXPECT_STREQ compares the characters, so no std::string is needed here.
    EXPECT_STREQ(get_iid<ISession>(), "session.ant.services.vexo.iid");
    // The session's fourteen operations take slots 3 to 16 without a gap. A new operation can only
    // go after the last one; anywhere else it would renumber those behind it for plug-ins already
    // built.
    EXPECT_EQ(slot_of(&ISession::SetSessionName), 3);
    EXPECT_EQ(slot_of(&ISession::GetSessionName), 4);
    EXPECT_EQ(slot_of(&ISession::SetSystemFile), 5);
    EXPECT_EQ(slot_of(&ISession::GetSystemFile), 6);
    EXPECT_EQ(slot_of(&ISession::GetSystemPropertiesFile), 7);
    EXPECT_EQ(slot_of(&ISession::SetGraphFile), 8);
    EXPECT_EQ(slot_of(&ISession::GetGraphFile), 9);
    EXPECT_EQ(slot_of(&ISession::GetGraphPropertiesFile), 10);
    EXPECT_EQ(slot_of(&ISession::GetCurrentFilterGraph), 11);
    EXPECT_EQ(slot_of(&ISession::GetCurrentStreamingGraph), 12);
    EXPECT_EQ(slot_of(&ISession::SetActiveFilterGraph), 13);
    EXPECT_EQ(slot_of(&ISession::GetActiveFilterGraph), 14);
    EXPECT_EQ(slot_of(&ISession::SetActiveStreamingGraph), 15);
    EXPECT_EQ(slot_of(&ISession::GetActiveStreamingGraph), 16);
}

TEST(SessionAccessTest, WithoutRuntimeNothingIsReady)
{
    // The runtime pointer is process-wide. If one were still installed, the calls below would take
    // another path, so the test stops here instead of reporting misleading failures.
    ASSERT_EQ(nullptr, _runtime);
    object_ptr<ISession> pSession;
    object_ptr<IFilterGraph> pFilterGraph;
    object_ptr<IStreamingGraph> pStreamingGraph;
    // Only the numeric codes are compared, so the wording of the descriptions stays free.
    EXPECT_EQ(ERR_NOT_READY.error_code, get_session(pSession).GetErrorCode().value);
    EXPECT_EQ(ERR_NOT_READY.error_code, create_empty_session().GetErrorCode().value);
    EXPECT_EQ(ERR_NOT_READY.error_code,
              get_session_filter_graph(pFilterGraph).GetErrorCode().value);
    EXPECT_EQ(ERR_NOT_READY.error_code,
              get_session_streaming_graph(pStreamingGraph).GetErrorCode().value);
}

TEST(SessionAccessTest, WithoutSessionManagerTheRuntimesFailureComesBack)
{
    // A runtime with no session manager added: the functions get past the missing-runtime check
    // and fail at the lookup, with ERR_NOT_FOUND instead of ERR_NOT_READY.
    cInstalledRuntime oRuntime;
    object_ptr<ISession> pSession;
    const tResult oResult = get_session(pSession);
    EXPECT_EQ(ERR_NOT_FOUND.error_code, oResult.GetErrorCode().value);
    EXPECT_NE(std::string::npos,
              Description(oResult).find("No object with the requested interface found"));
    // The result names get_session as its function, not the runtime's lookup, so the failure
    // carries the place it passed through while keeping its code and text.
    EXPECT_STREQ("get_session", oResult.GetFunction());
    EXPECT_EQ(ERR_NOT_FOUND.error_code, create_empty_session().GetErrorCode().value);
}

TEST(SessionAccessTest, SessionAndGraphsThroughTheManager)
{
    cInstalledRuntime oRuntime;
    const object_ptr<cStandInManager> pManager = make_object_ptr<cStandInManager>();
    // The manager has to be registered before the first access call, because the functions find it
    // through the runtime.
    ASSERT_TRUE(oRuntime.AddObject(pManager, "session_manager.system.vexo", 99).IsOk());

    // No session yet: the manager's answer, unchanged or with a location.
    object_ptr<ISession> pSession;
    const tResult oNoSession = get_session(pSession);
    EXPECT_EQ(ERR_NOT_INITIALIZED.error_code, oNoSession.GetErrorCode().value);
    // Exact equality: get_session adds nothing to the manager's text.
    EXPECT_EQ("No session created", Description(oNoSession));
    object_ptr<IStreamingGraph> pStreamingGraph;
    const tResult oNoGraph = get_session_streaming_graph(pStreamingGraph);
    EXPECT_EQ(ERR_NOT_INITIALIZED.error_code, oNoGraph.GetErrorCode().value);
    // Position 0 means that the description begins with this text: the manager's message followed
    // by its origin. A plain "found somewhere" check would also accept text put in front.
    EXPECT_EQ(0u, Description(oNoGraph).find("No session created [File: manager.cpp]"));
    // The graph function becomes the result's location, while the manager's own location has moved
    // into the description.
    EXPECT_STREQ("get_session_streaming_graph", oNoGraph.GetFunction());

    // A session whose graphs are not built.
    const object_ptr<cStandInSession> pStandIn = make_object_ptr<cStandInSession>();
    // The runtime holds this same manager object, so the new session is visible to the next call
    // without registering anything again.
    pManager->m_pSession = pStandIn;
    ASSERT_TRUE(get_session(pSession).IsOk());
    EXPECT_EQ(static_cast<ISession*>(pStandIn.Get()), pSession.Get());
    object_ptr<IFilterGraph> pFilterGraph;
    // A session without a graph is told apart from a missing session: ERR_POINTER here,
    // ERR_NOT_INITIALIZED above.
    EXPECT_EQ(ERR_POINTER.error_code, get_session_filter_graph(pFilterGraph).GetErrorCode().value);
    EXPECT_EQ(ERR_POINTER.error_code,
              get_session_streaming_graph(pStreamingGraph).GetErrorCode().value);

    // Built.
    pStandIn->m_pFilterGraph = make_object_ptr<vexo::streaming::iron::cFilterGraph>();
    // The graphs are put into the session already registered, so the calls that just failed must
    // now succeed, which shows that the earlier failure was not remembered.
    pStandIn->m_pStreamingGraph = make_object_ptr<vexo::streaming::ant::cStreamingGraph>();
    ASSERT_TRUE(get_session_filter_graph(pFilterGraph).IsOk());
    ASSERT_TRUE(get_session_streaming_graph(pStreamingGraph).IsOk());
    // Comparing addresses proves that the session's own graph comes back, not a copy or a newly
    // made one.
    EXPECT_EQ(pStandIn->m_pFilterGraph.Get(), pFilterGraph.Get());
    EXPECT_EQ(pStandIn->m_pStreamingGraph.Get(), pStreamingGraph.Get());
}

TEST(SessionAccessTest, EmptySessionIsTheManagersCreateSession)
{
    // A fresh runtime and manager, so the call count starts at 0.
    cInstalledRuntime oRuntime;
    const object_ptr<cStandInManager> pManager = make_object_ptr<cStandInManager>();
    ASSERT_TRUE(oRuntime.AddObject(pManager, "session_manager.system.vexo", 99).IsOk());
    EXPECT_TRUE(create_empty_session().IsOk());
    // From here on the manager refuses; code and description must both reach the caller unchanged.
    pManager->m_oCreateResult = tResult(ERR_INVALID_STATE, "not at RL_Shutdown", 1, "m.cpp", "C");
    const tResult oResult = create_empty_session();
    EXPECT_EQ(ERR_INVALID_STATE.error_code, oResult.GetErrorCode().value);
    EXPECT_EQ("not at RL_Shutdown", Description(oResult));
    // One successful and one refused call make 2, so each create_empty_session reached the manager
    // exactly once, with no retry after the failure.
    EXPECT_EQ(2, pManager->m_nCreated);
}

} // namespace
