/*
 * Holds the state of a session: its loaded files, its active graph names and its current graphs.
 * The file setters load through m_oModelInit, and those for session and system then have
 * m_oSystemLoader load the system; on success they refresh the macros derived from the file paths.
 * What may change depends on what is running: the system file only up to shutdown level, graph
 * settings only while the graph concerned does not exist. The current graph pointers are shared
 * between threads under m_oGraphMutex, while a separate lock covers walking the graphs.
 */
#include <vexocore/session.h>

#include <vexocore/cached_macro_resolver.h>

#include "element_context.h"
#include "session_results.h"

#include <vexoxmlbinding/vexoxsdcesettings/model/modelrepository_cesettings_model.h>
#include <vexoxmlbinding/vexoxsdenvironment/model/environmentfilelist_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/graph_file_model.h>
#include <vexoxmlbinding/vexoxsdsession/model/session_model.h>

#include <vexostreaming3/filter_intf.h>

#include <vexomodel.h>

#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_util/core/filesystem.h>
#include <vexo_util/std/log.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace vexo
{
namespace services
{
namespace ant
{

namespace
{

using vexo_util::cFilename;
using vexo_util::cString;

/// Runs @p fnStep; an exception becomes its result.
template <typename Step>
tResult guarded(Step&& fnStep, tInt32 nLine, const tChar* strFunction)
{
    try
    {
        // A step can fail by returning a failed result or by throwing; callers see a tResult
        // either way and need only one check.
        return fnStep();
    }
    catch (...)
    {
        // The handler passes no exception object on, so this call has to stay inside the catch
        // block, where the exception is still the current one.
        return session_exception(nLine, strFunction);
    }
}

/// Throws a failed @p oResult.
tVoid throw_if_failed(const tResult& oResult)
{
    if (oResult.IsFailed())
    {
        throw oResult;
    }
}

std::shared_ptr<model::cesettings::cCesettingsModelRepository> get_empty_settings_manager()
{
    auto pSettings = std::make_shared<model::cesettings::cCesettingsModelRepository>();
    pSettings->Clear();
    return pSettings;
}

/// One info line per environment file of the list, in list order.
tResult log_environments(model::ant::cModelInit::tEnvironmentRepository& oRepository)
{
    const auto pList = oRepository.GetEnvironmentfileList();
    if (!pList)
    {
        // No list means there is nothing to log, which counts as success.
        return ERR_NOERROR;
    }
    return pList->GetEnvironmentfiles()->ForEach(
        [](std::shared_ptr<model::environment::IEnvironmentFileModel>& pFile) -> tResult
        {
            // The file model refers to its repository weakly, so the repository may be gone; the
            // line is then logged with an empty URL.
            const std::shared_ptr<model::IModelRepository> pRepository =
                pFile->GetRepository().lock();
            const std::string strUrl = pRepository ? pRepository->GetUrl() : std::string();
            const std::string strText = "Imported environment \"" + strUrl + "\"";
            vexo_util::log::add_entry(vexo_util::log::Info, strText.c_str(), __FILE__);
            return ERR_NOERROR;
        });
}

/// The repository's URL; empty without one.
template <typename Repository>
std::string url_of(const std::shared_ptr<Repository>& pRepository)
{
    return pRepository ? pRepository->GetUrl() : std::string();
}

// Without a runtime this is false, so a system file can be set before any runtime exists.
tBool above_shutdown()
{
    return _runtime != nullptr && _runtime->GetRunLevel() > dava::ant::IRuntime::RL_Shutdown;
}

/// The core plug-in's directory without its last two components: /a/b/c
/// gives /a.
cFilename vexo_directory()
{
    return vexo_util::cFileSystem::GetOwnModuleDirectory().GetPath().GetPath();
}

} // namespace

// m_oSystemLoader is built from m_oModelInit, so m_oModelInit has to be declared before it in the
// class. A constructor has no result to return, so a failed configuration step throws and no
// session comes into being.
cSession::cSession()
    : m_oModelInit(get_empty_settings_manager(), false), m_oSystemLoader(m_oModelInit),
      m_ui8ConnectionCreationState(
          static_cast<tUInt8>(streaming::ant::IFilter::tFilterState::State_Ready))
{
    throw_if_failed(m_oModelInit.ConfigureReferenceGenerators(false));
    throw_if_failed(m_oModelInit.ConfigureCommandManager());
    throw_if_failed(m_oModelInit.ConfigureMacroResolver(vexo_directory().GetPtr()));
}

cSession::~cSession() = default;

tResult cSession::SetSessionName(const tChar* strName)
{
    // Null is stored as an empty name.
    m_strSessionName = strName != nullptr ? strName : "";
    return ERR_NOERROR;
}

tResult cSession::GetSessionName(base::ant::IString&& strName)
{
    return strName.Set(m_strSessionName.GetPtr());
}

// Loads a system file with its properties file, links the references, then has the system loader
// take over the result. Each step runs only if the one before succeeded. Null file names are
// passed on as empty ones.
tResult cSession::SetSystemFile(const tChar* strSystemFile, const tChar* strSystemPropertyFile)
{
    if (above_shutdown())
    {
        return session_failure(ERR_INVALID_STATE,
                               "SystemFile can only be changed on start up while RL_Shutdown",
                               __LINE__, "SetSystemFile");
    }
    const tResult oResult = guarded(
        [&]() -> tResult
        {
            tResult oStep = m_oModelInit.LoadSystemFile(
                cFilename(strSystemFile != nullptr ? strSystemFile : ""),
                cFilename(strSystemPropertyFile != nullptr ? strSystemPropertyFile : ""), true);
            if (oStep.IsOk())
            {
                // Linking comes before LoadSystem, so that the loader starts from a model whose
                // references have been processed.
                oStep = m_oModelInit.m_pReferenceManager->LinkAll();
            }
            if (oStep.IsOk())
            {
                oStep = m_oSystemLoader.LoadSystem();
            }
            return oStep;
        },
        __LINE__, "SetSystemFile");
    if (oResult.IsFailed())
    {
        return detail::add_session_location(oResult, __LINE__, "SetSystemFile");
    }
    // Reached only on success: after a failure the macros are not refreshed from the file paths.
    SetGlobalMacros();
    return ERR_NOERROR;
}

tResult cSession::GetSystemFile(base::ant::IString&& strSystemFile) const
{
    return strSystemFile.Set(url_of(m_oModelInit.m_pSystemRepository).c_str());
}

tResult cSession::GetSystemPropertiesFile(base::ant::IString&& strSystemPropertyFile) const
{
    return strSystemPropertyFile.Set(url_of(m_oModelInit.m_pSystemPropertiesRepository).c_str());
}

// Replaces the graph file, or unloads it when the name is null or empty; the properties file is
// then ignored. Refused while a streaming graph exists.
tResult cSession::SetGraphFile(const tChar* strGraphFile, const tChar* strGraphPropertyFile)
{
    if (GetStreamingGraph())
    {
        return session_failure(
            ERR_INVALID_STATE,
            "You cannot change the graph file while a graph is currently created. "
            "(change it below RL_StreamingGraph)",
            __LINE__, "SetGraphFile");
    }
    const tResult oResult = guarded(
        [&]() -> tResult
        {
            // The old graph goes before the new one is loaded, so a failed load does not bring the
            // former graph back.
            m_oModelInit.m_pGraphRepository->Clear();
            const cFilename strFile(strGraphFile != nullptr ? strGraphFile : "");
            if (!strFile.IsEmpty())
            {
                const tResult oLoaded = m_oModelInit.LoadGraphFile(
                    strFile, cFilename(strGraphPropertyFile != nullptr ? strGraphPropertyFile : ""),
                    true);
                if (oLoaded.IsFailed())
                {
                    return oLoaded;
                }
            }
            // Also runs after a plain unload, because clearing the repository changes what
            // references can be linked to.
            return m_oModelInit.m_pReferenceManager->LinkAll();
        },
        __LINE__, "SetGraphFile");
    if (oResult.IsFailed())
    {
        return detail::add_session_location(oResult, __LINE__, "SetGraphFile");
    }
    SetGlobalMacros();
    return ERR_NOERROR;
}

tResult cSession::GetGraphFile(base::ant::IString&& strGraphFile) const
{
    strGraphFile.Set(url_of(m_oModelInit.m_pGraphRepository).c_str());
    return ERR_NOERROR;
}

tResult cSession::GetGraphPropertiesFile(base::ant::IString&& strGraphPropertyFile) const
{
    strGraphPropertyFile.Set(url_of(m_oModelInit.m_pGraphPropertiesRepository).c_str());
    return ERR_NOERROR;
}

tResult
cSession::GetCurrentFilterGraph(dava::ant::iobject_ptr<streaming::ant::IFilterGraph>& pGraph) const
{
    // GetFilterGraph takes its copy under the mutex; the local pointer holds the graph while
    // pGraph is set, even if another thread swaps the current one meanwhile.
    const dava::ant::object_ptr<streaming::ant::IFilterGraph> pCurrent(GetFilterGraph());
    if (!pCurrent)
    {
        // Having no graph is reported as ERR_POINTER, and pGraph is left as it was.
        return ERR_POINTER;
    }
    return pGraph.Reset(pCurrent);
}

tResult cSession::GetCurrentStreamingGraph(
    dava::ant::iobject_ptr<streaming::ant::IStreamingGraph>& pGraph) const
{
    const dava::ant::object_ptr<streaming::ant::IStreamingGraph> pCurrent(GetStreamingGraph());
    if (!pCurrent)
    {
        // As with the filter graph, pGraph stays unchanged when there is no current graph.
        return ERR_POINTER;
    }
    return pGraph.Reset(pCurrent);
}

namespace
{

/// The graph file model of a valid graph repository, else empty.
std::shared_ptr<model::IGraphFileModel>
graph_file_of(const std::shared_ptr<model::cGraphModelRepository>& pRepository)
{
    if (!pRepository || !pRepository->IsValid())
    {
        return nullptr;
    }
    // A model of another type also gives an empty pointer, which set_active_graph treats like a
    // graph file that is not loaded.
    return std::dynamic_pointer_cast<model::IGraphFileModel>(pRepository->GetModel());
}

/**
 * What both active-graph setters do, for the graphs of one kind: refused
 * while that graph is built or no graph file is loaded; an empty name is
 * stored as it is, another one only when the list @p fnList of the graph
 * file has a graph of that name (the last one counts).
 */
template <typename Model>
tResult set_active_graph(
    const std::shared_ptr<model::cGraphModelRepository>& pRepository, tBool bBuilt,
    const tChar* strBuiltText,
    std::shared_ptr<model::ant::IEventObjectList<Model>> (model::IGraphFileModel::*fnList)() const,
    const tChar* strName, const std::function<std::string(const std::string&)>& fnNotFound,
    cString& strActive, const tChar* strFunction)
{
    // The caller determines bBuilt before the call, so the state of the graph is the one at that
    // moment.
    if (bBuilt)
    {
        return session_failure(ERR_INVALID_STATE, strBuiltText, __LINE__, strFunction);
    }
    const std::shared_ptr<model::IGraphFileModel> pFile = graph_file_of(pRepository);
    if (!pFile)
    {
        return session_failure(
            ERR_INVALID_STATE,
            "You can only change active streaming graph while a graphfile has been "
            "already loaded!",
            __LINE__, strFunction);
    }
    // Null and empty mean the same: no graph is looked up and the active name is cleared.
    const std::string strGraph = strName != nullptr ? strName : "";
    std::shared_ptr<Model> pFound;
    if (!strGraph.empty() &&
        !model::ant::cModelUtil::Find<Model>(*((*pFile).*fnList)(), pFound, strGraph))
    {
        return session_failure(ERR_NOT_FOUND, fnNotFound(strGraph), __LINE__, strFunction);
    }
    // Written only after all checks have passed, so a refused call keeps the former active name.
    strActive = strGraph.c_str();
    return ERR_NOERROR;
}

} // namespace

tResult cSession::SetActiveFilterGraph(const tChar* strName)
{
    // The lambda below holds this string by reference. That works because set_active_graph calls
    // it, if at all, before it returns.
    const std::string strUrl = url_of(m_oModelInit.m_pGraphRepository);
    return set_active_graph<model::IGraphModel>(
        m_oModelInit.m_pGraphRepository, static_cast<tBool>(GetFilterGraph()),
        "You cannot change the active filter graph while filtergraph is created.",
        &model::IGraphFileModel::GetGraphs, strName,
        [&strUrl](const std::string& strGraph)
        { return "Can not find graph '" + strGraph + "' in current graph file '" + strUrl + "'!"; },
        m_strActiveFilterGraph, "SetActiveFilterGraph");
}

tResult cSession::GetActiveFilterGraph(base::ant::IString&& strName) const
{
    return strName.Set(m_strActiveFilterGraph.GetPtr());
}

tResult cSession::SetActiveStreamingGraph(const tChar* strName)
{
    // Uses the same rules as SetActiveFilterGraph, but looks in the streaming graphs of the file
    // and is blocked by an existing streaming graph instead of a filter graph.
    return set_active_graph<model::IStreamingGraphModel>(
        m_oModelInit.m_pGraphRepository, static_cast<tBool>(GetStreamingGraph()),
        "You cannot change the active streaming graph while streaminggraph is created.",
        &model::IGraphFileModel::GetStreamingGraphs, strName,
        [](const std::string& strGraph)
        { return "Can not find streaming_graph '" + strGraph + "' in current graph file!"; },
        m_strActiveStreamingGraph, "SetActiveStreamingGraph");
}

tResult cSession::GetActiveStreamingGraph(base::ant::IString&& strName) const
{
    return strName.Set(m_strActiveStreamingGraph.GetPtr());
}

// Loads a session file and applies what it holds in a fixed order: session name, system, active
// streaming graph, active filter graph. The first failure ends the sequence, and steps already
// done are not undone, so a failed call can leave a new name or system in place.
tResult cSession::SetSessionFile(const tChar* strSessionFile)
{
    const tResult oResult = guarded(
        [&]() -> tResult
        {
            tResult oStep =
                m_oModelInit.Load(cFilename(strSessionFile != nullptr ? strSessionFile : ""), true);
            if (oStep.IsFailed())
            {
                return oStep;
            }
            const std::shared_ptr<model::ISessionModel> pSession =
                std::dynamic_pointer_cast<model::ISessionModel>(
                    m_oModelInit.m_pSessionRepository->GetModel());
            // The cast fails when the repository has no model or one of another type; going on
            // would dereference null.
            if (!pSession)
            {
                return session_failure(ERR_UNEXPECTED, "The session file holds no session",
                                       __LINE__, "SetSessionFile");
            }
            oStep = SetSessionName(pSession->GetName().c_str());
            if (oStep.IsOk())
            {
                // The system is loaded before the active graphs are chosen, so a failure here
                // skips both graph steps and is returned at the end.
                oStep = m_oSystemLoader.LoadSystem();
            }
            // Builds the context for an error about an active graph, so that the message names the
            // session file and the graph it asked for.
            const auto fnActive = [this](const tChar* strKind, const std::string& strGraph)
            {
                return detail::in_file("session file", url_of(m_oModelInit.m_pSessionRepository),
                                       detail::named(strKind, strGraph));
            };
            const std::string strStreamingGraph = pSession->GetActiveStreamingGraph();
            // An empty name in the file is not passed on, so the name stored earlier stays active.
            if (oStep.IsOk() && !strStreamingGraph.empty())
            {
                // This goes through the public setter with all its checks: a session that names an
                // active graph fails if no valid graph file is loaded, if the graph is not in it,
                // or if a streaming graph currently exists.
                oStep = SetActiveStreamingGraph(strStreamingGraph.c_str());
                if (oStep.IsFailed())
                {
                    return detail::add_context(
                        oStep, fnActive("active streaming graph", strStreamingGraph),
                        detail::g_strSessionUnit, __LINE__, "SetSessionFile");
                }
            }
            const std::string strFilterGraph = pSession->GetActiveFilterGraph();
            if (oStep.IsOk() && !strFilterGraph.empty())
            {
                oStep = SetActiveFilterGraph(strFilterGraph.c_str());
                if (oStep.IsFailed())
                {
                    return detail::add_context(
                        oStep, fnActive("active filter graph", strFilterGraph),
                        detail::g_strSessionUnit, __LINE__, "SetSessionFile");
                }
            }
            return oStep;
        },
        __LINE__, "SetSessionFile");
    if (oResult.IsFailed())
    {
        return detail::add_session_location(oResult, __LINE__, "SetSessionFile");
    }
    // Comes last, because the macros are derived from the session, system and graph URLs that the
    // load has just set.
    SetGlobalMacros();
    return ERR_NOERROR;
}

tResult cSession::GetSessionFile(base::ant::IString&& strSessionFile) const
{
    return strSessionFile.Set(url_of(m_oModelInit.m_pSessionRepository).c_str());
}

// Updates the environment files, logs the imported ones and publishes their macros. Unlike the
// other file setters it does not call SetGlobalMacros, since those macros depend on the session,
// system and graph files only.
tResult cSession::LoadEnvironmentFile(const tChar* strEnvironmentFile)
{
    const tResult oResult = guarded(
        [&]() -> tResult
        {
            const tResult oLoaded = m_oModelInit.UpdateEnvironmentFiles(
                cFilename(strEnvironmentFile != nullptr ? strEnvironmentFile : ""), nullptr);
            if (oLoaded.IsFailed())
            {
                return oLoaded;
            }
            if (m_oModelInit.m_pEnvironmentRepository)
            {
                log_environments(*m_oModelInit.m_pEnvironmentRepository);
            }
            // The macros are read after the update, so they include what the new environment file
            // brought in.
            for (const model::ant::cPathUtil::cMacroDefinition& oMacro :
                 m_oModelInit.GetEnvironmentMacros())
            {
                set_macro(oMacro.GetName(), oMacro.GetPath());
            }
            return ERR_NOERROR;
        },
        __LINE__, "LoadEnvironmentFile");
    if (oResult.IsFailed())
    {
        return detail::add_session_location(oResult, __LINE__, "LoadEnvironmentFile");
    }
    return ERR_NOERROR;
}

tResult cSession::CreateServices(tUInt8 ui8RunLevel)
{
    // The loader may throw while it creates the services of this level; guarded turns that into
    // the returned result.
    return guarded([&]() { return m_oSystemLoader.CreateRunlevelServices(ui8RunLevel); }, __LINE__,
                   "CreateServices");
}

// Derives the macros from the URLs of the loaded repositories, so it has to run again after each
// change of those files. It returns nothing: a data directory that cannot be created is only
// logged and does not make the setter fail.
tVoid cSession::SetGlobalMacros()
{
    const cFilename strSessionFile(url_of(m_oModelInit.m_pSessionRepository).c_str());
    set_session_macros(strSessionFile);
    if (!strSessionFile.IsEmpty())
    {
        // The data directory lies beside the session file and bears its name without the
        // extension: /a/demo.xml gives /a/demo.
        cFilename strDataDirectory(strSessionFile.GetPath() + "/" +
                                   strSessionFile.GetNameWithoutExtension());
        strDataDirectory.MakeNativeSlashes();
        // With overwrite: a later session's data directory replaces an earlier one's.
        set_macro("VEXO_SESSION_DATA_DIR", strDataDirectory);
        // The directory is created only if it does not exist yet. The macro is already set at this
        // point and keeps its value even if creation fails.
        if (!vexo_util::cFileSystem::IsDirectory(strDataDirectory) &&
            vexo_util::cFileSystem::CreatePath(strDataDirectory, true).IsFailed())
        {
            const std::string strText = std::string("could not create VEXO_SESSION_DATA_DIR in ") +
                                        strDataDirectory.GetPtr();
            vexo_util::log::add_entry(vexo_util::log::Warning, strText.c_str(), __FILE__);
        }
    }
    // These two run without a session file as well; a repository that is not there gives an empty
    // path.
    set_system_macros(cFilename(url_of(m_oModelInit.m_pSystemRepository).c_str()));
    set_graph_macros(cFilename(url_of(m_oModelInit.m_pGraphRepository).c_str()));
}

// Returns a copy of the pointer made under the lock, so the caller can use the graph after the
// lock is released. The result may be empty.
dava::ant::object_ptr<streaming::ant::cStreamingGraph> cSession::GetStreamingGraph() const
{
    std::lock_guard<std::mutex> oLock(m_oGraphMutex);
    return m_pCurrentStreamingGraph;
}

dava::ant::object_ptr<streaming::iron::cFilterGraph> cSession::GetFilterGraph() const
{
    std::lock_guard<std::mutex> oLock(m_oGraphMutex);
    return m_pCurrentFilterGraph;
}

// Several walkers can hold this shared lock at once; it keeps out only a holder of the exclusive
// lock. It is not m_oGraphMutex, so GetStreamingGraph and GetFilterGraph can still be called
// during a walk. The walk is covered only as long as the caller keeps the returned object.
std::shared_lock<cGraphWalkLock> cSession::LockGraphsForWalk() const
{
    return std::shared_lock<cGraphWalkLock>(m_oGraphWalkMutex);
}

std::shared_lock<cGraphWalkLock> lock_graphs_for_walk(const ISession& oSession)
{
    const cSession* pSession = dynamic_cast<const cSession*>(&oSession);
    // For another implementation of ISession the returned lock is empty and holds no mutex, so
    // callers that need the protection can test owns_lock().
    return pSession != nullptr ? pSession->LockGraphsForWalk() : std::shared_lock<cGraphWalkLock>();
}

// Makes pGraph the current streaming graph. An empty pointer removes the current one, after which
// SetGraphFile and SetActiveStreamingGraph are allowed again.
tVoid cSession::SetStreamingGraph(dava::ant::object_ptr<streaming::ant::cStreamingGraph> pGraph)
{
    {
        std::lock_guard<std::mutex> oLock(m_oGraphMutex);
        m_pCurrentStreamingGraph.Swap(pGraph);
    }
    // The former graph goes here, outside the lock: its objects may ask
    // for the session's graphs while they are released.
}

tVoid cSession::SetFilterGraph(dava::ant::object_ptr<streaming::iron::cFilterGraph> pGraph)
{
    {
        std::lock_guard<std::mutex> oLock(m_oGraphMutex);
        // After the swap the parameter holds the former graph and lives beyond the inner block.
        // Releasing it under the lock could deadlock, since std::mutex is not recursive and
        // GetFilterGraph takes the same one.
        m_pCurrentFilterGraph.Swap(pGraph);
    }
}

tUInt8 cSession::GetConnectionCreationState() const
{
    return m_ui8ConnectionCreationState;
}

// The reference points into the session and must not be used after the session is destroyed; the
// same goes for GetSystemLoader.
model::ant::cModelInit& cSession::GetModelInit()
{
    return m_oModelInit;
}

cSystemLoader& cSession::GetSystemLoader()
{
    return m_oSystemLoader;
}

} // namespace ant
} // namespace services
} // namespace vexo
