// Umbrella header of the newer utility library.
#ifndef KU_UTIL_H
#define KU_UTIL_H

#include <ku_util/datetime/datetime.h>
#include <ku_util/filesystem/path.h>
#include <ku_util/logging/delegate.h>
#include <ku_util/logging/logging.h>
#include <ku_util/memory/memory.h>
#include <ku_util/memory/memory_buffer.h>
#include <ku_util/memory/shared_mutex.h>
#include <ku_util/regex/regular_expression.h>
#include <ku_util/result.h>
#include <ku_util/strings/strings.h>
#include <ku_util/strings/strings_numeric.h>

#endif // KU_UTIL_H
