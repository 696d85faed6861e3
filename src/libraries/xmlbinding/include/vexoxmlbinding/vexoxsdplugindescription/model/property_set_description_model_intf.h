// IPropertySetDescriptionModel: the interface of the model of the properties of a component: the
// lists "property_descriptions" and "ref_property_descriptions".
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PROPERTY_SET_DESCRIPTION_MODEL_INTF_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PROPERTY_SET_DESCRIPTION_MODEL_INTF_H

#include <vexoxmlbinding/common/property_table.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IPropertyDescriptionModel;
class IRefPropertyDescriptionModel;

class IPropertySetDescriptionModel : public virtual IModel,
                                     public validation::IValidateableModel,
                                     public ant::cPropertyStatics<IPropertySetDescriptionModel>
{
public:
    std::shared_ptr<IValidationProtocolModel> GetValidationProtocol() const override = 0;
    tVoid
    SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>& pProtocol) override = 0;
    virtual std::string GetName() const = 0;
    /// Changes nothing but the dirty state.
    virtual tVoid SetName(const std::string& strName) = 0;
    /// The list "property_descriptions", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IPropertyDescriptionModel>>
    GetPropertyDescriptions() const = 0;
    /// The list "ref_property_descriptions", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IRefPropertyDescriptionModel>>
    GetRefPropertyDescriptions() const = 0;

    /// "Name".
    /// "property_set_description".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<IPropertySetDescriptionModel>& GetPropertyTable();

protected:
    ~IPropertySetDescriptionModel() = default;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PROPERTY_SET_DESCRIPTION_MODEL_INTF_H
