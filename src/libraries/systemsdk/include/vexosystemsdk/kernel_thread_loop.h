// A worker thread of the kernel service that repeats one step until it is
// told to stop. Derive, implement LoopFunc and create the loop:
//
//     class cPoller : public vexo::system::cKernelThreadLoop
//     {
//         tResult LoopFunc() override { return PollOnce(); }
//     };
//     cPoller oPoller;
//     oPoller.Create("poller", sScheduling, false, cLooper::tLoopState::Running);
//     oPoller.SetState(cLooper::tLoopState::Suspended, true);   // no step runs now
//     oPoller.Release();                                          // ends and joins
//
// A failing step ends the loop and is logged as an error. With self
// destruction (the object made with new) the object deletes itself on its
// loop thread when a step fails or its thread cannot start; the owner must
// not touch it after that. A loop ended by SetState(Destroyed) or Release
// never deletes the object. A self-deleting loop hands its thread to the
// kernel as ending: the kernel service's shutdown and its plug-in's unload
// wait for the thread's end.
//
// Create and Release wait for the loop thread, so neither may be called
// from LoopFunc; an object without self destruction is destroyed on another
// thread than its loop's.
#ifndef VEXOSYSTEMSDK_KERNEL_THREAD_LOOP_H
#define VEXOSYSTEMSDK_KERNEL_THREAD_LOOP_H

#include <vexosystemsdk/kernel_intf.h>
#include <vexosystemsdk/kernel_thread_looper.h>

#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>
#include <vexo_util/std/looper.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace vexo
{
namespace system
{

class cKernelThreadLoop
{
public:
    typedef vexo_util::cLooper::tLoopState tLoopState;
    typedef services::ant::IKernel::tSchedulingInfo tSchedulingInfo;

    cKernelThreadLoop();
    /// Release, then the looper and the thread go.
    virtual ~cKernelThreadLoop();

    cKernelThreadLoop(const cKernelThreadLoop&) = delete;
    cKernelThreadLoop& operator=(const cKernelThreadLoop&) = delete;

    /**
     * Starts the loop in @p eInitialState on a kernel thread named
     * @p strName; a loop made before is ended first, unless the initial
     * state is refused, which leaves it running.
     * @retval ERR_INVALID_ARG @p eInitialState is Destroyed, or Suspended
     *         with @p bSelfDestruct
     * @retval ERR_UNEXPECTED the thread did not start (with @p bSelfDestruct
     *         the object is deleted)
     */
    tResult Create(const tChar* strName, const tSchedulingInfo& sScheduling, tBool bSelfDestruct,
                   tLoopState eInitialState);
    /// Ends the loop and waits for its thread; always ERR_NOERROR.
    tResult Release();
    /// Destroyed before Create and once the loop has ended.
    tLoopState GetState() const;
    /// As cLooper::SetState; on the loop thread it never waits.
    tResult SetState(tLoopState eState, tBool bWaitForAck);

protected:
    /// One step; a failure ends the loop.
    virtual tResult LoopFunc() = 0;

private:
    tVoid Loop();
    tVoid SelfDestruct();

    kernel_thread_looper m_oLooper;
    tBool m_bSelfDestruct = false;
    /// Whether Create has put the new looper in place.
    std::atomic<tBool> m_bPlaced{false};
    std::mutex m_oPlacedMutex;
    std::condition_variable m_oPlaced;
};

} // namespace system
} // namespace vexo

#endif // VEXOSYSTEMSDK_KERNEL_THREAD_LOOP_H
