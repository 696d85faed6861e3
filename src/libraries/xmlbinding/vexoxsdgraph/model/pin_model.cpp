#include <vexoxmlbinding/vexoxsdgraph/model/pin_model.h>

namespace vexo
{
namespace model
{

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
    : cNamedElementModel(pElement, pParent, pRepository, "Pin", __FILE__)
{
}

} // namespace model
} // namespace vexo
