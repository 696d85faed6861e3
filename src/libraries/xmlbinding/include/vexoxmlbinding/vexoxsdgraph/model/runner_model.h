// The model of a runner of a filter or streaming service.
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_RUNNER_MODEL_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_RUNNER_MODEL_H

#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdgraph/model/connectable_model_intf.h>
#include <vexoxmlbinding/vexoxsdgraph/model/described_element_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/element_references_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/named_element_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/runner_description_model_intf.h>
#include <vexoxsdgraph/vexoxsdgraph.hxx>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IRunnerModel : public virtual IModel,
            public IConnectableModel,
            public IContainsPropertiesModel,
            public IContainsLayoutModel,
            public validation::IValidateableModel,
            public ant::cPropertyStatics<IRunnerModel>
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
    /// The reference "runner_description"; empty while unlinked or after it has gone.
    virtual std::shared_ptr<IRunnerDescriptionModel> GetRunnerDescription() const = 0;
    /// Links @p pDescription weakly and marks the model dirty.
    virtual tVoid SetRunnerDescription(const std::shared_ptr<IRunnerDescriptionModel>& pDescription) = 0;

    /// "Name".
    static const ant::cIndexedProperties<IRunnerModel>& GetPropertyTable();
    /// "runner".
    static std::string GetMetaTypeStatic();

protected:
    ~IRunnerModel() = default;
};

/// Object name: its name, or "Unnamed_Runner" when that is empty or no
/// element is bound. References: "base_properties", "layout_properties",
/// "validation_protocol", "runner_description".
class cRunnerModel final
    : public ant::cDescribedElementModel<
          ant::cElementReferencesModel<ant::cNamedElementModel<IRunnerModel, vexo::xsd::graph::Runner>>,
          IRunnerDescriptionModel>
{
public:
    cRunnerModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());

    std::shared_ptr<IRunnerDescriptionModel> GetRunnerDescription() const override { return Description(); }

    tVoid SetRunnerDescription(const std::shared_ptr<IRunnerDescriptionModel>& pDescription) override
    {
        SetDescription(pDescription);
    }
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_RUNNER_MODEL_H
