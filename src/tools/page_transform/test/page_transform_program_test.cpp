// The built page_transform: its command lines, its transformations and the
// write that never loses the page.
#include <vexotoolsdk_testing/program_runner.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include <sys/stat.h>

namespace
{

using namespace vexo::tool::testing;
namespace fs = std::filesystem;

// Heads the listing of arguments in an error text. The cases append one "#index argument ->
// parameter" line per argument; with no arguments at all neither heading nor listing is expected.
const std::string g_strMapped = "The arguments are mapped to parameters in the following way:\n";

const std::string g_strHelp =
    "page_transform\n"
    "\n"
    "Usage:\n"
    "    page_transform --help | [--parent_path <path>] <source html file> <destination html file>\n"
    "\n"
    "Options:\n"
    "    --help, -h                Print the usage info and quit.\n"
    "    --parent_path, -p <path>  parent path for relative paths html file\n"
    "    <source html file>        The source html file.\n"
    "    <destination html file>   The destination html file.\n";

// Runs the program as a process of its own, so the tests see the exit code and both streams as a
// shell would. PAGE_TRANSFORM_PROGRAM has to be defined by the build as the program's path.
tProgramOutcome run_tool(std::vector<std::string> vecArguments, const std::string& strWorkingFolder = "")
{
    tProgramRun oRun;
    oRun.strProgram = PAGE_TRANSFORM_PROGRAM;
    oRun.vecArguments = std::move(vecArguments);
    oRun.strWorkingFolder = strWorkingFolder;
    return run_program(oRun);
}

TEST(PageTransformProgram, CommandLines)
{
    struct tCase
    {
        std::vector<std::string> vecArguments;
        int nExitCode;
        std::string strOutput;
        std::string strError;
    };
    // Each error text ends in one line feed more than the parser's own text, because run prints it
    // with "%s\n"; the help is printed without an addition. A misspelled option shifts the names:
    // after --parent_pth, x becomes the source, a.html the destination and b.html is left over.
    // --parent_path=x is not split at the equals sign, -p after the source is blocked because the
    // option is declared as leading, and an empty value does not count as a path.
    const std::vector<tCase> vecCases = {
        {{"--help"}, 0, g_strHelp, ""},
        {{"-h"}, 0, g_strHelp, ""},
        {{}, 1, "", "Missing argument:\n\tsource html file\n\n\n"},
        {{"a.html"}, 1, "",
         "Missing argument:\n\tdestination html file\n\n" + g_strMapped + "#0 a.html -> source html file \t\n\n"},
        {{"-p"}, 1, "", "Missing argument:\n\tpath\n\n" + g_strMapped + "#0 -p -> --parent_path \t\n\n"},
        {{"--parent_pth", "x", "a.html", "b.html"}, 1, "",
         g_strMapped +
             "#0 --parent_pth ->  [unmapped]\n#1 x -> source html file \t\n#2 a.html -> destination html file \t\n"
             "#3 b.html ->  [unmapped]\n\n"},
        {{"--parent_path=x", "a.html", "b.html"}, 1, "",
         g_strMapped +
             "#0 --parent_path=x ->  [unmapped]\n#1 a.html -> source html file \t\n"
             "#2 b.html -> destination html file \t\n\n"},
        {{"-h", "a.html"}, 1, "", g_strMapped + "#0 -h -> --help \t\n#1 a.html -> source html file \t [conflict]\n\n"},
        {{"a.html", "-p", "x", "b.html"}, 1, "",
         g_strMapped +
             "#0 a.html -> source html file \t\n#1 -p -> --parent_path \t [blocked]\n#2 x -> path \t [blocked]\n"
             "#3 b.html -> destination html file \t\n\n"},
        {{"-p", "", "a.html", "b.html"}, 1, "",
         "Missing argument:\n\tpath\n\n" + g_strMapped +
             "#0 -p -> --parent_path \t\n#1  ->  [unmapped]\n#2 a.html -> source html file \t\n"
             "#3 b.html -> destination html file \t\n\n"},
    };
    for (const tCase& oCase : vecCases)
    {
        std::string strTrace;
        // The quotes keep an empty argument visible in the trace, as in '-p' '' 'a.html' 'b.html'.
        for (const std::string& strArgument : oCase.vecArguments)
        {
            strTrace += "'" + strArgument + "' ";
        }
        SCOPED_TRACE(strTrace);
        // A folder of its own: no command line here may write anything.
        const cTemporaryFolder oFolder;
        const tProgramOutcome oOutcome = run_tool(oCase.vecArguments, oFolder.GetPath());
        EXPECT_EQ("", oOutcome.strStartError);
        EXPECT_EQ(oCase.nExitCode, oOutcome.nExitCode);
        EXPECT_EQ(oCase.strOutput, oOutcome.strOutput);
        EXPECT_EQ(oCase.strError, oOutcome.strError);
        EXPECT_TRUE(fs::is_empty(oFolder.GetPath()));
    }
}

// Gives each test a folder of its own, since GoogleTest constructs a new fixture object per test.
// That is why the tests can reuse names such as page.html and out.html without seeing each other's
// files.
class PageTransformRun : public ::testing::Test
{
protected:
    // Only joins the name to the folder; nothing has to exist there. The tests therefore also use
    // it to build the paths expected in error messages.
    std::string Path(const std::string& strName) const
    {
        return m_oFolder / strName;
    }
    void Write(const std::string& strName, const std::string& strContent) const
    {
        // Lets a test write inc/special.txt without making inc first. For a name without a folder
        // the parent is the temporary folder itself, which create_directories accepts as already
        // there.
        fs::create_directories(fs::path(Path(strName)).parent_path());
        write_file(Path(strName), strContent);
    }
    std::string Read(const std::string& strName) const
    {
        return read_file(Path(strName));
    }
    /// Exit 0 and nothing on either stream.
    void ExpectSuccess(const std::vector<std::string>& vecArguments, const std::string& strWorkingFolder = "") const
    {
        const tProgramOutcome oOutcome = run_tool(vecArguments, strWorkingFolder);
        EXPECT_EQ(0, oOutcome.nExitCode) << oOutcome.strError;
        EXPECT_EQ("", oOutcome.strOutput);
        EXPECT_EQ("", oOutcome.strError);
    }
    /// Exit 1 with the message and a line feed on standard error.
    void ExpectFailure(const std::vector<std::string>& vecArguments, const std::string& strMessage) const
    {
        const tProgramOutcome oOutcome = run_tool(vecArguments);
        EXPECT_EQ(1, oOutcome.nExitCode);
        EXPECT_EQ("", oOutcome.strOutput);
        EXPECT_EQ(strMessage + "\n", oOutcome.strError);
    }

    cTemporaryFolder m_oFolder;
};

// Only included text is escaped, so the ampersand and quotes of the page itself have to come out
// as they are, and "$include" without a parenthesis directly after it is no directive.
TEST_F(PageTransformRun, PageWithoutDirectivesIsCopiedByteForByte)
{
    std::string strPage = "<html>\r\n<body>$include without parenthesis & \"quotes\"</body>\n";
    // Adds every byte value once, so a copy that stops at NUL, converts line ends or assumes valid
    // UTF-8 would change the result.
    for (int nByte = 0; nByte < 256; ++nByte)
    {
        strPage += static_cast<char>(nByte);
    }
    Write("page.html", strPage);
    ExpectSuccess({Path("page.html"), Path("out.html")});
    EXPECT_EQ(strPage, Read("out.html"));
}

TEST_F(PageTransformRun, IncludesAreEscapedOnceAndNotScannedAgain)
{
    Write("inc/special.txt", "<&\"'>\r\nsecond line\n");
    Write("inc/nested.txt", "holds $include(special.txt)");
    Write("page.html", "<pre>$include(special.txt)</pre>\n<pre>$include(nested.txt)</pre>\n$include(special.txt)");
    ExpectSuccess({"-p", Path("inc"), Path("page.html"), Path("out.html")});
    // The CR LF and the final line feed of special.txt are kept, which puts </pre> on a new line.
    // The directive inside nested.txt stays as text, as neither '$' nor the parentheses are among
    // the escaped characters.
    EXPECT_EQ("<pre>&lt;&amp;&quot;&apos;&gt;\r\nsecond line\n</pre>\n<pre>holds $include(special.txt)</pre>\n"
              "&lt;&amp;&quot;&apos;&gt;\r\nsecond line\n",
              Read("out.html"));
}

// The output goes to a different folder than the page, so the test would fail if names were
// resolved against the destination's folder.
TEST_F(PageTransformRun, ParentPathDefaultsToTheSourceFolder)
{
    Write("site/page.html", "[$include(part.txt)]");
    Write("site/part.txt", "part");
    ExpectSuccess({Path("site/page.html"), Path("out.html")});
    EXPECT_EQ("[part]", Read("out.html"));
}

TEST_F(PageTransformRun, AbsoluteIncludeIgnoresTheParentPath)
{
    Write("elsewhere/abs.txt", "absolute");
    Write("page.html", "$include(" + Path("elsewhere/abs.txt") + ")");
    // The parent path does not exist on purpose: joining it to the absolute name would give a file
    // that cannot be opened.
    ExpectSuccess({"--parent_path", "/nonexistent", Path("page.html"), Path("out.html")});
    EXPECT_EQ("absolute", Read("out.html"));
}

// A bare name has no folder part from which run could derive a parent path, yet the include still
// has to be found next to the page.
TEST_F(PageTransformRun, BareSourceResolvesAgainstTheWorkingFolder)
{
    Write("page.html", "$include(part.txt)");
    Write("part.txt", "from the working folder");
    ExpectSuccess({"page.html", "out.html"}, m_oFolder.GetPath());
    EXPECT_EQ("from the working folder", Read("out.html"));
}

// Passes only if the source is read in full before the destination is replaced.
TEST_F(PageTransformRun, DestinationMayBeTheSource)
{
    Write("page.html", "<p>$include(part.txt)</p>");
    Write("part.txt", "a&b");
    ExpectSuccess({Path("page.html"), Path("page.html")});
    EXPECT_EQ("<p>a&amp;b</p>", Read("page.html"));
}

// An included text is inserted without a second scan, so files that include themselves or each
// other cannot loop.
TEST_F(PageTransformRun, SelfAndMutualInclusionEndAfterOneLevel)
{
    Write("self.html", "<self>$include(self.html)</self>");
    ExpectSuccess({Path("self.html"), Path("self_out.html")});
    // The outer tags belong to the page and stay markup; the inner pair comes from the included
    // copy and is escaped.
    EXPECT_EQ("<self>&lt;self&gt;$include(self.html)&lt;/self&gt;</self>", Read("self_out.html"));

    Write("a.html", "A[$include(b.html)]");
    Write("b.html", "B[$include(a.html)]");
    ExpectSuccess({Path("a.html"), Path("a_out.html")});
    EXPECT_EQ("A[B[$include(a.html)]]", Read("a_out.html"));
}

TEST_F(PageTransformRun, FailuresLeaveTheDestinationUntouched)
{
    fs::create_directories(Path("folder"));
    // This content has to survive each failing run below; it is written once and compared after
    // every case.
    Write("out.html", "previous");
    struct tCase
    {
        const char* strName;
        std::string strPage;
        std::string strMessage;
    };
    // In the first case the name runs to the last closing parenthesis on the line, so both
    // directives form the single name "a.txt) and $include(b.txt". The empty name fails in the
    // path class, which is why its message has no "unable to open file" prefix. A folder is
    // reported as not openable, although on Linux opening one for reading succeeds and only the
    // read fails.
    const std::vector<tCase> vecCases = {
        {"two directives on a line", "$include(a.txt) and $include(b.txt)",
         "unable to open file: " + Path("a.txt) and $include(b.txt")},
        {"missing include", "x $include(missing.txt) y", "unable to open file: " + Path("missing.txt")},
        {"empty name", "$include()", "Empty path is neither relative nor absolute"},
        {"folder as include", "$include(folder)", "unable to open file: " + Path("folder")},
    };
    for (const tCase& oCase : vecCases)
    {
        SCOPED_TRACE(oCase.strName);
        Write("page.html", oCase.strPage);
        ExpectFailure({Path("page.html"), Path("out.html")}, oCase.strMessage);
        EXPECT_EQ("previous", Read("out.html"));
    }
    // The same rules hold for the source itself, whether it is missing or a folder.
    ExpectFailure({Path("missing.html"), Path("out.html")}, "unable to open file: " + Path("missing.html"));
    ExpectFailure({Path("folder"), Path("out.html")}, "unable to open file: " + Path("folder"));
    EXPECT_EQ("previous", Read("out.html"));

    Write("page.html", "fine");
    // Missing folders on the way to the destination are not created, and a folder given as
    // destination is refused and stays a folder.
    ExpectFailure({Path("page.html"), Path("no/such/out.html")}, "unable to open file: " + Path("no/such/out.html"));
    ExpectFailure({Path("page.html"), Path("folder")}, "unable to open file: " + Path("folder"));
    EXPECT_TRUE(fs::is_directory(Path("folder")));
}

TEST_F(PageTransformRun, FailedWriteKeepsTheSource)
{
    // The page grows past the file size limit: the write fails part way.
    const std::string strPage = "<p>$include(big.txt)</p>";
    Write("page.html", strPage);
    // The include has 65536 bytes and the tags add 7, so the page needs 65543 bytes against a
    // limit of 16384. Only the tool runs under the limit; the test writes big.txt without it.
    Write("big.txt", std::string(64 * 1024, 'b'));
    tProgramRun oRun;
    oRun.strProgram = PAGE_TRANSFORM_PROGRAM;
    oRun.vecArguments = {Path("page.html"), Path("page.html")};
    oRun.vecLimits.push_back({RLIMIT_FSIZE, 16 * 1024, 16 * 1024});
    // By default SIGXFSZ ends the process. Ignored, it turns the excess into a failed write, which
    // the tool can report.
    oRun.vecIgnoredSignals.push_back(SIGXFSZ);
    const tProgramOutcome oOutcome = run_program(oRun);
    EXPECT_EQ(1, oOutcome.nExitCode);
    EXPECT_EQ("unable to write file: " + Path("page.html") + "\n", oOutcome.strError);
    EXPECT_EQ(strPage, Read("page.html"));
    // No temporary file stays behind.
    std::vector<std::string> vecNames;
    for (const fs::directory_entry& oEntry : fs::directory_iterator(m_oFolder.GetPath()))
    {
        vecNames.push_back(oEntry.path().filename().string());
    }
    // directory_iterator gives no particular order, so the names are sorted before the comparison.
    std::sort(vecNames.begin(), vecNames.end());
    EXPECT_EQ((std::vector<std::string>{"big.txt", "page.html"}), vecNames);
}

TEST_F(PageTransformRun, ReplacedDestinationKeepsModeAndLink)
{
    Write("page.html", "new");
    Write("kept.html", "old");
    // Mode 0640 differs from the 0644 that a new file gets under the common mask 022, so a
    // replacement that loses the mode is noticed.
    ASSERT_EQ(0, ::chmod(Path("kept.html").c_str(), 0640));
    ExpectSuccess({Path("page.html"), Path("kept.html")});
    struct stat oStatus = {};
    ASSERT_EQ(0, ::stat(Path("kept.html").c_str(), &oStatus));
    // The mask 07777 drops the file type bits from st_mode and leaves the permission and special
    // bits.
    EXPECT_EQ(0640u, oStatus.st_mode & 07777);
    EXPECT_EQ("new", Read("kept.html"));

    // A new destination gets the mode any new file gets.
    ExpectSuccess({Path("page.html"), Path("fresh.html")});
    // umask can be read only by setting it, so the second call puts the old value back at once.
    // With a mask of 022 the mode expected below is 0666 & ~022 = 0644.
    const mode_t nMask = ::umask(0);
    ::umask(nMask);
    ASSERT_EQ(0, ::stat(Path("fresh.html").c_str(), &oStatus));
    EXPECT_EQ(0666u & ~nMask, oStatus.st_mode & 07777);

    // A device takes the page itself: standard output, through its link.
    const tProgramOutcome oToOutput = run_tool({Path("page.html"), "/dev/stdout"});
    EXPECT_EQ(0, oToOutput.nExitCode) << oToOutput.strError;
    EXPECT_EQ("new", oToOutput.strOutput);

    // Through a link the link's target is written; the link stays.
    Write("target.html", "old");
    fs::create_symlink(Path("target.html"), Path("link.html"));
    ExpectSuccess({Path("page.html"), Path("link.html")});
    // Renaming a finished file over the link would leave a regular file here and "old" in
    // target.html.
    EXPECT_TRUE(fs::is_symlink(Path("link.html")));
    EXPECT_EQ("new", Read("target.html"));
}

} // namespace
