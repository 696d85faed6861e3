#include <vexoxmlbinding/vexoxsdcesettings/model/tool_settings_model.h>

#include <vexoxmlbinding/vexoxsdcesettings/model/tool_model_helper.h>

namespace vexo
{
namespace model
{
namespace cesettings
{

namespace
{

namespace xsdset = vexo::xsd::cesettings;

::xsd::cxx::tree::sequence<xsdset::Tool>& ItemsOf(xsdset::Tool_settings& oSection)
{
    return oSection.getTools().getTool();
}

} // namespace

const ant::cIndexedProperties<IToolSettingsModel>& IToolSettingsModel::GetPropertyTable()
{
    static const ant::cIndexedProperties<IToolSettingsModel> s_oProperties{
        ant::TextProperty<IToolSettingsModel, &IToolSettingsModel::GetName,
                          &IToolSettingsModel::SetName>("Name")};
    return s_oProperties;
}

std::string IToolSettingsModel::GetMetaTypeStatic()
{
    return "tool_settings";
}

cToolSettingsModel::cToolSettingsModel(tVoid* pElement, IModel* pParent,
                                       const std::weak_ptr<IModelRepository>& pRepository)
    : cListSectionModel(pElement, pParent, pRepository, "ToolSettings", __FILE__, "tools", &ItemsOf,
                        &ant::MakeElementModel<cToolModel, xsdset::Tool>,
                        &cToolModelHelper::CreateEmptyDataObject)
{
}

std::shared_ptr<ant::IEventObjectList<IToolModel>> cToolSettingsModel::GetTools() const
{
    return List();
}

} // namespace cesettings
} // namespace model
} // namespace vexo
