// MD5 side files of DAT recordings and the unpacking of ".bz2" recordings
// into a private folder, with the per-process cache of usable names.
#include <vexo_util/file/indexed_file_helper.h>

#include "indexed_file_private.h"

#include <vexo_util/core/file.h>
#include <vexo_util/core/file_compression.h>
#include <vexo_util/core/filesystem.h>
#include <vexo_util/std/checksum.h>
#include <vexo_util/std/log.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#define VEXO_IFH_STRINGIFY2(x) #x
#define VEXO_IFH_STRINGIFY(x) VEXO_IFH_STRINGIFY2(x)
#define VEXO_IFH_SOURCE __FILE__ "(" VEXO_IFH_STRINGIFY(__LINE__) ")"

namespace vexo_util
{

namespace
{

constexpr const tChar* g_strChecksumExtension = "md5sum";

/// The cache and the base directory of the private folder; one per
/// deliverable, made on first use.
struct tExtractionState
{
    std::mutex oLock;
    struct tEntry
    {
        cFilename strUsable;
        tBool bUnpacked;
    };
    std::map<cString, tEntry> mapUsable;
    cFilename strBaseDirectory;
};

tExtractionState& State()
{
    static tExtractionState sState;
    return sState;
}

cFilename ChecksumFileOf(const cFilename& strFile)
{
    cFilename strChecksumFile(strFile);
    strChecksumFile.SetExtension(g_strChecksumExtension);
    return strChecksumFile;
}

/// The full path of an existing file (links resolved), else the name made
/// absolute against the working directory.
cString AbsoluteName(const cFilename& strFile)
{
    std::vector<char> aBuffer(PATH_MAX + 1);
    if (::realpath(strFile.GetPtr(), aBuffer.data()) != nullptr)
    {
        return cString(aBuffer.data());
    }
    return strFile.CreateAbsolutePath(cFilename());
}

/// Makes @p strFolder a directory of this user that nobody else can enter;
/// a link, a folder of another user or anything else there is refused.
tBool MakePrivateFolder(const cFilename& strFolder)
{
    if (::mkdir(strFolder.GetPtr(), 0700) != 0 && errno != EEXIST)
    {
        return false;
    }
    const int hFolder = ::open(strFolder.GetPtr(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (hFolder < 0)
    {
        return false;
    }
    struct stat sStatus;
    tBool bPrivate = ::fstat(hFolder, &sStatus) == 0 && S_ISDIR(sStatus.st_mode) &&
                     sStatus.st_uid == ::geteuid();
    if (bPrivate && (sStatus.st_mode & 077) != 0)
    {
        bPrivate = ::fchmod(hFolder, 0700) == 0;
    }
    ::close(hFolder);
    return bPrivate;
}

/// Unpacks @p strFile to @p strTarget through a fresh file of its own
/// (created exclusively, never through a link) that replaces the target
/// only when complete.
tResult Unpack(const cFilename& strFile, const cFilename& strTarget)
{
    cString strTemplate = strTarget + ".XXXXXX";
    std::vector<char> aName(strTemplate.GetPtr(),
                            strTemplate.GetPtr() + strTemplate.GetLength() + 1);
    const int hFile = ::mkostemp(aName.data(), O_CLOEXEC);
    if (hFile < 0)
    {
        return ERR_OPEN_FAILED;
    }
    ::close(hFile);
    tResult nResult = cFileCompression::Decompress(strFile.GetPtr(), aName.data(), 0);
    if (nResult.IsOk() && ::rename(aName.data(), strTarget.GetPtr()) != 0)
    {
        nResult = ERR_FAILED;
    }
    if (nResult.IsFailed())
    {
        ::unlink(aName.data());
    }
    return nResult;
}

tVoid Remember(const cString& strKey, const cFilename& strUsable, tBool bUnpacked)
{
    tExtractionState& sState = State();
    std::lock_guard<std::mutex> oGuard(sState.oLock);
    sState.mapUsable[strKey] = tExtractionState::tEntry{strUsable, bUnpacked};
}

/// An unpacked copy counts only as the regular file it was made as; a link
/// put in its place is not followed.
tBool IsStillUsable(const tExtractionState::tEntry& sEntry)
{
    if (!sEntry.bUnpacked)
    {
        return cFileSystem::Exists(sEntry.strUsable);
    }
    struct stat sStatus;
    return ::lstat(sEntry.strUsable.GetPtr(), &sStatus) == 0 && S_ISREG(sStatus.st_mode);
}

} // namespace

namespace detail
{

tVoid SetDatExtractionBaseDirectory(const cFilename& strDirectory)
{
    tExtractionState& sState = State();
    std::lock_guard<std::mutex> oGuard(sState.oLock);
    sState.strBaseDirectory = strDirectory;
}

} // namespace detail

tResult cIndexedFileHelper::CreateChecksumFile(const cFilename& strFile, cString& strError)
{
    const cFilename strChecksumFile = ChecksumFileOf(strFile);
    log::add_entry(log::Info,
                   cString::Format("Calculating MD5 digest of %s", strFile.GetPtr()).GetPtr(),
                   VEXO_IFH_SOURCE);
    cString strDigest;
    if (cMD5Checksum::CalcFile(strFile, strDigest).IsFailed())
    {
        strError = cString::Format("Unable to calculate MD5 digest of %s", strFile.GetPtr());
        return ERR_UNEXPECTED;
    }
    if (cFileSystem::WriteTextFile(strChecksumFile, strDigest).IsFailed())
    {
        strError = cString::Format("Unable to store MD5 digest of %s in %s", strFile.GetPtr(),
                                   strChecksumFile.GetPtr());
        return ERR_ACCESS_DENIED;
    }
    return ERR_NOERROR;
}

tResult cIndexedFileHelper::CheckFile(const cFilename& strFile, cString& strError,
                                      const cFilename& strChecksumFile)
{
    const cFilename strSideFile =
        strChecksumFile.IsEmpty() ? ChecksumFileOf(strFile) : strChecksumFile;
    if (!cFileSystem::Exists(strSideFile))
    {
        return ERR_NOERROR;
    }
    cString strDigest;
    tResult nResult = cMD5Checksum::CalcFile(strFile, strDigest);
    if (nResult.IsFailed())
    {
        strError = cString::Format("Unable to calculate MD5 digest of %s", strFile.GetPtr());
        return nResult;
    }
    cString strStored;
    if (cFileSystem::ReadTextFile(strSideFile, strStored,
                                  cFile::OM_Read | cFile::OM_SequentialAccess)
            .IsFailed())
    {
        strError = cString::Format("Unable to read MD5 digest from %s", strSideFile.GetPtr());
        return ERR_OPEN_FAILED;
    }
    if (strStored.GetLength() < 32)
    {
        strError = cString::Format("Invalid content in MD5 digest file %s", strSideFile.GetPtr());
        return ERR_INVALID_FILE;
    }
    if (std::memcmp(strStored.GetPtr(), strDigest.GetPtr(), 32) != 0)
    {
        strError = cString::Format("The file %s seems to be corrupt", strFile.GetPtr());
        return ERR_INVALID_FILE;
    }
    return ERR_NOERROR;
}

tResult cIndexedFileHelper::IsVEXODatfile(const cFilename& strFile)
{
    cFile oFile;
    const tResult nResult = oFile.Open(strFile, cFile::OM_Read | cFile::OM_SharedRead);
    if (nResult.IsFailed())
    {
        return nResult;
    }
    IIndexedFile::tagFileHeader sHeader;
    if (oFile.ReadAll(&sHeader, sizeof(sHeader)).IsFailed())
    {
        return ERR_FAILED;
    }
    return std::memcmp(&sHeader.ui32FileId, "IFHD", 4) == 0 ? tResult(ERR_NOERROR)
                                                            : tResult(ERR_FAILED);
}

tResult cIndexedFileHelper::ExtractAndCheckDatIfNecessary(const cFilename& strFile,
                                                          cFilename& strUsable, cString& strError)
{
    // Keyed by the full path: a relative name means another file once the
    // working directory changes.
    const cString strKey = AbsoluteName(strFile);
    tExtractionState& sState = State();
    cFilename strBase;
    {
        std::lock_guard<std::mutex> oGuard(sState.oLock);
        const auto itEntry = sState.mapUsable.find(strKey);
        if (itEntry != sState.mapUsable.end() && IsStillUsable(itEntry->second))
        {
            strUsable = itEntry->second.strUsable;
            log::add_entry(log::Dump,
                           cString::Format("found extracted and/or checked '%s' in cache ('%s')",
                                           strFile.GetPtr(), strUsable.GetPtr())
                               .GetPtr(),
                           VEXO_IFH_SOURCE);
            return ERR_NOERROR;
        }
        strBase = sState.strBaseDirectory;
    }

    if (IsVEXODatfile(strFile).IsOk())
    {
        strUsable = strFile;
        const tResult nResult = CheckFile(strFile, strError, cFilename());
        if (nResult.IsOk())
        {
            Remember(strKey, strUsable, false);
        }
        return nResult;
    }

    if (!strFile.GetExtension().IsEqualNoCase("bz2"))
    {
        strError = cString::Format(
            "The given filename '%s' is not a valid VEXO DAT-File or compressed DAT-File.",
            strFile.GetPtr());
        return ERR_INVALID_FILE;
    }

    if (strBase.IsEmpty())
    {
        strBase = cFileSystem::GetTempDirectory();
    }
    const cFilename strFolder = cFilename::JoinPath(strBase, "vexo_dat_tmp");
    if (!MakePrivateFolder(strFolder))
    {
        strError = cString::Format("unable to create temp directory '%s'.", strFolder.GetPtr());
        return ERR_ACCESS_DENIED;
    }
    // The digest of the full source path keeps recordings of the same name
    // from different folders apart.
    cString strPathDigest;
    cMD5Checksum::CalcString(strKey, strPathDigest);
    const cString strName = strFile.GetNameWithoutExtension();
    // Digest, '-', name and the suffix of the unpacking file share one name
    // component; the digest alone keeps targets apart, so a long name keeps
    // only its end (with the extension).
    constexpr tSize nMaxName = NAME_MAX - 32 - 1 - 7;
    const cFilename strTarget = cFilename::JoinPath(
        strFolder, strPathDigest + "-" + (strName.GetLength() > nMaxName ? strName.Right(nMaxName) : strName));

    log::add_entry(
        log::Info,
        cString::Format("extracting '%s' to '%s'.", strFile.GetPtr(), strTarget.GetPtr()).GetPtr(),
        VEXO_IFH_SOURCE);
    tResult nResult = Unpack(strFile, strTarget);
    if (nResult.IsFailed())
    {
        strError = cString::Format("Error while extracting %s", strFile.GetPtr());
        return nResult;
    }

    strUsable = strTarget;
    const cFilename strFolderOfFile = strFile.GetPath();
    cFilename strSideFile = strFolderOfFile.IsEmpty()
                                ? cFilename(strName)
                                : cFilename::JoinPath(strFolderOfFile, strName);
    strSideFile.SetExtension(g_strChecksumExtension);
    nResult = CheckFile(strTarget, strError, strSideFile);
    if (nResult.IsOk())
    {
        Remember(strKey, strUsable, true);
    }
    return nResult;
}

} // namespace vexo_util
