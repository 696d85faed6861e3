// Messages written through a client stream and read back by the receive
// loop on a kernel thread, over both pipes of the test kit: what arrives,
// and a refused message that becomes one "ipc_error" warning while the
// messages behind it still decode.
#include "protocol_test_support.h"

#include "support/fake_kernel.h"
#include "support/fake_runtime.h"
#include "support/log_capture.h"
#include "support/message_pipe.h"
#include "support/receive_loop.h"

#include <vexoipcsdk/ipc_protocol/message_reader.h>
#include <vexoipcsdk/ipc_protocol/message_writer.h>
#include <vexoipcsdk/vexo_file_compatibility/factories.h>
#include <vexoipcsdk/vexo_file_compatibility/stream_type_wrappers.h>

#include <vexo_file/registries.h>

#include <vexostreaming3/rezurede_streamtype.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace vexoipcsdk_test;
using namespace vexo::ipc::ant::detail;
using vexo_ipc_test::cReceiveLoop;
using vexo_ipc_test::tPipe;

struct tPipeKind
{
    const char* strName;
    std::function<tPipe()> fnMake;
};

const std::vector<tPipeKind> s_vecPipes = {{"in-process", vexo_ipc_test::make_in_process_pipe},
                                           {"socket pair", vexo_ipc_test::make_socket_pair_pipe}};

/// Writes one message to the client as one OpenMessage ... CloseMessage.
void send(vexo::ipc::ant::IIPCOutputStream& oClient,
          const std::function<tResult(vexo::dava::ant::IOutputStream&)>& fnWrite)
{
    ASSERT_EQ(oClient.OpenMessage(), ERR_NOERROR);
    ASSERT_EQ(fnWrite(oClient), ERR_NOERROR);
    ASSERT_EQ(oClient.CloseMessage(), ERR_NOERROR);
}

class ProtocolPipeTest : public ::testing::Test
{
protected:
    ProtocolPipeTest() { m_oRuntime.AddObject(m_pKernel, "kernel"); }

    vexo_streaming_test::cFakeRuntime m_oRuntime;
    dava::ant::object_ptr<vexo_systemsdk_test::cFakeKernel> m_pKernel =
        dava::ant::make_object_ptr<vexo_systemsdk_test::cFakeKernel>();
};

TEST_F(ProtocolPipeTest, MessagesArriveAndARefusalIsOneWarning)
{
    for (const tPipeKind& sKind : s_vecPipes)
    {
        SCOPED_TRACE(sKind.strName);
        vexo_streaming_test::cLogCapture oLog;
        tPipe oPipe = sKind.fnMake();
        ASSERT_TRUE(oPipe.pClient && oPipe.pInput);
        cNotingReceiver oReceiver;
        cMessageReader oReader(oReceiver);
        cReceiveLoop oLoop("receiver", oPipe.pInput, [&oReader](const vexo::dava::ant::IInputStream& oInput) {
            return oReader.ReadMessage(oInput);
        });
        ASSERT_TRUE(oLoop.Joinable());

        const dava::ant::object_ptr<const streaming::ant::IStreamType> pType =
            dava::ant::make_object_ptr<streaming::hollow::cRezuredeStreamType>("vexo/default");
        auto pSerializer = vexo::vexo_file_compatibility::get_factories<vexo_file::SampleSerializerFactories,
                                                                        vexo_file::SampleSerializerFactory>()
                               .build("sample_copy_serialization.serialization.vexo.cid");
        pSerializer->setStreamType(vexo::vexo_file_compatibility::cPropertyStreamTypeWriteWrapper(*pType));
        const auto pSample = make_sample({2000, 0, 0, Bytes{'h', 'i'}, {}});

        send(*oPipe.pClient, [&](vexo::dava::ant::IOutputStream& o) {
            return write_welcome_message(o, {{"a", "sample_copy_serialization.serialization.vexo.cid", pType}});
        });
        send(*oPipe.pClient, [](vexo::dava::ant::IOutputStream& o) { return write_trigger_message(o, 7); });
        send(*oPipe.pClient, [&](vexo::dava::ant::IOutputStream& o) {
            return write_sample_message(o, 0, *pSerializer, *pSample);
        });
        send(*oPipe.pClient, [](vexo::dava::ant::IOutputStream& o) { return write_trigger_message(o, 0); });

        ASSERT_TRUE(oLoop.WaitForMessages(3));
        ASSERT_TRUE(oLoop.WaitForFailures(1));
        EXPECT_EQ(oReceiver.Lines(), (std::vector<std::string>{"welcome", "stream 0 'a' vexo/default",
                                                               "sample 0 2000 hi", "trigger 0"}));
        std::vector<std::string> vecWarnings;
        for (const vexo_streaming_test::tCapturedEntry& sEntry : oLog.Entries())
        {
            if (sEntry.nLevel == 20 && sEntry.strMessage.find("ipc_error") != std::string::npos)
            {
                vecWarnings.push_back(sEntry.strMessage);
            }
        }
        ASSERT_EQ(vecWarnings.size(), 1u);
        EXPECT_NE(vecWarnings[0].find("Unable to read from input stream."), std::string::npos) << vecWarnings[0];
        EXPECT_NE(vecWarnings[0].find("Received message 3 for stream 7, but the last welcome message announced 1 "
                                      "streams"),
                  std::string::npos)
            << vecWarnings[0];
    }
}

} // namespace
