// vexo_plugin_description_generator: the description of one plug-in.
#include "generator_command_line.h"
#include "generator_run.h"

int main(int argc, char** argv)
{
    plugin_description_generator::register_crash_handler();
    plugin_description_generator::tOptions oOptions;
    // An exit value ends the program before the generator runs, for the help text (0) as for a
    // faulty command line (1).
    if (const std::optional<int> oExit =
            plugin_description_generator::parse_command_line(argc, argv, oOptions))
    {
        return *oExit;
    }
    return plugin_description_generator::run_generator(oOptions);
}
