/*
 * Judges one connection at a time. Validate first stops early on a missing end, a deactivated
 * connection or a target that already has another source. It then runs a table of kind rules built
 * from the `to`, `source` and `with_any` templates, followed by the checks for streaming ports,
 * subgraphs, runner triggers and source and target connectors, whose findings add up. The
 * questions about shared ends are answered by cConnectionEnds, an index of a graph's active
 * connections that a running validation pass holds on to. It must therefore not outlive a change
 * of the graph's connections.
 */
#include <vexomodelvalidation/connection_validator.h>
#include <vexomodelvalidation/rejection_helper.h>

#include <vexoxmlbinding/vexoxsdgraph/model/active_runner_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/binding_object_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/binding_proxy_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/connection_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/connector_path_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/data_port_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/filter_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/graph_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/interface_port_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/pin_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/runner_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/runner_port_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/sample_stream_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaming_graph_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaming_port_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaming_service_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaminggraphdock_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/subgraph_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/activerunner_description_model_intf.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/graph_object_description_model_intf.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/pin_set_description_model_intf.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/runner_description_model_intf.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/trigger_hint_model_intf.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace vexo
{
namespace model
{
namespace ant
{

namespace
{

// Holds a component as well as a connector, so the same kind tests serve both. An end that was not
// resolved is null.
typedef std::shared_ptr<IConnectableModel> tEnd;

/// A boolean that the rule terms are made of.
struct result
{
    // The one member makes this an aggregate, so the derived terms can fill their base with
    // `result{...}` straight from a bool.
    tBool bValue;
    // The implicit conversion lets terms stand in `&&`, `!` and the `||` fold of with_any with the
    // built-in short-circuit meaning.
    operator bool() const { return bValue; }
};

// Default connector argument of the rule terms: the connector is then not looked at, and even a
// null one passes.
struct no_connector
{
};

// Tests the interface by dynamic_cast, not a stored type, so an object that implements several
// interfaces is of several kinds at once and can fall under several rules. A null end is of no
// kind.
template <typename COMPONENT>
tBool is_kind(const tEnd& pEnd)
{
    return pEnd && dynamic_cast<COMPONENT*>(pEnd.get()) != nullptr;
}

/// Whether @p pConnector has the connector kind (always with none given).
template <typename CONNECTOR>
struct validate_pin_type
{
    // An unresolved (null) connector fails here. A rule that asks for a connector kind thus does
    // not apply to a target whose connector was not found, and a source term with a connector kind
    // does not hold for such a source.
    static tBool eval(const tEnd& pConnector) { return is_kind<CONNECTOR>(pConnector); }
};

// Chosen when a term names no connector kind; without it the general template would try to cast
// the connector to the empty tag type.
template <>
struct validate_pin_type<no_connector>
{
    static tBool eval(const tEnd&) { return true; }
};

/// The target end has the component kind and, if given, the connector kind.
template <typename COMPONENT, typename CONNECTOR = no_connector>
struct to : result
{
    // Deriving from result lets a temporary of this type bind to the `const result&` parameters of
    // the rule check, whatever its template arguments are.
    to(const tEnd& pComponent, const tEnd& pConnector)
        : result{is_kind<COMPONENT>(pComponent) && validate_pin_type<CONNECTOR>::eval(pConnector)}
    {
    }
};

/// The same test on the source end.
template <typename COMPONENT, typename CONNECTOR = no_connector>
struct source
{
    // A static function rather than a constructor, because with_any receives only the types of its
    // terms and calls each of them in a fold.
    static result eval(const tEnd& pComponent, const tEnd& pConnector)
    {
        return result{is_kind<COMPONENT>(pComponent) && validate_pin_type<CONNECTOR>::eval(pConnector)};
    }
};

/// True when one of the source terms holds; tried in order.
template <typename... SOURCES>
struct with_any : result
{
    with_any(const tEnd& pComponent, const tEnd& pConnector) : result{(SOURCES::eval(pComponent, pConnector) || ...)}
    {
    }
};

// A rule is an implication: it is broken only when the target is of the rule's kind and no allowed
// source matches. For the sample stream rule, a sample stream target with a source of none of the
// listed kinds gives true and false, so it fails; with a target that is no sample stream the first
// term is false and the rule stays silent.
tBool connection_scenario_evaluation_failed(const result& oTo, const result& oWithAny)
{
    return oTo && !oWithAny;
}

const tChar* const s_strInvalidPin = "Source/target pin name '%s' is invalid or not unique.\n"
                                     "Allowed characters are:\n"
                                     "letters (A-Za-z)\n"
                                     "digits (0-9)\n"
                                     "blanks ( )\n"
                                     "underscore signs (_)";
// Shared by the kind rule for streaming port targets and the later check that keeps interface and
// other streaming ports apart.
const tChar* const s_strToStreamingPort =
    "Streaming Ports can only be connected with a Sample Stream or an other Streaming Port.";

// Type of the port that a subgraph's connector stands for. PT_None means that the embedded graph
// is not resolved or has no port of that name on the side asked for; callers must treat it as a
// failure, not as a type of its own.
enum tSubgraphPinType : tInt32
{
    PT_Data = 0,
    PT_Interface = 1,
    PT_Runner = 2,
    PT_None = 3
};

// A missing path reads as an empty name, so messages and lookup keys can be made without a null
// check at the caller.
std::string ComponentOf(const std::shared_ptr<IConnectorPathModel>& pPath)
{
    return pPath ? pPath->GetComponent() : std::string();
}

std::string ConnectorOf(const std::shared_ptr<IConnectorPathModel>& pPath)
{
    return pPath ? pPath->GetConnector() : std::string();
}

// A connection's parent is the connection list and the list's parent is the graph, hence the two
// steps. Gives null when either step has no parent.
IModel* GrandParent(IModel& oModel)
{
    IModel* pParent = oModel.GetParent();
    return pParent != nullptr ? pParent->GetParent() : nullptr;
}

/// The connection list of @p pGraph; empty for anything but a filter graph
/// or a streaming graph.
std::shared_ptr<IEventObjectList<IConnectionModel>> ConnectionsOfGraph(IModel* pGraph)
{
    if (IGraphModel* pFilterGraph = dynamic_cast<IGraphModel*>(pGraph))
    {
        return pFilterGraph->GetConnections();
    }
    if (IStreamingGraphModel* pStreamingGraph = dynamic_cast<IStreamingGraphModel*>(pGraph))
    {
        return pStreamingGraph->GetConnections();
    }
    // Also reached with a null graph, since a dynamic_cast of null gives null.
    return nullptr;
}

/// A connector path's component and connector name as one key.
std::string EndKey(const std::string& strComponent, const std::string& strConnector)
{
    // The length in front keeps different pairs apart: "ab" with "c" gives "2:abc", while "a" with
    // "bc" gives "1:abc". Plain joining would make both "abc" and report a shared end that does
    // not exist.
    return std::to_string(strComponent.size()) + ':' + strComponent + strConnector;
}

/**
 * The active connections of one graph by the component and connector names
 * of their destination and of their source paths (connections without the
 * path left out), built in one walk of the graph's connections.
 */
class cConnectionEnds
{
public:
    // Stays empty when the graph is null or of another kind; each lookup then answers that nothing
    // is shared.
    explicit cConnectionEnds(IModel* pGraph)
    {
        const std::shared_ptr<IEventObjectList<IConnectionModel>> pConnections = ConnectionsOfGraph(pGraph);
        if (!pConnections)
        {
            return;
        }
        pConnections->ForEach(
            [&](std::shared_ptr<IConnectionModel>& pOne) -> tResult
            {
                // Deactivated connections do not occupy an end, so a deactivated one beside an
                // active one is no clash. The grandparent test keeps the index to connections that
                // EndsOfGraph would look up under this same graph.
                if (pOne && !pOne->GetDeactivated() && GrandParent(*pOne) == pGraph)
                {
                    Add(m_mapTargets, pOne->GetDestinationConnectorPath(), pOne.get());
                    Add(m_mapSources, pOne->GetSourceConnectorPath(), pOne.get());
                }
                return ERR_NOERROR;
            });
    }

    /// Whether a connection other than @p oConnection has the end of the key.
    tBool SharedByOther(tBool bDestination, const std::string& strKey, const IConnectionModel& oConnection) const
    {
        // The connection asked about normally stands in the found list itself, so it is told apart
        // by address, not by name. A list of just [A] gives false for A; [A, B] gives true for A
        // and for B. The search ends at the first other entry, so a heavily shared end costs no
        // long walk.
        const tEnds& mapEnds = bDestination ? m_mapTargets : m_mapSources;
        const auto itEnd = mapEnds.find(strKey);
        if (itEnd == mapEnds.end())
        {
            return false;
        }
        for (const IConnectionModel* pOne : itEnd->second)
        {
            if (pOne != &oConnection)
            {
                return true;
            }
        }
        return false;
    }

private:
    // The pointers do not own the connections; the index is valid only as long as the graph keeps
    // them alive.
    typedef std::unordered_map<std::string, std::vector<const IConnectionModel*>> tEnds;

    static tVoid Add(tEnds& mapEnds, const std::shared_ptr<IConnectorPathModel>& pPath,
                     const IConnectionModel* pConnection)
    {
        // Without this test two connections that both lack a path would look as if they shared an
        // end.
        if (pPath)
        {
            mapEnds[EndKey(pPath->GetComponent(), pPath->GetConnector())].push_back(pConnection);
        }
    }

    // Targets and sources are kept apart, as the same component and connector name may be the
    // target of one connection and the source of another without any clash.
    tEnds m_mapTargets;
    tEnds m_mapSources;
};

/// The tag under which the ends of a graph are kept for a validation pass.
const tChar s_cEndsTag = 0;

/// The ends of the graph holding @p oConnection: kept for the running
/// validation pass (the models do not change while it runs), else made for
/// this one call. Built once per graph and pass, they make a pass linear in
/// the number of connections.
std::shared_ptr<const cConnectionEnds> EndsOfGraph(IConnectionModel& oConnection)
{
    IModel* pGraph = GrandParent(oConnection);
    validation::cValidationPass* pPass = validation::cValidationPass::Current();
    // Outside a pass nothing tells when the models change, so nothing is kept. Each question about
    // a shared end then walks all connections of the graph again.
    if (pPass == nullptr)
    {
        return std::make_shared<cConnectionEnds>(pGraph);
    }
    // Must stay a reference: the assignment below fills the pass's own slot. With a copy the slot
    // would stay empty and the index would be rebuilt for every connection. The slot is found by
    // the address of the tag, not its value, together with the graph.
    std::shared_ptr<tVoid>& pKept = pPass->Kept(&s_cEndsTag, pGraph);
    if (!pKept)
    {
        pKept = std::make_shared<cConnectionEnds>(pGraph);
    }
    // The cast is right because the tag is local to this source file and only cConnectionEnds
    // objects are stored under it. The shared_ptr<tVoid> still destroys the index properly, since
    // it keeps the deleter from make_shared.
    return std::static_pointer_cast<const cConnectionEnds>(pKept);
}

/// Whether another active connection of the graph has the same end as
/// @p oConnection, by component and connector name.
tBool SharesEnd(IConnectionModel& oConnection, tBool bDestination)
{
    // A missing path is looked up as "0:", the key of two empty names. Connections without a path
    // are not in the index, so they do not match each other.
    const std::shared_ptr<IConnectorPathModel> pPath =
        bDestination ? oConnection.GetDestinationConnectorPath() : oConnection.GetSourceConnectorPath();
    return EndsOfGraph(oConnection)->SharedByOther(bDestination, EndKey(ComponentOf(pPath), ConnectorOf(pPath)),
                                                   oConnection);
}

tBool is_n_to_one_connection(IConnectionModel& oConnection)
{
    return SharesEnd(oConnection, true);
}

// Looks at the source end only; Validate has already dealt with a shared target end by the time it
// asks this.
tBool is_one_to_one_connections(IConnectionModel& oConnection)
{
    return !SharesEnd(oConnection, false);
}

/// Whether the streaming port lies in one of the interface port lists.
tBool check_for_interface(const tEnd& pPort)
{
    // The list's object name decides, by a case-sensitive search for "interface" anywhere in it.
    // Renaming those lists would change the outcome. A null port or one without a parent counts as
    // not being an interface port.
    IModel* pList = pPort ? pPort->GetParent() : nullptr;
    return pList != nullptr && pList->GetObjectName().find("interface") != std::string::npos;
}

template <typename PORT>
tBool pin_match_callback(const std::shared_ptr<IEventObjectList<PORT>>& pPorts, const std::string& strName)
{
    // The answer travels in bMatch. ERR_FAILED after a hit is no error, and the result of the walk
    // is not looked at. A null list has no match.
    tBool bMatch = false;
    if (pPorts)
    {
        pPorts->ForEach(
            [&](std::shared_ptr<PORT>& pPort) -> tResult
            {
                if (pPort && pPort->GetName() == strName)
                {
                    bMatch = true;
                    return ERR_FAILED;
                }
                return ERR_NOERROR;
            });
    }
    return bMatch;
}

// A subgraph's connector is named after a port of the graph it embeds, so the type is found by
// searching that graph's port lists for the connector name: output ports when the subgraph is the
// connection's source, input ports otherwise. Data ports are tried first, then interface ports,
// then runner ports, so the first list with the name decides.
tSubgraphPinType get_subgraph_pin_type(const tEnd& pSubgraph, IConnectionModel& oConnection)
{
    ISubgraphModel* pModel = dynamic_cast<ISubgraphModel*>(pSubgraph.get());
    const std::shared_ptr<IGraphModel> pGraph = pModel != nullptr ? pModel->GetReferencedGraph() : nullptr;
    if (!pGraph)
    {
        return PT_None;
    }
    // Compares the objects, not their names: pSubgraph must be the very end fetched from this
    // connection.
    if (oConnection.GetSourceComponent() == pSubgraph)
    {
        const std::string strPort = ConnectorOf(oConnection.GetSourceConnectorPath());
        if (pin_match_callback(pGraph->GetOutputDataPorts(), strPort))
        {
            return PT_Data;
        }
        if (pin_match_callback(pGraph->GetOutputInterfacePorts(), strPort))
        {
            return PT_Interface;
        }
        return pin_match_callback(pGraph->GetOutputRunnerPorts(), strPort) ? PT_Runner : PT_None;
    }
    const std::string strPort = ConnectorOf(oConnection.GetDestinationConnectorPath());
    if (pin_match_callback(pGraph->GetInputDataPorts(), strPort))
    {
        return PT_Data;
    }
    if (pin_match_callback(pGraph->GetInputInterfacePorts(), strPort))
    {
        return PT_Interface;
    }
    return pin_match_callback(pGraph->GetInputRunnerPorts(), strPort) ? PT_Runner : PT_None;
}

// True when the connection touches no subgraph or the port type fits the other end. An embedded
// graph that is not resolved ends in false, because its port type is PT_None.
tBool validate_subgraph_connection_scenarios(const tEnd& pSource, const tEnd& pTarget, IConnectionModel& oConnection)
{
    const tBool bSourceSubgraph = is_kind<ISubgraphModel>(pSource);
    const tBool bTargetSubgraph = is_kind<ISubgraphModel>(pTarget);
    if (!bSourceSubgraph && !bTargetSubgraph)
    {
        return true;
    }
    if (bSourceSubgraph && bTargetSubgraph)
    {
        const tSubgraphPinType eSource = get_subgraph_pin_type(pSource, oConnection);
        const tSubgraphPinType eTarget = get_subgraph_pin_type(pTarget, oConnection);
        // The tests against PT_None are needed because two unknown types would otherwise compare
        // as equal and pass.
        return eSource != PT_None && eTarget != PT_None && eSource == eTarget;
    }
    if (bSourceSubgraph)
    {
        switch (get_subgraph_pin_type(pSource, oConnection))
        {
            case PT_Data:
                return is_kind<ISampleStreamModel>(pTarget) ||
                       (is_kind<IStreamingPortModel>(pTarget) && !check_for_interface(pTarget));
            case PT_Interface:
                return is_kind<IBindingProxyModel>(pTarget) ||
                       (is_kind<IStreamingPortModel>(pTarget) && check_for_interface(pTarget));
            // Takes in PT_None and also PT_Runner: a runner output of a subgraph passes only to a
            // runner input of another subgraph, which the branch above has handled.
            default:
                return false;
        }
    }
    // For a sample stream as source, the connector name tells two uses apart. Without a connector
    // name it may feed a data input of the subgraph but not a runner input; with one it may feed a
    // runner input but not a data input.
    const tBool bSourceConnectorNamed = !ConnectorOf(oConnection.GetSourceConnectorPath()).empty();
    switch (get_subgraph_pin_type(pTarget, oConnection))
    {
        case PT_Data:
            if (is_kind<ISampleStreamModel>(pSource))
            {
                return !bSourceConnectorNamed;
            }
            return is_kind<IStreamingPortModel>(pSource) && !check_for_interface(pSource);
        case PT_Interface:
            return is_kind<IBindingProxyModel>(pSource) ||
                   (is_kind<IStreamingPortModel>(pSource) && check_for_interface(pSource));
        case PT_Runner:
            if (is_kind<IActiveRunnerModel>(pSource) || is_kind<IRunnerPortModel>(pSource))
            {
                return true;
            }
            return is_kind<ISampleStreamModel>(pSource) && bSourceConnectorNamed;
        default:
            return false;
    }
}

/// Warnings for an active runner joined to a filter runner whose trigger
/// hint does not fit the runner's activation type.
tVoid validate_runner_to_filter_connection(IFilterModel& oFilter, IActiveRunnerModel& oActiveRunner,
                                           IConnectionModel& oConnection, IValidationProtocolModel& oProtocol)
{
    // The filter's runner descriptions are reached through two optional steps. If the description,
    // its pin set or the runner list is missing, there is nothing to compare and no warning is
    // given.
    const std::shared_ptr<IGraphObjectDescriptionModel> pDescription = oFilter.GetFilterDescription();
    const std::shared_ptr<IPinSetDescriptionModel> pPinSet =
        pDescription ? pDescription->GetPinSetDescription() : nullptr;
    const std::shared_ptr<IEventObjectList<IRunnerDescriptionModel>> pRunners =
        pPinSet ? pPinSet->GetRunnerDescriptions() : nullptr;
    if (!pRunners)
    {
        return;
    }
    const std::string strRunner = ConnectorOf(oConnection.GetDestinationConnectorPath());
    const std::string strActiveRunner = oActiveRunner.GetName();
    const std::string strFilter = oFilter.GetName();
    const std::shared_ptr<IActiverunnerDescriptionModel> pActiveDescription =
        oActiveRunner.GetActiverunnerDescription();
    validation::cRejectionHelper oWarnings(IValidationElementModel::RT_Warning, oConnection);
    pRunners->ForEach(
        [&](std::shared_ptr<IRunnerDescriptionModel>& pRunner) -> tResult
        {
            // The runner is found by the connector name of the connection's destination. Runners
            // of another name and runners without a trigger hint are passed over.
            const std::shared_ptr<ITriggerHintModel> pHint =
                pRunner && pRunner->GetName() == strRunner ? pRunner->GetTriggerHint() : nullptr;
            if (!pHint)
            {
                return ERR_NOERROR;
            }
            // Needs no description of the active runner, unlike the two tests below, so this
            // warning also comes when the active runner is undescribed.
            if (pHint->GetDataTriggered())
            {
                oWarnings.RejectInto(oProtocol, "ACTIVE_RUNNER_CONNECTED_TO_DATA_TRIGGERED_RUNNER",
                                     "The Active Runner '%s' is connected to the data triggered runner '%s' of "
                                     "'%s'.\nThis connection is valid but unintentional in most cases.",
                                     strActiveRunner.c_str(), strRunner.c_str(), strFilter.c_str());
            }
            if (pActiveDescription)
            {
                // Category 6 fits a thread triggered hint and category 1 a timer triggered one.
                // The tests are independent: with both flags set, category 1 gives only the thread
                // warning, category 6 only the timer warning, and any other category both.
                const tInt32 nCategory = pActiveDescription->GetCategory();
                if (pHint->GetThreadTriggered() && nCategory != 6)
                {
                    oWarnings.RejectInto(oProtocol, "ACTIVE_TIMER_RUNNER_CONNECTED_TO_THREAD_TRIGGERED_RUNNER",
                                         "The Active Timer Runner '%s' is connected to the thread triggered runner "
                                         "'%s' of '%s'.\nThis connection is valid but unintentional in most cases.",
                                         strActiveRunner.c_str(), strRunner.c_str(), strFilter.c_str());
                }
                if (pHint->GetTimerTriggered() && nCategory != 1)
                {
                    oWarnings.RejectInto(oProtocol, "ACTIVE_THREAD_RUNNER_CONNECTED_TO_TIMER_TRIGGERED_RUNNER",
                                         "The Active Thread Runner '%s' is connected to the timer triggered runner "
                                         "'%s' of '%s'.\nThis connection is valid but unintentional in most cases.",
                                         strActiveRunner.c_str(), strRunner.c_str(), strFilter.c_str());
                }
            }
            return ERR_NOERROR;
        });
}

// The component kinds whose connectors must be named in a connection, and whose output pins take a
// single connection.
tBool IsFilterOrService(const tEnd& pComponent)
{
    return is_kind<IFilterModel>(pComponent) || is_kind<IStreamingServiceModel>(pComponent);
}

} // namespace

tBool cConnectionValidator::Support(const IModel& oModel)
{
    return dynamic_cast<const IConnectionModel*>(&oModel) != nullptr;
}

// The order matters: the later checks use both components and rely on them being non-null. The
// first four checks return at their finding or for a deactivated connection; from the kind rules
// on, one connection can collect several entries.
tResult cConnectionValidator::Validate(IModel& oModel, IValidationProtocolModel& oProtocol)
{
    IConnectionModel* pConnection = dynamic_cast<IConnectionModel*>(&oModel);
    if (pConnection == nullptr)
    {
        return ERR_NOERROR;
    }
    IConnectionModel& oConnection = *pConnection;
    // A helper has one fixed reject type, so errors and fatal findings need one each. Both write
    // about the same connection.
    validation::cRejectionHelper oErrors(IValidationElementModel::RT_Error, oModel);
    validation::cRejectionHelper oFatal(IValidationElementModel::RT_Fatal, oModel);
    const std::shared_ptr<IConnectorPathModel> pSourcePath = oConnection.GetSourceConnectorPath();
    const std::shared_ptr<IConnectorPathModel> pTargetPath = oConnection.GetDestinationConnectorPath();
    const std::string strName = oConnection.GetName();

    // When both ends are missing, only the source is reported. The name in the message comes from
    // the path, since there is no component to ask.
    const tEnd pSource = oConnection.GetSourceComponent();
    if (!pSource)
    {
        oErrors.RejectInto(oProtocol, "CONNECTION_MISSING_SOURCE_COMPONENT",
                           "Can not find component '%s' for connection '%s'.", ComponentOf(pSourcePath).c_str(),
                           strName.c_str());
        return ERR_NOERROR;
    }
    const tEnd pTarget = oConnection.GetTargetComponent();
    if (!pTarget)
    {
        oErrors.RejectInto(oProtocol, "CONNECTION_MISSING_TARGET_COMPONENT",
                           "Can not find component '%s' for connection '%s'.", ComponentOf(pTargetPath).c_str(),
                           strName.c_str());
        return ERR_NOERROR;
    }
    // Stands after the two checks for missing components, so a deactivated connection still
    // reports a component that cannot be found, but nothing else.
    if (oConnection.GetDeactivated())
    {
        return ERR_NOERROR;
    }
    // Each of the connections sharing a target gets this error when it is validated itself, and
    // none of them goes on to the kind rules.
    if (is_n_to_one_connection(oConnection))
    {
        oErrors.RejectInto(oProtocol, "CONNECTION_INVALID_MULTIPLE_SOURCES",
                           "Target pins can not have multiple sources.");
        return ERR_NOERROR;
    }

    // Either may be null although its component exists; terms that ask for a connector kind are
    // then false.
    const tEnd pSourceConnector = oConnection.GetSourceConnector();
    const tEnd pTargetConnector = oConnection.GetTargetConnector();
    // The texts go through the overload that takes them as they stand, so a rule text may hold a
    // '%' but no placeholders.
    auto fnRule = [&](const result& oTo, const result& oWithAny, const tChar* strCode, const tChar* strText)
    {
        if (connection_scenario_evaluation_failed(oTo, oWithAny))
        {
            oErrors.RejectInto(oProtocol, strCode, strText);
        }
    };
    const tEnd& pS = pSource;
    const tEnd& pSC = pSourceConnector;
    const tEnd& pT = pTarget;
    const tEnd& pTC = pTargetConnector;
    // Each rule names the target kind, the allowed sources, the code and the text. Every rule is
    // evaluated, and a target kind without a rule is not restricted here. A new source kind must
    // be added to the rule of each target it may feed.
    fnRule(to<ISampleStreamModel>(pT, pTC),
           with_any<source<IDataPortModel>, source<ISubgraphModel>, source<ISampleStreamModel>,
                    source<IStreamingPortModel>, source<IStreaminggraphdockModel>, source<IFilterModel, IPinModel>,
                    source<IStreamingServiceModel, IPinModel>>(pS, pSC),
           "CONNECTION_INVALID_TO_SAMPLESTREAM", "Sample Streams can only be connected with a Filter pin or Data Port.");
    fnRule(to<IBindingProxyModel>(pT, pTC),
           with_any<source<ISubgraphModel>, source<IFilterModel, IBindingObjectModel>,
                    source<IStreamingServiceModel, IBindingObjectModel>>(pS, pSC),
           "CONNECTION_INVALID_TO_BINDINGPROXY",
           "Binding Proxies can only be connected with a Filter pin or a Interface Port.");
    const tChar* const strToFilterPin = "Filter pins can only be connected with a Sample Stream or a Binding Proxy.";
    // The three filter rules are told apart by the kind of the target connector: pin, binding
    // object or runner. A filter whose connector is not resolved falls under none of them.
    fnRule(to<IFilterModel, IPinModel>(pT, pTC),
           with_any<source<ISampleStreamModel>, source<IStreamingPortModel>>(pS, pSC), "CONNECTION_INVALID_TO_FILTER_PIN",
           strToFilterPin);
    fnRule(to<IFilterModel, IBindingObjectModel>(pT, pTC),
           with_any<source<IInterfacePortModel>, source<IStreamingPortModel>, source<IBindingProxyModel>>(pS, pSC),
           "CONNECTION_INVALID_TO_FILTER_PIN", strToFilterPin);
    fnRule(to<IFilterModel, IRunnerModel>(pT, pTC),
           with_any<source<ISampleStreamModel>, source<IActiveRunnerModel>, source<IRunnerPortModel>>(pS, pSC),
           "CONNECTION_INVALID_TO_FILTER_RUNNER",
           "Filter Runner can only be connected with a Active Runner or a Runner Port.");
    fnRule(to<IDataPortModel>(pT, pTC),
           with_any<source<ISampleStreamModel>, source<ISubgraphModel>, source<IDataPortModel>>(pS, pSC),
           "CONNECTION_INVALID_TO_DATA_PORT", "Data Ports can only be connected with a Sample Stream or a Data Port.");
    fnRule(to<IInterfacePortModel>(pT, pTC),
           with_any<source<IBindingProxyModel>, source<IInterfacePortModel>, source<ISubgraphModel>>(pS, pSC),
           "CONNECTION_INVALID_TO_INTERFACE_PORT",
           "Interface Ports can only be connected with a Binding Proxy or a Interface Port.");
    // The filter term names no connector kind, so any connector of a filter, even an unresolved
    // one, may feed a streaming port.
    fnRule(to<IStreamingPortModel>(pT, pTC),
           with_any<source<IStreamingPortModel>, source<ISampleStreamModel>, source<IFilterModel>,
                    source<ISubgraphModel>>(pS, pSC),
           "CONNECTION_INVALID_TO_STREAMING_PORT", s_strToStreamingPort);
    const tChar* const strToServicePin =
        "Streaming Service pins can only be connected with a Sample Stream or a Binding Proxy.";
    // Split by connector kind like the filter rules: pins take sample streams, binding objects
    // take binding proxies, and both take a dock.
    fnRule(to<IStreamingServiceModel, IPinModel>(pT, pTC),
           with_any<source<ISampleStreamModel>, source<IStreaminggraphdockModel>>(pS, pSC),
           "CONNECTION_INVALID_TO_STREAMING_SERVICE_PIN", strToServicePin);
    fnRule(to<IStreamingServiceModel, IBindingObjectModel>(pT, pTC),
           with_any<source<IBindingProxyModel>, source<IStreaminggraphdockModel>>(pS, pSC),
           "CONNECTION_INVALID_TO_STREAMING_SERVICE_PIN", strToServicePin);

    // The kind rule above lets every streaming port feed every other. This check adds that both
    // must be interface ports or both not.
    if (is_kind<IStreamingPortModel>(pSource) && is_kind<IStreamingPortModel>(pTarget) &&
        check_for_interface(pSource) != check_for_interface(pTarget))
    {
        oErrors.RejectInto(oProtocol, "CONNECTION_INVALID_TO_STREAMING_PORT", s_strToStreamingPort);
    }
    if (!validate_subgraph_connection_scenarios(pSource, pTarget, oConnection))
    {
        oErrors.RejectInto(oProtocol, "CONNECTION_INVALID_TO_SUBGRAPH",
                           "Subgraph pins can only be connected to component pins with the same type.");
    }
    // Plain pointers into pSource and pTarget, which keep the objects alive until the end of the
    // call.
    IActiveRunnerModel* pActiveRunner = dynamic_cast<IActiveRunnerModel*>(pSource.get());
    IFilterModel* pFilter = dynamic_cast<IFilterModel*>(pTarget.get());
    if (pActiveRunner != nullptr && pFilter != nullptr)
    {
        validate_runner_to_filter_connection(*pFilter, *pActiveRunner, oConnection, oProtocol);
    }
    // Sample streams and ports are left out on purpose of the rule: they may feed several targets,
    // while an output pin of a filter or service may feed one.
    if (IsFilterOrService(pSource))
    {
        const std::string strConnector = ConnectorOf(pSourcePath);
        // Only an empty name is rejected here, so the quoted name in the message comes out empty.
        if (strConnector.empty())
        {
            oFatal.RejectInto(oProtocol, "CONNECTION_INVALID_PIN", s_strInvalidPin, strConnector.c_str());
        }
        // Also asked after an empty name: two active connections from the same component without a
        // connector name share the key and get this error as well.
        if (!is_one_to_one_connections(oConnection))
        {
            oErrors.RejectInto(oProtocol, "CONNECTION_INVALID_DOUBLE_SOURCE_PIN",
                               "The output pin '%s.%s' can not have multiple connections.",
                               ComponentOf(pSourcePath).c_str(), strConnector.c_str());
        }
    }
    // The target needs no test for a shared end here, as a shared target has already ended the
    // call.
    if (IsFilterOrService(pTarget))
    {
        const std::string strConnector = ConnectorOf(pTargetPath);
        if (strConnector.empty())
        {
            oFatal.RejectInto(oProtocol, "CONNECTION_INVALID_PIN", s_strInvalidPin, strConnector.c_str());
        }
    }
    return ERR_NOERROR;
}

std::string cConnectionValidator::GetName()
{
    return "ConnectionValidator";
}

} // namespace ant
} // namespace model
} // namespace vexo
