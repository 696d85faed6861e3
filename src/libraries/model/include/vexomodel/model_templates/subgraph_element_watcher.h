// cSubGraphElementWatcher<T>: a watcher list (cWatcherModelList) that also
// collects every element of type T of a root graph and of all graphs that
// the root graph's subgraphs refer to, at any depth (the streaming-graph
// dock's port lists). It rebuilds from scratch when the root graph is set,
// once per graph or subgraph model that the repository registers and twice
// per model of any kind that it unregisters (once through each watcher);
// between rebuilds, accepted models of type T that the repository
// registers are appended. A rebuild lists the elements of the graphs
// reached through subgraphs first, in walk order, the root graph's own
// last, each once; the filter plays no part in it.
//
//   auto pInPorts = std::make_shared<cSubGraphElementWatcher<IStreamingPortModel>>(
//       "streaming_in_ports", this, GetGraph(), pRepository, fnFilter,
//       [](const std::shared_ptr<IGraphModel>& pGraph, const cSubGraphElementWatcher<IStreamingPortModel>::tAdder& fnAdd)
//       { return pGraph->GetStreamingInPorts()->ForEach(fnAdd); });
//
// As a reference its referenced object is the root graph. It holds the
// root graph and the elements only weakly. The graph interface offers
// FindAllSubGraphs(callback) (see subgraph_walk.h); TGraph and TSubgraph
// are the graph file's IGraphModel and ISubgraphModel unless given.
//
// A rebuild walks every graph reached and adds each element through the
// list's index: unregistering n elements one by one costs about n^2, the
// rebuilds and their events that every unregistration asks for.
#ifndef VEXOMODEL_MODEL_TEMPLATES_SUBGRAPH_ELEMENT_WATCHER_H
#define VEXOMODEL_MODEL_TEMPLATES_SUBGRAPH_ELEMENT_WATCHER_H

#include <vexomodel/model_templates/model_watcher.h>
#include <vexomodel/model_templates/ref_model_property_intf.h>
#include <vexomodel/model_templates/watcher_model_list.h>

#include <functional>
#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IGraphModel;
class ISubgraphModel;

namespace ant
{

template <typename T, typename TGraph = IGraphModel, typename TSubgraph = ISubgraphModel>
class cSubGraphElementWatcher : public cWatcherModelList<T>, public virtual IRefModelProperty
{
public:
    typedef typename cWatcherModelList<T>::tFilter tFilter;
    typedef std::function<tResult(std::shared_ptr<T>&)> tAdder;
    /// Calls the adder with every element of type T of the graph given.
    typedef std::function<tResult(const std::shared_ptr<TGraph>&, const tAdder&)> tFill;

    /// Empty until SetRootGraph or the first rebuild.
    cSubGraphElementWatcher(const std::string& strName, cBaseModel* pParent, const std::weak_ptr<TGraph>& pRootGraph,
                            const std::shared_ptr<IModelRepository>& pRepository, const tFilter& fnFilter,
                            const tFill& fnFill)
        : cWatcherModelList<T>(strName, pParent, pRepository, fnFilter),
          m_oGraphWatcher([this](const std::shared_ptr<TGraph>&, tBool bChanged, tBool)
                          { OnGraphEvent(bChanged); },
                          pRepository, cModelPath()),
          m_oSubgraphWatcher([this](const std::shared_ptr<TSubgraph>&, tBool bChanged, tBool)
                             { OnGraphEvent(bChanged); },
                             pRepository, cModelPath()),
          m_pRootGraph(pRootGraph), m_fnFill(fnFill)
    {
    }

    ~cSubGraphElementWatcher() override = default;

    tVoid SetRootGraph(std::shared_ptr<TGraph> pRootGraph)
    {
        m_pRootGraph = pRootGraph;
        RecreatedList();
    }

    /// Empties the list and collects the elements of the root graph's
    /// subgraphs' graphs, then the root graph's own; stays empty without a
    /// live root graph. The fill function's results are ignored.
    tVoid RecreatedList()
    {
        this->Clear();
        const std::shared_ptr<TGraph> pRoot = m_pRootGraph.lock();
        if (!pRoot || !m_fnFill)
        {
            return;
        }
        const tAdder fnAdder = [this](std::shared_ptr<T>& pElement) -> tResult
        {
            this->AddModel(pElement);
            return ERR_NOERROR;
        };
        pRoot->FindAllSubGraphs(
            [&](const std::shared_ptr<TGraph>& pGraph) -> tResult
            {
                m_fnFill(pGraph, fnAdder);
                return ERR_NOERROR;
            });
        m_fnFill(pRoot, fnAdder);
    }

    /// The root graph, empty when unset or gone.
    std::shared_ptr<IModel> GetReferencedObject() override
    {
        return m_pRootGraph.lock();
    }

private:
    tVoid OnGraphEvent(tBool bChanged)
    {
        if (!bChanged)
        {
            RecreatedList();
        }
    }

    cModelWatcher<TGraph> m_oGraphWatcher;
    cModelWatcher<TSubgraph> m_oSubgraphWatcher;
    std::weak_ptr<TGraph> m_pRootGraph;
    tFill m_fnFill;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_TEMPLATES_SUBGRAPH_ELEMENT_WATCHER_H
