// The clock plug-in in the programs' runtime: its plug-in object and class,
// and end to end with a test registry: the service is made by its class
// identifier, "clock" is registered, the stream clock follows the property
// "stream_clock", and every rise to RL_Running resets it.
#include "support/clock_test_support.h"

#include <vexoremotesdk_testing/json_text.h>
#include <vexoremotesdk_testing/test_rpc_object_registry.h>

#include <vexobase/configuration.h>
#include <vexobase/configuration_intf.h>
#include <vexobase/vexo_runtime.h>

#include <vexo_dava/interfaces/class_factory_intf.h>
#include <vexo_dava/interfaces/class_info_intf.h>
#include <vexo_dava/interfaces/plugin_info_intf.h>
#include <vexo_dava/interfaces/plugin_intf.h>
#include <vexo_dava/interfaces/service_intf.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <json/json.h>

#include <iterator>
#include <string>
#include <vector>

namespace clock_test
{
namespace
{

using vexo::base::ant::cVEXORuntime;
using vexo::dava::ant::IClassFactory;
using vexo::dava::ant::IClassInfo;
using vexo::dava::ant::IEventSource;
using vexo::dava::ant::IObject;
using vexo::dava::ant::IPluginInfo;
using vexo::dava::ant::IService;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::dava::ant::tDependencyDescription;
using vexo_remote_test::cTestRPCObjectRegistry;

const char* const s_strClassId = "reference_clock.service.vexo.cid";

class ClockPlugin : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_oRuntime.RegisterPlugin(VEXO_CLOCK_PLUGIN, 1, m_pPlugin, 0), ERR_NOERROR);
    }

    void TearDown() override { EXPECT_EQ(m_oRuntime.SetRunLevel(0, true), ERR_NOERROR); }

    cVEXORuntime m_oRuntime;
    object_ptr<IPluginInfo> m_pPlugin;
};

TEST_F(ClockPlugin, OffersTheReferenceClockService)
{
    EXPECT_STREQ(m_pPlugin->GetPlugin()->GetLabel(), "VEXO Clock Service Plugin");
    std::vector<std::string> vecVersions;
    for (const auto& sVersion : m_pPlugin->GetPlugin()->GetVersions())
    {
        vecVersions.push_back(std::string(sVersion.m_strName) + " " +
                              std::to_string(sVersion.m_sVersion.m_ui32MajorVersion) + "." +
                              std::to_string(sVersion.m_sVersion.m_ui32MinorVersion) + "." +
                              std::to_string(sVersion.m_sVersion.m_ui32PatchVersion));
    }
    EXPECT_EQ(vecVersions, (std::vector<std::string>{"vexo 3.13.2", "vexo::dava 3.1.0"}));

    object_ptr<const IClassFactory> pFactory;
    ASSERT_EQ(m_pPlugin->GetPlugin()->GetClassFactory(pFactory), ERR_NOERROR);
    vexo::dava::ant::object_enum<const IClassInfo> oClasses;
    ASSERT_EQ(pFactory->GetClasses(oClasses), ERR_NOERROR);
    ASSERT_EQ(std::distance(oClasses.begin(), oClasses.end()), 1);
    const IClassInfo& oClass = **oClasses.begin();
    EXPECT_STREQ(oClass.GetCID(), s_strClassId);
    EXPECT_STREQ(oClass.GetCLabel(), "VEXO Reference Clock Service");
    std::vector<std::string> vecProvided;
    for (const tDependencyDescription& sDependency : oClass.GetCDependencies())
    {
        EXPECT_EQ(sDependency.m_nType, tDependencyDescription::DT_PROVIDE);
        vecProvided.push_back(sDependency.m_strIid);
    }
    EXPECT_EQ(vecProvided, (std::vector<std::string>{"reference_clock.ant.streaming.vexo.iid",
                                                     "reference_clock.flash.streaming.vexo.iid",
                                                     "reference_clock.giant.streaming.vexo.iid"}));
    EXPECT_EQ(oClass.GetCVersions().end() - oClass.GetCVersions().begin(), 1);

    object_ptr<IObject> pObject;
    EXPECT_EQ(pFactory->CreateInstance("kernel.service.vexo.cid", pObject, "kernel"), ERR_NO_CLASS);
    const tResult oEmpty = pFactory->CreateInstance("", pObject, "clock");
    EXPECT_EQ(oEmpty, ERR_INVALID_ARG);
    EXPECT_STREQ(oEmpty.GetDescription(), "CID is empty");
    ASSERT_EQ(pFactory->CreateInstance(s_strClassId, pObject, "clock"), ERR_NOERROR);
    for (const char* strIid :
         {"reference_clock.ant.streaming.vexo.iid", "reference_clock.flash.streaming.vexo.iid",
          "reference_clock.giant.streaming.vexo.iid"})
    {
        SCOPED_TRACE(strIid);
        void* pvInterface = nullptr;
        EXPECT_EQ(pObject->GetInterface(strIid, pvInterface), ERR_NOERROR);
    }
}

TEST_F(ClockPlugin, EndToEndThroughTheRunLevels)
{
    const auto pRegistry = make_object_ptr<cTestRPCObjectRegistry>();
    ASSERT_EQ(m_oRuntime.RegisterObject(pRegistry, "rpc_object_server_registry.system.vexo",
                                        cVEXORuntime::RL_Internal, 0),
              ERR_NOERROR);
    cRecordingSink oListener;
    {
        object_ptr<IObject> pObject;
        ASSERT_EQ(m_oRuntime.CreateInstance(s_strClassId, pObject, "reference_clock"), ERR_NOERROR);
        void* pvConfiguration = nullptr;
        ASSERT_EQ(pObject->GetInterface("configuration.ant.base.vexo.iid", pvConfiguration),
                  ERR_NOERROR);
        ASSERT_EQ(vexo::base::ant::set_property<vexo_util::cString>(
                      *static_cast<vexo::base::ant::IConfiguration*>(pvConfiguration),
                      "stream_clock", vexo_util::cString("vexo_stream")),
                  ERR_NOERROR);
        ASSERT_EQ(m_oRuntime.RegisterObject(pObject, "reference_clock", 1, 0), ERR_NOERROR);
        const object_ptr<IEventSource> pEvents(pObject);
        ASSERT_TRUE(pEvents);
        pEvents->RegisterEventSink(oListener);

        ASSERT_EQ(m_oRuntime.SetRunLevel(5, true), ERR_NOERROR);
        EXPECT_EQ(object_ptr<IService>(pObject)->GetState(), IService::Initialized);
        EXPECT_EQ(pRegistry->Paths(),
                  (std::vector<std::string>{"clock", "clock/clock.ant.remote.vexo"}));
        ASSERT_EQ(m_oRuntime.SetRunLevel(2, true), ERR_NOERROR);
        ASSERT_EQ(m_oRuntime.SetRunLevel(5, true), ERR_NOERROR);

        // The switch to "vexo_stream" at the first rise through
        // RL_StreamingGraph (from the service), then two resets (from the
        // clock), each begin then end.
        const std::vector<tEvent> vecEvents = oListener.Events();
        ASSERT_EQ(vecEvents.size(), 6u);
        EXPECT_EQ(vecEvents[0].pSource, nullptr);
        EXPECT_EQ(vecEvents[1].pSource, nullptr);
        const void* pStreamClock = vecEvents[2].pSource;
        EXPECT_NE(pStreamClock, nullptr);
        std::vector<std::int32_t> vecIds;
        for (const tEvent& sEvent : vecEvents)
        {
            vecIds.push_back(sEvent.nId);
        }
        EXPECT_EQ(vecIds, (std::vector<std::int32_t>{0, 1, 0, 1, 0, 1}));
        for (std::size_t nEvent = 2; nEvent < vecEvents.size(); ++nEvent)
        {
            EXPECT_EQ(vecEvents[nEvent].pSource, pStreamClock);
            EXPECT_EQ(vecEvents[nEvent].nNew, 0);
            EXPECT_EQ(vecEvents[nEvent].nNewNs, 0);
        }

        std::string strAnswer;
        ASSERT_EQ(pRegistry->Call("clock", R"({"jsonrpc": "2.0", "id": 1, "method": "GetClocks"})",
                                  strAnswer),
                  ERR_NOERROR);
        Json::Value oAnswer;
        ASSERT_TRUE(vexo_remote_test::parse_json(strAnswer, oAnswer)) << strAnswer;
        EXPECT_EQ(oAnswer["result"].asString(), "system,vexo,vexo_stream");

        pEvents->UnregisterEventSink(oListener);
    }
    // Shut down at the level it was made for: "clock" is gone with it.
    ASSERT_EQ(m_oRuntime.SetRunLevel(0, true), ERR_NOERROR);
    EXPECT_TRUE(pRegistry->Paths().empty());
}

} // namespace
} // namespace clock_test
