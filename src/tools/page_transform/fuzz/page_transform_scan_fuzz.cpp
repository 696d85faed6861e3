// Fuzzes the include scan and the escape: a page of up to 2 KB (longer
// inputs are cut) whose includes are answered in memory (the name and its
// length, escaped) must come out as the regular expression's replacement
// gives it, and the escape must leave no special character behind.
#include "page_transform.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{

std::string answer(const std::string& strName)
{
    std::string strText = strName + "#" + std::to_string(strName.size());
    page_transform::extensions::encode(strText);
    return strText;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t szSize)
{
    using namespace page_transform::extensions;
    // The expression recurses per character: the oracle holds for short pages.
    const std::size_t nSize = pData != nullptr ? (szSize < 2048 ? szSize : 2048) : 0;
    const std::string strPage(reinterpret_cast<const char*>(pData), nSize);
    const std::string strScanned = replace_includes(strPage, answer);
    const std::string strOracle = regex_replace(strPage, include_expression(),
                                                [](const std::smatch& oMatch) { return answer(oMatch[1].str()); });
    if (strScanned != strOracle)
    {
        std::abort();
    }
    std::string strEscaped = strPage;
    encode(strEscaped);
    if (strEscaped.find_first_of("<>\"'") != std::string::npos || strEscaped.size() < strPage.size())
    {
        std::abort();
    }
    return 0;
}
