// The hand-over of run-level changes to the main thread: requests from any
// thread are queued and executed by the main thread's change loop.
#ifndef VEXO_DAVA_SRC_RUNTIME_RUNLEVEL_CHANGER_LOOP_H
#define VEXO_DAVA_SRC_RUNTIME_RUNLEVEL_CHANGER_LOOP_H

#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <condition_variable>
#include <functional>
#include <future>
#include <list>
#include <mutex>
#include <thread>

namespace vexo
{
namespace dava
{
namespace ant
{
namespace detail
{

class cRuntime;

/// One queued change and the promise of its result.
class cChangeExecutor
{
public:
    typedef std::function<tResult(tInt8)> tChangeFunction;

    cChangeExecutor(tInt8 i_nRunLevel, tChangeFunction i_fnChange);

    /// Runs the change and hands its result to the waiting requester.
    tVoid ExecChange();
    /// Hands ERR_CANCELED to the waiting requester.
    tVoid BreakWait();
    std::future<tResult> GetFuture();

    tInt8 nRunLevel;
    tChangeFunction fnChange;
    std::promise<tResult> oPromise;
};

class cRunlevelChangerLoop
{
public:
    /// The constructing thread becomes the main thread.
    cRunlevelChangerLoop();

    /// Runs, queues or refuses the change, see the loop's states. An
    /// asynchronous change to level 0 while no loop accepts is kept for the
    /// next loop (or dropped by a direct change to level 0).
    tResult ChangeRunLevel(tInt8 i_nRunLevel,
                           tBool i_bSynchronous,
                           const cChangeExecutor::tChangeFunction& i_fnChange);

    tVoid StartAcceptingQueuedChanges();
    tVoid StopAcceptingQueuedChanges();
    tVoid CancelRemainingChanges();
    /// Executes queued changes on the main thread until @p i_oRuntime is at
    /// level 0.
    tResult ExecChangeLoop(const cRuntime& i_oRuntime);

private:
    std::list<cChangeExecutor> m_lstChanges;
    std::mutex m_oQueueMutex;
    std::condition_variable m_oQueueCondition;
    std::thread::id m_oMainThread;
    std::recursive_mutex m_oStateMutex;
    tBool m_bAccepting;
    tBool m_bChanging;
    /// An asynchronous shutdown asked for while not accepting; queued first
    /// when the loop starts accepting. Under m_oStateMutex.
    cChangeExecutor::tChangeFunction m_fnPendingShutdown;
};

} // namespace detail
} // namespace ant
} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_SRC_RUNTIME_RUNLEVEL_CHANGER_LOOP_H
