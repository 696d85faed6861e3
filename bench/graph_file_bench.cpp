// The graph file's binding and model tree on a generated file of 10,000
// elements (filters with pins, ports, streams, connections; 100 in the
// smoke run), against a plain Xerces-C DOM parse and serialise of the same
// bytes; and the dock's refill over 1,000 streaming ports in a chain of
// subgraphs, against a plain recursive walk collecting the same pointers.
//
// BindingParseModelSerialize: parseGraph_file from memory, the model tree
// over it, serializeGraph_file into a string.
// XercesDomParseSerialize: XercesDOMParser over the same bytes and a
// DOMLSSerializer with pretty print into a string.
// DockRefill: UpdateStreamingPortLists of a dock on the chain's first graph.
// PlainWalk: the same ports collected by walking subgraph references.
// RepositoryLoad: a graph file of 10,000 and 100,000 filters (100 and 1,000
// in the smoke run) loaded by a new cGraphModelRepository, with the peak of
// the resident set above its start (peak_rss_bytes) and its ratio to the
// file's size; XercesDomParseFile: XercesDOMParser over the same file.
#include "../src/libraries/xmlbinding/test/graph_text_repository.h"

#include <vexoxmlbinding/vexoxsdgraph/model/modelrepository_graph_model.h>

#include <benchmark/benchmark.h>
#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace vexo::model;
namespace xsdgraph = vexo::xsd::graph;

bool Smoke()
{
    // The presence of the variable decides, not its value: setting it to 0 or to an empty text
    // also selects the small sizes.
    return std::getenv("VEXO_BENCH_SMOKE") != nullptr;
}

/// A graph file of about @p nElements elements below its graphs.
std::string GraphFile(int nElements)
{
    std::string strFilters;
    std::string strConnections;
    // Each pass adds one filter and one connection, so 10000 elements give 1000 of both. The
    // division drops a remainder, and fewer than 10 elements give empty lists.
    for (int nIndex = 0; nIndex < nElements / 10; ++nIndex)
    {
        const std::string strName = "f" + std::to_string(nIndex);
        strFilters += "<filter><name>" + strName +
                      "</name><class_id>demo.filter.vexo.cid</class_id><input_pins><pin><name>in"
                      "</name></pin></input_pins><output_pins><pin><name>out</name></pin>"
                      "</output_pins><runners><runner><name>run</name></runner></runners>"
                      "<init_priority>0</init_priority></filter>";
        // The source path names the output pin together with the filter from this pass, so strName
        // has to be the same in both texts. The destination path has a connector and no component.
        strConnections += "<connection><name>c" + std::to_string(nIndex) +
                          "</name><source_connector_path><connector>out</connector><component>" +
                          strName +
                          "</component></source_connector_path><destination_connector_path>"
                          "<connector>in</connector></destination_connector_path><priority>0"
                          "</priority></connection>";
    }
    return vexo::model::test::GraphDocument(vexo::model::test::GraphFileBody(
        vexo::model::test::GraphElement("<name>G</name>" +
                                        vexo::model::test::GraphLists(strFilters, strConnections)),
        vexo::model::test::StreamingGraphElement(vexo::model::test::StreamingGraphMembers())));
}

// Has to be called after the timed loop, when iterations() holds the final count; the byte total
// then gives the throughput over the input text.
tVoid Label(benchmark::State& oState, int nElements, std::size_t nBytes)
{
    oState.SetLabel(std::to_string(nElements) + " elements, " + std::to_string(nBytes) + " bytes");
    oState.SetBytesProcessed(static_cast<int64_t>(oState.iterations() * nBytes));
}

void BindingParseModelSerialize(benchmark::State& oState)
{
    ant::InitializeXmlPlatform();
    const int nElements = Smoke() ? 100 : 10000;
    const std::string strText = GraphFile(nElements);
    for (auto _ : oState)
    {
        // The document is parsed anew on each pass and stays owned here. The model below works on
        // the raw pointer, so it must not outlive the document; the inner block ends this
        // reference to it before the text is written.
        const std::unique_ptr<xsdgraph::Graph_file> pDocument = test::ParseGraphText(strText);
        {
            const auto pFile = std::make_shared<cGraphFileModel>(pDocument.get());
            benchmark::DoNotOptimize(pFile->GetGraphs()->Count());
        }
        // Writes from the document, not through the model, so the step does not need the model to
        // be alive.
        benchmark::DoNotOptimize(test::WriteGraphText(*pDocument).size());
    }
    Label(oState, nElements, strText.size());
}
BENCHMARK(BindingParseModelSerialize)->Unit(benchmark::kMillisecond);

void XercesDomParseSerialize(benchmark::State& oState)
{
    ant::InitializeXmlPlatform();
    const int nElements = Smoke() ? 100 : 10000;
    const std::string strText = GraphFile(nElements);
    for (auto _ : oState)
    {
        xercesc::XercesDOMParser oParser;
        oParser.setValidationScheme(xercesc::XercesDOMParser::Val_Never);
        oParser.setDoNamespaces(true);
        // The source reads straight from the bytes of strText without taking them over, so the
        // string has to stay unchanged during the parse. "graph" is merely the identifier of the
        // buffer.
        xercesc::MemBufInputSource oSource(reinterpret_cast<const XMLByte*>(strText.data()),
                                           strText.size(), "graph");
        oParser.parse(oSource);
        // Xerces takes XMLCh text, for which a plain char literal does not fit; the feature name
        // "LS" (load and save) is therefore spelled out with a closing null.
        static const XMLCh s_aLs[] = {xercesc::chLatin_L, xercesc::chLatin_S, xercesc::chNull};
        xercesc::DOMImplementation* pImpl =
            xercesc::DOMImplementationRegistry::getDOMImplementation(s_aLs);
        xercesc::DOMLSSerializer* pSerializer =
            static_cast<xercesc::DOMImplementationLS*>(pImpl)->createLSSerializer();
        pSerializer->getDomConfig()->setParameter(xercesc::XMLUni::fgDOMWRTFormatPrettyPrint, true);
        // The document remains owned by oParser, while the returned buffer belongs to the caller.
        // Both the buffer and the serializer have to be released on each pass, or the memory would
        // grow with the iterations.
        XMLCh* pWritten = pSerializer->writeToString(oParser.getDocument());
        benchmark::DoNotOptimize(pWritten);
        xercesc::XMLString::release(&pWritten);
        pSerializer->release();
    }
    Label(oState, nElements, strText.size());
}
BENCHMARK(XercesDomParseSerialize)->Unit(benchmark::kMillisecond);

/// A graph file of @p nFilters filters and as many connections, written once
/// per size into a temporary folder removed at exit.
const std::string& GraphFileOnDisk(int nFilters)
{
    struct tFolder
    {
        tFolder()
        {
            // mkdtemp() replaces the X characters in place, so this has to be a writable array and
            // not a pointer to a literal.
            char aTemplate[] = "/tmp/vexo_graph_file_bench_XXXXXX";
            const char* strMade = ::mkdtemp(aTemplate);
            m_strPath = strMade != nullptr ? strMade : "";
        }
        ~tFolder()
        {
            // With an error code remove_all() reports a failed removal through it instead of
            // throwing a filesystem error out of the destructor.
            std::error_code oError;
            std::filesystem::remove_all(m_strPath, oError);
        }
        std::string m_strPath;
    };
    static tFolder s_oFolder;
    static std::map<int, std::string> s_mapFiles;
    // operator[] inserts an empty string for a new size, which marks the file as not yet written.
    // References into a std::map survive later insertions, so the returned path stays valid when
    // another size is added.
    std::string& strPath = s_mapFiles[nFilters];
    if (strPath.empty())
    {
        strPath = s_oFolder.m_strPath + "/g" + std::to_string(nFilters) + ".vexograph";
        std::ofstream oFile(strPath, std::ios::binary | std::ios::trunc);
        // GraphFile() makes one filter per ten elements, hence the factor: 1000 filters ask for
        // 10000 elements. The stream is closed at the end of this block, so the data has been
        // handed over before the path is returned.
        oFile << GraphFile(nFilters * 10);
    }
    return strPath;
}

/// A line "<strKey> <n> kB" of /proc/self/status in bytes, 0 without it.
std::int64_t StatusBytes(const char* strKey)
{
    std::FILE* pFile = std::fopen("/proc/self/status", "r");
    if (pFile == nullptr)
    {
        return 0;
    }
    char aLine[256];
    std::int64_t nBytes = 0;
    const std::size_t nKey = std::strlen(strKey);
    while (std::fgets(aLine, sizeof(aLine), pFile) != nullptr)
    {
        if (std::strncmp(aLine, strKey, nKey) == 0)
        {
            // atoll() skips the blanks after the key and stops at the unit: "VmRSS:   2048 kB"
            // gives 2048 * 1024 = 2097152. The key has to include the colon, as the number is read
            // right behind it.
            nBytes = std::atoll(aLine + nKey) * 1024;
            break;
        }
    }
    std::fclose(pFile);
    return nBytes;
}

/// The peak of the resident set above its level at the start.
class cRssPeak
{
public:
    // Sets the starting level in a fixed order. Trimming hands free heap pages back first, so that
    // leftovers of an earlier pass count less; then the peak is reset, and last the present level
    // is read. If clear_refs cannot be opened, the reset is skipped and VmHWM still reflects
    // earlier peaks of the process.
    cRssPeak()
    {
        ::malloc_trim(0);
        // "5" resets the peak (VmHWM) to the present resident set.
        std::FILE* pFile = std::fopen("/proc/self/clear_refs", "w");
        if (pFile != nullptr)
        {
            std::fputs("5", pFile);
            // The "5" may sit in the stdio buffer until the file is closed, so the close has to
            // come before the level is read.
            std::fclose(pFile);
        }
        m_nStart = StatusBytes("VmRSS:");
    }
    // With a start of 50 MiB and a high mark of 80 MiB this gives 30 MiB. It covers the whole
    // process, so it has to be read before other work raises the mark.
    std::int64_t PeakBytes() const { return StatusBytes("VmHWM:") - m_nStart; }

private:
    std::int64_t m_nStart = 0;
};

std::vector<int64_t> LoadSizes()
{
    // Runs while the benchmarks are registered, before main(), so the environment variable has to
    // be set when the process starts.
    return Smoke() ? std::vector<int64_t>{100, 1000} : std::vector<int64_t>{10000, 100000};
}

tVoid FileCounters(benchmark::State& oState, const std::string& strPath, std::int64_t nPeak)
{
    const double dBytes = static_cast<double>(std::filesystem::file_size(strPath));
    oState.counters["file_bytes"] = dBytes;
    oState.counters["peak_rss_bytes"] = static_cast<double>(nPeak);
    // A peak of 600 MB for a file of 200 MB gives 3. These counters are plain values, neither
    // turned into rates nor divided by the iterations.
    oState.counters["peak_to_file"] = static_cast<double>(nPeak) / dBytes;
    oState.SetLabel(std::to_string(oState.range(0)) + " filters");
}

void RepositoryLoad(benchmark::State& oState)
{
    ant::InitializeXmlPlatform();
    const std::string& strPath = GraphFileOnDisk(static_cast<int>(oState.range(0)));
    std::int64_t nPeak = 0;
    for (auto _ : oState)
    {
        // Trimming the heap and resetting the peak are kept out of the measured time.
        oState.PauseTiming();
        const cRssPeak oPeak;
        oState.ResumeTiming();
        {
            const auto pRepository = std::make_shared<cGraphModelRepository>();
            if (pRepository->Load(strPath, false).IsFailed())
            {
                oState.SkipWithError("load failed");
                break;
            }
            benchmark::DoNotOptimize(pRepository->GetModel());
            // The clock stops while the repository is still alive: the peak is read with the model
            // loaded, and the repository is released at the end of the block without being timed.
            // The largest peak of all passes is kept.
            oState.PauseTiming();
            nPeak = std::max(nPeak, oPeak.PeakBytes());
        }
        oState.ResumeTiming();
    }
    FileCounters(oState, strPath, nPeak);
}
BENCHMARK(RepositoryLoad)->ArgsProduct({LoadSizes()})->Unit(benchmark::kMillisecond);

void XercesDomParseFile(benchmark::State& oState)
{
    ant::InitializeXmlPlatform();
    const std::string& strPath = GraphFileOnDisk(static_cast<int>(oState.range(0)));
    std::int64_t nPeak = 0;
    for (auto _ : oState)
    {
        oState.PauseTiming();
        const cRssPeak oPeak;
        oState.ResumeTiming();
        {
            xercesc::XercesDOMParser oParser;
            oParser.setValidationScheme(xercesc::XercesDOMParser::Val_Never);
            oParser.setDoNamespaces(true);
            // Reads from the path, so file access is part of the time, as opposed to the in-memory
            // parse of XercesDomParseSerialize.
            oParser.parse(strPath.c_str());
            benchmark::DoNotOptimize(oParser.getDocument());
            // Same order as in RepositoryLoad, so that the two compare: the parser, which owns the
            // document, is destroyed at the end of the block while the clock is stopped.
            oState.PauseTiming();
            nPeak = std::max(nPeak, oPeak.PeakBytes());
        }
        oState.ResumeTiming();
    }
    FileCounters(oState, strPath, nPeak);
}
BENCHMARK(XercesDomParseFile)->ArgsProduct({LoadSizes()})->Unit(benchmark::kMillisecond);

/// Ten graphs in a subgraph chain, with @p nPorts streaming in ports in all.
struct tDockFixture
{
    explicit tDockFixture(int nPorts)
    {
        ant::InitializeXmlPlatform();
        std::string strGraphs;
        for (int nGraph = 0; nGraph < 10; ++nGraph)
        {
            std::string strPorts;
            // The ports are spread evenly: 1000 give 100 per graph, named p0_0 to p9_99. nPorts
            // should be a multiple of ten, as a remainder is dropped.
            for (int nPort = 0; nPort < nPorts / 10; ++nPort)
            {
                strPorts += "<streaming_in_port><name>p" + std::to_string(nGraph) + "_" +
                            std::to_string(nPort) +
                            "</name><portname>x</portname></streaming_in_port>";
            }
            // Graph g0 refers to g1, g1 to g2 and so on; g9 has no subgraph and ends the chain.
            const std::string strSub =
                nGraph < 9 ? "<subgraph><name>s</name><graph>g" + std::to_string(nGraph + 1) +
                                 "</graph><init_priority>0</init_priority></subgraph>"
                           : "";
            strGraphs += "<graph><name>g" + std::to_string(nGraph) +
                         "</name><filters/><subgraphs>" + strSub +
                         "</subgraphs><input_data_ports/><output_data_ports/>"
                         "<input_interface_ports/><output_interface_ports/><output_runner_ports/>"
                         "<input_runner_ports/><streaming_in_ports>" +
                         strPorts +
                         "</streaming_in_ports><streaming_out_ports/><sample_streams/>"
                         "<active_runners/><binding_proxys/><connections/></graph>";
        }
        m_pRepository = std::make_shared<test::cTextGraphRepository>(test::GraphDocument(
            test::GraphFileBody(strGraphs, test::StreamingGraphElement(test::StreamingGraphMembers()))));
        m_pRepository->Clear();
        // The cast yields null for another model type, and the next line dereferences the result,
        // so the repository has to deliver a cGraphFileModel.
        m_pFile = std::dynamic_pointer_cast<cGraphFileModel>(m_pRepository->GetModel());
        test::LinkSubgraphs(*m_pFile);
        m_pRoot = m_pFile->GetGraphs()->Get(0);
        m_pDock = m_pFile->GetStreamingGraphs()->Get(0)->GetStreaminggraphdock();
        m_pDock->SetGraph(m_pRoot);
    }

    // Members are destroyed in reverse order, so the handles to the dock, the graph and the file
    // go before this one to the repository.
    std::shared_ptr<test::cTextGraphRepository> m_pRepository;
    std::shared_ptr<cGraphFileModel> m_pFile;
    std::shared_ptr<IGraphModel> m_pRoot;
    std::shared_ptr<IStreaminggraphdockModel> m_pDock;
};

int DockPorts()
{
    return Smoke() ? 100 : 1000;
}

void DockRefill(benchmark::State& oState)
{
    tDockFixture oFixture(DockPorts());
    for (auto _ : oState)
    {
        oFixture.m_pDock->UpdateStreamingPortLists();
        benchmark::DoNotOptimize(oFixture.m_pDock->GetStreamingInPorts()->Count());
    }
    // The label shows the count the dock really holds after the last refill, which can be compared
    // with that of PlainWalk.
    oState.SetLabel(std::to_string(oFixture.m_pDock->GetStreamingInPorts()->Count()) + " ports");
}
BENCHMARK(DockRefill)->Unit(benchmark::kMicrosecond);

// Descends before adding the graph's own ports, so in the fixture those of g9 come first and those
// of g0 last. Visited graphs are not remembered: a graph reached twice is collected twice, and the
// references must not form a cycle.
tVoid Collect(const std::shared_ptr<IGraphModel>& pGraph,
              std::vector<std::shared_ptr<IStreamingPortModel>>& vecPorts)
{
    pGraph->GetSubgraphs()->ForEach(
        [&](std::shared_ptr<ISubgraphModel>& pSubgraph)
        {
            const std::shared_ptr<IGraphModel> pReached = pSubgraph->GetReferencedGraph();
            if (pReached)
            {
                Collect(pReached, vecPorts);
            }
            return tResult();
        });
    pGraph->GetStreamingInPorts()->ForEach(
        [&](std::shared_ptr<IStreamingPortModel>& pPort)
        {
            // Copies the shared pointer, so the reference counting is part of the measured walk.
            vecPorts.push_back(pPort);
            return tResult();
        });
}

void PlainWalk(benchmark::State& oState)
{
    tDockFixture oFixture(DockPorts());
    std::vector<std::shared_ptr<IStreamingPortModel>> vecPorts;
    for (auto _ : oState)
    {
        // Clearing keeps the capacity, so once the first pass has grown the vector, later passes
        // measure the walk without reallocations.
        vecPorts.clear();
        Collect(oFixture.m_pRoot, vecPorts);
        benchmark::DoNotOptimize(vecPorts.data());
    }
    oState.SetLabel(std::to_string(vecPorts.size()) + " ports");
}
BENCHMARK(PlainWalk)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
