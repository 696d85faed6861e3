// cLayoutSetModel: the layout of one drawn component: its boundary and,
// for a connection, the routing of its centre line, with the numbered
// properties "Name" and "Selected". Its children, in order: the single
// children "boundary" and "connection_layout". Building it gives an element
// without a connection layout the default one, which a save then writes.
// Its references, in order: "validation_protocol" and "target_model" (the
// element it lays out, linked by name); neither is written to the file.
// The four editor offsets live in the model only: they start at 0, are
// neither written nor hashed, and setting them leaves the model clean.
//
// Bound to another Layout_set it rebinds its children to that element;
// unbound (SetData(nullptr)) they are unbound too.
#ifndef VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_LAYOUT_SET_MODEL_H
#define VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_LAYOUT_SET_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/common/validation_reference_model.h>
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

class IContainsLayoutModel;

class ILayoutSetModel : public virtual IModel,
                        public validation::IValidateableModel,
                        public ant::cPropertyStatics<ILayoutSetModel>
{
public:
    std::shared_ptr<IValidationProtocolModel> GetValidationProtocol() const override = 0;
    tVoid
    SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>& pProtocol) override = 0;
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    virtual std::shared_ptr<IRectangleModel> GetBoundary() const = 0;
    /// Replaces the child model (its element stays), then marks the model
    /// dirty.
    virtual tVoid SetBoundary(const std::shared_ptr<IRectangleModel>& pBoundary) = 0;
    /// True when the component is selected in the editor; false unbound.
    virtual tBool GetSelected() const = 0;
    virtual tVoid SetSelected(const tBool& bSelected) = 0;
    virtual std::shared_ptr<IConnectionLayoutModel> GetConnectionLayout() const = 0;
    /// As SetBoundary.
    virtual tVoid
    SetConnectionLayout(const std::shared_ptr<IConnectionLayoutModel>& pConnectionLayout) = 0;
    /// The laid-out element; empty while unlinked or after it has gone.
    virtual std::shared_ptr<IContainsLayoutModel> GetTargetModel() const = 0;
    /// Links @p pTarget weakly and marks the model dirty.
    virtual tVoid SetTargetModel(const std::shared_ptr<IContainsLayoutModel>& pTarget) = 0;
    virtual tInt32 GetOffsetLeft() const = 0;
    virtual tVoid SetOffsetLeft(tInt32 i32Offset) = 0;
    virtual tInt32 GetOffsetTop() const = 0;
    virtual tVoid SetOffsetTop(tInt32 i32Offset) = 0;
    virtual tInt32 GetOffsetRight() const = 0;
    virtual tVoid SetOffsetRight(tInt32 i32Offset) = 0;
    virtual tInt32 GetOffsetBottom() const = 0;
    virtual tVoid SetOffsetBottom(tInt32 i32Offset) = 0;

    /// "layout_set".
    static std::string GetMetaTypeStatic();
    /// "Name" (text) and "Selected" (bool, announced with the empty
    /// variant).
    static const ant::cIndexedProperties<ILayoutSetModel>& GetPropertyTable();

protected:
    ~ILayoutSetModel() = default;
};

class cLayoutSetModel final
    : public ant::cValidationReferenceModel<
          ant::cBoundElementModel<ILayoutSetModel, vexo::xsd::layout::Layout_set>>
{
public:
    cLayoutSetModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    ~cLayoutSetModel() override;

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    std::shared_ptr<IRectangleModel> GetBoundary() const override;
    tVoid SetBoundary(const std::shared_ptr<IRectangleModel>& pBoundary) override;
    tBool GetSelected() const override;
    tVoid SetSelected(const tBool& bSelected) override;
    std::shared_ptr<IConnectionLayoutModel> GetConnectionLayout() const override;
    tVoid
    SetConnectionLayout(const std::shared_ptr<IConnectionLayoutModel>& pConnectionLayout) override;
    std::shared_ptr<IContainsLayoutModel> GetTargetModel() const override;
    tVoid SetTargetModel(const std::shared_ptr<IContainsLayoutModel>& pTarget) override;
    tInt32 GetOffsetLeft() const override;
    tVoid SetOffsetLeft(tInt32 i32Offset) override;
    tInt32 GetOffsetTop() const override;
    tVoid SetOffsetTop(tInt32 i32Offset) override;
    tInt32 GetOffsetRight() const override;
    tVoid SetOffsetRight(tInt32 i32Offset) override;
    tInt32 GetOffsetBottom() const override;
    tVoid SetOffsetBottom(tInt32 i32Offset) override;

private:
    tVoid Rebound(vexo::xsd::layout::Layout_set* pOld,
                  vexo::xsd::layout::Layout_set* pNew) override;

    class cLayoutSetModelPrivate;
    vexo_util::d_ptr<cLayoutSetModel, cLayoutSetModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_LAYOUT_SET_MODEL_H
