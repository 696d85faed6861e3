// The older DDL library's description containers and merge.
//
// Find: hit and miss by name in sorted (binary search) and unsorted (scan)
// containers of 16 to 65,536 data types (4,096 in debug builds), against
// std::lower_bound over a sorted std::vector<std::string>.
//
// Merge: 500 successive merges of a description of 20 structs (new names,
// plus one struct of a shared name that each merge replaces) into a
// growing description. Counters: the mean step time of the first, middle
// and last tenth of the steps (first_us, mid_us, last_us). The baseline
// clones the same 20 structs into a std::map by name, with the same
// counters. DDLMergeSteps and MapCloneSteps run 50 and 5,000 steps the same
// way (a tenth of them in debug builds), with the mean step time over all
// steps (step_us), so that the growth of a step shows.
#include <vexo_ddl.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{

using namespace vexo_ddl;

std::string NameOf(int nIndex)
{
    char aName[32];
    std::snprintf(aName, sizeof(aName), "name_%08d", nIndex);
    return aName;
}

/// Names 0 to nCount-1 in a fixed random order of the seed.
std::vector<std::string> ShuffledNames(int nCount, const char* strPrefix = "", unsigned nSeed = 42)
{
    std::vector<std::string> vecNames;
    for (int nIndex = 0; nIndex < nCount; ++nIndex)
    {
        vecNames.push_back(strPrefix + NameOf(nIndex));
    }
    std::shuffle(vecNames.begin(), vecNames.end(), std::mt19937(nSeed));
    return vecNames;
}

class cFindFixture
{
public:
    cFindFixture(int nCount, tBool bSorted) : m_vecTypes(bSorted)
    {
        for (const std::string& strName : ShuffledNames(nCount))
        {
            m_vecTypes.Insert(new cDDLDataType(strName.c_str(), 8), -1);
        }
        // Another order than the insertion's: an unsorted scan is not
        // favoured by hitting the first entries first.
        for (const std::string& strName : ShuffledNames(nCount, "", 7))
        {
            m_vecHits.emplace_back(strName.c_str());
        }
        for (const std::string& strName : ShuffledNames(std::min(nCount, 4096), "miss_"))
        {
            m_vecMisses.emplace_back(strName.c_str());
        }
    }
    ~cFindFixture() { m_vecTypes.Delete(); }

    tDDLDTVec m_vecTypes;
    std::vector<cString> m_vecHits;
    std::vector<cString> m_vecMisses;
};

void DDLFind(benchmark::State& oState, tBool bSorted, tBool bHit)
{
    cFindFixture oFixture(static_cast<int>(oState.range(0)), bSorted);
    const std::vector<cString>& vecNames = bHit ? oFixture.m_vecHits : oFixture.m_vecMisses;
    size_t nIndex = 0;
    for (auto _ : oState)
    {
        benchmark::DoNotOptimize(oFixture.m_vecTypes.Find(vecNames[nIndex]));
        nIndex = (nIndex + 1) % vecNames.size();
    }
}

void StdLowerBoundFind(benchmark::State& oState, tBool bHit)
{
    const int nCount = static_cast<int>(oState.range(0));
    std::vector<std::string> vecSorted = ShuffledNames(nCount);
    std::sort(vecSorted.begin(), vecSorted.end());
    const std::vector<std::string> vecNames =
        bHit ? ShuffledNames(nCount, "", 7) : ShuffledNames(std::min(nCount, 4096), "miss_");
    size_t nIndex = 0;
    for (auto _ : oState)
    {
        auto itFound = std::lower_bound(vecSorted.begin(), vecSorted.end(), vecNames[nIndex]);
        benchmark::DoNotOptimize(itFound != vecSorted.end() && *itFound == vecNames[nIndex]);
        nIndex = (nIndex + 1) % vecNames.size();
    }
}

#ifdef NDEBUG
constexpr int s_nMostTypes = 65536;
#else
// Filling a container is quadratic: debug builds (the smoke run under
// sanitizers) stop at 4,096 types.
constexpr int s_nMostTypes = 4096;
#endif

BENCHMARK_CAPTURE(DDLFind, sorted_hit, true, true)->RangeMultiplier(16)->Range(16, s_nMostTypes);
BENCHMARK_CAPTURE(DDLFind, sorted_miss, true, false)->RangeMultiplier(16)->Range(16, s_nMostTypes);
BENCHMARK_CAPTURE(DDLFind, unsorted_hit, false, true)->RangeMultiplier(16)->Range(16, s_nMostTypes);
BENCHMARK_CAPTURE(DDLFind, unsorted_miss, false, false)->RangeMultiplier(16)->Range(16, s_nMostTypes);
BENCHMARK_CAPTURE(StdLowerBoundFind, hit, true)->RangeMultiplier(16)->Range(16, s_nMostTypes);
BENCHMARK_CAPTURE(StdLowerBoundFind, miss, false)->RangeMultiplier(16)->Range(16, s_nMostTypes);

constexpr int s_nStructsPerStep = 20;
#ifdef NDEBUG
constexpr int s_nSteps = 500;
#else
// Debug builds (the brief smoke run of the test command, under sanitizers)
// take a tenth of the steps; their timings mean nothing anyway.
constexpr int s_nSteps = 50;
#endif

std::unique_ptr<cDDLDescription> MakeDescription(tFloat64 fVersion)
{
    return std::make_unique<cDDLDescription>(
        new cDDLHeader(fVersion, "bench", tDate{2020, 1, 1}, tDate{2020, 1, 1}, ""), tDDLUnitVec(true),
        tDDLBaseunitVec(true), tDDLPrefixVec(true), tDDLDTVec(true), tDDLComplexVec(true), tDDLStreamVec(true),
        tDDLEnumVec(true), true);
}

/// 19 structs of names only this step uses, each with three elements (one
/// nesting the previous struct), and the struct "sShared" at level 2.
std::unique_ptr<cDDLDescription> MakeStep(int nStep)
{
    std::unique_ptr<cDDLDescription> pStep = MakeDescription(4.0);
    cDDLDataType* poInt32 = pStep->GetDataTypeByName("tInt32");
    cDDLDataType* poFloat64 = pStep->GetDataTypeByName("tFloat64");
    cDDLComplex* poPrevious = nullptr;
    for (int nStruct = 0; nStruct < s_nStructsPerStep; ++nStruct)
    {
        const bool bShared = nStruct == s_nStructsPerStep - 1;
        const std::string strName = bShared ? std::string("sShared") : "s" + NameOf(nStep * 100 + nStruct);
        cDDLComplex* poStruct =
            new cDDLComplex(strName.c_str(), 1, "", cDDLAlignment::e1, tDDLElementVec(), bShared ? 2 : 1);
        poStruct->AddElement(new cDDLElement(poInt32, "count", 0, 1, cDDLByteorder::e_le, cDDLAlignment::e4));
        poStruct->AddElement(new cDDLElement(poFloat64, "value", 4, 1, cDDLByteorder::e_le, cDDLAlignment::e8));
        if (poPrevious != nullptr)
        {
            poStruct->AddElement(new cDDLElement(poPrevious, "inner", 12, 1, cDDLByteorder::e_le, cDDLAlignment::e8));
        }
        pStep->AddStruct(poStruct);
        poPrevious = poStruct;
    }
    return pStep;
}

/// Runs the steps through @p fnTake and reports the mean step time of the
/// first, the middle and the last tenth.
template <typename TAKE>
void RunSteps(benchmark::State& oState, TAKE fnTake, int nSteps = s_nSteps)
{
    const int nWindow = std::max(1, nSteps / 10);
    std::vector<std::unique_ptr<cDDLDescription>> vecSteps;
    for (int nStep = 0; nStep < nSteps; ++nStep)
    {
        vecSteps.push_back(MakeStep(nStep));
    }
    std::vector<double> vecStepSeconds(nSteps);
    for (auto _ : oState)
    {
        auto oResult = fnTake.MakeResult();
        for (int nStep = 0; nStep < nSteps; ++nStep)
        {
            const auto tmStart = std::chrono::steady_clock::now();
            fnTake(oResult, *vecSteps[nStep]);
            vecStepSeconds[nStep] = std::chrono::duration<double>(std::chrono::steady_clock::now() - tmStart).count();
        }
        oState.counters["structs"] = static_cast<double>(fnTake.Count(oResult));
    }
    auto fnMean = [&vecStepSeconds, nWindow](int nFirst)
    {
        double fSum = 0;
        for (int nStep = nFirst; nStep < nFirst + nWindow; ++nStep)
        {
            fSum += vecStepSeconds[nStep];
        }
        return fSum / nWindow * 1e6;
    };
    oState.counters["first_us"] = fnMean(0);
    oState.counters["mid_us"] = fnMean(nSteps / 2 - nWindow / 2);
    oState.counters["last_us"] = fnMean(nSteps - nWindow);
    double fTotal = 0;
    for (const double fSeconds : vecStepSeconds)
    {
        fTotal += fSeconds;
    }
    oState.counters["step_us"] = fTotal / nSteps * 1e6;
}

struct tMergeSteps
{
    std::unique_ptr<cDDLDescription> MakeResult() const { return MakeDescription(4.0); }
    void operator()(std::unique_ptr<cDDLDescription>& pResult, const cDDLDescription& oStep) const
    {
        pResult->Merge(&oStep, 0);
    }
    size_t Count(const std::unique_ptr<cDDLDescription>& pResult) const { return pResult->GetStructs().size(); }
};

struct tMapCloneSteps
{
    typedef std::map<std::string, std::unique_ptr<cDDLComplex>> tMap;
    tMap MakeResult() const { return tMap(); }
    void operator()(tMap& mapResult, const cDDLDescription& oStep) const
    {
        for (const cDDLComplex* poStruct : oStep.GetStructs())
        {
            mapResult[poStruct->GetName().GetPtr()].reset(new cDDLComplex(*poStruct));
        }
    }
    size_t Count(const tMap& mapResult) const { return mapResult.size(); }
};

void DDLMerge500(benchmark::State& oState)
{
    RunSteps(oState, tMergeSteps());
}

void MapClone500(benchmark::State& oState)
{
    RunSteps(oState, tMapCloneSteps());
}

/// @p oState.range(0) steps, a tenth of them in debug builds.
int StepsOf(const benchmark::State& oState)
{
#ifdef NDEBUG
    return static_cast<int>(oState.range(0));
#else
    return static_cast<int>(oState.range(0)) / 10;
#endif
}

void DDLMergeSteps(benchmark::State& oState)
{
    RunSteps(oState, tMergeSteps(), StepsOf(oState));
}

void MapCloneSteps(benchmark::State& oState)
{
    RunSteps(oState, tMapCloneSteps(), StepsOf(oState));
}

BENCHMARK(DDLMerge500)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(MapClone500)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(DDLMergeSteps)->Arg(50)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(MapCloneSteps)->Arg(50)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
