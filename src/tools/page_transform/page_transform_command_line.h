// The command line of page_transform:
//     page_transform --help
//     page_transform [--parent_path <path>] <source html file> <destination html file>
#ifndef PAGE_TRANSFORM_COMMAND_LINE_H
#define PAGE_TRANSFORM_COMMAND_LINE_H

#include <vexotoolsdk/command_line.h>

#include <string>

namespace page_transform
{

struct tOptions
{
    bool bHelp = false;
    std::string strParentPath;
    std::string strSource;
    std::string strDestination;
};

/// The table over @p oOptions, which the parse fills.
vexo::tool::command_line::tDefinition make_definition(tOptions& oOptions);

/**
 * The whole program: parse, help or transform.
 * @return the exit code: 0 after the help text or a transform, 1 after any
 *         failure (its text and a line feed are on standard error)
 */
int run(int nArgc, const char* const* pArgv);

} // namespace page_transform

#endif // PAGE_TRANSFORM_COMMAND_LINE_H
