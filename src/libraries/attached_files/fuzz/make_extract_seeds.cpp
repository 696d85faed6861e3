// Writes the seed files of the extraction fuzzer into the folder given as
// its argument: DAT files (byte builder) whose archives come from the
// archiver, and archives crafted entry by entry that try to leave the
// destination or read beyond their extension. Built on demand, run by hand:
//   make_extract_seeds src/libraries/attached_files/fuzz/corpus/attached_files_extract_fuzz
#include "indexed_file_test_support.h"

#include <vexoattachedfiles/file_archiver.h>

#include <vexo_dava/object.h>

#include <archive.h>
#include <archive_entry.h>

#include <sys/sysmacros.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// One crafted archive entry. The lists in main fill it by position: name, type, data, symlink
// target, hard link target. Craft sets a link target only where its string is not empty.
struct tEntry
{
    std::string strName;
    mode_t nType;
    std::string strData;
    std::string strSymlink;
    std::string strHardlink;
};

// Write callback of libarchive; pClient is the string that Craft gives to archive_write_open.
// Returning the full size tells libarchive that nothing is left to hand over again.
la_ssize_t Append(archive*, void* pClient, const void* pData, size_t szSize)
{
    static_cast<std::string*>(pClient)->append(static_cast<const char*>(pData), szSize);
    return static_cast<la_ssize_t>(szSize);
}

/// A gzip restricted-pax archive, or a zip archive, of exactly these entries.
std::string Craft(const std::vector<tEntry>& vecEntries, bool bZip = false)
{
    // Declared before the writer, so that it outlives it: closing or freeing the writer can still
    // call Append.
    std::string strBytes;
    std::unique_ptr<archive, int (*)(archive*)> pWriter(archive_write_new(), archive_write_free);
    if (bZip)
    {
        archive_write_set_format_zip(pWriter.get());
    }
    else
    {
        archive_write_set_format_pax_restricted(pWriter.get());
        archive_write_add_filter_gzip(pWriter.get());
    }
    // A last block size of 1 turns off padding, so the bytes end where the archive's own data
    // ends.
    archive_write_set_bytes_in_last_block(pWriter.get(), 1);
    archive_write_open(pWriter.get(), &strBytes, nullptr, Append, nullptr);
    for (const tEntry& sCrafted : vecEntries)
    {
        std::unique_ptr<archive_entry, void (*)(archive_entry*)> pEntry(archive_entry_new(), archive_entry_free);
        archive_entry_set_pathname(pEntry.get(), sCrafted.strName.c_str());
        archive_entry_set_filetype(pEntry.get(), sCrafted.nType);
        archive_entry_set_perm(pEntry.get(), 0644);
        if (!sCrafted.strSymlink.empty())
        {
            archive_entry_set_symlink(pEntry.get(), sCrafted.strSymlink.c_str());
        }
        if (!sCrafted.strHardlink.empty())
        {
            archive_entry_set_hardlink(pEntry.get(), sCrafted.strHardlink.c_str());
        }
        // Set on every entry, but it matters only to device types, such as "null" in main.
        archive_entry_set_rdev(pEntry.get(), makedev(1, 3));
        // The size belongs to the header and has to be set before it is written; libarchive takes
        // no more data for an entry than its header announced.
        archive_entry_set_size(pEntry.get(), static_cast<la_int64_t>(sCrafted.strData.size()));
        archive_write_header(pWriter.get(), pEntry.get());
        archive_write_data(pWriter.get(), sCrafted.strData.data(), sCrafted.strData.size());
    }
    // Closing sends the end of the archive and what the compression still holds through Append.
    // Left to the deleter, that would happen only after the return value is formed.
    archive_write_close(pWriter.get());
    return strBytes;
}

// Output stream that collects the archiver's bytes in memory. Each write is taken whole, so the
// reported count equals the requested size.
class cBytes : public vexo::dava::catwo::object<vexo::dava::ant::IOutputStream>
{
public:
    tResult Write(const tVoid* pData, tSize szSize, tSize* pWritten) override
    {
        m_strBytes.append(static_cast<const char*>(pData), szSize);
        if (pWritten != nullptr)
        {
            *pWritten = szSize;
        }
        return ERR_NOERROR;
    }

    std::string m_strBytes;
};

// Runs the library's own archiver, with relative sources taken against oBase. A failure ends the
// program with 1, before main has written any seed.
std::string Archived(const std::string& strConfiguration, const fs::path& oBase)
{
    cBytes oOut;
    if (attached_files::ant::archive_files_to(oOut, strConfiguration.c_str(), oBase.c_str()).IsFailed())
    {
        std::fprintf(stderr, "the archiver failed\n");
        std::exit(1);
    }
    return oOut.m_strBytes;
}

// Wraps the extensions in a DAT file, in the order given, and replaces an existing file of that
// name. The big-endian seed passes 2 as nOrder; the others keep 1.
void Write(const fs::path& oFolder, const std::string& strName, const std::vector<vexo_test::tTestExtension>& vecExtensions,
           int nOrder = 1)
{
    vexo_test::tTestHeader sHeader;
    sHeader.nOrder = nOrder;
    std::ofstream(oFolder / strName, std::ios::binary) << vexo_test::MakeDatFile(sHeader, vecExtensions);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_extract_seeds <folder>\n");
        return 2;
    }
    const fs::path oFolder(argv[1]);
    fs::create_directories(oFolder);
    const fs::path oSources = fs::temp_directory_path() / "attached_files_seed_sources";
    fs::create_directories(oSources / "cal/sub");
    // Each temporary stream closes at the end of its statement, so the sources are complete on
    // disk before the archiver reads them.
    std::ofstream(oSources / "cal/a.xml") << "<a/>";
    std::ofstream(oSources / "cal/sub/b.txt") << "b";
    std::ofstream(oSources / "log_1.txt") << "1";
    // Covers each kind of configuration item. The directory "cal" is stored as "calibration",
    // "log_*.txt" matches log_1.txt and gives "logs/log_1.txt", and the embedded file becomes
    // "n.txt". The embedded value adds no archive entry, only a tag.
    const std::string strConfiguration =
        "<attachments xmlns=\"vexo/xsd/attachments\"><file_version><major>1</major><minor>0</minor></file_version>"
        "<path><source>cal</source><destination>calibration</destination><tags><tag>cal</tag></tags></path>"
        "<path><source>log_*.txt</source><destination>logs/</destination></path>"
        "<embedded_file><content>note</content><destination>n.txt</destination><tags><tag>notes</tag></tags>"
        "</embedded_file><embedded_value><content>v</content><tags><tag>v</tag></tags></embedded_value>"
        "</attachments>";
    const std::string strArchive = Archived(strConfiguration, oSources);
    fs::remove_all(oSources);

    Write(oFolder, "archiver_with_configuration.dat",
          {{"other", "xyz"}, {"attached_files", strArchive}, {"attached_files_configuration", strConfiguration}});
    Write(oFolder, "archiver_big_endian.dat", {{"attached_files", strArchive}}, 2);
    // Has no "attached_files" extension, which the extraction reports as ERR_NOT_FOUND.
    Write(oFolder, "no_attachments.dat", {{"other", "abc"}});
    std::string strHuge = vexo_test::MakeDatFile(
        vexo_test::tTestHeader(), {{"attached_files", strArchive}, {"attached_files_configuration", strConfiguration}});
    // Overwrites 8 bytes starting 104 bytes before the end of the file (512 - 408) with
    // 4294967306. The low 32 bits of that value are 10, so a reader that cut it to 32 bits would
    // see a small, plausible number.
    vexo_test::PutNumber(strHuge, strHuge.size() - 512 + 408, 8, (uint64_t(1) << 32) + 10, 1);
    std::ofstream(oFolder / "configuration_size_4gib.dat", std::ios::binary) << strHuge;

    // Entries are written in list order, and the order matters: "link" has to exist before
    // "link/x" can lead through it. Where "first.txt" comes first, a good entry is already
    // unpacked when the next one is reached.
    const std::vector<std::pair<std::string, std::vector<tEntry>>> vecHostile = {
        {"dot_dot.dat", {{"first.txt", AE_IFREG, "1", "", ""}, {"../x", AE_IFREG, "x", "", ""}}},
        {"symlink_then_file.dat", {{"link", AE_IFLNK, "", "..", ""}, {"link/x", AE_IFREG, "x", "", ""}}},
        {"symlink_absolute_then_file.dat", {{"link", AE_IFLNK, "", "/tmp", ""}, {"link/x", AE_IFREG, "x", "", ""}}},
        {"hard_link_absolute.dat", {{"first.txt", AE_IFREG, "1", "", ""}, {"h", AE_IFREG, "", "", "/etc/hostname"}}},
        {"hard_link_dot_dot.dat", {{"h", AE_IFREG, "", "", "../x"}}},
        {"device_node.dat", {{"null", AE_IFCHR, "", "", ""}, {"pipe", AE_IFIFO, "", "", ""}}},
        {"absolute_name.dat", {{"/abs.txt", AE_IFREG, "a", "", ""}}},
    };
    // the seekable zip reader must not reach the next extension's archive
    Write(oFolder, "zip_before_other.dat",
          {{"attached_files", Craft({{"own.txt", AE_IFREG, "own", "", ""}}, true)},
           {"next", Craft({{"../intruder.txt", AE_IFREG, "intruder", "", ""}}, true)}});
    for (const auto& oHostile : vecHostile)
    {
        Write(oFolder, oHostile.first, {{"attached_files", Craft(oHostile.second)}});
    }
    return 0;
}
