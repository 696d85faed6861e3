// Umbrella header of the older utility library.
#ifndef VEXO_UTIL_H
#define VEXO_UTIL_H

#include <vexo_util/core/types.h>
#include <vexo_util/core/d_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string_util.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/string_util_number.h>
#include <vexo_util/core/string_list.h>
#include <vexo_util/core/string_map.h>
#include <vexo_util/std/parser_helper.h>
#include <vexo_util/std/regular_expression.h>
#include <vexo_util/std/url.h>

#endif // VEXO_UTIL_H
