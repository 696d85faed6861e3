// cEventSource delivers events synchronously, in registration order, on the
// firing thread, under a recursive mutex held for the whole delivery: a sink
// may register, unregister or fire again from inside HandleEvent on the same
// thread; other threads wait until the delivery ends.
//
//   class cMyList : public cUpdateableObject { ... Change() { ...; EmitChanges(); } };
//   auto pSink = std::make_shared<cMySink>();
//   oList.RegisterEventSink(pSink);   // held weakly
#ifndef VEXOMODEL_MODEL_ESSENTIALS_EVENTSOURCE_H
#define VEXOMODEL_MODEL_ESSENTIALS_EVENTSOURCE_H

#include <vexomodel/model_essentials/event_intf.h>

#include <vexo_util/core/d_ptr.h>

#include <atomic>
#include <cstddef>

namespace vexo
{
namespace model
{
namespace ant
{

class cEventSource : public virtual IEventSource
{
public:
    cEventSource();
    cEventSource(const cEventSource&) = delete;
    cEventSource& operator=(const cEventSource&) = delete;

    /// Appends the sink unless that live sink is registered already; an
    /// empty or expired pointer is appended too (the next completed delivery
    /// purges it). Always ERR_NOERROR.
    tResult RegisterEventSink(const std::weak_ptr<IEventSink>& pSink) override;
    /**
     * Removes the entry of the live sink: at once when no other operation of
     * this source is running, else it is only marked, skipped by the running
     * delivery and purged by the outermost one.
     * @retval ERR_INVALID_ARG the sink is not registered or already gone
     */
    tResult UnregisterEventSink(const std::weak_ptr<IEventSink>& pSink) override;

    /// Sinks are not told.
    virtual ~cEventSource();

    /**
     * Calls every live, unmarked sink in registration order, also sinks
     * registered during this delivery. A sink's ERR_CANCELED ends the delivery
     * at once (no purge) and is returned; other sink results are dropped.
     * What a sink throws passes through.
     */
    virtual tResult FireEvent(tVoid* pEvent);

    /// Entries in the list, marked and dead ones not yet purged included.
    std::size_t Count() const;

private:
    class cEventSourcePrivate;
    vexo_util::d_ptr<cEventSource, cEventSourcePrivate> _d;
};

class cObjectChangeEvent : public virtual IObjectChangeEvent
{
public:
    explicit cObjectChangeEvent(tInt32 nEventCode);
    virtual ~cObjectChangeEvent() = default;

    tInt32 GetEventCode() const override;

private:
    tInt32 m_nEventCode;
};

class cUpdateableObject : public cEventSource
{
public:
    /// Number of EmitChanges calls in this process.
    static std::atomic<tInt64> s_iEmitedChanges;

    /// Fires EVENT_ObjectChanged; a failed delivery is only logged.
    virtual tVoid EmitChanges();
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_ESSENTIALS_EVENTSOURCE_H
