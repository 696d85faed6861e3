// What the UDP unicast transport delivers on 127.0.0.1, and what it loses by
// cause, against plain sendto/recvfrom of the same datagrams.
//
// - Unicast/Transport/bytes:N/packet:P/rate:R: a cUDPOutputStream (the
//   sink's stream of one client) writes messages of N bytes in datagrams of
//   at most P bytes to a cUDPInputStream that a thread of its own waits on
//   and reads, field by field as the message layer does. R is the messages
//   a second the sender keeps to (0: as fast as it can). Each iteration
//   sends one batch and waits until the receiver has accounted for every
//   datagram of it: taken, refused or dropped by its receive buffer.
// - Unicast/Plain/bytes:N/packet:P/rate:R (baseline): the same datagrams,
//   headers and all, cut before the run, sent with sendto and read with
//   recvfrom into one buffer; a message counts as delivered when all its
//   datagrams came.
//   Both report delivered_MBps (payload bytes of complete messages),
//   loss_buffer_pct (datagrams the receive buffer dropped), loss_incomplete_pct
//   (messages given up for a missing datagram) and loss_refused_pct
//   (datagrams the collector refused), each against what was sent, and
//   allocs_per_message on the sending and on the receiving thread (warm).
// - Collector/Transport/bytes:N/packet:P: cUDPCollector::Push of the
//   datagrams of one message and AppendTo into a byte vector.
// - Collector/Memcpy/bytes:N/packet:P (baseline): the same payloads memcpy'd
//   into slot buffers and from there into a byte vector: the same two copies.
//   Both report per_message (ns) and allocs_per_message.
// The summary after the table gives delivered_MBps and per_message as a
// ratio to the baseline of the same sizes.
#include "support/allocation_counter.h"

#include <vexoipcudp/udp_collector.h>
#include <vexoipcudp/udp_datagram.h>
#include <vexoipcudp/udp_input_stream.h>
#include <vexoipcudp/udp_output_stream.h>

#include <vexobase/configuration.h>

#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/std/log.h>
#include <vexo_util/sys/socket.h>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::ipc::udp::cUDPCollector;
using vexo::ipc::udp::cUDPInputStream;
using vexo::ipc::udp::cUDPOutputStream;
using vexo::ipc::udp::tDatagramHeader;
using vexo::ipc::udp::tUDPClient;
using vexo_util::cDatagramSocket;
using vexo_util::cSocket;
typedef std::vector<std::uint8_t> tBytes;

// BM_UnicastPlain puts this value into sin_addr.s_addr as it is, so it has to be in network byte
// order.
const tUInt32 s_nLoopback = cSocket::AddressToUInt32("127.0.0.1");

// Only the presence of the variable counts; setting it to 0 or to nothing also selects the short
// run.
bool smoke()
{
    return std::getenv("VEXO_BENCH_SMOKE") != nullptr;
}

// Messages per batch: about 1 MiB of payload, held between 8 and 256 messages. 64 bytes would give
// 16384 and is cut to 256, 16384 bytes give 64, and 262144 bytes would give 4 and are raised to 8.
// The size must not be zero.
std::size_t batch_of(std::size_t szMessage)
{
    const std::size_t nBatch = (std::size_t{1} << 20) / szMessage;
    return nBatch < 8 ? 8 : (nBatch > 256 ? 256 : nBatch);
}

// Each datagram spends 24 bytes on its header, and the division rounds up. 16384 bytes in packets
// of 1400 leave 1376 of payload each, so 12 datagrams. szPacket has to be larger than 24, since
// the subtraction is unsigned.
std::size_t datagrams_of(std::size_t szMessage, std::size_t szPacket)
{
    const std::size_t szPayload = szPacket - 24;
    return (szMessage + szPayload - 1) / szPayload;
}

/// The sender's pace: at most @p nRate messages a second (0: no limit).
class cPace
{
public:
    explicit cPace(std::int64_t nRate) : m_nRate(nRate), m_tmNext(std::chrono::steady_clock::now())
    {
    }
    // Sleeps up to the next slot of a fixed schedule instead of for a fixed time, so the cost of
    // sending does not slow the rate, and a late message is followed by shorter waits.
    void Wait()
    {
        if (m_nRate <= 0)
        {
            return;
        }
        // A rate of 10000 puts the slots 100000 ns apart.
        m_tmNext += std::chrono::nanoseconds(1000000000 / m_nRate);
        std::this_thread::sleep_until(m_tmNext);
    }
    // Drops the slots that passed while the sender waited for the receiver. Without it the next
    // batch would start with a burst to catch up.
    void Restart() { m_tmNext = std::chrono::steady_clock::now(); }

private:
    std::int64_t m_nRate;
    std::chrono::steady_clock::time_point m_tmNext;
};

/// What a receiving thread has accounted for; written there, read by the sender.
struct tAccount
{
    // BM_UnicastTransport overwrites these counters with the running totals of the input stream,
    // while the thread of BM_UnicastPlain mostly adds to them itself. Either way they run from the
    // start of the thread, so the warm-up has to be subtracted.
    std::atomic<std::uint64_t> nDelivered{0};
    std::atomic<std::uint64_t> nDeliveredBytes{0};
    std::atomic<std::uint64_t> nIncomplete{0};
    std::atomic<std::uint64_t> nTaken{0};
    std::atomic<std::uint64_t> nRefused{0};
    std::atomic<std::uint64_t> nDroppedByBuffer{0};
    std::atomic<std::uint64_t> nAllocations{0};

    // Adds up datagrams only; nDelivered and nIncomplete count messages and stay out. The three
    // loads are separate, so a sum taken during an update can mix old and new values, which a
    // polling caller makes good on its next look.
    std::uint64_t Accounted() const
    {
        return nTaken.load() + nRefused.load() + nDroppedByBuffer.load();
    }
};

/// Waits until @p oAccount holds @p nDatagrams, at most 2 s.
void wait_for(const tAccount& oAccount, std::uint64_t nDatagrams)
{
    // The time limit ends the wait when some datagram is never accounted for. The caller is not
    // told which of the two ended it, and the wait is part of the measured time.
    const auto tmEnd = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (oAccount.Accounted() < nDatagrams && std::chrono::steady_clock::now() < tmEnd)
    {
        // Yields instead of sleeping, so the end of a batch is noticed quickly.
        std::this_thread::yield();
    }
}

// Both sent counts are divisors and must be at least 1, which the callers ensure with std::max.
// Buffer drops and refusals are set against datagrams, incomplete messages against messages: 12
// refused out of 1200 datagrams show as 1 percent.
void report(benchmark::State& oState, const tAccount& oAccount, std::uint64_t nSentMessages,
            std::uint64_t nSentDatagrams, std::uint64_t nSenderAllocations)
{
    const double fSentMessages = static_cast<double>(nSentMessages);
    const double fSentDatagrams = static_cast<double>(nSentDatagrams);
    // The library divides this by the elapsed time, which is wall time here because
    // unicast_arguments sets UseRealTime.
    oState.counters["delivered_MBps"] = benchmark::Counter(
        static_cast<double>(oAccount.nDeliveredBytes.load()) / 1e6, benchmark::Counter::kIsRate);
    oState.counters["loss_buffer_pct"] =
        100.0 * static_cast<double>(oAccount.nDroppedByBuffer.load()) / fSentDatagrams;
    oState.counters["loss_incomplete_pct"] =
        100.0 * static_cast<double>(oAccount.nIncomplete.load()) / fSentMessages;
    oState.counters["loss_refused_pct"] =
        100.0 * static_cast<double>(oAccount.nRefused.load()) / fSentDatagrams;
    oState.counters["delivered_pct"] =
        100.0 * static_cast<double>(oAccount.nDelivered.load()) / fSentMessages;
    oState.counters["allocs_per_message_tx"] =
        static_cast<double>(nSenderAllocations) / fSentMessages;
    // The receiving side is set against delivered messages, not sent ones; the lower bound of 1
    // covers a run in which nothing arrived.
    oState.counters["allocs_per_message_rx"] =
        static_cast<double>(oAccount.nAllocations.load()) /
        static_cast<double>(std::max<std::uint64_t>(1, oAccount.nDelivered.load()));
}

// Opens both ends, starts the receiving thread, sends one warm-up batch, notes the counters as a
// base, and then times batches that each end when the receiver has caught up. The result is the
// final counters less the base.
void BM_UnicastTransport(benchmark::State& oState)
{
    const std::size_t szMessage = static_cast<std::size_t>(oState.range(0));
    const tUInt32 nPacket = static_cast<tUInt32>(oState.range(1));
    const std::int64_t nRate = oState.range(2);

    cDatagramSocket oSinkSocket;
    if (oSinkSocket.Open(0, 0, s_nLoopback).IsFailed())
    {
        oState.SkipWithError("no socket");
        return;
    }
    auto pInput = make_object_ptr<cUDPInputStream>();
    vexo::base::ant::set_property<vexo_util::cString>(*pInput, "host",
                                                      vexo_util::cString("127.0.0.1"));
    // The input stream is given the port of the sink's socket, so that socket has to be open
    // before this point.
    vexo::base::ant::set_property<tUInt32>(*pInput, "port",
                                           static_cast<tUInt32>(oSinkSocket.GetPort()));
    if (pInput->Open("bench").IsFailed())
    {
        oState.SkipWithError("the input stream does not open");
        return;
    }
    // The client address needs the port that the input stream got when it opened, so the output
    // stream can only be made after Open.
    auto pStream = make_object_ptr<cUDPOutputStream>(
        tUDPClient{s_nLoopback, static_cast<std::uint16_t>(pInput->GetLocalPort())}, oSinkSocket,
        nPacket);

    // The thread captures these by reference, so they are declared before it and must live until
    // the join.
    tAccount oAccount;
    std::atomic<bool> bStop{false};
    std::atomic<bool> bCount{false};
    std::thread oReceiver(
        [&]
        {
            tBytes vecBody(szMessage);
            while (!bStop.load())
            {
                // The count starts anew each round and covers the wait and the reads, but not the
                // copying of the statistics further down.
                bench_support::reset_allocations();
                {
                    bench_support::cCountingScope oCounting;
                    // bStop is looked at once per round, so after it is set the thread ends when
                    // this call has returned.
                    if (pInput->WaitForData().IsOk())
                    {
                        std::uint32_t nId = 0;
                        // The two reads match the two writes in sendBatch: 4 bytes first, then the
                        // rest.
                        pInput->Read(&nId, 4, nullptr);
                        pInput->Read(vecBody.data(), szMessage - 4, nullptr);
                    }
                }
                // Off during the warm-up, so the allocations that bring buffers to their size are
                // left out.
                if (bCount.load())
                {
                    oAccount.nAllocations += bench_support::allocations();
                }
                // The statistics are totals since the stream opened, so they are assigned and not
                // added. They are copied after rounds without data too, so refused and dropped
                // datagrams also reach the sender's wait.
                const auto sStatistics = pInput->GetStatistics();
                {
                    oAccount.nDelivered = sStatistics.nMessagesDelivered;
                    oAccount.nDeliveredBytes = sStatistics.nBytesDelivered;
                    oAccount.nIncomplete = sStatistics.nMessagesDropped;
                    oAccount.nTaken = sStatistics.nDatagramsTaken;
                    oAccount.nRefused = sStatistics.nDatagramsRefused;
                    oAccount.nDroppedByBuffer = sStatistics.nDatagramsDroppedByBuffer;
                }
            }
        });

    const tBytes vecMessage(szMessage, 0x5A);
    const std::size_t nBatch = batch_of(szMessage);
    // The number of sent datagrams is computed from this and not asked of the stream, so it holds
    // only as long as the stream cuts messages the way datagrams_of does.
    const std::size_t nPerMessage = datagrams_of(szMessage, nPacket);
    // Used for the warm-up and the timed batches alike, so both send the same load. The pace
    // applies to whole messages, not to datagrams.
    auto sendBatch = [&](cPace& oPace)
    {
        for (std::size_t nMessage = 0; nMessage < nBatch; ++nMessage)
        {
            oPace.Wait();
            pStream->OpenMessage();
            pStream->Write(vecMessage.data(), 4, nullptr);
            pStream->Write(vecMessage.data() + 4, szMessage - 4, nullptr);
            pStream->CloseMessage();
        }
    };
    // Warm: buffers and slots reach their sizes.
    cPace oPace(nRate);
    sendBatch(oPace);
    std::uint64_t nSentDatagrams = nBatch * nPerMessage;
    wait_for(oAccount, nSentDatagrams);
    // What the warm-up left in the counters. The waits in the loop add it to their target, and the
    // results subtract it.
    const std::uint64_t nBase = oAccount.Accounted();
    const std::uint64_t nBaseDelivered = oAccount.nDelivered.load();
    const std::uint64_t nBaseBytes = oAccount.nDeliveredBytes.load();
    const std::uint64_t nBaseIncomplete = oAccount.nIncomplete.load();
    const std::uint64_t nBaseRefused = oAccount.nRefused.load();
    const std::uint64_t nBaseDropped = oAccount.nDroppedByBuffer.load();
    // Set only after the warm-up wait and the base values, so allocations are counted from here
    // on.
    bCount = true;

    std::uint64_t nSenderAllocations = 0;
    std::uint64_t nMessages = 0;
    // Starts again at zero because nBase now stands for the warm-up datagrams.
    nSentDatagrams = 0;
    for (auto _ : oState)
    {
        oPace.Restart();
        bench_support::reset_allocations();
        {
            // The scope closes before the wait, so the sender's figure holds the allocations of
            // sending alone.
            bench_support::cCountingScope oCounting;
            sendBatch(oPace);
        }
        nSenderAllocations += bench_support::allocations();
        nMessages += nBatch;
        nSentDatagrams += nBatch * nPerMessage;
        // The target grows with each batch. With a base of 768 and 64 messages of 12 datagrams,
        // the first pass waits for 1536 and the second for 2304. As the wait is timed, the rate
        // covers reception and not just sending.
        wait_for(oAccount, nBase + nSentDatagrams);
    }
    bStop = true;
    // After the join nobody writes the counters any more, so the differences below are taken from
    // final values.
    oReceiver.join();
    tAccount oMeasured;
    oMeasured.nDelivered = oAccount.nDelivered.load() - nBaseDelivered;
    oMeasured.nDeliveredBytes = oAccount.nDeliveredBytes.load() - nBaseBytes;
    oMeasured.nIncomplete = oAccount.nIncomplete.load() - nBaseIncomplete;
    oMeasured.nRefused = oAccount.nRefused.load() - nBaseRefused;
    oMeasured.nDroppedByBuffer = oAccount.nDroppedByBuffer.load() - nBaseDropped;
    // Needs no base, since bCount kept the warm-up out. nTaken is not filled in because report
    // does not read it.
    oMeasured.nAllocations = oAccount.nAllocations.load();
    report(oState, oMeasured, std::max<std::uint64_t>(1, nMessages),
           std::max<std::uint64_t>(1, nSentDatagrams), nSenderAllocations);
    // Closed after the join, because the thread uses the stream until its last round.
    pInput->Close();
}

/// The datagrams of one message, headers and all.
std::vector<tBytes> cut(std::int64_t nId, std::size_t szMessage, std::size_t szPacket)
{
    std::vector<tBytes> vecDatagrams;
    const std::size_t szPayload = szPacket - 24;
    const std::size_t nCount = datagrams_of(szMessage, szPacket);
    for (std::size_t nIndex = 0; nIndex < nCount; ++nIndex)
    {
        // The last datagram carries what is left: 16384 bytes in packets of 1400 make 11 payloads
        // of 1376 and one of 1248.
        const std::size_t szThis = std::min(szPayload, szMessage - nIndex * szPayload);
        // Header space and payload are allocated in one piece, and the header is copied over the
        // first bytes below.
        tBytes vecDatagram(24 + szThis, 0x5A);
        // Index and count are 16 bits wide, so a message can be cut into at most 65535 datagrams.
        const tDatagramHeader sHeader{nId,
                                      static_cast<tUInt32>(szThis),
                                      static_cast<tUInt32>(szMessage),
                                      static_cast<tUInt16>(nIndex),
                                      static_cast<tUInt16>(nCount),
                                      0};
        std::memcpy(vecDatagram.data(), &sHeader, sizeof(sHeader));
        vecDatagrams.push_back(std::move(vecDatagram));
    }
    return vecDatagrams;
}

// Runs the same steps as BM_UnicastTransport, with the same batches, pace, warm-up and waits, so
// that the two differ in the path under test and not in the load.
void BM_UnicastPlain(benchmark::State& oState)
{
    const std::size_t szMessage = static_cast<std::size_t>(oState.range(0));
    const std::size_t szPacket = static_cast<std::size_t>(oState.range(1));
    const std::int64_t nRate = oState.range(2);

    cDatagramSocket oSender;
    cDatagramSocket oReceiver;
    if (oSender.Open(0, 0, s_nLoopback).IsFailed() || oReceiver.Open(0, 0, s_nLoopback).IsFailed())
    {
        oState.SkipWithError("no socket");
        return;
    }
    const int nBuffer = 3 * 1024 * 1024;
    // Asks for a large buffer so that bursts fit; the system may grant less than asked.
    oReceiver.SetOption(cSocket::OL_SOCKET, cSocket::OI_RCVBUF, &nBuffer, sizeof(nBuffer));
    // The timeout lets recvfrom return when nothing comes, so the thread gets back to its bStop
    // check and the join can finish.
    oReceiver.SetTimeout(100000, -1);
    // Cut once, before the timing. The same datagrams with the same id go out for each message, so
    // the reader tells messages apart by the index and not by the id.
    const std::vector<tBytes> vecDatagrams = cut(1, szMessage, szPacket);
    const std::size_t nPerMessage = vecDatagrams.size();
    const std::int64_t hSender = oSender.GetHandle();
    sockaddr_in sTarget{};
    sTarget.sin_family = AF_INET;
    // The port is converted to network byte order here; the address already has it.
    sTarget.sin_port = htons(static_cast<std::uint16_t>(oReceiver.GetPort()));
    sTarget.sin_addr.s_addr = s_nLoopback;

    tAccount oAccount;
    std::atomic<bool> bStop{false};
    std::atomic<bool> bCount{false};
    std::thread oThread(
        [&]
        {
            // 65536 bytes are more than a UDP datagram can carry over IPv4, so none is cut short
            // on reading.
            tBytes vecBuffer(0x10000);
            // Datagrams seen since the last one with index 0.
            std::uint64_t nInMessage = 0;
            while (!bStop.load())
            {
                bench_support::reset_allocations();
                ssize_t nRead = 0;
                {
                    bench_support::cCountingScope oCounting;
                    nRead = ::recvfrom(static_cast<int>(oReceiver.GetHandle()), vecBuffer.data(),
                                       vecBuffer.size(), 0, nullptr, nullptr);
                }
                if (bCount.load())
                {
                    oAccount.nAllocations += bench_support::allocations();
                }
                // Also skips the -1 that recvfrom returns on a timeout or an error; anything
                // shorter than a header is not counted as taken.
                if (nRead >= 24)
                {
                    tDatagramHeader sHeader;
                    std::memcpy(&sHeader, vecBuffer.data(), sizeof(sHeader));
                    // Index 0 starts a new count and each further datagram adds one, which relies
                    // on arrival in the order sent. If index 5 of 12 is missing after a good
                    // start, the count ends at 11, and the message is not delivered.
                    nInMessage = sHeader.nIndex == 0 ? 1 : nInMessage + 1;
                    ++oAccount.nTaken;
                    if (nInMessage == sHeader.nCount)
                    {
                        ++oAccount.nDelivered;
                        // Adds the message length from the header, so the header bytes do not
                        // raise the throughput.
                        oAccount.nDeliveredBytes += sHeader.nMessageLength;
                    }
                }
                tUInt32 nDropped = 0;
                if (oReceiver.GetDropCount(nDropped).IsOk())
                {
                    // Assigned and not added, because the socket's figure is taken as a running
                    // total. If the query fails, the last value stays.
                    oAccount.nDroppedByBuffer = nDropped;
                }
            }
        });

    const std::size_t nBatch = batch_of(szMessage);
    auto sendBatch = [&](cPace& oPace)
    {
        for (std::size_t nMessage = 0; nMessage < nBatch; ++nMessage)
        {
            // One wait per message; its datagrams then follow each other without a pause.
            oPace.Wait();
            for (const tBytes& vecDatagram : vecDatagrams)
            {
                ::sendto(static_cast<int>(hSender), vecDatagram.data(), vecDatagram.size(), 0,
                         reinterpret_cast<const sockaddr*>(&sTarget), sizeof(sTarget));
            }
        }
    };
    cPace oPace(nRate);
    sendBatch(oPace);
    std::uint64_t nSentDatagrams = nBatch * nPerMessage;
    wait_for(oAccount, nSentDatagrams);
    // There is no base for refused datagrams, since this reader refuses none and the counter stays
    // at zero.
    const std::uint64_t nBase = oAccount.Accounted();
    const std::uint64_t nBaseDelivered = oAccount.nDelivered.load();
    const std::uint64_t nBaseBytes = oAccount.nDeliveredBytes.load();
    const std::uint64_t nBaseDropped = oAccount.nDroppedByBuffer.load();
    bCount = true;
    std::uint64_t nSenderAllocations = 0;
    std::uint64_t nMessages = 0;
    nSentDatagrams = 0;
    for (auto _ : oState)
    {
        oPace.Restart();
        bench_support::reset_allocations();
        {
            bench_support::cCountingScope oCounting;
            sendBatch(oPace);
        }
        nSenderAllocations += bench_support::allocations();
        nMessages += nBatch;
        nSentDatagrams += nBatch * nPerMessage;
        // Part of the timed loop as in the transport case, so both rates include the time until
        // the receiver is done.
        wait_for(oAccount, nBase + nSentDatagrams);
    }
    bStop = true;
    oThread.join();
    tAccount oMeasured;
    oMeasured.nDelivered = oAccount.nDelivered.load() - nBaseDelivered;
    oMeasured.nDeliveredBytes = oAccount.nDeliveredBytes.load() - nBaseBytes;
    oMeasured.nDroppedByBuffer = oAccount.nDroppedByBuffer.load() - nBaseDropped;
    oMeasured.nAllocations = oAccount.nAllocations.load();
    // A message with a missing datagram is one the plain reader never completes.
    const std::uint64_t nLostMessages =
        nMessages > oMeasured.nDelivered.load() ? nMessages - oMeasured.nDelivered.load() : 0;
    // Derived rather than counted: 256 sent and 250 delivered leave 6. The difference is unsigned,
    // so it is held at zero in case warm-up messages completed late and delivered exceeds sent.
    oMeasured.nIncomplete = nLostMessages;
    report(oState, oMeasured, std::max<std::uint64_t>(1, nMessages),
           std::max<std::uint64_t>(1, nSentDatagrams), nSenderAllocations);
}

// Measures putting messages together without any socket: the datagrams are cut beforehand and
// pushed in order from memory.
void BM_CollectorTransport(benchmark::State& oState)
{
    const std::size_t szMessage = static_cast<std::size_t>(oState.range(0));
    const std::size_t szPacket = static_cast<std::size_t>(oState.range(1));
    std::vector<std::vector<tBytes>> vecMessages{cut(1, szMessage, szPacket),
                                                 cut(2, szMessage, szPacket)};
    cUDPCollector oCollector;
    std::vector<tUInt8> vecTarget;
    std::size_t nTurn = 0;
    auto one = [&]
    {
        // Ids alternate: every message is a new one.
        for (const tBytes& vecDatagram : vecMessages[nTurn & 1])
        {
            // A true result means that the message is complete and can be taken out. Clearing the
            // target keeps its capacity, so later rounds can reuse the memory.
            if (oCollector.Push(vecDatagram.data(), vecDatagram.size()))
            {
                vecTarget.clear();
                oCollector.AppendTo(vecTarget);
            }
        }
        ++nTurn;
        benchmark::DoNotOptimize(vecTarget.data());
    };
    // Two warm-up rounds, one for each of the two prepared messages.
    one();
    one();
    // Reset once here and not in the loop, so the counts of all iterations add up and are divided
    // by nMessages at the end.
    bench_support::reset_allocations();
    std::uint64_t nMessages = 0;
    for (auto _ : oState)
    {
        bench_support::cCountingScope oCounting;
        one();
        ++nMessages;
    }
    // A rate turned upside down, which is the time per message in seconds; the console shows it
    // with a unit prefix.
    oState.counters["per_message"] = benchmark::Counter(
        static_cast<double>(nMessages), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    oState.counters["allocs_per_message"] =
        static_cast<double>(bench_support::allocations()) /
        static_cast<double>(std::max<std::uint64_t>(1, nMessages));
    oState.SetBytesProcessed(static_cast<std::int64_t>(nMessages * szMessage));
}

void BM_CollectorMemcpy(benchmark::State& oState)
{
    const std::size_t szMessage = static_cast<std::size_t>(oState.range(0));
    const std::size_t szPacket = static_cast<std::size_t>(oState.range(1));
    const std::vector<tBytes> vecDatagrams = cut(1, szMessage, szPacket);
    // Each slot has room for a whole packet, which is 24 bytes more than the largest payload.
    std::vector<tBytes> vecSlots(vecDatagrams.size(), tBytes(szPacket));
    std::vector<tUInt8> vecTarget;
    // Reserved up front, so the inserts in the loop do not have to grow the vector.
    vecTarget.reserve(szMessage);
    auto one = [&]
    {
        vecTarget.clear();
        for (std::size_t nIndex = 0; nIndex < vecDatagrams.size(); ++nIndex)
        {
            const std::size_t szPayload = vecDatagrams[nIndex].size() - 24;
            std::memcpy(vecSlots[nIndex].data(), vecDatagrams[nIndex].data() + 24, szPayload);
        }
        // A second pass, so that the whole message lies in the slots before it is put together;
        // merging the loops would change the memory pattern being compared.
        for (std::size_t nIndex = 0; nIndex < vecDatagrams.size(); ++nIndex)
        {
            const std::size_t szPayload = vecDatagrams[nIndex].size() - 24;
            vecTarget.insert(vecTarget.end(), vecSlots[nIndex].data(),
                             vecSlots[nIndex].data() + szPayload);
        }
        benchmark::DoNotOptimize(vecTarget.data());
    };
    // One warm-up round is enough here, as there is only one message.
    one();
    bench_support::reset_allocations();
    std::uint64_t nMessages = 0;
    for (auto _ : oState)
    {
        bench_support::cCountingScope oCounting;
        one();
        ++nMessages;
    }
    oState.counters["per_message"] = benchmark::Counter(
        static_cast<double>(nMessages), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    oState.counters["allocs_per_message"] =
        static_cast<double>(bench_support::allocations()) /
        static_cast<double>(std::max<std::uint64_t>(1, nMessages));
    oState.SetBytesProcessed(static_cast<std::int64_t>(nMessages * szMessage));
}

// Shared by the transport and its baseline, so each row has a partner of the same sizes. The full
// run has 3 sizes, 2 packets and 2 rates, 12 rows in all; the smoke run has 2.
void unicast_arguments(benchmark::internal::Benchmark* pBenchmark)
{
    pBenchmark->ArgNames({"bytes", "packet", "rate"});
    const std::vector<std::int64_t> vecSizes = smoke()
                                                   ? std::vector<std::int64_t>{64, 16384}
                                                   : std::vector<std::int64_t>{64, 16384, 262144};
    const std::vector<std::int64_t> vecPackets =
        smoke() ? std::vector<std::int64_t>{1400} : std::vector<std::int64_t>{1400, 65000};
    const std::vector<std::int64_t> vecRates =
        smoke() ? std::vector<std::int64_t>{0} : std::vector<std::int64_t>{0, 10000};
    for (const std::int64_t nSize : vecSizes)
    {
        for (const std::int64_t nPacket : vecPackets)
        {
            for (const std::int64_t nRate : vecRates)
            {
                pBenchmark->Args({nSize, nPacket, nRate});
            }
        }
    }
    // Wall time is needed because the receiver works on another thread and the sender partly
    // sleeps; the CPU time of the sending thread would miss both.
    pBenchmark->UseRealTime()->Unit(benchmark::kMicrosecond);
    if (smoke())
    {
        // A fixed count replaces the library's search for a long enough run.
        pBenchmark->Iterations(2);
    }
}

// Six rows, in the smoke run as well, as no socket or waiting is involved.
void collector_arguments(benchmark::internal::Benchmark* pBenchmark)
{
    pBenchmark->ArgNames({"bytes", "packet"});
    for (const std::int64_t nSize : {64, 16384, 262144})
    {
        for (const std::int64_t nPacket : {1400, 65000})
        {
            pBenchmark->Args({nSize, nPacket});
        }
    }
}

// cSummary finds its pairs by these names, so a change here has to be made in Finalize too.
BENCHMARK(BM_UnicastTransport)->Name("Unicast/Transport")->Apply(unicast_arguments);
BENCHMARK(BM_UnicastPlain)->Name("Unicast/Plain")->Apply(unicast_arguments);
BENCHMARK(BM_CollectorTransport)->Name("Collector/Transport")->Apply(collector_arguments);
BENCHMARK(BM_CollectorMemcpy)->Name("Collector/Memcpy")->Apply(collector_arguments);

/// Keeps the rows for the ratios of the summary.
class cSummary : public benchmark::ConsoleReporter
{
public:
    // Prints the table as usual and then notes the two counters that have a baseline to compare
    // with.
    void ReportRuns(const std::vector<Run>& vecRuns) override
    {
        benchmark::ConsoleReporter::ReportRuns(vecRuns);
        for (const Run& oRun : vecRuns)
        {
            const std::string strName = oRun.benchmark_name();
            for (const char* strCounter : {"delivered_MBps", "per_message"})
            {
                auto itCounter = oRun.counters.find(strCounter);
                if (itCounter != oRun.counters.end())
                {
                    // The key is the full run name with its sizes, a space and the counter. A
                    // later run of the same name replaces the earlier value.
                    m_mapValues[strName + " " + strCounter] = itCounter->second.value;
                }
            }
        }
    }

    // Runs after the last benchmark, when both partners of a pair have been noted whatever their
    // order.
    void Finalize() override
    {
        benchmark::ConsoleReporter::Finalize();
        std::printf("\nRatio to the baseline of the same sizes:\n");
        for (const auto& oEntry : m_mapValues)
        {
            for (const auto& oPair :
                 {std::make_pair(std::string("Unicast/Transport"), std::string("Unicast/Plain")),
                  std::make_pair(std::string("Collector/Transport"),
                                 std::string("Collector/Memcpy"))})
            {
                // Only transport rows pass; baseline rows match neither prefix and are looked up
                // below.
                if (oEntry.first.compare(0, oPair.first.size(), oPair.first) != 0)
                {
                    continue;
                }
                // Swaps the prefix and keeps the rest, so Unicast/Transport/bytes:64 and what
                // follows becomes Unicast/Plain/bytes:64 with the same ending.
                const std::string strBaseline =
                    oPair.second + oEntry.first.substr(oPair.first.size());
                auto itBaseline = m_mapValues.find(strBaseline);
                // A pair is left out when its baseline did not run, for example because of a
                // filter, or measured zero.
                if (itBaseline != m_mapValues.end() && itBaseline->second != 0)
                {
                    // 120 against 150 prints 0.80. Above 1 is better for delivered_MBps but worse
                    // for per_message, which is a time.
                    std::printf("  %s: %.2f\n", oEntry.first.c_str(),
                                oEntry.second / itBaseline->second);
                }
            }
        }
    }

private:
    std::map<std::string, double> m_mapValues;
};

} // namespace

int main(int argc, char** argv)
{
    vexo_util::log::set_logger(vexo_util::log::logger());
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows, so what is left is unknown and ends the program
    // before any run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }
    cSummary oSummary;
    // The reporter passed here takes the place of the default console output.
    benchmark::RunSpecifiedBenchmarks(&oSummary);
    benchmark::Shutdown();
    return 0;
}
