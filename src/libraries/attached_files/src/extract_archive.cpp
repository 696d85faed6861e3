#include <vexoattachedfiles/attached_files_extraction.h>

#include "archive_handles.h"

#include <vexo_dava/exceptions.h>
#include <vexo_util/core/filesystem.h>

#include <limits.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace attached_files
{

using vexo_util::cFilename;
using vexo_util::cString;

namespace
{

/// libarchive's reader gets blocks of this size.
constexpr tSize g_szReadBlock = 16384;

/**
 * Restore permissions, times, access control lists and file flags, never
 * the owner; refuse ".." elements and paths through symbolic links. Stored
 * absolute names are rebased below the destination instead of refused (the
 * names handed to libarchive are always absolute).
 */
constexpr int g_nExtractFlags = ARCHIVE_EXTRACT_PERM | ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_ACL |
                                ARCHIVE_EXTRACT_FFLAGS | ARCHIVE_EXTRACT_SECURE_NODOTDOT |
                                ARCHIVE_EXTRACT_SECURE_SYMLINKS;
static_assert((g_nExtractFlags & 0xFF) == 0x66, "the restored attributes");

/// The client of the reader: the archive's bytes are those of the stream
/// from its start, m_nStart, on for m_nSize bytes.
struct tClientData
{
    vexo::dava::ant::IStream* m_pStream = nullptr;
    std::vector<uint8_t> m_vecBuffer = std::vector<uint8_t>(g_szReadBlock);
    tInt64 m_nStart = 0;
    tInt64 m_nSize = 0;
};

la_ssize_t read_callback(archive*, void* pClient, const void** ppBuffer)
{
    tClientData* pData = static_cast<tClientData*>(pClient);
    tSize szRead = 0;
    if (pData->m_pStream->Read(pData->m_vecBuffer.data(), pData->m_vecBuffer.size(), &szRead).IsFailed())
    {
        return -1;
    }
    *ppBuffer = pData->m_vecBuffer.data();
    return static_cast<la_ssize_t>(szRead);
}

/// Positions are relative to the archive's start and stay within its bytes.
la_int64_t seek_callback(archive*, void* pClient, la_int64_t nOffset, int nWhence)
{
    tClientData* pData = static_cast<tClientData*>(pClient);
    vexo_util::tFilePos nReached = 0;
    tResult oSeek;
    if (nWhence == SEEK_CUR)
    {
        oSeek = pData->m_pStream->Seek(nOffset, vexo::dava::ant::IStream::SO_Current, &nReached);
    }
    else
    {
        tInt64 nTarget = nOffset;
        if (nWhence == SEEK_END && __builtin_add_overflow(pData->m_nSize, nOffset, &nTarget))
        {
            nTarget = nOffset > 0 ? pData->m_nSize : 0;
        }
        nTarget = std::min(std::max<tInt64>(nTarget, 0), pData->m_nSize);
        oSeek = pData->m_pStream->Seek(nTarget, vexo::dava::ant::IStream::SO_Begin, &nReached);
    }
    if (oSeek.IsFailed())
    {
        return -1;
    }
    return nReached - pData->m_nStart;
}

tBool IsSeparator(tChar cChar)
{
    return cChar == '/' || cChar == '\\';
}

/// Whether @p fnTest holds for a path element of @p strName (elements lie
/// between separators; empty ones count too).
template <typename TEST>
tBool AnyElement(const std::string& strName, TEST fnTest)
{
    size_t nBegin = 0;
    while (nBegin <= strName.size())
    {
        size_t nEnd = nBegin;
        while (nEnd < strName.size() && !IsSeparator(strName[nEnd]))
        {
            ++nEnd;
        }
        if (fnTest(strName.substr(nBegin, nEnd - nBegin)))
        {
            return true;
        }
        nBegin = nEnd + 1;
    }
    return false;
}

/// True when a path element of @p strName is "..".
tBool HasDotDot(const std::string& strName)
{
    return AnyElement(strName, [](const std::string& strElement) { return strElement == ".."; });
}

/// True when @p strName has no path element but "." (an empty name too):
/// rebased, it names the destination directory itself.
tBool NamesDestination(const std::string& strName)
{
    return !AnyElement(strName, [](const std::string& strElement)
                       { return !strElement.empty() && strElement != "."; });
}

tResult Refuse(const tChar* strFormat, const std::string& strName, tInt32 nLine, const tChar* strFunction)
{
    const cString strMessage = cString::Format(strFormat, strName);
    return tResult(ERR_IO_INCOMPLETE, strMessage.GetPtr(), nLine, __FILE__, strFunction);
}

/**
 * The destination as libarchive is given it: absolute, and with the
 * symbolic links of the directory itself resolved, since no element of an
 * extracted path may be one. The directory is created first.
 */
cFilename ResolveDestination(const cFilename& strDestination)
{
    cFilename strAbsolute = strDestination.CreateAbsolutePath(cFilename());
    vexo_util::cFileSystem::CreatePath(strAbsolute, true);
    char aResolved[PATH_MAX];
    if (::realpath(strAbsolute.GetPtr(), aResolved) != nullptr)
    {
        return cFilename(aResolved);
    }
    return strAbsolute;
}

/// Rebases the entry below @p strDestination, or refuses it.
tResult PlaceEntry(archive_entry* pEntry, const cFilename& strDestination)
{
    const tChar* strStored = archive_entry_pathname(pEntry);
    const std::string strName = strStored != nullptr ? strStored : "";
    if (HasDotDot(strName))
    {
        return Refuse(g_strRefusedEntry, strName, __LINE__, __func__);
    }
    const tChar* strHardLink = archive_entry_hardlink(pEntry);
    // A directory entry "./" only sets the destination's attributes; any
    // other entry of that name would take the destination's place.
    if (NamesDestination(strName) && (strHardLink != nullptr || archive_entry_filetype(pEntry) != AE_IFDIR))
    {
        return Refuse(g_strRefusedDestinationEntry, strName, __LINE__, __func__);
    }
    if (strHardLink != nullptr)
    {
        const std::string strTarget = strHardLink;
        if (strTarget.empty() || IsSeparator(strTarget[0]) || HasDotDot(strTarget))
        {
            return Refuse(g_strRefusedEntry, strName, __LINE__, __func__);
        }
        archive_entry_copy_hardlink(pEntry, cFilename::JoinPath(strDestination, cFilename(strTarget.c_str())).GetPtr());
    }
    else
    {
        const mode_t nType = archive_entry_filetype(pEntry);
        if (nType != AE_IFREG && nType != AE_IFDIR && nType != AE_IFLNK)
        {
            return Refuse(g_strRefusedEntryType, strName, __LINE__, __func__);
        }
    }
    // Exactly one separator in between: absolute names land below too.
    archive_entry_copy_pathname(pEntry, cFilename::JoinPath(strDestination, cFilename(strName.c_str())).GetPtr());
    return ERR_NOERROR;
}

tResult copy_data(archive* pReader, archive* pWriter)
{
    for (;;)
    {
        const void* pBlock = nullptr;
        size_t szBlock = 0;
        la_int64_t nOffset = 0;
        const int nRead = archive_read_data_block(pReader, &pBlock, &szBlock, &nOffset);
        if (nRead == ARCHIVE_EOF)
        {
            return ERR_NOERROR;
        }
        if (nRead < 0)
        {
            return VEXOATTACHEDFILES_ARCHIVE_ERROR(pReader, "Unable to read the archive");
        }
        if (archive_write_data_block(pWriter, pBlock, szBlock, nOffset) < 0)
        {
            return VEXOATTACHEDFILES_ARCHIVE_ERROR(pWriter, "Unable to write an archive entry");
        }
    }
}

} // namespace

tResult extract_archive(vexo::dava::ant::IStream& oStream, const cFilename& strDestination)
{
    try
    {
        tClientData sClient;
        sClient.m_pStream = &oStream;
        vexo_util::tFilePos nEnd = 0;
        if (oStream.Seek(0, vexo::dava::ant::IStream::SO_End, &nEnd).IsFailed() ||
            oStream.Seek(0, vexo::dava::ant::IStream::SO_Begin, &sClient.m_nStart).IsFailed())
        {
            return tResult(ERR_IO_INCOMPLETE, "Unable to position the archive stream", __LINE__, __FILE__,
                           __func__);
        }
        sClient.m_nSize = std::max<tInt64>(nEnd - sClient.m_nStart, 0);
        const cFilename strTarget = ResolveDestination(strDestination);

        const tWriteArchive pWriter(archive_write_disk_new());
        const tReadArchive pReader(archive_read_new());
        if (!pWriter || !pReader)
        {
            return tResult(ERR_MEMORY, "Unable to create the archive reader", __LINE__, __FILE__, __func__);
        }
        if (archive_write_disk_set_options(pWriter.get(), g_nExtractFlags) < 0 ||
            archive_write_disk_set_standard_lookup(pWriter.get()) < 0)
        {
            return VEXOATTACHEDFILES_ARCHIVE_ERROR(pWriter.get(), "Unable to set up the disk writer");
        }
        if (archive_read_support_filter_all(pReader.get()) < 0 || archive_read_support_format_all(pReader.get()) < 0 ||
            archive_read_set_seek_callback(pReader.get(), seek_callback) < 0 ||
            archive_read_open(pReader.get(), &sClient, nullptr, read_callback, nullptr) < 0)
        {
            return VEXOATTACHEDFILES_ARCHIVE_ERROR(pReader.get(), "Unable to open the archive");
        }
        for (;;)
        {
            archive_entry* pEntry = nullptr;
            const int nNext = archive_read_next_header(pReader.get(), &pEntry);
            if (nNext == ARCHIVE_EOF)
            {
                break;
            }
            if (nNext < 0)
            {
                return VEXOATTACHEDFILES_ARCHIVE_ERROR(pReader.get(), "Unable to read the archive");
            }
            const tResult oPlace = PlaceEntry(pEntry, strTarget);
            if (oPlace.IsFailed())
            {
                return oPlace;
            }
            if (archive_write_header(pWriter.get(), pEntry) < 0)
            {
                return VEXOATTACHEDFILES_ARCHIVE_ERROR(pWriter.get(), "Unable to write an archive entry");
            }
            if (archive_entry_size(pEntry) > 0)
            {
                const tResult oCopy = copy_data(pReader.get(), pWriter.get());
                if (oCopy.IsFailed())
                {
                    return oCopy;
                }
            }
            if (archive_write_finish_entry(pWriter.get()) < 0)
            {
                return VEXOATTACHEDFILES_ARCHIVE_ERROR(pWriter.get(), "Unable to write an archive entry");
            }
        }
        if (archive_read_close(pReader.get()) < 0)
        {
            return VEXOATTACHEDFILES_ARCHIVE_ERROR(pReader.get(), "Unable to close the archive");
        }
        // Closing sets the times and permissions of the directories.
        if (archive_write_close(pWriter.get()) < 0)
        {
            return VEXOATTACHEDFILES_ARCHIVE_ERROR(pWriter.get(), "Unable to close the disk writer");
        }
        return ERR_NOERROR;
    }
    catch (...)
    {
        return vexo::dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
    }
}

} // namespace attached_files
