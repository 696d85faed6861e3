// Where the recording streams of the recorder's pins hand their items: the
// recorder, which turns each into a queue item. Every operation may run on
// any streaming thread at once and must not wait for file I/O.
#ifndef VEXORECORDER_RECORDING_STREAM_TARGET_H
#define VEXORECORDER_RECORDING_STREAM_TARGET_H

#include <vexostreaming3/reference_clock_intf.h>
#include <vexostreaming3/sample_intf.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexobase/nanoseconds.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace recorder
{

class IRecordingStreamTarget
{
public:
    typedef base::flash::tNanoSeconds tNanoSeconds;

    /// @p tmTime: the time of the event that delivered the item;
    /// @p tmStreamTime: the reference clock's stream time taken for it.
    virtual tResult PushType(tUInt32 nStreamId,
                             const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType,
                             tNanoSeconds tmTime, tNanoSeconds tmStreamTime) = 0;
    virtual tResult PushSample(tUInt32 nStreamId,
                               const dava::ant::iobject_ptr<const streaming::ant::ISample>& pSample,
                               tNanoSeconds tmTime, tNanoSeconds tmStreamTime) = 0;
    virtual tResult PushTrigger(tUInt32 nStreamId, tNanoSeconds tmTime,
                                tNanoSeconds tmStreamTime) = 0;
    /// The reference clock, source of every stream time; may be empty.
    virtual dava::ant::object_ptr<services::giant::IReferenceClock> GetClock() const = 0;
    /// The clock's stream time now, 0 without a clock. A target that keeps
    /// its clock for its whole life answers without a reference per call.
    virtual tNanoSeconds GetStreamTime() const
    {
        const dava::ant::object_ptr<services::giant::IReferenceClock> pClock = GetClock();
        return pClock ? pClock->GetStreamTimeNs() : tNanoSeconds(0);
    }

protected:
    ~IRecordingStreamTarget() = default;
};

} // namespace recorder
} // namespace vexo

#endif // VEXORECORDER_RECORDING_STREAM_TARGET_H
