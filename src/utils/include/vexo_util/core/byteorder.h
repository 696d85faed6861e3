// The byte order of the host, as a byte-order number: 1 little endian,
// 2 big endian, 0 neither. The bit converters and the data definition code
// share these numbers and this one probe.
#ifndef VEXO_UTIL_CORE_BYTEORDER_H
#define VEXO_UTIL_CORE_BYTEORDER_H

#include <vexo_util/core/types.h>

#include <cstring>

/// Looks at the bytes of 0x01020304 in memory; compilers fold it to a
/// constant.
inline tUInt8 __get_platform_byteorder()
{
    const tUInt32 ui32Probe = 0x01020304;
    tUInt8 aBytes[sizeof(ui32Probe)];
    std::memcpy(aBytes, &ui32Probe, sizeof(ui32Probe));
    if (aBytes[0] == 4 && aBytes[2] == 2)
    {
        return 1;
    }
    if (aBytes[0] == 1 && aBytes[2] == 3)
    {
        return 2;
    }
    return 0;
}

#endif // VEXO_UTIL_CORE_BYTEORDER_H
