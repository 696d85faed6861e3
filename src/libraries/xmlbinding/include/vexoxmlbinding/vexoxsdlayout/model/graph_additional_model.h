// IGraphAdditionalModel: the model of the additional layout data of one
// graph (its notices) in a layout file. Declared here so that the graph
// models can refer to it; the layout file's own models complete it.
#ifndef VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_GRAPH_ADDITIONAL_MODEL_H
#define VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_GRAPH_ADDITIONAL_MODEL_H

#include <vexomodel.h>

namespace vexo
{
namespace model
{

class IGraphAdditionalModel : public virtual IModel
{
protected:
    ~IGraphAdditionalModel() = default;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_GRAPH_ADDITIONAL_MODEL_H
