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

tFloat64 cRectangleModel::GetX() const
{
    return Element() != nullptr ? static_cast<tFloat64>(Element()->getX()) : 0.0;
}

tFloat64 cRectangleModel::GetY() const
{
    return Element() != nullptr ? static_cast<tFloat64>(Element()->getY()) : 0.0;
}

tVoid cRectangleModel::SetX(const tFloat64& f64X)
{
    if (Element() != nullptr)
    {
        Element()->setX(f64X);
        Dirty();
    }
}

tVoid cRectangleModel::SetY(const tFloat64& f64Y)
{
    if (Element() != nullptr)
    {
        Element()->setY(f64Y);
        Dirty();
    }
}

} // namespace model
} // namespace vexo
