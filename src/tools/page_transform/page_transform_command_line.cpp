/*
 * Turns one argument list into a call of transform and its outcome into an exit code. run binds a
 * tOptions object to the parameter table, parse fills it through the pointers in that table, and
 * then either the help is printed or the paths are built. A rejected command line is thrown like a
 * failed transform, so the handlers at the end serve both.
 */
#include "page_transform_command_line.h"

#include "page_transform.h"

#include <vexobase/terminal_color.h>
#include <vexotoolsdk/clipp_util.h>

#include <cstdio>
#include <exception>
#include <stdexcept>

namespace page_transform
{

using namespace vexo::tool::command_line;

// The table holds addresses of oOptions' members, so oOptions has to outlive both the definition
// and the parse that writes through it.
tDefinition make_definition(tOptions& oOptions)
{
    tDefinition oDefinition;
    oDefinition.strProgramName = "page_transform";
    oDefinition.vecParameters = {
        {{"--help", "-h"}, "", "Print the usage info and quit.", tPresence::Alternative, &oOptions.bHelp},
        {{"--parent_path", "-p"},
         "path",
         "parent path for relative paths html file",
         tPresence::Optional,
         &oOptions.strParentPath,
         tRepeat::Once,
         tOrder::Leading},
        {{}, "source html file", "The source html file.", tPresence::Required, &oOptions.strSource},
        {{}, "destination html file", "The destination html file.", tPresence::Required, &oOptions.strDestination}};
    return oDefinition;
}

int run(int nArgc, const char* const* pArgv)
{
    try
    {
        tOptions oOptions;
        const tDefinition oDefinition = make_definition(oOptions);
        const tParseResult oResult = parse(oDefinition, nArgc, pArgv);
        if (!oResult.IsOk())
        {
            throw std::runtime_error(clipp_util::get_error_string(oResult));
        }
        if (oOptions.bHelp)
        {
            vexo::base::terminal::hollow::print("%s", clipp_util::get_help(oDefinition, "page_transform", 3, 100).c_str());
            return 0;
        }
        const ku_util::filesystem::Path oSource(oOptions.strSource);
        ku_util::filesystem::Path oParentPath(oOptions.strParentPath);
        // Without --parent_path, includes resolve beside the source: $include(part.txt) in
        // site/page.html reads site/part.txt.
        if (oParentPath.isEmpty())
        {
            oParentPath = oSource.getParent();
        }
        transform(oSource, ku_util::filesystem::Path(oOptions.strDestination), oParentPath);
        return 0;
    }
    catch (const std::exception& oError)
    {
        std::fprintf(stderr, "%s\n", oError.what());
    }
    catch (...)
    {
        std::fputs("unknown failure\n", stderr);
    }
    return 1;
}

} // namespace page_transform
