// Fuzzes the generator's command line: the bytes split at NUL bytes are the
// arguments. The parse must never crash; the walk and the parser kit must
// agree; a refusal has a text; an accepted command line names the plug-in
// and its paths lose at most one quote at each end.
#include "generator_command_line.h"

#include <vexotoolsdk/clipp_util.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

using namespace vexo::tool::command_line;
using plugin_description_generator::drop_quotes;
using plugin_description_generator::make_definition;
using plugin_description_generator::tOptions;

void check_unquoted(const std::string& strGiven, const vexo_util::cFilename& strPath)
{
    const std::string strResult = strPath.GetPtr();
    if (strResult.size() + 2 < strGiven.size() || strGiven.find(strResult) == std::string::npos)
    {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t szSize)
{
    const std::string strInput(reinterpret_cast<const char*>(pData), pData != nullptr ? szSize : 0);
    std::vector<std::string> vecArguments;
    if (!strInput.empty())
    {
        std::size_t nStart = 0;
        for (;;)
        {
            const std::size_t nEnd = strInput.find('\0', nStart);
            vecArguments.push_back(strInput.substr(
                nStart, nEnd == std::string::npos ? std::string::npos : nEnd - nStart));
            if (nEnd == std::string::npos)
            {
                break;
            }
            nStart = nEnd + 1;
        }
    }
    tOptions oWalkOptions;
    const tParseResult oWalk = detail::walk(make_definition(oWalkOptions), vecArguments);
    tOptions oOptions;
    const tParseResult oResult = parse(make_definition(oOptions), vecArguments);
    if (oResult.IsOk() == oWalk.HasWalkFault())
    {
        std::abort();
    }
    if (!oResult.IsOk())
    {
        if (clipp_util::get_error_string(oResult).empty())
        {
            std::abort();
        }
        return 0;
    }
    if (!oOptions.bHelp && oOptions.strPlugin.empty())
    {
        std::abort();
    }
    for (const std::string* pText :
         {&oOptions.strPlugin, &oOptions.strMerge, &oOptions.strOutput, &oOptions.strCorePlugin,
          &oOptions.strSystem, &oOptions.strSettings})
    {
        check_unquoted(*pText, drop_quotes(*pText));
    }
    return 0;
}
