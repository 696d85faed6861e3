#include <vexoxmlbinding/vexoxsdlayout/model/rectangle_model.h>

namespace vexo
{
namespace model
{

namespace
{

typedef vexo::xsd::layout::Rectangle tRectangleElement;

} // namespace

const ant::cIndexedProperties<IRectangleModel>& IRectangleModel::GetPropertyTable()
{
    static const ant::cIndexedProperties<IRectangleModel> s_oProperties{
        ant::Float64Property<IRectangleModel, &IRectangleModel::GetX, &IRectangleModel::SetX>(
            "X", &ant::EmptyDefault),
        ant::Float64Property<IRectangleModel, &IRectangleModel::GetY, &IRectangleModel::SetY>(
            "Y", &ant::EmptyDefault),
        ant::Float64Property<IRectangleModel, &IRectangleModel::GetWidth,
                             &IRectangleModel::SetWidth>("Width", &ant::EmptyDefault),
        ant::Float64Property<IRectangleModel, &IRectangleModel::GetHeight,
                             &IRectangleModel::SetHeight>("Height", &ant::EmptyDefault),
        ant::TextProperty<IRectangleModel, &IRectangleModel::GetName, &IRectangleModel::SetName>(
            "Name")};
    return s_oProperties;
}

std::string IRectangleModel::GetMetaTypeStatic()
{
    return "rectangle";
}

cRectangleModel::cRectangleModel(tVoid* pElement, IModel* pParent,
                                 const std::weak_ptr<IModelRepository>& pRepository)
    : cValidationReferenceModel(pElement, pParent, pRepository, "Rectangle", __FILE__)
{
    MakeValidationProtocol();
}

tFloat64 cRectangleModel::GetX() const
{
    return ReadValue(&tRectangleElement::getX);
}

tVoid cRectangleModel::SetX(const tFloat64& f64X)
{
    WriteNumber(&tRectangleElement::setX, f64X);
}

tFloat64 cRectangleModel::GetY() const
{
    return ReadValue(&tRectangleElement::getY);
}

tVoid cRectangleModel::SetY(const tFloat64& f64Y)
{
    WriteNumber(&tRectangleElement::setY, f64Y);
}

tFloat64 cRectangleModel::GetWidth() const
{
    return ReadValue(&tRectangleElement::getWidth);
}

tVoid cRectangleModel::SetWidth(const tFloat64& f64Width)
{
    WriteNumber(&tRectangleElement::setWidth, f64Width);
}

tFloat64 cRectangleModel::GetHeight() const
{
    return ReadValue(&tRectangleElement::getHeight);
}

tVoid cRectangleModel::SetHeight(const tFloat64& f64Height)
{
    WriteNumber(&tRectangleElement::setHeight, f64Height);
}

std::string cRectangleModel::GetName() const
{
    return "Rectangle";
}

tVoid cRectangleModel::SetName(const std::string& /*strName*/)
{
    Dirty();
}

tVoid cRectangleModel::WriteNumber(tVoid (tRectangleElement::*fnSet)(const tFloat64&),
                                   const tFloat64& f64Value)
{
    if (Element() != nullptr)
    {
        (Element()->*fnSet)(f64Value);
        Dirty();
    }
}

} // namespace model
} // namespace vexo
