// A looper whose loop runs on a named kernel thread of the kernel service:
// making one starts the loop, destroying one ends it and joins the thread.
//
//     m_oTransmit = kernel_thread_looper("sink.transmit_thread", &cSink::TransmitOne, this);
//     if (!m_oTransmit.Joinable()) { ... the thread was not made ... }
//     m_oTransmit.SetState(cLooper::tLoopState::Suspended, true);
//     m_oTransmit = kernel_thread_looper();   // stops and joins the thread
//     m_oWorker = kernel_thread_looper("worker", sScheduling, cLooper::tLoopState::Suspended,
//                                      &cWorker::Step, this);
//
// A thread that was not made is not reported; the looper is then marked
// threadless, so that SetState and destruction do not wait for it.
// Destroyed on its own thread (the body drops its looper), it neither waits
// for the loop nor joins: the thread ends after the body call under way.
#ifndef VEXOSYSTEMSDK_KERNEL_THREAD_LOOPER_H
#define VEXOSYSTEMSDK_KERNEL_THREAD_LOOPER_H

#include <vexosystemsdk/kernel_thread.h>

#include <vexo_util/core/types.h>
#include <vexo_util/std/looper.h>

#include <type_traits>
#include <utility>

namespace vexo
{
namespace system
{

class kernel_thread_looper : public kernel_thread, public vexo_util::cLooper
{
public:
    /// Empty thread, empty looper.
    kernel_thread_looper() noexcept;

    /// The loop in state Running on a kernel thread named @p strName with
    /// the default scheduling.
    template <typename F, typename... Args,
              typename = std::enable_if_t<!std::is_same<std::decay_t<F>, tSchedulingInfo>::value>>
    kernel_thread_looper(const tChar* strName, F&& fnFunction, Args&&... oArguments)
        : kernel_thread(),
          cLooper(std::forward<F>(fnFunction), std::forward<Args>(oArguments)...)
    {
        StartThread(strName, default_scheduling());
    }

    /// The loop in @p eInitialState on a kernel thread named @p strName with
    /// @p sScheduling; a loop made Suspended runs no body until it is set
    /// Running.
    template <typename F, typename... Args>
    kernel_thread_looper(const tChar* strName, const tSchedulingInfo& sScheduling,
                         tLoopState eInitialState, F&& fnFunction, Args&&... oArguments)
        : kernel_thread(),
          cLooper(eInitialState, std::forward<F>(fnFunction), std::forward<Args>(oArguments)...)
    {
        StartThread(strName, sScheduling);
    }

    kernel_thread_looper(kernel_thread_looper&& oOther) noexcept;
    /// Swaps thread and looper: the target's former loop goes with
    /// @p oOther, which stops and joins it when it is destroyed.
    kernel_thread_looper& operator=(kernel_thread_looper&& oOther) noexcept;
    /// The looper part ends the loop, then the thread part joins.
    ~kernel_thread_looper() override;

    kernel_thread_looper(const kernel_thread_looper&) = delete;
    kernel_thread_looper& operator=(const kernel_thread_looper&) = delete;

private:
    tVoid StartThread(const tChar* strName, const tSchedulingInfo& sScheduling);
};

} // namespace system
} // namespace vexo

#endif // VEXOSYSTEMSDK_KERNEL_THREAD_LOOPER_H
