// A loop body run over and over on a thread of its own, which other threads
// suspend, resume or end, optionally waiting until the loop thread has seen
// the change:
//
//     cLooper oLooper(&cSender::SendOne, this);      // Running
//     std::thread oThread(oLooper.GetCallable());
//     oLooper.SetState(cLooper::tLoopState::Suspended, true);  // body call under way done
//     oLooper.SetState(cLooper::tLoopState::Running, false);
//     ...                                             // ~cLooper ends the loop and waits
//     oThread.join();
//
// The body never ends the loop by returning; only a state change does. A
// body that must not spin blocks for a bounded time on each pass, since a
// waiting change waits for the body call under way.
//
// A change is acknowledged at the top of a pass. Nothing waits for an
// acknowledgement that cannot come: on the loop thread itself, once the loop
// thread has left (its body threw), or when no thread runs the loop (a
// derived class says so with MarkThreadless). Several threads may wait for
// their changes at once; each returns once the loop thread has seen its own.
#ifndef VEXO_UTIL_STD_LOOPER_H
#define VEXO_UTIL_STD_LOOPER_H

#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <tuple>
#include <type_traits>
#include <utility>

namespace vexo_util
{

class cLooper
{
public:
    enum class tLoopState : tUInt32
    {
        /// The loop thread leaves the loop and ends; final.
        Destroyed = 0,
        /// The loop thread waits for a change and runs no body.
        Suspended = 1,
        /// The loop thread calls the body, then looks at the state again.
        Running = 2
    };

    /// The state shared by the looper and its loop thread; whichever lets go
    /// last frees it.
    class ImplBase
    {
    public:
        virtual ~ImplBase();
        /// One call of the body.
        virtual tVoid Run() = 0;

        // Guarded by m_oStateMutex.
        tLoopState m_eLoopState = tLoopState::Destroyed;
        /// Acknowledged changes asked for, and how many the loop thread has
        /// seen; a waiter waits for the count its own change got.
        tUInt64 m_nAcksAsked = 0;
        tUInt64 m_nAcksGiven = 0;
        /// The thread that runs the loop, once it runs.
        std::thread::id m_oLoopThread;
        /// No loop thread runs: none was made, or it has left.
        tBool m_bNoLoopThread = false;

        /// Counts every change; written under the mutex, read without it by
        /// a running loop thread, which takes the mutex only when it moved.
        std::atomic<tUInt64> m_nChanges{0};
        std::mutex m_oStateMutex;
        /// A suspended loop thread waits on it.
        std::condition_variable m_oWakeup;
        /// Threads waiting for an acknowledgement wait on it.
        std::condition_variable m_oAcked;
    };

    /// @p F is the callable bound to its arguments: a tuple of the decayed
    /// callable and arguments, invoked on every pass.
    template <typename F>
    class Impl : public ImplBase
    {
    public:
        explicit Impl(F&& fnBound) : pFunc(std::move(fnBound)) {}
        tVoid Run() override
        {
            std::apply([](auto&... oParts) { std::invoke(oParts...); }, pFunc);
        }

        F pFunc;
    };

    /// No shared state: GetState gives Destroyed, SetState fails.
    cLooper() noexcept;

    /// In state Running.
    template <typename F, typename... Args,
              typename = std::enable_if_t<!std::is_same<std::decay_t<F>, tLoopState>::value &&
                                          !std::is_base_of<cLooper, std::decay_t<F>>::value>>
    explicit cLooper(F&& fnFunction, Args&&... oArguments)
        : cLooper(tLoopState::Running, std::forward<F>(fnFunction),
                  std::forward<Args>(oArguments)...)
    {
    }

    template <typename F, typename... Args>
    cLooper(tLoopState eState, F&& fnFunction, Args&&... oArguments)
        : m_pImpl(MakeCallable(std::tuple<std::decay_t<F>, std::decay_t<Args>...>(
              std::forward<F>(fnFunction), std::forward<Args>(oArguments)...)))
    {
        ResetLoop(eState);
    }

    /// Swaps: the target's former state goes with @p oOther.
    cLooper(cLooper&& oOther) noexcept;
    cLooper& operator=(cLooper&& oOther) noexcept;
    /// Ends the loop unless it is Destroyed and waits until the loop thread
    /// has seen it (not on the loop thread, not without one).
    virtual ~cLooper();

    cLooper(const cLooper&) = delete;
    cLooper& operator=(const cLooper&) = delete;

    /// The loop; run it on the loop thread. It holds the shared state until
    /// it returns. Without shared state it returns at once.
    std::function<tVoid()> GetCallable() const;
    /// Destroyed without shared state.
    tLoopState GetState() const;
    /**
     * Sets the state; with @p bWaitForAck waits until the loop thread has
     * finished the body call under way and seen the change.
     * @retval ERR_NOT_INITIALIZED no shared state
     * @retval ERR_INVALID_STATE the loop was Destroyed and @p eState is not
     */
    tResult SetState(tLoopState eState, tBool bWaitForAck);
    tVoid Swap(cLooper& oOther) noexcept;

protected:
    template <typename F>
    static std::shared_ptr<ImplBase> MakeCallable(F&& fnBound)
    {
        return std::make_shared<Impl<std::decay_t<F>>>(std::forward<F>(fnBound));
    }

    /// Sets the state, acknowledged, without the mutex: only before any loop
    /// thread runs. Nothing without shared state.
    tVoid ResetLoop(tLoopState eState);
    /// No thread runs the loop: from now on nothing waits for it.
    tVoid MarkThreadless();

private:
    static tVoid CallableHelper(const std::shared_ptr<ImplBase>& pImpl);

    std::shared_ptr<ImplBase> m_pImpl;
};

} // namespace vexo_util

#endif // VEXO_UTIL_STD_LOOPER_H
