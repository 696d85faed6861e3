// cLooper against plain code. One pass of a running loop (look at the state,
// call the body) against a bare loop over an atomic flag with the same body,
// once inlined and once called through a std::function as the looper calls
// it; an acknowledged SetState on a suspended loop (wake the loop thread,
// wait until it has seen the change) against a handshake over a mutex and
// two condition variables between the same two threads.
#include <vexo_util/std/looper.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace
{

using vexo_util::cLooper;
typedef cLooper::tLoopState tLoopState;

// Each pass is one benchmark iteration; the last one ends the loop from the
// loop thread, which here is the benchmark's thread.
void BM_LooperPass(benchmark::State& oState)
{
    std::unique_ptr<cLooper> pLooper;
    pLooper = std::make_unique<cLooper>([&oState, &pLooper] {
        if (!oState.KeepRunning())
        {
            pLooper->SetState(tLoopState::Destroyed, false);
        }
    });
    pLooper->GetCallable()();
}
BENCHMARK(BM_LooperPass);

void BM_AtomicFlagLoop(benchmark::State& oState)
{
    std::atomic<bool> bRun{true};
    while (bRun.load(std::memory_order_acquire))
    {
        if (!oState.KeepRunning())
        {
            bRun.store(false, std::memory_order_release);
        }
    }
}
BENCHMARK(BM_AtomicFlagLoop);

void BM_AtomicFlagLoopCalled(benchmark::State& oState)
{
    std::atomic<bool> bRun{true};
    const std::function<void()> fnBody = [&oState, &bRun] {
        if (!oState.KeepRunning())
        {
            bRun.store(false, std::memory_order_release);
        }
    };
    while (bRun.load(std::memory_order_acquire))
    {
        fnBody();
    }
}
BENCHMARK(BM_AtomicFlagLoopCalled);

void BM_AcknowledgedSetState(benchmark::State& oState)
{
    cLooper oLooper(tLoopState::Suspended, [] {});
    std::thread oLoopThread(oLooper.GetCallable());
    for (auto _ : oState)
    {
        if (oLooper.SetState(tLoopState::Suspended, true).IsFailed())
        {
            oState.SkipWithError("SetState failed");
            break;
        }
    }
    oLooper.SetState(tLoopState::Destroyed, true);
    oLoopThread.join();
}
BENCHMARK(BM_AcknowledgedSetState)->UseRealTime();

void BM_MutexConditionHandshake(benchmark::State& oState)
{
    std::mutex oMutex;
    std::condition_variable oRequest;
    std::condition_variable oReply;
    unsigned long long nAsked = 0;
    unsigned long long nAnswered = 0;
    bool bStop = false;
    std::thread oWorker([&] {
        std::unique_lock<std::mutex> oLock(oMutex);
        for (;;)
        {
            oRequest.wait(oLock, [&] { return bStop || nAsked != nAnswered; });
            if (bStop)
            {
                return;
            }
            nAnswered = nAsked;
            oLock.unlock();
            oReply.notify_all();
            oLock.lock();
        }
    });
    for (auto _ : oState)
    {
        unsigned long long nTicket = 0;
        {
            std::lock_guard<std::mutex> oLock(oMutex);
            nTicket = ++nAsked;
        }
        oRequest.notify_one();
        std::unique_lock<std::mutex> oLock(oMutex);
        oReply.wait(oLock, [&] { return nAnswered >= nTicket; });
    }
    {
        std::lock_guard<std::mutex> oLock(oMutex);
        bStop = true;
    }
    oRequest.notify_one();
    oWorker.join();
}
BENCHMARK(BM_MutexConditionHandshake)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
