// IPropertyDescriptionModel: the interface of the model of one property description. Bound, it
// makes the element's value list and its filename_description (write false) present.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PROPERTY_DESCRIPTION_MODEL_INTF_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PROPERTY_DESCRIPTION_MODEL_INTF_H

#include <vexoxmlbinding/common/property_table.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IPropertyListEnumerationModel;

class IPropertyDescriptionModel : public virtual IModel,
                                  public ant::cPropertyStatics<IPropertyDescriptionModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    virtual std::string GetType() const = 0;
    virtual tVoid SetType(const std::string& strType) = 0;
    virtual std::string GetValue() const = 0;
    virtual tVoid SetValue(const std::string& strValue) = 0;
    /// The list "list", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IPropertyListEnumerationModel>>
    GetList() const = 0;

    /// "Name".
    /// "property_description".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<IPropertyDescriptionModel>& GetPropertyTable();

protected:
    ~IPropertyDescriptionModel() = default;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PROPERTY_DESCRIPTION_MODEL_INTF_H
