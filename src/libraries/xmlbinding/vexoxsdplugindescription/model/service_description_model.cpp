#include <vexoxmlbinding/vexoxsdplugindescription/model/service_description_model.h>

namespace vexo
{
namespace model
{

std::string IServiceDescriptionModel::GetMetaTypeStatic()
{
    return "service_description";
}

cServiceDescriptionModel::cServiceDescriptionModel(
    tVoid* pElement, IModel* pParent, const std::weak_ptr<IModelRepository>& pRepository)
    : cComponentDescriptionModel(pElement, pParent, pRepository, "ServiceDescription", __FILE__)
{
}

} // namespace model
} // namespace vexo
