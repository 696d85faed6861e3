// The repositories of environment files (.vexoenvironment, .environment).
//
// cEnvironmentModelRepository holds one file as a cEnvironmentFileModel
// over the document it owns; a file the binding cannot read fails with
// ERR_OPEN_FAILED and the binding's text, and the document held before
// stays.
//
// cEnvironmentModelRepository::cMultiEnvironmentModelRepository holds all
// environment files of a session: every added file is listed in its file
// list, its includes are added too, and its macro definitions (its
// directory macro, then its own macros, unresolved) are offered to the
// process-wide macro resolver of cPathUtil, where the first definition of a
// name wins.
//
//   auto pEnvironments =
//   std::make_shared<cEnvironmentModelRepository::cMultiEnvironmentModelRepository>(); tResult
//   oResult = pEnvironments->AddFile("session.vexoenvironment");
//   cPathUtil::ConvertToAbsolutePath("$(MY_ENV_DIR)/plugins", ".");
//
// An include that names a file of the current include chain again (itself,
// through other files or by a wildcard) fails with ERR_OPEN_FAILED; a file
// included by two sibling files is loaded twice.
#ifndef VEXOXMLBINDING_VEXOXSDENVIRONMENT_MODEL_MODELREPOSITORY_ENVIRONMENT_MODEL_H
#define VEXOXMLBINDING_VEXOXSDENVIRONMENT_MODEL_MODELREPOSITORY_ENVIRONMENT_MODEL_H

#include <vexoxmlbinding/vexoxsdenvironment/model/environmentfilelist_model.h>

#include <vexomodel.h>

#include <vexo_util/core/d_ptr.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{
namespace environment
{

class cEnvironmentModelRepository : public ant::cBaseModelRepository
{
public:
    class cMultiEnvironmentModelRepository;

    cEnvironmentModelRepository();
    ~cEnvironmentModelRepository() override;

    /**
     * Writes the held document ("UTF-8", the default namespace
     * "vexo/xsd/environment", declaration, indentation).
     * @retval ERR_NOT_INITIALIZED no document was loaded or made yet
     */
    tResult SaveModel(std::ofstream& oStream) override;
    /// @retval ERR_OPEN_FAILED the binding's text; nothing changed
    tResult LoadModel(const std::string& strUrl, std::shared_ptr<IModel>& pModel) override;
    /// Holds a new empty environment document and returns its root.
    std::shared_ptr<IModel> CreateEmptyModel() override;
    /// The base's check; a file that is no well-formed XML fails with
    /// ERR_OPEN_FAILED and the binding's text, as LoadModel would.
    tResult ParseFileVersion(const std::string& strPath, tFileVersion& sVersion) override;

private:
    class cEnvironmentModelRepositoryPrivate;
    vexo_util::d_ptr<cEnvironmentModelRepository, cEnvironmentModelRepositoryPrivate> _d;
};

class cEnvironmentModelRepository::cMultiEnvironmentModelRepository
    : public ant::cMultiFileRepositoryContainer
{
public:
    typedef ant::cPathUtil::tAdditionalMacroResolver tMacroResolverCallback;

    /// Registers its macros with the process-wide resolver for its lifetime.
    cMultiEnvironmentModelRepository();
    ~cMultiEnvironmentModelRepository() override;

    /// A new cEnvironmentModelRepository.
    std::shared_ptr<IModelRepository> CreateRepository() override;
    /**
     * Wires one loaded file: its url, its entry in the file list, its
     * macro definitions, then its includes (each added by AddFile).
     * @retval ERR_UNEXPECTED  "Model is not loaded": no environment file model
     * @retval ERR_OPEN_FAILED an include repeats a file of the include chain
     * @return the first failing include's result; what was added before stays
     */
    tResult InitModel(const std::shared_ptr<IModel>& pModel,
                      const std::shared_ptr<IModelRepository>& pRepository) override;
    /// The extension is exactly "vexoenvironment" or "environment".
    tBool IsFileSupported(const vexo_util::cFilename& strFile) override;
    /// "vexoenvironment".
    std::string GetFileExtension() override;
    /// Drops the macros, the file list's entries and every held file.
    tResult Clear() override;
    /// Empty.
    std::string GetUrl() override;
    /// The file list model.
    std::shared_ptr<IModel> GetModel() override;

    std::shared_ptr<cEnvironmentfilelistModel> GetEnvironmentfileList();
    std::shared_ptr<IValidationProtocolModel> GetValidationProtocol();
    tVoid SetValidationProtocol(std::shared_ptr<IValidationProtocolModel> pProtocol);
    /// Clears the stored protocol's content; nothing without a protocol.
    tVoid ClearValidationProtocol();
    /// In the order they were made; valid until the repository changes.
    const std::vector<ant::cPathUtil::cMacroDefinition>& GetEnvironmentMacros();

private:
    tResult AddIncludes(IEnvironmentFileModel& oFile);
    tResult AddIncluded(const std::string& strPath);

    std::shared_ptr<cEnvironmentfilelistModel> m_pFileList;
    std::shared_ptr<IValidationProtocolModel> m_pValidationProtocol;
    std::vector<ant::cPathUtil::cMacroDefinition> m_vecEnvironmentMacros;
    std::shared_ptr<tMacroResolverCallback> m_pMacroResolverCallback;
    /// The canonical paths of the files being wired, outermost first.
    std::vector<std::string> m_vecIncludeChain;
};

} // namespace environment
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDENVIRONMENT_MODEL_MODELREPOSITORY_ENVIRONMENT_MODEL_H
