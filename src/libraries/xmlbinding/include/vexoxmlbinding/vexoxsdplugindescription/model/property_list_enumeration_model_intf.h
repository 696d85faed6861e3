// IPropertyListEnumerationModel: the interface of the model of one value of a property
// description's value list.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PROPERTY_LIST_ENUMERATION_MODEL_INTF_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PROPERTY_LIST_ENUMERATION_MODEL_INTF_H

#include <vexoxmlbinding/common/property_table.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IPropertyListEnumerationModel : public virtual IModel,
                                      public ant::cPropertyStatics<IPropertyListEnumerationModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    virtual std::string GetValue() const = 0;
    virtual tVoid SetValue(const std::string& strValue) = 0;

    /// "Name", "Value".
    /// "property_list_enumeration".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<IPropertyListEnumerationModel>& GetPropertyTable();

protected:
    ~IPropertyListEnumerationModel() = default;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PROPERTY_LIST_ENUMERATION_MODEL_INTF_H
