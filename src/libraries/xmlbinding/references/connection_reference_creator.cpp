/*
 * Turns the two textual ends of a connection, each a component name and a connector name, into
 * references to models, and writes the names back. Support tracks the walk over the models and
 * drops the name indexes when they may be stale; Link uses that state, then resolves both
 * components, then the source connector, then the target connector. A connector that does not
 * exist yet is created from the component's descriptions or, failing that, from its dynamic rules.
 * Unlink takes the names of the linked models, refreshes the paths and renames the connection.
 */
#include <vexoxmlbinding/references/connection_reference_creator.h>

#include <vexoxmlbinding/vexoxsdgraph/model/active_runner_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/binding_proxy_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/filter_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/runner_port_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/sample_stream_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaming_graph_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaming_service_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaminggraphdock_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/subgraph_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/graph_object_description_model_intf.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/pin_set_description_model_intf.h>

#include <functional>
#include <vector>

namespace vexo
{
namespace model
{
namespace ant
{

namespace
{

/// The component name that stands for the streaming graph's dock.
const char* const g_strDockName = "Filter Graph Dock";

/// The model two levels up: an element's list (or single-child property),
/// then its owner.
IModel* HolderOf(IModel& oModel)
{
    // A parentless model, or one whose parent has no parent, gives null. For a connection the two
    // steps lead to its graph, for a dock to its streaming graph.
    IModel* pList = oModel.GetParent();
    return pList != nullptr ? pList->GetParent() : nullptr;
}

/// Whether @p oModel is a connection, by its type through @p oIsConnection.
tBool IsConnection(cPerTypeCache<tBool>& oIsConnection, const IModel& oModel)
{
    // The outcome of the cast depends only on the dynamic type, so an answer stored for one object
    // holds for every other object of its type.
    return oIsConnection.Get(oModel,
                             [](const IModel& oTyped) -> tBool
                             { return dynamic_cast<const IConnectionModel*>(&oTyped) != nullptr; });
}

/// The connection that @p oModel lies in (a connector path or its
/// property), or null.
IModel* ConnectionAbove(cPerTypeCache<tBool>& oIsConnection, IModel& oModel)
{
    // Two levels cover both cases: from a path, the first step reaches its property and the second
    // the connection; from the property, the first step is enough. The model itself is not tested.
    IModel* pParent = oModel.GetParent();
    for (int nLevel = 0; nLevel < 2 && pParent != nullptr; ++nLevel)
    {
        if (IsConnection(oIsConnection, *pParent))
        {
            return pParent;
        }
        pParent = pParent->GetParent();
    }
    return nullptr;
}

tResult MissingEnd(const char* strMessage)
{
    // The line recorded is the one in this helper, the same for every caller, so only the message
    // tells the failures apart.
    return tResult(ERR_POINTER, strMessage, __LINE__, __FILE__, "Link");
}

template <typename T>
tBool Is(const std::shared_ptr<IConnectableModel>& pModel)
{
    return std::dynamic_pointer_cast<T>(pModel) != nullptr;
}

tBool IsDeactivated(const std::shared_ptr<IConnectableModel>& pModel)
{
    const std::shared_ptr<IDeactivatable> pDeactivatable =
        std::dynamic_pointer_cast<IDeactivatable>(pModel);
    // An empty pointer, or a model that is not IDeactivatable, counts as active.
    return pDeactivatable && pDeactivatable->GetDeactivated();
}

/// The lists of a filter or streaming service, which share their list types.
struct tConnectorLists
{
    std::shared_ptr<IEventObjectList<IPinModel>> pInputPins;
    std::shared_ptr<IEventObjectList<IPinModel>> pOutputPins;
    std::shared_ptr<IEventObjectList<IRunnerModel>> pRunners;
    std::shared_ptr<IEventObjectList<IBindingObjectModel>> pBindingServers;
    std::shared_ptr<IEventObjectList<IBindingObjectModel>> pBindingClients;
    // ListsOf leaves this empty, since filters and streaming services have differently named
    // getters for it; LinkComponent fills it in afterwards.
    std::shared_ptr<IGraphObjectDescriptionModel> pDescription;
    tBool bFilter = false;
};

template <typename T>
tConnectorLists ListsOf(T& oElement, tBool bFilter)
{
    tConnectorLists sLists;
    sLists.pInputPins = oElement.GetInputPins();
    sLists.pOutputPins = oElement.GetOutputPins();
    sLists.pRunners = oElement.GetRunners();
    sLists.pBindingServers = oElement.GetBindingServers();
    sLists.pBindingClients = oElement.GetBindingClients();
    sLists.bFilter = bFilter;
    return sLists;
}

/// The last element of @p pList named @p strName, over @p pFound.
template <typename T>
tVoid FindNamed(const std::shared_ptr<IEventObjectList<T>>& pList, const std::string& strName,
                std::shared_ptr<IConnectableModel>& pFound)
{
    if (!pList)
    {
        return;
    }
    pList->ForEach(
        [&](std::shared_ptr<T>& pElement) -> tResult
        {
            if (pElement->GetName() == strName)
            {
                // The loop does not stop at a match, and without one pFound keeps its value. Calls
                // over several lists can therefore be chained, and a match in a later list
                // replaces one from an earlier list.
                pFound = pElement;
            }
            return ERR_NOERROR;
        });
}

/// A new element of @p pList named @p strName, or empty.
template <typename T>
std::shared_ptr<T> CreateNamed(const std::shared_ptr<IEventObjectList<T>>& pList,
                               const std::string& strName)
{
    if (!pList)
    {
        return nullptr;
    }
    std::shared_ptr<T> pElement;
    {
        // The new element is announced when the creation result goes.
        const std::shared_ptr<ICreationResult<T>> pCreated = pList->Create();
        pElement = pCreated ? pCreated->GetCreateObject() : nullptr;
        if (pElement)
        {
            // The name has to be set inside this block, while the creation result is still alive;
            // otherwise the element would be announced without its name.
            pElement->SetName(strName);
        }
    }
    return pElement;
}

/// Steps of a filter or streaming service without a connector of the name:
/// descriptions, then the dynamic rules.
tVoid CreateConnector(const tConnectorLists& sLists, tBool bWithoutDescriptions,
                      IConnectionModel& oConnection, const std::string& strConnector,
                      std::shared_ptr<IConnectableModel>& pConnector, tBool bDestination,
                      IConnectorPathModel& oOtherPath);

} // namespace

// With bWithoutDescriptions set, a missing connector is created as a plain pin under whatever name
// the path gives, and neither descriptions nor dynamic rules are consulted.
cConnectionReferenceCreator::cConnectionReferenceCreator(tBool bWithoutDescriptions)
    : m_bWithoutDescriptions(bWithoutDescriptions)
{
}

// Answers true only for connections, but also keeps the state that Link relies on. A path or
// property inside a connection is remembered as visited; a connection that comes directly after
// its own inner models is marked as walked; any other model clears the indexes. A null model
// leaves the state as it was.
tBool cConnectionReferenceCreator::Support(const std::shared_ptr<IModel>& pModel)
{
    if (!pModel)
    {
        return false;
    }
    if (IsConnection(m_oIsConnection, *pModel))
    {
        // The walk reaches a connection right after its connector paths.
        m_pWalked = m_pInnerVisited == pModel.get() ? pModel.get() : nullptr;
        m_pInnerVisited = nullptr;
        return true;
    }
    IModel* pConnection = ConnectionAbove(m_oIsConnection, *pModel);
    if (pConnection != nullptr)
    {
        // Only the address is kept, to be compared with the next connection; it is not
        // dereferenced.
        m_pInnerVisited = pConnection;
        return false;
    }
    // Anything else may have changed the graphs: the index goes.
    m_pInnerVisited = nullptr;
    m_pWalked = nullptr;
    m_mapIndexes.clear();
    return false;
}

// Resolves a connection in a fixed order: path clean-up, both components, source connector, target
// connector, sync flag, active state. A model that is no connection is accepted and left alone.
// Missing paths or components are errors, while a connector that can be neither found nor created
// is not: its reference is just set to empty.
tResult cConnectionReferenceCreator::Link(const std::shared_ptr<IModel>& pModel)
{
    const tBool bInWalk = pModel && m_pWalked == pModel.get();
    // The mark is good for one call. A second Link without a new walk finds it cleared and starts
    // with fresh indexes, because the graphs may have changed in between.
    m_pWalked = nullptr;
    if (!bInWalk)
    {
        m_mapIndexes.clear();
    }
    const std::shared_ptr<IConnectionModel> pConnection =
        std::dynamic_pointer_cast<IConnectionModel>(pModel);
    if (!pConnection)
    {
        return ERR_NOERROR;
    }
    {
        const std::shared_ptr<IConnectableModel> pSource = pConnection->GetSourceComponent();
        const std::shared_ptr<IConnectableModel> pTarget = pConnection->GetTargetComponent();
        // With both components already linked, only the active state is brought up to date; paths,
        // connectors and the sync flag are not looked at again. If just one is set, the whole
        // resolution runs.
        if (pSource && pTarget)
        {
            HandleActiveStateOfConnection(pSource, pTarget, *pConnection);
            return ERR_NOERROR;
        }
    }
    const std::shared_ptr<IConnectorPathModel> pSourcePath = pConnection->GetSourceConnectorPath();
    const std::shared_ptr<IConnectorPathModel> pDestinationPath =
        pConnection->GetDestinationConnectorPath();
    if (!pSourcePath || !pDestinationPath)
    {
        return MissingEnd("Connection without a connector path");
    }

    IModel* pHolder = HolderOf(*pConnection);
    // At most one of these casts is expected to matter: the graph branch below is tested first. If
    // both give null, no component is searched and the call ends with the error for the source
    // component.
    IStreamingGraphModel* pStreamingGraph = dynamic_cast<IStreamingGraphModel*>(pHolder);
    IGraphModel* pGraph = dynamic_cast<IGraphModel*>(pHolder);
    for (IConnectorPathModel* pPath : {pSourcePath.get(), pDestinationPath.get()})
    {
        // Only an end with a connector but no component is rewritten. In a streaming graph ("",
        // "in") becomes ("Filter Graph Dock", "in"); in a filter graph it becomes ("in", ""). The
        // rewritten path stays in the model even if linking fails later.
        if (!pPath->GetComponent().empty() || pPath->GetConnector().empty())
        {
            continue;
        }
        if (pStreamingGraph != nullptr)
        {
            pPath->SetComponent(g_strDockName);
        }
        else
        {
            // In a filter graph such an end names a port of the graph.
            pPath->SetComponent(pPath->GetConnector());
            pPath->SetConnector("");
        }
    }

    std::shared_ptr<IModel> pSourceModel;
    std::shared_ptr<IModel> pDestinationModel;
    if (pGraph != nullptr)
    {
        // An unknown name is no failure here: FindInGraph then succeeds and leaves the model
        // empty, and the cast to IConnectableModel below turns that into the error.
        const tResult oSourceFound = FindInGraph(*pGraph, pSourcePath->GetComponent(), pSourceModel);
        if (oSourceFound.IsFailed())
        {
            return oSourceFound;
        }
        const tResult oDestinationFound = FindInGraph(*pGraph, pDestinationPath->GetComponent(), pDestinationModel);
        if (oDestinationFound.IsFailed())
        {
            return oDestinationFound;
        }
    }
    else if (pStreamingGraph != nullptr)
    {
        for (auto oEnd : {std::make_pair(pSourcePath.get(), &pSourceModel),
                          std::make_pair(pDestinationPath.get(), &pDestinationModel)})
        {
            const std::string strComponent = oEnd.first->GetComponent();
            // The dock is fetched by its own getter and not by name; every other component name
            // goes through the streaming graph's search.
            if (strComponent == g_strDockName)
            {
                *oEnd.second = pStreamingGraph->GetStreaminggraphdock();
            }
            else
            {
                const tResult oEndFound = pStreamingGraph->FindComponent(strComponent, *oEnd.second);
                if (oEndFound.IsFailed())
                {
                    return oEndFound;
                }
            }
        }
    }

    const std::shared_ptr<IConnectableModel> pSource =
        std::dynamic_pointer_cast<IConnectableModel>(pSourceModel);
    // This also catches a model that was found but cannot be connected, as the cast gives an empty
    // pointer for both.
    if (!pSource)
    {
        return MissingEnd("The source component of the connection is not found");
    }
    const std::shared_ptr<IConnectableModel> pTarget =
        std::dynamic_pointer_cast<IConnectableModel>(pDestinationModel);
    if (!pTarget)
    {
        return MissingEnd("The target component of the connection is not found");
    }
    // Both components must be stored before any connector is linked, because the dynamic rules in
    // CreateConnector read them from the connection, including the component at the opposite end.
    pConnection->SetSourceComponent(pSource);
    pConnection->SetTargetComponent(pTarget);

    std::shared_ptr<IConnectableModel> pSourceConnector;
    const tResult oSourceLinked = LinkComponent(*pConnection, *pSourcePath, pSourceModel, pSourceConnector,
                                        false, *pDestinationPath);
    if (oSourceLinked.IsFailed())
    {
        return oSourceLinked;
    }
    // Stored before the target end is linked: for a streaming service, the rule for dynamic input
    // bindings asks whether the source connector is a binding object.
    pConnection->SetSourceConnector(pSourceConnector);
    std::shared_ptr<IConnectableModel> pTargetConnector;
    const tResult oTargetLinked = LinkComponent(*pConnection, *pDestinationPath, pDestinationModel,
                                        pTargetConnector, true, *pSourcePath);
    if (oTargetLinked.IsFailed())
    {
        return oTargetLinked;
    }
    pConnection->SetTargetConnector(pTargetConnector);

    // The flag is only ever raised here. A connection from an active runner or a runner port, or
    // one to a sample stream or a binding proxy, becomes synchronous; for other pairs the existing
    // value stays.
    if (!pConnection->GetSync() &&
        (Is<IActiveRunnerModel>(pSource) || Is<IRunnerPortModel>(pSource) ||
         Is<ISampleStreamModel>(pTarget) || Is<IBindingProxyModel>(pTarget)))
    {
        pConnection->SetSync(true);
    }
    HandleActiveStateOfConnection(pSource, pTarget, *pConnection);
    return ERR_NOERROR;
}

// Finds the connector of one end by the type of its component. Success with pConnector still empty
// means that the component itself is the end, or that no connector of that name could be found or
// made. bDestination tells which end is handled, and oOtherPath is the path of the opposite one.
tResult cConnectionReferenceCreator::LinkComponent(IConnectionModel& oConnection,
                                                   IConnectorPathModel& oPath,
                                                   const std::shared_ptr<IModel>& pComponent,
                                                   std::shared_ptr<IConnectableModel>& pConnector,
                                                   tBool bDestination,
                                                   IConnectorPathModel& oOtherPath)
{
    const std::string strConnector = oPath.GetConnector();
    if (const auto pDock = std::dynamic_pointer_cast<IStreaminggraphdockModel>(pComponent))
    {
        // For the dock, the connector name stands for a component of the streaming graph that
        // holds the dock, so the search goes there. A result that cannot be connected leaves the
        // connector empty.
        IStreamingGraphModel* pStreamingGraph =
            dynamic_cast<IStreamingGraphModel*>(HolderOf(*pDock));
        if (pStreamingGraph != nullptr)
        {
            std::shared_ptr<IModel> pFound;
            const tResult oPortFound = pStreamingGraph->FindComponent(strConnector, pFound);
            if (oPortFound.IsFailed())
            {
                return oPortFound;
            }
            if (const auto pConnectable = std::dynamic_pointer_cast<IConnectableModel>(pFound))
            {
                pConnector = pConnectable;
            }
        }
        return ERR_NOERROR;
    }

    tConnectorLists sLists;
    if (const auto pService = std::dynamic_pointer_cast<IStreamingServiceModel>(pComponent))
    {
        sLists = ListsOf(*pService, false);
        sLists.pDescription = pService->GetStreamingserviceDescription();
    }
    else if (const auto pFilter = std::dynamic_pointer_cast<IFilterModel>(pComponent))
    {
        sLists = ListsOf(*pFilter, true);
        sLists.pDescription = pFilter->GetFilterDescription();
    }
    else if (const auto pSubgraph = std::dynamic_pointer_cast<ISubgraphModel>(pComponent))
    {
        // The connector of a subgraph names a model inside the referenced graph, which gets an
        // index of its own. Without a referenced graph, or with an unknown name, the connector
        // stays empty and the call still succeeds.
        const std::shared_ptr<IGraphModel> pInner = pSubgraph->GetReferencedGraph();
        if (pInner)
        {
            std::shared_ptr<IModel> pFound;
            FindInGraph(*pInner, strConnector, pFound);
            pConnector = std::dynamic_pointer_cast<IConnectableModel>(pFound);
        }
        return ERR_NOERROR;
    }
    else
    {
        // Ports, sample streams, runners, proxies: the component is the end.
        return ERR_NOERROR;
    }

    std::shared_ptr<IConnectableModel> pFound;
    // A service is searched in both directions, so the end does not matter. If an output pin and a
    // binding client are both called "data", the client wins, being searched later. Runners are
    // not considered for services.
    if (!sLists.bFilter)
    {
        FindNamed(sLists.pInputPins, strConnector, pFound);
        FindNamed(sLists.pOutputPins, strConnector, pFound);
        FindNamed(sLists.pBindingServers, strConnector, pFound);
        FindNamed(sLists.pBindingClients, strConnector, pFound);
    }
    else if (!bDestination)
    {
        // A filter's source end can be an output pin or a binding server, with the server winning
        // on equal names.
        FindNamed(sLists.pOutputPins, strConnector, pFound);
        FindNamed(sLists.pBindingServers, strConnector, pFound);
    }
    else
    {
        // A filter's destination end can be an input pin, a binding client or a runner. On equal
        // names the runner wins, then the client.
        FindNamed(sLists.pInputPins, strConnector, pFound);
        FindNamed(sLists.pBindingClients, strConnector, pFound);
        FindNamed(sLists.pRunners, strConnector, pFound);
    }
    if (pFound)
    {
        pConnector = pFound;
        return ERR_NOERROR;
    }
    CreateConnector(sLists, m_bWithoutDescriptions, oConnection, strConnector, pConnector, bDestination,
                    oOtherPath);
    return ERR_NOERROR;
}

namespace
{

// Works through pins, runners (filters only) and binding objects that are described, then through
// the dynamic rules, and stops at the first stage that creates something. If nothing fits,
// pConnector is left untouched.
tVoid CreateConnector(const tConnectorLists& sLists, tBool bWithoutDescriptions,
                      IConnectionModel& oConnection, const std::string& strConnector,
                      std::shared_ptr<IConnectableModel>& pConnector, tBool bDestination,
                      IConnectorPathModel& oOtherPath)
{
    if (bWithoutDescriptions)
    {
        if (strConnector.empty())
        {
            return;
        }
        // Without descriptions only the end decides: the destination gets an input pin, the source
        // an output pin.
        const std::shared_ptr<IPinModel> pPin =
            CreateNamed(bDestination ? sLists.pInputPins : sLists.pOutputPins, strConnector);
        if (pPin)
        {
            pPin->SetPinDescription(nullptr);
            pConnector = pPin;
        }
        return;
    }

    const std::shared_ptr<IPinSetDescriptionModel> pPinSet =
        sLists.pDescription ? sLists.pDescription->GetPinSetDescription() : nullptr;
    // The dynamic flags are part of the pin set too, so without one there is nothing to create
    // from.
    if (!pPinSet)
    {
        return;
    }

    // Described connectors: the first list that yields one ends the search;
    // every matching description of that list makes one.
    tBool bCreated = false;
    pPinSet->GetPinDescriptions()->ForEach(
        [&](std::shared_ptr<IPinDescriptionModel>& pDescription) -> tResult
        {
            const tInt32 nDirection = pDescription->GetDirection();
            // Direction 1 marks an input pin. For a filter the direction must suit the end: at the
            // source end a description with direction 1 gives true != false and is skipped, while
            // at the destination end true != true is false and it is used. For a service the name
            // alone decides.
            if (pDescription->GetName() != strConnector ||
                (sLists.bFilter && (nDirection == 1) != bDestination))
            {
                return ERR_NOERROR;
            }
            const std::shared_ptr<IPinModel> pPin =
                CreateNamed(nDirection == 1 ? sLists.pInputPins : sLists.pOutputPins, strConnector);
            if (pPin)
            {
                pPin->SetPinDescription(pDescription);
                pConnector = pPin;
                bCreated = true;
            }
            return ERR_NOERROR;
        });
    if (bCreated)
    {
        return;
    }
    if (sLists.bFilter)
    {
        // Runner descriptions are matched by name only; no direction is involved.
        pPinSet->GetRunnerDescriptions()->ForEach(
            [&](std::shared_ptr<IRunnerDescriptionModel>& pDescription) -> tResult
            {
                if (pDescription->GetName() != strConnector)
                {
                    return ERR_NOERROR;
                }
                const std::shared_ptr<IRunnerModel> pRunner = CreateNamed(sLists.pRunners, strConnector);
                if (pRunner)
                {
                    pRunner->SetRunnerDescription(pDescription);
                    pConnector = pRunner;
                    bCreated = true;
                }
                return ERR_NOERROR;
            });
        if (bCreated)
        {
            return;
        }
    }
    pPinSet->GetBindingObjectDescriptions()->ForEach(
        [&](std::shared_ptr<IBindingObjectDescriptionModel>& pDescription) -> tResult
        {
            const tInt32 nDirection = pDescription->GetDirection();
            // The test is the reverse of the one for pins, because direction 1 means a server here
            // and a server belongs to the source end. At a filter's destination end, direction 1
            // gives true == true and is skipped, so only clients are created there.
            if (pDescription->GetName() != strConnector ||
                (sLists.bFilter && (nDirection == 1) == bDestination))
            {
                return ERR_NOERROR;
            }
            const std::shared_ptr<IBindingObjectModel> pObject = CreateNamed(
                nDirection == 1 ? sLists.pBindingServers : sLists.pBindingClients, strConnector);
            if (pObject)
            {
                pObject->SetBindingObjectDescription(pDescription);
                pConnector = pObject;
                bCreated = true;
            }
            return ERR_NOERROR;
        });
    if (bCreated)
    {
        return;
    }

    // The dynamic rules: the first that fits makes an undescribed connector.
    const std::shared_ptr<IConnectableModel> pSource = oConnection.GetSourceComponent();
    const std::shared_ptr<IConnectableModel> pTarget = oConnection.GetTargetComponent();
    std::shared_ptr<IConnectableModel> pMade;
    if (sLists.bFilter)
    {
        // The order matters: the plain pin rules at the end do not look at the opposite component,
        // so placed earlier they would take the connections meant for bindings and runners. For
        // example, a sample stream whose path names "trigger" yields a runner if dynamic runner
        // pins are allowed; with another connector name it can only yield an input pin.
        if (bDestination && pPinSet->GetDynamicInputBindingPins() && Is<IBindingProxyModel>(pSource))
        {
            pMade = CreateNamed(sLists.pBindingClients, strConnector);
        }
        else if (!bDestination && pPinSet->GetDynamicOutputBindingPins() &&
                 Is<IBindingProxyModel>(pTarget))
        {
            pMade = CreateNamed(sLists.pBindingServers, strConnector);
        }
        else if (bDestination && pPinSet->GetDynamicInputRunnerPins() &&
                 (Is<IActiveRunnerModel>(pSource) ||
                  (Is<ISampleStreamModel>(pSource) && oOtherPath.GetConnector() == "trigger")))
        {
            pMade = CreateNamed(sLists.pRunners, strConnector);
        }
        else if (bDestination && pPinSet->GetDynamicInputPins())
        {
            pMade = CreateNamed(sLists.pInputPins, strConnector);
        }
        else if (!bDestination && pPinSet->GetDynamicOutputPins())
        {
            pMade = CreateNamed(sLists.pOutputPins, strConnector);
        }
    }
    else if (!strConnector.empty())
    {
        // For a service the opposite connector decides, not the opposite component as for a
        // filter. An empty name creates nothing here.
        if (bDestination && pPinSet->GetDynamicInputBindingPins() &&
            Is<IBindingObjectModel>(oConnection.GetSourceConnector()))
        {
            pMade = CreateNamed(sLists.pBindingClients, strConnector);
        }
        else if (!bDestination && pPinSet->GetDynamicOutputBindingPins() &&
                 Is<IBindingObjectModel>(oConnection.GetTargetConnector()))
        {
            pMade = CreateNamed(sLists.pBindingServers, strConnector);
        }
        else if (bDestination && pPinSet->GetDynamicInputPins())
        {
            pMade = CreateNamed(sLists.pInputPins, strConnector);
        }
        else if (!bDestination && pPinSet->GetDynamicOutputPins())
        {
            pMade = CreateNamed(sLists.pOutputPins, strConnector);
        }
    }
    if (pMade)
    {
        pConnector = pMade;
    }
}

} // namespace

tVoid cConnectionReferenceCreator::HandleActiveStateOfConnection(
    const std::shared_ptr<IConnectableModel>& pSource,
    const std::shared_ptr<IConnectableModel>& pTarget, IConnectionModel& oConnection) const
{
    // One deactivated end is enough. The state is never taken back here: when both ends are
    // active, the connection keeps what it had.
    if (IsDeactivated(pSource) || IsDeactivated(pTarget))
    {
        oConnection.SetDeactivated(true);
    }
}

// Writes the current names of the linked models into the paths, so that components renamed since
// linking are saved correctly. The references themselves stay set.
tResult cConnectionReferenceCreator::Unlink(const std::shared_ptr<IModel>& pModel)
{
    const std::shared_ptr<IConnectionModel> pConnection =
        std::dynamic_pointer_cast<IConnectionModel>(pModel);
    if (!pConnection)
    {
        return ERR_NOERROR;
    }
    const std::shared_ptr<IConnectorPathModel> pSourcePath = pConnection->GetSourceConnectorPath();
    const std::shared_ptr<IConnectorPathModel> pDestinationPath =
        pConnection->GetDestinationConnectorPath();
    if (pSourcePath)
    {
        UnlinkComponent(*pSourcePath, pConnection->GetSourceComponent(),
                        pConnection->GetSourceConnector());
    }
    if (pDestinationPath)
    {
        UnlinkComponent(*pDestinationPath, pConnection->GetTargetComponent(),
                        pConnection->GetTargetConnector());
    }
    const auto Part = [](const std::shared_ptr<IConnectorPathModel>& pPath)
    { return pPath ? pPath->GetComponent() + "." + pPath->GetConnector() : std::string("."); };
    // Built after the paths are refreshed, so it carries the new names: ("A", "out") and ("B",
    // "in") give "A.out_B.in". A missing path contributes a lone ".".
    pConnection->SetName(Part(pSourcePath) + "_" + Part(pDestinationPath));
    return ERR_NOERROR;
}

tResult cConnectionReferenceCreator::UnlinkComponent(
    IConnectorPathModel& oPath, const std::shared_ptr<IConnectableModel>& pComponent,
    const std::shared_ptr<IConnectableModel>& pConnector)
{
    // An end that was never linked keeps its text unchanged, as there is no model to take a name
    // from.
    if (!pComponent)
    {
        return ERR_NOERROR;
    }
    oPath.SetComponent(pComponent->GetObjectName());
    // With an empty connector only the component name is renewed, and the connector text in the
    // path stays as it was.
    if (pConnector)
    {
        oPath.SetConnector(pConnector->GetObjectName());
    }
    oPath.SetPortbindingobject("");
    return ERR_NOERROR;
}

// Looks a name up in an index built on the first search of each graph, so that many connections of
// one graph do not each scan all its lists. An unknown name returns success with pFound unchanged.
// The index is keyed by the graph's address and must not outlive the graph.
tResult cConnectionReferenceCreator::FindInGraph(IGraphModel& oGraph, const std::string& strName,
                                                 std::shared_ptr<IModel>& pFound)
{
    auto itIndex = m_mapIndexes.find(&oGraph);
    if (itIndex == m_mapIndexes.end())
    {
        // The graph's own search: every model of every list, last one wins.
        tComponentIndex mapIndex;
        oGraph.ForEachChild(
            [&mapIndex](std::shared_ptr<IModel>& pList) -> tResult
            {
                pList->ForEachChild(
                    [&mapIndex](std::shared_ptr<IModel>& pComponent) -> tResult
                    {
                        // Assignment overwrites, so of several models with the same name the one
                        // visited last is found.
                        mapIndex[pComponent->GetObjectName()] = pComponent;
                        return ERR_NOERROR;
                    },
                    false);
                return ERR_NOERROR;
            },
            false);
        itIndex = m_mapIndexes.emplace(&oGraph, std::move(mapIndex)).first;
    }
    const auto itEntry = itIndex->second.find(strName);
    if (itEntry == itIndex->second.end())
    {
        return ERR_NOERROR;
    }
    // The index holds its models weakly and does not keep removed ones alive; an expired entry
    // shows that the whole index is out of date.
    const std::shared_ptr<IModel> pEntry = itEntry->second.lock();
    if (!pEntry)
    {
        // Gone since the index was made: ask the graph.
        m_mapIndexes.erase(itIndex);
        return oGraph.FindComponent(strName, pFound);
    }
    pFound = pEntry;
    return ERR_NOERROR;
}

} // namespace ant
} // namespace model
} // namespace vexo
