// One queued element of the stock thread filters: a sample, a stream type
// or a trigger, in the order the input received them, and its hand-over
// to an output writer.
#ifndef VEXOSTOCKCOREOBJECTS_QUEUE_ITEM_H
#define VEXOSTOCKCOREOBJECTS_QUEUE_ITEM_H

#include <vexostreaming3/sample_intf.h>
#include <vexostreaming3/samplestreamer_intf.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexobase/nanoseconds.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace stock_core_objects
{

struct tQueueItem
{
    enum : tInt32
    {
        Sample = 0,
        StreamType = 1,
        Trigger = 2
    };

    tInt32 nKind = Sample;
    /// Empty unless a sample.
    dava::ant::object_ptr<const streaming::ant::ISample> pSample;
    /// The new type of a stream-type item; for a dispatched sample the type
    /// current when it was read; else empty.
    dava::ant::object_ptr<const streaming::ant::IStreamType> pType;
    /// The trigger's time; else 0.
    base::flash::tNanoSeconds tmTime{0};
};

inline tQueueItem sample_item(const dava::ant::iobject_ptr<const streaming::ant::ISample>& pSample)
{
    tQueueItem sItem;
    sItem.pSample = pSample;
    return sItem;
}

inline tQueueItem
type_item(const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType)
{
    tQueueItem sItem;
    sItem.nKind = tQueueItem::StreamType;
    sItem.pType = pType;
    return sItem;
}

inline tQueueItem trigger_item(base::flash::tNanoSeconds tmTime)
{
    tQueueItem sItem;
    sItem.nKind = tQueueItem::Trigger;
    sItem.tmTime = tmTime;
    return sItem;
}

/// ChangeType, Write or ManualTrigger on @p oWriter; results are dropped
/// (the writer reports them), other kinds skipped.
inline tVoid forward_item(streaming::flash::ISampleWriter& oWriter, const tQueueItem& sItem)
{
    switch (sItem.nKind)
    {
    case tQueueItem::Sample:
        oWriter.Write(sItem.pSample);
        break;
    case tQueueItem::StreamType:
        oWriter.ChangeType(sItem.pType);
        break;
    case tQueueItem::Trigger:
        oWriter.ManualTrigger(sItem.tmTime);
        break;
    default:
        break;
    }
}

} // namespace stock_core_objects
} // namespace vexo

#endif // VEXOSTOCKCOREOBJECTS_QUEUE_ITEM_H
