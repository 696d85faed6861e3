// One element of the recorder queue: a stream type, sample or trigger of a
// recorder stream, or a command (start, split, stop, marker, drop history).
// Copies share the object; the plain fields are copied.
//
//     tRecordingItem sItem{nStreamId, tRecordingItem::Sample, pSample, tmTrigger, tmStream};
#ifndef VEXORECORDER_RECORDING_ITEM_H
#define VEXORECORDER_RECORDING_ITEM_H

#include <vexostreaming3/sample_intf.h>

#include <vexobase/nanoseconds.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/lock_free_queue.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace recorder
{

struct tRecordingItem
{
    typedef base::flash::tNanoSeconds tNanoSeconds;

    enum tKind : tUInt32
    {
        /// Object: the IStreamType.
        StreamType = 0,
        /// Object: the ISample.
        Sample = 1,
        /// No object.
        Trigger = 2,
        /// Object: an IInternalString with the requested file name.
        Start = 3,
        Split = 4,
        Stop = 5,
        /// Object: an IInternalMarker.
        Marker = 6,
        /// No object, all times 0.
        DropHistory = 7
    };

    /// The recorder's stream id (1, 2, ...); 0 for commands.
    tUInt32 nStreamId = 0;
    tUInt32 nKind = StreamType;
    dava::ant::object_ptr<const dava::ant::IObject> pObject;
    /// The trigger time of a data item; 0 for commands.
    tNanoSeconds tmTimeStamp;
    /// The reference clock's stream time when the item was made.
    tNanoSeconds tmStreamTime;
    /// A sample's ISample, the very object pObject holds, where the pusher
    /// knows it (the recorder's own pushes): no interface lookup per sample
    /// when it is stored. Null: pObject is asked.
    const streaming::ant::ISample* pSample = nullptr;
};

} // namespace recorder
} // namespace vexo

namespace vexo_util
{

/// The processing thread moves every item out of the queue (its object
/// with it), so the queue need not reset what it popped.
template <>
struct queue_item_emptied_by_pop<vexo::recorder::tRecordingItem> : std::true_type
{
};

} // namespace vexo_util

#endif // VEXORECORDER_RECORDING_ITEM_H
