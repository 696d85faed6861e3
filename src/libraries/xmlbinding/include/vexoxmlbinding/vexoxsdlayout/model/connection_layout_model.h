// cConnectionLayoutModel: the routing of a connection's centre line in a
// layout set, named by its element's name.
#ifndef VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_CONNECTION_LAYOUT_MODEL_H
#define VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_CONNECTION_LAYOUT_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/no_indexed_properties.h>
#include <vexoxmlbinding/common/property_table.h>

#include <vexoxsdlayout/layout.hxx>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IConnectionLayoutModel : public virtual IModel, public ant::cPropertyStatics<IConnectionLayoutModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;

    /// "connection_layout".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<IConnectionLayoutModel>& GetPropertyTable();

protected:
    ~IConnectionLayoutModel() = default;
};

class cConnectionLayoutModel final
    : public ant::cBoundElementModel<IConnectionLayoutModel, vexo::xsd::layout::Connection_layout>
{
public:
    cConnectionLayoutModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_CONNECTION_LAYOUT_MODEL_H
