// Datagrams for the tests of the UDP framing: a message cut as the output
// stream cuts it, headers made by hand, and a loopback socket that catches
// what an output stream sends.
#ifndef VEXOIPCUDP_TEST_SUPPORT_DATAGRAMS_H
#define VEXOIPCUDP_TEST_SUPPORT_DATAGRAMS_H

#include "recording_registry.h"

#include <vexoipcudp/udp_datagram.h>

#include <vexo_util/sys/socket.h>

#include <cstdint>
#include <vector>

namespace vexo_udp_test
{

typedef vexo::ipc::udp::tDatagramHeader tHeader;

/// One datagram: @p sHeader, then @p vecPayload.
tBytes datagram(const tHeader& sHeader, const tBytes& vecPayload);
/// @p vecMessage cut into datagrams of @p szPayload bytes each (the last
/// shorter), all with @p nId.
std::vector<tBytes> cut(std::int64_t nId, const tBytes& vecMessage, std::size_t szPayload);
tHeader header_of(const tBytes& vecDatagram);
tBytes payload_of(const tBytes& vecDatagram);

/// A socket on 127.0.0.1 that output streams send to.
class cCatcher
{
public:
    cCatcher();
    vexo::ipc::udp::tUDPClient Address() const;
    /// The next @p nCount datagrams; fewer when the wait of 5 s per datagram ran out.
    std::vector<tBytes> Catch(std::size_t nCount);

    vexo_util::cDatagramSocket m_oSocket;
};

} // namespace vexo_udp_test

#endif // VEXOIPCUDP_TEST_SUPPORT_DATAGRAMS_H
