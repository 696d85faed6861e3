// The default logger of a program killed at once: every line it logged is
// on standard output, whole, whether that is a pipe or a file.
#include "log_lines_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using vexo_test::eLogSink;

TEST(LogLinesTest, AKilledProgramKeepsEveryLineItLoggedWhole)
{
    for (const eLogSink eSink : {eLogSink::Pipe, eLogSink::File})
    {
        SCOPED_TRACE(vexo_test::sink_name(eSink));
        const vexo_test::tLogLinesRun sRun =
            vexo_test::run_log_lines_helper(VEXO_LOG_LINES_HELPER, 4, 400, eSink);
        ASSERT_EQ("", sRun.strProblem) << vexo_test::log_line_excerpt(sRun.strOutput);
        EXPECT_EQ(std::vector<std::string>(),
                  vexo_test::log_line_problems(sRun.strOutput, 4, 400, false));
    }
}

} // namespace
