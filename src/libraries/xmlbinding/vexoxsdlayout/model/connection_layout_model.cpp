#include <vexoxmlbinding/vexoxsdlayout/model/connection_layout_model.h>

namespace vexo
{
namespace model
{

const ant::cIndexedProperties<IConnectionLayoutModel>& IConnectionLayoutModel::GetPropertyTable()
{
    return ant::NoIndexedProperties<IConnectionLayoutModel>();
}

std::string IConnectionLayoutModel::GetMetaTypeStatic()
{
    return "connection_layout";
}

cConnectionLayoutModel::cConnectionLayoutModel(tVoid* pElement, IModel* pParent,
                         const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "ConnectionLayout", __FILE__)
{
}

std::string cConnectionLayoutModel::GetName() const
{
    return ReadText(&vexo::xsd::layout::Connection_layout::getName);
}

tVoid cConnectionLayoutModel::SetName(const std::string& strName)
{
    Write(&vexo::xsd::layout::Connection_layout::setName, strName);
}

} // namespace model
} // namespace vexo
