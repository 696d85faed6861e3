// The thread filters under load: 2 and 4 branches driven by test threads
// while an upstream thread keeps triggering, the filter stopped and
// restarted meanwhile and finally destroyed while a trigger waits; and the
// substream reducer's type callback racing its AcceptType.
#include <vexostockcoreobjects/substream_reducer.h>
#include <vexostockcoreobjects/thread_dispatcher.h>
#include <vexostockcoreobjects/thread_invoker.h>
#include <vexostockcoreobjects/thread_mapper.h>

#include "support/branch_loop.h"
#include "support/filter_rig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace stock_test;
using vexo_filtersdk_test::find_runner;

template <typename T>
void set_property(T& oFilter, const char* strName, tUInt32 nValue)
{
    ASSERT_EQ(code(vexo::base::ant::set_property<tUInt32>(oFilter, strName, nValue)), 0);
}

// The outputs are locked one after another, so the sum is no snapshot. The counts only grow, so it
// never exceeds the true total at the time of return.
int total_triggers(const std::vector<cDownstream*>& vecOut)
{
    int nTriggers = 0;
    for (cDownstream* pOut : vecOut)
    {
        std::lock_guard<std::mutex> oLock(pOut->m_oReadMutex);
        nTriggers += pOut->m_nTriggers;
    }
    return nTriggers;
}

/// The rig of FILTER with @p nBranches branches "output_%d"/"processor_%d".
template <typename FILTER>
struct tBranchedRig
{
    // The count is set before the rise because the rise creates the pins, and AddOutput() looks up
    // "output_0" and its successors right after it.
    explicit tBranchedRig(tUInt32 nBranches)
        : oRig([nBranches](FILTER& oFilter) { set_property(oFilter, "thread_count", nBranches); })
    {
        for (tUInt32 nIndex = 0; nIndex < nBranches; ++nIndex)
        {
            vecOut.push_back(&oRig.AddOutput(("output_" + std::to_string(nIndex)).c_str()));
        }
    }

    // Kept apart from the constructor so that the filter can be started before the loops begin to
    // drive its processors.
    void StartBranches()
    {
        for (std::size_t nIndex = 0; nIndex < vecOut.size(); ++nIndex)
        {
            vecBranches.push_back(std::make_unique<cBranchLoop>(
                find_runner(*oRig.m_pFilter, ("processor_" + std::to_string(nIndex)).c_str())));
        }
    }

    // Declaration order matters: oIn is initialized from oRig, and vecBranches, being last, is
    // destroyed first, so the loops end before the filter. The references and pointers to the
    // rig's elements stay valid because its deques only grow at the end.
    cRig<FILTER, FILTER> oRig;
    cUpstream& oIn = oRig.ConnectInput("input");
    std::vector<cDownstream*> vecOut;
    std::vector<std::unique_ptr<cBranchLoop>> vecBranches;
};

/// Sends until stopped on its own thread, counting its triggers.
class cFeeder
{
public:
    explicit cFeeder(cUpstream& oIn)
        : m_oThread(
              [this, &oIn]
              {
                  // The count rises after Send() has returned, so a trigger held by the filter is
                  // not counted. WaitForMore() relies on this to tell progress from a blocked
                  // feeder.
                  for (int nRound = 0; !m_bStop; ++nRound)
                  {
                      oIn.Send({{nRound, 0}, {nRound, 0}});
                      ++m_nSent;
                  }
              })
    {
    }
    ~cFeeder() { Stop(); }
    // Can be called again, as the destructor does, because a joined thread is no longer joinable.
    // The join waits for the current Send(), so whatever holds that trigger must be released
    // first.
    void Stop()
    {
        m_bStop = true;
        if (m_oThread.joinable())
        {
            m_oThread.join();
        }
    }
    /// Waits generously until @p nMore more triggers were sent.
    bool WaitForMore(int nMore)
    {
        const int nTarget = m_nSent.load() + nMore;
        const auto tmLimit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (m_nSent.load() < nTarget)
        {
            if (std::chrono::steady_clock::now() > tmLimit)
            {
                return false;
            }
            std::this_thread::yield();
        }
        return true;
    }

private:
    // Both atomics stand before the thread, since members are initialized in declaration order and
    // the thread uses them as soon as it starts.
    std::atomic<bool> m_bStop{false};
    std::atomic<int> m_nSent{0};
    std::thread m_oThread;
};

// Runs one filter through load, stop, restart and destruction while an upstream thread keeps
// sending. FILTER needs a thread_count property and the pins "input", "output_N" and
// "processor_N".
template <typename FILTER>
void load_stop_restart_destroy(tUInt32 nBranches)
{
    SCOPED_TRACE(nBranches);
    tBranchedRig<FILTER> oRig(nBranches);
    oRig.oRig.Start();
    oRig.StartBranches();
    {
        cFeeder oFeeder(oRig.oIn);
        ASSERT_TRUE(oFeeder.WaitForMore(100));
        // Stops the filter in the middle of the feeder's sends. Twenty more returned sends then
        // show that triggers come back, even with an error, while it is closed.
        ASSERT_EQ(code(oRig.oRig.m_pFilter->SetState(ant::IFilter::tFilterState::State_Ready)), 0);
        ASSERT_TRUE(oFeeder.WaitForMore(20)) << "a stopped filter holds no trigger";
        oRig.oRig.Start();
        ASSERT_TRUE(oFeeder.WaitForMore(100));
    }
    // The branches may still be draining what was queued: wait generously.
    const auto tmLimit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Sets may have been dropped at the stop, so the test asks for at least one forwarded trigger
    // and not for an exact count.
    while (total_triggers(oRig.vecOut) == 0 && std::chrono::steady_clock::now() < tmLimit)
    {
        std::this_thread::yield();
    }
    EXPECT_GT(total_triggers(oRig.vecOut), 0);
    // Without branches a trigger waits (mapper) or is only queued; the
    // filter goes meanwhile.
    oRig.vecBranches.clear();
    // Needs its own thread because the mapper holds the caller while no branch is there to take
    // the set.
    auto oSent = std::async(std::launch::async, [&] { oRig.oIn.Send({{1, 0}}); });
    // Gives the trigger time to get into the filter. The outcome is ignored: a dispatcher without
    // delay may already have returned, a mapper still waits.
    oSent.wait_for(std::chrono::milliseconds(50));
    oRig.oRig.m_pFilter.Reset();
    EXPECT_EQ(oSent.wait_for(std::chrono::seconds(30)), std::future_status::ready);
}

TEST(ThreadFiltersUnderLoad, MapperWithTwoAndFourBranches)
{
    for (tUInt32 nBranches : {2u, 4u})
    {
        load_stop_restart_destroy<cThreadMapper>(nBranches);
    }
}

TEST(ThreadFiltersUnderLoad, DispatcherWithTwoAndFourBranches)
{
    for (tUInt32 nBranches : {2u, 4u})
    {
        load_stop_restart_destroy<cThreadDispatcher>(nBranches);
    }
}

TEST(ThreadFiltersUnderLoad, DelayedDispatcherWithTwoAndFourBranches)
{
    for (tUInt32 nBranches : {2u, 4u})
    {
        SCOPED_TRACE(nBranches);
        // Built by hand because tBranchedRig sets only thread_count, and the delay property has to
        // be in place before the rise as well.
        cRig<cThreadDispatcher, cThreadDispatcher> oRig(
            [nBranches](cThreadDispatcher& oFilter)
            {
                set_property(oFilter, "thread_count", nBranches);
                ASSERT_EQ(code(vexo::base::ant::set_property<tBool>(
                              oFilter, "delay_trigger_until_thread_ready", true)),
                          0);
            });
        cUpstream& oIn = oRig.ConnectInput("input");
        std::vector<cDownstream*> vecOut;
        std::vector<std::unique_ptr<cBranchLoop>> vecBranches;
        for (tUInt32 nIndex = 0; nIndex < nBranches; ++nIndex)
        {
            vecOut.push_back(&oRig.AddOutput(("output_" + std::to_string(nIndex)).c_str()));
        }
        oRig.Start();
        for (tUInt32 nIndex = 0; nIndex < nBranches; ++nIndex)
        {
            vecBranches.push_back(std::make_unique<cBranchLoop>(
                find_runner(*oRig.m_pFilter, ("processor_" + std::to_string(nIndex)).c_str())));
        }
        {
            // The feeder's block encloses the filter's Reset(). Its destructor joins the sending
            // thread, which could not finish while the filter still held the trigger.
            cFeeder oFeeder(oIn);
            ASSERT_TRUE(oFeeder.WaitForMore(100));
            vecBranches.clear();
            // No branch is ready now: the feeder's trigger waits until the
            // filter goes.
            oRig.m_pFilter.Reset();
        }
    }
}

TEST(ThreadFiltersUnderLoad, InvokerStoppedAndRestarted)
{
    cRig<cThreadInvoker, cThreadInvoker> oRig;
    cUpstream& oIn = oRig.ConnectInput("input");
    cDownstream& oOut = oRig.AddOutput("output");
    oRig.Start();
    // Declared after the rig, so even an early return from a failed assertion destroys the loop
    // before the rig.
    cBranchLoop oProcess(find_runner(*oRig.m_pFilter, "process"));
    {
        cFeeder oFeeder(oIn);
        ASSERT_TRUE(oFeeder.WaitForMore(100));
        ASSERT_EQ(code(oRig.m_pFilter->SetState(ant::IFilter::tFilterState::State_Ready)), 0);
        oRig.Start();
        ASSERT_TRUE(oFeeder.WaitForMore(100));
        // The process thread may lag behind under load: let it reach one.
        const auto tmLimit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < tmLimit)
        {
            {
                // The lock is confined to this inner block and released before the yield, so that
                // Read() can get in and raise the count.
                std::lock_guard<std::mutex> oLock(oOut.m_oReadMutex);
                if (oOut.m_nTriggers > 0)
                {
                    break;
                }
            }
            std::this_thread::yield();
        }
        // The filter goes while the feeder is still sending, and before the feeder's destructor
        // joins, so a trigger inside the filter has to return.
        oRig.m_pFilter.Reset();
    }
    oProcess.Stop();
    std::lock_guard<std::mutex> oLock(oOut.m_oReadMutex);
    EXPECT_GT(oOut.m_nTriggers, 0);
}

TEST(SubStreamReducerThreads, TheTypeCallbackRacesAcceptType)
{
    cRig<vexo::stock_core_objects::cSubStreamReducer, vexo::stock_core_objects::cSubStreamReducer>
        oRig;
    cUpstream& oIn = oRig.ConnectInput("input");
    cDownstream& oOut = oRig.AddOutput("output");
    oRig.Start();
    // The two types share no entry, so a mixture of both, such as "a" with "c", would match none
    // of the lists accepted below.
    const tType pFirst = substreams_type({{"a", 1}, {"b", 2}});
    const tType pSecond = substreams_type({{"c", 3}});
    std::atomic<bool> bStop{false};
    // Announces types synchronously from a second thread while the main thread sends type changes
    // through the stream. The two loops pick the types in opposite order, so both paths often
    // carry different types at once.
    std::thread oAnnouncer(
        [&]
        {
            for (int nRound = 0; !bStop; ++nRound)
            {
                oIn.m_oWriter.SetTypeSynchronous(nRound % 2 == 0 ? pFirst : pSecond);
            }
        });
    for (int nRound = 0; nRound < 300; ++nRound)
    {
        oIn.m_oWriter.ChangeType(nRound % 2 == 0 ? pSecond : pFirst);
        // Substream 1 occurs in pFirst but not in pSecond, which has only id 3. The sample has to
        // come through in either case.
        oIn.Send({{nRound, 1}});
    }
    bStop = true;
    // The announcer refers to oIn and the types of this test, so it is joined before the results
    // are checked and those objects go.
    oAnnouncer.join();
    // Whatever the order, each written type is the reduction of an input.
    std::lock_guard<std::mutex> oLock(oOut.m_oReadMutex);
    for (const tType& pType : oOut.m_vecTypes)
    {
        const auto vecEntries = entries_of(pType);
        EXPECT_TRUE(vecEntries.empty() ||
                    vecEntries == (std::vector<std::pair<std::string, tUInt32>>{{"a", 1}, {"b", 2}}) ||
                    vecEntries == (std::vector<std::pair<std::string, tUInt32>>{{"c", 3}}));
    }
    // One sample per round: none of the 300 may be lost, whichever type was current when it
    // passed.
    EXPECT_EQ(oOut.m_vecStamps.size(), 300u);
}

} // namespace
