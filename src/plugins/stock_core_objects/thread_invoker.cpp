/*
 * Decouples the input from the processing by a queue: the input's thread pushes types, samples and
 * triggers in their order of arrival and returns without waiting, and the runner "process" pops
 * and forwards them in its own thread. ProcessInput sends a wake-up after the trigger, which ends
 * the runner's wait of at most 100 ms. The queue state is shared with the runner's callback and
 * holds the writer, so both stay alive as long as the runner keeps the callback.
 */
#include <vexostockcoreobjects/queue_item.h>
#include <vexostockcoreobjects/stock_filter_reader.h>
#include <vexostockcoreobjects/thread_invoker.h>

#include <vexostreaming3/samplewriter_flash.h>

#include <vexo_util/core/lock_free_queue.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

using vexo::stock_core_objects::tQueueItem;

namespace
{

constexpr std::chrono::milliseconds s_tmProcessWait(100);

} // namespace

struct cThreadInvoker::tQueue
{
    std::shared_ptr<vexo::streaming::flash::cSampleWriter> pWriter;
    std::condition_variable oWake;
    std::mutex oMutex;
    /// Counts the wake-ups sent, under oMutex.
    std::uint64_t nWakeUps = 0;
    vexo_util::lock_free_queue<tQueueItem> oItems{0, true};
    /// One popper at a time, should several runners call "process".
    std::mutex oPopMutex;
    /// Set under oPopMutex when the filter goes: nothing is forwarded since.
    bool bClosed = false;

    /// Forwards everything queued so far; whether anything was.
    bool ProcessQueue()
    {
        // Held during the whole run, not just per Pop: this keeps the order of items when several
        // runners call, and makes Drop wait until forwarding has ended.
        const std::lock_guard<std::mutex> oPop(oPopMutex);
        bool bForwarded = false;
        tQueueItem sItem;
        while (!bClosed && oItems.Pop(&sItem) == ERR_NOERROR)
        {
            bForwarded = true;
            vexo::stock_core_objects::forward_item(*pWriter, sItem);
            // Lets go of the forwarded sample now instead of holding it until the next Pop
            // overwrites the item.
            sItem = tQueueItem();
        }
        return bForwarded;
    }

    /// Forwards what comes within 100 ms, returning after the first items.
    tVoid Process()
    {
        // A fixed point in time, so wake-ups that bring no items for this caller do not prolong
        // the 100 ms.
        const auto tmDeadline = std::chrono::steady_clock::now() + s_tmProcessWait;
        std::uint64_t nSeen;
        {
            const std::lock_guard<std::mutex> oLock(oMutex);
            // Read before the queue is looked at. If nSeen is 4, the queue is found empty and the
            // input then pushes and counts to 5, the wait below ends at once since 5 differs from
            // 4. Read after the look, that wake-up would be missed.
            nSeen = nWakeUps;
        }
        for (;;)
        {
            if (ProcessQueue())
            {
                return;
            }
            std::unique_lock<std::mutex> oLock(oMutex);
            // A wake-up counted after nSeen means items pushed since.
            if (!oWake.wait_until(oLock, tmDeadline, [&] { return nWakeUps != nSeen; }))
            {
                // Forwarding runs without oMutex, or WakeUp would block the input's thread
                // meanwhile. This last look also finds items pushed without a wake-up, such as a
                // type from AcceptType.
                oLock.unlock();
                ProcessQueue();
                return;
            }
            nSeen = nWakeUps;
        }
    }

    tVoid Push(const tQueueItem& sItem) { oItems.Push(sItem); }

    /// Closes and empties the queue without forwarding; waits for a
    /// forwarding run.
    tVoid Drop()
    {
        const std::lock_guard<std::mutex> oPop(oPopMutex);
        bClosed = true;
        tQueueItem sItem;
        while (oItems.Pop(&sItem) == ERR_NOERROR)
        {
            sItem = tQueueItem();
        }
    }

    tVoid WakeUp()
    {
        {
            const std::lock_guard<std::mutex> oLock(oMutex);
            // Changed under the mutex so that it cannot slip in between a waiter's check of the
            // count and its going to sleep.
            ++nWakeUps;
        }
        oWake.notify_one();
    }
};

cThreadInvoker::cThreadInvoker() : m_pQueue(std::make_shared<tQueue>())
{
    SetDescription("This filter forwards/processes triggers asynchronously. When a data in trigger "
                   "is recieved on its input, the processing thread is woken and starts "
                   "forwarding samples and the trigger.");
    SetHelpLink("$(VEXO_DIR)/doc/vexo_html/"
                "page_stock_core_objects_plugin.html#section_thread_invoker");
    const std::shared_ptr<tQueue> pQueue = m_pQueue;
    CreateRunner(
        "process",
        [pQueue](tNanoSeconds)
        {
            pQueue->Process();
            return tResult(ERR_NOERROR);
        },
        cThreadTriggerHint(true), false);
    SetDescription("process",
                   "This should be connected to the active runner that will perform the "
                   "processing.");
    CreateInputPin<vexo::stock_core_objects::tStockFilterReader>("input", true, false);
    SetDescription("input", "The input that should be processed asynchronously by the thread.");
    auto pWriter = CreateWriter<vexo::streaming::flash::cSampleWriter>(
        "output", vexo::filter::flash::cStreamTypeHelper(nullptr));
    CreateOutputPin(std::shared_ptr<ISampleWriter>(pWriter));
    // ProcessQueue uses the writer without a null check, so it must be set before the first item
    // is forwarded.
    m_pQueue->pWriter = pWriter;
    SetDescription("output", "The output to which the samples and triggers are forwarded by the "
                             "woken processing thread.");
}

cThreadInvoker::~cThreadInvoker()
{
    // The queue may outlive the filter in its runner: no forwarding into
    // pins that are taken down, its items go now.
    m_pQueue->Drop();
    EndProcessing();
    SetState(tFilterState::State_Shutdown);
    // Releases items that were pushed after the first Drop; Push itself does not look at bClosed.
    m_pQueue->Drop();
}

tResult cThreadInvoker::AcceptType(ISampleReader*,
                                   const vexo::dava::ant::iobject_ptr<const IStreamType>& pType)
{
    // Queued among the samples, so the type change reaches the output at the same place in the
    // stream. No wake-up is sent; the next trigger brings one.
    m_pQueue->Push(vexo::stock_core_objects::type_item(pType));
    return ERR_NOERROR;
}

tResult cThreadInvoker::ProcessInput(tNanoSeconds tmTime, ISampleReader* pReader)
{
    vexo::dava::ant::object_ptr<const ISample> pSample;
    while (pReader->GetNextSample(pSample).IsOk())
    {
        m_pQueue->Push(vexo::stock_core_objects::sample_item(pSample));
    }
    m_pQueue->Push(vexo::stock_core_objects::trigger_item(tmTime));
    m_pQueue->WakeUp();
    return ERR_NOERROR;
}
