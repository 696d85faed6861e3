#include "own_memory_copy.h"

#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

namespace vexo
{
namespace services
{
namespace ant
{
namespace detail
{

bool copy_own_memory(const void* i_pvSource, std::size_t i_nSize, void* o_pvTarget)
{
    if (i_nSize == 0)
    {
        return true;
    }
    if (i_pvSource == nullptr || o_pvTarget == nullptr)
    {
        return false;
    }
    // The kernel reads the source: an unmapped page gives EFAULT, no signal.
    iovec sLocal{o_pvTarget, i_nSize};
    iovec sRemote{const_cast<void*>(i_pvSource), i_nSize};
    const ssize_t nRead = process_vm_readv(getpid(), &sLocal, 1, &sRemote, 1, 0);
    return nRead == static_cast<ssize_t>(i_nSize);
}

} // namespace detail
} // namespace ant
} // namespace services
} // namespace vexo
