// The model of one sample stream description. (see cComponentDescriptionModel).
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_SAMPLESTREAM_DESCRIPTION_MODEL_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_SAMPLESTREAM_DESCRIPTION_MODEL_H

#include <vexoxmlbinding/vexoxsdplugindescription/model/component_description_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/samplestream_description_model_intf.h>

#include <memory>

namespace vexo
{
namespace model
{

// Ties the shared component model to the sample stream interface and its element type. Nothing but
// the constructor is added here, so behaviour common to components is to be changed in
// cComponentDescriptionModel, which affects its other users too.
class cSamplestreamDescriptionModel final
    : public ant::cComponentDescriptionModel<ISamplestreamDescriptionModel,
                                             vexo::xsd::plugindescription::Samplestream_description>
{
public:
    // The pointer must refer to a Samplestream_description; being untyped, it gets no check from
    // the compiler.
    cSamplestreamDescriptionModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_SAMPLESTREAM_DESCRIPTION_MODEL_H
