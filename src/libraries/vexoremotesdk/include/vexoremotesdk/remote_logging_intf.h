// The remote interface of the object "logging": log buffers that collect
// the process's log lines for a client to poll. A client answers 0, "" or
// ERR_FAILED "RPC call failed: ..." when its call fails. On the server side
// it only supplies the RPC interface id.
#ifndef VEXOREMOTESDK_REMOTE_LOGGING_INTF_H
#define VEXOREMOTESDK_REMOTE_LOGGING_INTF_H

#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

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
    static constexpr const tChar* DEFAULT_NAME = "logging";

    /// The buffer id; 0 when the call fails. Time-out and id travel as
    /// 32-bit integers.
    virtual tSize CreateLogBuffer(tTimeStamp tmTimeout) = 0;
    virtual tResult ReleaseLogBuffer(tSize nBufferID) = 0;
    virtual const tChar* GetBufferContent(tSize nBufferID) = 0;

protected:
    ~ILogging() = default;
};

} // namespace ant
} // namespace remote
} // namespace vexo

#endif // VEXOREMOTESDK_REMOTE_LOGGING_INTF_H
