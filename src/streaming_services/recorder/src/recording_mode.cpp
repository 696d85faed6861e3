#include <vexorecorder/recording_mode.h>

#include <vexorecorder/internal_marker_intf.h>
#include <vexorecorder/internal_string.h>

#include <vexostreaming3/streamtype.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/std/log.h>

#include <chrono>
#include <thread>

namespace vexo
{
namespace recorder
{

using vexo_util::cFilename;
using vexo_util::cString;

namespace
{

constexpr tInt64 nNanoSecondsPerSecond = 1000000000;
const cRecordingMode::tNanoSeconds tmNoRecording(-1);

tVoid LogInfo(const cString& strText, const char* strSource)
{
    vexo_util::log::add_entry(vexo_util::log::Info, strText.GetPtr(), strSource);
}

/// The file name a start, split or stop item carries.
tResult GetItemFileName(const tRecordingItem& sItem, cFilename& strName)
{
    const IInternalString* pString =
        dava::ant::dava_cast<const IInternalString*>(sItem.pObject.Get());
    if (pString == nullptr)
    {
        return tResult(ERR_INVALID_ARG,
                       cString::Format("recording item of kind %u carries no file name",
                                       static_cast<unsigned>(sItem.nKind))
                           .GetPtr(),
                       __LINE__, __FILE__, "GetItemFileName");
    }
    strName = pString->GetValue();
    return ERR_NOERROR;
}

} // namespace

cRecordingMode::cRecordingMode() : m_tmRecordingStartTime(tmNoRecording)
{
    const tResult aResults[] = {
        RegisterPropertyVariable("history_seconds", m_nHistorySeconds),
        RegisterPropertyVariable("trace_clocks", m_bTraceClocks),
        RegisterPropertyVariable("default_description", m_strDefaultDescription),
        RegisterPropertyVariable("automatic_split_interval_seconds",
                                 m_nAutomaticSplitIntervalSeconds),
        RegisterPropertyVariable("file_format", m_nFileFormat)};
    for (const tResult& oResult : aResults)
    {
        if (oResult.IsFailed())
        {
            throw oResult;
        }
    }
}

tVoid cRecordingMode::SetRecorderName(const cString& strName)
{
    m_strRecorderName = strName;
}

tResult cRecordingMode::SetProperties(const base::ant::IProperties& oProperties)
{
    VEXO_DAVA_RETURN_IF_FAILED(m_pProperties->Set(oProperties));
    dava::ant::object_ptr<base::ant::IProperties> pGeneratorProperties;
    VEXO_DAVA_RETURN_IF_FAILED(m_oFileNameGenerator.GetProperties(pGeneratorProperties));
    VEXO_DAVA_RETURN_IF_FAILED(pGeneratorProperties->Set(oProperties));
    return ERR_NOERROR;
}

tResult
cRecordingMode::AddStream(tUInt32 nStreamId, const cString& strName,
                          const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType,
                          const cString& strSampleSerializationCid)
{
    if (m_mapStreams.count(nStreamId) != 0)
    {
        return ERR_NOERROR;
    }
    tStream sStream;
    sStream.nStreamId = nStreamId;
    sStream.strName = strName;
    sStream.strSampleSerializationCid = strSampleSerializationCid;
    if (pType.Get() != nullptr)
    {
        sStream.pType = pType;
    }
    else
    {
        sStream.pType = dava::ant::make_object_ptr<streaming::ant::cStreamType>(
            streaming::ant::stream_meta_type_anonymous());
    }
    m_mapStreams.emplace(nStreamId, sStream);
    return ERR_NOERROR;
}

tResult cRecordingMode::Init()
{
    VEXO_DAVA_RETURN_IF_FAILED(m_oClockTracker.Init(tNanoSeconds(5 * nNanoSecondsPerSecond),
                                                    GetHistoryDuration(), m_bTraceClocks));
    return ERR_NOERROR;
}

tResult cRecordingMode::Start()
{
    m_oStreamsWithData.Clear();
    SetCurrentState(IdleState());
    return ERR_NOERROR;
}

tResult cRecordingMode::Stop()
{
    SetCurrentState(Closed);
    return ERR_NOERROR;
}

tResult cRecordingMode::Flush()
{
    return ERR_NOERROR;
}

// Inline in ProcessItem, its one caller: nearly every item is one of these.
__attribute__((always_inline)) inline tResult
cRecordingMode::ProcessStreamItem(const tRecordingItem& sItem)
{
    // A trigger belongs to the data its stream had since its previous
    // trigger: it stays in that data's part, and the split waits for the
    // next data item.
    tBool bTriggerOfData = false;
    if (sItem.nKind == tRecordingItem::Trigger)
    {
        bTriggerOfData = m_oStreamsWithData.Erase(sItem.nStreamId);
    }
    else
    {
        m_oStreamsWithData.Insert(sItem.nStreamId);
    }
    // A split that fails is reported after the item is stored: the item
    // (and every later one, which tries again) is not lost with it. Asked
    // here, before the call: most items have no recording open or no
    // interval.
    const tUInt32 nInterval = m_nAutomaticSplitIntervalSeconds;
    const tResult oSplit =
        bTriggerOfData || m_tmRecordingStartTime == tmNoRecording || nInterval == 0
            ? tResult(ERR_NOERROR)
            : CheckAutomaticSplit(sItem, nInterval);
    if (sItem.nKind == tRecordingItem::StreamType)
    {
        const dava::ant::object_ptr<const streaming::ant::IStreamType> pType =
            dava::ant::dava_object_ptr_cast<const streaming::ant::IStreamType>(sItem.pObject);
        if (!pType)
        {
            return tResult(ERR_INVALID_ARG,
                           cString::Format("stream type item of stream %u carries no stream type",
                                           static_cast<unsigned>(sItem.nStreamId))
                               .GetPtr(),
                           __LINE__, __FILE__, "ProcessStreamItem");
        }
        NewTypeForStream(sItem.nStreamId, pType);
    }
    VEXO_DAVA_RETURN_IF_FAILED(StoreItem(sItem));
    VEXO_DAVA_RETURN_IF_FAILED(oSplit);
    return ERR_NOERROR;
}

tResult cRecordingMode::ProcessItem(const tRecordingItem& sItem)
{
    switch (sItem.nKind)
    {
    case tRecordingItem::Start:
        VEXO_DAVA_RETURN_IF_FAILED(ProcessStart(sItem));
        break;
    case tRecordingItem::Split:
        VEXO_DAVA_RETURN_IF_FAILED(ProcessSplit(sItem));
        break;
    case tRecordingItem::Stop:
        VEXO_DAVA_RETURN_IF_FAILED(ProcessStop(sItem));
        break;
    case tRecordingItem::Marker:
        VEXO_DAVA_RETURN_IF_FAILED(ProcessMarker(sItem));
        break;
    case tRecordingItem::DropHistory:
        VEXO_DAVA_RETURN_IF_FAILED(ProcessDropHistory());
        break;
    default:
        VEXO_DAVA_RETURN_IF_FAILED(ProcessStreamItem(sItem));
        break;
    }
    VEXO_DAVA_RETURN_IF_FAILED(m_oClockTracker.UpdateClocks(sItem.tmStreamTime));
    return ERR_NOERROR;
}

tResult cRecordingMode::Shutdown()
{
    WaitForAllOpenedFilesToBeClosed();
    return ERR_NOERROR;
}

cRecordingMode::tState cRecordingMode::GetCurrentState() const
{
    return m_eState.load();
}

cString cRecordingMode::GetCurrentFile() const
{
    std::lock_guard<std::mutex> oLock(m_oFileNameMutex);
    return m_pCurrentFileName ? *m_pCurrentFileName : cString();
}

dava::ant::object_ptr<cRecordingFile> cRecordingMode::MakeFile()
{
    return dava::ant::make_object_ptr<cRecordingFile>(
        m_strRecorderName, static_cast<const cString&>(m_strDefaultDescription),
        m_oFileNameGenerator,
        static_cast<vexo_file::Writer::TargetVEXOVersion>(static_cast<tUInt32>(m_nFileFormat)),
        m_nOpenFileCount);
}

tVoid cRecordingMode::SetCurrentState(tState eState)
{
    m_eState.store(eState);
}

tVoid cRecordingMode::SetCurrentFileName(const cString& strName)
{
    auto pName = std::make_shared<const cString>(strName);
    std::lock_guard<std::mutex> oLock(m_oFileNameMutex);
    m_pCurrentFileName.swap(pName);
}

cMarkerTracker::cMarkers cRecordingMode::TakeMarkers()
{
    cMarkerTracker::cMarkers oMarkers = m_oMarkerTracker.GetCurrentMarkers();
    if (!(m_tmRecordingStartTime == tmNoRecording))
    {
        // The markers count in microseconds.
        oMarkers.SetFileStartTime(m_tmRecordingStartTime.nCount / 1000);
    }
    return oMarkers;
}

cRecordingMode::tNanoSeconds cRecordingMode::GetHistoryDuration() const
{
    return tNanoSeconds(static_cast<tInt64>(static_cast<tUInt32>(m_nHistorySeconds)) *
                        nNanoSecondsPerSecond);
}

tResult cRecordingMode::CheckAutomaticSplit(const tRecordingItem& sItem, tUInt32 nInterval)
{
    if (sItem.tmStreamTime - m_tmRecordingStartTime >
        tNanoSeconds(static_cast<tInt64>(nInterval) * nNanoSecondsPerSecond))
    {
        LogInfo(cString::Format("%s: initating split due to automatic split interval settings.",
                                m_strRecorderName.GetPtr()),
                VEXO_UTIL_LOG_SOURCE);
        tRecordingItem sSplit;
        sSplit.nStreamId = 0;
        sSplit.nKind = tRecordingItem::Split;
        sSplit.pObject = dava::ant::make_object_ptr<cInternalString>("");
        sSplit.tmTimeStamp = tNanoSeconds(0);
        sSplit.tmStreamTime = sItem.tmStreamTime;
        VEXO_DAVA_RETURN_IF_FAILED(ProcessSplit(sSplit));
    }
    return ERR_NOERROR;
}

tResult cRecordingMode::ProcessStart(const tRecordingItem& sItem)
{
    cFilename strRequested;
    VEXO_DAVA_RETURN_IF_FAILED(GetItemFileName(sItem, strRequested));
    cFilename strName;
    VEXO_DAVA_RETURN_IF_FAILED(m_oFileNameGenerator.GetNewFileName(strRequested, strName));
    VEXO_DAVA_RETURN_IF_FAILED(StartRecording(strName));
    SetCurrentState(Recording);
    SetCurrentFileName(strName);
    m_tmRecordingStartTime = sItem.tmStreamTime;
    LogInfo(cString::Format("%s: recording started.", m_strRecorderName.GetPtr()),
            VEXO_UTIL_LOG_SOURCE);
    return ERR_NOERROR;
}

tResult cRecordingMode::ProcessSplit(const tRecordingItem& sItem)
{
    cFilename strRequested;
    VEXO_DAVA_RETURN_IF_FAILED(GetItemFileName(sItem, strRequested));
    cFilename strName;
    VEXO_DAVA_RETURN_IF_FAILED(m_oFileNameGenerator.GetSplitFileName(strRequested, strName));
    VEXO_DAVA_RETURN_IF_FAILED(StopRecording(cFilename(), strName));
    VEXO_DAVA_RETURN_IF_FAILED(StartRecording(strName));
    SetCurrentState(Recording);
    SetCurrentFileName(strName);
    m_tmRecordingStartTime = sItem.tmStreamTime;
    LogInfo(cString::Format("%s: recording splitted.", m_strRecorderName.GetPtr()),
            VEXO_UTIL_LOG_SOURCE);
    return ERR_NOERROR;
}

tResult cRecordingMode::ProcessStop(const tRecordingItem& sItem)
{
    cFilename strTarget;
    VEXO_DAVA_RETURN_IF_FAILED(GetItemFileName(sItem, strTarget));
    VEXO_DAVA_RETURN_IF_FAILED(StopRecording(strTarget, cFilename()));
    SetCurrentState(IdleState());
    SetCurrentFileName(cString());
    m_tmRecordingStartTime = tmNoRecording;
    LogInfo(cString::Format("%s: recording stopped.", m_strRecorderName.GetPtr()),
            VEXO_UTIL_LOG_SOURCE);
    return ERR_NOERROR;
}

tResult cRecordingMode::ProcessMarker(const tRecordingItem& sItem)
{
    VEXO_DAVA_RETURN_IF_FAILED(m_oMarkerTracker.AddMarker(sItem.pObject));
    const IInternalMarker* pMarker =
        dava::ant::dava_cast<const IInternalMarker*>(sItem.pObject.Get());
    vexo_util::log::add_entry(
        vexo_util::log::Dump,
        cString::Format("%s: added marker %s.", m_strRecorderName.GetPtr(), pMarker->GetName())
            .GetPtr(),
        VEXO_UTIL_LOG_SOURCE);
    return ERR_NOERROR;
}

tResult cRecordingMode::ProcessDropHistory()
{
    if (GetCurrentState() != Queueing)
    {
        return tResult(ERR_INVALID_STATE,
                       "Cannot drop history, when there are no items being queued or a recording "
                       "has been started.",
                       __LINE__, __FILE__, "ProcessDropHistory");
    }
    VEXO_DAVA_RETURN_IF_FAILED(DropHistory());
    return ERR_NOERROR;
}

tVoid cRecordingMode::NewTypeForStream(
    tUInt32 nStreamId, const dava::ant::object_ptr<const streaming::ant::IStreamType>& pType)
{
    tStream& sStream = m_mapStreams[nStreamId];
    sStream.nStreamId = nStreamId;
    sStream.pType = pType;
}

tVoid cRecordingMode::WaitForAllOpenedFilesToBeClosed()
{
    tBool bLogged = false;
    while (m_nOpenFileCount.load() != 0)
    {
        if (!bLogged)
        {
            LogInfo("Waiting for recorded files to be closed.", VEXO_UTIL_LOG_SOURCE);
            bLogged = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

cRecordingMode::tState cRecordingMode::IdleState() const
{
    return static_cast<tUInt32>(m_nHistorySeconds) != 0 ? Queueing : Idle;
}

} // namespace recorder
} // namespace vexo
