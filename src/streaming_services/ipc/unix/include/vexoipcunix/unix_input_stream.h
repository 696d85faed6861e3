// The receiving side of the host-only transport: connects to the sink bound
// to "communication_end_point_name" in the abstract namespace.
//
//     auto pInput = make_object_ptr<cUnixInputStream>();
//     set_property<cString>(*pInput, "communication_end_point_name", "video");
//     pInput->Open("receiver");   // ERR_TIMEOUT after a pause while no sink listens
//
// A sink of another user than the own one or root is refused
// (ERR_ACCESS_DENIED) unless "allowed_peer_users" names it ("*": anyone).
#ifndef VEXOIPCUNIX_UNIX_INPUT_STREAM_H
#define VEXOIPCUNIX_UNIX_INPUT_STREAM_H

#include <vexoipcsockets/socket_input_stream.h>

#include <vexobase/property_variable.h>

#include <vexo_util/core/string.h>

namespace vexo
{
namespace ipc
{
namespace host_only
{

class cUnixInputStream : public sockets::cSocketInputStream
{
public:
    cUnixInputStream();

protected:
    ~cUnixInputStream() override;

    /// ERR_UNEXPECTED "Unable to create unix socket"; ERR_TIMEOUT after the
    /// pause when nobody listens; ERR_ACCESS_DENIED or ERR_INVALID_ARG when
    /// the sink's user is not allowed or the list is malformed.
    tResult Connect(tInt& nSocket) const override;

private:
    base::hollow::property_variable<vexo_util::cString> m_strEndPointName;
    base::hollow::property_variable<vexo_util::cString> m_strAllowedPeerUsers;
};

} // namespace host_only
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCUNIX_UNIX_INPUT_STREAM_H
