// Packs the files that an attachment configuration names into every DAT
// file of one recorder: on the recording signal with code 100 of that
// recorder it writes the extensions "attached_files_configuration" (the
// configuration text) and "attached_files" (the gzip pax archive):
//
//     m_oAttacher.Initialize(strFilename, strAttachmentConfigurationFile,
//                            bCacheAttachmentArchive, strFullName);  // Init
//     m_oAttacher.Shutdown();                                         // Shutdown
//
// Cached (the default), the archive is built once at Initialize into
// "<guid>_af_tmp" beside the recordings and copied into each file;
// uncached, it is built anew from the attached files at each release.
// Failures while writing an extension go to an error handler
// ("recorder_file_attacher", "recorder_error", Stop). No lock of its own:
// the kernel's signal lock keeps attachments apart.
#ifndef VEXORECORDER_FILE_ATTACHER_H
#define VEXORECORDER_FILE_ATTACHER_H

#include <vexosystemsdk/kernel_intf.h>
#include <vexosystemsdk/recording_file_intf.h>

#include <vexobase/error_handling_intf.h>

#include <vexo_dava/interfaces/stream_intf.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/filename.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace recorder
{

class cFileAttacher : public services::ant::IKernel::ISignalHandler
{
public:
    /// Owns one temporary file by name and deletes it; movable only.
    class cFileDeleter
    {
    public:
        cFileDeleter() = default;
        explicit cFileDeleter(const vexo_util::cFilename& strFileName);
        cFileDeleter(cFileDeleter&& oOther);
        /// Deletes the file held so far, then takes the other's name.
        cFileDeleter& operator=(cFileDeleter&& oOther);
        cFileDeleter(const cFileDeleter&) = delete;
        cFileDeleter& operator=(const cFileDeleter&) = delete;
        ~cFileDeleter();

        /// Deletes the file (failures ignored); the name stays.
        tVoid Release();
        const vexo_util::cFilename& GetFileName() const;

    private:
        vexo_util::cFilename m_strFileName;
    };

    cFileAttacher() = default;
    /// Shutdown.
    virtual ~cFileAttacher();
    cFileAttacher(const cFileAttacher&) = delete;
    cFileAttacher& operator=(const cFileAttacher&) = delete;

    /**
     * With an empty @p strConfigurationFile nothing happens. Otherwise
     * stores the names, makes the error handler, in cached mode reads the
     * configuration and builds the archive, and registers with the kernel.
     * The cached archive lies in the directory of @p strRecordingFile with
     * its macros resolved, or in the temporary directory when that one is
     * empty or does not exist.
     */
    tResult Initialize(const vexo_util::cFilename& strRecordingFile,
                       const vexo_util::cFilename& strConfigurationFile, tBool bCache,
                       const vexo_util::cString& strRecorderName);
    /// Unregisters from the kernel and deletes the cached archive; always
    /// succeeds.
    tResult Shutdown();

    /// Code 100 of the own recorder: AttachTo the signal's file.
    tResult HandleKernelSignal(
        const dava::ant::iobject_ptr<services::ant::IKernel::ISignal>& pSignal) override;

    /// Both extensions into @p pFile (user values 0, 0, 0). Failures of
    /// their content go to the error handler; the rest is returned.
    tResult AttachTo(const dava::ant::iobject_ptr<services::bat::IRecordingFile>& pFile);
    tResult ArchiveConfigTo(dava::ant::IOutputStream& oStream);
    /// Cached: the archive's bytes as recorded at Initialize, else
    /// ERR_IO_INCOMPLETE; uncached: a new archive.
    tResult ArchiveFilesTo(dava::ant::IOutputStream& oStream);

private:
    tResult ReadConfiguration();

    vexo_util::cString m_strRecorderName;
    vexo_util::cString m_strConfiguration;
    vexo_util::cFilename m_strConfigurationFile;
    cFileDeleter m_oTemporaryArchive;
    tBool m_bCache = true;
    /// The cached archive's size when it was complete; -1 without one.
    tInt64 m_nArchiveSize = -1;
    dava::ant::object_ptr<base::elasto::IErrorHandling::IErrorHandler> m_pErrorHandler;
};

} // namespace recorder
} // namespace vexo

#endif // VEXORECORDER_FILE_ATTACHER_H
