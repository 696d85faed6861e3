// The members of cGraphComponentModel, for the units that instantiate it
// (the filter and the streaming service model).
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_GRAPH_COMPONENT_MODEL_IMPL_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_GRAPH_COMPONENT_MODEL_IMPL_H

#include <vexoxmlbinding/vexoxsdgraph/model/graph_component_model.h>

#include <vexoxmlbinding/vexoxsdgraph/model/binding_object_model_helper.h>
#include <vexoxmlbinding/vexoxsdgraph/model/pin_model_helper.h>
#include <vexoxmlbinding/vexoxsdgraph/model/runner_model_helper.h>
#include "graph_sequence.h"

namespace vexo
{
namespace model
{
namespace graph_detail
{

/// The lists need the optional containers to work on.
template <typename TElement>
tVoid EnsureBindingContainers(TElement* pElement)
{
    // A model can exist without an element, and then there is nothing to fill in.
    if (pElement == nullptr)
    {
        return;
    }
    // Only a missing container is set, so binding objects already in the data are kept. An element
    // that had neither container gains two empty ones just by being wrapped.
    if (!pElement->getBinding_servers().present())
    {
        pElement->setBinding_servers(vexo::xsd::graph::Binding_servers());
    }
    if (!pElement->getBinding_clients().present())
    {
        pElement->setBinding_clients(vexo::xsd::graph::Binding_clients());
    }
}

// Links the element to its input pin sequence. The constructor and Rebound both go through this
// function, so the list finds its pins the same way on a first binding and on a later one.
template <typename TElement>
std::shared_ptr<ant::ICollection<vexo::xsd::graph::Pin>> InputPinsOf(TElement* pElement)
{
    // The pointer may be null and is passed on as it is; only the lambda, which takes a reference,
    // needs a real element. Its return type must stay a written-out reference, because a deduced
    // one would be a plain value and not the element's own sequence.
    return CollectionOf<vexo::xsd::graph::Pin>(
        pElement,
        [](TElement& oElement) -> tSequence<vexo::xsd::graph::Pin>&
        { return oElement.getInput_pins().getPin(); });
}

// Input and output pins have the same type, so the compiler cannot notice a mix-up; the container
// named in the lambda decides.
template <typename TElement>
std::shared_ptr<ant::ICollection<vexo::xsd::graph::Pin>> OutputPinsOf(TElement* pElement)
{
    return CollectionOf<vexo::xsd::graph::Pin>(
        pElement,
        [](TElement& oElement) -> tSequence<vexo::xsd::graph::Pin>&
        { return oElement.getOutput_pins().getPin(); });
}

template <typename TElement>
std::shared_ptr<ant::ICollection<vexo::xsd::graph::Runner>> RunnersOf(TElement* pElement)
{
    return CollectionOf<vexo::xsd::graph::Runner>(
        pElement,
        [](TElement& oElement) -> tSequence<vexo::xsd::graph::Runner>&
        { return oElement.getRunners().getRunner(); });
}

// Needs EnsureBindingContainers to have run on the element, since the lambda dereferences an
// optional container without asking whether it is present.
template <typename TElement>
std::shared_ptr<ant::ICollection<vexo::xsd::graph::Binding_object>>
BindingServersOf(TElement* pElement)
{
    return CollectionOf<vexo::xsd::graph::Binding_object>(
        pElement,
        [](TElement& oElement) -> tSequence<vexo::xsd::graph::Binding_object>&
        { return oElement.getBinding_servers()->getPin(); });
}

// Has the same precondition as BindingServersOf. The entries are called pins in this container as
// well, though their type is Binding_object.
template <typename TElement>
std::shared_ptr<ant::ICollection<vexo::xsd::graph::Binding_object>>
BindingClientsOf(TElement* pElement)
{
    return CollectionOf<vexo::xsd::graph::Binding_object>(
        pElement,
        [](TElement& oElement) -> tSequence<vexo::xsd::graph::Binding_object>&
        { return oElement.getBinding_clients()->getPin(); });
}

/// Mends the element first: the binding lists take its containers.
template <typename TElement>
TElement* Mended(tVoid* pElement)
{
    // The cast from an untyped pointer is unchecked, so the caller must pass exactly the element
    // type the model was instantiated for.
    TElement* pBound = static_cast<TElement*>(pElement);
    EnsureBindingContainers(pBound);
    return pBound;
}

} // namespace graph_detail

namespace ant
{

// Mended is called while the base class arguments are evaluated, so the binding containers are in
// place before a base constructor receives the element. Moving that call into the body would let
// the bases see the element without them.
template <typename TInterface, typename TElement>
cGraphComponentModel<TInterface, TElement>::cGraphComponentModel(
    tVoid* pElement, IModel* pParent, const std::weak_ptr<IModelRepository>& pRepository,
    const tChar* strKind, const tChar* strSource, const tChar* strDescription)
    : cDescribedElementModel<cElementReferencesModel<cClassedElementModel<TInterface, TElement>>,
                             IGraphObjectDescriptionModel>(
          strDescription,
          cElementReferencesModel<cClassedElementModel<TInterface, TElement>>::eValidationLast,
          graph_detail::Mended<TElement>(pElement), pParent, pRepository, strKind, strSource)
{
    this->ReserveChildren(5, 4);
    // The base class depends on the template parameters, so its members are found only through
    // this->.
    TElement* pBound = this->Element();
    // Each list gets its name, its parent, the source sequence, a function that wraps an element
    // in a model and one that builds a blank element. The four lists below follow the same scheme.
    m_pInputPins = std::make_shared<cWrapperModelPropertyList<tPin, IPinModel>>(
        "input_pins", this, graph_detail::InputPinsOf(pBound), &MakeElementModel<cPinModel, tPin>,
        &cPinModelHelper::CreateEmptyDataObject);
    m_pOutputPins = std::make_shared<cWrapperModelPropertyList<tPin, IPinModel>>(
        "output_pins", this, graph_detail::OutputPinsOf(pBound),
        &MakeElementModel<cPinModel, tPin>, &cPinModelHelper::CreateEmptyDataObject);
    m_pRunners = std::make_shared<cWrapperModelPropertyList<tRunner, IRunnerModel>>(
        "runners", this, graph_detail::RunnersOf(pBound),
        &MakeElementModel<cRunnerModel, tRunner>, &cRunnerModelHelper::CreateEmptyDataObject);
    m_pBindingServers =
        std::make_shared<cWrapperModelPropertyList<tBindingObject, IBindingObjectModel>>(
            "binding_servers", this, graph_detail::BindingServersOf(pBound),
            &MakeElementModel<cBindingObjectModel, tBindingObject>,
            &cBindingObjectModelHelper::CreateEmptyDataObject);
    m_pBindingClients =
        std::make_shared<cWrapperModelPropertyList<tBindingObject, IBindingObjectModel>>(
            "binding_clients", this, graph_detail::BindingClientsOf(pBound),
            &MakeElementModel<cBindingObjectModel, tBindingObject>,
            &cBindingObjectModelHelper::CreateEmptyDataObject);
}

template <typename TInterface, typename TElement>
cGraphComponentModel<TInterface, TElement>::~cGraphComponentModel() = default;

template <typename TInterface, typename TElement>
tInt32 cGraphComponentModel<TInterface, TElement>::GetInitPriority() const
{
    // Without an element the priority reads as 0. The cast turns the value from the data into the
    // plain integer type of the return value.
    return this->Element() != nullptr ? tInt32(this->Element()->getInit_priority()) : 0;
}

template <typename TInterface, typename TElement>
tVoid cGraphComponentModel<TInterface, TElement>::SetInitPriority(const tInt32& i32InitPriority)
{
    // Without an element the new value is not kept, so a later read still gives 0; Dirty is called
    // in both cases.
    if (this->Element() != nullptr)
    {
        this->Element()->setInit_priority(i32InitPriority);
    }
    this->Dirty();
}

template <typename TInterface, typename TElement>
std::shared_ptr<IEventObjectList<IPinModel>>
cGraphComponentModel<TInterface, TElement>::GetInputPins() const
{
    // Hands out the list made in the constructor, not a copy. It may be held across a rebind,
    // since Rebound changes the source inside the list and not the list itself; the other list
    // getters work alike.
    return m_pInputPins;
}

template <typename TInterface, typename TElement>
std::shared_ptr<IEventObjectList<IPinModel>>
cGraphComponentModel<TInterface, TElement>::GetOutputPins() const
{
    return m_pOutputPins;
}

template <typename TInterface, typename TElement>
std::shared_ptr<IEventObjectList<IRunnerModel>>
cGraphComponentModel<TInterface, TElement>::GetRunners() const
{
    return m_pRunners;
}

template <typename TInterface, typename TElement>
std::shared_ptr<IEventObjectList<IBindingObjectModel>>
cGraphComponentModel<TInterface, TElement>::GetBindingServers() const
{
    return m_pBindingServers;
}

template <typename TInterface, typename TElement>
std::shared_ptr<IEventObjectList<IBindingObjectModel>>
cGraphComponentModel<TInterface, TElement>::GetBindingClients() const
{
    return m_pBindingClients;
}

template <typename TInterface, typename TElement>
tVoid cGraphComponentModel<TInterface, TElement>::Rebound(TElement* pOld, TElement* pNew)
{
    // The same element on both sides means the lists already stand on the right sequences.
    if (pOld != pNew)
    {
        // Has to come before the two binding lists get their source, as their lambdas rely on the
        // containers. A null pNew passes through here untouched, and the five lists then receive a
        // source made from a null element.
        graph_detail::EnsureBindingContainers(pNew);
        m_pInputPins->SetSource(graph_detail::InputPinsOf(pNew));
        m_pOutputPins->SetSource(graph_detail::OutputPinsOf(pNew));
        m_pRunners->SetSource(graph_detail::RunnersOf(pNew));
        m_pBindingServers->SetSource(graph_detail::BindingServersOf(pNew));
        m_pBindingClients->SetSource(graph_detail::BindingClientsOf(pNew));
    }
}

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_GRAPH_COMPONENT_MODEL_IMPL_H
