// The datagram framing: how the output stream cuts messages and numbers
// them, the forwarding stream, and the collector with well-formed, reordered,
// repeated, lost and hostile datagrams.
#include "support/datagrams.h"
#include "support/recording_registry.h"

#include <vexoipcudp/udp_collector.h>
#include <vexoipcudp/udp_output_stream.h>
#include <vexoipcudp/udp_utils.h>

#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/std/log.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace udp_framing_test
{
namespace
{

using namespace vexo_udp_test;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::ipc::udp::cForwardingOutputStream;
using vexo::ipc::udp::cUDPCollector;
using vexo::ipc::udp::cUDPOutputStream;

tInt32 code(const tResult& nResult)
{
    return nResult.GetErrorCode().value;
}

/// Catches the warnings of the code under test while it lives.
class cWarnings
{
public:
    cWarnings()
    {
        vexo_util::log::set_logger(
            [this](const vexo_util::log::tLogEntry& sEntry)
            {
                std::lock_guard<std::mutex> oLock(m_oMutex);
                m_vecLines.emplace_back(sEntry.strMessage != nullptr ? sEntry.strMessage : "");
            });
    }
    ~cWarnings() { vexo_util::log::set_logger(vexo_util::log::default_logger); }
    std::vector<std::string> Lines() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecLines;
    }

private:
    mutable std::mutex m_oMutex;
    std::vector<std::string> m_vecLines;
};

struct OutputStreamTest : ::testing::Test
{
    cCatcher oCatcher;
    vexo_util::cDatagramSocket oSocket;

    OutputStreamTest() { oSocket.Open(0, 0, vexo_util::cSocket::AddressToUInt32("127.0.0.1")); }

    object_ptr<cUDPOutputStream> Stream(tUInt32 nPacketSize = 1400)
    {
        return make_object_ptr<cUDPOutputStream>(oCatcher.Address(), oSocket, nPacketSize);
    }
};

TEST_F(OutputStreamTest, CutsMessagesIntoFullDatagramsButTheLast)
{
    struct tCase
    {
        std::size_t szMessage;
        tUInt32 nPacketSize;
        std::vector<std::uint32_t> vecPayloads;
    };
    const std::vector<tCase> vecCases = {
        {1376, 1400, {1376}},
        {1377, 1400, {1376, 1}},
        {1, 25, {1}},
        {3, 25, {1, 1, 1}},
        {2 * 65483 + 5, 65507, {65483, 65483, 5}},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(std::to_string(sCase.szMessage) + " bytes at " +
                     std::to_string(sCase.nPacketSize));
        auto pStream = Stream(sCase.nPacketSize);
        const tBytes vecMessage = payload(sCase.szMessage, 3);
        ASSERT_TRUE(cRecordingRegistry::WriteTo(*pStream, vecMessage).IsOk());
        const std::vector<tBytes> vecCaught = oCatcher.Catch(sCase.vecPayloads.size());
        ASSERT_EQ(vecCaught.size(), sCase.vecPayloads.size());
        tBytes vecJoined;
        for (std::size_t nIndex = 0; nIndex < vecCaught.size(); ++nIndex)
        {
            const tHeader sHeader = header_of(vecCaught[nIndex]);
            EXPECT_EQ(sHeader.nMessageId, pStream->GetMessageId());
            EXPECT_EQ(sHeader.nPayloadLength, sCase.vecPayloads[nIndex]);
            EXPECT_EQ(sHeader.nMessageLength, sCase.szMessage);
            EXPECT_EQ(sHeader.nIndex, nIndex);
            EXPECT_EQ(sHeader.nCount, vecCaught.size());
            EXPECT_EQ(sHeader.nReserved, 0U);
            EXPECT_EQ(vecCaught[nIndex].size(), 24 + sHeader.nPayloadLength);
            const tBytes vecPart = payload_of(vecCaught[nIndex]);
            vecJoined.insert(vecJoined.end(), vecPart.begin(), vecPart.end());
        }
        EXPECT_EQ(vecJoined, vecMessage);
    }
}

TEST_F(OutputStreamTest, PiecewiseWritesAreCutAtTheSamePlaces)
{
    const tBytes vecMessage = payload(5000, 9);
    auto pWhole = Stream(1000);
    ASSERT_TRUE(pWhole->OpenMessage().IsOk());
    ASSERT_TRUE(pWhole->Write(vecMessage.data(), vecMessage.size(), nullptr).IsOk());
    ASSERT_TRUE(pWhole->CloseMessage().IsOk());
    const std::vector<tBytes> vecWhole = oCatcher.Catch(6);

    auto pPieces = Stream(1000);
    ASSERT_TRUE(pPieces->OpenMessage().IsOk());
    for (std::size_t szDone = 0, szStep = 1; szDone < vecMessage.size(); szStep = szStep * 3 + 1)
    {
        const std::size_t szTake = std::min(szStep, vecMessage.size() - szDone);
        tSize szWritten = 0;
        ASSERT_TRUE(pPieces->Write(vecMessage.data() + szDone, szTake, &szWritten).IsOk());
        EXPECT_EQ(szWritten, szTake);
        szDone += szTake;
    }
    ASSERT_TRUE(pPieces->CloseMessage().IsOk());
    const std::vector<tBytes> vecPieces = oCatcher.Catch(6);
    ASSERT_EQ(vecWhole.size(), 6U);
    ASSERT_EQ(vecPieces.size(), 6U);
    for (std::size_t nIndex = 0; nIndex < 6; ++nIndex)
    {
        EXPECT_EQ(payload_of(vecWhole[nIndex]), payload_of(vecPieces[nIndex]));
    }
}

TEST_F(OutputStreamTest, AnEmptyMessageSendsNothing)
{
    auto pStream = Stream();
    ASSERT_TRUE(pStream->OpenMessage().IsOk());
    ASSERT_TRUE(pStream->CloseMessage().IsOk());
    EXPECT_EQ(pStream->GetDatagramCount(), 0U);
    // The next datagram the catcher gets is a later message's.
    ASSERT_TRUE(cRecordingRegistry::WriteTo(*pStream, {1, 2}).IsOk());
    const std::vector<tBytes> vecCaught = oCatcher.Catch(1);
    ASSERT_EQ(vecCaught.size(), 1U);
    EXPECT_EQ(payload_of(vecCaught[0]), (tBytes{1, 2}));
}

TEST_F(OutputStreamTest, MessageIdsNeverRepeat)
{
    auto pStream = Stream();
    std::int64_t nLast = 0;
    for (int nMessage = 0; nMessage < 1000; ++nMessage)
    {
        ASSERT_TRUE(pStream->OpenMessage().IsOk());
        EXPECT_GT(pStream->GetMessageId(), nLast);
        nLast = pStream->GetMessageId();
    }
}

TEST_F(OutputStreamTest, AClosedStreamRefusesWritesButOpensMessages)
{
    auto pStream = Stream();
    pStream->Close();
    EXPECT_TRUE(pStream->IsClosed());
    EXPECT_TRUE(pStream->OpenMessage().IsOk());
    EXPECT_EQ(code(pStream->Write("x", 1, nullptr)), code(ERR_END_OF_FILE));
}

TEST_F(OutputStreamTest, AMessageBeyondTheDatagramCountIsRefused)
{
    auto pStream = Stream(25);
    const tBytes vecMessage(65536, 1);
    ASSERT_TRUE(pStream->OpenMessage().IsOk());
    ASSERT_TRUE(pStream->Write(vecMessage.data(), vecMessage.size(), nullptr).IsOk());
    EXPECT_EQ(pStream->GetDatagramCount(), 65535U);
    const tResult nClosed = pStream->CloseMessage();
    EXPECT_EQ(code(nClosed), code(ERR_OUT_OF_RANGE));
    EXPECT_NE(std::string(nClosed.GetDescription()).find("65535 datagrams"), std::string::npos);
    // The next message goes out as usual.
    ASSERT_TRUE(cRecordingRegistry::WriteTo(*pStream, {5}).IsOk());
    const std::vector<tBytes> vecCaught = oCatcher.Catch(1);
    ASSERT_EQ(vecCaught.size(), 1U);
    EXPECT_EQ(payload_of(vecCaught[0]), tBytes{5});
}

TEST_F(OutputStreamTest, AFailedSendMarksTheStreamAndEndsTheMessage)
{
    vexo_util::cDatagramSocket oClosed;
    oClosed.Close();
    auto pStream = make_object_ptr<cUDPOutputStream>(oCatcher.Address(), oClosed, 1400);
    EXPECT_FALSE(pStream->HasFailed());
    EXPECT_TRUE(cRecordingRegistry::WriteTo(*pStream, payload(3000)).IsFailed());
    EXPECT_TRUE(pStream->HasFailed());
}

TEST(MaximumPacketSizeTest, OnlySizesThatCarryAPayloadAndCanBeSentPass)
{
    struct tCase
    {
        tUInt32 nSize;
        bool bOk;
    };
    for (const tCase& sCase :
         {tCase{0, false}, tCase{24, false}, tCase{25, true}, tCase{1400, true}, tCase{65507, true},
          tCase{65508, false}, tCase{0xFFFFFFFFU, false}})
    {
        const tResult nResult = vexo::ipc::udp::check_maximum_packet_size(sCase.nSize);
        EXPECT_EQ(nResult.IsOk(), sCase.bOk) << sCase.nSize;
        if (!sCase.bOk)
        {
            EXPECT_EQ(code(nResult), code(ERR_INVALID_ARG));
            EXPECT_EQ(std::string(nResult.GetDescription()), "maximum_packet_size " +
                                                                 std::to_string(sCase.nSize) +
                                                                 " is outside 25..65507");
        }
    }
}

TEST(ForwardingStreamTest, ForwardsUntilClosedAndLeavesTheTargetAlone)
{
    vexo_util::cDatagramSocket oSocket;
    cCatcher oCatcher;
    ASSERT_TRUE(oSocket.Open(0, 0, vexo_util::cSocket::AddressToUInt32("127.0.0.1")).IsOk());
    auto pGroup = make_object_ptr<cUDPOutputStream>(oCatcher.Address(), oSocket, 1400);
    auto pForward = make_object_ptr<cForwardingOutputStream>(
        object_ptr<vexo::ipc::ant::IIPCOutputStream>(pGroup));
    ASSERT_TRUE(cRecordingRegistry::WriteTo(*pForward, {1, 2, 3}).IsOk());
    ASSERT_EQ(oCatcher.Catch(1).size(), 1U);
    pForward->Close();
    EXPECT_EQ(code(pForward->OpenMessage()), code(ERR_END_OF_FILE));
    EXPECT_EQ(code(pForward->Write("x", 1, nullptr)), code(ERR_END_OF_FILE));
    EXPECT_TRUE(pForward->CloseMessage().IsOk());
    EXPECT_FALSE(pGroup->IsClosed());
    ASSERT_TRUE(cRecordingRegistry::WriteTo(*pGroup, {4}).IsOk());
    ASSERT_EQ(oCatcher.Catch(1).size(), 1U);
}

TEST(ForwardingStreamTest, ASingleMessageStreamLetsNothingButItsFirstMessageThrough)
{
    vexo_util::cDatagramSocket oSocket;
    cCatcher oCatcher;
    ASSERT_TRUE(oSocket.Open(0, 0, vexo_util::cSocket::AddressToUInt32("127.0.0.1")).IsOk());
    auto pGroup = make_object_ptr<cUDPOutputStream>(oCatcher.Address(), oSocket, 1400);
    cRecordingRegistry oRegistry;
    oRegistry.AddClient(object_ptr<vexo::ipc::ant::IIPCOutputStream>(pGroup));
    auto pWelcome = make_object_ptr<cForwardingOutputStream>(
        object_ptr<vexo::ipc::ant::IIPCOutputStream>(pGroup), true);
    oRegistry.AddClient(object_ptr<vexo::ipc::ant::IIPCOutputStream>(pWelcome));
    // A message of the transmit thread before the sink closes the stream:
    // the group gets it once.
    EXPECT_EQ(oRegistry.Broadcast(message(1, payload(10))), 1U);
    const std::vector<tBytes> vecCaught = oCatcher.Catch(3);
    ASSERT_EQ(vecCaught.size(), 3U);
    EXPECT_EQ(payload_of(vecCaught[0]), welcome_message());
    EXPECT_EQ(payload_of(vecCaught[1]), welcome_message());
    EXPECT_EQ(payload_of(vecCaught[2]), message(1, payload(10)));
    ASSERT_TRUE(cRecordingRegistry::WriteTo(*pGroup, {7}).IsOk());
    const std::vector<tBytes> vecNext = oCatcher.Catch(1);
    ASSERT_EQ(vecNext.size(), 1U);
    EXPECT_EQ(payload_of(vecNext[0]), tBytes{7});
}

/// Pushes every datagram; how many completed a message.
std::size_t push_all(cUDPCollector& oCollector, const std::vector<tBytes>& vecDatagrams)
{
    std::size_t nComplete = 0;
    for (const tBytes& vecDatagram : vecDatagrams)
    {
        nComplete += oCollector.Push(vecDatagram.data(), vecDatagram.size()) ? 1 : 0;
    }
    return nComplete;
}

tBytes take(cUDPCollector& oCollector)
{
    std::deque<tUInt8> dequeMessage;
    EXPECT_TRUE(oCollector.AppendTo(dequeMessage).IsOk());
    return tBytes(dequeMessage.begin(), dequeMessage.end());
}

TEST(CollectorTest, PutsMessagesBackTogetherInAnyOrder)
{
    struct tCase
    {
        const char* strName;
        std::size_t szMessage;
        std::size_t szPayload;
        bool bReverse;
    };
    for (const tCase& sCase :
         {tCase{"one datagram", 1376, 1376, false}, tCase{"two", 1377, 1376, false},
          tCase{"300 datagrams", 300 * 36, 36, false},
          tCase{"reversed", 10 * 1376 + 7, 1376, true}})
    {
        SCOPED_TRACE(sCase.strName);
        cUDPCollector oCollector;
        const tBytes vecMessage = payload(sCase.szMessage, 1);
        std::vector<tBytes> vecDatagrams = cut(42, vecMessage, sCase.szPayload);
        if (sCase.bReverse)
        {
            std::reverse(vecDatagrams.begin(), vecDatagrams.end());
        }
        for (std::size_t nIndex = 0; nIndex + 1 < vecDatagrams.size(); ++nIndex)
        {
            EXPECT_FALSE(oCollector.Push(vecDatagrams[nIndex].data(), vecDatagrams[nIndex].size()));
        }
        EXPECT_TRUE(oCollector.Push(vecDatagrams.back().data(), vecDatagrams.back().size()));
        EXPECT_EQ(take(oCollector), vecMessage);
        EXPECT_EQ(oCollector.GetStatistics().nMessagesDelivered, 1U);
        EXPECT_EQ(oCollector.GetStatistics().nDatagramsTaken, vecDatagrams.size());
    }
}

TEST(CollectorTest, ARepeatedDatagramNeitherCompletesNorChangesTheMessage)
{
    cUDPCollector oCollector;
    const tBytes vecMessage = payload(3000, 5);
    std::vector<tBytes> vecDatagrams = cut(7, vecMessage, 1376);
    EXPECT_FALSE(oCollector.Push(vecDatagrams[0].data(), vecDatagrams[0].size()));
    EXPECT_FALSE(oCollector.Push(vecDatagrams[0].data(), vecDatagrams[0].size()));
    // A repeat with other bytes of the same shape changes nothing either.
    tBytes vecForged = vecDatagrams[1];
    vecForged.back() ^= 0xFF;
    EXPECT_FALSE(oCollector.Push(vecDatagrams[1].data(), vecDatagrams[1].size()));
    EXPECT_FALSE(oCollector.Push(vecForged.data(), vecForged.size()));
    EXPECT_TRUE(oCollector.Push(vecDatagrams[2].data(), vecDatagrams[2].size()));
    EXPECT_EQ(take(oCollector), vecMessage);
    EXPECT_EQ(oCollector.GetStatistics().nDatagramsRefused, 2U);
    // Late repeats of a delivered message are refused, not delivered twice.
    EXPECT_FALSE(oCollector.Push(vecDatagrams[2].data(), vecDatagrams[2].size()));
    EXPECT_EQ(oCollector.GetStatistics().nMessagesDelivered, 1U);
}

TEST(CollectorTest, AMessageWithALostDatagramIsDroppedWithAWarning)
{
    cWarnings oWarnings;
    cUDPCollector oCollector;
    const std::vector<tBytes> vecFirst = cut(1, payload(3 * 100, 0), 100);
    const std::vector<tBytes> vecSecond = cut(2, payload(50, 9), 100);
    EXPECT_EQ(push_all(oCollector, {vecFirst[0], vecFirst[2]}), 0U);
    EXPECT_EQ(push_all(oCollector, vecSecond), 1U);
    EXPECT_EQ(take(oCollector), payload(50, 9));
    const std::vector<std::string> vecLines = oWarnings.Lines();
    ASSERT_EQ(vecLines.size(), 1U);
    EXPECT_EQ(vecLines[0], "dropped 200 bytes of data");
    EXPECT_EQ(oCollector.GetStatistics().nMessagesDropped, 1U);
    EXPECT_EQ(oCollector.GetStatistics().nBytesDropped, 200U);
    // A late datagram of the first message starts it again and drops nothing
    // delivered.
    EXPECT_FALSE(oCollector.Push(vecFirst[1].data(), vecFirst[1].size()));
    std::deque<tUInt8> dequeNone;
    EXPECT_EQ(code(oCollector.AppendTo(dequeNone)), code(ERR_END_OF_FILE));
}

// A flood of broken messages (each the first datagram of a message of two)
// wrote one warning each; within the period only the first is written and
// the next one after it carries the count.
TEST(CollectorTest, DropWarningsGoThroughTheThrottle)
{
    cWarnings oWarnings;
    cUDPCollector oCollector;
    std::chrono::nanoseconds tmNow{0};
    oCollector.ConfigureDropWarnings(std::chrono::seconds(5), [&tmNow] { return tmNow; });
    constexpr std::size_t s_nBroken = 1000;
    for (std::size_t nMessage = 0; nMessage < s_nBroken; ++nMessage)
    {
        const tBytes vecFirst = cut(static_cast<std::int64_t>(nMessage), payload(20, 1), 10)[0];
        EXPECT_FALSE(oCollector.Push(vecFirst.data(), vecFirst.size()));
    }
    // The last one is dropped by the next message, once the period is over.
    tmNow = std::chrono::seconds(5);
    const tBytes vecNext = cut(static_cast<std::int64_t>(s_nBroken), payload(20, 1), 10)[0];
    EXPECT_FALSE(oCollector.Push(vecNext.data(), vecNext.size()));
    const std::vector<std::string> vecLines = oWarnings.Lines();
    ASSERT_EQ(vecLines.size(), 2U);
    EXPECT_EQ(vecLines[0], "dropped 10 bytes of data");
    // Of the drops between the two reports, all but the reported one.
    EXPECT_EQ(vecLines[1], "dropped 10 bytes of data (" + std::to_string(s_nBroken - 2) +
                               " more messages dropped since the last report)");
    EXPECT_EQ(oCollector.GetStatistics().nMessagesDropped, s_nBroken);
    EXPECT_EQ(oCollector.GetStatistics().nBytesDropped, 10U * s_nBroken);
}

TEST(CollectorTest, HostileDatagramsAreRefusedAndCounted)
{
    const tBytes vecPayload = payload(100, 2);
    const tHeader sGood{9, 100, 300, 0, 3, 0};
    struct tCase
    {
        const char* strName;
        tBytes vecDatagram;
    };
    auto with = [&](auto fnChange)
    {
        tHeader sHeader = sGood;
        fnChange(sHeader);
        return datagram(sHeader, vecPayload);
    };
    const std::vector<tCase> vecCases = {
        {"shorter than a header", tBytes(23, 0)},
        {"empty", tBytes()},
        {"payload beyond the bytes", with([](tHeader& s) { s.nPayloadLength = 101; })},
        {"count 0", with([](tHeader& s) { s.nCount = 0; })},
        {"index at the count", with([](tHeader& s) { s.nIndex = 3; })},
        {"message over 256 MiB", with([](tHeader& s) { s.nMessageLength = (256U << 20) + 1; })},
        {"message of no bytes", with([](tHeader& s) { s.nMessageLength = 0; })},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strName);
        cUDPCollector oCollector;
        EXPECT_FALSE(oCollector.Push(sCase.vecDatagram.data(), sCase.vecDatagram.size()));
        EXPECT_EQ(oCollector.GetStatistics().nDatagramsRefused, 1U);
        EXPECT_EQ(oCollector.GetStatistics().nDatagramsTaken, 0U);
        // The well-formed message goes through afterwards.
        EXPECT_EQ(push_all(oCollector, cut(10, payload(300, 1), 100)), 1U);
        EXPECT_EQ(take(oCollector), payload(300, 1));
    }
}

TEST(CollectorTest, DatagramsThatContradictTheirMessageAreRefused)
{
    const tBytes vecPayload = payload(100, 2);
    struct tCase
    {
        const char* strName;
        tHeader sSecond;
    };
    for (const tCase& sCase : {tCase{"other count", tHeader{9, 100, 300, 1, 4, 0}},
                               tCase{"other message length", tHeader{9, 100, 400, 1, 3, 0}},
                               tCase{"beyond the message length", tHeader{9, 250, 300, 1, 3, 0}}})
    {
        SCOPED_TRACE(sCase.strName);
        cUDPCollector oCollector;
        const tBytes vecFirst = datagram(tHeader{9, 100, 300, 0, 3, 0}, vecPayload);
        const tBytes vecSecond = datagram(sCase.sSecond, payload(sCase.sSecond.nPayloadLength, 0));
        EXPECT_FALSE(oCollector.Push(vecFirst.data(), vecFirst.size()));
        EXPECT_FALSE(oCollector.Push(vecSecond.data(), vecSecond.size()));
        EXPECT_EQ(oCollector.GetStatistics().nDatagramsRefused, 1U);
    }
}

TEST(CollectorTest, IndicesThatDoNotAddUpToTheLengthAreNeverDelivered)
{
    cUDPCollector oCollector;
    // Every index once, but 150 bytes of a message said to hold 300.
    const tBytes vecFirst = datagram(tHeader{5, 100, 300, 0, 2, 0}, payload(100));
    const tBytes vecSecond = datagram(tHeader{5, 50, 300, 1, 2, 0}, payload(50));
    EXPECT_FALSE(oCollector.Push(vecFirst.data(), vecFirst.size()));
    EXPECT_FALSE(oCollector.Push(vecSecond.data(), vecSecond.size()));
    std::deque<tUInt8> dequeNone;
    EXPECT_EQ(code(oCollector.AppendTo(dequeNone)), code(ERR_END_OF_FILE));
    EXPECT_EQ(oCollector.GetStatistics().nMessagesDropped, 1U);
    EXPECT_EQ(oCollector.GetStatistics().nMessagesDelivered, 0U);
}

TEST(CollectorTest, SlotsKeepBoundedMemoryBetweenMessages)
{
    const tSize szLimit = 1 << 20;
    cUDPCollector oCollector(szLimit);
    // Each message fills other slots almost to 64 KiB and never completes.
    const tBytes vecPayload(65000, 1);
    for (int nMessage = 0; nMessage < 12; ++nMessage)
    {
        for (int nSlot = 0; nSlot < 10; ++nSlot)
        {
            const tBytes vecDatagram =
                datagram(tHeader{nMessage, 65000, 256U << 20,
                                 static_cast<std::uint16_t>(nMessage * 10 + nSlot), 65535, 0},
                         vecPayload);
            EXPECT_FALSE(oCollector.Push(vecDatagram.data(), vecDatagram.size()));
            EXPECT_LE(oCollector.GetRetainedBytes(), szLimit + 10 * 65000);
        }
    }
    EXPECT_EQ(oCollector.GetStatistics().nMessagesDropped, 11U);
    EXPECT_EQ(oCollector.GetStatistics().nBytesDropped, 11U * 10 * 65000);
}

} // namespace
} // namespace udp_framing_test
