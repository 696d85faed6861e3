// The session's rows of the manager's run-level hooks over a stand-in
// session that records its calls: the steps of each hook and level in
// order, raising stopping at the first failure, lowering running every step
// (a failing state change no longer leaves the filter graph attached),
// thrown failures, and set_session_streaming_state.
#include <vexocore/session_hook_rows.h>

#include "support/stand_in_session.h"
#include "system_test_support.h"

#include <vexostreaming3/streaming_graph.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::services::ant::run_session_hook_row;
using vexo::services::ant::set_session_streaming_state;
using vexo::streaming::ant::cStreamingGraph;
using vexo::streaming::ant::IStreamingGraph;

typedef std::vector<std::string> tLines;

/// A streaming graph that records the states it is asked for.
class cRecordingGraph : public cStreamingGraph
{
public:
    explicit cRecordingGraph(tLines& vecCalls) : m_vecCalls(vecCalls) {}

    tResult SetState(tStreamingState eState) override
    {
        m_vecCalls.push_back("state " + std::to_string(static_cast<int>(eState)));
        return cStreamingGraph::SetState(eState);
    }

private:
    tLines& m_vecCalls;
};

/// A session that records the steps called; a step named in m_mapFailures
/// fails with that result, one named in m_mapThrows throws it.
class cStepSession : public vexo_test::cStandInSession
{
public:
    cStepSession() { m_pStreamingGraph = make_object_ptr<cRecordingGraph>(m_vecCalls); }

    tResult CreateServices(tUInt8 ui8Level)
    {
        return Step("services " + std::to_string(static_cast<int>(ui8Level)));
    }
    tResult CreateStreamingGraph() { return Step("CreateStreamingGraph"); }
    tResult CreateFilterGraph() { return Step("CreateFilterGraph"); }
    tResult ReleaseFilterGraph() { return Step("ReleaseFilterGraph"); }
    tResult ReleaseStreamingGraph() { return Step("ReleaseStreamingGraph"); }

    tLines m_vecCalls;
    std::map<std::string, tResult> m_mapFailures;
    std::map<std::string, tResult> m_mapThrows;

private:
    tResult Step(const std::string& strStep)
    {
        m_vecCalls.push_back(strStep);
        const auto itThrow = m_mapThrows.find(strStep);
        if (itThrow != m_mapThrows.end())
        {
            throw itThrow->second;
        }
        const auto itFailure = m_mapFailures.find(strStep);
        return itFailure != m_mapFailures.end() ? itFailure->second : tResult(ERR_NOERROR);
    }
};

template <typename Code>
tResult Failure(const Code& eCode, const char* strText)
{
    return tResult(eCode, strText, 7, "stand_in.cpp", "Step");
}

std::string Description(const tResult& oResult)
{
    return oResult.GetDescription() != nullptr ? oResult.GetDescription() : "";
}

TEST(SessionHookRowsTest, EachHookAndLevelRunsItsStepsInOrder)
{
    struct tCase
    {
        tInt32 idHook;
        tUInt8 ui8Level;
        tLines vecCalls;
    };
    const std::vector<tCase> vecCases = {
        {16, 1, {"services 1"}},
        {16, 2, {"services 2"}},
        {16, 5, {"services 5"}},
        {20, 1, {}},
        {20, 2, {}},
        {20, 3, {"CreateStreamingGraph"}},
        {20, 4, {"CreateFilterGraph", "state 2"}},
        {20, 5, {"state 3"}},
        {21, 5, {"state 2"}},
        {21, 4, {"state 1", "ReleaseFilterGraph"}},
        {21, 3, {"ReleaseStreamingGraph"}},
        {21, 2, {}},
        {21, 1, {}},
        {17, 3, {}},
        {12, 4, {}},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE("hook " + std::to_string(sCase.idHook) + ", level " +
                     std::to_string(static_cast<int>(sCase.ui8Level)));
        cStepSession oSession;
        EXPECT_EQ(ERR_NOERROR, run_session_hook_row(oSession, sCase.idHook, sCase.ui8Level));
        EXPECT_EQ(sCase.vecCalls, oSession.m_vecCalls);
    }
}

TEST(SessionHookRowsTest, RaisingStopsAtTheFirstFailingStep)
{
    // A failed filter graph leaves the streaming graph's state alone.
    cStepSession oSession;
    oSession.m_mapFailures["CreateFilterGraph"] = Failure(ERR_NOT_FOUND, "no graph 'main'");
    const tResult oResult = run_session_hook_row(oSession, 20, 4);
    EXPECT_EQ(ERR_NOT_FOUND, oResult);
    EXPECT_EQ(0u, Description(oResult).find("no graph 'main' [File: stand_in.cpp] [Line: 7]"));
    EXPECT_STREQ("RuntimeHook", oResult.GetFunction());
    EXPECT_EQ((tLines{"CreateFilterGraph"}), oSession.m_vecCalls);

    // A thrown result is the step's result.
    cStepSession oThrowing;
    oThrowing.m_mapThrows["CreateFilterGraph"] = Failure(ERR_INVALID_ARG, "bad pin");
    const tResult oThrown = run_session_hook_row(oThrowing, 20, 4);
    EXPECT_EQ(ERR_INVALID_ARG, oThrown);
    EXPECT_NE(std::string::npos, Description(oThrown).find("bad pin"));
    EXPECT_EQ((tLines{"CreateFilterGraph"}), oThrowing.m_vecCalls);

    // Without a streaming graph the state change fails with the session's answer.
    cStepSession oNoGraph;
    oNoGraph.m_pStreamingGraph.Reset();
    EXPECT_EQ(ERR_POINTER, run_session_hook_row(oNoGraph, 20, 5));
}

TEST(SessionHookRowsTest, LoweringRunsEveryStepLogsEachFailureAndReturnsTheFirst)
{
    // No streaming graph: the state change fails, the filter graph is
    // released all the same, so that the next raise finds nothing attached.
    {
        vexo::model::test::cLogCapture oLog;
        cStepSession oSession;
        oSession.m_pStreamingGraph.Reset();
        const tResult oResult = run_session_hook_row(oSession, 21, 4);
        EXPECT_EQ(ERR_POINTER, oResult);
        EXPECT_STREQ("RuntimeHook", oResult.GetFunction());
        EXPECT_EQ((tLines{"ReleaseFilterGraph"}), oSession.m_vecCalls);
        const tLines vecLines = oLog.Lines();
        ASSERT_EQ(1u, vecLines.size());
        EXPECT_EQ(0u, vecLines[0].find("Lowering RL_FilterGraph: a session step failed (-4): "))
            << vecLines[0];
    }
    // Both steps fail, the second by throwing: two lines, the first failure.
    {
        vexo::model::test::cLogCapture oLog;
        cStepSession oSession;
        oSession.m_pStreamingGraph.Reset();
        oSession.m_mapThrows["ReleaseFilterGraph"] = Failure(ERR_FAILED, "still docked");
        const tResult oResult = run_session_hook_row(oSession, 21, 4);
        EXPECT_EQ(ERR_POINTER, oResult);
        const tLines vecLines = oLog.Lines();
        ASSERT_EQ(2u, vecLines.size());
        EXPECT_NE(std::string::npos, vecLines[1].find("(-38): still docked")) << vecLines[1];
    }
    // A failing release of the streaming graph is logged and returned.
    {
        vexo::model::test::cLogCapture oLog;
        cStepSession oSession;
        oSession.m_mapFailures["ReleaseStreamingGraph"] = Failure(ERR_FAILED, "busy");
        EXPECT_EQ(ERR_FAILED, run_session_hook_row(oSession, 21, 3));
        ASSERT_EQ(1u, oLog.Lines().size());
        EXPECT_EQ(0u, oLog.Lines()[0].find("Lowering RL_StreamingGraph: a session step failed "
                                           "(-38): busy"));
    }
}

TEST(SessionHookRowsTest, StreamingStateGoesThroughTheSessionsGraph)
{
    cStepSession oSession;
    ASSERT_EQ(ERR_NOERROR, set_session_streaming_state(oSession, IStreamingGraph::State_Running));
    EXPECT_EQ(IStreamingGraph::State_Running, oSession.m_pStreamingGraph->GetState());
    ASSERT_EQ(ERR_NOERROR,
              set_session_streaming_state(oSession, IStreamingGraph::State_Constructed));
    EXPECT_EQ(IStreamingGraph::State_Constructed, oSession.m_pStreamingGraph->GetState());
    // A graph's own refusal comes back.
    EXPECT_EQ(ERR_INVALID_ARG, set_session_streaming_state(
                                   oSession, static_cast<IStreamingGraph::tStreamingState>(4)));
    oSession.m_pStreamingGraph.Reset();
    EXPECT_EQ(ERR_POINTER, set_session_streaming_state(oSession, IStreamingGraph::State_Running));
}

} // namespace
