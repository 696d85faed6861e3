#include <vexocore/session.h>

#include <vexocore/add_connection.h>
#include <vexocore/graph_object_creation.h>
#include <vexocore/graph_related_macros.h>

#include <vexoxmlbinding/vexoxsdgraph/model/graph_file_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaming_graph_model.h>

#include <vexomodel.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace services
{
namespace ant
{

namespace
{

using dava::kiwi::detail::annotate_result;
using dava::kiwi::detail::current_exception_to_result;
using streaming::ant::cStreamingGraph;
using vexo_util::cString;

constexpr const tChar* g_strUnit = "src/plugins/vexo_core/session";
constexpr const tChar* g_strDefault = "default";

tResult add_location(const tResult& oResult, tInt32 nLine, const tChar* strFunction)
{
    return annotate_result(oResult, g_strUnit, nLine, strFunction, "");
}

/// The streaming graph model @p strName of the repository's graph file (the
/// last of that name), else empty.
std::shared_ptr<model::IStreamingGraphModel>
find_streaming_graph(const std::shared_ptr<model::cGraphModelRepository>& pRepository,
                     const cString& strName)
{
    const std::shared_ptr<model::IGraphFileModel> pFile =
        pRepository ? std::dynamic_pointer_cast<model::IGraphFileModel>(pRepository->GetModel())
                    : nullptr;
    std::shared_ptr<model::IStreamingGraphModel> pFound;
    if (pFile)
    {
        model::ant::cModelUtil::Find<model::IStreamingGraphModel>(*pFile->GetStreamingGraphs(),
                                                                   pFound, strName.GetPtr());
    }
    return pFound;
}

/// Streaming services keep their init priority; docks, streams and proxies get 0.
int init_priority(const model::IStreamingServiceModel& oElement)
{
    return oElement.GetInitPriority();
}

template <typename Model>
int init_priority(const Model&)
{
    return 0;
}

/// Every element of @p pList into @p oGraph, in list order; the first
/// failure stops it.
template <typename Model>
tResult add_elements(const std::shared_ptr<model::ant::IEventObjectList<Model>>& pList,
                     cStreamingGraph& oGraph)
{
    if (!pList)
    {
        return ERR_NOERROR;
    }
    return pList->ForEach(
        [&oGraph](std::shared_ptr<Model>& pElement) -> tResult
        { return add_object_with_properties_to_graph(*pElement, oGraph, init_priority(*pElement)); });
}

/// The objects of @p oModel into @p oGraph: sources, sinks, the four kinds of
/// dock objects, then the free sample streams and binding proxies.
tResult add_streaming_graph_objects(const model::IStreamingGraphModel& oModel,
                                    cStreamingGraph& oGraph)
{
    tResult oResult = add_elements(oModel.GetStreamingSources(), oGraph);
    if (oResult.IsOk())
    {
        oResult = add_elements(oModel.GetStreamingSinks(), oGraph);
    }
    if (oResult.IsOk())
    {
        oResult = add_elements(oModel.GetStreamingDockInPorts(), oGraph);
    }
    if (oResult.IsOk())
    {
        oResult = add_elements(oModel.GetStreamingDockOutPorts(), oGraph);
    }
    if (oResult.IsOk())
    {
        oResult = add_elements(oModel.GetStreamingDockInterfaceInPorts(), oGraph);
    }
    if (oResult.IsOk())
    {
        oResult = add_elements(oModel.GetStreamingDockInterfaceOutPorts(), oGraph);
    }
    if (oResult.IsOk())
    {
        oResult = add_elements(oModel.GetSampleStreams(), oGraph);
    }
    if (oResult.IsOk())
    {
        oResult = add_elements(oModel.GetBindingProxys(), oGraph);
    }
    return oResult;
}

} // namespace

tResult cSession::CreateStreamingGraph()
{
    const cString strActive = m_strActiveStreamingGraph;
    if (!m_oModelInit.m_pGraphRepository->IsValid() &&
        (strActive.IsEmpty() || strActive == g_strDefault))
    {
        dava::ant::object_ptr<cStreamingGraph> pGraph =
            dava::ant::make_object_ptr<cStreamingGraph>();
        pGraph->SetName(g_strDefault);
        SetStreamingGraph(pGraph);
        return ERR_NOERROR;
    }
    const cString strName = strActive.IsEmpty() ? cString(g_strDefault) : strActive;

    dava::ant::object_ptr<cStreamingGraph> pGraph = GetStreamingGraph();
    tResult oResult = BuildStreamingGraphAndObjects(strName, pGraph);
    if (oResult.IsFailed())
    {
        return add_location(oResult, __LINE__, "CreateStreamingGraph");
    }
    oResult = pGraph->SetState(streaming::ant::IStreamingGraph::State_Constructed);
    if (oResult.IsFailed())
    {
        return add_location(oResult, __LINE__, "CreateStreamingGraph");
    }
    oResult = BuildStreamingGraphConnections(strName, pGraph);
    if (oResult.IsFailed())
    {
        return add_location(oResult, __LINE__, "CreateStreamingGraph");
    }
    SetStreamingGraph(pGraph);
    return ERR_NOERROR;
}

tResult cSession::BuildStreamingGraphAndObjects(const cString& strName,
                                                dava::ant::object_ptr<cStreamingGraph>& pGraph)
{
    dava::ant::object_ptr<cStreamingGraph> pNew = dava::ant::make_object_ptr<cStreamingGraph>();
    pNew->SetName(strName.GetPtr());

    const std::shared_ptr<model::IStreamingGraphModel> pModel =
        find_streaming_graph(m_oModelInit.m_pGraphRepository, strName);
    if (!pModel)
    {
        if (strName == g_strDefault)
        {
            pGraph = pNew;
            return ERR_NOERROR;
        }
        const std::string strText = std::string("Can not find streaming graph with the name '") +
                                    strName.GetPtr() + "' in .vexograph.";
        return tResult(ERR_UNEXPECTED, strText.c_str(), __LINE__, g_strUnit,
                       "BuildStreamingGraphAndObjects");
    }

    tResult oResult;
    try
    {
        set_graph_related_macros(*pModel);
        oResult = add_streaming_graph_objects(*pModel, *pNew);
    }
    catch (...)
    {
        return current_exception_to_result(g_strUnit, __LINE__, "BuildStreamingGraphAndObjects");
    }
    if (oResult.IsFailed())
    {
        return add_location(oResult, __LINE__, "BuildStreamingGraphAndObjects");
    }
    pGraph = pNew;
    return ERR_NOERROR;
}

tResult cSession::BuildStreamingGraphConnections(const cString& strName,
                                                 dava::ant::object_ptr<cStreamingGraph>& pGraph)
{
    const std::shared_ptr<model::IStreamingGraphModel> pModel =
        find_streaming_graph(m_oModelInit.m_pGraphRepository, strName);
    if (!pModel || !pModel->GetConnections())
    {
        return ERR_NOERROR;
    }
    return pModel->GetConnections()->ForEach(
        [&pGraph](std::shared_ptr<model::IConnectionModel>& pConnection) -> tResult
        { return add_connection<cStreamingGraph>(pGraph, *pConnection); });
}

tResult cSession::ReleaseStreamingGraph()
{
    const dava::ant::object_ptr<cStreamingGraph> pGraph = GetStreamingGraph();
    if (pGraph)
    {
        pGraph->SetState(streaming::ant::IStreamingGraph::State_Constructed);
        SetStreamingGraph(nullptr);
    }
    return ERR_NOERROR;
}

} // namespace ant
} // namespace services
} // namespace vexo
