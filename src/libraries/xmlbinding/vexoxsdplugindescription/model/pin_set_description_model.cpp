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
    : cBoundElementModel(pElement, pParent, pRepository, "PinSetDescription", __FILE__)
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
