// cSettingsModel: the root model of an editor settings file. It offers the
// scalar settings of "settings" as typed operations and as properties, and
// holds one model per section as single children, in this order:
// "file_version", "plugin_settings", "graph_settings", "launch_settings",
// "tool_settings", "home_settings", "graph_editor_settings".
//
// Built over an element without "tool_settings", "home_settings" or
// "graph_editor_settings" it adds the empty section to the document, so a
// later save writes it. The section setters change the model tree only; the
// document keeps its section elements. Bound to another element it rebinds
// its sections to that element's; unbound (SetData(nullptr)) every section
// is unbound too.
//
//   auto pSettings = std::dynamic_pointer_cast<ISettingsModel>(pRepository->GetModel());
//   pSettings->GetPluginSettings()->GetPluginDirectories()->ForEach(...);
#ifndef VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_SETTINGS_MODEL_H
#define VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_SETTINGS_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdcesettings/model/file_version_settings_model.h>
#include <vexoxmlbinding/vexoxsdcesettings/model/graph_editor_settings_model.h>
#include <vexoxmlbinding/vexoxsdcesettings/model/graph_settings_model.h>
#include <vexoxmlbinding/vexoxsdcesettings/model/home_settings_model.h>
#include <vexoxmlbinding/vexoxsdcesettings/model/launch_settings_model.h>
#include <vexoxmlbinding/vexoxsdcesettings/model/plugin_settings_model.h>
#include <vexoxmlbinding/vexoxsdcesettings/model/tool_settings_model.h>

#include <vexoxsdcesettings/vexoxsdcesettings.hxx>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace cesettings
{

class ISettingsModel : public virtual IModel, public ant::cPropertyStatics<ISettingsModel>
{
public:
    virtual std::shared_ptr<IFileVersionSettingsModel> GetFileVersion() const = 0;
    virtual tVoid SetFileVersion(const std::shared_ptr<IFileVersionSettingsModel>& pModel) = 0;
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    virtual std::shared_ptr<IPluginSettingsModel> GetPluginSettings() const = 0;
    virtual tVoid SetPluginSettings(const std::shared_ptr<IPluginSettingsModel>& pModel) = 0;
    virtual std::shared_ptr<IGraphSettingsModel> GetGraphSettings() const = 0;
    virtual tVoid SetGraphSettings(const std::shared_ptr<IGraphSettingsModel>& pModel) = 0;
    virtual std::shared_ptr<ILaunchSettingsModel> GetLaunchSettings() const = 0;
    virtual tVoid SetLaunchSettings(const std::shared_ptr<ILaunchSettingsModel>& pModel) = 0;
    virtual std::string GetLastOpenedProject() const = 0;
    virtual tVoid SetLastOpenedProject(const std::string& strProject) = 0;
    /// False when "open_description_dialog" is absent.
    virtual tBool GetOpenDescriptionDialog() const = 0;
    virtual tVoid SetOpenDescriptionDialog(const tBool& bOpen) = 0;
    virtual std::shared_ptr<IToolSettingsModel> GetToolSettings() const = 0;
    virtual tVoid SetToolSettings(const std::shared_ptr<IToolSettingsModel>& pModel) = 0;
    virtual std::shared_ptr<IHomeSettingsModel> GetHomeSettings() const = 0;
    virtual tVoid SetHomeSettings(const std::shared_ptr<IHomeSettingsModel>& pModel) = 0;
    virtual std::shared_ptr<IGraphEditorSettingsModel> GetGraphEditorSettings() const = 0;
    virtual tVoid
    SetGraphEditorSettings(const std::shared_ptr<IGraphEditorSettingsModel>& pModel) = 0;
    /// Empty when "environment_file" is absent.
    virtual std::string GetEnvironmentFile() const = 0;
    virtual tVoid SetEnvironmentFile(const std::string& strFile) = 0;
    /// False when "restore_last_session" is absent (whatever the binding's
    /// default value and the property's meta default say).
    virtual tBool GetRestoreLastSession() const = 0;
    virtual tVoid SetRestoreLastSession(const tBool& bRestore) = 0;

    /// "Name", "LastOpenedProject", "OpenDescriptionDialog" (meta default
    /// the empty variant), "EnvironmentFile", "RestoreLastSession" (true).
    static const ant::cIndexedProperties<ISettingsModel>& GetPropertyTable();
    /// "settings".
    static std::string GetMetaTypeStatic();

protected:
    ~ISettingsModel() = default;
};

class cSettingsModel final
    : public ant::cBoundElementModel<ISettingsModel, vexo::xsd::cesettings::Settings>
{
public:
    /// @p pElement is a Settings element; its optional sections are added.
    cSettingsModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    ~cSettingsModel() override;

    std::shared_ptr<IFileVersionSettingsModel> GetFileVersion() const override;
    tVoid SetFileVersion(const std::shared_ptr<IFileVersionSettingsModel>& pModel) override;
    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    std::shared_ptr<IPluginSettingsModel> GetPluginSettings() const override;
    tVoid SetPluginSettings(const std::shared_ptr<IPluginSettingsModel>& pModel) override;
    std::shared_ptr<IGraphSettingsModel> GetGraphSettings() const override;
    tVoid SetGraphSettings(const std::shared_ptr<IGraphSettingsModel>& pModel) override;
    std::shared_ptr<ILaunchSettingsModel> GetLaunchSettings() const override;
    tVoid SetLaunchSettings(const std::shared_ptr<ILaunchSettingsModel>& pModel) override;
    std::string GetLastOpenedProject() const override;
    tVoid SetLastOpenedProject(const std::string& strProject) override;
    tBool GetOpenDescriptionDialog() const override;
    tVoid SetOpenDescriptionDialog(const tBool& bOpen) override;
    std::shared_ptr<IToolSettingsModel> GetToolSettings() const override;
    tVoid SetToolSettings(const std::shared_ptr<IToolSettingsModel>& pModel) override;
    std::shared_ptr<IHomeSettingsModel> GetHomeSettings() const override;
    tVoid SetHomeSettings(const std::shared_ptr<IHomeSettingsModel>& pModel) override;
    std::shared_ptr<IGraphEditorSettingsModel> GetGraphEditorSettings() const override;
    tVoid SetGraphEditorSettings(const std::shared_ptr<IGraphEditorSettingsModel>& pModel) override;
    std::string GetEnvironmentFile() const override;
    tVoid SetEnvironmentFile(const std::string& strFile) override;
    tBool GetRestoreLastSession() const override;
    tVoid SetRestoreLastSession(const tBool& bRestore) override;

private:
    tVoid CommonConstruction();
    tVoid Rebound(vexo::xsd::cesettings::Settings* pOld,
                  vexo::xsd::cesettings::Settings* pNew) override;

    class cSettingsModelPrivate;
    vexo_util::d_ptr<cSettingsModel, cSettingsModelPrivate> _d;
};

} // namespace cesettings
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_SETTINGS_MODEL_H
