// cModelSessionObjectMapper: names the models of the active filter graph
// (with its subgraphs, to any depth) as a running session names its graph
// objects: the active streaming graph's name, the filter graph's name, then
// the names inside, joined by "/" ("default/main/F"). Streaming graphs are
// not mapped. The table holds the models weakly and is guarded, so lookups
// may run on another thread than the rebuild.
//
//   oMapper.SetGraph(pGraphRepository);
//   oMapper.SetSession(pSessionRepository);
//   oMapper.UpdateModelMap();
//   std::shared_ptr<IModel> pStream = oMapper.FindModelFromSessionObject("default/main/S");
#ifndef VEXOMODELREMOTECONNECT_MODELSESSIONOBJECTMAPPER_H
#define VEXOMODELREMOTECONNECT_MODELSESSIONOBJECTMAPPER_H

#include <vexoxmlbinding/vexoxsdgraph/model/graph_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/modelrepository_graph_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaming_graph_model.h>
#include <vexoxmlbinding/vexoxsdsession/model/modelrepository_session_model.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{
namespace remote
{

class cModelSessionObjectMapper
{
public:
    cModelSessionObjectMapper();

    tVoid SetGraph(const std::shared_ptr<cGraphModelRepository>& pGraphModel);
    tVoid SetSession(const std::shared_ptr<cSessionModelRepository>& pSessionModel);
    tVoid SetActiveStreamingGraph(const std::string& strStreamingGraphName);
    tVoid SetActiveGraph(const std::string& strGraphName);
    /// The session file's name when it gives one, else the one set ("default").
    std::string GetActiveStreamingGraph();
    std::string GetActiveGraph();

    /// Rebuilds the table; a graph the file lacks ends it (nothing thrown).
    tVoid UpdateModelMap();
    /**
     * Enters the graph @p strGraphName under @p strPrefix and its subgraphs
     * below; a subgraph that names a graph already on the current path is
     * skipped.
     * @throw tResult what GetGraphModel throws
     */
    tVoid BuildFilterGraph(const std::string& strGraphName, const std::string& strPrefix);
    tVoid BuildObject(const std::shared_ptr<IModel>& pModel, const std::string& strPrefix);
    /// Streaming graphs are not mapped.
    tVoid BuildFilterStreamingGraph();

    /**
     * Empty without a graph repository or graph file model.
     * @throw tResult ERR_UNEXPECTED "Can not find graph with the name '<name>' in .vexograph."
     */
    std::shared_ptr<IGraphModel> GetGraphModel(const std::string& strGraphName);
    /// @throw tResult ERR_UNEXPECTED "Can not find streaming graph with the name '<name>' in .vexograph."
    std::shared_ptr<IStreamingGraphModel> GetStreamingGraphModel();

    /// Empty for an unknown name or a model that has gone.
    std::shared_ptr<IModel> FindModelFromSessionObject(const std::string& strObject);
    /**
     * The first name, in name order, under which @p oModel itself is entered.
     * @throw tResult ERR_NOT_FOUND "Couldn't find session object from given model <path>"
     */
    std::string FindSessionObjectFromModel(IModel& oModel);

private:
    tVoid BuildFilterGraph(const std::string& strGraphName, const std::string& strPrefix,
                           std::vector<std::string>& vecPath);
    tVoid Enter(const std::string& strName, const std::shared_ptr<IModel>& pModel);

    std::shared_ptr<cGraphModelRepository> m_pGraphModelRepository;
    std::shared_ptr<cSessionModelRepository> m_pSessionModelRepository;
    std::string m_strActiveStreamingGraphName;
    std::string m_strActiveGraphName;
    std::map<std::string, std::weak_ptr<IModel>> m_mapSessionObjectToModel;
    std::mutex m_oTableMutex;
};

} // namespace remote
} // namespace model
} // namespace vexo

#endif // VEXOMODELREMOTECONNECT_MODELSESSIONOBJECTMAPPER_H
