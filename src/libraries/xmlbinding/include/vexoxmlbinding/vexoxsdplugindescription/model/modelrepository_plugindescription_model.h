// The repositories of plug-in description files (.plugindescription).
//
// cPlugindescriptionModelRepository holds one description file;
// cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository
// holds all descriptions of a session, one repository per added file, listed
// in one description list model.
//
//   auto pDescriptions = std::make_shared<
//       cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository>();
//   tResult oResult = pDescriptions->AddFile("plugins/demo.plugindescription");
//   std::shared_ptr<IServiceDescriptionModel> pKernel;
//   oResult = pDescriptions->FindServiceByCID("kernel.service.vexo.cid", pKernel);
//
// Each added description is named after its plug-in file (demo.vexoplugin);
// a second description of a plug-in file of that name (the other build) is
// paired with the first and not listed. Models handed out may be held across
// Clear and a refill: once their file is dropped they read empty.
//
// One file:
//
//   auto pRepository = std::make_shared<cPlugindescriptionModelRepository>();
//   tResult oResult = pRepository->Load("plugins/demo.plugindescription", true);
//   cString strPlugin = get_url_of_plugindescription_modelrepo(*pRepository);
//
// A file the binding cannot read (not well-formed with file, line and column,
// a DOCTYPE, another root, a missing element), no regular file, or one larger
// than GetMaximumFileSize() fails with ERR_OPEN_FAILED and leaves the held
// document as it was. Models still held when the document goes read empty.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_MODELREPOSITORY_PLUGINDESCRIPTION_MODEL_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_MODELREPOSITORY_PLUGINDESCRIPTION_MODEL_H

#include <vexoxmlbinding/vexoxsdplugindescription/model/plugindescriptionlist_model.h>

#include <vexomodel.h>

#include <vexo_util/core/d_ptr.h>

#include <fstream>
#include <list>
#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class cPlugindescriptionModelRepository : public ant::cBaseModelRepository
{
public:
    class cMultiPluginDescriptionModelRepository;

    cPlugindescriptionModelRepository();
    ~cPlugindescriptionModelRepository() override;

    /// 64 MiB: no larger description is read.
    static constexpr tUInt64 GetMaximumFileSize() { return 64ULL * 1024ULL * 1024ULL; }

    /**
     * Writes the held document ("UTF-8", the default namespace
     * "vexo/xsd/plugindescription", declaration, indentation).
     * @retval ERR_NOT_INITIALIZED no document was loaded or made yet
     * @retval ERR_FAILED "text is not valid UTF-8"; nothing is written
     */
    tResult SaveModel(std::ofstream& oStream) override;
    /**
     * @retval ERR_OPEN_FAILED the binding's text, the size or file kind
     *         refusal, or the text of any other exception ("unknown
     *         exception" for one of no standard type); nothing changed
     */
    tResult LoadModel(const std::string& strUrl, std::shared_ptr<IModel>& pModel) override;
    /// Holds a new empty description document and returns its root.
    std::shared_ptr<IModel> CreateEmptyModel() override;
    /// The base's check after the size and file kind refusal of LoadModel; a
    /// file that is no well-formed XML fails as LoadModel would, one that
    /// grew past the cap since the refusal is cut there as in LoadModel.
    tResult ParseFileVersion(const std::string& strPath, tFileVersion& sVersion) override;

private:
    class cPlugindescriptionModelRepositoryPrivate;
    vexo_util::d_ptr<cPlugindescriptionModelRepository, cPlugindescriptionModelRepositoryPrivate>
        _d;
};

/**
 * The plug-in file the description of @p oRepository belongs to: its URL's
 * directory, base name (the last extension removed) and ".vexoplugin".
 */
vexo_util::cString get_url_of_plugindescription_modelrepo(IModelRepository& oRepository);

class cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository
    : public ant::cMultiFileRepositoryContainer
{
public:
    typedef std::list<std::shared_ptr<IServiceDescriptionModel>> tServiceList;

    cMultiPluginDescriptionModelRepository();
    ~cMultiPluginDescriptionModelRepository() override;

    /// A new cPlugindescriptionModelRepository.
    std::shared_ptr<IModelRepository> CreateRepository() override;
    /**
     * Completes a description just loaded by @p pRepository: its URL (the
     * plug-in file beside it), its name (that file's name, " (Debug)" for a
     * debug build), the pairing with an earlier description of a plug-in
     * file of the same name and the back references of its components.
     * @retval ERR_UNEXPECTED "Model is not loaded": no plug-in description
     * @retval ERR_POINTER no repository
     */
    tResult InitModel(const std::shared_ptr<IModel>& pModel,
                      const std::shared_ptr<IModelRepository>& pRepository) override;
    /**
     * The extensions "vexoplugindescription" and "plugindescription", and
     * "vexoplugin" when the file of the same name with the extension
     * ".plugindescription" exists in the same directory.
     */
    tBool IsFileSupported(const vexo_util::cFilename& strFile) override;
    /// "plugindescription".
    std::string GetFileExtension() override;
    /**
     * The container's AddFile; a plug-in file x.vexoplugin adds the
     * description x.plugindescription beside it instead.
     * @retval ERR_NOT_SUPPORTED a plug-in file without a description beside
     *         it; the text names both files and nothing is read
     */
    tResult AddFile(const vexo_util::cFilename& strFile);
    /// AddFile of @p strUrl.
    tResult Load(const std::string& strUrl, tBool bAcceptMismatch) override;
    /// Empties the description list, then clears and drops every file; the
    /// list model and the validation protocol stay.
    tResult Clear() override;
    /**
     * Adds every held file again, in the order of adding, so each is named,
     * paired and linked as before (a reload of the files alone would leave
     * their new descriptions unlisted). A file that fails now is dropped;
     * the first failure is returned once the others are added.
     */
    tResult Reload() override;
    /// Empty.
    std::string GetUrl() override;
    /// The description list model.
    std::shared_ptr<IModel> GetModel() override;
    /// The description list model with its own type.
    std::shared_ptr<cPlugindescriptionlistModel> GetEnvironmentfileList() const;

    tVoid SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>& pProtocol);
    std::shared_ptr<IValidationProtocolModel> GetValidationProtocol() const;
    /// Empties the held protocol; nothing without one.
    tVoid ClearValidationProtocol();

    // The lookups walk the listed descriptions in the order of adding (the
    // second of a pair of builds is not listed) and in each the lists of
    // active runners, binding proxies, sample streams, filters, services,
    // streaming sinks and streaming sources, pass by pass; a later match
    // wins. Identifiers compare exactly.

    /**
     * The component description of the class identifier @p strCid; set only
     * on a match.
     * @retval ERR_NOT_FOUND "Could not find plugin for classid <cid>"
     */
    tResult FindElementDescriptionByCID(const std::string& strCid,
                                        std::shared_ptr<IModel>& pElement) const;
    /**
     * The description that declares @p strCid; set only on a match.
     * @retval ERR_NOT_FOUND "Could not find plugin for classid <cid>"
     */
    tResult FindPluginByCID(const std::string& strCid,
                            std::shared_ptr<IPlugindescriptionModel>& pPlugin) const;
    /**
     * The service description of @p strCid.
     * @retval ERR_NOT_FOUND undeclared (the text of FindElementDescriptionByCID),
     *         or "Could not find service for CID: <cid>": the match is no
     *         service; @p pService is then empty
     */
    tResult FindServiceByCID(const std::string& strCid,
                             std::shared_ptr<IServiceDescriptionModel>& pService) const;
    /**
     * The filter description of @p strCid in the description that declares
     * it (streaming sinks and sources are no filters).
     * @retval ERR_NOT_FOUND undeclared (the text of FindPluginByCID), or
     *         "Could not find filter for CID: <cid>"; @p pGraphObject is then
     *         empty
     */
    tResult FindGraphObjectByCID(const std::string& strCid,
                                 std::shared_ptr<IGraphObjectDescriptionModel>& pGraphObject) const;
    /// Appends every service that provides @p strIid, once per listing.
    tResult FindServicesByProvidedIID(const std::string& strIid, tServiceList& lstServices) const;
    /**
     * Appends the services the component @p strCid needs through its
     * required interfaces (the first provider of each), every service after
     * the ones it needs itself, each once; not the component itself.
     * Cycles end: a provider whose walk is in progress is appended when that
     * walk returns. An undeclared @p strCid appends nothing.
     */
    tResult FindAllDependenciesRecursive(const std::string& strCid,
                                         tServiceList& lstServices) const;

private:
    std::shared_ptr<cPlugindescriptionlistModel> m_pList;
    std::shared_ptr<IValidationProtocolModel> m_pValidationProtocol;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_MODELREPOSITORY_PLUGINDESCRIPTION_MODEL_H
