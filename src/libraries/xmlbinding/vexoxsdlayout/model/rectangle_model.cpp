#include <vexoxmlbinding/vexoxsdlayout/model/rectangle_model.h>

namespace vexo
{
namespace model
{

const ant::cIndexedProperties<IRectangleModel>& IRectangleModel::GetPropertyTable()
{
    return ant::NoIndexedProperties<IRectangleModel>();
}

std::string IRectangleModel::GetMetaTypeStatic()
{
    return "rectangle";
}

cRectangleModel::cRectangleModel(tVoid* pElement, IModel* pParent,
                         const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "Rectangle", __FILE__)
{
}

std::string cRectangleModel::GetName() const
{
    return "Rectangle";
}

tVoid cRectangleModel::SetName(const std::string& /*strName*/)
{
    Dirty();
}

} // namespace model
} // namespace vexo
