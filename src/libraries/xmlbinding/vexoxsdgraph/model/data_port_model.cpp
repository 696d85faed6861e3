#include <vexoxmlbinding/vexoxsdgraph/model/data_port_model.h>

namespace vexo
{
namespace model
{

const ant::cIndexedProperties<IDataPortModel>& IDataPortModel::GetPropertyTable()
{
    typedef IDataPortModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name")};
    return s_oProperties;
}

std::string IDataPortModel::GetMetaTypeStatic()
{
    return "data_port";
}

cDataPortModel::cDataPortModel(tVoid* pElement, IModel* pParent,
                 const std::weak_ptr<IModelRepository>& pRepository)
    : cNamedElementModel(pElement, pParent, pRepository, "DataPort", __FILE__)
{
}

} // namespace model
} // namespace vexo
