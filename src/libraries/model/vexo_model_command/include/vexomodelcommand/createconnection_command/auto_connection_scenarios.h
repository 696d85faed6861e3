// The twelve auto-connection scenarios, in the order the auto-connection
// command asks them (MakeAutoConnectionScenarios). Every one but the
// streaming-service scenario answers in filter graphs only; an end of
// another component kind gives PT_NONE.
#ifndef VEXOMODELCOMMAND_CREATECONNECTION_COMMAND_AUTO_CONNECTION_SCENARIOS_H
#define VEXOMODELCOMMAND_CREATECONNECTION_COMMAND_AUTO_CONNECTION_SCENARIOS_H

#include <vexomodelcommand/createconnection_command/auto_connection_scenario.h>

#include <memory>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{
namespace ce
{
namespace hollow
{

/// The base of the scenarios that answer in filter graphs.
class cFilterGraphScenario : public cAutoConnectionScenarioBase
{
public:
    using cAutoConnectionScenarioBase::cAutoConnectionScenarioBase;
    /// True for an IGraphModel.
    tBool IsSupported(const IModel* pGraph) const override;
};

/// 1: filter to filter, HandleDynamicPins of both ends.
class cFilterToFilterScenario : public cFilterGraphScenario
{
public:
    using cFilterGraphScenario::cFilterGraphScenario;
    ePinType Evaluate(const IModel* pSource, const IModel* pDestination) const override;
};

/// 2: data port to filter, HandleDynamicPins(PT_PIN, destination).
class cDataInportToFilterScenario : public cFilterGraphScenario
{
public:
    using cFilterGraphScenario::cFilterGraphScenario;
    ePinType Evaluate(const IModel* pSource, const IModel* pDestination) const override;
};

/// 3: filter to data port, HandleDynamicPins(source, PT_PIN).
class cFilterToDataOutportScenario : public cFilterGraphScenario
{
public:
    using cFilterGraphScenario::cFilterGraphScenario;
    ePinType Evaluate(const IModel* pSource, const IModel* pDestination) const override;
};

/// 4: filter to interface port, HandleDynamicPins(source, PT_BINDING).
class cFilterToInterfaceOutportScenario : public cFilterGraphScenario
{
public:
    using cFilterGraphScenario::cFilterGraphScenario;
    ePinType Evaluate(const IModel* pSource, const IModel* pDestination) const override;
};

/// 5: subgraph to interface port, PT_BINDING for a binding source.
class cSubgraphToInterfaceOutportScenario : public cFilterGraphScenario
{
public:
    using cFilterGraphScenario::cFilterGraphScenario;
    ePinType Evaluate(const IModel* pSource, const IModel* pDestination) const override;
};

/// 6: subgraph to filter, HandleDynamicPins of both ends.
class cSubgraphToFilterScenario : public cFilterGraphScenario
{
public:
    using cFilterGraphScenario::cFilterGraphScenario;
    ePinType Evaluate(const IModel* pSource, const IModel* pDestination) const override;
};

/// 7: subgraph to subgraph, the source kind when both kinds agree.
class cSubgraphToSubgraphScenario : public cFilterGraphScenario
{
public:
    using cFilterGraphScenario::cFilterGraphScenario;
    ePinType Evaluate(const IModel* pSource, const IModel* pDestination) const override;
};

/// 8: filter to subgraph, HandleDynamicPins of both ends.
class cFilterToSubgraphScenario : public cFilterGraphScenario
{
public:
    using cFilterGraphScenario::cFilterGraphScenario;
    ePinType Evaluate(const IModel* pSource, const IModel* pDestination) const override;
};

/// 9: data port to subgraph, PT_PIN for a data destination.
class cDataInportToSubgraphScenario : public cFilterGraphScenario
{
public:
    using cFilterGraphScenario::cFilterGraphScenario;
    ePinType Evaluate(const IModel* pSource, const IModel* pDestination) const override;
};

/// 10: subgraph to data port, PT_PIN for a data source.
class cSubgraphToDataOutportScenario : public cFilterGraphScenario
{
public:
    using cFilterGraphScenario::cFilterGraphScenario;
    ePinType Evaluate(const IModel* pSource, const IModel* pDestination) const override;
};

/// 11: streaming service to streaming service in a streaming graph,
/// HandleDynamicPins of both ends.
class cStreamingServiceToStreamingServiceScenario : public cAutoConnectionScenarioBase
{
public:
    using cAutoConnectionScenarioBase::cAutoConnectionScenarioBase;
    /// True for an IStreamingGraphModel.
    tBool IsSupported(const IModel* pGraph) const override;
    ePinType Evaluate(const IModel* pSource, const IModel* pDestination) const override;
};

/// 12: data port to data port, PT_PIN whatever the names.
class cDataInportToDataOutportScenario : public cFilterGraphScenario
{
public:
    using cFilterGraphScenario::cFilterGraphScenario;
    ePinType Evaluate(const IModel* pSource, const IModel* pDestination) const override;
};

/// The twelve scenarios over the two connector names, in asking order.
std::vector<std::unique_ptr<IAutoConnectionScenario>>
MakeAutoConnectionScenarios(const std::string& strSourceConnector,
                            const std::string& strDestinationConnector);

} // namespace hollow
} // namespace ce
} // namespace model
} // namespace vexo

#endif // VEXOMODELCOMMAND_CREATECONNECTION_COMMAND_AUTO_CONNECTION_SCENARIOS_H
