// What the stream transports carry, against plain sockets moving the same
// bytes.
//
// - Transport/TCP/bytes:N: sample messages of N payload bytes in the
//   message layer's layout (id, index, time, flags, size, payload) written
//   as OpenMessage, one Write and CloseMessage through a cTCPOutputStream on
//   a loopback connection with TCP_NODELAY, and read by a cTCPInputStream on
//   a thread of its own with WaitForData and one Read per field.
// - Plain/TCP/bytes:N (baseline): the same bytes over a plain loopback TCP
//   pair with TCP_NODELAY, one send per message; the reader takes 64 KiB
//   blocks with recv and parses the same fields from memory, copying the
//   payload out.
// - Transport/Unix/bytes:N and Plain/Unix/bytes:N: the same through a
//   cSocketOutputStream and a cSocketInputStream over
//   socketpair(AF_UNIX, SOCK_STREAM), against the plain socket pair.
// - Road/TCP/receivers:R/bytes:N and Road/Unix/receivers:R/bytes:N: end to
//   end through the message layer's cores: samples written into the pin of
//   an IPC sample sink whose transport is a cTCPSink or a cUnixSink, its
//   transmit thread, R accepted receivers, each an input stream read by a
//   cMessageReader on a thread of its own; samples_per_s at the sender and
//   MBps delivered to all receivers (the sink serializes a message once and
//   hands the same bytes to every client).
// Each iteration writes one batch and waits until the reader has parsed all
// of it. Every row reports MBps (message bytes), messages_per_s and
// syscalls_per_message (send, recv, poll and select of both threads; not
// counted under the address sanitizer, which owns those calls). The summary
// gives MBps as a ratio to the baseline of the same socket and size.
#include <vexoipctcp/tcp_input_stream.h>
#include <vexoipctcp/tcp_output_stream.h>

#include <vexoipctcp/tcp_sink.h>
#include <vexoipcunix/unix_input_stream.h>
#include <vexoipcunix/unix_sink.h>

#include <vexoipcsockets/socket_input_stream.h>
#include <vexoipcsockets/socket_output_stream.h>

#include "support/fake_kernel.h"
#include "support/fake_runtime.h"

#include <vexoipcsdk/ipc_protocol/message_reader.h>
#include <vexoipcsdk/ipc_sample_sink/sample_sink.h>

#include <vexostreaming3/rezurede_streamtype.h>
#include <vexostreaming3/sample.h>
#include <vexostreaming3/samplebuffer_intf.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/samplewriter_flash.h>

#include <vexobase/runnable_intf.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object_ptr_locked.h>

#include <vexobase/configuration.h>

#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/std/log.h>
#include <vexo_util/sys/stream_socket.h>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__) || defined(VEXO_ADDRESS_SANITIZER)
#define STREAM_BENCH_COUNTS_CALLS 0
#else
#define STREAM_BENCH_COUNTS_CALLS 1
#endif

namespace
{

std::atomic<std::uint64_t> g_nSystemCalls{0};

} // namespace

#if STREAM_BENCH_COUNTS_CALLS
// The calls of both sides, counted on their way to the C library.
extern "C" __attribute__((visibility("default"))) ssize_t send(int nSocket, const void* pData,
                                                               size_t szSize, int nFlags)
{
    static auto s_fnNext =
        reinterpret_cast<ssize_t (*)(int, const void*, size_t, int)>(dlsym(RTLD_NEXT, "send"));
    g_nSystemCalls.fetch_add(1, std::memory_order_relaxed);
    return s_fnNext(nSocket, pData, szSize, nFlags);
}
extern "C" __attribute__((visibility("default"))) ssize_t recv(int nSocket, void* pData,
                                                               size_t szSize, int nFlags)
{
    static auto s_fnNext =
        reinterpret_cast<ssize_t (*)(int, void*, size_t, int)>(dlsym(RTLD_NEXT, "recv"));
    g_nSystemCalls.fetch_add(1, std::memory_order_relaxed);
    return s_fnNext(nSocket, pData, szSize, nFlags);
}
extern "C" __attribute__((visibility("default"))) int poll(pollfd* pFds, nfds_t nCount,
                                                           int nTimeout)
{
    static auto s_fnNext =
        reinterpret_cast<int (*)(pollfd*, nfds_t, int)>(dlsym(RTLD_NEXT, "poll"));
    g_nSystemCalls.fetch_add(1, std::memory_order_relaxed);
    return s_fnNext(pFds, nCount, nTimeout);
}
extern "C" __attribute__((visibility("default"))) int
select(int nCount, fd_set* pRead, fd_set* pWrite, fd_set* pError, timeval* pTimeout)
{
    static auto s_fnNext = reinterpret_cast<int (*)(int, fd_set*, fd_set*, fd_set*, timeval*)>(
        dlsym(RTLD_NEXT, "select"));
    g_nSystemCalls.fetch_add(1, std::memory_order_relaxed);
    return s_fnNext(nCount, pRead, pWrite, pError, pTimeout);
}
#endif

namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
typedef std::vector<std::uint8_t> tBytes;

constexpr std::size_t s_szHeader = 28;

bool smoke()
{
    return std::getenv("VEXO_BENCH_SMOKE") != nullptr;
}

tBytes sample_message(std::size_t szPayload)
{
    tBytes vecMessage(s_szHeader + szPayload);
    const std::uint32_t nId = 2;
    const std::uint32_t nIndex = 0;
    const std::int64_t nTime = 123456789;
    const std::uint32_t nFlags = 0;
    const std::uint64_t nSize = szPayload;
    std::memcpy(vecMessage.data(), &nId, 4);
    std::memcpy(vecMessage.data() + 4, &nIndex, 4);
    std::memcpy(vecMessage.data() + 8, &nTime, 8);
    std::memcpy(vecMessage.data() + 16, &nFlags, 4);
    std::memcpy(vecMessage.data() + 20, &nSize, 8);
    for (std::size_t nByte = 0; nByte < szPayload; ++nByte)
    {
        vecMessage[s_szHeader + nByte] = static_cast<std::uint8_t>(nByte);
    }
    return vecMessage;
}

std::size_t batch_of(std::size_t szPayload)
{
    if (smoke())
    {
        return 4;
    }
    return szPayload <= 64 ? 8192 : 64;
}

/// Reads messages field by field until the connection ends.
tVoid read_fields(const vexo::ipc::ant::IIPCInputStream& oInput,
                  std::atomic<std::uint64_t>& nParsed)
{
    tBytes vecPayload(1 << 20);
    for (;;)
    {
        const tResult nReady = oInput.WaitForData();
        if (nReady == ERR_TIMEOUT)
        {
            continue;
        }
        std::uint32_t nId = 0;
        std::uint32_t nIndex = 0;
        std::int64_t nTime = 0;
        std::uint32_t nFlags = 0;
        std::uint64_t nSize = 0;
        if (nReady.IsFailed() || oInput.Read(&nId, 4, nullptr).IsFailed() ||
            oInput.Read(&nIndex, 4, nullptr).IsFailed() ||
            oInput.Read(&nTime, 8, nullptr).IsFailed() ||
            oInput.Read(&nFlags, 4, nullptr).IsFailed() ||
            oInput.Read(&nSize, 8, nullptr).IsFailed() || nSize > vecPayload.size() ||
            oInput.Read(vecPayload.data(), nSize, nullptr).IsFailed())
        {
            return;
        }
        nParsed.fetch_add(1, std::memory_order_release);
    }
}

/// Takes 64 KiB blocks and parses the messages from memory.
tVoid read_blocks(int nSocket, std::atomic<std::uint64_t>& nParsed)
{
    tBytes vecBlock(2 << 20);
    tBytes vecPayload(1 << 20);
    std::size_t szHeld = 0;
    for (;;)
    {
        if (vecBlock.size() - szHeld < 65536)
        {
            return;
        }
        const ssize_t nReceived = ::recv(nSocket, vecBlock.data() + szHeld, 65536, 0);
        if (nReceived <= 0)
        {
            return;
        }
        szHeld += static_cast<std::size_t>(nReceived);
        std::size_t szPos = 0;
        while (szHeld - szPos >= s_szHeader)
        {
            std::uint32_t nId = 0;
            std::uint32_t nIndex = 0;
            std::int64_t nTime = 0;
            std::uint32_t nFlags = 0;
            std::uint64_t nSize = 0;
            const std::uint8_t* pPos = vecBlock.data() + szPos;
            std::memcpy(&nId, pPos, 4);
            std::memcpy(&nIndex, pPos + 4, 4);
            std::memcpy(&nTime, pPos + 8, 8);
            std::memcpy(&nFlags, pPos + 16, 4);
            std::memcpy(&nSize, pPos + 20, 8);
            if (szHeld - szPos < s_szHeader + nSize)
            {
                break;
            }
            std::memcpy(vecPayload.data(), pPos + s_szHeader, nSize);
            szPos += s_szHeader + nSize;
            nParsed.fetch_add(1, std::memory_order_release);
        }
        std::memmove(vecBlock.data(), vecBlock.data() + szPos, szHeld - szPos);
        szHeld -= szPos;
    }
}

/// A listener on 127.0.0.1 at a port the system chose.
struct tListener
{
    int nSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    tListener()
    {
        sockaddr_in sAddress{};
        sAddress.sin_family = AF_INET;
        sAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(nSocket, reinterpret_cast<const sockaddr*>(&sAddress), sizeof(sAddress));
        ::listen(nSocket, 4);
    }
    ~tListener() { ::close(nSocket); }
    int Port() const
    {
        sockaddr_in sAddress{};
        socklen_t nLength = sizeof(sAddress);
        ::getsockname(nSocket, reinterpret_cast<sockaddr*>(&sAddress), &nLength);
        return ntohs(sAddress.sin_port);
    }
};

void no_delay(int nSocket)
{
    const int nOn = 1;
    ::setsockopt(nSocket, IPPROTO_TCP, TCP_NODELAY, &nOn, sizeof(nOn));
}

/// A connected loopback pair: [0] writes, [1] reads.
void tcp_pair(int aSockets[2])
{
    tListener oListener;
    aSockets[1] = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in sAddress{};
    sAddress.sin_family = AF_INET;
    sAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    sAddress.sin_port = htons(static_cast<std::uint16_t>(oListener.Port()));
    ::connect(aSockets[1], reinterpret_cast<const sockaddr*>(&sAddress), sizeof(sAddress));
    aSockets[0] = ::accept4(oListener.nSocket, nullptr, nullptr, SOCK_CLOEXEC);
    no_delay(aSockets[0]);
}

class cAdoptedInput : public vexo::ipc::sockets::cSocketInputStream
{
protected:
    ~cAdoptedInput() override = default;
    tResult Connect(tInt&) const override { return ERR_NOT_SUPPORTED; }
};

/// The writer's side of one row: writes one message, closes at the end.
struct tWriter
{
    std::function<bool(const tBytes&)> fnWrite;
    std::function<void()> fnClose;
};

void run(benchmark::State& oState, tWriter oWriter, std::thread& oReader,
         std::atomic<std::uint64_t>& nParsed)
{
    const std::size_t szPayload = static_cast<std::size_t>(oState.range(0));
    const tBytes vecMessage = sample_message(szPayload);
    const std::size_t nBatch = batch_of(szPayload);
    std::uint64_t nSent = 0;
    const std::uint64_t nCallsBefore = g_nSystemCalls.load();
    for (auto _ : oState)
    {
        for (std::size_t nMessage = 0; nMessage < nBatch; ++nMessage)
        {
            if (!oWriter.fnWrite(vecMessage))
            {
                oState.SkipWithError("a write failed");
                break;
            }
        }
        nSent += nBatch;
        while (nParsed.load(std::memory_order_acquire) < nSent)
        {
            std::this_thread::yield();
        }
    }
    const std::uint64_t nCalls = g_nSystemCalls.load() - nCallsBefore;
    oWriter.fnClose();
    oReader.join();
    const double dBytes = static_cast<double>(nSent * vecMessage.size());
    oState.SetBytesProcessed(static_cast<std::int64_t>(dBytes));
    oState.counters["MBps"] = benchmark::Counter(dBytes / 1e6, benchmark::Counter::kIsRate);
    oState.counters["messages_per_s"] =
        benchmark::Counter(static_cast<double>(nSent), benchmark::Counter::kIsRate);
    oState.counters["syscalls_per_message"] =
        STREAM_BENCH_COUNTS_CALLS
            ? static_cast<double>(nCalls) / static_cast<double>(std::max<std::uint64_t>(1, nSent))
            : 0.0;
}

bool write_message(vexo::ipc::ant::IIPCOutputStream& oStream, const tBytes& vecMessage)
{
    return oStream.OpenMessage().IsOk() &&
           oStream.Write(vecMessage.data(), vecMessage.size(), nullptr).IsOk() &&
           oStream.CloseMessage().IsOk();
}

void BM_TransportTCP(benchmark::State& oState)
{
    tListener oListener;
    auto pInput = make_object_ptr<vexo::ipc::tcp::cTCPInputStream>();
    vexo::base::ant::set_property<vexo_util::cString>(*pInput, "host",
                                                      vexo_util::cString("127.0.0.1"));
    vexo::base::ant::set_property<tUInt32>(*pInput, "port", static_cast<tUInt32>(oListener.Port()));
    if (pInput->Open("bench").IsFailed())
    {
        oState.SkipWithError("no connection");
        return;
    }
    auto pConnection = std::make_unique<vexo_util::cStreamSocket>();
    const int nAccepted = ::accept4(oListener.nSocket, nullptr, nullptr, SOCK_CLOEXEC);
    no_delay(nAccepted);
    // Taken over as the sink takes an accepted connection.
    ::dup2(nAccepted, pConnection->GetHandle());
    ::close(nAccepted);
    auto pOutput = make_object_ptr<vexo::ipc::tcp::cTCPOutputStream>(std::move(pConnection));
    std::atomic<std::uint64_t> nParsed{0};
    std::thread oReader([&] { read_fields(*pInput, nParsed); });
    run(oState,
        {[&](const tBytes& vecMessage) { return write_message(*pOutput, vecMessage); },
         [&] { pOutput.Reset(); }},
        oReader, nParsed);
    pInput->Close();
}

void BM_PlainTCP(benchmark::State& oState)
{
    int aSockets[2];
    tcp_pair(aSockets);
    std::atomic<std::uint64_t> nParsed{0};
    std::thread oReader([&] { read_blocks(aSockets[1], nParsed); });
    run(oState,
        {[&](const tBytes& vecMessage)
         {
             return ::send(aSockets[0], vecMessage.data(), vecMessage.size(), MSG_NOSIGNAL) ==
                    static_cast<ssize_t>(vecMessage.size());
         },
         [&] { ::close(aSockets[0]); }},
        oReader, nParsed);
    ::close(aSockets[1]);
}

void BM_TransportUnix(benchmark::State& oState)
{
    int aSockets[2];
    ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, aSockets);
    auto pOutput = make_object_ptr<vexo::ipc::sockets::cSocketOutputStream>(aSockets[0]);
    auto pInput = make_object_ptr<cAdoptedInput>();
    pInput->Adopt(aSockets[1]);
    std::atomic<std::uint64_t> nParsed{0};
    std::thread oReader([&] { read_fields(*pInput, nParsed); });
    run(oState,
        {[&](const tBytes& vecMessage) { return write_message(*pOutput, vecMessage); },
         [&] { pOutput.Reset(); }},
        oReader, nParsed);
    pInput->Close();
}

void BM_PlainUnix(benchmark::State& oState)
{
    int aSockets[2];
    ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, aSockets);
    std::atomic<std::uint64_t> nParsed{0};
    std::thread oReader([&] { read_blocks(aSockets[1], nParsed); });
    run(oState,
        {[&](const tBytes& vecMessage)
         {
             return ::send(aSockets[0], vecMessage.data(), vecMessage.size(), MSG_NOSIGNAL) ==
                    static_cast<ssize_t>(vecMessage.size());
         },
         [&] { ::close(aSockets[0]); }},
        oReader, nParsed);
    ::close(aSockets[1]);
}

void sizes(benchmark::internal::Benchmark* pBenchmark)
{
    pBenchmark->ArgNames({"bytes"})->Arg(64)->Arg(65536)->UseRealTime()->Unit(
        benchmark::kMicrosecond);
    if (smoke())
    {
        pBenchmark->Iterations(2);
    }
}

BENCHMARK(BM_TransportTCP)->Name("Transport/TCP")->Apply(sizes);
BENCHMARK(BM_PlainTCP)->Name("Plain/TCP")->Apply(sizes);
BENCHMARK(BM_TransportUnix)->Name("Transport/Unix")->Apply(sizes);
BENCHMARK(BM_PlainUnix)->Name("Plain/Unix")->Apply(sizes);

/// Counts what the message reader delivers.
class cCountingReceiver : public vexo::ipc::ant::detail::IMessageReceiver
{
public:
    tResult OnWelcome() override
    {
        m_nWelcomes.fetch_add(1, std::memory_order_release);
        return ERR_NOERROR;
    }
    tResult OnStream(tSize, const std::string&,
                     const object_ptr<vexo::streaming::ant::IStreamType>&) override
    {
        return ERR_NOERROR;
    }
    tResult OnStreamType(tSize, const object_ptr<vexo::streaming::ant::IStreamType>&) override
    {
        return ERR_NOERROR;
    }
    tVoid OnSampleBegin() override {}
    tResult OnSample(tSize, const object_ptr<vexo::streaming::ant::ISample>&) override
    {
        m_nSamples.fetch_add(1, std::memory_order_release);
        return ERR_NOERROR;
    }
    tResult OnTrigger(tSize) override { return ERR_NOERROR; }

    std::atomic<std::uint64_t> m_nWelcomes{0};
    std::atomic<std::uint64_t> m_nSamples{0};
};

template <typename TSink>
class cRoadSink : public vexo::ipc::ant::detail::cIPCSampleSink
{
public:
    cRoadSink() { SetName("road_sink"); }
    ~cRoadSink() override { SetState(State_Shutdown); }
    vexo::ipc::ant::IIPCSink& GetSink() override { return m_oTransport; }
    TSink m_oTransport;
};

struct tTCPRoad
{
    typedef vexo::ipc::tcp::cTCPSink tSink;
    typedef vexo::ipc::tcp::cTCPInputStream tInput;
    tUInt32 nPort = static_cast<tUInt32>(tListener().Port());
    void Configure(tSink& oSink) const
    {
        vexo::base::ant::set_property<vexo_util::cString>(oSink, "interface",
                                                          vexo_util::cString("127.0.0.1"));
        vexo::base::ant::set_property<tUInt32>(oSink, "port", nPort);
    }
    void Configure(tInput& oInput) const
    {
        vexo::base::ant::set_property<vexo_util::cString>(oInput, "host",
                                                          vexo_util::cString("127.0.0.1"));
        vexo::base::ant::set_property<tUInt32>(oInput, "port", nPort);
    }
};

struct tUnixRoad
{
    typedef vexo::ipc::host_only::cUnixSink tSink;
    typedef vexo::ipc::host_only::cUnixInputStream tInput;
    std::string strName = "vexo_bench.road." + std::to_string(::getpid());
    void Configure(tSink& oSink) const
    {
        vexo::base::ant::set_property<vexo_util::cString>(oSink, "communication_end_point_name",
                                                          vexo_util::cString(strName.c_str()));
    }
    void Configure(tInput& oInput) const
    {
        vexo::base::ant::set_property<vexo_util::cString>(oInput, "communication_end_point_name",
                                                          vexo_util::cString(strName.c_str()));
    }
};

object_ptr<const vexo::streaming::ant::ISample> payload_sample(std::size_t szBytes)
{
    object_ptr<vexo::streaming::ant::ISample> pSample;
    vexo::streaming::ant::alloc_sample(pSample);
    vexo::dava::ant::object_ptr_locked<vexo::streaming::ant::ISampleBuffer> pBuffer;
    pSample->WriteLock(pBuffer, szBytes);
    std::memset(pBuffer->GetPtr(), 0x5a, szBytes);
    return pSample;
}

template <typename TRoad>
void BM_Road(benchmark::State& oState)
{
    const std::size_t nReceivers = static_cast<std::size_t>(oState.range(0));
    const std::size_t szPayload = static_cast<std::size_t>(oState.range(1));
    const TRoad oRoad;
    vexo_streaming_test::cFakeRuntime oRuntime;
    oRuntime.AddObject(make_object_ptr<vexo_systemsdk_test::cFakeKernel>(), "kernel");
    auto pSink = make_object_ptr<cRoadSink<typename TRoad::tSink>>();
    oRoad.Configure(pSink->m_oTransport);
    const object_ptr<const vexo::streaming::ant::IStreamType> pType(
        make_object_ptr<vexo::streaming::hollow::cRezuredeStreamType>("vexo/default"));
    object_ptr<vexo::streaming::ant::IInPin> pPin;
    auto pFeed = make_object_ptr<vexo::streaming::flash::cSampleStream>("feed");
    vexo::streaming::flash::cSampleWriter oWriter;
    if (pSink->RequestPin("s", pType, pPin).IsFailed() ||
        pPin->Connect(object_ptr<vexo::streaming::ant::ISampleStream>(pFeed)).IsFailed() ||
        oWriter.SetType(pType).IsFailed() || oWriter.BeginStreaming(*pFeed).IsFailed() ||
        pSink->SetState(vexo::streaming::ant::IStreamingService::State_Running).IsFailed())
    {
        oState.SkipWithError("the sink does not start");
        return;
    }
    auto* pTrigger = vexo::dava::ant::dava_cast<vexo::base::ant::IRunnable*>(pPin.Get());
    std::vector<object_ptr<typename TRoad::tInput>> vecInputs;
    std::vector<std::unique_ptr<cCountingReceiver>> vecCounts;
    std::vector<std::thread> vecThreads;
    std::atomic<bool> bStop{false};
    for (std::size_t nReceiver = 0; nReceiver < nReceivers; ++nReceiver)
    {
        vecInputs.push_back(make_object_ptr<typename TRoad::tInput>());
        oRoad.Configure(*vecInputs.back());
        vecCounts.push_back(std::make_unique<cCountingReceiver>());
        if (vecInputs.back()->Open("road_receiver").IsFailed())
        {
            oState.SkipWithError("a receiver does not connect");
            break;
        }
        const auto& oInput = *vecInputs.back();
        cCountingReceiver& oCount = *vecCounts.back();
        vecThreads.emplace_back(
            [&oInput, &oCount, &bStop]
            {
                vexo::ipc::ant::detail::cMessageReader oReader(oCount);
                while (!bStop.load())
                {
                    const tResult nReady = oInput.WaitForData();
                    if (nReady == ERR_TIMEOUT)
                    {
                        continue;
                    }
                    if (nReady.IsFailed() || oReader.ReadMessage(oInput).IsFailed())
                    {
                        return;
                    }
                }
            });
        while (oCount.m_nWelcomes.load(std::memory_order_acquire) == 0)
        {
            std::this_thread::yield();
        }
    }
    const object_ptr<const vexo::streaming::ant::ISample> pSample = payload_sample(szPayload);
    const std::size_t nBatch =
        smoke()
            ? 4
            : std::max<std::size_t>(16, std::min<std::size_t>(4096, (8u << 20) / (szPayload + 64)));
    std::uint64_t nSent = 0;
    for (auto _ : oState)
    {
        if (vecThreads.size() != nReceivers)
        {
            break;
        }
        for (std::size_t nSample = 0; nSample < nBatch; ++nSample)
        {
            if (oWriter.Write(pSample).IsFailed() || oWriter.Flush().IsFailed() ||
                pTrigger == nullptr ||
                pTrigger->Run(0, vexo::base::ant::IRunnable::RUN_TRIGGER, nullptr, 0).IsFailed())
            {
                oState.SkipWithError("a write failed");
                break;
            }
        }
        nSent += nBatch;
        for (const auto& pCount : vecCounts)
        {
            while (pCount->m_nSamples.load(std::memory_order_acquire) < nSent)
            {
                std::this_thread::yield();
            }
        }
    }
    oWriter.EndStreaming();
    pPin->Disconnect();
    pSink->SetState(vexo::streaming::ant::IStreamingService::State_Initialized);
    bStop.store(true);
    for (auto& pInput : vecInputs)
    {
        pInput->Interrupt();
    }
    for (auto& oThread : vecThreads)
    {
        oThread.join();
    }
    for (auto& pInput : vecInputs)
    {
        pInput->Close();
    }
    const double dDelivered = static_cast<double>(nSent * (szPayload + s_szHeader) * nReceivers);
    oState.counters["MBps"] = benchmark::Counter(dDelivered / 1e6, benchmark::Counter::kIsRate);
    oState.counters["samples_per_s"] =
        benchmark::Counter(static_cast<double>(nSent), benchmark::Counter::kIsRate);
}

void road_sizes(benchmark::internal::Benchmark* pBenchmark)
{
    pBenchmark->ArgNames({"receivers", "bytes"});
    for (const std::int64_t nReceivers : {1, 4})
    {
        for (const std::int64_t nSize : {64, 65536})
        {
            pBenchmark->Args({nReceivers, nSize});
        }
    }
    pBenchmark->UseRealTime()->Unit(benchmark::kMicrosecond);
    if (smoke())
    {
        pBenchmark->Iterations(2);
    }
}

BENCHMARK_TEMPLATE(BM_Road, tTCPRoad)->Name("Road/TCP")->Apply(road_sizes);
BENCHMARK_TEMPLATE(BM_Road, tUnixRoad)->Name("Road/Unix")->Apply(road_sizes);

/// Keeps MBps of every row for the ratios of the summary.
class cSummary : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& vecRuns) override
    {
        benchmark::ConsoleReporter::ReportRuns(vecRuns);
        for (const Run& oRun : vecRuns)
        {
            auto itCounter = oRun.counters.find("MBps");
            if (itCounter != oRun.counters.end())
            {
                m_mapValues[oRun.benchmark_name()] = itCounter->second.value;
            }
        }
    }

    void Finalize() override
    {
        benchmark::ConsoleReporter::Finalize();
        std::printf("\nMBps as a ratio to the plain socket of the same size:\n");
        for (const auto& oEntry : m_mapValues)
        {
            const std::string strPrefix = "Transport/";
            if (oEntry.first.compare(0, strPrefix.size(), strPrefix) != 0)
            {
                continue;
            }
            auto itBaseline = m_mapValues.find("Plain/" + oEntry.first.substr(strPrefix.size()));
            if (itBaseline != m_mapValues.end() && itBaseline->second != 0)
            {
                std::printf("  %s: %.2f\n", oEntry.first.c_str(),
                            oEntry.second / itBaseline->second);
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
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }
    cSummary oSummary;
    benchmark::RunSpecifiedBenchmarks(&oSummary);
    benchmark::Shutdown();
    return 0;
}
