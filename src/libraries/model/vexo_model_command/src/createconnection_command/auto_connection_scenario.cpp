/*
 * Works out whether the two ends of a planned connection are pins or bindings and whether they
 * agree; the concrete scenarios build on this. For filters and streaming services, the kind comes
 * from the component's description, corrected by a connector already present. For subgraphs, it
 * comes from the ports of the referenced graph. HandleDynamicPins then brings both kinds together
 * into one fixed kind, or PT_NONE if there is none. Apart from the two connector names set on
 * construction, nothing is stored between calls.
 */
#include <vexomodelcommand/createconnection_command/auto_connection_scenario.h>

#include <vexoxmlbinding/vexoxsdgraph/model/data_port_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/interface_port_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/subgraph_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/binding_object_description_model_intf.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/graph_object_description_model_intf.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/pin_description_model_intf.h>

namespace vexo
{
namespace model
{
namespace ce
{
namespace hollow
{

namespace
{

// True for the kinds that are still open, meaning the component can create a connector but its
// final kind is not yet fixed by the other end.
tBool IsDynamic(ePinType eType)
{
    return eType == PT_DYNAMIC_PIN || eType == PT_DYNAMIC_BINDING ||
           eType == PT_DYNAMIC_PIN_OR_BINDING;
}

/// Whether a port of @p pList has the name @p strName.
template <typename T>
tBool HasPortNamed(const std::shared_ptr<model::ant::IEventObjectList<T>>& pList,
                   const std::string& strName)
{
    if (!pList)
    {
        return false;
    }
    tBool bFound = false;
    pList->ForEach(
        [&](std::shared_ptr<T>& pPort) -> tResult
        {
            if (pPort && pPort->GetName() == strName)
            {
                // The result of ForEach is not read; this flag alone carries the answer. It is
                // never reset, so the answer holds even if further ports are visited. Ports that
                // are null are skipped.
                bFound = true;
                return ERR_CANCELED;
            }
            return ERR_NOERROR;
        });
    return bFound;
}

// These overloads hide that the two component types name their description getter differently, so
// ComponentKind can be written once. A further component type needs its own overload and its own
// explicit instantiations below.
std::shared_ptr<IGraphObjectDescriptionModel> DescriptionOf(const IFilterModel& oFilter)
{
    return oFilter.GetFilterDescription();
}

std::shared_ptr<IGraphObjectDescriptionModel> DescriptionOf(const IStreamingServiceModel& oService)
{
    return oService.GetStreamingserviceDescription();
}

/// The kind the description of @p oComponent gives @p strName on a side,
/// with the present connector's kind replacing an unknown or dynamic one.
template <typename T>
ePinType ComponentKind(const std::string& strName, const T& oComponent, tBool bInput,
                       ePinType eExisting)
{
    ePinType eType = PT_NONE;
    const std::shared_ptr<IGraphObjectDescriptionModel> pDescription = DescriptionOf(oComponent);
    const std::shared_ptr<IPinSetDescriptionModel> pPinSet =
        pDescription ? pDescription->GetPinSetDescription() : nullptr;
    if (pPinSet)
    {
        eType = cAutoConnectionScenarioBase::GetPinType(strName, *pPinSet, bInput);
    }
    // A fixed kind from the description stands. Only PT_NONE or a dynamic kind gives way: with
    // PT_DYNAMIC_PIN_OR_BINDING described and a present connector of kind PT_BINDING, the result
    // is PT_BINDING. Without a present connector the dynamic kind is kept for HandleDynamicPins to
    // settle.
    if ((eType == PT_NONE || IsDynamic(eType)) && eExisting != PT_NONE)
    {
        eType = eExisting;
    }
    return eType;
}

} // namespace

cAutoConnectionScenarioBase::cAutoConnectionScenarioBase(const std::string& strSourceConnector,
                                                         const std::string& strDestinationConnector)
    : m_strSourceConnector(strSourceConnector), m_strDestinationConnector(strDestinationConnector)
{
}

// A connector described by name takes precedence over the dynamic abilities, and a pin over a
// binding of the same name. The side given by bInput matters only for the dynamic flags, which are
// consulted when the name is not described.
ePinType cAutoConnectionScenarioBase::GetPinType(const std::string& strName,
                                                 const IPinSetDescriptionModel& oPinSet,
                                                 tBool bInput)
{
    if (detail::ContainsNamed(oPinSet.GetPinDescriptions(), strName))
    {
        return PT_PIN;
    }
    if (detail::ContainsNamed(oPinSet.GetBindingObjectDescriptions(), strName))
    {
        return PT_BINDING;
    }
    const tBool bPins = bInput ? oPinSet.GetDynamicInputPins() : oPinSet.GetDynamicOutputPins();
    const tBool bBindings =
        bInput ? oPinSet.GetDynamicInputBindingPins() : oPinSet.GetDynamicOutputBindingPins();
    if (bPins && bBindings)
    {
        return PT_DYNAMIC_PIN_OR_BINDING;
    }
    if (bPins)
    {
        return PT_DYNAMIC_PIN;
    }
    if (bBindings)
    {
        return PT_DYNAMIC_BINDING;
    }
    return PT_NONE;
}

// Seen from inside the graph: a data port counts as a pin, an interface port as a binding. The
// answer is never a dynamic kind, which the subgraph scenarios rely on when they compare kinds
// directly.
ePinType cAutoConnectionScenarioBase::CheckForExistingInport(const std::string& strName,
                                                             const IGraphModel& oGraph)
{
    if (HasPortNamed(oGraph.GetInputDataPorts(), strName))
    {
        return PT_PIN;
    }
    if (HasPortNamed(oGraph.GetInputInterfacePorts(), strName))
    {
        return PT_BINDING;
    }
    return PT_NONE;
}

ePinType cAutoConnectionScenarioBase::CheckForExistingOutport(const std::string& strName,
                                                              const IGraphModel& oGraph)
{
    if (HasPortNamed(oGraph.GetOutputDataPorts(), strName))
    {
        return PT_PIN;
    }
    if (HasPortNamed(oGraph.GetOutputInterfacePorts(), strName))
    {
        return PT_BINDING;
    }
    return PT_NONE;
}

// Lets a fixed end decide the kind of a dynamic one, first for the source, then for the
// destination. PT_DYNAMIC_PIN_OR_BINDING to PT_PIN gives PT_PIN; PT_BINDING to PT_DYNAMIC_BINDING
// gives PT_BINDING. PT_DYNAMIC_PIN to PT_BINDING cannot be settled and gives PT_NONE, as does
// PT_PIN to PT_BINDING.
ePinType cAutoConnectionScenarioBase::HandleDynamicPins(ePinType eSource, ePinType eDestination)
{
    if ((eSource == PT_DYNAMIC_PIN || eSource == PT_DYNAMIC_PIN_OR_BINDING) &&
        eDestination == PT_PIN)
    {
        eSource = PT_PIN;
    }
    else if ((eSource == PT_DYNAMIC_BINDING || eSource == PT_DYNAMIC_PIN_OR_BINDING) &&
             eDestination == PT_BINDING)
    {
        eSource = PT_BINDING;
    }
    if ((eDestination == PT_DYNAMIC_PIN || eDestination == PT_DYNAMIC_PIN_OR_BINDING) &&
        eSource == PT_PIN)
    {
        eDestination = PT_PIN;
    }
    else if ((eDestination == PT_DYNAMIC_BINDING || eDestination == PT_DYNAMIC_PIN_OR_BINDING) &&
             eSource == PT_BINDING)
    {
        eDestination = PT_BINDING;
    }
    // Has to come before the comparison: two ends of kind PT_DYNAMIC_PIN are equal, and returning
    // that kind would make the auto connection command fail, as it has no element for it.
    if (IsDynamic(eSource) || IsDynamic(eDestination))
    {
        return PT_NONE;
    }
    return eSource == eDestination ? eSource : PT_NONE;
}

const std::string& cAutoConnectionScenarioBase::GetSourceConnector() const
{
    return m_strSourceConnector;
}

const std::string& cAutoConnectionScenarioBase::GetDestinationConnector() const
{
    return m_strDestinationConnector;
}

// The source end is an output of its component, hence the false for bInput; DestinationKindOf
// passes true.
template <typename T>
ePinType cAutoConnectionScenarioBase::SourceKindOf(const T& oComponent) const
{
    return ComponentKind(m_strSourceConnector, oComponent, false,
                         CheckForExistingSourcePin(m_strSourceConnector, oComponent));
}

template <typename T>
ePinType cAutoConnectionScenarioBase::DestinationKindOf(const T& oComponent) const
{
    return ComponentKind(m_strDestinationConnector, oComponent, true,
                         CheckForExistingTargetPin(m_strDestinationConnector, oComponent));
}

// The template bodies are in this source file, while the scenarios calling them are compiled
// separately. Without these instantiations the calls would not link.
template ePinType
cAutoConnectionScenarioBase::SourceKindOf<IFilterModel>(const IFilterModel&) const;
template ePinType cAutoConnectionScenarioBase::SourceKindOf<IStreamingServiceModel>(
    const IStreamingServiceModel&) const;
template ePinType
cAutoConnectionScenarioBase::DestinationKindOf<IFilterModel>(const IFilterModel&) const;
template ePinType cAutoConnectionScenarioBase::DestinationKindOf<IStreamingServiceModel>(
    const IStreamingServiceModel&) const;

// A subgraph has no description to ask here; its source connector is an output port of the graph
// it refers to. A model that is no subgraph, or one without a referenced graph, gives PT_NONE.
ePinType cAutoConnectionScenarioBase::SubgraphSourceKind(const IModel& oSubgraph) const
{
    const auto* pSubgraph = dynamic_cast<const ISubgraphModel*>(&oSubgraph);
    const std::shared_ptr<IGraphModel> pGraph =
        pSubgraph ? pSubgraph->GetReferencedGraph() : nullptr;
    return pGraph ? CheckForExistingOutport(m_strSourceConnector, *pGraph) : PT_NONE;
}

ePinType cAutoConnectionScenarioBase::SubgraphDestinationKind(const IModel& oSubgraph) const
{
    const auto* pSubgraph = dynamic_cast<const ISubgraphModel*>(&oSubgraph);
    const std::shared_ptr<IGraphModel> pGraph =
        pSubgraph ? pSubgraph->GetReferencedGraph() : nullptr;
    return pGraph ? CheckForExistingInport(m_strDestinationConnector, *pGraph) : PT_NONE;
}

} // namespace hollow
} // namespace ce
} // namespace model
} // namespace vexo
