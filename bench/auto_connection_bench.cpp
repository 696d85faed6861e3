// What one editor click costs as graphs grow: the auto-connection command
// that inserts a sample stream between two filters' pins, run as the front
// end runs it (a transaction of the command manager: add, move, plug-in
// registration and two connections, each re-linking every repository, then
// VerifyAndCommit), against the same edits made directly on the model
// followed by one LinkAll, in the same run. Graphs of N = 100 and 1000
// filters with the pins "in" and "out" in a ring of connections, with a
// layout file (N = 100 only in the smoke run, VEXO_BENCH_SMOKE=1). Each
// iteration starts from the files: the reload after it is not timed.
//
// AutoConnectionCommand/N: one auto-connection from f0.out to f1.in.
// DirectEditsAndLinkAll/N: the sample stream, its class, the two
// connections and the stream's position set on the model, then the
// reference manager's LinkAll.
#include "../src/libraries/model/ce_init/test/session_fixture.h"

#include <vexomodelcommand.h>

#include <vexoxmlbinding/vexoxsdcesettings/model/graph_editor_settings_model.h>
#include <vexoxmlbinding/vexoxsdcesettings/model/settings_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/connection_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/connector_path_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/graph_file_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/sample_stream_model.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace vexo::model;
using namespace vexo::model::test;

// Only the presence of the variable counts: VEXO_BENCH_SMOKE=0 or an empty value selects the smoke
// run too.
bool Smoke()
{
    return std::getenv("VEXO_BENCH_SMOKE") != nullptr;
}

// The connection always runs from the pin "out" to the pin "in", so both must match the pin names
// in FilterWithPins. The names go into the XML unescaped and must hold no markup characters.
std::string Connection(const std::string& strName, const std::string& strSource,
                       const std::string& strDestination)
{
    return "<connection><name>" + strName +
           "</name><source_connector_path><connector>out</connector><component>" + strSource +
           "</component></source_connector_path><destination_connector_path><connector>in</"
           "connector>"
           "<component>" +
           strDestination +
           "</component></destination_connector_path><priority>0</priority></connection>";
}

std::string FilterWithPins(const std::string& strName)
{
    return "<filter><name>" + strName +
           "</name><class_id>demo.filter.vexo.cid</class_id><input_pins><pin><name>in"
           "</name></pin></input_pins><output_pins><pin><name>out</name></pin></output_pins>"
           "<runners/><init_priority>0</init_priority></filter>";
}

/// The editing start-up over a session of @p nFilters filters in @p oDir,
/// with editor settings that insert components.
class cBenchSession
{
public:
    // Nothing is thrown when the load fails. The result stays in m_oLoad, and a benchmark has to
    // check it before it calls Main() or Reload().
    cBenchSession(const cSessionDir& oDir, int nFilters)
    {
        std::string strFilters;
        std::string strConnections;
        for (int nIndex = 0; nIndex < nFilters; ++nIndex)
        {
            const std::string strName = "f" + std::to_string(nIndex);
            const std::string strNext = "f" + std::to_string((nIndex + 1) % nFilters);
            strFilters += FilterWithPins(strName);
            // The ring is left open at f0, which keeps f0.out and f1.in free for the measured
            // connection. With 100 filters the 99 connections run from f1 -> f2 up to f99 -> f0,
            // the last one through the modulo above.
            if (nIndex != 0)
            {
                strConnections += Connection(strName + "_ring", strName, strNext);
            }
        }
        oDir.Write("g.vexograph", GraphText(GraphElement("Main", strFilters, "", strConnections)));
        oDir.Write("g.vexoconfiglayout", LayoutText());
        oDir.Write("sys.vexosystem", SystemText());
        const std::string strSession = oDir.Write(
            "s.vexosession", SessionText("Bench", {"sys.vexosystem", ""}, {"g.vexograph", ""}));
        auto pSettings = std::make_shared<cesettings::cCesettingsModelRepository>();
        pSettings->Clear();
        const auto pModel =
            std::dynamic_pointer_cast<cesettings::ISettingsModel>(pSettings->GetModel());
        if (pModel && pModel->GetGraphEditorSettings())
        {
            // Set before cModelInit receives the repository, so the setting is already there when
            // the session is loaded.
            pModel->GetGraphEditorSettings()->SetAutoAddComponents(true);
        }
        m_pInit = std::make_shared<ant::cModelInit>(pSettings, true);
        m_pInit->ConfigureReferenceGenerators(false);
        m_pInit->ConfigureCommandManager();
        m_oLoad = m_pInit->Load(strSession.c_str(), false);
    }

    // Looks the graph up anew on each call, so a caller after Reload() gets the graph the
    // repository holds then. The result is null when the repository's model is not a graph file or
    // when the lookup of "Main" sets nothing.
    std::shared_ptr<IGraphModel> Main() const
    {
        const auto pFile =
            std::dynamic_pointer_cast<IGraphFileModel>(m_pInit->m_pGraphRepository->GetModel());
        std::shared_ptr<IGraphModel> pGraph;
        if (pFile)
        {
            ant::cModelUtil::Find(*pFile->GetGraphs(), pGraph, "Main");
        }
        return pGraph;
    }

    /// Back to the files, as an undo does.
    tResult Reload() const { return m_pInit->m_pCommandManager->Load(""); }

    // Both benchmarks hold the session as const. The pointer still gives them a mutable
    // cModelInit, through which they edit and reload the model.
    std::shared_ptr<ant::cModelInit> m_pInit;
    tResult m_oLoad;
};

// Called through Arguments while the benchmarks are registered, which happens before main. The
// environment variable must therefore be set when the process starts.
std::vector<int64_t> Sizes()
{
    return Smoke() ? std::vector<int64_t>{100} : std::vector<int64_t>{100, 1000};
}

// Builds a new options object per call. The call sits in the timed part of the command benchmark,
// so its small cost is counted there.
std::shared_ptr<ICommandOptionsModel> Options()
{
    std::shared_ptr<ICommandOptionsModel> pOptions = std::make_shared<cCommandOptionsModel>();
    pOptions->SetCommandDomain(
        command::cCommandDomain::convert(command::cCommandDomain::FILTERGRAPH_CONFIG));
    return pOptions;
}

void AutoConnectionCommand(benchmark::State& oState)
{
    // Declared before the session so that it is destroyed after it; the reloads need the files to
    // be there for as long as the session is used.
    const cSessionDir oDir;
    const cBenchSession oSession(oDir, static_cast<int>(oState.range(0)));
    if (oSession.m_oLoad.IsFailed())
    {
        oState.SkipWithError("load failed");
        return;
    }
    const auto& pManager = oSession.m_pInit->m_pCommandManager;
    for (auto _ : oState)
    {
        // Lives outside the block below because it is checked after the timing pause. The command
        // and the transaction end with that block, so their destruction is still timed.
        tResult oResult;
        {
            // 30 and 40 are the same numbers that DirectEditsAndLinkAll sets as X and Y, which
            // keeps the two benchmarks comparable.
            const auto pCommand = std::make_shared<ce::hollow::cCreateAutoConnectionCommand>(
                oSession.Main(), "f0", "out", "f1", "in", 30, 40);
            const auto pTransaction = pManager->BeginTransaction(Options(), false, false, false);
            oResult = pTransaction ? pCommand->CreateCommandsAndExecute(*pTransaction)
                                   : tResult(ERR_INVALID_STATE);
            // A missing transaction has become ERR_INVALID_STATE above, so pTransaction is not
            // null here. After a failed command the transaction ends without a commit.
            if (oResult.IsOk())
            {
                cValidationProtocolModel oProtocol;
                oResult = pTransaction->VerifyAndCommit(oProtocol);
            }
        }
        oState.PauseTiming();
        // Has to be read before the reload, which takes the graph back to its files. Exactly one
        // stream is expected; a stream left over from an earlier iteration would make it two and
        // fail the run.
        const bool bInserted = oSession.Main()->GetSampleStreams()->Count() == 1u;
        pManager->Clear();
        const tResult oReload = oSession.Reload();
        oState.ResumeTiming();
        if (oResult.IsFailed() || !bInserted || oReload.IsFailed())
        {
            // SkipWithError does not leave a range-based loop by itself, so the break is needed.
            oState.SkipWithError("the auto-connection failed");
            break;
        }
    }
    oState.SetLabel(std::to_string(oState.range(0)) + " filters");
}

void DirectEditsAndLinkAll(benchmark::State& oState)
{
    const cSessionDir oDir;
    const cBenchSession oSession(oDir, static_cast<int>(oState.range(0)));
    if (oSession.m_oLoad.IsFailed())
    {
        oState.SkipWithError("load failed");
        return;
    }
    for (auto _ : oState)
    {
        bool bPlaced = false;
        {
            // The block drops the pointers to the graph and the stream before the reload replaces
            // the model, and their release is still timed.
            const std::shared_ptr<IGraphModel> pMain = oSession.Main();
            std::shared_ptr<ISampleStreamModel> pStream;
            {
                // The object returned by Create() lives only for this inner block, in which name
                // and class are set. pStream keeps the stream for the layout step further down.
                const auto pCreated = pMain->GetSampleStreams()->Create();
                pStream = pCreated->GetCreateObject();
                pStream->SetName("f0.out");
                pStream->SetClassId("default_sample_stream.streaming.vexo.cid");
            }
            // Follows the same pattern as the stream: name and sync are set while the created
            // object lives, the two connector paths after it is gone.
            const auto fnConnect =
                [&pMain](const std::string& strName, const std::string& strSource,
                         const std::string& strSourceConnector, const std::string& strDestination,
                         const std::string& strDestinationConnector)
            {
                std::shared_ptr<IConnectionModel> pConnection;
                {
                    const auto pCreated = pMain->GetConnections()->Create();
                    pConnection = pCreated->GetCreateObject();
                    pConnection->SetName(strName);
                    pConnection->SetSync(true);
                }
                pConnection->GetSourceConnectorPath()->SetComponent(strSource);
                pConnection->GetSourceConnectorPath()->SetConnector(strSourceConnector);
                pConnection->GetDestinationConnectorPath()->SetComponent(strDestination);
                pConnection->GetDestinationConnectorPath()->SetConnector(strDestinationConnector);
            };
            // The names follow source.connector_destination.connector. A sample stream has an
            // empty connector here, which leaves a bare dot: "f0" + "." + "out" + "_" + "f0.out" +
            // "." gives "f0.out_f0.out.". The component "f0.out" must equal the name given to the
            // stream above.
            fnConnect("f0.out_f0.out.", "f0", "out", "f0.out", "");
            fnConnect("f0.out._f1.in", "f0.out", "", "f1", "in");
            // One link pass covers all edits, and the layout properties are asked for only after
            // it. If they or their boundary are missing, bPlaced stays false and the run is
            // reported as failed instead of giving a time for incomplete work.
            oSession.m_pInit->m_pReferenceManager->LinkAll();
            if (const auto pSet = pStream->GetLayoutProperties())
            {
                bPlaced = pSet->GetBoundary() != nullptr;
                if (bPlaced)
                {
                    pSet->GetBoundary()->SetX(30);
                    pSet->GetBoundary()->SetY(40);
                }
            }
        }
        oState.PauseTiming();
        const tResult oReload = oSession.Reload();
        oState.ResumeTiming();
        if (!bPlaced || oReload.IsFailed())
        {
            oState.SkipWithError("the direct edits failed");
            break;
        }
    }
    oState.SetLabel(std::to_string(oState.range(0)) + " filters");
}

// Shared by both benchmarks so that each command row has a direct row of the same N beside it.
void Arguments(benchmark::internal::Benchmark* pBenchmark)
{
    for (const int64_t nSize : Sizes())
    {
        pBenchmark->Arg(nSize);
    }
    pBenchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(AutoConnectionCommand)->Apply(Arguments);
BENCHMARK(DirectEditsAndLinkAll)->Apply(Arguments);

} // namespace

BENCHMARK_MAIN();
