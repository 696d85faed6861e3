// cLayoutPackageModel: one named layout package of a layout file, with the
// numbered properties "Name" and "HidePinNames" (an optional element: false
// while absent, written from its first set on). Its children, in order:
// the lists "layout_sets" and "graph_additionals".
//
// Bound to another Layout_package it rebinds its lists to that element;
// unbound (SetData(nullptr)) they are empty.
#ifndef VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_LAYOUT_PACKAGE_MODEL_H
#define VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_LAYOUT_PACKAGE_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdlayout/model/graph_additional_model.h>
#include <vexoxmlbinding/vexoxsdlayout/model/layout_set_model.h>

#include <vexoxsdlayout/layout.hxx>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class ILayoutPackageModel : public virtual IModel, public ant::cPropertyStatics<ILayoutPackageModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    virtual std::shared_ptr<ant::IEventObjectList<ILayoutSetModel>> GetLayoutSets() const = 0;
    virtual std::shared_ptr<ant::IEventObjectList<IGraphAdditionalModel>>
    GetGraphAdditionals() const = 0;
    /// False while the element is absent.
    virtual tBool GetHidePinNames() const = 0;
    /// Makes the element present, also for false.
    virtual tVoid SetHidePinNames(const tBool& bHide) = 0;

    /// "layout_package".
    static std::string GetMetaTypeStatic();
    /// "Name" (text) and "HidePinNames" (bool false).
    static const ant::cIndexedProperties<ILayoutPackageModel>& GetPropertyTable();

protected:
    ~ILayoutPackageModel() = default;
};

class cLayoutPackageModel final
    : public ant::cBoundElementModel<ILayoutPackageModel, vexo::xsd::layout::Layout_package>
{
public:
    typedef ant::cWrapperModelPropertyList<vexo::xsd::layout::Layout_set, ILayoutSetModel>
        tLayoutSetList;
    typedef ant::cWrapperModelPropertyList<vexo::xsd::layout::Graph_additional,
                                           IGraphAdditionalModel>
        tGraphAdditionalList;

    cLayoutPackageModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    ~cLayoutPackageModel() override;

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    std::shared_ptr<ant::IEventObjectList<ILayoutSetModel>> GetLayoutSets() const override;
    std::shared_ptr<ant::IEventObjectList<IGraphAdditionalModel>>
    GetGraphAdditionals() const override;
    tBool GetHidePinNames() const override;
    tVoid SetHidePinNames(const tBool& bHide) override;

private:
    tVoid Rebound(vexo::xsd::layout::Layout_package* pOld,
                  vexo::xsd::layout::Layout_package* pNew) override;

    class cLayoutPackageModelPrivate;
    vexo_util::d_ptr<cLayoutPackageModel, cLayoutPackageModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_LAYOUT_PACKAGE_MODEL_H
