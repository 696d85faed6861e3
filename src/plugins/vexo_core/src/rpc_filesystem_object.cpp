#include <vexocore/rpc_filesystem_object.h>

#include <vexo_util/core/filesystem.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace vexo
{
namespace services
{
namespace ant
{

namespace
{

/// UpdateHeader's flag that writes the description only.
constexpr tUInt32 g_nUpdateDescription = 1;

/// Texts end at their first NUL on the way into the file system.
vexo_util::cString c_text(const std::string& i_strText)
{
    return vexo_util::cString(i_strText.c_str());
}

vexo_util::cFilename c_name(const std::string& i_strText)
{
    return vexo_util::cFilename(i_strText.c_str());
}

tInt64 regular_file_size(const vexo_util::cFilename& i_strName)
{
    struct stat sStatus;
    if (::stat(i_strName.GetPtr(), &sStatus) != 0 || !S_ISREG(sStatus.st_mode))
    {
        return -1;
    }
    return static_cast<tInt64>(sStatus.st_size);
}

} // namespace

tFileSystemFunctions default_file_system_functions()
{
    using vexo_util::cFileSystem;
    using vexo_util::cIndexedFileHelper;
    tFileSystemFunctions oFunctions;
    oFunctions.fnExists = &cFileSystem::Exists;
    oFunctions.fnIsFile = &cFileSystem::IsFile;
    oFunctions.fnIsDirectory = &cFileSystem::IsDirectory;
    oFunctions.fnFindFiles = &cFileSystem::FindFiles;
    oFunctions.fnFindFolders = &cFileSystem::FindFolders;
    oFunctions.fnFolderCopy = &cFileSystem::FolderCopy;
    oFunctions.fnFileCopy = &cFileSystem::FileCopy;
    oFunctions.fnMove = &cFileSystem::Move;
    oFunctions.fnDelDirectory = &cFileSystem::DelDirectory;
    oFunctions.fnDelFile = &cFileSystem::DelFile;
    oFunctions.fnCreatePath = &cFileSystem::CreatePath;
    // A pipe or device is neither opened nor written to: it could wait for
    // ever or act.
    oFunctions.fnWriteTextFile =
        [](const vexo_util::cFilename& i_strName, const vexo_util::cString& i_strText)
    {
        return cFileSystem::WriteTextFile(
            i_strName, i_strText, vexo_util::cFile::OM_Write | vexo_util::cFile::OM_RegularFileOnly);
    };
    oFunctions.fnReadTextFile =
        [](const vexo_util::cFilename& i_strName, vexo_util::cString& o_strText)
    {
        return cFileSystem::ReadTextFile(i_strName, o_strText,
                                         vexo_util::cFile::OM_Read |
                                             vexo_util::cFile::OM_SequentialAccess |
                                             vexo_util::cFile::OM_RegularFileOnly);
    };
    oFunctions.fnRegularFileSize = &regular_file_size;
    oFunctions.fnGetHeader = &cIndexedFileHelper::GetHeader;
    oFunctions.fnUpdateHeader = &cIndexedFileHelper::UpdateHeader;
    return oFunctions;
}

cVEXORemoteFileSystemServer::cVEXORemoteFileSystemServer(const tChar* i_strRPCIID)
    : cVEXORemoteFileSystemServer(i_strRPCIID, default_file_system_functions())
{
}

cVEXORemoteFileSystemServer::cVEXORemoteFileSystemServer(const tChar* i_strRPCIID,
                                                         tFileSystemFunctions i_oFunctions)
    : m_strRPCIID(i_strRPCIID != nullptr ? i_strRPCIID : ""), m_oFunctions(std::move(i_oFunctions))
{
}

cVEXORemoteFileSystemServer::~cVEXORemoteFileSystemServer() = default;

tResult cVEXORemoteFileSystemServer::GetRPCIID(base::ant::IString&& o_strIID) const
{
    return o_strIID.Set(m_strRPCIID.GetPtr());
}

bool cVEXORemoteFileSystemServer::Exists(const std::string& i_strPath)
{
    return m_oFunctions.fnExists(c_name(i_strPath));
}

bool cVEXORemoteFileSystemServer::IsFile(const std::string& i_strPath)
{
    return m_oFunctions.fnIsFile(c_name(i_strPath));
}

bool cVEXORemoteFileSystemServer::IsDirectory(const std::string& i_strPath)
{
    return m_oFunctions.fnIsDirectory(c_name(i_strPath));
}

std::string cVEXORemoteFileSystemServer::List(bool i_bFilesOnly, const std::string& i_strSearch)
{
    const vexo_util::cString strPattern = c_text(i_strSearch);
    vexo_util::cStringList lstEntries;
    // Nothing found is the empty list, not a failure.
    m_oFunctions.fnFindFiles(strPattern, lstEntries);
    if (!i_bFilesOnly)
    {
        m_oFunctions.fnFindFolders(strPattern, lstEntries);
    }
    std::string strList;
    for (const vexo_util::cString& strEntry : lstEntries)
    {
        strList += strEntry.GetPtr();
        strList += '\n';
    }
    return strList;
}

Json::Value cVEXORemoteFileSystemServer::Copy(const std::string& i_strDestinationPath,
                                              const std::string& i_strSourcePath)
{
    const vexo_util::cFilename strSource = c_name(i_strSourcePath);
    if (m_oFunctions.fnIsDirectory(strSource))
    {
        return ToJson(m_oFunctions.fnFolderCopy(strSource, c_name(i_strDestinationPath)));
    }
    return ToJson(m_oFunctions.fnFileCopy(c_text(i_strSourcePath), c_text(i_strDestinationPath)));
}

Json::Value cVEXORemoteFileSystemServer::Move(const std::string& i_strDestinationPath,
                                              const std::string& i_strSourcePath)
{
    return ToJson(m_oFunctions.fnMove(c_name(i_strSourcePath), c_name(i_strDestinationPath)));
}

Json::Value cVEXORemoteFileSystemServer::Delete(const std::string& i_strPath)
{
    const vexo_util::cFilename strPath = c_name(i_strPath);
    if (m_oFunctions.fnIsDirectory(strPath))
    {
        return ToJson(m_oFunctions.fnDelDirectory(strPath));
    }
    return ToJson(m_oFunctions.fnDelFile(strPath));
}

Json::Value cVEXORemoteFileSystemServer::CreateDirectory(const std::string& i_strPath)
{
    return ToJson(m_oFunctions.fnCreatePath(c_name(i_strPath), true));
}

Json::Value cVEXORemoteFileSystemServer::WriteFile(const std::string& i_strContent,
                                                   const std::string& i_strFileName)
{
    return ToJson(m_oFunctions.fnWriteTextFile(c_name(i_strFileName), c_text(i_strContent)));
}

std::string cVEXORemoteFileSystemServer::ReadFile(const std::string& i_strFileName)
{
    const vexo_util::cFilename strName = c_name(i_strFileName);
    // A pipe or device would block the call or never end; a huge file
    // would be held twice in memory per call.
    const tInt64 nSize = m_oFunctions.fnRegularFileSize(strName);
    if (nSize < 0 || nSize > s_nMaxReadFileSize)
    {
        return std::string();
    }
    vexo_util::cString strText;
    if (m_oFunctions.fnReadTextFile(strName, strText).IsFailed() ||
        static_cast<tInt64>(strText.GetLength()) > s_nMaxReadFileSize)
    {
        return std::string();
    }
    return std::string(strText.GetPtr(), strText.GetLength());
}

std::string cVEXORemoteFileSystemServer::GetDatFileDescription(const std::string& i_strDatFileName)
{
    vexo_util::IIndexedFile::tagFileHeader sHeader;
    std::memset(&sHeader, 0, sizeof(sHeader));
    if (m_oFunctions.fnGetHeader(c_text(i_strDatFileName), &sHeader).IsFailed())
    {
        return std::string();
    }
    const tChar* const strField = sHeader.strDescription;
    const void* const pvEnd = std::memchr(strField, '\0', sizeof(sHeader.strDescription));
    const tSize nLength = pvEnd != nullptr ? static_cast<const tChar*>(pvEnd) - strField
                                           : sizeof(sHeader.strDescription);
    return std::string(strField, nLength);
}

Json::Value cVEXORemoteFileSystemServer::SetDatFileDescription(const std::string& i_strDatFileName,
                                                               const std::string& i_strDescription)
{
    const vexo_util::cString strFile = c_text(i_strDatFileName);
    vexo_util::IIndexedFile::tagFileHeader sHeader;
    std::memset(&sHeader, 0, sizeof(sHeader));
    const tResult oRead = m_oFunctions.fnGetHeader(strFile, &sHeader);
    if (oRead.IsFailed())
    {
        return ToJson(oRead);
    }
    // With its NUL when it fits; a longer text fills the field without one.
    const tSize nField = sizeof(sHeader.strDescription);
    const tSize nLength = std::min<tSize>(std::strlen(i_strDescription.c_str()), nField);
    std::memcpy(sHeader.strDescription, i_strDescription.c_str(), nLength);
    if (nLength < nField)
    {
        sHeader.strDescription[nLength] = '\0';
    }
    return ToJson(m_oFunctions.fnUpdateHeader(strFile, &sHeader, g_nUpdateDescription));
}

} // namespace ant
} // namespace services
} // namespace vexo
