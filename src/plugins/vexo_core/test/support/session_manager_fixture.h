// The runtime of the session manager tests, registered as the launcher
// registers its objects: the process's macro resolver, unless told otherwise
// the test RPC object registry, and a session manager.
//
//     tManagedSystem oSystem;
//     oSystem.pManager->CreateSession(strFile.c_str());
//     oSystem.Level(RL_Running);
//
// The runtime is the program's while it lives: each case runs in a process
// of its own.
#ifndef VEXOCORE_TEST_SESSION_MANAGER_FIXTURE_H
#define VEXOCORE_TEST_SESSION_MANAGER_FIXTURE_H

#include "system_test_support.h"

#include <vexocore/session_manager.h>

#include <vexoremotesdk_testing/test_rpc_object_registry.h>

#include <vexobase/macro_resolver.h>
#include <vexobase/vexo_runtime.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/testing/installed_runtime.h>

#include <gtest/gtest.h>

namespace vexo_core_test
{

struct tManagedSystem
{
    explicit tManagedSystem(bool bWithRegistry = true, bool bWithManager = true)
    {
        vexo::model::test::InitXml();
        EXPECT_TRUE(
            oRuntime
                .AddObject(vexo::dava::ant::make_object_ptr<vexo::base::ant::cVEXOMacroResolver>(),
                           "macro_resolver.system.vexo", vexo::base::ant::RL_Internal)
                .IsOk());
        if (bWithRegistry)
        {
            EXPECT_TRUE(oRuntime
                            .AddObject(pRegistry, "rpc_object_server_registry.system.vexo",
                                       vexo::base::ant::RL_Internal)
                            .IsOk());
        }
        if (bWithManager)
        {
            AddManager();
        }
    }

    /// A new manager, registered as "session_manager.system.vexo".
    tVoid AddManager()
    {
        pManager = vexo::dava::ant::make_object_ptr<vexo::services::ant::cSessionManager>();
        EXPECT_TRUE(
            oRuntime
                .AddObject(pManager, "session_manager.system.vexo", vexo::base::ant::RL_Internal)
                .IsOk());
    }

    tResult Level(tInt8 nLevel) { return oRuntime.Runtime().ChangeRunLevel(nLevel); }

    vexo::dava::testing::cInstalledRuntime oRuntime;
    vexo::dava::ant::object_ptr<vexo_remote_test::cTestRPCObjectRegistry> pRegistry =
        vexo::dava::ant::make_object_ptr<vexo_remote_test::cTestRPCObjectRegistry>();
    vexo::dava::ant::object_ptr<vexo::services::ant::cSessionManager> pManager;
};

} // namespace vexo_core_test

#endif // VEXOCORE_TEST_SESSION_MANAGER_FIXTURE_H
