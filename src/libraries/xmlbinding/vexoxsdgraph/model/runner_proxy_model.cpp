#include <vexoxmlbinding/vexoxsdgraph/model/runner_proxy_model.h>

namespace vexo
{
namespace model
{

const ant::cIndexedProperties<IRunnerProxyModel>& IRunnerProxyModel::GetPropertyTable()
{
    typedef IRunnerProxyModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name"),
        ant::TextProperty<tModel, &tModel::GetClassId, &tModel::SetClassId>("ClassId")};
    return s_oProperties;
}

std::string IRunnerProxyModel::GetMetaTypeStatic()
{
    return "runner_proxy";
}

cRunnerProxyModel::cRunnerProxyModel(tVoid* pElement, IModel* pParent,
                 const std::weak_ptr<IModelRepository>& pRepository)
    : cClassedElementModel(pElement, pParent, pRepository, "RunnerProxy", __FILE__)
{
}

} // namespace model
} // namespace vexo
