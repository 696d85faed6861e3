// The byte-order codes of a DAT file header and the running machine's code.
#ifndef IFHD_BYTE_ORDER_H
#define IFHD_BYTE_ORDER_H

#include <cstdint>

namespace ifhd
{

constexpr uint8_t byte_order_unknown = 0;
constexpr uint8_t byte_order_little_endian = 1;
constexpr uint8_t byte_order_big_endian = 2;

/// The host's byte order as a header codes it: 1 little endian, 2 big
/// endian, 0 for any other order.
uint8_t getCurrentPlatformByteorder();

} // namespace ifhd

#endif // IFHD_BYTE_ORDER_H
