// The cap on the size of a configuration file a user hands in (the model
// repositories' files, media descriptions, any XML document read whole): a
// larger file is refused before it is read, so a huge or runaway file costs
// neither the time nor the memory of a parse.
//
// The cap is 64 MiB unless the environment variable
// VEXO_CONFIG_FILE_SIZE_LIMIT holds another one, in bytes, as a positive
// decimal number. Any other value (empty aside, which counts as unset) is
// refused with a warning naming it, once per value, and the default holds.
#ifndef VEXO_UTIL_CORE_CONFIG_FILE_SIZE_LIMIT_H
#define VEXO_UTIL_CORE_CONFIG_FILE_SIZE_LIMIT_H

#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <string>

namespace vexo_util
{

/// The environment variable that sets the cap.
constexpr const tChar* g_strConfigFileSizeLimitVariable = "VEXO_CONFIG_FILE_SIZE_LIMIT";

/// 64 MiB.
constexpr tUInt64 g_ui64DefaultConfigFileSizeLimit = 64ULL * 1024ULL * 1024ULL;

/// The cap in bytes, as the environment gives it at this call.
tUInt64 GetConfigFileSizeLimit();

/**
 * Whether the file @p strPath may be parsed.
 * @retval ERR_NOERROR      at or below the cap, or of a size that cannot be
 *                          read (the parser reports what is wrong then)
 * @retval ERR_OUT_OF_RANGE "configuration file "<absolute path>" is <size>
 *                          bytes, above the limit of <cap> bytes
 *                          (VEXO_CONFIG_FILE_SIZE_LIMIT)"
 */
tResult CheckConfigFileSize(const std::string& strPath);

} // namespace vexo_util

#endif // VEXO_UTIL_CORE_CONFIG_FILE_SIZE_LIMIT_H
