// Property containers of 10, 100 and 1000 properties: finding a property by
// name and reading its value (a copy into the caller's property), against a
// plain std::map<std::string, std::string> in the same run.
#include <vexobase/property.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace
{

using vexo::base::ant::cProperties;
using vexo::base::ant::IProperties;
using vexo::base::ant::property;

/// Names of @p nCount properties, in a fixed shuffled order for lookups.
std::vector<std::string> MakeNames(tSize nCount)
{
    std::vector<std::string> oNames;
    for (tSize nIndex = 0; nIndex < nCount; ++nIndex)
    {
        char strName[32];
        std::snprintf(strName, sizeof(strName), "property_%04zu", nIndex);
        oNames.push_back(strName);
    }
    std::shuffle(oNames.begin(), oNames.end(), std::mt19937(42));
    return oNames;
}

/// Reached through the interface only, as another plug-in would.
__attribute__((noinline)) IProperties& MakeContainer(cProperties& oProperties,
                                                     const std::vector<std::string>& oNames)
{
    tInt32 nValue = 0;
    for (const std::string& strName : oNames)
    {
        oProperties.SetProperty(property<tInt32>(strName.c_str(), nValue++));
    }
    return oProperties;
}

void BM_PropertiesExists(benchmark::State& oState)
{
    const std::vector<std::string> oNames = MakeNames(static_cast<tSize>(oState.range(0)));
    cProperties oContainer;
    const IProperties& oProperties = MakeContainer(oContainer, oNames);
    tSize nNext = 0;
    for (auto _ : oState)
    {
        benchmark::DoNotOptimize(oProperties.Exists(oNames[nNext].c_str()));
        nNext = nNext + 1 == oNames.size() ? 0 : nNext + 1;
    }
}

void BM_PropertiesReadValue(benchmark::State& oState)
{
    const std::vector<std::string> oNames = MakeNames(static_cast<tSize>(oState.range(0)));
    cProperties oContainer;
    const IProperties& oProperties = MakeContainer(oContainer, oNames);
    property<tInt32> oRead;
    tSize nNext = 0;
    for (auto _ : oState)
    {
        oProperties.GetProperty(oNames[nNext].c_str(), oRead);
        benchmark::DoNotOptimize(oRead.GetValueT());
        nNext = nNext + 1 == oNames.size() ? 0 : nNext + 1;
    }
}

// Lookup by path ("a/b/c") across nested containers joins here with the
// property paths.

void BM_StdMapLookup(benchmark::State& oState)
{
    const std::vector<std::string> oNames = MakeNames(static_cast<tSize>(oState.range(0)));
    std::map<std::string, std::string> oMap;
    for (const std::string& strName : oNames)
    {
        oMap[strName] = std::to_string(oMap.size());
    }
    tSize nNext = 0;
    for (auto _ : oState)
    {
        benchmark::DoNotOptimize(oMap.find(oNames[nNext]) != oMap.end());
        nNext = nNext + 1 == oNames.size() ? 0 : nNext + 1;
    }
}

void BM_StdMapReadValue(benchmark::State& oState)
{
    const std::vector<std::string> oNames = MakeNames(static_cast<tSize>(oState.range(0)));
    std::map<std::string, std::string> oMap;
    for (const std::string& strName : oNames)
    {
        oMap[strName] = std::to_string(oMap.size());
    }
    std::string strRead;
    tSize nNext = 0;
    for (auto _ : oState)
    {
        auto itEntry = oMap.find(oNames[nNext]);
        if (itEntry != oMap.end())
        {
            strRead = itEntry->second;
        }
        benchmark::DoNotOptimize(strRead);
        nNext = nNext + 1 == oNames.size() ? 0 : nNext + 1;
    }
}

} // namespace

BENCHMARK(BM_PropertiesExists)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_StdMapLookup)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_PropertiesReadValue)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_StdMapReadValue)->Arg(10)->Arg(100)->Arg(1000);

BENCHMARK_MAIN();
