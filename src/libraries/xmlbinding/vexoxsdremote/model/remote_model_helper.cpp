/*
 * Builds an empty remote document: the name takes the schema default and the connection list
 * starts without entries.
 */
#include <vexoxmlbinding/vexoxsdremote/model/remote_model_helper.h>

namespace vexo
{
namespace model
{

vexo::xsd::remote::Remote cRemoteModelHelper::CreateEmptyDataObject()
{
    return vexo::xsd::remote::Remote(vexo::xsd::remote::Remote::getNameDefaultValue(),
                                     vexo::xsd::remote::Session_remote_connections());
}

} // namespace model
} // namespace vexo
