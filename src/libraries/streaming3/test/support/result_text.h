// The texts of results, for tests that check messages byte for byte.
#ifndef VEXOSTREAMING3_TEST_SUPPORT_RESULT_TEXT_H
#define VEXOSTREAMING3_TEST_SUPPORT_RESULT_TEXT_H

#include <vexo_util/core/result.h>

#include <string>
#include <vector>

namespace vexo_streaming_test
{

/**
 * The message a failure started with. Each place that passes a result on
 * puts " [File: <file>] [Line: <n>] [Func: <function>]\n" behind the text it
 * had; the first message is what stands before the first of these.
 */
inline std::string first_message(const tResult& oResult)
{
    const char* strDescription = oResult.GetDescription();
    const std::string strText = strDescription != nullptr ? strDescription : "";
    return strText.substr(0, strText.find(" [File: "));
}

/**
 * The messages of every level of a failure, innermost first: the texts
 * between the places that passed it on. A level added without a message
 * is an empty text; the last entry is what the outermost place added.
 */
inline std::vector<std::string> message_levels(const tResult& oResult)
{
    const char* strDescription = oResult.GetDescription();
    std::string strText = strDescription != nullptr ? strDescription : "";
    std::vector<std::string> vecLevels;
    for (;;)
    {
        const std::size_t nPlace = strText.find(" [File: ");
        const std::size_t nEnd = nPlace == std::string::npos
                                     ? nPlace
                                     : strText.find("]\n", strText.find("] [Func: ", nPlace));
        if (nEnd == std::string::npos)
        {
            vecLevels.push_back(strText);
            return vecLevels;
        }
        vecLevels.push_back(strText.substr(0, nPlace));
        strText = strText.substr(nEnd + 2);
    }
}

/// The functions that made and passed on a failure, innermost first: those
/// named in its description, then its own.
inline std::vector<std::string> trace_of(const tResult& oResult)
{
    const char* strDescription = oResult.GetDescription();
    const std::string strText = strDescription != nullptr ? strDescription : "";
    std::vector<std::string> vecTrace;
    const std::string strTag = "] [Func: ";
    for (std::size_t nPlace = strText.find(strTag); nPlace != std::string::npos;
         nPlace = strText.find(strTag, nPlace + 1))
    {
        const std::size_t nStart = nPlace + strTag.size();
        vecTrace.push_back(strText.substr(nStart, strText.find("]\n", nStart) - nStart));
    }
    vecTrace.push_back(oResult.GetFunction() != nullptr ? oResult.GetFunction() : "");
    return vecTrace;
}

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_RESULT_TEXT_H
