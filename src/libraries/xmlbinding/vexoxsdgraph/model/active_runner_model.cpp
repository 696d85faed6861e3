#include <vexoxmlbinding/vexoxsdgraph/model/active_runner_model.h>

namespace vexo
{
namespace model
{

const ant::cIndexedProperties<IActiveRunnerModel>& IActiveRunnerModel::GetPropertyTable()
{
    typedef IActiveRunnerModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name"),
        ant::TextProperty<tModel, &tModel::GetClassId, &tModel::SetClassId>("ClassId"),
        ant::BoolProperty<tModel, &tModel::GetDeactivated, &tModel::SetDeactivated>(
            "Deactivated")};
    return s_oProperties;
}

std::string IActiveRunnerModel::GetMetaTypeStatic()
{
    return "active_runner";
}

cActiveRunnerModel::cActiveRunnerModel(tVoid* pElement, IModel* pParent,
                 const std::weak_ptr<IModelRepository>& pRepository)
    : cDescribedElementModel("activerunner_description", eValidationLast, pElement, pParent,
                             pRepository, "ActiveRunner", __FILE__)
{
}

} // namespace model
} // namespace vexo
