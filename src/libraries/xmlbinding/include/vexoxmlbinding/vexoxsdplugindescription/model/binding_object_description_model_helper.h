// The empty element that Create appends to a list of BindingObjectDescription models.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_BINDING_OBJECT_DESCRIPTION_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_BINDING_OBJECT_DESCRIPTION_MODEL_HELPER_H

#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

namespace vexo
{
namespace model
{

class cBindingObjectDescriptionModelHelper
{
public:
    static vexo::xsd::plugindescription::Binding_object_description CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_BINDING_OBJECT_DESCRIPTION_MODEL_HELPER_H
