// Exceptions at the kernel's borders: what is being handled as a result,
// with a lack of memory told apart from other failures.
#ifndef VEXOKERNEL_SRC_EXCEPTION_RESULT_H
#define VEXOKERNEL_SRC_EXCEPTION_RESULT_H

#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace services
{
namespace ant
{

/// Inside a catch-all handler: ERR_MEMORY for std::bad_alloc, otherwise
/// what current_exception_to_result gives.
tResult exception_to_result(const tChar* i_strFile, tInt32 i_nLine, const tChar* i_strFunction);

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOKERNEL_SRC_EXCEPTION_RESULT_H
