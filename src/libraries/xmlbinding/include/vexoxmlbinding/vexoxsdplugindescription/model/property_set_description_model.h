// The model of the properties of a component: the lists "property_descriptions"
// and "ref_property_descriptions".
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PROPERTY_SET_DESCRIPTION_MODEL_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PROPERTY_SET_DESCRIPTION_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/validation_reference_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/property_description_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/property_set_description_model_intf.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/ref_property_description_model.h>
#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

// Gives access to one Property_set_description element as two separate lists, one of full property
// descriptions and one of reference properties. Neither list has a setter, so entries are changed
// through the returned list objects. The interface also demands a validation protocol; this class
// declares no accessors for it and leaves them to the cValidationReferenceModel layer wrapped
// around the bound-element base. The class is not final, so further models can derive from it.
class cPropertySetDescriptionModel
    : public ant::cValidationReferenceModel<ant::cBoundElementModel<
          IPropertySetDescriptionModel, vexo::xsd::plugindescription::Property_set_description>>
{
public:
    cPropertySetDescriptionModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    ~cPropertySetDescriptionModel() override;

    std::string GetName() const override;
    // Not a way to rename: after SetName("a") GetName still gives the text it gave before, though
    // the model may now count as dirty.
    tVoid SetName(const std::string& strName) override;
    std::shared_ptr<ant::IEventObjectList<IPropertyDescriptionModel>>
    GetPropertyDescriptions() const override;
    std::shared_ptr<ant::IEventObjectList<IRefPropertyDescriptionModel>>
    GetRefPropertyDescriptions() const override;

private:
    // A class derived from this one can override Rebound but cannot call this version, because it
    // is private.
    tVoid Rebound(vexo::xsd::plugindescription::Property_set_description* pOld,
                  vexo::xsd::plugindescription::Property_set_description* pNew) override;

    class cPropertySetDescriptionModelPrivate;
    vexo_util::d_ptr<cPropertySetDescriptionModel, cPropertySetDescriptionModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PROPERTY_SET_DESCRIPTION_MODEL_H
