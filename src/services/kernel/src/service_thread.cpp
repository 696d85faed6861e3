/*
 * Runs one runnable on a thread of its own and lets other threads wait for it, let go of it or
 * change its scheduling. Start holds the new thread back until its scheduling is in place;
 * ThreadMain then calls Run, reports a failure and signals the end through a shared future, on
 * which Join waits. Object and thread share the control block, because the runnable may release
 * the object while it still runs. m_oThreadMutex guards the thread handle, the control block's
 * mutex guards the flags and the end; where both are taken, m_oThreadMutex comes first.
 */
#include <vexokernel/service_thread.h>

#include "exception_result.h"
#include "thread_reaper.h"

#include <vexobase/error_handler.h>
#include <vexobase/error_handling_intf.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_profiler/profiler.h>

#include <chrono>
#include <map>
#include <new>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace vexo
{
namespace services
{
namespace ant
{
namespace
{

typedef IKernel::tSchedulingClass tKernelClass;
typedef vexo_util::tSchedulingClass tUtilClass;

// One flag for each bit of the affinity mask: a mask of 8 bytes, for example, gives 64.
constexpr tSize s_nAffinityBits = sizeof(IKernel::tSchedulingInfo::aProcessorAffinity) * 8;

// Throws std::out_of_range for a class the table lacks. ApplyScheduling and GetScheduling convert
// inside a try block and turn this into a result.
template <typename From, typename To>
To convert_class(const std::map<From, To>& i_mapTable, From i_eClass)
{
    const auto itClass = i_mapTable.find(i_eClass);
    if (itClass == i_mapTable.end())
    {
        throw std::out_of_range(
            vexo_util::cString::Format("Unknown scheduling class %d", static_cast<int>(i_eClass))
                .GetPtr());
    }
    return itClass->second;
}

// File and line in the result are those of this helper, so the function name passed in is what
// tells the callers apart.
tResult not_joinable(const tChar* i_strFunction)
{
    return tResult(ERR_INVALID_STATE, "The thread is not joinable", __LINE__, __FILE__,
                   i_strFunction);
}

tVoid register_with_profiler(const tChar* i_strName)
{
    // One flag per thread: a second call on the same thread does nothing. It is set before the
    // registration, so one that throws is not tried again.
    thread_local tBool t_bRegistered = false;
    if (!t_bRegistered)
    {
        t_bRegistered = true;
        profiler::registerThread(i_strName);
    }
}

} // namespace

// The future is taken from the control block, so m_pControl has to be initialised before
// m_oFinishedFuture. User data is kept as pointer and size: the memory must stay valid for as long
// as the runnable may be called.
cServiceThread::cServiceThread(const tChar* i_strName,
                               const dava::ant::iobject_ptr<IKernel::IKernelRunnable>& i_pRunnable,
                               const tVoid* i_pvUserData, tSize i_szUserDataSize,
                               const IKernel::tSchedulingInfo& i_sScheduling, tUInt32 i_ui32Flags)
    : m_pControl(std::make_shared<tControl>()),
      m_oFinishedFuture(m_pControl->oFinished.get_future().share()), m_sScheduling(i_sScheduling),
      m_ui32Flags(i_ui32Flags), m_strName(i_strName != nullptr ? i_strName : ""),
      m_pRunnable(i_pRunnable), m_pRunnableNs(nullptr), m_pvUserData(i_pvUserData),
      m_szUserDataSize(i_szUserDataSize)
{
    if (m_pRunnable)
    {
        tVoid* pNs = nullptr;
        // Asked for once here, so that CallRunnable can choose the interface by a null check.
        // m_pRunnable keeps the object behind the raw pointer alive.
        if (m_pRunnable->GetInterface(dava::ant::get_iid<base::flash::IRunnable>(), pNs).IsOk())
        {
            m_pRunnableNs = static_cast<base::flash::IRunnable*>(pNs);
        }
    }
    // Without a runtime or a clock object m_pReferenceClock stays empty, and GetCurrentTime uses
    // the system clock.
    dava::ant::IRuntime* const pRuntime = _runtime;
    if (pRuntime != nullptr)
    {
        dava::ant::object_ptr<giant::IReferenceClock> pClock;
        if (pRuntime->GetObject(pClock).IsOk())
        {
            m_pReferenceClock = pClock;
        }
    }
}

cServiceThread::~cServiceThread()
{
    {
        std::lock_guard<std::mutex> oThreadLock(m_oThreadMutex);
        if (m_oThread.joinable() && m_oThread.get_id() == std::this_thread::get_id())
        {
            // Released by its own runnable: joining would wait for ever.
            {
                // Tells ThreadMain, which goes on after this object is gone, to leave m_pSelf
                // alone. The control block outlives the object because the thread holds its own
                // shared pointer to it.
                std::lock_guard<std::mutex> oLock(m_pControl->oMutex);
                m_pControl->bOrphaned = true;
            }
            // Its handle goes, the rest of its run follows: the kernel
            // joins it before it goes.
            cThreadReaper::Get().Adopt(std::move(m_oThread), m_oFinishedFuture,
                                      m_bEndsWhenReleased);
            return;
        }
    }
    // Waits without limit, as the thread still uses this object. It returns at once when there is
    // nothing to join: the thread never started, was joined before, or was detached and its handle
    // moved to the reaper.
    Join(-1);
}

// Serves a single run, as the promise behind the future can be fulfilled only once. Both mutexes
// are held until the scheduling is applied.
tResult cServiceThread::Start()
{
    std::lock_guard<std::mutex> oThreadLock(m_oThreadMutex);
    std::unique_lock<std::mutex> oLock(m_pControl->oMutex);
    try
    {
        // The control block is captured by shared pointer, the object only by its raw address. The
        // object therefore has to outlive its use by the thread: the destructor joins, and a
        // detach stores a reference in m_pSelf.
        m_oThread = std::thread([this, pControl = m_pControl] { ThreadMain(pControl); });
    }
    catch (const std::bad_alloc&)
    {
        // No thread is there to signal the end, so it is done here; whoever waits on the future
        // would otherwise wait for ever.
        m_pControl->oFinished.set_value();
        return tResult(ERR_MEMORY, "No memory to start a thread", __LINE__, __FILE__, "Start");
    }
    catch (const std::system_error& oError)
    {
        m_pControl->oFinished.set_value();
        return tResult(ERR_FAILED,
                       vexo_util::cString::Format("Unable to start thread '%s': %s",
                                                  m_strName.GetPtr(), oError.what())
                           .GetPtr(),
                       __LINE__, __FILE__, "Start");
    }
    // The new thread waits for the lock held here: it runs nothing before
    // its scheduling is in place.
    const tResult oResult = ApplyScheduling(m_sScheduling);
    if (oResult.IsFailed())
    {
        m_pControl->bStartFailed = true;
        // Unlocked before the join: the thread needs this mutex to see bStartFailed and return, so
        // a join with the mutex held would never end.
        oLock.unlock();
        m_oThread.join();
        return oResult;
    }
    return ERR_NOERROR;
}

tVoid cServiceThread::ThreadMain(const std::shared_ptr<tControl>& i_pControl)
{
    register_with_profiler(m_strName.GetPtr());
    {
        // Blocks until Start has let go of the mutex. By then the scheduling is applied, or
        // bStartFailed is set and the thread leaves without calling the runnable.
        std::lock_guard<std::mutex> oLock(i_pControl->oMutex);
        if (i_pControl->bStartFailed)
        {
            i_pControl->oFinished.set_value();
            return;
        }
    }
    // Copies of what is needed after Run: Run may end the object.
    const vexo_util::cString strName = m_strName;
    // A reference held by the thread itself keeps the runnable alive during its own Run, even if
    // that call releases this object and m_pRunnable with it.
    const dava::ant::object_ptr<IKernel::IKernelRunnable> pRunnable = m_pRunnable;
    const dava::ant::object_ptr<base::elasto::IErrorHandling::IErrorHandler> pErrorHandler =
        base::elasto::create_error_handler(
            vexo_util::cString::Format("kernel_thread.%s", strName.GetPtr()).GetPtr(),
            "kernel_thread_error", base::elasto::IErrorHandling::tAction::Log);
    tResult oResult;
    try
    {
        oResult = Run();
    }
    catch (...)
    {
        oResult = exception_to_result(__FILE__, __LINE__, "Run");
    }
    // Only locals are used from here to the check of bOrphaned, as the object may be gone.
    if (oResult.IsFailed() && pErrorHandler)
    {
        pErrorHandler->Handle(dava::kiwi::detail::annotate_result(
            oResult, __FILE__, __LINE__, "operator()",
            vexo_util::cString::Format("Thread '%s' exited abnormally.", strName.GetPtr())
                .GetPtr()));
    }
    dava::ant::object_ptr<cServiceThread> pSelf;
    {
        // DetachThread tests the future and sets m_pSelf under this same mutex. Either it came
        // first, and its reference is picked up here, or it finds the thread finished and joins
        // it. An orphaned thread must not touch m_pSelf, since the object that held it has been
        // destroyed.
        std::lock_guard<std::mutex> oLock(i_pControl->oMutex);
        i_pControl->oFinished.set_value();
        if (!i_pControl->bOrphaned)
        {
            pSelf = std::move(m_pSelf);
        }
    }
    // A detached thread lets go of itself; this may end the object here.
    pSelf.Reset();
}

tResult cServiceThread::Run()
{
    return CallRunnable(base::ant::IRunnable::RUN_THREAD);
}

// Prefers the nanosecond interface and otherwise converts the time to tTimeStamp. A failed result
// is annotated and an exception becomes a result, so callers handle both alike.
tResult cServiceThread::CallRunnable(base::ant::IRunnable::tActivationType i_eActivation)
{
    const base::flash::tNanoSeconds tmNow = GetCurrentTime();
    // Members are copied to locals before the call, and the code after it touches no member: the
    // runnable may release this object while it runs.
    base::flash::IRunnable* const pRunnableNs = m_pRunnableNs;
    base::ant::IRunnable* const pRunnable = m_pRunnable.Get();
    const tVoid* const pvUserData = m_pvUserData;
    const tSize szUserDataSize = m_szUserDataSize;
    try
    {
        const tResult oResult =
            pRunnableNs != nullptr
                ? pRunnableNs->Run(tmNow, i_eActivation, pvUserData, szUserDataSize)
                : pRunnable->Run(base::flash::duration_cast<tTimeStamp>(tmNow), i_eActivation,
                                 pvUserData, szUserDataSize);
        if (oResult.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(oResult, __FILE__, __LINE__, "Run", "");
        }
    }
    catch (...)
    {
        return exception_to_result(__FILE__, __LINE__, "Run");
    }
    return ERR_NOERROR;
}

// Reads only the block handed in and no member, so the answer does not depend on the object still
// being there. The caller must keep the block alive itself.
tBool cServiceThread::IsOrphaned(tControl& i_oControl)
{
    std::lock_guard<std::mutex> oLock(i_oControl.oMutex);
    return i_oControl.bOrphaned;
}

// The timeout is in microseconds: 2500 waits up to 2.5 ms, 0 only looks, and -1 waits without
// limit. After ERR_TIMEOUT the handle is untouched and Join may be called again.
tResult cServiceThread::Join(tInt64 i_nTimeout)
{
    std::shared_future<void> oFinished;
    {
        std::lock_guard<std::mutex> oThreadLock(m_oThreadMutex);
        if (!m_oThread.joinable())
        {
            return not_joinable("Join");
        }
        if (m_oThread.get_id() == std::this_thread::get_id())
        {
            return tResult(ERR_INVALID_STATE, "A thread cannot join itself", __LINE__, __FILE__,
                           "Join");
        }
        // Copied so that the wait below runs without m_oThreadMutex; other callers can detach the
        // thread or ask for its state meanwhile.
        oFinished = m_oFinishedFuture;
    }
    if (i_nTimeout == -1)
    {
        oFinished.wait();
    }
    else if (oFinished.wait_for(std::chrono::microseconds(i_nTimeout)) != std::future_status::ready)
    {
        return ERR_TIMEOUT;
    }
    std::lock_guard<std::mutex> oThreadLock(m_oThreadMutex);
    // Another caller may have joined or detached it meanwhile: it has ended
    // all the same.
    if (m_oThread.joinable())
    {
        // The end has been signalled, so only the tail of ThreadMain is left to wait for.
        m_oThread.join();
    }
    return ERR_NOERROR;
}

tResult cServiceThread::Detach()
{
    // A thread that lets go of itself is on its way out (a loop that ended
    // and deleted its owner): the kernel waits for it as it goes, so that it
    // never runs on in an unloaded module.
    return DetachThread(IsCurrent());
}

// For a thread that has been told to end: a reap then waits for it even if it has not finished
// yet.
tResult cServiceThread::DetachEnding()
{
    return DetachThread(true);
}

// Hands a running thread to the reaper and joins a finished one. i_bEnding is passed on to the
// reaper, where it decides whether a reap waits for the thread or takes it only once it has
// finished.
tResult cServiceThread::DetachThread(tBool i_bEnding)
{
    tBool bFinished = false;
    {
        std::lock_guard<std::mutex> oThreadLock(m_oThreadMutex);
        if (!m_oThread.joinable())
        {
            return not_joinable("Detach");
        }
        {
            std::lock_guard<std::mutex> oLock(m_pControl->oMutex);
            // A wait of zero only polls. It has to happen under the control mutex: otherwise the
            // thread could signal its end and look at m_pSelf between this test and the assignment
            // below, and the reference would never be released.
            bFinished =
                m_oFinishedFuture.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
            if (!bFinished)
            {
                dava::ant::object_ptr<cServiceThread> pSelf = object_ptr_from_this();
                if (!pSelf)
                {
                    // The last handle is going on another thread, whose
                    // destructor joins.
                    return ERR_NOERROR;
                }
                // The object now holds a reference to itself, because ThreadMain still uses it,
                // and ThreadMain drops that reference at its end. With the handle moved to the
                // reaper, later calls of Join, Detach or SetScheduling find nothing joinable.
                m_pSelf = std::move(pSelf);
                cThreadReaper::Get().Adopt(std::move(m_oThread), m_oFinishedFuture, i_bEnding);
                return ERR_NOERROR;
            }
        }
        m_oThread.join();
    }
    return ERR_NOERROR;
}

// False after a detach even on the thread itself, because the handle has moved to the reaper by
// then.
tBool cServiceThread::IsCurrent() const
{
    std::lock_guard<std::mutex> oThreadLock(m_oThreadMutex);
    return m_oThread.joinable() && m_oThread.get_id() == std::this_thread::get_id();
}

tBool cServiceThread::Joinable() const
{
    std::lock_guard<std::mutex> oThreadLock(m_oThreadMutex);
    return m_oThread.joinable();
}

tResult cServiceThread::GetName(base::ant::IString&& o_strName) const
{
    return o_strName.Set(m_strName.GetPtr());
}

base::flash::tNanoSeconds cServiceThread::GetCurrentTime() const
{
    if (m_pReferenceClock)
    {
        return m_pReferenceClock->GetStreamTimeNs();
    }
    return base::flash::tNanoSeconds(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                         std::chrono::system_clock::now().time_since_epoch())
                                         .count());
}

tResult cServiceThread::SetScheduling(const IKernel::tSchedulingInfo& i_sScheduling)
{
    std::lock_guard<std::mutex> oThreadLock(m_oThreadMutex);
    if (!m_oThread.joinable())
    {
        return not_joinable("SetScheduling");
    }
    return ApplyScheduling(i_sScheduling);
}

// Expects m_oThreadMutex to be held and the thread to be joinable, as it reads the native handle.
// m_sScheduling changes only after the new values were accepted, so a failure leaves the previous
// ones.
tResult cServiceThread::ApplyScheduling(const IKernel::tSchedulingInfo& i_sScheduling)
{
    try
    {
        const tResult oResult = vexo_util::set_scheduling(
            static_cast<vexo_util::tNativeThreadHandle>(m_oThread.native_handle()),
            ConvertSchedulingParameters(i_sScheduling));
        if (oResult.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(oResult, __FILE__, __LINE__, "SetScheduling",
                                                       "");
        }
        m_sScheduling = i_sScheduling;
    }
    catch (...)
    {
        return exception_to_result(__FILE__, __LINE__, "SetScheduling");
    }
    return ERR_NOERROR;
}

// Queries the running thread instead of returning m_sScheduling. The output is written only on
// success.
tResult cServiceThread::GetScheduling(IKernel::tSchedulingInfo& o_sScheduling) const
{
    std::lock_guard<std::mutex> oThreadLock(m_oThreadMutex);
    if (!m_oThread.joinable())
    {
        return not_joinable("GetScheduling");
    }
    try
    {
        vexo_util::tSchedulingParameters oParameters;
        // native_handle() is not a const member of std::thread, hence the cast in this const
        // method.
        const tResult oResult =
            vexo_util::get_scheduling(static_cast<vexo_util::tNativeThreadHandle>(
                                          const_cast<std::thread&>(m_oThread).native_handle()),
                                      oParameters);
        if (oResult.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(oResult, __FILE__, __LINE__, "GetScheduling",
                                                       "");
        }
        o_sScheduling = ConvertSchedulingParameters(oParameters);
    }
    catch (...)
    {
        return exception_to_result(__FILE__, __LINE__, "GetScheduling");
    }
    return ERR_NOERROR;
}

vexo_util::tSchedulingParameters
cServiceThread::ConvertSchedulingParameters(const IKernel::tSchedulingInfo& i_sScheduling)
{
    // Mapped through a table rather than cast, so the numeric values of the two enumerations need
    // not agree.
    static const std::map<tKernelClass, tUtilClass> s_mapClasses = {
        {tKernelClass::Default, tUtilClass::Default},
        {tKernelClass::Normal, tUtilClass::Normal},
        {tKernelClass::RealTime, tUtilClass::RealTime}};
    vexo_util::tSchedulingParameters oParameters(
        convert_class(s_mapClasses, i_sScheduling.eSchedulingClass),
        static_cast<tFloat64>(i_sScheduling.fPriority));
    oParameters.oAffinity.resize(s_nAffinityBits);
    for (tSize nProcessor = 0; nProcessor < s_nAffinityBits; ++nProcessor)
    {
        // Processor n is bit n % 8 of byte n / 8: processor 10 is bit 2 of byte 1, tested with the
        // mask 0x04.
        oParameters.oAffinity[nProcessor] =
            (i_sScheduling.aProcessorAffinity[nProcessor / 8] & (1u << (nProcessor % 8))) != 0;
    }
    return oParameters;
}

IKernel::tSchedulingInfo
cServiceThread::ConvertSchedulingParameters(const vexo_util::tSchedulingParameters& i_oParameters)
{
    static const std::map<tUtilClass, tKernelClass> s_mapClasses = {
        {tUtilClass::Default, tKernelClass::Default},
        {tUtilClass::Normal, tKernelClass::Normal},
        {tUtilClass::RealTime, tKernelClass::RealTime}};
    IKernel::tSchedulingInfo sScheduling(convert_class(s_mapClasses, i_oParameters.eClass),
                                         static_cast<tFloat32>(i_oParameters.f64Priority), nullptr,
                                         0);
    // An empty list leaves the mask as the constructor above set it. Otherwise the mask is cleared
    // first, because the loop only sets bits.
    if (!i_oParameters.oAffinity.empty())
    {
        std::fill(std::begin(sScheduling.aProcessorAffinity),
                  std::end(sScheduling.aProcessorAffinity), tUInt8(0));
        // Processors beyond the mask are dropped, and bits past a shorter list stay 0. Four flags
        // with processors 1 and 3 set give 0x0A in byte 0.
        const tSize nEnd = std::min(i_oParameters.oAffinity.size(), s_nAffinityBits);
        for (tSize nProcessor = 0; nProcessor < nEnd; ++nProcessor)
        {
            if (i_oParameters.oAffinity[nProcessor])
            {
                sScheduling.aProcessorAffinity[nProcessor / 8] |=
                    static_cast<tUInt8>(1u << (nProcessor % 8));
            }
        }
    }
    return sScheduling;
}

} // namespace ant
} // namespace services
} // namespace vexo
