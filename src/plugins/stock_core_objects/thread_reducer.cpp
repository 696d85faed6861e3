/*
 * Joins many inputs into one trigger: each input pin marks its number in a shared set, and the
 * runner "process" sends a trigger on the output once the set holds every input, then starts a new
 * round. Only the fact that an input triggered is kept, not its samples or time. The join state is
 * shared with the callbacks of the pins and the runner, so it can outlive the filter.
 */
#include <vexostockcoreobjects/thread_reducer.h>

#include <vexostreaming3/null_reader.h>
#include <vexostreaming3/samplewriter_flash.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <unordered_set>

namespace
{

constexpr std::chrono::milliseconds s_tmProcessWait(100);

} // namespace

struct cThreadReducer::tJoin
{
    std::mutex oMutex;
    std::condition_variable oTriggered;
    // A set, so repeated triggers of one input count once. With three inputs, marks 0, 0, 2 give
    // size 2 and nothing is sent; mark 1 makes it 3 and completes the round.
    std::unordered_set<std::uint64_t> setTriggered;
    /// Written only while inputs are requested, before any trigger.
    std::uint64_t nInputs = 0;
    std::shared_ptr<vexo::streaming::flash::cSampleWriter> pWriter;

    tVoid Mark(std::uint64_t nInput)
    {
        {
            const std::lock_guard<std::mutex> oLock(oMutex);
            setTriggered.insert(nInput);
        }
        // Sent for each mark, complete or not; the waiter checks the size. Marks stay in the set
        // if nobody waits, so a later Process call finds them.
        oTriggered.notify_one();
    }

    tVoid Process()
    {
        {
            std::unique_lock<std::mutex> oLock(oMutex);
            if (!oTriggered.wait_for(oLock, s_tmProcessWait,
                                     [&] { return setTriggered.size() == nInputs; }))
            {
                return;
            }
            // Cleared in the same lock hold as the check, so a mark for the next round cannot be
            // lost in between.
            setTriggered.clear();
        }
        // Sent without the mutex, so inputs can already mark the next round while the output is
        // processed.
        pWriter->ManualTrigger(tNanoSeconds(-1));
    }
};

cThreadReducer::cThreadReducer() : m_pJoin(std::make_shared<tJoin>())
{
    SetDescription("This filter triggers when all inputs have triggered at least once. The "
                   "trigger is then sent and processed by the connected active runner.");
    SetHelpLink("$(VEXO_DIR)/doc/vexo_html/"
                "page_stock_core_objects_plugin.html#section_thread_reducer");
    const std::shared_ptr<tJoin> pJoin = m_pJoin;
    CreateRunner(
        "process",
        [pJoin](tNanoSeconds)
        {
            pJoin->Process();
            return tResult(ERR_NOERROR);
        },
        cThreadTriggerHint(true), false);
    SetDescription("process", "This should be connected to the active runner that will perform "
                              "the processing once all inputs sent a trigger.");
    auto pWriter = CreateWriter<vexo::streaming::flash::cSampleWriter>(
        "trigger", vexo::filter::flash::cStreamTypeHelper(nullptr));
    CreateOutputPin(std::shared_ptr<ISampleWriter>(pWriter));
    m_pJoin->pWriter = pWriter;
    SetDescription("trigger", "A trigger will be sent on this pin once all inputs have triggered "
                              "once.");
}

cThreadReducer::~cThreadReducer()
{
    EndProcessing();
    SetState(tFilterState::State_Shutdown);
}

tResult cThreadReducer::RequestDynamicInputPin(
    const tChar* strName, const vexo::dava::ant::iobject_ptr<const IStreamType>& pType)
{
    const std::shared_ptr<tJoin> pJoin = m_pJoin;
    // Inputs are numbered 0, 1, 2 in the order of their requests; the callback below keeps its own
    // copy of the number.
    const std::uint64_t nInput = m_pJoin->nInputs;
    CreateInputPinWithCallback<vexo::streaming::kiwi::cNullReader>(
        strName, vexo::filter::flash::cStreamTypeHelper(pType),
        [pJoin, nInput](tNanoSeconds)
        {
            pJoin->Mark(nInput);
            return tResult(ERR_NOERROR);
        },
        false);
    const std::lock_guard<std::mutex> oLock(m_pJoin->oMutex);
    // Counted only after the pin was created, so an exception there does not leave the join
    // waiting for an input that does not exist.
    ++m_pJoin->nInputs;
    return ERR_NOERROR;
}
