// IPropertySetModel: the model of one property set of a properties file,
// the configuration of one service or graph object. Declared here so that
// the models which refer to a property set can hold one; the properties
// file's own models implement it.
#ifndef VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_PROPERTYSET_MODEL_INTF_H
#define VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_PROPERTYSET_MODEL_INTF_H

#include <vexomodel.h>

namespace vexo
{
namespace model
{

class IPropertySetModel : public virtual IModel
{
protected:
    ~IPropertySetModel() = default;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_PROPERTYSET_MODEL_INTF_H
