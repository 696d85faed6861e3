// A program that logs through the library's default logger from several
// threads and waits to be killed (see log_lines_helper.h).
#include "log_lines_helper.h"

#include <ku_util/logging/logging.h>

int main(int argc, char** argv)
{
    return vexo_test::run_log_lines_helper(
        argc, argv,
        [](bool error, const std::string& message, const char* source)
        {
            ku_util::logging::addEntry(error ? ku_util::logging::Error : ku_util::logging::Info,
                                       message, source);
        });
}
