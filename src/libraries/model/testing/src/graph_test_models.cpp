/*
 * An in-memory graph of ports and subgraphs for tests, with no data object behind its models. Each
 * graph owns three lists that have the graph as parent, and entries made by the Add methods have
 * their list as parent. A subgraph does not contain its graph but refers to it through a property.
 * Because parents are raw pointers, the graph's destructor has to settle every entry's parent
 * before the lists go away.
 */
#include <vexomodel_testing/graph_test_models.h>

namespace vexo
{
namespace model
{
namespace test
{

namespace
{

/// Unparents the entries that someone besides the list holds.
template <typename I>
tVoid DetachHeldEntries(ant::IEventObjectList<I>& oList)
{
    oList.ForEach(
        [](std::shared_ptr<I>& pEntry) -> tResult
        {
            // The list's entry and this walk's copy.
            if (pEntry.use_count() > 2)
            {
                // A count of 3 means one holder outside the list. That entry outlives the list, so
                // its raw parent pointer has to be cleared or it would dangle.
                pEntry->SetParent(nullptr);
            }
            return ERR_NOERROR;
        });
}

} // namespace

// The repository is left empty; a port is tied to the rest of the model only through its parent.
cTestPortModel::cTestPortModel(const std::string& strName, IModel* pParent)
    : ant::cBaseModel(pParent, std::weak_ptr<IModelRepository>()), m_strName(strName)
{
}

std::string cTestPortModel::GetObjectName()
{
    return m_strName;
}

tVoid* cTestPortModel::GetData()
{
    return nullptr;
}

tVoid cTestPortModel::SetData(tVoid* /*pData*/) {}

std::string cTestPortModel::GetMetaType() const
{
    return "port";
}

std::string cTestPortModel::GetName()
{
    return m_strName;
}

cTestSignallingPortModel::cTestSignallingPortModel(const std::string& strName, IModel* pParent)
    : cTestPortModel(strName, pParent)
{
}

// Lets a test provoke a change signal from an object that is already being destroyed. The
// qualified call runs only the cUpdateableObject part, not the override below, which would also
// run the cBaseModel part.
cTestSignallingPortModel::~cTestSignallingPortModel()
{
    if (m_bSignalWhenDying)
    {
        ant::cUpdateableObject::EmitChanges();
    }
}

// Runs both base versions, one after the other.
tVoid cTestSignallingPortModel::EmitChanges()
{
    ant::cBaseModel::EmitChanges();
    ant::cUpdateableObject::EmitChanges();
}

cTestGraphModel::cTestGraphModel(const std::string& strName, const std::weak_ptr<IModelRepository>& pRepository,
                                 IModel* pParent)
    : ant::cBaseModel(pParent, pRepository), m_strName(strName),
      m_pSubgraphs(std::make_shared<ant::cModelPropertyList<ITestSubgraphModel>>("subgraphs", this)),
      m_pInPorts(std::make_shared<ant::cModelPropertyList<ITestPortModel>>("streaming_in_ports", this)),
      m_pOutPorts(std::make_shared<ant::cModelPropertyList<ITestPortModel>>("streaming_out_ports", this))
{
}

// Detaching must precede Clear(), since a cleared list can no longer reach its entries. A port
// also held by a test is unparented and survives; one held by the list alone keeps its parent and
// dies in Clear().
cTestGraphModel::~cTestGraphModel()
{
    DetachHeldEntries(*m_pSubgraphs);
    DetachHeldEntries(*m_pInPorts);
    DetachHeldEntries(*m_pOutPorts);
    // The others die here, while their parent lists can still answer them.
    m_pSubgraphs->Clear();
    m_pInPorts->Clear();
    m_pOutPorts->Clear();
}

std::string cTestGraphModel::GetObjectName()
{
    return m_strName;
}

tVoid* cTestGraphModel::GetData()
{
    return nullptr;
}

tVoid cTestGraphModel::SetData(tVoid* /*pData*/) {}

std::string cTestGraphModel::GetMetaType() const
{
    return "graph";
}

std::string cTestGraphModel::GetName()
{
    return m_strName;
}

std::shared_ptr<ITestGraphModel::tSubgraphList> cTestGraphModel::GetSubgraphs()
{
    return m_pSubgraphs;
}

std::shared_ptr<ITestGraphModel::tPortList> cTestGraphModel::GetStreamingInPorts()
{
    return m_pInPorts;
}

std::shared_ptr<ITestGraphModel::tPortList> cTestGraphModel::GetStreamingOutPorts()
{
    return m_pOutPorts;
}

// Returns ERR_NOERROR whatever the callback answered, so a caller interested in single outcomes
// has to collect them inside the callback.
tResult cTestGraphModel::FindAllSubGraphs(
    const std::function<tResult(const std::shared_ptr<ITestGraphModel>&)>& fnCallback)
{
    ant::ForEachSubGraph(static_cast<ITestGraphModel&>(*this), fnCallback);
    return ERR_NOERROR;
}

// The parent is the list, not the graph, and is set at construction, so the port already has it
// when Add() runs. pList is dereferenced and must not be null.
std::shared_ptr<cTestPortModel> cTestGraphModel::AddPort(const std::shared_ptr<tPortList>& pList,
                                                         const std::string& strName, tBool bSignalling)
{
    std::shared_ptr<cTestPortModel> pPort;
    if (bSignalling)
    {
        pPort = std::make_shared<cTestSignallingPortModel>(strName, pList.get());
    }
    else
    {
        pPort = std::make_shared<cTestPortModel>(strName, pList.get());
    }
    pList->Add(pPort);
    return pPort;
}

std::shared_ptr<ITestSubgraphModel> cTestGraphModel::AddSubgraph(const std::string& strName,
                                                                 const std::shared_ptr<ITestGraphModel>& pGraph)
{
    auto pSubgraph = std::make_shared<cTestSubgraphModel>(strName, m_pSubgraphs.get());
    // Set before the subgraph joins the list, so anyone who meets it there already finds its
    // graph.
    pSubgraph->SetReferencedGraph(pGraph);
    m_pSubgraphs->Add(pSubgraph);
    return pSubgraph;
}

cTestSubgraphModel::cTestSubgraphModel(const std::string& strName, IModel* pParent)
    : ant::cBaseModel(pParent, std::weak_ptr<IModelRepository>()), m_strName(strName),
      m_pReferencedGraph(std::make_shared<ant::cRefModelProperty<ITestGraphModel>>("referencedGraph", this))
{
}

std::string cTestSubgraphModel::GetObjectName()
{
    return m_strName;
}

tVoid* cTestSubgraphModel::GetData()
{
    return nullptr;
}

tVoid cTestSubgraphModel::SetData(tVoid* /*pData*/) {}

std::string cTestSubgraphModel::GetMetaType() const
{
    return "subgraph";
}

std::string cTestSubgraphModel::GetName()
{
    return m_strName;
}

std::shared_ptr<ITestGraphModel> cTestSubgraphModel::GetReferencedGraph() const
{
    return m_pReferencedGraph->Get();
}

// Dirty() follows Set(), so whoever reacts to it reads the new graph.
tVoid cTestSubgraphModel::SetReferencedGraph(const std::shared_ptr<ITestGraphModel>& pGraph)
{
    m_pReferencedGraph->Set(pGraph);
    Dirty();
}

} // namespace test
} // namespace model
} // namespace vexo
