// cConnectionLayoutModel: the routing of a connection's centre line in a
// layout set, named by its element's name: manual or automatic, its
// absolute position, straight or not, and whether its horizontal and
// vertical parts were placed by hand. The last two are optional elements:
// they read false while absent and are written from their first set on.
// Its one reference is "validation_protocol", never written to the file.
#ifndef VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_CONNECTION_LAYOUT_MODEL_H
#define VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_CONNECTION_LAYOUT_MODEL_H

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

class IConnectionLayoutModel : public virtual IModel,
                               public validation::IValidateableModel,
                               public ant::cPropertyStatics<IConnectionLayoutModel>
{
public:
    std::shared_ptr<IValidationProtocolModel> GetValidationProtocol() const override = 0;
    tVoid
    SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>& pProtocol) override = 0;
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    virtual tBool GetCenterLineIsManual() const = 0;
    virtual tVoid SetCenterLineIsManual(const tBool& bManual) = 0;
    virtual tInt32 GetCenterLineAbsX() const = 0;
    virtual tVoid SetCenterLineAbsX(const tInt32& i32X) = 0;
    virtual tInt32 GetCenterLineAbsY() const = 0;
    virtual tVoid SetCenterLineAbsY(const tInt32& i32Y) = 0;
    virtual tBool GetCenterLineStraight() const = 0;
    virtual tVoid SetCenterLineStraight(const tBool& bStraight) = 0;
    /// False while the element is absent.
    virtual tBool GetCenterLineHorzIsManual() const = 0;
    /// Makes the element present, also for false.
    virtual tVoid SetCenterLineHorzIsManual(const tBool& bManual) = 0;
    /// False while the element is absent.
    virtual tBool GetCenterLineVertIsManual() const = 0;
    /// Makes the element present, also for false.
    virtual tVoid SetCenterLineVertIsManual(const tBool& bManual) = 0;

    /// "connection_layout".
    static std::string GetMetaTypeStatic();
    /// "Name" (text), "CenterLineIsManual" (bool false), "CenterLineAbsX",
    /// "CenterLineAbsY", "CenterLineStraight" (the empty variant),
    /// "CenterLineHorzIsManual", "CenterLineVertIsManual" (bool false).
    static const ant::cIndexedProperties<IConnectionLayoutModel>& GetPropertyTable();

protected:
    ~IConnectionLayoutModel() = default;
};

class cConnectionLayoutModel final
    : public ant::cValidationReferenceModel<
          ant::cBoundElementModel<IConnectionLayoutModel, vexo::xsd::layout::Connection_layout>>
{
public:
    cConnectionLayoutModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    tBool GetCenterLineIsManual() const override;
    tVoid SetCenterLineIsManual(const tBool& bManual) override;
    tInt32 GetCenterLineAbsX() const override;
    tVoid SetCenterLineAbsX(const tInt32& i32X) override;
    tInt32 GetCenterLineAbsY() const override;
    tVoid SetCenterLineAbsY(const tInt32& i32Y) override;
    tBool GetCenterLineStraight() const override;
    tVoid SetCenterLineStraight(const tBool& bStraight) override;
    tBool GetCenterLineHorzIsManual() const override;
    tVoid SetCenterLineHorzIsManual(const tBool& bManual) override;
    tBool GetCenterLineVertIsManual() const override;
    tVoid SetCenterLineVertIsManual(const tBool& bManual) override;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_CONNECTION_LAYOUT_MODEL_H
