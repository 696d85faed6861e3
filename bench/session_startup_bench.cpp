// The start-up of a session: from the launch of the core plug-in to
// RL_Running with a filter graph of a counter on one timer runner and 100
// example pass-through filters chained by sample streams
// (timer -> counter.tick, counter.out -> s0 -> p0.in, p0.out -> s1 -> ...).
//
// - Startup_SessionFile: the graph comes from the session's graph file, built
//   by the core plug-in's session.
// - Startup_InCode (baseline): the same system file with an empty graph file,
//   then the same objects made with CreateInstance, added with
//   AddNamedGraphObject, connected with AddConnection and docked into a
//   streaming graph raised through the same states to State_Running.
//
// Each iteration starts a fresh process (the launcher makes the process's
// runtime), which reports the time to running and its resident memory once
// running ("rss_MiB"); both variants in one run show the ratio.
#include <vexosystemsdk/session_manager_intf.h>
#include <vexosystemsdk/vexo_system.h>

#include <vexobase/vexo_runtime.h>

#include <vexostreaming3/filtergraph_iron.h>
#include <vexostreaming3/named_graph_object_intf.h>
#include <vexostreaming3/streaming_graph.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_util/core/filename.h>
#include <vexo_util/std/command_line.h>

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;

constexpr int s_nFilters = 100;

// Sent through a pipe as raw bytes, so it must stay trivially copyable: a string or pointer member
// would refer to memory of the child. The default values stand for a failed start.
struct tReport
{
    double fSeconds = 0;
    double fResidentBytes = 0;
    bool bOk = false;
};

std::string Pin(const char* strName)
{
    return std::string("<pin><name>") + strName + "</name></pin>";
}

// The pin and runner arguments are finished XML fragments, inserted as they are. Nothing is
// escaped, so names must not contain markup characters.
std::string Filter(const std::string& strName, const char* strClass, const std::string& strIn,
                   const std::string& strOut, const std::string& strRunners)
{
    return "<filter><name>" + strName + "</name><class_id>" + strClass + "</class_id><input_pins>" +
           strIn + "</input_pins><output_pins>" + strOut + "</output_pins><runners>" + strRunners +
           "</runners><init_priority>0</init_priority><deactivated>false</deactivated></filter>";
}

// An empty pin name means that the object itself is the connector, as for the timer and the sample
// streams.
std::string Connection(int nIndex, const std::string& strSource, const std::string& strSourcePin,
                       const std::string& strDestination, const std::string& strDestinationPin)
{
    // Without a pin the object's name becomes the connector. With one, the pin is the connector
    // and the object the component: "counter" and "out" give connector "out" with component
    // "counter".
    const auto fnPath = [](const std::string& strObject, const std::string& strPin)
    {
        return strPin.empty() ? "<connector>" + strObject + "</connector>"
                              : "<connector>" + strPin + "</connector><component>" + strObject +
                                    "</component>";
    };
    return "<connection><name>c" + std::to_string(nIndex) + "</name><source_connector_path>" +
           fnPath(strSource, strSourcePin) +
           "</source_connector_path><destination_connector_path>" +
           fnPath(strDestination, strDestinationPin) +
           "</destination_connector_path><priority>0</priority><deactivated>false</deactivated>"
           "<sync>true</sync></connection>";
}

/// The graph file; with @p bChain the chain, else an empty graph "main".
std::string GraphFile(bool bChain)
{
    std::string strFilters;
    std::string strStreams;
    std::string strRunners;
    std::string strConnections;
    // When false, the four strings stay empty and the text below still yields a complete document,
    // with a graph "main" without content and the streaming graph "main_sg".
    if (bChain)
    {
        strFilters = Filter("counter", "counter.filter.example.vexo.cid", "", Pin("out"),
                            "<runner><name>tick</name></runner>");
        strRunners = "<active_runner><name>timer</name><class_id>"
                     "default_timer_runner.streaming.vexo.cid</class_id><deactivated>false"
                     "</deactivated></active_runner>";
        int nConnection = 0;
        // Takes the name c0. The loop adds two connections per filter, so 100 filters lead to
        // c200, or 201 connections in all.
        strConnections += Connection(nConnection++, "timer", "", "counter", "tick");
        // Name of the filter whose "out" pin feeds the next stream. It starts at the counter and
        // moves one filter along at the end of each pass.
        std::string strUpstream = "counter";
        for (int n = 0; n < s_nFilters; ++n)
        {
            const std::string strFilter = "p" + std::to_string(n);
            const std::string strStream = "s" + std::to_string(n);
            strFilters += Filter(strFilter, "pass_through.filter.example.vexo.cid", Pin("in"),
                                 Pin("out"), "");
            strStreams += "<sample_stream><name>" + strStream +
                          "</name><class_id>default_sample_stream.streaming.vexo.cid</class_id>"
                          "<deactivated>false</deactivated></sample_stream>";
            // For n = 0 these two are c1, counter.out to s0, and c2, s0 to p0.in. For n = 1 they
            // are c3, p0.out to s1, and c4, s1 to p1.in.
            strConnections += Connection(nConnection++, strUpstream, "out", strStream, "");
            strConnections += Connection(nConnection++, strStream, "", strFilter, "in");
            strUpstream = strFilter;
        }
    }
    // The names "main" and "main_sg" are referred to by SessionFile as the active graphs, so a
    // change here has to be made there too.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>"
           "<graph_file xmlns=\"vexo/xsd/graph\"><file_version><major>1</major><minor>0</minor>"
           "</file_version><name>Chain graphs</name><graphs><graph><name>main</name><filters>" +
           strFilters +
           "</filters><subgraphs/><input_data_ports/><output_data_ports/>"
           "<input_interface_ports/><output_interface_ports/><output_runner_ports/>"
           "<input_runner_ports/><streaming_in_ports/><streaming_out_ports/><sample_streams>" +
           strStreams + "</sample_streams><active_runners>" + strRunners +
           "</active_runners><binding_proxys/><connections>" + strConnections +
           "</connections></graph></graphs><streaming_graphs><streaming_graph><name>main_sg</name>"
           "<streaming_sources/><streaming_dock_in_ports/><streaming_dock_out_ports/>"
           "<streaming_sinks/><sample_streams/><connections/></streaming_graph>"
           "</streaming_graphs></graph_file>";
}

// EXAMPLE_SESSIONS_DIR must be a string literal macro, as it is joined to its neighbours at
// compile time. The graph file is given by its bare name, which has to match the one
// cSessionFolder writes beside the session file.
std::string SessionFile()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>"
           "<session xmlns=\"vexo/xsd/session\"><file_version><major>1</major><minor>0</minor>"
           "</file_version><name>chain</name><vexosystem><url>" EXAMPLE_SESSIONS_DIR
           "/counter/counter.vexosystem</url><properties_url/><property_set/>"
           "<name>Counter system</name></vexosystem><vexograph><url>chain.vexograph</url>"
           "<properties_url/><property_set/><name>Chain graphs</name></vexograph>"
           "<active_streaming_graph>main_sg</active_streaming_graph>"
           "<active_filter_graph>main</active_filter_graph><includes/></session>";
}

/// A folder with the session and graph files, removed with the object.
class cSessionFolder
{
public:
    explicit cSessionFolder(bool bChain)
    {
        // mkdtemp replaces the six X characters in place, so this has to be a writable array and
        // not a pointer to a literal.
        char strTemplate[] = "/tmp/session_startup_bench_XXXXXX";
        if (::mkdtemp(strTemplate) != nullptr)
        {
            m_strPath = strTemplate;
            // Each stream is a temporary that closes at the end of its statement, so both files
            // are complete on disk before the constructor returns.
            std::ofstream(m_strPath + "/chain.vexograph") << GraphFile(bChain);
            std::ofstream(m_strPath + "/chain.vexosession") << SessionFile();
        }
    }
    ~cSessionFolder()
    {
        // The path is empty when no folder was made, and then there is nothing to remove.
        if (!m_strPath.empty())
        {
            std::system(("rm -rf '" + m_strPath + "'").c_str());
        }
    }
    std::string Session() const { return m_strPath + "/chain.vexosession"; }

private:
    std::string m_strPath;
};

// The second field of statm is the number of resident pages; the first is read just to get past
// it. With pages of 4096 bytes, 25600 pages give 104857600 bytes, or 100 MiB. If the file can't be
// read, the result is 0.
double ResidentBytes()
{
    long nPages = 0;
    long nResident = 0;
    std::ifstream("/proc/self/statm") >> nPages >> nResident;
    return static_cast<double>(nResident) * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

/// The chain of the graph file, built in code into @p oGraph.
bool BuildInCode(vexo::streaming::iron::cFilterGraph& oGraph)
{
    bool bOk = true;
    // Once a step fails, bOk stays false and the && chains turn all later calls into no-ops, so
    // the caller needs to look at the result only once. The name is set before the object is
    // added, as the connections refer to objects by name.
    const auto fnAdd = [&](const char* strClass, const std::string& strName)
    {
        object_ptr<vexo::streaming::ant::INamedGraphObject> pObject;
        bOk = bOk && _runtime->CreateInstance(strClass, pObject, "").IsOk() && pObject &&
              pObject->SetName(strName.c_str()).IsOk() &&
              oGraph.AddNamedGraphObject(pObject, 0).IsOk();
    };
    int nConnection = 0;
    // Numbers the connections in the same order as GraphFile, so c0 is again timer to
    // counter.tick. An empty pin name again stands for the object itself.
    const auto fnConnect = [&](const std::string& strSource, const char* strSourcePin,
                               const std::string& strDestination, const char* strDestinationPin)
    {
        const std::string strName = "c" + std::to_string(nConnection++);
        bOk = bOk && oGraph
                         .AddConnection(strName.c_str(), strSource.c_str(), strSourcePin,
                                        strDestination.c_str(), strDestinationPin, 0, true)
                         .IsOk();
    };
    // Both ends are added before the connection that names them. The loop keeps to the same order:
    // filter and stream first, then the two connections.
    fnAdd("counter.filter.example.vexo.cid", "counter");
    fnAdd("default_timer_runner.streaming.vexo.cid", "timer");
    fnConnect("timer", "", "counter", "tick");
    std::string strUpstream = "counter";
    for (int n = 0; n < s_nFilters; ++n)
    {
        const std::string strFilter = "p" + std::to_string(n);
        const std::string strStream = "s" + std::to_string(n);
        fnAdd("pass_through.filter.example.vexo.cid", strFilter);
        fnAdd("default_sample_stream.streaming.vexo.cid", strStream);
        fnConnect(strUpstream, "out", strStream, "");
        fnConnect(strStream, "", strFilter, "in");
        strUpstream = strFilter;
    }
    return bOk;
}

/// In this process: launch, create the session, raise to RL_Running (and
/// with @p bInCode build the chain in code), report, shut down.
tReport StartUp(const std::string& strSession, bool bInCode)
{
    tReport sReport;
    // Taken before the system object exists, so its construction and the launch of the plug-in are
    // part of the measured time.
    const auto tmStart = std::chrono::steady_clock::now();
    vexo::system::ant::cVEXOSystem oSystem;
    // The directory, the core plug-in and the switches are set before Launch, which is the call
    // that starts the system with them.
    oSystem.EnableMacroResolver(true);
    oSystem.SetVEXODIR(vexo_util::cFilename(EXAMPLE_VEXO_DIR));
    oSystem.SetVEXOCorePlugin(vexo_util::cFilename(VEXO_CORE_PLUGIN));
    oSystem.EnableSessionManagerCreation(true);
    if (oSystem.Launch(vexo_util::cCommandLine()).IsFailed())
    {
        // The report still has its defaults, so bOk is false and the caller sees a failed start.
        return sReport;
    }
    object_ptr<vexo::services::joker::ISessionManager> pManager;
    // The order matters: the manager comes from the launched runtime, the session is created next,
    // and only then is the run level raised. The chain stops at the first failure.
    bool bOk = _runtime->GetObject(pManager, "session_manager.system.vexo").IsOk() &&
               pManager->CreateSession(strSession.c_str()).IsOk() &&
               _runtime->SetRunLevel(vexo::base::ant::RL_Running, true).IsOk();
    // Declared outside the block below because the graph has to stay alive, and running, until
    // time and memory have been read.
    object_ptr<vexo::streaming::ant::cStreamingGraph> pStreamingGraph;
    if (bOk && bInCode)
    {
        pStreamingGraph = make_object_ptr<vexo::streaming::ant::cStreamingGraph>();
        pStreamingGraph->SetName("code_sg");
        auto pGraph = make_object_ptr<vexo::streaming::iron::cFilterGraph>();
        pGraph->SetName("main");
        // The graph is complete before it is added to the streaming graph, and raising the state
        // comes last. A failure on the way leaves bOk false.
        bOk =
            BuildInCode(*pGraph.Get()) &&
            pStreamingGraph
                ->AddNamedGraphObject(object_ptr<vexo::streaming::ant::INamedGraphObject>(pGraph),
                                      0)
                .IsOk() &&
            pStreamingGraph->SetState(vexo::streaming::ant::IStreamingGraph::State_Running).IsOk();
    }
    // The time is taken before the memory is read, so reading /proc is not counted. Both are
    // filled in after a failure too; bOk tells whether they mean anything.
    sReport.fSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - tmStart).count();
    sReport.fResidentBytes = ResidentBytes();
    sReport.bOk = bOk;
    // The graph built in code is lowered and released before the runtime goes to RL_Shutdown, so
    // its filters and streams do not outlast the runtime that created them.
    if (pStreamingGraph)
    {
        pStreamingGraph->SetState(vexo::streaming::ant::IStreamingGraph::State_Constructed);
        pStreamingGraph.Reset();
    }
    _runtime->SetRunLevel(vexo::base::ant::RL_Shutdown, true);
    pManager.Reset();
    return sReport;
}

/// StartUp in a child process.
tReport StartUpInChild(const std::string& strSession, bool bInCode)
{
    // The child writes into aPipe[1] and the parent reads from aPipe[0]; each closes the end it
    // does not use.
    int aPipe[2];
    tReport sReport;
    if (::pipe(aPipe) != 0)
    {
        return sReport;
    }
    // Buffered output would be copied into the child by fork and could be printed twice.
    std::fflush(nullptr);
    const pid_t nChild = ::fork();
    // The child leaves through _exit and never returns from this branch. If it returned, it would
    // go on with the benchmark loop and destroy its copy of the folder object, which would remove
    // the files the parent still needs.
    if (nChild == 0)
    {
        ::close(aPipe[0]);
        const tReport sChild = StartUp(strSession, bInCode);
        // The report is far smaller than PIPE_BUF, so it goes through the pipe in one piece. It is
        // sent after StartUp has shut the session down.
        const ssize_t nWritten = ::write(aPipe[1], &sChild, sizeof(sChild));
        ::_exit(nWritten == static_cast<ssize_t>(sizeof(sChild)) ? 0 : 1);
    }
    ::close(aPipe[1]);
    // The parent has closed its writing end, so a child that dies early makes read return 0
    // instead of blocking. A short or failed read puts the defaults back, which means bOk is
    // false. After a failed fork nothing is read and the defaults stand.
    if (nChild > 0 && ::read(aPipe[0], &sReport, sizeof(sReport)) != sizeof(sReport))
    {
        sReport = tReport();
    }
    ::close(aPipe[0]);
    // Waiting collects the child, so no zombies pile up and the next start does not overlap with
    // this one. It is skipped when fork failed, since there is no child.
    int nStatus = 0;
    if (nChild > 0)
    {
        ::waitpid(nChild, &nStatus, 0);
    }
    return sReport;
}

void Run(benchmark::State& oState, bool bInCode)
{
    // The in-code variant gets the empty graph file, otherwise the chain would be built twice. One
    // folder serves all iterations and has to outlive the loop.
    const cSessionFolder oFolder(!bInCode);
    double fResident = 0;
    for (auto _ : oState)
    {
        const tReport sReport = StartUpInChild(oFolder.Session(), bInCode);
        if (!sReport.bOk)
        {
            // The return after SkipWithError leaves the loop, and the counters below are not set
            // for a failed run.
            oState.SkipWithError("the session did not reach RL_Running");
            return;
        }
        // Reports the seconds measured inside the child. Fork, shutdown and the transfer of the
        // report are not in them.
        oState.SetIterationTime(sReport.fSeconds);
        // The highest value of all iterations is kept, not the average.
        fResident = std::max(fResident, sReport.fResidentBytes);
    }
    oState.counters["rss_MiB"] = fResident / (1024.0 * 1024.0);
    // The pass-through filters only; the counter in front of them is not included.
    oState.counters["filters"] = s_nFilters;
}

void Startup_SessionFile(benchmark::State& oState)
{
    Run(oState, false);
}

void Startup_InCode(benchmark::State& oState)
{
    Run(oState, true);
}

// UseManualTime makes the library use the values given to SetIterationTime. Without it the
// parent's own time would count, including fork and shutdown.
BENCHMARK(Startup_SessionFile)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Startup_InCode)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
