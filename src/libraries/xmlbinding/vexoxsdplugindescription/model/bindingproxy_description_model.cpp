#include <vexoxmlbinding/vexoxsdplugindescription/model/bindingproxy_description_model.h>

namespace vexo
{
namespace model
{

std::string IBindingproxyDescriptionModel::GetMetaTypeStatic()
{
    return "bindingproxy_description";
}

cBindingproxyDescriptionModel::cBindingproxyDescriptionModel(
    tVoid* pElement, IModel* pParent, const std::weak_ptr<IModelRepository>& pRepository)
    : cComponentDescriptionModel(pElement, pParent, pRepository, "BindingproxyDescription",
                                 __FILE__)
{
}

} // namespace model
} // namespace vexo
