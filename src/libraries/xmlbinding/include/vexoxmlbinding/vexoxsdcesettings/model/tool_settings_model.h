// The model of the editor's tool settings: the list "tools", one tool model
// per "tool" element. Its name is the constant "ToolSettings".
#ifndef VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_TOOL_SETTINGS_MODEL_H
#define VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_TOOL_SETTINGS_MODEL_H

#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdcesettings/model/tool_model.h>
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

class IToolSettingsModel : public virtual IModel, public ant::cPropertyStatics<IToolSettingsModel>
{
public:
    /// The list "tools"; the same object on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IToolModel>> GetTools() const = 0;
    /// Always "ToolSettings".
    virtual std::string GetName() const = 0;
    /// Changes nothing but the dirty state.
    virtual tVoid SetName(const std::string& strName) = 0;
    /// "Name".
    static const ant::cIndexedProperties<IToolSettingsModel>& GetPropertyTable();
    /// "tool_settings".
    static std::string GetMetaTypeStatic();

protected:
    ~IToolSettingsModel() = default;
};

class cToolSettingsModel final
    : public cListSectionModel<IToolSettingsModel, vexo::xsd::cesettings::Tool_settings,
                               vexo::xsd::cesettings::Tool, IToolModel>
{
public:
    cToolSettingsModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());

    std::shared_ptr<ant::IEventObjectList<IToolModel>> GetTools() const override;
};

} // namespace cesettings
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_TOOL_SETTINGS_MODEL_H
