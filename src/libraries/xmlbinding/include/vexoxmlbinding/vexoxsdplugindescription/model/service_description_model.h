// The model of one service description; named by the service's class
// identifier. (see cComponentDescriptionModel).
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_SERVICE_DESCRIPTION_MODEL_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_SERVICE_DESCRIPTION_MODEL_H

#include <vexoxmlbinding/vexoxsdplugindescription/model/component_description_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/plugindescription_model_intf.h>

#include <memory>

namespace vexo
{
namespace model
{

// Ties the shared component model to the service interface and element type, and adds the one
// value the other component parts do not cover here, the run level. Everything else comes from
// cComponentDescriptionModel, and no further state is declared.
class cServiceDescriptionModel final
    : public ant::cComponentDescriptionModel<IServiceDescriptionModel,
                                             vexo::xsd::plugindescription::Service_description>
{
public:
    cServiceDescriptionModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());

    std::string GetRunlevel() const override;
    // The run level is text, not a number, so this signature accepts any string.
    tVoid SetRunlevel(const std::string& strRunlevel) override;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_SERVICE_DESCRIPTION_MODEL_H
