#include <ku_util/memory/bit_serializer.h>

#include <cstring>
#include <stdexcept>

namespace ku_util
{
namespace memory
{

Endianess get_platform_endianess()
{
    const uint32_t probe = 0x01020304;
    unsigned char bytes[sizeof(probe)];
    std::memcpy(bytes, &probe, sizeof(probe));
    if (bytes[0] == 4 && bytes[2] == 2)
    {
        return LittleEndian;
    }
    if (bytes[0] == 1 && bytes[2] == 3)
    {
        return BigEndian;
    }
    throw std::runtime_error("unsupported endianess");
}

namespace detail
{

std::string formatBits(uint64_t value)
{
    std::string text;
    text.reserve(88);
    for (int bit = 63; bit >= 0; --bit)
    {
        if (bit % 8 == 7)
        {
            text += " | ";
        }
        text += ((value >> bit) & 1) != 0 ? '1' : '0';
    }
    return text;
}

} // namespace detail
} // namespace memory
} // namespace ku_util
