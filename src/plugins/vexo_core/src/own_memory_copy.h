// Copying bytes of this process's own memory without faulting on an address
// that is not mapped: for data handed over without a size or a guarantee.
#ifndef VEXOCORE_SRC_OWN_MEMORY_COPY_H
#define VEXOCORE_SRC_OWN_MEMORY_COPY_H

#include <cstddef>

namespace vexo
{
namespace services
{
namespace ant
{
namespace detail
{

/// Copies @p i_nSize bytes from @p i_pvSource; false, with @p o_pvTarget
/// undefined, when any of them cannot be read.
bool copy_own_memory(const void* i_pvSource, std::size_t i_nSize, void* o_pvTarget);

} // namespace detail
} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOCORE_SRC_OWN_MEMORY_COPY_H
