// The model of one reference property of a property set description.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_REF_PROPERTY_DESCRIPTION_MODEL_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_REF_PROPERTY_DESCRIPTION_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/ref_property_description_model_intf.h>
#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

// Gives access to one Ref_property_description element, of which the name is the one value
// exposed. cPropertySetDescriptionModel hands out these models in a list separate from the full
// property descriptions, so code that looks at all properties of a set has to go through both
// lists.
class cRefPropertyDescriptionModel final
    : public ant::cBoundElementModel<IRefPropertyDescriptionModel,
                                     vexo::xsd::plugindescription::Ref_property_description>
{
public:
    // The parent is a raw pointer and the repository a weak one, so neither argument expresses
    // ownership by this model.
    cRefPropertyDescriptionModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    ~cRefPropertyDescriptionModel() override;

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;

private:
    tVoid Rebound(vexo::xsd::plugindescription::Ref_property_description* pOld,
                  vexo::xsd::plugindescription::Ref_property_description* pNew) override;

    // Declared but not defined here, so its members can change without touching this header or the
    // code that includes it.
    class cRefPropertyDescriptionModelPrivate;
    vexo_util::d_ptr<cRefPropertyDescriptionModel, cRefPropertyDescriptionModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_REF_PROPERTY_DESCRIPTION_MODEL_H
