#include <vexoxmlbinding/vexoxsdlayout/model/connection_layout_model.h>

namespace vexo
{
namespace model
{

namespace
{

typedef vexo::xsd::layout::Connection_layout tConnectionLayoutElement;
typedef IConnectionLayoutModel I;

} // namespace

const ant::cIndexedProperties<IConnectionLayoutModel>& IConnectionLayoutModel::GetPropertyTable()
{
    static const ant::cIndexedProperties<IConnectionLayoutModel> s_oProperties{
        ant::TextProperty<I, &I::GetName, &I::SetName>("Name"),
        ant::BoolProperty<I, &I::GetCenterLineIsManual, &I::SetCenterLineIsManual>(
            "CenterLineIsManual", &ant::BoolDefault),
        ant::Int32Property<I, &I::GetCenterLineAbsX, &I::SetCenterLineAbsX>("CenterLineAbsX",
                                                                            &ant::EmptyDefault),
        ant::Int32Property<I, &I::GetCenterLineAbsY, &I::SetCenterLineAbsY>("CenterLineAbsY",
                                                                            &ant::EmptyDefault),
        ant::BoolProperty<I, &I::GetCenterLineStraight, &I::SetCenterLineStraight>(
            "CenterLineStraight"),
        ant::BoolProperty<I, &I::GetCenterLineHorzIsManual, &I::SetCenterLineHorzIsManual>(
            "CenterLineHorzIsManual", &ant::BoolDefault),
        ant::BoolProperty<I, &I::GetCenterLineVertIsManual, &I::SetCenterLineVertIsManual>(
            "CenterLineVertIsManual", &ant::BoolDefault)};
    return s_oProperties;
}

std::string IConnectionLayoutModel::GetMetaTypeStatic()
{
    return "connection_layout";
}

cConnectionLayoutModel::cConnectionLayoutModel(tVoid* pElement, IModel* pParent,
                                               const std::weak_ptr<IModelRepository>& pRepository)
    : cValidationReferenceModel(pElement, pParent, pRepository, "ConnectionLayout", __FILE__)
{
    MakeValidationProtocol();
}

std::string cConnectionLayoutModel::GetName() const
{
    return ReadText(&tConnectionLayoutElement::getName);
}

tVoid cConnectionLayoutModel::SetName(const std::string& strName)
{
    Write(&tConnectionLayoutElement::setName, strName);
}

tBool cConnectionLayoutModel::GetCenterLineIsManual() const
{
    return ReadValue(&tConnectionLayoutElement::getCenterLineIsManual);
}

tVoid cConnectionLayoutModel::SetCenterLineIsManual(const tBool& bManual)
{
    Write(&tConnectionLayoutElement::setCenterLineIsManual, bManual);
}

tInt32 cConnectionLayoutModel::GetCenterLineAbsX() const
{
    return ReadValue(&tConnectionLayoutElement::getCenterLineAbsX);
}

tVoid cConnectionLayoutModel::SetCenterLineAbsX(const tInt32& i32X)
{
    Write(&tConnectionLayoutElement::setCenterLineAbsX, i32X);
}

tInt32 cConnectionLayoutModel::GetCenterLineAbsY() const
{
    return ReadValue(&tConnectionLayoutElement::getCenterLineAbsY);
}

tVoid cConnectionLayoutModel::SetCenterLineAbsY(const tInt32& i32Y)
{
    Write(&tConnectionLayoutElement::setCenterLineAbsY, i32Y);
}

tBool cConnectionLayoutModel::GetCenterLineStraight() const
{
    return ReadValue(&tConnectionLayoutElement::getCenterLineStraight);
}

tVoid cConnectionLayoutModel::SetCenterLineStraight(const tBool& bStraight)
{
    Write(&tConnectionLayoutElement::setCenterLineStraight, bStraight);
}

tBool cConnectionLayoutModel::GetCenterLineHorzIsManual() const
{
    return ReadOptional<tBool>(&tConnectionLayoutElement::getCenterLineHorzIsManual);
}

tVoid cConnectionLayoutModel::SetCenterLineHorzIsManual(const tBool& bManual)
{
    Write<tConnectionLayoutElement::centerLineHorzIsManual_type>(
        &tConnectionLayoutElement::setCenterLineHorzIsManual, bManual);
}

tBool cConnectionLayoutModel::GetCenterLineVertIsManual() const
{
    return ReadOptional<tBool>(&tConnectionLayoutElement::getCenterLineVertIsManual);
}

tVoid cConnectionLayoutModel::SetCenterLineVertIsManual(const tBool& bManual)
{
    Write<tConnectionLayoutElement::centerLineVertIsManual_type>(
        &tConnectionLayoutElement::setCenterLineVertIsManual, bManual);
}

} // namespace model
} // namespace vexo
