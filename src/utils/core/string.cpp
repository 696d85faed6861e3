// Out-of-line helpers of the string type.
#include <vexo_util/core/string.h>

#include <cstdarg>
#include <cstdio>

namespace vexo_util
{
namespace detail
{

tInt GetFormattedLength(const tChar* strFormat, ...)
{
    if (strFormat == nullptr)
    {
        return -1;
    }
    va_list args;
    va_start(args, strFormat);
    const tInt nLength = std::vsnprintf(nullptr, 0, strFormat, args);
    va_end(args);
    return nLength;
}

} // namespace detail
} // namespace vexo_util
