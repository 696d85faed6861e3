// The empty element that Create appends to a list of InterfaceDescription models.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_INTERFACE_DESCRIPTION_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_INTERFACE_DESCRIPTION_MODEL_HELPER_H

#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

namespace vexo
{
namespace model
{

class cInterfaceDescriptionModelHelper
{
public:
    static vexo::xsd::plugindescription::Interface_description CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_INTERFACE_DESCRIPTION_MODEL_HELPER_H
