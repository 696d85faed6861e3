/*
 * Builds the zero-padded address that the sink binds and the receiver connects to.
 */
#include <vexoipcunix/unix_address.h>

#include <sys/socket.h>

#include <cstring>

namespace vexo
{
namespace ipc
{
namespace host_only
{

static_assert(sizeof(sockaddr_un) == 110, "the abstract name is 107 bytes long");

sockaddr_un make_end_point_address(const tChar* strName)
{
    sockaddr_un sAddress;
    // The copy below fills at most sun_path[1] to sun_path[106], so sun_path[107] keeps its zero.
    std::memset(&sAddress, 0, sizeof(sAddress));
    sAddress.sun_family = AF_UNIX;
    if (strName != nullptr)
    {
        // sun_path[0] stays 0: the abstract namespace.
        std::strncpy(sAddress.sun_path + 1, strName, s_szMaxEndPointName);
    }
    return sAddress;
}

} // namespace host_only
} // namespace ipc
} // namespace vexo
