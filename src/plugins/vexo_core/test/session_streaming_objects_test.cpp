// The objects and connections of a built streaming graph: the order of the
// element lists, deactivated elements and connections, the dock's name in a
// connector path, the later of two graphs of one name, and the failures
// that leave the session without a graph. The graph objects come from the
// test graph objects plug-in; the streaming sink, which it does not offer,
// is a class of this test. Each case runs in a process of its own.
#include <vexocore/session.h>

#include "graph_object_probe_intf.h"
#include "own_process.h"
#include "support/session_test_support.h"
#include "system_test_support.h"

#include <vexofiltersdk/sample_streaming_sink.h>
#include <vexostreaming3/graph_connection_intf.h>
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
using vexo::dava::ant::object_enum;
using vexo::dava::ant::object_ptr;
using vexo::dava::testing::cInstalledRuntime;
using vexo::services::ant::cSession;
using vexo::streaming::ant::cStreamingGraph;
using vexo::streaming::ant::IGraphConnection;
using vexo::streaming::ant::INamedGraphObject;
using vexo::streaming::ant::IStreamingGraph;
using vexo_core_test::Code;
using vexo_core_test::cSessionFiles;
using vexo_core_test::FirstLine;
using vexo_core_test::IGraphObjectProbe;
using vexo_core_test::TextOf;
using vexo_test::run_in_own_process;

namespace
{

class cTestSink : public vexo::filter::flash::cSampleStreamingSink
{
public:
    VEXO_DAVA_CLASS_INFO(cTestSink, "test_session.sink.vexo.cid", "Test Session Sink");
};

typedef vexo::dava::ant::class_factory<cTestSink> tSinkFactory;

/// A runtime with the test graph objects and the sink, and a session of
/// objects.vexosession.
struct tObjectsSession
{
    tObjectsSession()
    {
        vexo::model::test::InitXml();
        object_ptr<vexo::dava::ant::IPluginInfo> pPlugin;
        EXPECT_TRUE(
            oRuntime.Runtime().RegisterPlugin(VEXOCORE_TEST_GRAPH_OBJECTS_PLUGIN, 1, pPlugin, 0).IsOk());
        const object_ptr<const vexo::dava::ant::IClassFactory> pFactory(
            make_object_ptr<tSinkFactory>());
        EXPECT_TRUE(oRuntime.Runtime().RegisterClassFactory(pFactory, 0).IsOk());
        pSession = make_object_ptr<cSession>();
        const tResult oResult = pSession->SetSessionFile(oFiles.File("objects.vexosession").c_str());
        EXPECT_TRUE(oResult.IsOk()) << oResult.GetDescription();
    }

    /// The names of the graph's objects in its order, connections marked.
    std::vector<std::string> Objects() const
    {
        std::vector<std::string> vecNames;
        const object_ptr<cStreamingGraph> pGraph = pSession->GetStreamingGraph();
        if (!pGraph)
        {
            return vecNames;
        }
        object_enum<INamedGraphObject> lstObjects;
        pGraph->GetNamedGraphObjects(lstObjects);
        for (const object_ptr<INamedGraphObject>& pObject : lstObjects)
        {
            const object_ptr<IGraphConnection> pConnection(pObject);
            vecNames.push_back(std::string(pConnection ? "connection " : "") +
                               TextOf([&](auto&& s) { return pObject->GetName(std::move(s)); }));
        }
        return vecNames;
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

            // Sinks before the dock streams, although the file lists them
            // after; deactivated elements and the deactivated connection
            // (whose ends do not exist) are left out.
            const std::vector<std::string> vecExpected = {
                "sink", "dock_in", "dock_out", "free", "connection from_dock", "connection from_lone"};
            EXPECT_EQ(vecExpected, oSession.Objects());

            object_ptr<IStreamingGraph> pGraph;
            ASSERT_TRUE(oSession.pSession->GetCurrentStreamingGraph(pGraph).IsOk());
            EXPECT_EQ(IStreamingGraph::State_Constructed, pGraph->GetState());
            EXPECT_EQ("Objects", TextOf([&](auto&& s) { return pGraph->GetName(std::move(s)); }));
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
    std::string strText;
};

TEST(SessionStreamingObjectsTest, FailingElementOrConnectionLeavesNoGraph)
{
    const std::vector<tFailureCase> vecCases = {
        {"Unknown class", ERR_NO_CLASS.error_code, ""},
        {"Filter inside", ERR_NOT_SUPPORTED.error_code,
         "Graph Object 'plain' is not supported within a Streaming Graph."},
        {"Dangling connection", ERR_NOT_FOUND.error_code, ""},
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
                if (!sCase.strText.empty())
                {
                    EXPECT_EQ(sCase.strText, FirstLine(oResult));
                }
                object_ptr<IStreamingGraph> pGraph;
                EXPECT_EQ(ERR_POINTER.error_code,
                          Code(oSession.pSession->GetCurrentStreamingGraph(pGraph)));
            });
    }
}

} // namespace
