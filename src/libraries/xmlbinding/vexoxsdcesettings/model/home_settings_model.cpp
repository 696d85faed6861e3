/*
 * Exposes the home section of the settings as a model that owns no item logic: it tells the shared
 * list base where the items are, how to wrap one in a model and how to create a new one.
 */
#include <vexoxmlbinding/vexoxsdcesettings/model/home_settings_model.h>

#include <vexoxmlbinding/vexoxsdcesettings/model/home_element_model_helper.h>

namespace vexo
{
namespace model
{
namespace cesettings
{

namespace
{

namespace xsdset = vexo::xsd::cesettings;

::xsd::cxx::tree::sequence<xsdset::Home_element>& ItemsOf(xsdset::Home_settings& oSection)
{
    // Returns the sequence inside the section by reference, so changes made through it reach the
    // document. The reference must not outlive the section.
    return oSection.getHome_entries().getHome_element();
}

} // namespace

const ant::cIndexedProperties<IHomeSettingsModel>& IHomeSettingsModel::GetPropertyTable()
{
    static const ant::cIndexedProperties<IHomeSettingsModel> s_oProperties{
        ant::TextProperty<IHomeSettingsModel, &IHomeSettingsModel::GetName,
                          &IHomeSettingsModel::SetName>("Name")};
    return s_oProperties;
}

std::string IHomeSettingsModel::GetMetaTypeStatic()
{
    return "home_settings";
}

// The types must agree: ItemsOf yields Home_element items, MakeElementModel wraps that same type,
// and the helper's factory returns it.
cHomeSettingsModel::cHomeSettingsModel(tVoid* pElement, IModel* pParent,
                                       const std::weak_ptr<IModelRepository>& pRepository)
    : cListSectionModel(pElement, pParent, pRepository, "HomeSettings", __FILE__, "home_entries",
                        &ItemsOf, &ant::MakeElementModel<cHomeElementModel, xsdset::Home_element>,
                        &cHomeElementModelHelper::CreateEmptyDataObject)
{
}

std::shared_ptr<ant::IEventObjectList<IHomeElementModel>> cHomeSettingsModel::GetHomeEntries() const
{
    return List();
}

} // namespace cesettings
} // namespace model
} // namespace vexo
