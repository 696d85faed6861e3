// The objects and connections of a built streaming graph: the order of the
// element lists, deactivated elements and connections, the dock's name in a
// connector path, the later of two graphs of one name, and the failures
// that leave the session without a graph. The graph objects come from the
// test graph objects plug-in; the streaming sink, which it does not offer,
// is a class of this test, the binding proxy the streaming library's. Each
// case runs in a process of its own.
#include <vexocore/session.h>

#include "support/graph_building_test_support.h"
#include "own_process.h"
#include "support/session_test_support.h"
#include "system_test_support.h"

#include <vexofiltersdk/sample_streaming_sink.h>
#include <vexostreaming3/interface_binding_proxy.h>
#include <vexostreaming3/named_graph_object.h>

#include <vexo_dava/class_factory.h>
#include <vexo_dava/class_info.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/testing/installed_runtime.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::dava::testing::cInstalledRuntime;
using vexo::services::ant::cSession;
using vexo::streaming::ant::cStreamingGraph;
using vexo::streaming::ant::IStreamingGraph;
using vexo_core_test::Code;
using vexo_core_test::Connections;
using vexo_core_test::cSessionFiles;
using vexo_core_test::FirstLine;
using vexo_core_test::NameOf;
using vexo_core_test::ObjectNames;
using vexo_core_test::TextOf;
using vexo_test::run_in_own_process;

namespace
{

class cTestSink : public vexo::filter::flash::cSampleStreamingSink
{
public:
    VEXO_DAVA_CLASS_INFO(cTestSink, "test_session.sink.vexo.cid", "Test Session Sink");
};

typedef vexo::dava::ant::class_factory<cTestSink, vexo::streaming::ant::cDefaultBindingProxy>
    tStreamingFactory;

/// A runtime with the test graph objects and the sink, and a session of
/// objects.vexosession.
struct tObjectsSession
{
    tObjectsSession()
    {
        vexo::model::test::InitXml();
        object_ptr<vexo::dava::ant::IPluginInfo> pPlugin;
        EXPECT_TRUE(oRuntime.Runtime()
                        .RegisterPlugin(VEXOCORE_TEST_GRAPH_OBJECTS_PLUGIN, 1, pPlugin, 0)
                        .IsOk());
        const object_ptr<const vexo::dava::ant::IClassFactory> pFactory(
            make_object_ptr<tStreamingFactory>());
        EXPECT_TRUE(oRuntime.Runtime().RegisterClassFactory(pFactory, 0).IsOk());
        pSession = make_object_ptr<cSession>();
        const tResult oResult =
            pSession->SetSessionFile(oFiles.File("objects.vexosession").c_str());
        EXPECT_TRUE(oResult.IsOk()) << oResult.GetDescription();
    }

    /// The names of the built graph's objects in its order, connections left out.
    std::vector<std::string> Objects() const
    {
        const object_ptr<cStreamingGraph> pGraph = pSession->GetStreamingGraph();
        return pGraph ? ObjectNames(*pGraph) : std::vector<std::string>();
    }

    cInstalledRuntime oRuntime;
    cSessionFiles oFiles;
    object_ptr<cSession> pSession;
};

TEST(SessionStreamingObjectsTest, ObjectsInTableOrderAndConnectionsOfTheDock)
{
    run_in_own_process(
        []
        {
            tObjectsSession oSession;
            ASSERT_TRUE(oSession.pSession);
            const tResult oResult = oSession.pSession->CreateStreamingGraph();
            ASSERT_TRUE(oResult.IsOk()) << oResult.GetDescription();

            // Sinks before the dock streams and the dock proxies before the
            // free streams and proxies, although the file lists them
            // otherwise; deactivated elements are left out.
            const std::vector<std::string> vecObjects = {
                "sink", "dock_in", "dock_out", "dock_if_in", "dock_if_out", "free", "proxy"};
            EXPECT_EQ(vecObjects, oSession.Objects());
            // The dock's name and a lone connector both name the graph's own
            // object; the deactivated connection (whose ends do not exist)
            // is not passed on.
            const std::vector<std::string> vecConnections = {"from_dock: dock_in. -> sink.in",
                                                             "from_lone: dock_out. -> sink.in2"};
            EXPECT_EQ(vecConnections, Connections(*oSession.pSession->GetStreamingGraph()));

            object_ptr<IStreamingGraph> pGraph;
            ASSERT_TRUE(oSession.pSession->GetCurrentStreamingGraph(pGraph).IsOk());
            EXPECT_EQ(IStreamingGraph::State_Constructed, pGraph->GetState());
            EXPECT_EQ("Objects", NameOf(*pGraph));
        });
}

TEST(SessionStreamingObjectsTest, LaterOfTwoGraphsOfOneNameIsBuilt)
{
    run_in_own_process(
        []
        {
            tObjectsSession oSession;
            ASSERT_TRUE(oSession.pSession);
            ASSERT_TRUE(oSession.pSession->SetActiveStreamingGraph("Twice").IsOk());
            ASSERT_TRUE(oSession.pSession->CreateStreamingGraph().IsOk());
            EXPECT_EQ(std::vector<std::string>{"second"}, oSession.Objects());
        });
}

struct tFailureCase
{
    const char* strGraph;
    tInt32 nCode;
    /// The element before the graph's name and the text after it.
    std::string strElement;
    std::string strText;
};

TEST(SessionStreamingObjectsTest, FailingElementOrConnectionLeavesNoGraph)
{
    const std::vector<tFailureCase> vecCases = {
        {"Unknown class", ERR_NO_CLASS.error_code, "sample stream \"unknown\"",
         "Class not found: \"no.such.cid\""},
        {"Filter inside", ERR_NOT_SUPPORTED.error_code, "streaming source \"plain\"",
         "Graph Object 'plain' is not supported within a Streaming Graph."},
        {"Dangling connection", ERR_NOT_FOUND.error_code,
         "connection \"dangling\" (free -> missing.in)",
         "There is no graph object with the name 'missing'."},
    };
    for (const tFailureCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strGraph);
        run_in_own_process(
            [&sCase]
            {
                tObjectsSession oSession;
                ASSERT_TRUE(oSession.pSession);
                ASSERT_TRUE(oSession.pSession->SetActiveStreamingGraph(sCase.strGraph).IsOk());
                const tResult oResult = oSession.pSession->CreateStreamingGraph();
                EXPECT_EQ(sCase.nCode, Code(oResult)) << oResult.GetDescription();
                EXPECT_EQ("graph file \"" + oSession.oFiles.File("objects.vexograph") + "\", " +
                              sCase.strElement + " of streaming graph \"" + sCase.strGraph +
                              "\": " + sCase.strText,
                          FirstLine(oResult));
                object_ptr<IStreamingGraph> pGraph;
                EXPECT_EQ(ERR_POINTER.error_code,
                          Code(oSession.pSession->GetCurrentStreamingGraph(pGraph)));
            });
    }
}

} // namespace
