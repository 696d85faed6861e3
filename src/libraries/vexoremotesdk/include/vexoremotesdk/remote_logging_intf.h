// The remote interface of the object "logging": log buffers that collect
// the process's log lines for a client to poll. On the server side it only
// supplies the RPC interface id.
#ifndef VEXOREMOTESDK_REMOTE_LOGGING_INTF_H
#define VEXOREMOTESDK_REMOTE_LOGGING_INTF_H

#include <vexo_dava/vexo_iid.h>

namespace vexo
{
namespace remote
{
namespace ant
{

class ILogging
{
public:
    VEXO_DAVA_IID(ILogging, "logging.ant.remote.vexo");
    static const char* RPCIID() { return "logging.ant.remote.vexo"; }

protected:
    ~ILogging() = default;
};

} // namespace ant
} // namespace remote
} // namespace vexo

#endif // VEXOREMOTESDK_REMOTE_LOGGING_INTF_H
