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
    vexo_util::d_ptr<cPlugindescriptionModelRepository, cPlugindescriptionModelRepositoryPrivate> _d;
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
    cMultiPluginDescriptionModelRepository();
    ~cMultiPluginDescriptionModelRepository() override;

    /// A new cPlugindescriptionModelRepository.
    std::shared_ptr<IModelRepository> CreateRepository() override;
    /// @retval ERR_NOT_IMPL merging descriptions is not built yet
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
    /// Empty.
    std::string GetUrl() override;
    /// The description list model.
    std::shared_ptr<IModel> GetModel() override;

    tVoid SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>& pProtocol);
    std::shared_ptr<IValidationProtocolModel> GetValidationProtocol() const;

private:
    std::shared_ptr<cPlugindescriptionlistModel> m_pList;
    std::shared_ptr<IValidationProtocolModel> m_pValidationProtocol;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_MODELREPOSITORY_PLUGINDESCRIPTION_MODEL_H
