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
#include "../src/libraries/model/ce_init/test/session_fixture.h"

#include <benchmark/benchmark.h>
#include <xercesc/parsers/XercesDOMParser.hpp>

#include <cstdlib>
#include <memory>
#include <string>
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
        strFilters += FilterElement(strName);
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

BENCHMARK_MAIN();
