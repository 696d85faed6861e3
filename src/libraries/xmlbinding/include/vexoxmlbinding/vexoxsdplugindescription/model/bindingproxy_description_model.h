// The model of one binding proxy description. (see cComponentDescriptionModel).
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_BINDINGPROXY_DESCRIPTION_MODEL_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_BINDINGPROXY_DESCRIPTION_MODEL_H

#include <vexoxmlbinding/vexoxsdplugindescription/model/component_description_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/bindingproxy_description_model_intf.h>

#include <memory>

namespace vexo
{
namespace model
{

// Fits the shared component description template to the binding proxy's interface and element
// type, adding nothing but a constructor. The element is neither a service nor a graph object, so
// the template creates no pin set and makes the interface lists last.
class cBindingproxyDescriptionModel final
    : public ant::cComponentDescriptionModel<IBindingproxyDescriptionModel,
                                             vexo::xsd::plugindescription::Bindingproxy_description>
{
public:
    // The element arrives as an untyped pointer, so the compiler cannot check that it addresses a
    // Bindingproxy_description.
    cBindingproxyDescriptionModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_BINDINGPROXY_DESCRIPTION_MODEL_H
