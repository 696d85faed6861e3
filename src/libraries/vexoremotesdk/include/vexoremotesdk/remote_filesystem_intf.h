// The remote interface of the object "filesystem". On the server side it
// only supplies the RPC interface id.
#ifndef VEXOREMOTESDK_REMOTE_FILESYSTEM_INTF_H
#define VEXOREMOTESDK_REMOTE_FILESYSTEM_INTF_H

#include <vexo_dava/vexo_iid.h>

namespace vexo
{
namespace remote
{
namespace devil
{

/// Path tests, listing, copy, move, delete, directories, whole text files
/// and the descriptions of DAT files.
class IFileSystem
{
public:
    VEXO_DAVA_IID(IFileSystem, "filesystem.devil.remote.vexo");
    static const char* RPCIID() { return "filesystem.devil.remote.vexo"; }

protected:
    ~IFileSystem() = default;
};

} // namespace devil
} // namespace remote
} // namespace vexo

#endif // VEXOREMOTESDK_REMOTE_FILESYSTEM_INTF_H
