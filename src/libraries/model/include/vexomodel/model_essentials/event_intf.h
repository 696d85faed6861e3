// The configuration model's publish/subscribe interfaces. A source keeps its
// sinks only by weak pointer, so a sink never keeps itself alive by
// subscribing. Events live on the firing function's stack for one delivery
// and carry a code that is a single bit, so one mask selects several codes.
// Not the component model's event source; the two share no code.
#ifndef VEXOMODEL_MODEL_ESSENTIALS_EVENT_INTF_H
#define VEXOMODEL_MODEL_ESSENTIALS_EVENT_INTF_H

#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <memory>

namespace vexo
{
namespace model
{
namespace ant
{

class IEventSource;

class IEventSink
{
public:
    /**
     * Called once per delivery. @p pSource is the firing object's
     * IEventSource part; @p pEvent designates the interface of the event that
     * the source sends (IObjectChangeEvent for change events,
     * IModelRepositoryEvent for repository events).
     * @retval ERR_CANCELED stops the delivery; every other result is ignored
     */
    virtual tResult HandleEvent(IEventSource* pSource, tVoid* pEvent) = 0;

protected:
    ~IEventSink() = default;
};

class IEventSource
{
public:
    virtual tResult RegisterEventSink(const std::weak_ptr<IEventSink>& pSink) = 0;
    virtual tResult UnregisterEventSink(const std::weak_ptr<IEventSink>& pSink) = 0;

protected:
    ~IEventSource() = default;
};

class IObjectChangeEvent
{
public:
    enum tEventCode : tInt32
    {
        /// An object's content changed.
        EVENT_ObjectChanged = 2
    };

    virtual tInt32 GetEventCode() const = 0;

protected:
    ~IObjectChangeEvent() = default;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_ESSENTIALS_EVENT_INTF_H
