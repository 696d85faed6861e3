// The session creates each run level's services through its system loader:
// a service of the level "session" is created and registered by the call
// for level 2 only. The service comes from the test services plug-in; each
// case runs in a process of its own.
#include <vexocore/session.h>

#include "own_process.h"
#include "service_probe_intf.h"
#include "support/session_test_support.h"

#include <vexo_dava/object_ptr.h>

#include <gtest/gtest.h>

#include <string>

using vexo::dava::ant::object_ptr;
using vexo_core_test::IServiceProbe;
using vexo_core_test::tSessionStand;
using vexo_test::run_in_own_process;

namespace
{

/// The lines the plug-in's services wrote.
std::string CallLog(tSessionStand& oStand)
{
    object_ptr<IServiceProbe> pProbe;
    if (oStand.oRuntime.Runtime()
            .CreateInstance(VEXOCORE_TEST_PLAIN_SERVICE_CID, pProbe, "")
            .IsFailed() ||
        !pProbe)
    {
        return "<no probe>";
    }
    return pProbe->GetCallLog();
}

TEST(SessionServicesTest, ServicesOfALevelAreCreatedWhenThatLevelIsAsked)
{
    run_in_own_process(
        []
        {
            tSessionStand oStand;
            object_ptr<vexo::dava::ant::IPluginInfo> pPlugin;
            ASSERT_TRUE(oStand.oRuntime.Runtime()
                            .RegisterPlugin(VEXOCORE_TEST_SERVICES_PLUGIN, 0, pPlugin, 0)
                            .IsOk());
            ASSERT_TRUE(oStand.Load("services.vexosession").IsOk());

            EXPECT_TRUE(oStand.pSession->CreateServices(1).IsOk());
            EXPECT_EQ(std::string::npos, CallLog(oStand).find("register plain_service"));
            EXPECT_TRUE(oStand.pSession->CreateServices(2).IsOk());
            EXPECT_NE(std::string::npos, CallLog(oStand).find("register plain_service"))
                << CallLog(oStand);
        });
}

} // namespace
