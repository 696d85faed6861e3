// The main of the test programs that run in a network of their own: the
// namespaces are entered before GoogleTest or anything else starts a thread.
#include "test_network.h"

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv)
{
    const std::string strRefusal = vexo_udp_test::enter_test_network();
    ::testing::InitGoogleTest(&argc, argv);
    if (!strRefusal.empty())
    {
        std::printf("The tests that need a network of their own are skipped: %s\n",
                    strRefusal.c_str());
    }
    else if (!vexo_udp_test::test_host_refusal().empty())
    {
        std::printf("The tests of the local host name are skipped: %s\n",
                    vexo_udp_test::test_host_refusal().c_str());
    }
    return RUN_ALL_TESTS();
}
