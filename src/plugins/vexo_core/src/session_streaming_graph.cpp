#include <vexocore/session.h>

#include <vexocore/add_connection.h>
#include <vexocore/graph_object_creation.h>
#include <vexocore/graph_related_macros.h>

#include "element_context.h"
#include "session_results.h"

#include <vexoxmlbinding/vexoxsdgraph/model/graph_file_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaming_graph_model.h>

#include <vexomodel.h>

#include <vexo_dava/object_ptr.h>

#include <functional>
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

using streaming::ant::cStreamingGraph;
using vexo_util::cString;

constexpr const tChar* g_strDefault = "default";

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

/// The streaming graph model @p oModel of its graph file.
detail::tGraphPlace place_of(model::IStreamingGraphModel& oModel)
{
    return detail::tGraphPlace{detail::file_of(oModel), "streaming graph", oModel.GetName()};
}

/// The URL of the loaded graph file; empty without one.
std::string url_of_graph_file(const std::shared_ptr<model::cGraphModelRepository>& pRepository)
{
    return pRepository && pRepository->IsValid() ? pRepository->GetUrl() : std::string();
}

/// Every element of @p pList, of the kind @p strKind, into @p oGraph, in
/// list order; the first failure stops it and names the element.
template <typename Model>
tResult add_elements(const std::shared_ptr<model::ant::IEventObjectList<Model>>& pList,
                     const tChar* strKind, const detail::tGraphPlace& sPlace,
                     cStreamingGraph& oGraph)
{
    if (!pList)
    {
        return ERR_NOERROR;
    }
    return pList->ForEach(
        [&](std::shared_ptr<Model>& pElement) -> tResult
        {
            return detail::in_context([&] { return sPlace.Of(strKind, pElement->GetName()); },
                                      [&]
                                      {
                                          return add_object_with_properties_to_graph(
                                              *pElement, oGraph, detail::init_priority(*pElement));
                                      },
                                      __LINE__, "BuildStreamingGraphAndObjects");
        });
}

/// The objects of @p oModel into @p oGraph: sources, sinks, the four kinds of
/// dock objects, then the free sample streams and binding proxies.
tResult add_streaming_graph_objects(model::IStreamingGraphModel& oModel, cStreamingGraph& oGraph)
{
    const detail::tGraphPlace sPlace = place_of(oModel);
    const auto fnAdd = [&](const auto& pList, const tChar* strKind)
    { return [&, pList, strKind] { return add_elements(pList, strKind, sPlace, oGraph); }; };
    const std::function<tResult()> aLists[] = {
        fnAdd(oModel.GetStreamingSources(), "streaming source"),
        fnAdd(oModel.GetStreamingSinks(), "streaming sink"),
        fnAdd(oModel.GetStreamingDockInPorts(), "streaming dock in port"),
        fnAdd(oModel.GetStreamingDockOutPorts(), "streaming dock out port"),
        fnAdd(oModel.GetStreamingDockInterfaceInPorts(), "streaming dock interface in port"),
        fnAdd(oModel.GetStreamingDockInterfaceOutPorts(), "streaming dock interface out port"),
        fnAdd(oModel.GetSampleStreams(), "sample stream"),
        fnAdd(oModel.GetBindingProxys(), "binding proxy"),
    };
    for (const std::function<tResult()>& fnList : aLists)
    {
        const tResult oResult = fnList();
        if (oResult.IsFailed())
        {
            return oResult;
        }
    }
    return ERR_NOERROR;
}

} // namespace

tResult cSession::CreateStreamingGraph()
{
    const std::unique_lock<cGraphWalkLock> oWalks(m_oGraphWalkMutex);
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
        return detail::add_session_location(oResult, __LINE__, "CreateStreamingGraph");
    }
    oResult = pGraph->SetState(streaming::ant::IStreamingGraph::State_Constructed);
    if (oResult.IsFailed())
    {
        return detail::add_session_location(oResult, __LINE__, "CreateStreamingGraph");
    }
    oResult = BuildStreamingGraphConnections(strName, pGraph);
    if (oResult.IsFailed())
    {
        return detail::add_session_location(oResult, __LINE__, "CreateStreamingGraph");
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
        const detail::tGraphPlace sPlace{url_of_graph_file(m_oModelInit.m_pGraphRepository),
                                         "streaming graph", strName.GetPtr()};
        return detail::with_context(
            session_failure(ERR_UNEXPECTED, strText, __LINE__, "BuildStreamingGraphAndObjects"),
            sPlace.Itself());
    }

    tResult oResult;
    try
    {
        set_graph_related_macros(*pModel);
        oResult = add_streaming_graph_objects(*pModel, *pNew);
    }
    catch (...)
    {
        return session_exception(__LINE__, "BuildStreamingGraphAndObjects");
    }
    if (oResult.IsFailed())
    {
        return detail::add_session_location(oResult, __LINE__, "BuildStreamingGraphAndObjects");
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
    const detail::tGraphPlace sPlace = place_of(*pModel);
    return pModel->GetConnections()->ForEach(
        [&pGraph, &sPlace](std::shared_ptr<model::IConnectionModel>& pConnection) -> tResult
        {
            return detail::in_context(
                [&] { return sPlace.Holding(describe_connection(*pConnection)); },
                [&] { return add_connection<cStreamingGraph>(pGraph, *pConnection); }, __LINE__,
                "BuildStreamingGraphConnections");
        });
}

tResult cSession::ReleaseStreamingGraph()
{
    // Held until the graph below is gone.
    const std::unique_lock<cGraphWalkLock> oWalks(m_oGraphWalkMutex);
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
