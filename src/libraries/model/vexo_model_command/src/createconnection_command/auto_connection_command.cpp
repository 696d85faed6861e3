/*
 * Connects two graph elements and, where the editor settings allow it, puts a sample stream or a
 * binding proxy between them. Handing in the settings repository sets the auto-add flag, which has
 * to happen before the connecting step reads it. That step looks both components up by name, asks
 * the scenarios which kind of connector joins them, and turns the answer into sub-commands run
 * through the transaction. PT_NONE leads to one direct connection; a pin or a binding leads to an
 * inserted or reused element with a connection on either side. The changes to the graph are made
 * by those sub-commands.
 */
#include <vexomodelcommand/createconnection_command/auto_connection_command.h>

#include <vexomodelcommand/add_command.h>
#include <vexomodelcommand/createconnection_command/auto_connection_scenarios.h>
#include <vexomodelcommand/createconnection_command/create_connection_command.h>
#include <vexomodelcommand/layout_command.h>
#include <vexomodelcommand/register_plugin_command.h>
#include <vexomodel/model_essentials/modelutil.h>

#include <vexoxmlbinding/vexoxsdcesettings/model/graph_editor_settings_model.h>
#include <vexoxmlbinding/vexoxsdcesettings/model/settings_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/graph_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaming_graph_model.h>

#include <vexo_dava/exceptions.h>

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

/// The class an inserted element of kind T gets.
template <typename T>
struct tDefaultClass;

// The primary template has no definition, so using AddComponent with another element type fails to
// compile until a specialisation names its class.
template <>
struct tDefaultClass<ISampleStreamModel>
{
    static constexpr const tChar* s_strClassId = "default_sample_stream.streaming.vexo.cid";
};

template <>
struct tDefaultClass<IBindingProxyModel>
{
    static constexpr const tChar* s_strClassId = "default_binding_proxy.streaming.vexo.cid";
};

/// Runs @p fnMake and executes the command it makes through @p oTransaction;
/// a command that cannot be made (its target not in a repository) fails.
tResult ExecuteMade(command::IModelTransaction& oTransaction,
                    const std::function<std::shared_ptr<command::ICommand>()>& fnMake)
{
    std::shared_ptr<command::ICommand> pCommand;
    try
    {
        // Only the making of the command is guarded. An exception thrown while the command
        // executes is not turned into a result here and leaves this function.
        pCommand = fnMake();
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
    }
    VEXO_DAVA_RETURN_IF_FAILED(oTransaction.Execute(pCommand));
    return ERR_NOERROR;
}

// Builds the connection name from the same four strings that the command stores, so name and
// endpoints agree. The graph pointer and strings are captured by reference, which is sound because
// ExecuteMade calls the lambda before it returns.
tResult ExecuteConnection(command::IModelTransaction& oTransaction,
                          const std::shared_ptr<IModel>& pGraph,
                          const std::string& strSourceComponent,
                          const std::string& strSourceConnector,
                          const std::string& strDestinationComponent,
                          const std::string& strDestinationConnector)
{
    return ExecuteMade(oTransaction,
                       [&]()
                       {
                           return std::make_shared<ant::cCreateConnectionCommand>(
                               pGraph,
                               ant::cCreateConnectionCommand::MakeConnectionName(
                                   strSourceComponent, strSourceConnector, strDestinationComponent,
                                   strDestinationConnector),
                               strSourceComponent, strSourceConnector, strDestinationComponent,
                               strDestinationConnector);
                       });
}

} // namespace

// The graph is held weakly, so this command does not keep it alive and has to lock it before use.
// The scenarios are built from the parameters and not from the members, so the order in which the
// members are declared does not matter. They get the connector names now; the components are
// passed later, on evaluation.
cCreateAutoConnectionCommand::cCreateAutoConnectionCommand(
    const std::weak_ptr<IModel>& pGraph, const std::string& strSourceComponent,
    const std::string& strSourceConnector, const std::string& strDestinationComponent,
    const std::string& strDestinationConnector, tInt nX, tInt nY)
    : m_strSourceConnector(strSourceConnector), m_strSourceComponent(strSourceComponent),
      m_strDestinationConnector(strDestinationConnector),
      m_strDestinationComponent(strDestinationComponent), m_pGraph(pGraph), m_nX(nX), m_nY(nY),
      m_vecScenarios(MakeAutoConnectionScenarios(strSourceConnector, strDestinationConnector))
{
}

// Defaulted here, where the scenario interface is a complete type, as destroying the owned
// scenarios requires.
cCreateAutoConnectionCommand::~cCreateAutoConnectionCommand() = default;

// The flag is computed when the repository is handed in, not when it is queried. A later change of
// the setting is therefore not seen until this is called again. A null repository is accepted and
// turns auto-add off.
tVoid cCreateAutoConnectionCommand::SetSettingsRepository(
    std::shared_ptr<cesettings::cCesettingsModelRepository>& pRepository)
{
    m_pSettingsRepository = pRepository;
    EvaluateSettings();
}

tVoid cCreateAutoConnectionCommand::EvaluateSettings()
{
    // Cleared first, so that a missing repository, a root model of another type or absent editor
    // settings all leave auto-add off instead of keeping an earlier value.
    m_bAutoAdd = false;
    if (!m_pSettingsRepository)
    {
        return;
    }
    const auto pSettings =
        std::dynamic_pointer_cast<cesettings::ISettingsModel>(m_pSettingsRepository->GetModel());
    const auto pEditor = pSettings ? pSettings->GetGraphEditorSettings() : nullptr;
    if (pEditor)
    {
        m_bAutoAdd = pEditor->GetAutoAddComponents();
    }
}

tBool cCreateAutoConnectionCommand::GetAutoAdd() const
{
    return m_bAutoAdd;
}

tResult
cCreateAutoConnectionCommand::CreateCommandsAndExecute(command::IModelTransaction& oTransaction)
{
    // Recorded ahead of the sub-commands; the preparation step on the way
    // hands in the settings and so sets the auto-add flag.
    command::cMultiModelCommand::CreateCommandsAndExecute(oTransaction);
    const std::shared_ptr<IModel> pGraph = m_pGraph.lock();
    // Connect needs the concrete graph type, because it calls TraversAllComponents,
    // GetSampleStreams and GetBindingProxys on it. The filter graph is tried first.
    if (const auto pFilterGraph = std::dynamic_pointer_cast<IGraphModel>(pGraph))
    {
        return Connect(oTransaction, pFilterGraph);
    }
    if (const auto pStreamingGraph = std::dynamic_pointer_cast<IStreamingGraphModel>(pGraph))
    {
        return Connect(oTransaction, pStreamingGraph);
    }
    // Reached when the graph has expired or is of neither type; no connection is made and the call
    // still reports success.
    return ERR_NOERROR;
}

// Decides between a direct connection and an inserted element. The type stays PT_NONE, meaning a
// direct connection, when auto-add is off, when either component is not found or when no scenario
// matches. The position is used only if an element is really inserted.
template <typename TGraph>
tResult cCreateAutoConnectionCommand::Connect(command::IModelTransaction& oTransaction,
                                              const std::shared_ptr<TGraph>& pGraph) const
{
    ePinType eType = PT_NONE;
    tCoordinates sAt{0, 0};
    if (m_bAutoAdd)
    {
        const IModel* pSource = GetComponent(pGraph, m_strSourceComponent);
        const IModel* pDestination = GetComponent(pGraph, m_strDestinationComponent);
        if (pSource && pDestination)
        {
            eType = ConnectionIsValidForAutoInsert(dynamic_cast<const IModel*>(pGraph.get()), pSource,
                                                   pDestination);
            sAt = {m_nX, m_nY};
        }
    }
    VEXO_DAVA_RETURN_IF_FAILED(AddComponentsAndConnectionsFromPinType(oTransaction, sAt, pGraph, eType));
    return ERR_NOERROR;
}

// Has nothing to do itself, since the graph is changed by the sub-commands started from
// CreateCommandsAndExecute.
tResult cCreateAutoConnectionCommand::Redo()
{
    return ERR_NOERROR;
}

std::string cCreateAutoConnectionCommand::GetName()
{
    return "AutoCreateConnection";
}

std::string cCreateAutoConnectionCommand::GetDescription()
{
    return GetName();
}

// Asks the scenarios in list order and takes the first answer other than PT_NONE. A scenario
// answers PT_NONE both when the two elements are not its pair and when their connectors do not
// match, so the search simply goes on in either case.
ePinType cCreateAutoConnectionCommand::ConnectionIsValidForAutoInsert(
    const IModel* pGraph, const IModel* pSource, const IModel* pDestination) const
{
    for (const std::unique_ptr<IAutoConnectionScenario>& pScenario : m_vecScenarios)
    {
        if (!pScenario->IsSupported(pGraph))
        {
            continue;
        }
        const ePinType eType = pScenario->Evaluate(pSource, pDestination);
        if (eType != PT_NONE)
        {
            return eType;
        }
    }
    return PT_NONE;
}

// Derives the name of the inserted element from the connection's ends. Source "A" with connector
// "out" gives "A.out"; without a source connector, destination connector "in" gives "A.in"; with
// neither, source "A" and destination "B" give "A.B". InsertOrReuse searches by this name, so a
// change here also changes which elements are found again.
std::string cCreateAutoConnectionCommand::GetComponentName() const
{
    std::string strName = m_strSourceComponent + ".";
    if (!m_strSourceConnector.empty())
    {
        return strName + m_strSourceConnector;
    }
    if (!m_strDestinationConnector.empty())
    {
        return strName + m_strDestinationConnector;
    }
    return strName + m_strDestinationComponent;
}

// Considers only connectable elements, so another kind of element with the same name is passed
// over. The callback never asks for a stop, so a later match replaces an earlier one. The result
// is null if nothing matches; it is a plain pointer without ownership, to be used only while the
// graph holds the element.
template <typename TGraph>
IModel* cCreateAutoConnectionCommand::GetComponent(const std::shared_ptr<TGraph>& pGraph,
                                                   const std::string& strName)
{
    IModel* pFound = nullptr;
    TGraph::TraversAllComponents(pGraph,
                                 [&](IModel* pModel) -> tResult
                                 {
                                     if (dynamic_cast<IConnectableModel*>(pModel) != nullptr &&
                                         pModel->GetObjectName() == strName)
                                     {
                                         pFound = pModel;
                                     }
                                     return ERR_NOERROR;
                                 });
    return pFound;
}

template <typename TGraph>
tResult cCreateAutoConnectionCommand::AddComponentsAndConnectionsFromPinType(
    command::IModelTransaction& oTransaction, const tCoordinates& sCoordinates,
    const std::shared_ptr<TGraph>& pGraph, ePinType eType) const
{
    const std::shared_ptr<IModel> pGraphModel = std::dynamic_pointer_cast<IModel>(pGraph);
    switch (eType)
    {
    case PT_PIN:
        // The list is passed as a getter because it is fetched twice: once for the lookup, and
        // again while the add command is being made, where ExecuteMade turns an exception into a
        // failed result.
        return InsertOrReuse<ISampleStreamModel>(oTransaction, sCoordinates, pGraphModel,
                                                 [pGraph]() { return pGraph->GetSampleStreams(); });
    case PT_BINDING:
        return InsertOrReuse<IBindingProxyModel>(oTransaction, sCoordinates, pGraphModel,
                                                 [pGraph]() { return pGraph->GetBindingProxys(); });
    case PT_NONE:
        VEXO_DAVA_RETURN_IF_FAILED(
            ExecuteConnection(oTransaction, pGraphModel, m_strSourceComponent, m_strSourceConnector,
                              m_strDestinationComponent, m_strDestinationConnector));
        return ERR_NOERROR;
    // The scenarios settle dynamic kinds before they answer, so this catches a kind for which no
    // element is defined, such as one returned by a newly added scenario.
    default:
        return tResult(ERR_INVALID_ARG, "No element to insert for this kind of connector", __LINE__,
                       __FILE__, __func__);
    }
}

// Runs up to three commands in turn: add the element, move it to the wanted position, register its
// class. The first failure ends the sequence and is returned.
template <typename TElement>
tResult cCreateAutoConnectionCommand::AddComponent(
    command::IModelTransaction& oTransaction, const tCoordinates& sCoordinates,
    const std::string& strName,
    const std::function<std::shared_ptr<model::ant::IEventObjectList<TElement>>()>& fnList)
{
    const std::string strClassId = tDefaultClass<TElement>::s_strClassId;
    std::shared_ptr<ant::cAddWithClassIdCommand<TElement>> pAdd;
    VEXO_DAVA_RETURN_IF_FAILED(
        ExecuteMade(oTransaction,
                    [&]()
                    {
                        // Kept in the outer variable as well, because the created element has to
                        // be read from this command after it has been executed.
                        pAdd = std::make_shared<ant::cAddWithClassIdCommand<TElement>>(
                            fnList(), strName, strClassId);
                        return pAdd;
                    }));
    const std::shared_ptr<TElement> pCreated = pAdd->GetCreatedModel().lock();
    const std::shared_ptr<ILayoutSetModel> pLayoutSet =
        pCreated ? pCreated->GetLayoutProperties() : nullptr;
    // An element that is gone or has no layout properties is not moved, but its class is still
    // registered below.
    if (pLayoutSet)
    {
        VEXO_DAVA_RETURN_IF_FAILED(ExecuteMade(oTransaction,
                                               [&]()
                                               {
                                                   return std::make_shared<ant::cMoveLayoutCommand>(
                                                       pLayoutSet, sCoordinates.nX,
                                                       sCoordinates.nY);
                                               }));
    }
    VEXO_DAVA_RETURN_IF_FAILED(ExecuteMade(
        oTransaction, [&]() { return std::make_shared<ant::cRegisterPlugin>(strClassId); }));
    return ERR_NOERROR;
}

// Takes a connection from A.out to B.in through an element named "A.out". If it is not there yet,
// it is added and the connections "A.out_A.out." and "A.out._B.in" are made. A later connection
// from A.out to C.in finds the element and adds only "A.out._C.in", so the source is not connected
// to it twice.
template <typename TElement>
tResult cCreateAutoConnectionCommand::InsertOrReuse(
    command::IModelTransaction& oTransaction, const tCoordinates& sCoordinates,
    const std::shared_ptr<IModel>& pGraph,
    const std::function<std::shared_ptr<model::ant::IEventObjectList<TElement>>()>& fnList) const
{
    const std::string strName = GetComponentName();
    const std::shared_ptr<model::ant::IEventObjectList<TElement>> pList = fnList();
    std::shared_ptr<TElement> pHeld;
    // Only the outcome of the search counts; the found element itself is not used, since
    // connections refer to elements by name. A missing list counts as not found.
    if (!pList || !model::ant::cModelUtil::Find(*pList, pHeld, strName))
    {
        // Adding comes first, so that a failure here returns before any connection refers to an
        // element that does not exist.
        VEXO_DAVA_RETURN_IF_FAILED(AddComponent<TElement>(oTransaction, sCoordinates, strName, fnList));
        VEXO_DAVA_RETURN_IF_FAILED(ExecuteConnection(oTransaction, pGraph, m_strSourceComponent,
                                                     m_strSourceConnector, strName, ""));
    }
    VEXO_DAVA_RETURN_IF_FAILED(ExecuteConnection(oTransaction, pGraph, strName, "",
                                                 m_strDestinationComponent,
                                                 m_strDestinationConnector));
    return ERR_NOERROR;
}

} // namespace hollow
} // namespace ce
} // namespace model
} // namespace vexo
