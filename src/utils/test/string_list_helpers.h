// String lists as standard vectors, so expectations compare and print them.
#ifndef VEXO_UTIL_TEST_STRING_LIST_HELPERS_H
#define VEXO_UTIL_TEST_STRING_LIST_HELPERS_H

#include <vexo_util/core/string_list.h>

#include <string>
#include <vector>

namespace vexo_test
{

inline std::vector<std::string> ToVector(const vexo_util::cStringList& lstList)
{
    std::vector<std::string> vecResult;
    for (const vexo_util::cString& strItem : lstList)
    {
        vecResult.emplace_back(strItem.GetPtr());
    }
    return vecResult;
}

} // namespace vexo_test

#endif // VEXO_UTIL_TEST_STRING_LIST_HELPERS_H
