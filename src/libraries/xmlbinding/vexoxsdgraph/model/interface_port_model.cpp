#include <vexoxmlbinding/vexoxsdgraph/model/interface_port_model.h>


namespace vexo
{
namespace model
{

namespace
{

namespace xsdgraph = vexo::xsd::graph;

typedef xsdgraph::Interface_port tElement;

} // namespace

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
    : cBoundElementModel(pElement, pParent, pRepository, "InterfacePort", __FILE__)
{

}

std::string cInterfacePortModel::GetName() const
{
    return ReadText(&tElement::getName);
}

tVoid cInterfacePortModel::SetName(const std::string& strName)
{
    Write(&tElement::setName, strName);
}

} // namespace model
} // namespace vexo
