// Helpers of the UDP transports around the datagram socket.
#ifndef VEXOIPCUDP_UDP_UTILS_H
#define VEXOIPCUDP_UDP_UTILS_H

#include <vexoipcsockets/descriptor_interrupt.h>

#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>
#include <vexo_util/sys/socket.h>

#include <vector>

namespace vexo
{
namespace ipc
{
namespace udp
{

/**
 * Runs @p fnChange, which may make, replace or close the handle of
 * @p oSocket, with @p oInterrupt following the handle, so that an Interrupt
 * never meets a handle half made or closed; returns its result.
 *
 *     change_socket(m_oInterrupt, m_oSocket, [&] { return m_oSocket.Open(0, 0, 0); });
 */
template <typename F>
tResult change_socket(sockets::cDescriptorInterrupt& oInterrupt, vexo_util::cSocket& oSocket,
                      F&& fnChange)
{
    oInterrupt.Set(-1);
    const tResult nResult = fnChange();
    const tInt hSocket = oSocket.GetHandle();
    oInterrupt.Set(hSocket > 0 ? hSocket : -1);
    return nResult;
}

/// Success when the text is an address of 224.0.0.0 to 239.255.255.255;
/// ERR_INVALID_ARG "The address '%s' is not a multicast address" otherwise.
tResult check_multicast_ip(const vexo_util::cString& strAddress);

/// IP_MULTICAST_LOOP on or off; ERR_UNEXPECTED when it cannot be set.
tResult set_ip_multicast_loop(vexo_util::cDatagramSocket& oSocket, tBool bEnable);

/**
 * Raises the receive buffer below 3 MiB to 3 MiB, else 2 MiB, else 1 MiB,
 * and reads back what the system granted into @p pGranted (when given).
 * Warns "Buffersize for receive port cannot be raised to at least 1MB!"
 * when the grant stays below 1 MiB. Always success.
 */
tResult setup_receive_buffer(vexo_util::cDatagramSocket& oSocket, tInt* pGranted = nullptr);

/// ERR_INVALID_ARG "maximum_packet_size %u is outside 25..65507" when a
/// datagram of that size cannot carry a payload or cannot be sent.
tResult check_maximum_packet_size(tUInt32 nMaximumPacketSize);

/// An IPv4 network: address and mask in network byte order.
struct tSubnet
{
    tUInt32 nAddress;
    tUInt32 nMask;

    tBool Contains(tUInt32 nHost) const { return (nHost & nMask) == nAddress; }
};

/**
 * Parses a list of addresses with optional prefix lengths ("10.0.0.0/8,
 * 192.168.1.7"), separated by commas, semicolons or white space. An empty
 * text gives an empty list. ERR_INVALID_ARG "Invalid subscriber '%s'" for
 * an entry that is no address or has a prefix above 32.
 */
tResult parse_subnets(const vexo_util::cString& strList, std::vector<tSubnet>& vecSubnets);

} // namespace udp
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCUDP_UDP_UTILS_H
