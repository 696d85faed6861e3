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
// Each iteration writes one batch and waits until the reader has parsed all
// of it. Every row reports MBps (message bytes), messages_per_s and
// syscalls_per_message (send, recv, poll and select of both threads; not
// counted under the address sanitizer, which owns those calls). The summary
// gives MBps as a ratio to the baseline of the same socket and size.
#include <vexoipctcp/tcp_input_stream.h>
#include <vexoipctcp/tcp_output_stream.h>

#include <vexoipcsockets/socket_input_stream.h>
#include <vexoipcsockets/socket_output_stream.h>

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
extern "C" __attribute__((visibility("default"))) ssize_t send(int nSocket, const void* pData, size_t szSize, int nFlags)
{
    static auto s_fnNext = reinterpret_cast<ssize_t (*)(int, const void*, size_t, int)>(dlsym(RTLD_NEXT, "send"));
    g_nSystemCalls.fetch_add(1, std::memory_order_relaxed);
    return s_fnNext(nSocket, pData, szSize, nFlags);
}
extern "C" __attribute__((visibility("default"))) ssize_t recv(int nSocket, void* pData, size_t szSize, int nFlags)
{
    static auto s_fnNext = reinterpret_cast<ssize_t (*)(int, void*, size_t, int)>(dlsym(RTLD_NEXT, "recv"));
    g_nSystemCalls.fetch_add(1, std::memory_order_relaxed);
    return s_fnNext(nSocket, pData, szSize, nFlags);
}
extern "C" __attribute__((visibility("default"))) int poll(pollfd* pFds, nfds_t nCount, int nTimeout)
{
    static auto s_fnNext = reinterpret_cast<int (*)(pollfd*, nfds_t, int)>(dlsym(RTLD_NEXT, "poll"));
    g_nSystemCalls.fetch_add(1, std::memory_order_relaxed);
    return s_fnNext(pFds, nCount, nTimeout);
}
extern "C" __attribute__((visibility("default"))) int select(int nCount, fd_set* pRead, fd_set* pWrite, fd_set* pError,
                                                             timeval* pTimeout)
{
    static auto s_fnNext =
        reinterpret_cast<int (*)(int, fd_set*, fd_set*, fd_set*, timeval*)>(dlsym(RTLD_NEXT, "select"));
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
tVoid read_fields(const vexo::ipc::ant::IIPCInputStream& oInput, std::atomic<std::uint64_t>& nParsed)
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
            oInput.Read(&nIndex, 4, nullptr).IsFailed() || oInput.Read(&nTime, 8, nullptr).IsFailed() ||
            oInput.Read(&nFlags, 4, nullptr).IsFailed() || oInput.Read(&nSize, 8, nullptr).IsFailed() ||
            nSize > vecPayload.size() || oInput.Read(vecPayload.data(), nSize, nullptr).IsFailed())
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

void run(benchmark::State& oState, tWriter oWriter, std::thread& oReader, std::atomic<std::uint64_t>& nParsed)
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
    oState.counters["messages_per_s"] = benchmark::Counter(static_cast<double>(nSent), benchmark::Counter::kIsRate);
    oState.counters["syscalls_per_message"] =
        STREAM_BENCH_COUNTS_CALLS ? static_cast<double>(nCalls) / static_cast<double>(std::max<std::uint64_t>(1, nSent))
                                  : 0.0;
}

bool write_message(vexo::ipc::ant::IIPCOutputStream& oStream, const tBytes& vecMessage)
{
    return oStream.OpenMessage().IsOk() && oStream.Write(vecMessage.data(), vecMessage.size(), nullptr).IsOk() &&
           oStream.CloseMessage().IsOk();
}

void BM_TransportTCP(benchmark::State& oState)
{
    tListener oListener;
    auto pInput = make_object_ptr<vexo::ipc::tcp::cTCPInputStream>();
    vexo::base::ant::set_property<vexo_util::cString>(*pInput, "host", vexo_util::cString("127.0.0.1"));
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
    run(oState, {[&](const tBytes& vecMessage) { return write_message(*pOutput, vecMessage); }, [&] { pOutput.Reset(); }},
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
        {[&](const tBytes& vecMessage) {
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
    run(oState, {[&](const tBytes& vecMessage) { return write_message(*pOutput, vecMessage); }, [&] { pOutput.Reset(); }},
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
        {[&](const tBytes& vecMessage) {
             return ::send(aSockets[0], vecMessage.data(), vecMessage.size(), MSG_NOSIGNAL) ==
                    static_cast<ssize_t>(vecMessage.size());
         },
         [&] { ::close(aSockets[0]); }},
        oReader, nParsed);
    ::close(aSockets[1]);
}

void sizes(benchmark::internal::Benchmark* pBenchmark)
{
    pBenchmark->ArgNames({"bytes"})->Arg(64)->Arg(65536)->UseRealTime()->Unit(benchmark::kMicrosecond);
    if (smoke())
    {
        pBenchmark->Iterations(2);
    }
}

BENCHMARK(BM_TransportTCP)->Name("Transport/TCP")->Apply(sizes);
BENCHMARK(BM_PlainTCP)->Name("Plain/TCP")->Apply(sizes);
BENCHMARK(BM_TransportUnix)->Name("Transport/Unix")->Apply(sizes);
BENCHMARK(BM_PlainUnix)->Name("Plain/Unix")->Apply(sizes);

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
                std::printf("  %s: %.2f\n", oEntry.first.c_str(), oEntry.second / itBaseline->second);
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
