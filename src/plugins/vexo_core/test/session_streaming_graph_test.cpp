// The session's streaming graph: the "default" graphs of a session without
// graph file or without a graph of that name, unknown names, the built
// graph's state and its release. Each case runs in a process of its own.
#include <vexocore/session.h>

#include "own_process.h"
#include "support/session_test_support.h"
#include "system_test_support.h"

#include <vexostreaming3/named_graph_object.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/testing/installed_runtime.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vexo::dava::ant::object_ptr;
using vexo::services::ant::cSession;
using vexo::streaming::ant::cStreamingGraph;
using vexo::streaming::ant::INamedGraphObject;
using vexo::streaming::ant::IStreamingGraph;
using vexo_core_test::Code;
using vexo_core_test::FirstLine;
using vexo_core_test::TextOf;
using vexo_core_test::tSessionStand;
using vexo_test::run_in_own_process;

namespace
{

// TextOf hands the lambda a receiver, which GetName takes as an rvalue; the generic parameter
// leaves the receiver's type to TextOf, and std::move is needed because a named parameter is an
// lvalue.
std::string NameOf(const IStreamingGraph& oGraph)
{
    return TextOf([&](auto&& s) { return oGraph.GetName(std::move(s)); });
}

// One row of the table below. An empty strGraph marks a build that has to fail; eState is then not
// compared.
struct tBuildCase
{
    const char* strTitle;
    /// Loaded first; empty: a session without files.
    const char* strSession;
    /// Set as the active streaming graph after loading, unless null.
    const char* strActive;
    /// Emptied after the active name was set.
    bool bDropGraphFile;
    // Expected error code of CreateStreamingGraph; 0 means the build succeeds.
    tInt32 nCode;
    std::string strText;
    /// The graph's name and state when built.
    std::string strGraph;
    IStreamingGraph::tStreamingState eState;
};

TEST(SessionStreamingGraphTest, BuildsTheActiveGraphOrDefault)
{
    // Null and "" differ in the third column: null keeps the name from the session file, so
    // demo.vexosession builds "Streaming", while "" replaces that name and the same file builds
    // "default".
    const std::vector<tBuildCase> vecCases = {
        {"no files", "", nullptr, false, 0, "", "default", IStreamingGraph::State_Constructed},
        {"no graph file", "no_graph.vexosession", nullptr, false, 0, "", "default",
         IStreamingGraph::State_Constructed},
        {"active graph of the session", "demo.vexosession", nullptr, false, 0, "", "Streaming",
         IStreamingGraph::State_Constructed},
        {"no graph named default", "demo.vexosession", "", false, 0, "", "default",
         IStreamingGraph::State_Constructed},
        {"graph file dropped under a name", "demo.vexosession", "Other", true,
         ERR_UNEXPECTED.error_code,
         "streaming graph \"Other\": Can not find streaming graph with the name 'Other' in "
         ".vexograph.",
         "", IStreamingGraph::State_Shutdown},
    };
    for (const tBuildCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strTitle);
        run_in_own_process(
            [&sCase]
            {
                const tSessionStand oStand;
                const object_ptr<cSession>& pSession = oStand.pSession;
                ASSERT_TRUE(pSession);
                if (!std::string(sCase.strSession).empty())
                {
                    ASSERT_TRUE(oStand.Load(sCase.strSession).IsOk());
                }
                if (sCase.strActive != nullptr)
                {
                    ASSERT_TRUE(pSession->SetActiveStreamingGraph(sCase.strActive).IsOk());
                }
                // The order matters: SetActiveStreamingGraph needs a loaded graph file, so the
                // name goes in first and the file is taken away afterwards. The session is then
                // left with "Other" and nothing to look it up in, which is an error; the name is
                // not silently exchanged for "default".
                if (sCase.bDropGraphFile)
                {
                    ASSERT_TRUE(pSession->SetGraphFile("", "").IsOk());
                }

                const tResult oResult = pSession->CreateStreamingGraph();
                EXPECT_EQ(sCase.nCode, Code(oResult));
                EXPECT_EQ(sCase.strText, FirstLine(oResult));

                object_ptr<IStreamingGraph> pGraph;
                const tResult oCurrent = pSession->GetCurrentStreamingGraph(pGraph);
                // After a failed build both getters must come back empty-handed. The return ends
                // the case here, because the checks below dereference pGraph.
                if (sCase.strGraph.empty())
                {
                    EXPECT_EQ(ERR_POINTER.error_code, Code(oCurrent));
                    EXPECT_FALSE(pSession->GetStreamingGraph());
                    return;
                }
                ASSERT_TRUE(oCurrent.IsOk());
                ASSERT_TRUE(pGraph);
                EXPECT_EQ(sCase.strGraph, NameOf(*pGraph));
                EXPECT_EQ(sCase.eState, pGraph->GetState());
                // GetStreamingGraph gives the concrete class and GetCurrentStreamingGraph the
                // interface; the cast brings both to one pointer type, so the comparison shows
                // they are the same object.
                EXPECT_EQ(pGraph.Get(),
                          static_cast<IStreamingGraph*>(pSession->GetStreamingGraph().Get()));
            });
    }
}

TEST(SessionStreamingGraphTest, ReleaseLeavesTheGraphInStateOneAndTheSessionWithoutIt)
{
    run_in_own_process(
        []
        {
            const tSessionStand oStand;
            const object_ptr<cSession>& pSession = oStand.pSession;
            ASSERT_TRUE(pSession);
            if (!std::string("demo.vexosession").empty())
            {
                ASSERT_TRUE(oStand.Load("demo.vexosession").IsOk());
            }
            ASSERT_TRUE(pSession->CreateStreamingGraph().IsOk());
            object_ptr<IStreamingGraph> pHeld;
            ASSERT_TRUE(pSession->GetCurrentStreamingGraph(pHeld).IsOk());
            // Moves the graph off State_Constructed, the state it has after the build. Without
            // this step the check after the release would hold even if the release left the state
            // alone.
            ASSERT_TRUE(pHeld->SetState(IStreamingGraph::State_Initialized).IsOk());

            EXPECT_TRUE(pSession->ReleaseStreamingGraph().IsOk());
            // The copy handed out keeps the graph alive.
            EXPECT_EQ(IStreamingGraph::State_Constructed, pHeld->GetState());
            object_ptr<IStreamingGraph> pAfter;
            // The session has dropped its own reference although pHeld still refers to the graph.
            EXPECT_EQ(ERR_POINTER.error_code, Code(pSession->GetCurrentStreamingGraph(pAfter)));
            // Releasing again, and building again, both work.
            EXPECT_TRUE(pSession->ReleaseStreamingGraph().IsOk());
            ASSERT_TRUE(pSession->CreateStreamingGraph().IsOk());
            ASSERT_TRUE(pSession->GetCurrentStreamingGraph(pAfter).IsOk());
            // pHeld still keeps the first graph alive, so its address cannot have been reused: a
            // different pointer proves that a new graph was built.
            EXPECT_NE(pHeld.Get(), pAfter.Get());
        });
}

} // namespace
