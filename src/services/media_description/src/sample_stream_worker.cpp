/*
 * Hands stream items from the callers of EnqueueInput to one worker thread, which passes them to a
 * callback one at a time. EnqueueInput counts and pushes, ProcessQueue pops and calls back, and
 * the destructor joins the thread before it empties the queue. m_oMutex guards the running flag
 * and the worker's sleep, while the counters are atomic.
 */
#include <vexomediadescriptionservice/sample_stream_worker.h>

#include <vexo_util/std/log.h>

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

constexpr const tChar* s_strThreadFailure = "Unable to create media description signal provider queue thread.";

} // namespace

cSampleStreamWorker::cSampleStreamWorker(tCallback fnCallback, const vexo_util::cString& strStreamName)
    : m_oQueue(0, true), m_bRunning(true), m_fnCallback(std::move(fnCallback)), m_strStreamName(strStreamName)
{
    try
    {
        m_oThread = std::thread(&cSampleStreamWorker::ProcessQueue, this);
    }
    catch (const std::system_error&)
    {
    }
    if (!m_oThread.joinable())
    {
        throw tResult(ERR_UNEXPECTED, s_strThreadFailure, __LINE__, __FILE__, "cSampleStreamWorker");
    }
}

// Must not run on the worker thread, since a thread cannot join itself. Items still waiting are
// discarded without a callback.
cSampleStreamWorker::~cSampleStreamWorker()
{
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_bRunning = false;
        m_oWakeUp.notify_one();
    }
    m_oThread.join();
    tInput oDropped;
    while (m_oQueue.Pop(&oDropped) == ERR_NOERROR)
    {
        oDropped = tInput();
    }
}

tVoid cSampleStreamWorker::EnqueueInput(const streaming::ant::IStreamItem& oItem)
{
    const tInt64 nQueued = m_nDepth.load(std::memory_order_relaxed);
    // The limit applies to samples only, so other items are queued at any depth and the queue can
    // grow past s_nQueueLimit.
    if (nQueued >= s_nQueueLimit && oItem.GetType() == streaming::ant::IStreamItem::Sample)
    {
        if (m_nDropped.fetch_add(1, std::memory_order_relaxed) == 0)
        {
            vexo_util::log::add_entry(
                vexo_util::log::Warning,
                vexo_util::cString::Format("Signal provider for %s drops samples: %d items are waiting.",
                                           m_strStreamName.GetPtr(), static_cast<tInt32>(s_nQueueLimit))
                    .GetPtr(),
                "media_description_service");
        }
        return;
    }
    // Counted before the push, so the worker never counts an item down
    // that was not counted up.
    const tInt64 nDepth = m_nDepth.fetch_add(1, std::memory_order_acq_rel) + 1;
    tInput oInput(oItem);
    if (m_oQueue.PushFilled([&oInput](tInput& oNode) { oNode = std::move(oInput); }) != ERR_NOERROR)
    {
        m_nDepth.fetch_sub(1, std::memory_order_relaxed);
        return;
    }
    tInt64 nPeak = m_nPeakDepth.load(std::memory_order_relaxed);
    // A failed exchange reloads nPeak: with a depth of 5 over a peak of 3, another thread storing
    // 7 ends the loop.
    while (nDepth > nPeak && !m_nPeakDepth.compare_exchange_weak(nPeak, nDepth, std::memory_order_relaxed))
    {
    }
    // Taken and released so the wake-up cannot fall between the thread's
    // test of the queue and its sleep.
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
    }
    m_oWakeUp.notify_one();
}

tVoid cSampleStreamWorker::ProcessQueue()
{
    std::unique_lock<std::mutex> oLock(m_oMutex);
    for (;;)
    {
        tInput oItem;
        // The test itself takes the item, so waking with m_bRunning set means that oItem is
        // filled. Once the flag is false nothing more is popped.
        m_oWakeUp.wait(oLock, [&] { return !m_bRunning || m_oQueue.Pop(&oItem) == ERR_NOERROR; });
        if (!m_bRunning)
        {
            return;
        }
        // Busy is set before the count goes down, so an item in hand is never missing from both.
        m_bBusy.store(true, std::memory_order_release);
        m_nDepth.fetch_sub(1, std::memory_order_acq_rel);
        oLock.unlock();
        // Called without the mutex, so EnqueueInput need not wait for the callback. An exception
        // must not leave it, as that would end the process.
        m_fnCallback(oItem);
        // The sample goes before the next wait, not with the next item.
        oItem = tInput();
        m_bBusy.store(false, std::memory_order_release);
        oLock.lock();
    }
}

} // namespace ant
} // namespace services
} // namespace vexo
