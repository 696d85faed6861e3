// The empty element that Create appends to a list of BindingproxyDescription models.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_BINDINGPROXY_DESCRIPTION_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_BINDINGPROXY_DESCRIPTION_MODEL_HELPER_H

#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

namespace vexo
{
namespace model
{

class cBindingproxyDescriptionModelHelper
{
public:
    static vexo::xsd::plugindescription::Bindingproxy_description CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_BINDINGPROXY_DESCRIPTION_MODEL_HELPER_H
