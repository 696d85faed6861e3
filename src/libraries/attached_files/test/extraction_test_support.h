// DAT files for the extraction tests: written by the container writer or
// built byte by byte, with archives made by the archiver or crafted entry
// by entry with libarchive's writer.
#ifndef VEXOATTACHEDFILES_TEST_EXTRACTION_TEST_SUPPORT_H
#define VEXOATTACHEDFILES_TEST_EXTRACTION_TEST_SUPPORT_H

#include "attached_files_test_support.h"
#include "indexed_file_test_support.h"

#include <vexoattachedfiles/file_archiver.h>

#include <ifhd_file.h>

#include <sys/sysmacros.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace attached_files_test
{

// WriteDat and WriteDatBytes take the same list of these, so one set of extensions can go through
// either way of making the file.
struct tExtension
{
    std::string strName;
    std::string strData;
};

/// A DAT file of the container writer with one chunk and the extensions.
inline void WriteDat(const std::string& strPath, const std::vector<tExtension>& vecExtensions)
{
    ifhd::v201_v301::IndexedFileWriter oWriter;
    oWriter.create(strPath, 0, ifhd::v201_v301::IndexedFileWriter::flag_synchronous, 0, 0, 0, 0, 0, nullptr, 0);
    oWriter.writeChunk(1, "chunk", 5, 0, 0);
    for (const tExtension& sExtension : vecExtensions)
    {
        // The data goes with its length and may hold zero bytes; the name goes as a C string and
        // ends at its first zero byte.
        oWriter.appendExtension(sExtension.strName.c_str(), sExtension.strData.data(), sExtension.strData.size());
    }
    oWriter.close();
}

/// A DAT file built byte by byte, in byte order @p nOrder.
inline void WriteDatBytes(const std::string& strPath, const std::vector<tExtension>& vecExtensions, int nOrder = 1)
{
    vexo_test::tTestHeader sHeader;
    sHeader.nOrder = nOrder;
    std::vector<vexo_test::tTestExtension> vecRecords;
    for (const tExtension& sExtension : vecExtensions)
    {
        vecRecords.push_back({sExtension.strName, sExtension.strData});
    }
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file, so the path can be read as soon as the function returns.
    std::ofstream(strPath, std::ios::binary) << vexo_test::MakeDatFile(sHeader, vecRecords);
}

/// The archive of @p strConfiguration, sources taken against @p strBase.
inline std::string ArchiveOf(const std::string& strConfiguration, const std::string& strBase)
{
    cByteSink oSink;
    const tResult oResult = attached_files::ant::archive_files_to(oSink, strConfiguration.c_str(), strBase.c_str());
    // An ASSERT would need a function returning void. After a failure the caller still gets the
    // bytes the sink took up to then.
    EXPECT_EQ(oResult, ERR_NOERROR) << oResult.GetDescription();
    return oSink.m_strBytes;
}

/// One entry of a crafted archive.
struct tCraftedEntry
{
    std::string strName;
    // The type also decides the permissions and whether a device number is set. It is not derived
    // from the link strings, so a symbolic link needs AE_IFLNK here as well as strSymlink.
    mode_t nType = AE_IFREG;
    std::string strData;
    std::string strSymlink;
    std::string strHardlink;
};

/// An archive of exactly these entries in format @p strFormat.
inline std::string CraftArchive(const std::vector<tCraftedEntry>& vecEntries, const std::string& strFormat = "pax",
                                const std::string& strFilter = "gzip")
{
    // The write callback keeps a pointer to this string, so it is declared before the writer and
    // outlives it.
    std::string strBytes;
    std::unique_ptr<archive, int (*)(archive*)> pWriter(archive_write_new(), archive_write_free);
    archive_write_set_format_by_name(pWriter.get(), strFormat.c_str());
    // An empty filter name leaves the archive uncompressed.
    if (!strFilter.empty())
    {
        archive_write_add_filter_by_name(pWriter.get(), strFilter.c_str());
    }
    // A last block of 1 byte means no padding: the output ends where the format's own data ends.
    archive_write_set_bytes_in_last_block(pWriter.get(), 1);
    archive_write_open(
        pWriter.get(), &strBytes, nullptr,
        [](archive*, void* pClient, const void* pData, size_t szSize) -> la_ssize_t
        {
            static_cast<std::string*>(pClient)->append(static_cast<const char*>(pData), szSize);
            return static_cast<la_ssize_t>(szSize);
        },
        nullptr);
    for (const tCraftedEntry& sCrafted : vecEntries)
    {
        // A fresh entry each round keeps links, device numbers and sizes of one crafted entry from
        // leaking into the next.
        std::unique_ptr<archive_entry, void (*)(archive_entry*)> pEntry(archive_entry_new(), archive_entry_free);
        archive_entry_set_pathname(pEntry.get(), sCrafted.strName.c_str());
        archive_entry_set_filetype(pEntry.get(), sCrafted.nType);
        archive_entry_set_perm(pEntry.get(), sCrafted.nType == AE_IFDIR ? 0755 : 0644);
        archive_entry_set_mtime(pEntry.get(), 1600000000, 0);
        if (!sCrafted.strSymlink.empty())
        {
            archive_entry_set_symlink(pEntry.get(), sCrafted.strSymlink.c_str());
        }
        if (!sCrafted.strHardlink.empty())
        {
            archive_entry_set_hardlink(pEntry.get(), sCrafted.strHardlink.c_str());
        }
        if (sCrafted.nType == AE_IFCHR || sCrafted.nType == AE_IFBLK)
        {
            archive_entry_set_rdev(pEntry.get(), makedev(1, 3));
        }
        // The size belongs to the header and has to be set before it is written; libarchive takes
        // no more data for the entry than announced here.
        archive_entry_set_size(pEntry.get(), static_cast<la_int64_t>(sCrafted.strData.size()));
        // A warning counts as a failure too. The failure is not fatal, so the loop goes on with
        // the remaining entries.
        if (archive_write_header(pWriter.get(), pEntry.get()) != ARCHIVE_OK)
        {
            ADD_FAILURE() << "cannot craft " << sCrafted.strName << ": " << archive_error_string(pWriter.get());
        }
        if (!sCrafted.strData.empty())
        {
            archive_write_data(pWriter.get(), sCrafted.strData.data(), sCrafted.strData.size());
        }
    }
    // Closing writes the end of the archive and drains the compression into strBytes, so it has to
    // come before the return.
    archive_write_close(pWriter.get());
    return strBytes;
}

} // namespace attached_files_test

#endif // VEXOATTACHEDFILES_TEST_EXTRACTION_TEST_SUPPORT_H
