// Writes the attachments of a configuration as one gzip-compressed tar
// archive in restricted pax form into an output stream:
//
//   auto pOut = make_object_ptr<cFileStreamWrapper>(oFile, 0, 0);  // oFile open for writing
//   tResult r = attached_files::ant::archive_files_to(*pOut, strConfigText, strConfigDir, strFileName);
//
// Entries come in configuration order: the files and directory trees of each
// "path", then each "embedded_file". libarchive stays private to the
// library; its handles appear here only as incomplete types.
#ifndef VEXOATTACHEDFILES_FILE_ARCHIVER_H
#define VEXOATTACHEDFILES_FILE_ARCHIVER_H

#include <vexo_dava/interfaces/stream_intf.h>
#include <vexo_util/core/filename.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <sys/types.h>

#include <cstddef>
#include <memory>

struct archive;
struct archive_entry;

namespace attached_files
{

/**
 * One archive being written into a stream. The stream must outlive the
 * archiver. Finish ends the archive and reports the stream's failures;
 * without it the destructor ends the archive (also after a failure), which
 * writes the archive's and the compression's end into it, unreported.
 * Failures of libarchive are ERR_IO_INCOMPLETE with libarchive's text.
 */
class cFileArchiver
{
public:
    explicit cFileArchiver(vexo::dava::ant::IOutputStream& oStream);
    ~cFileArchiver();
    cFileArchiver(const cFileArchiver&) = delete;
    cFileArchiver& operator=(const cFileArchiver&) = delete;

    /// Selects the format and, unless @p strFilter is empty, the filter by
    /// their libarchive names and opens the archive on the stream.
    tResult Start(const vexo_util::cString& strFormat, const vexo_util::cString& strFilter);

    /**
     * Adds the file or the whole directory tree @p strSource under the name
     * @p strDestination (its last path part when empty). The file named by
     * SkipFile is left out.
     */
    tResult Add(const vexo_util::cFilename& strSource, const vexo_util::cFilename& strDestination);
    /// Adds a regular file of @p szSize bytes at @p pData (mode 0644, the
    /// current time in whole seconds, the real user id, group 0).
    tResult Add(const tVoid* pData, tSize szSize, const vexo_util::cFilename& strDestination);

    /**
     * Ends the archive: writes the archive's and the compression's end and
     * reports what the stream refused then (the compression holds back
     * what small archives write until this point). Nothing may be added
     * afterwards; the destructor then only frees.
     */
    tResult Finish();

    /**
     * Leaves the file @p strName (device and inode, as it is now) out of
     * every later Add of a directory tree or file: the archive's own output
     * file when that lies among the attached files. ERR_NOT_FOUND when it
     * does not exist.
     */
    tResult SkipFile(const vexo_util::cFilename& strName);

    tResult WriteEntryHeader(archive_entry* pEntry);
    /// The header, then at most the header's size of bytes of the entry's
    /// source file, so that a file growing meanwhile ends all the same.
    tResult WriteEntryFromFile(archive_entry* pEntry);
    /// ERR_IO_INCOMPLETE as soon as libarchive takes no more of the bytes.
    tResult WriteBuffer(const tVoid* pData, tSize szSize);

private:
    struct tArchiveFree
    {
        tVoid operator()(archive* pArchive) const;
    };

    vexo::dava::ant::IOutputStream& m_oStream;
    std::unique_ptr<archive, tArchiveFree> m_pArchive;
    tBool m_bSkipFile = false;
    dev_t m_nSkipDevice = 0;
    ino_t m_nSkipInode = 0;
};

namespace ant
{

/**
 * Parses the configuration @p strConfiguration and writes its archive into
 * @p oStream; relative sources are taken against @p strBaseDirectory.
 * @p strOwnOutputFile, when not empty, names the file behind @p oStream: it
 * is never archived, even when it lies in an attached directory.
 */
tResult archive_files_to(vexo::dava::ant::IOutputStream& oStream,
                         const vexo_util::cString& strConfiguration,
                         const vexo_util::cFilename& strBaseDirectory,
                         const vexo_util::cFilename& strOwnOutputFile = vexo_util::cFilename());

} // namespace ant
} // namespace attached_files

#endif // VEXOATTACHEDFILES_FILE_ARCHIVER_H
