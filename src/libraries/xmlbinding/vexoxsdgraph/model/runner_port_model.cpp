#include <vexoxmlbinding/vexoxsdgraph/model/runner_port_model.h>


namespace vexo
{
namespace model
{

namespace
{

namespace xsdgraph = vexo::xsd::graph;

typedef xsdgraph::Runner_port tElement;

} // namespace

const ant::cIndexedProperties<IRunnerPortModel>& IRunnerPortModel::GetPropertyTable()
{
    typedef IRunnerPortModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name")};
    return s_oProperties;
}

std::string IRunnerPortModel::GetMetaTypeStatic()
{
    return "runner_port";
}

cRunnerPortModel::cRunnerPortModel(tVoid* pElement, IModel* pParent,
                 const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "RunnerPort", __FILE__)
{

}

std::string cRunnerPortModel::GetName() const
{
    return ReadText(&tElement::getName);
}

tVoid cRunnerPortModel::SetName(const std::string& strName)
{
    Write(&tElement::setName, strName);
}

} // namespace model
} // namespace vexo
