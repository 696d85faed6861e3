// cCesettingsModelRepository: the repository of one editor settings file.
// It owns the parsed document and presents it as a cSettingsModel tree;
// Load reads a file (file version 1.0), Clear holds an empty document, Save
// writes the document in its present state.
//
//   auto pRepository = std::make_shared<cCesettingsModelRepository>();
//   pRepository->Clear();
//   auto pSettings = std::dynamic_pointer_cast<ISettingsModel>(pRepository->GetModel());
//   pSettings->SetEnvironmentFile("session.vexoenvironment");
//   pRepository->Save("editor.vexosettings");
//
// Models of a previous document are unbound when the repository loads,
// clears or dies: they read empty values from then on.
#ifndef VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_MODELREPOSITORY_CESETTINGS_MODEL_H
#define VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_MODELREPOSITORY_CESETTINGS_MODEL_H

#include <vexomodel.h>

#include <vexo_util/core/d_ptr.h>

#include <fstream>
#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace cesettings
{

class cCesettingsModelRepository : public ant::cBaseModelRepository
{
public:
    cCesettingsModelRepository();
    ~cCesettingsModelRepository() override;

    /**
     * Writes the held document ("UTF-8", the default namespace
     * "vexo/xsd/cesettings", declaration, indentation).
     * @retval ERR_NOT_INITIALIZED no document was loaded or made yet
     */
    tResult SaveModel(std::ofstream& oStream) override;
    /**
     * @retval ERR_OPEN_FAILED the binding's text (for a wrong root it names
     *         the element met and the expected "settings"); nothing changed
     */
    tResult LoadModel(const std::string& strUrl, std::shared_ptr<IModel>& pModel) override;
    /// Holds a new empty settings document and returns its root.
    std::shared_ptr<IModel> CreateEmptyModel() override;
    /// The base's check; a file that is no well-formed XML fails with
    /// ERR_OPEN_FAILED and the binding's text, as LoadModel would.
    tResult ParseFileVersion(const std::string& strPath, tFileVersion& sVersion) override;

private:
    class cCesettingsModelRepositoryPrivate;
    vexo_util::d_ptr<cCesettingsModelRepository, cCesettingsModelRepositoryPrivate> _d;
};

} // namespace cesettings
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_MODELREPOSITORY_CESETTINGS_MODEL_H
