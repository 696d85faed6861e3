// A network of its own for the tests that need more than 127.0.0.1: the
// test program's main enters new user, network, mount and host-name
// namespaces while it is still single-threaded, brings "lo" up, adds the
// veth pair vexo0/vexo1 (10.203.0.1/24 and 10.203.1.1/24) with the route
// 224.0.0.0/4 on vexo0 using "ip", names the host "vexo-udp-test" and gives
// it a hosts file that resolves that name to 10.203.0.1.
//
//     TEST(..., ...) { VEXO_REQUIRE_TEST_NETWORK(); ... }
//
// When a step is refused, every test that needs the network is skipped with
// that step and its reason.
#ifndef VEXOIPCUDP_TEST_SUPPORT_TEST_NETWORK_H
#define VEXOIPCUDP_TEST_SUPPORT_TEST_NETWORK_H

#include <string>

namespace vexo_udp_test
{

/// Enters the test network; the refused step and its reason, empty on success.
std::string enter_test_network();
/// Empty when the test network is there.
const std::string& test_network_refusal();
/// Empty when the host name resolves to 10.203.0.1 in the test network.
const std::string& test_host_refusal();

/// Empty when what leaves through vexo0 is taken in on vexo1.
const std::string& test_wire_refusal();

/// Adds or deletes the route 224.0.0.0/4 on vexo0; whether it worked.
bool set_multicast_route(bool bPresent);

extern const char* const s_strVethAddress0;
extern const char* const s_strVethAddress1;
extern const char* const s_strTestHostName;

} // namespace vexo_udp_test

#define VEXO_REQUIRE_TEST_NETWORK()                                                                \
    do                                                                                             \
    {                                                                                              \
        if (!::vexo_udp_test::test_network_refusal().empty())                                      \
        {                                                                                          \
            GTEST_SKIP() << ::vexo_udp_test::test_network_refusal();                               \
        }                                                                                          \
    } while (false)

#endif // VEXOIPCUDP_TEST_SUPPORT_TEST_NETWORK_H
