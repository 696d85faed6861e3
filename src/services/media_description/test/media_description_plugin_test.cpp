// The plug-in vexo_media_description in a runtime: its plug-in object,
// versions and class factory, the service made by class identifier,
// initialised at its run level over a file of a folder and answering
// through IMediaDescriptionService, and the plug-in unloaded at the end.
#include "support/media_description_test_support.h"

#include <vexosystemsdk/media_description_service_intf.h>

#include <vexo_dava/interfaces/class_factory_intf.h>
#include <vexo_dava/interfaces/class_info_intf.h>
#include <vexo_dava/interfaces/plugin_info_intf.h>
#include <vexo_dava/interfaces/plugin_intf.h>
#include <vexo_dava/interfaces/service_intf.h>
#include <vexo_dava/object_list.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace media_description_test
{
namespace
{

using vexo::dava::ant::IClassFactory;
using vexo::dava::ant::IClassInfo;
using vexo::dava::ant::IObject;
using vexo::dava::ant::IPluginInfo;
using vexo::dava::ant::IService;
using vexo::services::ant::IMediaDescriptionService;

// Joins name and version of each entry and ends it with a semicolon, so one string comparison
// checks content, order and number of the entries.
template <typename VERSIONS>
std::string Versions(const VERSIONS& oVersions)
{
    std::string strText;
    for (const auto& sVersion : oVersions)
    {
        strText += std::string(sVersion.m_strName) + " " + std::to_string(sVersion.m_sVersion.m_ui32MajorVersion) +
                   "." + std::to_string(sVersion.m_sVersion.m_ui32MinorVersion) + "." +
                   std::to_string(sVersion.m_sVersion.m_ui32PatchVersion) + ";";
    }
    return strText;
}

// Takes one plug-in from registration to unloading with a single service. ASSERT guards the steps
// that later ones depend on; EXPECT is used where the run can go on.
TEST(MediaDescriptionPluginTest, ThePluginServesTheDescriptionsOfItsFilesThroughTheRunLevels)
{
    const cFolder oFolder;
    oFolder.Write("engine.description", Ddl(Struct("tEngine", Element("rpm", "tUInt16", 0))));
    cLogCapture oLog;
    cInstalledRuntime oRuntime;
    auto& oRuntimeObject = oRuntime.Runtime();
    object_ptr<IPluginInfo> pPlugin;
    ASSERT_EQ(Code(oRuntimeObject.RegisterPlugin(VEXO_MEDIA_DESCRIPTION_PLUGIN, 1, pPlugin, 0)), 0);
    EXPECT_STREQ(pPlugin->GetPlugin()->GetLabel(), "VEXO Media Description Service Plugin");
    // The log capture has to follow the plug-in before the service loads its file, as the message
    // is counted further down.
    oLog.Follow(pPlugin->GetPlugin());
    {
        // The pointers to the factory, the classes and the service live in this inner scope, so
        // they are released before run level 0 takes the plug-in away. pPlugin outlives them for
        // the last check.
        object_ptr<const IClassFactory> pFactory;
        ASSERT_EQ(Code(pPlugin->GetPlugin()->GetClassFactory(pFactory)), 0);
        vexo::dava::ant::object_enum<const IClassInfo> oClasses;
        ASSERT_EQ(Code(pFactory->GetClasses(oClasses)), 0);
        std::vector<std::string> vecClasses;
        for (const auto& pClass : oClasses)
        {
            std::string strClass = std::string(pClass->GetCID()) + " " + pClass->GetCLabel();
            for (const auto& sDependency : pClass->GetCDependencies())
            {
                strClass += " " + std::to_string(sDependency.m_nType) + ":" + sDependency.m_strIid;
            }
            vecClasses.push_back(strClass + " " + Versions(pClass->GetCVersions()));
        }
        // One entry in the expected vector also states that the factory offers a single class. The
        // adjacent literals join into one string, with two dependencies, written as
        // type:interface, between label and version.
        EXPECT_EQ(vecClasses, std::vector<std::string>{"media_description.service.vexo.cid VEXO Media Description "
                                                       "Service 1:media_description.ant.services.vexo.iid "
                                                       "0:signal_registry.flash.services.vexo.iid vexo::dava 3.1.0;"});
        EXPECT_EQ(Versions(pPlugin->GetPlugin()->GetVersions()), "vexo 3.13.2;vexo::dava 3.1.0;");

        struct tCase
        {
            const char* strCID;
            tInt32 nCode;
        };
        // A null, an empty and an unknown class identifier each have their own code. The third row
        // differs from the real identifier only in case and counts as unknown, so the comparison
        // is case-sensitive.
        for (const tCase& sCase : {tCase{nullptr, -4}, tCase{"", -5}, tCase{"MEDIA_DESCRIPTION.service.vexo.cid", -18},
                                   tCase{"kernel.service.vexo.cid", -18}})
        {
            SCOPED_TRACE(sCase.strCID != nullptr ? sCase.strCID : "null");
            object_ptr<IObject> pNone;
            const tResult oResult = pFactory->CreateInstance(sCase.strCID, pNone, "");
            EXPECT_EQ(Code(oResult), sCase.nCode);
            EXPECT_FALSE(pNone);
        }
        object_ptr<IObject> pEmpty;
        EXPECT_STREQ(pFactory->CreateInstance("", pEmpty, "").GetDescription(), "CID is empty");

        object_ptr<IObject> pObject;
        ASSERT_EQ(Code(oRuntimeObject.CreateInstance("media_description.service.vexo.cid", pObject, "md")), 0);
        auto* pConfiguration = vexo::dava::ant::dava_cast<vexo::base::ant::IConfiguration*>(pObject.Get());
        ASSERT_NE(pConfiguration, nullptr);
        vexo_util::cFilenameList lstFiles{vexo_util::cFilename((oFolder.Path() + "/*.description").c_str())};
        // Set before the run level changes, because the service reads its patterns when it is
        // initialised.
        ASSERT_EQ(Code(vexo::base::ant::set_property<vexo_util::cFilenameList>(*pConfiguration,
                                                                                "media_description_files", lstFiles)),
                  0);
        // Adding the object at level 2 does not start it while the runtime is below that level, as
        // the state check shows.
        ASSERT_EQ(Code(oRuntime.AddObject(pObject, "md", 2)), 0);
        object_ptr<IService> pService(pObject);
        ASSERT_TRUE(pService);
        EXPECT_EQ(pService->GetState(), IService::Deinitialized);

        ASSERT_EQ(Code(oRuntimeObject.ChangeRunLevel(2)), 0);
        EXPECT_EQ(pService->GetState(), IService::Initialized);
        // Found by interface alone, without the name md or the pointer held above.
        object_ptr<IMediaDescriptionService> pDescriptions;
        ASSERT_EQ(Code(oRuntimeObject.GetObject(pDescriptions)), 0);
        std::string strText;
        ASSERT_EQ(Code(pDescriptions->GetStructMediaDescription(
                      "tEngine", vexo::base::ant::vexo_string<std::string>(&strText))),
                  0);
        EXPECT_NE(strText.find("name=\"tEngine\""), std::string::npos) << strText;
        // A count of one shows that the single file was loaded once, under its full path.
        EXPECT_EQ(oLog.Count(vexo_util::log::Dump, "loaded " + oFolder.Path() + "/engine.description"), 1u);
        // The filter-graph level comes and goes without signal providers.
        ASSERT_EQ(Code(oRuntimeObject.ChangeRunLevel(4)), 0);
        // Level 1 lies below the service's level 2, so going down takes the service back to
        // Deinitialized.
        ASSERT_EQ(Code(oRuntimeObject.ChangeRunLevel(1)), 0);
        EXPECT_EQ(pService->GetState(), IService::Deinitialized);
    }
    ASSERT_EQ(Code(oRuntimeObject.ChangeRunLevel(0)), 0);
    // The plug-in information object outlives the plug-in and reports that it is gone once level 0
    // is reached.
    EXPECT_FALSE(pPlugin->IsValid());
}

} // namespace
} // namespace media_description_test
