/*
 * Hands the same batch of items to every branch and holds the input's trigger until all have
 * forwarded it or the filter stops. ProcessInput fills vecItems, publishes it by raising
 * nBatchCounter and setting bOpen, and waits; the branch runners made in Init call Forward, which
 * reads the items in parallel without a lock. That is sound only because vecItems changes solely
 * while bOpen is false and nForwarding is 0. Release, used by Stop and the destructor, frees a
 * waiting trigger early.
 */
#include <vexostockcoreobjects/stock_filter_reader.h>
#include <vexostockcoreobjects/thread_mapper.h>

#include <vexostreaming3/samplewriter_flash.h>

#include <vexo_dava/exceptions.h>
#include <vexo_util/core/string.h>

#include <chrono>

namespace
{

constexpr const tChar* s_strFile = "src/plugins/stock_core_objects/thread_mapper";
constexpr std::chrono::milliseconds s_tmBranchWait(100);
constexpr std::chrono::milliseconds s_tmStopPoll(10);

} // namespace

struct cThreadMapper::tBatch
{
    /// Written by the input's thread only while closed and not forwarded.
    std::vector<vexo::stock_core_objects::tQueueItem> vecItems;
    // Guards the counters and flags. vecItems is read and written without it, under the rule given
    // above.
    std::mutex oMutex;
    std::condition_variable oNewBatch;
    std::uint64_t nBatchCounter = 0;
    /// Signals finished branches, forwarding ends and the waiter leaving.
    std::condition_variable oBatchDone;
    std::uint64_t nDone = 0;
    bool bStop = false;
    // True while ProcessInput waits for the branches; Release does not return before it is false.
    bool bWaiting = false;
    /// The batch of nBatchCounter may still be forwarded.
    bool bOpen = false;
    /// Branches reading vecItems now.
    tUInt32 nForwarding = 0;
    tUInt32 nBranches = 0;
    /// The filter goes: nothing is published or forwarded any more.
    bool bClosed = false;

    /// One call of a branch's runner.
    tVoid Forward(vexo::streaming::flash::ISampleWriter& oWriter, std::uint64_t& nBatch)
    {
        {
            std::unique_lock<std::mutex> oLock(oMutex);
            // A branch behind the counter (it missed stopped batches) takes
            // up the current one.
            if (!oNewBatch.wait_for(oLock, s_tmBranchWait,
                                    [&] { return !bClosed && bOpen && nBatch <= nBatchCounter; }))
            {
                return;
            }
            // A branch starts with number 1 while the counter is 0, so it waits for the first
            // batch. After forwarding batch 1 it holds 2 and cannot take that batch again. If it
            // missed some and holds 2 while the counter is 4, it jumps to 4 and leaves with 5.
            nBatch = nBatchCounter;
            ++nForwarding;
        }
        for (const auto& sItem : vecItems)
        {
            vexo::stock_core_objects::forward_item(oWriter, sItem);
        }
        {
            const std::lock_guard<std::mutex> oLock(oMutex);
            --nForwarding;
            ++nBatch;
            ++nDone;
        }
        oBatchDone.notify_all();
    }
};

cThreadMapper::cThreadMapper() : m_pBatch(std::make_shared<tBatch>())
{
    SetDescription("This filter maps processing of an input onto multiple threads. The Data In "
                   "Trigger is delayed until all threads have processed the trigger.");
    SetHelpLink("$(VEXO_DIR)/doc/vexo_html/"
                "page_stock_core_objects_plugin.html#section_thread_mapper");
    SetEditor("Create Output and Runner Pins", "thread_mapper_create_pins.qml");
    m_nThreadCount.SetDescription(
        "The number of threads that should process the input. Adjust this and then select "
        "'Create Output and Runner Pins' from the context menu in the Configuration Editor.");
    RegisterPropertyVariable("thread_count", m_nThreadCount);
    CreateInputPin<vexo::stock_core_objects::tStockFilterReader>("input", true, false);
    SetDescription("input", "The input that should be processed by all threads.");
}

cThreadMapper::~cThreadMapper()
{
    Release();
    {
        // No branch forwards into pins that are taken down.
        std::unique_lock<std::mutex> oLock(m_pBatch->oMutex);
        // With bClosed set no branch can start to forward, so once the count is zero it stays
        // there.
        m_pBatch->bClosed = true;
        m_pBatch->oBatchDone.wait(oLock, [&] { return m_pBatch->nForwarding == 0; });
    }
    EndProcessing();
    SetState(tFilterState::State_Shutdown);
}

tResult cThreadMapper::Init(tInitStage eStage)
{
    const tResult oResult = cBranchedFilter::Init(eStage);
    if (oResult.IsFailed())
    {
        return vexo::dava::kiwi::detail::annotate_result(oResult, s_strFile, __LINE__, "Init", "");
    }
    if (eStage != tInitStage::StageFirst)
    {
        return ERR_NOERROR;
    }
    const std::shared_ptr<tBatch> pBatch = m_pBatch;
    const tUInt32 nBranches = MakeBranches(
        m_nThreadCount,
        [pBatch](const std::shared_ptr<vexo::streaming::flash::cSampleWriter>& pWriter)
        {
            // The branch's own batch number, kept between calls of its runner.
            auto pNumber = std::make_shared<std::uint64_t>(1);
            return [pBatch, pWriter, pNumber](tNanoSeconds)
            {
                pBatch->Forward(*pWriter, *pNumber);
                return tResult(ERR_NOERROR);
            };
        });
    const std::lock_guard<std::mutex> oLock(m_pBatch->oMutex);
    // The count that MakeBranches returns, not the property, decides how many branches a trigger
    // waits for.
    m_pBatch->nBranches = nBranches;
    return ERR_NOERROR;
}

tResult cThreadMapper::Start()
{
    {
        const std::lock_guard<std::mutex> oLock(m_pBatch->oMutex);
        // Reset before the base class starts; otherwise the first trigger would not wait for its
        // branches.
        m_pBatch->bStop = false;
    }
    return cBranchedFilter::Start();
}

tResult cThreadMapper::Stop()
{
    Release();
    return cBranchedFilter::Stop();
}

tVoid cThreadMapper::Release()
{
    tBatch& oBatch = *m_pBatch;
    std::unique_lock<std::mutex> oLock(oBatch.oMutex);
    oBatch.bStop = true;
    oBatch.oBatchDone.notify_all();
    // ProcessInput notifies when it leaves; the 10 ms limit only bounds each wait before the flag
    // is looked at again.
    while (oBatch.bWaiting)
    {
        oBatch.oBatchDone.wait_for(oLock, s_tmStopPoll);
    }
}

tResult cThreadMapper::AcceptType(ISampleReader*,
                                  const vexo::dava::ant::iobject_ptr<const IStreamType>& pType)
{
    // Appended without a lock: called while ProcessInput reads its samples, the batch is closed,
    // and the type lands in front of the samples that follow it.
    m_pBatch->vecItems.push_back(vexo::stock_core_objects::type_item(pType));
    return ERR_NOERROR;
}

tResult cThreadMapper::ProcessInput(tNanoSeconds tmTime, ISampleReader* pReader)
{
    tBatch& oBatch = *m_pBatch;
    {
        // The last batch may still be read by a branch a Stop let go.
        std::unique_lock<std::mutex> oLock(oBatch.oMutex);
        // Besides protecting vecItems, this keeps a late branch from adding its ++nDone to the new
        // batch. No further branch can start, as bOpen is false between batches.
        oBatch.oBatchDone.wait(oLock, [&] { return oBatch.nForwarding == 0; });
    }
    oBatch.vecItems.clear();
    vexo::dava::ant::object_ptr<const ISample> pSample;
    while (pReader->GetNextSample(pSample).IsOk())
    {
        oBatch.vecItems.push_back(vexo::stock_core_objects::sample_item(pSample));
    }
    oBatch.vecItems.push_back(vexo::stock_core_objects::trigger_item(tmTime));
    {
        const std::lock_guard<std::mutex> oLock(oBatch.oMutex);
        if (oBatch.bClosed)
        {
            // The batch is dropped without an error and without waiting.
            return ERR_NOERROR;
        }
        // Reset together with the new number, so nDone counts branches of this batch only.
        oBatch.nDone = 0;
        ++oBatch.nBatchCounter;
        oBatch.bOpen = true;
    }
    oBatch.oNewBatch.notify_all();
    std::unique_lock<std::mutex> oLock(oBatch.oMutex);
    oBatch.bWaiting = true;
    // Each branch counts once per batch: with three branches the trigger leaves at nDone 3. If
    // Release ran just before bWaiting was set, bStop is already true and the wait ends at once.
    oBatch.oBatchDone.wait(oLock, [&] { return oBatch.bStop || oBatch.nDone >= oBatch.nBranches; });
    // After a stop, branches that have not begun this batch must not do so any more; those already
    // reading are waited for by the next call.
    oBatch.bOpen = false;
    oBatch.bWaiting = false;
    oLock.unlock();
    oBatch.oBatchDone.notify_all();
    return ERR_NOERROR;
}
