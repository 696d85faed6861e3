// The create- and paste-connection commands through the command manager of
// the model start-up over real files: what each run adds, that undo and redo
// give the saved files of the first run again, that a command whose graph
// has gone succeeds and changes nothing, the names of pasted connections
// before and after the first run, and the names and descriptions.
#include "command_replay.h"
#include "model_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace vexo::model;
using namespace vexo::model::test;

namespace
{

// Both table tests below run these cases. A check runs after the first run and again after the
// redo, so it must hold for both and may only look at the state, not count calls.
const std::vector<tCommandCase>& CommandCases()
{
    static const std::vector<tCommandCase> vecCases = {
        {"create a connection in a filter graph",
         [](const cEditingSession& oSession)
         {
             // Runs from B back to A, so it differs in name and ends from the connection Main
             // already has.
             return std::make_shared<ce::ant::cCreateConnectionCommand>(
                 oSession.Graph("Main"), "back", "B", "out", "A", "in");
         },
         [](const cEditingSession& oSession)
         {
             const auto pConnections = oSession.Graph("Main")->GetConnections();
             ExpectOneConnection(pConnections, "back", {"B", "out", "A", "in"});
             // The one that was there and the new one.
             EXPECT_EQ(pConnections->Count(), 2u);
             ExpectOneConnection(pConnections, "A.out_B.in", {"A", "out", "B", "in"});
         },
         WithoutMain()},
        {"create a connection in a streaming graph",
         [](const cEditingSession& oSession)
         {
             return std::make_shared<ce::ant::cCreateConnectionCommand>(
                 oSession.StreamingGraph("Streaming"), "src.out_sink.in", "src", "out", "sink",
                 "in");
         },
         [](const cEditingSession& oSession)
         {
             const auto pConnections = oSession.StreamingGraph("Streaming")->GetConnections();
             ExpectOneConnection(pConnections, "src.out_sink.in", {"src", "out", "sink", "in"});
             EXPECT_EQ(pConnections->Count(), 1u);
             // Main keeps its single connection, so the command wrote to the streaming graph and
             // not to the filter graph beside it.
             EXPECT_EQ(oSession.Graph("Main")->GetConnections()->Count(), 1u);
         },
         WithoutStreaming()},
        {"paste a connection renamed before its first run",
         [](const cEditingSession& oSession)
         {
             // As built, the paste would be called A.out_B.in, like the connection already in
             // Main. With the two components swapped before the run the name must follow and
             // become B.out_A.in; the connectors stay out and in.
             auto pPaste = std::make_shared<ce::iron::cPasteConnectionCommand>(
                 oSession.Graph("Main"), "A", "out", "B", "in");
             pPaste->SetSourceComponentName("B");
             pPaste->SetDestinationComponentName("A");
             return pPaste;
         },
         [](const cEditingSession& oSession)
         {
             const auto pConnections = oSession.Graph("Main")->GetConnections();
             ExpectOneConnection(pConnections, "B.out_A.in", {"B", "out", "A", "in"});
             EXPECT_EQ(pConnections->Count(), 2u);
         },
         WithoutMain()},
        {"paste a connection with an empty connector",
         [](const cEditingSession& oSession)
         {
             // An empty connector is kept as an end, and its dot stays in the name: src, a dot,
             // nothing, then _sink.in.
             return std::make_shared<ce::iron::cPasteConnectionCommand>(
                 oSession.StreamingGraph("Streaming"), "src", "", "sink", "in");
         },
         [](const cEditingSession& oSession)
         {
             ExpectOneConnection(oSession.StreamingGraph("Streaming")->GetConnections(),
                                 "src._sink.in", {"src", "", "sink", "in"});
         },
         WithoutStreaming()},
    };
    return vecCases;
}

} // namespace

TEST(ConnectionCommandsTest, UndoAndRedoReplayTheFirstRunsFiles)
{
    // fnCheck also sees one connection of these names, not a second one beside it.
    for (const tCommandCase& sCase : CommandCases())
    {
        // A fatal assertion in the helper leaves only the helper, so the cases after a failed one
        // still run, each in a session of its own.
        ExpectReplayGivesTheFirstRunsFiles(sCase);
    }
}

TEST(ConnectionCommandsTest, AGoneGraphSucceedsAndChangesNothing)
{
    for (const tCommandCase& sCase : CommandCases())
    {
        // No wrapper is passed, so the helper calls the run itself.
        ExpectGoneTargetChangesNothing(sCase);
    }
}

TEST(ConnectionCommandsTest, ATargetThatIsNoGraphChangesNothing)
{
    cEditingSession oSession;
    ASSERT_EQ(oSession.LoadResult(), ERR_NOERROR) << Text(oSession.LoadResult());
    std::shared_ptr<IFilterModel> pFilter;
    ASSERT_TRUE(ant::cModelUtil::Find(*oSession.Graph("Main")->GetFilters(), pFilter, "A"));
    const cEditingSession::tTexts sBefore = oSession.Texts();
    // A filter is a model too, so the constructor accepts it. That it is no graph matters only
    // when the command runs, and the run must then succeed without an edit.
    EXPECT_EQ(oSession.Execute(std::make_shared<ce::ant::cCreateConnectionCommand>(
                  std::dynamic_pointer_cast<IModel>(pFilter), "x", "A", "out", "B", "in")),
              ERR_NOERROR);
    EXPECT_TRUE(oSession.Texts() == sBefore);
}

TEST(ConnectionCommandsTest, APastedConnectionIsNamedAfterItsEndsUntilItRan)
{
    cEditingSession oSession;
    ASSERT_EQ(oSession.LoadResult(), ERR_NOERROR) << Text(oSession.LoadResult());
    // One row changes at most one end; strName is the name expected after that change.
    struct tRename
    {
        std::string strWhat;
        std::function<void(ce::iron::cPasteConnectionCommand&)> fnRename;
        std::string strName;
    };
    const std::vector<tRename> vecRenames = {
        {"nothing", [](ce::iron::cPasteConnectionCommand&) {}, "A.out_B.in"},
        {"source component",
         [](ce::iron::cPasteConnectionCommand& o) { o.SetSourceComponentName("C"); }, "C.out_B.in"},
        {"source connector",
         [](ce::iron::cPasteConnectionCommand& o) { o.SetSourceConnectorName("o2"); }, "A.o2_B.in"},
        {"destination component",
         [](ce::iron::cPasteConnectionCommand& o) { o.SetDestinationComponentName("D"); },
         "A.out_D.in"},
        {"destination connector",
         [](ce::iron::cPasteConnectionCommand& o) { o.SetDestinationConnectorName(""); },
         "A.out_B."},
    };
    for (const tRename& sRename : vecRenames)
    {
        SCOPED_TRACE(sRename.strWhat);
        // A new command for each row, so the changes do not add up. These commands are never run,
        // which leaves Inner without their connections for the count at the end of the test.
        ce::iron::cPasteConnectionCommand oPaste(oSession.Graph("Inner"), "A", "out", "B", "in");
        sRename.fnRename(oPaste);
        EXPECT_EQ(oPaste.GetConnectionName(), sRename.strName);
        // The name must agree with the four getters as well as with the literal, so a setter that
        // changed only one of the two would be noticed.
        EXPECT_EQ(oPaste.GetConnectionName(), oPaste.GetSourceComponentName() + "." +
                                                  oPaste.GetSourceConnectorName() + "_" +
                                                  oPaste.GetDestinationComponentName() + "." +
                                                  oPaste.GetDestinationConnectorName());
    }
    EXPECT_EQ(ce::iron::cPasteConnectionCommand(oSession.Graph("Inner"), "A", "", "B", "in")
                  .GetConnectionName(),
              "A._B.in");
    // The two dots and the underscore stay even if each end is empty.
    EXPECT_EQ(ce::iron::cPasteConnectionCommand(oSession.Graph("Inner"), "", "", "", "")
                  .GetConnectionName(),
              "._.");

    // After the first run the names stay, for the replays too.
    const auto pPaste = std::make_shared<ce::iron::cPasteConnectionCommand>(oSession.Graph("Inner"),
                                                                            "A", "out", "B", "in");
    ASSERT_EQ(oSession.Execute(pPaste), ERR_NOERROR);
    // From here on the setters must have no effect. Otherwise the redo below would create
    // C.o2_D.i2 and the replay would no longer match the first run.
    pPaste->SetSourceComponentName("C");
    pPaste->SetSourceConnectorName("o2");
    pPaste->SetDestinationComponentName("D");
    pPaste->SetDestinationConnectorName("i2");
    EXPECT_EQ(pPaste->GetConnectionName(), "A.out_B.in");
    EXPECT_EQ(pPaste->GetSourceComponentName(), "A");
    EXPECT_EQ(pPaste->GetSourceConnectorName(), "out");
    EXPECT_EQ(pPaste->GetDestinationComponentName(), "B");
    EXPECT_EQ(pPaste->GetDestinationConnectorName(), "in");
    const auto& pManager = oSession.Init()->m_pCommandManager;
    ASSERT_EQ(pManager->Undo(1), ERR_NOERROR);
    ASSERT_EQ(pManager->Redo(1), ERR_NOERROR);
    ExpectOneConnection(oSession.Graph("Inner")->GetConnections(), "A.out_B.in",
                        {"A", "out", "B", "in"});
    // One connection after run, undo and redo: the undo took the first away and the redo did not
    // add a second beside it.
    EXPECT_EQ(oSession.Graph("Inner")->GetConnections()->Count(), 1u);
}

TEST(ConnectionCommandsTest, NamesAndDescriptions)
{
    cEditingSession oSession;
    ASSERT_EQ(oSession.LoadResult(), ERR_NOERROR) << Text(oSession.LoadResult());
    struct tCase
    {
        std::shared_ptr<command::ICommand> pCommand;
        std::string strDescription;
    };
    // The expected texts are built from the command name, the connection name in brackets and the
    // path of the graph. An empty name given to the create command stays empty, while the paste
    // command puts its name together from the ends.
    const std::vector<tCase> vecCases = {
        {std::make_shared<ce::ant::cCreateConnectionCommand>(oSession.Graph("Main"), "A.out_B.in",
                                                             "A", "out", "B", "in"),
         "CreateConnection (A.out_B.in) F/graphs/Main"},
        {std::make_shared<ce::ant::cCreateConnectionCommand>(oSession.Graph("Main"), "", "A", "out",
                                                             "B", "in"),
         "CreateConnection () F/graphs/Main"},
        {std::make_shared<ce::iron::cPasteConnectionCommand>(oSession.StreamingGraph("Streaming"),
                                                             "src", "", "sink", "in"),
         "CreateConnection (src._sink.in) F/streaming_graphs/Streaming"},
    };
    for (const tCase& sCase : vecCases)
    {
        // The paste command reports the same name as the create command, so only the description
        // tells which connection is meant.
        EXPECT_EQ(sCase.pCommand->GetName(), "CreateConnection");
        EXPECT_EQ(sCase.pCommand->GetDescription(), sCase.strDescription);
        EXPECT_EQ(sCase.pCommand->GetObjectName(), "CreateConnection");
    }
}

TEST(ConnectionCommandsTest, AConstructorWithoutAGraphThrows)
{
    // A missing graph is refused at construction by throwing a tResult. This differs from a graph
    // that goes away later, for which the run reports success.
    EXPECT_THROW(ce::ant::cCreateConnectionCommand(nullptr, "x", "A", "out", "B", "in"), tResult);
    EXPECT_THROW(ce::iron::cPasteConnectionCommand(nullptr, "A", "out", "B", "in"), tResult);
}

TEST(ConnectionCommandsTest, TheNewConnectionIsLinkedToItsComponents)
{
    cEditingSession oSession;
    ASSERT_EQ(oSession.LoadResult(), ERR_NOERROR) << Text(oSession.LoadResult());
    // The command gets its ends as names only; the checks below show that the new connection leads
    // to the filter objects themselves.
    ASSERT_EQ(oSession.Execute(std::make_shared<ce::ant::cCreateConnectionCommand>(
                  oSession.Graph("Main"), "back", "B", "out", "A", "in")),
              ERR_NOERROR);
    const auto vecFound = Named(oSession.Graph("Main")->GetConnections(), "back");
    // Fatal, because front() on an empty vector is undefined.
    ASSERT_EQ(vecFound.size(), 1u);
    std::shared_ptr<IFilterModel> pA;
    std::shared_ptr<IFilterModel> pB;
    ASSERT_TRUE(ant::cModelUtil::Find(*oSession.Graph("Main")->GetFilters(), pA, "A"));
    ASSERT_TRUE(ant::cModelUtil::Find(*oSession.Graph("Main")->GetFilters(), pB, "B"));
    // Both sides are cast to IModel so that pointers of one type are compared: it must be the same
    // object, not just one of the same name. As the connection runs from B to A, swapped ends
    // would fail here.
    EXPECT_EQ(std::dynamic_pointer_cast<IModel>(vecFound.front()->GetSourceComponent()),
              std::dynamic_pointer_cast<IModel>(pB));
    EXPECT_EQ(std::dynamic_pointer_cast<IModel>(vecFound.front()->GetTargetComponent()),
              std::dynamic_pointer_cast<IModel>(pA));
}
