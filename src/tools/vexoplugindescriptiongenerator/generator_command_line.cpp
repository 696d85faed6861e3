/*
 * Turns the program's arguments into a filled tOptions and decides whether the run goes on. One
 * table ties each switch to the address of an option field, so the parser writes the values
 * straight into the caller's struct, and the same table later yields the help text. After a
 * successful parse the six path strings are stripped of quotes and copied into the file name
 * fields. The version text is built here too, for the crash handler.
 */
#include "generator_command_line.h"

#include <vexobase/terminal_color.h>
#include <vexobase/vexo_base_version.h>
#include <vexotoolsdk/clipp_util.h>

#include <vexo_util/core/string.h>
#include <vexo_util/sys/exceptionhandler.h>

namespace plugin_description_generator
{

using namespace vexo::tool::command_line;

const char* const g_strProgramName = "vexo_plugin_description_generator";

std::string identity_text()
{
    const vexo_util::tVersion sVersion = vexo::base::get_vexo_version_information();
    // Format returns a temporary cString, and GetPtr points into it. The std::string return value
    // is built from that pointer before the temporary ends with the statement, so the pointer must
    // not be kept in a variable instead.
    return vexo_util::cString::Format("%s %u.%u.%u %s", g_strProgramName, sVersion.m_ui32MajorVersion,
                                      sVersion.m_ui32MinorVersion, sVersion.m_ui32PatchVersion, "DEBUG")
        .GetPtr();
}

void register_crash_handler()
{
    vexo_util::cExceptionHandler::RegisterExceptionHandler(identity_text().c_str(), "", true);
}

// The table holds pointers to the members of oOptions, not copies. The struct must therefore stay
// alive and in place for as long as the definition is used for parsing.
tDefinition make_definition(tOptions& oOptions)
{
    const tPresence Optional = tPresence::Optional;
    const tRepeat Repeatable = tRepeat::Repeatable;
    tDefinition oDefinition;
    oDefinition.strProgramName = g_strProgramName;
    // Switches bound to a bool carry an empty value name, the others name the value that follows
    // them. The entries bound to a vector are marked Repeatable, so a new list option needs that
    // mark as well. --plugin is the Required entry, and --help has the presence Alternative so
    // that it can be given without a plug-in.
    oDefinition.vecParameters = {
        {{"--help", "-h"},
         "",
         "Print the usage info and quit.",
         tPresence::Alternative,
         &oOptions.bHelp},
        {{"--plugin", "-p"},
         "pluginfile",
         "Path to the .vexoplugin",
         tPresence::Required,
         &oOptions.strPlugin},
        {{"--merge", "-m"},
         "mergefile",
         "Path to the .plugindescription which will be merged",
         Optional,
         &oOptions.strMerge},
        {{"--output", "-o"},
         "outputfile",
         "Path to the resulting .plugindescription file",
         Optional,
         &oOptions.strOutput},
        {{"--vexo-core-plugin"},
         "vexocorepluginfile",
         "Path to vexo_core.vexoplugin (EXPERIMENTAL)",
         Optional,
         &oOptions.strCorePlugin},
        {{"--no-system"},
         "",
         "Do not load an vexosystem file at all.",
         Optional,
         &oOptions.bNoSystem},
        {{"--ignore-state-errors"},
         "",
         "Ignore errors from changing the state of graph objects to 'constructed'.",
         Optional,
         &oOptions.bIgnoreStateErrors},
        {{"--system"},
         "vexosystemfile",
         "Path to a .vexosystem file. Providing additional platform dependencies, services and "
         "plugins "
         "(EXPERIMENTAL)",
         Optional,
         &oOptions.strSystem},
        {{"--settings"}, "cesettingsfile", "(EXPERIMENTAL)", Optional, &oOptions.strSettings},
        {{"--plugin-version"},
         "major.minor.patch",
         "Plugin version that should be stored in the generated description.",
         Optional,
         &oOptions.strPluginVersion},
        {{"--license-name"},
         "name",
         "License name that should be stored in the generated description.",
         Optional,
         &oOptions.strLicenseName},
        {{"--support-mail"},
         "email address",
         "Support mail address that should be stored in the generated description.",
         Optional,
         &oOptions.strSupportMail},
        {{"--homepage-url"},
         "name",
         "Homepage URL that should be stored in the generated description.",
         Optional,
         &oOptions.strHomepageUrl},
        {{"--issue-url"},
         "name",
         "Bug/Issue tracker URL that should be stored in the generated description.",
         Optional,
         &oOptions.strIssueUrl},
        {{"--plugin-directory"},
         "plugindirectory",
         "A path containing additional .plugins (EXPERIMENTAL)",
         Optional,
         &oOptions.vecPluginDirectories,
         Repeatable},
        {{"--dynamic-link"},
         "sharedlibrary",
         "A shared library to be loaded before loading the plugin during description generation.",
         Optional,
         &oOptions.vecDynamicLinks,
         Repeatable},
        {{"--platform-dep"},
         "sharedlibrary",
         "A shared library to be loaded before loading the plugin within VEXO, both release and "
         "debug",
         Optional,
         &oOptions.vecPlatformDeps,
         Repeatable},
        {{"--platform-dep-release"},
         "sharedlibrary",
         "A shared library to be loaded before loading the plugin within VEXO, release only",
         Optional,
         &oOptions.vecPlatformDepsRelease,
         Repeatable},
        {{"--platform-dep-debug"},
         "sharedlibrary",
         "A shared library to be loaded before loading the plugin within VEXO, debug only",
         Optional,
         &oOptions.vecPlatformDepsDebug,
         Repeatable}};
    return oDefinition;
}

vexo_util::cFilename drop_quotes(const std::string& strPath)
{
    std::string strResult = strPath;
    const auto fnIsQuote = [](char cCharacter) { return cCharacter == '"' || cCharacter == '\''; };
    // At most one quote goes from each end, and the two ends need not match: "my plug.vexoplugin"
    // in double quotes loses both, while a path with just a trailing quote loses that one.
    if (!strResult.empty() && fnIsQuote(strResult.back()))
    {
        strResult.pop_back();
    }
    // Emptiness is tested again because the step above may have removed the last character. For a
    // string of one single quote, pop_back leaves nothing, and front() on an empty string is
    // undefined.
    if (!strResult.empty() && fnIsQuote(strResult.front()))
    {
        strResult.erase(0, 1);
    }
    return vexo_util::cFilename(strResult.c_str());
}

std::optional<int> parse_command_line(int nArgc, const char* const* pArgv, tOptions& oOptions)
{
    const tDefinition oDefinition = make_definition(oOptions);
    const tParseResult oResult = parse(oDefinition, nArgc, pArgv);
    if (!oResult.IsOk())
    {
        // With nArgc of 1 there is just the program name, so a fixed hint at --help is shown in
        // place of the parser's error text. From 2 upwards the parser's own message is printed.
        if (nArgc <= 1)
        {
            vexo::tool::ui::show_error(
                false, "Error in command line",
                "Missing arguments. Please call vexo_plugin_description_generator --help for "
                "detailed information.");
        }
        else
        {
            vexo::base::terminal::hollow::print_error(
                "Error in command line:\n\n%s\n", clipp_util::get_error_string(oResult).c_str());
        }
        return 1;
    }
    // Reached after a successful parse only; after an error these fields keep their empty
    // defaults. Options that were not given are empty strings here, and later code tests the file
    // names with IsEmpty to choose a default. The string vectors are not stripped and keep their
    // text as typed.
    oOptions.oPluginFile = drop_quotes(oOptions.strPlugin);
    oOptions.oMergeFile = drop_quotes(oOptions.strMerge);
    oOptions.oOutputFile = drop_quotes(oOptions.strOutput);
    oOptions.oCorePluginFile = drop_quotes(oOptions.strCorePlugin);
    oOptions.oSystemFile = drop_quotes(oOptions.strSystem);
    oOptions.oSettingsFile = drop_quotes(oOptions.strSettings);
    // Help is looked at after the parse has succeeded, so a command line with --help and a faulty
    // switch ends in the error branch with 1, not here with 0.
    if (oOptions.bHelp)
    {
        vexo::base::terminal::hollow::print(
            "%s", clipp_util::get_help(oDefinition, g_strProgramName, 3, 100).c_str());
        return 0;
    }
    // No value means "carry on"; a 0 here would make the caller exit successfully without doing
    // the work.
    return std::nullopt;
}

} // namespace plugin_description_generator
