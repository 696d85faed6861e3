/*
 * Holds the pairings of source and destination elements for which a connecting element can be
 * inserted, and the factory that lists them. A scenario first checks that both elements have its
 * types and answers PT_NONE if not. It then determines the kind of each end, where a port's kind
 * is fixed by its type, and returns the kind they share. IsSupported ties a scenario to a type of
 * graph and is asked before Evaluate. The scenarios keep no result, so they can be evaluated
 * repeatedly.
 */
#include <vexomodelcommand/createconnection_command/auto_connection_scenarios.h>

#include <vexoxmlbinding/vexoxsdgraph/model/data_port_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/interface_port_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaming_graph_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/subgraph_model.h>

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

// A null pointer stays null through dynamic_cast, so a missing element is treated like one of the
// wrong type and needs no check of its own.
template <typename T>
const T* As(const IModel* pModel)
{
    return dynamic_cast<const T*>(pModel);
}

} // namespace

tBool cFilterGraphScenario::IsSupported(const IModel* pGraph) const
{
    return As<IGraphModel>(pGraph) != nullptr;
}

// Both ends may be dynamic here. If neither has a fixed kind, the result is PT_NONE and the
// filters are connected directly.
ePinType cFilterToFilterScenario::Evaluate(const IModel* pSource, const IModel* pDestination) const
{
    const auto* pFrom = As<IFilterModel>(pSource);
    const auto* pTo = As<IFilterModel>(pDestination);
    if (!pFrom || !pTo)
    {
        return PT_NONE;
    }
    return HandleDynamicPins(SourceKindOf(*pFrom), DestinationKindOf(*pTo));
}

ePinType cDataInportToFilterScenario::Evaluate(const IModel* pSource,
                                               const IModel* pDestination) const
{
    const auto* pTo = As<IFilterModel>(pDestination);
    if (!As<IDataPortModel>(pSource) || !pTo)
    {
        return PT_NONE;
    }
    // A data port is always a pin, so it can settle a dynamic filter input:
    // PT_DYNAMIC_PIN_OR_BINDING becomes PT_PIN, while a PT_BINDING input gives PT_NONE.
    return HandleDynamicPins(PT_PIN, DestinationKindOf(*pTo));
}

ePinType cFilterToDataOutportScenario::Evaluate(const IModel* pSource,
                                                const IModel* pDestination) const
{
    const auto* pFrom = As<IFilterModel>(pSource);
    if (!pFrom || !As<IDataPortModel>(pDestination))
    {
        return PT_NONE;
    }
    return HandleDynamicPins(SourceKindOf(*pFrom), PT_PIN);
}

ePinType cFilterToInterfaceOutportScenario::Evaluate(const IModel* pSource,
                                                     const IModel* pDestination) const
{
    const auto* pFrom = As<IFilterModel>(pSource);
    if (!pFrom || !As<IInterfacePortModel>(pDestination))
    {
        return PT_NONE;
    }
    // An interface port is always a binding. A filter output of kind PT_DYNAMIC_BINDING therefore
    // gives PT_BINDING, and one of kind PT_DYNAMIC_PIN gives PT_NONE.
    return HandleDynamicPins(SourceKindOf(*pFrom), PT_BINDING);
}

ePinType cSubgraphToInterfaceOutportScenario::Evaluate(const IModel* pSource,
                                                       const IModel* pDestination) const
{
    if (!As<ISubgraphModel>(pSource) || !As<IInterfacePortModel>(pDestination))
    {
        return PT_NONE;
    }
    // The kind of a subgraph port is never dynamic, so a plain comparison is enough and
    // HandleDynamicPins is not needed.
    return SubgraphSourceKind(*pSource) == PT_BINDING ? PT_BINDING : PT_NONE;
}

ePinType cSubgraphToFilterScenario::Evaluate(const IModel* pSource,
                                             const IModel* pDestination) const
{
    const auto* pTo = As<IFilterModel>(pDestination);
    if (!As<ISubgraphModel>(pSource) || !pTo)
    {
        return PT_NONE;
    }
    // Only the filter end can be dynamic. If the subgraph has no output port of that name, its
    // kind is PT_NONE, which settles nothing, so the result is PT_NONE too.
    return HandleDynamicPins(SubgraphSourceKind(*pSource), DestinationKindOf(*pTo));
}

ePinType cSubgraphToSubgraphScenario::Evaluate(const IModel* pSource,
                                               const IModel* pDestination) const
{
    if (!As<ISubgraphModel>(pSource) || !As<ISubgraphModel>(pDestination))
    {
        return PT_NONE;
    }
    const ePinType eSource = SubgraphSourceKind(*pSource);
    // If neither port is found, both kinds are PT_NONE and compare equal; returning the source
    // kind then still gives PT_NONE, the same as a mismatch.
    return eSource == SubgraphDestinationKind(*pDestination) ? eSource : PT_NONE;
}

ePinType cFilterToSubgraphScenario::Evaluate(const IModel* pSource,
                                             const IModel* pDestination) const
{
    const auto* pFrom = As<IFilterModel>(pSource);
    if (!pFrom || !As<ISubgraphModel>(pDestination))
    {
        return PT_NONE;
    }
    // The input port found in the referenced graph can settle a dynamic filter output:
    // PT_DYNAMIC_PIN to a data port gives PT_PIN.
    return HandleDynamicPins(SourceKindOf(*pFrom), SubgraphDestinationKind(*pDestination));
}

ePinType cDataInportToSubgraphScenario::Evaluate(const IModel* pSource,
                                                 const IModel* pDestination) const
{
    if (!As<IDataPortModel>(pSource) || !As<ISubgraphModel>(pDestination))
    {
        return PT_NONE;
    }
    // An interface port of that name in the referenced graph gives PT_BINDING, which does not fit
    // a data port, so the answer is PT_NONE just as for a port that is not found.
    return SubgraphDestinationKind(*pDestination) == PT_PIN ? PT_PIN : PT_NONE;
}

ePinType cSubgraphToDataOutportScenario::Evaluate(const IModel* pSource,
                                                  const IModel* pDestination) const
{
    if (!As<ISubgraphModel>(pSource) || !As<IDataPortModel>(pDestination))
    {
        return PT_NONE;
    }
    return SubgraphSourceKind(*pSource) == PT_PIN ? PT_PIN : PT_NONE;
}

// Streaming services are paired in streaming graphs only, so this check asks for that graph type
// instead of the filter graph.
tBool cStreamingServiceToStreamingServiceScenario::IsSupported(const IModel* pGraph) const
{
    return As<IStreamingGraphModel>(pGraph) != nullptr;
}

ePinType cStreamingServiceToStreamingServiceScenario::Evaluate(const IModel* pSource,
                                                               const IModel* pDestination) const
{
    const auto* pFrom = As<IStreamingServiceModel>(pSource);
    const auto* pTo = As<IStreamingServiceModel>(pDestination);
    if (!pFrom || !pTo)
    {
        return PT_NONE;
    }
    return HandleDynamicPins(SourceKindOf(*pFrom), DestinationKindOf(*pTo));
}

// The element types alone decide, because both ports are pins; connector names are not looked at.
// If those names are empty, the inserted element is named after both ports, for example "A.B".
ePinType cDataInportToDataOutportScenario::Evaluate(const IModel* pSource,
                                                    const IModel* pDestination) const
{
    return As<IDataPortModel>(pSource) && As<IDataPortModel>(pDestination) ? PT_PIN : PT_NONE;
}

// The order of the list is the order of evaluation, and the first answer other than PT_NONE wins;
// it matters only for elements that fit more than one pairing. A new scenario takes effect only
// once it is added here. Each one gets both connector names, even if it reads just one or none of
// them.
std::vector<std::unique_ptr<IAutoConnectionScenario>>
MakeAutoConnectionScenarios(const std::string& strSourceConnector,
                            const std::string& strDestinationConnector)
{
    std::vector<std::unique_ptr<IAutoConnectionScenario>> vecScenarios;
    vecScenarios.push_back(
        std::make_unique<cFilterToFilterScenario>(strSourceConnector, strDestinationConnector));
    vecScenarios.push_back(
        std::make_unique<cDataInportToFilterScenario>(strSourceConnector, strDestinationConnector));
    vecScenarios.push_back(std::make_unique<cFilterToDataOutportScenario>(strSourceConnector,
                                                                          strDestinationConnector));
    vecScenarios.push_back(std::make_unique<cFilterToInterfaceOutportScenario>(
        strSourceConnector, strDestinationConnector));
    vecScenarios.push_back(std::make_unique<cSubgraphToInterfaceOutportScenario>(
        strSourceConnector, strDestinationConnector));
    vecScenarios.push_back(
        std::make_unique<cSubgraphToFilterScenario>(strSourceConnector, strDestinationConnector));
    vecScenarios.push_back(
        std::make_unique<cSubgraphToSubgraphScenario>(strSourceConnector, strDestinationConnector));
    vecScenarios.push_back(
        std::make_unique<cFilterToSubgraphScenario>(strSourceConnector, strDestinationConnector));
    vecScenarios.push_back(std::make_unique<cDataInportToSubgraphScenario>(
        strSourceConnector, strDestinationConnector));
    vecScenarios.push_back(std::make_unique<cSubgraphToDataOutportScenario>(
        strSourceConnector, strDestinationConnector));
    vecScenarios.push_back(std::make_unique<cStreamingServiceToStreamingServiceScenario>(
        strSourceConnector, strDestinationConnector));
    vecScenarios.push_back(std::make_unique<cDataInportToDataOutportScenario>(
        strSourceConnector, strDestinationConnector));
    return vecScenarios;
}

} // namespace hollow
} // namespace ce
} // namespace model
} // namespace vexo
