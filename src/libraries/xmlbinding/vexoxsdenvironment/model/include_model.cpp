/*
 * Describes an include entry through the shared URL property table and leaves the element handling
 * to cUrlNamedModel, adding just the type names for this kind of entry.
 */
#include <vexoxmlbinding/vexoxsdenvironment/model/include_model.h>

namespace vexo
{
namespace model
{
namespace environment
{

const ant::cIndexedProperties<IIncludeModel>& IIncludeModel::GetPropertyTable()
{
    return ant::UrlProperties<IIncludeModel>();
}

std::string IIncludeModel::GetMetaTypeStatic()
{
    return "include";
}

cIncludeModel::cIncludeModel(tVoid* pElement, IModel* pParent,
                             const std::weak_ptr<IModelRepository>& pRepository)
    : cUrlNamedModel(pElement, pParent, pRepository, "Include", __FILE__)
{
}

} // namespace environment
} // namespace model
} // namespace vexo
