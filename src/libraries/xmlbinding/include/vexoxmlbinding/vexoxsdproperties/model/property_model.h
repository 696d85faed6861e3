// cPropertyModel: one property of a property set: its name, its value as
// text, the name of its type and an optional link (absent reads as the
// empty text). The model is an event source: every change fires
// EVENT_ObjectChanged to its sinks. The reference "property_description"
// is filled by the property-set reference creator and never written to the
// file.
#ifndef VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_PROPERTY_MODEL_H
#define VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_PROPERTY_MODEL_H

#include <vexoxmlbinding/common/no_indexed_properties.h>
#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/common/updateable_element_model.h>

#include <vexoxsdproperties/properties.hxx>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IPropertyDescriptionModel;

class IPropertyModel : public virtual IModel,
                       public ant::cUpdateableObject,
                       public ant::cPropertyStatics<IPropertyModel>
{
public:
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
    /// The description of the property of the same name in its set's
    /// description; empty while unlinked or after it has gone.
    virtual std::shared_ptr<IPropertyDescriptionModel> GetPropertyDescription() const = 0;
    /// Links @p pDescription weakly and marks the model dirty.
    virtual tVoid SetPropertyDescription(const std::shared_ptr<IPropertyDescriptionModel>& pDescription) = 0;

    /// "property".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<IPropertyModel>& GetPropertyTable();

    virtual ~IPropertyModel() = default;
};

class cPropertyModel final
    : public ant::cUpdateableElementModel<IPropertyModel, vexo::xsd::properties::Property>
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
    std::shared_ptr<IPropertyDescriptionModel> GetPropertyDescription() const override;
    tVoid SetPropertyDescription(const std::shared_ptr<IPropertyDescriptionModel>& pDescription) override;

private:
    std::shared_ptr<ant::cRefModelProperty<IPropertyDescriptionModel>> m_pDescription;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_PROPERTY_MODEL_H
