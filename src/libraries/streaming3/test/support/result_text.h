// The texts of results, for tests that check messages byte for byte.
#ifndef VEXOSTREAMING3_TEST_SUPPORT_RESULT_TEXT_H
#define VEXOSTREAMING3_TEST_SUPPORT_RESULT_TEXT_H

#include <vexo_util/core/result.h>

#include <string>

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

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_RESULT_TEXT_H
