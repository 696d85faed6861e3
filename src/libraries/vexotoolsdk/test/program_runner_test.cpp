// The runner of built programs: exit codes, the two streams, environment,
// working folder, input, resource limits, ignored signals and the time limit.
#include <vexotoolsdk_testing/program_runner.h>

#include <gtest/gtest.h>

#include <csignal>

namespace
{

using namespace vexo::tool::testing;

// Only describes a run; nothing starts until a test hands the result to run_program, so limits,
// input or folder can still be added. The first argument picks the probe's mode.
tProgramRun probe(std::vector<std::string> vecArguments)
{
    tProgramRun oRun;
    oRun.strProgram = TOOL_PROBE_PROGRAM;
    oRun.vecArguments = std::move(vecArguments);
    return oRun;
}

TEST(ProgramRunner, ExitCodesAndStreams)
{
    struct tCase
    {
        std::vector<std::string> vecArguments;
        int nExitCode;
        std::string strOutput;
        std::string strError;
    };
    // "unknown" matches no mode, so the probe ends in its last branch with 2. "streams" writes
    // "out" and "err" without line ends, so the comparisons below are exact and would show the two
    // streams being mixed.
    const std::vector<tCase> vecCases = {
        {{"exit", "0"}, 0, "", ""},
        {{"exit", "3"}, 3, "", ""},
        {{"streams"}, 0, "out", "err"},
        {{"unknown"}, 2, "", ""},
    };
    for (const tCase& oCase : vecCases)
    {
        SCOPED_TRACE(oCase.vecArguments.front());
        const tProgramOutcome oOutcome = run_program(probe(oCase.vecArguments));
        EXPECT_EQ("", oOutcome.strStartError);
        EXPECT_EQ(oCase.nExitCode, oOutcome.nExitCode);
        EXPECT_EQ(0, oOutcome.nSignal);
        EXPECT_FALSE(oOutcome.bTimedOut);
        EXPECT_EQ(oCase.strOutput, oOutcome.strOutput);
        EXPECT_EQ(oCase.strError, oOutcome.strError);
    }
}

TEST(ProgramRunner, EnvironmentChanges)
{
    ::setenv("VEXOTOOLSDK_RUNNER_TEST", "inherited", 1);
    struct tCase
    {
        // Read only when bChange is true; nullopt then asks for the variable to be removed, which
        // differs from setting it to an empty string.
        std::optional<std::string> oValue;
        bool bChange;
        std::string strSeen;
    };
    const std::vector<tCase> vecCases = {
        {std::nullopt, false, "inherited"},
        {std::string("set"), true, "set"},
        {std::string(""), true, ""},
        {std::nullopt, true, "<unset>"},
    };
    for (const tCase& oCase : vecCases)
    {
        tProgramRun oRun = probe({"env", "VEXOTOOLSDK_RUNNER_TEST"});
        // Without an entry in the map the child keeps the value this process set above, so the
        // first case sees "inherited".
        if (oCase.bChange)
        {
            oRun.mapEnvironment["VEXOTOOLSDK_RUNNER_TEST"] = oCase.oValue;
        }
        EXPECT_EQ(oCase.strSeen, run_program(oRun).strOutput);
    }
    ::unsetenv("VEXOTOOLSDK_RUNNER_TEST");
}

TEST(ProgramRunner, WorkingFolderAndInput)
{
    const cTemporaryFolder oFolder;
    tProgramRun oRun = probe({"cwd"});
    oRun.strWorkingFolder = oFolder.GetPath();
    // getcwd reports a path with symbolic links resolved, so this holds only if GetPath gives the
    // resolved form too.
    EXPECT_EQ(oFolder.GetPath(), run_program(oRun).strOutput);

    oRun.strWorkingFolder = oFolder / "missing";
    const tProgramOutcome oMissing = run_program(oRun);
    EXPECT_NE(std::string::npos, oMissing.strStartError.find("working folder")) << oMissing.strStartError;

    tProgramRun oEcho = probe({"stdin"});
    // Larger than a usual pipe buffer of 64 KiB. The probe echoes while it reads, so a runner that
    // wrote all input before reading output would block together with the child.
    oEcho.strInput = std::string(200000, 'i');
    EXPECT_EQ(oEcho.strInput, run_program(oEcho).strOutput);
}

TEST(ProgramRunner, FileSizeLimitWithTheSignalIgnored)
{
    const cTemporaryFolder oFolder;
    tProgramRun oRun = probe({"write", oFolder / "big", "100000"});
    oRun.vecLimits.push_back({RLIMIT_FSIZE, 4096, 4096});
    // SIGXFSZ ends a process by default. Ignored, it lets write return 4096 of the 100000 bytes,
    // so the probe prints "short" and still exits with 0.
    oRun.vecIgnoredSignals.push_back(SIGXFSZ);
    const tProgramOutcome oLimited = run_program(oRun);
    EXPECT_EQ(0, oLimited.nExitCode);
    // The first write stops at the limit.
    EXPECT_EQ("short", oLimited.strOutput);
    EXPECT_EQ(4096u, read_file(oFolder / "big").size());
}

TEST(ProgramRunner, TimeLimitKills)
{
    tProgramRun oRun = probe({"hang"});
    // The probe loops on pause and never ends by itself, so only this limit finishes the run.
    // Death by signal leaves no exit code, hence the -1 below.
    oRun.tmTimeLimit = std::chrono::milliseconds(200);
    const tProgramOutcome oOutcome = run_program(oRun);
    EXPECT_TRUE(oOutcome.bTimedOut);
    EXPECT_EQ(SIGKILL, oOutcome.nSignal);
    EXPECT_EQ(-1, oOutcome.nExitCode);
}

TEST(ProgramRunner, MissingProgram)
{
    tProgramRun oRun;
    oRun.strProgram = "/nonexistent/program";
    const tProgramOutcome oOutcome = run_program(oRun);
    EXPECT_NE(std::string::npos, oOutcome.strStartError.find("starting the program")) << oOutcome.strStartError;
}

} // namespace
