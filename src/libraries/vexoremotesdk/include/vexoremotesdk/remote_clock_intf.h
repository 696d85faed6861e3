// The remote interface of the clock service's object "clock". On the server
// side it only supplies the RPC interface id.
#ifndef VEXOREMOTESDK_REMOTE_CLOCK_INTF_H
#define VEXOREMOTESDK_REMOTE_CLOCK_INTF_H

#include <vexo_dava/vexo_iid.h>

namespace vexo
{
namespace remote
{
namespace ant
{

class IClock
{
public:
    VEXO_DAVA_IID(IClock, "clock.ant.remote.vexo");

protected:
    ~IClock() = default;
};

} // namespace ant
} // namespace remote
} // namespace vexo

#endif // VEXOREMOTESDK_REMOTE_CLOCK_INTF_H
