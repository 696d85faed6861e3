/*
 * Exposes the launch section of the settings as a list of launcher models. The shared list base
 * does the work, given access to the item sequence, a function that wraps an item and one that
 * creates an item.
 */
#include <vexoxmlbinding/vexoxsdcesettings/model/launch_settings_model.h>

#include <vexoxmlbinding/vexoxsdcesettings/model/launcher_model_helper.h>

namespace vexo
{
namespace model
{
namespace cesettings
{

namespace
{

namespace xsdset = vexo::xsd::cesettings;

::xsd::cxx::tree::sequence<xsdset::Launcher>& ItemsOf(xsdset::Launch_settings& oSection)
{
    // Two steps down: the section holds one launchers container, and that holds the repeated
    // launcher elements. The result refers to the live sequence, not to a copy.
    return oSection.getLaunchers().getLauncher();
}

} // namespace

const ant::cIndexedProperties<ILaunchSettingsModel>& ILaunchSettingsModel::GetPropertyTable()
{
    static const ant::cIndexedProperties<ILaunchSettingsModel> s_oProperties{
        ant::TextProperty<ILaunchSettingsModel, &ILaunchSettingsModel::GetName,
                          &ILaunchSettingsModel::SetName>("Name")};
    return s_oProperties;
}

std::string ILaunchSettingsModel::GetMetaTypeStatic()
{
    return "launch_settings";
}

// "launchers" names the same container that ItemsOf opens, so the two have to change together, as
// do the item types of both factories.
cLaunchSettingsModel::cLaunchSettingsModel(tVoid* pElement, IModel* pParent,
                                           const std::weak_ptr<IModelRepository>& pRepository)
    : cListSectionModel(pElement, pParent, pRepository, "LaunchSettings", __FILE__, "launchers",
                        &ItemsOf, &ant::MakeElementModel<cLauncherModel, xsdset::Launcher>,
                        &cLauncherModelHelper::CreateEmptyDataObject)
{
}

std::shared_ptr<ant::IEventObjectList<ILauncherModel>> cLaunchSettingsModel::GetLaunchers() const
{
    return List();
}

} // namespace cesettings
} // namespace model
} // namespace vexo
