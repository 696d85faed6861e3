// The new connection: named "SessionRemoteConnection", no url, not
// connected, no status.
#ifndef VEXOXMLBINDING_VEXOXSDREMOTE_MODEL_SESSION_REMOTE_CONNECTION_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDREMOTE_MODEL_SESSION_REMOTE_CONNECTION_MODEL_HELPER_H

#include <vexoxsdremote/remote.hxx>

namespace vexo
{
namespace model
{

class cSessionRemoteConnectionModelHelper
{
public:
    static vexo::xsd::remote::Session_remote_connection CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDREMOTE_MODEL_SESSION_REMOTE_CONNECTION_MODEL_HELPER_H
