// The kinds of connector (ePinType) and the base of the auto-connection
// scenarios: each scenario knows one pair of component kinds and tells from
// the components' descriptions and their present pins and ports whether
// two connectors are both data pins, both binding objects, or neither.
//
//   cFilterToFilterScenario oScenario("out", "in");
//   if (oScenario.IsSupported(pGraph) && oScenario.Evaluate(pA, pB) == PT_PIN) { ... a sample
//   stream ... }
#ifndef VEXOMODELCOMMAND_CREATECONNECTION_COMMAND_AUTO_CONNECTION_SCENARIO_H
#define VEXOMODELCOMMAND_CREATECONNECTION_COMMAND_AUTO_CONNECTION_SCENARIO_H

#include <vexoxmlbinding/vexoxsdgraph/model/binding_object_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/filter_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/graph_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/pin_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaming_service_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/pin_set_description_model_intf.h>

#include <vexomodel.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace ce
{
namespace hollow
{

/// The kind of a connector.
enum ePinType
{
    /// Unknown, or no common kind.
    PT_NONE = 0,
    /// A data pin or data port.
    PT_PIN = 1,
    /// A binding object or interface port.
    PT_BINDING = 2,
    /// Not there, but the component can make data pins on this side.
    PT_DYNAMIC_PIN = 3,
    /// Not there, but the component can make binding objects on this side.
    PT_DYNAMIC_BINDING = 4,
    /// Not there, but the component can make both on this side.
    PT_DYNAMIC_PIN_OR_BINDING = 5
};

class IAutoConnectionScenario
{
public:
    virtual ~IAutoConnectionScenario() = default;
    /// Whether the scenario answers for connections in @p pGraph.
    virtual tBool IsSupported(const IModel* pGraph) const = 0;
    /// The common kind of the two connectors; PT_NONE when an end is not
    /// of the scenario's component kind.
    virtual ePinType Evaluate(const IModel* pSource, const IModel* pDestination) const = 0;
};

class cAutoConnectionScenarioBase : public virtual IAutoConnectionScenario
{
public:
    cAutoConnectionScenarioBase(const std::string& strSourceConnector,
                                const std::string& strDestinationConnector);

    /**
     * The kind the description gives connector @p strName on the input side
     * (@p bInput) or the output side: PT_PIN for a pin description of that
     * name, else PT_BINDING for a binding object description of that name
     * (directions are not looked at), else the side's dynamic flags.
     */
    static ePinType GetPinType(const std::string& strName, const IPinSetDescriptionModel& oPinSet,
                               tBool bInput);
    /// PT_PIN for an output pin named @p strName, else PT_BINDING for such
    /// a binding server, else PT_NONE.
    template <typename T>
    static ePinType CheckForExistingSourcePin(const std::string& strName, const T& oComponent);
    /// PT_PIN for an input pin named @p strName, else PT_BINDING for such
    /// a binding client, else PT_NONE.
    template <typename T>
    static ePinType CheckForExistingTargetPin(const std::string& strName, const T& oComponent);
    /// PT_PIN for an input data port named @p strName, else PT_BINDING for
    /// such an input interface port, else PT_NONE.
    static ePinType CheckForExistingInport(const std::string& strName, const IGraphModel& oGraph);
    /// The same over the output ports.
    static ePinType CheckForExistingOutport(const std::string& strName, const IGraphModel& oGraph);
    /// The common kind of two ends: a dynamic end takes the concrete kind
    /// of the other end when it can make that kind; an end still dynamic
    /// afterwards, or two different kinds, give PT_NONE.
    static ePinType HandleDynamicPins(ePinType eSource, ePinType eDestination);

    const std::string& GetSourceConnector() const;
    const std::string& GetDestinationConnector() const;

protected:
    /// The kind of the source connector of a filter or streaming service:
    /// its description's output side, with a present connector of that
    /// name replacing an unknown or dynamic kind.
    template <typename T>
    ePinType SourceKindOf(const T& oComponent) const;
    /// The same for the destination connector on the input side.
    template <typename T>
    ePinType DestinationKindOf(const T& oComponent) const;
    /// The kind of the output port of the subgraph's graph that the source
    /// connector names; PT_NONE without a referenced graph.
    ePinType SubgraphSourceKind(const IModel& oSubgraph) const;
    /// The kind of the input port that the destination connector names.
    ePinType SubgraphDestinationKind(const IModel& oSubgraph) const;

    std::string m_strSourceConnector;
    std::string m_strDestinationConnector;
};

namespace detail
{

/// Whether an element of @p pList has the object name @p strName.
template <typename T>
tBool ContainsNamed(const std::shared_ptr<model::ant::IEventObjectList<T>>& pList,
                    const std::string& strName)
{
    if (!pList)
    {
        return false;
    }
    tBool bFound = false;
    // A failure stops the walk at the first match.
    pList->ForEach(
        [&](std::shared_ptr<T>& pElement) -> tResult
        {
            if (pElement && pElement->GetObjectName() == strName)
            {
                bFound = true;
                return ERR_CANCELED;
            }
            return ERR_NOERROR;
        });
    return bFound;
}

} // namespace detail

template <typename T>
ePinType cAutoConnectionScenarioBase::CheckForExistingSourcePin(const std::string& strName,
                                                                const T& oComponent)
{
    if (detail::ContainsNamed(oComponent.GetOutputPins(), strName))
    {
        return PT_PIN;
    }
    if (detail::ContainsNamed(oComponent.GetBindingServers(), strName))
    {
        return PT_BINDING;
    }
    return PT_NONE;
}

template <typename T>
ePinType cAutoConnectionScenarioBase::CheckForExistingTargetPin(const std::string& strName,
                                                                const T& oComponent)
{
    if (detail::ContainsNamed(oComponent.GetInputPins(), strName))
    {
        return PT_PIN;
    }
    if (detail::ContainsNamed(oComponent.GetBindingClients(), strName))
    {
        return PT_BINDING;
    }
    return PT_NONE;
}

} // namespace hollow
} // namespace ce
} // namespace model
} // namespace vexo

#endif // VEXOMODELCOMMAND_CREATECONNECTION_COMMAND_AUTO_CONNECTION_SCENARIO_H
