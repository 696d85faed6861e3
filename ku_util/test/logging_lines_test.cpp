// The default logger of a program killed at once: every line it logged is
// on standard output, whole, whether that is a pipe or a file.
#include "log_lines_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using vexo_test::eLogSink;

TEST(LoggingLines, AKilledProgramKeepsEveryLineItLoggedWhole)
{
    for (const eLogSink sink : {eLogSink::Pipe, eLogSink::File})
    {
        SCOPED_TRACE(vexo_test::sink_name(sink));
        const vexo_test::tLogLinesRun run =
            vexo_test::run_log_lines_helper(KU_UTIL_LOGGING_LINES_HELPER, 4, 400, sink);
        ASSERT_EQ("", run.strProblem) << vexo_test::log_line_excerpt(run.strOutput);
        EXPECT_EQ(std::vector<std::string>(),
                  vexo_test::log_line_problems(run.strOutput, 4, 400, false));
    }
}

} // namespace
