// IContainsLayoutModel: the mark of models that a layout set of the
// session's layout file draws (graphs and their elements). The set is held
// weakly; the layout-set reference creator links it.
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_CONTAINS_LAYOUT_MODEL_INTF_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_CONTAINS_LAYOUT_MODEL_INTF_H

#include <vexoxmlbinding/vexoxsdlayout/model/layout_set_model.h>

#include <memory>

namespace vexo
{
namespace model
{

class IContainsLayoutModel : public virtual IModel
{
public:
    /// The linked layout set; empty while unlinked or after it has gone.
    virtual std::shared_ptr<ILayoutSetModel> GetLayoutProperties() const = 0;
    /// Links @p pLayout weakly; an empty pointer unlinks.
    virtual tVoid SetLayoutProperties(const std::shared_ptr<ILayoutSetModel>& pLayout) = 0;

protected:
    ~IContainsLayoutModel() = default;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_CONTAINS_LAYOUT_MODEL_INTF_H
