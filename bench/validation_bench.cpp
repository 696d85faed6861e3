// Full validation of a clean filter graph (no findings, so the finding limit
// never ends the walk) with N = 100, 1000 and 5000 connections (100 only in
// the smoke run), by the validators as the model start-up registers them,
// against a plain baseline over the same connections.
//
// ValidateCleanGraph: ValidateRecursive of the graph file's model tree.
// PairCountBaseline: one pass counting the (component, connector) pairs of
// the connections' source and destination paths in a hash map, then one
// lookup per connection end.
#include "../src/libraries/xmlbinding/test/graph_text_repository.h"

#include <vexoceinit.h>
#include <vexoxmlbinding/references/connection_reference_creator.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/graph_object_description_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/graph_object_description_model_helper.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/pin_description_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/pin_description_model_helper.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/samplestream_description_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/samplestream_description_model_helper.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{

using namespace vexo::model;

// Only the presence of the variable counts, so an empty value or "0" selects the smoke run as
// well.
bool Smoke()
{
    return std::getenv("VEXO_BENCH_SMOKE") != nullptr;
}

// Apply calls this while the benchmarks are being registered, which is before main runs. The
// environment variable therefore has to be set before the process starts.
tVoid Sizes(benchmark::internal::Benchmark* pBenchmark)
{
    // Both branches build a temporary vector, and the range-for keeps it alive until the loop
    // ends.
    for (const int nConnections : Smoke() ? std::vector<int>{100} : std::vector<int>{100, 1000, 5000})
    {
        // Each Arg becomes a separate run of the benchmark, which reads the number back as
        // range(0).
        pBenchmark->Arg(nConnections);
    }
}

/// N filters, each feeding a sample stream of its own over a connection.
std::string CleanGraphFile(int nConnections)
{
    // The three lists grow in one loop but stay in separate strings, because the document holds
    // filters, sample streams and connections in separate sections.
    std::string strFilters;
    std::string strStreams;
    std::string strConnections;
    for (int nIndex = 0; nIndex < nConnections; ++nIndex)
    {
        // The index makes every name unique. Index 7 gives filter f7, stream s7 and connection c7,
        // so no (component, connector) pair occurs twice in the graph.
        const std::string strFilter = "f" + std::to_string(nIndex);
        const std::string strStream = "s" + std::to_string(nIndex);
        strFilters += "<filter><name>" + strFilter +
                      "</name><class_id>demo.filter.vexo.cid</class_id><input_pins/><output_pins><pin><name>out"
                      "</name></pin></output_pins><runners/><init_priority>0</init_priority></filter>";
        strStreams += "<sample_stream><name>" + strStream + "</name><class_id>demo.stream.vexo.cid</class_id>"
                      "</sample_stream>";
        // The source connector has to repeat the pin name "out" written into the filter above. The
        // destination names the stream as its component and leaves the connector empty, since a
        // sample stream is written here without pins.
        strConnections += "<connection><name>c" + std::to_string(nIndex) +
                          "</name><source_connector_path><connector>out</connector><component>" + strFilter +
                          "</component></source_connector_path><destination_connector_path><connector/>"
                          "<component>" +
                          strStream + "</component></destination_connector_path><priority>0</priority></connection>";
    }
    const std::string strGraph = "<graph><name>G</name><filters>" + strFilters +
                                 "</filters><subgraphs/><input_data_ports/><output_data_ports/>"
                                 "<input_interface_ports/><output_interface_ports/><output_runner_ports/>"
                                 "<input_runner_ports/><streaming_in_ports/><streaming_out_ports/><sample_streams>" +
                                 strStreams + "</sample_streams><active_runners/><binding_proxys/><connections>" +
                                 strConnections + "</connections></graph>";
    return test::GraphDocument(
        test::GraphFileBody(strGraph, test::StreamingGraphElement(test::StreamingGraphMembers())));
}

/// One description per kind, linked to every filter, pin and sample stream
/// of the graph as the plug-in description references would link them.
struct tDescriptions
{
    // Members are initialised in the order they are declared. The three data objects must stay
    // above the three models, whose constructors take their addresses.
    vexo::xsd::plugindescription::Graph_object_description oFilterData =
        cGraphObjectDescriptionModelHelper::CreateEmptyDataObject();
    vexo::xsd::plugindescription::Pin_description oPinData = cPinDescriptionModelHelper::CreateEmptyDataObject();
    vexo::xsd::plugindescription::Samplestream_description oStreamData =
        cSamplestreamDescriptionModelHelper::CreateEmptyDataObject();
    std::shared_ptr<IGraphObjectDescriptionModel> pFilter = std::make_shared<cGraphObjectDescriptionModel>(&oFilterData);
    std::shared_ptr<IPinDescriptionModel> pPin = std::make_shared<cPinDescriptionModel>(&oPinData);
    std::shared_ptr<ISamplestreamDescriptionModel> pStream = std::make_shared<cSamplestreamDescriptionModel>(&oStreamData);

    // Needs a graph that is already loaded, as it only walks the existing filters, output pins and
    // sample streams. The same three model pointers are handed out everywhere, so a larger graph
    // adds links but no further descriptions.
    tVoid Link(IGraphModel& oGraph)
    {
        oGraph.GetFilters()->ForEach(
            [this](std::shared_ptr<IFilterModel>& pOne) -> tResult
            {
                pOne->SetFilterDescription(pFilter);
                // The result of the inner walk over the pins becomes the outer callback's result
                // for this filter.
                return pOne->GetOutputPins()->ForEach(
                    [this](std::shared_ptr<IPinModel>& pOut) -> tResult
                    {
                        pOut->SetPinDescription(pPin);
                        return ERR_NOERROR;
                    });
            });
        oGraph.GetSampleStreams()->ForEach(
            [this](std::shared_ptr<ISampleStreamModel>& pOne) -> tResult
            {
                pOne->SetSamplestreamDescription(pStream);
                return ERR_NOERROR;
            });
    }
};

/// The graph file of N connections and the model start-up's validators.
struct tCleanGraph
{
    // All members, pInit and oDescriptions included, are constructed before the body runs. The
    // body then sets up the validators first, links the connection ends next and links the
    // descriptions last.
    explicit tCleanGraph(int nConnections)
        : pRepository(std::make_shared<test::cTextGraphRepository>(CleanGraphFile(nConnections)))
    {
        ant::InitializeXmlPlatform();
        pRepository->Clear();
        // The protocol passed here is not the one the benchmark inspects. ValidateCleanGraph hands
        // its own protocol to each validation pass.
        pInit->ConfigureValidationManager(std::make_shared<cValidationProtocolModel>(), true);
        // The connection ends, as the reference manager resolves them.
        ant::cConnectionReferenceCreator oEnds(true);
        Graph()->GetConnections()->ForEach([&](std::shared_ptr<IConnectionModel>& pConnection) -> tResult
                                           { return oEnds.Link(pConnection); });
        oDescriptions.Link(*Graph());
    }

    // Goes through the repository on every call and takes graph 0, the one built by
    // CleanGraphFile. Timed code should fetch what it needs beforehand, as PairCountBaseline does
    // with the connection list.
    std::shared_ptr<IGraphModel> Graph()
    {
        return std::dynamic_pointer_cast<IGraphFileModel>(pRepository->GetModel())->GetGraphs()->Get(0);
    }

    // Kept as a member because the benchmark reaches the configured validation manager through it.
    std::shared_ptr<ant::cModelInit> pInit =
        std::make_shared<ant::cModelInit>(std::make_shared<cesettings::cCesettingsModelRepository>(), false);
    std::shared_ptr<test::cTextGraphRepository> pRepository;
    tDescriptions oDescriptions;
};

// Generating, loading and linking the graph happen before the loop over oState, so only the
// validation and its protocol are timed.
void ValidateCleanGraph(benchmark::State& oState)
{
    const int nConnections = static_cast<int>(oState.range(0));
    tCleanGraph oGraph(nConnections);
    const std::shared_ptr<IModel> pRoot = oGraph.pRepository->GetModel();
    // Comparing the count makes sure that a run labelled 5000 really validates 5000 connections
    // and not a graph that was read in part.
    if (!pRoot || oGraph.Graph()->GetConnections()->Count() != static_cast<tUInt>(nConnections))
    {
        oState.SkipWithError("the graph file did not load");
        return;
    }
    for (auto _ : oState)
    {
        // A new protocol for each pass keeps the count below tied to that pass. Its construction
        // and destruction are part of the measured time.
        cValidationProtocolModel oProtocol;
        oGraph.pInit->m_pValidationManager->ValidateRecursive(*pRoot, oProtocol);
        // A finding would mean that the measured work is no longer that of a clean graph.
        // SkipWithError only marks the run as failed, so the return is needed to leave the loop.
        if (oProtocol.GetValidationElements()->Count() != 0)
        {
            oState.SkipWithError("the clean graph has findings");
            return;
        }
    }
    oState.SetLabel(std::to_string(nConnections) + " connections");
    // Reports connections per second: 10 iterations over 1000 connections count as 10000 items. If
    // the rate stays level from 100 to 5000, the cost grows linearly.
    oState.SetItemsProcessed(oState.iterations() * nConnections);
}
BENCHMARK(ValidateCleanGraph)->Apply(Sizes)->Unit(benchmark::kMillisecond);

void PairCountBaseline(benchmark::State& oState)
{
    const int nConnections = static_cast<int>(oState.range(0));
    tCleanGraph oGraph(nConnections);
    // Fetched once outside the loop, so the repository access and the cast in Graph() are not
    // measured.
    const std::shared_ptr<ant::IEventObjectList<IConnectionModel>> pConnections = oGraph.Graph()->GetConnections();
    for (auto _ : oState)
    {
        // The map and the key list are built afresh in each iteration, so their allocations belong
        // to the baseline's cost.
        std::unordered_map<std::string, int> mapPairs;
        std::vector<std::string> vecKeys;
        // Each connection adds two keys, one per end, so 5000 connections need room for 10000.
        vecKeys.reserve(static_cast<std::size_t>(nConnections) * 2);
        pConnections->ForEach(
            [&](std::shared_ptr<IConnectionModel>& pConnection) -> tResult
            {
                for (const auto& pPath : {pConnection->GetSourceConnectorPath(),
                                          pConnection->GetDestinationConnectorPath()})
                {
                    // The line break keeps the two parts distinct. Without it, "ab" with "c" and
                    // "a" with "bc" would both give "abc". For index 7 the keys are "f7\nout" and
                    // "s7\n".
                    vecKeys.push_back(pPath->GetComponent() + '\n' + pPath->GetConnector());
                    // A missing key starts at zero, so its first occurrence makes the count 1.
                    ++mapPairs[vecKeys.back()];
                }
                return ERR_NOERROR;
            });
        int nRepeated = 0;
        for (const std::string& strKey : vecKeys)
        {
            // The lookup cannot miss, because every key in vecKeys was counted in the pass above.
            // With the unique names of this graph nRepeated stays 0.
            nRepeated += mapPairs.find(strKey)->second > 1 ? 1 : 0;
        }
        // Uses the result, so that the compiler cannot drop the lookups.
        benchmark::DoNotOptimize(nRepeated);
    }
    oState.SetLabel(std::to_string(nConnections) + " connections");
    oState.SetItemsProcessed(oState.iterations() * nConnections);
}
BENCHMARK(PairCountBaseline)->Apply(Sizes)->Unit(benchmark::kMillisecond);

} // namespace

// Stands outside the unnamed namespace because it defines main.
BENCHMARK_MAIN();
