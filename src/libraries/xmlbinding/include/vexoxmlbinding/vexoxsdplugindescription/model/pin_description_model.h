// The model of one pin of a graph object, with its stream type as the single
// child "streamtype_description".
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PIN_DESCRIPTION_MODEL_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PIN_DESCRIPTION_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/pin_description_model_intf.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/streamtype_description_model.h>
#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class cPinDescriptionModel final
    : public ant::cBoundElementModel<IPinDescriptionModel,
                                     vexo::xsd::plugindescription::Pin_description>
{
public:
    cPinDescriptionModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    ~cPinDescriptionModel() override;

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    std::shared_ptr<IStreamtypeDescriptionModel> GetStreamtypeDescription() const override;
    tVoid SetStreamtypeDescription(
        const std::shared_ptr<IStreamtypeDescriptionModel>& pStreamtypeDescription) override;
    tInt32 GetDirection() const override;
    tVoid SetDirection(const tInt32& nDirection) override;
    std::string GetDescription() const override;
    tVoid SetDescription(const std::string& strDescription) override;

private:
    tVoid Rebound(vexo::xsd::plugindescription::Pin_description* pOld,
                  vexo::xsd::plugindescription::Pin_description* pNew) override;

    class cPinDescriptionModelPrivate;
    vexo_util::d_ptr<cPinDescriptionModel, cPinDescriptionModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PIN_DESCRIPTION_MODEL_H
