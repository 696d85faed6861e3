// The auto-connection command as an editing front end runs it: in a
// transaction of the command manager of the model start-up, over real
// files, with editor settings that do or do not ask for inserted
// components. What each run adds, that one undo takes the whole insertion
// back and redo gives the first run's files again, that a gone graph
// changes nothing, the sub-commands of one insertion in order, the names of
// inserted elements and the plain-connection cases.
#include "command_replay.h"
#include "model_checks.h"

#include <vexoxmlbinding/vexoxsdgraph/model/graph_model_helper.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace vexo::model;
using namespace vexo::model::test;
using vexo::model::ce::hollow::cCreateAutoConnectionCommand;

namespace
{

const char* const g_strStreamClass = "default_sample_stream.streaming.vexo.cid";
const char* const g_strProxyClass = "default_binding_proxy.streaming.vexo.cid";

/// The one element named @p strName of @p pList, of the class @p strClassId.
template <typename T>
std::shared_ptr<T> ExpectInserted(const std::shared_ptr<ant::IEventObjectList<T>>& pList,
                                  const std::string& strName, const std::string& strClassId)
{
    const auto vecFound = Named(pList, strName);
    EXPECT_EQ(vecFound.size(), 1u) << strName;
    EXPECT_EQ(pList->Count(), 1u);
    if (vecFound.size() != 1u)
    {
        return nullptr;
    }
    EXPECT_EQ(vecFound.front()->GetClassId(), strClassId);
    return vecFound.front();
}

/// The layout set linked to @p pElement sits at (@p f64X, @p f64Y).
void ExpectPlacedAt(const std::shared_ptr<IContainsLayoutModel>& pElement, double f64X, double f64Y)
{
    ASSERT_TRUE(pElement);
    const auto pSet = pElement->GetLayoutProperties();
    ASSERT_TRUE(pSet);
    ASSERT_TRUE(pSet->GetBoundary());
    EXPECT_EQ(pSet->GetBoundary()->GetX(), f64X);
    EXPECT_EQ(pSet->GetBoundary()->GetY(), f64Y);
}

/// A filter-graph command of "Main" from @p sEnds at (30, 40), auto-add as given.
std::function<std::shared_ptr<command::ICommand>(const cEditingSession&)> Connect(const tEnds& sEnds,
                                                                                bool bAutoAdd,
                                                                                bool bStreaming = false)
{
    return [sEnds, bAutoAdd, bStreaming](const cEditingSession& oSession)
    {
        oSession.SetAutoAddComponents(bAutoAdd);
        std::shared_ptr<IModel> pGraph;
        if (bStreaming)
        {
            pGraph = oSession.StreamingGraph("Streaming");
        }
        else
        {
            pGraph = oSession.Graph("Main");
        }
        return std::make_shared<cCreateAutoConnectionCommand>(pGraph, sEnds.strSource, sEnds.strSourceConnector,
                                                              sEnds.strDestination, sEnds.strDestinationConnector,
                                                              30, 40);
    };
}

/// Nothing inserted into "Main": no sample stream, no binding proxy.
void ExpectNothingInserted(const cEditingSession& oSession)
{
    EXPECT_EQ(oSession.Graph("Main")->GetSampleStreams()->Count(), 0u);
    EXPECT_EQ(oSession.Graph("Main")->GetBindingProxys()->Count(), 0u);
}

const std::vector<tCommandCase>& CommandCases()
{
    static const std::vector<tCommandCase> vecCases = {
        {"auto-add off: one plain connection", Connect({"P", "out", "Q", "in"}, false),
         [](const cEditingSession& oSession)
         {
             const auto pConnections = oSession.Graph("Main")->GetConnections();
             ExpectOneConnection(pConnections, "P.out_Q.in", {"P", "out", "Q", "in"});
             EXPECT_EQ(pConnections->Count(), 2u);
             ExpectNothingInserted(oSession);
         },
         WithoutMain()},
        {"auto-add on, data pins: a sample stream between them", Connect({"P", "out", "Q", "in"}, true),
         [](const cEditingSession& oSession)
         {
             const auto pMain = oSession.Graph("Main");
             const auto pStream = ExpectInserted(pMain->GetSampleStreams(), "P.out", g_strStreamClass);
             ExpectPlacedAt(pStream, 30, 40);
             const auto pConnections = pMain->GetConnections();
             ExpectOneConnection(pConnections, "P.out_P.out.", {"P", "out", "P.out", ""});
             ExpectOneConnection(pConnections, "P.out._Q.in", {"P.out", "", "Q", "in"});
             EXPECT_EQ(pConnections->Count(), 3u);
             EXPECT_EQ(pMain->GetBindingProxys()->Count(), 0u);
         },
         WithoutMain()},
        {"auto-add on, binding objects: a binding proxy between them", Connect({"P", "srv", "Q", "cli"}, true),
         [](const cEditingSession& oSession)
         {
             const auto pMain = oSession.Graph("Main");
             const auto pProxy = ExpectInserted(pMain->GetBindingProxys(), "P.srv", g_strProxyClass);
             ExpectPlacedAt(pProxy, 30, 40);
             ExpectOneConnection(pMain->GetConnections(), "P.srv_P.srv.", {"P", "srv", "P.srv", ""});
             ExpectOneConnection(pMain->GetConnections(), "P.srv._Q.cli", {"P.srv", "", "Q", "cli"});
             EXPECT_EQ(pMain->GetSampleStreams()->Count(), 0u);
         },
         WithoutMain()},
        {"auto-add on, filter to interface output port: a binding proxy", Connect({"P", "srv", "iout", ""}, true),
         [](const cEditingSession& oSession)
         {
             const auto pMain = oSession.Graph("Main");
             ExpectInserted(pMain->GetBindingProxys(), "P.srv", g_strProxyClass);
             ExpectOneConnection(pMain->GetConnections(), "P.srv_P.srv.", {"P", "srv", "P.srv", ""});
             ExpectOneConnection(pMain->GetConnections(), "P.srv._iout.", {"P.srv", "", "iout", ""});
         },
         WithoutMain()},
        {"auto-add on, no source connector: named after the destination connector",
         Connect({"din", "", "Q", "in"}, true),
         [](const cEditingSession& oSession)
         {
             const auto pMain = oSession.Graph("Main");
             ExpectInserted(pMain->GetSampleStreams(), "din.in", g_strStreamClass);
             ExpectOneConnection(pMain->GetConnections(), "din._din.in.", {"din", "", "din.in", ""});
             ExpectOneConnection(pMain->GetConnections(), "din.in._Q.in", {"din.in", "", "Q", "in"});
         },
         WithoutMain()},
        {"auto-add on, no connectors: named after the destination component",
         Connect({"din", "", "dout", ""}, true),
         [](const cEditingSession& oSession)
         {
             const auto pMain = oSession.Graph("Main");
             ExpectInserted(pMain->GetSampleStreams(), "din.dout", g_strStreamClass);
             ExpectOneConnection(pMain->GetConnections(), "din._din.dout.", {"din", "", "din.dout", ""});
             ExpectOneConnection(pMain->GetConnections(), "din.dout._dout.", {"din.dout", "", "dout", ""});
         },
         WithoutMain()},
        {"auto-add on, an unknown component: one plain connection", Connect({"P", "out", "nobody", "in"}, true),
         [](const cEditingSession& oSession)
         {
             ExpectOneConnection(oSession.Graph("Main")->GetConnections(), "P.out_nobody.in",
                              {"P", "out", "nobody", "in"});
             ExpectNothingInserted(oSession);
         },
         WithoutMain()},
        {"auto-add on, a pair no scenario accepts: one plain connection", Connect({"P", "out", "Q", "cli"}, true),
         [](const cEditingSession& oSession)
         {
             ExpectOneConnection(oSession.Graph("Main")->GetConnections(), "P.out_Q.cli", {"P", "out", "Q", "cli"});
             ExpectNothingInserted(oSession);
         },
         WithoutMain()},
        {"auto-add on, streaming services: a sample stream in the streaming graph",
         Connect({"src", "out", "sink", "in"}, true, true),
         [](const cEditingSession& oSession)
         {
             const auto pStreaming = oSession.StreamingGraph("Streaming");
             const auto pStream = ExpectInserted(pStreaming->GetSampleStreams(), "src.out", g_strStreamClass);
             ExpectPlacedAt(pStream, 30, 40);
             ExpectOneConnection(pStreaming->GetConnections(), "src.out_src.out.", {"src", "out", "src.out", ""});
             ExpectOneConnection(pStreaming->GetConnections(), "src.out._sink.in", {"src.out", "", "sink", "in"});
             EXPECT_EQ(pStreaming->GetConnections()->Count(), 2u);
             ExpectNothingInserted(oSession);
         },
         WithoutStreaming()},
    };
    return vecCases;
}

/// The commands the last transaction recorded.
std::vector<std::shared_ptr<command::ICommand>> Recorded(const cEditingSession& oSession)
{
    const auto pDone = oSession.Init()->m_pCommandManager->GetDoneCommands();
    const auto pList =
        pDone->Count() > 0 ? std::dynamic_pointer_cast<command::cModelCommandList>(pDone->Get(pDone->Count() - 1))
                           : nullptr;
    return pList ? pList->GetCommands() : std::vector<std::shared_ptr<command::ICommand>>();
}

std::vector<std::string> RecordedDescriptions(const cEditingSession& oSession)
{
    std::vector<std::string> vecDescriptions;
    for (const auto& pCommand : Recorded(oSession))
    {
        vecDescriptions.push_back(pCommand->GetDescription());
    }
    return vecDescriptions;
}

/// The classes the recorded add and registration commands name, in order.
std::vector<std::string> RecordedClasses(const cEditingSession& oSession)
{
    std::vector<std::string> vecClasses;
    for (const auto& pCommand : Recorded(oSession))
    {
        if (const auto pStream =
                std::dynamic_pointer_cast<ce::ant::cAddWithClassIdCommand<ISampleStreamModel>>(pCommand))
        {
            vecClasses.push_back(pStream->GetClassId());
        }
        else if (const auto pProxy =
                     std::dynamic_pointer_cast<ce::ant::cAddWithClassIdCommand<IBindingProxyModel>>(pCommand))
        {
            vecClasses.push_back(pProxy->GetClassId());
        }
        else if (const auto pRegister = std::dynamic_pointer_cast<ce::ant::cRegisterPlugin>(pCommand))
        {
            vecClasses.push_back(pRegister->GetClassId());
        }
    }
    return vecClasses;
}

} // namespace

TEST(AutoConnectionCommandTest, OneUndoTakesItBackAndRedoReplaysTheFirstRunsFiles)
{
    for (const tCommandCase& sCase : CommandCases())
    {
        ExpectReplayGivesTheFirstRunsFiles(sCase);
    }
}

TEST(AutoConnectionCommandTest, AGoneGraphSucceedsAndChangesNothing)
{
    for (const tCommandCase& sCase : CommandCases())
    {
        ExpectGoneTargetChangesNothing(sCase);
    }
}

TEST(AutoConnectionCommandTest, TheTransactionHoldsTheSubCommandsInOrder)
{
    struct tCase
    {
        std::string strWhat;
        tEnds sEnds;
        bool bAutoAdd;
        bool bStreaming;
        std::vector<std::string> vecDescriptions;
        /// The class of the inserted element, which is also registered.
        std::string strClass;
    };
    const std::string strMain = "F/graphs/Main";
    const std::string strStreaming = "F/streaming_graphs/Streaming";
    const std::string strLayouts = "LayoutFile/layout_packages/default/layout_sets/";
    const std::vector<tCase> vecCases = {
        {"sample stream",
         {"P", "out", "Q", "in"},
         true,
         false,
         {"AutoCreateConnection", "Add P.out " + strMain + "/sample_streams",
          "Move () " + strLayouts + "graphs/Main/sample_streams/P.out", "Autofill Plugins () ",
          "CreateConnection (P.out_P.out.) " + strMain, "CreateConnection (P.out._Q.in) " + strMain},
         g_strStreamClass},
        {"binding proxy",
         {"P", "srv", "iout", ""},
         true,
         false,
         {"AutoCreateConnection", "Add P.srv " + strMain + "/binding_proxys",
          "Move () " + strLayouts + "graphs/Main/binding_proxys/P.srv", "Autofill Plugins () ",
          "CreateConnection (P.srv_P.srv.) " + strMain, "CreateConnection (P.srv._iout.) " + strMain},
         g_strProxyClass},
        {"streaming graph",
         {"src", "out", "sink", "in"},
         true,
         true,
         {"AutoCreateConnection", "Add src.out " + strStreaming + "/sample_streams",
          "Move () " + strLayouts + "streaming_graphs/Streaming/sample_streams/src.out", "Autofill Plugins () ",
          "CreateConnection (src.out_src.out.) " + strStreaming,
          "CreateConnection (src.out._sink.in) " + strStreaming},
         g_strStreamClass},
        {"auto-add off", {"P", "out", "Q", "in"}, false, false,
         {"AutoCreateConnection", "CreateConnection (P.out_Q.in) " + strMain}, ""},
        {"unknown component", {"nobody", "out", "Q", "in"}, true, false,
         {"AutoCreateConnection", "CreateConnection (nobody.out_Q.in) " + strMain}, ""},
        {"kinds that do not match", {"P", "srv", "Q", "in"}, true, false,
         {"AutoCreateConnection", "CreateConnection (P.srv_Q.in) " + strMain}, ""},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strWhat);
        cEditingSession oSession;
        ASSERT_EQ(oSession.LoadResult(), ERR_NOERROR) << Text(oSession.LoadResult());
        const auto pCommand = Connect(sCase.sEnds, sCase.bAutoAdd, sCase.bStreaming)(oSession);
        ASSERT_EQ(oSession.Execute(pCommand), ERR_NOERROR);
        EXPECT_EQ(RecordedDescriptions(oSession), sCase.vecDescriptions);
        // The add command and the registration name the same class.
        EXPECT_EQ(RecordedClasses(oSession),
                  sCase.strClass.empty() ? std::vector<std::string>() : std::vector<std::string>(2, sCase.strClass));
        EXPECT_EQ(oSession.Init()->m_pCommandManager->GetDoneCommands()->Count(), 1u);
    }
}

TEST(AutoConnectionCommandTest, TheSettingsAreReadWhenTheyAreHandedIn)
{
    cEditingSession oSession;
    ASSERT_EQ(oSession.LoadResult(), ERR_NOERROR) << Text(oSession.LoadResult());
    cCreateAutoConnectionCommand oCommand(oSession.Graph("Main"), "P", "out", "Q", "in", 0, 0);
    EXPECT_FALSE(oCommand.GetAutoAdd());
    auto pSettings = oSession.Init()->m_pSettingsRepository;
    // A repository without a loaded file.
    oCommand.SetSettingsRepository(pSettings);
    EXPECT_FALSE(oCommand.GetAutoAdd());
    oSession.SetAutoAddComponents(true);
    EXPECT_FALSE(oCommand.GetAutoAdd());
    oCommand.SetSettingsRepository(pSettings);
    EXPECT_TRUE(oCommand.GetAutoAdd());
    oSession.SetAutoAddComponents(false);
    oCommand.SetSettingsRepository(pSettings);
    EXPECT_FALSE(oCommand.GetAutoAdd());
    std::shared_ptr<cesettings::cCesettingsModelRepository> pNone;
    oSession.SetAutoAddComponents(true);
    oCommand.SetSettingsRepository(pNone);
    EXPECT_FALSE(oCommand.GetAutoAdd());
}

TEST(AutoConnectionCommandTest, ASecondConnectionFromAPinFansOutFromTheInsertedElement)
{
    struct tCase
    {
        std::string strName;
        tEnds sFirst;
        tEnds sSecond;
        std::string strElement;
    };
    const std::vector<tCase> vecCases = {
        {"sample stream", {"P", "out", "Q", "in"}, {"P", "out", "R", "in"}, "P.out"},
        {"binding proxy", {"P", "srv", "Q", "cli"}, {"P", "srv", "R", "cli"}, "P.srv"},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strName);
        cEditingSession oSession;
        ASSERT_EQ(oSession.LoadResult(), ERR_NOERROR) << Text(oSession.LoadResult());
        // A second reader R like Q, beside it in "Main".
        std::string strGraph;
        {
            std::ifstream oFile(oSession.Dir().File("g.vexograph"), std::ios::binary);
            std::ostringstream oText;
            oText << oFile.rdbuf();
            strGraph = oText.str();
        }
        const std::string strQ = "<filter><name>Q</name>";
        ASSERT_NE(strGraph.find(strQ), std::string::npos);
        strGraph.insert(strGraph.find(strQ),
                        "<filter><name>R</name><class_id>demo.filter.vexo.cid</class_id><input_pins>" +
                            cEditingSession::Pins({"in"}) +
                            "</input_pins><output_pins/><runners/><init_priority>0</init_priority>"
                            "<binding_clients>" +
                            cEditingSession::Pins({"cli"}) + "</binding_clients></filter>");
        oSession.Dir().Write("g.vexograph", strGraph);
        ASSERT_EQ(oSession.Init()->m_pCommandManager->Load(""), ERR_NOERROR);
        const tResult oFirst = oSession.Execute(Connect(sCase.sFirst, true)(oSession));
        ASSERT_EQ(oFirst, ERR_NOERROR) << Text(oFirst);
        const tResult oSecond = oSession.Execute(Connect(sCase.sSecond, true)(oSession));
        EXPECT_EQ(oSecond, ERR_NOERROR) << Text(oSecond);
        const auto pMain = oSession.Graph("Main");
        const std::size_t nStreams = pMain->GetSampleStreams()->Count() + pMain->GetBindingProxys()->Count();
        EXPECT_EQ(nStreams, 1u);
        const auto pConnections = pMain->GetConnections();
        const std::string strElement = sCase.strElement;
        ExpectOneConnection(pConnections, strElement + "_" + strElement + ".",
                            {sCase.sFirst.strSource, sCase.sFirst.strSourceConnector, strElement, ""});
        ExpectOneConnection(pConnections, strElement + "._" + sCase.sFirst.strDestination + "." +
                                              sCase.sFirst.strDestinationConnector,
                            {strElement, "", sCase.sFirst.strDestination, sCase.sFirst.strDestinationConnector});
        ExpectOneConnection(pConnections, strElement + "._" + sCase.sSecond.strDestination + "." +
                                              sCase.sSecond.strDestinationConnector,
                            {strElement, "", sCase.sSecond.strDestination, sCase.sSecond.strDestinationConnector});
        // A.out_B.in of the file and the three made here.
        EXPECT_EQ(pConnections->Count(), 4u);
    }
}

TEST(AutoConnectionCommandTest, TheInsertedElementIsNamedAfterTheEnds)
{
    struct tCase
    {
        tEnds sEnds;
        std::string strName;
    };
    const std::vector<tCase> vecCases = {
        {{"A", "out", "B", "in"}, "A.out"},
        {{"A", "", "B", "in"}, "A.in"},
        {{"A", "", "B", ""}, "A.B"},
        {{"A", "out", "B", ""}, "A.out"},
        {{"", "", "", ""}, "."},
    };
    std::weak_ptr<IModel> pNoGraph;
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strName);
        const cCreateAutoConnectionCommand oCommand(pNoGraph, sCase.sEnds.strSource, sCase.sEnds.strSourceConnector,
                                                    sCase.sEnds.strDestination,
                                                    sCase.sEnds.strDestinationConnector, 0, 0);
        EXPECT_EQ(oCommand.GetComponentName(), sCase.strName);
    }
}

TEST(AutoConnectionCommandTest, ASubCommandThatCannotRunFailsTheCommand)
{
    // A transaction that may only disconnect takes no command.
    cEditingSession oSession;
    ASSERT_EQ(oSession.LoadResult(), ERR_NOERROR) << Text(oSession.LoadResult());
    oSession.SetAutoAddComponents(true);
    const cEditingSession::tTexts sBefore = oSession.Texts();
    auto pCommand = std::make_shared<cCreateAutoConnectionCommand>(oSession.Graph("Main"), "P", "out", "Q", "in", 0, 0);
    {
        const auto pTransaction = oSession.Init()->m_pCommandManager->BeginTransaction(cEditingSession::Options(),
                                                                                     true, false, false);
        ASSERT_TRUE(pTransaction);
        const tResult oResult = pCommand->CreateCommandsAndExecute(*pTransaction);
        EXPECT_EQ(oResult, ERR_INVALID_STATE);
        EXPECT_TRUE(Contains(Text(oResult), "OnlyDisconnect"));
    }
    EXPECT_TRUE(oSession.Texts() == sBefore);
}

TEST(AutoConnectionCommandTest, AGraphThatIsNeitherKindChangesNothing)
{
    cEditingSession oSession;
    ASSERT_EQ(oSession.LoadResult(), ERR_NOERROR) << Text(oSession.LoadResult());
    oSession.SetAutoAddComponents(true);
    std::shared_ptr<IFilterModel> pFilter;
    ASSERT_TRUE(ant::cModelUtil::Find(*oSession.Graph("Main")->GetFilters(), pFilter, "P"));
    const cEditingSession::tTexts sBefore = oSession.Texts();
    EXPECT_EQ(oSession.Execute(std::make_shared<cCreateAutoConnectionCommand>(
                  std::dynamic_pointer_cast<IModel>(pFilter), "P", "out", "Q", "in", 0, 0)),
              ERR_NOERROR);
    EXPECT_TRUE(oSession.Texts() == sBefore);
    EXPECT_EQ(RecordedDescriptions(oSession), std::vector<std::string>{"AutoCreateConnection"});
}

TEST(AutoConnectionCommandStandaloneTest, AGraphOutsideARepositoryFailsWithTheReason)
{
    // The connection cannot be made for a graph that no repository holds.
    cEditingSession oSession;
    ASSERT_EQ(oSession.LoadResult(), ERR_NOERROR) << Text(oSession.LoadResult());
    vexo::xsd::graph::Graph oData = cGraphModelHelper::CreateEmptyDataObject();
    const auto pLoose = std::make_shared<cGraphModel>(&oData);
    const cEditingSession::tTexts sBefore = oSession.Texts();
    const tResult oResult = oSession.Execute(
        std::make_shared<cCreateAutoConnectionCommand>(pLoose, "P", "out", "Q", "in", 0, 0));
    EXPECT_EQ(oResult, ERR_INVALID_STATE);
    EXPECT_TRUE(Contains(Text(oResult), "Model not connected to repository")) << Text(oResult);
    EXPECT_TRUE(oSession.Texts() == sBefore);
    EXPECT_EQ(pLoose->GetConnections()->Count(), 0u);
}
