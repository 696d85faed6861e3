/*
 * Ties the generic graph component model to the filter element; lists, priority and rebinding come
 * from the template.
 */
#include <vexoxmlbinding/vexoxsdgraph/model/filter_model.h>

#include "graph_component_model_impl.h"

namespace vexo
{
namespace model
{

const ant::cIndexedProperties<IFilterModel>& IFilterModel::GetPropertyTable()
{
    return ant::ComponentProperties<IFilterModel>();
}

std::string IFilterModel::GetMetaTypeStatic()
{
    return "filter";
}

namespace ant
{
// The member bodies sit in the impl header included above, so this unit emits them for filters and
// others can link against them.
template class cGraphComponentModel<IFilterModel, vexo::xsd::graph::Filter>;
} // namespace ant

cFilterModel::cFilterModel(tVoid* pElement, IModel* pParent,
                 const std::weak_ptr<IModelRepository>& pRepository)
    : cGraphComponentModel(pElement, pParent, pRepository, "Filter", __FILE__, "filter_description")
{
}

} // namespace model
} // namespace vexo
