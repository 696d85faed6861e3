// The running session of the core: the model start-up object that loads the
// session file with the system, graph, property and environment files it
// names, the system loader that creates the services of each run level, the
// names of the active streaming and filter graphs and, once built, the
// current streaming and filter graphs. It publishes the file macros of the
// session. The session manager drives it:
//
//     auto pSession = make_object_ptr<cSession>();
//     pSession->LoadEnvironmentFile("site.vexoenvironment");
//     pSession->SetSessionFile("demo.vexosession");
//     pSession->CreateServices(RL_System);     // hook 16 of each level
//     pSession->CreateStreamingGraph();        // hook 20 of RL_StreamingGraph
//     pSession->CreateFilterGraph();           // hook 20 of RL_FilterGraph
//
// Loading and graph building run on the main thread. The graph pointers are
// also read on the threads of remote requests and tracers: they are guarded,
// and the getters hand out counted copies. A walk through the objects of the
// current graphs on another thread holds the graph walk lock shared
// (lock_graphs_for_walk); building and releasing the graphs hold it
// exclusively, so no walk meets a graph half built or half released.
#ifndef VEXOCORE_SESSION_H
#define VEXOCORE_SESSION_H

#include <vexocore/graph_walk_lock.h>
#include <vexocore/system_loader.h>

#include <vexosystemsdk/session_intf.h>

#include <vexobase/string_intf.h>
#include <vexoceinit/model_init.h>
#include <vexostreaming3/filtergraph_intf.h>
#include <vexostreaming3/filtergraph_iron.h>
#include <vexostreaming3/streaming_graph.h>
#include <vexostreaming3/streaming_graph_intf.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <mutex>
#include <shared_mutex>

namespace vexo
{
namespace services
{
namespace ant
{

class cSession : public dava::catwo::object<ISession>
{
public:
    /**
     * Wires the model start-up object (no layout files, no invalid-object
     * deleters, the command manager) and gives the configuration model
     * VEXO_DIR: the directory two levels above the core plug-in's own.
     * @throw tResult the failing configuration step
     */
    cSession();
    ~cSession() override;

    cSession(const cSession&) = delete;
    cSession& operator=(const cSession&) = delete;

    tResult SetSessionName(const tChar* strName) override;
    tResult GetSessionName(base::ant::IString&& strName) override;
    /// ERR_INVALID_STATE "SystemFile can only be changed on start up while
    /// RL_Shutdown" above RL_Shutdown; else loads, links and loads the system.
    tResult SetSystemFile(const tChar* strSystemFile, const tChar* strSystemPropertyFile) override;
    tResult GetSystemFile(base::ant::IString&& strSystemFile) const override;
    tResult GetSystemPropertiesFile(base::ant::IString&& strSystemPropertyFile) const override;
    /// ERR_INVALID_STATE while a streaming graph is built; an empty name
    /// leaves the session without a graph file.
    tResult SetGraphFile(const tChar* strGraphFile, const tChar* strGraphPropertyFile) override;
    /// Always succeeds.
    tResult GetGraphFile(base::ant::IString&& strGraphFile) const override;
    /// Always succeeds.
    tResult GetGraphPropertiesFile(base::ant::IString&& strGraphPropertyFile) const override;
    /// ERR_POINTER while the graph is not built.
    tResult GetCurrentFilterGraph(
        dava::ant::iobject_ptr<streaming::ant::IFilterGraph>& pGraph) const override;
    /// ERR_POINTER while the graph is not built.
    tResult GetCurrentStreamingGraph(
        dava::ant::iobject_ptr<streaming::ant::IStreamingGraph>& pGraph) const override;
    /**
     * ERR_INVALID_STATE while a filter graph is built or no graph file is
     * loaded; ERR_NOT_FOUND when the graph file has no graph of that name.
     * An empty name clears the active name.
     */
    tResult SetActiveFilterGraph(const tChar* strName) override;
    tResult GetActiveFilterGraph(base::ant::IString&& strName) const override;
    /// As SetActiveFilterGraph, for the streaming graphs of the graph file.
    tResult SetActiveStreamingGraph(const tChar* strName) override;
    tResult GetActiveStreamingGraph(base::ant::IString&& strName) const override;

    /**
     * Loads the session file and all it names, takes the session's name,
     * loads the system, takes the active graph names of the session file
     * and publishes the file macros. The first failure is returned; what
     * was loaded before it stays, and the macros are not published. An
     * active graph the graph file lacks fails after `session file "<file>",
     * active filter graph "<name>": ` (or active streaming graph).
     */
    tResult SetSessionFile(const tChar* strSessionFile);
    tResult GetSessionFile(base::ant::IString&& strSessionFile) const;
    /**
     * Loads the environment file (or the settings' one for an empty name)
     * with its includes, logs each environment file and copies the
     * environment macros into the process-wide macros.
     */
    tResult LoadEnvironmentFile(const tChar* strEnvironmentFile);
    /// The system loader's services of @p ui8RunLevel.
    tResult CreateServices(tUInt8 ui8RunLevel);

    /**
     * Builds the active streaming graph (or "default") of the graph file,
     * sets it to state 1 and makes its connections. Without graph file and
     * with no name or "default", an empty graph "default" in its initial
     * state.
     * @retval ERR_UNEXPECTED "Can not find streaming graph with the name
     *         '<name>' in .vexograph.", after `graph file "<file>", streaming
     *         graph "<name>": `
     * @return the object building's, the state change's or a connection's
     *         failure, after the graph file and the element it was met at
     *         (`graph file "<file>", streaming source "<name>" of streaming
     *         graph "<graph>": `); the session keeps no streaming graph then
     */
    tResult CreateStreamingGraph();
    /// State 1, then the graph is dropped. Always succeeds.
    tResult ReleaseStreamingGraph();
    /**
     * Builds the active filter graph (or "default") and docks it into the
     * streaming graph; refreshes the connection creation state from
     * $(VEXO_CONNECTION_CREATION_STATE).
     * @throw tResult failures while the graph's objects are built
     */
    tResult CreateFilterGraph();
    /// Out of the streaming graph, to State_Shutdown, dropped. Always succeeds.
    tResult ReleaseFilterGraph();

    /// Counted copies of the current graphs; empty while not built.
    dava::ant::object_ptr<streaming::ant::cStreamingGraph> GetStreamingGraph() const;
    dava::ant::object_ptr<streaming::iron::cFilterGraph> GetFilterGraph() const;
    /**
     * Held shared for a walk through the current graphs' objects; waits
     * while the graphs are built or released, or a build or release waits
     * for the walks to end. Never take it on the thread that changes the
     * run level.
     */
    std::shared_lock<cGraphWalkLock> LockGraphsForWalk() const;

    /// The state at which the filter graphs built make their connections.
    tUInt8 GetConnectionCreationState() const;

    /// The session's configuration model.
    model::ant::cModelInit& GetModelInit();
    cSystemLoader& GetSystemLoader();

private:
    /// The session, data directory, system and graph file macros.
    tVoid SetGlobalMacros();

    /// A new graph named @p strName with the objects of its model.
    tResult
    BuildStreamingGraphAndObjects(const vexo_util::cString& strName,
                                  dava::ant::object_ptr<streaming::ant::cStreamingGraph>& pGraph);
    /// The connections of the streaming graph model @p strName into @p pGraph.
    tResult
    BuildStreamingGraphConnections(const vexo_util::cString& strName,
                                   dava::ant::object_ptr<streaming::ant::cStreamingGraph>& pGraph);

    tVoid SetStreamingGraph(dava::ant::object_ptr<streaming::ant::cStreamingGraph> pGraph);
    tVoid SetFilterGraph(dava::ant::object_ptr<streaming::iron::cFilterGraph> pGraph);

    // Exclusive while the graphs are built or released, shared for walks;
    // declared first so it outlives them.
    mutable cGraphWalkLock m_oGraphWalkMutex;
    // Guards the two graph pointers.
    mutable std::mutex m_oGraphMutex;
    dava::ant::object_ptr<streaming::iron::cFilterGraph> m_pCurrentFilterGraph;
    dava::ant::object_ptr<streaming::ant::cStreamingGraph> m_pCurrentStreamingGraph;
    model::ant::cModelInit m_oModelInit;
    vexo_util::cString m_strActiveFilterGraph;
    vexo_util::cString m_strActiveStreamingGraph;
    vexo_util::cString m_strSessionName;
    cSystemLoader m_oSystemLoader;
    tUInt8 m_ui8ConnectionCreationState;
};

/// The graph walk lock of @p oSession held shared; an empty lock for a
/// session of another kind, which has none.
std::shared_lock<cGraphWalkLock> lock_graphs_for_walk(const ISession& oSession);

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOCORE_SESSION_H
