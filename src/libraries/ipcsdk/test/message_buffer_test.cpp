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

TEST(MessageBufferTest, ALentPieceGoesToTheClientWhereItIsBetweenTheWrittenBytes)
{
    typedef cRecordingClient::tCall tCall;
    const tCall W = cRecordingClient::CallWrite;
    const std::string strLent = "LENT";
    const std::string strSecond = "2nd";
    struct tCase
    {
        const char* strName;
        std::string strBefore;
        bool bLend;
        bool bLendAgain;
        std::string strAfter;
        std::vector<tCall> vecWrites;
        std::string strMessage;
    };
    const std::vector<tCase> vecCases = {
        {"nothing lent", "ab", false, false, "cd", {W}, "abcd"},
        {"lent between", "ab", true, false, "cd", {W, W, W}, "abLENTcd"},
        {"lent first", "", true, false, "cd", {W, W}, "LENTcd"},
        {"lent last", "ab", true, false, "", {W, W}, "abLENT"},
        {"lent alone", "", true, false, "", {W}, "LENT"},
        {"a second piece is written", "ab", true, true, "cd", {W, W, W}, "abLENT2ndcd"},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strName);
        auto pBuffer = dava::ant::make_object_ptr<cMessageBuffer>();
        auto pClient = dava::ant::make_object_ptr<cRecordingClient>();
        ASSERT_EQ(pBuffer->OpenMessage(), ERR_NOERROR);
        pBuffer->Write(sCase.strBefore.data(), sCase.strBefore.size(), nullptr);
        if (sCase.bLend)
        {
            ASSERT_EQ(pBuffer->Lend(strLent.data(), strLent.size()), ERR_NOERROR);
        }
        if (sCase.bLendAgain)
        {
            ASSERT_EQ(pBuffer->Lend(strSecond.data(), strSecond.size()), ERR_NOERROR);
        }
        pBuffer->Write(sCase.strAfter.data(), sCase.strAfter.size(), nullptr);
        ASSERT_EQ(pBuffer->CloseMessage(), ERR_NOERROR);
        ASSERT_EQ(pBuffer->SendTo(*pClient), ERR_NOERROR);
        std::vector<tCall> vecCalls = {cRecordingClient::CallOpen};
        vecCalls.insert(vecCalls.end(), sCase.vecWrites.begin(), sCase.vecWrites.end());
        vecCalls.push_back(cRecordingClient::CallClose);
        EXPECT_EQ(pClient->Calls(), vecCalls);
        EXPECT_EQ(pClient->Messages(), (std::vector<Bytes>{cBytes().Raw(sCase.strMessage)}));
    }
}

TEST(MessageBufferTest, ALentPieceNeedsAnOpenMessageAndGoesWithTheMessage)
{
    auto pBuffer = dava::ant::make_object_ptr<cMessageBuffer>();
    auto pClient = dava::ant::make_object_ptr<cRecordingClient>();
    EXPECT_EQ(pBuffer->Lend("x", 1), ERR_INVALID_STATE);
    pBuffer->OpenMessage();
    pBuffer->Write("a", 1, nullptr);
    pBuffer->Lend("LENT", 4);
    EXPECT_EQ(pBuffer->GetBytes(), (Bytes{'a'}));
    // Dropped with its message; the next one holds only its own bytes.
    pBuffer->OpenMessage();
    pBuffer->Write("b", 1, nullptr);
    pBuffer->CloseMessage();
    pBuffer->SendTo(*pClient);
    pBuffer->OpenMessage();
    pBuffer->Lend("LENT", 4);
    pBuffer->Drop();
    pBuffer->OpenMessage();
    pBuffer->Write("c", 1, nullptr);
    pBuffer->CloseMessage();
    pBuffer->SendTo(*pClient);
    EXPECT_EQ(pClient->Messages(), (std::vector<Bytes>{Bytes{'b'}, Bytes{'c'}}));
}

TEST(MessageBufferTest, AFailingClientCallEndsTheHandOverOfALentPiece)
{
    typedef cRecordingClient::tCall tCall;
    const std::vector<tCall> vecAll = {cRecordingClient::CallOpen, cRecordingClient::CallWrite,
                                       cRecordingClient::CallWrite, cRecordingClient::CallWrite,
                                       cRecordingClient::CallClose};
    for (size_t nFailAt = 1; nFailAt <= vecAll.size(); ++nFailAt)
    {
        SCOPED_TRACE(nFailAt);
        auto pBuffer = dava::ant::make_object_ptr<cMessageBuffer>();
        auto pClient = dava::ant::make_object_ptr<cRecordingClient>();
        pClient->FailAtCall(nFailAt);
        pBuffer->OpenMessage();
        pBuffer->Write("ab", 2, nullptr);
        pBuffer->Lend("LENT", 4);
        pBuffer->Write("cd", 2, nullptr);
        pBuffer->CloseMessage();
        EXPECT_EQ(pBuffer->SendTo(*pClient), ERR_IO_INCOMPLETE);
        EXPECT_EQ(pClient->Calls(), std::vector<tCall>(vecAll.begin(), vecAll.begin() + nFailAt));
        EXPECT_TRUE(pClient->Messages().empty());
    }
}

} // namespace
