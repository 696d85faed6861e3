// The address of a host-only end point: a local socket address in the
// abstract namespace, always passed with its full length of 110 bytes, so
// that the name is the 107 bytes after the leading zero: the end-point name
// (at most 106 characters, a longer one is cut) and zeros up to the end.
#ifndef VEXOIPCUNIX_UNIX_ADDRESS_H
#define VEXOIPCUNIX_UNIX_ADDRESS_H

#include <vexo_util/core/types.h>

#include <sys/un.h>

namespace vexo
{
namespace ipc
{
namespace host_only
{

/// The characters of an end-point name that count.
constexpr tSize s_szMaxEndPointName = 106;

sockaddr_un make_end_point_address(const tChar* strName);

} // namespace host_only
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCUNIX_UNIX_ADDRESS_H
