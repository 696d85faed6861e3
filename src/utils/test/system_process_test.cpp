// Running programs and child processes; desktop openers are stand-in
// scripts on PATH. Every test works in its own fresh folder, which is also
// the working directory while it runs.
#include <vexo_util/sys/system.h>

#include "result_printer.h"
#include "test_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace vexo_util;

namespace
{

class SystemProcessTest : public vexo_test::WorkingFolderTest
{
protected:
    /// Waits for a file written by a program that runs on detached; the
    /// limit only guards against a hang.
    bool WaitForFile(const std::string& strName) const
    {
        for (int nTry = 0; nTry < 1000; ++nTry)
        {
            if (m_oFolder.Exists(strName))
            {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    /// Nothing a name or argument held ran as a command.
    void ExpectNothingInjected() const
    {
        EXPECT_FALSE(m_oFolder.Exists("injected"));
        EXPECT_FALSE(m_oFolder.Exists("work/injected"));
    }
};

// Prints its argument count, then each argument on a line.
constexpr const char* s_strArgsScript = "#!/bin/sh\n"
                                        "printf '%s\\n' \"$#\"\n"
                                        "for a in \"$@\"; do printf '%s\\n' \"$a\"; done\n";

TEST_F(SystemProcessTest, ExecuteReportsExitCodes)
{
    const std::string strNotExecutable = m_oFolder.Write("plain.txt", "not a program\n");
    struct tCase
    {
        const char* strName;
        std::string strProgram;
        const char* strArgs;
        tInt32 nExpected;
    };
    const tCase aCases[] = {
        {"true", "/bin/true", "", 0},
        {"false", "/bin/false", "", 1},
        {"exit 3", "/bin/sh", "-c 'exit 3'", 3},
        {"exit 255 reads as -1", "/bin/sh", "-c 'exit 255'", -1},
        {"exit 128 reads as -128", "/bin/sh", "-c 'exit 128'", -128},
        {"found on PATH", "true", "", 0},
        {"killed by SIGKILL is a failure", "/bin/sh", "-c 'kill -KILL $$'", -1},
        {"killed by SIGTERM is a failure", "/bin/sh", "-c 'kill -TERM $$'", -1},
        {"missing program", "vexo-no-such-program", "", 127},
        {"missing path", "/nonexistent/vexo/program", "", 127},
        {"not executable", strNotExecutable, "", 126},
    };
    // Output still buffered in this process must not reach what a child
    // hands back, also when the child ends without exec.
    std::fputs("[pending output] ", stdout);
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        EXPECT_EQ(cSystem::Execute(oCase.strProgram.c_str(), oCase.strArgs, "", true, nullptr, ""),
                  oCase.nExpected);
        cString strOutput;
        EXPECT_EQ(
            cSystem::Execute(oCase.strProgram.c_str(), oCase.strArgs, "", true, &strOutput, ""),
            oCase.nExpected);
        EXPECT_STREQ(strOutput.GetPtr(), "");
    }
    std::fputs("\n", stdout);
}

TEST_F(SystemProcessTest, ExecuteAppendsOutputWithLineEnds)
{
    cString strOutput("before\n");
    EXPECT_EQ(
        cSystem::Execute("/bin/echo", "first \"second  word\" 'third'", "", true, &strOutput, ""),
        0);
    EXPECT_STREQ(strOutput.GetPtr(), "before\nfirst second  word third\n");

    // More than one read buffer of output.
    std::string strExpected;
    for (int nLine = 0; nLine < 300; ++nLine)
    {
        strExpected +=
            "line " + std::to_string(nLine) + " of the output that fills several buffers\n";
    }
    const std::string strScript =
        m_oFolder.Write("lines.sh",
                        "#!/bin/sh\ni=0\nwhile [ $i -lt 300 ]; do echo \"line $i of the output "
                        "that fills several buffers\"; "
                        "i=$((i+1)); done\nexit 5\n",
                        true);
    cString strLines;
    EXPECT_EQ(cSystem::Execute(strScript.c_str(), "", "", true, &strLines, ""), 5);
    EXPECT_EQ(std::string(strLines.GetPtr()), strExpected);
}

TEST_F(SystemProcessTest, ExecuteForwardsStandardErrorIntoTheWorkingFolder)
{
    const std::string strScript =
        m_oFolder.Write("both.sh", "#!/bin/sh\necho out\necho err >&2\n", true);
    ASSERT_EQ(mkdir(m_oFolder.Join("sub").c_str(), 0755), 0);
    m_oFolder.Write("sub/err.txt", "old text that is replaced\n");

    cString strOutput;
    EXPECT_EQ(cSystem::Execute(strScript.c_str(), "", m_oFolder.Join("sub").c_str(), true,
                               &strOutput, "err.txt"),
              0);
    EXPECT_STREQ(strOutput.GetPtr(), "out\n");
    EXPECT_EQ(m_oFolder.Read("sub/err.txt"), "err\n");

    // An error file that cannot be made: the program does not run.
    cString strNone;
    EXPECT_EQ(cSystem::Execute(strScript.c_str(), "", "", true, &strNone, "no/such/folder/err.txt"),
              1);
    EXPECT_TRUE(strNone.IsEmpty());
}

TEST_F(SystemProcessTest, ExecuteWithOutputButNotModalRunsNothing)
{
    cString strOutput("kept");
    EXPECT_EQ(cSystem::Execute("/bin/sh", "-c 'echo x > ran.txt'", "", false, &strOutput, ""), 1);
    EXPECT_STREQ(strOutput.GetPtr(), "kept");
    // A modal run afterwards sees the folder as it was.
    EXPECT_EQ(cSystem::Execute("/bin/sh", "-c 'test ! -e ran.txt'", "", true, nullptr, ""), 0);
}

TEST_F(SystemProcessTest, ExecuteRunsInTheWorkingFolder)
{
    ASSERT_EQ(mkdir(m_oFolder.Join("sub").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(m_oFolder.Join("sub/inner").c_str(), 0755), 0);
    struct tCase
    {
        const char* strName;
        std::string strWorkingPath;
        std::string strExpected;
    };
    const tCase aCases[] = {
        {"empty is the current folder", "", m_oFolder.Path()},
        {"relative", "sub", m_oFolder.Join("sub")},
        {"absolute", m_oFolder.Join("sub/inner"), m_oFolder.Join("sub/inner")},
        {"backslashes are made native", "sub\\inner", m_oFolder.Join("sub/inner")},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        cString strOutput;
        EXPECT_EQ(
            cSystem::Execute("/bin/pwd", "-P", oCase.strWorkingPath.c_str(), true, &strOutput, ""),
            0);
        EXPECT_EQ(std::string(strOutput.GetPtr()), oCase.strExpected + "\n");
    }

    // A folder that does not exist: nothing runs, in any mode.
    const cFilename strMissing = m_oFolder.Join("missing").c_str();
    cString strOutput;
    EXPECT_EQ(cSystem::Execute("/bin/pwd", "", strMissing, true, &strOutput, ""), 1);
    EXPECT_TRUE(strOutput.IsEmpty());
    EXPECT_EQ(cSystem::Execute("/bin/true", "", strMissing, true, nullptr, ""), 1);
    EXPECT_EQ(cSystem::Execute("/bin/true", "", strMissing, false, nullptr, ""), 1);
}

TEST_F(SystemProcessTest, ExecuteProgramWhoseNameHoldsBlanks)
{
    ASSERT_EQ(mkdir(m_oFolder.Join("dir with blank").c_str(), 0755), 0);
    const std::string strProgram = m_oFolder.Write("dir with blank/my prog", s_strArgsScript, true);
    cString strOutput;
    EXPECT_EQ(cSystem::Execute(strProgram.c_str(), "\"a b\" c", "", true, &strOutput, ""), 0);
    EXPECT_STREQ(strOutput.GetPtr(), "2\na b\nc\n");

    const std::string strExit =
        m_oFolder.Write("dir with blank/exit 7", "#!/bin/sh\nexit 7\n", true);
    EXPECT_EQ(cSystem::Execute(strExit.c_str(), "", "", true, nullptr, ""), 7);
}

TEST_F(SystemProcessTest, ExecuteDetachedChecksOnlyTheStart)
{
    EXPECT_EQ(cSystem::Execute("/bin/sh", "-c 'echo started > started.txt'",
                               m_oFolder.Path().c_str(), false, nullptr, ""),
              0);
    EXPECT_TRUE(WaitForFile("started.txt"));

    // Its exit code does not matter; only whether it started.
    EXPECT_EQ(cSystem::Execute("/bin/false", "", "", false, nullptr, ""), 0);
    EXPECT_EQ(cSystem::Execute("vexo-no-such-program", "", "", false, nullptr, ""), 1);
    const std::string strNotExecutable = m_oFolder.Write("plain.txt", "text\n");
    EXPECT_EQ(cSystem::Execute(strNotExecutable.c_str(), "", "", false, nullptr, ""), 1);
}

TEST_F(SystemProcessTest, ExecuteNeverReadsNamesAsCommands)
{
    ASSERT_EQ(mkdir(m_oFolder.Join("work").c_str(), 0755), 0);
    struct tCase
    {
        const char* strName;
        std::string strProgram;
        std::string strArgs;
        std::string strWorkingPath;
        std::string strErrorFile;
        bool bModal;
        tInt32 nExpected;
        const char* strOutput; // null: no output collected
    };
    const tCase aCases[] = {
        {"program name", "true; touch injected", "", "", "", true, 127, nullptr},
        {"program name with quotes", "/bin/true\"; touch injected; \"", "", "", "", true, 127,
         nullptr},
        {"program name with substitution", "$(touch injected)", "", "", "", true, 127, nullptr},
        {"program name, detached", "true; touch injected", "", "", "", false, 1, nullptr},
        {"quoted argument", "/bin/echo", "\"; touch injected\"", "", "", true, 0,
         "; touch injected\n"},
        {"substitutions in arguments", "/bin/echo", "'$(touch injected)' '`touch injected`'", "",
         "", true, 0, "$(touch injected) `touch injected`\n"},
        {"working folder with quotes", "/bin/true", "",
         m_oFolder.Join("work\" && touch injected && \""), "", true, 1, nullptr},
        {"working folder with separator", "/bin/true", "", "work; touch injected", "", true, 1,
         nullptr},
        {"error file", "/bin/true", "", "work", "e; touch injected", true, 0, ""},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        cString strOutput;
        EXPECT_EQ(cSystem::Execute(oCase.strProgram.c_str(), oCase.strArgs.c_str(),
                                   oCase.strWorkingPath.c_str(), oCase.bModal,
                                   oCase.strOutput != nullptr ? &strOutput : nullptr,
                                   oCase.strErrorFile.c_str()),
                  oCase.nExpected);
        if (oCase.strOutput != nullptr)
        {
            EXPECT_STREQ(strOutput.GetPtr(), oCase.strOutput);
        }
        ExpectNothingInjected();
    }
    // The error file got exactly its name.
    EXPECT_TRUE(m_oFolder.Exists("work/e; touch injected"));

    // A program whose folder has such a name runs as it is.
    ASSERT_EQ(mkdir(m_oFolder.Join("a; touch injected").c_str(), 0755), 0);
    const std::string strProgram =
        m_oFolder.Write("a; touch injected/run \"it\"", "#!/bin/sh\nexit 4\n", true);
    EXPECT_EQ(cSystem::Execute(strProgram.c_str(), "", "", true, nullptr, ""), 4);
    ExpectNothingInjected();
}

TEST_F(SystemProcessTest, ChildRunsUntilTerminated)
{
    tUInt64 nChild = 0;
    ASSERT_EQ(cSystem::ChildExecute(&nChild, "/bin/sleep", "30"), ERR_NOERROR);
    ASSERT_GT(nChild, 0u);

    EXPECT_EQ(cSystem::ChildWait(nChild, 0), ERR_TIMEOUT);
    EXPECT_EQ(cSystem::ChildWait(nChild, 250000), ERR_TIMEOUT);
    EXPECT_EQ(cSystem::ChildTerminate(nChild), ERR_NOERROR);
    EXPECT_EQ(cSystem::ChildWait(nChild, -1), ERR_NOERROR);

    // Reaped: it is no longer a child.
    EXPECT_EQ(cSystem::ChildWait(nChild, -1), ERR_UNEXPECTED);
    EXPECT_EQ(cSystem::ChildWait(nChild, 0), ERR_UNKNOWN);
    EXPECT_EQ(cSystem::ChildWait(nChild, 250000), ERR_UNKNOWN);
}

TEST_F(SystemProcessTest, ChildThatEndsIsReaped)
{
    struct tCase
    {
        const char* strName;
        tTimeStamp tmTimeOut;
    };
    const tCase aCases[] = {{"unlimited", -1}, {"polled", 30000000}};
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        tUInt64 nChild = 0;
        ASSERT_EQ(cSystem::ChildExecute(&nChild, "/bin/sh", "-c 'exit 6'"), ERR_NOERROR);
        EXPECT_EQ(cSystem::ChildWait(nChild, oCase.tmTimeOut), ERR_NOERROR);
        int nStatus = 0;
        EXPECT_EQ(waitpid(static_cast<pid_t>(nChild), &nStatus, WNOHANG), -1);
    }
}

TEST_F(SystemProcessTest, ChildGetsItsArgumentsAsWords)
{
    const std::string strScript =
        m_oFolder.Write("args.sh", std::string(s_strArgsScript) + "exit 0\n", true);
    // The script's output goes where the test's does; it records into a file.
    const std::string strRecorder =
        m_oFolder.Write("record.sh", "#!/bin/sh\n\"" + strScript + "\" \"$@\" > args.txt\n", true);
    tUInt64 nChild = 0;
    ASSERT_EQ(cSystem::ChildExecute(&nChild, strRecorder.c_str(),
                                    "one \"two words\" 'three; touch injected'"),
              ERR_NOERROR);
    EXPECT_EQ(cSystem::ChildWait(nChild, -1), ERR_NOERROR);
    EXPECT_EQ(m_oFolder.Read("args.txt"), "3\none\ntwo words\nthree; touch injected\n");
    ExpectNothingInjected();
}

TEST_F(SystemProcessTest, ChildOfAMissingProgramEndsWithOne)
{
    const char* aPrograms[] = {"vexo-no-such-program", "true; touch injected",
                               "/nonexistent/program"};
    for (const char* strProgram : aPrograms)
    {
        SCOPED_TRACE(strProgram);
        tUInt64 nChild = 0;
        ASSERT_EQ(cSystem::ChildExecute(&nChild, strProgram, "arg"), ERR_NOERROR);
        ASSERT_GT(nChild, 0u);
        int nStatus = 0;
        ASSERT_EQ(waitpid(static_cast<pid_t>(nChild), &nStatus, 0), static_cast<pid_t>(nChild));
        EXPECT_TRUE(WIFEXITED(nStatus));
        EXPECT_EQ(WEXITSTATUS(nStatus), 1);
        ExpectNothingInjected();
    }
    EXPECT_EQ(cSystem::ChildExecute(nullptr, "/bin/true", ""), ERR_POINTER);
}

TEST_F(SystemProcessTest, IdsThatNameNoSingleChildAreRefused)
{
    EXPECT_EQ(cSystem::ChildWait(0, -1), ERR_UNEXPECTED);
    EXPECT_EQ(cSystem::ChildWait(0, 0), ERR_UNKNOWN);
    EXPECT_EQ(cSystem::ChildWait(static_cast<tUInt64>(getpid()), 0), ERR_UNKNOWN);

    tUInt64 nChild = 0;
    ASSERT_EQ(cSystem::ChildExecute(&nChild, "/bin/sleep", "30"), ERR_NOERROR);
    // Cut to 32 bits this would be the child: it must stay alive.
    const tUInt64 nTooLarge = (tUInt64(1) << 32) | nChild;
    EXPECT_EQ(cSystem::ChildTerminate(nTooLarge), ERR_UNKNOWN);
    EXPECT_EQ(cSystem::ChildWait(nTooLarge, 0), ERR_UNKNOWN);
    EXPECT_EQ(cSystem::ChildWait(nChild, 0), ERR_TIMEOUT);
    EXPECT_EQ(cSystem::ChildTerminate(nChild), ERR_NOERROR);
    EXPECT_EQ(cSystem::ChildWait(nChild, -1), ERR_NOERROR);

    // Id 0 would address the caller's whole process group: tried in a
    // process that has a group of its own.
    const pid_t nProbe = fork();
    ASSERT_GE(nProbe, 0);
    if (nProbe == 0)
    {
        setpgid(0, 0);
        _exit(cSystem::ChildTerminate(0) == ERR_UNKNOWN ? 0 : 2);
    }
    int nStatus = 0;
    ASSERT_EQ(waitpid(nProbe, &nStatus, 0), nProbe);
    EXPECT_TRUE(WIFEXITED(nStatus));
    EXPECT_EQ(WEXITSTATUS(nStatus), 0);
}

// Stand-in desktop openers in a folder first on PATH.
class SystemOpenDocumentTest : public SystemProcessTest
{
protected:
    static constexpr const char* s_aOpeners[] = {"kfmclient", "gnome-open", "gvfs-open",
                                                 "xdg-open"};

    void SetUp() override
    {
        SystemProcessTest::SetUp();
        ASSERT_EQ(mkdir(m_oFolder.Join("bin").c_str(), 0755), 0);
        ASSERT_EQ(mkdir(m_oFolder.Join("work").c_str(), 0755), 0);
        const char* strPath = getenv("PATH");
        m_bHadPath = strPath != nullptr;
        m_strPreviousPath = m_bHadPath ? strPath : "";
    }

    void TearDown() override
    {
        if (m_bHadPath)
        {
            setenv("PATH", m_strPreviousPath.c_str(), 1);
        }
        else
        {
            unsetenv("PATH");
        }
        SystemProcessTest::TearDown();
    }

    /// The probe (no arguments or "--help") exits 0 when @p bWorks; called
    /// with a document, it records its arguments and working folder.
    void MakeOpener(const std::string& strName, bool bWorks) const
    {
        const std::string strRecord = m_oFolder.Join("opened-" + strName);
        m_oFolder.Write("bin/" + strName,
                        "#!/bin/sh\n"
                        "if [ $# -eq 0 ] || [ \"$1\" = \"--help\" ]; then echo usage; exit " +
                            std::string(bWorks ? "0" : "1") +
                            "; fi\n"
                            "{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; "
                            "done; pwd -P; } > '" +
                            strRecord +
                            ".tmp'\n"
                            "mv '" +
                            strRecord + ".tmp' '" + strRecord + "'\n",
                        true);
    }

    void PutOpenersFirstOnPath() const
    {
        setenv("PATH", (m_oFolder.Join("bin") + ":" + m_strPreviousPath).c_str(), 1);
    }

    bool m_bHadPath = false;
    std::string m_strPreviousPath;
};

constexpr const char* SystemOpenDocumentTest::s_aOpeners[];

TEST_F(SystemOpenDocumentTest, FirstWorkingOpenerGetsTheNameAsOneArgument)
{
    const std::string strDocument = "doc; touch injected \"q\" 'x' $(touch injected).txt";
    struct tCase
    {
        const char* strName;
        bool aWorks[4];
        int nUsed; // index into s_aOpeners
    };
    const tCase aCases[] = {
        {"all work", {true, true, true, true}, 0},
        {"gnome-open first after kfmclient", {false, true, false, true}, 1},
        {"gvfs-open", {false, false, true, true}, 2},
        {"xdg-open only", {false, false, false, true}, 3},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        for (int nIdx = 0; nIdx < 4; ++nIdx)
        {
            MakeOpener(s_aOpeners[nIdx], oCase.aWorks[nIdx]);
            std::remove(m_oFolder.Join(std::string("opened-") + s_aOpeners[nIdx]).c_str());
        }
        PutOpenersFirstOnPath();

        EXPECT_EQ(cSystem::OpenDocument(nullptr, strDocument.c_str(),
                                        m_oFolder.Join("work").c_str(), true, true),
                  0u);
        const std::string strRecord = std::string("opened-") + s_aOpeners[oCase.nUsed];
        ASSERT_TRUE(WaitForFile(strRecord));
        const std::string strArgs =
            oCase.nUsed == 0 ? "2\nexec\n" + strDocument + "\n" : "1\n" + strDocument + "\n";
        EXPECT_EQ(m_oFolder.Read(strRecord), strArgs + m_oFolder.Join("work") + "\n");
        for (int nIdx = 0; nIdx < 4; ++nIdx)
        {
            if (nIdx != oCase.nUsed)
            {
                EXPECT_FALSE(m_oFolder.Exists(std::string("opened-") + s_aOpeners[nIdx]))
                    << s_aOpeners[nIdx];
            }
        }
        ExpectNothingInjected();
    }
}

TEST_F(SystemOpenDocumentTest, NoOpenerGivesAllBitsSet)
{
    // Every opener on PATH refuses its probe.
    for (const char* strOpener : s_aOpeners)
    {
        MakeOpener(strOpener, false);
    }
    PutOpenersFirstOnPath();
    EXPECT_EQ(cSystem::OpenDocument(nullptr, "doc.txt", "", false, false), 0xFFFFFFFFu);

    // None exists at all.
    setenv("PATH", m_oFolder.Join("work").c_str(), 1);
    EXPECT_EQ(cSystem::OpenDocument(nullptr, "doc.txt", "", false, false), 0xFFFFFFFFu);
    for (const char* strOpener : s_aOpeners)
    {
        EXPECT_FALSE(m_oFolder.Exists(std::string("opened-") + strOpener));
    }
}

TEST_F(SystemOpenDocumentTest, OpenerThatCannotStartInTheFolderGivesOne)
{
    MakeOpener("kfmclient", true);
    PutOpenersFirstOnPath();
    EXPECT_EQ(
        cSystem::OpenDocument(nullptr, "doc.txt", m_oFolder.Join("missing").c_str(), false, false),
        1u);
    EXPECT_FALSE(m_oFolder.Exists("opened-kfmclient"));
}

} // namespace
