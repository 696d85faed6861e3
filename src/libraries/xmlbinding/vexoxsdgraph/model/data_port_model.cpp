#include <vexoxmlbinding/vexoxsdgraph/model/data_port_model.h>


namespace vexo
{
namespace model
{

namespace
{

namespace xsdgraph = vexo::xsd::graph;

typedef xsdgraph::Data_port tElement;

} // namespace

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
    : cBoundElementModel(pElement, pParent, pRepository, "DataPort", __FILE__)
{

}

std::string cDataPortModel::GetName() const
{
    return ReadText(&tElement::getName);
}

tVoid cDataPortModel::SetName(const std::string& strName)
{
    Write(&tElement::setName, strName);
}

} // namespace model
} // namespace vexo
