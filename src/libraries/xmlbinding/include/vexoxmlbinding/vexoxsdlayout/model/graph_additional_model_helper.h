// The empty graph additional: an empty name and no notices.
#ifndef VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_GRAPH_ADDITIONAL_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_GRAPH_ADDITIONAL_MODEL_HELPER_H

#include <vexoxsdlayout/layout.hxx>

namespace vexo
{
namespace model
{

class cGraphAdditionalModelHelper
{
public:
    static vexo::xsd::layout::Graph_additional CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_GRAPH_ADDITIONAL_MODEL_HELPER_H
