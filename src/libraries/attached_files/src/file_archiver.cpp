/*
 * Writes files, directory trees and memory buffers as entries of a libarchive archive whose bytes
 * go to an output stream. Start has to succeed before the first Add, and Finish ends the archive
 * and reports errors of closing it. Both Add overloads send a header through WriteEntryHeader and
 * then the content through WriteBuffer, which libarchive passes on to write_callback. The handle
 * m_pArchive doubles as the state: once Finish has released it, further writes return
 * ERR_INVALID_STATE.
 */
#include <vexoattachedfiles/file_archiver.h>

#include "archive_handles.h"

#include <vexo_dava/exceptions.h>
#include <vexo_util/core/file.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace attached_files
{

using vexo_util::cFilename;
using vexo_util::cString;

namespace
{

/// Blocks of the copy from a file into the archive.
constexpr tSize g_szCopyBlock = 16384;

/**
 * la_ssize_t callback of the writer: one Write on the stream; the count
 * written or -1.
 */
la_ssize_t write_callback(archive*, void* pClient, const void* pData, size_t szSize)
{
    // This is the pointer that Start hands to archive_write_open.
    vexo::dava::ant::IOutputStream* pStream = static_cast<vexo::dava::ant::IOutputStream*>(pClient);
    tSize szWritten = 0;
    if (pStream->Write(pData, szSize, &szWritten).IsFailed())
    {
        return -1;
    }
    // A count below szSize is no error: libarchive calls again with the remaining bytes.
    return static_cast<la_ssize_t>(szWritten);
}

/// The path of @p strEntry below @p strSource, without leading separators
/// and "./"; empty for the source itself.
std::string create_relative_path(const std::string& strSource, const std::string& strEntry)
{
    // The prefix is compared as plain text. With the source "/data/in", the entry
    // "/data/in/sub/a.txt" leaves "/sub/a.txt" and finally "sub/a.txt"; an entry that does not
    // start with the source keeps its path apart from the leading parts.
    std::string strRelative = strEntry;
    if (strEntry.compare(0, strSource.size(), strSource) == 0)
    {
        strRelative = strEntry.substr(strSource.size());
    }
    // Repeats because removing one part can expose another: ".//a" becomes "/a" and then "a".
    for (;;)
    {
        if (!strRelative.empty() && strRelative[0] == '/')
        {
            strRelative.erase(0, 1);
        }
        else if (strRelative.compare(0, 2, "./") == 0)
        {
            strRelative.erase(0, 2);
        }
        else
        {
            break;
        }
    }
    return strRelative;
}

} // namespace

// Runs when the archiver is destroyed without Finish. Closing can still call write_callback, so
// the stream has to be alive at that point, and an error of closing is lost here; only Finish
// reports it.
tVoid cFileArchiver::tArchiveFree::operator()(archive* pArchive) const
{
    // Closing writes the end of the archive and of the filter.
    archive_write_close(pArchive);
    archive_write_free(pArchive);
}

// Allocation failure shows up as a null handle, which Start reports. The stream is not owned and
// has to outlive this object.
cFileArchiver::cFileArchiver(vexo::dava::ant::IOutputStream& oStream)
    : m_oStream(oStream), m_pArchive(archive_write_new())
{
}

cFileArchiver::~cFileArchiver() = default;

// Format, filter and block settings have to be made before archive_write_open, which fixes them.
// An empty strFilter adds no filter.
tResult cFileArchiver::Start(const cString& strFormat, const cString& strFilter)
{
    archive* const pArchive = m_pArchive.get();
    if (pArchive == nullptr)
    {
        return tResult(ERR_MEMORY, "Unable to create the archive writer", __LINE__, __FILE__, __func__);
    }
    if (archive_write_set_format_by_name(pArchive, strFormat.GetPtr()) < 0)
    {
        return VEXOATTACHEDFILES_ARCHIVE_ERROR(pArchive, "Unknown archive format");
    }
    if (!strFilter.IsEmpty() && archive_write_add_filter_by_name(pArchive, strFilter.GetPtr()) < 0)
    {
        return VEXOATTACHEDFILES_ARCHIVE_ERROR(pArchive, "Unknown archive filter");
    }
    // A last block of 1 byte means no padding: the stream ends with the archive's own last byte
    // instead of being filled up to a full block.
    if (archive_write_set_bytes_in_last_block(pArchive, 1) < 0)
    {
        return VEXOATTACHEDFILES_ARCHIVE_ERROR(pArchive, "Unable to set the last block");
    }
    // There are no open and close callbacks, since the stream's lifetime is not managed here.
    if (archive_write_open(pArchive, &m_oStream, nullptr, write_callback, nullptr) < 0)
    {
        return VEXOATTACHEDFILES_ARCHIVE_ERROR(pArchive, "Unable to open the archive");
    }
    return ERR_NOERROR;
}

tResult cFileArchiver::Finish()
{
    if (!m_pArchive)
    {
        return tResult(ERR_INVALID_STATE, "The archive is finished", __LINE__, __FILE__, __func__);
    }
    const int nClosed = archive_write_close(m_pArchive.get());
    // The error text belongs to the handle, so the result has to be built before the handle is
    // freed.
    const tResult oResult = nClosed < 0
                                ? VEXOATTACHEDFILES_ARCHIVE_ERROR(m_pArchive.get(), "Unable to end the archive")
                                : tResult(ERR_NOERROR);
    // Closed already: the handle is only freed.
    archive_write_free(m_pArchive.release());
    return oResult;
}

// Remembers the file by device and inode instead of by name, so Add recognizes it under another
// path or hard link too. stat follows symbolic links, so a link stands for its target. Only one
// file is remembered: a later call replaces it, and a failed one changes nothing. Entries added
// earlier are not affected.
tResult cFileArchiver::SkipFile(const cFilename& strName)
{
    struct stat sStatus;
    if (::stat(strName.GetPtr(), &sStatus) != 0)
    {
        const cString strMessage = cString::Format("Unable to find '%s'", strName);
        return tResult(ERR_NOT_FOUND, strMessage.GetPtr(), __LINE__, __FILE__, __func__);
    }
    m_bSkipFile = true;
    m_nSkipDevice = sStatus.st_dev;
    m_nSkipInode = sStatus.st_ino;
    return ERR_NOERROR;
}

// Walks the source with libarchive's disk reader and stores each entry under strName plus its path
// below the source. With the source "/data/in" and the destination "cfg", "/data/in/sub/a.txt" is
// stored as "cfg/sub/a.txt" and the source directory itself as "cfg". A failure ends the walk, and
// entries written before it stay in the archive.
tResult cFileArchiver::Add(const cFilename& strSource, const cFilename& strDestination)
{
    const cFilename strName = strDestination.IsEmpty() ? cFilename(strSource.GetName()) : strDestination;
    const tReadArchive pDisk(archive_read_disk_new());
    const tEntry pEntry(archive_entry_new());
    if (!pDisk || !pEntry)
    {
        return tResult(ERR_MEMORY, "Unable to create the disk reader", __LINE__, __FILE__, __func__);
    }
    // The standard lookup lets entries carry user and group names besides the numeric ids.
    if (archive_read_disk_set_standard_lookup(pDisk.get()) < 0 ||
        archive_read_disk_open(pDisk.get(), strSource.GetPtr()) < 0)
    {
        return VEXOATTACHEDFILES_ARCHIVE_ERROR(pDisk.get(), "Unable to read the source");
    }
    const std::string strSourcePath = strSource.GetPtr();
    for (;;)
    {
        const int nNext = archive_read_next_header2(pDisk.get(), pEntry.get());
        if (nNext == ARCHIVE_EOF)
        {
            break;
        }
        if (nNext < 0)
        {
            return VEXOATTACHEDFILES_ARCHIVE_ERROR(pDisk.get(), "Unable to read the source");
        }
        // The disk reader enters a directory only on request; without this call a source directory
        // would be stored without its contents.
        if (archive_read_disk_descend(pDisk.get()) < 0)
        {
            return VEXOATTACHEDFILES_ARCHIVE_ERROR(pDisk.get(), "Unable to read the source");
        }
        // Inode numbers are unique only within one file system, so the device has to match as
        // well.
        if (m_bSkipFile && archive_entry_filetype(pEntry.get()) == AE_IFREG &&
            archive_entry_dev(pEntry.get()) == m_nSkipDevice && static_cast<ino_t>(archive_entry_ino64(pEntry.get())) == m_nSkipInode)
        {
            continue;
        }
        // Has to be read before the pathname is overwritten with the archive name below.
        const std::string strRelative = create_relative_path(strSourcePath, archive_entry_pathname(pEntry.get()));
        cFilename strArchiveName = strName;
        if (!strRelative.empty())
        {
            strArchiveName.AppendPath(cFilename(strRelative.c_str()));
        }
        // Only the stored name changes. The entry's source path is left alone, and
        // WriteEntryFromFile opens the file through it.
        archive_entry_copy_pathname(pEntry.get(), strArchiveName.GetPtr());
        VEXO_DAVA_RETURN_IF_FAILED(WriteEntryFromFile(pEntry.get()));
    }
    return ERR_NOERROR;
}

// Stores a buffer as a regular file with mode 0644, the current time for all three timestamps, the
// user id of this process and group 0. With a size of 0 pData is not read and the entry is empty.
tResult cFileArchiver::Add(const tVoid* pData, tSize szSize, const cFilename& strDestination)
{
    const tEntry pEntry(archive_entry_new());
    if (!pEntry)
    {
        return tResult(ERR_MEMORY, "Unable to create an archive entry", __LINE__, __FILE__, __func__);
    }
    const time_t nNow = std::time(nullptr);
    archive_entry_copy_pathname(pEntry.get(), strDestination.GetPtr());
    archive_entry_set_filetype(pEntry.get(), AE_IFREG);
    archive_entry_set_perm(pEntry.get(), 0644);
    // The size has to be known before the header is written, and WriteBuffer then supplies exactly
    // this many bytes.
    archive_entry_set_size(pEntry.get(), static_cast<la_int64_t>(szSize));
    archive_entry_set_mtime(pEntry.get(), nNow, 0);
    archive_entry_set_ctime(pEntry.get(), nNow, 0);
    archive_entry_set_atime(pEntry.get(), nNow, 0);
    archive_entry_set_uid(pEntry.get(), ::getuid());
    archive_entry_set_gid(pEntry.get(), 0);
    VEXO_DAVA_RETURN_IF_FAILED(WriteEntryHeader(pEntry.get()));
    VEXO_DAVA_RETURN_IF_FAILED(WriteBuffer(pData, szSize));
    return ERR_NOERROR;
}

tResult cFileArchiver::WriteEntryHeader(archive_entry* pEntry)
{
    if (!m_pArchive)
    {
        return tResult(ERR_INVALID_STATE, "The archive is finished", __LINE__, __FILE__, __func__);
    }
    // Negative codes include ARCHIVE_WARN, so a mere warning fails the entry too. Writing a header
    // also finishes the entry before it.
    if (archive_write_header(m_pArchive.get(), pEntry) < 0)
    {
        return VEXOATTACHEDFILES_ARCHIVE_ERROR(m_pArchive.get(), "Unable to write an entry header");
    }
    return ERR_NOERROR;
}

tResult cFileArchiver::WriteEntryFromFile(archive_entry* pEntry)
{
    VEXO_DAVA_RETURN_IF_FAILED(WriteEntryHeader(pEntry));
    const la_int64_t nSize = archive_entry_size(pEntry);
    // Directories, symbolic links and empty files consist of their header alone.
    if (nSize <= 0 || archive_entry_filetype(pEntry) != AE_IFREG)
    {
        return ERR_NOERROR;
    }
    const tChar* strSource = archive_entry_sourcepath(pEntry);
    const cFilename strFile(strSource != nullptr ? strSource : archive_entry_pathname(pEntry));
    vexo_util::cFile oFile;
    VEXO_DAVA_RETURN_IF_FAILED(oFile.Open(strFile, vexo_util::cFile::OM_Read));
    std::vector<tUInt8> vecBlock(g_szCopyBlock);
    // The header fixed the size: bytes the file gained since are not the
    // entry's (libarchive would take none of them).
    la_int64_t nLeft = nSize;
    while (nLeft > 0)
    {
        // An entry of 40000 bytes is read in requests of 16384, 16384 and 7232 bytes when each is
        // met in full; shorter reads just add rounds.
        const tInt nWant = static_cast<tInt>(std::min<la_int64_t>(nLeft, static_cast<la_int64_t>(g_szCopyBlock)));
        // Cleared so that an errno of 0 after a failed read means the file ended, not that an
        // older error is still set.
        errno = 0;
        const tInt nRead = oFile.Read(vecBlock.data(), nWant);
        if (nRead <= 0)
        {
            // The archive fills the entry's rest when it goes on, so that it
            // stays readable; the entry is not what the file held.
            const int nError = errno;
            const cString strMessage =
                cString::Format("Unable to archive '%s': %s after %lld of %lld bytes", strFile.GetPtr(),
                                nError != 0 ? std::strerror(nError) : "the file ended",
                                static_cast<long long>(nSize - nLeft), static_cast<long long>(nSize));
            return tResult(ERR_IO_INCOMPLETE, strMessage.GetPtr(), __LINE__, __FILE__, __func__);
        }
        VEXO_DAVA_RETURN_IF_FAILED(WriteBuffer(vecBlock.data(), static_cast<tSize>(nRead)));
        nLeft -= nRead;
    }
    return ERR_NOERROR;
}

// Passes the buffer on until libarchive has taken all of it, since one call may accept only part:
// of 10 bytes it may take 6, and the next round offers the other 4.
tResult cFileArchiver::WriteBuffer(const tVoid* pData, tSize szSize)
{
    if (!m_pArchive)
    {
        return tResult(ERR_INVALID_STATE, "The archive is finished", __LINE__, __FILE__, __func__);
    }
    const tUInt8* pBytes = static_cast<const tUInt8*>(pData);
    while (szSize > 0)
    {
        const la_ssize_t nTaken = archive_write_data(m_pArchive.get(), pBytes, szSize);
        if (nTaken < 0)
        {
            return VEXOATTACHEDFILES_ARCHIVE_ERROR(m_pArchive.get(), "The archive entry takes no more data");
        }
        // Without this exit the loop would never end, as neither the pointer nor the remaining
        // size would move.
        if (nTaken == 0)
        {
            // libarchive sets no text of its own then.
            return VEXOATTACHEDFILES_ARCHIVE_ERROR(nullptr, "The archive entry takes no more data");
        }
        pBytes += nTaken;
        szSize -= static_cast<tSize>(nTaken);
    }
    return ERR_NOERROR;
}

} // namespace attached_files
