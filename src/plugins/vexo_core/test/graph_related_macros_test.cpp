// The file macros of a graph model's files: session and system through the
// session model linked to the graph file, the graph file through the
// graph's repository; the two failures and what each leaves set. Real
// files in a directory of their own; each case in a process of its own.
#include <vexocore/graph_related_macros.h>

#include <vexocore/cached_macro_resolver.h>

#include "config_test_support.h"
#include "graph_test_support.h"
#include "own_process.h"
#include "support/thrown_result.h"

#include <vexoxmlbinding/vexoxsdgraph/model/graph_file_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/modelrepository_graph_model.h>
#include <vexoxmlbinding/vexoxsdsession/model/modelrepository_session_model.h>
#include <vexoxmlbinding/vexoxsdsystem/model/modelrepository_system_model.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace test = vexo::model::test;
using vexo::model::cGraphFileModel;
using vexo::model::cGraphModelRepository;
using vexo::model::cSessionModelRepository;
using vexo::model::cSystemModelRepository;
using vexo::model::IGraphFileModel;
using vexo::model::IGraphModel;
using vexo::model::ISessionModel;
using vexo::model::IStreamingGraphModel;
using vexo::services::ant::cCachedMacroResolver;
using vexo::services::ant::get_session_and_system_urls;
using vexo::services::ant::set_graph_related_macros;
using vexo::services::ant::set_macro;
using vexo_mediadescription_test::thrown_by;
using vexo_test::run_in_own_process;

namespace
{

// The order of the nine macros is the order of the fields in each expected string: session,
// system, graph, and in each group directory, file name, name without extension. The bars keep the
// fields apart, so an emptied macro shows as two bars in a row and cannot be mistaken for its
// neighbour.
const char* const s_strAllMacros =
    "$(VEXO_SESSION_DIR)|$(VEXO_SESSION_FILE_NAME)|$(VEXO_SESSION_FILE_NAME_NOEXT)|"
    "$(VEXO_SYSTEM_DIR)|$(VEXO_SYSTEM_FILE_NAME)|$(VEXO_SYSTEM_FILE_NAME_NOEXT)|"
    "$(VEXO_GRAPH_DIR)|$(VEXO_GRAPH_FILE_NAME)|$(VEXO_GRAPH_FILE_NAME_NOEXT)";

std::string AllMacros()
{
    return cCachedMacroResolver::ResolveMacros(s_strAllMacros).GetPtr();
}

/// Every file macro set to "old".
void SetOldMacros()
{
    // Builds the nine names of s_strAllMacros from group and suffix, such as "VEXO_" + "SESSION" +
    // "_" + "DIR". The marker "old" lets a test tell a macro that was left alone ("old") from one
    // that was set to empty (""). A macro added to one list has to be added to the other.
    for (const char* strGroup : {"SESSION", "SYSTEM", "GRAPH"})
    {
        const std::string strPrefix = std::string("VEXO_") + strGroup + "_";
        for (const char* strMacro : {"DIR", "FILE_NAME", "FILE_NAME_NOEXT"})
        {
            set_macro((strPrefix + strMacro).c_str(), "old");
        }
    }
}

// One filter graph named FG and one streaming graph. The name turns up again in the error text
// that the repository test expects.
std::string GraphFileText()
{
    return test::GraphDocument(
        test::GraphFileBody(test::GraphElement("<name>FG</name>" + test::GraphLists()),
                            test::StreamingGraphElement(test::StreamingGraphMembers())));
}

/// The first model of @p oList, or empty.
template <typename Model>
std::shared_ptr<Model> First(vexo::model::ant::IEventObjectList<Model>& oList)
{
    std::shared_ptr<Model> pFirst;
    oList.ForEach(
        [&pFirst](std::shared_ptr<Model>& pModel) -> tResult
        {
            // The callback reports success for each element, so the walk goes on after the first
            // one; this check keeps later elements from replacing it. An empty list leaves the
            // pointer null.
            if (!pFirst)
            {
                pFirst = pModel;
            }
            return ERR_NOERROR;
        });
    return pFirst;
}

/// A session, a system and a graph file, each loaded by its repository.
struct tLoadedSession
{
    // Writes the three files before loading them, but makes no links between the models: tests
    // that need them call Link() or set them singly. The checks are EXPECT because a fatal ASSERT
    // returns from its function, which GoogleTest does not support in a constructor.
    tLoadedSession()
    {
        test::InitXml();
        test::WriteFile(oDirectory.File("s.vexosession"), test::SessionText(test::SessionBody()));
        test::WriteFile(oDirectory.File("y.vexosystem"), test::SystemDocument(test::SystemBody()));
        test::WriteFile(oDirectory.File("g.vexograph"), GraphFileText());
        EXPECT_TRUE(pSession->Load(oDirectory.File("s.vexosession"), false).IsOk());
        EXPECT_TRUE(pSystem->Load(oDirectory.File("y.vexosystem"), true).IsOk());
        EXPECT_TRUE(pGraph->Load(oDirectory.File("g.vexograph"), true).IsOk());
    }

    // The cast yields null if the repository holds no graph file model, so FilterGraph(),
    // StreamingGraph() and Link() rely on the load in the constructor having succeeded.
    std::shared_ptr<IGraphFileModel> GraphFile() const
    {
        return std::dynamic_pointer_cast<IGraphFileModel>(pGraph->GetModel());
    }

    std::shared_ptr<IGraphModel> FilterGraph() const { return First(*GraphFile()->GetGraphs()); }

    std::shared_ptr<IStreamingGraphModel> StreamingGraph() const
    {
        return First(*GraphFile()->GetStreamingGraphs());
    }

    /// The graph file points at the session, the session at the system.
    void Link() const
    {
        const std::shared_ptr<ISessionModel> pSessionModel =
            std::dynamic_pointer_cast<ISessionModel>(pSession->GetModel());
        // A failure here leaves Link() only; the calling test runs on with the models unlinked.
        ASSERT_TRUE(pSessionModel);
        pSessionModel->SetSystemModel(pSystem->GetModel());
        GraphFile()->SetSessionModel(pSessionModel);
    }

    // File("") gives the directory with its trailing separator. The last character is cut off,
    // "/d/" becoming "/d", because the directory macros are expected without it.
    std::string Dir() const
    {
        return oDirectory.File("").substr(0, oDirectory.File("").size() - 1);
    }

    // Declared ahead of the repositories, so it exists before them and is destroyed after them.
    test::cTempDir oDirectory;
    std::shared_ptr<cSessionModelRepository> pSession = std::make_shared<cSessionModelRepository>();
    std::shared_ptr<cSystemModelRepository> pSystem = std::make_shared<cSystemModelRepository>();
    std::shared_ptr<cGraphModelRepository> pGraph = std::make_shared<cGraphModelRepository>();
};

TEST(GraphRelatedMacrosTest, SessionSystemAndGraphFilesOfBothGraphKinds)
{
    run_in_own_process(
        []
        {
            tLoadedSession oSession;
            oSession.Link();
            const std::string strDir = oSession.Dir();
            // With "/d" as directory this reads
            // "/d|s.vexosession|s|/d|y.vexosystem|y|/d|g.vexograph|g".
            const std::string strExpected = strDir + "|s.vexosession|s|" + strDir +
                                            "|y.vexosystem|y|" + strDir + "|g.vexograph|g";

            ASSERT_TRUE(oSession.FilterGraph());
            const auto oUrls = get_session_and_system_urls(*oSession.FilterGraph());
            EXPECT_EQ(strDir + "/s.vexosession", std::string(oUrls.first.GetPtr()));
            EXPECT_EQ(strDir + "/y.vexosystem", std::string(oUrls.second.GetPtr()));

            SetOldMacros();
            set_graph_related_macros(*oSession.FilterGraph());
            EXPECT_EQ(strExpected, AllMacros());

            ASSERT_TRUE(oSession.StreamingGraph());
            // Set back to "old" so that the second comparison cannot pass on values left by the
            // filter graph's call.
            SetOldMacros();
            set_graph_related_macros(*oSession.StreamingGraph());
            EXPECT_EQ(strExpected, AllMacros());
        });
}

TEST(GraphRelatedMacrosTest, MissingLinksLeaveTheirMacrosEmpty)
{
    run_in_own_process(
        []
        {
            tLoadedSession oSession;
            const std::string strGraphMacros = oSession.Dir() + "|g.vexograph|g";

            // No session model: session and system empty, the graph file set.
            SetOldMacros();
            set_graph_related_macros(*oSession.FilterGraph());
            // Six empty fields, each followed by its bar, come before the three graph fields. A
            // macro that was merely skipped would show "old" here.
            EXPECT_EQ("||||||" + strGraphMacros, AllMacros());

            // A session without a system model.
            const std::shared_ptr<ISessionModel> pSessionModel =
                std::dynamic_pointer_cast<ISessionModel>(oSession.pSession->GetModel());
            oSession.GraphFile()->SetSessionModel(pSessionModel);
            SetOldMacros();
            set_graph_related_macros(*oSession.FilterGraph());
            // Of the four bars after "s", the first ends the session's last field and the other
            // three end the empty system fields.
            EXPECT_EQ(oSession.Dir() + "|s.vexosession|s||||" + strGraphMacros, AllMacros());
        });
}

TEST(GraphRelatedMacrosTest, GraphOutsideAGraphFileThrowsBeforeAnyMacroChanges)
{
    run_in_own_process(
        []
        {
            test::InitXml();
            const auto pDocument = test::ParseGraphText(GraphFileText());
            // The model is built straight on the XML element, with no graph file model around it.
            // It gets a raw pointer into pDocument, which therefore has to outlive it.
            vexo::model::cGraphModel oGraph(&pDocument->getGraphs().getGraph().front());
            SetOldMacros();
            // Both calls run while the list is built, before the loop body starts, so the macro
            // check after the loop covers the two of them.
            for (const tResult& oResult :
                 {thrown_by([&oGraph] { get_session_and_system_urls<IGraphModel>(oGraph); }),
                  thrown_by([&oGraph] { set_graph_related_macros<IGraphModel>(oGraph); })})
            {
                EXPECT_EQ(ERR_UNEXPECTED.error_code, oResult.GetErrorCode().value);
                EXPECT_STREQ("Unable to aquire graph file model", oResult.GetDescription());
                EXPECT_STREQ("src/plugins/vexo_core/session", oResult.GetFile());
                // Expected for set_graph_related_macros too: it fails inside the URL lookup, which
                // it makes before touching a macro.
                EXPECT_STREQ("get_session_and_system_urls", oResult.GetFunction());
            }
            EXPECT_EQ("old|old|old|old|old|old|old|old|old", AllMacros());
        });
}

TEST(GraphRelatedMacrosTest, GraphWithoutRepositoryThrowsAfterTheSessionMacros)
{
    run_in_own_process(
        []
        {
            tLoadedSession oSession;
            // The same graph file unbound from any repository, linked to the
            // loaded session.
            const auto pDocument = test::ParseGraphText(GraphFileText());
            const auto pFile = std::make_shared<cGraphFileModel>(pDocument.get());
            pFile->SetSessionModel(oSession.pSession->GetModel());
            const std::shared_ptr<IGraphModel> pGraph = First(*pFile->GetGraphs());
            ASSERT_TRUE(pGraph);

            SetOldMacros();
            const tResult oResult = thrown_by([&pGraph] { set_graph_related_macros(*pGraph); });
            EXPECT_EQ(ERR_UNEXPECTED.error_code, oResult.GetErrorCode().value);
            EXPECT_STREQ("Cannot resolve repository for graph 'FG'", oResult.GetDescription());
            EXPECT_STREQ("set_graph_related_macros", oResult.GetFunction());
            // Shows the order of work: the session macros are already set and the system ones
            // emptied, as no system model is linked, when the missing repository stops the call.
            // The graph macros still hold "old".
            EXPECT_EQ(oSession.Dir() + "|s.vexosession|s||||old|old|old", AllMacros());
        });
}

} // namespace
