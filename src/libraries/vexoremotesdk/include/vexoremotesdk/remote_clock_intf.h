// The remote interface of the clock service's object "clock". A client
// answers 0 or "" when its call fails. On the server side it only supplies
// the RPC interface id.
#ifndef VEXOREMOTESDK_REMOTE_CLOCK_INTF_H
#define VEXOREMOTESDK_REMOTE_CLOCK_INTF_H

#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/types.h>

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
    static const char* RPCIID() { return "clock.ant.remote.vexo"; }
    static constexpr const tChar* DEFAULT_NAME = "clock";

    virtual tTimeStamp GetStreamTime() const = 0;
    virtual tTimeStamp GetTime() const = 0;
    /// The clock names, comma-separated.
    virtual const tChar* GetClocks() const = 0;
    virtual tTimeStamp GetTimeOfClock(const tChar* strClockName) const = 0;

protected:
    ~IClock() = default;
};

} // namespace ant
} // namespace remote
} // namespace vexo

#endif // VEXOREMOTESDK_REMOTE_CLOCK_INTF_H
