// A session run from end to end by the session manager: the session file
// names a system with services at every level (from the test services
// plug-in) and a graph file with a streaming graph and a filter graph of the
// test graph objects plug-in, both loaded as debug plug-ins. Raised to
// RL_Running and lowered to RL_Shutdown, the run shows the hooks with the
// services and graph states of each level, the graph objects in table order
// with their resolved properties, the release order and the remote object
// "session" with its three interface identifiers.
#include <vexocore/session_manager.h>

#include "graph_object_probe_intf.h"
#include "own_process.h"
#include "service_probe_intf.h"
#include "support/session_manager_fixture.h"
#include "support/session_test_support.h"
#include "system_test_support.h"

#include <vexoremotesdk_testing/test_rpc_object_registry.h>
#include <vexosystemsdk/session_access.h>

#include <vexobase/macro_resolver.h>
#include <vexobase/vexo_runtime.h>

#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/testing/installed_runtime.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using vexo::dava::ant::IObject;
using vexo::dava::ant::iobject_ptr;
using vexo::dava::ant::IRuntimeHook;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::services::ant::cSessionManager;
using vexo::streaming::ant::IFilterGraph;
using vexo::streaming::ant::IStreamingGraph;
using vexo_core_test::cSessionFiles;
using vexo_core_test::tManagedSystem;
using vexo_test::run_in_own_process;

namespace
{

typedef std::vector<std::string> tLines;

tLines SplitLines(const std::string& strText)
{
    tLines vecLines;
    std::istringstream oStream(strText);
    for (std::string strLine; std::getline(oStream, strLine);)
    {
        vecLines.push_back(strLine);
    }
    return vecLines;
}

/// A hook registered after the manager: at each level hook it notes what
/// the manager left, the streaming graph's state, whether a filter graph is
/// there and the last line of the services' log. It keeps the first service
/// it finds, so that the log stays readable once the runtime has dropped
/// the services, until the plug-in's last level is left.
class cHookRecorder : public IRuntimeHook
{
public:
    virtual ~cHookRecorder() = default;
    tLines ServiceLog()
    {
        if (!m_pProbe && _runtime->GetObject(m_pProbe).IsFailed())
        {
            return {};
        }
        return SplitLines(m_pProbe->GetCallLog());
    }

    tResult RuntimeHook(const tHookInfo& sInfo, const iobject_ptr<IObject>&) override
    {
        if (sInfo.idHook != 16 && sInfo.idHook != 20 && sInfo.idHook != 21)
        {
            return ERR_NOERROR;
        }
        std::string strLine = std::to_string(sInfo.idHook) + " " +
                              vexo::base::ant::tVEXORunLevelDescription::GetDescription(
                                  static_cast<tInt8>(sInfo.ui32Param1));
        object_ptr<IStreamingGraph> pStreaming;
        strLine += vexo::services::ant::get_session_streaming_graph(pStreaming).IsOk()
                       ? ": state " + std::to_string(static_cast<int>(pStreaming->GetState()))
                       : ": no streaming graph";
        object_ptr<IFilterGraph> pFilter;
        strLine +=
            vexo::services::ant::get_session_filter_graph(pFilter).IsOk() ? ", filter graph" : "";
        const tLines vecServices = ServiceLog();
        strLine += ", services: " + (vecServices.empty() ? std::string("-") : vecServices.back());
        m_vecLines.push_back(strLine);
        if (sInfo.idHook == 21 && sInfo.ui32Param1 == vexo::base::ant::RL_System)
        {
            m_vecServiceLog = vecServices;
            m_pProbe.Reset();
        }
        return ERR_NOERROR;
    }

    tLines m_vecLines;
    tLines m_vecServiceLog;
    object_ptr<vexo_core_test::IServiceProbe> m_pProbe;
};

std::string ReadText(const std::string& strPath)
{
    std::ifstream oFile(strPath);
    return std::string(std::istreambuf_iterator<char>(oFile), std::istreambuf_iterator<char>());
}

tVoid Replace(std::string& strText, const std::string& strToken, const std::string& strValue)
{
    strText.replace(strText.find(strToken), strToken.size(), strValue);
}

TEST(SessionManagerEndToEndTest, RaisedToRunningAndLoweredAgain)
{
    run_in_own_process(
        []
        {
            cSessionFiles oFiles;
            std::string strSystem = ReadText(oFiles.File("run.vexosystem.in"));
            Replace(strSystem, "@SERVICES_PLUGIN@", VEXOCORE_TEST_SERVICES_PLUGIN);
            Replace(strSystem, "@GRAPH_OBJECTS_PLUGIN@", VEXOCORE_TEST_GRAPH_OBJECTS_PLUGIN);
            std::ofstream(oFiles.File("run.vexosystem")) << strSystem;

            tManagedSystem oSystem;
            const object_ptr<cSessionManager> pManager = oSystem.pManager;
            const auto pRegistry = oSystem.pRegistry;
            cHookRecorder oRecorder;
            ASSERT_EQ(ERR_NOERROR, oSystem.oRuntime.Runtime().RegisterHook(oRecorder));

            const tResult oCreated =
                pManager->CreateSession(oFiles.File("run.vexosession").c_str());
            ASSERT_EQ(ERR_NOERROR, oCreated) << oCreated.GetDescription();
            EXPECT_EQ(
                (tLines{"session", "session/session.ant.remote.vexo",
                        "session/session.catwo.remote.vexo", "session/session.hollow.remote.vexo"}),
                pRegistry->Paths());

            const tResult oRaised =
                oSystem.oRuntime.Runtime().ChangeRunLevel(vexo::base::ant::RL_Running);
            ASSERT_EQ(ERR_NOERROR, oRaised) << oRaised.GetDescription();

            // The graph objects, in table order whatever the file's order, with
            // their resolved properties.
            const std::string strDir = oFiles.Dir();
            {
                object_ptr<IObject> pAnyObject;
                ASSERT_EQ(ERR_NOERROR, _runtime->CreateInstance(VEXOCORE_TEST_PLAIN_FILTER_CID,
                                                                pAnyObject, "probe"));
                const object_ptr<vexo_core_test::IGraphObjectProbe> pObjects(pAnyObject);
                ASSERT_TRUE(pObjects);
                // The streaming graph sets a stream's parent twice as it enters it.
                EXPECT_EQ(
                    (tLines{"add Streaming.video", "add Streaming.video",
                            "add Streaming.Main.first",
                            "  limits (tree_node_property) = ", "  limits/max (tInt32) = 5",
                            "  log (cFilename) = " + strDir + "/first.log", "  rate (tInt32) = 25",
                            "add Streaming.Main.plain", "add Streaming.Main.second",
                            "  limits (tree_node_property) = ", "  limits/max (tInt32) = 5",
                            "  log (cFilename) = " + strDir + "/second.log", "  rate (tInt32) = 10",
                            "add Streaming.Main.inner"}),
                    SplitLines(pObjects->GetCallLog()));
            }

            ASSERT_EQ(ERR_NOERROR,
                      oSystem.oRuntime.Runtime().ChangeRunLevel(vexo::base::ant::RL_Shutdown));
            // Each hook after the manager's steps: at hook 16 the level's
            // services are registered, at hook 21 shut down and dropped.
            EXPECT_EQ((tLines{
                          "16 RL_System: no streaming graph, services: register recorder",
                          "20 RL_System: no streaming graph, services: register recorder",
                          "16 RL_Session: no streaming graph, services: register keeper",
                          "20 RL_Session: no streaming graph, services: register keeper",
                          "16 RL_StreamingGraph: no streaming graph, services: register streamer",
                          "20 RL_StreamingGraph: state 1, services: register streamer",
                          "16 RL_FilterGraph: state 1, services: register filterer",
                          "20 RL_FilterGraph: state 2, filter graph, services: register filterer",
                          "16 RL_Running: state 2, filter graph, services: register runner",
                          "20 RL_Running: state 3, filter graph, services: register runner",
                          "21 RL_Running: state 2, filter graph, services: shutdown runner",
                          "21 RL_FilterGraph: state 1, services: shutdown filterer",
                          "21 RL_StreamingGraph: no streaming graph, services: shutdown streamer",
                          "21 RL_Session: no streaming graph, services: shutdown keeper",
                          "21 RL_System: no streaming graph, services: shutdown recorder",
                      }),
                      oRecorder.m_vecLines);
            // The services, level by level, with the recorder's resolved
            // properties, and shut down in reverse.
            EXPECT_EQ((tLines{"register recorder", "init recorder", "  limit (tUInt32) = 3",
                              "  path (cFilename) = " + strDir + "/run/rec.dat", "register keeper",
                              "init keeper", "register streamer", "init streamer",
                              "register filterer", "init filterer", "register runner",
                              "init runner", "shutdown runner", "shutdown filterer",
                              "shutdown streamer", "shutdown keeper", "shutdown recorder"}),
                      oRecorder.m_vecServiceLog);
            EXPECT_FALSE(pManager->GetSession());
            EXPECT_TRUE(pRegistry->Paths().empty());
            EXPECT_EQ((tLines{"register session", "unregister session"}), pRegistry->Events());
            oSystem.oRuntime.Runtime().UnregisterHook(oRecorder);
        });
}

} // namespace
