// The cost of crossing an interface with text, bytes and a trigger: a
// callee that fills the caller's cString or cMemoryBlock through IString&&
// or IRawMemory&&, against the plain Set on the same object; a runnable's
// Run against a direct call of the same function object.
#include <vexobase/runnable.h>
#include <vexobase/vexo_memory.h>
#include <vexobase/vexo_string.h>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{

using vexo::base::ant::IRawMemory;
using vexo::base::ant::IRunnable;
using vexo::base::ant::IString;
using vexo::base::ant::vexo_memory;
using vexo::base::ant::vexo_string;
using vexo_util::cMemoryBlock;
using vexo_util::cString;

// Callees as another plug-in would be: reached only through the interface.
__attribute__((noinline)) tResult DeliverText(IString&& o_strTarget, const tChar* i_strText)
{
    return o_strTarget.Set(i_strText);
}

__attribute__((noinline)) tResult DeliverBytes(IRawMemory&& o_oTarget, const tVoid* i_pvData,
                                               tSize i_nSize)
{
    return o_oTarget.Set(i_pvData, i_nSize);
}

__attribute__((noinline)) tResult Trigger(IRunnable& o_oRunnable, tTimeStamp i_tmTime)
{
    return o_oRunnable.Run(i_tmTime, IRunnable::RUN_TRIGGER, nullptr, 0);
}

void BM_TextPlainSet(benchmark::State& oState)
{
    const std::string strText(static_cast<tSize>(oState.range(0)), 't');
    cString strTarget;
    for (auto _ : oState)
    {
        strTarget.Set(strText.c_str(), cString::InvalidPos);
        benchmark::DoNotOptimize(strTarget);
        benchmark::ClobberMemory();
    }
}

void BM_TextThroughAdapter(benchmark::State& oState)
{
    const std::string strText(static_cast<tSize>(oState.range(0)), 't');
    cString strTarget;
    for (auto _ : oState)
    {
        benchmark::DoNotOptimize(DeliverText(vexo_string<cString>(&strTarget), strText.c_str()));
        benchmark::ClobberMemory();
    }
}

void BM_BytesPlainSet(benchmark::State& oState)
{
    const std::vector<tUInt8> oBytes(static_cast<tSize>(oState.range(0)), 0x5A);
    cMemoryBlock oTarget;
    for (auto _ : oState)
    {
        benchmark::DoNotOptimize(oTarget.Set(oBytes.data(), oBytes.size()));
        benchmark::ClobberMemory();
    }
}

void BM_BytesThroughAdapter(benchmark::State& oState)
{
    const std::vector<tUInt8> oBytes(static_cast<tSize>(oState.range(0)), 0x5A);
    cMemoryBlock oTarget;
    for (auto _ : oState)
    {
        benchmark::DoNotOptimize(
            DeliverBytes(vexo_memory<cMemoryBlock>(&oTarget), oBytes.data(), oBytes.size()));
        benchmark::ClobberMemory();
    }
}

void BM_TriggerPlainFunction(benchmark::State& oState)
{
    tInt64 nSum = 0;
    const IRunnable::tRunFunction fcRun = [&nSum](tTimeStamp tmTime)
    {
        nSum += tmTime;
        return tResult(ERR_NOERROR);
    };
    tTimeStamp tmTime = 0;
    for (auto _ : oState)
    {
        benchmark::DoNotOptimize(fcRun(++tmTime));
    }
    benchmark::DoNotOptimize(nSum);
}

void BM_TriggerThroughRunnable(benchmark::State& oState)
{
    tInt64 nSum = 0;
    vexo::base::ant::runnable<IRunnable::RUN_TRIGGER, IRunnable> oRunnable(
        [&nSum](tTimeStamp tmTime)
        {
            nSum += tmTime;
            return tResult(ERR_NOERROR);
        });
    tTimeStamp tmTime = 0;
    for (auto _ : oState)
    {
        benchmark::DoNotOptimize(Trigger(oRunnable, ++tmTime));
    }
    benchmark::DoNotOptimize(nSum);
}

} // namespace

// Texts within and beyond the 64 characters a cString keeps in itself.
BENCHMARK(BM_TextPlainSet)->Arg(8)->Arg(60)->Arg(1000);
BENCHMARK(BM_TextThroughAdapter)->Arg(8)->Arg(60)->Arg(1000);
BENCHMARK(BM_BytesPlainSet)->Arg(64)->Arg(4096);
BENCHMARK(BM_BytesThroughAdapter)->Arg(64)->Arg(4096);
BENCHMARK(BM_TriggerPlainFunction);
BENCHMARK(BM_TriggerThroughRunnable);

BENCHMARK_MAIN();
