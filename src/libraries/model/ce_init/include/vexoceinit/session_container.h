// cSessionContainer holds the configuration model of one session: the
// session file, its graph file with the layout file beside it and the graph's
// property file, its system file with the system's property file, the
// validation and reference managers, the file macros of the session and one
// nested container per included session.
//
//   cSessionContainer oSession("", true);
//   oSession.ConfigureReferenceGenerators();
//   tResult oResult = oSession.Load("demo.vexosession", true, {});
//   cSessionContainer::tSessionSystem oSystems = oSession.GetSessionSystemFiles();
//
// File names in a session file are relative to the directory of the file
// that names them and may use the file macros ("VEXO_SESSION_DIR",
// "VEXO_GRAPH_DIR", ...). Included sessions are complete containers of their
// own; an include of a session file of the including chain is refused, the
// files compared by their canonical paths (links resolved). Used by one
// thread at a time.
#ifndef VEXOCEINIT_SESSION_CONTAINER_H
#define VEXOCEINIT_SESSION_CONTAINER_H

#include <vexoxmlbinding/vexoxsdgraph/model/graph_file_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/modelrepository_graph_model.h>
#include <vexoxmlbinding/vexoxsdlayout/model/modelrepository_layout_model.h>
#include <vexoxmlbinding/vexoxsdproperties/model/modelrepository_properties_model.h>
#include <vexoxmlbinding/vexoxsdsession/model/file_ref_model.h>
#include <vexoxmlbinding/vexoxsdsession/model/modelrepository_session_model.h>
#include <vexoxmlbinding/vexoxsdsystem/model/modelrepository_system_model.h>
#include <vexoxmlbinding/vexoxsdsystem/model/system_model.h>

#include <vexomodel.h>

#include <vexo_util/core/filename.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace vexo
{
namespace model
{

class cSessionContainer
{
public:
    /// The system files of a session and of its include tree.
    struct tSessionSystem
    {
        /// Empty when the session repository holds no loaded file.
        vexo_util::cFilename m_oSessionFile;
        /// Empty when the system repository holds no loaded file.
        vexo_util::cFilename m_oSystemFile;
        std::shared_ptr<ISystemModel> m_pSystemModel;
        /// One record per included session, in include order.
        std::vector<std::unique_ptr<tSessionSystem>> m_lstIncludes;
    };

    typedef std::vector<std::pair<std::string, std::shared_ptr<IGraphFileModel>>> tIncludedGraphFiles;

    /// Empty repositories (no model yet) and managers; no reference creators.
    cSessionContainer(const std::string& strName, tBool bLoadLayouts);
    virtual ~cSessionContainer();

    cSessionContainer(const cSessionContainer&) = delete;
    cSessionContainer& operator=(const cSessionContainer&) = delete;

    /**
     * Loads a session file with every file it names and its included
     * sessions, then links the models. @p bVersionTolerance lets mismatching
     * file versions of the graph, layout, graph property and system files
     * pass with a warning; the session file and the system property file
     * never get it. @p setAncestors holds the session files of the including
     * chain (empty for a top session). Nothing is rolled back on failure.
     * @retval ERR_OPEN_FAILED "Session include recursion detected. Session
     *         '<path>' is already included"
     * @retval ERR_RESOURCE_IN_USE "There is already a session included with
     *         name '<name>'."
     * @return a repository's or the reference manager's failure, passed up
     */
    tResult Load(const vexo_util::cFilename& strSessionFile, tBool bVersionTolerance,
                 const std::unordered_set<std::string>& setAncestors);
    tResult LoadGraphFile(const vexo_util::cFilename& strGraphFile,
                          const vexo_util::cFilename& strGraphPropertyFile, tBool bVersionTolerance);
    tResult LoadSystemFile(const vexo_util::cFilename& strSystemFile,
                           const vexo_util::cFilename& strSystemPropertyFile, tBool bVersionTolerance);
    tResult LoadIncludedSessions(tBool bVersionTolerance, std::unordered_set<std::string> setAncestors);
    tResult IncludeSession(const std::string& strName, const vexo_util::cFilename& strSessionFile,
                           tBool bVersionTolerance, const std::unordered_set<std::string>& setAncestors);
    std::vector<std::shared_ptr<cSessionContainer>>::iterator FindInclude(const std::string& strName);

    /**
     * @p strFile with the file macros of this container replaced, the other
     * macros resolved by the model's resolver, made absolute against the
     * directory of @p strBaseFile (the working directory for an empty one),
     * native separators, cleaned. Empty for an empty name.
     */
    vexo_util::cFilename AdjustPath(const vexo_util::cFilename& strFile, const vexo_util::cFilename& strBaseFile);
    /// The reference's url adjusted; empty for an empty pointer.
    vexo_util::cFilename AdjustPath(const std::shared_ptr<IFileRefModel>& pReference,
                                    const vexo_util::cFilename& strBaseFile);

    /// The session model's name; "" without one.
    std::string GetSessionName() const;
    /// Include name and graph file model of each directly included session.
    tIncludedGraphFiles GetIncludedGraphFiles() const;
    tSessionSystem GetSessionSystemFiles() const;
    /// Registers the repositories with the reference creators of an included
    /// session's container; the first failing registration is returned.
    tResult ConfigureReferenceGenerators();

    std::shared_ptr<cGraphModelRepository> m_pGraphRepository;
    std::shared_ptr<cLayoutModelRepository> m_pLayoutRepository;
    std::shared_ptr<cPropertiesModelRepository> m_pGraphPropertiesRepository;
    std::shared_ptr<cSystemModelRepository> m_pSystemRepository;
    std::shared_ptr<cPropertiesModelRepository> m_pSystemPropertiesRepository;
    std::shared_ptr<cSessionModelRepository> m_pSessionRepository;
    std::shared_ptr<validation::cValidationManager> m_pValidationManager;
    std::shared_ptr<ant::cReferenceManager> m_pReferenceManager;
    tBool m_bLoadLayouts;
    std::unordered_map<std::string, std::string> m_mapMacros;
    std::string m_strName;
    std::vector<std::shared_ptr<cSessionContainer>> m_lstIncludedSessions;

private:
    /// The macro @p strName set to @p strPath and its directory macro to
    /// the directory of @p strPath.
    tVoid SetFileMacros(const std::string& strFileMacro, const std::string& strDirMacro,
                        const vexo_util::cFilename& strPath);
};

} // namespace model
} // namespace vexo

#endif // VEXOCEINIT_SESSION_CONTAINER_H
