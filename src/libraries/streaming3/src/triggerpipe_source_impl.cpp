#include <vexostreaming3/triggerpipe_source_impl.h>

#include <mutex>

namespace vexo
{
namespace streaming
{
namespace ant
{
namespace detail
{

namespace
{

base::ant::cRunnable s_oNothingToDoRunnable;

} // namespace

base::ant::IRunnable* cTriggerPipeSourceImpl::m_pNothingToDoRunnable = &s_oNothingToDoRunnable;

cTriggerItemPrioList::~cTriggerItemPrioList()
{
    std::unique_lock<std::shared_timed_mutex> oLock(m_oLock);
    m_oEntries.clear();
}

tVoid cTriggerItemPrioList::Push(ITriggerPipeSource::tPriority ui32Prio,
                                 const dava::ant::iobject_ptr<ITriggerPipeItem>& pItem)
{
    ITriggerPipeItem* pRawItem = pItem.Get();
    if (pRawItem == nullptr)
    {
        return;
    }
    tTriggerItemPrioEntry sEntry;
    sEntry.ui32Prio = ui32Prio;
    sEntry.pItem.Reset(pItem);
    tVoid* pvNewer = nullptr;
    if (pRawItem->GetInterface(dava::ant::get_iid<base::flash::IRunnable>(), pvNewer).IsOk())
    {
        sEntry.pNewerRunnable = static_cast<base::flash::IRunnable*>(pvNewer);
    }

    std::unique_lock<std::shared_timed_mutex> oLock(m_oLock);
    for (const auto& sPresent : m_oEntries)
    {
        if (sPresent.pItem.Get() == pRawItem)
        {
            return;
        }
    }
    // A multiset inserts behind the entries that compare equal.
    m_oEntries.insert(std::move(sEntry));
}

tResult cTriggerItemPrioList::Erase(const dava::ant::iobject_ptr<ITriggerPipeItem>& pItem)
{
    // The released reference may end the item: do that outside the lock.
    dava::ant::object_ptr<ITriggerPipeItem> pRemoved;
    {
        std::unique_lock<std::shared_timed_mutex> oLock(m_oLock);
        for (auto itEntry = m_oEntries.begin(); itEntry != m_oEntries.end(); ++itEntry)
        {
            if (itEntry->pItem.Get() == pItem.Get())
            {
                pRemoved = itEntry->pItem;
                m_oEntries.erase(itEntry);
                return ERR_NOERROR;
            }
        }
    }
    return ERR_NOT_FOUND;
}

tVoid cTriggerItemPrioList::ChangePriority(ITriggerPipeSource::tPriority ui32Prio,
                                           const dava::ant::iobject_ptr<ITriggerPipeItem>& pItem)
{
    if (pItem.Get() == nullptr)
    {
        return;
    }
    {
        std::unique_lock<std::shared_timed_mutex> oLock(m_oLock);
        for (auto itEntry = m_oEntries.begin(); itEntry != m_oEntries.end(); ++itEntry)
        {
            if (itEntry->pItem.Get() == pItem.Get())
            {
                auto oNode = m_oEntries.extract(itEntry);
                oNode.value().ui32Prio = ui32Prio;
                m_oEntries.insert(std::move(oNode));
                return;
            }
        }
    }
    Push(ui32Prio, pItem);
}

tVoid cTriggerItemPrioList::GetItems(dava::ant::iobject_enum<const ITriggerPipeItem>& lstItems) const
{
    std::shared_lock<std::shared_timed_mutex> oLock(m_oLock);
    for (const auto& sEntry : m_oEntries)
    {
        const dava::ant::object_ptr<const ITriggerPipeItem> pConst(sEntry.pItem);
        lstItems.PushObject(pConst);
    }
}

tVoid cTriggerItemPrioList::RunSubs(tTimeStamp tmTime,
                                    base::ant::IRunnable::tActivationType ui32ActivationType,
                                    const tVoid*& pvUserData, tSize nUserDataSize) const
{
    std::shared_lock<std::shared_timed_mutex> oLock(m_oLock);
    for (const auto& sEntry : m_oEntries)
    {
        // A failing or throwing sub-item does not stop the walk.
        try
        {
            sEntry.pItem.Get()->Run(tmTime, ui32ActivationType, pvUserData, nUserDataSize);
        }
        catch (...)
        {
        }
    }
}

tVoid cTriggerItemPrioList::RunSubs(base::flash::tNanoSeconds tmTime,
                                    base::ant::IRunnable::tActivationType ui32ActivationType,
                                    const tVoid*& pvUserData, tSize nUserDataSize) const
{
    std::shared_lock<std::shared_timed_mutex> oLock(m_oLock);
    for (const auto& sEntry : m_oEntries)
    {
        try
        {
            if (sEntry.pNewerRunnable != nullptr)
            {
                sEntry.pNewerRunnable->Run(tmTime, ui32ActivationType, pvUserData, nUserDataSize);
            }
            else
            {
                sEntry.pItem.Get()->Run(base::flash::duration_cast<tTimeStamp>(tmTime),
                                        ui32ActivationType, pvUserData, nUserDataSize);
            }
        }
        catch (...)
        {
        }
    }
}

class cTriggerPipeSourceImpl::cTriggerPipeSourceImplPrivate
    : public vexo_util::d_ptr_impl<cTriggerPipeSourceImpl, cTriggerPipeSourceImplPrivate>
{
public:
    cTriggerItemPrioList m_oList;
};

cTriggerPipeSourceImpl::cTriggerPipeSourceImpl()
{
    _d = new cTriggerPipeSourceImplPrivate();
    _d.Set_p(this);
}

cTriggerPipeSourceImpl::~cTriggerPipeSourceImpl() = default;

tResult cTriggerPipeSourceImpl::RegisterSubItem(
    const dava::ant::iobject_ptr<ITriggerPipeItem>& pSubRun, ITriggerPipeSource::tPriority ui32Prio)
{
    if (!pSubRun.Get())
    {
        return ERR_POINTER;
    }
    _d->m_oList.Push(ui32Prio, pSubRun);
    return ERR_NOERROR;
}

tResult cTriggerPipeSourceImpl::UnregisterSubItem(
    const dava::ant::iobject_ptr<ITriggerPipeItem>& pSubRun)
{
    _d->m_oList.Erase(pSubRun);
    return ERR_NOERROR;
}

tResult cTriggerPipeSourceImpl::ChangePriority(
    const dava::ant::iobject_ptr<ITriggerPipeItem>& pSubRun, ITriggerPipeSource::tPriority ui32Prio)
{
    if (!pSubRun.Get())
    {
        return ERR_POINTER;
    }
    _d->m_oList.ChangePriority(ui32Prio, pSubRun);
    return ERR_NOERROR;
}

tResult cTriggerPipeSourceImpl::GetSubItems(
    dava::ant::iobject_enum<const ITriggerPipeItem>& lstSubItems) const
{
    _d->m_oList.GetItems(lstSubItems);
    return ERR_NOERROR;
}

tResult cTriggerPipeSourceImpl::RunSubs(tTimeStamp tmTime,
                                        base::ant::IRunnable::tActivationType ui32ActivationType,
                                        const tVoid* pvUserData, tSize nUserDataSize)
{
    _d->m_oList.RunSubs(tmTime, ui32ActivationType, pvUserData, nUserDataSize);
    return ERR_NOERROR;
}

tResult cTriggerPipeSourceImpl::RunSubs(base::flash::tNanoSeconds tmTime,
                                        base::ant::IRunnable::tActivationType ui32ActivationType,
                                        const tVoid* pvUserData, tSize nUserDataSize)
{
    _d->m_oList.RunSubs(tmTime, ui32ActivationType, pvUserData, nUserDataSize);
    return ERR_NOERROR;
}

} // namespace detail
} // namespace ant
} // namespace streaming
} // namespace vexo
