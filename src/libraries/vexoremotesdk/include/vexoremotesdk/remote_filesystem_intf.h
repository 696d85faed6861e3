// The remote interface of the object "filesystem": path tests, listing,
// copy, move, delete, directories, whole text files and the descriptions of
// DAT files. A client answers false, "" or ERR_FAILED "RPC call failed:
// ..." when its call fails. On the server side it only supplies the RPC
// interface id.
#ifndef VEXOREMOTESDK_REMOTE_FILESYSTEM_INTF_H
#define VEXOREMOTESDK_REMOTE_FILESYSTEM_INTF_H

#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace remote
{
namespace devil
{

class IFileSystem
{
public:
    VEXO_DAVA_IID(IFileSystem, "filesystem.devil.remote.vexo");
    static const char* RPCIID() { return "filesystem.devil.remote.vexo"; }
    static constexpr const tChar* DEFAULT_NAME = "filesystem";

    virtual tBool Exists(const tChar* strPath) = 0;
    virtual tBool IsFile(const tChar* strPath) = 0;
    virtual tBool IsDirectory(const tChar* strPath) = 0;
    virtual const tChar* List(const tChar* strSearch, tBool bFilesOnly) = 0;
    virtual tResult Copy(const tChar* strSourcePath, const tChar* strDestinationPath) = 0;
    virtual tResult Move(const tChar* strSourcePath, const tChar* strDestinationPath) = 0;
    virtual tResult Delete(const tChar* strPath) = 0;
    virtual tResult CreateDirectory(const tChar* strPath) = 0;
    virtual tResult WriteFile(const tChar* strFileName, const tChar* strContent) = 0;
    virtual const tChar* ReadFile(const tChar* strFileName) = 0;
    virtual const tChar* GetDatFileDescription(const tChar* strDatFileName) = 0;
    virtual tResult SetDatFileDescription(const tChar* strDatFileName,
                                          const tChar* strDescription) = 0;

protected:
    ~IFileSystem() = default;
};

} // namespace devil
} // namespace remote
} // namespace vexo

#endif // VEXOREMOTESDK_REMOTE_FILESYSTEM_INTF_H
