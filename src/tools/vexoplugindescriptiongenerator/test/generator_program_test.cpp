// The built vexo_plugin_description_generator, each case in a VEXO directory
// of its own (the program copied into bin/tools, the settings template in
// settings/), with its own home folder and working folder.
#include <vexotoolsdk_testing/program_runner.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace
{

using vexo::tool::testing::cTemporaryFolder;
using vexo::tool::testing::read_file;
using vexo::tool::testing::run_program;
using vexo::tool::testing::tProgramOutcome;
using vexo::tool::testing::tProgramRun;
using vexo::tool::testing::write_file;

namespace fs = std::filesystem;

// Relative to the home folder, so tests put Home() in front. The program has to arrive at the same
// path by itself, hence folder and file name must change here whenever they change there.
const char* const g_strUserSettings =
    ".config/Orvanta/VEXO-Configuration-Editor_3.13.2/vexo_configuration_editor.cesettings";

// googletest builds a new fixture for each test, so each starts with fresh folders "vexo", "home"
// and "work". Tests may therefore delete the template or add a core plug-in without affecting one
// another.
class GeneratorProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folders come first because copy_file creates no parents. These calls throw on
        // failure, which fails the test before the program is started.
        fs::create_directories(Vexo("bin/tools"));
        fs::create_directories(Vexo("settings"));
        fs::create_directories(m_oFolder / "home");
        fs::create_directories(m_oFolder / "work");
        m_strProgram = Vexo("bin/tools/vexo_plugin_description_generator");
        // Run from a copy, since the program is given no VEXO directory and is expected to report
        // the settings file in the tree above its own folder. Started from the build folder it
        // would not see the files that a test places here.
        fs::copy_file(GENERATOR_PROGRAM, m_strProgram);
        fs::copy_file(SETTINGS_TEMPLATE, Vexo("settings/vexo_configuration_editor.cesettings"));
    }

    std::string Vexo(const std::string& strName) const { return m_oFolder / ("vexo/" + strName); }
    // These three only put a path together. Whoever names a subfolder, such as "services/" or
    // "lib/", has to create it before writing there.
    std::string Work(const std::string& strName) const { return m_oFolder / ("work/" + strName); }
    std::string Home(const std::string& strName) const { return m_oFolder / ("home/" + strName); }

    /// A copy of @p strPlugin in the working folder, named @p strName.
    std::string CopyPlugin(const std::string& strPlugin, const std::string& strName) const
    {
        const std::string strCopy = Work(strName);
        // Without copy options an existing file is an error, so a test that uses the same name
        // again has to remove the earlier copy.
        fs::copy_file(strPlugin, strCopy);
        return strCopy;
    }

    // Leaves the exit code to the caller, since many cases expect a failure, but does check what
    // no case expects: a program that could not be started or that died by a signal. These are
    // EXPECT checks because ASSERT can't be used in a function that returns a value.
    tProgramOutcome Run(const std::vector<std::string>& vecArguments) const
    {
        tProgramRun oRun;
        oRun.strProgram = m_strProgram;
        oRun.vecArguments = vecArguments;
        // Keeps the settings of whoever runs the tests out of the result; the fallback on the
        // user's file would otherwise find them.
        oRun.mapEnvironment["HOME"] = m_oFolder / "home";
        oRun.strWorkingFolder = m_oFolder / "work";
        const tProgramOutcome oOutcome = run_program(oRun);
        EXPECT_EQ("", oOutcome.strStartError);
        EXPECT_EQ(0, oOutcome.nSignal) << oOutcome.strError;
        return oOutcome;
    }

    cTemporaryFolder m_oFolder;
    std::string m_strProgram;
};

// Both streams together, for failure messages and for checks that leave open which stream a
// message goes to.
std::string all_output(const tProgramOutcome& oOutcome)
{
    return oOutcome.strOutput + oOutcome.strError;
}

// Cases that are decided from the arguments alone. The error goes to standard error with status 1,
// while the requested help goes to standard output with status 0.
TEST_F(GeneratorProgramTest, CommandLineEndsBeforeAnyRun)
{
    const tProgramOutcome oNone = Run({});
    EXPECT_EQ(1, oNone.nExitCode);
    EXPECT_NE(std::string::npos, oNone.strError.find("Missing arguments."));

    const tProgramOutcome oHelp = Run({"--help"});
    EXPECT_EQ(0, oHelp.nExitCode);
    EXPECT_NE(std::string::npos, oHelp.strOutput.find("--plugin"));

    // Help together with another option is an error, although help alone succeeds.
    const tProgramOutcome oConflict = Run({"-h", "-p", "x.vexoplugin"});
    EXPECT_EQ(1, oConflict.nExitCode);
}

TEST_F(GeneratorProgramTest, ExamplePluginDescribedBesideIt)
{
    const std::string strPlugin = CopyPlugin(EXAMPLE_PLUGIN, "example_objects.vexoplugin");
    // No shell is expected to strip the quotes around the path: they are part of the argument and
    // the program has to remove them. The version "1.2" lacks its third number, which is written
    // as 0.
    const tProgramOutcome oOutcome =
        Run({"-p", "\"" + strPlugin + "\"", "--plugin-version", "1.2", "--license-name", "MPL"});
    ASSERT_EQ(0, oOutcome.nExitCode) << all_output(oOutcome);
    // Without an output option the description lands beside the plug-in, with the extension
    // replaced.
    const std::string strDescription = read_file(Work("example_objects.plugindescription"));
    // The version is one string including line breaks and indentation, so that the three numbers
    // must stand together; "<major>1</major>" alone could come from another version in the file. A
    // change of the XML layout breaks this check.
    for (const char* strExpected :
         {"pass_through.filter.example.vexo.cid", "counter.filter.example.vexo.cid",
          "greeter.service.example.vexo.cid",
          "<plugin_name>VEXO Example Objects Plugin</plugin_name>", "<license>MPL</license>",
          "<major>1</major>\n      <minor>2</minor>\n      <patch>0</patch>"})
    {
        EXPECT_NE(std::string::npos, strDescription.find(strExpected)) << strExpected;
    }
    EXPECT_NE(std::string::npos,
              oOutcome.strOutput.find("Using settings from: " +
                                      Vexo("settings/vexo_configuration_editor.cesettings")));
}

// A plug-in that offers no classes is a valid input: the run succeeds and the component lists are
// written as empty elements, not left out.
TEST_F(GeneratorProgramTest, PluginWithoutClassesGivesADescriptionWithoutComponents)
{
    const std::string strPlugin = CopyPlugin(EMPTY_FACTORY_PLUGIN, "empty_factory.vexoplugin");
    const tProgramOutcome oOutcome = Run({"-p", strPlugin});
    ASSERT_EQ(0, oOutcome.nExitCode) << all_output(oOutcome);
    // For the debug flag just the opening tag is looked for below, because its value can be true
    // or false; normalised() deals with the same difference.
    const std::string strDescription = read_file(Work("empty_factory.plugindescription"));
    // The plug-in's own items: its name, debug flag and versions.
    for (const char* strExpected :
         {"<plugin_name>Generator Test Empty Factory</plugin_name>", "<debug>",
          "<name>vexo</name>\n      <major>3</major>\n      <minor>13</minor>",
          "<name>vexo::dava</name>\n      <major>3</major>\n      <minor>1</minor>",
          "<service_descriptions/>", "<filter_descriptions/>", "<activerunner_descriptions/>",
          "<samplestream_descriptions/>", "<bindingproxy_descriptions/>",
          "<streaming_sink_descriptions/>", "<streaming_source_descriptions/>"})
    {
        EXPECT_NE(std::string::npos, strDescription.find(strExpected))
            << strExpected << "\n"
            << strDescription;
    }
}

// A given output path is used as it stands, with the extension ".xml" kept, and replaces the
// default place: no second copy may appear beside the plug-in.
TEST_F(GeneratorProgramTest, OutputGoesExactlyWhereGiven)
{
    const std::string strPlugin = CopyPlugin(EXAMPLE_PLUGIN, "example_objects.vexoplugin");
    const std::string strOutput = Work("elsewhere.xml");
    const tProgramOutcome oOutcome = Run({"-p", strPlugin, "-o", strOutput});
    ASSERT_EQ(0, oOutcome.nExitCode) << all_output(oOutcome);
    EXPECT_TRUE(fs::exists(strOutput));
    EXPECT_FALSE(fs::exists(Work("example_objects.plugindescription")));
}

// An exit status holds the low eight bits of the returned value, so a negative code shows up as
// 256 minus its amount: -1 as 255, and -36 as 220. The table writes the latter as 256 - 36 to keep
// the code readable.
TEST_F(GeneratorProgramTest, FailuresEndWithTheirStatus)
{
    const std::string strPlugin = CopyPlugin(EXAMPLE_PLUGIN, "example_objects.vexoplugin");
    struct tCase
    {
        std::vector<std::string> vecArguments;
        int nStatus;
        std::string strMessage;
    };
    // The first two inputs are turned down with status 1, the later two with a negative code. The
    // merge case gives just the start of its message, as find() needs no more than a part.
    const std::vector<tCase> vecCases = {
        {{"-p", Work("missing.vexoplugin")}, 1, "No such plugin: " + Work("missing.vexoplugin")},
        {{"-p", strPlugin, "-m", Work("missing.plugindescription")},
         1,
         "Merge plugindescription not found: "},
        {{"-p", strPlugin, "--settings", Work("missing.cesettings")},
         255,
         "Could not load " + Work("missing.cesettings") + ", file does not exiist"},
        {{"-p", strPlugin, "--plugin-version", "1.x"},
         256 - 36,
         "Error while parsing plugin version"},
    };
    for (const tCase& oCase : vecCases)
    {
        const tProgramOutcome oOutcome = Run(oCase.vecArguments);
        EXPECT_EQ(oCase.nStatus, oOutcome.nExitCode) << oCase.strMessage;
        // Searched in both streams, since the cases need not agree on where they report.
        EXPECT_NE(std::string::npos, all_output(oOutcome).find(oCase.strMessage))
            << all_output(oOutcome);
    }
    // One check after the loop is enough: the cases with an existing plug-in share this default
    // output, and none of them may have written it.
    EXPECT_FALSE(fs::exists(Work("example_objects.plugindescription")));
}

// Two ways to endanger the input: a plug-in named ".so" without an output path, and an output path
// that leads back to the plug-in. Both end with 256 - 5 = 251 and ask for --output.
TEST_F(GeneratorProgramTest, PluginIsNeverOverwritten)
{
    const std::string strPlugin = CopyPlugin(EXAMPLE_PLUGIN, "example_objects.so");
    // Kept from before the runs, so that the comparison after each of them notices a changed
    // plug-in even if the exit code is right.
    const std::string strBytes = read_file(strPlugin);
    // The link has another name but the same file behind it, so comparing the two paths as text
    // would not be enough to recognise the plug-in.
    fs::create_symlink(strPlugin, Work("link.so"));
    for (const std::vector<std::string>& vecArguments :
         {std::vector<std::string>{"-p", strPlugin}, {"-p", strPlugin, "-o", Work("link.so")}})
    {
        const tProgramOutcome oOutcome = Run(vecArguments);
        EXPECT_EQ(256 - 5, oOutcome.nExitCode);
        EXPECT_NE(std::string::npos, oOutcome.strError.find("No output file for plug-in " +
                                                            strPlugin + ": give --output"))
            << all_output(oOutcome);
        EXPECT_EQ(strBytes, read_file(strPlugin));
    }
}

// The template in the VEXO directory comes first and the user's file is second choice. With
// neither, the run fails and names the template, not the user's file, as what it could not load.
TEST_F(GeneratorProgramTest, MissingTemplateFallsBackOnTheUserFile)
{
    const std::string strPlugin = CopyPlugin(EXAMPLE_PLUGIN, "example_objects.vexoplugin");
    const std::string strTemplate = Vexo("settings/vexo_configuration_editor.cesettings");
    // Read before the template is removed, because the same text serves as the user's file further
    // down.
    const std::string strTemplateText = read_file(strTemplate);
    fs::remove(strTemplate);

    const tProgramOutcome oNoFile = Run({"-p", strPlugin});
    EXPECT_EQ(256 - 23, oNoFile.nExitCode);
    EXPECT_NE(std::string::npos, oNoFile.strError.find("Could not load " + strTemplate))
        << all_output(oNoFile);
    // The failure still passes through the shutdown of the services and does not leave the program
    // halfway.
    EXPECT_NE(std::string::npos, oNoFile.strOutput.find("Deinit all services"));

    // write_file is given a path several folders deep in a home folder that is still empty, so the
    // folders are made first.
    fs::create_directories(fs::path(Home(g_strUserSettings)).parent_path());
    write_file(Home(g_strUserSettings), strTemplateText);
    const tProgramOutcome oUserFile = Run({"-p", strPlugin});
    EXPECT_EQ(0, oUserFile.nExitCode) << all_output(oUserFile);
    EXPECT_NE(std::string::npos,
              oUserFile.strOutput.find("Using settings from: " + Home(g_strUserSettings)));
}

// The same plug-in is run twice. By default a filter that refuses its state ends the run with an
// error that names the option to use; with that option the message moves to standard output and
// the run goes on.
TEST_F(GeneratorProgramTest, StateErrorsEndTheRunUnlessIgnored)
{
    const std::string strPlugin = CopyPlugin(STATE_FILTERS_PLUGIN, "state_filters.vexoplugin");
    const tProgramOutcome oRefused = Run({"-p", strPlugin});
    EXPECT_EQ(255, oRefused.nExitCode);
    EXPECT_NE(
        std::string::npos,
        oRefused.strError.find("Unable to set state of 'refusing.filter.generator_test.vexo.cid' "
                               "to constructed. Use '--ignore-state-errors'"))
        << all_output(oRefused);
    // A refused run leaves no partial description. This also makes sure that the file read further
    // down comes from the second run.
    EXPECT_FALSE(fs::exists(Work("state_filters.plugindescription")));

    const tProgramOutcome oIgnored = Run({"-p", strPlugin, "--ignore-state-errors"});
    EXPECT_EQ(0, oIgnored.nExitCode) << all_output(oIgnored);
    EXPECT_NE(
        std::string::npos,
        oIgnored.strOutput.find("Unable to set state of 'refusing.filter.generator_test.vexo.cid' "
                                "to constructed, ignoring."));
    const std::string strDescription = read_file(Work("state_filters.plugindescription"));
    // A required interface nobody provides is skipped: the filter is described.
    EXPECT_NE(std::string::npos, strDescription.find("lonely.filter.generator_test.vexo.cid"));
    // The refusing filter is not dropped from the output when its error is ignored.
    EXPECT_NE(std::string::npos, strDescription.find("refusing.filter.generator_test.vexo.cid"));
}

// Of an exit code just the low eight bits arrive, and 256 & 255 is 0, which a build would take for
// success. The program has to turn such a code into another non-zero one, here 255.
TEST_F(GeneratorProgramTest, FailureCodeOfAMultipleOf256IsNoSuccess)
{
    const std::string strPlugin = CopyPlugin(STATE_256_PLUGIN, "state_256.vexoplugin");
    const tProgramOutcome oOutcome = Run({"-p", strPlugin});
    EXPECT_EQ(255, oOutcome.nExitCode) << all_output(oOutcome);
}

// Registration must follow the needs between services, not their names: the second one has to be
// registered before the first.
TEST_F(GeneratorProgramTest, ServicesNeededByAProviderComeFirst)
{
    fs::create_directories(Work("services"));
    const std::string strServices =
        CopyPlugin(CHAIN_SERVICES_PLUGIN, "services/chain_services.vexoplugin");
    // Describes the services before the filter is handled, so that the folder given as
    // --plugin-directory holds the plug-in together with its description.
    const tProgramOutcome oServices = Run({"-p", strServices});
    ASSERT_EQ(0, oServices.nExitCode) << all_output(oServices);

    const std::string strFilter = CopyPlugin(CHAIN_FILTER_PLUGIN, "chain_filter.vexoplugin");
    const tProgramOutcome oOutcome = Run({"-p", strFilter, "--plugin-directory", Work("services")});
    ASSERT_EQ(0, oOutcome.nExitCode) << all_output(oOutcome);
    // The order is read from the positions of the two messages in the output, so their wording is
    // part of this test.
    const std::size_t nSecond = oOutcome.strOutput.find("chain second service registered");
    const std::size_t nFirst = oOutcome.strOutput.find("chain first service registered");
    // Both are checked before they are compared: npos is the largest std::size_t, so a missing
    // message of the first service would make the comparison below succeed.
    ASSERT_NE(std::string::npos, nSecond) << oOutcome.strOutput;
    ASSERT_NE(std::string::npos, nFirst) << oOutcome.strOutput;
    EXPECT_LT(nSecond, nFirst);
    EXPECT_NE(std::string::npos, read_file(Work("chain_filter.plugindescription"))
                                     .find("chain.filter.generator_test.vexo.cid"));
}

} // namespace

namespace
{

// A class that can't be turned into a description fails the whole run; it is not skipped with a
// warning. The statuses are 256 - 5 = 251 and 256 - 19 = 237.
TEST_F(GeneratorProgramTest, ConversionFailureEndsTheRun)
{
    struct tCase
    {
        const char* strPlugin;
        int nStatus;
        const char* strMessage;
    };
    for (const tCase& oCase :
         {tCase{LEVEL_99_PLUGIN, 256 - 5, "Unknown runlevel 99"},
          tCase{NEITHER_PLUGIN, 256 - 19,
                "Found IStreamingService but not inherit IStreamingSource or IStreamingSink"}})
    {
        const std::string strPlugin = CopyPlugin(oCase.strPlugin, "unconvertible.vexoplugin");
        const tProgramOutcome oOutcome = Run({"-p", strPlugin});
        EXPECT_EQ(oCase.nStatus, oOutcome.nExitCode) << all_output(oOutcome);
        // The description alone as a warning on standard output.
        EXPECT_NE(std::string::npos, oOutcome.strOutput.find(oCase.strMessage))
            << all_output(oOutcome);
        EXPECT_FALSE(fs::exists(Work("unconvertible.plugindescription")));
        // Both cases use the same file name, and CopyPlugin does not overwrite.
        fs::remove(strPlugin);
    }
}

// Goes through three merge files in turn: the original, whose libraries can't be found, a damaged
// one, and one without platform dependencies that succeeds.
TEST_F(GeneratorProgramTest, MergeFileFillsTheDescription)
{
    const std::string strPlugin = CopyPlugin(EXAMPLE_PLUGIN, "example_objects.vexoplugin");
    // Its platform dependencies name a library that is not there.
    const tProgramOutcome oFailing = Run({"-p", strPlugin, "-m", MERGE_FILE});
    // Libraries named in the merge file are looked for during the run, so a missing one is an
    // error and not just an entry in the output.
    EXPECT_EQ(256 - 11, oFailing.nExitCode);
    EXPECT_NE(
        std::string::npos,
        oFailing.strError.find("Error while loading dependencies of the merge plugindescription"))
        << all_output(oFailing);

    // The working copy is made from the same file by cutting out its platform dependencies, which
    // leaves the rest of it under test.
    std::string strMerge = read_file(MERGE_FILE);
    const std::size_t nBegin = strMerge.find("  <platform_dependencies>");
    const std::string strEnd = "</platform_dependencies>\n";
    const std::size_t nEnd = strMerge.find(strEnd);
    ASSERT_NE(std::string::npos, nBegin);
    ASSERT_NE(std::string::npos, nEnd);
    // Cuts from the indentation of the opening tag to the line break after the closing one. The
    // end text has 25 characters, so with nBegin 100 and nEnd 160 the count is 160 + 25 - 100 =
    // 85. The asserts above matter, as npos would give a meaningless range.
    strMerge.erase(nBegin, nEnd + strEnd.size() - nBegin);
    const std::string strName = "<name>example_objects</name>";
    ASSERT_NE(std::string::npos, strMerge.find(strName));
    // Leaves the root of the merge file without a name. The check at the end then shows that none
    // appears in the output either; the next test covers a root with a name.
    strMerge.replace(strMerge.find(strName), strName.size(), "<name/>");
    write_file(Work("merge.plugindescription"), strMerge);
    // Cutting the text in half leaves elements open, so it is no longer well-formed XML.
    write_file(Work("broken.plugindescription"), strMerge.substr(0, strMerge.size() / 2));

    const tProgramOutcome oBroken = Run({"-p", strPlugin, "-m", Work("broken.plugindescription")});
    EXPECT_NE(0, oBroken.nExitCode);
    EXPECT_NE(std::string::npos,
              oBroken.strError.find("Error while loading the merge plugindescription"));

    // The debug library is given on the command line along with the merge file; it has to show up
    // under a platform name ending in "_debug", although the merge file no longer names a
    // platform.
    const tProgramOutcome oOutcome = Run({"-p", strPlugin, "-m", Work("merge.plugindescription"),
                                          "--platform-dep-debug", "$(VEXO_DIR)/lib/libdebug.so"});
    ASSERT_EQ(0, oOutcome.nExitCode) << all_output(oOutcome);
    const std::string strDescription = read_file(Work("example_objects.plugindescription"));
    for (const char* strExpected :
         {"<name>Counter editor</name>", "<url>$(VEXO_DIR)/lib/libdebug.so</url>", "_debug</name>",
          "<license/>", "<support_mail/>"})
    {
        EXPECT_NE(std::string::npos, strDescription.find(strExpected)) << strExpected;
    }
    // This run has no --license-name, so the license element stays empty and no license may come
    // in by another way.
    EXPECT_EQ(std::string::npos, strDescription.find("MPL-2.0"));
    // Services get no editors.
    EXPECT_EQ(std::string::npos, strDescription.find("Greeting editor"));
    EXPECT_EQ(std::string::npos, strDescription.find(strName));
}

// Root names that differ keep a merge from doing anything, but a generated root without a name
// must not count as different. It is paired with the named one and takes over its name.
TEST_F(GeneratorProgramTest, NamedMergeRootPairsWithTheGeneratedRoot)
{
    // A hand-written description names its root; the generated one does not.
    const std::string strPlugin = CopyPlugin(EXAMPLE_PLUGIN, "example_objects.vexoplugin");
    std::string strMerge = read_file(MERGE_FILE);
    const std::size_t nBegin = strMerge.find("  <platform_dependencies>");
    const std::string strEnd = "</platform_dependencies>\n";
    const std::size_t nEnd = strMerge.find(strEnd);
    ASSERT_NE(std::string::npos, nBegin);
    ASSERT_NE(std::string::npos, nEnd);
    strMerge.erase(nBegin, nEnd + strEnd.size() - nBegin);
    // Makes sure that the merge file really has a named root; without one this test would pass
    // through the unnamed case.
    ASSERT_NE(std::string::npos, strMerge.find("<name>example_objects</name>"));
    write_file(Work("named.plugindescription"), strMerge);

    const tProgramOutcome oOutcome =
        Run({"-p", strPlugin, "-m", Work("named.plugindescription")});
    ASSERT_EQ(0, oOutcome.nExitCode) << all_output(oOutcome);
    const std::string strDescription = read_file(Work("example_objects.plugindescription"));
    for (const char* strExpected : {"<name>example_objects</name>", "<name>Counter editor</name>"})
    {
        EXPECT_NE(std::string::npos, strDescription.find(strExpected)) << strExpected;
    }
}

// With a core plug-in beside the program and a system file in the working folder, both options
// must still lead to a read settings file and a description.
TEST_F(GeneratorProgramTest, NoSystemStillReadsSettingsAndDescribes)
{
    fs::copy_file(CORE_PLUGIN, Vexo("bin/tools/vexo_core.vexoplugin"));
    // A minimal system with empty lists, so nothing in it can collide with the plug-in to be
    // described.
    write_file(Work("default.vexosystem"),
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<system xmlns=\"vexo/xsd/system\">\n"
               "  <file_version><major>1</major><minor>0</minor></file_version>\n"
               "  <name>Generator</name><description/><environment/><dependencies/>"
               "<plugins/><services/>\n</system>\n");
    const std::string strPlugin = CopyPlugin(EXAMPLE_PLUGIN, "example_objects.vexoplugin");
    for (const char* strMode : {"--no-system", "--ignore-state-errors"})
    {
        const tProgramOutcome oOutcome = Run({"-p", strPlugin, strMode});
        EXPECT_EQ(0, oOutcome.nExitCode) << strMode << all_output(oOutcome);
        EXPECT_NE(std::string::npos, oOutcome.strOutput.find("Using settings from: ")) << strMode;
        EXPECT_TRUE(fs::exists(Work("example_objects.plugindescription"))) << strMode;
        // Without this the second option could pass its check on the file that the first one
        // wrote.
        fs::remove(Work("example_objects.plugindescription"));
    }
}

// Starts no program and needs no fixture: it reads the description that the build produced through
// the CMake function, and so checks that the license given there arrives.
TEST(GeneratorCMakeFunctionTest, DescriptionWrittenInTheBuild)
{
    const std::string strDescription = read_file(GENERATED_DESCRIPTION);
    EXPECT_NE(std::string::npos, strDescription.find("pass_through.filter.example.vexo.cid"));
    EXPECT_NE(std::string::npos, strDescription.find("<license>MPL-2.0</license>"));
}

} // namespace

namespace
{

// The same plug-in and system file are used in three runs. Just the last one has a core plug-in
// and no --no-system, so it alone reads the system file, finds the plug-in in use and stops.
TEST_F(GeneratorProgramTest, PluginThatTheSystemFileLoadsIsRefused)
{
    const std::string strPlugin = CopyPlugin(EXAMPLE_PLUGIN, "example_objects.vexoplugin");
    // The system loader reads the list "debug_plugins".
    write_file(Work("in_use.vexosystem"),
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<system xmlns=\"vexo/xsd/system\">\n"
               "  <file_version><major>1</major><minor>0</minor></file_version>\n"
               "  <name>Generator</name><description/><environment/><dependencies/>"
               "<plugins/><debug_plugins><plugin><url>" +
                   strPlugin + "</url></plugin></debug_plugins><services/>\n</system>\n");
    // Without a core plug-in the system file is not read.
    const tProgramOutcome oNoCore = Run({"-p", strPlugin, "--system", Work("in_use.vexosystem")});
    EXPECT_EQ(0, oNoCore.nExitCode) << all_output(oNoCore);
    // The runs write to the same place, so the output of a successful one has to go before the
    // last check can show that the refused run wrote nothing.
    fs::remove(Work("example_objects.plugindescription"));
    // --no-system reads no system file either.
    fs::copy_file(CORE_PLUGIN, Vexo("bin/tools/vexo_core.vexoplugin"));
    const tProgramOutcome oNoSystem =
        Run({"-p", strPlugin, "--system", Work("in_use.vexosystem"), "--no-system"});
    EXPECT_EQ(0, oNoSystem.nExitCode) << all_output(oNoSystem);
    fs::remove(Work("example_objects.plugindescription"));

    // The core plug-in copied for the run before is still in place, and the missing --no-system is
    // the only difference. The status is 256 - 15 = 241.
    const tProgramOutcome oOutcome = Run({"-p", strPlugin, "--system", Work("in_use.vexosystem")});
    EXPECT_EQ(256 - 15, oOutcome.nExitCode) << all_output(oOutcome);
    EXPECT_NE(std::string::npos,
              oOutcome.strOutput.find("The requested plugin is already used (is it part of the "
                                      "vexosystem in use?). Stopping generation."))
        << all_output(oOutcome);
    EXPECT_FALSE(fs::exists(Work("example_objects.plugindescription")));
}

} // namespace

namespace
{

/// The description with the debug flag written as false; scripts/generator_goldens.sh
/// writes the goldens so.
std::string normalised(std::string strDescription)
{
    const std::string strDebug = "<debug>true</debug>";
    const std::size_t nAt = strDescription.find(strDebug);
    // A description whose flag is already false passes unchanged. One replacement is made, at the
    // first match, so the result does not depend on whether the plug-in reports itself as a debug
    // build.
    if (nAt != std::string::npos)
    {
        strDescription.replace(nAt, strDebug.size(), "<debug>false</debug>");
    }
    return strDescription;
}

// Compares whole files, so it notices any change in order, layout or content that the searches for
// single strings above let through. An intended change of the output needs new goldens.
TEST_F(GeneratorProgramTest, DescriptionsMatchTheirGoldens)
{
    struct tCase
    {
        const char* strPlugin;
        // Names the copy of the plug-in and thereby its output, and the golden as well, so the
        // three always belong together. It also lets the example plug-in appear twice under
        // different names.
        const char* strName;
        std::vector<std::string> vecExtra;
        /// Files copied first: source and copy.
        std::vector<std::pair<std::string, std::string>> vecCopies;
    };
    for (const tCase& oCase :
         {tCase{EXAMPLE_PLUGIN, "example_objects", {}, {}},
          tCase{STATE_FILTERS_PLUGIN, "state_filters", {"--ignore-state-errors"}, {}},
          tCase{EMPTY_FACTORY_PLUGIN, "empty_factory", {}, {}},
          // A hand-written file merged in: editors, value lists and platform
          // dependencies, whose libraries are copies of a probe library
          // ("linux64" names one below the VEXO directory, "linux_aarch64"
          // one beside the file).
          tCase{EXAMPLE_PLUGIN,
                "example_objects_merged",
                {"-m", Work("example_objects_merge.plugindescription"), "--license-name",
                 "MPL-2.0", "--platform-dep-release", "$(VEXO_DIR)/lib/libexample_release.so"},
                {{MERGE_FILE, Work("example_objects_merge.plugindescription")},
                 {PROBE_LIBRARY, Vexo("lib/libexample_extra.so")},
                 {PROBE_LIBRARY, Work("lib/libexample_extra.so")}}}})
    {
        SCOPED_TRACE(oCase.strName);
        for (const auto& oCopy : oCase.vecCopies)
        {
            // The copies go into folders that the fixture does not make, such as "lib" in the
            // working folder.
            fs::create_directories(fs::path(oCopy.second).parent_path());
            fs::copy_file(oCopy.first, oCopy.second, fs::copy_options::overwrite_existing);
        }
        const std::string strPlugin =
            CopyPlugin(oCase.strPlugin, std::string(oCase.strName) + ".vexoplugin");
        std::vector<std::string> vecArguments = {"-p", strPlugin};
        vecArguments.insert(vecArguments.end(), oCase.vecExtra.begin(), oCase.vecExtra.end());
        const tProgramOutcome oOutcome = Run(vecArguments);
        ASSERT_EQ(0, oOutcome.nExitCode) << all_output(oOutcome);
        const std::string strGolden =
            read_file(std::string(GOLDEN_FOLDER) + "/" + oCase.strName + ".plugindescription");
        // An empty golden would match an empty description and the case would prove nothing.
        ASSERT_FALSE(strGolden.empty()) << oCase.strName;
        // The golden is compared as it is, because its flag was already written as false;
        // normalising the output alone brings both to the same form.
        EXPECT_EQ(strGolden,
                  normalised(read_file(Work(std::string(oCase.strName) + ".plugindescription"))))
            << oCase.strName << ": scripts/generator_goldens.sh writes the goldens again";
    }
}

} // namespace

namespace
{

// The counterpart of --plugin-directory: here the folder of the services comes from an entry in
// the settings file.
TEST_F(GeneratorProgramTest, PluginDirectoriesOfTheSettingsFileAreTakenFromItsFolder)
{
    fs::create_directories(Work("services"));
    const std::string strServices =
        CopyPlugin(CHAIN_SERVICES_PLUGIN, "services/chain_services.vexoplugin");
    // As in the test of the service order, the services plug-in gets its description first, so
    // that both lie in the folder that is searched.
    ASSERT_EQ(0, Run({"-p", strServices}).nExitCode);

    std::string strSettings = read_file(Vexo("settings/vexo_configuration_editor.cesettings"));
    const std::string strEntry = "<url>$(VEXO_DIR)/bin</url>";
    ASSERT_NE(std::string::npos, strSettings.find(strEntry));
    // A relative entry takes the place of one that starts with $(VEXO_DIR). As the settings file
    // is written to the working folder, "services" there means the folder made above.
    strSettings.replace(strSettings.find(strEntry), strEntry.size(), "<url>services</url>");
    write_file(Work("chain.cesettings"), strSettings);

    const std::string strFilter = CopyPlugin(CHAIN_FILTER_PLUGIN, "chain_filter.vexoplugin");
    const tProgramOutcome oOutcome = Run({"-p", strFilter, "--settings", Work("chain.cesettings")});
    EXPECT_EQ(0, oOutcome.nExitCode) << all_output(oOutcome);
    // No --plugin-directory was given, so this message shows that the entry in the settings file
    // led to the services.
    EXPECT_NE(std::string::npos, oOutcome.strOutput.find("chain second service registered"));
}

} // namespace
