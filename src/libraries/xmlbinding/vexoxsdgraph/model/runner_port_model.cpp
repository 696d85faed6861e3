#include <vexoxmlbinding/vexoxsdgraph/model/runner_port_model.h>

namespace vexo
{
namespace model
{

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
    : cNamedElementModel(pElement, pParent, pRepository, "RunnerPort", __FILE__)
{
}

} // namespace model
} // namespace vexo
