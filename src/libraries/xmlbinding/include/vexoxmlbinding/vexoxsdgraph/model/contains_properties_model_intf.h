// IContainsPropertiesModel: the mark of models that a property set of the
// session's properties file configures (services, filters, streaming
// services). The set is held weakly; the reference creators link it.
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_CONTAINS_PROPERTIES_MODEL_INTF_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_CONTAINS_PROPERTIES_MODEL_INTF_H

#include <vexoxmlbinding/vexoxsdproperties/model/propertyset_model_intf.h>

#include <memory>

namespace vexo
{
namespace model
{

class IContainsPropertiesModel : public virtual IModel
{
public:
    /// The linked property set; empty while unlinked or after it has gone.
    virtual std::shared_ptr<IPropertySetModel> GetBaseProperties() const = 0;
    /// Links @p pProperties weakly; an empty pointer unlinks.
    virtual tVoid SetBaseProperties(const std::shared_ptr<IPropertySetModel>& pProperties) = 0;

protected:
    ~IContainsPropertiesModel() = default;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_CONTAINS_PROPERTIES_MODEL_INTF_H
