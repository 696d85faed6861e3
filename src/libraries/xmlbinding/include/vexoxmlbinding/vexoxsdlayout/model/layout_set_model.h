// cLayoutSetModel: the layout of one drawn component: its boundary and,
// for a connection, the routing of its centre line. Its children, in order:
// the single children "boundary" and "connection_layout". Building it gives
// an element without a connection layout the default one, which a save then
// writes.
//
// Bound to another Layout_set it rebinds its children to that element;
// unbound (SetData(nullptr)) they are unbound too.
#ifndef VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_LAYOUT_SET_MODEL_H
#define VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_LAYOUT_SET_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/no_indexed_properties.h>
#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdlayout/model/connection_layout_model.h>
#include <vexoxmlbinding/vexoxsdlayout/model/rectangle_model.h>

#include <vexoxsdlayout/layout.hxx>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class ILayoutSetModel : public virtual IModel, public ant::cPropertyStatics<ILayoutSetModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    virtual std::shared_ptr<IRectangleModel> GetBoundary() const = 0;
    virtual std::shared_ptr<IConnectionLayoutModel> GetConnectionLayout() const = 0;
    /// True when the component is selected in the editor; false unbound.
    virtual tBool GetSelected() const = 0;

    /// "layout_set".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<ILayoutSetModel>& GetPropertyTable();

protected:
    ~ILayoutSetModel() = default;
};

class cLayoutSetModel final
    : public ant::cBoundElementModel<ILayoutSetModel, vexo::xsd::layout::Layout_set>
{
public:
    cLayoutSetModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    ~cLayoutSetModel() override;

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    std::shared_ptr<IRectangleModel> GetBoundary() const override;
    std::shared_ptr<IConnectionLayoutModel> GetConnectionLayout() const override;
    tBool GetSelected() const override;

private:
    tVoid Rebound(vexo::xsd::layout::Layout_set* pOld,
                  vexo::xsd::layout::Layout_set* pNew) override;

    class cLayoutSetModelPrivate;
    vexo_util::d_ptr<cLayoutSetModel, cLayoutSetModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_LAYOUT_SET_MODEL_H
