// The model of a pin of a filter or streaming service.
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_PIN_MODEL_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_PIN_MODEL_H

#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdgraph/model/named_element_model.h>
#include <vexoxsdgraph/vexoxsdgraph.hxx>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IPinModel : public virtual IModel, public ant::cPropertyStatics<IPinModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;

    /// "Name".
    static const ant::cIndexedProperties<IPinModel>& GetPropertyTable();
    /// "pin".
    static std::string GetMetaTypeStatic();

protected:
    ~IPinModel() = default;
};

/// Object name: its name, or "Unnamed_Pin" when that is empty or no
/// element is bound.
class cPinModel final
    : public ant::cNamedElementModel<IPinModel, vexo::xsd::graph::Pin>
{
public:
    cPinModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_PIN_MODEL_H
