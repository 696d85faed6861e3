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
    /// Holds @p pPinSet instead; the document is not touched.
    virtual tVoid SetPinSetDescription(const std::shared_ptr<IPinSetDescriptionModel>& pPinSet) = 0;
    /// A code of the component's kind, not interpreted here.
    virtual tInt32 GetCategory() const = 0;
    virtual tVoid SetCategory(const tInt32& nCategory) = 0;

    /// "Name", "Label", "Category" (meta default empty), "Description",
    /// "HelpLink". Not validateable.
    /// "graph_object_description".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<IGraphObjectDescriptionModel>& GetPropertyTable();

protected:
    ~IGraphObjectDescriptionModel() = default;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_GRAPH_OBJECT_DESCRIPTION_MODEL_INTF_H
