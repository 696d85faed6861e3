/*
 * Delivers events to registered sinks that are held weakly, so a sink may die without
 * unregistering. The operations on the list share one recursive mutex that stays locked while
 * sinks run: a sink can register, unregister or fire again from its handler, while other threads
 * wait. A depth counter tells a plain call from one made during a delivery, which decides whether
 * an entry may be erased or only marked. EmitChanges uses this delivery to announce a change of
 * its object.
 */
#include <vexomodel/model_essentials/eventsource.h>

#include "model_log.h"

#include <list>
#include <mutex>

namespace vexo
{
namespace model
{
namespace ant
{

namespace
{

struct cEventSourceContainer
{
    std::weak_ptr<IEventSink> pSink;
    tBool bRemoved = false;
};

} // namespace

class cEventSource::cEventSourcePrivate
    : public vexo_util::d_ptr_impl<cEventSource, cEventSourcePrivate>
{
public:
    // A linked list: appending during a walk keeps the walk's iterator valid.
    std::list<cEventSourceContainer> m_lstSinks;
    std::recursive_mutex m_oMutex;
    // Operations open on the list, changed only under m_oMutex: 1 for a plain call, 2 for one that
    // a sink makes while handling an event.
    tInt32 m_nDepth = 0;

    /// Lock and depth for the time of one operation, on every exit.
    class cScope
    {
    public:
        explicit cScope(cEventSourcePrivate& oPrivate) : m_oPrivate(oPrivate), m_oLock(oPrivate.m_oMutex)
        {
            ++m_oPrivate.m_nDepth;
        }
        ~cScope()
        {
            --m_oPrivate.m_nDepth;
        }
        cScope(const cScope&) = delete;
        cScope& operator=(const cScope&) = delete;

    private:
        cEventSourcePrivate& m_oPrivate;
        // As a member, the lock is taken before the constructor body counts up and released only
        // after the destructor body has counted down.
        std::lock_guard<std::recursive_mutex> m_oLock;
    };

    tVoid Purge()
    {
        for (auto it = m_lstSinks.begin(); it != m_lstSinks.end();)
        {
            if (it->bRemoved || it->pSink.expired())
            {
                it = m_lstSinks.erase(it);
            }
            else
            {
                ++it;
            }
        }
    }
};

cEventSource::cEventSource()
{
    _d = new cEventSourcePrivate();
    _d.Set_p(this);
}

cEventSource::~cEventSource() = default;

tResult cEventSource::RegisterEventSink(const std::weak_ptr<IEventSink>& pSink)
{
    cEventSourcePrivate::cScope oScope(*_d);
    const std::shared_ptr<IEventSink> pNew = pSink.lock();
    if (pNew)
    {
        for (const cEventSourceContainer& oEntry : _d->m_lstSinks)
        {
            // A marked entry counts as well: its sink is still the same.
            if (oEntry.pSink.lock() == pNew)
            {
                return ERR_NOERROR;
            }
        }
    }
    _d->m_lstSinks.push_back(cEventSourceContainer{pSink, false});
    return ERR_NOERROR;
}

tResult cEventSource::UnregisterEventSink(const std::weak_ptr<IEventSink>& pSink)
{
    cEventSourcePrivate::cScope oScope(*_d);
    const std::shared_ptr<IEventSink> pOld = pSink.lock();
    if (pOld)
    {
        for (auto it = _d->m_lstSinks.begin(); it != _d->m_lstSinks.end(); ++it)
        {
            if (it->pSink.lock() == pOld)
            {
                // The scope above counts as 1, so 1 means that no walk is open. From 2 on, an
                // erase could free the very entry an outer FireEvent stands on.
                if (_d->m_nDepth == 1)
                {
                    _d->m_lstSinks.erase(it);
                }
                else
                {
                    it->bRemoved = true;
                }
                return ERR_NOERROR;
            }
        }
    }
    return ERR_INVALID_ARG;
}

tResult cEventSource::FireEvent(tVoid* pEvent)
{
    cEventSourcePrivate::cScope oScope(*_d);
    IEventSource* pSource = this;
    // end() is read at every step, so entries appended by a sink get this
    // event too.
    for (auto it = _d->m_lstSinks.begin(); it != _d->m_lstSinks.end(); ++it)
    {
        if (it->bRemoved)
        {
            continue;
        }
        // Keeps the sink alive through HandleEvent, even if its last other owner lets go
        // meanwhile.
        const std::shared_ptr<IEventSink> pSink = it->pSink.lock();
        if (!pSink)
        {
            continue;
        }
        const tResult oResult = pSink->HandleEvent(pSource, pEvent);
        // Other results of a sink are ignored; a cancel skips the remaining sinks and leaves
        // purging to a later delivery.
        if (oResult == ERR_CANCELED)
        {
            return oResult;
        }
    }
    // Only the outermost delivery purges; nested ones still walk the list.
    if (_d->m_nDepth == 1)
    {
        _d->Purge();
    }
    return ERR_NOERROR;
}

// Entries that are marked or expired but not yet purged count too.
std::size_t cEventSource::Count() const
{
    std::lock_guard<std::recursive_mutex> oLock(_d->m_oMutex);
    return _d->m_lstSinks.size();
}

cObjectChangeEvent::cObjectChangeEvent(tInt32 nEventCode) : m_nEventCode(nEventCode) {}

tInt32 cObjectChangeEvent::GetEventCode() const
{
    return m_nEventCode;
}

std::atomic<tInt64> cUpdateableObject::s_iEmitedChanges{0};

tVoid cUpdateableObject::EmitChanges()
{
    ++s_iEmitedChanges;
    cObjectChangeEvent oEvent(IObjectChangeEvent::EVENT_ObjectChanged);
    // Converted to the interface before it becomes a tVoid*, as a sink can only cast back to
    // exactly that type. The event lives no longer than this call.
    IObjectChangeEvent* pEvent = &oEvent;
    if (FireEvent(pEvent).IsFailed())
    {
        VEXOMODEL_LOG(vexo_util::log::Error, "Error while sending change event (EVENT_ObjectChanged)");
    }
}

} // namespace ant
} // namespace model
} // namespace vexo
