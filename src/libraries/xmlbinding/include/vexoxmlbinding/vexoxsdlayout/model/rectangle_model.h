// cRectangleModel: the boundary of a layout set: position and size, also
// as the numbered properties "X", "Y", "Width", "Height" and "Name"; its
// name is the constant "Rectangle". Its one reference is
// "validation_protocol", never written to the file.
#ifndef VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_RECTANGLE_MODEL_H
#define VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_RECTANGLE_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/common/validation_reference_model.h>

#include <vexoxsdlayout/layout.hxx>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IRectangleModel : public virtual IModel,
                        public validation::IValidateableModel,
                        public ant::cPropertyStatics<IRectangleModel>
{
public:
    std::shared_ptr<IValidationProtocolModel> GetValidationProtocol() const override = 0;
    tVoid
    SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>& pProtocol) override = 0;
    /// The "x", "y", "width" and "height" elements; 0.0 while no element is
    /// bound.
    virtual tFloat64 GetX() const = 0;
    /// Write the element, then mark the model dirty; nothing while unbound.
    virtual tVoid SetX(const tFloat64& f64X) = 0;
    virtual tFloat64 GetY() const = 0;
    virtual tVoid SetY(const tFloat64& f64Y) = 0;
    virtual tFloat64 GetWidth() const = 0;
    virtual tVoid SetWidth(const tFloat64& f64Width) = 0;
    virtual tFloat64 GetHeight() const = 0;
    virtual tVoid SetHeight(const tFloat64& f64Height) = 0;
    /// Always "Rectangle".
    virtual std::string GetName() const = 0;
    /// Changes nothing but the dirty state.
    virtual tVoid SetName(const std::string& strName) = 0;

    /// "rectangle".
    static std::string GetMetaTypeStatic();
    /// "X", "Y", "Width", "Height": 64-bit floats announced with the empty
    /// variant; "Name": text.
    static const ant::cIndexedProperties<IRectangleModel>& GetPropertyTable();

protected:
    ~IRectangleModel() = default;
};

class cRectangleModel final
    : public ant::cValidationReferenceModel<
          ant::cBoundElementModel<IRectangleModel, vexo::xsd::layout::Rectangle>>
{
public:
    cRectangleModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());

    tFloat64 GetX() const override;
    tVoid SetX(const tFloat64& f64X) override;
    tFloat64 GetY() const override;
    tVoid SetY(const tFloat64& f64Y) override;
    tFloat64 GetWidth() const override;
    tVoid SetWidth(const tFloat64& f64Width) override;
    tFloat64 GetHeight() const override;
    tVoid SetHeight(const tFloat64& f64Height) override;
    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;

private:
    /// Writes through @p fnSet while bound; the model is dirty only then.
    tVoid WriteNumber(tVoid (vexo::xsd::layout::Rectangle::*fnSet)(const tFloat64&),
                      const tFloat64& f64Value);
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_RECTANGLE_MODEL_H
