// cDelegateEventSink<T> lets an object that is not itself held by a shared
// pointer (a member, an entry of a container) receive the events of a model
// event source. It owns the small callback object that it registers (the
// source only ever holds a weak pointer to that), lets through the events
// whose code shares a bit with its mask, hands them to a std::function and
// unregisters when it dies. It stays at one address for its whole life.
//
//   cDelegateEventSink<IModelRepositoryEvent> m_oSink{
//       pRepository, IModelRepositoryEvent::EVENT_Updated,
//       [this](IModelRepositoryEvent* pEvent) { Rebuild(pEvent->GetModel()); }};
//
// The callback runs under the source's lock and must not throw.
#ifndef VEXOMODEL_MODEL_TEMPLATES_DELEGATE_EVENT_SINK_H
#define VEXOMODEL_MODEL_TEMPLATES_DELEGATE_EVENT_SINK_H

#include <vexomodel/model_essentials/event_intf.h>

#include <functional>
#include <memory>

namespace vexo
{
namespace model
{
namespace ant
{

template <typename T>
class cDelegateEventSink final : public IEventSink
{
public:
    class cCallback final : public virtual IEventSink
    {
    public:
        explicit cCallback(cDelegateEventSink<T>* pOwner) : m_pOwner(pOwner) {}

        /// @retval ERR_POINTER a null source or event; else always ERR_NOERROR
        tResult HandleEvent(IEventSource* pSource, tVoid* pEvent) override
        {
            if (pSource == nullptr || pEvent == nullptr)
            {
                return ERR_POINTER;
            }
            m_pOwner->HandleEvent(pSource, pEvent);
            return ERR_NOERROR;
        }

    private:
        cDelegateEventSink<T>* m_pOwner;
    };

    /// Registers with @p pSource when it lives.
    cDelegateEventSink(const std::weak_ptr<IEventSource>& pSource, tInt32 nCode,
                       const std::function<tVoid(T*)>& fnCallback)
        : m_nCode(nCode), m_fnCallback(fnCallback), m_pCallback(std::make_shared<cCallback>(this))
    {
        SetEventSource(pSource);
    }

    /// Unregistered until SetEventSource.
    cDelegateEventSink(tInt32 nCode, const std::function<tVoid(T*)>& fnCallback)
        : m_nCode(nCode), m_fnCallback(fnCallback), m_pCallback(std::make_shared<cCallback>(this))
    {
    }

    /// Forwards nothing and is never registered.
    cDelegateEventSink() : m_nCode(0) {}

    cDelegateEventSink(const cDelegateEventSink&) = delete;
    cDelegateEventSink& operator=(const cDelegateEventSink&) = delete;

    ~cDelegateEventSink()
    {
        Unregister();
        m_pCallback.reset();
        m_fnCallback = nullptr;
        m_pSource.reset();
    }

    /// Moves the registration to @p pSource (also when it is the same one);
    /// an empty or expired pointer leaves the sink unregistered.
    tVoid SetEventSource(const std::weak_ptr<IEventSource>& pSource)
    {
        Unregister();
        m_pSource = pSource;
        const std::shared_ptr<IEventSource> pNew = m_pSource.lock();
        if (pNew && m_pCallback)
        {
            pNew->RegisterEventSink(std::weak_ptr<IEventSink>(m_pCallback));
        }
    }

    std::weak_ptr<IEventSource> GetEventSource() const
    {
        return m_pSource;
    }

    /// Calls the callback when the event's code shares a bit with the mask.
    /// @retval ERR_POINTER a null source or event; else always ERR_NOERROR
    tResult HandleEvent(IEventSource* pSource, tVoid* pEvent) override
    {
        if (pSource == nullptr || pEvent == nullptr)
        {
            return ERR_POINTER;
        }
        T* pTyped = static_cast<T*>(pEvent);
        const IObjectChangeEvent* pChange = pTyped;
        if ((pChange->GetEventCode() & m_nCode) != 0 && m_fnCallback)
        {
            m_fnCallback(pTyped);
        }
        return ERR_NOERROR;
    }

private:
    tVoid Unregister()
    {
        const std::shared_ptr<IEventSource> pOld = m_pSource.lock();
        if (pOld && m_pCallback)
        {
            pOld->UnregisterEventSink(std::weak_ptr<IEventSink>(m_pCallback));
        }
    }

    tInt32 m_nCode;
    std::weak_ptr<IEventSource> m_pSource;
    std::function<tVoid(T*)> m_fnCallback;
    std::shared_ptr<cCallback> m_pCallback;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_TEMPLATES_DELEGATE_EVENT_SINK_H
