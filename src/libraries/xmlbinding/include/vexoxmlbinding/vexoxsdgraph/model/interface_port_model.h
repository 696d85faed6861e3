// The model of an interface port of a filter graph.
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_INTERFACE_PORT_MODEL_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_INTERFACE_PORT_MODEL_H

#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdgraph/model/named_element_model.h>
#include <vexoxsdgraph/vexoxsdgraph.hxx>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IInterfacePortModel : public virtual IModel, public ant::cPropertyStatics<IInterfacePortModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;

    /// "Name".
    static const ant::cIndexedProperties<IInterfacePortModel>& GetPropertyTable();
    /// "interface_port".
    static std::string GetMetaTypeStatic();

protected:
    ~IInterfacePortModel() = default;
};

/// Object name: its name, or "Unnamed_InterfacePort" when that is empty or no
/// element is bound.
class cInterfacePortModel final
    : public ant::cNamedElementModel<IInterfacePortModel, vexo::xsd::graph::Interface_port>
{
public:
    cInterfacePortModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_INTERFACE_PORT_MODEL_H
