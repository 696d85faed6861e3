// The example host ends on SIGTERM while a remote call never returns: a
// call of the test object "blocking" reads a FIFO that the test holds open,
// so the server's threads cannot all end. The host still exits, with the
// code of a clean run, once its teardown deadline has passed.
#include "example_copy.h"
#include "rpc_host.h"
#include "socket_client.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace
{

using namespace rpc_test;

/// The counter session's system with the blocking object's plug-in and service.
void add_blocking_service(const example_test::cExampleCopy& oCopy)
{
    const std::string strSystem = "sessions/counter/counter.vexosystem";
    std::string strText = oCopy.Read(strSystem);
    const std::string strPlugin = "    <plugin>\n      <url>" VEXO_BLOCKING_CALL_PLUGIN
                                  "</url>\n    </plugin>\n";
    const std::string strService =
        "    <service>\n      <classid>blocking_call.service.test.vexo.cid</classid>\n"
        "      <objectid>blocking</objectid>\n      <runlevel>system</runlevel>\n"
        "    </service>\n";
    for (const char* strList : {"  </plugins>", "  </debug_plugins>"})
    {
        const std::size_t nAt = strText.find(strList);
        ASSERT_NE(nAt, std::string::npos) << strList;
        strText.insert(nAt, strPlugin);
    }
    const std::size_t nAt = strText.find("  </services>");
    ASSERT_NE(nAt, std::string::npos);
    strText.insert(nAt, strService);
    oCopy.Folder().Write(strSystem, strText);
}

/// Opens the FIFO's writing end once a reader holds it; -1 when none came
/// within two minutes.
int open_once_read(const std::string& strFifo)
{
    for (auto oEnd = std::chrono::steady_clock::now() + std::chrono::minutes(2);
         std::chrono::steady_clock::now() < oEnd;)
    {
        const int nFifo = ::open(strFifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (nFifo >= 0)
        {
            return nFifo;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

TEST(VexoHostRpcBlockedCall, TheHostEndsOnSigtermWhileACallNeverReturns)
{
    const example_test::cExampleCopy oCopy("blocked_call");
    add_blocking_service(oCopy);
    const std::string strFifo = oCopy.Path("fifo");
    ASSERT_EQ(::mkfifo(strFifo.c_str(), 0600), 0);
    ASSERT_EQ(::setenv("VEXO_TEST_BLOCKING_FIFO", strFifo.c_str(), 1), 0);

    host_test::cHost oHost(oCopy.Folder(),
                           {"--session=" + oCopy.Path("sessions/counter/counter.vexosession")});
    const uint16_t nPort = oHost.WaitForPort();
    ASSERT_NE(nPort, 0) << oHost.Output();
    ASSERT_TRUE(oHost.WaitForRunning()) << oHost.Output();

    const int nCall = connect_to(nPort);
    ASSERT_GE(nCall, 0);
    ASSERT_TRUE(send_all(nCall, post("/blocking", host_test::call("Block"))));
    // Held open: the call's read waits until the test ends.
    const int nWriter = open_once_read(strFifo);
    ASSERT_GE(nWriter, 0) << oHost.Output();

    const int nExit = oHost.Terminate();
    ::close(nWriter);
    ::close(nCall);
    EXPECT_EQ(nExit, 0) << oHost.Output();
    const std::string strOut = oHost.Output();
    EXPECT_NE(strOut.find("system shut down"), std::string::npos) << strOut;
    EXPECT_NE(strOut.find("the system's teardown did not end within 15 s of its shutdown"),
              std::string::npos)
        << strOut;
}

} // namespace
