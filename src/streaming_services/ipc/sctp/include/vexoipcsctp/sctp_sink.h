// The sending side of the SCTP transport: a stream-socket sink whose
// listening socket is a one-to-one SCTP socket (SOCK_STREAM, IPPROTO_SCTP)
// bound to "interface" (default "127.0.0.1"; "0.0.0.0" is every interface,
// said once in an info line) and "port".
//
//     cSCTPSink oSink;
//     set_property<tUInt32>(oSink, "port", 5000);
//     oSink.Open(oRegistry, "sender");
//
// Where the system offers no SCTP, Open fails with ERR_UNEXPECTED "Unable
// to create sctp socket".
#ifndef VEXOIPCSCTP_SCTP_SINK_H
#define VEXOIPCSCTP_SCTP_SINK_H

#include <vexoipcsockets/socket_sink.h>

#include <vexobase/property_variable.h>

#include <vexo_util/core/string.h>

namespace vexo
{
namespace ipc
{
namespace sctp
{

class cSCTPSink : public sockets::cSocketSink
{
public:
    cSCTPSink();
    ~cSCTPSink() override;

protected:
    /// ERR_UNEXPECTED "Unable to create sctp socket"; ERR_INVALID_ARG
    /// "Invalid interface address '%s'" or for a port above 65535;
    /// ERR_RESOURCE_IN_USE when the bind fails.
    tResult CreateAndBindSocket(tInt& nSocket) override;

private:
    base::hollow::property_variable<vexo_util::cString> m_strInterface;
    base::hollow::property_variable<tUInt32> m_nPort;
};

} // namespace sctp
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCSCTP_SCTP_SINK_H
