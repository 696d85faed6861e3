/*
 * Spreads sets of samples, each closed by its trigger, over several branches so that one set is
 * forwarded by one branch only. ProcessInput stamps each sample with the current stream type and
 * queues the set under oMutex. The branch runners made in Init call Forward, which takes one set
 * out under the same mutex and forwards it without the lock. Sets taken by different branches can
 * overlap in time, so no order holds between them. Start opens the queue and Stop closes it. The
 * branch callbacks share ownership of the state with the filter, so it can outlive the filter.
 */
#include <vexostockcoreobjects/queue_item.h>
#include <vexostockcoreobjects/stock_filter_reader.h>
#include <vexostockcoreobjects/thread_dispatcher.h>

#include <vexostreaming3/samplewriter_flash.h>

#include <vexo_dava/exceptions.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

using vexo::stock_core_objects::tQueueItem;

namespace
{

constexpr const tChar* s_strFile = "src/plugins/stock_core_objects/thread_dispatcher";
constexpr std::chrono::milliseconds s_tmBranchWait(100);

typedef vexo::dava::ant::object_ptr<const vexo::streaming::ant::IStreamType> tType;

} // namespace

struct cThreadDispatcher::tDispatch
{
    std::mutex oMutex;
    // Shared by delayed triggers, which wait for a ready branch, and the destructor, which waits
    // for two counts to reach zero. It needs notify_all, as notify_one could wake a waiter whose
    // condition does not hold yet.
    std::condition_variable oThreadReady;
    /// Branches waiting for work.
    std::uint64_t nReady = 0;
    std::deque<tQueueItem> lstQueue;
    std::condition_variable oQueueFilled;
    bool bRunning = false;
    /// "delay_trigger_until_thread_ready" as it was at Start.
    bool bDelay = false;
    /// Delayed input triggers waiting now.
    tUInt32 nDelayed = 0;
    /// Written by AcceptType while ProcessInput holds the mutex.
    tType pCurrentType;
    /// Branches forwarding a set now.
    tUInt32 nForwarding = 0;
    /// The filter goes: nothing is forwarded any more.
    bool bClosed = false;

    // Forwards one set at most. Without work it returns after about 100 ms, so the runner gets
    // control back regularly. pLastType belongs to the calling branch and carries over to its next
    // call.
    tVoid Forward(vexo::streaming::flash::ISampleWriter& oWriter, tType& pLastType)
    {
        std::vector<tQueueItem> vecSet;
        {
            std::unique_lock<std::mutex> oLock(oMutex);
            // Counted before the wait, which releases the mutex: ProcessInput can then see this
            // branch as ready and end its delay.
            ++nReady;
            if (bDelay)
            {
                oThreadReady.notify_all();
            }
            const bool bFilled = oQueueFilled.wait_for(
                oLock, s_tmBranchWait, [&] { return !bClosed && !lstQueue.empty(); });
            --nReady;
            if (!bFilled)
            {
                return;
            }
            // Raised in the same lock hold that takes the set, so the destructor cannot see zero
            // between taking and forwarding it.
            ++nForwarding;
            // One set: up to and with its trigger.
            while (!lstQueue.empty())
            {
                vecSet.push_back(std::move(lstQueue.front()));
                lstQueue.pop_front();
                // With S1 S2 T1 S3 T2 queued, this branch takes S1 S2 T1 and the next one starts
                // at S3.
                if (vecSet.back().nKind == tQueueItem::Trigger)
                {
                    break;
                }
            }
        }
        for (const tQueueItem& sItem : vecSet)
        {
            // A branch does not see the sets of the others, so it compares types itself, by
            // pointer. If set 1 has type A and goes here, set 2 has type B and goes elsewhere, and
            // set 3 has type B and comes here, then ChangeType(B) precedes the samples of set 3.
            if (sItem.pType && sItem.pType.Get() != pLastType.Get())
            {
                oWriter.ChangeType(sItem.pType);
                pLastType = sItem.pType;
            }
            if (sItem.nKind != tQueueItem::StreamType)
            {
                vexo::stock_core_objects::forward_item(oWriter, sItem);
            }
        }
        {
            const std::lock_guard<std::mutex> oLock(oMutex);
            --nForwarding;
        }
        oThreadReady.notify_all();
    }

    /// Empties the queue and closes or opens; releases every waiter.
    tVoid Switch(bool bOpen, bool bDelayed)
    {
        {
            const std::lock_guard<std::mutex> oLock(oMutex);
            // Sets still queued are dropped, not forwarded. pCurrentType is kept, so samples after
            // a restart carry the last type until a new one is accepted.
            lstQueue.clear();
            bRunning = bOpen;
            bDelay = bDelayed;
        }
        oQueueFilled.notify_all();
        oThreadReady.notify_all();
    }
};

cThreadDispatcher::cThreadDispatcher() : m_pDispatch(std::make_shared<tDispatch>())
{
    SetDescription("This filter dispatches/distributes processing of sets of input "
                   "samples/triggers to multiple threads. All samples corresponding to a trigger "
                   "will be forwarded to exactly one thread only.");
    SetHelpLink("$(VEXO_DIR)/doc/vexo_html/"
                "page_stock_core_objects_plugin.html#section_thread_dispatcher");
    SetEditor("Create Output and Runner Pins", "thread_mapper_create_pins.qml");
    m_nThreadCount.SetDescription(
        "The number of threads that should process the input. Adjust this and then select "
        "'Create Output and Runner Pins' from the context menu in the Configuration Editor.");
    RegisterPropertyVariable("thread_count", m_nThreadCount);
    m_bDelayTrigger.SetDescription(
        "If activated the input trigger will be delayed until at least one processing thread is "
        "ready. Otherwise the trigger call returns immediately after all data has been put into "
        "the internal queue.");
    RegisterPropertyVariable("delay_trigger_until_thread_ready", m_bDelayTrigger);
    CreateInputPin<vexo::stock_core_objects::tStockFilterReader>("input", true, false);
    SetDescription("input", "The input that should be distributed over all threads.");
}

cThreadDispatcher::~cThreadDispatcher()
{
    // A delayed trigger must leave before the filter goes.
    m_pDispatch->Switch(false, false);
    {
        // No delayed trigger waits and no branch forwards into pins that
        // are taken down.
        std::unique_lock<std::mutex> oLock(m_pDispatch->oMutex);
        // Set in the same lock hold as the check below, so no branch can begin a set once both
        // counts are zero. Nothing resets it.
        m_pDispatch->bClosed = true;
        m_pDispatch->oThreadReady.wait(
            oLock, [&] { return m_pDispatch->nDelayed == 0 && m_pDispatch->nForwarding == 0; });
    }
    EndProcessing();
    SetState(tFilterState::State_Shutdown);
    m_pDispatch->Switch(false, false);
}

tResult cThreadDispatcher::Init(tInitStage eStage)
{
    const tResult oResult = cBranchedFilter::Init(eStage);
    if (oResult.IsFailed())
    {
        return vexo::dava::kiwi::detail::annotate_result(oResult, s_strFile, __LINE__, "Init", "");
    }
    if (eStage != tInitStage::StageNormal)
    {
        return ERR_NOERROR;
    }
    const tUInt32 nCount = m_nThreadCount;
    // Without a branch nobody would take sets out of the queue.
    if (nCount == 0)
    {
        return tResult(ERR_INVALID_ARG,
                       "Invalid thread count 0. The thread dispatcher requires at least one "
                       "thread.",
                       __LINE__, s_strFile, "Init");
    }
    const std::shared_ptr<tDispatch> pDispatch = m_pDispatch;
    MakeBranches(nCount,
                 [pDispatch](const std::shared_ptr<vexo::streaming::flash::cSampleWriter>& pWriter)
                 {
                     // One type memory per branch, shared by all copies of its callback. It starts
                     // empty, so the first item with a type leads to a ChangeType call.
                     auto pLastType = std::make_shared<tType>();
                     return [pDispatch, pWriter, pLastType](tNanoSeconds)
                     {
                         pDispatch->Forward(*pWriter, *pLastType);
                         return tResult(ERR_NOERROR);
                     };
                 });
    return ERR_NOERROR;
}

tResult cThreadDispatcher::Start()
{
    const tResult oResult = cBranchedFilter::Start();
    if (oResult.IsFailed())
    {
        return vexo::dava::kiwi::detail::annotate_result(oResult, s_strFile, __LINE__, "Start",
                                                         "");
    }
    const tBool bDelay = m_bDelayTrigger;
    // Opens the queue only after the base class has started; on failure above, the queue is left
    // as it was.
    m_pDispatch->Switch(true, bDelay);
    return ERR_NOERROR;
}

tResult cThreadDispatcher::Stop()
{
    // Closes the queue before the base class stops, so a trigger held in its delay is already
    // released with ERR_INVALID_STATE.
    m_pDispatch->Switch(false, false);
    return cBranchedFilter::Stop();
}

tResult cThreadDispatcher::AcceptType(ISampleReader*,
                                      const vexo::dava::ant::iobject_ptr<const IStreamType>& pType)
{
    // Must not lock oMutex: the calling thread already holds it in ProcessInput, and std::mutex is
    // not recursive.
    m_pDispatch->pCurrentType = pType;
    return ERR_NOERROR;
}

tResult cThreadDispatcher::ProcessInput(tNanoSeconds tmTime, ISampleReader* pReader)
{
    tDispatch& oDispatch = *m_pDispatch;
    {
        std::unique_lock<std::mutex> oLock(oDispatch.oMutex);
        if (oDispatch.bDelay)
        {
            ++oDispatch.nDelayed;
            // The wait releases the mutex, which lets a branch enter Forward and raise nReady. A
            // closing queue ends the delay too.
            oDispatch.oThreadReady.wait(
                oLock, [&] { return oDispatch.nReady != 0 || !oDispatch.bRunning; });
            --oDispatch.nDelayed;
            if (oDispatch.nDelayed == 0)
            {
                oDispatch.oThreadReady.notify_all();
            }
        }
        // Checked after the delay, since Stop may have come during it. The samples are then left
        // unread in the reader.
        if (!oDispatch.bRunning)
        {
            return tResult(ERR_INVALID_STATE, "received data while dispatcher is stopped",
                           __LINE__, s_strFile, "ProcessInput");
        }
        vexo::dava::ant::object_ptr<const ISample> pSample;
        while (pReader->GetNextSample(pSample).IsOk())
        {
            tQueueItem sItem = vexo::stock_core_objects::sample_item(pSample);
            sItem.pType = oDispatch.pCurrentType;
            oDispatch.lstQueue.push_back(std::move(sItem));
        }
        // Pushed even when there were no samples, because Forward recognises the end of a set by
        // it. Samples and trigger go in under one lock hold, so no branch can take half a set.
        oDispatch.lstQueue.push_back(vexo::stock_core_objects::trigger_item(tmTime));
    }
    // One set needs one branch. If none is waiting, nothing is lost: the next Forward call finds
    // the queue filled and does not wait.
    oDispatch.oQueueFilled.notify_one();
    return ERR_NOERROR;
}
