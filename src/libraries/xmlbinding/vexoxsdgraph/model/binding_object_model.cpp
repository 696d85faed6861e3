#include <vexoxmlbinding/vexoxsdgraph/model/binding_object_model.h>


namespace vexo
{
namespace model
{

namespace
{

namespace xsdgraph = vexo::xsd::graph;

typedef xsdgraph::Binding_object tElement;

} // namespace

const ant::cIndexedProperties<IBindingObjectModel>& IBindingObjectModel::GetPropertyTable()
{
    typedef IBindingObjectModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name")};
    return s_oProperties;
}

std::string IBindingObjectModel::GetMetaTypeStatic()
{
    return "binding_object";
}

cBindingObjectModel::cBindingObjectModel(tVoid* pElement, IModel* pParent,
                 const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "BindingObject", __FILE__)
{

}

std::string cBindingObjectModel::GetName() const
{
    return ReadText(&tElement::getName);
}

tVoid cBindingObjectModel::SetName(const std::string& strName)
{
    Write(&tElement::setName, strName);
}

} // namespace model
} // namespace vexo
