// cModelInit::Load of generated sessions against a plain Xerces-C DOM parse
// of the same files, for N = 100, 500 and 2000 filters in one graph (2N
// connections, N/10 subgraphs of a second graph, a property file with one
// set per filter, a system file; N = 100 only in the smoke run).
//
// ModelInitLoad: a configured start-up object (creators without deleters, as
// the running session has them) loads the session: all files parsed, the
// model trees built and linked.
// XercesDomParse: XercesDOMParser over the session, graph, property and
// system files of the same session.
//
// The connection references of the loaded session (every filter has the
// pins "in" and "out"):
// FirstLink: the reference manager's link of all repositories after every
// connection's ends were cleared, so each connection is resolved again.
// RelinkAfterCommand: the link of all repositories that the command manager
// runs after every command, here after one that changed nothing.
// DeleteInvalid/k: with deletion on, k connections naming a missing filter
// are linked and then removed by the invalid-connection deleter.
// ConnectionLink: the same first link with the connection references alone
// over the graph repository.
// UnorderedMapResolution: the baseline of FirstLink and ConnectionLink, the same ends resolved
// through a std::unordered_map from name to component built once per pass.
//
// The session's filter class is described (pins "in" and "out"), so every
// pass also links the filters and their pins to the description:
// DescriptionLink: the plug-in description references alone over the graph
// repository (one table lookup per element, the pins by name).
// UnorderedMapDescriptionLookup: its baseline, the filters' class
// identifiers looked up in a std::unordered_map built once per pass.
#include "../src/libraries/model/ce_init/test/session_fixture.h"

#include <benchmark/benchmark.h>
#include <vexoxmlbinding/references/connection_reference_creator.h>
#include <vexoxmlbinding/references/plugin_description_reference_creator.h>
#include <xercesc/parsers/XercesDOMParser.hpp>

#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{

using namespace vexo::model;
using namespace vexo::model::test;

bool Smoke()
{
    return std::getenv("VEXO_BENCH_SMOKE") != nullptr;
}

std::string Connection(const std::string& strName, const std::string& strSource, const std::string& strDestination)
{
    return "<connection><name>" + strName + "</name><source_connector_path><connector>out</connector><component>" +
           strSource + "</component></source_connector_path><destination_connector_path><connector>in</connector>"
           "<component>" + strDestination + "</component></destination_connector_path><priority>0</priority></connection>";
}

std::string FilterWithPins(const std::string& strName)
{
    return "<filter><name>" + strName + "</name><class_id>demo.filter.vexo.cid</class_id><input_pins><pin><name>in"
           "</name></pin></input_pins><output_pins><pin><name>out</name></pin></output_pins><runners/>"
           "<init_priority>0</init_priority></filter>";
}

/// The description of the session's filter class, with its two pins.
std::string FilterDescriptionText()
{
    const auto Pin = [](const std::string& strName, int nDirection)
    {
        return "<pin_description><name>" + strName + "</name><streamtype_description><metatype_name>vexo/signal"
               "</metatype_name><property_descriptions/></streamtype_description><direction>" +
               std::to_string(nDirection) + "</direction><description/></pin_description>";
    };
    return "<plugindescription xmlns=\"vexo/xsd/plugindescription\"><file_version><major>1</major><minor>0</minor>"
           "</file_version><name>bench</name><cache_info><plugin_name>bench.vexoplugin</plugin_name>"
           "<plugin_checksum>0</plugin_checksum></cache_info><versions/><service_descriptions/><filter_descriptions>"
           "<filter_description><name>demo.filter.vexo.cid</name><label>Demo</label><versions/><category>1</category>"
           "<description/><property_set_description><property_descriptions/><ref_property_descriptions/>"
           "</property_set_description><pin_set_description><pin_descriptions>" +
           Pin("in", 1) + Pin("out", 2) +
           "</pin_descriptions><binding_object_descriptions/><runner_descriptions/><dynamic_input_pins>false"
           "</dynamic_input_pins><dynamic_output_pins>false</dynamic_output_pins></pin_set_description>"
           "</filter_description></filter_descriptions><activerunner_descriptions/><samplestream_descriptions/>"
           "<bindingproxy_descriptions/><streaming_sink_descriptions/><streaming_source_descriptions/>"
           "</plugindescription>";
}

/// The session of @p nFilters filters, written into @p oDir.
std::vector<std::string> WriteSession(const cSessionDir& oDir, int nFilters)
{
    std::string strFilters;
    std::string strConnections;
    std::string strSets;
    std::string strSubgraphs;
    for (int nIndex = 0; nIndex < nFilters; ++nIndex)
    {
        const std::string strName = "f" + std::to_string(nIndex);
        const std::string strNext = "f" + std::to_string((nIndex + 1) % nFilters);
        strFilters += FilterWithPins(strName);
        strConnections += Connection(strName + "_a", strName, strNext) + Connection(strName + "_b", strNext, strName);
        strSets += PropertySetElement("graphs/Main/filters/" + strName, "gain", std::to_string(nIndex), "tInt32");
    }
    for (int nIndex = 0; nIndex < nFilters / 10; ++nIndex)
    {
        strSubgraphs += SubgraphElement("s" + std::to_string(nIndex), "Inner");
    }
    return {oDir.Write("s.vexosession", SessionText("Bench", {"sys.vexosystem", ""}, {"g.vexograph", "p.vexoproperties"})),
            oDir.Write("g.vexograph", GraphText(GraphElement("Main", strFilters, strSubgraphs, strConnections) +
                                                GraphElement("Inner"))),
            oDir.Write("p.vexoproperties", PropertiesText(strSets)), oDir.Write("sys.vexosystem", SystemText())};
}

std::vector<int64_t> Sizes()
{
    return Smoke() ? std::vector<int64_t>{100} : std::vector<int64_t>{100, 500, 2000};
}

void ModelInitLoad(benchmark::State& oState)
{
    const cSessionDir oDir;
    const std::vector<std::string> vecFiles = WriteSession(oDir, static_cast<int>(oState.range(0)));
    auto pInit = std::make_shared<ant::cModelInit>(std::make_shared<cesettings::cCesettingsModelRepository>(), false);
    pInit->ConfigureReferenceGenerators(false);
    for (auto _ : oState)
    {
        if (pInit->Load(vecFiles[0].c_str(), true).IsFailed())
        {
            oState.SkipWithError("load failed");
            break;
        }
    }
    oState.SetLabel(std::to_string(oState.range(0)) + " filters");
}

void XercesDomParse(benchmark::State& oState)
{
    ant::InitializeXmlPlatform();
    const cSessionDir oDir;
    const std::vector<std::string> vecFiles = WriteSession(oDir, static_cast<int>(oState.range(0)));
    for (auto _ : oState)
    {
        for (const std::string& strFile : vecFiles)
        {
            xercesc::XercesDOMParser oParser;
            oParser.setValidationScheme(xercesc::XercesDOMParser::Val_Never);
            oParser.setDoNamespaces(true);
            oParser.parse(strFile.c_str());
            benchmark::DoNotOptimize(oParser.getDocument());
        }
    }
    oState.SetLabel(std::to_string(oState.range(0)) + " filters");
}

/// A start-up object that loaded the session of @p nFilters filters.
struct tLoaded
{
    tLoaded(int nFilters, bool bDeleters)
        : vecFiles(WriteSession(oDir, nFilters)),
          pInit(std::make_shared<ant::cModelInit>(std::make_shared<cesettings::cCesettingsModelRepository>(), false))
    {
        pInit->ConfigureReferenceGenerators(bDeleters);
        bLoaded = pInit->m_pPluginDescriptionRepository
                      ->AddFile(oDir.Write("plugins/bench.plugindescription", FilterDescriptionText()).c_str())
                      .IsOk() &&
                  pInit->Load(vecFiles[0].c_str(), true).IsOk();
    }
    std::shared_ptr<IGraphModel> Main() const
    {
        const auto pFile = std::dynamic_pointer_cast<IGraphFileModel>(pInit->m_pGraphRepository->GetModel());
        return pFile ? pFile->GetGraphs()->Get(0) : nullptr;
    }
    void ClearEnds() const
    {
        Main()->GetConnections()->ForEach(
            [](std::shared_ptr<IConnectionModel>& pConnection)
            {
                pConnection->SetSourceComponent(nullptr);
                pConnection->SetTargetComponent(nullptr);
                return tResult();
            });
    }

    const cSessionDir oDir;
    const std::vector<std::string> vecFiles;
    std::shared_ptr<ant::cModelInit> pInit;
    bool bLoaded = false;
};

void FirstLink(benchmark::State& oState)
{
    const tLoaded sLoaded(static_cast<int>(oState.range(0)), false);
    if (!sLoaded.bLoaded)
    {
        oState.SkipWithError("load failed");
        return;
    }
    for (auto _ : oState)
    {
        oState.PauseTiming();
        sLoaded.ClearEnds();
        oState.ResumeTiming();
        sLoaded.pInit->m_pReferenceManager->LinkAll();
    }
    oState.SetLabel(std::to_string(oState.range(0)) + " filters");
}

void ConnectionLink(benchmark::State& oState)
{
    const tLoaded sLoaded(static_cast<int>(oState.range(0)), false);
    if (!sLoaded.bLoaded)
    {
        oState.SkipWithError("load failed");
        return;
    }
    ant::cReferenceManager oManager;
    oManager.AddRepository(sLoaded.pInit->m_pGraphRepository, {std::make_shared<ant::cConnectionReferenceCreator>()}, {});
    for (auto _ : oState)
    {
        oState.PauseTiming();
        sLoaded.ClearEnds();
        oState.ResumeTiming();
        oManager.LinkAll();
    }
    oState.SetLabel(std::to_string(oState.range(0)) + " filters");
}

void RelinkAfterCommand(benchmark::State& oState)
{
    const tLoaded sLoaded(static_cast<int>(oState.range(0)), false);
    if (!sLoaded.bLoaded)
    {
        oState.SkipWithError("load failed");
        return;
    }
    for (auto _ : oState)
    {
        sLoaded.pInit->m_pReferenceManager->LinkAll();
    }
    oState.SetLabel(std::to_string(oState.range(0)) + " filters");
}

void DeleteInvalid(benchmark::State& oState)
{
    const tLoaded sLoaded(static_cast<int>(oState.range(0)), true);
    if (!sLoaded.bLoaded)
    {
        oState.SkipWithError("load failed");
        return;
    }
    const std::shared_ptr<IGraphModel> pMain = sLoaded.Main();
    for (auto _ : oState)
    {
        oState.PauseTiming();
        for (int64_t nIndex = 0; nIndex < oState.range(1); ++nIndex)
        {
            const std::shared_ptr<IConnectionModel> pConnection = pMain->GetConnections()->Create()->GetCreateObject();
            pConnection->SetName("invalid" + std::to_string(nIndex));
            pConnection->GetSourceConnectorPath()->SetComponent("missing");
            pConnection->GetDestinationConnectorPath()->SetComponent("f0");
        }
        sLoaded.pInit->m_pReferenceManager->LinkAll();
        oState.ResumeTiming();
        sLoaded.pInit->m_pReferenceManager->DeleteAllInvalidModels();
    }
    if (pMain->GetConnections()->Count() != static_cast<tUInt>(2 * oState.range(0)))
    {
        oState.SkipWithError("the invalid connections were not removed");
    }
    oState.SetLabel(std::to_string(oState.range(0)) + " filters, " + std::to_string(oState.range(1)) + " invalid");
}

void UnorderedMapResolution(benchmark::State& oState)
{
    const tLoaded sLoaded(static_cast<int>(oState.range(0)), false);
    if (!sLoaded.bLoaded)
    {
        oState.SkipWithError("load failed");
        return;
    }
    const std::shared_ptr<IGraphModel> pMain = sLoaded.Main();
    for (auto _ : oState)
    {
        std::unordered_map<std::string, std::shared_ptr<IModel>> mapComponents;
        pMain->ForEachChild(
            [&](std::shared_ptr<IModel>& pList)
            {
                return pList->ForEachChild(
                    [&](std::shared_ptr<IModel>& pComponent)
                    {
                        mapComponents[pComponent->GetObjectName()] = pComponent;
                        return tResult();
                    },
                    false);
            },
            false);
        std::size_t nResolved = 0;
        pMain->GetConnections()->ForEach(
            [&](std::shared_ptr<IConnectionModel>& pConnection)
            {
                const auto itSource = mapComponents.find(pConnection->GetSourceConnectorPath()->GetComponent());
                const auto itTarget = mapComponents.find(pConnection->GetDestinationConnectorPath()->GetComponent());
                nResolved += itSource != mapComponents.end() && itTarget != mapComponents.end() ? 1 : 0;
                return tResult();
            });
        benchmark::DoNotOptimize(nResolved);
    }
    oState.SetLabel(std::to_string(oState.range(0)) + " filters");
}

void DescriptionLink(benchmark::State& oState)
{
    const tLoaded sLoaded(static_cast<int>(oState.range(0)), false);
    if (!sLoaded.bLoaded)
    {
        oState.SkipWithError("load failed");
        return;
    }
    ant::cReferenceManager oManager;
    oManager.AddRepository(sLoaded.pInit->m_pGraphRepository, {sLoaded.pInit->m_pPluginDescriptionCreator}, {});
    for (auto _ : oState)
    {
        oManager.LinkAll();
    }
    std::shared_ptr<IFilterModel> pFirst = sLoaded.Main()->GetFilters()->Get(0);
    if (!pFirst || !pFirst->GetFilterDescription() || !pFirst->GetInputPins()->Get(0)->GetPinDescription())
    {
        oState.SkipWithError("the filters were not described");
    }
    oState.SetLabel(std::to_string(oState.range(0)) + " filters");
}

void UnorderedMapDescriptionLookup(benchmark::State& oState)
{
    const tLoaded sLoaded(static_cast<int>(oState.range(0)), false);
    if (!sLoaded.bLoaded)
    {
        oState.SkipWithError("load failed");
        return;
    }
    const auto pList = sLoaded.pInit->m_pPluginDescriptionRepository->GetEnvironmentfileList();
    const std::shared_ptr<IGraphModel> pMain = sLoaded.Main();
    for (auto _ : oState)
    {
        std::unordered_map<std::string, std::shared_ptr<IGraphObjectDescriptionModel>> mapDescriptions;
        pList->GetPlugindescriptions()->ForEach(
            [&](std::shared_ptr<IPlugindescriptionModel>& pDescription)
            {
                return pDescription->GetFilterDescriptions()->ForEach(
                    [&](std::shared_ptr<IGraphObjectDescriptionModel>& pFilter)
                    {
                        mapDescriptions[pFilter->GetName()] = pFilter;
                        return tResult();
                    });
            });
        std::size_t nFound = 0;
        pMain->GetFilters()->ForEach(
            [&](std::shared_ptr<IFilterModel>& pFilter)
            {
                nFound += mapDescriptions.count(pFilter->GetClassId());
                return tResult();
            });
        benchmark::DoNotOptimize(nFound);
    }
    oState.SetLabel(std::to_string(oState.range(0)) + " filters");
}

void ApplyDeletionSizes(benchmark::internal::Benchmark* pBenchmark)
{
    for (const int64_t nSize : Sizes())
    {
        for (const int64_t nInvalid : Smoke() ? std::vector<int64_t>{1} : std::vector<int64_t>{1, 10, 100})
        {
            pBenchmark->Args({nSize, nInvalid});
        }
    }
    pBenchmark->Unit(benchmark::kMillisecond);
}

void ApplySizes(benchmark::internal::Benchmark* pBenchmark)
{
    for (const int64_t nSize : Sizes())
    {
        pBenchmark->Arg(nSize);
    }
    pBenchmark->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(ModelInitLoad)->Apply(ApplySizes);
BENCHMARK(XercesDomParse)->Apply(ApplySizes);
BENCHMARK(FirstLink)->Apply(ApplySizes);
BENCHMARK(ConnectionLink)->Apply(ApplySizes);
BENCHMARK(UnorderedMapResolution)->Apply(ApplySizes);
BENCHMARK(RelinkAfterCommand)->Apply(ApplySizes);
BENCHMARK(DeleteInvalid)->Apply(ApplyDeletionSizes);
BENCHMARK(DescriptionLink)->Apply(ApplySizes);
BENCHMARK(UnorderedMapDescriptionLookup)->Apply(ApplySizes);

BENCHMARK_MAIN();
