// cPropertyModel: one property of a property set: its name, its value as
// text, the name of its type and an optional link (absent reads as the
// empty text), also as the numbered properties "Name", "Value", "Type" and
// "Link". The model is an event source: every change fires
// EVENT_ObjectChanged to its sinks once. Its references, in this order:
// "validation_protocol" (the validation's findings), "remote_property"
// (filled by the remote property code) and "property_description" (filled
// by the property-set reference creator); none is written to the file.
#ifndef VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_PROPERTY_MODEL_H
#define VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_PROPERTY_MODEL_H

#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/common/updateable_element_model.h>
#include <vexoxmlbinding/common/validation_reference_model.h>
#include <vexoxmlbinding/vexoxsdproperties/model/remote_property_model_intf.h>

#include <vexoxsdproperties/properties.hxx>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IPropertyDescriptionModel;

class IPropertyModel : public virtual IModel,
                       public validation::IValidateableModel,
                       public ant::cUpdateableObject,
                       public ant::cPropertyStatics<IPropertyModel>
{
public:
    std::shared_ptr<IValidationProtocolModel> GetValidationProtocol() const override = 0;
    tVoid
    SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>& pProtocol) override = 0;
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    virtual std::string GetValue() const = 0;
    virtual tVoid SetValue(const std::string& strValue) = 0;
    virtual std::string GetType() const = 0;
    virtual tVoid SetType(const std::string& strType) = 0;
    /// The empty text while the property has no link.
    virtual std::string GetLink() const = 0;
    /// Makes the link present, also for the empty text.
    virtual tVoid SetLink(const std::string& strLink) = 0;
    /// The mirror in a running session; empty while unlinked or after it
    /// has gone.
    virtual std::shared_ptr<IRemotePropertyModel> GetRemoteProperty() const = 0;
    /// Links @p pRemote weakly and marks the model dirty.
    virtual tVoid SetRemoteProperty(const std::shared_ptr<IRemotePropertyModel>& pRemote) = 0;
    /// The description of the property of the same name in its set's
    /// description; empty while unlinked or after it has gone.
    virtual std::shared_ptr<IPropertyDescriptionModel> GetPropertyDescription() const = 0;
    /// Links @p pDescription weakly and marks the model dirty.
    virtual tVoid SetPropertyDescription(const std::shared_ptr<IPropertyDescriptionModel>& pDescription) = 0;

    /// "property".
    static std::string GetMetaTypeStatic();
    /// "Name", "Value", "Type", "Link": texts, meta default the empty text.
    static const ant::cIndexedProperties<IPropertyModel>& GetPropertyTable();

    virtual ~IPropertyModel() = default;
};

class cPropertyModel final
    : public ant::cValidationReferenceModel<
          ant::cUpdateableElementModel<IPropertyModel, vexo::xsd::properties::Property>>
{
public:
    cPropertyModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    std::string GetValue() const override;
    tVoid SetValue(const std::string& strValue) override;
    std::string GetType() const override;
    tVoid SetType(const std::string& strType) override;
    std::string GetLink() const override;
    tVoid SetLink(const std::string& strLink) override;
    std::shared_ptr<IRemotePropertyModel> GetRemoteProperty() const override;
    tVoid SetRemoteProperty(const std::shared_ptr<IRemotePropertyModel>& pRemote) override;
    std::shared_ptr<IPropertyDescriptionModel> GetPropertyDescription() const override;
    tVoid SetPropertyDescription(const std::shared_ptr<IPropertyDescriptionModel>& pDescription) override;

private:
    std::shared_ptr<ant::cRefModelProperty<IRemotePropertyModel>> m_pRemote;
    std::shared_ptr<ant::cRefModelProperty<IPropertyDescriptionModel>> m_pDescription;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_PROPERTY_MODEL_H
