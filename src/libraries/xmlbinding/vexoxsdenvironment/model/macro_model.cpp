/*
 * Describes a macro as a name and value pair through the shared property table and leaves the
 * element handling to cNameValueModel, adding just the type names.
 */
#include <vexoxmlbinding/vexoxsdenvironment/model/macro_model.h>

namespace vexo
{
namespace model
{
namespace environment
{

const ant::cIndexedProperties<IMacroModel>& IMacroModel::GetPropertyTable()
{
    return ant::NameValueProperties<IMacroModel>();
}

std::string IMacroModel::GetMetaTypeStatic()
{
    return "macro";
}

cMacroModel::cMacroModel(tVoid* pElement, IModel* pParent,
                         const std::weak_ptr<IModelRepository>& pRepository)
    : cNameValueModel(pElement, pParent, pRepository, "Macro", __FILE__)
{
}

} // namespace environment
} // namespace model
} // namespace vexo
