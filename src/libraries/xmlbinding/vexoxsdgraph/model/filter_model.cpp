#include <vexoxmlbinding/vexoxsdgraph/model/filter_model.h>

#include "graph_component_model_impl.h"

namespace vexo
{
namespace model
{

const ant::cIndexedProperties<IFilterModel>& IFilterModel::GetPropertyTable()
{
    typedef IFilterModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name"),
        ant::TextProperty<tModel, &tModel::GetClassId, &tModel::SetClassId>("ClassId"),
        ant::Int32Property<tModel, &tModel::GetInitPriority, &tModel::SetInitPriority>(
            "InitPriority"),
        ant::BoolProperty<tModel, &tModel::GetDeactivated, &tModel::SetDeactivated>(
            "Deactivated", &ant::BoolDefault)};
    return s_oProperties;
}

std::string IFilterModel::GetMetaTypeStatic()
{
    return "filter";
}

namespace ant
{
template class cGraphComponentModel<IFilterModel, vexo::xsd::graph::Filter>;
} // namespace ant

cFilterModel::cFilterModel(tVoid* pElement, IModel* pParent,
                 const std::weak_ptr<IModelRepository>& pRepository)
    : cGraphComponentModel(pElement, pParent, pRepository, "Filter", __FILE__, "filter_description")
{
}

} // namespace model
} // namespace vexo
