// The message buffer: a message reaches a client only whole, as one
// OpenMessage, Write and CloseMessage; one whose writer threw part-way
// reaches none, and the next is read as if nothing had happened; a
// failing client call ends the hand-over; the memory is kept.
#include "protocol_test_support.h"

#include "support/byte_input_stream.h"
#include "support/recording_client.h"

#include <vexoipcsdk/ipc_protocol/message_buffer.h>
#include <vexoipcsdk/ipc_protocol/message_reader.h>
#include <vexoipcsdk/ipc_protocol/message_writer.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using namespace vexoipcsdk_test;
using vexo::ipc::ant::detail::cMessageBuffer;
using vexo::ipc::ant::detail::cMessageReader;
using vexo_ipc_test::cByteInputStream;
using vexo_ipc_test::cRecordingClient;

/// Writes @p nBytes bytes of a record, then throws.
class cThrowingSerializer : public vexo_file::SampleSerializer
{
public:
    explicit cThrowingSerializer(size_t nBytes) : m_nBytes(nBytes) {}
    std::string getId() const override { return "throwing"; }
    void setStreamType(const vexo_file::StreamType&) override {}
    void serialize(const vexo_file::WriteSample&, vexo_file::OutputStream& oStream) override
    {
        const std::string strPart(m_nBytes, 'p');
        oStream.write(strPart.data(), strPart.size());
        throw std::runtime_error("serializer gave up");
    }

private:
    size_t m_nBytes;
};

TEST(MessageBufferTest, OnlyAClosedMessageIsHandedOnWhole)
{
    auto pBuffer = dava::ant::make_object_ptr<cMessageBuffer>();
    auto pClient = dava::ant::make_object_ptr<cRecordingClient>();
    EXPECT_EQ(pBuffer->Write("x", 1, nullptr), ERR_INVALID_STATE);
    EXPECT_EQ(pBuffer->CloseMessage(), ERR_INVALID_STATE);
    ASSERT_EQ(pBuffer->OpenMessage(), ERR_NOERROR);
    ASSERT_EQ(vexo::ipc::ant::detail::write_trigger_message(*pBuffer, 4), ERR_NOERROR);
    EXPECT_EQ(pBuffer->SendTo(*pClient), ERR_INVALID_STATE);
    EXPECT_TRUE(pClient->Calls().empty());

    ASSERT_EQ(pBuffer->CloseMessage(), ERR_NOERROR);
    ASSERT_EQ(pBuffer->SendTo(*pClient), ERR_NOERROR);
    EXPECT_EQ(pClient->Calls(), (std::vector<cRecordingClient::tCall>{cRecordingClient::CallOpen,
                                                                     cRecordingClient::CallWrite,
                                                                     cRecordingClient::CallClose}));
    EXPECT_EQ(pClient->Messages(), (std::vector<Bytes>{cBytes().U32(3).U32(4)}));
}

TEST(MessageBufferTest, AMessageWhoseSerializerThrewReachesNoClientAndTheNextDecodes)
{
    for (size_t nBytes : {size_t{0}, size_t{1}, size_t{5}, size_t{4096}})
    {
        SCOPED_TRACE(nBytes);
        auto pBuffer = dava::ant::make_object_ptr<cMessageBuffer>();
        auto pClient = dava::ant::make_object_ptr<cRecordingClient>();
        const auto pSample = make_sample({});
        cThrowingSerializer oSerializer(nBytes);

        ASSERT_EQ(pBuffer->OpenMessage(), ERR_NOERROR);
        const tResult nResult = vexo::ipc::ant::detail::write_sample_message(*pBuffer, 0, oSerializer, *pSample);
        EXPECT_EQ(nResult, ERR_FAILED);
        EXPECT_EQ(std::string(nResult.GetDescription()).substr(0, 18), "serializer gave up");
        EXPECT_FALSE(pBuffer->IsComplete());
        EXPECT_EQ(pBuffer->SendTo(*pClient), ERR_INVALID_STATE);

        ASSERT_EQ(pBuffer->OpenMessage(), ERR_NOERROR);
        ASSERT_EQ(vexo::ipc::ant::detail::write_welcome_message(*pBuffer, {}), ERR_NOERROR);
        ASSERT_EQ(pBuffer->CloseMessage(), ERR_NOERROR);
        ASSERT_EQ(pBuffer->SendTo(*pClient), ERR_NOERROR);

        const std::vector<Bytes> vecMessages = pClient->Messages();
        ASSERT_EQ(vecMessages.size(), 1u);
        cNotingReceiver oReceiver;
        cMessageReader oReader(oReceiver);
        auto pInput = dava::ant::make_object_ptr<cByteInputStream>(vecMessages[0]);
        EXPECT_EQ(oReader.ReadMessage(*pInput), ERR_NOERROR);
        EXPECT_EQ(oReceiver.Lines(), std::vector<std::string>{"welcome"});
    }
}

TEST(MessageBufferTest, AFailingClientCallEndsTheHandOver)
{
    const std::vector<std::vector<cRecordingClient::tCall>> vecCalls = {
        {cRecordingClient::CallOpen},
        {cRecordingClient::CallOpen, cRecordingClient::CallWrite},
        {cRecordingClient::CallOpen, cRecordingClient::CallWrite, cRecordingClient::CallClose}};
    for (size_t nFailAt = 1; nFailAt <= 3; ++nFailAt)
    {
        SCOPED_TRACE(nFailAt);
        auto pBuffer = dava::ant::make_object_ptr<cMessageBuffer>();
        auto pClient = dava::ant::make_object_ptr<cRecordingClient>();
        pClient->FailAtCall(nFailAt);
        pBuffer->OpenMessage();
        vexo::ipc::ant::detail::write_trigger_message(*pBuffer, 0);
        pBuffer->CloseMessage();
        EXPECT_EQ(pBuffer->SendTo(*pClient), ERR_IO_INCOMPLETE);
        EXPECT_EQ(pClient->Calls(), vecCalls[nFailAt - 1]);
        EXPECT_TRUE(pClient->Messages().empty());
    }
}

TEST(MessageBufferTest, TheBufferKeepsItsMemoryFromMessageToMessage)
{
    auto pBuffer = dava::ant::make_object_ptr<cMessageBuffer>();
    const std::string strBig(65536, 'b');
    pBuffer->OpenMessage();
    pBuffer->Write(strBig.data(), strBig.size(), nullptr);
    pBuffer->CloseMessage();
    const uint8_t* pFirst = pBuffer->GetBytes().data();
    pBuffer->OpenMessage();
    EXPECT_TRUE(pBuffer->GetBytes().empty());
    pBuffer->Write(strBig.data(), strBig.size(), nullptr);
    EXPECT_EQ(pBuffer->GetBytes().data(), pFirst);
}

} // namespace
