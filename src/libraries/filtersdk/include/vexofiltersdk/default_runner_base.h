// What the default thread and timer runners share: their faces (class
// information, the kernel's and both runnables, an active runner with its
// trigger-pipe source and name, a configuration), the time conversion of
// the older Run, their full names and their activations.
//
// An activation is what one Activate hands to its kernel thread or timer:
// a stop flag and an error checker of its own, so that a thread left
// running after a timed-out Deactivate never sees the next activation. The
// kernel's callback holds the runner weakly: a run after the runner is gone
// does nothing.
#ifndef VEXOFILTERSDK_DEFAULT_RUNNER_BASE_H
#define VEXOFILTERSDK_DEFAULT_RUNNER_BASE_H

#include <vexofiltersdk/kernel_runnable.h>

#include <vexostreaming3/named_graph_object.h>
#include <vexostreaming3/runner_intf.h>
#include <vexostreaming3/triggerpipe.h>

#include <vexosystemsdk/kernel_intf.h>
#include <vexosystemsdk/kernel_lookup.h>

#include <vexobase/configuration.h>
#include <vexobase/error_handler.h>
#include <vexobase/nanoseconds.h>
#include <vexobase/runnable_intf.h>

#include <vexo_dava/class_info.h>
#include <vexo_dava/enable_object_ptr_from_this.h>
#include <vexo_dava/exceptions.h>
#include <vexo_dava/interfaces/class_info_intf.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/weak_object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <atomic>
#include <memory>
#include <mutex>

namespace vexo
{
namespace filter
{
namespace private_implementations
{

/// One activation of a default runner.
struct tRunnerActivation
{
    std::atomic<bool> bStop{false};
    base::flash::cErrorChecker oErrorChecker;
    bool bCyclic = true;
    /// The full name at activation: a runner going down may outlive its parents.
    vexo_util::cString strFullName;
};

/// The full graph name of @p oRunner ("graph.filter.runner").
vexo_util::cString runner_full_name(const streaming::ant::INamedGraphObject& oRunner);

/// A warning (level 20) with @p strPattern filled with @p strName.
tVoid log_runner_message(tUInt8 ui8Level, const tChar* strPattern, const tChar* strName);

template <typename T>
using default_runner_object =
    dava::catwo::object<dava::ant::IClassInfo, services::ant::IKernel::IKernelRunnable,
                        base::flash::IRunnable,
                        streaming::ant::named_graph_object<
                            streaming::ant::trigger_pipe_source<streaming::ant::IActiveRunner>>,
                        base::ant::configuration<base::ant::IConfiguration>>;

template <typename T>
class default_runner_base : public default_runner_object<T>,
                            public dava::ant::enable_object_ptr_from_this<T>
{
public:
    typedef base::flash::tNanoSeconds tNanoSeconds;
    typedef base::ant::IRunnable::tActivationType tActivationType;

    const tChar* GetCID() const override { return Info().GetCID(); }
    const tChar* GetCLabel() const override { return Info().GetCLabel(); }
    dava::ant::iterator_adapter<const dava::ant::tDependencyDescription,
                                dava::ant::pointer_iterator>
    GetCDependencies() const override
    {
        return Info().GetCDependencies();
    }
    dava::ant::iterator_adapter<const dava::ant::tNamedVersion, dava::ant::pointer_iterator>
    GetCVersions() const override
    {
        return Info().GetCVersions();
    }

    /// Microseconds to nanoseconds, then the newer Run.
    tResult Run(tTimeStamp tmTime, tActivationType eActivation, const tVoid* pvUserData,
                tSize szUserDataSize) override
    {
        return Run(tNanoSeconds(tmTime * 1000), eActivation, pvUserData, szUserDataSize);
    }
    tResult Run(tNanoSeconds tmTime, tActivationType eActivation, const tVoid* pvUserData,
                tSize szUserDataSize) override = 0;

    bool IsActivated() const override { return m_bActivated.load(); }

    tResult GetInterface(const tChar* strIID, tVoid*& pInterface) override
    {
        if (is_ant_runnable_iid(strIID))
        {
            services::ant::IKernel::IKernelRunnable* const pKernelRunnable = this;
            pInterface = static_cast<base::ant::IRunnable*>(pKernelRunnable);
            return ERR_NOERROR;
        }
        return default_runner_object<T>::GetInterface(strIID, pInterface);
    }
    tResult GetInterface(const tChar* strIID, const tVoid*& pInterface) const override
    {
        if (is_ant_runnable_iid(strIID))
        {
            const services::ant::IKernel::IKernelRunnable* const pKernelRunnable = this;
            pInterface = static_cast<const base::ant::IRunnable*>(pKernelRunnable);
            return ERR_NOERROR;
        }
        return default_runner_object<T>::GetInterface(strIID, pInterface);
    }

protected:
    typedef tRunnerActivation tActivation;

    default_runner_base() = default;

    /**
     * The first steps of Activate: a new activation with the full name,
     * whose error checker reports under it ("runner_pipe_error", Stop), and
     * the kernel, whose absence comes back with "Activate" in its trace.
     */
    tResult PrepareActivation(std::shared_ptr<tActivation>& pActivation,
                              dava::ant::object_ptr<services::devil::IKernel>& pKernel)
    {
        pActivation = std::make_shared<tActivation>();
        pActivation->strFullName = FullName();
        pActivation->oErrorChecker.Create(pActivation->strFullName.GetPtr(), "runner_pipe_error",
                                          base::elasto::IErrorHandling::tAction::Stop);
        const tResult oFound = system::detail::find_kernel(pKernel);
        if (oFound.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(oFound, __FILE__, __LINE__, "Activate", "");
        }
        return ERR_NOERROR;
    }

    /// The activation of the last successful Activate, empty before.
    std::shared_ptr<tActivation> CurrentActivation()
    {
        const std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_pActivation;
    }

    vexo_util::cString FullName() const
    {
        const streaming::ant::INamedGraphObject& oNamed = *this;
        return runner_full_name(oNamed);
    }

    /**
     * A kernel runnable whose run calls @p fnBody with the time and a
     * function that lends the runner to a callable: held weakly, strongly
     * only for the call, which is skipped (false) once the runner is gone.
     * A runner not made through make_object_ptr is lent directly.
     */
    template <typename F>
    dava::ant::object_ptr<services::ant::IKernel::IKernelRunnable> MakeRunnable(F fnBody)
    {
        dava::ant::weak_object_ptr<T> pWeak(this->object_ptr_from_this());
        T* const pDirect = this->object_ptr_from_this() ? nullptr : static_cast<T*>(this);
        auto fnLend = [pWeak, pDirect](const auto& fnUse) -> bool
        {
            if (pDirect != nullptr)
            {
                fnUse(*pDirect);
                return true;
            }
            const dava::ant::object_ptr<T> pRunner = pWeak.Lock();
            if (!pRunner)
            {
                return false;
            }
            fnUse(*pRunner);
            return true;
        };
        return dava::ant::make_object_ptr<cKernelRunnable>(
            [fnBody, fnLend](tTimeStamp tmTime) -> tResult { return fnBody(tmTime, fnLend); });
    }

    std::atomic<bool> m_bActivated{false};
    /// One Activate or Deactivate at a time.
    std::mutex m_oControl;
    /// Guards the kernel object and activation members, not the runs.
    std::mutex m_oMutex;
    std::shared_ptr<tActivation> m_pActivation;

private:
    static const dava::ant::cClassInfo& Info() { return dava::ant::get_class_info_reference<T>(); }
};

} // namespace private_implementations
} // namespace filter
} // namespace vexo

#endif // VEXOFILTERSDK_DEFAULT_RUNNER_BASE_H
