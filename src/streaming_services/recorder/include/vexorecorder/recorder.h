// The recorder: a streaming sink that records every stream connected to its
// pins into .vexodat files. Each requested pin gets a recording stream that
// turns stream types, samples and triggers into items of one lock-free
// queue; the commands of IRecorder (start, stop, split, marker, drop
// history) become items of the same queue, so that one processing thread
// ("<full name>::queue_worker") hands data and commands to the recording
// mode in one order. After every drain of the queue the thread calls the
// mode's Flush, so the written data reaches the kernel once per drain.
//
//     graph: a pin "video" requested from the recorder, connected, running
//     pRecorder->Start("");               // the file named by "filename"
//     pRecorder->AddMarker(-1, "lap", "");
//     pRecorder->Stop("");
//
// Filters reach IRecorder through the binding server "control", remote
// clients through two JSON-RPC objects under the full name with "_" for ".".
// A memory and disk check ("memorydiskspace_check_timer", every 2 s) stops
// a running recording in time; event sinks hear of every file closed (code
// 2) or discarded (code 3) by this recorder.
//
// Threads: the lifecycle comes from the graph's thread; pins push from
// their streaming threads, commands from filters, the RPC server and the
// kernel's timer thread. The mode lock guards the mode pointer and the
// commands; pushes take no lock. Shutdown takes the mode out under the mode
// lock and waits for its files without holding it, so a handler of the
// file-closed event may ask for the state.
#ifndef VEXORECORDER_RECORDER_H
#define VEXORECORDER_RECORDER_H

#include <vexorecorder/file_attacher.h>
#include <vexorecorder/performance_watchdog.h>
#include <vexorecorder/recording_item.h>
#include <vexorecorder/recording_mode.h>
#include <vexorecorder/recording_stream.h>
#include <vexorecorder/recording_stream_target.h>

#include <vexofiltersdk/sample_streaming_sink.h>

#include <vexosystemsdk/kernel_intf.h>
#include <vexosystemsdk/kernel_thread.h>
#include <vexosystemsdk/kernel_timeout.h>
#include <vexosystemsdk/kernel_timer.h>
#include <vexosystemsdk/recorder_intf.h>
#include <vexosystemsdk/vexo_file_support_intf.h>

#include <vexostreaming3/pin_intf.h>
#include <vexostreaming3/reference_clock_intf.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexobase/error_handling_intf.h>
#include <vexobase/nanoseconds.h>
#include <vexobase/property_variable.h>
#include <vexobase/string_intf.h>

#include <vexo_dava/class_info.h>
#include <vexo_dava/enable_object_ptr_from_this.h>
#include <vexo_dava/event_source.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/filename.h>
#include <vexo_util/core/lock_free_queue.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <atomic>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>

namespace vexo
{
namespace recorder
{

class cRecorder : public dava::catwo::object<filter::hollow::cSampleStreamingSink,
                                             dava::ant::cEventSource, services::ant::IRecorder,
                                             services::bat::IRecorder, services::devil::IRecorder,
                                             services::ant::IKernel::ISignalHandler>,
                  public dava::ant::enable_object_ptr_from_this<cRecorder>,
                  public IRecordingStreamTarget
{
public:
    VEXO_DAVA_CLASS_INFO(cRecorder, "vexodat_file_recorder.streaming_sink.vexo.cid",
                         "VEXODAT File Recorder");
    VEXO_DAVA_CLASS_DEPENDENCIES(cRecorder, dava::ant::require_interface<services::devil::IKernel>,
                                 dava::ant::require_interface<services::giant::IReferenceClock>,
                                 dava::ant::require_interface<services::devil::IVEXOFileSupport>);

    typedef base::flash::tNanoSeconds tNanoSeconds;

    /// Stored as a signed 32-bit property.
    enum tRecordingMode : tInt32
    {
        ContinuousFileHistory = 0,
        QueueFile = 1,
        QueueMemory = 2
    };

    /// The properties, texts and the reference clock; throws the runtime's
    /// failure when no object offers the clock.
    cRecorder();
    /// Down to state 0 with the recorder's own steps, then the members.
    ~cRecorder() override;

    // Lifecycle steps of the level machine.
    tResult Construct() override;
    tResult Init() override;
    tResult StartStreaming() override;
    tResult StopStreaming() override;
    tResult Shutdown() override;
    tResult Destruct() override;

    /// A new pin of that name with a recording stream of the next id.
    tResult RequestPin(const tChar* strName,
                       const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType,
                       dava::ant::iobject_ptr<streaming::ant::IInPin>& pPin) override;
    using filter::hollow::cSampleStreamingSink::RequestPin;

    // IRecorder.
    tResult Start(const tChar* strFileName) override;
    tResult Stop(const tChar* strFileName) override;
    tResult Split(const tChar* strFileName) override;
    /// ERR_NOT_IMPL; both untouched.
    tResult GetTimeRange(tInt64& nFirst, tInt64& nLast) const override;
    tResult GetCurrentFileName(base::ant::IString&& strFileName) const override;
    tState GetCurrentState() const override;
    tResult AddMarker(tTimeStamp tmTime, const tChar* strName, const tChar* strAdditional) override;
    tResult DropHistory() override;

    /// Fires the file-closed and file-discarded events of this recorder.
    tResult HandleKernelSignal(
        const dava::ant::iobject_ptr<services::ant::IKernel::ISignal>& pSignal) override;

    /// Under the event lock, so that a sink may come and go while a
    /// recording signal fires.
    tResult RegisterEventSink(dava::ant::IEventSink& oSink) override;
    tResult UnregisterEventSink(dava::ant::IEventSink& oSink) override;

    // What the recording streams and the commands queue.
    tResult PushType(tUInt32 nStreamId,
                     const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType,
                     tNanoSeconds tmTime, tNanoSeconds tmStreamTime) override;
    tResult PushSample(tUInt32 nStreamId,
                       const dava::ant::iobject_ptr<const streaming::ant::ISample>& pSample,
                       tNanoSeconds tmTime, tNanoSeconds tmStreamTime) override;
    tResult PushTrigger(tUInt32 nStreamId, tNanoSeconds tmTime,
                        tNanoSeconds tmStreamTime) override;
    tResult PushStart(const tChar* strFileName, tNanoSeconds tmStreamTime);
    tResult PushSplit(const tChar* strFileName, tNanoSeconds tmStreamTime);
    tResult PushStop(const tChar* strFileName, tNanoSeconds tmStreamTime);

    /// The full graph-object name.
    vexo_util::cString GetName() const;
    using filter::hollow::cSampleStreamingSink::GetName;
    dava::ant::object_ptr<services::giant::IReferenceClock> GetClock() const override
    {
        return m_pClock;
    }
    /// The clock's stream time, 0 without one; the clock is kept from
    /// construction on, so no reference is taken.
    tNanoSeconds GetStreamTime() const override;

    /// The memory and disk check, as its timer runs it.
    tVoid CheckMemoryAndDiskSpace();

    /// Items currently queued, as the watchdog counts them.
    tInt32 GetQueuedItems() const;
    /// Items put into the queue so far.
    tUInt64 GetPushedItems() const { return m_oWatchdog.GetPushedItems(); }
    /// Items taken out of the queue whose drain's flush has returned, and
    /// those discarded at the start of streaming.
    tUInt64 GetFlushedItems() const { return m_nFlushedItems.load(std::memory_order_acquire); }

private:
    tResult CreatePin(cRecordingStream& oStream,
                      dava::ant::iobject_ptr<streaming::ant::IInPin>& pPin);
    tResult PushToQueue(tRecordingItem&& sItem);
    /// PushToQueue of the item that @p fnFill writes into the queue's cell
    /// in place (found as a pop left it: empty).
    template <typename FILL>
    tResult PushFilledToQueue(FILL&& fnFill);
    tResult PushCommand(tUInt32 nKind, const tChar* strFileName, tNanoSeconds tmStreamTime);
    tUInt32 ClearQueue();
    tVoid ProcessQueueThread();
    /// Takes the items queued when it begins, then flushes the mode once;
    /// true when it processed any (more may have come meanwhile).
    tBool ProcessQueue();
    tVoid AdjustTimeStamps(tRecordingItem& sItem);
    tVoid ProcessQueueItem(const tRecordingItem& sItem);
    tResult SetupRecordingMode();
    /// Under the mode lock.
    tResult InitiateRecordingStop(const vexo_util::cFilename& strFileName);
    /// Wakes the worker when it waits; its usual case, a look at the flag,
    /// inline in every push.
    tVoid WakeWorker()
    {
        if (m_bWorkerWaiting.load(std::memory_order_acquire))
        {
            WakeWaitingWorker();
        }
    }
    tVoid WakeWaitingWorker();

    // Properties, in registration order.
    base::hollow::property_variable<vexo_util::cFilename> m_strFilename;
    base::hollow::property_variable<tInt32> m_nRecordingMode = ContinuousFileHistory;
    base::hollow::property_variable<tUInt32> m_nHistorySeconds = 0;
    base::hollow::property_variable<tUInt32> m_nFollowSeconds = 0;
    base::hollow::property_variable<tBool> m_bStartRecordingOnStartup = false;
    base::hollow::property_variable<tBool> m_bTraceClocks = true;
    base::hollow::property_variable<tBool> m_bKeepBaseNameOnSplit = true;
    base::hollow::property_variable<vexo_util::cString> m_strFilenameSuffixOnSplit;
    base::hollow::property_variable<vexo_util::cString> m_strFilenameSuffixOnCollision;
    base::hollow::property_variable<vexo_util::cString> m_strDefaultDescription;
    base::hollow::property_variable<vexo_util::cFilename> m_strAttachmentConfigurationFile;
    base::hollow::property_variable<tBool> m_bCacheAttachmentArchive = true;
    base::hollow::property_variable<tUInt32> m_nMemoryCheckRatio = 90;
    base::hollow::property_variable<tUInt64> m_nDiskspaceCheckSize = 0;
    base::hollow::property_variable<tUInt32> m_nAutomaticSplitIntervalSeconds = 0;
    /// A vexo_file::Writer::TargetVEXOVersion.
    base::hollow::property_variable<tUInt32> m_nFileFormat = 4;

    system::kernel_timer m_oCheckTimer;
    std::list<std::unique_ptr<cRecordingStream>> m_lstStreams;
    vexo_util::lock_free_queue<tRecordingItem> m_oQueue{0, true};
    system::kernel_thread m_oProcessingThread;
    std::atomic<tBool> m_bRunning{true};
    std::mutex m_oQueueMutex;
    std::condition_variable m_oQueueCondition;
    /// Set by the processing thread under the queue mutex before its timed
    /// wait; the first pusher that sees it takes it and wakes the thread.
    /// A line of its own: every push reads it.
    alignas(64) std::atomic<tBool> m_bWorkerWaiting{false};
    /// Written by the processing thread once per drain; apart from what
    /// the pushers read.
    alignas(64) std::atomic<tUInt64> m_nFlushedItems{0};
    tNanoSeconds m_tmLastStreamTime;
    dava::ant::object_ptr<services::devil::IKernel> m_pKernel;
    std::unique_ptr<cRecordingMode> m_pMode;
    tBool m_bContinuous = false;
    /// Started and cancelled under the mode lock only.
    system::kernel_timeout m_oFollowTimeout;
    mutable std::mutex m_oModeMutex;
    cPerformanceWatchdog m_oWatchdog;
    dava::ant::object_ptr<services::giant::IReferenceClock> m_pClock;
    cFileAttacher m_oFileAttacher;
    dava::ant::object_ptr<base::elasto::IErrorHandling::IErrorHandler> m_pQueueErrorHandler;
    vexo_util::cString m_strRPCName;
    tBool m_bSignalRegistered = false;
    mutable std::mutex m_oEventMutex;
};

/// An empty name unchanged; any other made absolute against ".".
vexo_util::cFilename absolute_path_if_not_empty(const vexo_util::cFilename& strFileName);

} // namespace recorder
} // namespace vexo

#endif // VEXORECORDER_RECORDER_H
