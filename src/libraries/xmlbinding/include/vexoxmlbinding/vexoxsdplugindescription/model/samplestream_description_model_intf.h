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

class ISamplestreamDescriptionModel : public IComponentModelStatics<ISamplestreamDescriptionModel>
{
public:
    /// "Name".
    /// "samplestream_description".
    static std::string GetMetaTypeStatic();

protected:
    ~ISamplestreamDescriptionModel() = default;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_SAMPLESTREAM_DESCRIPTION_MODEL_INTF_H
