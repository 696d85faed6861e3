/*
 * Loads a session file with the graph, system, property and layout files that belong to it, and
 * builds a tree of containers for the sessions it includes. Load resolves the paths, fills one
 * repository per kind of file, then lets LoadIncludedSessions and IncludeSession create nested
 * containers that run the same Load, and links the references last. The paths share a macro map
 * that grows during Load, so the order session, graph, system, includes decides which macros a
 * path can use. ConfigureReferenceGenerators has to run before Load, because it registers the
 * repositories with the reference manager that does the linking.
 */
#include <vexoceinit/session_container.h>

#include "canonical_path.h"
#include "ce_init_log.h"

#include <vexoxmlbinding/references/connection_reference_creator.h>
#include <vexoxmlbinding/references/property_set_reference_creator.h>
#include <vexoxmlbinding/references/session_reference_creator.h>
#include <vexoxmlbinding/references/subgraph_reference_creator.h>
#include <vexoxmlbinding/vexoxsdsession/model/session_include_model.h>
#include <vexoxmlbinding/vexoxsdsession/model/session_model.h>

#include <vexobase/replace_macros.h>

#include <vexo_util/core/filesystem.h>

#include <tuple>

namespace vexo
{
namespace model
{

// The reference manager is built from the validation manager. Members are initialised in the order
// of their declaration in the class, whatever the order here, so the validation manager has to be
// declared before the reference manager.
cSessionContainer::cSessionContainer(const std::string& strName, tBool bLoadLayouts)
    : m_pGraphRepository(std::make_shared<cGraphModelRepository>()),
      m_pLayoutRepository(std::make_shared<cLayoutModelRepository>()),
      m_pGraphPropertiesRepository(std::make_shared<cPropertiesModelRepository>()),
      m_pSystemRepository(std::make_shared<cSystemModelRepository>()),
      m_pSystemPropertiesRepository(std::make_shared<cPropertiesModelRepository>()),
      m_pSessionRepository(std::make_shared<cSessionModelRepository>()),
      m_pValidationManager(std::make_shared<validation::cValidationManager>()),
      m_pReferenceManager(std::make_shared<ant::cReferenceManager>(m_pValidationManager)),
      m_bLoadLayouts(bLoadLayouts),
      m_strName(strName)
{
}

cSessionContainer::~cSessionContainer()
{
    // The nested containers go first, as their members refer to nothing here.
    m_lstIncludedSessions.clear();
}

vexo_util::cFilename cSessionContainer::AdjustPath(const vexo_util::cFilename& strFile,
                                                   const vexo_util::cFilename& strBaseFile)
{
    if (strFile.IsEmpty())
    {
        return vexo_util::cFilename();
    }
    const std::string strReplaced = base::joker::replace_macros(
        strFile.GetPtr(),
        [this](const std::string& strName)
        {
            // The flag in the tuple tells a known macro from an unknown one, so a macro with an
            // empty value still counts as known. The lookup uses find because operator[] would add
            // an entry for the unknown name.
            const auto itMacro = m_mapMacros.find(strName);
            return itMacro == m_mapMacros.end() ? std::make_tuple(std::string(), false)
                                                : std::make_tuple(itMacro->second, true);
        });
    vexo_util::cFilename strResult =
        ant::cPathUtil::ConvertToAbsolutePath(strReplaced.c_str(), strBaseFile.GetPath());
    strResult.MakeNativeSlashes();
    strResult.CleanPath();
    return strResult;
}

// A missing reference gives the same empty path as a reference with an empty URL. Load relies on
// this: a non-empty path proves that the reference is not null, so it can read the properties URL
// without another check.
vexo_util::cFilename cSessionContainer::AdjustPath(const std::shared_ptr<IFileRefModel>& pReference,
                                                   const vexo_util::cFilename& strBaseFile)
{
    if (!pReference)
    {
        return vexo_util::cFilename();
    }
    return AdjustPath(pReference->GetUrl().c_str(), strBaseFile);
}

tVoid cSessionContainer::SetFileMacros(const std::string& strFileMacro, const std::string& strDirMacro,
                                       const vexo_util::cFilename& strPath)
{
    m_mapMacros[strFileMacro] = strPath.GetPtr();
    m_mapMacros[strDirMacro] = strPath.GetPath().GetPtr();
}

// The set holds the sessions on the way down to this one, not all sessions loaded so far. A
// session that includes itself through others is refused, while two neighbours may include the
// same file. The check comes before the session repository is touched, so a refused file leaves
// its content as it was.
tResult cSessionContainer::Load(const vexo_util::cFilename& strSessionFile, tBool bVersionTolerance,
                                const std::unordered_set<std::string>& setAncestors)
{
    // Macros of an earlier load must not leak into this one. It also means that the path of the
    // session file itself is resolved with no macros set.
    m_mapMacros.clear();
    const vexo_util::cFilename strSessionPath = AdjustPath(strSessionFile, vexo_util::cFilename());
    // By text the chain is endless when a folder links to its parent: every
    // level names the same file differently.
    if (setAncestors.count(strSessionPath.GetPtr()) != 0 ||
        setAncestors.count(detail::CanonicalPath(strSessionPath.GetPtr())) != 0)
    {
        const vexo_util::cString strMessage = vexo_util::cString::Format(
            "Session include recursion detected. Session '%s' is already included", strSessionPath.GetPtr());
        return VEXOCEINIT_ERROR(ERR_OPEN_FAILED, strMessage.GetPtr());
    }
    VEXOCEINIT_RETURN_IF_FAILED(m_pSessionRepository->Load(strSessionPath.GetPtr(), false));
    // These macros have to be set before the graph and system paths are resolved, as those paths
    // may use them.
    SetFileMacros("VEXO_SESSION_FILE", "VEXO_SESSION_DIR", strSessionPath);

    const std::shared_ptr<ISessionModel> pSession =
        std::dynamic_pointer_cast<ISessionModel>(m_pSessionRepository->GetModel());
    if (pSession)
    {
        const std::shared_ptr<IFileRefModel> pGraph = pSession->GetVexograph();
        const vexo_util::cFilename strGraphPath = AdjustPath(pGraph, strSessionPath);
        if (!strGraphPath.IsEmpty())
        {
            SetFileMacros("VEXO_GRAPH_FILE", "VEXO_GRAPH_DIR", strGraphPath);
            // The properties path is relative to the session file, not to the graph file. It is
            // resolved after the graph macros are set and may therefore use them.
            const vexo_util::cFilename strGraphProperties =
                AdjustPath(pGraph->GetPropertiesUrl().c_str(), strSessionPath);
            VEXOCEINIT_RETURN_IF_FAILED(LoadGraphFile(strGraphPath, strGraphProperties, bVersionTolerance));
        }
        const std::shared_ptr<IFileRefModel> pSystem = pSession->GetVexosystem();
        // The system path can use the session and graph macros, but the graph path above cannot
        // use the system macros, which are set later.
        const vexo_util::cFilename strSystemPath = AdjustPath(pSystem, strSessionPath);
        if (!strSystemPath.IsEmpty())
        {
            SetFileMacros("VEXO_SYSTEM_FILE", "VEXO_SYSTEM_DIR", strSystemPath);
            const vexo_util::cFilename strSystemProperties =
                AdjustPath(pSystem->GetPropertiesUrl().c_str(), strSessionPath);
            VEXOCEINIT_RETURN_IF_FAILED(LoadSystemFile(strSystemPath, strSystemProperties, bVersionTolerance));
        }
    }
    // The includes come after the graph and system, so their URLs can use the macros of all three
    // files.
    VEXOCEINIT_RETURN_IF_FAILED(LoadIncludedSessions(bVersionTolerance, setAncestors));
    // Linking comes last because the subgraph creator asks for the graphs of the included
    // sessions, which exist only now. The nested containers have already linked their own
    // references at the end of their own Load.
    VEXOCEINIT_RETURN_IF_FAILED(m_pReferenceManager->LinkAll());
    return ERR_NOERROR;
}

tResult cSessionContainer::LoadGraphFile(const vexo_util::cFilename& strGraphFile,
                                         const vexo_util::cFilename& strGraphPropertyFile,
                                         tBool bVersionTolerance)
{
    // Layouts and properties belong to the graph held before. They are cleared first, so they are
    // gone even when the new graph fails to load or brings none of its own.
    m_pLayoutRepository->Clear();
    m_pGraphPropertiesRepository->Clear();
    const vexo_util::cFilename strGraphPath = AdjustPath(strGraphFile, vexo_util::cFilename());
    VEXOCEINIT_RETURN_IF_FAILED(m_pGraphRepository->Load(strGraphPath.GetPtr(), bVersionTolerance));
    if (m_bLoadLayouts)
    {
        // The layout file is found by name alone: it lies beside the graph file and has the same
        // name with the extension replaced, so graph g in /w leads to /w/g.vexoconfiglayout. A
        // missing layout is no error, but one that exists and fails to load fails the whole call.
        const vexo_util::cFilename strLayoutFile = vexo_util::cFilename::JoinPath(
            strGraphPath.GetPath(), strGraphPath.GetNameWithoutExtension() + ".vexoconfiglayout");
        if (vexo_util::cFileSystem::Exists(strLayoutFile))
        {
            VEXOCEINIT_RETURN_IF_FAILED(m_pLayoutRepository->Load(strLayoutFile.GetPtr(), bVersionTolerance));
        }
    }
    if (!strGraphPropertyFile.IsEmpty())
    {
        const vexo_util::cFilename strPropertyPath = AdjustPath(strGraphPropertyFile, vexo_util::cFilename());
        VEXOCEINIT_RETURN_IF_FAILED(
            m_pGraphPropertiesRepository->Load(strPropertyPath.GetPtr(), bVersionTolerance));
    }
    return ERR_NOERROR;
}

tResult cSessionContainer::LoadSystemFile(const vexo_util::cFilename& strSystemFile,
                                          const vexo_util::cFilename& strSystemPropertyFile,
                                          tBool bVersionTolerance)
{
    const vexo_util::cFilename strSystemPath = AdjustPath(strSystemFile, vexo_util::cFilename());
    VEXOCEINIT_RETURN_IF_FAILED(m_pSystemRepository->Load(strSystemPath.GetPtr(), bVersionTolerance));
    // The properties are cleared only once the system file has loaded; when that fails, the
    // function has returned before this and they are still held.
    m_pSystemPropertiesRepository->Clear();
    if (!strSystemPropertyFile.IsEmpty())
    {
        const vexo_util::cFilename strPropertyPath = AdjustPath(strSystemPropertyFile, vexo_util::cFilename());
        VEXOCEINIT_RETURN_IF_FAILED(m_pSystemPropertiesRepository->Load(strPropertyPath.GetPtr(), false));
    }
    return ERR_NOERROR;
}

// The set is taken by value, so the path added here reaches the nested sessions but not the
// caller's set. If A includes B and C, and both include D, then D is checked once against A and B
// and once against A and C, and loads both times. If B includes A, then A is found in the set and
// refused.
tResult cSessionContainer::LoadIncludedSessions(tBool bVersionTolerance,
                                                std::unordered_set<std::string> setAncestors)
{
    m_lstIncludedSessions.clear();
    const std::string strSessionUrl = m_pSessionRepository->GetUrl();
    setAncestors.insert(detail::CanonicalPath(strSessionUrl));
    const std::shared_ptr<ISessionModel> pSession =
        std::dynamic_pointer_cast<ISessionModel>(m_pSessionRepository->GetModel());
    if (!pSession)
    {
        return ERR_NOERROR;
    }
    VEXOCEINIT_RETURN_IF_FAILED(pSession->GetIncludes()->ForEach(
        [&](const std::shared_ptr<ISessionIncludeModel>& pInclude)
        {
            // The URL is resolved here with the macros and the folder of the including session;
            // the nested container starts with an empty macro map of its own.
            return IncludeSession(pInclude->GetName(),
                                  AdjustPath(pInclude->GetUrl().c_str(), strSessionUrl.c_str()),
                                  bVersionTolerance, setAncestors);
        }));
    return ERR_NOERROR;
}

// Names must be unique among the direct includes of one container; nested containers check their
// own lists. The new container is appended only after its Load has succeeded, so a failed include
// does not appear in the list.
tResult cSessionContainer::IncludeSession(const std::string& strName, const vexo_util::cFilename& strSessionFile,
                                          tBool bVersionTolerance,
                                          const std::unordered_set<std::string>& setAncestors)
{
    if (FindInclude(strName) != m_lstIncludedSessions.end())
    {
        const vexo_util::cString strMessage =
            vexo_util::cString::Format("There is already a session included with name '%s'.", strName.c_str());
        return VEXOCEINIT_ERROR(ERR_RESOURCE_IN_USE, strMessage.GetPtr());
    }
    // Layouts are switched off for included sessions, so LoadGraphFile does not look for a layout
    // file there.
    auto pIncluded = std::make_shared<cSessionContainer>(strName, false);
    pIncluded->ConfigureReferenceGenerators();
    VEXOCEINIT_RETURN_IF_FAILED(pIncluded->Load(strSessionFile, bVersionTolerance, setAncestors));
    m_lstIncludedSessions.push_back(pIncluded);
    return ERR_NOERROR;
}

// Returns end() when no include has the name. The iterator points into the vector and must not be
// used after an include has been added or the list cleared.
std::vector<std::shared_ptr<cSessionContainer>>::iterator cSessionContainer::FindInclude(const std::string& strName)
{
    auto itInclude = m_lstIncludedSessions.begin();
    for (; itInclude != m_lstIncludedSessions.end(); ++itInclude)
    {
        if ((*itInclude)->m_strName == strName)
        {
            break;
        }
    }
    return itInclude;
}

// This is the name written in the session file. It can differ from m_strName, the name under which
// the container was created, which is what FindInclude compares. Without a loaded session model
// the result is empty.
std::string cSessionContainer::GetSessionName() const
{
    const std::shared_ptr<ISessionModel> pSession =
        std::dynamic_pointer_cast<ISessionModel>(m_pSessionRepository->GetModel());
    return pSession ? pSession->GetName() : std::string();
}

// Lists the direct includes only, in the order in which they were included. The model pointer is
// null when the repository of an include holds no graph file model, so callers have to check it.
cSessionContainer::tIncludedGraphFiles cSessionContainer::GetIncludedGraphFiles() const
{
    tIncludedGraphFiles vecGraphFiles;
    for (const std::shared_ptr<cSessionContainer>& pIncluded : m_lstIncludedSessions)
    {
        vecGraphFiles.emplace_back(pIncluded->m_strName,
                                   std::dynamic_pointer_cast<IGraphFileModel>(pIncluded->m_pGraphRepository->GetModel()));
    }
    return vecGraphFiles;
}

cSessionContainer::tSessionSystem cSessionContainer::GetSessionSystemFiles() const
{
    tSessionSystem sSystem;
    if (m_pSessionRepository->IsValid())
    {
        sSystem.m_oSessionFile = m_pSessionRepository->GetUrl().c_str();
    }
    if (m_pSystemRepository->IsValid())
    {
        sSystem.m_oSystemFile = m_pSystemRepository->GetUrl().c_str();
        sSystem.m_pSystemModel = std::dynamic_pointer_cast<ISystemModel>(m_pSystemRepository->GetModel());
    }
    for (const std::shared_ptr<cSessionContainer>& pIncluded : m_lstIncludedSessions)
    {
        // The recursion copies the tree of containers down to its leaves. A container whose
        // session or system repository is not valid still gets a node, with the matching fields
        // left at their defaults.
        sSystem.m_lstIncludes.push_back(std::make_unique<tSessionSystem>(pIncluded->GetSessionSystemFiles()));
    }
    return sSystem;
}

tResult cSessionContainer::ConfigureReferenceGenerators()
{
    auto pSubgraphCreator = std::make_shared<ant::cSubgraphReferenceCreator>();
    // The callback holds a bare this pointer, so it must not be called once the container is gone.
    // It collects the graphs when it is called, which is why it can be set before any include is
    // loaded.
    pSubgraphCreator->SetIncludeGraphCallback([this]() { return GetIncludedGraphFiles(); });
    auto pSessionCreator =
        std::make_shared<ant::cSessionReferenceCreator>(m_pSessionRepository, m_pSystemRepository, m_pGraphRepository);
    auto pConnectionCreator = std::make_shared<ant::cConnectionReferenceCreator>();
    auto pGraphSetCreator = std::make_shared<ant::cPropertySetReferenceCreator>(m_pGraphPropertiesRepository, false);
    auto pServiceSetCreator = std::make_shared<ant::cPropertySetReferenceCreator>(m_pSystemPropertiesRepository, true);

    const ant::cReferenceManager::tDeleters vecNoDeleters;
    // The graph repository gets the creators that link graph content, among them the one for the
    // graph property sets. The session creator is one shared object, registered again below for
    // the session repository. The property and layout repositories are registered with no creators
    // of their own.
    VEXOCEINIT_RETURN_IF_FAILED(m_pReferenceManager->AddRepository(
        m_pGraphRepository, {pSessionCreator, pConnectionCreator, pSubgraphCreator, pGraphSetCreator}, vecNoDeleters));
    VEXOCEINIT_RETURN_IF_FAILED(m_pReferenceManager->AddRepository(m_pGraphPropertiesRepository, {}, vecNoDeleters));
    VEXOCEINIT_RETURN_IF_FAILED(m_pReferenceManager->AddRepository(m_pSystemPropertiesRepository, {}, vecNoDeleters));
    VEXOCEINIT_RETURN_IF_FAILED(m_pReferenceManager->AddRepository(m_pLayoutRepository, {}, vecNoDeleters));
    VEXOCEINIT_RETURN_IF_FAILED(m_pReferenceManager->AddRepository(m_pSystemRepository, {pServiceSetCreator}, vecNoDeleters));
    VEXOCEINIT_RETURN_IF_FAILED(m_pReferenceManager->AddRepository(m_pSessionRepository, {pSessionCreator}, vecNoDeleters));
    return ERR_NOERROR;
}

} // namespace model
} // namespace vexo
