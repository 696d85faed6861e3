// The editing commands through the command manager of the model start-up,
// over a generated session of N = 100 and 1000 filters in one graph (N
// connections in a ring, N/10 subgraphs of a second graph, a layout set per
// filter, a system file of ten services and one plug-in description; N = 100
// only in the smoke run).
//
// Each iteration runs one command as an editor click does, then Undo(1) and
// Redo(1) (the benchmark's time is these three), and in the same iteration
// the two plain baselines over the same files:
// - edit_us: the same edit made directly on the model, then one LinkAll;
// - reload_us: every repository loaded again from its file, then one LinkAll
//   (what an undo or a redo cannot do without).
// Counters: execute_us, undo_us, redo_us, edit_us, reload_us;
// execute_ratio = execute / edit (the cost of one click over the bare edit),
// cycle_ratio = (execute + undo + redo) / (edit + 2 reloads).
//
// Between iterations the manager undoes the command and forgets its history,
// so every iteration starts from the files.
#include "../src/libraries/model/ce_init/test/session_fixture.h"

#include <benchmark/benchmark.h>
#include <vexomodelcommand.h>
#include <vexoxmlbinding/references/helper_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/graph_file_model.h>
#include <vexoxmlbinding/vexoxsdlayout/model/layout_file_model.h>
#include <vexoxmlbinding/vexoxsdlayout/model/layout_package_model.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace vexo::model;
using namespace vexo::model::test;

// A monotonic clock, so a change of the system time cannot distort or reverse a measured span.
typedef std::chrono::steady_clock tClock;

// Only the presence of the variable counts; setting it to 0 or to nothing still selects the smoke
// run.
bool Smoke()
{
    return std::getenv("VEXO_BENCH_SMOKE") != nullptr;
}

// ApplySizes turns each entry into one benchmark argument, which is the number of filters in the
// generated session.
std::vector<int64_t> Sizes()
{
    return Smoke() ? std::vector<int64_t>{100} : std::vector<int64_t>{100, 1000};
}

double Seconds(const tClock::time_point& oFrom, const tClock::time_point& oTo)
{
    return std::chrono::duration<double>(oTo - oFrom).count();
}

// Ties three places together: the class id of the services in the system file, the name of the
// description in the plug-in file, and the id AddService looks up. They have to stay equal for the
// lookup to succeed.
const char* const s_strClock = "clock.service.vexo.cid";

// The pin names "in" and "out" are what the connector paths of WriteSession and CreateConnection
// refer to, so a change here must be made there too.
std::string FilterWithPins(const std::string& strName)
{
    return "<filter><name>" + strName + "</name><class_id>demo.filter.vexo.cid</class_id><input_pins><pin><name>in"
           "</name></pin></input_pins><output_pins><pin><name>out</name></pin></output_pins><runners/>"
           "<init_priority>0</init_priority></filter>";
}

// Places the sets side by side in steps of 10: index 3 gives x 30, index 0 gives 0. MoveLayout
// takes the set of f0 from (0, 0) to (7, 9), so it really changes both coordinates.
std::string LayoutSet(const std::string& strName, int nIndex)
{
    return "<layout_set><name>" + strName + "</name><boundary><x>" + std::to_string(10 * nIndex) +
           "</x><y>0</y><width>100</width><height>50</height></boundary><selected>false</selected></layout_set>";
}

/// The session of @p nFilters filters in @p oDir; the session file's path.
std::string WriteSession(const cSessionDir& oDir, int nFilters)
{
    // The fragments for filters, connections, subgraphs and layout sets are collected first and
    // then put into the files in one go.
    std::string strFilters;
    std::string strConnections;
    std::string strSubgraphs;
    std::string strSets;
    for (int nIndex = 0; nIndex < nFilters; ++nIndex)
    {
        const std::string strName = "f" + std::to_string(nIndex);
        // The modulo closes the ring: with 100 filters, f99 is connected to f0. Every filter thus
        // has one outgoing and one incoming connection.
        const std::string strNext = "f" + std::to_string((nIndex + 1) % nFilters);
        strFilters += FilterWithPins(strName);
        strConnections += "<connection><name>" + strName + ".out_" + strNext +
                          ".in</name><source_connector_path><connector>out</connector><component>" + strName +
                          "</component></source_connector_path><destination_connector_path><connector>in"
                          "</connector><component>" +
                          strNext + "</component></destination_connector_path><priority>0</priority></connection>";
        // MoveLayout finds its set by this exact path, so the prefix must match the one used
        // there.
        strSets += LayoutSet("graphs/Main/filters/" + strName, nIndex);
    }
    for (int nIndex = 0; nIndex < nFilters / 10; ++nIndex)
    {
        // For 100 filters this makes s0 to s9, all given the name of the graph that RenameGraph
        // renames. The number of subgraphs behind that name so grows with the session.
        strSubgraphs += SubgraphElement("s" + std::to_string(nIndex), "Inner");
    }
    std::string strServices;
    for (int nIndex = 0; nIndex < 10; ++nIndex)
    {
        // The object ids run from "Clock" through "Clock (2)" to "Clock (10)". They are distinct,
        // and they occupy the plain label that AddService starts from when it asks for a free id.
        strServices += "<service><classid>" + std::string(s_strClock) + "</classid><objectid>Clock" +
                       (nIndex == 0 ? std::string() : " (" + std::to_string(nIndex + 1) + ")") +
                       "</objectid><runlevel>system</runlevel></service>";
    }
    std::string strSystem = SystemText();
    // 11 is the length of "<services/>". SystemText has to contain that empty element; if it did
    // not, find would return npos and replace would throw std::out_of_range.
    strSystem.replace(strSystem.find("<services/>"), 11, "<services>" + strServices + "</services>");
    oDir.Write("sys.vexosystem", strSystem);
    oDir.Write("g.vexograph",
               GraphText(GraphElement("Main", strFilters, strSubgraphs, strConnections) + GraphElement("Inner")));
    // The session text below names only the system and the graph file. The layout file shares the
    // graph file's base name, and its package must be called "default", the name
    // tEditor::LayoutSet searches for.
    oDir.Write("g.vexoconfiglayout", "<layout_file xmlns=\"vexo/xsd/layout\">" + FileVersion() +
                                         "<layout_packages><layout_package><name>default</name><layout_sets>" +
                                         strSets +
                                         "</layout_sets><graph_additionals/></layout_package></layout_packages>"
                                         "</layout_file>");
    // Goes into the "plugins" subfolder, which tEditor registers as a whole. AddService takes two
    // values from this description: the label "Clock" as the base of the object id, and the run
    // level "system".
    oDir.Write("plugins/services.plugindescription",
               "<plugindescription xmlns=\"vexo/xsd/plugindescription\">" + FileVersion() +
                   "<name>services</name><cache_info><plugin_name>services.vexoplugin</plugin_name><plugin_checksum>0"
                   "</plugin_checksum></cache_info><debug>false</debug><versions/><service_descriptions>"
                   "<service_description><name>" +
                   s_strClock +
                   "</name><label>Clock</label><versions/><provided_interfaces/><required_interfaces/>"
                   "<required_optional_interfaces/><description/><property_set_description><property_descriptions/>"
                   "<ref_property_descriptions/></property_set_description><runlevel>system</runlevel>"
                   "</service_description></service_descriptions><filter_descriptions/><activerunner_descriptions/>"
                   "<samplestream_descriptions/><bindingproxy_descriptions/><streaming_sink_descriptions/>"
                   "<streaming_source_descriptions/></plugindescription>");
    // Returns the path that tEditor loads; the other files have been written by then.
    return oDir.Write("s.vexosession", SessionText("Bench", {"sys.vexosystem", ""}, {"g.vexograph", ""}));
}

/// A model start-up of an editing front end over the generated session.
struct tEditor
{
    // Writes the session, configures the start-up, adds the plug-in descriptions and loads last,
    // so the command manager and the descriptions are in place when the models arrive. A failed
    // load does not throw; it leaves bLoaded false, which EditingCommand checks before it uses the
    // models.
    explicit tEditor(int nFilters)
        : strSession(WriteSession(oDir, nFilters)),
          pInit(std::make_shared<ant::cModelInit>(std::make_shared<cesettings::cCesettingsModelRepository>(), true))
    {
        pInit->ConfigureReferenceGenerators(false);
        pInit->ConfigureCommandManager();
        pInit->AddPluginDescription(oDir.File("plugins").c_str(), nullptr);
        pInit->m_pPluginDescriptionRepository->EmitUpdate();
        bLoaded = pInit->Load(strSession.c_str(), false).IsOk();
    }

    // Returns null if the repository holds no graph file or no graph has the name. The edits call
    // it anew in every iteration and keep no model pointer across an undo or a reload.
    std::shared_ptr<IGraphModel> Graph(const std::string& strName) const
    {
        const auto pFile = std::dynamic_pointer_cast<IGraphFileModel>(pInit->m_pGraphRepository->GetModel());
        std::shared_ptr<IGraphModel> pGraph;
        if (pFile)
        {
            ant::cModelUtil::Find(*pFile->GetGraphs(), pGraph, strName);
        }
        return pGraph;
    }
    // Searches in two steps, first the package and then the set inside it. A miss in either step,
    // or a model of another type, gives null, so callers test the result before they edit.
    std::shared_ptr<ILayoutSetModel> LayoutSet(const std::string& strName) const
    {
        const auto pFile = std::dynamic_pointer_cast<ILayoutFileModel>(pInit->m_pLayoutRepository->GetModel());
        std::shared_ptr<ILayoutPackageModel> pPackage;
        std::shared_ptr<ILayoutSetModel> pSet;
        if (pFile && ant::cModelUtil::Find(*pFile->GetLayoutPackages(), pPackage, "default"))
        {
            ant::cModelUtil::Find(*pPackage->GetLayoutSets(), pSet, strName);
        }
        return pSet;
    }
    // Null when the repository's model is missing or is not a system model.
    std::shared_ptr<ISystemModel> System() const
    {
        return std::dynamic_pointer_cast<ISystemModel>(pInit->m_pSystemRepository->GetModel());
    }

    // All commands go through the manager under the same command domain, so their times differ by
    // the command and not by the options.
    tResult Execute(const std::shared_ptr<command::ICommand>& pCommand) const
    {
        std::shared_ptr<ICommandOptionsModel> pOptions = std::make_shared<cCommandOptionsModel>();
        pOptions->SetCommandDomain(command::cCommandDomain::convert(command::cCommandDomain::FILTERGRAPH_CONFIG));
        return pInit->m_pCommandManager->ExecuteCommand(pCommand, pOptions, true);
    }
    /// Every repository of the command manager from its file (emptied when
    /// it has none, as the manager does), then one link.
    tResult PlainReload() const
    {
        for (const auto& pRepository : pInit->m_pCommandManager->GetRepositories())
        {
            // Clear is tried only after a failed Load, and the reload gives up only when both
            // fail. A repository without a file therefore ends up empty instead of stopping the
            // loop.
            if (pRepository->Load(std::string(), false).IsFailed() && pRepository->Clear().IsFailed())
            {
                return ERR_FAILED;
            }
        }
        // Linking once after the loop lets references between the files be resolved with all
        // repositories loaded.
        return pInit->m_pReferenceManager->LinkAll();
    }

    // The order of these members matters: they are initialized as declared, and strSession is made
    // by writing into oDir. Moving oDir below it would use the directory before its construction.
    const cSessionDir oDir;
    const std::string strSession;
    std::shared_ptr<ant::cModelInit> pInit;
    bool bLoaded = false;
};

/// One command of the table: how it is made and the same edit made by hand.
struct tEdit
{
    // Called before the clock starts, so looking up the models and constructing the command is not
    // part of execute_us.
    std::function<std::shared_ptr<command::ICommand>(const tEditor&)> fnMake;
    // Makes the change on the models without the command manager and ends with a LinkAll. It
    // returns false if a model is missing or the linking fails. Its lookups are timed, unlike
    // those of fnMake.
    std::function<bool(const tEditor&)> fnDirect;
};

// Adds a connection from f1 back to f0. The ring leads from f0 to f1 and from f1 to f2, so with
// 100 or 1000 filters this connection is not there yet.
tEdit CreateConnection()
{
    return {[](const tEditor& oEditor) -> std::shared_ptr<command::ICommand>
            {
                return std::make_shared<ce::ant::cCreateConnectionCommand>(oEditor.Graph("Main"), "f1.out_f0.in", "f1",
                                                                           "out", "f0", "in");
            },
            [](const tEditor& oEditor)
            {
                const auto pMain = oEditor.Graph("Main");
                if (!pMain)
                {
                    return false;
                }
                {
                    // The block ends the life of pConnection before the links are made, so the
                    // complete connection is in place and this local handle is gone when LinkAll
                    // runs.
                    const auto pConnection = pMain->GetConnections()->Create()->GetCreateObject();
                    pConnection->SetName("f1.out_f0.in");
                    pConnection->SetSync(true);
                    pConnection->GetSourceConnectorPath()->SetComponent("f1");
                    pConnection->GetSourceConnectorPath()->SetConnector("out");
                    pConnection->GetDestinationConnectorPath()->SetComponent("f0");
                    pConnection->GetDestinationConnectorPath()->SetConnector("in");
                }
                return oEditor.pInit->m_pReferenceManager->LinkAll().IsOk();
            }};
}

// Both functions use the same set and the same target of 7 and 9, which keeps the command and the
// bare edit comparable; change them together.
tEdit MoveLayout()
{
    return {[](const tEditor& oEditor) -> std::shared_ptr<command::ICommand>
            { return std::make_shared<ce::ant::cMoveLayoutCommand>(oEditor.LayoutSet("graphs/Main/filters/f0"), 7, 9); },
            [](const tEditor& oEditor)
            {
                const auto pSet = oEditor.LayoutSet("graphs/Main/filters/f0");
                // The boundary is checked as well as the set, because both are dereferenced below.
                if (!pSet || !pSet->GetBoundary())
                {
                    return false;
                }
                pSet->GetBoundary()->SetX(7);
                pSet->GetBoundary()->SetY(9);
                return oEditor.pInit->m_pReferenceManager->LinkAll().IsOk();
            }};
}

// Renames the graph the generated subgraphs refer to, so the edit reaches beyond the graph's own
// name, to N/10 referring elements.
tEdit RenameGraph()
{
    return {[](const tEditor& oEditor) -> std::shared_ptr<command::ICommand>
            { return std::make_shared<ce::iron::cRenameGraphCommand>(oEditor.Graph("Inner"), "Inner2"); },
            [](const tEditor& oEditor)
            {
                const auto pInner = oEditor.Graph("Inner");
                if (!pInner)
                {
                    return false;
                }
                // The graph renamed, its new name written back, the links made again.
                pInner->SetName("Inner2");
                // The order is essential: the name is set while the links still exist, UnlinkAll
                // then drops them, and LinkAll resolves the references afresh.
                oEditor.pInit->m_pReferenceManager->UnlinkAll();
                return oEditor.pInit->m_pReferenceManager->LinkAll().IsOk();
            }};
}

// The bare edit repeats by hand what a new service needs: a class id, an object id not yet in use,
// and the run level from the description.
tEdit AddService()
{
    return {[](const tEditor& oEditor) -> std::shared_ptr<command::ICommand>
            { return std::make_shared<ce::ant::cAddServiceCommand>(oEditor.System(), s_strClock, "", ""); },
            [](const tEditor& oEditor)
            {
                const auto pSystem = oEditor.System();
                // The creator hands out a weak pointer. The lock keeps the repository alive during
                // the edit and gives null if it has already gone.
                const auto pRepository =
                    oEditor.pInit->m_pPluginDescriptionCreator->GetPluginDescriptionRepository().lock();
                std::shared_ptr<IServiceDescriptionModel> pDescription;
                // The null tests come first, so the repository is searched only when it exists; a
                // class id without a description ends the edit.
                if (!pSystem || !pRepository || pRepository->FindServiceByCID(s_strClock, pDescription).IsFailed())
                {
                    return false;
                }
                {
                    const auto pService = pSystem->GetServices()->Create()->GetCreateObject();
                    pService->SetClassid(s_strClock);
                    // Starts from the label and not from the class id. "Clock" is already taken by
                    // the generated services, so the search has to go past the occupied ids.
                    pService->SetObjectid(
                        ant::cHelperModel::FindFreeObjectId(pDescription->GetLabel(), pSystem->GetServices()));
                    pService->SetRunlevel(pDescription->GetRunlevel());
                }
                return oEditor.pInit->m_pReferenceManager->LinkAll().IsOk();
            }};
}

// Runs one table entry: execute, undo and redo under the clock, a reset, then the direct edit and
// the reload as baselines. Sums are kept per step and turned into means and ratios after the loop.
// A failing step ends the run with an error that names it.
void EditingCommand(benchmark::State& oState, const tEdit& sEdit)
{
    // Each call writes and loads its own session before the loop, so neither the generation nor
    // the first load is measured.
    const tEditor oEditor(static_cast<int>(oState.range(0)));
    if (!oEditor.bLoaded)
    {
        oState.SkipWithError("load failed");
        return;
    }
    const auto& pManager = oEditor.pInit->m_pCommandManager;
    double f64Execute = 0;
    double f64Undo = 0;
    double f64Redo = 0;
    double f64Edit = 0;
    double f64Reload = 0;
    for (auto _ : oState)
    {
        const std::shared_ptr<command::ICommand> pCommand = sEdit.fnMake(oEditor);
        // Neighbouring steps share a time stamp: oExecuted ends the execute span and starts the
        // undo span. Anything inserted between them would be charged to one of the steps.
        const tClock::time_point oStart = tClock::now();
        const bool bExecuted = oEditor.Execute(pCommand).IsOk();
        const tClock::time_point oExecuted = tClock::now();
        const bool bUndone = pManager->Undo(1).IsOk();
        const tClock::time_point oUndone = tClock::now();
        const bool bRedone = pManager->Redo(1).IsOk();
        const tClock::time_point oRedone = tClock::now();
        // Back to the files, without history.
        const bool bReset = pManager->Undo(1).IsOk() && pManager->Clear().IsOk();

        const tClock::time_point oEditStart = tClock::now();
        // Starts from the same state as the command did, since the reset above has undone it. The
        // edit is not saved, so the reload that follows discards it and the next iteration finds
        // the files' content again.
        const bool bEdited = sEdit.fnDirect(oEditor);
        const tClock::time_point oEdited = tClock::now();
        const bool bReloaded = oEditor.PlainReload().IsOk();
        const tClock::time_point oReloaded = tClock::now();
        // Tested after the last time stamp, so the checks cost no measured time. Every step has
        // run by then, and the message can list several: a failed undo and reset read "failed:
        // undo reset".
        if (!(bExecuted && bUndone && bRedone && bReset && bEdited && bReloaded))
        {
            const std::string strSteps = std::string(bExecuted ? "" : " execute") + (bUndone ? "" : " undo") +
                                         (bRedone ? "" : " redo") + (bReset ? "" : " reset") +
                                         (bEdited ? "" : " edit") + (bReloaded ? "" : " reload");
            oState.SkipWithError(("failed:" + strSteps).c_str());
            break;
        }
        // Reached only when all steps succeeded, so a failed iteration adds nothing to the sums.
        f64Execute += Seconds(oStart, oExecuted);
        f64Undo += Seconds(oExecuted, oUndone);
        f64Redo += Seconds(oUndone, oRedone);
        f64Edit += Seconds(oEditStart, oEdited);
        f64Reload += Seconds(oEdited, oReloaded);
        // Needed in every iteration because ApplySizes selects manual time. The span covers
        // execute, undo and redo, and leaves out the reset and both baselines.
        oState.SetIterationTime(Seconds(oStart, oRedone));
    }
    // At least 1, so the means below do not divide by zero.
    const double f64Iterations = static_cast<double>(oState.iterations() > 0 ? oState.iterations() : 1);
    oState.counters["execute_us"] = 1e6 * f64Execute / f64Iterations;
    oState.counters["undo_us"] = 1e6 * f64Undo / f64Iterations;
    oState.counters["redo_us"] = 1e6 * f64Redo / f64Iterations;
    oState.counters["edit_us"] = 1e6 * f64Edit / f64Iterations;
    oState.counters["reload_us"] = 1e6 * f64Reload / f64Iterations;
    // Taken from the sums, since the number of iterations cancels out. Without a measured edit the
    // ratio is reported as 0.
    oState.counters["execute_ratio"] = f64Edit > 0 ? f64Execute / f64Edit : 0;
    // The reload counts twice, once for the undo and once for the redo. With 30, 50 and 60 ms for
    // the command's steps, 20 for the edit and 25 for the reload, this is 140 / (20 + 50) = 2.
    oState.counters["cycle_ratio"] =
        f64Edit + f64Reload > 0 ? (f64Execute + f64Undo + f64Redo) / (f64Edit + 2 * f64Reload) : 0;
    oState.SetLabel(std::to_string(oState.range(0)) + " filters");
}

// Runs while the benchmarks are registered, before main, so the environment variable has to be set
// when the process starts.
void ApplySizes(benchmark::internal::Benchmark* pBenchmark)
{
    for (const int64_t nSize : Sizes())
    {
        pBenchmark->Arg(nSize);
    }
    pBenchmark->UseManualTime()->Unit(benchmark::kMillisecond);
    // Several iterations of the large session too; one in the smoke run.
    if (Smoke())
    {
        pBenchmark->Iterations(1);
    }
    else
    {
        // The three seconds are counted in manual time. The run takes longer on the wall clock,
        // because resets, edits and reloads do not count towards them. Google Benchmark does not
        // allow MinTime together with Iterations, hence the two branches.
        pBenchmark->MinTime(3.0);
    }
}

} // namespace

// The second argument becomes part of the reported name, as in
// EditingCommand/CreateConnection/100; the third supplies the pair of functions passed as sEdit.
BENCHMARK_CAPTURE(EditingCommand, CreateConnection, CreateConnection())->Apply(ApplySizes);
BENCHMARK_CAPTURE(EditingCommand, MoveLayout, MoveLayout())->Apply(ApplySizes);
BENCHMARK_CAPTURE(EditingCommand, RenameGraph, RenameGraph())->Apply(ApplySizes);
BENCHMARK_CAPTURE(EditingCommand, AddService, AddService())->Apply(ApplySizes);

BENCHMARK_MAIN();
