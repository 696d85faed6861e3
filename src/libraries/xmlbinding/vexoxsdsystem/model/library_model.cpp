/*
 * Represents one library entry of a platform. Its property table and base class are the shared URL
 * ones, and this type supplies its own meta type name.
 */
#include <vexoxmlbinding/vexoxsdsystem/model/library_model.h>

namespace vexo
{
namespace model
{

const ant::cIndexedProperties<ILibraryModel>& ILibraryModel::GetPropertyTable()
{
    return ant::UrlProperties<ILibraryModel>();
}

std::string ILibraryModel::GetMetaTypeStatic()
{
    return "library";
}

cLibraryModel::cLibraryModel(tVoid* pElement, IModel* pParent,
                             const std::weak_ptr<IModelRepository>& pRepository)
    : cUrlModel(pElement, pParent, pRepository, "Library", __FILE__)
{
}

} // namespace model
} // namespace vexo
