// The model of one filter, streaming sink or streaming source description. (see
// cComponentDescriptionModel).
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_GRAPH_OBJECT_DESCRIPTION_MODEL_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_GRAPH_OBJECT_DESCRIPTION_MODEL_H

#include <vexoxmlbinding/vexoxsdplugindescription/model/component_description_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/graph_object_description_model_intf.h>

#include <memory>

namespace vexo
{
namespace model
{

class cGraphObjectDescriptionModel final
    : public ant::cComponentDescriptionModel<IGraphObjectDescriptionModel,
                                             vexo::xsd::plugindescription::Graph_object_description>
{
public:
    cGraphObjectDescriptionModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());

    std::shared_ptr<IPinSetDescriptionModel> GetPinSetDescription() const override
    {
        return PinSet();
    }

    tInt32 GetCategory() const override;
    tVoid SetCategory(const tInt32& nCategory) override;
    tVoid SetPinSetDescription(const std::shared_ptr<IPinSetDescriptionModel>& pPinSet) override
    {
        ReplacePinSet(pPinSet);
    }
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_GRAPH_OBJECT_DESCRIPTION_MODEL_H
