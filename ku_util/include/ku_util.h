// Umbrella header of the newer utility library.
#ifndef KU_UTIL_H
#define KU_UTIL_H

#include <ku_util/datetime/datetime.h>
#include <ku_util/filesystem/filesystem.h>
#include <ku_util/filesystem/path.h>
#include <ku_util/logging/delegate.h>
#include <ku_util/logging/logging.h>
#include <ku_util/memory/bit_serializer.h>
#include <ku_util/memory/memory.h>
#include <ku_util/memory/memory_codes.h>
#include <ku_util/memory/memory_buffer.h>
#include <ku_util/memory/shared_mutex.h>
#include <ku_util/memory/stack_ptr.h>
#include <ku_util/regex/regular_expression.h>
#include <ku_util/result.h>
#include <ku_util/strings/strings.h>
#include <ku_util/strings/strings_convert.h>
#include <ku_util/strings/strings_numeric.h>
#include <ku_util/system/system.h>
#include <ku_util/variant/variant.h>
#include <ku_util/xml/dom.h>

#endif // KU_UTIL_H
