// IPropertySetModel: the model of one property set of a properties file,
// the configuration of one service or graph object: its name (the model
// path of its object) and the list "properties". The model is an event
// source: every change fires EVENT_ObjectChanged to its sinks.
#ifndef VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_PROPERTYSET_MODEL_INTF_H
#define VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_PROPERTYSET_MODEL_INTF_H

#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdproperties/model/property_model.h>

#include <vexomodel.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IPropertySetModel : public virtual IModel,
                          public ant::cUpdateableObject,
                          public ant::cPropertyStatics<IPropertySetModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    virtual std::shared_ptr<ant::IEventObjectList<IPropertyModel>> GetProperties() const = 0;

    /// "property_set".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<IPropertySetModel>& GetPropertyTable();

    virtual ~IPropertySetModel() = default;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_PROPERTYSET_MODEL_INTF_H
