// Graph, subgraph and port models in memory, standing in for the graph file
// models in the tests and benchmarks of the model watchers: a graph holds
// the lists "subgraphs", "streaming_in_ports" and "streaming_out_ports"; a
// subgraph element refers to a graph through its reference
// "referencedGraph"; a port is named and may announce changes.
//
//   auto pRoot = std::make_shared<cTestGraphModel>("root", pRepository);
//   auto pPort = pRoot->AddPort(pRoot->GetStreamingInPorts(), "in");
//   pRepository->RegisterModel(pPort);
#ifndef VEXOMODEL_TESTING_GRAPH_TEST_MODELS_H
#define VEXOMODEL_TESTING_GRAPH_TEST_MODELS_H

#include <vexomodel.h>

#include <functional>
#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace test
{

class ITestPortModel : public virtual IModel
{
public:
    virtual std::string GetName() = 0;

protected:
    ~ITestPortModel() = default;
};

class ITestSubgraphModel;

class ITestGraphModel : public virtual IModel
{
public:
    typedef ant::IEventObjectList<ITestPortModel> tPortList;
    typedef ant::IEventObjectList<ITestSubgraphModel> tSubgraphList;

    virtual std::string GetName() = 0;
    virtual std::shared_ptr<tSubgraphList> GetSubgraphs() = 0;
    virtual std::shared_ptr<tPortList> GetStreamingInPorts() = 0;
    virtual std::shared_ptr<tPortList> GetStreamingOutPorts() = 0;
    /// Every graph that the subgraphs refer to, at any depth (a graph on the
    /// current path is not entered again).
    virtual tResult FindAllSubGraphs(const std::function<tResult(const std::shared_ptr<ITestGraphModel>&)>& fnCallback) = 0;

protected:
    ~ITestGraphModel() = default;
};

class ITestSubgraphModel : public virtual IModel
{
public:
    virtual std::string GetName() = 0;
    virtual std::shared_ptr<ITestGraphModel> GetReferencedGraph() const = 0;
    virtual tVoid SetReferencedGraph(const std::shared_ptr<ITestGraphModel>& pGraph) = 0;

protected:
    ~ITestSubgraphModel() = default;
};

class cTestPortModel : public ant::cBaseModel, public virtual ITestPortModel
{
public:
    cTestPortModel(const std::string& strName, IModel* pParent);

    std::string GetObjectName() override;
    tVoid* GetData() override;
    tVoid SetData(tVoid* pData) override;
    std::string GetMetaType() const override;
    std::string GetName() override;

private:
    std::string m_strName;
};

/// A port that is an event source: EmitChanges also fires EVENT_ObjectChanged.
class cTestSignallingPortModel final : public cTestPortModel, public ant::cUpdateableObject
{
public:
    cTestSignallingPortModel(const std::string& strName, IModel* pParent);
    /// Announces a change once more while it dies when asked to.
    ~cTestSignallingPortModel() override;

    tVoid EmitChanges() override;

    tBool m_bSignalWhenDying = false;
};

class cTestGraphModel final : public ant::cBaseModel, public virtual ITestGraphModel
{
public:
    cTestGraphModel(const std::string& strName, const std::weak_ptr<IModelRepository>& pRepository,
                    IModel* pParent = nullptr);
    /// Ports and subgraph elements that others still hold lose their parent
    /// (the list); the others die here and unregister.
    ~cTestGraphModel() override;

    std::string GetObjectName() override;
    tVoid* GetData() override;
    tVoid SetData(tVoid* pData) override;
    /// "graph".
    std::string GetMetaType() const override;
    std::string GetName() override;
    std::shared_ptr<tSubgraphList> GetSubgraphs() override;
    std::shared_ptr<tPortList> GetStreamingInPorts() override;
    std::shared_ptr<tPortList> GetStreamingOutPorts() override;
    tResult FindAllSubGraphs(const std::function<tResult(const std::shared_ptr<ITestGraphModel>&)>& fnCallback) override;

    /// A new port in @p pList (one of this graph's), its parent the list;
    /// a signalling one when asked. Nothing is registered.
    std::shared_ptr<cTestPortModel> AddPort(const std::shared_ptr<tPortList>& pList, const std::string& strName,
                                            tBool bSignalling = false);
    /// A new subgraph element referring to @p pGraph (may be empty).
    /// Nothing is registered.
    std::shared_ptr<ITestSubgraphModel> AddSubgraph(const std::string& strName,
                                                    const std::shared_ptr<ITestGraphModel>& pGraph);

private:
    std::string m_strName;
    std::shared_ptr<ant::cModelPropertyList<ITestSubgraphModel>> m_pSubgraphs;
    std::shared_ptr<ant::cModelPropertyList<ITestPortModel>> m_pInPorts;
    std::shared_ptr<ant::cModelPropertyList<ITestPortModel>> m_pOutPorts;
};

class cTestSubgraphModel final : public ant::cBaseModel, public virtual ITestSubgraphModel
{
public:
    cTestSubgraphModel(const std::string& strName, IModel* pParent);

    std::string GetObjectName() override;
    tVoid* GetData() override;
    tVoid SetData(tVoid* pData) override;
    /// "subgraph".
    std::string GetMetaType() const override;
    std::string GetName() override;
    std::shared_ptr<ITestGraphModel> GetReferencedGraph() const override;
    /// The property's Set, then this model's Dirty.
    tVoid SetReferencedGraph(const std::shared_ptr<ITestGraphModel>& pGraph) override;

private:
    std::string m_strName;
    std::shared_ptr<ant::cRefModelProperty<ITestGraphModel>> m_pReferencedGraph;
};

} // namespace test
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_TESTING_GRAPH_TEST_MODELS_H
