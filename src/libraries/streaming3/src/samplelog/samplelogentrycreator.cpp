/*
 * Gives samples an identity and writes log entries for their creation, transmission and reception.
 * InitCreator comes first: it hashes the creator's full name into an identifier that stays
 * reserved in a process-wide set until shutdown, destruction or the next init. LogTransmit and
 * LogReceive read the time, fetch the sample's log, give the sample an ID if it has none yet, and
 * then add the entry for the event. The log they hand back is what the caller later passes to the
 * matching finished call. Event entries that the log accepts go on to the registered sinks.
 */
#include <vexostreaming3/samplelogentrycreator.h>

#include <vexo_util/sys/system.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <string>

namespace vexo
{
namespace streaming
{
namespace ant
{

using vexo_util::cString;

namespace
{

/// The identifiers creators hold in this process.
class cCreatorIds
{
public:
    static cCreatorIds& Get()
    {
        static cCreatorIds oIds;
        return oIds;
    }

    /// The FNV-1a hash of @p strName, moved on to the next free non-zero
    /// value when another creator holds it.
    tSampleLogEntryCreatorID Take(const std::string& strName)
    {
        tUInt64 ui64Hash = 14695981039346656037ull;
        for (const char cChar : strName)
        {
            // The cast keeps bytes above 127 from being sign-extended where char is signed: 0xE4
            // would otherwise be mixed in as 0xFFFFFFFFFFFFFFE4 and change the hash.
            ui64Hash ^= static_cast<tUInt8>(cChar);
            ui64Hash *= 1099511628211ull;
        }
        // The search and the insert share one lock, otherwise two creators with the same name
        // could both find the same value free. The hash itself needs no shared state and is done
        // before.
        const std::lock_guard<std::mutex> oLock(m_oMutex);
        // If three creators share a name with hash h, they get h, h+1 and h+2. Zero is skipped
        // because it means "not initialised" in the creators, which also covers an increment that
        // wraps around.
        while (ui64Hash == 0 || m_setIds.count(ui64Hash) != 0)
        {
            ++ui64Hash;
        }
        m_setIds.insert(ui64Hash);
        return ui64Hash;
    }

    void Release(tSampleLogEntryCreatorID ui64Id)
    {
        const std::lock_guard<std::mutex> oLock(m_oMutex);
        m_setIds.erase(ui64Id);
    }

private:
    std::mutex m_oMutex;
    std::set<tUInt64> m_setIds;
};

} // namespace

cSampleLogEntryCreatorBase::cSampleLogEntryCreatorBase() : m_nCurrentCounter(0), m_hCreatorId(0)
{
}

cSampleLogEntryCreatorBase::~cSampleLogEntryCreatorBase()
{
    // The exchange hands the identifier to one caller only, so it is released once even when
    // ShutdownCreator ran before.
    const tSampleLogEntryCreatorID ui64Id = m_hCreatorId.exchange(0);
    if (ui64Id != 0)
    {
        cCreatorIds::Get().Release(ui64Id);
    }
}

// A null prefix removes the prefix. A change has no effect on the identifier until InitCreator
// runs again, since the name is hashed only there.
tResult cSampleLogEntryCreatorBase::SetCreatorNamePrefix(const tChar* strPrefix)
{
    m_strPrefixName = strPrefix != nullptr ? strPrefix : "";
    return ERR_NOERROR;
}

// Returns the prefix with its separating dot: "cam" becomes "cam.", so a creator named "reader" is
// hashed as "cam.reader". Without a prefix there is no leading dot.
cString cSampleLogEntryCreatorBase::GetPrefix() const
{
    if (m_strPrefixName.IsEmpty())
    {
        return cString();
    }
    cString strPrefix = m_strPrefixName;
    strPrefix += cString(".");
    return strPrefix;
}

tSampleLogEntryCreatorID cSampleLogEntryCreatorBase::GetCreatorId() const
{
    return m_hCreatorId.load(std::memory_order_acquire);
}

tResult cSampleLogEntryCreatorBase::InitCreator()
{
    cString strFullName = GetPrefix();
    strFullName += GetCreatorName();
    const tSampleLogEntryCreatorID ui64Id =
        cCreatorIds::Get().Take(std::string(strFullName.GetPtr(), strFullName.GetLength()));
    // The new identifier is taken while the old one is still held. A second init under the same
    // name therefore moves from h to h+1 if that is free, and only then gives h back.
    const tSampleLogEntryCreatorID ui64Old = m_hCreatorId.exchange(ui64Id);
    if (ui64Old != 0)
    {
        cCreatorIds::Get().Release(ui64Old);
    }
    return ERR_NOERROR;
}

// A second call finds 0 and returns ERR_NOT_INITIALIZED, so an identifier that another creator has
// taken since is not released by mistake.
tResult cSampleLogEntryCreatorBase::ShutdownCreator()
{
    const tSampleLogEntryCreatorID ui64Id = m_hCreatorId.exchange(0);
    if (ui64Id == 0)
    {
        return ERR_NOT_INITIALIZED;
    }
    cCreatorIds::Get().Release(ui64Id);
    return ERR_NOERROR;
}

// Fills in the calling thread and process, so it has to run on the thread that caused the event.
// The time comes from the caller, which lets several entries share one reading.
tVoid cSampleLogEntryCreatorBase::PrepareLogEntry(tSampleLogEntry& sEntry,
                                                  const tUInt32& ui32Event,
                                                  const tTimeStamp& tmTime) const
{
    sEntry.ui32EventID = ui32Event;
    sEntry.ui64LogCreatorID = GetCreatorId();
    sEntry.i32ThreadID = vexo_util::cSystem::GetCurrentThreadId();
    sEntry.ui64ProcID = vexo_util::cSystem::GetCurrentProcessId();
    sEntry.tmEntryTime = tmTime;
    sEntry.pAdditionalDataRef = nullptr;
    sEntry.szAdditionalDataSize = 0;
}

// Finds the sample's log and, on the sample's first contact with an initialised creator, assigns
// its ID and adds the create entry. pLog is set only at the end, so a failure before that leaves
// it as it was.
tResult cSampleLogEntryCreatorBase::LogCreationOfSample(
    const ISample& oSample, const tTimeStamp& tmTime,
    dava::ant::iobject_ptr<ISampleLog>& pLog) const
{
    if ((oSample.GetFlags() & ISample::SF_SampleLogEnabled) == 0)
    {
        return ERR_NOACCESS;
    }
    dava::ant::object_ptr<ISampleLog> pSampleLog;
    if (oSample.GetSampleLog(pSampleLog).IsFailed() || !pSampleLog)
    {
        return ERR_NO_CLASS;
    }
    const tSampleLogEntryCreatorID ui64Id = GetCreatorId();
    const tSampleLogSampleID sId = pSampleLog->GetSampleID();
    // An ID of {0, 0} means not yet assigned. As identifiers are never 0, the first sample of a
    // creator gets {id, 0} and is still told apart from an unassigned one. A creator without an
    // identifier assigns nothing but still passes the log on.
    if (sId.ui64LogCreatorID == 0 && sId.i32Counter == 0 && ui64Id != 0)
    {
        // fetch_add returns the value before the increment, so numbering starts at 0. Relaxed
        // order is enough, as the counter only has to give distinct numbers and publishes no other
        // data.
        const tSampleLogSampleID sNewId{
            ui64Id, static_cast<tInt32>(m_nCurrentCounter.fetch_add(1, std::memory_order_relaxed))};
        pSampleLog->SetSampleID(sNewId);
        tSampleLogEntry sEntry;
        PrepareLogEntry(sEntry, ISampleLog::MSLEE_CreateEvent, tmTime);
        // Goes straight to the sample's log and not through the derived class's AddLogEntry, so
        // the registered sinks are not called for the create entry.
        const tResult oResult = pSampleLog->AddLogEntry(sEntry);
        if (oResult.IsFailed())
        {
            return oResult;
        }
    }
    return pLog.Reset(pSampleLog);
}

cSampleLogEntryCreator::cSampleLogEntryCreator() = default;

cSampleLogEntryCreator::~cSampleLogEntryCreator() = default;

tResult cSampleLogEntryCreator::SetCreatorNamePrefix(const tChar* strPrefix)
{
    return cSampleLogEntryCreatorBase::SetCreatorNamePrefix(strPrefix);
}

tResult cSampleLogEntryCreator::SetClock(const dava::ant::iobject_ptr<const services::ant::IReferenceClock>& pClock)
{
    m_pClock.Reset(pClock);
    return ERR_NOERROR;
}

tSampleLogEntryCreatorID cSampleLogEntryCreator::GetCreatorId() const
{
    return cSampleLogEntryCreatorBase::GetCreatorId();
}

// Only the pointer is stored, so the sink has to outlive its registration. A sink registered twice
// is called twice for an entry.
tResult cSampleLogEntryCreator::RegisterLogEventSink(ILogEventSink* pSink)
{
    m_lstSinkList.push_back(pSink);
    return ERR_NOERROR;
}

tResult cSampleLogEntryCreator::UnregisterLogEventSink(ILogEventSink* pSink)
{
    m_lstSinkList.remove(pSink);
    return ERR_NOERROR;
}

tResult cSampleLogEntryCreator::InitCreator()
{
    return cSampleLogEntryCreatorBase::InitCreator();
}

tResult cSampleLogEntryCreator::ShutdownCreator()
{
    // The clock is dropped even if the base class then reports ERR_NOT_INITIALIZED. Later entries
    // use the system time until SetClock is called again.
    m_pClock.Reset();
    return cSampleLogEntryCreatorBase::ShutdownCreator();
}

tTimeStamp cSampleLogEntryCreator::GetEntryTime() const
{
    return m_pClock ? m_pClock->GetTime() : vexo_util::cSystem::GetTime();
}

tResult cSampleLogEntryCreator::LogSample(const ISample& oSample, tUInt32 ui32Event,
                                          dava::ant::iobject_ptr<ISampleLog>& pLog) const
{
    // Read once, so that a create entry and the event entry following it carry the same time.
    const tTimeStamp tmTime = GetEntryTime();
    dava::ant::object_ptr<ISampleLog> pSampleLog;
    const tResult oResult = LogCreationOfSample(oSample, tmTime, pSampleLog);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    // Handed out before the event entry is added, because the caller needs this log for the
    // finished call.
    pLog.Reset(pSampleLog);
    tSampleLogEntry sEntry;
    PrepareLogEntry(sEntry, ui32Event, tmTime);
    return AddLogEntry(*pSampleLog, sEntry);
}

tResult cSampleLogEntryCreator::LogTransmit(const ISample& oSample,
                                            dava::ant::iobject_ptr<ISampleLog>& pLog) const
{
    return LogSample(oSample, ISampleLog::MSLEE_TransmitEvent, pLog);
}

tResult cSampleLogEntryCreator::LogReceive(const ISample& oSample,
                                           dava::ant::iobject_ptr<ISampleLog>& pLog) const
{
    return LogSample(oSample, ISampleLog::MSLEE_ReceiveEvent, pLog);
}

// Works on the log alone, without the sample, and reads the time anew so that the entry shows when
// the transfer ended.
tResult cSampleLogEntryCreator::LogFinished(ISampleLog& oLog, tUInt32 ui32Event) const
{
    tSampleLogEntry sEntry;
    PrepareLogEntry(sEntry, ui32Event, GetEntryTime());
    return AddLogEntry(oLog, sEntry);
}

tResult cSampleLogEntryCreator::LogTransmitFinished(ISampleLog& oLog) const
{
    return LogFinished(oLog, ISampleLog::MSLEE_TransmitFinishedEvent);
}

tResult cSampleLogEntryCreator::LogReceiveFinished(ISampleLog& oLog) const
{
    return LogFinished(oLog, ISampleLog::MSLEE_ReceiveFinishedEvent);
}

// Sinks hear only of entries the log has stored. A refusal by the log is not reported to the
// caller, so logging does not fail the transfer being logged.
tResult cSampleLogEntryCreator::AddLogEntry(ISampleLog& oLog, tSampleLogEntry& sEntry) const
{
    if (oLog.AddLogEntry(sEntry).IsOk())
    {
        FireLogEvent(oLog, sEntry);
    }
    return ERR_NOERROR;
}

tResult cSampleLogEntryCreator::FireLogEvent(ISampleLog& oLog, const tSampleLogEntry& sEntry) const
{
    for (ILogEventSink* const pSink : m_lstSinkList)
    {
        if (pSink != nullptr)
        {
            pSink->LogEvent(sEntry, oLog);
        }
    }
    return ERR_NOERROR;
}

} // namespace ant
} // namespace streaming
} // namespace vexo
