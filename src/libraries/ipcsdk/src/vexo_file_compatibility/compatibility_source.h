// What the adapters share: the source unit named in their results and log
// lines, and the conversion of a failed result into an exception.
#ifndef VEXOIPCSDK_SRC_VEXO_FILE_COMPATIBILITY_COMPATIBILITY_SOURCE_H
#define VEXOIPCSDK_SRC_VEXO_FILE_COMPATIBILITY_COMPATIBILITY_SOURCE_H

#include <vexo_util/core/result.h>
#include <vexo_util/core/result_to_string.h>

#include <stdexcept>

namespace vexo
{
namespace vexo_file_compatibility
{
namespace detail
{

constexpr const char* s_strSource = "src/libraries/ipcsdk/src/vexo_file_compatibility";

/// std::runtime_error with the text of @p oResult when it failed.
inline void throw_if_failed(const tResult& oResult)
{
    if (oResult.IsFailed())
    {
        throw std::runtime_error(vexo_util::to_string(oResult).GetPtr());
    }
}

} // namespace detail
} // namespace vexo_file_compatibility
} // namespace vexo

#endif // VEXOIPCSDK_SRC_VEXO_FILE_COMPATIBILITY_COMPATIBILITY_SOURCE_H
