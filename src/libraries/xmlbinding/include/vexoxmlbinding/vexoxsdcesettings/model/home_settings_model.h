// The model of the editor's home page settings: the list "home_entries",
// one home element model per "home_element" element. Its name is the
// constant "HomeSettings".
#ifndef VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_HOME_SETTINGS_MODEL_H
#define VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_HOME_SETTINGS_MODEL_H

#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdcesettings/model/home_element_model.h>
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

class IHomeSettingsModel : public virtual IModel, public ant::cPropertyStatics<IHomeSettingsModel>
{
public:
    /// The list "home_entries"; the same object on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IHomeElementModel>> GetHomeEntries() const = 0;
    /// Always "HomeSettings".
    virtual std::string GetName() const = 0;
    /// Changes nothing but the dirty state.
    virtual tVoid SetName(const std::string& strName) = 0;
    /// "Name".
    static const ant::cIndexedProperties<IHomeSettingsModel>& GetPropertyTable();
    /// "home_settings".
    static std::string GetMetaTypeStatic();

protected:
    ~IHomeSettingsModel() = default;
};

class cHomeSettingsModel final
    : public cListSectionModel<IHomeSettingsModel, vexo::xsd::cesettings::Home_settings,
                               vexo::xsd::cesettings::Home_element, IHomeElementModel>
{
public:
    cHomeSettingsModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());

    std::shared_ptr<ant::IEventObjectList<IHomeElementModel>> GetHomeEntries() const override;
};

} // namespace cesettings
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_HOME_SETTINGS_MODEL_H
