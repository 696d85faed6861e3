// Fuzzes the command-line layer: the first byte picks a table (page_transform,
// generator-shaped, converter-shaped), the rest split at NUL bytes are the
// arguments. The walk and the parser kit must agree: a clean walk means the
// kit accepts and stored the walk's values; a kit's refusal means the walk
// found a fault; every refusal has a text.
#include "tool_tables.h"

#include "page_transform_command_line.h"

#include <vexotoolsdk/clipp_util.h>
#include <vexotoolsdk/command_line.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

using namespace vexo::tool::command_line;

// Compares row by row what the walk read with what the kit stored. The row index ties both sides
// together, so both definitions must come from the same table. It is called only after a clean
// walk, as the targets mean nothing otherwise.
void check_values(const tDefinition& oDefinition, const tParseResult& oWalk)
{
    for (std::size_t nRow = 0; nRow < oDefinition.vecParameters.size(); ++nRow)
    {
        const tParameter& oParameter = oDefinition.vecParameters[nRow];
        const std::vector<std::string>& vecWalked = oWalk.vecValues[nRow];
        bool bSame = true;
        if (bool* const* ppFlag = std::get_if<bool*>(&oParameter.oTarget))
        {
            // The walk keeps no values for a flag, so its count stands in: the bool must be true
            // exactly when the count is above zero.
            bSame = (oWalk.vecCounts[nRow] > 0) == **ppFlag;
        }
        else if (std::string* const* ppText = std::get_if<std::string*>(&oParameter.oTarget))
        {
            // A row that was not given compares as an empty text.
            bSame = (vecWalked.empty() ? std::string() : vecWalked.back()) == **ppText;
        }
        else
        {
            bSame = vecWalked == *std::get<std::vector<std::string>*>(oParameter.oTarget);
        }
        if (!bSame)
        {
            std::abort();
        }
    }
}

// Each of the three runs gets its own values object, so nothing stored by one run can hide a
// difference in another.
template <typename tValues, typename tMake>
void check(tMake fnMake, const std::vector<std::string>& vecArguments)
{
    tValues oWalkValues;
    const tParseResult oWalk = detail::walk(fnMake(oWalkValues), vecArguments);
    tValues oKitValues;
    const tDefinition oKitDefinition = fnMake(oKitValues);
    const std::string strKit = detail::parse_with_kit(oKitDefinition, vecArguments);
    if (!oWalk.HasWalkFault())
    {
        if (!strKit.empty())
        {
            std::abort();
        }
        check_values(oKitDefinition, oWalk);
    }
    else if (clipp_util::get_error_string(oWalk).empty())
    {
        std::abort();
    }
    tValues oValues;
    const tParseResult oResult = parse(fnMake(oValues), vecArguments);
    // The result must be ok exactly when the walk found no fault, so two equal answers here mean a
    // contradiction.
    if (oResult.IsOk() == oWalk.HasWalkFault())
    {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t szSize)
{
    const std::string strInput(reinterpret_cast<const char*>(pData), pData != nullptr ? szSize : 0);
    // A byte of 97 gives 97 % 3 = 1, the generator table. The cast keeps bytes above 127 from
    // turning into negative numbers.
    const unsigned nTable = strInput.empty() ? 0u : static_cast<unsigned char>(strInput[0]) % 3u;
    std::vector<std::string> vecArguments;
    if (strInput.size() > 1)
    {
        std::size_t nStart = 1;
        for (;;)
        {
            const std::size_t nEnd = strInput.find('\0', nStart);
            // After the table byte, "a", NUL, "b" gives the arguments "a" and "b". A NUL at the
            // end or two in a row give an empty argument, which the walk has to cope with too.
            vecArguments.push_back(strInput.substr(nStart, nEnd == std::string::npos ? std::string::npos : nEnd - nStart));
            if (nEnd == std::string::npos)
            {
                break;
            }
            nStart = nEnd + 1;
        }
    }
    switch (nTable)
    {
    case 0:
        check<page_transform::tOptions>(page_transform::make_definition, vecArguments);
        break;
    case 1:
        check<tool_tables::tGeneratorValues>(tool_tables::generator_definition, vecArguments);
        break;
    default:
        check<tool_tables::tConverterValues>(tool_tables::converter_definition, vecArguments);
        break;
    }
    return 0;
}
