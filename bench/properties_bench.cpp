// Property containers of 10, 100 and 1000 properties: finding a property by
// name and reading its value (a copy into the caller's property), against a
// plain std::map<std::string, std::string> in the same run; and reading by
// path through 1, 3 and 5 levels of such containers, against nested
// std::maps.
#include <vexobase/property.h>
#include <vexobase/property_path.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <string_view>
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
        // Four digits with leading zeros: index 7 gives "property_0007". That is 13 characters and
        // the end mark, well within the 32 of the buffer. Index 0 gives "property_0000", the name
        // that the nested containers use for the way down.
        std::snprintf(strName, sizeof(strName), "property_%04zu", nIndex);
        oNames.push_back(strName);
    }
    // The seed is fixed, so repeated runs look the names up in the same order, and that order
    // isn't the sorted one of a std::map.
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
        // The value is the position of the name in the shuffled list, not the number within the
        // name.
        oProperties.SetProperty(property<tInt32>(strName.c_str(), nValue++));
    }
    // The result refers to the caller's container, which has to outlive it.
    return oProperties;
}

// The benchmark argument is the number of properties. Names and container are made before the loop
// and so stay outside the timing; each name looked up was set before.
void BM_PropertiesExists(benchmark::State& oState)
{
    const std::vector<std::string> oNames = MakeNames(static_cast<tSize>(oState.range(0)));
    cProperties oContainer;
    const IProperties& oProperties = MakeContainer(oContainer, oNames);
    tSize nNext = 0;
    for (auto _ : oState)
    {
        benchmark::DoNotOptimize(oProperties.Exists(oNames[nNext].c_str()));
        // Goes through the names in a circle without a division: with 10 names, 9 is followed by
        // 0.
        nNext = nNext + 1 == oNames.size() ? 0 : nNext + 1;
    }
}

void BM_PropertiesReadValue(benchmark::State& oState)
{
    const std::vector<std::string> oNames = MakeNames(static_cast<tSize>(oState.range(0)));
    cProperties oContainer;
    const IProperties& oProperties = MakeContainer(oContainer, oNames);
    // Made once before the loop, so that an iteration pays for the reading but not for
    // constructing the property.
    property<tInt32> oRead;
    tSize nNext = 0;
    for (auto _ : oState)
    {
        oProperties.GetProperty(oNames[nNext].c_str(), oRead);
        benchmark::DoNotOptimize(oRead.GetValueT());
        nNext = nNext + 1 == oNames.size() ? 0 : nNext + 1;
    }
}

/// Path of the nested levels above the looked-up properties: depth 1 has
/// none, depth 3 two ("property_0000/property_0000/").
std::string LevelPrefix(tSize nDepth)
{
    std::string strPrefix;
    for (tSize nLevel = 1; nLevel < nDepth; ++nLevel)
    {
        strPrefix += "property_0000/";
    }
    return strPrefix;
}

/**
 * Every level holds the @p oNames; on the levels above the last one,
 * "property_0000" is the tree node of the next level. The paths lead to the
 * properties of the last level, in the shuffled order of the names.
 */
std::vector<std::string> MakeNestedContainer(cProperties& oProperties,
                                             const std::vector<std::string>& oNames, tSize nDepth)
{
    std::string strPrefix;
    for (tSize nLevel = 1; nLevel <= nDepth; ++nLevel)
    {
        // On the last level "property_0000" is an ordinary property with a value; above it, the
        // name is taken by the tree node.
        const bool bLast = nLevel == nDepth;
        tInt32 nValue = 0;
        for (const std::string& strName : oNames)
        {
            const std::string strPath = strPrefix + strName;
            if (!bLast && strName == "property_0000")
            {
                // The node has to be made in this pass, as the paths of the next one lead through
                // it. It uses up no value, so names after it on this level hold their position
                // less one.
                vexo::base::elasto::create_property_tree(oProperties, strPath.c_str());
            }
            else
            {
                vexo::base::catwo::set_property_by_path<tInt32>(oProperties, strPath.c_str(),
                                                                nValue++);
            }
        }
        strPrefix += "property_0000/";
    }
    std::vector<std::string> oPaths;
    // The loop has added one step too many to its own prefix: at depth 3 it ends with three
    // "property_0000/", while the last level lies below two.
    const std::string strLast = LevelPrefix(nDepth);
    for (const std::string& strName : oNames)
    {
        oPaths.push_back(strLast + strName);
    }
    return oPaths;
}

// First argument: properties on each level; second: number of levels. Only paths to the last level
// are read, so each read passes through all levels.
void BM_PropertiesGetByPath(benchmark::State& oState)
{
    const std::vector<std::string> oNames = MakeNames(static_cast<tSize>(oState.range(0)));
    cProperties oContainer;
    const std::vector<std::string> oPaths =
        MakeNestedContainer(oContainer, oNames, static_cast<tSize>(oState.range(1)));
    const IProperties& oProperties = oContainer;
    tSize nNext = 0;
    for (auto _ : oState)
    {
        // Stored values start at 0, so -1 can't be mistaken for one of them.
        benchmark::DoNotOptimize(
            vexo::base::catwo::get_property_by_path<tInt32>(oProperties, oPaths[nNext].c_str(), -1));
        nNext = nNext + 1 == oPaths.size() ? 0 : nNext + 1;
    }
}

/// The plain counterpart: nested std::maps, the path divided at '/'.
struct tPlainNode
{
    // The transparent std::less<> lets find() take a std::string_view; with the default
    // comparison, each step of a path would need a std::string of its own.
    std::map<std::string, tPlainNode, std::less<>> oChildren;
    tInt32 nValue = 0;
};

void BM_StdMapGetByPath(benchmark::State& oState)
{
    const std::vector<std::string> oNames = MakeNames(static_cast<tSize>(oState.range(0)));
    const tSize nDepth = static_cast<tSize>(oState.range(1));
    tPlainNode oRoot;
    tPlainNode* pLevel = &oRoot;
    for (tSize nLevel = 1; nLevel <= nDepth; ++nLevel)
    {
        tInt32 nValue = 0;
        for (const std::string& strName : oNames)
        {
            // Unlike in MakeNestedContainer, "property_0000" takes a value on the upper levels
            // too, since a node here can have both a value and children.
            pLevel->oChildren[strName].nValue = nValue++;
        }
        // The name is already among the children, so this only steps down. The pointer stays valid
        // because a std::map doesn't move its elements on insertion.
        pLevel = &pLevel->oChildren["property_0000"];
    }
    std::vector<std::string> oPaths;
    for (const std::string& strName : oNames)
    {
        oPaths.push_back(LevelPrefix(nDepth) + strName);
    }
    tSize nNext = 0;
    for (auto _ : oState)
    {
        std::string_view strPath(oPaths[nNext]);
        const tPlainNode* pNode = &oRoot;
        tInt32 nValue = -1;
        // Left through one of the two breaks: at a missing child, with nValue still -1, or at the
        // last part of the path.
        while (pNode != nullptr)
        {
            const std::string_view::size_type nSeparator = strPath.find('/');
            // Without a separator nSeparator is npos, and substr() yields the whole rest. For
            // "property_0000/property_0007" the first pass finds "property_0000" (separator at 13)
            // and removes 14 characters; the second finds "property_0007" and reads its value.
            auto itChild = pNode->oChildren.find(strPath.substr(0, nSeparator));
            if (itChild == pNode->oChildren.end())
            {
                break;
            }
            if (nSeparator == std::string_view::npos)
            {
                nValue = itChild->second.nValue;
                break;
            }
            pNode = &itChild->second;
            strPath.remove_prefix(nSeparator + 1);
        }
        benchmark::DoNotOptimize(nValue);
        nNext = nNext + 1 == oPaths.size() ? 0 : nNext + 1;
    }
}

void BM_StdMapLookup(benchmark::State& oState)
{
    const std::vector<std::string> oNames = MakeNames(static_cast<tSize>(oState.range(0)));
    std::map<std::string, std::string> oMap;
    for (const std::string& strName : oNames)
    {
        // Since C++17 the right side is evaluated first, so the size is that before the insertion:
        // the first name gets "0", the second "1".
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
    // Kept across the iterations, so that assigning to it can reuse its buffer.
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
// Runs each count with each depth, nine combinations; range(0) is the count and range(1) the
// depth. The std::map counterpart needs the same lists to be comparable.
BENCHMARK(BM_PropertiesGetByPath)->ArgsProduct({{10, 100, 1000}, {1, 3, 5}});
BENCHMARK(BM_StdMapGetByPath)->ArgsProduct({{10, 100, 1000}, {1, 3, 5}});

BENCHMARK_MAIN();
