// The empty element that Create appends to a list of GraphObjectDescription models.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_GRAPH_OBJECT_DESCRIPTION_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_GRAPH_OBJECT_DESCRIPTION_MODEL_HELPER_H

#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

namespace vexo
{
namespace model
{

class cGraphObjectDescriptionModelHelper
{
public:
    static vexo::xsd::plugindescription::Graph_object_description CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_GRAPH_OBJECT_DESCRIPTION_MODEL_HELPER_H
