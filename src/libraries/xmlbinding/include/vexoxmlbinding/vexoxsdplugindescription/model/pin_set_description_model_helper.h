// The empty element that Create appends to a list of PinSetDescription models.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PIN_SET_DESCRIPTION_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PIN_SET_DESCRIPTION_MODEL_HELPER_H

#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

namespace vexo
{
namespace model
{

class cPinSetDescriptionModelHelper
{
public:
    static vexo::xsd::plugindescription::Pin_set_description CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PIN_SET_DESCRIPTION_MODEL_HELPER_H
