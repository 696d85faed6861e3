#include <vexoxmlbinding/vexoxsdgraph/model/runner_model.h>

namespace vexo
{
namespace model
{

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
    : cDescribedElementModel("runner_description", eValidationLast, pElement, pParent, pRepository, "Runner",
                             __FILE__)
{
}

} // namespace model
} // namespace vexo
