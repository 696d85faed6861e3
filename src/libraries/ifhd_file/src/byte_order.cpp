/*
 * Finds the host's byte order at run time by copying a known 32-bit number into bytes and checking
 * where two of them land.
 */
#include <ifhd/byte_order.h>

#include <cstring>

namespace ifhd
{

uint8_t getCurrentPlatformByteorder()
{
    const uint32_t probe = 0x01020304;
    unsigned char bytes[sizeof(probe)];
    std::memcpy(bytes, &probe, sizeof(probe));
    if (bytes[0] == 4 && bytes[2] == 2)
    {
        return byte_order_little_endian;
    }
    if (bytes[0] == 1 && bytes[2] == 3)
    {
        return byte_order_big_endian;
    }
    return byte_order_unknown;
}

} // namespace ifhd
