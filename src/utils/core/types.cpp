/*
 * Stops the build when the basic types or the platform lack the expected byte widths.
 */
#include <vexo_util/core/types.h>

static_assert(sizeof(tBool) == 1, "tBool is one byte");
static_assert(sizeof(tSize) == 8, "tSize is unsigned 64-bit");
static_assert(sizeof(tHandle) == 8, "64-bit platform");
static_assert(sizeof(tFloat32) == 4 && sizeof(tFloat64) == 8, "IEEE floating-point widths");
