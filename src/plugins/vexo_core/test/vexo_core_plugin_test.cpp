// The deliverable core plug-in vexo_core.vexoplugin as the launcher loads
// it: its one class, the session manager, created and registered by the
// launcher, which then runs a session through the levels. Each case runs in
// a process of its own: the launcher makes the program's runtime.
#include "own_process.h"
#include "support/session_test_support.h"

#include <vexosystemsdk/session_intf.h>
#include <vexosystemsdk/session_manager_intf.h>
#include <vexosystemsdk/vexo_system.h>

#include <vexobase/vexo_runtime.h>

#include <vexo_dava/interfaces/class_info_intf.h>
#include <vexo_dava/interfaces/class_factory_intf.h>
#include <vexo_dava/interfaces/plugin_info_intf.h>
#include <vexo_dava/interfaces/plugin_intf.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_util/std/command_line.h>
#include <vexo_util/core/filename.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vexo::dava::ant::IClassInfo;
using vexo::dava::ant::object_enum;
using vexo::dava::ant::object_ptr;
using vexo::services::ant::ISession;
using vexo::streaming::ant::IStreamingGraph;
using vexo_core_test::cSessionFiles;
using vexo_test::run_in_own_process;

namespace
{

// Launches a system around the built core plug-in, then checks it from the outside in: its label
// and class list first, then the session manager it supplies, then a session driven up to running
// and down to shutdown. The global runtime is usable only after the launch succeeds, so that
// result is asserted first. From there each step needs the object the step before obtained, and an
// ASSERT that fails leaves the lambda at once, before a null pointer could be used.
TEST(VexoCorePluginTest, TheLauncherRunsASessionThroughTheCorePlugin)
{
    run_in_own_process(
        []
        {
            // Declared before the system, so it is destroyed after it and outlives everything the
            // launched system does with the session path.
            cSessionFiles oFiles;
            vexo::system::ant::cVEXOSystem oSystem;
            oSystem.EnableMacroResolver(true);
            oSystem.SetVEXOCorePlugin(vexo_util::cFilename(VEXO_CORE_PLUGIN));
            oSystem.EnableSessionManagerCreation(true);
            const tResult oLaunched = oSystem.Launch(vexo_util::cCommandLine());
            ASSERT_TRUE(oLaunched.IsOk()) << oLaunched.GetDescription();

            // The plug-in with its label and its classes.
            object_enum<const vexo::dava::ant::IPluginInfo> oPlugins;
            ASSERT_TRUE(_runtime->GetPlugins(oPlugins).IsOk());
            const vexo::dava::ant::IPlugin* pPlugin = nullptr;
            for (const auto& pInfo : oPlugins)
            {
                // The URL is read through a different interface than the plug-in itself. The
                // converted pointer is tested before use, so an entry without that interface is
                // skipped.
                const object_ptr<const vexo::dava::hollow::IPluginInfo> pUrl(pInfo);
                if (pUrl && std::string(pUrl->GetUrl()) == VEXO_CORE_PLUGIN)
                {
                    // A raw pointer that takes no reference; oPlugins stays in scope for as long
                    // as it is used.
                    pPlugin = pInfo->GetPlugin();
                }
            }
            ASSERT_NE(nullptr, pPlugin);
            EXPECT_STREQ("VEXO Session Manager Plugin", pPlugin->GetLabel());
            object_ptr<const vexo::dava::ant::IClassFactory> pFactory;
            ASSERT_TRUE(pPlugin->GetClassFactory(pFactory).IsOk());
            object_enum<const IClassInfo> oClasses;
            ASSERT_TRUE(pFactory->GetClasses(oClasses).IsOk());
            std::vector<std::string> vecClasses;
            for (const auto& pClass : oClasses)
            {
                vecClasses.push_back(std::string(pClass->GetCID()) + " " + pClass->GetCLabel());
            }
            // The comparison is exact and ordered: an added, missing or reordered class fails it.
            // The last two literals join into one string ending in "Tracer Service", so the list
            // has three entries, not four. The parentheses around the vector keep its commas from
            // splitting the macro's arguments.
            EXPECT_EQ((std::vector<std::string>{
                          "session_manager.service.vexo.cid VEXO Session Manager Service",
                          "rpc_object_registry.service.vexo.cid VEXO RPC Object Registry",
                          "core_sample_stream_tracer.service.vexo.cid VEXO Sample Stream Tracer "
                          "Service"}),
                      vecClasses);

            object_ptr<vexo::services::joker::ISessionManager> pManager;
            ASSERT_TRUE(_runtime->GetObject(pManager, "session_manager.system.vexo").IsOk());
            ASSERT_TRUE(pManager->SetEnvironmentFile("").IsOk());
            const tResult oCreated =
                pManager->CreateSession(oFiles.File("run.vexosession").c_str());
            ASSERT_TRUE(oCreated.IsOk()) << oCreated.GetDescription();

            // The session was only created so far; the graph is expected to be running once the
            // run level has risen.
            ASSERT_TRUE(_runtime->SetRunLevel(vexo::base::ant::RL_Running, true).IsOk());
            object_ptr<ISession> pSession;
            ASSERT_TRUE(pManager->GetCurrentSession(pSession).IsOk());
            object_ptr<IStreamingGraph> pGraph;
            ASSERT_TRUE(pSession->GetCurrentStreamingGraph(pGraph).IsOk());
            EXPECT_EQ(IStreamingGraph::State_Running, pGraph->GetState());
            std::string strName;
            // If the call left the name unfilled, it would stay empty and fail the comparison with
            // "Run".
            pSession->GetSessionName(vexo::base::ant::vexo_string<std::string>(&strName));
            EXPECT_EQ("Run", strName);
            // Gives up the test's own references to graph and session before the shutdown, so that
            // they do not prolong either object's life past it.
            pGraph.Reset();
            pSession.Reset();

            ASSERT_TRUE(_runtime->SetRunLevel(vexo::base::ant::RL_Shutdown, true).IsOk());
            // The manager is still held here, so it can be asked after shutdown; it must answer
            // with this error and text rather than a stale session.
            const tResult oNoSession = pManager->GetCurrentSession(pSession);
            EXPECT_EQ(ERR_NOT_INITIALIZED, oNoSession);
            EXPECT_STREQ("No session created", oNoSession.GetDescription());
            pManager.Reset();
        });
}

} // namespace
