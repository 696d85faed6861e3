// The model of one binding object of a graph object.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_BINDING_OBJECT_DESCRIPTION_MODEL_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_BINDING_OBJECT_DESCRIPTION_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/binding_object_description_model_intf.h>
#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

// Presents one Binding_object_description element through typed getters and setters. The base
// cBoundElementModel ties the model to its element and reports a change of element through
// Rebound, while further state sits behind _d, out of this header.
class cBindingObjectDescriptionModel final
    : public ant::cBoundElementModel<IBindingObjectDescriptionModel,
                                     vexo::xsd::plugindescription::Binding_object_description>
{
public:
    // As the element is passed untyped, the caller must make sure that it is a
    // Binding_object_description; parent and repository may be left out.
    cBindingObjectDescriptionModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    // Declared without a body because the private class is still incomplete in this header.
    ~cBindingObjectDescriptionModel() override;

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    std::string GetIid() const override;
    tVoid SetIid(const std::string& strIid) override;
    std::string GetProxyOid() const override;
    tVoid SetProxyOid(const std::string& strProxyOid) override;
    // The direction is a bare number: the type sets no range, so callers cannot rely on the
    // compiler to refuse an unknown value.
    tInt32 GetDirection() const override;
    tVoid SetDirection(const tInt32& nDirection) override;
    std::string GetDescription() const override;
    tVoid SetDescription(const std::string& strDescription) override;

private:
    // Private, as it is reached through the base's virtual call and not by users of the model.
    tVoid Rebound(vexo::xsd::plugindescription::Binding_object_description* pOld,
                  vexo::xsd::plugindescription::Binding_object_description* pNew) override;

    // Forward declared, so its members can change without recompiling the code that includes this
    // header.
    class cBindingObjectDescriptionModelPrivate;
    vexo_util::d_ptr<cBindingObjectDescriptionModel, cBindingObjectDescriptionModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_BINDING_OBJECT_DESCRIPTION_MODEL_H
