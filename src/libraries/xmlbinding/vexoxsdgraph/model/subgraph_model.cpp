#include <vexoxmlbinding/vexoxsdgraph/model/subgraph_model.h>

#include <vexoxmlbinding/vexoxsdgraph/model/classed_element_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/graph_model.h>

namespace vexo
{
namespace model
{

namespace
{

typedef vexo::xsd::graph::Subgraph tSubgraphElement;

} // namespace

const ant::cIndexedProperties<ISubgraphModel>& ISubgraphModel::GetPropertyTable()
{
    typedef ISubgraphModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name"),
        ant::TextProperty<tModel, &tModel::GetProject, &tModel::SetProject>("Project"),
        ant::TextProperty<tModel, &tModel::GetGraph, &tModel::SetGraph>("Graph"),
        ant::Int32Property<tModel, &tModel::GetInitPriority, &tModel::SetInitPriority>(
            "InitPriority"),
        ant::BoolProperty<tModel, &tModel::GetDeactivated, &tModel::SetDeactivated>(
            "Deactivated", &ant::BoolDefault)};
    return s_oProperties;
}

std::string ISubgraphModel::GetMetaTypeStatic()
{
    return "subgraph";
}

cSubgraphModel::cSubgraphModel(tVoid* pElement, IModel* pParent,
                               const std::weak_ptr<IModelRepository>& pRepository)
    : cDescribedElementModel("referencedGraph", eValidationLast, pElement, pParent, pRepository,
                             "Subgraph", __FILE__)
{
}

cSubgraphModel::~cSubgraphModel() = default;

std::shared_ptr<IGraphModel> cSubgraphModel::GetReferencedGraph() const
{
    return Description();
}

tVoid cSubgraphModel::SetReferencedGraph(const std::shared_ptr<IGraphModel>& pGraph)
{
    SetDescription(pGraph);
}

std::string cSubgraphModel::GetProject() const
{
    const tSubgraphElement* pElement = Element();
    return pElement != nullptr && pElement->getProject().present()
               ? std::string(pElement->getProject().get())
               : std::string();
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
    return ReadText(&tSubgraphElement::getGraph);
}

tVoid cSubgraphModel::SetGraph(const std::string& strGraph)
{
    Write(&tSubgraphElement::setGraph, strGraph);
}

tInt32 cSubgraphModel::GetInitPriority() const
{
    return Element() != nullptr ? tInt32(Element()->getInit_priority()) : 0;
}

tVoid cSubgraphModel::SetInitPriority(const tInt32& i32InitPriority)
{
    Write(&tSubgraphElement::setInit_priority, i32InitPriority);
}

tBool cSubgraphModel::GetDeactivated() const
{
    return ant::DeactivatedOf(Element());
}

tVoid cSubgraphModel::SetDeactivated(const tBool& bDeactivated)
{
    ant::SetDeactivatedOf(Element(), bDeactivated);
    Dirty();
}

} // namespace model
} // namespace vexo
