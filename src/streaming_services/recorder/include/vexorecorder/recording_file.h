// One DAT recording while it is written: a recording mode creates it under
// a temporary name, creates its streams and stores its items, names its
// target and hands it the clock history and the markers, then releases it
// to a thread of its own:
//
//     object_ptr<cRecordingFile> pFile = make_object_ptr<cRecordingFile>(
//         strRecorder, strDescription, oGenerator, vexo_file::Writer::vexo_4, nOpenFiles);
//     pFile->Create(strTemporary, tmHistory);
//     pFile->CreateStream("video", *pType, strSampleSerializer, nId);
//     pFile->StoreItem(sItem);      // kinds 0, 1, 2, at the item's stream time
//     pFile->Flush();               // once per queue drain
//     pFile->SetTargetFileName(strTarget);
//     cRecordingFile::ReleaseFile(pFile);
//     pFile.Reset();
//
// The release writes the clock, marker, "referencedfiles" and
// "vexo_version" extensions and sends the recording signals 1 and 100;
// when the last reference goes the file is finished, moved to its target
// name without overwriting (with the collision suffix when the name is
// taken) and announced with code 2. A discarded file is deleted instead
// (code 3 unless quiet). The target name and the referenced files go into
// the writer's journal, so that a killed recording is recovered under its
// name (dat_recover).
//
// Threads: the data operations run on one thread at a time (the storing
// thread, then the release thread); AddReferencedFile and
// GetTargetFileName may come from any thread (the registry) and take the
// file's mutex. Lock order: registry, then file.
#ifndef VEXORECORDER_RECORDING_FILE_H
#define VEXORECORDER_RECORDING_FILE_H

#include <vexorecorder/clock_tracker.h>
#include <vexorecorder/marker_tracker.h>
#include <vexorecorder/recording_file_access.h>
#include <vexorecorder/recording_item.h>

#include <vexosystemsdk/recording_file_intf.h>

#include <vexostreaming3/streamtype_intf.h>

#include <vexo_file/registries.h>
#include <vexo_file/serializers.h>
#include <vexo_file/writer.h>

#include <vexobase/nanoseconds.h>
#include <vexobase/rawmemory_intf.h>

#include <vexo_dava/enable_object_ptr_from_this.h>
#include <vexo_dava/interfaces/stream_intf.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/filename.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace vexo
{
namespace recorder
{

class cFileNameGenerator;

/// The stream-type serializers of a recording file: only those for every
/// meta type (empty getMetaType); the older format's others are left out.
class VEXO3StreamTypeSerializers : public vexo_file::StreamTypeSerializers
{
public:
    void add(const std::shared_ptr<vexo_file::StreamTypeSerializer>& pSerializer);
};

class cRecordingFile
    : public dava::catwo::object<services::ant::IRecordingFile, services::bat::IRecordingFile>,
      public dava::ant::enable_object_ptr_from_this<cRecordingFile>,
      public IRecordingFileAccess
{
public:
    typedef base::flash::tNanoSeconds tNanoSeconds;

    /// Opens nothing; counts the file in @p nOpenFileCount until it is
    /// destroyed. @p oGenerator must outlive the file.
    cRecordingFile(const vexo_util::cString& strRecorderName,
                   const vexo_util::cString& strDescription, const cFileNameGenerator& oGenerator,
                   vexo_file::Writer::TargetVEXOVersion eVersion,
                   std::atomic<tUInt64>& nOpenFileCount);
    /// Finishes, then deletes (discarded) or moves and announces the file.
    ~cRecordingFile() override;

    cRecordingFile(const cRecordingFile&) = delete;
    cRecordingFile& operator=(const cRecordingFile&) = delete;

    /// Creates the DAT file @p strFileName, which is also the target name
    /// until another is set. ERR_FAILED with the file layer's text.
    tResult Create(const vexo_util::cString& strFileName, tNanoSeconds tmHistoryDuration);
    /// The file numbers its streams 1, 2, ... in creation order.
    tResult CreateStream(const tChar* strName, const streaming::ant::IStreamType& oType,
                         const tChar* strSampleSerializationCid, tUInt32& nId);
    /// Kinds 0, 1, 2 at the item's stream time; other kinds ERR_UNEXPECTED.
    tResult StoreItem(const tRecordingItem& sItem);
    /// What is stored so far goes to the kernel, and the journal is brought
    /// up to date.
    tResult Flush();
    /// What the file holds becomes the beginning of the recording.
    tResult QuitHistory();
    tResult SetAdditionalData(cClockTracker::cClocksHistory&& oClocks,
                              cMarkerTracker::cMarkers&& oMarkers);
    /// The file is deleted instead of moved when it goes; @p bQuiet: without
    /// log line and signal.
    tResult Discard(tBool bQuiet = false);

    /// Hands the file to a new detached thread
    /// "recording_file_release_thread_<n>" that releases it; the caller
    /// drops its reference afterwards. ERR_UNEXPECTED "Unable to create
    /// file release thread for <target>" when no thread can be made.
    static tResult ReleaseFile(const dava::ant::iobject_ptr<cRecordingFile>& pFile);

    /// The file's extensions and the signals 1 and 100.
    tResult Release();

    /// The name the writer writes (the temporary name).
    vexo_util::cFilename GetFileName() const;

    // ant::IRecordingFile
    tResult SetDescription(const tChar* strDescription) override;
    /// Made absolute against the working directory.
    tResult SetTargetFileName(const tChar* strName) override;
    tResult AddExtension(const tChar* strName, const base::ant::IRawMemory& oData,
                         tUInt32 nUserValue1, tUInt32 nUserValue2, tUInt32 nUserValue3) override;
    tResult GetExtensionStream(const tChar* strName, tUInt32 nUserValue1, tUInt32 nUserValue2,
                               tUInt32 nUserValue3,
                               dava::ant::iobject_ptr<dava::ant::IOutputStream>& pStream) override;
    // bat::IRecordingFile
    tResult GetTimeRange(tInt64& nStart, tInt64& nEnd) override;

    // IRecordingFileAccess
    tResult AddExtension(const vexo_util::cString& strName, const tVoid* pData, tSize szSize,
                         tUInt32 nUserValue1, tUInt32 nUserValue2, tUInt32 nUserValue3) override;
    tResult GetTimeRange(tInt64& nStart, tInt64& nEnd) const override;
    vexo_util::cFilename GetTargetFileName() const override;
    void AddReferencedFile(const vexo_util::cFilename& strName) override;

private:
    static tVoid InternalReleaseFile(dava::ant::object_ptr<cRecordingFile> pFile);
    tResult CreateReferencedFileExtension();
    tResult AppendVersionInfos();
    /// With @p strTargetFileName being the file's target name now.
    tVoid MoveToTargetFileName();
    /// Writes the target and the referenced files into the journal when
    /// they changed; on the thread that writes the file.
    tVoid UpdateJournal();
    /// The journal's user data of now; clears the dirty flag.
    std::vector<uint8_t> TakeJournalData();
    tBool HasWriter() const;

    const vexo_file::Writer::TargetVEXOVersion m_eTargetVersion;
    vexo_util::cFilename m_strFileName;
    tBool m_bDiscarded = false;
    tBool m_bQuiet = false;
    tBool m_bCreated = false;
    vexo_util::cString m_strCreateFailure;
    /// The generator's, for the journal; taken on the creating thread.
    vexo_util::cString m_strCollisionSuffixFormat;
    cClockTracker::cClocksHistory m_oClocks;
    cMarkerTracker::cMarkers m_oMarkers;
    /// Guards the target name, the referenced files and the dirty flag.
    mutable std::mutex m_oMutex;
    vexo_util::cFilename m_strTargetFileName;
    std::set<vexo_util::cFilename> m_setReferencedFiles;
    /// The journal lags behind the target name or the referenced files.
    /// Set under m_oMutex; read without it first, so that a store with
    /// nothing new for the journal takes no lock.
    std::atomic<tBool> m_bJournalDirty{false};
    const vexo_util::cString m_strRecorderName;
    const vexo_util::cString m_strDescription;
    tNanoSeconds m_tmFirstTime;
    tNanoSeconds m_tmLastTime;
    tNanoSeconds m_tmHistoryEnd;
    tNanoSeconds m_tmHistoryDuration;
    std::unique_ptr<vexo_file::Writer> m_pWriter;
    const cFileNameGenerator* const m_pGenerator;
    std::atomic<tUInt64>& m_nOpenFileCount;

    static std::atomic<tUInt64> m_nReleaseThreadCounter;
};

} // namespace recorder
} // namespace vexo

#endif // VEXORECORDER_RECORDING_FILE_H
