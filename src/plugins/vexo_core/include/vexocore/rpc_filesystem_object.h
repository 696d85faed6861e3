// The remote object "filesystem": the machine's file system for remote
// clients, with the rights of the process and on any path it is given
// (path tests, wildcard listing, copy, move, delete, directories, whole
// text files, DAT descriptions). Each method maps onto one function of the
// utility library; the functions are called through a table, so that a test
// can put a recording fake in place of the real file system:
//
//     auto pServer = make_object_ptr<cVEXORemoteFileSystemServer>(
//         remote::devil::IFileSystem::RPCIID());
//
// The object keeps no state beyond its id and its table and takes no lock:
// concurrent calls on the same paths are ordered by the file system only.
#ifndef VEXOCORE_RPC_FILESYSTEM_OBJECT_H
#define VEXOCORE_RPC_FILESYSTEM_OBJECT_H

#include <vexocore/filesystem_server_stub.h>

#include <vexoremotesdk/remote_filesystem_intf.h>
#include <vexoremotesdk/rpc_object_server.h>

#include <vexobase/string_intf.h>

#include <vexo_util/core/filename.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/string_list.h>
#include <vexo_util/core/types.h>
#include <vexo_util/file/indexed_file_helper.h>

#include <json/json.h>

#include <functional>
#include <string>

namespace vexo
{
namespace services
{
namespace ant
{

/// The file-system functions behind the remote object; the defaults are
/// those of vexo_util::cFileSystem and vexo_util::cIndexedFileHelper.
struct tFileSystemFunctions
{
    typedef vexo_util::cFilename tName;

    std::function<tBool(const tName&)> fnExists;
    std::function<tBool(const tName&)> fnIsFile;
    std::function<tBool(const tName&)> fnIsDirectory;
    std::function<tResult(const vexo_util::cString&, vexo_util::cStringList&)> fnFindFiles;
    std::function<tResult(const vexo_util::cString&, vexo_util::cStringList&)> fnFindFolders;
    /// Source, then target.
    std::function<tResult(const tName&, const tName&)> fnFolderCopy;
    std::function<tResult(const vexo_util::cString&, const vexo_util::cString&)> fnFileCopy;
    std::function<tResult(const tName&, const tName&)> fnMove;
    std::function<tResult(const tName&)> fnDelDirectory;
    std::function<tResult(const tName&)> fnDelFile;
    std::function<tResult(const tName&, tBool)> fnCreatePath;
    std::function<tResult(const tName&, const vexo_util::cString&)> fnWriteTextFile;
    std::function<tResult(const tName&, vexo_util::cString&)> fnReadTextFile;
    /// The size of a regular file (links followed), -1 for anything else.
    std::function<tInt64(const tName&)> fnRegularFileSize;
    std::function<tResult(const vexo_util::cString&, vexo_util::IIndexedFile::tagFileHeader*)>
        fnGetHeader;
    std::function<tResult(const vexo_util::cString&, const vexo_util::IIndexedFile::tagFileHeader*,
                          tUInt32)>
        fnUpdateHeader;
};

/// The table over the real file system.
tFileSystemFunctions default_file_system_functions();

class cVEXORemoteFileSystemServer
    : public remote::hollow::rpc_object_server<remote::rpc_stubs::cFileSystemServerStub,
                                               remote::devil::IFileSystem>
{
public:
    /// "ReadFile" answers "" for a file above this many bytes.
    static constexpr tInt64 s_nMaxReadFileSize = 64 * 1024 * 1024;

    /// Reports @p i_strRPCIID as its RPC interface id.
    explicit cVEXORemoteFileSystemServer(const tChar* i_strRPCIID);
    cVEXORemoteFileSystemServer(const tChar* i_strRPCIID, tFileSystemFunctions i_oFunctions);
    ~cVEXORemoteFileSystemServer() override;

    tResult GetRPCIID(base::ant::IString&& o_strIID) const override;

    bool Exists(const std::string& i_strPath) override;
    bool IsFile(const std::string& i_strPath) override;
    bool IsDirectory(const std::string& i_strPath) override;
    /// The matching files, then (unless @p i_bFilesOnly) the matching
    /// directories, each followed by a line feed.
    std::string List(bool i_bFilesOnly, const std::string& i_strSearch) override;
    /// A directory's content into the destination, else the file.
    Json::Value Copy(const std::string& i_strDestinationPath,
                     const std::string& i_strSourcePath) override;
    Json::Value Move(const std::string& i_strDestinationPath,
                     const std::string& i_strSourcePath) override;
    /// A directory with everything below it, else the file.
    Json::Value Delete(const std::string& i_strPath) override;
    /// With all missing parents; an existing directory is success.
    Json::Value CreateDirectory(const std::string& i_strPath) override;
    Json::Value WriteFile(const std::string& i_strContent,
                          const std::string& i_strFileName) override;
    /// The whole text; "" when it cannot be read, for anything but a
    /// regular file (a pipe would block the call) and above 64 MiB.
    std::string ReadFile(const std::string& i_strFileName) override;
    /// The header's description up to its NUL, at most 1912 bytes; "" on
    /// any failure.
    std::string GetDatFileDescription(const std::string& i_strDatFileName) override;
    /// Replaces only the description in the stored header, cut to 1912
    /// bytes.
    Json::Value SetDatFileDescription(const std::string& i_strDatFileName,
                                      const std::string& i_strDescription) override;

private:
    const vexo_util::cString m_strRPCIID;
    const tFileSystemFunctions m_oFunctions;
};

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOCORE_RPC_FILESYSTEM_OBJECT_H
