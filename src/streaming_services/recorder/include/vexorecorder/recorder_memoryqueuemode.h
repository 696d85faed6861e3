// The recording mode that keeps the stream items in memory ("recording_mode"
// 2): while no recording is open the queue holds the last
// "history_seconds"; while one is open nothing is dropped; when it ends (a
// stop, a split, the end of streaming) the whole queue goes to a store
// thread "recording_store_queue_thread_<n>" of its own, which writes it
// into a new recording file and releases that file, while the mode goes on
// with an empty queue:
//
//     cRecorderMemoryQueueMode oMode;
//     oMode.SetRecorderName("session.graph.recorder");
//     oMode.SetProperties(oRecorderProperties);
//     oMode.AddStream(1, "video", pType, strSampleSerializer);
//     oMode.Init();
//     oMode.Start();
//     oMode.ProcessItem(sItem);    // start, data, stop ... on the queue thread
//     oMode.Stop();                // an open recording is stored as well
//     oMode.Shutdown();            // waits until every stored file is gone
//
// A store thread writes its file under a temporary name beside the target
// and the file moves itself to the target name without overwriting when it
// is closed, so that two recordings of one name, or a name that exists
// already, never share a file. Failures on a store thread go to an error
// handler ("recorder_store_queue_thread", "recorder_error", Stop).
//
// Threads: the overrides run on the thread that calls ProcessItem, Start
// and Stop; a queue handed over belongs to its store thread. Several store
// threads may run at once, each on its own file.
#ifndef VEXORECORDER_RECORDER_MEMORYQUEUEMODE_H
#define VEXORECORDER_RECORDER_MEMORYQUEUEMODE_H

#include <vexorecorder/clock_tracker.h>
#include <vexorecorder/marker_tracker.h>
#include <vexorecorder/recording_file.h>
#include <vexorecorder/recording_item.h>
#include <vexorecorder/recording_meta_data.h>
#include <vexorecorder/recording_mode.h>

#include <vexostreaming3/streamtype_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/filename.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <atomic>
#include <deque>
#include <future>
#include <memory>
#include <set>
#include <unordered_map>

namespace vexo
{
namespace recorder
{

class cFileNameGenerator;

class cRecorderMemoryQueueMode : public cRecordingMode
{
public:
    /// The items kept in memory, oldest first.
    typedef std::deque<tRecordingItem> tQueue;

    cRecorderMemoryQueueMode() = default;
    ~cRecorderMemoryQueueMode() override = default;

    /// A null type becomes "vexo/anonymous"; the type is also the one the
    /// stream begins with in the next file.
    tResult AddStream(tUInt32 nStreamId, const vexo_util::cString& strName,
                      const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType,
                      const vexo_util::cString& strSampleSerializationCid) override;
    /// A new empty queue with the history window of "history_seconds".
    tResult Start() override;
    /// Stores an open recording, then lets go of the queue. A recording
    /// that cannot be handed to a store thread is lost: the failure is
    /// logged through the error handler and returned.
    tResult Stop() override;

protected:
    /// A start while a recording is open renames it.
    tResult StartRecording(const vexo_util::cFilename& strFileName) override;
    /// With a recording open: a non-empty @p strTargetFileName renames it,
    /// its queue goes to a store thread and a new queue begins. A queue
    /// that cannot be handed over stays, with the recording open.
    /// @p strNextFileName is not used.
    tResult StopRecording(const vexo_util::cFilename& strTargetFileName,
                          const vexo_util::cFilename& strNextFileName) override;
    /// Trims the queue to the history window, then appends the item.
    tResult StoreItem(const tRecordingItem& sItem) override;
    /// Empties the queue; markers and clocks stay.
    tResult DropHistory() override;

    /// While no recording is open: drops the items more than the history
    /// window older than @p tmNow; a dropped stream type becomes the type
    /// its stream begins with.
    tVoid TrimQueue(tNanoSeconds tmNow);
    /// Every stream begins with its current type.
    tVoid DropTypesHistory();
    /// The streams of the next file, ascending ids, with the types they
    /// begin with; a stream never announced by AddStream (known only from
    /// its items, without a sample serializer) is left out.
    std::shared_ptr<cRecordingMetaData> GetCurrentMetaData() const;
    /// Starts a store thread for @p pQueue. ERR_UNEXPECTED "Unable to
    /// create thread to store queue for '<target>'" when the kernel makes
    /// none; the clocks and markers are not taken then.
    tResult StoreQueueToNewFile(const std::shared_ptr<tQueue>& pQueue);

    /// The body of a store thread; it owns everything it is given. The
    /// generator names the temporary file; it outlives the file. Items of
    /// streams that are not in @p pMetaData are left out, with a warning.
    static tVoid StoreQueueThreadFunction(
        dava::ant::object_ptr<cRecordingFile> pFile, std::shared_ptr<tQueue> pQueue,
        vexo_util::cString strTargetFileName, std::shared_ptr<cRecordingMetaData> pMetaData,
        cClockTracker::cClocksHistory oClocks, cMarkerTracker::cMarkers oMarkers,
        const cFileNameGenerator* pGenerator, tUInt64 nThreadNumber,
        vexo_util::cString strRecorderName);

private:
    /// What a store thread is given once it runs.
    struct tStoreJob;
    /// Waits for its job; none comes when the hand-over was given up.
    static tVoid RunStoreThread(std::future<std::unique_ptr<tStoreJob>> oJob);

    tBool m_bRecording = false;
    tNanoSeconds m_tmHistoryWindow;
    std::unordered_map<tUInt32, dava::ant::object_ptr<const streaming::ant::IStreamType>>
        m_mapInitialStreamTypes;
    /// The streams AddStream announced, with their sample serializers.
    std::set<tUInt32> m_setAnnouncedStreams;
    std::shared_ptr<tQueue> m_pQueue;
    vexo_util::cFilename m_strTargetFileName;

    /// Numbers the store threads of the process: 1, 2, ...
    static std::atomic<tUInt64> m_nStoreThreadCounter;
};

} // namespace recorder
} // namespace vexo

#endif // VEXORECORDER_RECORDER_MEMORYQUEUEMODE_H
