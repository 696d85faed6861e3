// The texts of the tools' command lines: the help text of a table and the
// reason why a command line did not parse.
#ifndef VEXOTOOLSDK_CLIPP_UTIL_H
#define VEXOTOOLSDK_CLIPP_UTIL_H

#include <vexotoolsdk/command_line.h>

#include <cstdint>
#include <string>

namespace clipp_util
{

/**
 * The program name, an empty line, "Usage:" with the usage lines, an empty
 * line and "Options:" with one entry per row.
 * @param nAlternativesSplit from this many alternatives on, each gets a
 *                           usage line of its own
 * @param nLastColumn        no line is longer (a single word longer than
 *                           the space left excepted)
 */
std::string get_help(const vexo::tool::command_line::tDefinition& oDefinition,
                     const std::string& strProgramName,
                     int32_t nAlternativesSplit,
                     int32_t nLastColumn);

/// "Missing argument:" with the first missing label, then one line per
/// argument telling how it was read; empty for a result with neither.
std::string get_error_string(const vexo::tool::command_line::tParseResult& oResult);

} // namespace clipp_util

#endif // VEXOTOOLSDK_CLIPP_UTIL_H
