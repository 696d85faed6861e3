// Result codes of the memory module.
#ifndef KU_UTIL_MEMORY_MEMORY_CODES_H
#define KU_UTIL_MEMORY_MEMORY_CODES_H

#include <ku_util/result/result_code.h>

namespace ku_util
{
namespace memory
{

KU_UTIL_DEFINE_RESULT(-4, ERR_POINTER)
KU_UTIL_DEFINE_RESULT(-5, ERR_INVALID_ARG)

} // namespace memory
} // namespace ku_util

#endif // KU_UTIL_MEMORY_MEMORY_CODES_H
