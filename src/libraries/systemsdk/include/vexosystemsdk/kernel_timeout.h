// A one-shot time-out: a function that runs once on the kernel's timer
// thread after a time on the framework clock, unless it is cancelled or
// started anew first:
//
//     m_oStopTimeout.Start("recorder.stop_timeout", std::chrono::seconds(2),
//                          [this] { ForceStop(); });
//     ...
//     m_oStopTimeout.Cancel();
//
// Start and Cancel are called by the owner; the destructor cancels.
#ifndef VEXOSYSTEMSDK_KERNEL_TIMEOUT_H
#define VEXOSYSTEMSDK_KERNEL_TIMEOUT_H

#include <vexosystemsdk/kernel_timer.h>

#include <vexo_dava/exceptions.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <chrono>
#include <utility>

namespace vexo
{
namespace system
{

class kernel_timeout
{
public:
    /// Nothing pending.
    kernel_timeout();
    /// Stops a pending time-out.
    ~kernel_timeout();

    kernel_timeout(const kernel_timeout&) = delete;
    kernel_timeout& operator=(const kernel_timeout&) = delete;

    /**
     * Cancels a pending time-out, then arms a new one named @p strName that
     * runs @p fnFunction once after @p oTimeout. ERR_UNEXPECTED when no
     * kernel timer could be made (no kernel service, a name in use).
     */
    template <typename F>
    tResult Start(const tChar* strName, std::chrono::microseconds oTimeout, F&& fnFunction)
    {
        const tResult oCancelled = Cancel();
        if (oCancelled.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(oCancelled, __FILE__, __LINE__, "Start",
                                                       "");
        }
        m_oTimer = kernel_timer(strName, 0, static_cast<tTimeStamp>(oTimeout.count()),
                                std::forward<F>(fnFunction));
        if (!m_oTimer.Stoppable())
        {
            return tResult(ERR_UNEXPECTED,
                           vexo_util::cString::Format("Unable to create the kernel timer '%s'",
                                                      strName != nullptr ? strName : "")
                               .GetPtr(),
                           __LINE__, __FILE__, "Start");
        }
        return ERR_NOERROR;
    }

    /// Stops a pending time-out (the stop's result is dropped); always
    /// ERR_NOERROR, also when nothing is pending.
    tResult Cancel();

private:
    kernel_timer m_oTimer;
};

} // namespace system
} // namespace vexo

#endif // VEXOSYSTEMSDK_KERNEL_TIMEOUT_H
