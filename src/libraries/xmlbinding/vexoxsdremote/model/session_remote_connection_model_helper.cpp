/*
 * Builds an unattached connection element: name and connected flag take their schema defaults, the
 * other two arguments start empty. The arguments are positional, so their order has to follow the
 * schema class.
 */
#include <vexoxmlbinding/vexoxsdremote/model/session_remote_connection_model_helper.h>

namespace vexo
{
namespace model
{

vexo::xsd::remote::Session_remote_connection
cSessionRemoteConnectionModelHelper::CreateEmptyDataObject()
{
    typedef vexo::xsd::remote::Session_remote_connection tSessionRemoteConnectionElement;
    return tSessionRemoteConnectionElement(
        tSessionRemoteConnectionElement::getNameDefaultValue(), "",
        tSessionRemoteConnectionElement::getConnectedDefaultValue(), "");
}

} // namespace model
} // namespace vexo
