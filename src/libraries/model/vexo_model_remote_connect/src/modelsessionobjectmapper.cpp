#include <vexomodelremoteconnect/modelsessionobjectmapper.h>

#include <vexomodel/model_essentials/modelutil.h>
#include <vexomodel/model_templates/model_event_object_list_intf.h>
#include <vexoxmlbinding/vexoxsdgraph/model/graph_file_model.h>
#include <vexoxmlbinding/vexoxsdsession/model/session_model.h>

#include <algorithm>

namespace vexo
{
namespace model
{
namespace remote
{

cModelSessionObjectMapper::cModelSessionObjectMapper()
    : m_strActiveStreamingGraphName("default"), m_strActiveGraphName("default")
{
}

tVoid cModelSessionObjectMapper::SetGraph(const std::shared_ptr<cGraphModelRepository>& pGraphModel)
{
    m_pGraphModelRepository = pGraphModel;
}

tVoid cModelSessionObjectMapper::SetSession(
    const std::shared_ptr<cSessionModelRepository>& pSessionModel)
{
    m_pSessionModelRepository = pSessionModel;
}

tVoid cModelSessionObjectMapper::SetActiveStreamingGraph(const std::string& strStreamingGraphName)
{
    m_strActiveStreamingGraphName = strStreamingGraphName;
}

tVoid cModelSessionObjectMapper::SetActiveGraph(const std::string& strGraphName)
{
    m_strActiveGraphName = strGraphName;
}

namespace
{

std::shared_ptr<ISessionModel> SessionOf(const std::shared_ptr<cSessionModelRepository>& pRepository)
{
    return pRepository ? std::dynamic_pointer_cast<ISessionModel>(pRepository->GetModel()) : nullptr;
}

} // namespace

std::string cModelSessionObjectMapper::GetActiveStreamingGraph()
{
    const std::shared_ptr<ISessionModel> pSession = SessionOf(m_pSessionModelRepository);
    const std::string strName = pSession ? pSession->GetActiveStreamingGraph() : std::string();
    return strName.empty() ? m_strActiveStreamingGraphName : strName;
}

std::string cModelSessionObjectMapper::GetActiveGraph()
{
    const std::shared_ptr<ISessionModel> pSession = SessionOf(m_pSessionModelRepository);
    const std::string strName = pSession ? pSession->GetActiveFilterGraph() : std::string();
    return strName.empty() ? m_strActiveGraphName : strName;
}

tVoid cModelSessionObjectMapper::UpdateModelMap()
{
    {
        std::lock_guard<std::mutex> oLock(m_oTableMutex);
        m_mapSessionObjectToModel.clear();
    }
    try
    {
        const std::string strGraph = GetActiveGraph();
        BuildFilterGraph(strGraph, GetActiveStreamingGraph() + "/" + strGraph);
    }
    catch (const tResult&)
    {
        // a graph the file lacks: the table keeps what was entered
    }
}

tVoid cModelSessionObjectMapper::BuildFilterGraph(const std::string& strGraphName,
                                                  const std::string& strPrefix)
{
    std::vector<std::string> vecPath;
    BuildFilterGraph(strGraphName, strPrefix, vecPath);
}

tVoid cModelSessionObjectMapper::BuildFilterGraph(const std::string& strGraphName,
                                                  const std::string& strPrefix,
                                                  std::vector<std::string>& vecPath)
{
    // a subgraph that names a graph of its own path would recurse forever
    if (std::find(vecPath.begin(), vecPath.end(), strGraphName) != vecPath.end())
    {
        return;
    }
    const std::shared_ptr<IGraphModel> pGraph = GetGraphModel(strGraphName);
    if (!pGraph)
    {
        return;
    }
    BuildObject(pGraph, strPrefix);
    std::vector<std::shared_ptr<ISubgraphModel>> vecSubgraphs;
    pGraph->GetSubgraphs()->ForEach(
        [&](std::shared_ptr<ISubgraphModel>& pSubgraph)
        {
            vecSubgraphs.push_back(pSubgraph);
            return tResult(ERR_NOERROR);
        });
    vecPath.push_back(strGraphName);
    for (const std::shared_ptr<ISubgraphModel>& pSubgraph : vecSubgraphs)
    {
        BuildFilterGraph(pSubgraph->GetGraph(), strPrefix + "/" + pSubgraph->GetName(), vecPath);
    }
    vecPath.pop_back();
}

tVoid cModelSessionObjectMapper::Enter(const std::string& strName,
                                       const std::shared_ptr<IModel>& pModel)
{
    std::lock_guard<std::mutex> oLock(m_oTableMutex);
    m_mapSessionObjectToModel[strName] = pModel;
}

tVoid cModelSessionObjectMapper::BuildObject(const std::shared_ptr<IModel>& pModel,
                                             const std::string& strPrefix)
{
    if (!pModel)
    {
        return;
    }
    try
    {
        ant::cModelUtil::TraversModelTree(
            pModel,
            [&](std::shared_ptr<IModel>& pReached) -> tResult
            {
                if (dynamic_cast<ant::IModelEventObjectList*>(pReached.get()) != nullptr)
                {
                    std::vector<std::shared_ptr<IModel>> vecElements;
                    pReached->ForEachChild(
                        [&](std::shared_ptr<IModel>& pElement)
                        {
                            vecElements.push_back(pElement);
                            return tResult(ERR_NOERROR);
                        },
                        false);
                    for (const std::shared_ptr<IModel>& pElement : vecElements)
                    {
                        BuildObject(pElement, strPrefix + "/" + pElement->GetObjectName());
                    }
                }
                else
                {
                    Enter(strPrefix + "/" + pReached->GetObjectName(), pReached);
                }
                return ERR_NOERROR;
            },
            2);
    }
    catch (...)
    {
        // the walk of this model ends here
    }
}

tVoid cModelSessionObjectMapper::BuildFilterStreamingGraph()
{
}

namespace
{

std::shared_ptr<IGraphFileModel> FileOf(const std::shared_ptr<cGraphModelRepository>& pRepository)
{
    return pRepository ? std::dynamic_pointer_cast<IGraphFileModel>(pRepository->GetModel())
                       : nullptr;
}

} // namespace

std::shared_ptr<IGraphModel> cModelSessionObjectMapper::GetGraphModel(const std::string& strGraphName)
{
    const std::shared_ptr<IGraphFileModel> pFile = FileOf(m_pGraphModelRepository);
    if (!pFile)
    {
        return nullptr;
    }
    std::shared_ptr<IGraphModel> pGraph;
    if (!ant::cModelUtil::Find<IGraphModel>(*pFile->GetGraphs(), pGraph, strGraphName))
    {
        const std::string strText =
            "Can not find graph with the name '" + strGraphName + "' in .vexograph.";
        throw tResult(ERR_UNEXPECTED, strText.c_str(), __LINE__, __FILE__, "GetGraphModel");
    }
    return pGraph;
}

std::shared_ptr<IStreamingGraphModel> cModelSessionObjectMapper::GetStreamingGraphModel()
{
    const std::shared_ptr<IGraphFileModel> pFile = FileOf(m_pGraphModelRepository);
    if (!pFile)
    {
        return nullptr;
    }
    const std::string strName = GetActiveStreamingGraph();
    std::shared_ptr<IStreamingGraphModel> pGraph;
    if (!ant::cModelUtil::Find<IStreamingGraphModel>(*pFile->GetStreamingGraphs(), pGraph, strName))
    {
        const std::string strText =
            "Can not find streaming graph with the name '" + strName + "' in .vexograph.";
        throw tResult(ERR_UNEXPECTED, strText.c_str(), __LINE__, __FILE__,
                      "GetStreamingGraphModel");
    }
    return pGraph;
}

std::shared_ptr<IModel> cModelSessionObjectMapper::FindModelFromSessionObject(const std::string& strObject)
{
    std::lock_guard<std::mutex> oLock(m_oTableMutex);
    const auto it = m_mapSessionObjectToModel.find(strObject);
    return it != m_mapSessionObjectToModel.end() ? it->second.lock() : nullptr;
}

std::string cModelSessionObjectMapper::FindSessionObjectFromModel(IModel& oModel)
{
    {
        std::lock_guard<std::mutex> oLock(m_oTableMutex);
        for (const auto& oEntry : m_mapSessionObjectToModel)
        {
            const std::shared_ptr<IModel> pEntered = oEntry.second.lock();
            if (pEntered.get() == &oModel)
            {
                return oEntry.first;
            }
        }
    }
    const std::string strText = "Couldn't find session object from given model " +
                                ant::cModelUtil::GetObjectPath(oModel).ToString();
    throw tResult(ERR_NOT_FOUND, strText.c_str(), __LINE__, __FILE__, "FindSessionObjectFromModel");
}

} // namespace remote
} // namespace model
} // namespace vexo
