// IGraphObjectDescriptionModel: the model of a filter, streaming sink or streaming source
// description.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_GRAPH_OBJECT_DESCRIPTION_MODEL_INTF_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_GRAPH_OBJECT_DESCRIPTION_MODEL_INTF_H

#include <vexoxmlbinding/vexoxsdplugindescription/model/plugindescription_model_intf.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IPinSetDescriptionModel;

class IGraphObjectDescriptionModel : public IComponentModelStatics<IGraphObjectDescriptionModel>
{
public:
    /// The single child "pin_set_description".
    virtual std::shared_ptr<IPinSetDescriptionModel> GetPinSetDescription() const = 0;

    /// "Name".
    /// "graph_object_description".
    static std::string GetMetaTypeStatic();

protected:
    ~IGraphObjectDescriptionModel() = default;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_GRAPH_OBJECT_DESCRIPTION_MODEL_INTF_H
