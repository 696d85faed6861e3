// cRectangleModel: the boundary of a layout set; its name is the constant
// "Rectangle".
#ifndef VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_RECTANGLE_MODEL_H
#define VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_RECTANGLE_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/no_indexed_properties.h>
#include <vexoxmlbinding/common/property_table.h>

#include <vexoxsdlayout/layout.hxx>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IRectangleModel : public virtual IModel, public ant::cPropertyStatics<IRectangleModel>
{
public:
    /// Always "Rectangle".
    virtual std::string GetName() const = 0;
    /// Changes nothing but the dirty state.
    virtual tVoid SetName(const std::string& strName) = 0;
    /// The "x" and "y" elements; 0.0 while no element is bound.
    virtual tFloat64 GetX() const = 0;
    virtual tFloat64 GetY() const = 0;
    /// Write the element, then mark the model dirty; nothing while unbound.
    virtual tVoid SetX(const tFloat64& f64X) = 0;
    virtual tVoid SetY(const tFloat64& f64Y) = 0;

    /// "rectangle".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<IRectangleModel>& GetPropertyTable();

protected:
    ~IRectangleModel() = default;
};

class cRectangleModel final
    : public ant::cBoundElementModel<IRectangleModel, vexo::xsd::layout::Rectangle>
{
public:
    cRectangleModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    tFloat64 GetX() const override;
    tFloat64 GetY() const override;
    tVoid SetX(const tFloat64& f64X) override;
    tVoid SetY(const tFloat64& f64Y) override;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_RECTANGLE_MODEL_H
