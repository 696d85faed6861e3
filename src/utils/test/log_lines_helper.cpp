// A program that logs through the library's default hook from several
// threads and waits to be killed (see log_lines_helper.h).
#include "log_lines_helper.h"

#include <vexo_util/std/log.h>

int main(int argc, char** argv)
{
    return vexo_test::run_log_lines_helper(
        argc, argv,
        [](bool bError, const std::string& strMessage, const char* strSource)
        {
            vexo_util::log::add_entry(bError ? vexo_util::log::Error : vexo_util::log::Info,
                                      strMessage.c_str(), strSource);
        });
}
