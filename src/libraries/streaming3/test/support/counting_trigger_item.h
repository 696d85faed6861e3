// A trigger-pipe item without a name that counts its runs, from any thread,
// and runs no sub-items, and the sub-item operations it is made of:
//
//     auto pItem = make_object_ptr<cCountingTriggerItem>();
//     pPort->RegisterSubItem(object_ptr<ITriggerPipeItem>(pItem), ITriggerPipeSource::Normal);
//     EXPECT_EQ(pItem->Runs(), 1);
#ifndef VEXOSTREAMING3_TEST_SUPPORT_COUNTING_TRIGGER_ITEM_H
#define VEXOSTREAMING3_TEST_SUPPORT_COUNTING_TRIGGER_ITEM_H

#include <vexostreaming3/triggerpipe_intf.h>
#include <vexostreaming3/triggerpipe_source_impl.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr_intf.h>

#include <atomic>

namespace vexo_streaming_test
{

/// A trigger-pipe item over its own sub-item list, without a Run of its
/// own; @p EXTRA are further interfaces.
template <typename... EXTRA>
class trigger_source_item
    : public vexo::dava::catwo::object<vexo::streaming::ant::ITriggerPipeSource,
                                       vexo::streaming::ant::ITriggerPipeItem, EXTRA...>,
      public vexo::streaming::ant::detail::cTriggerPipeSourceImpl
{
public:
    typedef vexo::streaming::ant::ITriggerPipeItem tItem;
    typedef vexo::streaming::ant::ITriggerPipeSource::tPriority tPriority;

    tResult RegisterSubItem(const vexo::dava::ant::iobject_ptr<tItem>& pItem,
                            tPriority ui32Prio) override
    {
        return cTriggerPipeSourceImpl::RegisterSubItem(pItem, ui32Prio);
    }
    tResult UnregisterSubItem(const vexo::dava::ant::iobject_ptr<tItem>& pItem) override
    {
        return cTriggerPipeSourceImpl::UnregisterSubItem(pItem);
    }
    tResult ChangePriority(const vexo::dava::ant::iobject_ptr<tItem>& pItem,
                           tPriority ui32Prio) override
    {
        return cTriggerPipeSourceImpl::ChangePriority(pItem, ui32Prio);
    }
    tResult GetSubItems(vexo::dava::ant::iobject_enum<const tItem>& lstItems) const override
    {
        return cTriggerPipeSourceImpl::GetSubItems(lstItems);
    }
};

class cCountingTriggerItem : public trigger_source_item<>
{
public:
    tResult Run(tTimeStamp, tActivationType, const tVoid*, tSize) override
    {
        m_nRuns.fetch_add(1, std::memory_order_relaxed);
        return ERR_NOERROR;
    }

    int Runs() const { return m_nRuns.load(std::memory_order_relaxed); }

private:
    std::atomic<int> m_nRuns{0};
};

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_COUNTING_TRIGGER_ITEM_H
