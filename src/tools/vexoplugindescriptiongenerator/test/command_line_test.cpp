// The generator's command line parsed in this process: the option values,
// the quotes around paths, the help text and the faulty command lines with
// their messages and exit values.
#include "generator_command_line.h"

#include <vexotoolsdk/clipp_util.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{

using namespace plugin_description_generator;

// What one call of the parser gave back and printed.
struct tOutcome
{
    // Empty means that the run would go on; 0 follows the help text and 1 a faulty command line.
    std::optional<int> oExit;
    std::string strOutput;
    std::string strError;
};

// Runs the real parser on the given arguments, without the program name, and catches what it
// prints. The options belong to the caller, so that a test can also look at what the parser left
// in them.
tOutcome parse(const std::vector<std::string>& vecArguments, tOptions& oOptions)
{
    // The program is called by a foreign path and name on purpose: the messages must show the
    // fixed program name, not the one in argv[0].
    std::vector<const char*> vecArgv = {"/somewhere/else/renamed_generator"};
    for (const std::string& strArgument : vecArguments)
    {
        // The pointers refer to the caller's strings, which outlive the call; copies made inside
        // this loop would be gone before the parser reads them.
        vecArgv.push_back(strArgument.c_str());
    }
    tOutcome oOutcome;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // Both streams are captured around this call alone, and both captures are ended before
    // returning, so that the output of failing checks is not swallowed.
    oOutcome.oExit = parse_command_line(static_cast<int>(vecArgv.size()), vecArgv.data(), oOptions);
    oOutcome.strError = ::testing::internal::GetCapturedStderr();
    oOutcome.strOutput = ::testing::internal::GetCapturedStdout();
    return oOutcome;
}

TEST(GeneratorCommandLineTest, IdentityText)
{
    // The whole text is compared, so a changed name, version or build word shows up here.
    EXPECT_EQ("vexo_plugin_description_generator 3.13.2 DEBUG", identity_text());
    EXPECT_STREQ("vexo_plugin_description_generator", g_strProgramName);
}

TEST(GeneratorCommandLineTest, NoArgumentsAskForThem)
{
    tOptions oOptions;
    const tOutcome oOutcome = parse({}, oOptions);
    EXPECT_EQ(1, oOutcome.oExit);
    // An empty command line has a text of its own: no colon after the first words and no list of
    // reasons, unlike the faulty command lines of the next test.
    EXPECT_EQ("Error in command line\n\nMissing arguments. Please call "
              "vexo_plugin_description_generator --help for "
              "detailed information.\n",
              oOutcome.strError);
    EXPECT_EQ("", oOutcome.strOutput);
}

// Each case breaks one rule of the command line, and the table names the part of the message that
// identifies it.
TEST(GeneratorCommandLineTest, FaultyCommandLinesEndWithOneAndTheReason)
{
    struct tCase
    {
        std::vector<std::string> vecArguments;
        std::string strReason;
    };
    // The cases cover help mixed with other options, a missing and an empty value, a misspelt
    // option, repeated options, a missing plug-in and a stray word. "--merge" and "-m" count as
    // one option, so giving both is a repeat. In "#2 --plguin-version" the arguments are counted
    // from 0 without the program name: "-p" is 0, "a.vexoplugin" is 1.
    const std::vector<tCase> vecCases = {
        {{"-h", "--plugin", "a.vexoplugin"}, "[conflict]"},
        {{"-p"}, "Missing argument:\n\tpluginfile"},
        {{"-p", ""}, "pluginfile"},
        {{"-p", "a.vexoplugin", "--plguin-version", "1.0"}, "#2 --plguin-version ->  [unmapped]\n"},
        {{"-p", "a.vexoplugin", "--merge", "x", "-m", "y"}, "[bad repeat 1]"},
        {{"--output", "out.plugindescription"}, "Missing argument:\n\t--plugin"},
        {{"-p", "a.vexoplugin", "--no-system", "--no-system"}, "[bad repeat 1]"},
        {{"-p", "a.vexoplugin", "stray"}, "[unmapped]"}};
    for (const tCase& oCase : vecCases)
    {
        std::string strTrace;
        for (const std::string& strArgument : oCase.vecArguments)
        {
            strTrace += "'" + strArgument + "' ";
        }
        // The arguments are quoted in the trace so that an empty one stays visible when a case
        // fails.
        SCOPED_TRACE(strTrace);
        tOptions oOptions;
        const tOutcome oOutcome = parse(oCase.vecArguments, oOptions);
        EXPECT_EQ(1, oOutcome.oExit);
        // A position of 0 means that the message starts with this text; the reason may stand
        // anywhere after it.
        EXPECT_EQ(0u, oOutcome.strError.find("Error in command line:\n\n")) << oOutcome.strError;
        EXPECT_NE(std::string::npos, oOutcome.strError.find(oCase.strReason)) << oOutcome.strError;
        EXPECT_EQ("", oOutcome.strOutput);
        // Several cases do give a valid "-p a.vexoplugin", so this check shows that values are
        // taken over only after the whole line has been accepted.
        EXPECT_TRUE(oOptions.oPluginFile.IsEmpty())
            << "no value is taken over from a faulty command line";
    }
}

// Help needs no plug-in, goes to standard output and ends with 0, so that calling it does not look
// like a failure.
TEST(GeneratorCommandLineTest, HelpIsPrintedAloneWithoutAPlugin)
{
    tOptions oOptions;
    const tOutcome oOutcome = parse({"--help"}, oOptions);
    EXPECT_EQ(0, oOutcome.oExit);
    EXPECT_EQ("", oOutcome.strError);
    tOptions oOther;
    // The expected text is built from the same definition, bound to a second set of options, so
    // new options need no change here. The checks below guard against both sides being wrong in
    // the same way.
    EXPECT_EQ(
        clipp_util::get_help(make_definition(oOther), "vexo_plugin_description_generator", 3, 100),
        oOutcome.strOutput);
    EXPECT_EQ(0u, oOutcome.strOutput.find("vexo_plugin_description_generator"));
    EXPECT_EQ(std::string::npos, oOutcome.strOutput.find("renamed_generator"));
    for (const char* strText : {"Print the usage info and quit.", "pluginfile",
                                "--platform-dep-debug", "Bug/Issue tracker URL", "--issue-url"})
    {
        EXPECT_NE(std::string::npos, oOutcome.strOutput.find(strText)) << strText;
    }
    // The short form must be accepted as well.
    EXPECT_EQ(0, parse({"-h"}, oOptions).oExit);
}

// One command line sets every value the checks below look at, with the options in mixed order, so
// that a value landing in the wrong field is noticed.
TEST(GeneratorCommandLineTest, EveryOptionReachesItsValue)
{
    tOptions oOptions;
    const tOutcome oOutcome = parse({"--platform-dep",
                                     "a.so",
                                     "-p",
                                     "demo.vexoplugin",
                                     "-m",
                                     "hand.plugindescription",
                                     "-o",
                                     "out.plugindescription",
                                     "--vexo-core-plugin",
                                     "core.vexoplugin",
                                     "--no-system",
                                     "--ignore-state-errors",
                                     "--system",
                                     "s.vexosystem",
                                     "--settings",
                                     "s.cesettings",
                                     "--plugin-version",
                                     "1.2.3",
                                     "--license-name",
                                     "MPL-2.0",
                                     "--support-mail",
                                     "support@example.org",
                                     "--homepage-url",
                                     "https://example.org",
                                     "--issue-url",
                                     "https://example.org/issues",
                                     "--plugin-directory",
                                     "dir1",
                                     "--plugin-directory",
                                     "dir2",
                                     "--dynamic-link",
                                     "link.so",
                                     "--platform-dep",
                                     "b.so",
                                     "--platform-dep-release",
                                     "r.so",
                                     "--platform-dep-debug",
                                     "d1.so",
                                     "--platform-dep-debug",
                                     "d2.so"},
                                    oOptions);
    // Without a successful parse the values below would mean nothing, hence the assertion that
    // stops the test.
    ASSERT_FALSE(oOutcome.oExit.has_value()) << oOutcome.strError;
    EXPECT_FALSE(oOptions.bHelp);
    EXPECT_STREQ("demo.vexoplugin", oOptions.oPluginFile.GetPtr());
    EXPECT_STREQ("hand.plugindescription", oOptions.oMergeFile.GetPtr());
    EXPECT_STREQ("out.plugindescription", oOptions.oOutputFile.GetPtr());
    EXPECT_STREQ("core.vexoplugin", oOptions.oCorePluginFile.GetPtr());
    EXPECT_STREQ("s.vexosystem", oOptions.oSystemFile.GetPtr());
    EXPECT_STREQ("s.cesettings", oOptions.oSettingsFile.GetPtr());
    EXPECT_TRUE(oOptions.bNoSystem);
    EXPECT_TRUE(oOptions.bIgnoreStateErrors);
    EXPECT_EQ("1.2.3", oOptions.strPluginVersion);
    EXPECT_EQ("MPL-2.0", oOptions.strLicenseName);
    EXPECT_EQ("support@example.org", oOptions.strSupportMail);
    EXPECT_EQ("https://example.org", oOptions.strHomepageUrl);
    EXPECT_EQ("https://example.org/issues", oOptions.strIssueUrl);
    // Repeated options collect their values in the order given instead of replacing the earlier
    // one.
    EXPECT_EQ((std::vector<std::string>{"dir1", "dir2"}), oOptions.vecPluginDirectories);
    EXPECT_EQ(std::vector<std::string>{"link.so"}, oOptions.vecDynamicLinks);
    // "a.so" stands before "-p" and "b.so" near the end, so the values are gathered across other
    // options between them.
    EXPECT_EQ((std::vector<std::string>{"a.so", "b.so"}), oOptions.vecPlatformDeps);
    EXPECT_EQ(std::vector<std::string>{"r.so"}, oOptions.vecPlatformDepsRelease);
    EXPECT_EQ((std::vector<std::string>{"d1.so", "d2.so"}), oOptions.vecPlatformDepsDebug);
    EXPECT_EQ("", oOutcome.strOutput);
    EXPECT_EQ("", oOutcome.strError);
}

// With the plug-in alone the parse succeeds, and the checked optional values keep their empty or
// false defaults.
TEST(GeneratorCommandLineTest, OnlyThePluginIsRequired)
{
    tOptions oOptions;
    const tOutcome oOutcome = parse({"-p", "demo.vexoplugin"}, oOptions);
    ASSERT_FALSE(oOutcome.oExit.has_value()) << oOutcome.strError;
    EXPECT_STREQ("demo.vexoplugin", oOptions.oPluginFile.GetPtr());
    EXPECT_TRUE(oOptions.oMergeFile.IsEmpty());
    EXPECT_TRUE(oOptions.oOutputFile.IsEmpty());
    EXPECT_FALSE(oOptions.bNoSystem);
    EXPECT_TRUE(oOptions.vecPlatformDeps.empty());
}

// Build scripts may pass paths with their quotes still on, and a quote left in place would become
// part of the file name.
TEST(GeneratorCommandLineTest, PathsLoseTheirEnclosingQuotes)
{
    // At most one quote goes from each end, of either kind and without needing a partner:
    // "\"/build/demo.vexoplugin'" loses both, while doubled quotes keep the inner pair. A quote
    // inside the path stays. A lone quote is both first and last character and still gives an
    // empty text.
    const std::vector<std::pair<std::string, std::string>> vecCases = {
        {"\"/build/demo.vexoplugin\"", "/build/demo.vexoplugin"},
        {"'/build/demo.vexoplugin'", "/build/demo.vexoplugin"},
        {"/build/demo.vexoplugin\"", "/build/demo.vexoplugin"},
        {"'/build/demo.vexoplugin", "/build/demo.vexoplugin"},
        {"\"/build/demo.vexoplugin'", "/build/demo.vexoplugin"},
        {"\"\"/build/demo.vexoplugin\"\"", "\"/build/demo.vexoplugin\""},
        {"/build/it's.vexoplugin", "/build/it's.vexoplugin"},
        {"\"", ""},
        {"''", ""}};
    for (const auto& oCase : vecCases)
    {
        SCOPED_TRACE(oCase.first);
        // The function is checked by itself first and then through three path options, which shows
        // that each of them applies it.
        EXPECT_STREQ(oCase.second.c_str(), drop_quotes(oCase.first).GetPtr());
        tOptions oOptions;
        const tOutcome oOutcome =
            parse({"-p", oCase.first, "-o", oCase.first, "--settings", oCase.first}, oOptions);
        // A lone quote or an empty pair is accepted here although the path ends up empty, because
        // the parser sees a text that is not empty; a truly empty value is refused.
        ASSERT_FALSE(oOutcome.oExit.has_value()) << oOutcome.strError;
        EXPECT_STREQ(oCase.second.c_str(), oOptions.oPluginFile.GetPtr());
        EXPECT_STREQ(oCase.second.c_str(), oOptions.oOutputFile.GetPtr());
        EXPECT_STREQ(oCase.second.c_str(), oOptions.oSettingsFile.GetPtr());
        // The cleaned path goes into its own field, so the text the parser stored is not altered.
        EXPECT_EQ(oCase.first, oOptions.strPlugin) << "the parsed text stays as given";
    }
}

} // namespace
