// The built vexo_plugin_description_converter: its command lines, the files
// it writes and the texts of its failures, full disks among them.
#include "converter_test_support.h"

#include <vexotoolsdk_testing/program_runner.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

using namespace vexo::tool::testing;
using namespace converter_test;
namespace fs = std::filesystem;

// Printed ahead of the details for a rejected command line. Cases that give nothing more leave the
// rest of the message open.
const std::string g_strParseError = "Error parsing command line arguments:\n\n";

// Runs the converter to its end and returns its exit code and both output streams. Limits are
// optional and apply to the started program.
tProgramOutcome run_converter(std::vector<std::string> vecArguments,
                              std::vector<tResourceLimit> vecLimits = {})
{
    tProgramRun oRun;
    oRun.strProgram = CONVERTER_PROGRAM;
    oRun.vecArguments = std::move(vecArguments);
    oRun.vecLimits = std::move(vecLimits);
    if (!oRun.vecLimits.empty())
    {
        // A write beyond the limit then fails instead of ending the program.
        oRun.vecIgnoredSignals = {SIGXFSZ};
    }
    return run_program(oRun);
}

// Bare names, sorted because the iterator's order is unspecified; callers compare the result with
// sorted literals. The folder has to exist, or the iterator throws.
std::vector<std::string> files_in(const std::string& strFolder)
{
    std::vector<std::string> vecNames;
    for (const fs::directory_entry& oEntry : fs::directory_iterator(strFolder))
    {
        vecNames.push_back(oEntry.path().filename().string());
    }
    std::sort(vecNames.begin(), vecNames.end());
    return vecNames;
}

// Splits at newlines and drops them. A last line without a newline still counts, and an empty text
// gives no lines.
std::vector<std::string> lines_of(const std::string& strText)
{
    std::vector<std::string> vecLines;
    std::istringstream oLines(strText);
    std::string strLine;
    while (std::getline(oLines, strLine))
    {
        vecLines.push_back(strLine);
    }
    return vecLines;
}

// GoogleTest builds a new fixture object for each test, so every test starts with its own
// temporary folder and none sees another's files.
class ConverterProgram : public ::testing::Test
{
protected:
    // Writes the description into the test's folder and returns its path. A second call with the
    // same name replaces the first file, so a test that needs two descriptions at once has to name
    // them.
    std::string Write(const tDescription& oDescription,
                      const std::string& strName = "demo.plugindescription")
    {
        const std::string strPath = m_oFolder / strName;
        write_file(strPath, oDescription.Text());
        return strPath;
    }

    // Creates the folder as well as naming it, which matters because the converter expects its
    // output folder to exist. Tests that want a missing folder build the path by hand.
    std::string Folder(const std::string& strName)
    {
        const std::string strPath = m_oFolder / strName;
        fs::create_directories(strPath);
        return strPath;
    }

    cTemporaryFolder m_oFolder;
};

TEST_F(ConverterProgram, CommandLines)
{
    const std::string strDescription = Write(tDescription());
    const std::string strOut = Folder("out");
    // The help text is taken from the program once and serves as the expected output of the help
    // cases below, so that -h and --help must print the same.
    const std::string strHelp = run_converter({"--help"}).strOutput;
    // Finding the text at position 0 means that the output starts with it; the remainder is left
    // open.
    ASSERT_EQ(0u, strHelp.find("vexo_plugin_description_converter\n\nUsage:\n"));
    EXPECT_NE(std::string::npos,
              strHelp.find("Transforms .plugindescription files into doxygen pages"));
    struct tCase
    {
        const char* strName;
        std::vector<std::string> vecArguments;
        int nExitCode;
        std::string strOutput;
        /// The start of standard error.
        std::string strError;
    };
    // The cases fix two rules: help wins over any other fault on the line, with exit code 0 and a
    // silent standard error, and faults in the arguments end with 1 before anything is converted.
    const std::vector<tCase> vecCases = {
        {"nothing", {}, 1, "", g_strParseError + "Missing argument:\n\t--description\n\n"},
        {"help", {"-h"}, 0, strHelp, ""},
        {"help with a missing description", {"--dir", strOut, "--help"}, 0, strHelp, ""},
        {"help with a faulty line",
         {"-p", strDescription, "-d", strOut, "-f", "x", "-h", "--bad"},
         0,
         strHelp,
         ""},
        {"directory and file",
         {"-p", strDescription, "-d", strOut, "-f", "x.dox"},
         1,
         "",
         g_strParseError},
        {"subpages and compact",
         {"-p", strDescription, "-f", "x.dox", "-s", "s.dox", "-c"},
         1,
         "",
         g_strParseError},
        {"neither directory nor file",
         {"-p", strDescription},
         1,
         "",
         g_strParseError + "Missing argument:\n\t--dir\n\n"},
        {"an empty value",
         {"-p", "", "-d", strOut},
         1,
         "",
         g_strParseError + "Missing argument:\n\tdescription\n\n"},
        {"joined spelling",
         {"--description=" + strDescription, "-d", strOut},
         1,
         "",
         g_strParseError},
    };
    for (const tCase& oCase : vecCases)
    {
        const tProgramOutcome oOutcome = run_converter(oCase.vecArguments);
        EXPECT_EQ(oCase.nExitCode, oOutcome.nExitCode) << oCase.strName << "\n"
                                                       << oOutcome.strError;
        EXPECT_EQ(oCase.strOutput, oOutcome.strOutput) << oCase.strName;
        // Compares the start of the message. An empty expectation is found at position 0 of any
        // text, so this check alone would let unexpected errors through; the one below closes that
        // gap.
        EXPECT_EQ(0u, oOutcome.strError.find(oCase.strError)) << oCase.strName << "\n"
                                                              << oOutcome.strError;
        if (oCase.strError.empty())
        {
            EXPECT_EQ("", oOutcome.strError) << oCase.strName;
        }
    }
    // The conflict report counts arguments from 0: -p is #0, its value #1, -d #2, its value #3,
    // and so -f is #4.
    EXPECT_NE(std::string::npos, run_converter({"-p", strDescription, "-d", strOut, "-f", "x.dox"})
                                     .strError.find("#4 -f -> --file \t [conflict]\n"));
    // None of the lines above is a valid conversion, so not one of them may have left a page in
    // the folder they name.
    EXPECT_TRUE(files_in(strOut).empty());
}

TEST_F(ConverterProgram, FailureTexts)
{
    const std::string strDescription = Write(tDescription());
    // The folder "none" is never created, so opening this file fails whatever the permissions are.
    const std::string strMissing = m_oFolder / "none/x.dox";
    const std::string strOut = Folder("out");
    write_file(m_oFolder / "other.xml", "<other/>");
    // The start tag is never closed, which makes the XML not well-formed; other.xml is well-formed
    // but has a root the schema does not know.
    write_file(m_oFolder / "broken.xml", "<plugindescription");
    struct tCase
    {
        const char* strName;
        std::vector<std::string> vecArguments;
        std::string strError;
    };
    const std::vector<tCase> vecCases = {
        // Before the description is read: a description that is not there
        // does not matter yet.
        {"collective file in no folder",
         {"-p", m_oFolder / "nothing", "-f", strMissing},
         "failed to open doxygen file '" + strMissing + "'\n"},
        {"subpages file in no folder",
         {"-p", m_oFolder / "nothing", "-d", strOut, "-s", strMissing},
         "failed to open doxygen subpage file '" + strMissing + "'\n"},
        {"no description file",
         {"-p", m_oFolder / "nothing", "-d", strOut},
         "instance document parsing failed\n" + (m_oFolder / "nothing") + ":0:0 error: " +
             (m_oFolder / "nothing") + ": No such file or directory\n"},
        {"not well-formed",
         {"-p", m_oFolder / "broken.xml", "-d", strOut},
         "instance document parsing failed\n"},
        {"another root element",
         {"-p", m_oFolder / "other.xml", "-d", strOut},
         "unexpected element encountered\n"
         "expected element 'vexo/xsd/plugindescription#plugindescription' instead of 'other'\n"},
    };
    for (const tCase& oCase : vecCases)
    {
        const tProgramOutcome oOutcome = run_converter(oCase.vecArguments);
        EXPECT_EQ(1, oOutcome.nExitCode) << oCase.strName;
        EXPECT_EQ("", oOutcome.strOutput) << oCase.strName;
        // A prefix again, because for some cases more detail follows, such as the parser's own
        // words on the broken document.
        EXPECT_EQ(0u, oOutcome.strError.find(oCase.strError)) << oCase.strName << "\n"
                                                              << oOutcome.strError;
    }

    // A missing page folder is noticed when the first page is opened, so this case needs a
    // description with a component; an empty one would succeed.
    tDescription oOne;
    oOne.strFilters = filter("f.cid", "Demo Filter", "d", properties(""), pin_set(""));
    const std::string strMissingDir = m_oFolder / "none";
    const tProgramOutcome oPage = run_converter({"-p", Write(oOne), "-d", strMissingDir});
    EXPECT_EQ(1, oPage.nExitCode);
    // The page name joins the plug-in's and the component's names in lower case with underscores:
    // "Demo Filter" becomes demo_plugin_demo_filter. Here the whole message is fixed, not just its
    // start.
    EXPECT_EQ("failed to open file '" + strMissingDir +
                  "/demo_plugin_demo_filter.dox' for writing\n",
              oPage.strError);
}

// A description without components is no error. The collective files are still written, empty, and
// the folder mode writes no page at all.
TEST_F(ConverterProgram, NoComponents)
{
    const std::string strDescription = Write(tDescription());
    const std::string strFile = m_oFolder / "all.dox";
    const std::string strSubpages = m_oFolder / "subpages.dox";
    // Old contents show that the run really empties the files; without them an untouched file
    // could not be told from an emptied one.
    write_file(strFile, "old pages");
    write_file(strSubpages, "old list");
    const tProgramOutcome oFile =
        run_converter({"-p", strDescription, "-f", strFile, "-s", strSubpages});
    EXPECT_EQ(0, oFile.nExitCode) << oFile.strError;
    // Checked separately so that the result does not depend on what read_file gives for a file
    // that is gone.
    EXPECT_TRUE(fs::exists(strFile));
    EXPECT_EQ("", read_file(strFile));
    EXPECT_EQ("", read_file(strSubpages));

    const std::string strOut = Folder("out");
    EXPECT_EQ(0, run_converter({"-p", strDescription, "-d", strOut}).nExitCode);
    EXPECT_TRUE(files_in(strOut).empty());
}

// The outputs are opened, and thereby emptied, before the description is read. A run that fails on
// a missing description therefore still loses the old pages, matching the order of errors in
// FailureTexts.
TEST_F(ConverterProgram, FailedRunsEmptyTheCollectiveFiles)
{
    const std::string strFile = m_oFolder / "all.dox";
    const std::string strSubpages = m_oFolder / "subpages.dox";
    write_file(strFile, "old pages");
    write_file(strSubpages, "old list");
    const tProgramOutcome oOutcome =
        run_converter({"-p", m_oFolder / "nothing", "-f", strFile, "-s", strSubpages});
    EXPECT_EQ(1, oOutcome.nExitCode);
    EXPECT_EQ("", read_file(strFile));
    EXPECT_EQ("", read_file(strSubpages));
}

// The lists are filled here in exactly the reverse of the expected page order, so the order of
// assignment cannot produce the result by chance.
TEST_F(ConverterProgram, PagesInOrderOfTheLists)
{
    tDescription oDescription;
    const std::string strProperties = properties("");
    oDescription.strSources =
        graph_object("streaming_source", "so.cid", "Source", 3, "d", strProperties, pin_set(""));
    oDescription.strSinks =
        graph_object("streaming_sink", "si.cid", "Sink", 2, "d", strProperties, pin_set(""));
    oDescription.strBindingProxies =
        simple_component("bindingproxy_description", "bp.cid", "Proxy", "d", strProperties);
    oDescription.strSampleStreams =
        simple_component("samplestream_description", "ss.cid", "Stream", "d", strProperties);
    // Service B with the later identifier comes first and must stay first: within a list the order
    // of the description holds, sorted neither by name nor by identifier.
    oDescription.strServices = service("s2.cid", "Service B", "d", strProperties) +
                               service("s1.cid", "Service A", "d", strProperties);
    oDescription.strFilters = filter("f.cid", "Filter", "d", strProperties, pin_set(""));
    oDescription.strActiveRunners =
        simple_component("activerunner_description", "ar.cid", "Runner", "d", strProperties);
    const std::string strDescription = Write(oDescription);
    const std::string strSubpages = m_oFolder / "subpages.dox";
    const std::string strFile = m_oFolder / "all.dox";
    const tProgramOutcome oOutcome =
        run_converter({"-p", strDescription, "-f", strFile, "-s", strSubpages});
    ASSERT_EQ(0, oOutcome.nExitCode) << oOutcome.strError;
    EXPECT_EQ("\\subpage demo_plugin_runner Runner\n"
              "\\subpage demo_plugin_filter Filter\n"
              "\\subpage demo_plugin_service_b Service B\n"
              "\\subpage demo_plugin_service_a Service A\n"
              "\\subpage demo_plugin_stream Stream\n"
              "\\subpage demo_plugin_proxy Proxy\n"
              "\\subpage demo_plugin_sink Sink\n"
              "\\subpage demo_plugin_source Source\n",
              read_file(strSubpages));
    // The collective file holds the framed pages in the same order.
    std::vector<std::string> vecPages;
    for (const std::string& strLine : lines_of(read_file(strFile)))
    {
        // Searching backwards from position 0 can match just at the start of the line, which makes
        // this a prefix test.
        if (strLine.rfind("\\page ", 0) == 0)
        {
            vecPages.push_back(strLine);
        }
    }
    EXPECT_EQ(
        (std::vector<std::string>{
            "\\page demo_plugin_runner Runner", "\\page demo_plugin_filter Filter",
            "\\page demo_plugin_service_b Service B", "\\page demo_plugin_service_a Service A",
            "\\page demo_plugin_stream Stream", "\\page demo_plugin_proxy Proxy",
            "\\page demo_plugin_sink Sink", "\\page demo_plugin_source Source"}),
        vecPages);
    const std::string strAll = read_file(strFile);
    EXPECT_EQ(0u,
              strAll.find("/**\n\\page demo_plugin_runner Runner\n\\par \"Plugin Information\"\n"));
    // The last four characters are newline, star, slash and newline: the final frame is closed and
    // nothing follows it.
    EXPECT_EQ("\n*/\n", strAll.substr(strAll.size() - 4));
}

// Compact mode leaves out the comment frame and the page command, so the output can be placed
// inside an existing comment. Two components are needed to see how one body joins the next.
TEST_F(ConverterProgram, CompactBodiesFollowEachOther)
{
    tDescription oDescription;
    oDescription.strSampleStreams =
        simple_component("samplestream_description", "a.cid", "A", "first", properties("")) +
        simple_component("samplestream_description", "b.cid", "B", "second", properties(""));
    const std::string strFile = m_oFolder / "all.dox";
    ASSERT_EQ(0, run_converter({"-p", Write(oDescription), "-f", strFile, "--compact"}).nExitCode);
    const std::string strAll = read_file(strFile);
    EXPECT_EQ(std::string::npos, strAll.find("/**"));
    EXPECT_EQ(std::string::npos, strAll.find("\\page"));
    EXPECT_EQ(std::string::npos, strAll.find("*/"));
    EXPECT_EQ(0u, strAll.find("\\par \"Plugin Information\"\n"));
    // The first body's closing table tag is followed directly by the second body's heading, with
    // no blank line or separator between them.
    EXPECT_NE(std::string::npos,
              strAll.find("<tr><th>Description</th><td>first</td></tr>\n</table>\n"
                          "\\par \"Plugin Information\"\n"));
}

// Both names give the identifier demo_plugin_demo_filter, since case, space and hyphen are
// levelled. In folder mode they share one file and the later component's page remains; in a
// collective file both pages appear.
TEST_F(ConverterProgram, CollidingPageIdentifiers)
{
    tDescription oDescription;
    oDescription.strFilters = filter("a.cid", "Demo Filter", "first", properties(""), pin_set("")) +
                              filter("b.cid", "demo-filter", "second", properties(""), pin_set(""));
    const std::string strDescription = Write(oDescription);
    const std::string strOut = Folder("out");
    ASSERT_EQ(0, run_converter({"-p", strDescription, "-d", strOut}).nExitCode);
    ASSERT_EQ((std::vector<std::string>{"demo_plugin_demo_filter.dox"}), files_in(strOut));
    const std::string strPage = read_file(strOut + "/demo_plugin_demo_filter.dox");
    // The title keeps the component's own spelling, which tells whose page survived.
    EXPECT_EQ(0u, strPage.find("/**\n\\page demo_plugin_demo_filter demo-filter\n"));
    EXPECT_EQ(std::string::npos, strPage.find("first"));

    const std::string strFile = m_oFolder / "all.dox";
    ASSERT_EQ(0, run_converter({"-p", strDescription, "-f", strFile}).nExitCode);
    const std::string strAll = read_file(strFile);
    EXPECT_NE(std::string::npos, strAll.find("\\page demo_plugin_demo_filter Demo Filter\n"));
    EXPECT_NE(std::string::npos, strAll.find("\\page demo_plugin_demo_filter demo-filter\n"));
}

TEST_F(ConverterProgram, TrailingSlashOfTheFolder)
{
    tDescription oDescription;
    oDescription.strFilters = filter("a.cid", "Demo Filter", "d", properties(""), pin_set(""));
    // The converter puts its own slash after the folder, so the path has two in a row; POSIX
    // treats them as one, and the page lands in the same folder.
    const std::string strOut = Folder("out") + "/";
    const tProgramOutcome oOutcome = run_converter({"-p", Write(oDescription), "-d", strOut});
    ASSERT_EQ(0, oOutcome.nExitCode) << oOutcome.strError;
    EXPECT_EQ((std::vector<std::string>{"demo_plugin_demo_filter.dox"}), files_in(strOut));
    EXPECT_FALSE(read_file(strOut + "/demo_plugin_demo_filter.dox").empty());
}

// Validation happens while the pages are written, not beforehand. The third of four components
// lacks a description: the first two pages are complete, the third breaks off, and the fourth is
// never begun.
TEST_F(ConverterProgram, ValidationKeepsThePagesBeforeTheGap)
{
    tDescription oDescription;
    oDescription.strFilters = filter("a.cid", "First", "one", properties(""), pin_set("")) +
                              filter("b.cid", "Second", "two", properties(""), pin_set("")) +
                              filter("c.cid", "Third", "", properties(""), pin_set("")) +
                              filter("d.cid", "Fourth", "four", properties(""), pin_set(""));
    const std::string strDescription = Write(oDescription);
    const std::string strOut = Folder("out");
    const std::string strSubpages = m_oFolder / "subpages.dox";
    const tProgramOutcome oOutcome =
        run_converter({"-p", strDescription, "-d", strOut, "-s", strSubpages, "-v"});
    EXPECT_EQ(1, oOutcome.nExitCode);
    EXPECT_EQ("missing description for component 'Third'\n", oOutcome.strError);
    EXPECT_EQ((std::vector<std::string>{"demo_plugin_first.dox", "demo_plugin_second.dox",
                                        "demo_plugin_third.dox"}),
              files_in(strOut));
    for (const std::string& strName : std::vector<std::string>{"first", "second"})
    {
        const std::string strPage = read_file(strOut + "/demo_plugin_" + strName + ".dox");
        // The closing table tag (8), a newline, the two characters ending the comment and a
        // newline make 12 characters. A page ending this way was written to its end.
        EXPECT_EQ("</table>\n*/\n", strPage.substr(strPage.size() - 12)) << strName;
    }
    const std::string strThird = read_file(strOut + "/demo_plugin_third.dox");
    // The third page holds the plug-in information but stops before the component's part, and so
    // also lacks the end of the comment frame.
    EXPECT_EQ(std::string::npos, strThird.find("Component Information"));
    const std::string strEnd = "<tr><th>vexo</th><td>3.13.2</td></tr>\n</table>\n";
    // Makes sure the subtraction below cannot wrap around, as both sizes are unsigned.
    ASSERT_GT(strThird.size(), strEnd.size());
    EXPECT_EQ(strEnd, strThird.substr(strThird.size() - strEnd.size()));
    // The third entry is present although its page is unfinished, because the list entry is
    // written before the description is checked.
    EXPECT_EQ("\\subpage demo_plugin_first First\n\\subpage demo_plugin_second Second\n"
              "\\subpage demo_plugin_third Third\n",
              read_file(strSubpages));

    // Without --validate the same description converts.
    EXPECT_EQ(0, run_converter({"-p", strDescription, "-d", strOut}).nExitCode);
    // The same folder is used again: the unfinished third page is replaced and the fourth is
    // added, giving four files.
    EXPECT_EQ(4u, files_in(strOut).size());
}

// A limit on the file size stands in for a full disk. It applies to each file by itself, so small
// pages succeed while a long list, a long collective file or one large page fails in the same
// process.
TEST_F(ConverterProgram, FullDisksAreReported)
{
    // Each page stays below the limit; the collective files grow beyond it.
    const rlim_t nLimit = 4096;
    tDescription oDescription;
    // The subpages entries take 39 bytes for streams 0 to 9, 41 for 10 to 99 and 43 for 100 to
    // 119: 390 + 3690 + 860 = 4940, beyond the limit of 4096. With only 100 streams the list would
    // be 4080 bytes and fit.
    for (int nStream = 0; nStream < 120; ++nStream)
    {
        const std::string strName = "Stream " + std::to_string(nStream);
        // The streams share one identifier but differ in name. Page files are named after the
        // component, so 120 separate files arise.
        oDescription.strSampleStreams +=
            simple_component("samplestream_description", "s.cid", strName, "d", properties(""));
    }
    tDescription oBigPage;
    std::string strProperties;
    // A hundred properties make this single page larger than the limit, while its neighbours stay
    // small.
    for (int nProperty = 0; nProperty < 100; ++nProperty)
    {
        strProperties += property("property_" + std::to_string(nProperty), "tInt32", "1");
    }
    // The large page sits in the middle so that the result shows both sides: the page before it
    // must exist and the one after it must not.
    oBigPage.strSampleStreams =
        simple_component("samplestream_description", "a.cid", "Small", "d", properties("")) +
        simple_component("samplestream_description", "b.cid", "Big", "d",
                         properties(strProperties)) +
        simple_component("samplestream_description", "c.cid", "Late", "d", properties(""));
    // Distinct file names are needed because both descriptions are used again at the end of the
    // test.
    const std::string strMany = Write(oDescription, "many.plugindescription");
    const std::string strBig = Write(oBigPage, "big.plugindescription");
    const std::vector<tResourceLimit> vecLimits = {{RLIMIT_FSIZE, nLimit, nLimit}};

    const std::string strPages = Folder("pages");
    const std::string strSubpages = m_oFolder / "subpages.dox";
    const tProgramOutcome oSubpages =
        run_converter({"-p", strMany, "-d", strPages, "-s", strSubpages}, vecLimits);
    EXPECT_EQ(1, oSubpages.nExitCode);
    EXPECT_EQ("failed to write file '" + strSubpages + "'\n", oSubpages.strError);
    // The failure of the list does not cut the pages short; all 120 are there, and the loop below
    // checks that each is complete.
    EXPECT_EQ(120u, files_in(strPages).size());
    for (const std::string& strName : files_in(strPages))
    {
        const std::string strPage = read_file(strPages + "/" + strName);
        ASSERT_LT(strPage.size(), nLimit) << strName;
        EXPECT_EQ("*/\n", strPage.substr(strPage.size() - 3)) << strName;
    }

    const std::string strFile = m_oFolder / "all.dox";
    const tProgramOutcome oFile = run_converter({"-p", strMany, "-f", strFile}, vecLimits);
    EXPECT_EQ(1, oFile.nExitCode);
    EXPECT_EQ("failed to write file '" + strFile + "'\n", oFile.strError);

    const std::string strBigPages = Folder("big");
    const tProgramOutcome oPage = run_converter({"-p", strBig, "-d", strBigPages}, vecLimits);
    EXPECT_EQ(1, oPage.nExitCode);
    EXPECT_EQ("failed to write file '" + strBigPages + "/demo_plugin_big.dox'\n", oPage.strError);
    // The page before stays; the run ends at the failing one.
    EXPECT_EQ((std::vector<std::string>{"demo_plugin_big.dox", "demo_plugin_small.dox"}),
              files_in(strBigPages));

    // The same runs without the limit succeed.
    EXPECT_EQ(0, run_converter({"-p", strMany, "-d", strPages, "-s", strSubpages}).nExitCode);
    EXPECT_EQ(0, run_converter({"-p", strBig, "-d", strBigPages}).nExitCode);
}

/// The child of this process whose command name begins with @p strName; 0
/// when there is none.
pid_t child_named(const std::string& strName)
{
    for (const fs::directory_entry& oEntry : fs::directory_iterator("/proc"))
    {
        const std::string strPid = oEntry.path().filename().string();
        // Numeric names in /proc are processes; the other entries are skipped.
        if (strPid.find_first_not_of("0123456789") != std::string::npos)
        {
            continue;
        }
        // A process may end between the listing and this read. The line then stays empty, no
        // parenthesis is found and the entry is skipped.
        std::ifstream oStat(oEntry.path() / "stat");
        std::string strStat;
        std::getline(oStat, strStat);
        // The command name stands in parentheses and may itself contain spaces or parentheses.
        // Taking the first opening and the last closing one finds its true bounds.
        const std::size_t nOpen = strStat.find('(');
        const std::size_t nClose = strStat.rfind(')');
        if (nOpen == std::string::npos || nClose == std::string::npos)
        {
            continue;
        }
        const std::string strComm = strStat.substr(nOpen + 1, nClose - nOpen - 1);
        // After the name come the state and the parent's process id: from "42 (vexo_plugin_des) S
        // 17" this reads S and 17.
        std::istringstream oRest(strStat.substr(nClose + 1));
        std::string strState;
        pid_t nParent = 0;
        oRest >> strState >> nParent;
        // Linux cuts command names to 15 characters, so the converter appears as vexo_plugin_des.
        // The comparison therefore asks whether the wanted name starts with the name found, and
        // the parent check leaves out converters started by other processes.
        if (nParent == ::getpid() && strName.compare(0, strComm.size(), strComm) == 0)
        {
            return static_cast<pid_t>(std::stoi(strPid));
        }
    }
    return 0;
}

TEST_F(ConverterProgram, CrashReportsNameTheProgram)
{
    // The collective file is a FIFO whose reading end this side holds and
    // never drains: once pages arrive the converter is past its start, and
    // it blocks writing the rest (far more than a pipe holds) until it gets
    // the crash signal. (A description that is a FIFO is refused unread.)
    tDescription oDescription;
    // The page command lines alone come to 81780 bytes for 2000 streams, more than the 65536 a
    // Linux pipe holds by default, so the converter is bound to block before it finishes.
    for (int nStream = 0; nStream < 2000; ++nStream)
    {
        oDescription.strSampleStreams += simple_component(
            "samplestream_description", "s.cid", "Stream " + std::to_string(nStream), "d", properties(""));
    }
    const std::string strDescription = Write(oDescription, "many.plugindescription");
    const std::string strFifo = m_oFolder / "pages.fifo";
    ASSERT_EQ(0, ::mkfifo(strFifo.c_str(), 0600));
    // Opening a FIFO for reading normally waits for a writer; O_NONBLOCK returns at once, so the
    // reader is in place before the converter opens its end. O_CLOEXEC keeps the started program
    // from inheriting the reading end.
    const int nReader = ::open(strFifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_LE(0, nReader);
    // run_converter returns when the program has ended, so it runs in a second thread while this
    // one waits for pages and sends the signal.
    std::future<tProgramOutcome> oRun = std::async(
        std::launch::async, [&]() { return run_converter({"-p", strDescription, "-f", strFifo}); });
    pollfd sPages{nReader, POLLIN, 0};
    // Waits until data lies in the pipe without taking any out. The result is 1 when pages have
    // arrived and 0 when the time runs out.
    ASSERT_EQ(1, ::poll(&sPages, 1, 120000)) << "no page arrived within 120 s";
    const pid_t nChild = child_named("vexo_plugin_description_converter");
    // Zero has to be ruled out before the signal is sent: kill with process id 0 would signal this
    // test's whole process group.
    ASSERT_NE(0, nChild);
    ASSERT_EQ(0, ::kill(nChild, SIGSEGV));
    // Waits for the converter to end. The reading end is closed afterwards, since closing it
    // earlier could end the blocked write with a broken pipe instead of the crash under test.
    const tProgramOutcome oOutcome = oRun.get();
    ::close(nReader);
    EXPECT_NE(0, oOutcome.nExitCode);
    EXPECT_NE(std::string::npos,
              oOutcome.strError.find("vexo_plugin_description_converter 3.13.2 DEBUG"))
        << oOutcome.strError;
}

} // namespace
