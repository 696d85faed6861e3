#include <vexostreaming3/triggerpipe_source_impl.h>

#include <algorithm>
#include <mutex>
#include <utility>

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
    std::unique_lock<cSubItemsLock> oLock(m_oLock);
    m_oEntries.clear();
    m_nEntries.store(0, std::memory_order_release);
}

tVoid cTriggerItemPrioList::Insert(tTriggerItemPrioEntry&& sEntry)
{
    // Behind every entry that does not come after it.
    auto itPlace = std::upper_bound(m_oEntries.begin(), m_oEntries.end(), sEntry,
                                    cTriggerItemItemPrioCompare());
    m_oEntries.insert(itPlace, std::move(sEntry));
    m_nEntries.store(m_oEntries.size(), std::memory_order_release);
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

    std::unique_lock<cSubItemsLock> oLock(m_oLock);
    for (const auto& sPresent : m_oEntries)
    {
        if (sPresent.pItem.Get() == pRawItem)
        {
            return;
        }
    }
    Insert(std::move(sEntry));
}

tResult cTriggerItemPrioList::Erase(const dava::ant::iobject_ptr<ITriggerPipeItem>& pItem)
{
    // The released reference may end the item: do that outside the lock.
    dava::ant::object_ptr<ITriggerPipeItem> pRemoved;
    {
        std::unique_lock<cSubItemsLock> oLock(m_oLock);
        for (auto itEntry = m_oEntries.begin(); itEntry != m_oEntries.end(); ++itEntry)
        {
            if (itEntry->pItem.Get() == pItem.Get())
            {
                pRemoved = itEntry->pItem;
                m_oEntries.erase(itEntry);
                m_nEntries.store(m_oEntries.size(), std::memory_order_release);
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
        std::unique_lock<cSubItemsLock> oLock(m_oLock);
        for (auto itEntry = m_oEntries.begin(); itEntry != m_oEntries.end(); ++itEntry)
        {
            if (itEntry->pItem.Get() == pItem.Get())
            {
                tTriggerItemPrioEntry sMoved = std::move(*itEntry);
                m_oEntries.erase(itEntry);
                sMoved.ui32Prio = ui32Prio;
                Insert(std::move(sMoved));
                return;
            }
        }
    }
    Push(ui32Prio, pItem);
}

tVoid cTriggerItemPrioList::GetItems(dava::ant::iobject_enum<const ITriggerPipeItem>& lstItems) const
{
    std::shared_lock<cSubItemsLock> oLock(m_oLock);
    for (const auto& sEntry : m_oEntries)
    {
        const dava::ant::object_ptr<const ITriggerPipeItem> pConst(sEntry.pItem);
        lstItems.PushObject(pConst);
    }
}

tVoid cTriggerItemPrioList::RunEntries(tTimeStamp tmTime,
                                       base::ant::IRunnable::tActivationType ui32ActivationType,
                                       const tVoid* pvUserData, tSize nUserDataSize) const
{
    std::shared_lock<cSubItemsLock> oLock(m_oLock);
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

tVoid cTriggerItemPrioList::RunEntries(base::flash::tNanoSeconds tmTime,
                                       base::ant::IRunnable::tActivationType ui32ActivationType,
                                       const tVoid* pvUserData, tSize nUserDataSize) const
{
    std::shared_lock<cSubItemsLock> oLock(m_oLock);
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

cTriggerPipeSourceImpl::cTriggerPipeSourceImpl() = default;

cTriggerPipeSourceImpl::~cTriggerPipeSourceImpl() = default;

tResult cTriggerPipeSourceImpl::RegisterSubItem(
    const dava::ant::iobject_ptr<ITriggerPipeItem>& pSubRun, ITriggerPipeSource::tPriority ui32Prio)
{
    if (!pSubRun.Get())
    {
        return ERR_POINTER;
    }
    m_oList.Push(ui32Prio, pSubRun);
    return ERR_NOERROR;
}

tResult cTriggerPipeSourceImpl::UnregisterSubItem(
    const dava::ant::iobject_ptr<ITriggerPipeItem>& pSubRun)
{
    m_oList.Erase(pSubRun);
    return ERR_NOERROR;
}

tResult cTriggerPipeSourceImpl::ChangePriority(
    const dava::ant::iobject_ptr<ITriggerPipeItem>& pSubRun, ITriggerPipeSource::tPriority ui32Prio)
{
    if (!pSubRun.Get())
    {
        return ERR_POINTER;
    }
    m_oList.ChangePriority(ui32Prio, pSubRun);
    return ERR_NOERROR;
}

tResult cTriggerPipeSourceImpl::GetSubItems(
    dava::ant::iobject_enum<const ITriggerPipeItem>& lstSubItems) const
{
    m_oList.GetItems(lstSubItems);
    return ERR_NOERROR;
}

} // namespace detail
} // namespace ant
} // namespace streaming
} // namespace vexo
