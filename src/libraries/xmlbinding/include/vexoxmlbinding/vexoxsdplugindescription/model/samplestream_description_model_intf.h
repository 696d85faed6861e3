// ISamplestreamDescriptionModel: the model of a sample stream description.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_SAMPLESTREAM_DESCRIPTION_MODEL_INTF_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_SAMPLESTREAM_DESCRIPTION_MODEL_INTF_H

#include <vexoxmlbinding/vexoxsdplugindescription/model/plugindescription_model_intf.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

// Joins the validation interface with the statics shared by component models, and adds its own
// meta type name and property table. The class passes itself as template argument, so the base can
// be tied to this interface at compile time.
class ISamplestreamDescriptionModel : public validation::IValidateableModel,
                                     public IComponentModelStatics<ISamplestreamDescriptionModel>
{
public:
    // Still pure, so a concrete model has to supply both protocol accessors or inherit them.
    std::shared_ptr<IValidationProtocolModel> GetValidationProtocol() const override = 0;
    tVoid
    SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>& pProtocol) override = 0;

    /// "Name", "Label", "Description", "HelpLink".
    /// "samplestream_description".
    static std::string GetMetaTypeStatic();
    // Static, so it is picked by type and needs no model object.
    static const ant::cIndexedProperties<ISamplestreamDescriptionModel>& GetPropertyTable();

protected:
    // Protected, so outside code cannot delete a model through a pointer to this interface.
    ~ISamplestreamDescriptionModel() = default;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_SAMPLESTREAM_DESCRIPTION_MODEL_INTF_H
