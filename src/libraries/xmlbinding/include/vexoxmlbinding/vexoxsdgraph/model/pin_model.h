// The model of a pin of a filter or streaming service. A pin has no layout
// of its own: its interface is no IContainsLayoutModel.
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_PIN_MODEL_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_PIN_MODEL_H

#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/common/validation_reference_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/connectable_model_intf.h>
#include <vexoxmlbinding/vexoxsdgraph/model/contains_properties_model_intf.h>
#include <vexoxmlbinding/vexoxsdgraph/model/named_element_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/pin_description_model_intf.h>
#include <vexoxsdgraph/vexoxsdgraph.hxx>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IPinModel : public virtual IModel,
                  public IConnectableModel,
                  public IContainsPropertiesModel,
                  public validation::IValidateableModel,
                  public ant::cPropertyStatics<IPinModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    std::shared_ptr<IPropertySetModel> GetBaseProperties() const override = 0;
    tVoid SetBaseProperties(const std::shared_ptr<IPropertySetModel>& pProperties) override = 0;
    std::shared_ptr<IValidationProtocolModel> GetValidationProtocol() const override = 0;
    tVoid
    SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>& pProtocol) override = 0;
    /// The reference "pin_description"; empty while unlinked or after it has gone.
    virtual std::shared_ptr<IPinDescriptionModel> GetPinDescription() const = 0;
    /// Links @p pDescription weakly and marks the model dirty.
    virtual tVoid SetPinDescription(const std::shared_ptr<IPinDescriptionModel>& pDescription) = 0;

    /// "Name".
    static const ant::cIndexedProperties<IPinModel>& GetPropertyTable();
    /// "pin".
    static std::string GetMetaTypeStatic();

protected:
    ~IPinModel() = default;
};

/// Object name: its name, or "Unnamed_Pin" when that is empty or no
/// element is bound. References: "base_properties", "validation_protocol",
/// "pin_description".
class cPinModel final
    : public ant::cValidationReferenceModel<
          ant::cNamedElementModel<IPinModel, vexo::xsd::graph::Pin>>
{
public:
    cPinModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());

    std::shared_ptr<IPropertySetModel> GetBaseProperties() const override;
    tVoid SetBaseProperties(const std::shared_ptr<IPropertySetModel>& pProperties) override;
    std::shared_ptr<IPinDescriptionModel> GetPinDescription() const override;
    tVoid SetPinDescription(const std::shared_ptr<IPinDescriptionModel>& pDescription) override;

private:
    std::shared_ptr<ant::cRefModelProperty<IPropertySetModel>> m_pBaseProperties;
    std::shared_ptr<ant::cRefModelProperty<IPinDescriptionModel>> m_pDescription;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_PIN_MODEL_H
