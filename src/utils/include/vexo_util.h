// Umbrella header of the older utility library.
#ifndef VEXO_UTIL_H
#define VEXO_UTIL_H

#include <vexo_util/core/types.h>

#endif // VEXO_UTIL_H
