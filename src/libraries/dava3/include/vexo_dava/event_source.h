// The component model's simple publisher. An owner derives from
// cEventSource (or lists it among its object<...> bases) and calls FireEvent;
// listeners register an IEventSink through IEventSource.
#ifndef VEXO_DAVA_EVENT_SOURCE_H
#define VEXO_DAVA_EVENT_SOURCE_H

#include <vexo_dava/interfaces/event_intf.h>
#include <vexo_dava/object.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <vector>

namespace vexo
{
namespace dava
{
namespace ant
{

/**
 * Sinks in registration order; the same sink may stand more than once. The
 * sinks are neither owned nor counted. No lock: the owner serialises
 * registering, unregistering and firing.
 */
class cEventSource : public catwo::object<IEventSource>
{
public:
    cEventSource() = default;

    /// Appends the sink, also when it is registered already.
    tResult RegisterEventSink(IEventSink& i_oSink) override;
    /// Removes every entry of the sink; success also when it had none.
    tResult UnregisterEventSink(IEventSink& i_oSink) override;

    /// Drops the list without calling any sink.
    virtual ~cEventSource();

    /**
     * Calls every sink in order with this source and @p i_pEvent. A sink's
     * ERR_CANCELED ends the delivery and is returned; other failures are
     * ignored. What a sink throws is not caught. Sinks registered while an
     * event is delivered are not called for it.
     */
    tResult FireEvent(const tVoid* i_pEvent) const;

private:
    std::vector<IEventSink*> m_oEventSinks;
};

} // namespace ant
} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_EVENT_SOURCE_H
