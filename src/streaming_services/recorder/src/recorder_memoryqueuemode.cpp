/*
 * Keeps items in a memory queue and writes a file only when a recording stops. While idle, the
 * queue is trimmed to the history duration; during a recording it only grows. StopRecording hands
 * the queue, clocks, markers and stream descriptions to a new store thread as one job and goes on
 * with an empty queue, so the caller does not wait for the disk. The type each stream had at the
 * front of the queue is tracked beside it, because the file must open its streams with that type
 * and not with the latest one.
 */
#include <vexorecorder/recorder_memoryqueuemode.h>

#include <vexorecorder/filename_generator.h>
#include <vexorecorder/recording_file_registry.h>

#include <vexostreaming3/streamtype.h>

#include <vexosystemsdk/kernel_thread.h>

#include <vexobase/error_handler.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/std/log.h>

#include <exception>
#include <set>
#include <string>
#include <utility>

namespace vexo
{
namespace recorder
{

using base::elasto::IErrorHandling;
using dava::ant::object_ptr;
using dava::kiwi::detail::annotate_result;
using vexo_util::cFilename;
using vexo_util::cString;

// Shared by all objects of this class, so that thread names and temporary file names differ
// between recorders in one process.
std::atomic<tUInt64> cRecorderMemoryQueueMode::m_nStoreThreadCounter{0};

// Holds what the store thread works with, so that the thread needs no access to the mode object,
// which may already be collecting the next recording.
struct cRecorderMemoryQueueMode::tStoreJob
{
    object_ptr<cRecordingFile> pFile;
    std::shared_ptr<tQueue> pQueue;
    cString strTargetFileName;
    std::shared_ptr<cRecordingMetaData> pMetaData;
    cClockTracker::cClocksHistory oClocks;
    cMarkerTracker::cMarkers oMarkers;
    // Not owned: the generator has to live until the thread has chosen its temporary name.
    const cFileNameGenerator* pGenerator = nullptr;
    tUInt64 nThreadNumber = 0;
    cString strRecorderName;
};

namespace
{

tResult Annotated(const tResult& oResult, tInt32 nLine, const tChar* strFunction,
                  const tChar* strMessage = "")
{
    return annotate_result(oResult, __FILE__, nLine, strFunction, strMessage);
}

/// The temporary name of a store thread's file: beside the target, so that
/// the file is renamed there, and free of every existing or registered name.
cFilename TemporaryFileName(const cFilename& strTarget, const cFileNameGenerator& oGenerator,
                            tUInt64 nThreadNumber)
{
    // The target "run.dat" and thread number 7 give "run.dat.tmp_store_7", before any change that
    // avoids a collision.
    const cFilename strName(
        strTarget +
        cString::Format(".tmp_store_%llu", static_cast<unsigned long long>(nThreadNumber))
            .GetPtr());
    return oGenerator.CreateCollisionFreeFileName(strName);
}

} // namespace

// A stream without a type gets the anonymous type, so the maps never receive a null type from
// here. The announced type counts as the initial one until a type item leaves the queue.
tResult cRecorderMemoryQueueMode::AddStream(
    tUInt32 nStreamId, const cString& strName,
    const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType,
    const cString& strSampleSerializationCid)
{
    object_ptr<const streaming::ant::IStreamType> pStreamType;
    if (pType.Get() != nullptr)
    {
        pStreamType = pType;
    }
    else
    {
        pStreamType = dava::ant::make_object_ptr<streaming::ant::cStreamType>(
            streaming::ant::stream_meta_type_anonymous());
    }
    m_mapInitialStreamTypes[nStreamId] = pStreamType;
    // Remembered separately, because GetCurrentMetaData describes only announced streams to the
    // file.
    m_setAnnouncedStreams.insert(nStreamId);
    return cRecordingMode::AddStream(nStreamId, strName, pStreamType, strSampleSerializationCid);
}

tResult cRecorderMemoryQueueMode::Start()
{
    VEXO_DAVA_RETURN_IF_FAILED(cRecordingMode::Start());
    m_bRecording = false;
    m_tmHistoryWindow = GetHistoryDuration();
    // Each start begins with an empty queue; no history is carried over from an earlier run.
    m_pQueue = std::make_shared<tQueue>();
    VEXO_DAVA_RETURN_IF_FAILED(GetClockTracker().Start());
    return ERR_NOERROR;
}

tResult cRecorderMemoryQueueMode::Stop()
{
    // Runs while the queue is still there: after the reset below there would be no items left to
    // store. Without an open recording it does nothing and succeeds.
    const tResult oStored = StopRecording(cFilename(), cFilename());
    m_pQueue.reset();
    m_bRecording = false;
    cRecordingMode::Stop();
    if (oStored.IsFailed())
    {
        // Nobody hears of a failed stop of streaming: the loss is reported.
        const tResult oLost =
            Annotated(oStored, __LINE__, "Stop", "The open recording was not stored.");
        base::elasto::handle_error(GetRecorderName().GetPtr(), "recorder_error",
                                   IErrorHandling::tAction::Log, oLost);
        // The mode is fully stopped at this point all the same; the result only tells of the lost
        // recording.
        return oLost;
    }
    return ERR_NOERROR;
}

tResult cRecorderMemoryQueueMode::StartRecording(const cFilename& strFileName)
{
    // This flag alone begins the recording: TrimQueue stops removing items, so the history queued
    // at this moment becomes the beginning of the file.
    m_bRecording = true;
    m_strTargetFileName = strFileName;
    return ERR_NOERROR;
}

tResult cRecorderMemoryQueueMode::StopRecording(const cFilename& strTargetFileName,
                                                const cFilename& /*strNextFileName*/)
{
    if (!m_bRecording)
    {
        // The types of the queued history stay those in force at its front.
        return ERR_NOERROR;
    }
    const cFilename strStartedAs = m_strTargetFileName;
    if (!strTargetFileName.IsEmpty())
    {
        m_strTargetFileName = strTargetFileName;
    }
    const tResult oStored = StoreQueueToNewFile(m_pQueue);
    // The queue and m_bRecording are left as they are, so the items stay and a later stop can try
    // again.
    if (oStored.IsFailed())
    {
        // A failed stop renames nothing either.
        m_strTargetFileName = strStartedAs;
        return Annotated(oStored, __LINE__, "StopRecording");
    }
    // The old queue now belongs to the store thread, which pops from it without a lock. The mode
    // must have a new one before it stores another item.
    m_pQueue = std::make_shared<tQueue>();
    m_bRecording = false;
    // The new queue is empty, so the types at its front are the current ones.
    DropTypesHistory();
    return ERR_NOERROR;
}

tResult cRecorderMemoryQueueMode::StoreItem(const tRecordingItem& sItem)
{
    if (!m_pQueue)
    {
        return tResult(ERR_INVALID_STATE, "The memory queue mode was not started.", __LINE__,
                       __FILE__, "StoreItem");
    }
    // The new item's own time serves as the present, so the history is measured in stream time and
    // nothing is trimmed while no items arrive.
    TrimQueue(sItem.tmStreamTime);
    if (sItem.nKind == tRecordingItem::StreamType &&
        m_mapInitialStreamTypes.count(sItem.nStreamId) == 0)
    {
        // A stream never announced begins with its first type.
        m_mapInitialStreamTypes[sItem.nStreamId] =
            dava::ant::dava_object_ptr_cast<const streaming::ant::IStreamType>(sItem.pObject);
    }
    m_pQueue->push_back(sItem);
    return ERR_NOERROR;
}

tResult cRecorderMemoryQueueMode::DropHistory()
{
    DropTypesHistory();
    if (m_pQueue)
    {
        m_pQueue->clear();
    }
    return ERR_NOERROR;
}

// During a recording nothing is removed, however long it lasts. Only the front is looked at, so an
// old item behind a younger one stays until that one has gone.
tVoid cRecorderMemoryQueueMode::TrimQueue(tNanoSeconds tmNow)
{
    if (m_bRecording || !m_pQueue)
    {
        return;
    }
    // With a window of 5 s and a new item at 8 s, an item at 2 s is 6 s old and goes, while one at
    // 3 s is exactly 5 s old and stays.
    while (!m_pQueue->empty() && tmNow - m_pQueue->front().tmStreamTime > m_tmHistoryWindow)
    {
        const tRecordingItem& sFront = m_pQueue->front();
        // A type that leaves the queue still applies to the items behind it. Without this step the
        // file would open the stream with an older type than those items have. It has to happen
        // before the pop, which ends the life of sFront.
        if (sFront.nKind == tRecordingItem::StreamType)
        {
            m_mapInitialStreamTypes[sFront.nStreamId] =
                dava::ant::dava_object_ptr_cast<const streaming::ant::IStreamType>(sFront.pObject);
        }
        m_pQueue->pop_front();
    }
}

// Used when no queued item is left to depend on an older type: each known stream then begins with
// its current type.
tVoid cRecorderMemoryQueueMode::DropTypesHistory()
{
    for (const auto& oEntry : GetStreams())
    {
        m_mapInitialStreamTypes[oEntry.first] = oEntry.second.pType;
    }
}

// Builds a description of its own for the store thread, so later changes to the mode's stream maps
// do not reach a file that is still being written.
std::shared_ptr<cRecordingMetaData> cRecorderMemoryQueueMode::GetCurrentMetaData() const
{
    auto pMetaData = std::make_shared<cRecordingMetaData>();
    for (const auto& oEntry : GetStreams())
    {
        if (m_setAnnouncedStreams.count(oEntry.first) == 0)
        {
            // Known only from its items, it has no sample serializer: the
            // file could not create it.
            continue;
        }
        cRecordingMetaData::tStream sStream;
        sStream.nStreamId = oEntry.first;
        sStream.strName = oEntry.second.strName;
        const auto itInitial = m_mapInitialStreamTypes.find(oEntry.first);
        // The tracked type comes first because it fits the oldest queued item. The current type is
        // used only if none was tracked.
        sStream.pStreamType = itInitial != m_mapInitialStreamTypes.end() && itInitial->second
                                  ? itInitial->second
                                  : oEntry.second.pType;
        sStream.strSampleSerializationCid = oEntry.second.strSampleSerializationCid;
        pMetaData->m_vecStreams.push_back(std::move(sStream));
    }
    return pMetaData;
}

// Success means that the job was handed over, not that the file was written: later errors reach
// the thread's error handler, not the caller.
tResult cRecorderMemoryQueueMode::StoreQueueToNewFile(const std::shared_ptr<tQueue>& pQueue)
{
    const tUInt64 nThreadNumber = ++m_nStoreThreadCounter;
    const std::string strThreadName =
        "recording_store_queue_thread_" + std::to_string(nThreadNumber);

    // The thread is made before anything is taken from the trackers: a
    // refused thread leaves the recording as it is, with its clocks and
    // markers. The thread waits for its job; a given-up promise ends it.
    system::kernel_thread oThread;
    std::promise<std::unique_ptr<tStoreJob>> oJobPromise;
    // The thread runs from here on and blocks on the future until the promise is fulfilled or
    // destroyed.
    oThread = system::kernel_thread(
        strThreadName.c_str(), &cRecorderMemoryQueueMode::RunStoreThread, oJobPromise.get_future());
    if (!oThread.Joinable())
    {
        return tResult(ERR_UNEXPECTED,
                       cString::Format("Unable to create thread to store queue for '%s'",
                                       m_strTargetFileName.GetPtr())
                           .GetPtr(),
                       __LINE__, __FILE__, "StoreQueueToNewFile");
    }

    auto pJob = std::make_unique<tStoreJob>();
    pJob->pMetaData = GetCurrentMetaData();
    // Taking the clocks stops the tracker. It is started again right away, as the next history
    // begins now.
    pJob->oClocks = GetClockTracker().GetHistoryAndStop();
    const tResult oRestarted = GetClockTracker().Start();
    if (oRestarted.IsFailed())
    {
        // An empty job tells the waiting thread to end without making a file.
        oJobPromise.set_value(nullptr);
        oThread.Detach();
        return Annotated(oRestarted, __LINE__, "StoreQueueToNewFile");
    }
    pJob->pFile = MakeFile();
    pJob->oMarkers = TakeMarkers();
    if (pQueue && !pQueue->empty())
    {
        // The file begins with the history before the start: the markers
        // count from its first item on.
        const tNanoSeconds tmFirst = pQueue->front().tmStreamTime;
        // The value -1 needs a check of its own, since a first time of 0 or more is never below
        // it. A first item at 2,500,000 ns sets the file start to 2500 microseconds.
        if (GetRecordingStartTime() == tNanoSeconds(-1) || tmFirst < GetRecordingStartTime())
        {
            pJob->oMarkers.SetFileStartTime(tmFirst.nCount / 1000);
        }
    }
    pJob->pQueue = pQueue;
    pJob->strTargetFileName = m_strTargetFileName;
    pJob->pGenerator = &GetFileNameGenerator();
    pJob->nThreadNumber = nThreadNumber;
    pJob->strRecorderName = GetRecorderName();
    oJobPromise.set_value(std::move(pJob));
    // Joinable, so it detaches; the job is the thread's now in any case.
    oThread.Detach();
    return ERR_NOERROR;
}

// Both ways of giving up end here without a file: a null job, or a promise destroyed unfulfilled,
// which makes get() throw.
tVoid cRecorderMemoryQueueMode::RunStoreThread(std::future<std::unique_ptr<tStoreJob>> oJob)
{
    std::unique_ptr<tStoreJob> pJob;
    try
    {
        pJob = oJob.get();
    }
    catch (const std::future_error&)
    {
        // The mode gave the hand-over up.
    }
    if (!pJob)
    {
        return;
    }
    // The parts are moved out one by one, while pJob itself stays alive until the call returns.
    StoreQueueThreadFunction(std::move(pJob->pFile), std::move(pJob->pQueue),
                             std::move(pJob->strTargetFileName), std::move(pJob->pMetaData),
                             std::move(pJob->oClocks), std::move(pJob->oMarkers), pJob->pGenerator,
                             pJob->nThreadNumber, std::move(pJob->strRecorderName));
}

// Takes one file through its whole life: create, name the target, create the streams, write the
// items, attach clocks and markers, release. It has no caller to return an error to, so failures
// go to the error handler. An early return drops pFile, and the file's destructor then does the
// closing.
tVoid cRecorderMemoryQueueMode::StoreQueueThreadFunction(
    object_ptr<cRecordingFile> pFile, std::shared_ptr<tQueue> pQueue, cString strTargetFileName,
    std::shared_ptr<cRecordingMetaData> pMetaData, cClockTracker::cClocksHistory oClocks,
    cMarkerTracker::cMarkers oMarkers, const cFileNameGenerator* pGenerator, tUInt64 nThreadNumber,
    cString strRecorderName)
{
    const object_ptr<IErrorHandling::IErrorHandler> pErrorHandler =
        base::elasto::create_error_handler("recorder_store_queue_thread", "recorder_error",
                                           IErrorHandling::tAction::Stop);
    const auto fnReport = [&pErrorHandler](const tResult& oResult)
    {
        if (pErrorHandler)
        {
            pErrorHandler->Handle(oResult);
        }
    };

    // A relative target is resolved before the temporary name is built from it, so both lie in the
    // same directory.
    const cFilename strTarget = cFilename(strTargetFileName).CreateAbsolutePath(".");
    tResult oResult;
    try
    {
        // The duration is 0 because the queue was already trimmed to the history: the file has to
        // keep all it is given.
        oResult = pFile->Create(TemporaryFileName(strTarget, *pGenerator, nThreadNumber),
                                tNanoSeconds(0));
    }
    catch (const tResult& oFailure)
    {
        oResult = oFailure;
    }
    catch (...)
    {
        oResult = dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__,
                                                                  "StoreQueueThreadFunction");
    }
    if (oResult.IsFailed())
    {
        fnReport(Annotated(oResult, __LINE__, "StoreQueueThreadFunction", "Error creating file."));
        return;
    }
    // Where the file goes when it is closed, without overwriting.
    pFile->SetTargetFileName(strTarget.GetPtr());

    oResult = pMetaData->CreateStreams(*pFile);
    if (oResult.IsFailed())
    {
        fnReport(
            Annotated(oResult, __LINE__, "StoreQueueThreadFunction", "Error creating streams."));
        // The file exists by now and has its target, so dropping it here closes it and moves it
        // there.
        return;
    }
    // Registered once the target is set and the streams exist, so that other files avoid the
    // target name until this one has been moved.
    cRecordingFileRegistry::GetInstance().RegisterFile(*pFile);

    std::set<tUInt32> setStreams;
    for (const cRecordingMetaData::tStream& sStream : pMetaData->m_vecStreams)
    {
        setStreams.insert(sStream.nStreamId);
    }
    std::set<tUInt32> setLeftOut;
    tBool bWritten = true;
    while (pQueue && !pQueue->empty())
    {
        // Taken out first: the item's object goes as soon as it is written.
        const tRecordingItem sItem = std::move(pQueue->front());
        pQueue->pop_front();
        if (setStreams.count(sItem.nStreamId) == 0)
        {
            // insert reports whether the id is new, so a stream with a thousand left-out items
            // gives one warning and not a thousand.
            if (setLeftOut.insert(sItem.nStreamId).second)
            {
                vexo_util::log::add_entry(
                    vexo_util::log::Warning,
                    cString::Format("%s: the items of the stream %u, which was never announced, "
                                    "are not recorded.",
                                    strRecorderName.GetPtr(),
                                    static_cast<unsigned>(sItem.nStreamId))
                        .GetPtr(),
                    VEXO_UTIL_LOG_SOURCE);
            }
            continue;
        }
        oResult = pFile->StoreItem(sItem);
        if (oResult.IsFailed())
        {
            fnReport(
                Annotated(oResult, __LINE__, "StoreQueueThreadFunction", "Error writing chunk."));
            // The remaining items are given up, but the file is still released below with what was
            // written before the error.
            bWritten = false;
            break;
        }
    }
    // Frees the items left after an error before the release begins.
    pQueue.reset();

    // An incomplete file goes without clocks and markers; they are only handed over here and
    // written during the release.
    if (bWritten)
    {
        oResult = pFile->SetAdditionalData(std::move(oClocks), std::move(oMarkers));
        if (oResult.IsFailed())
        {
            fnReport(Annotated(oResult, __LINE__, "StoreQueueThreadFunction",
                               "Error writing metadata."));
        }
    }
    // Starts another thread, which holds its own reference, so the reset below does not end a
    // release that is under way.
    oResult = cRecordingFile::ReleaseFile(pFile);
    if (oResult.IsFailed())
    {
        // The file is closed and moved when it goes here, without the
        // extensions of the release.
        fnReport(Annotated(oResult, __LINE__, "StoreQueueThreadFunction"));
    }
    pFile.Reset();
}

} // namespace recorder
} // namespace vexo
