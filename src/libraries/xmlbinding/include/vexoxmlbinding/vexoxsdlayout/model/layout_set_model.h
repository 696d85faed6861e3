// ILayoutSetModel: the model of one layout set of a layout file, where and
// how one graph element is drawn. Declared here so that the models which
// refer to a layout set can hold one; the layout file's own models
// complete it.
#ifndef VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_LAYOUT_SET_MODEL_H
#define VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_LAYOUT_SET_MODEL_H

#include <vexomodel.h>

namespace vexo
{
namespace model
{

class ILayoutSetModel : public virtual IModel
{
protected:
    ~ILayoutSetModel() = default;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_LAYOUT_SET_MODEL_H
