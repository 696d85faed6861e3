// The callback object through which a kernel thread or timer calls back
// into a runner: its Run hands the time (microseconds) to a function.
//
//     auto pRunnable = make_object_ptr<cKernelRunnable>(
//         [](tTimeStamp tmTime) { return ...; });
//     pKernel->ThreadCreate(pThread, "name", pRunnable, nullptr, 0, sScheduling, 0);
#ifndef VEXOFILTERSDK_KERNEL_RUNNABLE_H
#define VEXOFILTERSDK_KERNEL_RUNNABLE_H

#include <vexosystemsdk/kernel_intf.h>

#include <vexobase/runnable_intf.h>

#include <vexo_dava/object.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <functional>

namespace vexo
{
namespace filter
{
namespace private_implementations
{

/// Whether @p strIID is that of the older runnable, which the kernel's
/// runnable derives from without the component model seeing it.
bool is_ant_runnable_iid(const tChar* strIID);

class cKernelRunnable : public dava::catwo::object<services::ant::IKernel::IKernelRunnable>
{
public:
    typedef std::function<tResult(tTimeStamp)> tCallback;

    explicit cKernelRunnable(tCallback fnCallback);
    ~cKernelRunnable() override;

    /// The callback with @p tmTime; the rest is not used.
    tResult Run(tTimeStamp tmTime, tActivationType eActivation, const tVoid* pvUserData,
                tSize szUserDataSize) override;
    /// RUN_UNSPECIFIED.
    tActivationType GetActivationType() const override;

    // Answers the older runnable too.
    tResult GetInterface(const tChar* strIID, tVoid*& pInterface) override;
    tResult GetInterface(const tChar* strIID, const tVoid*& pInterface) const override;

private:
    tCallback m_fnCallback;
};

} // namespace private_implementations
} // namespace filter
} // namespace vexo

#endif // VEXOFILTERSDK_KERNEL_RUNNABLE_H
