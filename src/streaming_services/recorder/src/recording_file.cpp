/*
 * Takes one recording file from its temporary name to its final one. Create opens the writer,
 * StoreItem feeds it, Release adds clocks, markers, references and version as extensions, and the
 * destructor finishes the file and then deletes it or moves it to its target. Target name and
 * referenced files may change from other threads, so m_oMutex guards them. They are also copied
 * into the writer's journal, and m_bJournalDirty tells when that copy is out of date. The writer
 * reports failures as exceptions, which the methods that call it turn into results.
 */
#include <vexorecorder/recording_file.h>

#include <vexorecorder/extension_stream.h>
#include <vexorecorder/file_move.h>
#include <vexorecorder/filename_generator.h>
#include <vexorecorder/recording_file_registry.h>
#include <vexorecorder/recording_journal_data.h>
#include <vexorecorder/recording_signal.h>
#include <vexorecorder/write_failure.h>

#include <vexoipcsdk/vexo_file_compatibility/factories.h>
#include <vexoipcsdk/vexo_file_compatibility/sample_wrappers.h>
#include <vexoipcsdk/vexo_file_compatibility/stream_type_wrappers.h>

#include <vexosystemsdk/kernel_thread.h>

#include <vexo_file/journal.h>
#include <vexo_file/writer_finished.h>

#include <vexobase/error_handler.h>
#include <vexobase/vexo_base_version.h>

#include <vexo_dava/exceptions.h>
#include <vexo_util/core/filesystem.h>
#include <vexo_util/std/log.h>

#include <chrono>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace vexo
{
namespace recorder
{

using base::elasto::IErrorHandling;
using dava::ant::IObject;
using dava::ant::iobject_ptr;
using dava::ant::IOutputStream;
using dava::ant::object_ptr;
using dava::kiwi::detail::annotate_result;
using dava::kiwi::detail::current_exception_to_result;
using vexo_util::cFilename;
using vexo_util::cString;

// Numbers the release threads across all files of the process, which keeps their names apart.
std::atomic<tUInt64> cRecordingFile::m_nReleaseThreadCounter{0};

namespace
{

tResult Failed(const std::exception& oException, const cFilename& strFileName, tInt32 nLine,
               const tChar* strFunction)
{
    // The text is taken as it is, not as a format.
    return tResult(ERR_FAILED, DescribeFailure(oException, strFileName).GetPtr(), nLine, __FILE__,
                   strFunction);
}

tResult Annotated(const tResult& oResult, tInt32 nLine, const tChar* strFunction,
                  const tChar* strMessage = "")
{
    return annotate_result(oResult, __FILE__, static_cast<tSize>(nLine), strFunction, strMessage);
}

// Works only inside a catch block, since it converts the exception being handled.
tResult Caught(tInt32 nLine, const tChar* strFunction)
{
    return current_exception_to_result(__FILE__, static_cast<tSize>(nLine), strFunction);
}

/// Removes the file and journal that a failed Create left, unless the file
/// was there before.
tVoid RemoveUnmadeFile(const cString& strFileName, tBool bExisted)
{
    if (!bExisted)
    {
        ::unlink(strFileName.GetPtr());
        ::unlink(vexo_file::journalPath(strFileName.GetPtr()).c_str());
    }
}

/// "<recorder>: <text>", or the text alone for a file without recorder.
cString Prefixed(const cString& strRecorderName, const cString& strText)
{
    return strRecorderName.IsEmpty() ? strText : strRecorderName + ": " + strText;
}

} // namespace

// Lets only serializers with an empty meta type into the set. Null and the others are left out
// without an error.
void VEXO3StreamTypeSerializers::add(
    const std::shared_ptr<vexo_file::StreamTypeSerializer>& pSerializer)
{
    if (pSerializer && pSerializer->getMetaType().empty())
    {
        vexo_file::StreamTypeSerializers::add(pSerializer);
    }
}

cRecordingFile::cRecordingFile(const cString& strRecorderName, const cString& strDescription,
                               const cFileNameGenerator& oGenerator,
                               vexo_file::Writer::TargetVEXOVersion eVersion,
                               std::atomic<tUInt64>& nOpenFileCount)
    : m_eTargetVersion(eVersion), m_strRecorderName(strRecorderName),
      m_strDescription(strDescription), m_pGenerator(&oGenerator), m_nOpenFileCount(nOpenFileCount)
{
    // Counts objects, not files on disk: it rises before Create and falls at the very end of the
    // destructor. The counter belongs to the caller and must outlive the file.
    ++m_nOpenFileCount;
}

// Runs on whichever thread drops the last reference, and ends in one of three ways: the file was
// never created, it is discarded, or it is kept and moved to its target.
cRecordingFile::~cRecordingFile()
{
    tBool bFinished = true;
    if (m_pWriter)
    {
        try
        {
            // Closing comes first for discarded files too. A failure is logged here, because a
            // destructor must not let the exception out.
            m_pWriter->finish();
        }
        catch (const std::exception& oException)
        {
            // The chunks are in the file and its journal stays beside it:
            // the file is moved all the same and can be recovered there.
            bFinished = false;
            base::elasto::handle_error(
                m_strRecorderName.GetPtr(), "recorder_error", IErrorHandling::tAction::Log,
                tResult(ERR_FAILED,
                        cString::Format("Unable to close recording file %s: %s",
                                        m_strFileName.GetPtr(),
                                        DescribeFailure(oException, m_strFileName).GetPtr())
                            .GetPtr(),
                        __LINE__, __FILE__, "~cRecordingFile"));
        }
        // The writer has to be gone before the file is deleted or moved, so that nothing holds it
        // open under the old name.
        m_pWriter.reset();
    }

    cRecordingFileRegistry& oRegistry = cRecordingFileRegistry::GetInstance();
    if (!m_bCreated)
    {
        oRegistry.UnregisterFile(*this);
        // Silent only after a quiet discard, where the caller already has the failure from Create.
        if (!(m_bDiscarded && m_bQuiet))
        {
            vexo_util::log::add_entry(
                vexo_util::log::Error,
                Prefixed(m_strRecorderName,
                         cString::Format("recording file %s was never created: %s",
                                         m_strFileName.GetPtr(), m_strCreateFailure.GetPtr()))
                    .GetPtr(),
                VEXO_UTIL_LOG_SOURCE);
        }
        --m_nOpenFileCount;
        return;
    }

    // Discard only set this flag; the deletion happens here, after the writer is closed.
    if (m_bDiscarded)
    {
        oRegistry.UnregisterFile(*this);
        vexo_util::cFileSystem::DelFile(m_strFileName);
        ::unlink(vexo_file::journalPath(m_strFileName.GetPtr()).c_str());
        if (!m_bQuiet)
        {
            const cFilename strTarget = GetTargetFileName();
            vexo_util::log::add_entry(
                vexo_util::log::Info,
                Prefixed(m_strRecorderName, cString("discarded recording ") + strTarget.GetPtr())
                    .GetPtr(),
                VEXO_UTIL_LOG_SOURCE);
            // No object goes with the signal: the file is already being destroyed, and a receiver
            // could not keep a reference to it.
            SendRecordingSignal(3, strTarget, m_strRecorderName, object_ptr<IObject>());
        }
    }
    else
    {
        const cFilename strTemporary = m_strFileName;
        // Moved while still registered: the target name stays covered.
        MoveToTargetFileName();
        // Read again after the move, which may have added a collision suffix.
        const cFilename strTarget = GetTargetFileName();
        // The journal's name is derived from the file's name, so it is renamed too, to be found
        // beside the moved file. It does not overwrite an existing journal.
        if (!bFinished && strTarget != strTemporary)
        {
            rename_no_replace(vexo_file::journalPath(strTemporary.GetPtr()).c_str(),
                              vexo_file::journalPath(strTarget.GetPtr()).c_str());
        }
        oRegistry.UnregisterFile(*this);
        vexo_util::log::add_entry(
            vexo_util::log::Info,
            Prefixed(m_strRecorderName, cString("closed recording ") + strTarget.GetPtr()).GetPtr(),
            VEXO_UTIL_LOG_SOURCE);
        SendRecordingSignal(2, strTarget, m_strRecorderName, object_ptr<IObject>());
    }
    // Lowered last on both this path and the early return, so a count of zero means that the files
    // are closed and already moved or deleted.
    --m_nOpenFileCount;
}

// On failure no writer is left, so later calls that need one return ERR_INVALID_STATE, and the
// destructor takes the path for a file that was never created.
tResult cRecordingFile::Create(const cString& strFileName, tNanoSeconds tmHistoryDuration)
{
    m_strFileName = strFileName;
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        // Until SetTargetFileName is called the target equals the temporary name, and the
        // destructor then has nothing to move.
        m_strTargetFileName = strFileName;
        m_bJournalDirty = true;
    }
    m_tmHistoryDuration = tmHistoryDuration;
    m_bCreated = false;
    m_strCollisionSuffixFormat = m_pGenerator->GetCollisionSuffixFormat();
    // A file that this call makes and cannot complete goes again: an empty
    // or half-written header is no recording.
    const tBool bExisted = vexo_util::cFileSystem::Exists(strFileName);
    try
    {
        auto oSerializers =
            vexo_file_compatibility::get_factories<VEXO3StreamTypeSerializers,
                                                   vexo_file::StreamTypeSerializer>();
        // A writer from an earlier call is closed before the new one opens its file.
        m_pWriter.reset();
        // The first journal holds the target already: one synced write.
        std::vector<uint8_t> vecJournalData = TakeJournalData();
        try
        {
            // A duration above 0 makes the file keep a history as a ring; 0 or less is passed on
            // as 0.
            m_pWriter = std::make_unique<vexo_file::Writer>(
                strFileName.GetPtr(),
                std::chrono::nanoseconds(tmHistoryDuration.nCount > 0 ? tmHistoryDuration.nCount
                                                                      : 0),
                std::move(oSerializers), m_eTargetVersion, 0, 0, 0, 2, std::move(vecJournalData));
        }
        catch (...)
        {
            // TakeJournalData has already cleared the flag, but no journal holds the data, so it
            // is set again.
            m_bJournalDirty = true;
            throw;
        }
        m_pWriter->setFileDescription(m_strDescription.GetPtr());
        // The destructor relies on this flag to decide whether there is a file to delete or move.
        // Both handlers below clear it again if a later step fails.
        m_bCreated = true;
        // Does nothing in the usual case, as the writer was given the journal data above. It
        // writes only if the target or the references changed in the meantime.
        UpdateJournal();
        vexo_util::log::add_entry(
            vexo_util::log::Info,
            Prefixed(m_strRecorderName,
                     cString::Format("Created recording file %s", strFileName.GetPtr()))
                .GetPtr(),
            VEXO_UTIL_LOG_SOURCE);
    }
    catch (const std::exception& oException)
    {
        m_bCreated = false;
        // Kept for the destructor, which names the reason in its log line.
        m_strCreateFailure = DescribeFailure(oException, m_strFileName);
        // Closed before the removal, so that the writer does not still hold the file when it is
        // unlinked.
        m_pWriter.reset();
        RemoveUnmadeFile(strFileName, bExisted);
        return Failed(oException, m_strFileName, __LINE__, "Create");
    }
    catch (...)
    {
        m_bCreated = false;
        m_pWriter.reset();
        RemoveUnmadeFile(strFileName, bExisted);
        return Caught(__LINE__, "Create");
    }
    return ERR_NOERROR;
}

tBool cRecordingFile::HasWriter() const
{
    return m_pWriter != nullptr;
}

// nId is set only on success and is chosen by the writer. Callers whose items carry ids of their
// own have to compare the two. Null names are taken as empty ones.
tResult cRecordingFile::CreateStream(const tChar* strName, const streaming::ant::IStreamType& oType,
                                     const tChar* strSampleSerializationCid, tUInt32& nId)
{
    if (!HasWriter())
    {
        return tResult(ERR_INVALID_STATE, "The recording file was not created.", __LINE__, __FILE__,
                       "CreateStream");
    }
    try
    {
        const vexo_file_compatibility::cPropertyStreamTypeWriteWrapper oWrapped(oType);
        const auto oFactories =
            vexo_file_compatibility::get_factories<vexo_file::SampleSerializerFactories,
                                                   vexo_file::SampleSerializerFactory>();
        const auto pSerializer =
            oFactories.build(strSampleSerializationCid != nullptr ? strSampleSerializationCid : "");
        // The journal names the stream before its first item is stored:
        // the streams of a start and its target name cost one rewrite.
        nId = static_cast<tUInt32>(
            m_pWriter->createStream(strName != nullptr ? strName : "", oWrapped, pSerializer,
                                    vexo_file::Writer::JournalUpdate::deferred));
    }
    catch (const std::exception& oException)
    {
        return Failed(oException, m_strFileName, __LINE__, "CreateStream");
    }
    catch (...)
    {
        return Caught(__LINE__, "CreateStream");
    }
    return ERR_NOERROR;
}

// Checks the item, brings the journal up to date if needed, and writes by kind. The time range
// follows only after a successful write.
tResult cRecordingFile::StoreItem(const tRecordingItem& sItem)
{
    // Kinds after Trigger are refused, which leaves the default case below to triggers. A kind
    // added before Trigger without a case of its own would be stored as a trigger.
    if (sItem.nKind > tRecordingItem::Trigger)
    {
        return ERR_UNEXPECTED;
    }
    if (!HasWriter())
    {
        return tResult(ERR_INVALID_STATE, "The recording file was not created.", __LINE__, __FILE__,
                       "StoreItem");
    }
    try
    {
        // Looked at here: the call is rare, the item is not.
        if (m_bJournalDirty.load(std::memory_order_acquire))
        {
            // If the rewrite fails it throws, and the item is not stored.
            UpdateJournal();
        }
        const std::chrono::nanoseconds tmTime(sItem.tmStreamTime.nCount);
        switch (sItem.nKind)
        {
        case tRecordingItem::StreamType:
        {
            const auto* pType =
                dava::ant::dava_cast<const streaming::ant::IStreamType*>(sItem.pObject.Get());
            // The cast gives null for a missing object as well as for one of another type, so both
            // end in the same error.
            if (pType == nullptr)
            {
                return tResult(ERR_INVALID_ARG, "The stream type item holds no stream type.",
                               __LINE__, __FILE__, "StoreItem");
            }
            m_pWriter->write(sItem.nStreamId, tmTime,
                             vexo_file_compatibility::cPropertyStreamTypeWriteWrapper(*pType));
            break;
        }
        case tRecordingItem::Sample:
        {
            // A plain pointer in the item takes precedence and saves the cast. It has to stay
            // valid for the duration of this call.
            const streaming::ant::ISample* pSample =
                sItem.pSample != nullptr
                    ? sItem.pSample
                    : dava::ant::dava_cast<const streaming::ant::ISample*>(sItem.pObject.Get());
            if (pSample == nullptr)
            {
                return tResult(ERR_INVALID_ARG, "The sample item holds no sample.", __LINE__,
                               __FILE__, "StoreItem");
            }
            // A plain sample is written from its fields, without the wrapper.
            vexo_file::WriteSample::PlainRead sPlain;
            // The fast path needs both steps to succeed, and the second is not tried if the first
            // fails. writePlainSample must have stored nothing when it returns false, or the
            // sample would be in the file twice.
            if (!vexo_file_compatibility::cWriteSampleWrapper::ReadPlain(*pSample, sPlain) ||
                !m_pWriter->writePlainSample(sItem.nStreamId, tmTime, sPlain))
            {
                m_pWriter->write(sItem.nStreamId, tmTime,
                                 vexo_file_compatibility::cWriteSampleWrapper(*pSample));
            }
            break;
        }
        default:
            m_pWriter->writeTrigger(sItem.nStreamId, tmTime);
            break;
        }
    }
    catch (const std::exception& oException)
    {
        return Failed(oException, m_strFileName, __LINE__, "StoreItem");
    }
    catch (...)
    {
        return Caught(__LINE__, "StoreItem");
    }
    // An item that was refused or failed never gets here, so it does not shift the time range.
    if (m_tmFirstTime.nCount == 0)
    {
        m_tmFirstTime = sItem.tmStreamTime;
    }
    // This is the time of the item stored last, not the largest time seen.
    m_tmLastTime = sItem.tmStreamTime;
    return ERR_NOERROR;
}

tResult cRecordingFile::Flush()
{
    if (!HasWriter())
    {
        return tResult(ERR_INVALID_STATE, "The recording file was not created.", __LINE__, __FILE__,
                       "Flush");
    }
    try
    {
        // Comes before the flush, so that the journal of a flushed file already names the current
        // target and references.
        UpdateJournal();
        m_pWriter->flush();
    }
    catch (const std::exception& oException)
    {
        return Failed(oException, m_strFileName, __LINE__, "Flush");
    }
    catch (...)
    {
        return Caught(__LINE__, "Flush");
    }
    return ERR_NOERROR;
}

tResult cRecordingFile::QuitHistory()
{
    if (!HasWriter())
    {
        return tResult(ERR_INVALID_STATE, "The recording file was not created.", __LINE__, __FILE__,
                       "QuitHistory");
    }
    // Noted as the end of the history; GetTimeRange counts back from it when the writer knows no
    // first chunk.
    m_tmHistoryEnd = m_tmLastTime;
    try
    {
        m_pWriter->quitHistory();
    }
    catch (const std::exception& oException)
    {
        return Failed(oException, m_strFileName, __LINE__, "QuitHistory");
    }
    catch (...)
    {
        return Caught(__LINE__, "QuitHistory");
    }
    return ERR_NOERROR;
}

// Only keeps the data, which Release writes into the file later. A second call replaces what the
// first one gave.
tResult cRecordingFile::SetAdditionalData(cClockTracker::cClocksHistory&& oClocks,
                                          cMarkerTracker::cMarkers&& oMarkers)
{
    m_oClocks = std::move(oClocks);
    m_oMarkers = std::move(oMarkers);
    return ERR_NOERROR;
}

// Only marks the file, which stays usable until the last reference goes. With bQuiet the
// destructor neither logs nor signals the discard.
tResult cRecordingFile::Discard(tBool bQuiet)
{
    m_bDiscarded = true;
    m_bQuiet = bQuiet;
    return ERR_NOERROR;
}

// The name the file was created under. It does not follow the move; the final name is in
// GetTargetFileName.
cFilename cRecordingFile::GetFileName() const
{
    return m_strFileName;
}

tResult cRecordingFile::SetDescription(const tChar* strDescription)
{
    if (!HasWriter())
    {
        return tResult(ERR_INVALID_STATE, "The recording file was not created.", __LINE__, __FILE__,
                       "SetDescription");
    }
    try
    {
        m_pWriter->setFileDescription(strDescription != nullptr ? strDescription : "");
    }
    catch (const std::exception& oException)
    {
        return Failed(oException, m_strFileName, __LINE__, "SetDescription");
    }
    catch (...)
    {
        return Caught(__LINE__, "SetDescription");
    }
    return ERR_NOERROR;
}

tResult cRecordingFile::SetTargetFileName(const tChar* strName)
{
    // An empty name stays empty: made absolute it would name the working
    // directory, and the move would put the recording there.
    const cFilename strGiven(strName != nullptr ? strName : "");
    const cFilename strAbsolute = strGiven.IsEmpty() ? strGiven : strGiven.CreateAbsolutePath(".");
    // Name and dirty flag change under one lock. Otherwise TakeJournalData could clear the flag
    // for a name it has not read.
    std::lock_guard<std::mutex> oLock(m_oMutex);
    m_strTargetFileName = strAbsolute;
    m_bJournalDirty = true;
    return ERR_NOERROR;
}

cFilename cRecordingFile::GetTargetFileName() const
{
    // Returns a copy made under the lock, as the name may be set by another thread at the same
    // time.
    std::lock_guard<std::mutex> oLock(m_oMutex);
    return m_strTargetFileName;
}

void cRecordingFile::AddReferencedFile(const cFilename& strName)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    // A name already in the set changes nothing and costs no rewrite of the journal.
    if (m_setReferencedFiles.insert(strName).second)
    {
        m_bJournalDirty = true;
    }
}

tResult cRecordingFile::AddExtension(const tChar* strName, const base::ant::IRawMemory& oData,
                                     tUInt32 nUserValue1, tUInt32 nUserValue2, tUInt32 nUserValue3)
{
    return AddExtension(cString(strName != nullptr ? strName : ""), oData.Get(), oData.GetSize(),
                        nUserValue1, nUserValue2, nUserValue3);
}

// Copies szSize bytes from pData into the extension's stream. Release depends on the writer still
// being open here, so extensions cannot follow the destructor's finish.
tResult cRecordingFile::AddExtension(const cString& strName, const tVoid* pData, tSize szSize,
                                     tUInt32 nUserValue1, tUInt32 nUserValue2, tUInt32 nUserValue3)
{
    if (!HasWriter())
    {
        return tResult(ERR_INVALID_STATE, "The recording file was not created.", __LINE__, __FILE__,
                       "AddExtension");
    }
    try
    {
        const std::shared_ptr<vexo_file::OutputStream> pStream =
            m_pWriter->getExtensionStream(strName.GetPtr(), nUserValue1, nUserValue2, nUserValue3);
        pStream->write(pData, szSize);
    }
    catch (const std::exception& oException)
    {
        return Failed(oException, m_strFileName, __LINE__, "AddExtension");
    }
    catch (...)
    {
        return Caught(__LINE__, "AddExtension");
    }
    return ERR_NOERROR;
}

// pStream is reset only on success; a failed call leaves the caller's pointer as it was.
tResult cRecordingFile::GetExtensionStream(const tChar* strName, tUInt32 nUserValue1,
                                           tUInt32 nUserValue2, tUInt32 nUserValue3,
                                           iobject_ptr<IOutputStream>& pStream)
{
    if (!HasWriter())
    {
        return tResult(ERR_INVALID_STATE, "The recording file was not created.", __LINE__, __FILE__,
                       "GetExtensionStream");
    }
    try
    {
        const object_ptr<IOutputStream> pExtension =
            dava::ant::make_object_ptr<cExtensionStream>(
                m_pWriter->getExtensionStream(strName != nullptr ? strName : "", nUserValue1,
                                              nUserValue2, nUserValue3),
                m_strFileName);
        pStream.Reset(pExtension);
    }
    catch (const std::exception& oException)
    {
        return Failed(oException, m_strFileName, __LINE__, "GetExtensionStream");
    }
    catch (...)
    {
        return Caught(__LINE__, "GetExtensionStream");
    }
    return ERR_NOERROR;
}

tResult cRecordingFile::GetTimeRange(tInt64& nStart, tInt64& nEnd)
{
    // The cast selects the const overload; without it the method would call itself without end.
    return static_cast<const cRecordingFile&>(*this).GetTimeRange(nStart, nEnd);
}

// Returns microseconds, cut off from the nanoseconds of the items. For a file with a history, the
// first stored item may have been overwritten since, so the start is worked out anew.
tResult cRecordingFile::GetTimeRange(tInt64& nStart, tInt64& nEnd) const
{
    tInt64 nFirst = m_tmFirstTime.nCount;
    if (m_tmHistoryDuration.nCount > 0)
    {
        // The ring keeps what fits, not the history's length: the file
        // starts at the oldest chunk it kept.
        const std::optional<std::chrono::nanoseconds> oFirstChunk =
            m_pWriter ? m_pWriter->getFirstChunkTime() : std::nullopt;
        if (oFirstChunk)
        {
            nFirst = oFirstChunk->count();
        }
        else
        {
            // With a history of 5 s that ended at 20 s, the start is 15 s. If the first item came
            // at 2 s the result is 15 s; if it came at 17 s it stays 17 s, since the file holds
            // nothing older.
            const tInt64 nHistoryStart = m_tmHistoryEnd.nCount - m_tmHistoryDuration.nCount;
            nFirst = nHistoryStart > nFirst ? nHistoryStart : nFirst;
        }
    }
    nStart = nFirst / 1000;
    nEnd = m_tmLastTime.nCount / 1000;
    return ERR_NOERROR;
}

// Success means that the release thread has started. Its own errors are reported by
// InternalReleaseFile and not returned here.
tResult cRecordingFile::ReleaseFile(const iobject_ptr<cRecordingFile>& pFile)
{
    // A reference of its own keeps the file alive even if the caller resets its pointer right
    // after this call.
    object_ptr<cRecordingFile> pReference(pFile);
    if (!pReference)
    {
        return tResult(ERR_POINTER, "No recording file to release.", __LINE__, __FILE__,
                       "ReleaseFile");
    }
    const tUInt64 nThread = ++m_nReleaseThreadCounter;
    const std::string strThreadName = "recording_file_release_thread_" + std::to_string(nThread);
    system::kernel_thread oThread(strThreadName.c_str(), &cRecordingFile::InternalReleaseFile,
                                  pReference);
    if (oThread.Joinable())
    {
        return oThread.Detach();
    }
    // No thread took over, so nothing was written and the caller still has the file to release
    // again or drop.
    return tResult(ERR_UNEXPECTED,
                   cString::Format("Unable to create file release thread for %s",
                                   pReference->GetTargetFileName().GetPtr())
                       .GetPtr(),
                   __LINE__, __FILE__, "ReleaseFile");
}

// The reference is passed by value and belongs to the thread. If it is the last one, finishing and
// moving the file happen here and do not hold up the recorder.
tVoid cRecordingFile::InternalReleaseFile(object_ptr<cRecordingFile> pFile)
{
    const tResult oResult = pFile->Release();
    if (oResult.IsFailed())
    {
        // The file is not lost by this: its destructor still closes it and moves it, with only the
        // extensions written before the failure.
        base::elasto::handle_error("recording_file", "recorder_error",
                                   IErrorHandling::tAction::Stop,
                                   Annotated(oResult, __LINE__, "InternalReleaseFile",
                                             "Error while releasing recording file."));
    }
}

// The extensions are written while the writer is still open. The first failure ends the sequence,
// so the later extensions and the signals are left out.
tResult cRecordingFile::Release()
{
    try
    {
        UpdateJournal();
        tResult oResult = m_oClocks.StoreToFile(*this);
        if (oResult.IsFailed())
        {
            return Annotated(oResult, __LINE__, "Release");
        }
        oResult = m_oMarkers.StoreToFile(*this);
        if (oResult.IsFailed())
        {
            return Annotated(oResult, __LINE__, "Release");
        }
        oResult = CreateReferencedFileExtension();
        if (oResult.IsFailed())
        {
            return Annotated(oResult, __LINE__, "Release");
        }
        oResult = AppendVersionInfos();
        if (oResult.IsFailed())
        {
            return Annotated(oResult, __LINE__, "Release");
        }
        const cFilename strTarget = GetTargetFileName();
        // Requires that the file is held by an object_ptr, which the release thread's reference
        // ensures.
        const object_ptr<services::bat::IRecordingFile> pFile = this->object_ptr_from_this();
        const object_ptr<IObject> pSelf = pFile;
        // Sent after the last extension, so receivers find the file complete. It is still open
        // under its temporary name, and a receiver that keeps the object delays closing and
        // moving.
        SendRecordingSignal(1, strTarget, m_strRecorderName, pSelf);
        SendRecordingSignal(100, strTarget, m_strRecorderName, pSelf);
    }
    catch (...)
    {
        return Caught(__LINE__, "Release");
    }
    return ERR_NOERROR;
}

// Writes the names one after another, each ended by a zero byte. Without references the extension
// is still requested, but nothing is written to it.
tResult cRecordingFile::CreateReferencedFileExtension()
{
    if (!HasWriter())
    {
        return tResult(ERR_INVALID_STATE, "The recording file was not created.", __LINE__, __FILE__,
                       "CreateReferencedFileExtension");
    }
    try
    {
        const std::shared_ptr<vexo_file::OutputStream> pStream =
            m_pWriter->getExtensionStream("referencedfiles", 0, 0, 0);
        // Held for the whole loop, so that the target directory and the list of names fit
        // together.
        std::lock_guard<std::mutex> oLock(m_oMutex);
        const cFilename strDirectory = m_strTargetFileName.GetPath();
        for (const cFilename& strReferenced : m_setReferencedFiles)
        {
            // Names are stored relative to the target's directory, so they still hold when the
            // files are moved together. "b.dat" beside the target is stored as "b.dat", without a
            // leading "./", in 6 bytes including the zero.
            cFilename strRelative = strReferenced.CreateRelativePath(strDirectory);
            strRelative.MakeForwardSlashes();
            if (strRelative.StartsWith("./"))
            {
                strRelative = strRelative.GetPtr() + 2;
            }
            pStream->write(strRelative.GetPtr(), strRelative.GetLength() + 1);
        }
    }
    catch (const std::exception& oException)
    {
        return Failed(oException, m_strFileName, __LINE__, "CreateReferencedFileExtension");
    }
    catch (...)
    {
        return Caught(__LINE__, "CreateReferencedFileExtension");
    }
    return ERR_NOERROR;
}

tResult cRecordingFile::AppendVersionInfos()
{
    const cString strVersion = base::get_vexo_version_string();
    // The length includes the closing zero byte, as for the referenced file names.
    const tResult oResult = AddExtension(cString("vexo_version"), strVersion.GetPtr(),
                                         strVersion.GetLength() + 1, 0, 0, 0);
    if (oResult.IsFailed())
    {
        return Annotated(oResult, __LINE__, "AppendVersionInfos");
    }
    return ERR_NOERROR;
}

// Called by the destructor once the writer is gone. An empty target, or one equal to the current
// name, leaves the file where it is.
tVoid cRecordingFile::MoveToTargetFileName()
{
    cFilename strCandidate = GetTargetFileName();
    if (strCandidate.IsEmpty() || strCandidate == m_strFileName)
    {
        return;
    }
    // Each new candidate is derived from this first name and not from the last candidate, so
    // suffixes do not pile up after several collisions.
    const cFilename strTarget = strCandidate;
    tResult oResult;
    for (;;)
    {
        // The move itself finds the collision. A name that looked free may be taken by another
        // process before the move, so a separate check beforehand would not be enough.
        oResult = move_file_without_overwriting(m_strFileName, strCandidate);
        // Only a taken name leads to another try; success and any other failure end the loop.
        if (oResult != ERR_RESOURCE_IN_USE)
        {
            break;
        }
        vexo_util::log::add_entry(
            vexo_util::log::Info,
            Prefixed(m_strRecorderName,
                     cString::Format("file collision on '%s', adding collision suffix.",
                                     strCandidate.GetPtr()))
                .GetPtr(),
            VEXO_UTIL_LOG_SOURCE);
        try
        {
            // Without the file's mutex: the registry locks its own first.
            strCandidate = m_pGenerator->CreateCollisionFreeFileName(strTarget, this);
        }
        catch (const tResult& oFailure)
        {
            oResult = oFailure;
            // Without a new candidate another try would meet the same collision, so the loop ends
            // with this failure.
            break;
        }
        catch (...)
        {
            oResult = Caught(__LINE__, "MoveToTargetFileName");
            break;
        }
    }
    {
        // Stored for the destructor, whose log line and signal must give the name with its suffix.
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_strTargetFileName = strCandidate;
    }
    if (oResult.IsFailed())
    {
        // Only logged, since the destructor that calls this has no way to return a result.
        base::elasto::handle_error(m_strRecorderName.GetPtr(), "recorder_error",
                                   IErrorHandling::tAction::Log, oResult);
    }
}

std::vector<uint8_t> cRecordingFile::TakeJournalData()
{
    tRecordingJournalData sData;
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        // Cleared under the same lock that covers the copying. A change made after it sets the
        // flag again and is picked up by the next update, so none is lost.
        m_bJournalDirty = false;
        sData.strTargetFileName = m_strTargetFileName.GetPtr();
        for (const cFilename& strReferenced : m_setReferencedFiles)
        {
            sData.vecReferencedFiles.push_back(strReferenced.GetPtr());
        }
    }
    // Needs no lock, as only Create sets the suffix format.
    sData.strCollisionSuffixFormat = m_strCollisionSuffixFormat.GetPtr();
    return SerializeRecordingJournalData(sData);
}

// Cheap when nothing changed: one atomic read. Does nothing without a writer, and passes
// exceptions of the writer on to the caller.
tVoid cRecordingFile::UpdateJournal()
{
    if (!m_pWriter || !m_bJournalDirty.load(std::memory_order_acquire))
    {
        return;
    }
    try
    {
        m_pWriter->setUserData(TakeJournalData());
    }
    catch (...)
    {
        // The data was taken but not written, so the flag is set again and the next item or flush
        // retries. TakeJournalData has released the mutex by now, so locking it here cannot block
        // on itself.
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_bJournalDirty = true;
        throw;
    }
}

} // namespace recorder
} // namespace vexo
