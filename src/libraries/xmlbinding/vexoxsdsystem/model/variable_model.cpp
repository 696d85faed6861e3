/*
 * Binds a variable element to a model whose name and value handling comes from cNameValueModel and
 * the shared NameValueProperties table; only the type names are given here.
 */
#include <vexoxmlbinding/vexoxsdsystem/model/variable_model.h>

namespace vexo
{
namespace model
{

const ant::cIndexedProperties<IVariableModel>& IVariableModel::GetPropertyTable()
{
    return ant::NameValueProperties<IVariableModel>();
}

std::string IVariableModel::GetMetaTypeStatic()
{
    return "variable";
}

cVariableModel::cVariableModel(tVoid* pElement, IModel* pParent,
                               const std::weak_ptr<IModelRepository>& pRepository)
    : cNameValueModel(pElement, pParent, pRepository, "Variable", __FILE__)
{
}

} // namespace model
} // namespace vexo
