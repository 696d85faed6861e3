// The empty remote-connection document: named "SessionRemoteConnection",
// no connections.
#ifndef VEXOXMLBINDING_VEXOXSDREMOTE_MODEL_REMOTE_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDREMOTE_MODEL_REMOTE_MODEL_HELPER_H

#include <vexoxsdremote/remote.hxx>

namespace vexo
{
namespace model
{

class cRemoteModelHelper
{
public:
    static vexo::xsd::remote::Remote CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDREMOTE_MODEL_REMOTE_MODEL_HELPER_H
