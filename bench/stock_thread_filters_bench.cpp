// The stock thread filters' hand-off from the input's thread to the
// branches' threads, with real stock streams, against plain hand-offs in
// the same run. Each trigger carries one sample stamped with the steady
// clock; a reader on every output records how long after the stamp the
// sample arrived on its branch's thread. The next trigger goes only after
// the last one arrived, so the figures are hand-off, not queueing.
//
// Rows (100k triggers each, 1k in a smoke run):
//   Invoker                 the thread invoker, one processing thread;
//   Mapper/branches:N       the thread mapper, N = 1, 2, 4 (every branch);
//   Dispatcher/branches:N   the thread dispatcher, N = 2, 4;
//   Baseline/queue          a mutex + condition variable + deque hand-off to
//                           one consumer thread;
//   Baseline/barrier:N      a broadcast to N consumer threads, the producer
//                           waiting for all (what the mapper does).
// Counters: p50/p99/p99.9/max latency in ns and the count above 10 ms.
//
// SubStreamReducer/payload:P  samples through the substream reducer against
// Baseline/direct, the source writing into the reader's stream itself.
#include "support/pin_chain.h"
#include "support/stock_pins.h"

#include <vexostockcoreobjects/substream_reducer.h>
#include <vexostockcoreobjects/thread_dispatcher.h>
#include <vexostockcoreobjects/thread_invoker.h>
#include <vexostockcoreobjects/thread_mapper.h>

#include <vexostreaming3/runner.h>
#include <vexostreaming3/streammetatypesubstreams.h>
#include <vexostreaming3/streamtype.h>

#include <vexobase/properties_intf.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{

using bench_support::cLatencies;
using bench_support::cLink;
using bench_support::pin_of;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
namespace ant = vexo::streaming::ant;
namespace flash = vexo::streaming::flash;
namespace hollow = vexo::streaming::hollow;
namespace stock = vexo::stock_core_objects;

/// 100k triggers per row; a smoke run (VEXO_BENCH_SMOKE) takes 1k.
const int s_nTriggers = std::getenv("VEXO_BENCH_SMOKE") != nullptr ? 1000 : 100000;

// Stamps and arrival times both come from this one clock. It is steady, so it never steps back,
// and a stamp taken on one thread can be subtracted from a reading on another.
std::int64_t now_ns()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/// Records and counts the arrivals of all outputs.
struct tArrivals
{
    // The capacity is the total number of arrivals a row expects, over all outputs: 100000
    // triggers into 4 mapper branches give 400000.
    explicit tArrivals(std::size_t nCapacity) : oLatencies(nCapacity) {}

    // Called from the consumer threads, several at once when a row has more than one branch.
    void Arrived(std::int64_t nStamp)
    {
        // The latency is fixed before the lock is taken, so waiting for another reader's Record()
        // is not counted as hand-off time.
        const std::int64_t nLatency = now_ns() - nStamp;
        {
            const std::lock_guard<std::mutex> oLock(oMutex);
            oLatencies.Record(nLatency);
        }
        // The count goes up only after the record is stored. The release pairs with the acquire in
        // WaitFor(), so a caller that sees the count also sees the records behind it.
        nArrived.fetch_add(1, std::memory_order_release);
    }

    // Spins instead of sleeping, so the producer adds no wake-up delay of its own between
    // triggers. nCount is a running total since the start of the row, not the arrivals of one
    // trigger: after the third trigger into 4 branches it is 12.
    void WaitFor(std::int64_t nCount) const
    {
        while (nArrived.load(std::memory_order_acquire) < nCount)
        {
        }
    }

    // Guards oLatencies while consumers run. The rows call Report() without it, after the threads
    // that record have been joined.
    std::mutex oMutex;
    cLatencies oLatencies;
    std::atomic<std::int64_t> nArrived{0};
};

/// A push reader on its own input pin whose runner records each sample.
class cStampReader
{
public:
    // The runner's lambda keeps this, so a reader must stay at its address for life. The row
    // builds its readers in a deque with emplace_back, which never moves existing elements.
    explicit cStampReader(tArrivals& oArrivals)
        : m_oArrivals(oArrivals),
          m_pRunner(make_object_ptr<flash::cRunner>("read", [this](vexo::base::flash::tNanoSeconds)
                                                     {
                                                         Read();
                                                         return tResult(ERR_NOERROR);
                                                     }))
    {
        m_oReader.SetName("read");
        // The reader gets its pin before the runner is registered there, so the first trigger
        // already finds a connected reader. The destructor undoes this in the opposite order.
        m_oReader.SetStreamerPin(object_ptr<flash::IStreamerPin>(m_pPin));
        m_pPin->RegisterSubItem(object_ptr<ant::ITriggerPipeItem>(m_pRunner),
                                ant::ITriggerPipeSource::Normal);
    }
    ~cStampReader()
    {
        m_pPin->UnregisterSubItem(object_ptr<ant::ITriggerPipeItem>(m_pRunner));
        m_oReader.SetStreamerPin(object_ptr<flash::IStreamerPin>());
    }

    object_ptr<ant::IPin> Pin() const { return object_ptr<ant::IPin>(m_pPin); }

private:
    // Takes everything that is queued, until GetNextSample() reports something other than success.
    // It runs inside the pin's trigger, on whichever thread delivers it.
    void Read()
    {
        object_ptr<const ant::ISample> pSample;
        while (m_oReader.GetNextSample(pSample).IsOk())
        {
            // The sample's time field carries the now_ns() value set in cFeed::Send(), not a media
            // time.
            m_oArrivals.Arrived(pSample->GetTime());
        }
    }

    tArrivals& m_oArrivals;
    object_ptr<flash::cInPin> m_pPin = make_object_ptr<flash::cInPin>("read");
    object_ptr<flash::cRunner> m_pRunner;
    stock::tStockFilterReader m_oReader;
};

/// Calls a runner over and over on its own thread.
class cLoop
{
public:
    // Members are initialised in declaration order, so the runner and the stop flag are ready
    // before m_oThread starts Run(). Moving the thread up in the class would let Run() read
    // members that do not exist yet.
    explicit cLoop(object_ptr<ant::IRunner> pRunner)
        : m_pRunner(std::move(pRunner)), m_oThread([this] { Run(); })
    {
    }
    // The flag is looked at only between two calls of the runner, so the join lasts until the
    // current call returns.
    ~cLoop()
    {
        m_bStop = true;
        m_oThread.join();
    }

private:
    void Run()
    {
        // The cast is done once. The raw pointer stays valid because m_pRunner holds the object
        // until after the join.
        auto* pRunnable = vexo::dava::ant::dava_cast<vexo::base::flash::IRunnable*>(m_pRunner.Get());
        while (!m_bStop)
        {
            pRunnable->Run(vexo::base::flash::tNanoSeconds(0),
                           vexo::base::ant::IRunnable::RUN_TRIGGER, nullptr, 0);
        }
    }

    object_ptr<ant::IRunner> m_pRunner;
    std::atomic<bool> m_bStop{false};
    std::thread m_oThread;
};

/// The writer feeding the filter's input.
class cFeed
{
public:
    cFeed()
    {
        m_oWriter.SetName("feed");
        m_oWriter.SetStreamerPin(object_ptr<flash::IStreamerPin>(m_pPin));
    }
    ~cFeed() { m_oWriter.SetStreamerPin(object_ptr<flash::IStreamerPin>()); }

    // Stamps, writes, flushes and triggers on the calling thread. The sample is allocated before
    // the stamp is taken, so the latency covers the write, flush and trigger but not the
    // allocation.
    void Send()
    {
        const object_ptr<ant::cSample> pSample = make_object_ptr<ant::cSample>();
        pSample->SetTime(now_ns());
        m_oWriter.Write(object_ptr<const ant::ISample>(pSample));
        m_oWriter.Flush();
        m_oWriter.ManualTrigger(vexo::base::flash::tNanoSeconds(1));
    }

    object_ptr<ant::IPin> Pin() const { return object_ptr<ant::IPin>(m_pPin); }

private:
    flash::cSampleWriter m_oWriter;
    object_ptr<flash::cOutPin> m_pPin = make_object_ptr<flash::cOutPin>("feed");
};

object_ptr<ant::IRunner> runner_of(const ant::IFilter& oFilter, const std::string& strName)
{
    object_ptr<ant::IRunner> pRunner;
    oFilter.FindRunner(strName.c_str(), pRunner);
    return pRunner;
}

/// One row over FILTER: its outputs and runner names, arrivals per trigger.
template <typename FILTER>
void thread_filter_row(benchmark::State& oState, tUInt32 nBranches, bool bNamedBranches,
                       int nArrivalsPerTrigger)
{
    const auto pFilter = make_object_ptr<FILTER>();
    if (bNamedBranches)
    {
        object_ptr<vexo::base::ant::IProperties> pProperties;
        pFilter->GetProperties(pProperties);
        // Set before the filter goes to State_Ready; the numbered outputs and runners are looked
        // up only afterwards.
        pProperties->SetProperty(vexo::base::ant::property<tUInt32>("thread_count", nBranches));
    }
    pFilter->SetState(ant::IFilter::tFilterState::State_Ready);
    // Declared ahead of the readers, which hold a reference to it, and so destroyed after them.
    tArrivals oArrivals(static_cast<std::size_t>(s_nTriggers) * nArrivalsPerTrigger);
    cFeed oFeed;
    std::deque<cStampReader> lstReaders;
    std::deque<cLink> lstLinks;
    lstLinks.emplace_back(oFeed.Pin(), pin_of(*pFilter, "input"));
    for (tUInt32 n = 0; n < nBranches; ++n)
    {
        lstReaders.emplace_back(oArrivals);
        lstLinks.emplace_back(
            pin_of(*pFilter, bNamedBranches ? ("output_" + std::to_string(n)).c_str() : "output"),
            lstReaders.back().Pin());
    }
    pFilter->SetState(ant::IFilter::tFilterState::State_Running);
    {
        // The inner scope ends the processing threads before the latencies are reported and the
        // links are taken down.
        std::deque<cLoop> lstLoops;
        for (tUInt32 n = 0; n < nBranches; ++n)
        {
            lstLoops.emplace_back(
                runner_of(*pFilter, bNamedBranches ? "processor_" + std::to_string(n) : "process"));
        }
        std::int64_t nExpected = 0;
        for (auto _ : oState)
        {
            oFeed.Send();
            nExpected += nArrivalsPerTrigger;
            // At most one trigger is under way at a time. With 4 mapper branches the total must
            // reach 4, then 8, then 12 before the next Send().
            oArrivals.WaitFor(nExpected);
        }
        // The filter leaves State_Running while the loops are still calling their runners. Only
        // then does the closing brace destroy the loops, each of which sets its stop flag and
        // joins.
        pFilter->SetState(ant::IFilter::tFilterState::State_Ready);
    }
    oArrivals.oLatencies.Report(oState);
    lstLinks.clear();
}

void BM_Invoker(benchmark::State& oState)
{
    thread_filter_row<cThreadInvoker>(oState, 1, false, 1);
}

// Every branch gets every sample, so the arrivals per trigger equal the branch count.
void BM_Mapper(benchmark::State& oState)
{
    const auto nBranches = static_cast<tUInt32>(oState.range(0));
    thread_filter_row<cThreadMapper>(oState, nBranches, true, static_cast<int>(nBranches));
}

// One arrival per trigger whatever the branch count: each sample is expected on a single output,
// and the total is taken over all readers.
void BM_Dispatcher(benchmark::State& oState)
{
    thread_filter_row<cThreadDispatcher>(oState, static_cast<tUInt32>(oState.range(0)), true, 1);
}

/// A mutex + condition variable + deque hand-off to one consumer.
void BM_Baseline_queue(benchmark::State& oState)
{
    tArrivals oArrivals(s_nTriggers);
    std::mutex oMutex;
    std::condition_variable oFilled;
    std::deque<std::int64_t> lstQueue;
    bool bStop = false;
    std::thread oConsumer(
        [&]
        {
            std::unique_lock<std::mutex> oLock(oMutex);
            for (;;)
            {
                // The predicate is checked before sleeping, so a stamp pushed before the consumer
                // first waits is not missed.
                oFilled.wait(oLock, [&] { return bStop || !lstQueue.empty(); });
                // Stopping wins over a filled queue, but nothing is lost: bStop is set after the
                // last WaitFor() has returned, when every stamp has been taken.
                if (bStop)
                {
                    return;
                }
                const std::int64_t nStamp = lstQueue.front();
                lstQueue.pop_front();
                // Recording happens unlocked, so the producer, released by the arrival count, can
                // push the next stamp.
                oLock.unlock();
                oArrivals.Arrived(nStamp);
                oLock.lock();
            }
        });
    std::int64_t nExpected = 0;
    for (auto _ : oState)
    {
        {
            const std::lock_guard<std::mutex> oLock(oMutex);
            // The stamp is taken with the lock already held, so getting the lock is not part of
            // the latency.
            lstQueue.push_back(now_ns());
        }
        oFilled.notify_one();
        oArrivals.WaitFor(++nExpected);
    }
    {
        const std::lock_guard<std::mutex> oLock(oMutex);
        bStop = true;
    }
    oFilled.notify_one();
    oConsumer.join();
    oArrivals.oLatencies.Report(oState);
}

/// A broadcast to N consumers, the producer waiting for all of them.
void BM_Baseline_barrier(benchmark::State& oState)
{
    const int nConsumers = static_cast<int>(oState.range(0));
    tArrivals oArrivals(static_cast<std::size_t>(s_nTriggers) * nConsumers);
    std::mutex oMutex;
    std::condition_variable oPublished;
    std::condition_variable oDone;
    // Numbers the broadcasts. Each consumer compares it with its own nSeen, so it handles a
    // broadcast exactly once, even after a spurious wake-up, and a thread that starts late still
    // sees 1 against its 0.
    std::uint64_t nGeneration = 0;
    std::int64_t nStamp = 0;
    int nFinished = 0;
    bool bStop = false;
    std::vector<std::thread> vecConsumers;
    for (int n = 0; n < nConsumers; ++n)
    {
        vecConsumers.emplace_back(
            [&]
            {
                std::uint64_t nSeen = 0;
                std::unique_lock<std::mutex> oLock(oMutex);
                for (;;)
                {
                    oPublished.wait(oLock, [&] { return bStop || nGeneration != nSeen; });
                    if (bStop)
                    {
                        return;
                    }
                    nSeen = nGeneration;
                    // Copied under the lock, because Arrived() runs after it is released.
                    const std::int64_t nMine = nStamp;
                    oLock.unlock();
                    oArrivals.Arrived(nMine);
                    oLock.lock();
                    // Counted after the arrival is recorded, so the producer goes on only when all
                    // records of this round are stored.
                    ++nFinished;
                    oDone.notify_one();
                }
            });
    }
    for (auto _ : oState)
    {
        std::unique_lock<std::mutex> oLock(oMutex);
        nStamp = now_ns();
        nFinished = 0;
        ++nGeneration;
        oPublished.notify_all();
        // The wait releases oMutex, which is what lets the woken consumers proceed. Since all must
        // finish first, no generation can be skipped.
        oDone.wait(oLock, [&] { return nFinished == nConsumers; });
    }
    {
        const std::lock_guard<std::mutex> oLock(oMutex);
        bStop = true;
    }
    oPublished.notify_all();
    for (std::thread& oThread : vecConsumers)
    {
        oThread.join();
    }
    oArrivals.oLatencies.Report(oState);
}

constexpr std::size_t s_nBatch = 16;
// The batch size is a template argument; the payload size is passed to the constructor at run
// time.
typedef bench_support::cSource<s_nBatch> cSource;

/// Feeds a batch and drains it per iteration; items are samples read.
void run_batches(benchmark::State& oState, cSource& oSource, bench_support::cDrain& oDrain)
{
    std::size_t nSamples = 0;
    for (auto _ : oState)
    {
        oSource.Feed();
        // Counts what the reader received, not what was fed.
        nSamples += oDrain.Drain();
    }
    oState.SetItemsProcessed(static_cast<std::int64_t>(nSamples));
}

void BM_SubStreamReducer(benchmark::State& oState)
{
    hollow::cSubStreamTypes oBuilder(object_ptr<const ant::IStreamMetaType>(
        make_object_ptr<ant::stream_meta_type<hollow::stream_meta_type_substreams>>()));
    oBuilder.SetSubStream("cam.x", 0,
                          object_ptr<const ant::IStreamType>(make_object_ptr<ant::cStreamType>(
                              ant::stream_meta_type_anonymous())));
    const auto pFilter = make_object_ptr<stock::cSubStreamReducer>();
    pFilter->SetState(ant::IFilter::tFilterState::State_Ready);
    cSource oSource(static_cast<std::size_t>(oState.range(0)), 0);
    bench_support::cDrain oDrain;
    std::deque<cLink> lstLinks;
    lstLinks.emplace_back(oSource.Pin(), pin_of(*pFilter, "input"));
    lstLinks.emplace_back(pin_of(*pFilter, "output"), oDrain.Pin());
    // The substream type is announced once the links are in place and before the filter runs, so
    // it travels through the connected input ahead of the first sample.
    oSource.m_oWriter.ChangeType(oBuilder.GetStreamType());
    pFilter->SetState(ant::IFilter::tFilterState::State_Running);
    run_batches(oState, oSource, oDrain);
    pFilter->SetState(ant::IFilter::tFilterState::State_Ready);
    lstLinks.clear();
}

void BM_Baseline_direct(benchmark::State& oState)
{
    cSource oSource(static_cast<std::size_t>(oState.range(0)), 0);
    bench_support::cDrain oDrain;
    cLink oLink(oSource.Pin(), oDrain.Pin());
    run_batches(oState, oSource, oDrain);
}

// The fixed iteration count matches the capacity given to tArrivals. s_nTriggers is set at
// start-up from the environment and must stay defined above these registrations, which read it
// during the same initialisation. Real time is used because much of the work is on other threads,
// outside the main thread's CPU time.
BENCHMARK(BM_Invoker)->Iterations(s_nTriggers)->UseRealTime();
BENCHMARK(BM_Mapper)->ArgName("branches")->Arg(1)->Arg(2)->Arg(4)->Iterations(s_nTriggers)->UseRealTime();
BENCHMARK(BM_Dispatcher)->ArgName("branches")->Arg(2)->Arg(4)->Iterations(s_nTriggers)->UseRealTime();
BENCHMARK(BM_Baseline_queue)->Iterations(s_nTriggers)->UseRealTime();
BENCHMARK(BM_Baseline_barrier)->ArgName("consumers")->Arg(1)->Arg(2)->Arg(4)->Iterations(s_nTriggers)->UseRealTime();
// These rows have no latency buffer, so the library picks the iteration count itself.
BENCHMARK(BM_SubStreamReducer)->ArgName("payload")->Arg(64)->Arg(64 * 1024);
BENCHMARK(BM_Baseline_direct)->ArgName("payload")->Arg(64)->Arg(64 * 1024);

} // namespace
// Stands outside the unnamed namespace because it defines main().
BENCHMARK_MAIN();
