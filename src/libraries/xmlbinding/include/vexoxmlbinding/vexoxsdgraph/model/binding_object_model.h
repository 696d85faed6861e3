// The model of a binding object (an interface binding server or client) of a
// filter or streaming service.
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_BINDING_OBJECT_MODEL_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_BINDING_OBJECT_MODEL_H

#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdgraph/model/connectable_model_intf.h>
#include <vexoxmlbinding/vexoxsdgraph/model/described_element_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/element_references_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/named_element_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/binding_object_description_model_intf.h>
#include <vexoxsdgraph/vexoxsdgraph.hxx>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IBindingObjectModel : public virtual IModel,
            public IConnectableModel,
            public IContainsPropertiesModel,
            public IContainsLayoutModel,
            public validation::IValidateableModel,
            public ant::cPropertyStatics<IBindingObjectModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    std::shared_ptr<IPropertySetModel> GetBaseProperties() const override = 0;
    tVoid SetBaseProperties(const std::shared_ptr<IPropertySetModel>& pProperties) override = 0;
    std::shared_ptr<ILayoutSetModel> GetLayoutProperties() const override = 0;
    tVoid SetLayoutProperties(const std::shared_ptr<ILayoutSetModel>& pLayout) override = 0;
    std::shared_ptr<IValidationProtocolModel> GetValidationProtocol() const override = 0;
    tVoid
    SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>& pProtocol) override = 0;
    /// The reference "binding_object_description"; empty while unlinked or after it has gone.
    virtual std::shared_ptr<IBindingObjectDescriptionModel> GetBindingObjectDescription() const = 0;
    /// Links @p pDescription weakly and marks the model dirty.
    virtual tVoid SetBindingObjectDescription(const std::shared_ptr<IBindingObjectDescriptionModel>& pDescription) = 0;

    /// "Name".
    static const ant::cIndexedProperties<IBindingObjectModel>& GetPropertyTable();
    /// "binding_object".
    static std::string GetMetaTypeStatic();

protected:
    ~IBindingObjectModel() = default;
};

/// Object name: its name, or "Unnamed_BindingObject" when that is empty or no
/// element is bound. References: "base_properties", "layout_properties",
/// "validation_protocol", "binding_object_description".
class cBindingObjectModel final
    : public ant::cDescribedElementModel<
          ant::cElementReferencesModel<ant::cNamedElementModel<IBindingObjectModel, vexo::xsd::graph::Binding_object>>,
          IBindingObjectDescriptionModel>
{
public:
    cBindingObjectModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());

    std::shared_ptr<IBindingObjectDescriptionModel> GetBindingObjectDescription() const override { return Description(); }

    tVoid SetBindingObjectDescription(const std::shared_ptr<IBindingObjectDescriptionModel>& pDescription) override
    {
        SetDescription(pDescription);
    }
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_BINDING_OBJECT_MODEL_H
