// The model of a data port of a filter graph.
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_DATA_PORT_MODEL_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_DATA_PORT_MODEL_H

#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdgraph/model/named_element_model.h>
#include <vexoxsdgraph/vexoxsdgraph.hxx>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IDataPortModel : public virtual IModel, public ant::cPropertyStatics<IDataPortModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;

    /// "Name".
    static const ant::cIndexedProperties<IDataPortModel>& GetPropertyTable();
    /// "data_port".
    static std::string GetMetaTypeStatic();

protected:
    ~IDataPortModel() = default;
};

/// Object name: its name, or "Unnamed_DataPort" when that is empty or no
/// element is bound.
class cDataPortModel final
    : public ant::cNamedElementModel<IDataPortModel, vexo::xsd::graph::Data_port>
{
public:
    cDataPortModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_DATA_PORT_MODEL_H
