// What the writer's history keeps of every chunk in its ring, to take the
// chunk off the index and report it when the ring drops it.
#ifndef IFHD_V201_V301_ADDITIONAL_H
#define IFHD_V201_V301_ADDITIONAL_H

#include <cstdint>

namespace ifhd
{
namespace v201_v301
{

// Packed to 4 bytes, so that a ring item with it takes 32 bytes.
#pragma pack(push, 4)
struct Additional
{
    /// The file's chunk count when the chunk was written.
    uint64_t chunk_number;
    uint16_t stream_id;
    /// The low 16 bits of the chunk's flags.
    uint16_t flags;
    int64_t time_stamp;
};
#pragma pack(pop)

static_assert(sizeof(Additional) == 20, "Additional has 20 bytes");

} // namespace v201_v301
} // namespace ifhd

#endif // IFHD_V201_V301_ADDITIONAL_H
