// Checks of sizes read from a legacy file against the file's size, made
// before anything is allocated for them.
#ifndef IFHD_SRC_V110_LEGACY_BOUNDS_H
#define IFHD_SRC_V110_LEGACY_BOUNDS_H

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace ifhd
{
namespace legacy
{

/// A chunk the count names lies beyond the data end: the file is damaged.
constexpr const char* data_area_ends_early = "data area ends before the chunk count";

/// @p count records of @p width bytes at @p offset must lie inside a file of
/// @p fileSize bytes, else "end of file".
inline void checkInsideFile(uint64_t offset, uint64_t count, uint64_t width, int64_t fileSize)
{
    const uint64_t size = fileSize < 0 ? 0 : static_cast<uint64_t>(fileSize);
    if (offset > size || (width != 0 && count > (size - offset) / width))
    {
        throw std::runtime_error("end of file");
    }
}

/// The bytes a file's tables and blocks may take together: in a sound file
/// they lie apart, so together they are never larger than the file.
class ReadBudget
{
public:
    explicit ReadBudget(int64_t fileSize)
        : _left(fileSize < 0 ? 0 : static_cast<uint64_t>(fileSize))
    {
    }

    /// Takes @p count records of @p width bytes, else "end of file".
    void take(uint64_t count, uint64_t width)
    {
        if (width != 0 && count > _left / width)
        {
            throw std::runtime_error("end of file");
        }
        _left -= count * width;
    }

private:
    uint64_t _left;
};

/// The header's data offset plus data size, cut to the end of the file.
inline int64_t boundedDataEnd(uint64_t dataOffset, uint64_t dataSize, int64_t fileSize)
{
    const uint64_t size = fileSize < 0 ? 0 : static_cast<uint64_t>(fileSize);
    const uint64_t end = dataSize > UINT64_MAX - dataOffset ? UINT64_MAX : dataOffset + dataSize;
    return static_cast<int64_t>(std::min(end, size));
}

} // namespace legacy
} // namespace ifhd

#endif // IFHD_SRC_V110_LEGACY_BOUNDS_H
