/*
 * Builds two command-line definitions whose rows tie option names to the members of a values
 * struct supplied by the caller. Each function fills a tDefinition with the program name and the
 * parameter rows and returns it by value; nothing is parsed here. The rows hold addresses into the
 * caller's struct, so that struct must outlive the definition and must not be moved while it is in
 * use. Rules between options, such as pairs that exclude each other, stand beside the rows and
 * refer to options by name.
 */
#include "tool_tables.h"

namespace tool_tables
{

using namespace vexo::tool::command_line;

tDefinition generator_definition(tGeneratorValues& oValues)
{
    // Short local names for the values that most rows repeat, so that each row stays readable.
    const tPresence Optional = tPresence::Optional;
    const tRepeat Repeatable = tRepeat::Repeatable;
    tDefinition oDefinition;
    oDefinition.strProgramName = "vexo_plugin_description_generator";
    // A row lists the names, the label of the value, the help text, the presence, the target and,
    // where needed, the repeat. Flags have an empty label and a bool target; options with a value
    // have a label and a string target. Repeatable rows point to a vector, so that every
    // occurrence can be kept. When adding a row, keep label, target type and repeat in step.
    oDefinition.vecParameters = {
        {{"--help", "-h"}, "", "Print the usage info and quit.", tPresence::Alternative, &oValues.bHelp},
        {{"--plugin", "-p"}, "pluginfile", "Path to the .vexoplugin", tPresence::Required, &oValues.strPlugin},
        {{"--merge", "-m"}, "mergefile", "Path to the .plugindescription which will be merged", Optional,
         &oValues.strMerge},
        {{"--output", "-o"}, "outputfile", "Path to the resulting .plugindescription file", Optional,
         &oValues.strOutput},
        {{"--vexo-core-plugin"}, "vexocorepluginfile", "Path to vexo_core.vexoplugin (EXPERIMENTAL)", Optional,
         &oValues.strCorePlugin},
        {{"--no-system"}, "", "Do not load an vexosystem file at all.", Optional, &oValues.bNoSystem},
        {{"--ignore-state-errors"}, "",
         "Ignore errors from changing the state of graph objects to 'constructed'.", Optional,
         &oValues.bIgnoreStateErrors},
        {{"--system"}, "vexosystemfile",
         "Path to a .vexosystem file. Providing additional platform dependencies, services and plugins "
         "(EXPERIMENTAL)",
         Optional, &oValues.strSystem},
        {{"--settings"}, "cesettingsfile", "(EXPERIMENTAL)", Optional, &oValues.strSettings},
        {{"--plugin-version"}, "major.minor.patch",
         "Plugin version that should be stored in the generated description.", Optional,
         &oValues.strPluginVersion},
        {{"--license-name"}, "name", "License name that should be stored in the generated description.", Optional,
         &oValues.strLicenseName},
        {{"--support-mail"}, "email address",
         "Support mail address that should be stored in the generated description.", Optional,
         &oValues.strSupportMail},
        {{"--homepage-url"}, "name", "Homepage URL that should be stored in the generated description.", Optional,
         &oValues.strHomepageUrl},
        {{"--issue-url"}, "name", "Bug/Issue tracker URL that should be stored in the generated description.",
         Optional, &oValues.strIssueUrl},
        {{"--plugin-directory"}, "plugindirectory", "A path containing additional .plugins (EXPERIMENTAL)",
         Optional, &oValues.vecPluginDirectories, Repeatable},
        {{"--dynamic-link"}, "sharedlibrary",
         "A shared library to be loaded before loading the plugin during description generation.", Optional,
         &oValues.vecDynamicLinks, Repeatable},
        {{"--platform-dep"}, "sharedlibrary",
         "A shared library to be loaded before loading the plugin within VEXO, both release and debug", Optional,
         &oValues.vecPlatformDeps, Repeatable},
        {{"--platform-dep-release"}, "sharedlibrary",
         "A shared library to be loaded before loading the plugin within VEXO, release only", Optional,
         &oValues.vecPlatformDepsRelease, Repeatable},
        {{"--platform-dep-debug"}, "sharedlibrary",
         "A shared library to be loaded before loading the plugin within VEXO, debug only", Optional,
         &oValues.vecPlatformDepsDebug, Repeatable}};
    return oDefinition;
}

// As with the generator, oValues must stay alive as long as the returned definition is used. The
// short name "-p" means the description here but the plugin there, so the two tables cannot share
// rows.
tDefinition converter_definition(tConverterValues& oValues)
{
    const tPresence Optional = tPresence::Optional;
    tDefinition oDefinition;
    oDefinition.strProgramName = "vexo_plugin_description_converter";
    oDefinition.strDocumentation =
        "Transforms .plugindescription files into doxygen pages (.dox files). Either one collective .dox file "
        "will be generated or alternatively one .dox file per component.";
    oDefinition.vecParameters = {
        {{"--description", "-p"}, "description", "Absolute filename for the input .plugindescription file.",
         tPresence::Required, &oValues.strDescription},
        {{"--dir", "-d"}, "directory", "Absolute directory for the individual output .dox files.", Optional,
         &oValues.strDirectory},
        {{"--file", "-f"}, "file", "Absolute filename for the collective output .dox file.", Optional,
         &oValues.strFile},
        {{"--subpages", "-s"}, "subpages",
         "Absolute filename for the collective output .dox file listing all generated pages using the "
         "'\\subpage' command.",
         Optional, &oValues.strSubpages},
        {{"--compact", "-c"}, "",
         "Generate exclusively the doxygen body with neither '\\page' or leading '/**' or trailing '*/' intended "
         "for the use in conjunction with '\\includedoc' command.",
         Optional, &oValues.bCompact},
        {{"--validate", "-v"}, "",
         "Enables an integrity check of all 'description' objects (e.g. component, pin, property, runner, etc. "
         "descriptions fields.",
         Optional, &oValues.bValidate},
        {{"--help", "-h"}, "", "Print the usage info and quit.", Optional, &oValues.bHelp}};
    // Options are named by their long form, spelled as in the rows above; renaming one there means
    // renaming it here too. Excluding a pair still allows leaving out both.
    oDefinition.vecExclusions = {{"--subpages", "--compact"}};
    // Both rows are marked Optional, since neither is needed alone; this group adds the demand for
    // one of them. Giving only "--description" breaks it, and so does giving "--dir" and "--file"
    // together.
    oDefinition.vecExactlyOneOf = {{"--dir", "--file"}};
    return oDefinition;
}

} // namespace tool_tables
