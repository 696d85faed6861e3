// The base of the recorder's modes: it interprets the commands among the
// queue items (start, split, stop, marker, drop history), splits a
// recording after the automatic split interval, keeps the table of the
// recorded streams, the state, the current file name and the time the open
// recording began. Where the items go is left to the derived mode:
//
//     oMode.SetRecorderName("session.graph.recorder");
//     oMode.SetProperties(oRecorderProperties);
//     oMode.AddStream(1, "video", pType, strSampleSerializer);
//     oMode.Init();
//     oMode.Start();
//     oMode.ProcessItem(sItem);    // on the recorder's queue thread
//     oMode.Flush();               // after each drain of the queue
//     oMode.Stop();
//     oMode.Shutdown();            // waits until every file it made is gone
//
// Threads: ProcessItem and what it calls run on one thread at a time; the
// state and the current file name may be read from any thread.
#ifndef VEXORECORDER_RECORDING_MODE_H
#define VEXORECORDER_RECORDING_MODE_H

#include <vexorecorder/clock_tracker.h>
#include <vexorecorder/filename_generator.h>
#include <vexorecorder/marker_tracker.h>
#include <vexorecorder/recording_file.h>
#include <vexorecorder/recording_item.h>
#include <vexorecorder/stream_id_set.h>

#include <vexostreaming3/streamtype_intf.h>

#include <vexobase/configuration.h>
#include <vexobase/configuration_intf.h>
#include <vexobase/nanoseconds.h>
#include <vexobase/properties_intf.h>
#include <vexobase/property_variable.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/filename.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

namespace vexo
{
namespace recorder
{

class cRecordingMode : public base::ant::configuration<base::ant::IConfiguration>
{
public:
    typedef base::flash::tNanoSeconds tNanoSeconds;

    /// The recorder's state as the remote control reports it.
    enum tState : tUInt32
    {
        Closed = 0,
        Idle = 1,
        Queueing = 2,
        Recording = 3
    };

    /// One recorded stream.
    struct tStream
    {
        tUInt32 nStreamId = 0;
        vexo_util::cString strName;
        vexo_util::cString strSampleSerializationCid;
        /// Never null after AddStream.
        dava::ant::object_ptr<const streaming::ant::IStreamType> pType;
    };
    typedef std::map<tUInt32, tStream> tStreams;

    /// Registers "history_seconds", "trace_clocks", "default_description",
    /// "automatic_split_interval_seconds" and "file_format".
    cRecordingMode();
    ~cRecordingMode() override = default;
    cRecordingMode(const cRecordingMode&) = delete;
    cRecordingMode& operator=(const cRecordingMode&) = delete;

    tVoid SetRecorderName(const vexo_util::cString& strName);
    /// Copies every property of @p oProperties into the mode's own set and
    /// into the file name generator's.
    tResult SetProperties(const base::ant::IProperties& oProperties);
    /// A null type becomes "vexo/anonymous"; an id already present keeps
    /// its entry.
    virtual tResult
    AddStream(tUInt32 nStreamId, const vexo_util::cString& strName,
              const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType,
              const vexo_util::cString& strSampleSerializationCid);
    /// Sets up the clock tracker.
    tResult Init();
    /// Queueing with a history, else Idle.
    virtual tResult Start();
    /// Closed.
    virtual tResult Stop();
    /// Hands what was stored since the last flush to the kernel; the
    /// recorder calls it once per queue drain. Nothing in the base.
    virtual tResult Flush();
    /// Dispatches on the item's kind, then advances the clock tracker. A
    /// failure leaves state, file name and start time as they were.
    tResult ProcessItem(const tRecordingItem& sItem);
    /// Waits until every file made by this mode is gone.
    tResult Shutdown();

    tState GetCurrentState() const;
    /// "" before the first recording and after a stop.
    vexo_util::cString GetCurrentFile() const;
    /// The recording files made by this mode that still exist.
    tUInt64 GetOpenFileCount() const { return m_nOpenFileCount.load(); }

protected:
    /// A new recording file, not created yet; counted until it is gone.
    dava::ant::object_ptr<cRecordingFile> MakeFile();
    tVoid SetCurrentState(tState eState);
    tVoid SetCurrentFileName(const vexo_util::cString& strName);

    virtual tResult StartRecording(const vexo_util::cFilename& strFileName) = 0;
    /// A non-empty @p strTargetFileName replaces the closing file's target;
    /// a non-empty @p strNextFileName names the file that follows a split.
    virtual tResult StopRecording(const vexo_util::cFilename& strTargetFileName,
                                  const vexo_util::cFilename& strNextFileName) = 0;
    /// Kinds 0, 1, 2.
    virtual tResult StoreItem(const tRecordingItem& sItem) = 0;
    virtual tResult DropHistory() = 0;

    /// The markers collected for the file now ending, with the time of the
    /// item that began it (while one is open).
    cMarkerTracker::cMarkers TakeMarkers();

    const vexo_util::cString& GetRecorderName() const { return m_strRecorderName; }
    /// -1 while no recording is open.
    tNanoSeconds GetRecordingStartTime() const { return m_tmRecordingStartTime; }
    const tStreams& GetStreams() const { return m_mapStreams; }
    tNanoSeconds GetHistoryDuration() const;
    cClockTracker& GetClockTracker() { return m_oClockTracker; }
    cFileNameGenerator& GetFileNameGenerator() { return m_oFileNameGenerator; }

private:
    tResult ProcessStreamItem(const tRecordingItem& sItem);
    /// Splits when @p sItem lies more than @p nInterval seconds (not 0)
    /// after the start of the open recording.
    tResult CheckAutomaticSplit(const tRecordingItem& sItem, tUInt32 nInterval);
    tResult ProcessStart(const tRecordingItem& sItem);
    tResult ProcessSplit(const tRecordingItem& sItem);
    tResult ProcessStop(const tRecordingItem& sItem);
    tResult ProcessMarker(const tRecordingItem& sItem);
    tResult ProcessDropHistory();
    tVoid NewTypeForStream(tUInt32 nStreamId,
                           const dava::ant::object_ptr<const streaming::ant::IStreamType>& pType);
    tVoid WaitForAllOpenedFilesToBeClosed();
    tState IdleState() const;

    std::atomic<tState> m_eState{Closed};
    mutable std::mutex m_oFileNameMutex;
    std::shared_ptr<const vexo_util::cString> m_pCurrentFileName;
    std::atomic<tUInt64> m_nOpenFileCount{0};
    vexo_util::cString m_strRecorderName;
    tNanoSeconds m_tmRecordingStartTime;

    base::giant::property_variable<tUInt32> m_nHistorySeconds = 0;
    base::giant::property_variable<tBool> m_bTraceClocks = false;
    base::giant::property_variable<vexo_util::cString> m_strDefaultDescription;
    base::giant::property_variable<tUInt32> m_nAutomaticSplitIntervalSeconds = 0;
    /// A vexo_file::Writer::TargetVEXOVersion.
    base::giant::property_variable<tUInt32> m_nFileFormat =
        static_cast<tUInt32>(vexo_file::Writer::vexo_4);

    tStreams m_mapStreams;
    /// The streams with data items since their last trigger.
    cStreamIdSet m_oStreamsWithData;
    cClockTracker m_oClockTracker;
    cMarkerTracker m_oMarkerTracker;
    cFileNameGenerator m_oFileNameGenerator;
};

} // namespace recorder
} // namespace vexo

#endif // VEXORECORDER_RECORDING_MODE_H
