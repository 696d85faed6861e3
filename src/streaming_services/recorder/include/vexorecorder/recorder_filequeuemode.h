// The recording mode of the recorder's modes 0 (continuous, with a history
// in the file) and 1 (a file per trigger): a recording file is always open
// under a temporary name. While no recording runs it keeps the last
// "history_seconds" in its history ring (or nothing without a history); a
// start makes that history the beginning of the recording, a stop releases
// the file to its target name and opens the next temporary file at once.
//
//     cRecorderFileQueueMode oMode;       // then as every cRecordingMode
//     oMode.Start();                      // the first temporary file
//     oMode.ProcessItem(sItem);
//     oMode.Flush();                      // the current file to the kernel
//     oMode.Stop();                       // an open recording is released
//
// Threads: as the base; released files go on their own release threads.
#ifndef VEXORECORDER_RECORDER_FILEQUEUEMODE_H
#define VEXORECORDER_RECORDER_FILEQUEUEMODE_H

#include <vexorecorder/recording_file.h>
#include <vexorecorder/recording_mode.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/filename.h>
#include <vexo_util/core/result.h>

namespace vexo
{
namespace recorder
{

class cRecorderFileQueueMode : public cRecordingMode
{
public:
    cRecorderFileQueueMode() = default;
    ~cRecorderFileQueueMode() override = default;

    /// The first temporary file, with the streams when there is a history.
    tResult Start() override;
    /// Releases an open recording and deletes the temporary file; never fails.
    tResult Stop() override;
    /// The current file's buffer to the kernel; nothing without a file.
    tResult Flush() override;

protected:
    tResult StartRecording(const vexo_util::cFilename& strFileName) override;
    tResult StopRecording(const vexo_util::cFilename& strTargetFileName,
                          const vexo_util::cFilename& strNextFileName) override;
    /// Dropped while the file is not ready or there is none.
    tResult StoreItem(const tRecordingItem& sItem) override;
    tResult DropHistory() override;

    /// A new file under a temporary name; @p pFile unchanged on failure.
    tResult CreateNewTemporaryFile(dava::ant::object_ptr<cRecordingFile>& pFile);
    /// Every stream of the table in the current file, in ascending ids.
    tResult CreateStreams();

    /// The open file; empty before Start, after Stop, and after a failure
    /// that left the mode without one.
    const dava::ant::object_ptr<cRecordingFile>& GetCurrentRecordingFile() const
    {
        return m_pCurrentFile;
    }

private:
    /// The markers of the closing file, counted from the beginning of its
    /// history when it has one.
    cMarkerTracker::cMarkers TakeFileMarkers();
    /// CreateStreams; on failure the current file is dropped quietly.
    tResult CreateStreamsOrDropFile();
    /// A new temporary file in place of a missing one (a failure left none).
    tResult EnsureCurrentFile();

    tBool m_bHistoryEnabled = false;
    tBool m_bRecording = false;
    dava::ant::object_ptr<cRecordingFile> m_pCurrentFile;
    tBool m_bFileReady = false;
};

} // namespace recorder
} // namespace vexo

#endif // VEXORECORDER_RECORDER_FILEQUEUEMODE_H
