// The signal registry of a running system, as the media description
// service names it in its class information: an object outside the
// framework that takes the signals of the session's sample streams. Only
// its identifier is used here.
#ifndef VEXOMEDIADESCRIPTIONSERVICE_SIGNAL_REGISTRY_INTF_H
#define VEXOMEDIADESCRIPTIONSERVICE_SIGNAL_REGISTRY_INTF_H

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/vexo_iid.h>

namespace vexo
{
namespace services
{
namespace flash
{

class ISignalRegistry : public dava::ant::IObject
{
public:
    VEXO_DAVA_IID(ISignalRegistry, "signal_registry.flash.services.vexo.iid");

protected:
    virtual ~ISignalRegistry() = default;
};

} // namespace flash
} // namespace services
} // namespace vexo

#endif // VEXOMEDIADESCRIPTIONSERVICE_SIGNAL_REGISTRY_INTF_H
