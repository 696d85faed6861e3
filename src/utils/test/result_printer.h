// Failed expectations on results show the code and its name. Every test
// source includes this, so all files of a test binary print results alike.
#ifndef VEXO_UTIL_TEST_RESULT_PRINTER_H
#define VEXO_UTIL_TEST_RESULT_PRINTER_H

#include <vexo_util/core/result.h>

#include <ostream>

namespace vexo_util
{

inline void PrintTo(const cResult& oResult, std::ostream* pStream)
{
    *pStream << oResult.GetErrorCode().value << " (" << oResult.GetErrorString() << ")";
}

} // namespace vexo_util

#endif // VEXO_UTIL_TEST_RESULT_PRINTER_H
