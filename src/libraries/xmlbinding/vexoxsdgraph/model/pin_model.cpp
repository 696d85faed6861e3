#include <vexoxmlbinding/vexoxsdgraph/model/pin_model.h>


namespace vexo
{
namespace model
{

namespace
{

namespace xsdgraph = vexo::xsd::graph;

typedef xsdgraph::Pin tElement;

} // namespace

const ant::cIndexedProperties<IPinModel>& IPinModel::GetPropertyTable()
{
    typedef IPinModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name")};
    return s_oProperties;
}

std::string IPinModel::GetMetaTypeStatic()
{
    return "pin";
}

cPinModel::cPinModel(tVoid* pElement, IModel* pParent,
                 const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "Pin", __FILE__)
{

}

std::string cPinModel::GetName() const
{
    return ReadText(&tElement::getName);
}

tVoid cPinModel::SetName(const std::string& strName)
{
    Write(&tElement::setName, strName);
}

} // namespace model
} // namespace vexo
