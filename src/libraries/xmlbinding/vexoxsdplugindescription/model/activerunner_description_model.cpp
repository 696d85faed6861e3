#include <vexoxmlbinding/vexoxsdplugindescription/model/activerunner_description_model.h>

namespace vexo
{
namespace model
{

std::string IActiverunnerDescriptionModel::GetMetaTypeStatic()
{
    return "activerunner_description";
}

cActiverunnerDescriptionModel::cActiverunnerDescriptionModel(
    tVoid* pElement, IModel* pParent, const std::weak_ptr<IModelRepository>& pRepository)
    : cComponentDescriptionModel(pElement, pParent, pRepository, "ActiverunnerDescription",
                                 __FILE__)
{
}

} // namespace model
} // namespace vexo
