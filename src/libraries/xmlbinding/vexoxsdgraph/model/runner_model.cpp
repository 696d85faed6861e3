#include <vexoxmlbinding/vexoxsdgraph/model/runner_model.h>


namespace vexo
{
namespace model
{

namespace
{

namespace xsdgraph = vexo::xsd::graph;

typedef xsdgraph::Runner tElement;

} // namespace

const ant::cIndexedProperties<IRunnerModel>& IRunnerModel::GetPropertyTable()
{
    typedef IRunnerModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name")};
    return s_oProperties;
}

std::string IRunnerModel::GetMetaTypeStatic()
{
    return "runner";
}

cRunnerModel::cRunnerModel(tVoid* pElement, IModel* pParent,
                 const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "Runner", __FILE__)
{

}

std::string cRunnerModel::GetName() const
{
    return ReadText(&tElement::getName);
}

tVoid cRunnerModel::SetName(const std::string& strName)
{
    Write(&tElement::setName, strName);
}

} // namespace model
} // namespace vexo
