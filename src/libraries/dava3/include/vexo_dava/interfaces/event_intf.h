// Events between objects: a source hands events of its own making to the
// sinks registered with it. The event is opaque to the source; source and
// sinks agree on what it points to.
#ifndef VEXO_DAVA_INTERFACES_EVENT_INTF_H
#define VEXO_DAVA_INTERFACES_EVENT_INTF_H

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace dava
{
namespace ant
{

class IEventSink;

/// The source keeps only the sinks' addresses: unregister a sink before it goes.
class IEventSource : public IObject
{
public:
    VEXO_DAVA_IID(IEventSource, "event_source.ant.dava.vexo.iid");

    virtual tResult RegisterEventSink(IEventSink& i_oSink) = 0;
    virtual tResult UnregisterEventSink(IEventSink& i_oSink) = 0;

protected:
    ~IEventSource() = default;
};

/// Receives events on the thread that fires them. No IObject base.
class IEventSink
{
public:
    VEXO_DAVA_IID(IEventSink, "event_sink.ant.dava.vexo.iid");

    /// ERR_CANCELED ends the delivery of this event to the sinks behind.
    virtual tResult HandleEvent(const IEventSource& i_oSource, const tVoid* i_pEvent) = 0;

protected:
    ~IEventSink() = default;
};

} // namespace ant
} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_INTERFACES_EVENT_INTF_H
