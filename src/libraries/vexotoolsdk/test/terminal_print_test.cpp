// The print helpers in a program of their own: on a terminal the coloured
// ones frame the message with the colour and the reset; redirected, the
// message alone.
#include <vexotoolsdk_testing/program_runner.h>

#include <gtest/gtest.h>

namespace
{

using namespace vexo::tool::testing;

TEST(TerminalPrint, ColoursOnlyOnATerminal)
{
    struct tCase
    {
        std::vector<std::string> vecArguments;
        // What each stream of the child is connected to, chosen separately, because the colour
        // depends on the stream a message goes to.
        tOutput eOutput;
        tOutput eError;
        std::string strOutput;
        std::string strError;
    };
    // The escape character that starts a terminal sequence: "[1;31m" is bold red, "[1;33m" bold
    // yellow and "[0m" the reset.
    const std::string strEsc = "\x1b";
    // Errors go to standard error but warnings to standard output, so the coloured rows put the
    // terminal on different streams. The show_error row on a terminal expects bare "\n", so the
    // runner must not pass on the "\r\n" a terminal may make of it.
    const std::vector<tCase> vecCases = {
        {{"error", "bad 7"}, tOutput::Pipe, tOutput::Terminal, "", strEsc + "[1;31mbad 7" + strEsc + "[0m"},
        {{"error", "bad 7"}, tOutput::Pipe, tOutput::Pipe, "", "bad 7"},
        {{"warning", "careful"}, tOutput::Terminal, tOutput::Pipe, strEsc + "[1;33mcareful" + strEsc + "[0m", ""},
        {{"warning", "careful"}, tOutput::Pipe, tOutput::Pipe, "careful", ""},
        {{"print", "plain"}, tOutput::Terminal, tOutput::Terminal, "plain", ""},
        {{"show_error", "Error in command line", "Missing arguments."},
         tOutput::Pipe,
         tOutput::Terminal,
         "",
         strEsc + "[1;31mError in command line\n\nMissing arguments.\n" + strEsc + "[0m"},
        {{"show_error", "Error in command line", "Missing arguments."},
         tOutput::Pipe,
         tOutput::Pipe,
         "",
         "Error in command line\n\nMissing arguments.\n"},
    };
    for (const tCase& oCase : vecCases)
    {
        // Several rows share a first argument; the added stream names tell them apart, such as
        // "error err on terminal" from plain "error".
        SCOPED_TRACE(oCase.vecArguments.front() + (oCase.eError == tOutput::Terminal ? " err on terminal" : "") +
                     (oCase.eOutput == tOutput::Terminal ? " out on terminal" : ""));
        tProgramRun oRun;
        oRun.strProgram = TOOL_PROBE_PROGRAM;
        oRun.vecArguments = oCase.vecArguments;
        oRun.eStandardOutput = oCase.eOutput;
        oRun.eStandardError = oCase.eError;
        const tProgramOutcome oOutcome = run_program(oRun);
        EXPECT_EQ(0, oOutcome.nExitCode) << oOutcome.strStartError;
        EXPECT_EQ(oCase.strOutput, oOutcome.strOutput);
        EXPECT_EQ(oCase.strError, oOutcome.strError);
    }
}

} // namespace
