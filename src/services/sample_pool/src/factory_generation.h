// Numbers that tell one factory from the next: a pooled object remembers
// the number of the factory that made it and goes back only to that one.
#ifndef VEXOSAMPLEPOOL_SRC_FACTORY_GENERATION_H
#define VEXOSAMPLEPOOL_SRC_FACTORY_GENERATION_H

#include <vexo_util/core/types.h>

#include <atomic>

namespace vexo
{
namespace system
{
namespace ant
{

/// A number never handed out before in this deliverable; never 0.
inline tUInt64 next_factory_generation()
{
    static std::atomic<tUInt64> s_nLast{0};
    return s_nLast.fetch_add(1) + 1;
}

} // namespace ant
} // namespace system
} // namespace vexo

#endif // VEXOSAMPLEPOOL_SRC_FACTORY_GENERATION_H
