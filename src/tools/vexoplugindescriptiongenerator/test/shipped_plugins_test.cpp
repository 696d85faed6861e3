// Every shipped plug-in described by the built program and compared with its
// hand-written description on what the plug-in itself reports: classes per
// kind, labels, versions, interfaces, pins, runners and properties with
// their types and defaults. Texts only a person writes (descriptions, help
// links, editors) and the run's metadata are left out.
#include "description_builder.h"

#include <vexotoolsdk_testing/program_runner.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace
{

using description_builder::load_description;
using description_builder::tDescription;
using vexo::tool::testing::cTemporaryFolder;
using vexo::tool::testing::run_program;
using vexo::tool::testing::tProgramOutcome;
using vexo::tool::testing::tProgramRun;

namespace fs = std::filesystem;

/// Nodes and properties that a plug-in does not report.
const std::set<std::string> g_setSkippedNodes = {"editor_descriptions", "file_version",
                                                 "platform_dependencies"};
const std::set<std::string> g_setSkippedProperties = {
    "Description", "DescriptionText", "HelpLink", "Checksum", "PluginChecksum"};

/// One line per reported property: the object path below the root, the
/// property's name and its value.
tVoid flatten(const std::shared_ptr<vexo::model::IModel>& pModel, const std::string& strPath,
              std::multiset<std::string>& setLines)
{
    std::vector<std::string> vecNames;
    pModel->GetPropertiesMeta([&vecNames](const std::string& strName, const vexo_util::cVariant&)
                              { vecNames.push_back(strName); });
    for (tUInt32 nIndex = 0; nIndex < vecNames.size(); ++nIndex)
    {
        vexo_util::cVariant oValue;
        if (g_setSkippedProperties.count(vecNames[nIndex]) == 0 &&
            pModel->GetProperty(nIndex, oValue).IsOk())
        {
            setLines.insert(strPath + " " + vecNames[nIndex] + "=" + oValue.AsString().GetPtr());
        }
    }
    pModel->ForEachChild(
        [&strPath, &setLines](std::shared_ptr<vexo::model::IModel>& pChild) -> tResult
        {
            const std::string strName = pChild->GetObjectName();
            if (g_setSkippedNodes.count(strName) == 0)
            {
                flatten(pChild, strPath + "/" + strName, setLines);
            }
            return ERR_NOERROR;
        },
        false);
}

/// The root's own properties are the run's metadata; only its children count.
std::multiset<std::string> reported_items(const tDescription& oDescription)
{
    std::multiset<std::string> setLines;
    oDescription.pRoot->ForEachChild(
        [&setLines](std::shared_ptr<vexo::model::IModel>& pChild) -> tResult
        {
            const std::string strName = pChild->GetObjectName();
            if (g_setSkippedNodes.count(strName) == 0)
            {
                flatten(pChild, strName, setLines);
            }
            return ERR_NOERROR;
        },
        false);
    return setLines;
}

std::vector<std::string> only_in(const std::multiset<std::string>& setOne,
                                 const std::multiset<std::string>& setOther)
{
    std::vector<std::string> vecOnly;
    std::set_difference(setOne.begin(), setOne.end(), setOther.begin(), setOther.end(),
                        std::back_inserter(vecOnly));
    return vecOnly;
}

struct tShippedPlugin
{
    std::string strName;
    std::string strPlugin;
    /// Plug-ins whose services the described one needs, with their descriptions.
    std::vector<std::pair<std::string, std::string>> vecNeeded;
    /// Known items that only the hand-written description has; one that
    /// turns up in both fails too, so the list stays true.
    std::vector<std::string> vecOnlyHandWritten;
};

std::string hand_written(const std::string& strName)
{
    return std::string(HAND_WRITTEN_FOLDER) + "/" + strName + ".plugindescription";
}

class ShippedPluginsTest : public ::testing::TestWithParam<tShippedPlugin>
{
};

TEST_P(ShippedPluginsTest, GeneratedAgreesWithTheHandWrittenDescription)
{
    const tShippedPlugin& oPlugin = GetParam();
    cTemporaryFolder oFolder;
    const fs::path oVexo = oFolder / "vexo";
    fs::create_directories(oVexo / "bin/tools");
    fs::create_directories(oVexo / "settings");
    fs::create_directories(oFolder / "home");
    fs::create_directories(oFolder / "work");
    fs::create_directories(oFolder / "needed");
    const std::string strProgram = oVexo / "bin/tools/vexo_plugin_description_generator";
    fs::copy_file(GENERATOR_PROGRAM, strProgram);
    fs::copy_file(SETTINGS_TEMPLATE, oVexo / "settings/vexo_configuration_editor.cesettings");
    const std::string strPlugin = oFolder / ("work/" + oPlugin.strName + ".vexoplugin");
    fs::copy_file(oPlugin.strPlugin, strPlugin);
    for (const auto& oNeeded : oPlugin.vecNeeded)
    {
        fs::copy_file(oNeeded.second,
                      oFolder / ("needed/" + oNeeded.first + ".vexoplugin"));
        fs::copy_file(hand_written(oNeeded.first),
                      oFolder / ("needed/" + oNeeded.first + ".plugindescription"));
    }

    tProgramRun oRun;
    oRun.strProgram = strProgram;
    oRun.vecArguments = {"-p", strPlugin, "--plugin-version", "3.13.2"};
    if (!oPlugin.vecNeeded.empty())
    {
        oRun.vecArguments.push_back("--plugin-directory");
        oRun.vecArguments.push_back(oFolder / "needed");
    }
    oRun.mapEnvironment["HOME"] = oFolder / "home";
    oRun.strWorkingFolder = oFolder / "work";
    const tProgramOutcome oOutcome = run_program(oRun);
    ASSERT_EQ("", oOutcome.strStartError);
    ASSERT_EQ(0, oOutcome.nExitCode) << oOutcome.strOutput << oOutcome.strError;

    tDescription oGenerated;
    ASSERT_TRUE(
        load_description(oFolder / ("work/" + oPlugin.strName + ".plugindescription"), oGenerated)
            .IsOk());
    tDescription oHandWritten;
    ASSERT_TRUE(load_description(hand_written(oPlugin.strName), oHandWritten).IsOk());

    const std::multiset<std::string> setGenerated = reported_items(oGenerated);
    const std::multiset<std::string> setHandWritten = reported_items(oHandWritten);
    EXPECT_FALSE(setGenerated.empty());
    for (const std::string& strItem : only_in(setGenerated, setHandWritten))
    {
        ADD_FAILURE() << oPlugin.strName << ": only generated: " << strItem;
    }
    const std::multiset<std::string> setKnown(oPlugin.vecOnlyHandWritten.begin(),
                                              oPlugin.vecOnlyHandWritten.end());
    const std::vector<std::string> vecOnlyHandWritten = only_in(setHandWritten, setGenerated);
    const std::multiset<std::string> setOnlyHandWritten(vecOnlyHandWritten.begin(),
                                                        vecOnlyHandWritten.end());
    for (const std::string& strItem : only_in(setOnlyHandWritten, setKnown))
    {
        ADD_FAILURE() << oPlugin.strName << ": only hand-written: " << strItem;
    }
    for (const std::string& strItem : only_in(setKnown, setOnlyHandWritten))
    {
        ADD_FAILURE() << oPlugin.strName << ": no longer only hand-written: " << strItem;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, ShippedPluginsTest,
    ::testing::Values(tShippedPlugin{
        "vexo_clock",
        CLOCK_PLUGIN,
        {},
        // The generated service description carries no versions of its own.
        {"service_descriptions/reference_clock.service.vexo.cid/versions/vexo::dava Major=3",
         "service_descriptions/reference_clock.service.vexo.cid/versions/vexo::dava Minor=1",
         "service_descriptions/reference_clock.service.vexo.cid/versions/vexo::dava Name=vexo::dava",
         "service_descriptions/reference_clock.service.vexo.cid/versions/vexo::dava Patch=0"}}),
    [](const ::testing::TestParamInfo<tShippedPlugin>& oInfo) { return oInfo.param.strName; });

} // namespace
