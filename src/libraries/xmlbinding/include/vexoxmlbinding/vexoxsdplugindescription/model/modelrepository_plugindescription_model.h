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
// Reading description files is not built yet: a supported, existing file is
// refused with ERR_NOT_IMPL naming the file, and the container holds nothing.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_MODELREPOSITORY_PLUGINDESCRIPTION_MODEL_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_MODELREPOSITORY_PLUGINDESCRIPTION_MODEL_H

#include <vexoxmlbinding/vexoxsdplugindescription/model/plugindescriptionlist_model.h>

#include <vexomodel.h>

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

    /// @retval ERR_NOT_IMPL writing descriptions is not built yet
    tResult SaveModel(std::ofstream& oStream) override;
    /// @retval ERR_NOT_IMPL "Loading plug-in descriptions is not implemented: <file>"
    tResult LoadModel(const std::string& strUrl, std::shared_ptr<IModel>& pModel) override;
    /// A description model bound to no element: it reads empty values.
    std::shared_ptr<IModel> CreateEmptyModel() override;
    /// @retval ERR_NOT_IMPL as LoadModel, before the file is read
    tResult ParseFileVersion(const std::string& strPath, tFileVersion& sVersion) override;
};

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
