// What the attached-files tests share: a fresh temporary directory, a byte
// sink as the archive's output stream, the entries of an archive read back
// with libarchive's reader, and a tree of files on disk.
#ifndef VEXOATTACHEDFILES_TEST_ATTACHED_FILES_TEST_SUPPORT_H
#define VEXOATTACHEDFILES_TEST_ATTACHED_FILES_TEST_SUPPORT_H

#include "result_printer.h"

#include <vexo_dava/interfaces/stream_intf.h>
#include <vexo_dava/object.h>

#include <archive.h>
#include <archive_entry.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace attached_files_test
{

// Owns one directory on disk for the lifetime of the object. Copying is deleted because two owners
// would both remove the same directory, the first while the second still uses it.
class cTempDir
{
public:
    cTempDir()
    {
        // mkdtemp replaces the six X in place with a unique suffix, so it needs a writable buffer;
        // the finished name is read back from the same string.
        std::string strPattern = (std::filesystem::temp_directory_path() / "vexoattachedfiles_XXXXXX").string();
        if (::mkdtemp(&strPattern[0]) == nullptr)
        {
            throw std::runtime_error("mkdtemp failed");
        }
        m_strPath = strPattern;
    }
    ~cTempDir()
    {
        // The overload with an error code keeps remove_all from throwing for file system errors,
        // which would end the program when it happens in a destructor.
        std::error_code oError;
        std::filesystem::remove_all(m_strPath, oError);
    }
    cTempDir(const cTempDir&) = delete;
    cTempDir& operator=(const cTempDir&) = delete;

    const std::string& Path() const { return m_strPath; }
    // Joins with a plain slash and does not treat an absolute strName specially, so the result
    // still begins with the temporary directory.
    std::string operator/(const std::string& strName) const { return m_strPath + "/" + strName; }

    /// Writes @p strContent into the file @p strName, creating its directories.
    void Write(const std::string& strName, const std::string& strContent) const
    {
        const std::filesystem::path oPath(*this / strName);
        std::filesystem::create_directories(oPath.parent_path());
        std::ofstream(oPath, std::ios::binary) << strContent;
    }

private:
    std::string m_strPath;
};

/// The message a failure started with, before the positions that callers
/// annotate it with.
inline std::string FirstMessage(const tResult& oResult)
{
    // Without the marker find returns npos, and substr then yields the whole description. With it,
    // "text [File: a.cpp" becomes "text".
    const std::string strDescription = oResult.GetDescription();
    return strDescription.substr(0, strDescription.find(" [File: "));
}

// A file that cannot be opened reads as an empty string rather than raising an error, so callers
// that need the file to exist must check that separately.
inline std::string ReadFile(const std::string& strPath)
{
    std::ifstream oFile(strPath, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(oFile)), std::istreambuf_iterator<char>());
}

/// An output stream into memory; with a limit it fails once that many bytes
/// are written.
class cByteSink : public vexo::dava::catwo::object<vexo::dava::ant::IOutputStream>
{
public:
    tResult Write(const tVoid* pData, tSize szSize, tSize* pWritten) override
    {
        // A write that would pass the limit is refused as a whole. With a limit of 10 and 8 bytes
        // held, 2 more are taken, but 3 fail, leaving the 8 bytes and *pWritten untouched.
        if (m_szLimit != 0 && m_strBytes.size() + szSize > m_szLimit)
        {
            return ERR_IO_INCOMPLETE;
        }
        m_strBytes.append(static_cast<const char*>(pData), szSize);
        if (pWritten != nullptr)
        {
            *pWritten = szSize;
        }
        return ERR_NOERROR;
    }

    std::string m_strBytes;
    // Zero means no limit, so a sink that refuses its very first byte cannot be set up this way.
    size_t m_szLimit = 0;
};

// One entry as plain values, copied out of libarchive's entry object because the reader reuses
// that object for the next header. strSymlink stays empty for anything that is not a symbolic
// link.
struct tEntry
{
    std::string strName;
    mode_t nType = 0;
    mode_t nPerm = 0;
    int64_t nUid = -1;
    int64_t nGid = -1;
    std::string strUname;
    std::string strGname;
    int64_t nMtime = 0;
    long nMtimeNsec = -1;
    int64_t nCtime = 0;
    int64_t nAtime = 0;
    std::string strData;
    std::string strSymlink;
};

// The format and filter are filled from the first entry. nEnd starts as a failure, so an archive
// that could not even be opened is not mistaken for a complete one.
struct tArchive
{
    std::string strFormat;
    std::string strFilter;
    std::vector<tEntry> vecEntries;
    /// The reader's result at the end: ARCHIVE_EOF for a complete archive.
    int nEnd = ARCHIVE_FATAL;
};

/// The entries of @p strBytes as libarchive's reader finds them.
inline tArchive ReadArchive(const std::string& strBytes)
{
    tArchive sArchive;
    // archive_read_free as the deleter releases the reader on the early return as well as at the
    // end.
    std::unique_ptr<archive, int (*)(archive*)> pReader(archive_read_new(), archive_read_free);
    archive_read_support_filter_all(pReader.get());
    archive_read_support_format_all(pReader.get());
    if (archive_read_open_memory(pReader.get(), strBytes.data(), strBytes.size()) != ARCHIVE_OK)
    {
        return sArchive;
    }
    archive_entry* pEntry = nullptr;
    int nNext = ARCHIVE_OK;
    // Any result other than ARCHIVE_OK ends the loop, warnings included, and is kept in nEnd.
    // Tests should therefore look at nEnd as well as at the entries.
    while ((nNext = archive_read_next_header(pReader.get(), &pEntry)) == ARCHIVE_OK)
    {
        // libarchive settles on the format while reading the first header, so the names are asked
        // for here and not right after opening. An archive without entries leaves both empty.
        if (sArchive.strFormat.empty())
        {
            sArchive.strFormat = archive_format_name(pReader.get());
            sArchive.strFilter = archive_filter_name(pReader.get(), 0);
        }
        tEntry sEntry;
        sEntry.strName = archive_entry_pathname(pEntry);
        sEntry.nType = archive_entry_filetype(pEntry);
        sEntry.nPerm = archive_entry_perm(pEntry);
        sEntry.nUid = archive_entry_uid(pEntry);
        sEntry.nGid = archive_entry_gid(pEntry);
        // The user and group names may be missing and come back as null, from which a std::string
        // must not be built.
        sEntry.strUname = archive_entry_uname(pEntry) != nullptr ? archive_entry_uname(pEntry) : "";
        sEntry.strGname = archive_entry_gname(pEntry) != nullptr ? archive_entry_gname(pEntry) : "";
        sEntry.nMtime = archive_entry_mtime(pEntry);
        sEntry.nMtimeNsec = archive_entry_mtime_nsec(pEntry);
        sEntry.nCtime = archive_entry_ctime(pEntry);
        sEntry.nAtime = archive_entry_atime(pEntry);
        if (archive_entry_symlink(pEntry) != nullptr)
        {
            sEntry.strSymlink = archive_entry_symlink(pEntry);
        }
        char aBlock[4096];
        la_ssize_t nRead = 0;
        // Reads in blocks of 4096 bytes until a call returns 0 at the end of the data or a
        // negative error; 5000 bytes take two reads that append data and a last one that returns
        // 0.
        while ((nRead = archive_read_data(pReader.get(), aBlock, sizeof(aBlock))) > 0)
        {
            sEntry.strData.append(aBlock, static_cast<size_t>(nRead));
        }
        sArchive.vecEntries.push_back(sEntry);
    }
    sArchive.nEnd = nNext;
    return sArchive;
}

// Keeps the order of the archive, so a comparison also checks the sequence of the entries.
inline std::vector<std::string> NamesOf(const tArchive& sArchive)
{
    std::vector<std::string> vecNames;
    for (const tEntry& sEntry : sArchive.vecEntries)
    {
        vecNames.push_back(sEntry.strName);
    }
    return vecNames;
}

/// One attachment configuration of the given body (inside "attachments").
inline std::string Configuration(const std::string& strBody)
{
    // The default namespace on the root also covers the elements in strBody, which is inserted as
    // it stands. Markup characters in it must already be escaped.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<attachments xmlns=\"vexo/xsd/attachments\">\n"
           "  <file_version><major>1</major><minor>0</minor></file_version>\n" +
           strBody + "</attachments>\n";
}

// strTags is finished markup, normally from TagsElement, and lands after the destination inside
// the same element. None of the arguments is escaped.
inline std::string PathElement(const std::string& strSource, const std::string& strDestination,
                               const std::string& strTags = "")
{
    return "<path><source>" + strSource + "</source><destination>" + strDestination + "</destination>" + strTags +
           "</path>\n";
}

inline std::string EmbeddedFile(const std::string& strContent, const std::string& strDestination,
                                const std::string& strTags = "")
{
    return "<embedded_file><content>" + strContent + "</content><destination>" + strDestination +
           "</destination>" + strTags + "</embedded_file>\n";
}

// Repeated tags are kept as given, which lets tests check how duplicates are handled.
inline std::string TagsElement(const std::vector<std::string>& vecTags)
{
    std::string strTags = "<tags>";
    for (const std::string& strTag : vecTags)
    {
        strTags += "<tag>" + strTag + "</tag>";
    }
    return strTags + "</tags>";
}

} // namespace attached_files_test

#endif // VEXOATTACHEDFILES_TEST_ATTACHED_FILES_TEST_SUPPORT_H
