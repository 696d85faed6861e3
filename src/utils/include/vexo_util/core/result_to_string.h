// One-line text of a result for logs, error dialogs and remote replies.
#ifndef VEXO_UTIL_CORE_RESULT_TO_STRING_H
#define VEXO_UTIL_CORE_RESULT_TO_STRING_H

#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

namespace vexo_util
{

/// Bits that switch elements of the text off; callers combine them.
enum class eResultFormatFlags : tUInt32
{
    RFF_DisableNone = 0,
    RFF_DisableErrorCode = 1,
    RFF_DisableErrorString = 2,
    RFF_DisableErrorMessage = 4,
    RFF_DisableFile = 8,
    RFF_DisableLine = 16,
    RFF_DisableFunction = 32
};

/**
 * The text of @p i_oResult in full: code, name, description, file, line and
 * function, each left out when its flag is set. @p i_strReserved has no
 * effect on the text; callers pass null.
 */
cString to_string(const cResult& i_oResult,
                  eResultFormatFlags i_eFormatFlags = eResultFormatFlags::RFF_DisableNone,
                  const tChar* i_strReserved = nullptr);

} // namespace vexo_util

#endif // VEXO_UTIL_CORE_RESULT_TO_STRING_H
