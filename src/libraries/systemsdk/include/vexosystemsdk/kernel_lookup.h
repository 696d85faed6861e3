// How the system SDK's kernel helpers (kernel_timer, kernel_thread) find the
// kernel service: the first object of the plug-in's runtime that offers
// devil::IKernel.
#ifndef VEXOSYSTEMSDK_KERNEL_LOOKUP_H
#define VEXOSYSTEMSDK_KERNEL_LOOKUP_H

#include <vexosystemsdk/kernel_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>

namespace vexo
{
namespace system
{
namespace detail
{

/**
 * The runtime's failure when no object offers the kernel. Without a runtime
 * (no host has loaded the deliverable) it is the same ERR_NOT_FOUND, since
 * then no kernel service can be reached either.
 */
tResult find_kernel(dava::ant::object_ptr<services::devil::IKernel>& pKernel);

} // namespace detail
} // namespace system
} // namespace vexo

#endif // VEXOSYSTEMSDK_KERNEL_LOOKUP_H
