// The merge of a hand-written plug-in description into a generated one of
// the same shape: 1000 filters with 20 property descriptions each (20 x 2
// with VEXO_BENCH_SMOKE=1), every source property carrying a description
// text that the target still holds at its default.
//
//   BM_MergeDescription     the generator's merger with its three handlers
//                           over the two model trees;
//   BM_MergeUnorderedMap    the baseline: the same nodes as records in a
//                           std::unordered_map keyed by object path, each
//                           source record copied over the target's defaults.
//
// Each iteration merges into a fresh target (made outside the timing); the
// counter "nodes" is the number of source nodes, so items_per_second of the
// two compare directly. Files lie in a folder of their own below the
// system's temporary folder, removed at exit.
#include "description_builder.h"
#include "description_merge.h"

#include <benchmark/benchmark.h>

#include <vexo_util/std/log.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include <unistd.h>

namespace
{

using namespace vexo::model;
using namespace description_builder;

bool smoke()
{
    return std::getenv("VEXO_BENCH_SMOKE") != nullptr;
}

std::size_t filter_count()
{
    return smoke() ? 20 : 1000;
}

std::size_t property_count()
{
    return smoke() ? 2 : 20;
}

std::string filter_name(std::size_t nFilter)
{
    return "filter_" + std::to_string(nFilter) + ".filter.vexo.cid";
}

std::string property_name(std::size_t nProperty)
{
    return "property_" + std::to_string(nProperty);
}

/// The two description files, written once.
struct tFiles
{
    std::filesystem::path oFolder;
    std::string strSource;
    std::string strTarget;

    tFiles()
    {
        vexo_util::log::set_logger(nullptr);
        oFolder = std::filesystem::temp_directory_path() /
                  ("vexo_plugindescription_merge_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(oFolder);
        strSource = (oFolder / "hand.plugindescription").string();
        strTarget = (oFolder / "generated.plugindescription").string();
        for (const bool bSource : {true, false})
        {
            tDescription oDescription = make_description("bench_plugin");
            for (std::size_t nFilter = 0; nFilter < filter_count(); ++nFilter)
            {
                const auto pFilter = add_filter(*oDescription.pRoot, filter_name(nFilter));
                pFilter->SetLabel(bSource ? "" : "Generated filter");
                for (std::size_t nProperty = 0; nProperty < property_count(); ++nProperty)
                {
                    const auto pProperty = add_property(*pFilter, property_name(nProperty), "0");
                    if (bSource)
                    {
                        pProperty->SetDescriptionText("What property " + std::to_string(nProperty) +
                                                      " does");
                    }
                }
            }
            oDescription.pRepository->Save(bSource ? strSource : strTarget);
        }
    }
    ~tFiles()
    {
        std::error_code oError;
        std::filesystem::remove_all(oFolder, oError);
    }
};

const tFiles& files()
{
    static const tFiles s_oFiles;
    return s_oFiles;
}

void BM_MergeDescription(benchmark::State& oState)
{
    tDescription oSource;
    if (load_description(files().strSource, oSource).IsFailed())
    {
        oState.SkipWithError("the source description does not load");
        return;
    }
    std::size_t nNodes = 0;
    ant::cModelUtil::TraversModelTree(
        *oSource.pRoot,
        [&nNodes](IModel&) -> tResult
        {
            ++nNodes;
            return ERR_NOERROR;
        },
        -1);
    const auto pMerger = plugin_description_generator::make_description_merger();
    for (auto _ : oState)
    {
        oState.PauseTiming();
        tDescription oTarget;
        load_description(files().strTarget, oTarget);
        oState.ResumeTiming();
        if (pMerger->Merge(oSource.pRoot, oTarget.pRoot).IsFailed())
        {
            oState.SkipWithError("the merge failed");
            return;
        }
        oState.PauseTiming();
        oTarget = tDescription();
        oState.ResumeTiming();
    }
    oState.counters["nodes"] = static_cast<double>(nNodes);
    oState.SetItemsProcessed(static_cast<int64_t>(oState.iterations() * nNodes));
}
BENCHMARK(BM_MergeDescription)->Unit(benchmark::kMillisecond);

/// One node of the baseline: its texts and their defaults.
struct tRecord
{
    std::vector<std::string> vecValues;
    std::vector<std::string> vecDefaults;
};

typedef std::unordered_map<std::string, tRecord> tRecords;

/// The nodes of the tree as records keyed by object path, children first.
void collect(IModel& oRoot, tRecords& mapRecords, std::vector<std::string>& vecOrder)
{
    ant::cModelUtil::TraversModelTree(
        oRoot,
        [&](IModel& oModel) -> tResult
        {
            tRecord oRecord;
            oModel.GetPropertiesMeta(
                [&oRecord](const std::string&, const vexo_util::cVariant& oDefault)
                { oRecord.vecDefaults.emplace_back(oDefault.AsString().GetPtr()); });
            for (tUInt32 nIndex = 0; nIndex < oModel.CountProperties(); ++nIndex)
            {
                vexo_util::cVariant oValue;
                oModel.GetProperty(nIndex, oValue);
                oRecord.vecValues.emplace_back(oValue.AsString().GetPtr());
            }
            oRecord.vecDefaults.resize(oRecord.vecValues.size());
            const std::string strPath = ant::cModelUtil::GetObjectPath(oModel).ToString();
            vecOrder.push_back(strPath);
            mapRecords[strPath] = std::move(oRecord);
            return ERR_NOERROR;
        },
        -1);
}

void BM_MergeUnorderedMap(benchmark::State& oState)
{
    tDescription oSource;
    tDescription oTarget;
    if (load_description(files().strSource, oSource).IsFailed() ||
        load_description(files().strTarget, oTarget).IsFailed())
    {
        oState.SkipWithError("the descriptions do not load");
        return;
    }
    tRecords mapSource;
    std::vector<std::string> vecOrder;
    collect(*oSource.pRoot, mapSource, vecOrder);
    tRecords mapTargetShape;
    std::vector<std::string> vecTargetOrder;
    collect(*oTarget.pRoot, mapTargetShape, vecTargetOrder);
    for (auto _ : oState)
    {
        oState.PauseTiming();
        tRecords mapTarget = mapTargetShape;
        oState.ResumeTiming();
        for (const std::string& strPath : vecOrder)
        {
            const auto itTarget = mapTarget.find(strPath);
            if (itTarget == mapTarget.end())
            {
                continue;
            }
            const tRecord& oFrom = mapSource.at(strPath);
            tRecord& oTo = itTarget->second;
            for (std::size_t nIndex = 0;
                 nIndex < oFrom.vecValues.size() && nIndex < oTo.vecValues.size(); ++nIndex)
            {
                if (oTo.vecValues[nIndex] == oFrom.vecDefaults[nIndex])
                {
                    oTo.vecValues[nIndex] = oFrom.vecValues[nIndex];
                }
            }
        }
        benchmark::DoNotOptimize(mapTarget);
        oState.PauseTiming();
        mapTarget.clear();
        oState.ResumeTiming();
    }
    oState.counters["nodes"] = static_cast<double>(vecOrder.size());
    oState.SetItemsProcessed(static_cast<int64_t>(oState.iterations() * vecOrder.size()));
}
BENCHMARK(BM_MergeUnorderedMap)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
