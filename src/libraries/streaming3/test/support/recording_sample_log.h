// A sample log that keeps copies of its entries, and a sample that carries
// one with logging switched on:
//
//     auto pLog = make_object_ptr<cRecordingSampleLog>();
//     auto pSample = make_object_ptr<cLoggedSample>(pLog);   // SF_SampleLogEnabled
//     ... creator.LogTransmit(*pSample, pOut) ...
//     pLog->Events();            // {MSLEE_CreateEvent, MSLEE_TransmitEvent}
//     pLog->RefuseEntries(ERR_FAILED);
//
// Safe on any number of threads.
#ifndef VEXOSTREAMING3_TEST_SUPPORT_RECORDING_SAMPLE_LOG_H
#define VEXOSTREAMING3_TEST_SUPPORT_RECORDING_SAMPLE_LOG_H

#include <vexostreaming3/sample.h>
#include <vexostreaming3/samplelog_intf.h>
#include <vexostreaming3/samplelogentry.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>

#include <mutex>
#include <vector>

namespace vexo_streaming_test
{

class cRecordingSampleLog : public vexo::dava::catwo::object<vexo::streaming::ant::ISampleLog>
{
public:
    typedef vexo::streaming::ant::cSampleLogEntry cSampleLogEntry;

    tResult SetSampleID(const tSampleLogSampleID& sSampleId) override
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_sId = sSampleId;
        return ERR_NOERROR;
    }
    tSampleLogSampleID GetSampleID() const override
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_sId;
    }
    tResult AddLogEntry(const tSampleLogEntry& sEntry) override
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        if (m_oRefusal.IsFailed())
        {
            return m_oRefusal;
        }
        m_vecEntries.emplace_back(sEntry);
        return ERR_NOERROR;
    }
    tResult GetLogEntries(IGetLogEntryCallback& oCallback) const override
    {
        for (const cSampleLogEntry& oEntry : Entries())
        {
            const tResult oResult = oCallback.GetIt(oEntry.GetEntry());
            if (oResult.IsFailed())
            {
                return oResult;
            }
        }
        return ERR_NOERROR;
    }

    /// AddLogEntry gives @p oResult from now on; a success takes entries again.
    void RefuseEntries(const tResult& oResult)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_oRefusal = oResult;
    }
    /// Drops the entries and the identity, keeping the room.
    void Forget()
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecEntries.clear();
        m_sId = {0, 0};
    }
    void Reserve(std::size_t nEntries)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecEntries.reserve(nEntries);
    }
    std::vector<cSampleLogEntry> Entries() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecEntries;
    }
    std::vector<tUInt32> Events() const
    {
        std::vector<tUInt32> vecEvents;
        for (const cSampleLogEntry& oEntry : Entries())
        {
            vecEvents.push_back(oEntry.GetEntry().ui32EventID);
        }
        return vecEvents;
    }

private:
    mutable std::mutex m_oMutex;
    tSampleLogSampleID m_sId{0, 0};
    tResult m_oRefusal;
    std::vector<cSampleLogEntry> m_vecEntries;
};

/// The library's sample with @p pLog as its log; logging is on unless
/// @p bEnabled is false.
class cLoggedSample : public vexo::streaming::ant::cSample
{
public:
    explicit cLoggedSample(const vexo::dava::ant::object_ptr<vexo::streaming::ant::ISampleLog>& pLog,
                           bool bEnabled = true)
        : m_pLog(pLog)
    {
        SetFlags(bEnabled ? static_cast<tUInt32>(vexo::streaming::ant::ISample::SF_SampleLogEnabled) : 0u);
    }

    tResult GetSampleLog(
        vexo::dava::ant::iobject_ptr<vexo::streaming::ant::ISampleLog>& pLog) const override
    {
        if (!m_pLog)
        {
            return ERR_NOT_INITIALIZED;
        }
        return pLog.Reset(m_pLog);
    }

private:
    vexo::dava::ant::object_ptr<vexo::streaming::ant::ISampleLog> m_pLog;
};

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_RECORDING_SAMPLE_LOG_H
