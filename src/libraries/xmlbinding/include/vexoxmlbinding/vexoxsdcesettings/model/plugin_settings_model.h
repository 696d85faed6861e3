// The model of the editor's plug-in settings: the lists
// "plugin_directories" and "ce_plugin_directories" (the editor's own), in
// this order, of plug-in directory models. Its name is the constant
// "PluginSettings". Built over an element without "ce_plugin_directories"
// it adds an empty one to the document.
#ifndef VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_PLUGIN_SETTINGS_MODEL_H
#define VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_PLUGIN_SETTINGS_MODEL_H

#include <vexoxmlbinding/common/constant_named_model.h>
#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdcesettings/model/plugin_directory_model.h>

#include <vexoxsdcesettings/vexoxsdcesettings.hxx>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace cesettings
{

class IPluginSettingsModel : public virtual IModel,
                             public ant::cPropertyStatics<IPluginSettingsModel>
{
public:
    /// The same list object on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IPluginDirectoryModel>>
    GetPluginDirectories() const = 0;
    virtual std::shared_ptr<ant::IEventObjectList<IPluginDirectoryModel>>
    GetCePluginDirectories() const = 0;
    /// Always "PluginSettings".
    virtual std::string GetName() const = 0;
    /// Changes nothing but the dirty state.
    virtual tVoid SetName(const std::string& strName) = 0;
    /// "Name".
    static const ant::cIndexedProperties<IPluginSettingsModel>& GetPropertyTable();
    /// "plugin_settings".
    static std::string GetMetaTypeStatic();

protected:
    ~IPluginSettingsModel() = default;
};

class cPluginSettingsModel final
    : public ant::cConstantNamedModel<IPluginSettingsModel, vexo::xsd::cesettings::Plugin_settings>
{
public:
    typedef ant::cWrapperModelPropertyList<vexo::xsd::cesettings::Plugin_directory,
                                           IPluginDirectoryModel>
        tPluginDirectoryList;

    cPluginSettingsModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    ~cPluginSettingsModel() override;

    std::shared_ptr<ant::IEventObjectList<IPluginDirectoryModel>>
    GetPluginDirectories() const override;
    std::shared_ptr<ant::IEventObjectList<IPluginDirectoryModel>>
    GetCePluginDirectories() const override;

private:
    tVoid Rebound(vexo::xsd::cesettings::Plugin_settings* pOld,
                  vexo::xsd::cesettings::Plugin_settings* pNew) override;

    std::shared_ptr<tPluginDirectoryList> m_pPluginDirectories;
    std::shared_ptr<tPluginDirectoryList> m_pCePluginDirectories;
};

} // namespace cesettings
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_PLUGIN_SETTINGS_MODEL_H
