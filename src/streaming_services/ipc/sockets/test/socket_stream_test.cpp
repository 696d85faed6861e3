// The stream-socket layer: bytes through output and input streams over
// socket pairs, the read buffer, the interruption, and the sink with its
// accept thread over abstract names: accepting, dropping, the send
// time-out, a failed start and a stream that cannot be made.
#include "support/stream_rig.h"

#include "support/recording_registry.h"
#include "support/udp_rig.h"

#include <vexoipcsockets/socket_input_stream.h>
#include <vexoipcsockets/socket_output_stream.h>
#include <vexoipcsockets/socket_sink.h>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace socket_stream_test
{
namespace
{

using namespace vexo_udp_test;
using namespace vexo_stream_test;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::ipc::ant::IIPCOutputStream;
using vexo::ipc::sockets::cSocketInputStream;
using vexo::ipc::sockets::cSocketOutputStream;
using vexo::ipc::sockets::cSocketSink;
using vexo::ipc::sockets::cStreamReadBuffer;

/// Binds an abstract name; can be told to fail after making its socket.
class cNamedSink : public cSocketSink
{
public:
    explicit cNamedSink(std::string strName) : m_strName(std::move(strName)) {}
    // Closes here, while the overrides and their members still exist. The base destructor would
    // stop the accept thread too late: it could still call MakeOutputStream on a part that is
    // already destroyed.
    ~cNamedSink() override { Close(); }

    bool m_bFailAfterSocket = false;
    // The number is kept here because the sink forgets it on a failure, and a test must still be
    // able to ask whether it was closed.
    int m_nLastSocket = -1;
    // Atomic: the test thread changes it while the accept thread reads it.
    std::atomic<bool> m_bNoMemory{false};

protected:
    tResult CreateAndBindSocket(tInt& nSocket) override
    {
        nSocket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        m_nLastSocket = nSocket;
        // Fails with nSocket already stored, which leaves the closing to Open.
        if (m_bFailAfterSocket)
        {
            return tResult(ERR_FAILED, "told to fail", __LINE__, __FILE__, __func__);
        }
        // The full structure size is passed. In an abstract name every byte within the length
        // counts, zeros included, so the receiver has to connect with the same padding and length.
        const sockaddr_un sAddress = padded_address(m_strName);
        if (::bind(nSocket, reinterpret_cast<const sockaddr*>(&sAddress), sizeof(sAddress)) != 0)
        {
            return ERR_RESOURCE_IN_USE;
        }
        return ERR_NOERROR;
    }

    object_ptr<IIPCOutputStream> MakeOutputStream(tInt nSocket) override
    {
        if (m_bNoMemory)
        {
            throw std::bad_alloc();
        }
        return cSocketSink::MakeOutputStream(nSocket);
    }

private:
    std::string m_strName;
};

/// Connects to an abstract name.
class cNamedInput : public cSocketInputStream
{
public:
    std::string m_strName;
    std::atomic<int> m_nConnects{0};

protected:
    ~cNamedInput() override = default;
    tResult Connect(tInt& nSocket) const override
    {
        const_cast<std::atomic<int>&>(m_nConnects).fetch_add(1);
        nSocket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Tracked before connect, so that an Interrupt can end a connect that blocks.
        TrackConnecting(nSocket);
        const sockaddr_un sAddress = padded_address(m_strName);
        if (::connect(nSocket, reinterpret_cast<const sockaddr*>(&sAddress), sizeof(sAddress)) != 0)
        {
            // The pause keeps a caller that retries on ERR_TIMEOUT from spinning. The descriptor
            // is left open here; Open closes it when it sees the failure.
            PauseBeforeRetry();
            return ERR_TIMEOUT;
        }
        return ERR_NOERROR;
    }
};

/// An output stream and an input stream joined by a socket pair.
struct tJoined
{
    tSocketPair oPair;
    object_ptr<cSocketOutputStream> pOutput;
    object_ptr<cNamedInput> pInput;
    // Take hands the descriptors over to the two streams, which close them. Adopt stands in for
    // Open, so no name and no sink are needed.
    tJoined()
    {
        pOutput = make_object_ptr<cSocketOutputStream>(oPair.Take(0));
        pInput = make_object_ptr<cNamedInput>();
        pInput->Adopt(oPair.Take(1));
    }
};

// Reads szSize bytes in requests of at most szPiece; 70000 bytes in pieces of 65536 make one
// request of 65536 and one of 4464. A failure or a wrong count gives an empty result, which
// compares unequal to any message that is not empty.
tBytes read_exactly(const cSocketInputStream& oInput, std::size_t szSize, std::size_t szPiece)
{
    tBytes vecBytes(szSize);
    std::size_t szDone = 0;
    while (szDone < szSize)
    {
        const std::size_t szNow = std::min(szPiece, szSize - szDone);
        tSize szRead = 0;
        if (oInput.Read(vecBytes.data() + szDone, szNow, &szRead).IsFailed() || szRead != szNow)
        {
            return {};
        }
        szDone += szNow;
    }
    return vecBytes;
}

// Sends two messages back to back and checks that neither the size of the writes nor that of the
// reads shows in the bytes received.
TEST(SocketStreamTest, BytesArriveAsWrittenWhateverTheCutOnEitherSide)
{
    struct tCase
    {
        std::size_t szMessage;
        std::size_t szWritePiece;
        std::size_t szReadPiece;
    };
    // The read pieces fall on both sides of the 32 KiB limit: 1, 4, 7 and 64 go through the
    // buffer, while 65536, 70000 and 131072 start a direct receive. In the last case the two reads
    // are 131072 and 68928 bytes.
    for (const tCase& sCase :
         {tCase{1, 1, 1}, tCase{64, 64, 4}, tCase{64, 3, 64}, tCase{4096, 4096, 1},
          tCase{70000, 70000, 70000}, tCase{70000, 1000, 65536}, tCase{200000, 65536, 7},
          tCase{200000, 200000, 131072}})
    {
        SCOPED_TRACE(std::to_string(sCase.szMessage) + " bytes written in " +
                     std::to_string(sCase.szWritePiece) + ", read in " +
                     std::to_string(sCase.szReadPiece));
        tJoined oJoined;
        const tBytes vecFirst = payload(sCase.szMessage, 1);
        const tBytes vecSecond = payload(sCase.szMessage, 2);
        // Writing needs its own thread: once the socket's buffer is full a send blocks until
        // somebody reads, so one thread doing both could wait for itself.
        std::thread oWriter(
            [&]
            {
                for (const tBytes* pMessage : {&vecFirst, &vecSecond})
                {
                    oJoined.pOutput->OpenMessage();
                    for (std::size_t szDone = 0; szDone < pMessage->size();)
                    {
                        const std::size_t szNow =
                            std::min(sCase.szWritePiece, pMessage->size() - szDone);
                        tSize szWritten = 0;
                        EXPECT_TRUE(
                            oJoined.pOutput->Write(pMessage->data() + szDone, szNow, &szWritten)
                                .IsOk());
                        EXPECT_EQ(szWritten, szNow);
                        szDone += szNow;
                    }
                    oJoined.pOutput->CloseMessage();
                }
            });
        // Back to back: the second message starts at the byte after the first.
        EXPECT_EQ(read_exactly(*oJoined.pInput, sCase.szMessage, sCase.szReadPiece), vecFirst);
        EXPECT_EQ(read_exactly(*oJoined.pInput, sCase.szMessage, sCase.szReadPiece), vecSecond);
        oWriter.join();
    }
}

// With size 0 a null pointer is allowed on both sides, and the count is still written: 99 must
// turn into 0. The final time-out shows that the empty write put nothing on the connection.
TEST(SocketStreamTest, ZeroSizesSucceedAtOnceAndReportZero)
{
    tJoined oJoined;
    tSize szCount = 99;
    EXPECT_TRUE(oJoined.pOutput->Write(nullptr, 0, &szCount).IsOk());
    EXPECT_EQ(szCount, 0U);
    szCount = 99;
    EXPECT_TRUE(oJoined.pInput->Read(nullptr, 0, &szCount).IsOk());
    EXPECT_EQ(szCount, 0U);
    EXPECT_EQ(code(oJoined.pInput->WaitForData()), code(ERR_TIMEOUT));
}

// Ten of twenty wanted bytes arrive before the connection ends. The wait is satisfied by the ten;
// the read then needs more, meets the end and fails.
TEST(SocketStreamTest, TheSenderClosingMakesDataReadyAndTheReadFail)
{
    tJoined oJoined;
    const tBytes vecHalf = payload(10);
    ASSERT_TRUE(oJoined.pOutput->Write(vecHalf.data(), vecHalf.size(), nullptr).IsOk());
    // Drops the last reference, and the stream's destructor closes the socket.
    oJoined.pOutput.Reset();
    ASSERT_TRUE(oJoined.pInput->WaitForData().IsOk());
    tBytes vecRead(20);
    tSize szRead = 77;
    EXPECT_EQ(code(oJoined.pInput->Read(vecRead.data(), vecRead.size(), &szRead)),
              code(ERR_NOT_CONNECTED));
    // The count is left alone on failure, even though ten bytes were copied.
    EXPECT_EQ(szRead, 77U);
}

// The send must come back as an error: without MSG_NOSIGNAL the broken connection would raise
// SIGPIPE, whose default action ends the process.
TEST(SocketStreamTest, AReceiverThatIsGoneFailsTheWrite)
{
    tJoined oJoined;
    oJoined.pInput->Close();
    const tBytes vecMessage = payload(1000);
    EXPECT_EQ(code(oJoined.pOutput->Write(vecMessage.data(), vecMessage.size(), nullptr)),
              code(ERR_IO_INCOMPLETE));
}

// WaitForData takes all 100 bytes into the buffer. After 10 are read, 90 are held while the socket
// itself is empty, and the stream must still call itself ready.
TEST(SocketStreamTest, BufferedBytesAreReadyWithoutTheConnection)
{
    tJoined oJoined;
    const tBytes vecMessage = payload(100);
    ASSERT_TRUE(oJoined.pOutput->Write(vecMessage.data(), vecMessage.size(), nullptr).IsOk());
    ASSERT_TRUE(oJoined.pInput->WaitForData().IsOk());
    tBytes vecHead(10);
    ASSERT_TRUE(oJoined.pInput->Read(vecHead.data(), vecHead.size(), nullptr).IsOk());
    // The rest came with the first receive: nothing waits in the connection.
    char cByte = 0;
    // Peeks without waiting: a negative result means nothing is queued, and a byte that was there
    // would not be taken.
    EXPECT_LT(::recv(oJoined.pInput->GetSocket(), &cByte, 1, MSG_DONTWAIT | MSG_PEEK), 0);
    EXPECT_TRUE(oJoined.pInput->WaitForData().IsOk());
    EXPECT_EQ(read_exactly(*oJoined.pInput, 90, 90),
              tBytes(vecMessage.begin() + 10, vecMessage.end()));
    // With the buffer used up, readiness depends on the connection again, and nothing more was
    // sent.
    EXPECT_EQ(code(oJoined.pInput->WaitForData()), code(ERR_TIMEOUT));
}

// Six of twelve bytes are sent, so the read cannot complete and would wait for good unless
// Interrupt ended it.
TEST(SocketStreamTest, InterruptEndsAReadThatWaitsForTheRestOfAMessage)
{
    tJoined oJoined;
    const tBytes vecHalf = payload(6);
    ASSERT_TRUE(oJoined.pOutput->Write(vecHalf.data(), vecHalf.size(), nullptr).IsOk());
    std::promise<void> oReading;
    auto oRead =
        std::async(std::launch::async,
                   [&]
                   {
                       oReading.set_value();
                       tBytes vecMessage(12);
                       return oJoined.pInput->Read(vecMessage.data(), vecMessage.size(), nullptr);
                   });
    // This only tells that the thread runs, not that it is blocked in the receive. Both orders
    // pass, since a receive that starts after the shutdown finds the end of the connection as
    // well.
    oReading.get_future().wait();
    oJoined.pInput->Interrupt();
    // A bound for a read that hangs; a working interrupt comes back long before it.
    ASSERT_EQ(oRead.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_TRUE(oRead.get().IsFailed());
    // Still interrupted until closed.
    EXPECT_TRUE(oJoined.pInput->WaitForData().IsOk());
    oJoined.pInput->Close();
    EXPECT_EQ(oJoined.pInput->GetSocket(), -1);
}

// The pause is set to an hour, so Open can return within the 30 seconds only if the interruption
// ends it. An Interrupt that comes before the pause starts works too, because Pause checks the
// flag before it waits.
TEST(SocketStreamTest, InterruptEndsThePauseOfAFailedConnect)
{
    auto pInput = make_object_ptr<cNamedInput>();
    pInput->m_strName = unique_name("nobody_listens");
    pInput->SetRetryPause(std::chrono::hours(1));
    std::promise<void> oOpening;
    auto oOpen = std::async(std::launch::async,
                            [&]
                            {
                                oOpening.set_value();
                                return pInput->Open("receiver");
                            });
    oOpening.get_future().wait();
    pInput->Interrupt();
    ASSERT_EQ(oOpen.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    // The code is what Connect returns after its pause; Open passes it on and keeps no descriptor.
    EXPECT_EQ(code(oOpen.get()), code(ERR_TIMEOUT));
    EXPECT_EQ(pInput->GetSocket(), -1);
    pInput->Close();
}

// The order of the members matters. strName comes before oSink, which is built from it, and oSink
// is destroyed first, so that its accept thread has stopped before the registry and the kernel go.
struct SocketSinkTest : ::testing::Test
{
    tKernelRig oKernel;
    cRecordingRegistry oRegistry;
    std::string strName = unique_name("sink");
    cNamedSink oSink{strName};

    object_ptr<cNamedInput> Receiver()
    {
        auto pInput = make_object_ptr<cNamedInput>();
        pInput->m_strName = strName;
        // No pause, so that a failed connect shows at once.
        pInput->SetRetryPause(std::chrono::milliseconds(0));
        return pInput;
    }
    // Takes the first message off a new connection and expects the welcome. Tests that read later
    // messages call this first, since the welcome would otherwise be read in their place.
    void Welcome(const cSocketInputStream& oInput)
    {
        std::uint32_t nId = 99;
        tBytes vecPayload;
        ASSERT_TRUE(receive(oInput, nId, vecPayload).IsOk());
        EXPECT_EQ(message(nId, vecPayload), welcome_message());
    }
};

// Connects three receivers one after the other, checks which client belongs to which receiver,
// then closes the middle one and expects a broadcast to reach the other two.
TEST_F(SocketSinkTest, ReceiversAreWelcomedInTheOrderTheyCameAndAGoneOneIsDroppedAlone)
{
    ASSERT_TRUE(oSink.Open(oRegistry, "sender").IsOk());
    std::vector<object_ptr<cNamedInput>> vecInputs;
    for (std::size_t nInput = 0; nInput < 3; ++nInput)
    {
        vecInputs.push_back(Receiver());
        // Whatever name a receiver has, it reaches the same sender.
        ASSERT_TRUE(vecInputs.back()->Open(("receiver" + std::to_string(nInput)).c_str()).IsOk());
        // Waiting for each registration before the next connect ties the index of a client to that
        // of its receiver.
        ASSERT_TRUE(oRegistry.WaitForAddCalls(nInput + 1));
        Welcome(*vecInputs.back());
    }
    const auto vecClients = oRegistry.Clients();
    ASSERT_EQ(vecClients.size(), 3U);
    for (std::size_t nInput = 0; nInput < 3; ++nInput)
    {
        // The accept order: each client's own bytes reach its own receiver.
        const tBytes vecOwn = message(10 + static_cast<std::uint32_t>(nInput), payload(5));
        ASSERT_TRUE(cRecordingRegistry::WriteTo(*vecClients[nInput], vecOwn).IsOk());
        std::uint32_t nId = 0;
        tBytes vecPayload;
        ASSERT_TRUE(receive(*vecInputs[nInput], nId, vecPayload).IsOk());
        EXPECT_EQ(nId, 10 + nInput);
    }
    vecInputs[1]->Close();
    const tBytes vecBig = message(20, payload(4000));
    // Counts the clients reached: the write to the closed one fails, which drops that client and
    // leaves the other two.
    EXPECT_EQ(oRegistry.Broadcast(vecBig), 2U);
    for (std::size_t nInput : {std::size_t{0}, std::size_t{2}})
    {
        std::uint32_t nId = 0;
        tBytes vecPayload;
        ASSERT_TRUE(receive(*vecInputs[nInput], nId, vecPayload).IsOk());
        EXPECT_EQ(message(nId, vecPayload), vecBig);
    }
    EXPECT_EQ(oRegistry.ClientCount(), 2U);
    EXPECT_TRUE(oSink.Close().IsOk());
}

// No receiver ever connects, so the accept thread must leave its waiting by itself. The second
// Close finds neither a thread nor a descriptor and still succeeds.
TEST_F(SocketSinkTest, CloseOfAnIdleSinkReturnsAndASecondCloseChangesNothing)
{
    ASSERT_TRUE(oSink.Open(oRegistry, "sender").IsOk());
    EXPECT_GE(oSink.GetListeningSocket(), 0);
    EXPECT_TRUE(oSink.Close().IsOk());
    EXPECT_EQ(oSink.GetListeningSocket(), -1);
    EXPECT_TRUE(oSink.Close().IsOk());
    EXPECT_EQ(oRegistry.AddCalls(), 0U);
}

// Opens the same sink twice without a Close between. The second bind would fail with
// ERR_RESOURCE_IN_USE if the first socket still held the name, and a receiver then proves that the
// new socket accepts.
TEST_F(SocketSinkTest, OpenClosesTheSocketItHoldsBeforeMakingOne)
{
    ASSERT_TRUE(oSink.Open(oRegistry, "sender").IsOk());
    const int nFirst = oSink.GetListeningSocket();
    // Bound to the same name: this works only when the first socket is gone.
    ASSERT_TRUE(oSink.Open(oRegistry, "sender").IsOk());
    auto pInput = Receiver();
    ASSERT_TRUE(pInput->Open("receiver").IsOk());
    ASSERT_TRUE(oRegistry.WaitForAddCalls(1));
    Welcome(*pInput);
    // The system may give the new socket the old number, so equal numbers alone are no failure.
    EXPECT_TRUE(nFirst != oSink.GetListeningSocket() || is_open(nFirst));
}

// The subclass fails after it has made a socket, which Open must close while it passes the
// subclass's error code on.
TEST_F(SocketSinkTest, AFailedStartClosesItsOwnSocket)
{
    oSink.m_bFailAfterSocket = true;
    const tResult nResult = oSink.Open(oRegistry, "sender");
    EXPECT_EQ(code(nResult), code(ERR_FAILED));
    EXPECT_EQ(oSink.GetListeningSocket(), -1);
    EXPECT_FALSE(is_open(oSink.m_nLastSocket));
}

// Unlike the fixture's tests, this one has no tKernelRig when the sink opens. The socket is bound
// and listening by then, so the failure must undo both.
TEST(SocketSinkStartTest, AStartWithoutAThreadFailsAndFreesTheName)
{
    // No kernel: the accept thread cannot start.
    cRecordingRegistry oRegistry;
    const std::string strName = unique_name("no_thread");
    cNamedSink oSink(strName);
    const tResult nResult = oSink.Open(oRegistry, "sender");
    EXPECT_EQ(code(nResult), code(ERR_UNEXPECTED));
    EXPECT_STREQ(nResult.GetDescription(), "Unable to create accept kernel thread");
    // A refused connect shows that nobody listens on the name any more.
    EXPECT_EQ(connect_local(padded_address(strName)), -1);
    // A second sink can bind the name only if the first one gave it back; with the kernel present
    // its start succeeds.
    cNamedSink oOther(strName);
    tKernelRig oKernel;
    EXPECT_TRUE(oOther.Open(oRegistry, "sender").IsOk());
}

// One receiver reads and one does not. The broadcast must lose the stuck one after its send
// time-out and still deliver the whole message to the other.
TEST_F(SocketSinkTest, AReceiverThatStopsReadingFailsItsOwnWritesOnly)
{
    // Long enough that the reading receiver takes bytes within it on a
    // loaded machine under a sanitizer; the stuck one never does.
    oSink.SetSendTimeout(std::chrono::seconds(2));
    ASSERT_TRUE(oSink.Open(oRegistry, "sender").IsOk());
    auto pStuck = Receiver();
    auto pReading = Receiver();
    // The stuck receiver connects first and is never read from, not even for its welcome.
    ASSERT_TRUE(pStuck->Open("stuck").IsOk());
    ASSERT_TRUE(oRegistry.WaitForAddCalls(1));
    ASSERT_TRUE(pReading->Open("reading").IsOk());
    ASSERT_TRUE(oRegistry.WaitForAddCalls(2));
    Welcome(*pReading);
    // More than the socket buffers of the stuck one hold.
    const tBytes vecBig = message(30, payload(16 * 1024 * 1024));
    // Reads while the broadcast runs: 16 MiB do not fit the socket's buffers, so without a reader
    // this client would run into the time-out as well.
    std::thread oReader(
        [&]
        {
            std::uint32_t nId = 0;
            tBytes vecPayload;
            EXPECT_TRUE(
                receive(*pReading, nId, vecPayload, std::chrono::milliseconds(60000)).IsOk());
            EXPECT_EQ(nId, 30U);
        });
    std::size_t nReached = 0;
    // Runs the broadcast under a limit, so that a sender that blocks for good is reported as a
    // failure.
    const auto oSent = returns_within(
        [&]
        {
            nReached = oRegistry.Broadcast(vecBig);
            return tResult(ERR_NOERROR);
        },
        std::chrono::seconds(60));
    ASSERT_TRUE(oSent.first) << "a receiver that stops reading blocks the sender";
    // Only the reading client got the message, and the stuck one is no longer registered.
    EXPECT_EQ(nReached, 1U);
    oReader.join();
    EXPECT_EQ(oRegistry.ClientCount(), 1U);
}

// Makes the stream's creation throw once, then checks that the connection is closed, one warning
// is logged and the same sink goes on accepting.
TEST_F(SocketSinkTest, NoMemoryForTheStreamClosesTheConnectionAndAcceptingGoesOn)
{
    cLogLines oLines;
    oSink.m_bNoMemory = true;
    ASSERT_TRUE(oSink.Open(oRegistry, "sender").IsOk());
    // The connect succeeds although the sink turns the connection down: the system completes it
    // from the listen queue before accept4 takes it.
    const int nRefused = connect_local(padded_address(strName));
    ASSERT_GE(nRefused, 0);
    char cByte = 0;
    // Blocks until the sink closes its end. The warning is logged before that close, so the count
    // below needs no waiting of its own.
    EXPECT_EQ(::recv(nRefused, &cByte, 1, 0), 0);
    ::close(nRefused);
    EXPECT_EQ(oRegistry.AddCalls(), 0U);
    EXPECT_EQ(oLines.Matching(vexo_util::log::Warning, "No memory").size(), 1U);
    oSink.m_bNoMemory = false;
    auto pInput = Receiver();
    ASSERT_TRUE(pInput->Open("receiver").IsOk());
    ASSERT_TRUE(oRegistry.WaitForAddCalls(1));
    Welcome(*pInput);
}

// The first 5 bytes fill the buffer, and the other 196603 form a large request that uses up the
// held bytes and then receives directly. The buffer is empty at the end because nothing follows
// the request.
TEST(StreamReadBufferTest, LargeRequestsGoStraightToTheCaller)
{
    tSocketPair oPair;
    const tBytes vecBytes = payload(3 * cStreamReadBuffer::s_szCapacity);
    std::thread oWriter(
        [&]
        {
            EXPECT_TRUE(
                vexo::ipc::sockets::send_all(oPair.aSockets[0], vecBytes.data(), vecBytes.size())
                    .IsOk());
        });
    cStreamReadBuffer oBuffer;
    tBytes vecRead(vecBytes.size());
    tInt nError = 0;
    ASSERT_EQ(oBuffer.Read(oPair.aSockets[1], vecRead.data(), 5, nError),
              cStreamReadBuffer::tOutcome::Complete);
    ASSERT_EQ(oBuffer.Read(oPair.aSockets[1], vecRead.data() + 5, vecRead.size() - 5, nError),
              cStreamReadBuffer::tOutcome::Complete);
    oWriter.join();
    EXPECT_EQ(vecRead, vecBytes);
    EXPECT_EQ(oBuffer.Buffered(), 0U);
}

/// The fields of sample messages of the given payload sizes, each followed
/// by a trigger, as the message layer reads them: sizes and bytes.
struct tFramedStream
{
    // The sizes in reading order, eight for each payload, so the payload of message n (from 0) is
    // field 8 * n + 5.
    std::vector<std::size_t> vecFields;
    tBytes vecBytes;

    // Each message takes its payload plus 36 bytes: 28 before the payload and 8 after it. A
    // payload of 64 therefore gives 100 bytes.
    explicit tFramedStream(const std::vector<std::size_t>& vecPayloads)
    {
        std::uint8_t nSeed = 1;
        for (const std::size_t szPayload : vecPayloads)
        {
            // id, index, time, flags, size, payload; trigger id and index.
            for (const std::size_t szField :
                 {std::size_t{4}, std::size_t{4}, std::size_t{8}, std::size_t{4}, std::size_t{8},
                  szPayload, std::size_t{4}, std::size_t{4}})
            {
                const tBytes vecField = payload(szField, nSeed++);
                vecFields.push_back(szField);
                vecBytes.insert(vecBytes.end(), vecField.begin(), vecField.end());
            }
        }
    }
};

/// Sends the bytes up to a cut, then the rest once told to, then closes its
/// end when asked to: the reader sees the connection cut where the test says.
class cFeeder
{
public:
    // Takes the sending end out of the pair, while the reading end stays with oPair. The thread
    // uses vecBytes by reference, so the bytes must outlive the feeder.
    cFeeder(tSocketPair& oPair, const tBytes& vecBytes, std::size_t szCut, std::size_t szEnd,
            bool bClose)
        : m_nSocket(oPair.Take(0))
    {
        m_oThread = std::thread(
            [this, &vecBytes, szCut, szEnd, bClose]
            {
                EXPECT_TRUE(vexo::ipc::sockets::send_all(m_nSocket, vecBytes.data(), szCut).IsOk());
                {
                    std::unique_lock<std::mutex> oLock(m_oMutex);
                    // The condition covers a SendRest that came before the wait began; its
                    // notification alone would be lost.
                    m_oGo.wait(oLock, [this] { return m_bGo; });
                }
                EXPECT_TRUE(
                    vexo::ipc::sockets::send_all(m_nSocket, vecBytes.data() + szCut, szEnd - szCut)
                        .IsOk());
                if (bClose)
                {
                    ::close(std::exchange(m_nSocket, -1));
                }
            });
    }
    // Gives the go-ahead itself, so that a test that leaves early through a failed ASSERT does not
    // wait in join for a thread nobody released. The descriptor is looked at after the join, when
    // the thread no longer changes it.
    ~cFeeder()
    {
        SendRest();
        m_oThread.join();
        if (m_nSocket >= 0)
        {
            ::close(m_nSocket);
        }
    }
    cFeeder(const cFeeder&) = delete;
    cFeeder& operator=(const cFeeder&) = delete;

    // May be called again at no cost: the flag stays set, and the reading loops call it for each
    // field past the cut.
    void SendRest()
    {
        {
            std::lock_guard<std::mutex> oLock(m_oMutex);
            m_bGo = true;
        }
        m_oGo.notify_all();
    }

private:
    int m_nSocket;
    std::mutex m_oMutex;
    std::condition_variable m_oGo;
    bool m_bGo = false;
    std::thread m_oThread;
};

constexpr std::size_t s_szDirect = cStreamReadBuffer::s_szDirect;
constexpr std::size_t s_szAhead = cStreamReadBuffer::s_szReadAhead;

// Splits a sent stream in two at many positions and reads it field by field. Whatever the
// position, the bytes must come out unchanged and nothing may be left over.
TEST(StreamReadBufferTest, FieldsArriveWholeWhereverTheConnectionCutsTheStream)
{
    struct tCase
    {
        std::vector<std::size_t> vecPayloads;
        /// Every byte position is a cut; else field ends, one byte around
        /// them and the buffer's sizes into each payload.
        bool bEveryByte;
    };
    // The first stream has 137 bytes, which gives 138 cuts with both ends counted. The second has
    // payloads of 32767 and 32768 bytes, one on each side of the limit for a direct receive. The
    // fourth puts small messages behind a large one, where the short fills are in use.
    const std::vector<tCase> vecCases = {
        {{64, 1}, true},
        {{s_szDirect - 1, s_szDirect}, false},
        {{64 * 1024, 64 * 1024, 64}, false},
        {{200000, 64, 64, 64, 64, 64, 64, 3 * s_szAhead}, false},
        {{70000, 1, 70000}, false},
    };
    for (const tCase& sCase : vecCases)
    {
        const tFramedStream oStream(sCase.vecPayloads);
        std::vector<std::size_t> vecCuts;
        if (sCase.bEveryByte)
        {
            for (std::size_t szCut = 0; szCut <= oStream.vecBytes.size(); ++szCut)
            {
                vecCuts.push_back(szCut);
            }
        }
        else
        {
            std::size_t szEnd = 0;
            for (const std::size_t szField : oStream.vecFields)
            {
                for (const std::size_t szInto : {std::size_t{1}, s_szAhead - 36, s_szAhead,
                                                 s_szDirect, cStreamReadBuffer::s_szCapacity})
                {
                    // Cuts that would not lie inside this field are left out.
                    if (szInto < szField)
                    {
                        vecCuts.push_back(szEnd + szInto);
                    }
                }
                szEnd += szField;
                vecCuts.push_back(szEnd - 1);
                vecCuts.push_back(szEnd);
                // Behind the last field one byte more would lie past the stream, so the cut is
                // held at its end.
                vecCuts.push_back(std::min(szEnd + 1, oStream.vecBytes.size()));
            }
        }
        for (const std::size_t szCut : vecCuts)
        {
            SCOPED_TRACE("payloads " + std::to_string(sCase.vecPayloads.front()) + "..., cut at " +
                         std::to_string(szCut));
            tSocketPair oPair;
            const int nReading = oPair.aSockets[1];
            cFeeder oFeeder(oPair, oStream.vecBytes, szCut, oStream.vecBytes.size(), false);
            cStreamReadBuffer oBuffer;
            tBytes vecRead(oStream.vecBytes.size());
            std::size_t szDone = 0;
            for (const std::size_t szField : oStream.vecFields)
            {
                // A field that reaches past the cut needs the second part, and the read would
                // block without it. With the cut at 30 the five fields up to byte 28 are read
                // first, and the 64-byte payload, which ends at 92, releases the rest.
                if (szDone + szField > szCut)
                {
                    // The rest only once all before the cut was read.
                    oFeeder.SendRest();
                }
                tInt nError = 0;
                ASSERT_EQ(oBuffer.Read(nReading, vecRead.data() + szDone, szField, nError),
                          cStreamReadBuffer::tOutcome::Complete);
                szDone += szField;
            }
            EXPECT_EQ(vecRead, oStream.vecBytes);
            EXPECT_EQ(oBuffer.Buffered(), 0U);
        }
    }
}

// Sends the 28 bytes before a payload, then part of the payload, and closes. The read must report
// Closed, with the bytes that did arrive in their place.
TEST(StreamReadBufferTest, APeerClosingInsideAPayloadEndsTheReadAsClosed)
{
    // A small payload is read through the buffer, a large one directly.
    for (const std::size_t szPayload : {std::size_t{100}, s_szDirect, std::size_t{200000}})
    {
        for (const std::size_t szSent :
             {std::size_t{0}, std::size_t{1}, szPayload / 2, szPayload - 1})
        {
            SCOPED_TRACE(std::to_string(szSent) + " of " + std::to_string(szPayload) + " bytes");
            const tFramedStream oStream({szPayload});
            const std::size_t szHead = 28;
            tSocketPair oPair;
            const int nReading = oPair.aSockets[1];
            cFeeder oFeeder(oPair, oStream.vecBytes, szHead, szHead + szSent, true);
            cStreamReadBuffer oBuffer;
            tBytes vecRead(szHead + szPayload);
            tInt nError = 0;
            // Read before the go-ahead, so that the payload's part and the close are met by the
            // second read.
            ASSERT_EQ(oBuffer.Read(nReading, vecRead.data(), szHead, nError),
                      cStreamReadBuffer::tOutcome::Complete);
            oFeeder.SendRest();
            EXPECT_EQ(oBuffer.Read(nReading, vecRead.data() + szHead, szPayload, nError),
                      cStreamReadBuffer::tOutcome::Closed);
            EXPECT_TRUE(std::equal(vecRead.begin(),
                                   vecRead.begin() + static_cast<std::ptrdiff_t>(szHead + szSent),
                                   oStream.vecBytes.begin()));
            // And so does every read after it.
            EXPECT_EQ(oBuffer.Read(nReading, vecRead.data(), 1, nError),
                      cStreamReadBuffer::tOutcome::Closed);
            // The end is remembered, so Wait returns at once and leaves the report to Read.
            EXPECT_EQ(oBuffer.Wait(nReading), cStreamReadBuffer::tWait::Ready);
        }
    }
}

// A large read may take the 100 bytes behind it into the buffer, or they may come with a later
// receive. In both cases the next read must deliver them, and only then may the end show.
TEST(StreamReadBufferTest, WhatCameWithADirectReadIsReadAfterIt)
{
    const tBytes vecPayload = payload(3 * cStreamReadBuffer::s_szCapacity, 1);
    const tBytes vecTail = payload(100, 2);
    tBytes vecBytes = vecPayload;
    vecBytes.insert(vecBytes.end(), vecTail.begin(), vecTail.end());
    tSocketPair oPair;
    const int nReading = oPair.aSockets[1];
    // The cut is the full length, so the go-ahead sends nothing more and just closes the
    // connection.
    cFeeder oFeeder(oPair, vecBytes, vecBytes.size(), vecBytes.size(), true);
    oFeeder.SendRest();
    cStreamReadBuffer oBuffer;
    tBytes vecRead(vecPayload.size());
    tInt nError = 0;
    ASSERT_EQ(oBuffer.Read(nReading, vecRead.data(), vecRead.size(), nError),
              cStreamReadBuffer::tOutcome::Complete);
    EXPECT_EQ(vecRead, vecPayload);
    tBytes vecReadTail(vecTail.size());
    ASSERT_EQ(oBuffer.Read(nReading, vecReadTail.data(), vecReadTail.size(), nError),
              cStreamReadBuffer::tOutcome::Complete);
    EXPECT_EQ(vecReadTail, vecTail);
    EXPECT_EQ(oBuffer.Read(nReading, vecReadTail.data(), 1, nError),
              cStreamReadBuffer::tOutcome::Closed);
}

TEST(StreamReadBufferTest, AfterALargeRequestTheNextPayloadStaysInTheConnection)
{
    // Two 64 KiB messages sent at once: the fields after the first payload
    // come with short fills, so the second payload is read straight from
    // the connection rather than copied through the buffer.
    const tFramedStream oStream({64 * 1024, 64 * 1024});
    tSocketPair oPair;
    const int nReading = oPair.aSockets[1];
    cFeeder oFeeder(oPair, oStream.vecBytes, oStream.vecBytes.size(), oStream.vecBytes.size(),
                    false);
    cStreamReadBuffer oBuffer;
    tBytes vecRead(oStream.vecBytes.size());
    std::size_t szDone = 0;
    for (std::size_t nField = 0; nField < oStream.vecFields.size(); ++nField)
    {
        const std::size_t szField = oStream.vecFields[nField];
        // Field 13 is the second payload: eight fields of the first message, then five before the
        // payload of the second.
        if (nField == 8 + 5)
        {
            // A first fill of 65536 bytes leaves 28 of the first payload. The receive for those
            // takes at most 1024 more, of which the next 36 bytes of fields use up some, so 988
            // are held here.
            EXPECT_LE(oBuffer.Buffered(), s_szAhead);
        }
        tInt nError = 0;
        ASSERT_EQ(oBuffer.Read(nReading, vecRead.data() + szDone, szField, nError),
                  cStreamReadBuffer::tOutcome::Complete);
        szDone += szField;
    }
    EXPECT_EQ(vecRead, oStream.vecBytes);
}

TEST(StreamReadBufferTest, ThePayloadsRestIsReadDirectlyHoweverLittleOfItIsLeft)
{
    // The first payload comes in two parts, the second after the first was
    // taken into the buffer, so that less than half a buffer of it is left
    // when it is read: that rest is still received straight into place,
    // and the second payload is not taken into the buffer with it.
    const tFramedStream oStream({64 * 1024, 64 * 1024});
    // The 28 bytes before the payload; the first part is then 49180 bytes long and holds 49152 of
    // the 65536 payload bytes.
    const std::size_t szHead = 4 + 4 + 8 + 4 + 8;
    const std::size_t szFirstPart = szHead + 48 * 1024;
    tSocketPair oPair;
    const int nReading = oPair.aSockets[1];
    // Sent and read on one thread, so the first part has to fit the socket's buffer.
    ASSERT_TRUE(
        vexo::ipc::sockets::send_all(oPair.aSockets[0], oStream.vecBytes.data(), szFirstPart)
            .IsOk());
    cStreamReadBuffer oBuffer;
    tBytes vecRead(oStream.vecBytes.size());
    tInt nError = 0;
    ASSERT_EQ(oBuffer.Read(nReading, vecRead.data(), 4, nError),
              cStreamReadBuffer::tOutcome::Complete);
    // The first fill has room for 65536 bytes and so takes the whole first part. Only 16384
    // payload bytes are still to come, less than the 32768 that make a request large by
    // themselves.
    ASSERT_EQ(oBuffer.Buffered(), szFirstPart - 4);
    // The rest fits the socket's buffer: sent here, before it is read.
    ASSERT_TRUE(vexo::ipc::sockets::send_all(oPair.aSockets[0],
                                             oStream.vecBytes.data() + szFirstPart,
                                             oStream.vecBytes.size() - szFirstPart)
                    .IsOk());
    // The first field of 4 bytes has been read above, so the loop goes on with the second.
    std::size_t szDone = 4;
    for (std::size_t nField = 1; nField < oStream.vecFields.size(); ++nField)
    {
        const std::size_t szField = oStream.vecFields[nField];
        if (nField == 8 + 5)
        {
            // Choosing the path by what is left, not by the size of the request, would refill the
            // buffer here and pull in much of the second payload.
            EXPECT_LE(oBuffer.Buffered(), s_szAhead);
        }
        ASSERT_EQ(oBuffer.Read(nReading, vecRead.data() + szDone, szField, nError),
                  cStreamReadBuffer::tOutcome::Complete);
        szDone += szField;
    }
    EXPECT_EQ(vecRead, oStream.vecBytes);
}

} // namespace
} // namespace socket_stream_test
