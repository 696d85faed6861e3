// A running session's property answer of 1000 properties (every tenth with
// one nested property; 20 under VEXO_BENCH_SMOKE=1), in the same run:
//
// BM_PropertyWalk: the walk of the answer text (ParseProperties).
// BM_PlainDomWalk: baseline, a plain cDOM parse and walk of the same text.
// BM_ListProperties/<only changed>: ListProperties of the filter whose set
//   holds the same properties locally (every seventh value differs), against
//   the loopback stand-in of a running session on 127.0.0.1: the
//   "GetObjectProperties" call, the walk and the match with the local set.
// BM_RemoteAnswer: baseline, the "GetObjectProperties" call alone through
//   the same connection.
// Counters: us_per_property, and on the listing "ratio" (its CPU time over
// that of BM_PlainDomWalk plus BM_RemoteAnswer, which run before it).
#include "../src/libraries/model/vexo_model_remote_connect/test/remote_property_loopback.h"

#include <vexo_util/std/dom.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <time.h>

namespace
{

using vexo::model::remote::cRemotePropertySubRepository;
namespace test = vexo::model::remote::test;

int Count()
{
    return std::getenv("VEXO_BENCH_SMOKE") != nullptr ? 20 : 1000;
}

const std::string& Answer()
{
    static const std::string s_strText = []()
    {
        std::string strText;
        for (int n = 0; n < Count(); ++n)
        {
            strText += test::RemoteProperty("p" + std::to_string(n), std::to_string(n),
                                            n % 10 == 0 ? "<property><name>inner</name><value>1</value>"
                                                          "<type>tBool</type></property>"
                                                        : "");
        }
        return test::RemoteAnswer(strText);
    }();
    return s_strText;
}

/// The local set: the answer's top-level properties, every seventh value changed.
std::string LocalProperties()
{
    std::string strText;
    for (int n = 0; n < Count(); ++n)
    {
        strText += test::Property("p" + std::to_string(n), std::to_string(n % 7 == 0 ? n + 1 : n));
    }
    return strText;
}

/// The loopback session with the answer set, connected; null when that fails.
test::tPropertyLoopback* Loopback()
{
    static const std::unique_ptr<test::tPropertyLoopback> s_pLoopback = []()
    {
        auto pLoopback = std::make_unique<test::tPropertyLoopback>(LocalProperties());
        if (!pLoopback->strFailure.empty() || pLoopback->strObject.empty())
        {
            return std::unique_ptr<test::tPropertyLoopback>();
        }
        pLoopback->oFake.SetObjectProperties(pLoopback->strObject, Answer());
        return pLoopback->Connect() ? std::move(pLoopback) : std::unique_ptr<test::tPropertyLoopback>();
    }();
    return s_pLoopback.get();
}

double ThreadSeconds()
{
    timespec sTime{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &sTime);
    return static_cast<double>(sTime.tv_sec) + static_cast<double>(sTime.tv_nsec) * 1e-9;
}

/// CPU seconds per iteration of the baselines that ran.
std::map<std::string, double>& Baselines()
{
    static std::map<std::string, double> s_mapSeconds;
    return s_mapSeconds;
}

/// Runs @p fnIteration (false: failed) in the loop of @p oState and returns
/// its CPU seconds per iteration, 0 on failure.
template <typename TIteration>
double Run(benchmark::State& oState, TIteration fnIteration)
{
    const double dStart = ThreadSeconds();
    for (auto _ : oState)
    {
        if (!fnIteration())
        {
            oState.SkipWithError("the run failed");
            return 0.0;
        }
    }
    oState.counters["us_per_property"] = benchmark::Counter(
        static_cast<double>(Count()) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    return (ThreadSeconds() - dStart) / static_cast<double>(oState.iterations());
}

void BM_PropertyWalk(benchmark::State& oState)
{
    Run(oState,
        [&]()
        {
            std::size_t nReported = 0;
            cRemotePropertySubRepository::ParseProperties(
                Answer(), [&](const std::string& strPath, const std::string& strValue, const std::string& strType)
                { nReported += strPath.size() + strValue.size() + strType.size(); });
            benchmark::DoNotOptimize(nReported);
            return nReported > 0;
        });
}
BENCHMARK(BM_PropertyWalk)->Unit(benchmark::kMicrosecond);

void Visit(const vexo_util::cDOMElementList& lstElements, std::size_t& nReported)
{
    for (const vexo_util::cDOMElement& oElement : lstElements)
    {
        for (const vexo_util::cDOMElement& oChild : oElement.GetChildren())
        {
            if (oChild.GetName() == "properties")
            {
                Visit(oChild.GetChildren(), nReported);
            }
            else
            {
                nReported += oChild.GetData().GetLength();
            }
        }
    }
}

void BM_PlainDomWalk(benchmark::State& oState)
{
    Baselines()["dom"] = Run(oState,
                             [&]()
                             {
                                 vexo_util::cDOM oDOM;
                                 static_cast<void>(oDOM.FromString(Answer().c_str(), false));
                                 std::size_t nReported = 0;
                                 Visit(oDOM.GetRoot().GetChildren(), nReported);
                                 benchmark::DoNotOptimize(nReported);
                                 return nReported > 0;
                             });
}
BENCHMARK(BM_PlainDomWalk)->Unit(benchmark::kMicrosecond);

void BM_RemoteAnswer(benchmark::State& oState)
{
    test::tPropertyLoopback* pLoopback = Loopback();
    if (pLoopback == nullptr)
    {
        oState.SkipWithError("no loopback session");
        return;
    }
    const auto pConnection = pLoopback->pRepository->GetRemoteConnection(std::string());
    vexo::remote::ant::rpc_object_client_ptr<vexo::remote::hollow::ISession> pSession;
    if (pConnection)
    {
        pSession = pConnection->GetRemoteSession();
    }
    if (!pSession)
    {
        oState.SkipWithError("no remote session");
        return;
    }
    Baselines()["answer"] = Run(oState,
                                [&]()
                                {
                                    const char* strAnswer =
                                        pSession->GetObjectProperties(pLoopback->strObject.c_str(), 0);
                                    benchmark::DoNotOptimize(strAnswer);
                                    return strAnswer != nullptr && Answer() == strAnswer;
                                });
}
BENCHMARK(BM_RemoteAnswer)->Unit(benchmark::kMicrosecond);

void BM_ListProperties(benchmark::State& oState)
{
    test::tPropertyLoopback* pLoopback = Loopback();
    if (pLoopback == nullptr)
    {
        oState.SkipWithError("no loopback session");
        return;
    }
    const bool bOnlyChanged = oState.range(0) != 0;
    // every property and its nested ones, or every seventh
    const std::size_t nExpected = bOnlyChanged ? static_cast<std::size_t>((Count() + 6) / 7)
                                               : static_cast<std::size_t>(Count() + (Count() + 9) / 10);
    const double dSeconds = Run(
        oState,
        [&]()
        {
            std::size_t nListed = 0;
            try
            {
                pLoopback->pSub->ListProperties(
                    *pLoopback->pFilter, bOnlyChanged,
                    [&](const std::string&, const std::string&, const std::string&, const std::string&)
                    { ++nListed; });
            }
            catch (const tResult&)
            {
                return false;
            }
            return nListed == nExpected;
        });
    const auto itDom = Baselines().find("dom");
    const auto itAnswer = Baselines().find("answer");
    if (dSeconds > 0.0 && itDom != Baselines().end() && itAnswer != Baselines().end() &&
        itDom->second + itAnswer->second > 0.0)
    {
        oState.counters["ratio"] = dSeconds / (itDom->second + itAnswer->second);
    }
}
BENCHMARK(BM_ListProperties)->Arg(0)->Arg(1)->ArgName("only_changed")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    vexo_util::log::set_logger(nullptr);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
