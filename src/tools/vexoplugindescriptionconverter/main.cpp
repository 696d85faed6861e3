// vexo_plugin_description_converter: doxygen pages of a plug-in description.
#include "converter_command_line.h"

int main(int argc, char** argv)
{
    converter::register_crash_handler();
    return converter::run(argc, argv);
}
