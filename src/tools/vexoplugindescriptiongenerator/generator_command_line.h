// The command line of vexo_plugin_description_generator:
//     vexo_plugin_description_generator --help
//     vexo_plugin_description_generator -p <plug-in> [-m <merge file>] [-o <output>] ...
//
//     tOptions oOptions;
//     if (const std::optional<int> oExit = parse_command_line(argc, argv, oOptions)) { return
//     *oExit; }
//     // oOptions.oPluginFile, oOptions.vecPlatformDeps, ... for the run
#ifndef PLUGIN_DESCRIPTION_GENERATOR_GENERATOR_COMMAND_LINE_H
#define PLUGIN_DESCRIPTION_GENERATOR_GENERATOR_COMMAND_LINE_H

#include <vexotoolsdk/command_line.h>

#include <vexo_util/core/filename.h>

#include <optional>
#include <string>
#include <vector>

namespace plugin_description_generator
{

/// "vexo_plugin_description_generator": the name of help and messages.
extern const char* const g_strProgramName;

/// The option values; each is set by the parse only.
struct tOptions
{
    bool bHelp = false;
    std::string strPlugin;
    std::string strMerge;
    std::string strOutput;
    std::string strCorePlugin;
    bool bNoSystem = false;
    bool bIgnoreStateErrors = false;
    std::string strSystem;
    std::string strSettings;
    std::string strPluginVersion;
    std::string strLicenseName;
    std::string strSupportMail;
    std::string strHomepageUrl;
    std::string strIssueUrl;
    std::vector<std::string> vecPluginDirectories;
    std::vector<std::string> vecDynamicLinks;
    std::vector<std::string> vecPlatformDeps;
    std::vector<std::string> vecPlatformDepsRelease;
    std::vector<std::string> vecPlatformDepsDebug;

    /// The six paths without their enclosing quotes, after a parse.
    vexo_util::cFilename oPluginFile;
    vexo_util::cFilename oMergeFile;
    vexo_util::cFilename oOutputFile;
    vexo_util::cFilename oCorePluginFile;
    vexo_util::cFilename oSystemFile;
    vexo_util::cFilename oSettingsFile;
};

/// "vexo_plugin_description_generator 3.13.2 DEBUG".
std::string identity_text();

/// Registers the process's crash handler with the identity text.
void register_crash_handler();

/// The table over @p oOptions, which the parse fills.
vexo::tool::command_line::tDefinition make_definition(tOptions& oOptions);

/**
 * @p strPath without a trailing and then without a leading double or single
 * quote; each end on its own.
 */
vexo_util::cFilename drop_quotes(const std::string& strPath);

/**
 * Parses the arguments (argv[0] skipped) into @p oOptions and handles the
 * help and the faulty command line.
 * @return 1 after a parse error (its text on standard error), 0 after the
 *         help text (on standard output); none when the run goes on
 */
std::optional<int> parse_command_line(int nArgc, const char* const* pArgv, tOptions& oOptions);

} // namespace plugin_description_generator

#endif // PLUGIN_DESCRIPTION_GENERATOR_GENERATOR_COMMAND_LINE_H
