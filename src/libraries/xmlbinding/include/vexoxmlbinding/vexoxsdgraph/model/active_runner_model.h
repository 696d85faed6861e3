// The model of an active runner of a filter graph.
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_ACTIVE_RUNNER_MODEL_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_ACTIVE_RUNNER_MODEL_H

#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdgraph/model/classed_object_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/activerunner_description_model_intf.h>
#include <vexoxsdgraph/vexoxsdgraph.hxx>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IActiveRunnerModel : public virtual IModel,
                           public IConnectableModel,
                           public IContainsPropertiesModel,
                           public IContainsLayoutModel,
                           public validation::IValidateableModel,
                           public ant::IDeactivatable,
                           public ant::cPropertyStatics<IActiveRunnerModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    virtual std::string GetClassId() const = 0;
    virtual tVoid SetClassId(const std::string& strClassId) = 0;
    tBool GetDeactivated() const override = 0;
    tVoid SetDeactivated(const tBool& bDeactivated) override = 0;
    std::shared_ptr<IPropertySetModel> GetBaseProperties() const override = 0;
    tVoid SetBaseProperties(const std::shared_ptr<IPropertySetModel>& pProperties) override = 0;
    std::shared_ptr<ILayoutSetModel> GetLayoutProperties() const override = 0;
    tVoid SetLayoutProperties(const std::shared_ptr<ILayoutSetModel>& pLayout) override = 0;
    std::shared_ptr<IValidationProtocolModel> GetValidationProtocol() const override = 0;
    tVoid
    SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>& pProtocol) override = 0;
    /// The reference "activerunner_description"; empty while unlinked or
    /// after it has gone.
    virtual std::shared_ptr<IActiverunnerDescriptionModel> GetActiverunnerDescription() const = 0;
    /// Links @p pDescription weakly and marks the model dirty.
    virtual tVoid SetActiverunnerDescription(
        const std::shared_ptr<IActiverunnerDescriptionModel>& pDescription) = 0;
    /// Keeps the usage token of the linked plug-in description alive (an
    /// empty one releases it); the model is not marked dirty.
    virtual tVoid HolderOwnShipOf(const std::shared_ptr<bool>& pToken) = 0;

    /// "Name", "ClassId", "Deactivated".
    static const ant::cIndexedProperties<IActiveRunnerModel>& GetPropertyTable();
    /// "active_runner".
    static std::string GetMetaTypeStatic();

protected:
    ~IActiveRunnerModel() = default;
};

/// Object name: its name, or "Unnamed_ActiveRunner" when that is empty or
/// no element is bound. References: "base_properties", "layout_properties",
/// "validation_protocol", "activerunner_description".
class cActiveRunnerModel final
    : public ant::cClassedObjectModel<IActiveRunnerModel, vexo::xsd::graph::Active_runner,
                                      IActiverunnerDescriptionModel>
{
public:
    cActiveRunnerModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());

    std::shared_ptr<IActiverunnerDescriptionModel> GetActiverunnerDescription() const override
    {
        return Description();
    }

    tVoid SetActiverunnerDescription(
        const std::shared_ptr<IActiverunnerDescriptionModel>& pDescription) override
    {
        SetDescription(pDescription);
    }
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_ACTIVE_RUNNER_MODEL_H
