// The empty element that Create appends to a list of RefPropertyDescription models.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_REF_PROPERTY_DESCRIPTION_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_REF_PROPERTY_DESCRIPTION_MODEL_HELPER_H

#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

namespace vexo
{
namespace model
{

class cRefPropertyDescriptionModelHelper
{
public:
    static vexo::xsd::plugindescription::Ref_property_description CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_REF_PROPERTY_DESCRIPTION_MODEL_HELPER_H
