// The example host as a program, over the fake core plug-in, whose session
// manager records the calls it gets and fails when VEXO_FAKE_CORE_FAIL asks
// it to: the session and environment options, the ways to quit, and that a
// session that cannot be created or a system that never reaches RL_Running
// ends the program with its message and a failing exit code.
#include "host_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{

using host_test::missing_in_order;
using host_test::tRun;
using host_test::tTexts;

/// The host in @p oDir with @p strArguments; @p strFailure for the fake core.
tRun run_host(const vexo_test::cTestFolder& oDir, const std::string& strArguments,
              const std::string& strFailure = "")
{
    return host_test::run_in(
        oDir, (strFailure.empty() ? std::string("unset VEXO_FAKE_CORE_FAIL; ")
                                  : "VEXO_FAKE_CORE_FAIL=" + strFailure + " ") +
                  "timeout 120 '" VEXO_HOST_PROGRAM "' --core-plugin='" FAKE_CORE_PLUGIN "' " +
                  strArguments);
}

TEST(VexoHost, TheSessionAndEnvironmentGoToTheSessionManagerAbsoluteBeforeTheRaise)
{
    const vexo_test::cTestFolder oDir("vexo_host");
    const tRun sRun =
        run_host(oDir, "--session=run/s.vexosession --environment=e.vexoenvironment --quit");
    EXPECT_EQ(sRun.nExit, 0) << sRun.strErr;
    EXPECT_EQ(
        missing_in_order(sRun.strOut,
                         {"fake core: create session_manager",
                          "fake core: SetEnvironmentFile " + oDir.Path() + "/e.vexoenvironment",
                          "fake core: CreateSession " + oDir.Path() + "/run/s.vexosession",
                          "Will increase runlevel to \"RL_Running\"", "system running",
                          "system shut down"}),
        tTexts())
        << sRun.strOut;
    // the RPC registry and the tracer stay off
    EXPECT_EQ(sRun.strOut.find("rpc_object_registry [fake"), std::string::npos);
    EXPECT_EQ(sRun.strOut.find("sample_stream_tracer [fake"), std::string::npos);
    EXPECT_EQ(sRun.strOut.find("StartListening"), std::string::npos);
}

TEST(VexoHost, AnEnvironmentAloneGetsAnEmptySessionAndNoOptionNoSessionCall)
{
    const vexo_test::cTestFolder oDir("vexo_host");
    const tRun sAlone = run_host(oDir, "--environment=/abs/e.vexoenvironment --quit");
    EXPECT_EQ(sAlone.nExit, 0) << sAlone.strErr;
    EXPECT_EQ(
        missing_in_order(sAlone.strOut,
                         {"fake core: SetEnvironmentFile /abs/e.vexoenvironment",
                          "fake core: CreateSession [fake_core_plugin.cpp]", "system shut down"}),
        tTexts())
        << sAlone.strOut;

    const tRun sPlain = run_host(oDir, "--quit");
    EXPECT_EQ(sPlain.nExit, 0) << sPlain.strErr;
    EXPECT_EQ(sPlain.strOut.find("CreateSession"), std::string::npos);
    EXPECT_EQ(sPlain.strOut.find("SetEnvironmentFile"), std::string::npos);
    EXPECT_EQ(missing_in_order(sPlain.strOut, {"system running", "system shut down"}), tTexts());
}

TEST(VexoHost, ASessionThatCannotBeCreatedEndsTheProgramWithItsText)
{
    const vexo_test::cTestFolder oDir("vexo_host");
    const tRun sRun = run_host(oDir, "--session=s.vexosession --quit", "CreateSession");
    EXPECT_EQ(sRun.nExit, 1);
    const std::string strFile = oDir.Path() + "/s.vexosession";
    EXPECT_NE(sRun.strErr.find("session \"" + strFile + "\" could not be created, error -23: " +
                               "Can not load session '" + strFile + "'"),
              std::string::npos)
        << sRun.strErr;
    EXPECT_EQ(sRun.strOut.find("Will increase runlevel"), std::string::npos) << sRun.strOut;
    EXPECT_EQ(sRun.strOut.find("system shut down"), std::string::npos);
    EXPECT_NE(sRun.strOut.find("Stopped DAVA runtime"), std::string::npos)
        << "the system still goes down cleanly";
}

TEST(VexoHost, ASystemThatNeverReachesRunningEndsTheProgramWithTheFailure)
{
    const vexo_test::cTestFolder oDir("vexo_host");
    for (const char* strQuit : {"--quit", "--keep-running", "--quit-after=5"})
    {
        SCOPED_TRACE(strQuit);
        const tRun sRun =
            run_host(oDir, std::string("--session=s.vexosession ") + strQuit, "RL_FilterGraph");
        EXPECT_EQ(sRun.nExit, 1);
        EXPECT_NE(sRun.strErr.find("system ended with error -"), std::string::npos) << sRun.strErr;
        EXPECT_NE(sRun.strErr.find("Refused to raise to RL_FilterGraph"), std::string::npos)
            << sRun.strErr;
        EXPECT_EQ(sRun.strOut.find("system running"), std::string::npos);
        EXPECT_EQ(sRun.strOut.find("system shut down"), std::string::npos);
    }
}

TEST(VexoHost, QuitAfterShutsTheRunningSystemDownOnItsOwn)
{
    const vexo_test::cTestFolder oDir("vexo_host");
    const tRun sRun = run_host(oDir, "--session=s.vexosession --quit-after=0.2");
    EXPECT_EQ(sRun.nExit, 0) << sRun.strErr;
    EXPECT_EQ(missing_in_order(sRun.strOut,
                               {"system running", "0.2 s passed: shutting the system down",
                                "Will decrease runlevel to \"RL_Shutdown\"", "system shut down"}),
              tTexts())
        << sRun.strOut;
}

TEST(VexoHost, WrongQuitOptionsEndTheProgramBeforeTheLaunch)
{
    const vexo_test::cTestFolder oDir("vexo_host");
    const struct
    {
        const char* strArguments;
        const char* strError;
    } aCases[] = {
        {"--quit --keep-running",
         "vexo_host: choose one of --quit, --quit-after and --keep-running\n"},
        {"--quit --quit-after=1",
         "vexo_host: choose one of --quit, --quit-after and --keep-running\n"},
        {"--quit-after=soon",
         "vexo_host: --quit-after needs a number of seconds from 0 to 1000000, not 'soon'\n"},
        {"--quit-after=-1",
         "vexo_host: --quit-after needs a number of seconds from 0 to 1000000, not '-1'\n"},
        {"--quit-after=2s",
         "vexo_host: --quit-after needs a number of seconds from 0 to 1000000, not '2s'\n"},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strArguments);
        const tRun sRun = run_host(oDir, sCase.strArguments);
        EXPECT_EQ(sRun.nExit, 2);
        EXPECT_EQ(sRun.strErr, sCase.strError);
        EXPECT_EQ(sRun.strOut, "");
    }
}

} // namespace
