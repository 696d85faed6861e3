/*
 * Finds the kernel through the global runtime and passes scheduling data to and from kernel
 * objects. The two scheduling functions take a plain IObject and ask it for IScheduling, so
 * threads and timers can share them.
 */
#include <vexosystemsdk/kernel_lookup.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/plugin_entry.h>

namespace vexo
{
namespace system
{
namespace detail
{

tResult find_kernel(dava::ant::object_ptr<services::devil::IKernel>& pKernel)
{
    // Without a runtime the lookup ends in ERR_NOT_FOUND and leaves pKernel untouched.
    if (_runtime == nullptr)
    {
        return tResult(ERR_NOT_FOUND, "No object with the requested interface found: no runtime",
                       __LINE__, __FILE__, "find_kernel");
    }
    return _runtime->GetObject(pKernel);
}

services::ant::IKernel::tSchedulingInfo default_scheduling()
{
    // Starting values for callers that ask for no particular scheduling; kernel_thread hands out
    // the same ones.
    return services::ant::IKernel::tSchedulingInfo(
        services::ant::IKernel::tSchedulingClass::Default, -1.0f, nullptr, 0);
}

tResult set_scheduling(dava::ant::IObject* pObject,
                       const services::ant::IKernel::tSchedulingInfo& sScheduling)
{
    auto* pScheduling = dava::ant::dava_cast<services::ant::IKernel::IScheduling*>(pObject);
    // An object that does not offer IScheduling is reported as ERR_POINTER and keeps the
    // scheduling it has.
    if (pScheduling == nullptr)
    {
        return ERR_POINTER;
    }
    return pScheduling->SetScheduling(sScheduling);
}

tResult get_scheduling(const dava::ant::IObject* pObject,
                       services::ant::IKernel::tSchedulingInfo& sScheduling)
{
    const auto* pScheduling =
        dava::ant::dava_cast<const services::ant::IKernel::IScheduling*>(pObject);
    if (pScheduling == nullptr)
    {
        return ERR_POINTER;
    }
    return pScheduling->GetScheduling(sScheduling);
}

} // namespace detail
} // namespace system
} // namespace vexo
