// The command line and the run of vexo_plugin_description_converter:
//     vexo_plugin_description_converter --description <file> (--dir <directory> | --file <file>)
//         [--subpages <file> | --compact] [--validate] [--help]
#ifndef VEXOPLUGINDESCRIPTIONCONVERTER_CONVERTER_COMMAND_LINE_H
#define VEXOPLUGINDESCRIPTIONCONVERTER_CONVERTER_COMMAND_LINE_H

#include <vexotoolsdk/command_line.h>

#include <string>

namespace converter
{

/// The name the help text shows, whatever the process was started as.
extern const char* const app_name;

/// "vexo_plugin_description_converter 3.13.2 DEBUG"
std::string identity_text();
/// Crash reports carry the identity text.
void register_crash_handler();

/// The option table over the run's option values, which the parse fills.
vexo::tool::command_line::tDefinition make_definition();

/**
 * Parse, help or the pages of the description.
 * @return 0 after the help text or a complete run, 1 after a faulty
 *         command line or any failure (its text and a line feed are on
 *         standard error; files written before stay)
 */
int run(int argc, const char* const* argv);

} // namespace converter

#endif // VEXOPLUGINDESCRIPTIONCONVERTER_CONVERTER_COMMAND_LINE_H
