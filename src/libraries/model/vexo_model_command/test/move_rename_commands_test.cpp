// The move, layout and rename commands through the command manager of the
// model start-up over real files: what each run changes, that undo and redo
// give the saved files of the first run again, that a command whose target
// has gone succeeds and changes nothing, their names and descriptions, the
// log lines of the layout command, and a renamed graph's subgraph after
// save and reload.
#include "command_replay.h"
#include "log_capture.h"

#include <vexoxmlbinding/vexoxsdlayout/model/layout_set_model_helper.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace vexo::model;
using namespace vexo::model::test;

namespace
{

// Holds the place of a layout set only; checks that need the size read the boundary themselves.
struct tBox
{
    double f64X;
    double f64Y;
};

// A missing set or boundary gives (-1, -1). No expected place in the cases below has a -1, so a
// lost layout set shows up as a failed comparison and not as a null dereference.
tBox Position(const std::shared_ptr<ILayoutSetModel>& pSet)
{
    return pSet && pSet->GetBoundary() ? tBox{pSet->GetBoundary()->GetX(), pSet->GetBoundary()->GetY()}
                                       : tBox{-1, -1};
}

// Layout sets of notices are keyed by a longer path than those of filters: "n1" gives
// "layout_packages/default/graph_additionals/graphs/Main/notices/n1". This works for the graph
// Main only; the streaming graph has its own key.
std::string NoticeSet(const std::string& strNotice)
{
    return std::string(cEditingSession::s_strNoticeKey) + strNotice;
}

// Keeps the messages of level Error in the order they were logged, so entries of other levels
// cannot upset an exact comparison.
std::vector<std::string> Errors(const vexo_test::cLogCapture& oLog)
{
    std::vector<std::string> vecErrors;
    for (const auto& sEntry : oLog.Entries())
    {
        if (sEntry.nLevel == vexo_util::log::Error)
        {
            vecErrors.push_back(sEntry.strMessage);
        }
    }
    return vecErrors;
}

// The table both replay tests walk. Each entry has a name for the case, a function that makes the
// command, a function that checks the session after the run, and what to leave out so that the
// command's target is gone. The commands are made from the session passed in, so no entry holds on
// to elements of an earlier session.
const std::vector<tCommandCase>& CommandCases()
{
    static const std::vector<tCommandCase> vecCases = {
        {"move a layout set",
         [](const cEditingSession& oSession)
         {
             // The numbers are the new place, not an offset: A goes from (10, 20) to (30, 40).
             return std::make_shared<ce::ant::cMoveLayoutCommand>(oSession.LayoutSet("graphs/Main/filters/A"), 30,
                                                                  40);
         },
         [](const cEditingSession& oSession)
         {
             const auto pSet = oSession.LayoutSet("graphs/Main/filters/A");
             ASSERT_TRUE(pSet);
             EXPECT_EQ(pSet->GetBoundary()->GetX(), 30.0);
             EXPECT_EQ(pSet->GetBoundary()->GetY(), 40.0);
             // The size A was written with, 100 by 50, has to survive the move.
             EXPECT_EQ(pSet->GetBoundary()->GetWidth(), 100.0);
             EXPECT_EQ(pSet->GetBoundary()->GetHeight(), 50.0);
             // B is selected as well, yet stays at 200, since this command moves only the set it
             // was given.
             EXPECT_EQ(Position(oSession.LayoutSet("graphs/Main/filters/B")).f64X, 200.0);
         },
         [] { tLeftOut s; s.bFilterSet = true; return s; }()},
        {"move all selected",
         [](const cEditingSession& oSession)
         { return std::make_shared<ce::ant::cMoveAllSelectedCommand>(oSession.Graph("Main"), 5, -5); },
         [](const cEditingSession& oSession)
         {
             struct tExpected
             {
                 std::string strSet;
                 double f64X;
                 double f64Y;
             };
             // The offset (5, -5) reaches the selected sets: A from (10, 20) to (15, 15), B from
             // (200, 20) to (205, 15), the connection from (110, 40) to (115, 35) and n1 from
             // (300, 300) to (305, 295). The last three entries are not selected and keep their
             // places, the set of the graph itself among them.
             for (const tExpected& sSet : std::vector<tExpected>{{"graphs/Main/filters/A", 15, 15},
                                                                 {"graphs/Main/filters/B", 205, 15},
                                                                 {"graphs/Main/connections/A.out_B.in", 115, 35},
                                                                 {NoticeSet("n1"), 305, 295},
                                                                 {"graphs/Main/subgraphs/sub", 100, 200},
                                                                 {NoticeSet("n2"), 400, 300},
                                                                 {"graphs/Main", 0, 0}})
             {
                 // Names the layout set in the failure text, as the comparisons below show only
                 // numbers.
                 SCOPED_TRACE(sSet.strSet);
                 const tBox sBox = Position(oSession.LayoutSet(sSet.strSet));
                 EXPECT_EQ(sBox.f64X, sSet.f64X);
                 EXPECT_EQ(sBox.f64Y, sSet.f64Y);
             }
         },
         [] { tLeftOut s; s.bMain = true; return s; }()},
        {"move all selected in the streaming graph",
         [](const cEditingSession& oSession)
         { return std::make_shared<ce::ant::cMoveAllSelectedCommand>(oSession.StreamingGraph("Streaming"), -10, 20); },
         [](const cEditingSession& oSession)
         {
             struct tExpected
             {
                 std::string strSet;
                 double f64X;
                 double f64Y;
             };
             const std::string strNotices = cEditingSession::s_strStreamingNoticeKey;
             // The offset (-10, 20) takes src from (50, 60) to (40, 80) and s1 from (500, 500) to
             // (490, 520), while the unselected sink stays. A and n1 are selected too, but belong
             // to Main, so a walk that left its own graph would show here.
             for (const tExpected& sSet : std::vector<tExpected>{
                      {"streaming_graphs/Streaming/streaming_sources/src", 40, 80},
                      {"streaming_graphs/Streaming/streaming_sinks/sink", 150, 60},
                      {strNotices + "s1", 490, 520},
                      {"graphs/Main/filters/A", 10, 20},
                      {NoticeSet("n1"), 300, 300}})
             {
                 SCOPED_TRACE(sSet.strSet);
                 const tBox sBox = Position(oSession.LayoutSet(sSet.strSet));
                 EXPECT_EQ(sBox.f64X, sSet.f64X);
                 EXPECT_EQ(sBox.f64Y, sSet.f64Y);
             }
         },
         [] { tLeftOut s; s.bStreaming = true; return s; }()},
        {"rename a graph",
         [](const cEditingSession& oSession)
         { return std::make_shared<ce::ant::cRenameCommand<IGraphModel>>(oSession.Graph("Inner"), "Inner2"); },
         [](const cEditingSession& oSession)
         {
             EXPECT_FALSE(oSession.Graph("Inner"));
             ASSERT_TRUE(oSession.Graph("Inner2"));
             // "sub" is the only subgraph of Main, hence index 0. Both the graph name it stores
             // and the link to the graph object have to follow the rename; the name is what gets
             // saved.
             const auto pSubgraph = oSession.Graph("Main")->GetSubgraphs()->Get(0);
             EXPECT_EQ(pSubgraph->GetGraph(), "Inner2");
             EXPECT_EQ(pSubgraph->GetReferencedGraph(), oSession.Graph("Inner2"));
             // The active graph is Main, so renaming Inner must not touch the session.
             EXPECT_EQ(oSession.Session()->GetActiveFilterGraph(), "Main");
         },
         [] { tLeftOut s; s.bInner = true; return s; }()},
        {"rename the active graph",
         [](const cEditingSession& oSession)
         { return std::make_shared<ce::iron::cRenameGraphCommand>(oSession.Graph("Main"), "Main2"); },
         [](const cEditingSession& oSession)
         {
             EXPECT_FALSE(oSession.Graph("Main"));
             EXPECT_TRUE(oSession.Graph("Main2"));
             // The session stores the active graph by name, so this command has to carry the new
             // name over, and only for the filter graph: the active streaming graph keeps its
             // entry.
             EXPECT_EQ(oSession.Session()->GetActiveFilterGraph(), "Main2");
             EXPECT_EQ(oSession.Session()->GetActiveStreamingGraph(), "Streaming");
         },
         [] { tLeftOut s; s.bMain = true; return s; }()},
        {"rename a graph that is not the active one",
         [](const cEditingSession& oSession)
         { return std::make_shared<ce::iron::cRenameGraphCommand>(oSession.Graph("Inner"), "Inner2"); },
         [](const cEditingSession& oSession)
         {
             EXPECT_TRUE(oSession.Graph("Inner2"));
             // The subgraph follows here just as with the plain rename, while the session keeps
             // its active graph because Inner is not the one it names.
             EXPECT_EQ(oSession.Graph("Main")->GetSubgraphs()->Get(0)->GetGraph(), "Inner2");
             EXPECT_EQ(oSession.Session()->GetActiveFilterGraph(), "Main");
         },
         [] { tLeftOut s; s.bInner = true; return s; }()},
    };
    return vecCases;
}

} // namespace

TEST(MoveRenameCommandsTest, UndoAndRedoReplayTheFirstRunsFiles)
{
    for (const tCommandCase& sCase : CommandCases())
    {
        ExpectReplayGivesTheFirstRunsFiles(sCase);
    }
}

TEST(MoveRenameCommandsTest, AGoneTargetSucceedsAndChangesNothing)
{
    for (const tCommandCase& sCase : CommandCases())
    {
        ExpectGoneTargetChangesNothing(
            sCase,
            [](const std::shared_ptr<command::ICommand>& pCommand, const std::function<void()>& fnRun)
            {
                // Made right before the run, so errors logged while the session was set up are not
                // counted.
                vexo_test::cLogCapture oLog;
                fnRun();
                const std::vector<std::string> vecErrors = Errors(oLog);
                // Only layout commands report the missing target, with exactly one error; the
                // others have to stay silent. A new command derived from cLayoutCommand falls
                // under the first branch by itself.
                if (std::dynamic_pointer_cast<ce::ant::cLayoutCommand>(pCommand))
                {
                    EXPECT_EQ(vecErrors, std::vector<std::string>{"Couldn't' find Object for resize redo command"});
                }
                else
                {
                    EXPECT_TRUE(vecErrors.empty());
                }
            });
    }
}

TEST(MoveRenameCommandsTest, NamesAndDescriptions)
{
    cEditingSession oSession;
    ASSERT_EQ(oSession.LoadResult(), ERR_NOERROR) << Text(oSession.LoadResult());
    struct tCase
    {
        std::shared_ptr<command::ICommand> pCommand;
        std::string strName;
        std::string strDescription;
    };
    // A description is the command's name, its argument in brackets (empty for the moves) and the
    // path of the target. Layout sets have slashes in their own names, so "graphs/Main/filters/A"
    // after "layout_sets/" is one name and not four levels. The commands are only made, never run,
    // so one session serves them all.
    const std::vector<tCase> vecCases = {
        {std::make_shared<ce::ant::cMoveLayoutCommand>(oSession.LayoutSet("graphs/Main/filters/A"), 1, 2), "Move",
         "Move () LayoutFile/layout_packages/default/layout_sets/graphs/Main/filters/A"},
        {std::make_shared<ce::ant::cMoveAllSelectedCommand>(oSession.Graph("Main"), 1, 2), "MoveAllSelected",
         "MoveAllSelected () F/graphs/Main"},
        {std::make_shared<ce::ant::cRenameCommand<IGraphModel>>(oSession.Graph("Inner"), "X"), "Rename",
         "Rename (X) F/graphs/Inner"},
        {std::make_shared<ce::iron::cRenameGraphCommand>(oSession.Graph("Main"), "Main 2"), "Rename Graph",
         "Rename Graph (Main 2) F/graphs/Main"},
    };
    for (const tCase& sCase : vecCases)
    {
        EXPECT_EQ(sCase.pCommand->GetName(), sCase.strName);
        EXPECT_EQ(sCase.pCommand->GetDescription(), sCase.strDescription);
        // The object name of these commands is the command's own name: "Rename Graph" for the last
        // case, not "Main".
        EXPECT_EQ(sCase.pCommand->GetObjectName(), sCase.strName);
    }
}

TEST(MoveRenameCommandsTest, MovingTwiceGivesTheSamePlace)
{
    cEditingSession oSession;
    ASSERT_EQ(oSession.LoadResult(), ERR_NOERROR) << Text(oSession.LoadResult());
    const auto pMove = std::make_shared<ce::ant::cMoveLayoutCommand>(oSession.LayoutSet("graphs/Main/filters/A"), 30, 40);
    ASSERT_EQ(oSession.Execute(pMove), ERR_NOERROR);
    const cEditingSession::tTexts sOnce = oSession.Texts();
    // Called on the command itself with no undo in between, so it runs over a set that has already
    // been moved. Adding the difference (20, 20) again would end at (50, 60); setting the place
    // gives (30, 40) both times.
    ASSERT_EQ(pMove->Redo(), ERR_NOERROR);
    EXPECT_TRUE(oSession.Texts() == sOnce);
    const auto pSet = oSession.LayoutSet("graphs/Main/filters/A");
    EXPECT_EQ(pSet->GetBoundary()->GetX(), 30.0);
    EXPECT_EQ(pSet->GetBoundary()->GetY(), 40.0);
    EXPECT_EQ(pSet->GetBoundary()->GetWidth(), 100.0);
    EXPECT_EQ(pSet->GetBoundary()->GetHeight(), 50.0);
}

TEST(MoveRenameCommandsTest, ALayoutCommandOnAnotherKindLogsAndPrintsTheTree)
{
    cEditingSession oSession;
    ASSERT_EQ(oSession.LoadResult(), ERR_NOERROR) << Text(oSession.LoadResult());
    // A layout set whose path in the graph file is that of the graph Main.
    vexo::xsd::layout::Layout_set oElement = cLayoutSetModelHelper::CreateEmptyDataObject();
    const auto pGraphs = std::dynamic_pointer_cast<IModel>(oSession.GraphFile()->GetGraphs());
    // The set is only given the graph list as its parent and is not added to it. It works on
    // oElement through a pointer, so oElement has to outlive it.
    const auto pStray =
        std::make_shared<cLayoutSetModel>(&oElement, pGraphs.get(), oSession.Init()->m_pGraphRepository);
    // Together with the parent, this name makes the path equal to that of the real graph.
    pStray->SetName("Main");
    const auto pMove = std::make_shared<ce::ant::cMoveLayoutCommand>(pStray, 1, 2);
    // Proves the setup before the run: the command's path now leads to a graph, although the
    // command was made with a layout set.
    ASSERT_EQ(pMove->GetDescription(), "Move () F/graphs/Main");
    const cEditingSession::tTexts sBefore = oSession.Texts();
    vexo_test::cLogCapture oLog;
    // The tree goes to standard output and not to the log, so it needs a capture of its own.
    testing::internal::CaptureStdout();
    EXPECT_EQ(oSession.Execute(pMove), ERR_NOERROR);
    // Ends the capture, so it has to come before the checks whose failure output should reach the
    // console.
    const std::string strPrinted = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Errors(oLog), std::vector<std::string>{"Couldn't find Interface IPropertiesModel in path: F/graphs/Main"});
    // The graph file's whole tree, one path a line.
    for (const std::string strLine : {" F/graphs/Main/filters/A\n", " F/graphs/Inner\n", " F\n"})
    {
        // The leading space and the line break pin down the end of a line: " F\n" matches the root
        // alone, not "F/graphs/Main".
        EXPECT_NE(strPrinted.find(strLine), std::string::npos) << strLine << " in\n" << strPrinted;
    }
    EXPECT_TRUE(oSession.Texts() == sBefore);
    // The stray set's own data is still at 0 and not at the requested 1, so the command did not
    // fall back to the object it was made with.
    EXPECT_EQ(oElement.getBoundary().getX(), 0.0);
}

TEST(MoveRenameCommandsTest, MoveAllSelectedFailsOnlyForANotice)
{
    cEditingSession oSession;
    ASSERT_EQ(oSession.LoadResult(), ERR_NOERROR) << Text(oSession.LoadResult());
    const auto pMain = oSession.Graph("Main");
    std::vector<std::string> vecVisited;
    // Calls the walk directly with a visitor that refuses every set, to tell which refusals it
    // passes over and which one it returns.
    const tResult oResult = ce::ant::cMoveAllSelectedCommand::ForAllSelected(
        pMain,
        [&](const std::shared_ptr<ILayoutSetModel>& pSet) -> tResult
        {
            // Noted before the refusal, so the list also has the set that ended the walk.
            vecVisited.push_back(pSet->GetName());
            return tResult(ERR_FAILED, "refused", __LINE__, __FILE__, __func__);
        });
    // Every selected element is offered; the first notice's failure ends the walk.
    EXPECT_EQ(oResult, ERR_FAILED);
    // The visitor's own text has to come through, not just its error code.
    EXPECT_NE(std::string(oResult.GetDescription()).find("refused"), std::string::npos);
    // A, B and the connection are refused and the walk still goes on; the result comes from n1.
    // The subgraph "sub" is missing because it is not selected.
    EXPECT_EQ(vecVisited, (std::vector<std::string>{"graphs/Main/filters/A", "graphs/Main/filters/B",
                                                    "graphs/Main/connections/A.out_B.in", NoticeSet("n1")}));
    // A model without lists and notices offers nothing.
    vecVisited.clear();
    EXPECT_EQ(ce::ant::cMoveAllSelectedCommand::ForAllSelected(oSession.Graph("Inner"),
                                                               [&](const std::shared_ptr<ILayoutSetModel>& pSet)
                                                               {
                                                                   vecVisited.push_back(pSet->GetName());
                                                                   return tResult(ERR_NOERROR);
                                                               }),
              ERR_NOERROR);
    EXPECT_TRUE(vecVisited.empty());
}

TEST(MoveRenameCommandsTest, ARenamedGraphIsFoundByItsSubgraphAfterSaveAndReload)
{
    cEditingSession oSession;
    ASSERT_EQ(oSession.LoadResult(), ERR_NOERROR) << Text(oSession.LoadResult());
    ASSERT_EQ(oSession.Execute(std::make_shared<ce::iron::cRenameGraphCommand>(oSession.Graph("Inner"), "Inner2")),
              ERR_NOERROR);
    // Start only loads what is on disk and writes nothing, so both files have to be saved first;
    // otherwise it would read the old name "Inner" again.
    ASSERT_EQ(oSession.Init()->m_pGraphRepository->Save(""), ERR_NOERROR);
    ASSERT_EQ(oSession.Init()->m_pSessionRepository->Save(""), ERR_NOERROR);

    // Replaces the whole model start-up. Elements have to be fetched again from here on, as those
    // taken earlier belong to the old one.
    oSession.Start();
    ASSERT_EQ(oSession.LoadResult(), ERR_NOERROR) << Text(oSession.LoadResult());
    const auto pInner = oSession.Graph("Inner2");
    ASSERT_TRUE(pInner);
    EXPECT_FALSE(oSession.Graph("Inner"));
    const auto pSubgraph = oSession.Graph("Main")->GetSubgraphs()->Get(0);
    EXPECT_EQ(pSubgraph->GetGraph(), "Inner2");
    // The link is not part of the stored name; loading has to resolve "Inner2" to the very object
    // the graph list holds.
    EXPECT_EQ(pSubgraph->GetReferencedGraph(), pInner);

    // The validators find the graph the subgraph names.
    ASSERT_EQ(oSession.Init()->ConfigureValidationManager(std::make_shared<cValidationProtocolModel>(), false),
              ERR_NOERROR);
    cValidationProtocolModel oFound;
    ASSERT_EQ(oSession.Init()->m_pValidationManager->ValidateAllRepositories(oFound), ERR_NOERROR);
    std::vector<std::string> vecCodes;
    oFound.GetValidationElements()->ForEach(
        [&](std::shared_ptr<IValidationElementModel>& pElement)
        {
            vecCodes.push_back(pElement->GetCode());
            return tResult(ERR_NOERROR);
        });
    // Only this code is counted, so other findings the validators may have about the small test
    // files do not fail the test.
    EXPECT_EQ(std::count(vecCodes.begin(), vecCodes.end(), "SUBGRAPH_GRAPH_NOT_FOUND"), 0);
}

TEST(MoveRenameCommandsTest, ARenamedGraphOfAnIncludedSessionKeepsTheIncludesName)
{
    cEditingSession oSession;
    // The included session "lib" with the graph "Shared", embedded by Main.
    oSession.Dir().Write("lib/g.vexograph", GraphText(GraphElement("Shared")));
    oSession.Dir().Write("lib/sys.vexosystem", SystemText());
    oSession.Dir().Write("lib/l.vexosession", SessionText("L", {"sys.vexosystem", ""}, {"g.vexograph", ""}));
    // Replaces the graph file the constructor wrote. The subgraph names its graph as "lib.Shared":
    // the include's name, a dot, then the graph's own name.
    oSession.Dir().Write("g.vexograph",
                         GraphText(GraphElement("Main", "", SubgraphElement("sub", "lib.Shared")) + GraphElement("Inner")));
    // The include pairs the session file with the name "lib", the prefix used in the subgraph
    // above.
    oSession.Dir().Write("s.vexosession", SessionText("S", {"sys.vexosystem", ""}, {"g.vexograph", ""},
                                                      {{"lib/l.vexosession", "lib"}}));
    // The constructor has already loaded the default files, so a second start is needed to read
    // these.
    oSession.Start();
    ASSERT_EQ(oSession.LoadResult(), ERR_NOERROR) << Text(oSession.LoadResult());
    const auto pSubgraph = oSession.Graph("Main")->GetSubgraphs()->Get(0);
    const auto pShared = pSubgraph->GetReferencedGraph();
    ASSERT_TRUE(pShared);
    // The graph itself knows nothing of the include: its own name has no "lib." in front.
    ASSERT_EQ(pShared->GetName(), "Shared");

    // Renamed in memory as an edit of the included file would; the rename
    // of a graph of this file then unlinks every reference.
    pShared->SetName("Shared2");
    ASSERT_EQ(oSession.Execute(std::make_shared<ce::iron::cRenameGraphCommand>(oSession.Graph("Inner"), "Inner2")),
              ERR_NOERROR);
    // The reference is written anew from the graph's current name, and the prefix has to be put
    // back: "lib." and "Shared2". The command named only Inner, so this subgraph changes purely
    // through the unlinking.
    EXPECT_EQ(pSubgraph->GetGraph(), "lib.Shared2");
    EXPECT_EQ(pSubgraph->GetReferencedGraph(), pShared);
}

TEST(MoveRenameCommandsTest, ARenameWithoutAReferenceManagerFailsWithItsPlace)
{
    cEditingSession oSession;
    ASSERT_EQ(oSession.LoadResult(), ERR_NOERROR) << Text(oSession.LoadResult());
    // Run outside the command manager: no preparation hands it its helpers.
    ce::iron::cRenameGraphCommand oRename(oSession.Graph("Main"), "Main2");
    // Execute is called on the command itself, so the failure comes back directly with the places
    // it was passed through.
    const tResult oResult = oRename.Execute();
    EXPECT_EQ(oResult, ERR_NOT_INITIALIZED);
    const std::string strText = Text(oResult);
    EXPECT_NE(strText.find("No reference manager to unlink with"), std::string::npos) << strText;
    // Two places are expected: the text names the header where the plain rename failed, and the
    // result's own file is the source of the graph rename that passed the error on.
    EXPECT_NE(strText.find("rename_command.h"), std::string::npos) << strText;
    // Has to stop the test on null, since the next line builds a std::string from the pointer.
    ASSERT_NE(oResult.GetFile(), nullptr);
    EXPECT_NE(std::string(oResult.GetFile()).find("rename_graph_command.cpp"), std::string::npos);
    // The session was not reached.
    EXPECT_EQ(oSession.Session()->GetActiveFilterGraph(), "Main");
}

TEST(MoveRenameCommandsTest, ASessionRepositoryWithoutASessionLeavesTheRenameAlone)
{
    cEditingSession oSession;
    ASSERT_EQ(oSession.LoadResult(), ERR_NOERROR) << Text(oSession.LoadResult());
    // Runs the normal graph rename, but with a session repository that has no session loaded.
    class cRenameWithoutSession final : public ce::iron::cRenameGraphCommand
    {
    public:
        using cRenameGraphCommand::cRenameGraphCommand;
        tResult Redo() override
        {
            // Set inside Redo because the command manager's preparation hands out the helpers
            // before the run and could replace a repository set when the command was made.
            SetSession(std::make_shared<cSessionModelRepository>());
            return cRenameGraphCommand::Redo();
        }
    };
    const cEditingSession::tTexts sBefore = oSession.Texts();
    EXPECT_EQ(oSession.Execute(std::make_shared<cRenameWithoutSession>(oSession.Graph("Main"), "Main2")),
              ERR_NOERROR);
    EXPECT_TRUE(oSession.Graph("Main2"));
    // Only the session text is compared, as the graph file does change with the new name. The real
    // session still names "Main", because the command never saw it.
    EXPECT_EQ(oSession.Texts().strSession, sBefore.strSession);
}
