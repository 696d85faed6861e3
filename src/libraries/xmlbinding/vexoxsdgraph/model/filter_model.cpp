#include <vexoxmlbinding/vexoxsdgraph/model/filter_model.h>

#include <vexoxmlbinding/vexoxsdgraph/model/binding_object_model_helper.h>
#include <vexoxmlbinding/vexoxsdgraph/model/pin_model_helper.h>
#include <vexoxmlbinding/vexoxsdgraph/model/runner_model_helper.h>
#include "graph_sequence.h"

namespace vexo
{
namespace model
{

namespace
{

namespace xsdgraph = vexo::xsd::graph;

typedef xsdgraph::Filter tElement;

/// The lists need the optional containers to work on.
tVoid EnsureContainers(tElement* pElement)
{
    if (pElement == nullptr)
    {
        return;
    }
    if (!pElement->getBinding_servers().present())
    {
        pElement->setBinding_servers(xsdgraph::Binding_servers());
    }
    if (!pElement->getBinding_clients().present())
    {
        pElement->setBinding_clients(xsdgraph::Binding_clients());
    }
}

std::shared_ptr<ant::ICollection<xsdgraph::Pin>> InputPinsOf(tElement* pElement)
{
    return graph_detail::CollectionOf<xsdgraph::Pin>(
        pElement, [](tElement& oElement) -> graph_detail::tSequence<xsdgraph::Pin>&
        { return oElement.getInput_pins().getPin(); });
}

std::shared_ptr<ant::ICollection<xsdgraph::Pin>> OutputPinsOf(tElement* pElement)
{
    return graph_detail::CollectionOf<xsdgraph::Pin>(
        pElement, [](tElement& oElement) -> graph_detail::tSequence<xsdgraph::Pin>&
        { return oElement.getOutput_pins().getPin(); });
}

std::shared_ptr<ant::ICollection<xsdgraph::Runner>> RunnersOf(tElement* pElement)
{
    return graph_detail::CollectionOf<xsdgraph::Runner>(
        pElement, [](tElement& oElement) -> graph_detail::tSequence<xsdgraph::Runner>&
        { return oElement.getRunners().getRunner(); });
}

std::shared_ptr<ant::ICollection<xsdgraph::Binding_object>> BindingServersOf(tElement* pElement)
{
    return graph_detail::CollectionOf<xsdgraph::Binding_object>(
        pElement, [](tElement& oElement) -> graph_detail::tSequence<xsdgraph::Binding_object>&
        { return oElement.getBinding_servers()->getPin(); });
}

std::shared_ptr<ant::ICollection<xsdgraph::Binding_object>> BindingClientsOf(tElement* pElement)
{
    return graph_detail::CollectionOf<xsdgraph::Binding_object>(
        pElement, [](tElement& oElement) -> graph_detail::tSequence<xsdgraph::Binding_object>&
        { return oElement.getBinding_clients()->getPin(); });
}

} // namespace

const ant::cIndexedProperties<IFilterModel>& IFilterModel::GetPropertyTable()
{
    typedef IFilterModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name"),
        ant::TextProperty<tModel, &tModel::GetClassId, &tModel::SetClassId>("ClassId")};
    return s_oProperties;
}

std::string IFilterModel::GetMetaTypeStatic()
{
    return "filter";
}

class cFilterModel::cFilterModelPrivate : public vexo_util::d_ptr_impl<cFilterModel, cFilterModelPrivate>
{
public:
    std::shared_ptr<ant::cWrapperModelPropertyList<xsdgraph::Pin, IPinModel>> m_pInputPins;
    std::shared_ptr<ant::cWrapperModelPropertyList<xsdgraph::Pin, IPinModel>> m_pOutputPins;
    std::shared_ptr<ant::cWrapperModelPropertyList<xsdgraph::Runner, IRunnerModel>> m_pRunners;
    std::shared_ptr<ant::cWrapperModelPropertyList<xsdgraph::Binding_object, IBindingObjectModel>> m_pBindingServers;
    std::shared_ptr<ant::cWrapperModelPropertyList<xsdgraph::Binding_object, IBindingObjectModel>> m_pBindingClients;
};

cFilterModel::cFilterModel(tVoid* pElement, IModel* pParent,
                 const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "Filter", __FILE__)
{
    _d = new cFilterModelPrivate();
    _d.Set_p(this);
    tElement* pBound = Element();
    EnsureContainers(pBound);
    _d->m_pInputPins = std::make_shared<ant::cWrapperModelPropertyList<xsdgraph::Pin, IPinModel>>(
        "input_pins", this, InputPinsOf(pBound), &graph_detail::Make<cPinModel, xsdgraph::Pin>,
        &cPinModelHelper::CreateEmptyDataObject);
    _d->m_pOutputPins = std::make_shared<ant::cWrapperModelPropertyList<xsdgraph::Pin, IPinModel>>(
        "output_pins", this, OutputPinsOf(pBound), &graph_detail::Make<cPinModel, xsdgraph::Pin>,
        &cPinModelHelper::CreateEmptyDataObject);
    _d->m_pRunners = std::make_shared<ant::cWrapperModelPropertyList<xsdgraph::Runner, IRunnerModel>>(
        "runners", this, RunnersOf(pBound), &graph_detail::Make<cRunnerModel, xsdgraph::Runner>,
        &cRunnerModelHelper::CreateEmptyDataObject);
    _d->m_pBindingServers = std::make_shared<ant::cWrapperModelPropertyList<xsdgraph::Binding_object, IBindingObjectModel>>(
        "binding_servers", this, BindingServersOf(pBound), &graph_detail::Make<cBindingObjectModel, xsdgraph::Binding_object>,
        &cBindingObjectModelHelper::CreateEmptyDataObject);
    _d->m_pBindingClients = std::make_shared<ant::cWrapperModelPropertyList<xsdgraph::Binding_object, IBindingObjectModel>>(
        "binding_clients", this, BindingClientsOf(pBound), &graph_detail::Make<cBindingObjectModel, xsdgraph::Binding_object>,
        &cBindingObjectModelHelper::CreateEmptyDataObject);
}

cFilterModel::~cFilterModel() = default;

std::string cFilterModel::GetName() const
{
    return ReadText(&tElement::getName);
}

tVoid cFilterModel::SetName(const std::string& strName)
{
    Write(&tElement::setName, strName);
}

std::string cFilterModel::GetClassId() const
{
    return ReadText(&tElement::getClass_id);
}

tVoid cFilterModel::SetClassId(const std::string& strClassId)
{
    Write(&tElement::setClass_id, strClassId);
}

tInt32 cFilterModel::GetInitPriority() const
{
    return Element() != nullptr ? tInt32(Element()->getInit_priority()) : 0;
}

tVoid cFilterModel::SetInitPriority(tInt32 i32InitPriority)
{
    if (Element() != nullptr)
    {
        Element()->setInit_priority(i32InitPriority);
    }
    Dirty();
}

tBool cFilterModel::GetDeactivated() const
{
    const tElement* pElement = Element();
    return pElement != nullptr && pElement->getDeactivated().present() ? tBool(pElement->getDeactivated().get()) : false;
}

std::shared_ptr<ant::IEventObjectList<IPinModel>> cFilterModel::GetInputPins() const
{
    return _d->m_pInputPins;
}

std::shared_ptr<ant::IEventObjectList<IPinModel>> cFilterModel::GetOutputPins() const
{
    return _d->m_pOutputPins;
}

std::shared_ptr<ant::IEventObjectList<IRunnerModel>> cFilterModel::GetRunners() const
{
    return _d->m_pRunners;
}

std::shared_ptr<ant::IEventObjectList<IBindingObjectModel>> cFilterModel::GetBindingServers() const
{
    return _d->m_pBindingServers;
}

std::shared_ptr<ant::IEventObjectList<IBindingObjectModel>> cFilterModel::GetBindingClients() const
{
    return _d->m_pBindingClients;
}

tVoid cFilterModel::Rebound(tElement* pOld, tElement* pNew)
{
    if (pOld != pNew)
    {
        EnsureContainers(pNew);
        _d->m_pInputPins->SetSource(InputPinsOf(pNew));
        _d->m_pOutputPins->SetSource(OutputPinsOf(pNew));
        _d->m_pRunners->SetSource(RunnersOf(pNew));
        _d->m_pBindingServers->SetSource(BindingServersOf(pNew));
        _d->m_pBindingClients->SetSource(BindingClientsOf(pNew));
    }
}

} // namespace model
} // namespace vexo
