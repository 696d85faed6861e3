// The remote object "session" of an example session run by the launcher over
// the real core plug-in, with the test RPC object registry in the runtime: it
// is there under its three interface identifiers while the session runs and
// gone once the system is down. Each case runs in a process of its own (the
// launcher makes the program's runtime).
#include "example_copy.h"
#include "own_process.h"

#include <vexoremotesdk_testing/test_rpc_object_registry.h>

#include <vexosystemsdk/session_manager_intf.h>
#include <vexosystemsdk/vexo_system.h>

#include <vexobase/vexo_runtime.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_util/core/filename.h>
#include <vexo_util/std/command_line.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

typedef std::vector<std::string> tTexts;

TEST(ExampleSessionObject, TheIncludesSessionRunsWithItsRemoteObjectUnderItsThreeInterfaces)
{
    vexo_test::run_in_own_process(
        []
        {
            const example_test::cExampleCopy oCopy("example_session_object");
            const std::string strDir = oCopy.Folder().Path();

            vexo::system::ant::cVEXOSystem oSystem;
            oSystem.EnableMacroResolver(true);
            oSystem.SetVEXOCorePlugin(vexo_util::cFilename(VEXO_CORE_PLUGIN));
            oSystem.EnableSessionManagerCreation(true);
            oSystem.SetVEXODIR(vexo_util::cFilename(EXAMPLE_VEXO_DIR));
            const tResult oLaunched = oSystem.Launch(vexo_util::cCommandLine());
            ASSERT_TRUE(oLaunched.IsOk()) << oLaunched.GetDescription();
            const auto pRegistry =
                vexo::dava::ant::make_object_ptr<vexo_remote_test::cTestRPCObjectRegistry>();
            ASSERT_TRUE(_runtime
                            ->RegisterObject(pRegistry, "rpc_object_server_registry.system.vexo",
                                             vexo::base::ant::RL_Internal, 0)
                            .IsOk());

            vexo::dava::ant::object_ptr<vexo::services::joker::ISessionManager> pManager;
            ASSERT_TRUE(_runtime->GetObject(pManager, "session_manager.system.vexo").IsOk());
            ASSERT_TRUE(
                pManager->SetEnvironmentFile((strDir + "/sessions/example.vexoenvironment").c_str())
                    .IsOk());
            const tResult oCreated = pManager->CreateSession(
                (strDir + "/sessions/includes/includes.vexosession").c_str());
            ASSERT_TRUE(oCreated.IsOk()) << oCreated.GetDescription();
            const tResult oRunning = _runtime->SetRunLevel(vexo::base::ant::RL_Running, true);
            ASSERT_TRUE(oRunning.IsOk()) << oRunning.GetDescription();

            // beside the clock's own remote object
            EXPECT_EQ(
                (tTexts{"clock", "clock/clock.ant.remote.vexo", "session",
                        "session/session.ant.remote.vexo", "session/session.catwo.remote.vexo",
                        "session/session.hollow.remote.vexo"}),
                pRegistry->Paths());

            ASSERT_TRUE(_runtime->SetRunLevel(vexo::base::ant::RL_Shutdown, true).IsOk());
            EXPECT_EQ(tTexts(), pRegistry->Paths());
            pManager.Reset();
            _runtime->UnregisterObject(pRegistry, "rpc_object_server_registry.system.vexo");
        });
}

} // namespace
