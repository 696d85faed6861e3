// Two tables shaped like the tools' own, for the tests and the fuzz target
// of the command-line layer: a generator-shaped one (help as the
// alternative, a required option, once-only options, flags and repeatable
// lists) and a converter-shaped one (one group with an exactly-one-of pair,
// an exclusion and the help flag as a plain member).
#ifndef VEXOTOOLSDK_TEST_TOOL_TABLES_H
#define VEXOTOOLSDK_TEST_TOOL_TABLES_H

#include <vexotoolsdk/command_line.h>

#include <string>
#include <vector>

namespace tool_tables
{

struct tGeneratorValues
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
};

vexo::tool::command_line::tDefinition generator_definition(tGeneratorValues& oValues);

struct tConverterValues
{
    std::string strDescription;
    std::string strDirectory;
    std::string strFile;
    std::string strSubpages;
    bool bCompact = false;
    bool bValidate = false;
    bool bHelp = false;
};

vexo::tool::command_line::tDefinition converter_definition(tConverterValues& oValues);

} // namespace tool_tables

#endif // VEXOTOOLSDK_TEST_TOOL_TABLES_H
