/*
 * Writes each item straight into a current file that has a temporary name until a recording gives
 * it a target. With a history configured, that file has its streams from Start on and takes items
 * before any recording begins. Without one, items are dropped until StartRecording has created the
 * streams. StopRecording hands the file to cRecordingFile::ReleaseFile and begins the next one at
 * once. m_bFileReady decides whether items are stored, m_bRecording whether a stop has something
 * to release.
 */
#include <vexorecorder/recorder_filequeuemode.h>

#include <vexorecorder/recording_file_registry.h>

#include <vexo_dava/exceptions.h>
#include <vexo_util/core/string.h>

namespace vexo
{
namespace recorder
{

using vexo_util::cFilename;
using vexo_util::cString;

namespace
{

/// Thrown away without a log line or a signal: a file that failed half way
/// is never announced.
tVoid DropQuietly(dava::ant::object_ptr<cRecordingFile>& pFile)
{
    if (pFile)
    {
        pFile->Discard(true);
        pFile.Reset();
    }
}

} // namespace

tResult cRecorderFileQueueMode::Start()
{
    VEXO_DAVA_RETURN_IF_FAILED(cRecordingMode::Start());
    m_bHistoryEnabled = GetHistoryDuration().nCount != 0;
    m_bFileReady = m_bHistoryEnabled;
    m_bRecording = false;
    VEXO_DAVA_RETURN_IF_FAILED(CreateNewTemporaryFile(m_pCurrentFile));
    // Without a history the streams wait for StartRecording, which creates them from what
    // GetStreams() holds at that time.
    if (m_bHistoryEnabled)
    {
        VEXO_DAVA_RETURN_IF_FAILED(CreateStreams());
        VEXO_DAVA_RETURN_IF_FAILED(GetClockTracker().Start());
    }
    return ERR_NOERROR;
}

tResult cRecorderFileQueueMode::Stop()
{
    if (m_bRecording)
    {
        // Never fails: a stop that cannot release keeps the recording open.
        StopRecording(cFilename(), cFilename());
    }
    if (m_pCurrentFile)
    {
        if (m_bRecording)
        {
            // The recording itself, which could not be released: dropped,
            // its destruction closes and moves it to its target name.
            m_pCurrentFile.Reset();
        }
        else
        {
            // After a successful stop this is the next file that StopRecording began. It belongs
            // to no recording, so it is deleted.
            DropQuietly(m_pCurrentFile);
        }
    }
    m_bRecording = false;
    return cRecordingMode::Stop();
}

tResult cRecorderFileQueueMode::Flush()
{
    if (!m_pCurrentFile)
    {
        return ERR_NOERROR;
    }
    return m_pCurrentFile->Flush();
}

tResult cRecorderFileQueueMode::StartRecording(const cFilename& strFileName)
{
    // A second start changes nothing: the open recording keeps its file and its target name.
    if (m_bRecording)
    {
        return ERR_NOERROR;
    }
    VEXO_DAVA_RETURN_IF_FAILED(EnsureCurrentFile());
    if (!m_bHistoryEnabled)
    {
        GetClockTracker().Start();
        // Markers set while nothing was recorded are not kept.
        TakeMarkers();
        VEXO_DAVA_RETURN_IF_FAILED(CreateStreamsOrDropFile());
    }
    else
    {
        // The items stored so far stay in front of the recording, in the same file.
        VEXO_DAVA_RETURN_IF_FAILED(m_pCurrentFile->QuitHistory());
    }
    VEXO_DAVA_RETURN_IF_FAILED(m_pCurrentFile->SetTargetFileName(strFileName.GetPtr()));
    cRecordingFileRegistry::GetInstance().RegisterFile(*m_pCurrentFile);
    m_bFileReady = true;
    m_bRecording = true;
    return ERR_NOERROR;
}

tResult cRecorderFileQueueMode::StopRecording(const cFilename& strTargetFileName,
                                              const cFilename& strNextFileName)
{
    // A recording whose file was lost in an earlier failure ends here without an error.
    if (!m_bRecording || !m_pCurrentFile)
    {
        m_bRecording = false;
        return ERR_NOERROR;
    }
    if (!strTargetFileName.IsEmpty())
    {
        VEXO_DAVA_RETURN_IF_FAILED(m_pCurrentFile->SetTargetFileName(strTargetFileName.GetPtr()));
    }
    if (!strNextFileName.IsEmpty())
    {
        // The two files name each other: this one gets the next file's name, and the new one below
        // gets this file's target.
        m_pCurrentFile->AddReferencedFile(strNextFileName);
    }
    // Has to come before the release, whose thread writes the clocks and markers out of the file
    // object.
    VEXO_DAVA_RETURN_IF_FAILED(
        m_pCurrentFile->SetAdditionalData(GetClockTracker().GetHistoryAndStop(), TakeFileMarkers()));
    const cFilename strReleasedTarget = m_pCurrentFile->GetTargetFileName();
    VEXO_DAVA_RETURN_IF_FAILED(cRecordingFile::ReleaseFile(m_pCurrentFile));
    // The release thread holds its own reference. Giving this one up lets the file close and move
    // once that thread is done.
    m_pCurrentFile.Reset();

    VEXO_DAVA_RETURN_IF_FAILED(CreateNewTemporaryFile(m_pCurrentFile));
    if (!strNextFileName.IsEmpty())
    {
        m_pCurrentFile->AddReferencedFile(strReleasedTarget);
    }
    if (m_bHistoryEnabled)
    {
        VEXO_DAVA_RETURN_IF_FAILED(CreateStreamsOrDropFile());
        GetClockTracker().Start();
        m_bFileReady = true;
    }
    else
    {
        m_bFileReady = false;
    }
    m_bRecording = false;
    return ERR_NOERROR;
}

// Items that arrive while no file is ready are accepted and dropped, since this is the normal
// state between recordings without a history.
tResult cRecorderFileQueueMode::StoreItem(const tRecordingItem& sItem)
{
    if (!m_bFileReady || !m_pCurrentFile)
    {
        return ERR_NOERROR;
    }
    return m_pCurrentFile->StoreItem(sItem);
}

// The history lives in the file itself, so it is dropped by replacing the file, together with the
// clocks and markers that belong to it.
tResult cRecorderFileQueueMode::DropHistory()
{
    GetClockTracker().GetHistoryAndStop();
    GetClockTracker().Start();
    TakeMarkers();
    DropQuietly(m_pCurrentFile);
    VEXO_DAVA_RETURN_IF_FAILED(CreateNewTemporaryFile(m_pCurrentFile));
    VEXO_DAVA_RETURN_IF_FAILED(CreateStreamsOrDropFile());
    return ERR_NOERROR;
}

// pFile is replaced only on success. A history duration of 0 makes a plain file that keeps all its
// items.
tResult cRecorderFileQueueMode::CreateNewTemporaryFile(dava::ant::object_ptr<cRecordingFile>& pFile)
{
    cFilename strName;
    VEXO_DAVA_RETURN_IF_FAILED(GetFileNameGenerator().GetTemporaryFileName(strName));
    dava::ant::object_ptr<cRecordingFile> pNew = MakeFile();
    const tResult oResult =
        pNew->Create(strName, m_bHistoryEnabled ? GetHistoryDuration() : tNanoSeconds(0));
    if (oResult.IsFailed())
    {
        // Reported by the caller; the file itself says nothing more.
        DropQuietly(pNew);
        return oResult;
    }
    pFile = pNew;
    return ERR_NOERROR;
}

tResult cRecorderFileQueueMode::CreateStreams()
{
    for (const auto& oEntry : GetStreams())
    {
        const tStream& sStream = oEntry.second;
        tUInt32 nId = 0;
        VEXO_DAVA_RETURN_IF_FAILED(m_pCurrentFile->CreateStream(
            sStream.strName.GetPtr(), *sStream.pType, sStream.strSampleSerializationCid.GetPtr(),
            nId));
        // Items carry the announced id and StoreItem passes it to the writer unchanged. If the
        // file gave 2 to a stream announced as 3, its items would go astray.
        if (nId != sStream.nStreamId)
        {
            return tResult(ERR_UNEXPECTED,
                           cString::Format("stream '%s' got the id %u in the file instead of %u",
                                           sStream.strName.GetPtr(), static_cast<unsigned>(nId),
                                           static_cast<unsigned>(sStream.nStreamId))
                               .GetPtr(),
                           __LINE__, __FILE__, "CreateStreams");
        }
    }
    return ERR_NOERROR;
}

cMarkerTracker::cMarkers cRecorderFileQueueMode::TakeFileMarkers()
{
    cMarkerTracker::cMarkers oMarkers = TakeMarkers();
    tInt64 nFirst = 0;
    tInt64 nLast = 0;
    // A file that begins with its history keeps the markers set in it.
    if (m_bHistoryEnabled && m_pCurrentFile->GetTimeRange(nFirst, nLast).IsOk() &&
        nFirst < GetRecordingStartTime().nCount / 1000)
    {
        oMarkers.SetFileStartTime(nFirst);
    }
    return oMarkers;
}

tResult cRecorderFileQueueMode::CreateStreamsOrDropFile()
{
    const tResult oResult = CreateStreams();
    if (oResult.IsFailed())
    {
        // Half its streams: the next start or stop begins a new file.
        DropQuietly(m_pCurrentFile);
        return oResult;
    }
    return ERR_NOERROR;
}

// Needed after a failure that left no current file. It brings the mode back to the state that
// Start leaves, clocks included.
tResult cRecorderFileQueueMode::EnsureCurrentFile()
{
    if (m_pCurrentFile)
    {
        return ERR_NOERROR;
    }
    VEXO_DAVA_RETURN_IF_FAILED(CreateNewTemporaryFile(m_pCurrentFile));
    if (m_bHistoryEnabled)
    {
        VEXO_DAVA_RETURN_IF_FAILED(CreateStreamsOrDropFile());
        GetClockTracker().Start();
    }
    m_bFileReady = m_bHistoryEnabled;
    return ERR_NOERROR;
}

} // namespace recorder
} // namespace vexo
