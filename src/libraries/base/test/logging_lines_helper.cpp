// A program that logs through the logging service with the example host's
// ranges (errors on standard error, the rest on standard output) from
// several threads and waits to be killed (see log_lines_helper.h).
#include "log_lines_helper.h"

#include <vexobase/vexo_logging.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

int main(int argc, char** argv)
{
    const vexo::dava::ant::object_ptr<vexo::base::ant::cLogging> pService =
        vexo::dava::ant::make_object_ptr<vexo::base::ant::cLogging>(0, 20, 255, 0, 10, 0, 0);
    return vexo_test::run_log_lines_helper(
        argc, argv,
        [](bool bError, const std::string& strMessage, const char* strSource)
        {
            vexo_util::log::add_entry(bError ? vexo_util::log::Error : vexo_util::log::Info,
                                      strMessage.c_str(), strSource);
        });
}
