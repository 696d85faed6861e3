// The model of one active runner description. (see cComponentDescriptionModel).
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_ACTIVERUNNER_DESCRIPTION_MODEL_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_ACTIVERUNNER_DESCRIPTION_MODEL_H

#include <vexoxmlbinding/vexoxsdplugindescription/model/component_description_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/activerunner_description_model_intf.h>

#include <memory>

namespace vexo
{
namespace model
{

// Puts the model interface of an active runner over its Activerunner_description element. The base
// template cComponentDescriptionModel carries what is not declared here, so this class adds just
// the constructor and the access to the category.
class cActiverunnerDescriptionModel final
    : public ant::cComponentDescriptionModel<IActiverunnerDescriptionModel,
                                             vexo::xsd::plugindescription::Activerunner_description>
{
public:
    // The element arrives as an untyped pointer, so the compiler cannot catch a wrong one: it must
    // point to an Activerunner_description.
    cActiverunnerDescriptionModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());

    tInt32 GetCategory() const override;
    tVoid SetCategory(const tInt32& nCategory) override;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_ACTIVERUNNER_DESCRIPTION_MODEL_H
