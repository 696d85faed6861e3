// The parts of the test kit that the protocol tests do not use themselves:
// the fake transport sink hands clients to the registry it was opened with,
// and a client blocked on a latch goes on once the latch opens.
#include "support/fake_ipc_sink.h"
#include "support/recording_client.h"

#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo_ipc_test::cFakeIPCSink;
using vexo_ipc_test::cLatch;
using vexo_ipc_test::cRecordingClient;

class cCountingRegistry : public vexo::ipc::ant::IClientRegistry
{
public:
    tResult AddClient(const vexo::dava::ant::iobject_ptr<vexo::ipc::ant::IIPCOutputStream>& pClient) override
    {
        m_vecClients.push_back(pClient.Get());
        return ERR_NOERROR;
    }
    std::vector<const vexo::ipc::ant::IIPCOutputStream*> m_vecClients;
};

TEST(TestKitTest, TheFakeSinkHandsClientsToItsRegistryWhileOpen)
{
    cFakeIPCSink oSink;
    cCountingRegistry oRegistry;
    const vexo::dava::ant::object_ptr<vexo::ipc::ant::IIPCOutputStream> pClient =
        make_object_ptr<cRecordingClient>();
    EXPECT_EQ(oSink.AddClient(pClient), ERR_NOT_READY);
    ASSERT_EQ(oSink.Open(oRegistry, "graph.sink"), ERR_NOERROR);
    EXPECT_EQ(oSink.Name(), "graph.sink");
    EXPECT_EQ(oSink.AddClient(pClient), ERR_NOERROR);
    EXPECT_EQ(oRegistry.m_vecClients, (std::vector<const vexo::ipc::ant::IIPCOutputStream*>{pClient.Get()}));
    oSink.FailClose(ERR_IO_INCOMPLETE);
    EXPECT_EQ(oSink.Close(), ERR_IO_INCOMPLETE);
    EXPECT_TRUE(oSink.IsOpen());
    EXPECT_EQ(oSink.Close(), ERR_NOERROR);
    EXPECT_FALSE(oSink.IsOpen());
    EXPECT_EQ(oSink.OpenCount(), 1);
    EXPECT_EQ(oSink.CloseCount(), 2);
}

TEST(TestKitTest, AClientBlockedOnALatchGoesOnWhenItOpens)
{
    auto pClient = make_object_ptr<cRecordingClient>();
    cLatch oLatch;
    pClient->BlockAtCall(2, oLatch);
    std::thread oWriter([&] {
        pClient->OpenMessage();
        pClient->Write("ab", 2, nullptr);
        pClient->CloseMessage();
    });
    ASSERT_TRUE(pClient->WaitForCall(2));
    EXPECT_TRUE(pClient->Messages().empty());
    oLatch.Open();
    oWriter.join();
    EXPECT_EQ(pClient->Messages(), (std::vector<vexo_ipc_test::tBytes>{{'a', 'b'}}));
}

} // namespace
