#include <vexoxmlbinding/vexoxsdgraph/model/graph_model.h>

namespace vexo
{
namespace model
{

namespace
{
typedef vexo::xsd::graph::Graph tElement;
} // namespace

const ant::cIndexedProperties<IGraphModel>& IGraphModel::GetPropertyTable()
{
    typedef IGraphModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name")};
    return s_oProperties;
}

std::string IGraphModel::GetMetaTypeStatic()
{
    return "graph";
}

cGraphModel::cGraphModel(tVoid* pElement, IModel* pParent,
                         const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "Graph", __FILE__)
{
}

std::string cGraphModel::GetName() const
{
    return ReadText(&tElement::getName);
}

tVoid cGraphModel::SetName(const std::string& strName)
{
    Write(&tElement::setName, strName);
}

} // namespace model
} // namespace vexo
