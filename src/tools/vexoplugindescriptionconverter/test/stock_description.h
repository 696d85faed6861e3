// The generator's description of the built stock_core_objects, with the
// generated descriptions of the kernel and the clock in its plug-in folder.
// The generator runs from a VEXO directory of its own (a copy of the program
// and the settings template) with its own home folder. Needs
// GENERATOR_PROGRAM, SETTINGS_TEMPLATE, STOCK_PLUGIN, KERNEL_PLUGIN and
// CLOCK_PLUGIN.
#ifndef VEXOPLUGINDESCRIPTIONCONVERTER_TEST_STOCK_DESCRIPTION_H
#define VEXOPLUGINDESCRIPTIONCONVERTER_TEST_STOCK_DESCRIPTION_H

#include <vexotoolsdk_testing/program_runner.h>

#include <filesystem>
#include <string>
#include <vector>

namespace converter_test
{

struct tStockDescription
{
    /// <folder>/stock_core_objects.plugindescription
    std::string strPath;
    /// The runs for the kernel, the clock and stock_core_objects.
    std::vector<vexo::tool::testing::tProgramOutcome> vecRuns;
};

/// The description written into @p strFolder; the generator's directory,
/// home and service folder ("services") lie below @p strRoot.
inline tStockDescription describe_stock_plugin(const std::string& strRoot,
                                               const std::string& strFolder)
{
    namespace fs = std::filesystem;
    using namespace vexo::tool::testing;
    const std::string strVexo = strRoot + "/vexo";
    const std::string strServices = strRoot + "/services";
    const std::string strHome = strRoot + "/home";
    fs::create_directories(strVexo + "/bin/tools");
    fs::create_directories(strVexo + "/settings");
    fs::create_directories(strHome);
    fs::create_directories(strServices);
    fs::create_directories(strFolder);
    const std::string strGenerator = strVexo + "/bin/tools/vexo_plugin_description_generator";
    fs::copy_file(GENERATOR_PROGRAM, strGenerator);
    fs::copy_file(SETTINGS_TEMPLATE, strVexo + "/settings/vexo_configuration_editor.cesettings");

    tStockDescription oDescription;
    const auto describe = [&](const std::string& strPlugin, const std::string& strCopy)
    {
        fs::copy_file(strPlugin, strCopy);
        tProgramRun oRun;
        oRun.strProgram = strGenerator;
        oRun.vecArguments = {"-p", strCopy, "--plugin-directory", strServices};
        oRun.mapEnvironment["HOME"] = strHome;
        oRun.strWorkingFolder = strFolder;
        oRun.tmTimeLimit = std::chrono::milliseconds(90000);
        oDescription.vecRuns.push_back(run_program(oRun));
    };
    describe(KERNEL_PLUGIN, strServices + "/vexo_kernel.vexoplugin");
    describe(CLOCK_PLUGIN, strServices + "/vexo_clock.vexoplugin");
    describe(STOCK_PLUGIN, strFolder + "/stock_core_objects.vexoplugin");
    oDescription.strPath = strFolder + "/stock_core_objects.plugindescription";
    return oDescription;
}

} // namespace converter_test

#endif // VEXOPLUGINDESCRIPTIONCONVERTER_TEST_STOCK_DESCRIPTION_H
