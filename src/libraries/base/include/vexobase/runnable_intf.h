// Runnables: objects triggered through Run with a time, the reason of the
// call (its activation type) and optional user data. Trigger-pipe items,
// sample streams and pins are runnables. The older interface takes the time
// in microseconds, the newer one in nanoseconds; the newer one does not
// derive from the older one, an object that offers both answers both
// identifiers.
//
// The slot orders are called across deliverables and must never change.
#ifndef VEXOBASE_RUNNABLE_INTF_H
#define VEXOBASE_RUNNABLE_INTF_H

#include <vexobase/nanoseconds.h>

#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <functional>

namespace vexo
{
namespace base
{
namespace ant
{

/// The runnable of the older interfaces, with the time in microseconds.
class IRunnable
{
public:
    VEXO_DAVA_IID(IRunnable, "runnable.ant.base.vexo.iid");

    /// Why Run is called. No name has the value 4.
    enum tActivationType : tUInt32
    {
        RUN_UNSPECIFIED = 0,
        RUN_TIMER = 1,
        RUN_SIGNAL = 2,
        RUN_EXCEPTION = 3,
        RUN_MESSAGE = 5,
        RUN_THREAD = 6,
        RUN_JOB = 7,
        RUN_TRIGGER = 8,
        RUN_PUSH = 9,
        RUN_USER = 4096
    };

    typedef std::function<tResult(tTimeStamp)> tRunFunction;

    virtual tResult Run(tTimeStamp tmTimeofActivation, tActivationType ui32ActivationType,
                        const tVoid* pvUserData, tSize nUserDataSize) = 0;

    /// The activation type the runnable is bound to.
    virtual tActivationType GetActivationType() const { return RUN_UNSPECIFIED; }

protected:
    // Not virtual, no slot: runnables are ended through their objects.
    ~IRunnable() = default;
};

} // namespace ant

namespace flash
{

/// The runnable of the newer interfaces, with the time in nanoseconds.
class IRunnable
{
public:
    VEXO_DAVA_IID(IRunnable, "runnable.flash.base.vexo.iid");

    virtual tResult Run(tNanoSeconds tmTimeofActivation,
                        ant::IRunnable::tActivationType ui32ActivationType, const tVoid* pvUserData,
                        tSize nUserDataSize) = 0;

protected:
    // Not virtual, no slot: runnables are ended through their objects.
    ~IRunnable() = default;
};

} // namespace flash
} // namespace base
} // namespace vexo

#endif // VEXOBASE_RUNNABLE_INTF_H
