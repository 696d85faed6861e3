/*
 * Warns when a queue grows past a threshold, at most once per period, and logs once when it has
 * emptied again. The queue calls Observe after each publish and the consumer reports sizes too, so
 * Observe decides without the mutex and leaves the locked recheck to Warn and ReportDrained.
 * Configure changes the threshold and clock that Observe reads unlocked, so call it before other
 * threads use the watch.
 */
#include <vexoipcsdk/ipc_sample_sink/backlog_watch.h>

#include <vexo_util/core/result.h>
#include <vexo_util/std/log.h>

#include <limits>
#include <utility>

namespace vexo
{
namespace ipc
{
namespace ant
{
namespace detail
{

constexpr tSize cBacklogWatch::s_nDefaultThreshold;
constexpr std::chrono::seconds cBacklogWatch::s_tmDefaultPeriod;

namespace
{

std::chrono::nanoseconds steady_now()
{
    return std::chrono::steady_clock::now().time_since_epoch();
}

} // namespace

cBacklogWatch::cBacklogWatch()
    : m_fnClock(steady_now), m_nNextWarning(std::numeric_limits<tInt64>::min())
{
}

tVoid cBacklogWatch::Configure(tSize nThreshold, std::chrono::nanoseconds tmPeriod, tClock fnClock)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    m_nThreshold = nThreshold;
    m_tmPeriod = tmPeriod;
    m_fnClock = fnClock ? std::move(fnClock) : tClock(steady_now);
    // The lowest value lets the first crossing warn at any clock reading.
    m_nNextWarning.store(std::numeric_limits<tInt64>::min(), std::memory_order_relaxed);
}

tVoid cBacklogWatch::SetReporter(
    const std::string& strName,
    const dava::ant::object_ptr<base::elasto::IErrorHandling::IErrorHandler>& pHandler)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    m_strName = strName;
    m_pHandler = pHandler;
}

tVoid cBacklogWatch::Observe(tSize nSize)
{
    // With a threshold of 100, size 101 may warn and size 0 may report the drain; 1 to 100 does
    // nothing.
    if (nSize > m_nThreshold)
    {
        if (m_fnClock().count() >= m_nNextWarning.load(std::memory_order_relaxed))
        {
            Warn(nSize);
        }
    }
    else if (nSize == 0 && m_bWarned.load(std::memory_order_relaxed))
    {
        ReportDrained();
    }
}

tVoid cBacklogWatch::Warn(tSize nSize)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    // Another thread may have warned since the look without the lock.
    const tInt64 nNow = m_fnClock().count();
    if (nNow < m_nNextWarning.load(std::memory_order_relaxed))
    {
        return;
    }
    // Spent even without a handler. A warning at 5 s with a 10 s period silences the watch until
    // 15 s, even if the queue drains and refills meanwhile.
    m_nNextWarning.store(nNow + m_tmPeriod.count(), std::memory_order_relaxed);
    m_bWarned.store(true, std::memory_order_relaxed);
    if (m_pHandler)
    {
        const std::string strText = "The transmit queue holds " + std::to_string(nSize) +
                                    " items, more than " + std::to_string(m_nThreshold) +
                                    ": a client does not keep up; no item is dropped.";
        // Runs under m_oMutex, so the handler must not call back into a method that locks it.
        m_pHandler->Handle(tResult(ERR_OUT_OF_SYNC, strText.c_str(), __LINE__, __FILE__, __func__));
    }
}

tVoid cBacklogWatch::ReportDrained()
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    // The exchange lets just one of several callers log, and clears the flag even without a
    // handler.
    if (!m_bWarned.exchange(false, std::memory_order_relaxed) || !m_pHandler)
    {
        return;
    }
    const std::string strText = m_strName + ": the transmit queue has drained.";
    vexo_util::log::add_entry(vexo_util::log::Info, strText.c_str(), VEXO_UTIL_LOG_SOURCE);
}

cWatchedQueue::cWatchedQueue(cBacklogWatch& oWatch) : m_oWatch(oWatch) {}

cWatchedQueue::~cWatchedQueue() = default;

tVoid cWatchedQueue::AfterPublish()
{
    m_oWatch.Observe(GetSize());
}

} // namespace detail
} // namespace ant
} // namespace ipc
} // namespace vexo
