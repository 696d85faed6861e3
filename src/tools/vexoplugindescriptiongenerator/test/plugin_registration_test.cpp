// load_service over a runtime of this process: the service's plug-in is
// found from its description's URL, which names either the description or
// the plug-in beside it; a plug-in or a name registered already counts as
// success, a missing plug-in fails.
#include "description_builder.h"
#include "plugin_registration.h"

#include <vexotoolsdk_testing/program_runner.h>

#include <vexobase/vexo_runtime.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/plugin_entry.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{

using description_builder::tDescription;
using plugin_description_generator::load_service;
using vexo::tool::testing::cTemporaryFolder;

const char* const g_strSecond = "chain_second.service.generator_test.vexo.cid";

/// A runtime of this process for one case; gone with the case.
class cOwnRuntime
{
public:
    cOwnRuntime() { _runtime = &m_oRuntime; }
    ~cOwnRuntime() { _runtime = nullptr; }

    cOwnRuntime(const cOwnRuntime&) = delete;
    cOwnRuntime& operator=(const cOwnRuntime&) = delete;

private:
    vexo::base::ant::cVEXORuntime m_oRuntime;
};

TEST(LoadServiceTest, PluginFoundFromEitherFormOfTheUrl)
{
    cTemporaryFolder oFolder;
    const std::string strPlugin = oFolder / "chain_services.vexoplugin";
    std::filesystem::copy_file(CHAIN_SERVICES_PLUGIN, strPlugin);
    for (const std::string& strUrl : {oFolder / "chain_services.plugindescription", strPlugin})
    {
        cOwnRuntime oRuntime;
        tDescription oDescription = description_builder::make_description("");
        const auto pService = description_builder::add_service(*oDescription.pRoot, g_strSecond);
        pService->SetPlugindescription(oDescription.pRoot);
        oDescription.pRoot->SetUrl(strUrl);

        ASSERT_TRUE(load_service(pService).IsOk()) << strUrl;
        vexo::dava::ant::object_ptr<vexo::dava::ant::IObject> pObject;
        EXPECT_TRUE(_runtime->GetObject(pObject, g_strSecond).IsOk()) << strUrl;
        // Plug-in and name registered already.
        EXPECT_TRUE(load_service(pService).IsOk()) << strUrl;
    }
}

TEST(LoadServiceTest, MissingPluginOrDescriptionFails)
{
    cTemporaryFolder oFolder;
    cOwnRuntime oRuntime;
    tDescription oDescription = description_builder::make_description("");
    const auto pService = description_builder::add_service(*oDescription.pRoot, g_strSecond);
    EXPECT_TRUE(load_service(pService).IsFailed());
    EXPECT_TRUE(load_service(nullptr).IsFailed());

    pService->SetPlugindescription(oDescription.pRoot);
    oDescription.pRoot->SetUrl(oFolder / "missing.plugindescription");
    EXPECT_TRUE(load_service(pService).IsFailed());
}

} // namespace
