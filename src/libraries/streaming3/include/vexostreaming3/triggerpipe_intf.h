// Trigger pipes: objects that run their own work and then their sub-items,
// highest priority first, so that one trigger (a timer tick, a thread cycle,
// new data in a stream) carries through the graph.
//
// The slot orders are called across deliverables and must never change.
#ifndef VEXOSTREAMING3_TRIGGERPIPE_INTF_H
#define VEXOSTREAMING3_TRIGGERPIPE_INTF_H

#include <vexobase/runnable_intf.h>
#include <vexobase/string_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

class ITriggerPipeItem;

/// An object with prioritised sub-items. Identity of a sub-item is its
/// ITriggerPipeItem pointer.
class ITriggerPipeSource : public dava::ant::IObject
{
public:
    VEXO_DAVA_IID(ITriggerPipeSource, "trigger_pipe_source.ant.streaming.vexo.iid");

    /// Higher values run earlier; any value may be passed.
    enum tPriority : tUInt32
    {
        Invalid = 0,
        Lowest = 1,
        Lower = 30,
        BelowNormal = 40,
        Normal = 50,
        AboveNormal = 60,
        Higher = 70,
        Highest = 100
    };

    virtual tResult RegisterSubItem(const dava::ant::iobject_ptr<ITriggerPipeItem>& pSubRun,
                                    tPriority ui32Prio) = 0;
    virtual tResult UnregisterSubItem(const dava::ant::iobject_ptr<ITriggerPipeItem>& pSubRun) = 0;
    virtual tResult ChangePriority(const dava::ant::iobject_ptr<ITriggerPipeItem>& pSubRun,
                                   tPriority ui32Prio) = 0;
    /// Appends the sub-items in run order.
    virtual tResult GetSubItems(dava::ant::iobject_enum<const ITriggerPipeItem>& lstSubItems) const = 0;

protected:
    ~ITriggerPipeSource() = default;
};

/// A runnable source: runs its own work, then its sub-items.
class ITriggerPipeItem : public base::ant::IRunnable, public ITriggerPipeSource
{
public:
    VEXO_DAVA_IID(ITriggerPipeItem, "trigger_pipe_item.ant.streaming.vexo.iid");

protected:
    ~ITriggerPipeItem() = default;
};

/// A named chain of items, each linked as the sub-item of the one before it
/// while the pipe is open.
class ITriggerPipe : public dava::ant::IObject
{
public:
    VEXO_DAVA_IID(ITriggerPipe, "trigger_pipe.ant.streaming.vexo.iid");

    virtual tResult GetFirstItem(dava::ant::iobject_ptr<const ITriggerPipeSource>& pItem) const = 0;
    virtual tResult Open() = 0;
    virtual tResult Close() = 0;
    virtual tResult GetName(base::ant::IString&& strName) const = 0;

protected:
    ~ITriggerPipe() = default;
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_TRIGGERPIPE_INTF_H
