// The model of a binding server or client object.
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_BINDING_OBJECT_MODEL_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_BINDING_OBJECT_MODEL_H

#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdgraph/model/named_element_model.h>
#include <vexoxsdgraph/vexoxsdgraph.hxx>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IBindingObjectModel : public virtual IModel, public ant::cPropertyStatics<IBindingObjectModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;

    /// "Name".
    static const ant::cIndexedProperties<IBindingObjectModel>& GetPropertyTable();
    /// "binding_object".
    static std::string GetMetaTypeStatic();

protected:
    ~IBindingObjectModel() = default;
};

/// Object name: its name, or "Unnamed_BindingObject" when that is empty or no
/// element is bound.
class cBindingObjectModel final
    : public ant::cNamedElementModel<IBindingObjectModel, vexo::xsd::graph::Binding_object>
{
public:
    cBindingObjectModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_BINDING_OBJECT_MODEL_H
