#include <vexoxmlbinding/vexoxsdgraph/model/subgraph_model.h>

#include <vexoxmlbinding/vexoxsdgraph/model/graph_model.h>


namespace vexo
{
namespace model
{

namespace
{

namespace xsdgraph = vexo::xsd::graph;

typedef xsdgraph::Subgraph tElement;

} // namespace

const ant::cIndexedProperties<ISubgraphModel>& ISubgraphModel::GetPropertyTable()
{
    typedef ISubgraphModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name"),
        ant::TextProperty<tModel, &tModel::GetGraph, &tModel::SetGraph>("Graph")};
    return s_oProperties;
}

std::string ISubgraphModel::GetMetaTypeStatic()
{
    return "subgraph";
}

class cSubgraphModel::cSubgraphModelPrivate
    : public vexo_util::d_ptr_impl<cSubgraphModel, cSubgraphModelPrivate>
{
public:
    std::shared_ptr<ant::cRefModelProperty<IGraphModel>> m_pGraph;
};

cSubgraphModel::cSubgraphModel(tVoid* pElement, IModel* pParent,
                 const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "Subgraph", __FILE__)
{
    _d = new cSubgraphModelPrivate();
    _d.Set_p(this);
    _d->m_pGraph = std::make_shared<ant::cRefModelProperty<IGraphModel>>("graph", this);
}

cSubgraphModel::~cSubgraphModel() = default;

std::shared_ptr<IGraphModel> cSubgraphModel::GetReferencedGraph() const
{
    return _d->m_pGraph->Get();
}

tVoid cSubgraphModel::SetReferencedGraph(const std::shared_ptr<IGraphModel>& pGraph)
{
    _d->m_pGraph->Set(pGraph);
    Dirty();
}

std::string cSubgraphModel::GetName() const
{
    return ReadText(&tElement::getName);
}

tVoid cSubgraphModel::SetName(const std::string& strName)
{
    Write(&tElement::setName, strName);
}

std::string cSubgraphModel::GetProject() const
{
    const tElement* pElement = Element();
    return pElement != nullptr && pElement->getProject().present() ? std::string(pElement->getProject().get()) : std::string();
}

tVoid cSubgraphModel::SetProject(const std::string& strProject)
{
    if (Element() != nullptr)
    {
        Element()->setProject(strProject);
    }
    Dirty();
}

std::string cSubgraphModel::GetGraph() const
{
    return ReadText(&tElement::getGraph);
}

tVoid cSubgraphModel::SetGraph(const std::string& strGraph)
{
    Write(&tElement::setGraph, strGraph);
}

tInt32 cSubgraphModel::GetInitPriority() const
{
    return Element() != nullptr ? tInt32(Element()->getInit_priority()) : 0;
}

tVoid cSubgraphModel::SetInitPriority(tInt32 i32InitPriority)
{
    if (Element() != nullptr)
    {
        Element()->setInit_priority(i32InitPriority);
    }
    Dirty();
}

tBool cSubgraphModel::GetDeactivated() const
{
    const tElement* pElement = Element();
    return pElement != nullptr && pElement->getDeactivated().present() ? tBool(pElement->getDeactivated().get()) : false;
}

} // namespace model
} // namespace vexo
