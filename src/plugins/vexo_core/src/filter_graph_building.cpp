#include <vexocore/filter_graph_building.h>

#include <vexocore/add_connection.h>
#include <vexocore/graph_object_creation.h>
#include <vexocore/graph_related_macros.h>
#include <vexocore/property_conversion.h>
#include <vexocore/this_object_macro_resolver.h>

#include <vexosystemsdk/macro_helpers.h>

#include <vexoxmlbinding/vexoxsdgraph/model/graph_file_model.h>

#include <vexomodel.h>

#include <vexostreaming3/filtergraphport.h>
#include <vexostreaming3/named_graph_object.h>
#include <vexostreaming3/samplestream_ports.h>
#include <vexostreaming3/binding_proxy_ports.h>

#include "element_context.h"
#include "session_unit.h"

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/string_util.h>
#include <vexo_util/std/log.h>

#include <algorithm>
#include <string>

namespace vexo
{
namespace services
{
namespace ant
{

namespace
{

using dava::kiwi::detail::current_exception_to_result;
using streaming::ant::INamedGraphObject;
using streaming::iron::cFilterGraph;
using vexo_util::cString;

using detail::add_context;
using detail::add_session_location;
using detail::g_strSessionUnit;
using detail::in_context;
using detail::init_priority;
using detail::tGraphPlace;
using detail::with_context;
constexpr const tChar* g_strDefault = "default";

tResult graph_not_found(const std::string& strName, tResult nCode, tInt32 nLine,
                        const tChar* strFunction)
{
    const std::string strText = "Can not find graph with the name '" + strName + "' in .vexograph.";
    return tResult(nCode, strText.c_str(), nLine, g_strSessionUnit, strFunction);
}

/// The graph model @p oModel of its graph file.
tGraphPlace place_of(model::IGraphModel& oModel)
{
    return tGraphPlace{detail::file_of(oModel), "graph", oModel.GetName()};
}

/// @p fnAdd for an element of the kind @p strKind of @p sPlace; its failure,
/// returned or thrown, with the element's context.
template <typename Add>
auto each_in_context(const tGraphPlace& sPlace, const tChar* strKind, Add fnAdd)
{
    return [&sPlace, strKind, fnAdd](auto& pElement) -> tResult
    {
        return in_context([&] { return sPlace.Of(strKind, pElement->GetName()); },
                          [&] { return fnAdd(pElement); }, __LINE__, "BuildFilterGraphAndObjects");
    };
}

/// The properties of @p oSet into the graph's own configuration, resolved
/// for the object @p strName inside @p strParent.
tResult copy_graph_properties(model::IPropertySetModel& oSet, cFilterGraph& oGraph,
                              const cString& strParent, const cString& strName)
{
    const tProperties oProperties = convert_properties(oSet);
    const cThisObjectMacroResolver oResolver(strParent, strName);
    return copy_and_resolve_properties(oProperties, static_cast<base::ant::IConfiguration&>(oGraph),
                                       oResolver);
}

/// @p pGraph as the graph object it is to its parent.
dava::ant::object_ptr<INamedGraphObject> as_named(const dava::ant::object_ptr<cFilterGraph>& pGraph)
{
    return dava::ant::object_ptr<INamedGraphObject>(pGraph);
}

cString full_name(const cFilterGraph& oGraph)
{
    return streaming::ant::get_named_graph_object_full_name(
        static_cast<const INamedGraphObject&>(oGraph));
}

/// A streaming port of the graph, made from the element's name and port
/// identifier.
template <typename Port>
tResult add_streaming_port(model::IStreamingPortModel& oElement, cFilterGraph& oGraph)
{
    const dava::ant::object_ptr<INamedGraphObject> pPort = dava::ant::make_object_ptr<Port>(
        oElement.GetName().c_str(), oElement.GetPortname().c_str());
    const tResult oResult = oGraph.AddNamedGraphObject(pPort, 0);
    if (oResult.IsFailed())
    {
        throw add_session_location(oResult, __LINE__, "BuildFilterGraphAndObjects");
    }
    return ERR_NOERROR;
}

} // namespace

cFilterGraphBuilder::cFilterGraphBuilder(
    const std::shared_ptr<model::ant::cBaseModelRepository>& pGraphRepository,
    tUInt8& ui8ConnectionCreationState)
    : m_pGraphRepository(pGraphRepository), m_ui8ConnectionCreationState(ui8ConnectionCreationState)
{
}

tResult cFilterGraphBuilder::CreateFilterGraph(const cString& strActiveFilterGraph,
                                               const tStreamingGraphPtr& pStreamingGraph,
                                               const tSetCurrentFilterGraph& fnSetCurrent)
{
    const cString strState = vexo_resolve_macros("$(VEXO_CONNECTION_CREATION_STATE)");
    if (!strState.IsEmpty())
    {
        tUInt32 ui32State = 0;
        vexo_util::cStringUtil::ToType(strState.GetPtr(), ui32State);
        m_ui8ConnectionCreationState = static_cast<tUInt8>(ui32State & 0xFFu);
    }
    if (!pStreamingGraph)
    {
        return tResult(ERR_POINTER, "No streaming graph to add the filter graph to", __LINE__,
                       g_strSessionUnit, "CreateFilterGraph");
    }

    cString strName = strActiveFilterGraph;
    const tBool bDefault = strName.IsEmpty() || strName == g_strDefault;
    if ((!m_pGraphRepository || !m_pGraphRepository->IsValid()) && bDefault)
    {
        const tFilterGraphPtr pGraph = dava::ant::make_object_ptr<cFilterGraph>();
        fnSetCurrent(pGraph);
        pGraph->SetName(g_strDefault);
        return pStreamingGraph->AddNamedGraphObject(as_named(pGraph), 0);
    }
    if (strName.IsEmpty())
    {
        vexo_util::log::add_entry(vexo_util::log::Info,
                                  "No current active graph set, using 'default'", __FILE__);
        strName = g_strDefault;
    }

    tFilterGraphPtr pGraph;
    const std::shared_ptr<model::IGraphModel> pModel = GetGraphModel(strName);
    const tGraphPlace sPlace{m_pGraphRepository ? m_pGraphRepository->GetUrl() : std::string(),
                             "graph", strName.GetPtr()};
    if (pModel)
    {
        pGraph = BuildFilterGraphAndObjects(strName, *pModel, pStreamingGraph.Get());
        const tResult oResult = BuildFilterGraphConnections(
            dava::ant::object_ptr<streaming::ant::IFilterGraph>(pGraph), *pModel);
        if (oResult.IsFailed())
        {
            return add_session_location(oResult, __LINE__, "CreateFilterGraph");
        }
    }
    else if (strName != g_strDefault)
    {
        throw with_context(
            graph_not_found(strName.GetPtr(), ERR_UNEXPECTED, __LINE__, "CreateFilterGraph"),
            sPlace.Itself());
    }
    else
    {
        pGraph = dava::ant::make_object_ptr<cFilterGraph>();
        pGraph->SetName(g_strDefault);
        pGraph->SetParent(static_cast<const INamedGraphObject*>(pStreamingGraph.Get()));
        vexo_util::log::add_entry(vexo_util::log::Warning,
                                  "Created empty graph, no default found in vexograph", __FILE__);
    }

    const tResult oResult = pStreamingGraph->AddNamedGraphObject(as_named(pGraph), 0);
    if (oResult.IsFailed())
    {
        return add_context(oResult, sPlace.Itself(), g_strSessionUnit, __LINE__,
                           "CreateFilterGraph");
    }
    fnSetCurrent(pGraph);
    return ERR_NOERROR;
}

std::shared_ptr<model::IGraphModel> cFilterGraphBuilder::GetGraphModel(const cString& strName) const
{
    const std::shared_ptr<model::IGraphFileModel> pFile =
        m_pGraphRepository
            ? std::dynamic_pointer_cast<model::IGraphFileModel>(m_pGraphRepository->GetModel())
            : nullptr;
    std::shared_ptr<model::IGraphModel> pFound;
    if (pFile && pFile->GetGraphs())
    {
        model::ant::cModelUtil::Find<model::IGraphModel>(*pFile->GetGraphs(), pFound,
                                                         strName.GetPtr());
    }
    return pFound;
}

template <typename List, typename Function>
tVoid cFilterGraphBuilder::BuildList(const List& pList, const Function& fnAdd)
{
    if (!pList)
    {
        return;
    }
    const tResult oResult = pList->ForEach(fnAdd);
    if (oResult.IsFailed())
    {
        throw add_session_location(oResult, __LINE__, "BuildFilterGraphAndObjects");
    }
}

cFilterGraphBuilder::tFilterGraphPtr
cFilterGraphBuilder::BuildFilterGraphAndObjects(const cString& strName, model::IGraphModel& oModel,
                                                const INamedGraphObject* pParent)
{
    const tFilterGraphPtr pGraph = dava::ant::make_object_ptr<cFilterGraph>();
    pGraph->SetName(strName.GetPtr());
    pGraph->SetConnectionCreationState(
        static_cast<cFilterGraph::tFilterState>(m_ui8ConnectionCreationState));
    pGraph->SetParent(pParent);

    const tGraphPlace sPlace = place_of(oModel);
    set_graph_related_macros(oModel);
    if (const std::shared_ptr<model::IPropertySetModel> pSet = oModel.GetBaseProperties())
    {
        const tResult oResult = copy_graph_properties(*pSet, *pGraph, full_name(*pGraph),
                                                      cString(oModel.GetName().c_str()));
        if (oResult.IsFailed())
        {
            throw add_context(oResult, sPlace.Itself(), g_strSessionUnit, __LINE__,
                              "BuildFilterGraphAndObjects");
        }
    }

    cFilterGraph& oGraph = *pGraph;
    m_vecBuilding.push_back(&oModel);
    try
    {
        // A subgraph names its own failures; those of its graph's elements
        // come with theirs.
        BuildList(oModel.GetSubgraphs(),
                  [this, &oGraph, &oModel](std::shared_ptr<model::ISubgraphModel>& pElement)
                  { return AddSubgraph(oGraph, oModel, *pElement); });
        const auto fnConfigured = [&oGraph](auto& pElement) -> tResult {
            return add_object_with_properties_to_graph(*pElement, oGraph, init_priority(*pElement));
        };
        BuildList(oModel.GetFilters(), each_in_context(sPlace, "filter", fnConfigured));
        BuildList(oModel.GetSampleStreams(),
                  each_in_context(sPlace, "sample stream", fnConfigured));
        BuildList(oModel.GetActiveRunners(),
                  each_in_context(sPlace, "active runner", fnConfigured));
        BuildList(oModel.GetBindingProxys(),
                  each_in_context(sPlace, "binding proxy", fnConfigured));

        const auto fnStreaming = [&oGraph](auto fnAdd)
        { return [&oGraph, fnAdd](auto& pElement) { return fnAdd(*pElement, oGraph); }; };
        BuildList(oModel.GetStreamingInPorts(),
                  each_in_context(
                      sPlace, "streaming in port",
                      fnStreaming(add_streaming_port<streaming::flash::cSampleStreamInPort>)));
        BuildList(oModel.GetStreamingOutPorts(),
                  each_in_context(
                      sPlace, "streaming out port",
                      fnStreaming(add_streaming_port<streaming::flash::cSampleStreamOutPort>)));
        BuildList(oModel.GetStreamingInterfaceInPorts(),
                  each_in_context(
                      sPlace, "streaming interface in port",
                      fnStreaming(add_streaming_port<streaming::catwo::cBindingProxyInPort>)));
        BuildList(
            oModel.GetStreamingInterfaceOutPorts(),
            each_in_context(sPlace, "streaming interface out port",
                            fnStreaming(add_streaming_port<streaming::ant::cBindingProxyOutPort>)));

        BuildList(oModel.GetInputDataPorts(),
                  each_in_context(
                      sPlace, "input data port",
                      [&oGraph](std::shared_ptr<model::IDataPortModel>& pElement)
                      {
                          return add_object_to_graph<model::IDataPortModel,
                                                     streaming::flash::cFilterGraphDataInPort>(
                              *pElement, oGraph);
                      }));
        BuildList(oModel.GetInputInterfacePorts(),
                  each_in_context(
                      sPlace, "input interface port",
                      [&oGraph](std::shared_ptr<model::IInterfacePortModel>& pElement)
                      {
                          return add_object_to_graph<model::IInterfacePortModel,
                                                     streaming::hollow::cFilterGraphClientPort>(
                              *pElement, oGraph);
                      }));
        BuildList(oModel.GetOutputDataPorts(),
                  each_in_context(
                      sPlace, "output data port",
                      [&oGraph](std::shared_ptr<model::IDataPortModel>& pElement)
                      {
                          return add_object_to_graph<model::IDataPortModel,
                                                     streaming::flash::cFilterGraphDataOutPort>(
                              *pElement, oGraph);
                      }));
        BuildList(
            oModel.GetOutputInterfacePorts(),
            each_in_context(sPlace, "output interface port",
                            [&oGraph](std::shared_ptr<model::IInterfacePortModel>& pElement)
                            {
                                return add_object_to_graph<model::IInterfacePortModel,
                                                           streaming::ant::cFilterGraphServerPort>(
                                    *pElement, oGraph);
                            }));
        BuildList(oModel.GetInputRunnerPorts(),
                  each_in_context(
                      sPlace, "input runner port",
                      [&oGraph](std::shared_ptr<model::IRunnerPortModel>& pElement)
                      {
                          return add_object_to_graph<model::IRunnerPortModel,
                                                     streaming::flash::cFilterGraphRunnerPort>(
                              *pElement, oGraph);
                      }));
    }
    catch (...)
    {
        m_vecBuilding.pop_back();
        throw;
    }
    m_vecBuilding.pop_back();
    return pGraph;
}

tResult cFilterGraphBuilder::AddSubgraph(cFilterGraph& oParentGraph,
                                         model::IGraphModel& oParentModel,
                                         model::ISubgraphModel& oSubgraph)
{
    if (oSubgraph.GetDeactivated())
    {
        return ERR_NOERROR;
    }
    const std::shared_ptr<model::IGraphModel> pReferenced = oSubgraph.GetReferencedGraph();
    const auto fnContext = [&oParentModel, &oSubgraph]
    { return place_of(oParentModel).Of("subgraph", oSubgraph.GetName()); };
    if (!pReferenced)
    {
        return with_context(
            graph_not_found(oSubgraph.GetGraph(), ERR_INVALID_ARG, __LINE__, "AddSubgraph"),
            fnContext());
    }
    if (std::find(m_vecBuilding.begin(), m_vecBuilding.end(), pReferenced.get()) !=
        m_vecBuilding.end())
    {
        const std::string strText = "Subgraph loop detected for Subgraph '" + oSubgraph.GetName() +
                                    "' in Graph '" + oParentModel.GetName() + "'.";
        return with_context(
            tResult(ERR_INVALID_ARG, strText.c_str(), __LINE__, g_strSessionUnit, "AddSubgraph"),
            fnContext());
    }

    const cString strName(oSubgraph.GetName().c_str());
    tFilterGraphPtr pNested;
    try
    {
        pNested = BuildFilterGraphAndObjects(strName, *pReferenced,
                                             static_cast<const INamedGraphObject*>(&oParentGraph));
        set_graph_related_macros(oParentModel);
    }
    catch (...)
    {
        return current_exception_to_result(g_strSessionUnit, __LINE__, "AddSubgraph");
    }

    return in_context(
        fnContext,
        [&]() -> tResult
        {
            if (const std::shared_ptr<model::IPropertySetModel> pSet =
                    oSubgraph.GetBaseProperties())
            {
                const tResult oResult =
                    copy_graph_properties(*pSet, *pNested, full_name(oParentGraph), strName);
                if (oResult.IsFailed())
                {
                    return oResult;
                }
            }
            const tResult oResult =
                oParentGraph.AddNamedGraphObject(as_named(pNested), oSubgraph.GetInitPriority());
            if (oResult.IsFailed())
            {
                return oResult;
            }
            create_property_links(oParentGraph, oSubgraph);
            return ERR_NOERROR;
        },
        __LINE__, "AddSubgraph");
}

tResult cFilterGraphBuilder::BuildFilterGraphConnections(
    const dava::ant::iobject_ptr<streaming::ant::IFilterGraph>& pGraph, model::IGraphModel& oModel)
{
    if (pGraph.Get() == nullptr)
    {
        return tResult(ERR_POINTER, "No filter graph to connect", __LINE__, g_strSessionUnit,
                       "BuildFilterGraphConnections");
    }
    const tGraphPlace sPlace = place_of(oModel);
    if (const auto pSubgraphs = oModel.GetSubgraphs())
    {
        const tResult oResult = pSubgraphs->ForEach(
            [this, &pGraph, &sPlace](std::shared_ptr<model::ISubgraphModel>& pSubgraph) -> tResult
            {
                if (pSubgraph->GetDeactivated())
                {
                    return ERR_NOERROR;
                }
                const auto fnContext = [&sPlace, &pSubgraph]
                { return sPlace.Of("subgraph", pSubgraph->GetName()); };
                dava::ant::object_ptr<streaming::ant::IFilterGraph> pNested;
                tResult oFound = pGraph->GetNamedGraphObject(pSubgraph->GetName().c_str(), pNested);
                if (oFound.IsOk() && !pNested)
                {
                    oFound = ERR_NO_INTERFACE;
                }
                if (oFound.IsFailed())
                {
                    return add_context(oFound, fnContext(), g_strSessionUnit, __LINE__,
                                       "BuildFilterGraphConnections");
                }
                const std::shared_ptr<model::IGraphModel> pReferenced =
                    pSubgraph->GetReferencedGraph();
                if (!pReferenced)
                {
                    return with_context(graph_not_found(pSubgraph->GetGraph(), ERR_INVALID_ARG,
                                                        __LINE__, "BuildFilterGraphConnections"),
                                        fnContext());
                }
                // The nested graph's connections name their own context.
                return BuildFilterGraphConnections(pNested, *pReferenced);
            });
        if (oResult.IsFailed())
        {
            return oResult;
        }
    }
    if (const auto pConnections = oModel.GetConnections())
    {
        return pConnections->ForEach(
            [&pGraph, &sPlace](std::shared_ptr<model::IConnectionModel>& pConnection) -> tResult
            {
                return in_context(
                    [&] { return sPlace.Holding(describe_connection(*pConnection)); },
                    [&]
                    { return add_connection<streaming::ant::IFilterGraph>(pGraph, *pConnection); },
                    __LINE__, "BuildFilterGraphConnections");
            });
    }
    return ERR_NOERROR;
}

tResult cFilterGraphBuilder::ReleaseFilterGraph(const tStreamingGraphPtr& pStreamingGraph,
                                                const tFilterGraphPtr& pFilterGraph,
                                                const tSetCurrentFilterGraph& fnSetCurrent)
{
    if (pStreamingGraph && pFilterGraph)
    {
        pStreamingGraph->RemoveNamedGraphObject(as_named(pFilterGraph));
    }
    if (pFilterGraph)
    {
        pFilterGraph->SetState(cFilterGraph::tFilterState::State_Shutdown);
        fnSetCurrent(tFilterGraphPtr());
    }
    return ERR_NOERROR;
}

} // namespace ant
} // namespace services
} // namespace vexo
