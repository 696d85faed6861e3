// The sending side of the host-only transport: a stream-socket sink whose
// listening socket is bound to "communication_end_point_name" in the
// abstract namespace (nothing in the file system; the name is free again
// when the socket is closed).
//
//     cUnixSink oSink;
//     set_property<cString>(oSink, "communication_end_point_name", "video");
//     oSink.Open(oRegistry, "sender");
//
// Only receivers of the own user or root are accepted, others are closed
// with one warning each, unless "allowed_peer_users" names them ("*":
// anyone).
#ifndef VEXOIPCUNIX_UNIX_SINK_H
#define VEXOIPCUNIX_UNIX_SINK_H

#include <vexoipcunix/peer_users.h>

#include <vexoipcsockets/socket_sink.h>

#include <vexobase/property_variable.h>

#include <vexo_util/core/string.h>

namespace vexo
{
namespace ipc
{
namespace host_only
{

class cUnixSink : public sockets::cSocketSink
{
public:
    cUnixSink();
    ~cUnixSink() override;

protected:
    /// ERR_UNEXPECTED "Unable to create unix socket", ERR_RESOURCE_IN_USE
    /// when the name is bound already, ERR_INVALID_ARG for an unknown user.
    tResult CreateAndBindSocket(tInt& nSocket) override;
    tResult CheckPeer(tInt nSocket) override;

private:
    base::hollow::property_variable<vexo_util::cString> m_strEndPointName;
    base::hollow::property_variable<vexo_util::cString> m_strAllowedPeerUsers;
    cPeerUsers m_oPeerUsers;
};

} // namespace host_only
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCUNIX_UNIX_SINK_H
