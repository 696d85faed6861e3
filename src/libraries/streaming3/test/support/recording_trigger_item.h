// A named trigger-pipe item that writes every run into a shared journal and
// then runs its sub-items. Registration is plain (no log, no loop check), so
// tests can also build the loops that the real sources refuse.
//
//     vexo_streaming_test::cRunJournal oJournal;
//     auto pItem = vexo_streaming_test::make_recording_item("a", &oJournal);
//     auto pNewer = vexo_streaming_test::make_recording_item_ns("b", &oJournal);
//
// The _ns kind also answers the newer runnable (nanoseconds).
#ifndef VEXOSTREAMING3_TEST_SUPPORT_RECORDING_TRIGGER_ITEM_H
#define VEXOSTREAMING3_TEST_SUPPORT_RECORDING_TRIGGER_ITEM_H

#include <vexostreaming3/named_graph_object.h>
#include <vexostreaming3/named_graph_object_intf.h>
#include <vexostreaming3/triggerpipe_intf.h>
#include <vexostreaming3/triggerpipe_source_impl.h>

#include <vexobase/nanoseconds.h>
#include <vexobase/runnable_intf.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vexo_streaming_test
{

/// One run as an item saw it.
struct tRunRecord
{
    std::string strName;
    std::int64_t nTime;  ///< in the unit of the entry called
    bool bNanoseconds;   ///< the newer Run was called
    std::uint32_t nType; ///< activation type
    std::thread::id oThread = std::this_thread::get_id(); ///< the running thread
};

class cRunJournal
{
public:
    void Add(tRunRecord sRecord)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecRecords.push_back(std::move(sRecord));
    }

    std::vector<tRunRecord> Records() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecRecords;
    }

    /// The names in run order.
    std::vector<std::string> Names() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        std::vector<std::string> vecNames;
        for (const tRunRecord& sRecord : m_vecRecords)
        {
            vecNames.push_back(sRecord.strName);
        }
        return vecNames;
    }

    void Clear()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecRecords.clear();
    }

private:
    mutable std::mutex m_oMutex;
    std::vector<tRunRecord> m_vecRecords;
};

class IRecordingTriggerItem : public vexo::streaming::ant::ITriggerPipeItem,
                              public vexo::streaming::ant::INamedGraphObject
{
public:
    VEXO_DAVA_IID(IRecordingTriggerItem, "recording_trigger_item.test.streaming.vexo.iid");
    typedef vexo::streaming::ant::ITriggerPipeItem hierarchy_type;

protected:
    ~IRecordingTriggerItem() = default;
};

// With the newer runnable among EXTRA its Run is the derived class's (below).
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
#endif
template <typename... EXTRA>
class recording_trigger_item
    : public vexo::dava::catwo::object<vexo::streaming::ant::ITriggerPipeSource,
                                       vexo::streaming::ant::ITriggerPipeItem,
                                       vexo::streaming::ant::INamedGraphObject,
                                       IRecordingTriggerItem, EXTRA...>
{
public:
    typedef vexo::streaming::ant::ITriggerPipeItem tItem;
    typedef vexo::streaming::ant::ITriggerPipeSource tSource;

    recording_trigger_item(const char* strName, cRunJournal* pJournal) : m_pJournal(pJournal)
    {
        m_oName.SetName(strName);
    }

    /// What every Run returns; the sub-items run anyway.
    void SetResult(tResult nResult) { m_nResult = nResult; }

    tResult Run(tTimeStamp tmTime, vexo::base::ant::IRunnable::tActivationType ui32Type,
                const tVoid* pvData, tSize nSize) override
    {
        Record(tmTime, false, ui32Type);
        m_oSubs.RunSubs(tmTime, ui32Type, pvData, nSize);
        return m_nResult;
    }

    tResult RegisterSubItem(const vexo::dava::ant::iobject_ptr<tItem>& pSubRun,
                            tSource::tPriority ui32Prio) override
    {
        return m_oSubs.RegisterSubItem(pSubRun, ui32Prio);
    }
    tResult UnregisterSubItem(const vexo::dava::ant::iobject_ptr<tItem>& pSubRun) override
    {
        return m_oSubs.UnregisterSubItem(pSubRun);
    }
    tResult ChangePriority(const vexo::dava::ant::iobject_ptr<tItem>& pSubRun,
                           tSource::tPriority ui32Prio) override
    {
        return m_oSubs.ChangePriority(pSubRun, ui32Prio);
    }
    tResult GetSubItems(vexo::dava::ant::iobject_enum<const tItem>& lstSubItems) const override
    {
        return m_oSubs.GetSubItems(lstSubItems);
    }

    tResult GetName(vexo::base::ant::IString&& strName) const override
    {
        return m_oName.GetName(std::move(strName));
    }
    tResult SetName(const tChar* strName) override { return m_oName.SetName(strName); }
    tResult SetParent(const vexo::dava::ant::IObject* pParent) override
    {
        return m_oName.SetParent(pParent);
    }
    tResult GetParent(const vexo::dava::ant::IObject*& pParent) const override
    {
        return m_oName.GetParent(pParent);
    }

protected:
    void Record(std::int64_t nTime, bool bNanoseconds, std::uint32_t nType)
    {
        if (m_pJournal != nullptr)
        {
            std::string strName;
            m_oName.GetName(vexo::base::ant::vexo_string<std::string>(&strName));
            m_pJournal->Add({strName, nTime, bNanoseconds, nType});
        }
    }

    cRunJournal* m_pJournal;
    tResult m_nResult;
    vexo::streaming::flash::cNamedGraphObject m_oName;
    vexo::streaming::ant::detail::cTriggerPipeSourceImpl m_oSubs;
};
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

/// Answers the older runnable only.
typedef recording_trigger_item<> cRecordingTriggerItem;

/// Answers the newer runnable too, which records nanoseconds.
class cRecordingTriggerItemNs : public recording_trigger_item<vexo::base::flash::IRunnable>
{
public:
    using recording_trigger_item::recording_trigger_item;
    using recording_trigger_item::Run;

    tResult Run(vexo::base::flash::tNanoSeconds tmTime,
                vexo::base::ant::IRunnable::tActivationType ui32Type, const tVoid* pvData,
                tSize nSize) override
    {
        Record(tmTime.nCount, true, ui32Type);
        m_oSubs.RunSubs(tmTime, ui32Type, pvData, nSize);
        return m_nResult;
    }
};

inline vexo::dava::ant::object_ptr<cRecordingTriggerItem> make_recording_item(const char* strName,
                                                                        cRunJournal* pJournal)
{
    return vexo::dava::ant::make_object_ptr<cRecordingTriggerItem>(strName, pJournal);
}

inline vexo::dava::ant::object_ptr<cRecordingTriggerItemNs>
make_recording_item_ns(const char* strName, cRunJournal* pJournal)
{
    return vexo::dava::ant::make_object_ptr<cRecordingTriggerItemNs>(strName, pJournal);
}

/// @p pItem seen as the trigger-pipe item it is.
template <typename T>
vexo::dava::ant::object_ptr<vexo::streaming::ant::ITriggerPipeItem>
as_item(const vexo::dava::ant::object_ptr<T>& pItem)
{
    return vexo::dava::ant::object_ptr<vexo::streaming::ant::ITriggerPipeItem>(pItem);
}

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_RECORDING_TRIGGER_ITEM_H
