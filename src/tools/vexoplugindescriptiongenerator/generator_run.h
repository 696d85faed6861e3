// The run of vexo_plugin_description_generator after its command line: a
// minimal system launched, settings and plug-in directories read, the
// plug-in described, merged, given its metadata and written.
//
//     tOptions oOptions;
//     if (const std::optional<int> oExit = parse_command_line(argc, argv, oOptions)) { return
//     *oExit; } return run_generator(oOptions);
//
// Main thread only.
#ifndef PLUGIN_DESCRIPTION_GENERATOR_GENERATOR_RUN_H
#define PLUGIN_DESCRIPTION_GENERATOR_GENERATOR_RUN_H

#include "generator_command_line.h"

#include <vexo_util/core/filename.h>
#include <vexo_util/core/result.h>

namespace plugin_description_generator
{

/// "settings/vexo_configuration_editor.cesettings", below the VEXO directory.
extern const char* const g_strSettingsTemplate;

/**
 * Hands @p strSystemFile to a new session of the running system's session
 * manager; each failing step logs its warning.
 */
tResult load_system_file(const vexo_util::cFilename& strSystemFile);

/**
 * The exit status of an error code: the code itself, except 255 for a
 * failure whose code the shell would read as 0 (a multiple of 256).
 */
int exit_status(tInt32 nCode);

/// Launches, describes and shuts down; the exit status of the program.
int run_generator(const tOptions& oOptions);

} // namespace plugin_description_generator

#endif // PLUGIN_DESCRIPTION_GENERATOR_GENERATOR_RUN_H
