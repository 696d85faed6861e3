#include <vexoxmlbinding/vexoxsdplugindescription/model/library_description_model.h>

namespace vexo
{
namespace model
{

const ant::cIndexedProperties<ILibraryDescriptionModel>&
ILibraryDescriptionModel::GetPropertyTable()
{
    return ant::UrlProperties<ILibraryDescriptionModel>();
}

std::string ILibraryDescriptionModel::GetMetaTypeStatic()
{
    return "library_description";
}

cLibraryDescriptionModel::cLibraryDescriptionModel(
    tVoid* pElement, IModel* pParent, const std::weak_ptr<IModelRepository>& pRepository)
    : cValidationReferenceModel(pElement, pParent, pRepository, "LibraryDescription", __FILE__)
{
    MakeValidationProtocol();
}

} // namespace model
} // namespace vexo
