// The empty element that Create appends to a list of PropertyListEnumeration models.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PROPERTY_LIST_ENUMERATION_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PROPERTY_LIST_ENUMERATION_MODEL_HELPER_H

#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

namespace vexo
{
namespace model
{

class cPropertyListEnumerationModelHelper
{
public:
    static vexo::xsd::plugindescription::Property_list_enumeration CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PROPERTY_LIST_ENUMERATION_MODEL_HELPER_H
