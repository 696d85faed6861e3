// A named kernel thread: an operating-system thread that applies its
// scheduling to itself before anything else and then calls its runnable
// once with RUN_THREAD. It is the base of the kernel timers, which replace
// the one call by a timer loop (Run), and carries the kernel's own timer
// scheduler thread.
//
// Lifetime: a joinable thread lives as long as its handles; releasing the
// last one waits until the runnable returns. A detached thread keeps itself
// alive until its runnable returns. A runnable that releases the last handle
// of its own thread leaves it detached: the object is gone, the runnable's
// call finishes, and nothing of the object is used afterwards.
#ifndef VEXOKERNEL_SERVICE_THREAD_H
#define VEXOKERNEL_SERVICE_THREAD_H

#include <vexosystemsdk/kernel_intf.h>

#include <vexostreaming3/reference_clock_intf.h>

#include <vexobase/nanoseconds.h>
#include <vexobase/runnable_intf.h>
#include <vexobase/string_intf.h>

#include <vexo_dava/enable_object_ptr_from_this.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>
#include <vexo_util/sys/scheduling.h>

#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace vexo
{
namespace services
{
namespace ant
{

class cServiceThread : public dava::catwo::object<IKernel::IScheduling, IKernel::IThread,
                                                  devil::IKernel::INamedKernelObject>,
                       public dava::ant::enable_object_ptr_from_this<cServiceThread>
{
public:
    /// A null name is the empty name. Looks for the reference clock in the
    /// runtime; starts nothing.
    cServiceThread(const tChar* i_strName,
                   const dava::ant::iobject_ptr<IKernel::IKernelRunnable>& i_pRunnable,
                   const tVoid* i_pvUserData, tSize i_szUserDataSize,
                   const IKernel::tSchedulingInfo& i_sScheduling, tUInt32 i_ui32Flags);
    /// Joins; on its own thread it detaches instead (see above).
    ~cServiceThread() override;

    cServiceThread(const cServiceThread&) = delete;
    cServiceThread& operator=(const cServiceThread&) = delete;

    /**
     * Starts the thread and applies the scheduling to it before it runs
     * anything; when that fails the thread ends without calling the
     * runnable, is joined, and the failure is returned. Called once.
     */
    tResult Start();

    tResult GetScheduling(IKernel::tSchedulingInfo& o_sScheduling) const override;
    tResult SetScheduling(const IKernel::tSchedulingInfo& i_sScheduling) override;

    /// On the thread itself it hands the thread over as ending (as
    /// DetachEnding): the kernel's shutdown and unload wait for it.
    tResult Detach() override;
    tBool IsCurrent() const override;
    /// @retval ERR_TIMEOUT       still running after @p i_nTimeout microseconds
    /// @retval ERR_INVALID_STATE not joinable, or called on the thread itself
    tResult Join(tInt64 i_nTimeout) override;

    tResult GetName(base::ant::IString&& o_strName) const override;

    tBool Joinable() const;
    /// The reference clock's stream time, or the wall clock since the epoch
    /// without one.
    base::flash::tNanoSeconds GetCurrentTime() const;

    /// Throw std::out_of_range for a class that is not one of the three.
    static vexo_util::tSchedulingParameters
    ConvertSchedulingParameters(const IKernel::tSchedulingInfo& i_sScheduling);
    static IKernel::tSchedulingInfo
    ConvertSchedulingParameters(const vexo_util::tSchedulingParameters& i_oParameters);

protected:
    /// What the object shares with its thread; it outlives an object that
    /// was destroyed on its own thread.
    struct tControl
    {
        std::mutex oMutex;
        std::promise<void> oFinished;
        tBool bStartFailed = false;
        /// Destroyed by its own runnable; set and read on the thread only.
        tBool bOrphaned = false;
    };

    /// One call of the runnable on the thread (a timer runs its loop).
    virtual tResult Run();

    /**
     * Calls the runnable once with the current time: its nanosecond form
     * when it has one, else microseconds. Uses nothing of the object after
     * the call, which may destroy it: test IsOrphaned on a control block
     * taken before.
     */
    tResult CallRunnable(base::ant::IRunnable::tActivationType i_eActivation);
    std::shared_ptr<tControl> Control() const { return m_pControl; }
    /// Detach for a thread told to end: the kernel waits for it as it goes.
    tResult DetachEnding();
    /// Its run ends once its last handle goes (a timer's loop does).
    tBool m_bEndsWhenReleased = false;
    static tBool IsOrphaned(tControl& i_oControl);

    const vexo_util::cString& Name() const { return m_strName; }

private:
    tVoid ThreadMain(const std::shared_ptr<tControl>& i_pControl);
    tResult DetachThread(tBool i_bEnding);
    /// With m_oThreadMutex held.
    tResult ApplyScheduling(const IKernel::tSchedulingInfo& i_sScheduling);

    std::thread m_oThread;
    /// Guards m_oThread, m_sScheduling; taken before m_pControl->oMutex.
    mutable std::mutex m_oThreadMutex;
    std::shared_ptr<tControl> m_pControl;
    std::shared_future<void> m_oFinishedFuture;
    IKernel::tSchedulingInfo m_sScheduling;
    /// The flags given at creation: kept, never read.
    [[maybe_unused]] tUInt32 m_ui32Flags;
    /// Set while a detached thread still runs; guarded by m_pControl->oMutex.
    dava::ant::object_ptr<cServiceThread> m_pSelf;
    vexo_util::cString m_strName;
    dava::ant::object_ptr<IKernel::IKernelRunnable> m_pRunnable;
    base::flash::IRunnable* m_pRunnableNs;
    const tVoid* m_pvUserData;
    tSize m_szUserDataSize;
    dava::ant::object_ptr<giant::IReferenceClock> m_pReferenceClock;
};

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOKERNEL_SERVICE_THREAD_H
