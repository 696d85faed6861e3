// IRefPropertyDescriptionModel: the interface of the model of one reference property of a property
// set description.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_REF_PROPERTY_DESCRIPTION_MODEL_INTF_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_REF_PROPERTY_DESCRIPTION_MODEL_INTF_H

#include <vexoxmlbinding/common/property_table.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IRefPropertyDescriptionModel : public virtual IModel,
                                     public ant::cPropertyStatics<IRefPropertyDescriptionModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;

    /// "Name".
    /// "ref_property_description".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<IRefPropertyDescriptionModel>& GetPropertyTable();

protected:
    ~IRefPropertyDescriptionModel() = default;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_REF_PROPERTY_DESCRIPTION_MODEL_INTF_H
