// Internals of the crash handler, visible to its tests.
#ifndef VEXO_UTIL_SYS_EXCEPTIONHANDLER_PRIVATE_H
#define VEXO_UTIL_SYS_EXCEPTIONHANDLER_PRIVATE_H

#include <vexo_util/core/types.h>

namespace vexo_util
{
namespace detail
{

/**
 * Finds an executable file of the given name in the directories of PATH
 * (the system's default directories when PATH is not set).
 * @return false, with an empty @p strBuffer, when there is none or the path
 *         does not fit into @p nSize characters
 */
bool FindInSearchPath(const tChar* strName, tChar* strBuffer, tSize nSize);

/**
 * Asks addr2line (through the search path) for function, file and line of
 * @p nAddress in @p strImage; the answer is "function\nfile:line\n".
 * Async-signal-safe. @p strBuffer stays empty when addr2line is missing, the
 * child cannot be started or addr2line fails; a longer answer is cut to
 * @p nSize - 1 characters.
 */
tVoid GetLineInfo(const tChar* strImage, tUInt64 nAddress, tChar* strBuffer, tSize nSize);

} // namespace detail
} // namespace vexo_util

#endif // VEXO_UTIL_SYS_EXCEPTIONHANDLER_PRIVATE_H
