/*
 * Collects stream types, samples, triggers, markers and recording commands in one queue, from
 * which a single consumer hands them in order to the recording mode chosen in Init. Streams and
 * control calls push from their own threads; ProcessQueueThread drains, and StopStreaming drains
 * the rest once that thread is joined. m_oModeMutex orders the commands and guards replacing the
 * mode, m_oQueueMutex serves the worker's waiting, and m_oEventMutex guards the event sinks. The
 * drain uses the mode without a lock, so the worker must be gone before Shutdown takes the mode
 * away.
 */
#include <vexorecorder/recorder.h>

#include <vexorecorder/internal_marker.h>
#include <vexorecorder/internal_string.h>
#include <vexorecorder/recorder_filequeuemode.h>
#include <vexorecorder/recorder_memoryqueuemode.h>
#include <vexorecorder/remote_recorder_server.h>
#include <vexorecorder/serialization_pin.h>

#include <vexoremotesdk/rpc_object_server_registration.h>

#include <vexosystemsdk/recording_signal_intf.h>

#include <vexostreaming3/weak_binding_server.h>

#include <vexobase/error_handler.h>
#include <vexobase/properties_intf.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_util/core/filesystem.h>
#include <vexo_util/std/log.h>
#include <vexo_util/sys/system.h>

#include <chrono>
#include <cstring>
#include <string>
#include <typeinfo>
#include <vector>

namespace vexo
{
namespace recorder
{

namespace
{

using base::elasto::IErrorHandling;

// The line comes in as a parameter because __LINE__ written here would name this helper at each
// call. The file can be filled in here, since the callers are in the same source file.
tResult annotated(const tResult& oResult, tInt32 nLine, const tChar* strFunction,
                  const tChar* strText = "")
{
    return dava::kiwi::detail::annotate_result(oResult, __FILE__, nLine, strFunction, strText);
}

// Construct uses this name twice, for the binding server and for its description, and the two must
// match.
constexpr const tChar* s_strControlServer = "control";
/// The processing thread's longest wait for new items.
constexpr std::chrono::milliseconds s_oQueueWait(50);
/// Removals told to the watchdog at once.
constexpr tInt32 s_nRemovalGroup = 256;

} // namespace

// Start, Stop and Split resolve a relative name at the time of the call, so a later change of the
// working directory does not move the file. An empty name has to stay empty: it means that the
// caller gave none, and resolving it would yield a path instead.
vexo_util::cFilename absolute_path_if_not_empty(const vexo_util::cFilename& strFileName)
{
    if (strFileName.IsEmpty())
    {
        return strFileName;
    }
    return strFileName.CreateAbsolutePath(vexo_util::cFilename("."));
}

// Sets up the properties and fetches the clock; a failure is thrown as a tResult, since a
// constructor cannot return one. SetupRecordingMode later passes the whole property set to the
// mode. That is how options such as history_seconds or file_format, which no method here reads,
// get there under the names registered below.
cRecorder::cRecorder()
{
    m_strFilename = vexo_util::cFilename("$(VEXO_SESSION_DIR)/record_$(DATE)_$(TIME).vexodat");
    m_strFilename.SetDescription(
        "Filename of the measurement vexodat file to be saved. If the file "
        "extension is not .vexodat, the recorder will append this "
        "extension.");
    m_strFilename.SetFilenameExtensionFilter("VEXO DAT file (*.vexodat)");
    m_strFilename.SetFilenameOpenForWriting(true);
    RegisterPropertyVariable("filename", m_strFilename);

    m_nRecordingMode.SetDescription(
        "The mode of operation, please have a look at the entire VEXODAT File Recorder "
        "documentation page for an in depth explanation of the different recording modes.");
    m_nRecordingMode.SetValueList(
        {{ContinuousFileHistory, "Continuous Mode with File Based History"},
         {QueueFile, "Queue Mode with File Based Queue"},
         {QueueMemory, "Queue Mode with Memory Based Queue"}},
        false);
    RegisterPropertyVariable("recording_mode", m_nRecordingMode);

    m_nHistorySeconds.SetDescription("Recording time [sec] before the start trigger (pretrigger).");
    RegisterPropertyVariable("history_seconds", m_nHistorySeconds);

    m_nFollowSeconds.SetDescription("Recording time [sec] after the start trigger (posttrigger).");
    RegisterPropertyVariable("follow_seconds", m_nFollowSeconds);

    m_bStartRecordingOnStartup.SetDescription(
        "Starts the recording when Runlevel Running is reached.");
    RegisterPropertyVariable("start_recording_on_startup", m_bStartRecordingOnStartup);

    m_bTraceClocks.SetDescription("When true, clock offsets will be recorded in file extensions.");
    RegisterPropertyVariable("trace_clocks", m_bTraceClocks);

    m_bKeepBaseNameOnSplit.SetDescription(
        "Use the name of the first file with the applied suffix when splitting files, without "
        "re-evaluating any macros.");
    RegisterPropertyVariable("keep_base_name_on_split", m_bKeepBaseNameOnSplit);

    m_strFilenameSuffixOnSplit = vexo_util::cString("_split_%03d");
    m_strFilenameSuffixOnSplit.SetDescription(
        "The format of the suffix used for filename generation when a recording is split. Default "
        "is '_split_%03d'.");
    RegisterPropertyVariable("filename_suffix_on_split", m_strFilenameSuffixOnSplit);

    m_strFilenameSuffixOnCollision = vexo_util::cString("_%03d");
    m_strFilenameSuffixOnCollision.SetDescription(
        "The format of the suffix used when there is a filename collision with an existing file. "
        "Default is '_%03d'.");
    RegisterPropertyVariable("filename_suffix_on_collision", m_strFilenameSuffixOnCollision);

    m_strDefaultDescription.SetDescription("This description is stored in the file header.");
    RegisterPropertyVariable("default_description", m_strDefaultDescription);

    m_strAttachmentConfigurationFile.SetDescription(
        "A configuration file that defines which files should be attached to the recordings. "
        "Please see the documentation for further information.");
    RegisterPropertyVariable("attachment_configuration_file", m_strAttachmentConfigurationFile);

    m_bCacheAttachmentArchive.SetDescription(
        "Whether or not to cache the archive of attached file or recreate it each time a recording "
        "is closed. Default is to cache the archive.");
    RegisterPropertyVariable("cache_attachment_archive", m_bCacheAttachmentArchive);

    // CheckMemoryAndDiskSpace compares only values up to 99; 100 or more turns its memory check
    // off.
    m_nMemoryCheckRatio.SetDescription(
        "The percentage limit of physical memory used by the whole system which will be checked by "
        "VEXO. If the ratio will be exceeded, VEXODAT File Recorder will not initialize or "
        "decrease "
        "the queues while running.");
    RegisterPropertyVariable("memory_check_ratio", m_nMemoryCheckRatio);

    // Zero turns the disk space check in CheckMemoryAndDiskSpace off.
    m_nDiskspaceCheckSize.SetDescription("If less than the specified value of disk space [MB] "
                                         "remains, then the recording is stopped "
                                         "and the file is closed correctly.");
    RegisterPropertyVariable("diskspace_check_size", m_nDiskspaceCheckSize);

    m_nAutomaticSplitIntervalSeconds.SetDescription(
        "When not equal to zero, split recordings after the given amount of seconds after a "
        "recording has been started.");
    RegisterPropertyVariable("automatic_split_interval_seconds", m_nAutomaticSplitIntervalSeconds);

    m_nFileFormat.SetDescription(
        "Choose the VEXO DAT File format version:\n"
        "* 'vexo3ns' stores timestamps with nanoseconds precision and is supported from VEXO 3.7 "
        "onwards.\n"
        "* 'vexo3' stores timestamps with microseconds precision\n"
        "\n"
        "Mind that you need to choose appropriate serializations for each stream if you select "
        "'vexo3'.");
    m_nFileFormat.SetValueList({{4, "vexo3ns"}, {3, "vexo3"}}, false);
    RegisterPropertyVariable("file_format", m_nFileFormat);

    SetDescription("Use this Streaming Sink to store the measurement data on the hard disk in "
                   ".vexodat files.");
    SetHelpLink("$(VEXO_DIR)/doc/vexo_html/page_recorder_plugin.html#section_recorder");

    m_bRunning = true;
    if (_runtime == nullptr)
    {
        throw tResult(ERR_NOT_FOUND, "No object with the requested interface found: no runtime",
                      __LINE__, __FILE__, "cRecorder");
    }
    const tResult oFound = _runtime->GetObject(m_pClock);
    if (oFound.IsFailed())
    {
        throw annotated(oFound, __LINE__, "cRecorder");
    }
}

// The state change belongs in this destructor: virtual calls made during it still reach the
// overrides of this class, whereas from a base destructor they would not.
cRecorder::~cRecorder()
{
    // The steps down use the members below.
    SetState(State_Shutdown);
}

// Publishes the control interface twice, as a local binding server and under an RPC name. The base
// class goes first, and each failure up to the RPC registration ends the construction.
tResult cRecorder::Construct()
{
    const tResult oConstructed = cSampleStreamingSink::Construct();
    if (oConstructed.IsFailed())
    {
        return annotated(oConstructed, __LINE__, "Construct");
    }
    const dava::ant::object_ptr<services::ant::IRecorder> pControl(object_ptr_from_this());
    const tResult oServer = streaming::elasto::create_weak_binding_server<services::ant::IRecorder>(
        *this, s_strControlServer, pControl);
    if (oServer.IsFailed())
    {
        return annotated(oServer, __LINE__, "Construct");
    }
    // SetDescription may throw, and the exception is turned into a result so that Construct
    // reports failures in one way.
    try
    {
        SetDescription(s_strControlServer, "Interface server for recording access");
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "Construct");
    }
    // The name is kept in a member because Destruct needs the same one to unregister.
    m_strRPCName = GetRecorderRPCName(GetName());
    // Without a registry the recorder works without remote control.
    (void)RegisterRemoteRecorder(m_strRPCName, static_cast<services::devil::IRecorder&>(*this));
    return ERR_NOERROR;
}

// An empty name means that Construct ended before it reached the RPC registration, so there is
// nothing to unregister.
tResult cRecorder::Destruct()
{
    if (!m_strRPCName.IsEmpty())
    {
        (void)remote::ant::rpc_unregister_object_server(m_strRPCName.GetPtr());
    }
    return cSampleStreamingSink::Destruct();
}

// Chooses the recording mode and acquires what it needs from the kernel. The mode is only created
// here; it gets its properties and streams in SetupRecordingMode, when streaming starts. A change
// of recording_mode therefore takes effect with the next Init.
tResult cRecorder::Init()
{
    const tResult oBase = cSampleStreamingSink::Init();
    if (oBase.IsFailed())
    {
        return annotated(oBase, __LINE__, "Init");
    }
    {
        std::lock_guard<std::mutex> oLock(m_oModeMutex);
        switch (static_cast<tInt32>(m_nRecordingMode))
        {
        // Continuous recording and the file based queue share one mode class. On this side they
        // differ by m_bContinuous, which decides whether Stop and Split act and whether Start arms
        // its own stop.
        case ContinuousFileHistory:
            m_pMode.reset(new cRecorderFileQueueMode());
            m_bContinuous = true;
            break;
        case QueueFile:
            m_pMode.reset(new cRecorderFileQueueMode());
            m_bContinuous = false;
            break;
        case QueueMemory:
            m_pMode.reset(new cRecorderMemoryQueueMode());
            m_bContinuous = false;
            break;
        default:
            return tResult(ERR_INVALID_ARG, "Unsupported recording mode", __LINE__, __FILE__,
                           "Init");
        }
    }
    if (_runtime == nullptr || _runtime->GetObject(m_pKernel).IsFailed() || !m_pKernel)
    {
        return tResult(ERR_NO_INTERFACE, "No Kernel Service Interface found", __LINE__, __FILE__,
                       "Init");
    }
    const tResult oAttacher = m_oFileAttacher.Initialize(
        m_strFilename, m_strAttachmentConfigurationFile, m_bCacheAttachmentArchive, GetName());
    if (oAttacher.IsFailed())
    {
        return annotated(oAttacher, __LINE__, "Init");
    }
    // The framework clock, default scheduling.
    m_oCheckTimer = system::kernel_timer("memorydiskspace_check_timer", 2000000, 1000000,
                                         [this] { CheckMemoryAndDiskSpace(); });
    const tResult oRegistered = m_pKernel->SignalRegister(*this, 0);
    if (oRegistered.IsFailed())
    {
        return annotated(oRegistered, __LINE__, "Init");
    }
    // Remembered so that Shutdown unregisters only what was registered, also after an Init that
    // failed earlier.
    m_bSignalRegistered = true;
    m_pQueueErrorHandler = base::elasto::create_error_handler(
        (GetName() + ".queue").GetPtr(), "recorder_error", IErrorHandling::tAction::Stop);
    return ERR_NOERROR;
}

// Feeds the mode in a fixed order: name, properties, streams, and its Init last, when all of them
// are known. It runs at each start of streaming, so pins requested since the last start are
// included. The caller has checked that m_pMode is set.
tResult cRecorder::SetupRecordingMode()
{
    m_pMode->SetRecorderName(GetName());
    dava::ant::object_ptr<const base::ant::IProperties> pProperties;
    // The const reference selects the const overload of GetProperties, which yields read-only
    // properties.
    const base::ant::IConfiguration& oConfiguration = *this;
    const tResult oProperties = oConfiguration.GetProperties(pProperties);
    if (oProperties.IsFailed() || !pProperties)
    {
        // A call that succeeds but yields no object is reported as ERR_POINTER, so the mode is not
        // given a null reference.
        return annotated(oProperties.IsFailed() ? oProperties : tResult(ERR_POINTER), __LINE__,
                         "SetupRecordingMode");
    }
    const tResult oSet = m_pMode->SetProperties(*pProperties);
    if (oSet.IsFailed())
    {
        return annotated(oSet, __LINE__, "SetupRecordingMode");
    }
    for (const auto& pStream : m_lstStreams)
    {
        const tResult oAdded =
            m_pMode->AddStream(pStream->GetStreamId(), pStream->GetReaderName(),
                               pStream->GetCurrentType(), pStream->GetSampleSerializationCID());
        if (oAdded.IsFailed())
        {
            return annotated(oAdded, __LINE__, "SetupRecordingMode");
        }
    }
    const tResult oInit = m_pMode->Init();
    if (oInit.IsFailed())
    {
        return annotated(oInit, __LINE__, "SetupRecordingMode");
    }
    return ERR_NOERROR;
}

// Brings the parts up from the inside out: the mode is configured first, then come the base class,
// the watchdog and the mode's start. The worker is created last, because it uses the mode from its
// first item on.
tResult cRecorder::StartStreaming()
{
    // The worker does not exist yet, so this thread may act as the queue's consumer.
    const tUInt32 nDiscarded = ClearQueue();
    if (nDiscarded > 0)
    {
        vexo_util::log::add_entry(
            vexo_util::log::Warning,
            vexo_util::cString::Format("%s: Discarded %d items from the internal processing queue. "
                                       "These arrived before the recorder was started.",
                                       GetName().GetPtr(), static_cast<tInt32>(nDiscarded))
                .GetPtr(),
            VEXO_UTIL_LOG_SOURCE);
    }
    if (!m_pMode)
    {
        return tResult(ERR_NOT_INITIALIZED, "No recording mode", __LINE__, __FILE__,
                       "StartStreaming");
    }
    tResult oResult = SetupRecordingMode();
    if (oResult.IsFailed())
    {
        return annotated(oResult, __LINE__, "StartStreaming");
    }
    oResult = cSampleStreamingSink::StartStreaming();
    if (oResult.IsFailed())
    {
        return annotated(oResult, __LINE__, "StartStreaming");
    }
    oResult = m_oWatchdog.Start((GetName() + "::performance_watchdog").GetPtr());
    if (oResult.IsFailed())
    {
        return annotated(oResult, __LINE__, "StartStreaming");
    }
    oResult = m_pMode->Start();
    if (oResult.IsFailed())
    {
        return annotated(oResult, __LINE__, "StartStreaming");
    }
    if (m_bStartRecordingOnStartup)
    {
        // This only queues the command. It has to come after ClearQueue, which would otherwise
        // throw the start away.
        oResult = Start("");
        if (oResult.IsFailed())
        {
            return annotated(oResult, __LINE__, "StartStreaming");
        }
    }
    // Both members are set before the thread is created. A worker that read false in m_bRunning
    // would leave its loop at once, and the drain uses m_tmLastStreamTime without a lock. The
    // reset to zero allows stream times below those of the previous run.
    m_bRunning = true;
    m_tmLastStreamTime = tNanoSeconds(0);
    m_oProcessingThread = system::kernel_thread((GetName() + "::queue_worker").GetPtr(),
                                                &cRecorder::ProcessQueueThread, this);
    if (!m_oProcessingThread.Joinable())
    {
        return tResult(ERR_FAILED, "unable to create queue worker thread", __LINE__, __FILE__,
                       "StartStreaming");
    }
    return ERR_NOERROR;
}

// The order matters: first the pending stop is cancelled, then the worker is ended and joined, and
// only then does this thread drain the queue, as it may have just one consumer at a time. The mode
// is stopped after that drain, so it still gets the last items.
tResult cRecorder::StopStreaming()
{
    {
        // A pending stop is never queued; the commands start it under this lock.
        std::lock_guard<std::mutex> oLock(m_oModeMutex);
        (void)m_oFollowTimeout.Cancel();
    }
    m_bRunning = false;
    {
        // The notification ends a running wait at once, instead of after up to 50 ms.
        std::lock_guard<std::mutex> oLock(m_oQueueMutex);
        m_oQueueCondition.notify_one();
    }
    if (m_oProcessingThread.Joinable())
    {
        (void)m_oProcessingThread.Join(-1);
    }
    if (m_pMode)
    {
        // Everything queued so far reaches the mode.
        ProcessQueue();
        (void)m_pMode->Stop();
    }
    (void)m_oWatchdog.Stop();
    return cSampleStreamingSink::StopStreaming();
}

// The check timer is stopped first, as its callback asks for the mode. The mode pointer is then
// moved out under the lock, so GetCurrentState answers Closed and GetCurrentFileName gives an
// empty name while the mode shuts down. The kernel signals stay registered until after that, so
// those sent while the files are closed can still become events.
tResult cRecorder::Shutdown()
{
    (void)m_oCheckTimer.Stop();
    std::unique_ptr<cRecordingMode> pMode;
    {
        std::lock_guard<std::mutex> oLock(m_oModeMutex);
        // A stop armed after the end of streaming fires no more.
        (void)m_oFollowTimeout.Cancel();
        pMode = std::move(m_pMode);
    }
    if (pMode)
    {
        // Waits for the mode's files: a handler of their signals may ask for
        // the state, so the mode lock is not held.
        (void)pMode->Shutdown();
        pMode.reset();
    }
    (void)m_oFileAttacher.Shutdown();
    if (m_bSignalRegistered && m_pKernel)
    {
        (void)m_pKernel->SignalUnregister(*this);
        m_bSignalRegistered = false;
    }
    return cSampleStreamingSink::Shutdown();
}

// Adds a recording stream and its pin for each requested input. Exceptions, for instance from a
// failed allocation, are returned as results.
tResult
cRecorder::RequestPin(const tChar* strName,
                      const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType,
                      dava::ant::iobject_ptr<streaming::ant::IInPin>& pPin)
{
    try
    {
        // Stream ids follow the order of the requests and start at 1: with two streams in the
        // list, the next one gets 3. SetupRecordingMode gives the mode the same ids, so they must
        // not change once assigned.
        const tUInt32 nStreamId = static_cast<tUInt32>(m_lstStreams.size() + 1);
        // Holding the streams by unique_ptr keeps each one at its address while the list grows, so
        // references to a stream stay valid.
        m_lstStreams.push_back(std::unique_ptr<cRecordingStream>(
            new cRecordingStream(nStreamId, strName, pType, *this, true)));
        return CreatePin(*m_lstStreams.back(), pPin);
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "RequestPin");
    }
}

// Connects a new pin to its stream. The pin gets the stream's runnable before it is registered, so
// there is no moment in which a registered pin lacks its handler.
tResult cRecorder::CreatePin(cRecordingStream& oStream,
                             dava::ant::iobject_ptr<streaming::ant::IInPin>& pPin)
{
    const vexo_util::cString strName = oStream.GetReaderName();
    const dava::ant::object_ptr<cSerializationInPin> pNewPin =
        dava::ant::make_object_ptr<cSerializationInPin>(strName.GetPtr());
    if (!pNewPin)
    {
        return tResult(ERR_MEMORY, "No memory for the pin", __LINE__, __FILE__, "CreatePin");
    }
    oStream.ResetPin(dava::ant::object_ptr<streaming::ant::cInPin>(pNewPin));
    const dava::ant::object_ptr<streaming::ant::IInPin> pInPin(pNewPin);
    (void)pPin.Reset(pInPin);
    pNewPin->SetRunnable(oStream.TriggerRunnable());
    return streaming::ant::cDataBinding::RegisterPin(pInPin);
}

// Lets the caller write directly into a queue cell, which saves building and moving an item for
// each sample or trigger. Exceptions from the queue or from the fill are turned into results, so
// the pushing thread sees only a tResult.
template <typename FILL>
tResult cRecorder::PushFilledToQueue(FILL&& fnFill)
{
    // Counted before the worker can take it out, so that the count never
    // dips below zero; a push that fails (no memory) stays counted.
    m_oWatchdog.QueueItemAdded();
    try
    {
        const tResult oPushed = m_oQueue.PushFilled(fnFill);
        if (oPushed.IsFailed())
        {
            return annotated(oPushed, __LINE__, "PushToQueue");
        }
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "PushToQueue");
    }
    m_oWatchdog.QueueItemPushed();
    // The worker is woken only after the item is in the queue; woken earlier, it could find
    // nothing and go back to waiting.
    WakeWorker();
    return ERR_NOERROR;
}

// The way in for items that are built beforehand: types, commands, markers and DropHistory. The
// whole item is moved over the cell, so nothing of the cell's earlier content remains.
tResult cRecorder::PushToQueue(tRecordingItem&& sItem)
{
    return PushFilledToQueue([&sItem](tRecordingItem& oCell) { oCell = std::move(sItem); });
}

// The exchange resets the flag as it reads it, so of several threads pushing at the same time only
// one takes the mutex and notifies.
__attribute__((noinline)) tVoid cRecorder::WakeWaitingWorker()
{
    // Only when the worker waits: a push that misses the flag is taken at
    // the next drain, at most 50 ms later.
    if (m_bWorkerWaiting.exchange(false))
    {
        // The worker holds the mutex from setting the flag until it waits.
        std::lock_guard<std::mutex> oLock(m_oQueueMutex);
        m_oQueueCondition.notify_one();
    }
}

// The item shares ownership of the type, so the type stays alive until the drain has handed it to
// the mode. Since it runs through the same queue as the samples, the mode sees a type change at
// its place between them.
tResult cRecorder::PushType(tUInt32 nStreamId,
                            const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType,
                            tNanoSeconds tmTime, tNanoSeconds tmStreamTime)
{
    tRecordingItem sItem;
    sItem.nStreamId = nStreamId;
    sItem.nKind = tRecordingItem::StreamType;
    sItem.pObject = dava::ant::object_ptr<const dava::ant::IObject>(
        pType, static_cast<const dava::ant::IObject*>(pType.Get()));
    sItem.tmTimeStamp = tmTime;
    sItem.tmStreamTime = tmStreamTime;
    return PushToQueue(std::move(sItem));
}

// The inner function writes all the fields that a sample needs, because ProcessQueue clears only
// the two pointers of a used cell. It captures by reference, which is fine as long as PushFilled
// runs it before returning.
tResult cRecorder::PushSample(tUInt32 nStreamId,
                              const dava::ant::iobject_ptr<const streaming::ant::ISample>& pSample,
                              tNanoSeconds tmTime, tNanoSeconds tmStreamTime)
{
    // Written into the cell: no item between.
    const auto fnFill = [&](const auto& pFrom)
    {
        return [&](tRecordingItem& oCell)
        {
            const streaming::ant::ISample* const pObject = pFrom.Get();
            oCell.nStreamId = nStreamId;
            oCell.nKind = tRecordingItem::Sample;
            // The sample's own IObject: one reference, no interface lookup.
            oCell.pObject = dava::ant::object_ptr<const dava::ant::IObject>(
                pFrom, static_cast<const dava::ant::IObject*>(pObject));
            // The plain pointer owns nothing and is valid only while pObject holds its reference.
            // That is why ProcessQueue clears both together.
            oCell.pSample = pObject;
            oCell.tmTimeStamp = tmTime;
            oCell.tmStreamTime = tmStreamTime;
        };
    };
    // A plain pointer, as the recording streams hand on: its getters are
    // final, so they read its fields.
    using tPlainPtr = dava::ant::object_ptr<const streaming::ant::ISample>;
    // Comparing the addresses is the cheapest test for the exact type. If the same type has two
    // type_info objects, as can happen across shared libraries, the test fails and the general
    // path below does the same work through virtual getters.
    if (&typeid(pSample) == &typeid(tPlainPtr))
    {
        return PushFilledToQueue(fnFill(static_cast<const tPlainPtr&>(pSample)));
    }
    return PushFilledToQueue(fnFill(pSample));
}

// A trigger has no object, so both pointers are cleared explicitly and the item cannot show a
// sample from an earlier use of the cell.
tResult cRecorder::PushTrigger(tUInt32 nStreamId, tNanoSeconds tmTime, tNanoSeconds tmStreamTime)
{
    return PushFilledToQueue(
        [&](tRecordingItem& oCell)
        {
            oCell.nStreamId = nStreamId;
            oCell.nKind = tRecordingItem::Trigger;
            oCell.pObject.Reset();
            oCell.pSample = nullptr;
            oCell.tmTimeStamp = tmTime;
            oCell.tmStreamTime = tmStreamTime;
        });
}

// Start, split and stop differ only in their kind. The file name, which may be empty, travels as
// an object in pObject, the item's one place for a payload. Because commands share the queue with
// the data, they take effect after everything queued before them.
tResult cRecorder::PushCommand(tUInt32 nKind, const tChar* strFileName, tNanoSeconds tmStreamTime)
{
    tRecordingItem sItem;
    sItem.nKind = nKind;
    sItem.pObject = dava::ant::make_object_ptr<cInternalString>(strFileName);
    if (!sItem.pObject)
    {
        return tResult(ERR_MEMORY, "No memory for the file name", __LINE__, __FILE__,
                       "PushCommand");
    }
    sItem.tmStreamTime = tmStreamTime;
    return PushToQueue(std::move(sItem));
}

tResult cRecorder::PushStart(const tChar* strFileName, tNanoSeconds tmStreamTime)
{
    return PushCommand(tRecordingItem::Start, strFileName, tmStreamTime);
}

tResult cRecorder::PushSplit(const tChar* strFileName, tNanoSeconds tmStreamTime)
{
    return PushCommand(tRecordingItem::Split, strFileName, tmStreamTime);
}

tResult cRecorder::PushStop(const tChar* strFileName, tNanoSeconds tmStreamTime)
{
    return PushCommand(tRecordingItem::Stop, strFileName, tmStreamTime);
}

// Empties the queue without giving anything to the mode and returns the number of items dropped.
// It goes on until nothing more has been pushed, unlike ProcessQueue, which takes one batch. It
// may run only while no worker is consuming.
tUInt32 cRecorder::ClearQueue()
{
    tUInt32 nDiscarded = 0;
    while (m_oQueue.TakePushed())
    {
        while (m_oQueue.PopTaken(
            [&nDiscarded](tRecordingItem& oCell)
            {
                // Moving into a local releases the item's object at the end of this function and
                // leaves the cell empty.
                const tRecordingItem sDiscarded(std::move(oCell));
                ++nDiscarded;
            }))
        {
        }
    }
    // Discarded items are added to the flushed ones, so the counter covers everything that has
    // left the queue.
    m_nFlushedItems.fetch_add(nDiscarded, std::memory_order_release);
    return nDiscarded;
}

// Drains until a pass finds nothing, and only then waits. The wait has no condition of its own: a
// spurious wake-up costs one empty drain, and a missed one is made good after 50 ms at the latest.
tVoid cRecorder::ProcessQueueThread()
{
    // What was queued before the thread ran (the start of a recording that
    // starts with streaming) is taken at once: no push may come to wake it.
    tBool bMore = true;
    while (m_bRunning)
    {
        if (!bMore)
        {
            std::unique_lock<std::mutex> oLock(m_oQueueMutex);
            // Asked again under the mutex: StopStreaming clears m_bRunning before it locks and
            // notifies. So either the new value is seen here, or the worker is already waiting and
            // gets the notification.
            if (m_bRunning)
            {
                m_bWorkerWaiting.store(true, std::memory_order_release);
                m_oQueueCondition.wait_for(oLock, s_oQueueWait);
                m_bWorkerWaiting.store(false, std::memory_order_release);
            }
        }
        bMore = ProcessQueue();
    }
}

// Runs on the worker, or in StopStreaming after the join, so there is one consumer at a time. A
// true result tells the worker to try again at once, a false one to wait first. Items pushed
// during the pass stay for the next one.
tBool cRecorder::ProcessQueue()
{
    // Only what is queued when the drain begins: producers faster than the
    // mode would otherwise keep the drain (and the flush) from ever ending.
    if (!m_oQueue.TakePushed())
    {
        return false;
    }
    tUInt64 nProcessed = 0;
    tInt32 nUncounted = 0;
    // Each item is handed to the mode where it lies in the queue, then its
    // object is released here: the cell is left empty, as the queue expects.
    const auto fnProcess = [this, &nProcessed, &nUncounted](tRecordingItem& oCell) noexcept
    {
        // Done first, so the mode gets stream times that do not go backwards.
        AdjustTimeStamps(oCell);
        try
        {
            ProcessQueueItem(oCell);
        }
        catch (...)
        {
            // Its failure was handled; only the handler's own may land here.
        }
        oCell.pObject.Reset();
        oCell.pSample = nullptr;
        ++nProcessed;
        // The watchdog hears of the removals in groups: one change of the
        // counter that the pushers share per group instead of one per item.
        if (++nUncounted == s_nRemovalGroup)
        {
            // With 600 items in a batch, the watchdog is told of 256, 256 and, after the loop, the
            // remaining 88.
            m_oWatchdog.QueueItemsRemoved(nUncounted);
            nUncounted = 0;
        }
    };
    while (m_oQueue.PopTaken(fnProcess))
    {
    }
    if (nUncounted > 0)
    {
        m_oWatchdog.QueueItemsRemoved(nUncounted);
    }
    if (nProcessed > 0)
    {
        // One hand-over to the kernel per drain.
        const tResult oFlushed = m_pMode->Flush();
        if (oFlushed.IsFailed() && m_pQueueErrorHandler)
        {
            m_pQueueErrorHandler->Handle(annotated(oFlushed, __LINE__, "ProcessQueue",
                                                   "Error while flushing the recording."));
        }
        // A load and a store are enough here, as only the one consumer changes the counter. The
        // release order lets a thread that reads the new value with acquire also see the work done
        // before it. Items count even if their processing or the flush failed.
        m_nFlushedItems.store(m_nFlushedItems.load(std::memory_order_relaxed) + nProcessed,
                              std::memory_order_release);
    }
    // Whatever came meanwhile is taken by the next drain at once.
    return nProcessed > 0;
}

// Keeps the stream times from falling. Threads read the clock before they push, so a later item
// can carry an earlier time: after one with 500, an item with 480 is raised to 500, while one with
// 520 passes unchanged and becomes the new limit. tmTimeStamp is left as it is.
tVoid cRecorder::AdjustTimeStamps(tRecordingItem& sItem)
{
    if (sItem.tmStreamTime < m_tmLastStreamTime)
    {
        sItem.tmStreamTime = m_tmLastStreamTime;
    }
    else
    {
        m_tmLastStreamTime = sItem.tmStreamTime;
    }
}

// Inline in the drain, its one caller: a call less per item.
__attribute__((always_inline)) inline tVoid cRecorder::ProcessQueueItem(const tRecordingItem& sItem)
{
    // An exception and a failed result take the same path to the error handler. Neither ends the
    // drain, which goes on with the next item.
    tResult oResult;
    try
    {
        oResult = m_pMode->ProcessItem(sItem);
    }
    catch (...)
    {
        oResult =
            dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "ProcessQueueItem");
    }
    if (oResult.IsFailed() && m_pQueueErrorHandler)
    {
        m_pQueueErrorHandler->Handle(annotated(oResult, __LINE__, "ProcessQueueItem",
                                               "Error while trying to process an item."));
    }
}

cRecorder::tNanoSeconds cRecorder::GetStreamTime() const
{
    return m_pClock ? m_pClock->GetStreamTimeNs() : tNanoSeconds(0);
}

// Called by Start and Stop with m_oModeMutex held, the lock under which StopStreaming and Shutdown
// cancel the timeout. With follow_seconds at 0 the stop is queued at once; with 5 it is queued
// five seconds later.
tResult cRecorder::InitiateRecordingStop(const vexo_util::cFilename& strFileName)
{
    const tUInt32 nFollowSeconds = m_nFollowSeconds;
    if (nFollowSeconds == 0)
    {
        const tResult oPushed = PushStop(strFileName.GetPtr(), GetStreamTime());
        if (oPushed.IsFailed())
        {
            return annotated(oPushed, __LINE__, "InitiateRecordingStop");
        }
        return ERR_NOERROR;
    }
    // The callback runs after this method has returned, when strFileName may no longer exist, so
    // it captures its own copy. It reads the stream time when it fires, so the stop is stamped
    // with the end of the follow time.
    const std::string strTarget = strFileName.GetPtr();
    const tResult oStarted = m_oFollowTimeout.Start(
        (GetName() + "::follow_time_wait_timer").GetPtr(), std::chrono::seconds(nFollowSeconds),
        [this, strTarget] { (void)PushStop(strTarget.c_str(), GetStreamTime()); });
    if (oStarted.IsFailed())
    {
        return annotated(oStarted, __LINE__, "InitiateRecordingStop");
    }
    return ERR_NOERROR;
}

// Queues the start and, in the queue modes, arms the matching stop as well, since Stop does
// nothing there. The lock spans both steps, so a Stop or Split from another thread cannot come
// between them. A null name is treated like an empty one.
tResult cRecorder::Start(const tChar* strFileName)
{
    std::lock_guard<std::mutex> oLock(m_oModeMutex);
    const vexo_util::cFilename strAbsolute =
        absolute_path_if_not_empty(vexo_util::cFilename(strFileName != nullptr ? strFileName : ""));
    const tResult oPushed = PushStart(strAbsolute.GetPtr(), GetStreamTime());
    if (oPushed.IsFailed())
    {
        return annotated(oPushed, __LINE__, "Start");
    }
    if (!m_bContinuous)
    {
        const tResult oStop = InitiateRecordingStop(vexo_util::cFilename());
        if (oStop.IsFailed())
        {
            return annotated(oStop, __LINE__, "Start");
        }
    }
    return ERR_NOERROR;
}

// Acts in continuous mode only. In the queue modes it reports success without doing anything,
// because Start has already arranged the end of the recording.
tResult cRecorder::Stop(const tChar* strFileName)
{
    std::lock_guard<std::mutex> oLock(m_oModeMutex);
    if (!m_bContinuous)
    {
        return ERR_NOERROR;
    }
    const tResult oStop = InitiateRecordingStop(absolute_path_if_not_empty(
        vexo_util::cFilename(strFileName != nullptr ? strFileName : "")));
    if (oStop.IsFailed())
    {
        return annotated(oStop, __LINE__, "Stop");
    }
    return ERR_NOERROR;
}

// Like Stop, a successful call without effect in the queue modes. In continuous mode the split is
// queued at once, without the follow time.
tResult cRecorder::Split(const tChar* strFileName)
{
    std::lock_guard<std::mutex> oLock(m_oModeMutex);
    if (!m_bContinuous)
    {
        return ERR_NOERROR;
    }
    const vexo_util::cFilename strAbsolute =
        absolute_path_if_not_empty(vexo_util::cFilename(strFileName != nullptr ? strFileName : ""));
    const tResult oPushed = PushSplit(strAbsolute.GetPtr(), GetStreamTime());
    if (oPushed.IsFailed())
    {
        return annotated(oPushed, __LINE__, "Split");
    }
    return ERR_NOERROR;
}

tResult cRecorder::GetTimeRange(tInt64&, tInt64&) const
{
    return tResult(ERR_NOT_IMPL, "", __LINE__, __FILE__, "GetTimeRange");
}

// The name is copied under the lock, but handed to the caller's string object after it is
// released, so foreign code does not run with the mode locked. Without a mode the result is an
// empty name.
tResult cRecorder::GetCurrentFileName(base::ant::IString&& strFileName) const
{
    vexo_util::cString strCurrent;
    {
        std::lock_guard<std::mutex> oLock(m_oModeMutex);
        if (m_pMode)
        {
            strCurrent = m_pMode->GetCurrentFile();
        }
    }
    return strFileName.Set(strCurrent.GetPtr());
}

// Closed is also the answer before Init and from Shutdown on, when there is no mode. The cast
// requires the state values of the mode to match those of tState.
services::ant::IRecorder::tState cRecorder::GetCurrentState() const
{
    std::lock_guard<std::mutex> oLock(m_oModeMutex);
    if (!m_pMode)
    {
        return Closed;
    }
    return static_cast<tState>(m_pMode->GetCurrentState());
}

// Queues the marker among the data. The item is stamped with the current stream time even if the
// marker itself carries another time.
tResult cRecorder::AddMarker(tTimeStamp tmTime, const tChar* strName, const tChar* strAdditional)
{
    const tNanoSeconds tmStreamTime = GetStreamTime();
    // A negative time stands for now. The stream time is in nanoseconds and the marker's in
    // microseconds, so 1500000 ns become 1500.
    const tTimeStamp tmMarker = tmTime < 0 ? tmStreamTime.nCount / 1000 : tmTime;
    tRecordingItem sItem;
    sItem.nKind = tRecordingItem::Marker;
    sItem.pObject = dava::ant::make_object_ptr<cInternalMarker>(strName, strAdditional, tmMarker);
    if (!sItem.pObject)
    {
        return tResult(ERR_MEMORY, "No memory for the marker", __LINE__, __FILE__, "AddMarker");
    }
    sItem.tmStreamTime = tmStreamTime;
    return PushToQueue(std::move(sItem));
}

// Goes through the queue like the commands, so the mode drops its history only after handling what
// was queued earlier.
tResult cRecorder::DropHistory()
{
    tRecordingItem sItem;
    sItem.nKind = tRecordingItem::DropHistory;
    return PushToQueue(std::move(sItem));
}

// Turns recording signals from the kernel into events for the registered sinks. Signals of another
// type, with another code or from another recorder are skipped with success, as they are no error
// for this one.
tResult cRecorder::HandleKernelSignal(
    const dava::ant::iobject_ptr<services::ant::IKernel::ISignal>& pSignal)
{
    const auto pRecording =
        dava::ant::dava_object_ptr_cast<services::bat::IRecordingSignal>(pSignal);
    if (!pRecording)
    {
        return ERR_NOERROR;
    }
    const tInt32 nCode = pRecording->GetCode();
    if (nCode != 2 && nCode != 3)
    {
        return ERR_NOERROR;
    }
    std::string strRecorder;
    if (pRecording->GetRecorderName(base::ant::vexo_string<std::string>(&strRecorder)).IsFailed() ||
        strRecorder != GetName().GetPtr())
    {
        return ERR_NOERROR;
    }
    std::string strFile;
    (void)pRecording->GetFileName(base::ant::vexo_string<std::string>(&strFile));
    // The length includes the terminating zero. For "run.dat" it is 8 and the buffer has 24 bytes:
    // the length in bytes 0 to 7, the code in 8 to 11, the name in 12 to 18. The terminator at 19
    // comes from the zero fill, since only the characters are copied.
    const tUInt64 nLength = strFile.size() + 1;
    std::vector<tUInt8> vecEvent(static_cast<size_t>(nLength) + 16, 0);
    const tUInt32 nCodeField = static_cast<tUInt32>(nCode);
    std::memcpy(vecEvent.data(), &nLength, sizeof(nLength));
    std::memcpy(vecEvent.data() + 8, &nCodeField, sizeof(nCodeField));
    std::memcpy(vecEvent.data() + 12, strFile.c_str(), strFile.size());
    // Shared with RegisterEventSink and UnregisterEventSink, so the set of sinks does not change
    // while an event is being fired.
    std::lock_guard<std::mutex> oLock(m_oEventMutex);
    (void)FireEvent(vecEvent.data());
    return ERR_NOERROR;
}

tResult cRecorder::RegisterEventSink(dava::ant::IEventSink& oSink)
{
    std::lock_guard<std::mutex> oLock(m_oEventMutex);
    return cEventSource::RegisterEventSink(oSink);
}

tResult cRecorder::UnregisterEventSink(dava::ant::IEventSink& oSink)
{
    std::lock_guard<std::mutex> oLock(m_oEventMutex);
    return cEventSource::UnregisterEventSink(oSink);
}

// The full name also identifies the recorder: SetupRecordingMode gives it to the mode, and
// HandleKernelSignal accepts only signals that carry it. Both sides must keep using the same form.
vexo_util::cString cRecorder::GetName() const
{
    return vexo_util::cString(GetFullName().c_str());
}

// During a drain the number can be too high by up to a group of 256, because removals are reported
// in groups.
tInt32 cRecorder::GetQueuedItems() const
{
    return m_oWatchdog.GetQueuedItems();
}

// Called by the timer created in Init. A limit that is passed queues a stop directly, without the
// follow time and in the queue modes too, where Stop would do nothing. The mode then ends the
// recording after the items already queued.
tVoid cRecorder::CheckMemoryAndDiskSpace()
{
    // GetCurrentState locks m_oModeMutex itself. The mutex is not recursive, so it must not be
    // held here.
    if (GetCurrentState() != Recording)
    {
        return;
    }
    const tUInt64 nDiskspace = m_nDiskspaceCheckSize;
    if (nDiskspace != 0)
    {
        vexo_util::cString strCurrent;
        {
            // Only the name is fetched under the lock. The query to the file system, which may be
            // slow, runs without it and does not hold up the commands.
            std::lock_guard<std::mutex> oLock(m_oModeMutex);
            if (m_pMode)
            {
                strCurrent = m_pMode->GetCurrentFile();
            }
        }
        unsigned long nFree = 0;
        (void)vexo_util::cFileSystem::GetFreeDiskSpace(strCurrent.GetPtr(), &nFree);
        // The property is in units of 1048576 bytes: a value of 100 stops the recording when fewer
        // than 104857600 bytes are free. Exactly that many is still enough.
        if (nDiskspace * 1048576ull > static_cast<tUInt64>(nFree))
        {
            (void)PushStop("", GetStreamTime());
            base::elasto::handle_error(
                GetName().GetPtr(), "recorder_error", IErrorHandling::tAction::Log,
                tResult(ERR_MEMORY, "Diskspace limit reached. Stop Recording. diskspace_check_size",
                        __LINE__, __FILE__, "CheckMemoryAndDiskSpace"));
        }
    }
    const tUInt32 nRatio = m_nMemoryCheckRatio;
    if (nRatio <= 99)
    {
        const tUInt64 nTotal = vexo_util::cSystem::GetPhysicalMemoryTotal();
        // A total of 0 would mean dividing by zero; it counts as 0 percent used, which exceeds no
        // ratio.
        const double fUsed =
            nTotal == 0 ? 0.0
                        : static_cast<double>(vexo_util::cSystem::GetPhysicalMemoryUsed(false)) *
                              100.0 / static_cast<double>(nTotal);
        // With 12 of 16 GB in use the value is 75.0: a ratio of 74 stops the recording, a ratio of
        // 75 does not.
        if (static_cast<double>(nRatio) < fUsed)
        {
            (void)PushStop("", GetStreamTime());
            base::elasto::handle_error(
                GetName().GetPtr(), "recorder_error", IErrorHandling::tAction::Log,
                tResult(ERR_MEMORY, "Memory limit reached. Stop Recording. memory_check_ratio",
                        __LINE__, __FILE__, "CheckMemoryAndDiskSpace"));
        }
    }
}

} // namespace recorder
} // namespace vexo
