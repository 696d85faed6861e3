/*
 * Attaches a configured set of files to recording files as two extension streams: the
 * configuration text and an archive built from it. Initialize resolves the configuration's path,
 * builds the archive in a temporary file if caching is on, and registers with the kernel last. A
 * kernel signal then reaches HandleKernelSignal, which picks out those of its own recorder and
 * hands the recording file to AttachTo. ArchiveConfigTo and ArchiveFilesTo fill the two streams,
 * the latter from the cached archive or straight from the files. Shutdown unregisters and then
 * deletes the temporary archive.
 */
#include <vexorecorder/file_attacher.h>

#include <vexoattachedfiles.h>

#include <vexosystemsdk/kernel_lookup.h>
#include <vexosystemsdk/macro_helpers.h>
#include <vexosystemsdk/recording_signal_intf.h>

#include <vexobase/error_handler.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/config_file_size_limit.h>
#include <vexo_util/core/file.h>
#include <vexo_util/core/filesystem.h>
#include <vexo_util/core/guid.h>
#include <vexo_util/std/log.h>

#include <algorithm>
#include <vector>

namespace vexo
{
namespace recorder
{

using dava::ant::dava_object_ptr_cast;
using dava::ant::IObject;
using dava::ant::iobject_ptr;
using dava::ant::IOutputStream;
using dava::ant::object_ptr;
using services::ant::IKernel;
using vexo_util::cFile;
using vexo_util::cFilename;
using vexo_util::cFileSystem;
using vexo_util::cString;

namespace
{

/// Read access, sequential.
constexpr tUInt32 s_ui32ReadText = cFile::OM_Read | cFile::OM_SequentialAccess;
// Large blocks: the extension starts at no page boundary, which makes
// small writes cost twice as much.
constexpr tInt s_nCopyBlock = 1024 * 1024;

/**
 * Copies the first @p nSize bytes of the file @p strName into @p oStream in
 * blocks of 16384 bytes. A file that ends early or cannot be read, and a
 * stream that takes nothing, give ERR_IO_INCOMPLETE: the copy never spins.
 */
tResult copy_file_to_stream(const cFilename& strName, tInt64 nSize, IOutputStream& oStream)
{
    // The file is opened even for a size of 0, so a missing archive is an error although the loop
    // below would have nothing to copy.
    cFile oFile;
    VEXO_DAVA_RETURN_IF_FAILED(oFile.Open(strName, cFile::OM_Read));
    std::vector<tUInt8> vecBlock(static_cast<tSize>(s_nCopyBlock));
    tInt64 nCopied = 0;
    while (nCopied < nSize)
    {
        // Taking the minimum in 64 bits keeps the cast to tInt within range and stops at nSize
        // even if the file is longer. For 2,500,000 bytes the requests are 1,048,576, 1,048,576
        // and 402,848, provided that the reads come back full.
        const tInt nWant = static_cast<tInt>(std::min<tInt64>(nSize - nCopied, s_nCopyBlock));
        const tInt nRead = oFile.Read(vecBlock.data(), nWant);
        if (nRead <= 0)
        {
            const cString strMessage = cString::Format(
                "Unable to read the attached files archive '%s': %lld of %lld "
                "bytes copied",
                strName.GetPtr(), static_cast<long long>(nCopied), static_cast<long long>(nSize));
            return tResult(ERR_IO_INCOMPLETE, strMessage.GetPtr(), __LINE__, __FILE__, __func__);
        }
        const tUInt8* pData = vecBlock.data();
        tSize szLeft = static_cast<tSize>(nRead);
        // The stream may take less than it is offered, so the rest of the block is offered again
        // from where it stopped.
        while (szLeft > 0)
        {
            tSize szWritten = 0;
            VEXO_DAVA_RETURN_IF_FAILED(oStream.Write(pData, szLeft, &szWritten));
            // Zero would repeat this loop forever, and a count above szLeft would wrap the
            // unsigned subtraction below to a huge remainder.
            if (szWritten == 0 || szWritten > szLeft)
            {
                const cString strMessage = cString::Format(
                    "The stream took %zu of %zu bytes of the attached files archive", szWritten,
                    szLeft);
                return tResult(ERR_IO_INCOMPLETE, strMessage.GetPtr(), __LINE__, __FILE__,
                               __func__);
            }
            pData += szWritten;
            szLeft -= szWritten;
        }
        nCopied += nRead;
    }
    return ERR_NOERROR;
}

/// The directory of the cached archive: that of the recording name with its
/// macros resolved, else the temporary directory.
cFilename archive_directory(const cFilename& strRecordingFile)
{
    const cFilename strResolved(services::ant::vexo_resolve_macros(strRecordingFile.GetPtr()));
    const cFilename strDirectory = strResolved.GetPath();
    // The directory is not created here: one that does not exist yet leads to the temporary
    // directory, as does a recording name without a path.
    if (strDirectory.IsEmpty() || !cFileSystem::IsDirectory(strDirectory))
    {
        return cFileSystem::GetTempDirectory();
    }
    return strDirectory;
}

} // namespace

// Takes over the duty to delete the named file; the file itself is not touched until Release.
cFileAttacher::cFileDeleter::cFileDeleter(const cFilename& strFileName) : m_strFileName(strFileName)
{
}

// The source must give up its name, or both destructors would delete the same file.
cFileAttacher::cFileDeleter::cFileDeleter(cFileDeleter&& oOther)
    : m_strFileName(oOther.m_strFileName)
{
    oOther.m_strFileName = cFilename();
}

cFileAttacher::cFileDeleter& cFileAttacher::cFileDeleter::operator=(cFileDeleter&& oOther)
{
    // Without this test a self-move would delete the file and then forget its name.
    if (this != &oOther)
    {
        // The file held so far is deleted before the new name is taken, so assigning an empty
        // deleter is the way to remove a file early.
        Release();
        m_strFileName = oOther.m_strFileName;
        oOther.m_strFileName = cFilename();
    }
    return *this;
}

cFileAttacher::cFileDeleter::~cFileDeleter()
{
    Release();
}

// An empty name means that nothing is owned. The name is not cleared here: the assignment
// overwrites it right afterwards and the destructor ends its life, so a new caller would have to
// clear it too.
tVoid cFileAttacher::cFileDeleter::Release()
{
    if (!m_strFileName.IsEmpty())
    {
        cFileSystem::DelFile(m_strFileName);
    }
}

const cFilename& cFileAttacher::cFileDeleter::GetFileName() const
{
    return m_strFileName;
}

// The kernel must not keep a registration for an object that is gone.
cFileAttacher::~cFileAttacher()
{
    Shutdown();
}

// An empty configuration name switches the feature off: the call succeeds, nothing is registered
// and no signal will arrive through this call. Otherwise the steps build on each other, and
// registration comes last so that a signal finds the name, the configuration path and any cached
// archive ready.
tResult cFileAttacher::Initialize(const cFilename& strRecordingFile,
                                  const cFilename& strConfigurationFile, tBool bCache,
                                  const cString& strRecorderName)
{
    if (strConfigurationFile.IsEmpty())
    {
        return ERR_NOERROR;
    }
    try
    {
        // HandleKernelSignal compares this name with the one in the signal to tell its own
        // recorder from others.
        m_strRecorderName = strRecorderName;
        m_pErrorHandler =
            base::elasto::create_error_handler("recorder_file_attacher", "recorder_error",
                                               base::elasto::IErrorHandling::tAction::Stop);
        // Resolved once, as the recording name is: the attachments are
        // those of the session this recorder was initialised in.
        m_strConfigurationFile =
            cFilename(services::ant::vexo_resolve_macros(strConfigurationFile.GetPtr()))
                .CreateAbsolutePath(cFileSystem::GetCurDirectory());
        m_bCache = bCache;
        // Marks the archive as incomplete. The real size is stored after archiving has succeeded,
        // so a failure in between leaves -1 and ArchiveFilesTo refuses to copy.
        m_nArchiveSize = -1;

        if (m_bCache)
        {
            // A fresh GUID in the name keeps attachers apart that put their archives into the same
            // directory.
            cString strGUID;
            VEXO_DAVA_RETURN_IF_FAILED(vexo_util::cGUID::GenerateGUID(strGUID));
            cFilename strArchive = archive_directory(strRecordingFile);
            strArchive.AppendPath(cFilename(strGUID));
            strArchive = cFilename(strArchive + "_af_tmp");
            vexo_util::log::add_entry(
                vexo_util::log::Info,
                cString::Format("Generating temporary attached files archive at %s",
                                strArchive.GetPtr())
                    .GetPtr(),
                VEXO_UTIL_LOG_SOURCE);
            // With caching the configuration is read here and not again in AttachTo, so the
            // attached text is the one the archive was built from.
            VEXO_DAVA_RETURN_IF_FAILED(ReadConfiguration());

            cFile oArchive;
            VEXO_DAVA_RETURN_IF_FAILED(oArchive.Open(strArchive, cFile::OM_Write));
            // Ownership starts once the file is open and before anything is written: if archiving
            // fails below, the partial file is still deleted by Shutdown. The assignment also
            // deletes the archive of an earlier Initialize.
            m_oTemporaryArchive = cFileDeleter(strArchive);
            {
                // The wrapper refers to oArchive, and the enclosing block ends its use before the
                // size is taken and the file is closed.
                const object_ptr<attached_files::ant::cFileStreamWrapper> pOutput =
                    dava::ant::make_object_ptr<attached_files::ant::cFileStreamWrapper>(oArchive, 0,
                                                                                        0);
                if (!pOutput)
                {
                    return tResult(ERR_MEMORY, "Unable to wrap the attached files archive",
                                   __LINE__, __FILE__, __func__);
                }
                // The archive lies beside the recordings, maybe in an
                // attached directory: it leaves itself out.
                VEXO_DAVA_RETURN_IF_FAILED(attached_files::ant::archive_files_to(
                    *pOutput, m_strConfiguration, m_strConfigurationFile.GetPath(), strArchive));
            }
            const tInt64 nSize = oArchive.GetSize();
            oArchive.Close();
            // A negative size must not be stored, as it would read as the mark for an incomplete
            // archive.
            if (nSize < 0)
            {
                return tResult(ERR_IO_INCOMPLETE,
                               "Unable to find the attached files archive's size", __LINE__,
                               __FILE__, __func__);
            }
            m_nArchiveSize = nSize;
        }

        object_ptr<services::devil::IKernel> pKernel;
        VEXO_DAVA_RETURN_IF_FAILED(system::detail::find_kernel(pKernel));
        // A second Initialize without Shutdown stays registered once.
        pKernel->SignalUnregister(*this);
        VEXO_DAVA_RETURN_IF_FAILED(pKernel->SignalRegister(*this, 0));
        return ERR_NOERROR;
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
    }
}

// Unregisters before deleting the archive, since a signal handled in the opposite order could look
// for a file already removed. Repeated calls do no harm to the state: the deleter is then empty
// and the size already -1. Exceptions from the kernel lookup are swallowed because the destructor
// runs through here and the cleanup below has to happen anyway.
tResult cFileAttacher::Shutdown()
{
    try
    {
        object_ptr<services::devil::IKernel> pKernel;
        if (system::detail::find_kernel(pKernel).IsOk() && pKernel)
        {
            pKernel->SignalUnregister(*this);
        }
    }
    catch (...)
    {
    }
    m_oTemporaryArchive = cFileDeleter();
    m_nArchiveSize = -1;
    return ERR_NOERROR;
}

// Signals of another type, with another code or from another recorder are answered with success,
// as they are no error for this object. For its own recorder it fetches the recording file from
// the signal and passes it to AttachTo.
tResult cFileAttacher::HandleKernelSignal(const iobject_ptr<IKernel::ISignal>& pSignal)
{
    try
    {
        const object_ptr<services::bat::IRecordingSignal> pRecording =
            dava_object_ptr_cast<services::bat::IRecordingSignal>(pSignal);
        if (!pRecording || pRecording->GetCode() != 100)
        {
            return ERR_NOERROR;
        }
        cString strRecorder;
        // A signal whose recorder name cannot be read is treated like one of another recorder.
        if (pRecording->GetRecorderName(base::ant::vexo_string<cString>(&strRecorder)).IsFailed() ||
            strRecorder != m_strRecorderName)
        {
            return ERR_NOERROR;
        }
        cString strFileName;
        // The result is not checked because the name serves just the log messages; the attaching
        // works on the file object.
        pRecording->GetFileName(base::ant::vexo_string<cString>(&strFileName));
        vexo_util::log::add_entry(
            vexo_util::log::Info,
            cString::Format("Attaching files to %s", strFileName.GetPtr()).GetPtr(),
            VEXO_UTIL_LOG_SOURCE);

        object_ptr<IObject> pObject;
        VEXO_DAVA_RETURN_IF_FAILED(pRecording->GetObject(pObject));
        const object_ptr<services::bat::IRecordingFile> pFile =
            dava_object_ptr_cast<services::bat::IRecordingFile>(pObject);
        if (!pFile)
        {
            return tResult(ERR_NO_INTERFACE, "The recording signal carries no recording file",
                           __LINE__, __FILE__, __func__);
        }
        // Failures while filling a stream go to the error handler inside AttachTo and do not show
        // up here. What does is a missing file, an unreadable configuration or a stream that could
        // not be obtained.
        const tResult oAttached = AttachTo(pFile);
        if (oAttached.IsFailed())
        {
            // The kernel passes over a handler's failure.
            vexo_util::log::add_entry(
                vexo_util::log::Error,
                cString::Format("%s: no files attached to %s: %s", m_strRecorderName.GetPtr(),
                                strFileName.GetPtr(), oAttached.GetDescription())
                    .GetPtr(),
                VEXO_UTIL_LOG_SOURCE);
        }
        return oAttached;
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
    }
}

tResult cFileAttacher::AttachTo(const iobject_ptr<services::bat::IRecordingFile>& pFile)
{
    if (pFile.Get() == nullptr)
    {
        return tResult(ERR_POINTER, "No recording file", __LINE__, __FILE__, __func__);
    }
    // Without caching the configuration is read anew for each recording, so edits made between two
    // recordings take effect. If reading fails, neither extension is created.
    if (!m_bCache)
    {
        VEXO_DAVA_RETURN_IF_FAILED(ReadConfiguration());
    }
    struct tExtension
    {
        const tChar* strName;
        // A member pointer per entry lets one loop serve both extensions with the same stream and
        // error handling.
        tResult (cFileAttacher::*fnArchive)(IOutputStream&);
        const tChar* strFailure;
    };
    const tExtension aExtensions[] = {
        {"attached_files_configuration", &cFileAttacher::ArchiveConfigTo,
         "Unable to archive the attachment configuration"},
        {"attached_files", &cFileAttacher::ArchiveFilesTo, "Unable to archive the attached files"}};
    for (const tExtension& oExtension : aExtensions)
    {
        // Released at the end of each pass: the file layer holds one
        // extension stream at a time.
        object_ptr<IOutputStream> pStream;
        // Failing to get a stream ends the method, and with it any extension still to come.
        VEXO_DAVA_RETURN_IF_FAILED(
            pFile->GetExtensionStream(oExtension.strName, 0, 0, 0, pStream));
        if (!pStream)
        {
            return tResult(ERR_POINTER, "The recording file gave no extension stream", __LINE__,
                           __FILE__, __func__);
        }
        const tResult oArchived = (this->*oExtension.fnArchive)(*pStream);
        // A failed archive is reported, not returned: the loop goes on, so a configuration that
        // could not be written does not keep the files from being attached.
        if (oArchived.IsFailed() && m_pErrorHandler)
        {
            m_pErrorHandler->Handle(dava::kiwi::detail::annotate_result(
                oArchived, __FILE__, __LINE__, __func__, oExtension.strFailure));
        }
    }
    return ERR_NOERROR;
}

// Writes the text as ReadConfiguration stored it, by its length and thus without a terminating
// NUL.
tResult cFileAttacher::ArchiveConfigTo(IOutputStream& oStream)
{
    return oStream.Write(m_strConfiguration.GetPtr(), m_strConfiguration.GetLength(), nullptr);
}

// With caching the attached files have the contents they had during Initialize; without it they
// are read now, while the recording file is being extended.
tResult cFileAttacher::ArchiveFilesTo(IOutputStream& oStream)
{
    if (m_bCache)
    {
        if (m_nArchiveSize < 0)
        {
            return tResult(ERR_NOT_INITIALIZED, "There is no complete attached files archive",
                           __LINE__, __FILE__, __func__);
        }
        // The size noted in Initialize bounds the copy, so a temporary file that has become
        // shorter since gives an error instead of a short archive.
        VEXO_DAVA_RETURN_IF_FAILED(
            copy_file_to_stream(m_oTemporaryArchive.GetFileName(), m_nArchiveSize, oStream));
        return ERR_NOERROR;
    }
    // No file is named for exclusion here, as this path creates no temporary archive that could
    // end up in itself.
    VEXO_DAVA_RETURN_IF_FAILED(attached_files::ant::archive_files_to(
        oStream, m_strConfiguration, m_strConfigurationFile.GetPath()));
    return ERR_NOERROR;
}

tResult cFileAttacher::ReadConfiguration()
{
    // The size is checked first because the next step loads the whole file into memory.
    VEXO_DAVA_RETURN_IF_FAILED(vexo_util::CheckConfigFileSize(m_strConfigurationFile.GetPtr()));
    const tResult oRead =
        cFileSystem::ReadTextFile(m_strConfigurationFile, m_strConfiguration, s_ui32ReadText);
    if (oRead.IsFailed())
    {
        // Keeps the error code of the failed read but replaces its text with one that names the
        // file.
        return tResult(oRead.GetErrorCode().value,
                       cString::Format("Unable to read the attachment configuration '%s'",
                                       m_strConfigurationFile.GetPtr())
                           .GetPtr(),
                       __LINE__, __FILE__, __func__);
    }
    return ERR_NOERROR;
}

} // namespace recorder
} // namespace vexo
