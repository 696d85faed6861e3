// Size checks of the sample deserializers: a size read from a payload is
// compared with the bytes the stream still holds before anything is
// allocated for it, and where the stream can look ahead, before the payload
// header is taken from it, so that a refused payload leaves it unread.
#ifndef VEXO_FILE_PAYLOAD_CHECKS_H
#define VEXO_FILE_PAYLOAD_CHECKS_H

#include <vexo_file/streams.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace vexo_file
{
namespace detail
{

[[noreturn]] void throwNotEnoughData();

/// "not enough data" when the stream knows it holds fewer than @p needed
/// bytes; streams of unknown size pass.
void requireBytes(const InputStream& stream, uint64_t needed);

/// @p size bytes from the stream. Streams of unknown size are read in
/// pieces, so memory grows only with the bytes that actually arrive.
std::vector<uint8_t> readBytes(InputStream& stream, uint64_t size);

/// The value of type T at @p offset of a peeked header, in host order.
template <typename T>
T headerValue(const uint8_t* header, size_t offset)
{
    T value;
    std::memcpy(&value, header + offset, sizeof(value));
    return value;
}

} // namespace detail
} // namespace vexo_file

#endif // VEXO_FILE_PAYLOAD_CHECKS_H
