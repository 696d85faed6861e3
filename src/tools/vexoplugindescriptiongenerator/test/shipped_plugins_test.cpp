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
#include <ostream>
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

/**
 * A version line of a component: the plug-in reports its versions once, for
 * the whole plug-in, and the generator writes them there only, where the
 * hand-written descriptions repeat them under every component. Known
 * differences of every plug-in; one that the generator writes too fails.
 */
tBool is_component_version(const std::string& strLine)
{
    const std::string strPath = strLine.substr(0, strLine.find(' '));
    const std::size_t nComponent = strPath.find('/');
    const std::size_t nList =
        nComponent == std::string::npos ? nComponent : strPath.find('/', nComponent + 1);
    return nList != std::string::npos && strPath.compare(nList, 10, "/versions/") == 0;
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
    /// Components (list and name) that only the hand-written description
    /// has: each of their items is known, and one generated item of theirs
    /// fails.
    std::vector<std::string> vecOnlyHandWrittenComponents;
};

/// The items of @p setLines below the component @p strComponent.
std::vector<std::string> component_items(const std::multiset<std::string>& setLines,
                                         const std::string& strComponent)
{
    std::vector<std::string> vecItems;
    for (const std::string& strLine : setLines)
    {
        if (strLine.compare(0, strComponent.size(), strComponent) == 0 &&
            strLine.size() > strComponent.size() &&
            (strLine[strComponent.size()] == ' ' || strLine[strComponent.size()] == '/'))
        {
            vecItems.push_back(strLine);
        }
    }
    return vecItems;
}

/// The name alone in test failures.
tVoid PrintTo(const tShippedPlugin& oPlugin, std::ostream* pStream)
{
    *pStream << oPlugin.strName;
}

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
    // Not the working folder: the program takes a vexo_core.vexoplugin
    // there for its own core plug-in.
    fs::create_directories(oFolder / "plugin");
    const std::string strProgram = oVexo / "bin/tools/vexo_plugin_description_generator";
    fs::copy_file(GENERATOR_PROGRAM, strProgram);
    fs::copy_file(SETTINGS_TEMPLATE, oVexo / "settings/vexo_configuration_editor.cesettings");
    const std::string strPlugin = oFolder / ("plugin/" + oPlugin.strName + ".vexoplugin");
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
    // The services come from the copies of their plug-ins.
    for (const auto& oNeeded : oPlugin.vecNeeded)
    {
        const fs::path oCopy = oFolder / ("needed/" + oNeeded.first + ".vexoplugin");
        const std::string strLoaded = "Loaded plugin: \"" + oCopy.string() + "\"";
        EXPECT_NE(std::string::npos, oOutcome.strOutput.find(strLoaded))
            << strLoaded << "\n"
            << oOutcome.strOutput;
    }

    tDescription oGenerated;
    ASSERT_TRUE(
        load_description(oFolder / ("plugin/" + oPlugin.strName + ".plugindescription"), oGenerated)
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
    std::multiset<std::string> setKnown(oPlugin.vecOnlyHandWritten.begin(),
                                        oPlugin.vecOnlyHandWritten.end());
    for (const std::string& strItem : setHandWritten)
    {
        if (is_component_version(strItem))
        {
            setKnown.insert(strItem);
        }
    }
    for (const std::string& strComponent : oPlugin.vecOnlyHandWrittenComponents)
    {
        const std::vector<std::string> vecItems = component_items(setHandWritten, strComponent);
        EXPECT_FALSE(vecItems.empty()) << oPlugin.strName << ": no component " << strComponent;
        for (const std::string& strItem : vecItems)
        {
            if (!is_component_version(strItem))
            {
                setKnown.insert(strItem);
            }
        }
        for (const std::string& strItem : component_items(setGenerated, strComponent))
        {
            ADD_FAILURE() << oPlugin.strName << ": generated too: " << strItem;
        }
    }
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

/// The plug-ins whose services stock_core_objects' classes need.
const std::vector<std::pair<std::string, std::string>> g_vecKernelAndClock = {
    {"vexo_kernel", KERNEL_PLUGIN}, {"vexo_clock", CLOCK_PLUGIN}};

INSTANTIATE_TEST_SUITE_P(
    Shipped, ShippedPluginsTest,
    ::testing::Values(tShippedPlugin{"vexo_clock", CLOCK_PLUGIN, {}, {}, {}},
                      tShippedPlugin{"vexo_kernel", KERNEL_PLUGIN, {}, {}, {}},
                      tShippedPlugin{"vexo_memory", MEMORY_PLUGIN, {}, {}, {}},
                      // Its classes are no services of the component model (no
                      // IService), and the generator describes objects of the
                      // component kinds only; the hand-written description
                      // lists them as services of the system level.
                      tShippedPlugin{"vexo_core",
                                     CORE_PLUGIN,
                                     {},
                                     {},
                                     {"service_descriptions/session_manager.service.vexo.cid",
                                      "service_descriptions/rpc_object_registry.service.vexo.cid",
                                      "service_descriptions/"
                                      "core_sample_stream_tracer.service.vexo.cid"}},
                      tShippedPlugin{"vexo_sample_pool", SAMPLE_POOL_PLUGIN, {}, {}, {}},
                      tShippedPlugin{
                          "vexo_media_description", MEDIA_DESCRIPTION_PLUGIN, {}, {}, {}},
                      tShippedPlugin{"example_objects", EXAMPLE_PLUGIN, {}, {}, {}},
                      tShippedPlugin{"stock_core_objects", STOCK_CORE_OBJECTS_PLUGIN,
                                     g_vecKernelAndClock, {}, {}}),
    [](const ::testing::TestParamInfo<tShippedPlugin>& oInfo) { return oInfo.param.strName; });

} // namespace
