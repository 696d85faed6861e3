// Umbrella header of the older utility library.
#ifndef VEXO_UTIL_H
#define VEXO_UTIL_H

#include <vexo_util/core/types.h>
#include <vexo_util/core/d_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string_util.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/string_compat.h>
#include <vexo_util/core/string_util_number.h>
#include <vexo_util/core/string_list.h>
#include <vexo_util/core/string_map.h>
#include <vexo_util/core/variant.h>
#include <vexo_util/core/result_to_string.h>
#include <vexo_util/core/version.h>
#include <vexo_util/core/guid.h>
#include <vexo_util/core/datetime.h>
#include <vexo_util/sys/high_res_timer.h>
#include <vexo_util/sys/cpu_usage.h>
#include <vexo_util/sys/system.h>
#include <vexo_util/sys/scheduling.h>
#include <vexo_util/sys/exceptionhandler.h>
#include <vexo_util/core/filename.h>
#include <vexo_util/core/file.h>
#include <vexo_util/core/file_compression.h>
#include <vexo_util/core/filesystem.h>
#include <vexo_util/core/memory.h>
#include <vexo_util/core/memory_block.h>
#include <vexo_util/core/byteorder.h>
#include <vexo_util/core/bit_converter.h>
#include <vexo_util/core/bit_serializer.h>
#include <vexo_util/core/lock_free_queue.h>
#include <vexo_util/core/lock_free_stack.h>
#include <vexo_util/core/retire_guard.h>
#include <vexo_util/core/spsc_queue.h>
#include <vexo_util/core/dynamic_linkage.h>
#include <vexo_util/std/parser_helper.h>
#include <vexo_util/std/command_line.h>
#include <vexo_util/std/macro_resolver.h>
#include <vexo_util/std/log.h>
#include <vexo_util/std/regular_expression.h>
#include <vexo_util/std/url.h>
#include <vexo_util/std/checksum.h>
#include <vexo_util/file/indexed_file_helper.h>
#include <vexo_util/std/dom.h>

#endif // VEXO_UTIL_H
