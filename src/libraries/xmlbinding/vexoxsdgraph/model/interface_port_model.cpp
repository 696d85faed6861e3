#include <vexoxmlbinding/vexoxsdgraph/model/interface_port_model.h>

namespace vexo
{
namespace model
{

const ant::cIndexedProperties<IInterfacePortModel>& IInterfacePortModel::GetPropertyTable()
{
    typedef IInterfacePortModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name")};
    return s_oProperties;
}

std::string IInterfacePortModel::GetMetaTypeStatic()
{
    return "interface_port";
}

cInterfacePortModel::cInterfacePortModel(tVoid* pElement, IModel* pParent,
                 const std::weak_ptr<IModelRepository>& pRepository)
    : cNamedElementModel(pElement, pParent, pRepository, "InterfacePort", __FILE__)
{
}

} // namespace model
} // namespace vexo
