// The example host as a program, over the fake core plug-in, which the tests
// name with --core-plugin and whose session manager records the calls it gets
// and fails when VEXO_FAKE_CORE_FAIL asks it to: the session and environment
// options, the ways to quit, and that a session that cannot be created or a
// system that never reaches RL_Running ends the program with its message and
// a failing exit code. Then the command line itself (the usage, wrong
// options) and where the host looks for the core plug-in without one.
#include "host_run.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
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
    // The command is shell text. Unsetting the variable keeps one inherited from the caller's
    // environment from making the fake core fail; a given failure is set for this one command
    // only. The single quotes keep each path one word, while strArguments stays unquoted so that
    // the shell splits it into options. A host that hangs is ended by timeout after 120 s with
    // exit code 124, which no test here expects.
    return host_test::run_in(
        oDir, (strFailure.empty() ? std::string("unset VEXO_FAKE_CORE_FAIL; ")
                                  : "VEXO_FAKE_CORE_FAIL=" + strFailure + " ") +
                  "timeout 120 '" VEXO_HOST_PROGRAM "' --core-plugin='" FAKE_CORE_PLUGIN "' " +
                  strArguments);
}

// Both files are given relative, and absolute_file in the host completes them against the working
// directory. The environment has to reach the session manager before CreateSession, because the
// session uses its macros, and both calls come before Exec raises the level.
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
    // One flag in the host's main switches the registry and the tracer, and it is true only when
    // rpc_url_of yields a URL, which takes --rpc or --rpc-url.
    EXPECT_EQ(sRun.strOut.find("sample_stream_tracer [fake"), std::string::npos);
    EXPECT_EQ(sRun.strOut.find("StartListening"), std::string::npos);
}

// The host calls create_session as soon as one of the two files is given; without a session file
// that ends in CreateSession() with no argument.
TEST(VexoHost, AnEnvironmentAloneGetsAnEmptySessionAndNoOptionNoSessionCall)
{
    const vexo_test::cTestFolder oDir("vexo_host");
    const tRun sAlone = run_host(oDir, "--environment=/abs/e.vexoenvironment --quit");
    EXPECT_EQ(sAlone.nExit, 0) << sAlone.strErr;
    // The bracketed source follows the call's name directly, so no file name was passed. The
    // environment path was absolute already and arrives unchanged.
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

// The failure comes back from create_session while the system is still at RL_Shutdown, so main
// returns 1 without ever calling Exec.
TEST(VexoHost, ASessionThatCannotBeCreatedEndsTheProgramWithItsText)
{
    const vexo_test::cTestFolder oDir("vexo_host");
    const tRun sRun = run_host(oDir, "--session=s.vexosession --quit", "CreateSession");
    EXPECT_EQ(sRun.nExit, 1);
    const std::string strFile = oDir.Path() + "/s.vexosession";
    // The text is put together in two steps: failure_text makes "error -23: " plus the
    // description, and main puts the session's absolute file in front.
    EXPECT_NE(sRun.strErr.find("session \"" + strFile + "\" could not be created, error -23: " +
                               "Can not load session '" + strFile + "'"),
              std::string::npos)
        << sRun.strErr;
    // "system shut down" is logged only at the end of main's successful path, so it must be
    // missing here, just like the raise.
    EXPECT_EQ(sRun.strOut.find("Will increase runlevel"), std::string::npos) << sRun.strOut;
    EXPECT_EQ(sRun.strOut.find("system shut down"), std::string::npos);
    EXPECT_NE(sRun.strOut.find("Stopped DAVA runtime"), std::string::npos)
        << "the system still goes down cleanly";
}

// Nothing reads a shutdown request while the session loads; a signal then
// ends the program by the signal instead of being kept until the load ends.
TEST(VexoHost, ASignalWhileTheSessionLoadsEndsTheProgram)
{
    const vexo_test::cTestFolder oDir("vexo_host");
    // run_host returns only after the host has ended, and a shell and timeout stand between it and
    // the test. Forking here gives the host's own process id to signal and its own wait status to
    // read.
    const pid_t nHost = ::fork();
    ASSERT_GE(nHost, 0);
    // The child may leave this block only through execl or _exit. Returning would run the rest of
    // the tests a second time in the copy of the test program.
    if (nHost == 0)
    {
        ::setenv("VEXO_FAKE_CORE_FAIL", "BlockCreateSession", 1);
        const int nOut = ::open(oDir.Join("out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int nErr = ::open(oDir.Join("err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // The change of folder makes the relative --session refer to the test folder. If the setup
        // or the execl fails, the child exits with 126 or 127, which the parent sees as a normal
        // exit and not as an end by signal, so the test fails.
        if (nOut < 0 || nErr < 0 || ::chdir(oDir.Path().c_str()) != 0 || ::dup2(nOut, 1) < 0 ||
            ::dup2(nErr, 2) < 0)
        {
            ::_exit(126);
        }
        ::execl(VEXO_HOST_PROGRAM, VEXO_HOST_PROGRAM, "--core-plugin=" FAKE_CORE_PLUGIN,
                "--session=s.vexosession", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Polls for the events with generous bounds: the load began, the host ended.
    const auto fnWait = [](const std::function<bool()>& fnDone)
    {
        // The steady clock keeps the bound of 60 s independent of changes to the system time.
        const auto tmEnd = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!fnDone() && std::chrono::steady_clock::now() < tmEnd)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // Asks once more, so that a condition that came true during the last sleep still counts. A
        // condition that was already true is therefore called again and has to stay true.
        return fnDone();
    };
    // The signal must not be sent earlier: before cSignalWatcher has blocked SIGTERM, its default
    // action would end the host without the message expected below. A failure here does not stop
    // the test, because the child still has to be ended and reaped.
    EXPECT_TRUE(fnWait([&] { return oDir.Read("err.txt").find("CreateSession blocks") != std::string::npos; }))
        << oDir.Read("err.txt");
    // Until waitpid has reaped the child its process id stays reserved, so the signal cannot reach
    // another process even if the host has already ended.
    ASSERT_EQ(::kill(nHost, SIGTERM), 0);
    int nStatus = 0;
    // WNOHANG makes waitpid return 0 while the host runs. Once it has reaped the child, a further
    // call returns -1, so the status has to remember the success for fnWait's last call: an end by
    // SIGTERM leaves 15 in nStatus.
    const bool bEnded = fnWait([&] { return nStatus != 0 || ::waitpid(nHost, &nStatus, WNOHANG) == nHost; });
    // SIGKILL can be neither blocked nor handled, so the waitpid without WNOHANG returns soon and
    // no host is left behind.
    if (!bEnded)
    {
        ::kill(nHost, SIGKILL);
        ::waitpid(nHost, &nStatus, 0);
    }
    EXPECT_TRUE(bEnded) << "the host kept loading after SIGTERM";
    // EndWhileLoading restores the default action and raises the signal again, so the parent sees
    // a real end by signal. Its fallback, exit code 128 + 15 = 143, would not pass here.
    EXPECT_TRUE(WIFSIGNALED(nStatus) && WTERMSIG(nStatus) == SIGTERM) << nStatus;
    EXPECT_NE(oDir.Read("err.txt").find("vexo_host: signal 15 while starting: ending"), std::string::npos)
        << oDir.Read("err.txt");
}

// The quit options are evaluated in the callback that Exec runs at RL_Running. As the raise is
// refused, that callback never runs, and the program must end by itself in each mode,
// --keep-running included.
TEST(VexoHost, ASystemThatNeverReachesRunningEndsTheProgramWithTheFailure)
{
    const vexo_test::cTestFolder oDir("vexo_host");
    for (const char* strQuit : {"--quit", "--keep-running", "--quit-after=5"})
    {
        SCOPED_TRACE(strQuit);
        const tRun sRun =
            run_host(oDir, std::string("--session=s.vexosession ") + strQuit, "RL_FilterGraph");
        EXPECT_EQ(sRun.nExit, 1);
        // The text stops after the minus sign: the error has to be negative, but its number is
        // left open.
        EXPECT_NE(sRun.strErr.find("system ended with error -"), std::string::npos) << sRun.strErr;
        EXPECT_NE(sRun.strErr.find("Refused to raise to RL_FilterGraph"), std::string::npos)
            << sRun.strErr;
        EXPECT_EQ(sRun.strOut.find("system running"), std::string::npos);
        EXPECT_EQ(sRun.strOut.find("system shut down"), std::string::npos);
    }
}

// Exec's callback sets the time, and the watcher thread compares it with the clock about every 20
// ms before it requests RL_Shutdown. The message prints the seconds with %g, hence "0.2".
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

/// The lines of @p strText.
tTexts lines_of(const std::string& strText)
{
    // A last line without a line break still counts, and an empty text gives no lines at all.
    tTexts vecLines;
    std::istringstream oLines(strText);
    std::string strLine;
    while (std::getline(oLines, strLine))
    {
        vecLines.push_back(strLine);
    }
    return vecLines;
}

/// The usage as --help prints it.
std::string usage()
{
    // No core plug-in is named, because main answers --help before it looks for one.
    const vexo_test::cTestFolder oDir("vexo_host");
    return host_test::run_in(oDir, "'" VEXO_HOST_PROGRAM "' --help").strOut;
}

// Help is answered after check_arguments and before all else, so it wins over --session and --quit
// as long as every argument is a known one.
TEST(VexoHost, HelpPrintsEveryOptionOnALineOfItsOwnAndLaunchesNothing)
{
    const vexo_test::cTestFolder oDir("vexo_host");
    for (const char* strHelp : {"--help", "-h", "--session=s.vexosession -h --quit"})
    {
        SCOPED_TRACE(strHelp);
        const tRun sRun = run_host(oDir, strHelp);
        EXPECT_EQ(sRun.nExit, 0);
        EXPECT_EQ(sRun.strErr, "");
        EXPECT_EQ(sRun.strOut, usage());
        EXPECT_EQ(sRun.strOut.find("fake core"), std::string::npos) << sRun.strOut;
    }
    const tTexts vecLines = lines_of(usage());
    ASSERT_FALSE(vecLines.empty());
    EXPECT_EQ(vecLines.front(), "usage: vexo_host [option...]");
    // The space after "--quit" and "--rpc" is part of the check. Without it "--quit" would also
    // match the line of --quit-after, and "--rpc" those of --rpc-url and --rpc-allow-user, giving
    // 2 and 3 lines instead of 1.
    for (const char* strOption :
         {"--core-plugin=<file>", "--session=<file>", "--environment=<file>", "--quit ",
          "--quit-after=<seconds>", "--keep-running", "--do-not-unload-shared-libs", "--rpc ",
          "--rpc-url=<url>", "--rpc-allow-user=<users>", "-h, --help"})
    {
        SCOPED_TRACE(strOption);
        int nLines = 0;
        for (const std::string& strLine : vecLines)
        {
            // The 2 is the indent in front of each option: "--quit " has 7 characters, so the
            // first 9 of the line are compared. A shorter line simply compares unequal.
            nLines += strLine.compare(0, 2 + std::string(strOption).size(),
                                      std::string("  ") + strOption) == 0
                          ? 1
                          : 0;
        }
        EXPECT_EQ(nLines, 1);
    }
    // indented lines are options, none runs on into the next line
    for (const std::string& strLine : vecLines)
    {
        EXPECT_TRUE(strLine.compare(0, 2, "  ") != 0 || strLine.compare(0, 3, "  -") == 0)
            << strLine;
    }
}

// The errors come from check_arguments, then parse_quit_options, then rpc_url_of, and the first
// one found is the only one reported. All three run before the host looks for the core plug-in.
TEST(VexoHost, WrongOptionsEndTheProgramWithTheUsageBeforeTheLaunch)
{
    const vexo_test::cTestFolder oDir("vexo_host");
    // Some rows sit on an edge. "--" leaves an empty name, which matches no option. "--session
    // --quit" does not take the next argument as the value. "2s" is refused because strtod stops
    // at the "s". Port 99999 has five digits and is compared as a number, while 0000065536 is
    // refused for having more than five characters; its "/system" is cut off before the port is
    // read.
    const struct
    {
        const char* strArguments;
        // The first line on standard error without its line break; the usage has to follow it
        // directly.
        const char* strError;
    } aCases[] = {
        {"--sesion=s.vexosession --quit", "vexo_host: unknown option '--sesion=s.vexosession'"},
        {"--quit --verbose", "vexo_host: unknown option '--verbose'"},
        {"-q", "vexo_host: unknown option '-q'"},
        {"--", "vexo_host: unknown option '--'"},
        {"s.vexosession --quit", "vexo_host: unexpected argument 's.vexosession'"},
        {"--session --quit", "vexo_host: option '--session' needs a value (--session=...)"},
        {"--environment= --quit",
         "vexo_host: option '--environment=' needs a value (--environment=...)"},
        {"--quit=yes", "vexo_host: option '--quit=yes' takes no value"},
        {"--help=me", "vexo_host: option '--help=me' takes no value"},
        {"--quit --keep-running",
         "vexo_host: choose one of --quit, --quit-after and --keep-running"},
        {"--quit --quit-after=1",
         "vexo_host: choose one of --quit, --quit-after and --keep-running"},
        {"--quit-after=soon",
         "vexo_host: --quit-after needs a number of seconds from 0 to 1000000, not 'soon'"},
        {"--quit-after=-1",
         "vexo_host: --quit-after needs a number of seconds from 0 to 1000000, not '-1'"},
        {"--quit-after=2s",
         "vexo_host: --quit-after needs a number of seconds from 0 to 1000000, not '2s'"},
        {"--rpc-url=ftp://127.0.0.1:8000 --quit",
         "vexo_host: --rpc-url: the server speaks http only, not 'ftp'"},
        {"--rpc-url=https://127.0.0.1:8000 --quit",
         "vexo_host: --rpc-url: the server speaks http only, not 'https'"},
        {"--rpc-url=http://user:pw@127.0.0.1:8000 --quit",
         "vexo_host: --rpc-url: the server has no login; a user or password before '@' is not "
         "accepted"},
        {"--rpc-url=http://127.0.0.1:99999 --quit",
         "vexo_host: --rpc-url: port 99999 is above 65535"},
        {"--rpc-url=http://127.0.0.1:0000065536/system --quit",
         "vexo_host: --rpc-url: port 0000065536 is above 65535"},
        {"--rpc-url=127.0.0.1:8000 --quit",
         "vexo_host: --rpc-url needs http://<host>:<port>, not '127.0.0.1:8000'"},
        {"--rpc-allow-user=nobody --quit", "vexo_host: --rpc-allow-user needs --rpc or --rpc-url"},
        {"--rpc --rpc-allow-user=no_such_user_here --quit",
         "vexo_host: --rpc-allow-user: there is no user 'no_such_user_here' on this machine"},
    };
    const std::string strUsage = usage();
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strArguments);
        const tRun sRun = run_host(oDir, sCase.strArguments);
        EXPECT_EQ(sRun.nExit, 2);
        EXPECT_EQ(sRun.strErr, std::string(sCase.strError) + "\n" + strUsage);
        EXPECT_EQ(sRun.strOut, "");
    }
}

// The host never reads this option itself. It is in s_aOptions so that check_arguments lets it
// pass, and it reaches the runtime with the command line given to Launch and Exec.
TEST(VexoHost, TheOptionTheRuntimeReadsIsKnown)
{
    const vexo_test::cTestFolder oDir("vexo_host");
    const tRun sRun = run_host(oDir, "--do-not-unload-shared-libs --quit");
    EXPECT_EQ(sRun.nExit, 0) << sRun.strErr;
    EXPECT_EQ(missing_in_order(sRun.strOut, {"system running", "system shut down"}), tTexts())
        << sRun.strOut;
}

/// A copy of the host as bin/vexo_host below @p oDir, with the fake core as
/// vexo_core.vexoplugin in each of @p vecPlaces (relative to @p oDir).
void arrange_host(const vexo_test::cTestFolder& oDir, const tTexts& vecPlaces)
{
    // The program is copied, not linked, because the host searches from the folder of its own
    // file, and a link could lead it back to the build's folder. The plug-ins can be links, since
    // they are looked up by name.
    std::filesystem::create_directories(oDir.Join("bin"));
    std::filesystem::copy_file(VEXO_HOST_PROGRAM, oDir.Join("bin/vexo_host"));
    for (const std::string& strPlace : vecPlaces)
    {
        // Also succeeds when the folder exists already, as "bin" does here.
        std::filesystem::create_directories(oDir.Join(strPlace));
        std::filesystem::create_symlink(FAKE_CORE_PLUGIN,
                                        oDir.Join(strPlace + "/vexo_core.vexoplugin"));
    }
}

// Each row drops the place that won in the row before, so every place is seen to win over all
// those behind it.
TEST(VexoHost, WithoutCorePluginTheCoreIsTakenFromBesideTheProgramThenPluginsThenTheWorkingFolder)
{
    const struct
    {
        tTexts vecPlaces;
        const char* strTaken;
    } aCases[] = {
        {{"bin", "bin/plugins", "work"}, "bin"},
        {{"bin/plugins", "work"}, "bin/plugins"},
        {{"work"}, "work"},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strTaken);
        // A new folder for each row, so that no plug-in of an earlier row can be found.
        const vexo_test::cTestFolder oDir("vexo_host");
        arrange_host(oDir, sCase.vecPlaces);
        std::filesystem::create_directories(oDir.Join("work"));
        // run_host would name the core plug-in and so skip the search. The relative program path
        // from another working folder checks that the host makes its own path absolute.
        const tRun sRun = host_test::run_in(
            oDir, "(cd work && timeout 120 ../bin/vexo_host --session=s.vexosession --quit)");
        EXPECT_EQ(sRun.nExit, 0) << sRun.strErr;
        // The session is resolved against the working folder "work", but VEXO_DIR is the folder
        // above the program's, the same wherever the plug-in was found.
        EXPECT_EQ(missing_in_order(
                      sRun.strOut,
                      {"Try to load \"" + oDir.Join(sCase.strTaken) + "/vexo_core.vexoplugin\"",
                       "fake core: CreateSession " + oDir.Path() + "/work/s.vexosession",
                       "system running, VEXO_DIR is " + oDir.Path(), "system shut down"}),
                  tTexts())
            << sRun.strOut;
    }
}

// find_core_plugin collects the places in the order it tries them. The exit code is 1 and not 2,
// because the options themselves were right.
TEST(VexoHost, WithoutACorePluginAnywhereTheProgramEndsNamingWhereItLooked)
{
    const vexo_test::cTestFolder oDir("vexo_host");
    arrange_host(oDir, {});
    // With no places arrange_host creates only "bin", so the folder for the cd has to be made
    // here.
    std::filesystem::create_directories(oDir.Join("work"));
    const tRun sRun = host_test::run_in(oDir, "(cd work && timeout 120 ../bin/vexo_host --quit)");
    EXPECT_EQ(sRun.nExit, 1);
    EXPECT_EQ(sRun.strErr, "vexo_host: no core plug-in vexo_core.vexoplugin in " + oDir.Path() +
                               "/bin, " + oDir.Path() + "/bin/plugins, " + oDir.Path() +
                               "/work; name one with --core-plugin=<file>\n");
    EXPECT_EQ(sRun.strOut, "");
}

// Found through PATH, the program is called by its bare name, which says nothing about its folder;
// the host asks for its own module's file instead.
TEST(VexoHost, StartedFromPathInAnotherFolderItFindsTheCoreOfTheBuildAndItsVexoDir)
{
    const vexo_test::cTestFolder oDir("vexo_host");
    const std::string strBin = std::filesystem::path(VEXO_HOST_PROGRAM).parent_path().string();
    // The old PATH is kept behind the build's folder so that the shell still finds timeout, which
    // then finds vexo_host in the same PATH.
    const tRun sRun =
        host_test::run_in(oDir, "PATH='" + strBin + "':\"$PATH\" timeout 120 vexo_host --quit");
    EXPECT_EQ(sRun.nExit, 0) << sRun.strErr;
    EXPECT_EQ(
        missing_in_order(sRun.strOut,
                         {"Try to load \"" EXAMPLE_VEXO_DIR "/bin/plugins/vexo_core.vexoplugin\"",
                          "system running, VEXO_DIR is " EXAMPLE_VEXO_DIR, "system shut down"}),
        tTexts())
        << sRun.strOut;
}

} // namespace
