#include "payload_checks.h"

#include <algorithm>
#include <stdexcept>

namespace vexo_file
{
namespace detail
{

namespace
{

// Bytes read per step from a stream of unknown size.
constexpr uint64_t unknown_size_piece = 64 * 1024;

} // namespace

void throwNotEnoughData()
{
    throw std::runtime_error("not enough data");
}

void requireBytes(const InputStream& stream, uint64_t needed)
{
    const uint64_t left = stream.getBytesLeft();
    if (left != InputStream::unknown_size && needed > left)
    {
        throwNotEnoughData();
    }
}

std::vector<uint8_t> readBytes(InputStream& stream, uint64_t size)
{
    requireBytes(stream, size);
    std::vector<uint8_t> bytes;
    if (stream.getBytesLeft() != InputStream::unknown_size)
    {
        bytes.resize(static_cast<size_t>(size));
        stream.read(bytes.data(), bytes.size());
        return bytes;
    }
    while (bytes.size() < size)
    {
        const size_t done = bytes.size();
        const size_t piece =
            static_cast<size_t>(std::min<uint64_t>(size - done, unknown_size_piece));
        bytes.resize(done + piece);
        stream.read(bytes.data() + done, piece);
    }
    return bytes;
}

} // namespace detail
} // namespace vexo_file
