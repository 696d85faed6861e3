// The receiving side of the SCTP transport: connects a one-to-one SCTP
// socket to "host" and "port".
//
//     auto pInput = make_object_ptr<cSCTPInputStream>();
//     set_property<cString>(*pInput, "host", "127.0.0.1");
//     set_property<tUInt32>(*pInput, "port", 5000);
//     pInput->Open("receiver");   // ERR_TIMEOUT after a pause while nobody listens
//
// Every failed attempt pauses a second (SetRetryPause), so that a receiver
// without a sender does not spin.
#ifndef VEXOIPCSCTP_SCTP_INPUT_STREAM_H
#define VEXOIPCSCTP_SCTP_INPUT_STREAM_H

#include <vexoipcsockets/socket_input_stream.h>

#include <vexobase/property_variable.h>

#include <vexo_util/core/string.h>

namespace vexo
{
namespace ipc
{
namespace sctp
{

class cSCTPInputStream : public sockets::cSocketInputStream
{
public:
    cSCTPInputStream();

protected:
    ~cSCTPInputStream() override;

    /// ERR_UNEXPECTED "Unable to create sctp socket", ERR_NOT_FOUND when
    /// "host" does not resolve, ERR_TIMEOUT when the connect fails.
    tResult Connect(tInt& nSocket) const override;

private:
    base::hollow::property_variable<vexo_util::cString> m_strHost;
    base::hollow::property_variable<tUInt32> m_nPort;
};

} // namespace sctp
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCSCTP_SCTP_INPUT_STREAM_H
