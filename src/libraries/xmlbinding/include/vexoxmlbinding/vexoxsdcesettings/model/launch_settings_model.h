// The model of the editor's launch settings: the list "launchers", one
// launcher model per "launcher" element. Its name is the constant
// "LaunchSettings".
#ifndef VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_LAUNCH_SETTINGS_MODEL_H
#define VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_LAUNCH_SETTINGS_MODEL_H

#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdcesettings/model/launcher_model.h>
#include <vexoxmlbinding/vexoxsdcesettings/model/list_section_model.h>

#include <vexoxsdcesettings/vexoxsdcesettings.hxx>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace cesettings
{

class ILaunchSettingsModel : public virtual IModel,
                             public ant::cPropertyStatics<ILaunchSettingsModel>
{
public:
    /// The list "launchers"; the same object on every call.
    virtual std::shared_ptr<ant::IEventObjectList<ILauncherModel>> GetLaunchers() const = 0;
    /// Always "LaunchSettings".
    virtual std::string GetName() const = 0;
    /// Changes nothing but the dirty state.
    virtual tVoid SetName(const std::string& strName) = 0;
    /// "Name".
    static const ant::cIndexedProperties<ILaunchSettingsModel>& GetPropertyTable();
    /// "launch_settings".
    static std::string GetMetaTypeStatic();

protected:
    ~ILaunchSettingsModel() = default;
};

class cLaunchSettingsModel final
    : public cListSectionModel<ILaunchSettingsModel, vexo::xsd::cesettings::Launch_settings,
                               vexo::xsd::cesettings::Launcher, ILauncherModel>
{
public:
    cLaunchSettingsModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());

    std::shared_ptr<ant::IEventObjectList<ILauncherModel>> GetLaunchers() const override;
};

} // namespace cesettings
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_LAUNCH_SETTINGS_MODEL_H
