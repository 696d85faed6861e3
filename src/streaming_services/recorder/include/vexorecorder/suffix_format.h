// Checked printf-style suffix formats: exactly one integer conversion
// (flags, width and precision allowed, no length modifier, no '*') and any
// number of "%%". The number is always formatted as a 64-bit value, so a
// format can never hand it to printf as something else.
#ifndef VEXORECORDER_SUFFIX_FORMAT_H
#define VEXORECORDER_SUFFIX_FORMAT_H

#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace recorder
{

/// ERR_INVALID_ARG "Invalid filename suffix format '<format>'" unless
/// @p strFormat holds exactly one integer conversion.
tResult CheckSuffixFormat(const vexo_util::cString& strFormat);

/// @p strFormat with @p nNumber inserted; fails as CheckSuffixFormat and
/// leaves @p strResult untouched then.
tResult FormatSuffix(const vexo_util::cString& strFormat, tUInt64 nNumber,
                     vexo_util::cString& strResult);

} // namespace recorder
} // namespace vexo

#endif // VEXORECORDER_SUFFIX_FORMAT_H
