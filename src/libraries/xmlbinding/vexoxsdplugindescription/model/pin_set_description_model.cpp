#include <vexoxmlbinding/vexoxsdplugindescription/model/pin_set_description_model.h>

#include <vexoxmlbinding/vexoxsdplugindescription/model/binding_object_description_model_helper.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/pin_description_model_helper.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/runner_description_model_helper.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/description_children.h>

namespace vexo
{
namespace model
{

namespace
{

namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Pin_set_description tPinSetDescriptionElement;

} // namespace

const ant::cIndexedProperties<IPinSetDescriptionModel>& IPinSetDescriptionModel::GetPropertyTable()
{
    typedef IPinSetDescriptionModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::BoolProperty<tModel, &tModel::GetDynamicInputPins, &tModel::SetDynamicInputPins>(
            "DynamicInputPins", &ant::BoolDefault),
        ant::BoolProperty<tModel, &tModel::GetDynamicOutputPins, &tModel::SetDynamicOutputPins>(
            "DynamicOutputPins", &ant::BoolDefault),
        ant::BoolProperty<tModel, &tModel::GetDynamicInputBindingPins,
                          &tModel::SetDynamicInputBindingPins>("DynamicInputBindingPins",
                                                               &ant::BoolDefault),
        ant::BoolProperty<tModel, &tModel::GetDynamicOutputBindingPins,
                          &tModel::SetDynamicOutputBindingPins>("DynamicOutputBindingPins",
                                                                &ant::BoolDefault),
        ant::BoolProperty<tModel, &tModel::GetDynamicInputRunnerPins,
                          &tModel::SetDynamicInputRunnerPins>("DynamicInputRunnerPins",
                                                              &ant::BoolDefault),
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name")};
    return s_oProperties;
}

std::string IPinSetDescriptionModel::GetMetaTypeStatic()
{
    return "pin_set_description";
}

class cPinSetDescriptionModel::cPinSetDescriptionModelPrivate
    : public vexo_util::d_ptr_impl<cPinSetDescriptionModel, cPinSetDescriptionModelPrivate>
{
public:
    std::shared_ptr<ant::cWrapperModelPropertyList<xsdpd::Pin_description, IPinDescriptionModel>>
        m_pPinDescriptions;
    std::shared_ptr<ant::cWrapperModelPropertyList<xsdpd::Binding_object_description,
                                                   IBindingObjectDescriptionModel>>
        m_pBindingObjectDescriptions;
    std::shared_ptr<
        ant::cWrapperModelPropertyList<xsdpd::Runner_description, IRunnerDescriptionModel>>
        m_pRunnerDescriptions;
};

cPinSetDescriptionModel::cPinSetDescriptionModel(tVoid* pElement, IModel* pParent,
                                                 const std::weak_ptr<IModelRepository>& pRepository)
    : cValidationReferenceModel(pElement, pParent, pRepository, "PinSetDescription", __FILE__)
{
    _d = new cPinSetDescriptionModelPrivate();
    _d.Set_p(this);
    tPinSetDescriptionElement* pBound = Element();
    _d->m_pPinDescriptions = std::make_shared<
        ant::cWrapperModelPropertyList<xsdpd::Pin_description, IPinDescriptionModel>>(
        "pin_descriptions", this,
        ant::SequenceOf<xsdpd::Pin_description>(
            pBound ? &pBound->getPin_descriptions().getPin_description() : nullptr),
        &ant::MakeElementModel<cPinDescriptionModel, xsdpd::Pin_description>,
        &cPinDescriptionModelHelper::CreateEmptyDataObject);
    _d->m_pBindingObjectDescriptions = std::make_shared<ant::cWrapperModelPropertyList<
        xsdpd::Binding_object_description, IBindingObjectDescriptionModel>>(
        "binding_object_descriptions", this,
        ant::SequenceOf<xsdpd::Binding_object_description>(
            pBound ? &pBound->getBinding_object_descriptions().getBinding_object_description()
                   : nullptr),
        &ant::MakeElementModel<cBindingObjectDescriptionModel, xsdpd::Binding_object_description>,
        &cBindingObjectDescriptionModelHelper::CreateEmptyDataObject);
    _d->m_pRunnerDescriptions = std::make_shared<
        ant::cWrapperModelPropertyList<xsdpd::Runner_description, IRunnerDescriptionModel>>(
        "runner_descriptions", this,
        ant::SequenceOf<xsdpd::Runner_description>(
            pBound ? &pBound->getRunner_descriptions().getRunner_description() : nullptr),
        &ant::MakeElementModel<cRunnerDescriptionModel, xsdpd::Runner_description>,
        &cRunnerDescriptionModelHelper::CreateEmptyDataObject);
    MakeValidationProtocol();
}

cPinSetDescriptionModel::~cPinSetDescriptionModel() = default;

std::string cPinSetDescriptionModel::GetName() const
{
    return "PinSetDescripion";
}

tVoid cPinSetDescriptionModel::SetName(const std::string& /*strName*/)
{
    Dirty();
}

std::shared_ptr<ant::IEventObjectList<IPinDescriptionModel>>
cPinSetDescriptionModel::GetPinDescriptions() const
{
    return _d->m_pPinDescriptions;
}

std::shared_ptr<ant::IEventObjectList<IBindingObjectDescriptionModel>>
cPinSetDescriptionModel::GetBindingObjectDescriptions() const
{
    return _d->m_pBindingObjectDescriptions;
}

std::shared_ptr<ant::IEventObjectList<IRunnerDescriptionModel>>
cPinSetDescriptionModel::GetRunnerDescriptions() const
{
    return _d->m_pRunnerDescriptions;
}

tBool cPinSetDescriptionModel::GetDynamicInputPins() const
{
    return ReadValue(&tPinSetDescriptionElement::getDynamic_input_pins);
}

tVoid cPinSetDescriptionModel::SetDynamicInputPins(const tBool& bDynamicInputPins)
{
    Write(&tPinSetDescriptionElement::setDynamic_input_pins, bDynamicInputPins);
}

tBool cPinSetDescriptionModel::GetDynamicOutputPins() const
{
    return ReadValue(&tPinSetDescriptionElement::getDynamic_output_pins);
}

tVoid cPinSetDescriptionModel::SetDynamicOutputPins(const tBool& bDynamicOutputPins)
{
    Write(&tPinSetDescriptionElement::setDynamic_output_pins, bDynamicOutputPins);
}

tBool cPinSetDescriptionModel::GetDynamicInputBindingPins() const
{
    return ReadOptional<tBool>(&tPinSetDescriptionElement::getDynamic_input_binding_pins);
}

tVoid cPinSetDescriptionModel::SetDynamicInputBindingPins(const tBool& bDynamicInputBindingPins)
{
    Write<tPinSetDescriptionElement::dynamic_input_binding_pins_type>(
        &tPinSetDescriptionElement::setDynamic_input_binding_pins, bDynamicInputBindingPins);
}

tBool cPinSetDescriptionModel::GetDynamicOutputBindingPins() const
{
    return ReadOptional<tBool>(&tPinSetDescriptionElement::getDynamic_output_binding_pins);
}

tVoid cPinSetDescriptionModel::SetDynamicOutputBindingPins(const tBool& bDynamicOutputBindingPins)
{
    Write<tPinSetDescriptionElement::dynamic_output_binding_pins_type>(
        &tPinSetDescriptionElement::setDynamic_output_binding_pins, bDynamicOutputBindingPins);
}

tBool cPinSetDescriptionModel::GetDynamicInputRunnerPins() const
{
    return ReadOptional<tBool>(&tPinSetDescriptionElement::getDynamic_input_runner_pins);
}

tVoid cPinSetDescriptionModel::SetDynamicInputRunnerPins(const tBool& bDynamicInputRunnerPins)
{
    Write<tPinSetDescriptionElement::dynamic_input_runner_pins_type>(
        &tPinSetDescriptionElement::setDynamic_input_runner_pins, bDynamicInputRunnerPins);
}

tVoid cPinSetDescriptionModel::Rebound(tPinSetDescriptionElement* pOld,
                                       tPinSetDescriptionElement* pNew)
{
    if (pOld == pNew)
    {
        return;
    }
    _d->m_pPinDescriptions->SetSource(ant::SequenceOf<xsdpd::Pin_description>(
        pNew ? &pNew->getPin_descriptions().getPin_description() : nullptr));
    _d->m_pBindingObjectDescriptions->SetSource(ant::SequenceOf<xsdpd::Binding_object_description>(
        pNew ? &pNew->getBinding_object_descriptions().getBinding_object_description() : nullptr));
    _d->m_pRunnerDescriptions->SetSource(ant::SequenceOf<xsdpd::Runner_description>(
        pNew ? &pNew->getRunner_descriptions().getRunner_description() : nullptr));
}

} // namespace model
} // namespace vexo
