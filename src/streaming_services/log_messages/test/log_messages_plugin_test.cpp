// The plug-in's glue (its object, versions, class factory and the class
// information of its one class) in the static library, and the plug-in file
// as the runtime loads it, whose source then streams the program's log.
#include <vexologmessages/log_messages_plugin.h>

#include "support/capture_logger.h"
#include "support/fake_reference_clock.h"
#include "support/fake_runtime.h"
#include "support/log_stream_probe.h"
#include "support/result_code.h"

#include <vexostreaming3/sample_streaming_source_intf.h>
#include <vexostreaming3/streaming_source_intf.h>

#include <vexobase/vexo_logging.h>

#include <vexo_dava/interfaces/class_factory_intf.h>
#include <vexo_dava/interfaces/plugin_info_intf.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vexo_log_messages_test
{
namespace
{

using vexo::dava::ant::IClassFactory;
using vexo::dava::ant::IClassInfo;
using vexo::dava::ant::IObject;
using vexo::dava::ant::IPlugin;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_enum;
using vexo::dava::ant::object_ptr;
using vexo_streaming_test::code;
namespace ant = vexo::streaming::ant;

// Has to equal the class id given in cLogSource's class information, since the factory and the
// runtime find the class by it.
constexpr const char* s_strCid = "log_messages.streaming_source.vexo.cid";

std::string version_text(const vexo_util::tVersion& sVersion)
{
    return std::to_string(sVersion.m_ui32MajorVersion) + "." +
           std::to_string(sVersion.m_ui32MinorVersion) + "." +
           std::to_string(sVersion.m_ui32PatchVersion) + "." +
           std::to_string(sVersion.m_ui32TweakVersion);
}

template <typename RANGE>
std::vector<std::string> versions_of(const RANGE& oVersions)
{
    std::vector<std::string> vecVersions;
    for (const auto& sVersion : oVersions)
    {
        vecVersions.push_back(std::string(sVersion.m_strName) + " " +
                              version_text(sVersion.m_sVersion));
    }
    return vecVersions;
}

// Gives each test its own plug-in object and factory. The checks sit in the constructor as
// expectations, which record a failure without ending the test.
class LogMessagesPlugin : public ::testing::Test
{
protected:
    LogMessagesPlugin()
    {
        EXPECT_EQ(code(vexo::log_messages::create_log_messages_plugin(m_pPlugin)), 0);
        EXPECT_EQ(code(m_pPlugin->GetClassFactory(m_pFactory)), 0);
    }

    object_ptr<IPlugin> m_pPlugin;
    object_ptr<const IClassFactory> m_pFactory;
};

TEST_F(LogMessagesPlugin, LabelVersionsAndTheOneClass)
{
    EXPECT_STREQ(m_pPlugin->GetLabel(), "VEXO Log Messages");
    // Compares the whole list, so a missing, additional or reordered version fails as well; a
    // change of the library versions needs a change here.
    EXPECT_EQ(versions_of(m_pPlugin->GetVersions()),
              (std::vector<std::string>{"vexo 3.13.2.0", "vexo::dava 3.1.0.0"}));

    object_enum<const IClassInfo> oClasses;
    ASSERT_EQ(code(m_pFactory->GetClasses(oClasses)), 0);
    // The ids are collected and compared after the loop: with no class at all the checks inside
    // would not run, and a second class would show up as a second id.
    std::vector<std::string> vecIds;
    for (const auto& pClass : oClasses)
    {
        vecIds.push_back(pClass->GetCID());
        EXPECT_STREQ(pClass->GetCLabel(), "Log Messages");
        std::vector<std::string> vecDependencies;
        for (const auto& sDependency : pClass->GetCDependencies())
        {
            // The dependency's type number and interface id in one text; the expected one stems
            // from the IKernel requirement that cLogSource declares.
            vecDependencies.push_back(std::to_string(sDependency.m_nType) + " " +
                                      sDependency.m_strIid);
        }
        EXPECT_EQ(vecDependencies, (std::vector<std::string>{"0 kernel.devil.services.vexo.iid"}));
        EXPECT_EQ(versions_of(pClass->GetCVersions()),
                  (std::vector<std::string>{"vexo::dava 3.1.0.0"}));
    }
    EXPECT_EQ(vecIds, (std::vector<std::string>{s_strCid}));
}

TEST_F(LogMessagesPlugin, CreateInstance)
{
    // A code of 0 means success. A null strDescription leaves the error text unchecked. The case
    // with the trailing blank shows that an id has to match exactly.
    const struct
    {
        const char* strCase;
        const char* strCid;
        tInt32 nCode;
        const char* strDescription;
    } aCases[] = {
        {"null", nullptr, code(ERR_POINTER), nullptr},
        {"empty", "", code(ERR_INVALID_ARG), "CID is empty"},
        {"another class", "system_status_input.streaming_source.vexo.cid", code(ERR_NO_CLASS),
         nullptr},
        {"trailing blank", "log_messages.streaming_source.vexo.cid ", code(ERR_NO_CLASS), nullptr},
        {"the source", s_strCid, 0, nullptr},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        object_ptr<IObject> pObject;
        const tResult oResult = m_pFactory->CreateInstance(sCase.strCid, pObject, "ignored");
        EXPECT_EQ(code(oResult), sCase.nCode);
        if (sCase.strDescription != nullptr)
        {
            EXPECT_STREQ(oResult.GetDescription(), sCase.strDescription);
        }
        // An object has to come back exactly when the call succeeds, so a failure that still fills
        // the pointer is caught too.
        EXPECT_EQ(static_cast<bool>(pObject), sCase.nCode == 0);
        if (pObject)
        {
            // Asks by the interface's id text, as a user of the plug-in would, and checks that the
            // lookup succeeds.
            void* pInterface = nullptr;
            EXPECT_EQ(code(pObject->GetInterface("sample_streaming_source.ant.streaming.vexo.iid",
                                                 pInterface)),
                      0);
        }
    }
}

// The plug-in file in a runtime, with a clock and a logging service as a
// session has them: its source streams the lines logged here.
TEST(LogMessagesPluginFile, LoadedByTheRuntimeItsSourceStreamsTheLog)
{
    vexo_streaming_test::cFakeRuntime oRuntime;
    auto pLogging =
        make_object_ptr<vexo::base::ant::cLogging>(0, 0, 0, 0, 0, 0, 0, &oRuntime.Runtime());
    cCaptureLogger oConsole;
    // Registered directly with the service and independent of the source, so it shows that lines
    // were logged even when the stream does not carry them.
    pLogging->RegisterLogger(oConsole);
    // The clock and the logging service have to be in the runtime before the source runs, because
    // StartStreaming looks both up and fails without them.
    ASSERT_EQ(code(oRuntime.AddObject(vexo_streaming_test::make_fake_reference_clock(),
                                      "reference_clock")),
              0);
    ASSERT_EQ(code(oRuntime.AddObject(pLogging, "logging")), 0);
    object_ptr<vexo::dava::ant::IPluginInfo> pInfo;
    ASSERT_EQ(code(oRuntime.Runtime().RegisterPlugin(VEXO_LOG_MESSAGES_PLUGIN, 1, pInfo, 0)), 0);
    {
        // The block releases the source before the plug-in is unregistered below, since the
        // source's code lies in the plug-in file.
        object_ptr<IObject> pObject;
        ASSERT_EQ(code(oRuntime.Runtime().CreateInstance(s_strCid, pObject, "log_source")), 0);
        // Two interfaces of the same object: one to attach the probe to its pin, the other to
        // change its state.
        object_ptr<ant::ISampleStreamingSource> pBinding(pObject);
        object_ptr<ant::IStreamingService> pService(pObject);
        ASSERT_TRUE(pBinding);
        ASSERT_TRUE(pService);
        // Attached before the start, so that the first line logged is already seen.
        cLogStreamProbe oProbe(*pBinding, ant::ISampleStreamAccess::Push);
        ASSERT_EQ(code(pService->SetState(ant::IStreamingService::State_Running)), 0);
        vexo_util::log::add_entry(vexo_util::log::Info, "from the host", "test");
        // Checked without waiting, so the line has to pass through the service, the source and the
        // probe before add_entry returns.
        EXPECT_EQ(oProbe.MessagesFrom("test"), (std::vector<std::string>{"from the host"}));
        EXPECT_EQ(code(pService->SetState(ant::IStreamingService::State_Shutdown)), 0);
        vexo_util::log::add_entry(vexo_util::log::Info, "after the stop", "test");
        // Still the one sample from before: the step down has unregistered the source, so the
        // second line does not reach it.
        EXPECT_EQ(oProbe.MessagesFrom("test").size(), 1u);
    }
    EXPECT_EQ(oConsole.MessagesFrom({"test"}),
              (std::vector<std::string>{"from the host", "after the stop"}));
    EXPECT_EQ(code(oRuntime.Runtime().UnregisterPlugin(pInfo, 0)), 0);
    // The service refers to oConsole, which is declared later and thus destroyed earlier, so it
    // has to be taken out first.
    pLogging->UnregisterLogger(oConsole);
}

} // namespace
} // namespace vexo_log_messages_test
