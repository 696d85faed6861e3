// The logging service in a program killed at once, its standard output and
// standard error on one pipe, file or terminal: every line it logged is
// there, whole and, on a terminal, with its colours.
#include "log_lines_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using vexo_test::eLogSink;

TEST(LoggingLinesTest, AKilledProgramKeepsEveryLineItLoggedWhole)
{
    for (const eLogSink eSink : {eLogSink::Pipe, eLogSink::File, eLogSink::Terminal})
    {
        SCOPED_TRACE(vexo_test::sink_name(eSink));
        const vexo_test::tLogLinesRun sRun =
            vexo_test::run_log_lines_helper(VEXOBASE_LOGGING_LINES_HELPER, 4, 400, eSink);
        ASSERT_EQ("", sRun.strProblem) << vexo_test::log_line_excerpt(sRun.strOutput);
        EXPECT_EQ(
            std::vector<std::string>(),
            vexo_test::log_line_problems(sRun.strOutput, 4, 400, eSink == eLogSink::Terminal));
    }
}

} // namespace
