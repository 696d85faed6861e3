// How the system SDK's kernel helpers (kernel_timer, kernel_thread) find the
// kernel service: the first object of the plug-in's runtime that offers
// devil::IKernel; and the scheduling they ask for unless told otherwise.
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

/// Class Default, priority -1, every processor.
services::ant::IKernel::tSchedulingInfo default_scheduling();

/// The scheduling of a kernel thread or timer object through its
/// IScheduling; ERR_POINTER when it offers none.
tResult set_scheduling(dava::ant::IObject* pObject,
                       const services::ant::IKernel::tSchedulingInfo& sScheduling);
tResult get_scheduling(const dava::ant::IObject* pObject,
                       services::ant::IKernel::tSchedulingInfo& sScheduling);

} // namespace detail
} // namespace system
} // namespace vexo

#endif // VEXOSYSTEMSDK_KERNEL_LOOKUP_H
