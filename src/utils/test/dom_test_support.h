// Helpers of the XML document tests: texts as standard strings, the usual
// open mode and nested text.
#ifndef VEXO_UTIL_TEST_DOM_TEST_SUPPORT_H
#define VEXO_UTIL_TEST_DOM_TEST_SUPPORT_H

#include <vexo_util/core/file.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <cstddef>
#include <string>

namespace dom_test
{

constexpr tUInt32 OM_USUAL = vexo_util::cFile::OM_Read | vexo_util::cFile::OM_SequentialAccess;

inline std::string Str(const vexo_util::cString& strText)
{
    return std::string(strText.GetPtr(), strText.GetLength());
}

// "<a><a>...</a></a>" nested @p nDepth levels.
inline std::string Nested(size_t nDepth, const std::string& strName = "a")
{
    std::string strText;
    for (size_t n = 0; n < nDepth; ++n)
    {
        strText += "<" + strName + ">";
    }
    for (size_t n = 0; n < nDepth; ++n)
    {
        strText += "</" + strName + ">";
    }
    return strText;
}

} // namespace dom_test

#endif // VEXO_UTIL_TEST_DOM_TEST_SUPPORT_H
