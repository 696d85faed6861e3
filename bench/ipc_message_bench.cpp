// What the IPC message layer costs per sample, against hand-written code
// that moves the same bytes.
//
// - Framing/Sink/clients:C/bytes:N: the IPC sample sink's TransmitSample of
//   one sample of N payload bytes with the copy serialization to C clients
//   whose transport takes the bytes where they are (as a socket write
//   does): the message is serialised once into the sink's buffer and handed
//   to each client as one OpenMessage, Write and CloseMessage.
// - Framing/HandFramer/clients:C/bytes:N (baseline): the same fields (id,
//   index, time, flags, size, payload) memcpy'd into one buffer per client
//   from the sample's shared-locked buffer, each buffer handed to its client
//   the same way.
// - Reading/Reader/bytes:N: cMessageReader::ReadMessage of the sink's sample
//   message after a welcome, delivering a new sample to a receiver.
// - Reading/HandParser/bytes:N (baseline): the same bytes parsed field by
//   field with memcpy, the payload copied into a buffer made before the run.
//
// Each run reports per_sample (ns) and allocs_per_sample (heap allocations
// of the calling thread, warm); the sink rows also serializations_per_sample:
// the bytes written through the sink's own output face per message's bytes,
// 1 for any number of clients. The summary after the table gives per_sample
// as a ratio to the baseline of the same clients and size.
//
// The road from a pin through a socket pair to the output pin of an IPC
// sample source against raw write/read of the same bytes over a socket pair
// belongs here as well; it joins with the source.
#include "support/allocation_counter.h"

#include <vexoipcsdk/ipc_intf.h>
#include <vexoipcsdk/ipc_protocol/message_buffer.h>
#include <vexoipcsdk/ipc_protocol/message_reader.h>
#include <vexoipcsdk/ipc_protocol/message_writer.h>
#include <vexoipcsdk/ipc_sample_sink/sample_sink.h>

#include <vexostreaming3/rezurede_streamtype.h>
#include <vexostreaming3/sample.h>
#include <vexostreaming3/samplebuffer_intf.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_locked.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/std/log.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
namespace ant = vexo::streaming::ant;
namespace ipc = vexo::ipc::ant;

bool smoke()
{
    return std::getenv("VEXO_BENCH_SMOKE") != nullptr;
}

/// A transport's client that takes the bytes where they are.
class cTakingClient : public vexo::dava::catwo::object<ipc::IIPCOutputStream>
{
public:
    tResult Write(const tVoid* pData, tSize szSize, tSize* pWritten) override
    {
        benchmark::DoNotOptimize(pData);
        m_nBytes += szSize;
        if (pWritten != nullptr)
        {
            *pWritten = szSize;
        }
        return ERR_NOERROR;
    }
    tResult OpenMessage() override { return ERR_NOERROR; }
    tResult CloseMessage() override
    {
        ++m_nMessages;
        return ERR_NOERROR;
    }

    std::uint64_t m_nBytes = 0;
    std::uint64_t m_nMessages = 0;
};

class cNoTransport : public ipc::IIPCSink
{
public:
    tResult Open(ipc::IClientRegistry&, const tChar*) override { return ERR_NOERROR; }
    tResult Close() override { return ERR_NOERROR; }
};

/// The sink with one typed stream once initialised.
class cBenchSink : public ipc::detail::cIPCSampleSink
{
public:
    cBenchSink() { SetName("bench_sink"); }
    ~cBenchSink() override { SetState(State_Shutdown); }

    ipc::IIPCSink& GetSink() override { return m_oTransport; }

    using cIPCSampleSink::TransmitSample;

private:
    cNoTransport m_oTransport;
};

/// The same, counting the bytes that reach its own output face; outside the
/// timed loops.
class cCountingSink : public cBenchSink
{
public:
    tResult Write(const tVoid* pData, tSize szSize, tSize* pWritten) override
    {
        m_nFaceBytes += szSize;
        return cBenchSink::Write(pData, szSize, pWritten);
    }

    std::uint64_t m_nFaceBytes = 0;
};

/// @p pSink with a stream "s" of a plain type, initialised, and
/// @p nClients taking clients.
template <typename SINK>
bool set_up(SINK& oSink, int nClients, std::vector<object_ptr<cTakingClient>>& vecClients)
{
    object_ptr<ant::IInPin> pPin;
    if (oSink
            .RequestPin(
                "s",
                object_ptr<const ant::IStreamType>(
                    make_object_ptr<vexo::streaming::hollow::cRezuredeStreamType>("vexo/default")),
                pPin)
            .IsFailed() ||
        oSink.SetState(ant::IStreamingService::State_Initialized).IsFailed())
    {
        return false;
    }
    for (int nClient = 0; nClient < nClients; ++nClient)
    {
        vecClients.push_back(make_object_ptr<cTakingClient>());
        oSink.AddClient(object_ptr<ipc::IIPCOutputStream>(vecClients.back()));
    }
    return true;
}

object_ptr<const ant::ISample> payload_sample(std::size_t szBytes)
{
    object_ptr<ant::ISample> pSample;
    ant::alloc_sample(pSample);
    vexo::streaming::giant::set_sample_time(*pSample, vexo::base::flash::tNanoSeconds(123456789));
    {
        vexo::dava::ant::object_ptr_locked<ant::ISampleBuffer> pBuffer;
        pSample->WriteLock(pBuffer, szBytes);
        std::memset(pBuffer->GetPtr(), 0x5a, szBytes);
    }
    return object_ptr<const ant::ISample>(pSample);
}

void report(benchmark::State& oState)
{
    const double fSamples = static_cast<double>(oState.iterations());
    oState.SetItemsProcessed(oState.iterations());
    oState.SetBytesProcessed(oState.iterations() * oState.range(1));
    oState.counters["per_sample"] =
        benchmark::Counter(fSamples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    oState.counters["allocs_per_sample"] =
        static_cast<double>(bench_support::allocations()) / fSamples;
}

void Sink(benchmark::State& oState)
{
    const int nClients = static_cast<int>(oState.range(0));
    const std::size_t szBytes = static_cast<std::size_t>(oState.range(1));
    const object_ptr<const ant::ISample> pSample = payload_sample(szBytes);

    // How often the sample is serialised per message: the bytes through the
    // sink's own face per message's bytes, over a few samples.
    auto pCounting = make_object_ptr<cCountingSink>();
    std::vector<object_ptr<cTakingClient>> vecCountingClients;
    if (!set_up(*pCounting, nClients, vecCountingClients))
    {
        oState.SkipWithError("the sink does not initialise");
        return;
    }
    const std::uint64_t nBefore = vecCountingClients.front()->m_nBytes;
    constexpr int s_nCounted = 16;
    for (int nSample = 0; nSample < s_nCounted; ++nSample)
    {
        pCounting->TransmitSample(0, pSample);
    }
    const double fMessageBytes =
        static_cast<double>(vecCountingClients.front()->m_nBytes - nBefore) / s_nCounted;

    auto pSink = make_object_ptr<cBenchSink>();
    std::vector<object_ptr<cTakingClient>> vecClients;
    if (!set_up(*pSink, nClients, vecClients))
    {
        oState.SkipWithError("the sink does not initialise");
        return;
    }
    // Warm: the message buffer has grown to the message's size.
    pSink->TransmitSample(0, pSample);
    bench_support::reset_allocations();
    for (auto _ : oState)
    {
        bench_support::cCountingScope oCounting;
        if (pSink->TransmitSample(0, pSample).IsFailed())
        {
            oState.SkipWithError("TransmitSample failed");
            break;
        }
    }
    report(oState);
    oState.counters["serializations_per_sample"] =
        static_cast<double>(pCounting->m_nFaceBytes) / fMessageBytes / s_nCounted;
}

void HandFramer(benchmark::State& oState)
{
    const int nClients = static_cast<int>(oState.range(0));
    const std::size_t szBytes = static_cast<std::size_t>(oState.range(1));
    std::vector<object_ptr<cTakingClient>> vecClients;
    std::vector<std::vector<std::uint8_t>> vecBuffers;
    for (int nClient = 0; nClient < nClients; ++nClient)
    {
        vecClients.push_back(make_object_ptr<cTakingClient>());
        vecBuffers.emplace_back(28 + szBytes);
    }
    const object_ptr<const ant::ISample> pSample = payload_sample(szBytes);
    bench_support::reset_allocations();
    for (auto _ : oState)
    {
        bench_support::cCountingScope oCounting;
        vexo::dava::ant::object_ptr_shared_locked<const ant::ISampleBuffer> pBuffer;
        pSample->Lock(pBuffer);
        const std::uint32_t nId = 2;
        const std::uint32_t nIndex = 0;
        const std::int64_t nTime = pSample->GetTime();
        const std::uint32_t nFlags = pSample->GetFlags();
        const std::uint64_t nSize = pBuffer->GetSize();
        for (int nClient = 0; nClient < nClients; ++nClient)
        {
            std::uint8_t* pPos = vecBuffers[nClient].data();
            std::memcpy(pPos, &nId, 4);
            std::memcpy(pPos + 4, &nIndex, 4);
            std::memcpy(pPos + 8, &nTime, 8);
            std::memcpy(pPos + 16, &nFlags, 4);
            std::memcpy(pPos + 20, &nSize, 8);
            std::memcpy(pPos + 28, pBuffer->GetPtr(), nSize);
            benchmark::ClobberMemory();
            vecClients[nClient]->OpenMessage();
            vecClients[nClient]->Write(pPos, 28 + nSize, nullptr);
            vecClients[nClient]->CloseMessage();
        }
    }
    report(oState);
}

/// An input stream over one message, read again from its start.
class cRewindingInput : public vexo::dava::catwo::object<vexo::dava::ant::IInputStream>
{
public:
    explicit cRewindingInput(std::vector<std::uint8_t> vecBytes) : m_vecBytes(std::move(vecBytes))
    {
    }

    tResult Read(tVoid* pBuffer, tSize szSize, tSize* pRead) const override
    {
        if (m_szPosition + szSize > m_vecBytes.size())
        {
            return ERR_END_OF_FILE;
        }
        std::memcpy(pBuffer, m_vecBytes.data() + m_szPosition, szSize);
        m_szPosition += szSize;
        if (pRead != nullptr)
        {
            *pRead = szSize;
        }
        return ERR_NOERROR;
    }
    void Rewind() { m_szPosition = 0; }

private:
    std::vector<std::uint8_t> m_vecBytes;
    mutable std::size_t m_szPosition = 0;
};

class cKeepingReceiver : public ipc::detail::IMessageReceiver
{
public:
    tResult OnWelcome() override { return ERR_NOERROR; }
    tResult OnStream(tSize, const std::string&, const object_ptr<ant::IStreamType>&) override
    {
        return ERR_NOERROR;
    }
    tResult OnStreamType(tSize, const object_ptr<ant::IStreamType>&) override
    {
        return ERR_NOERROR;
    }
    tVoid OnSampleBegin() override {}
    tResult OnSample(tSize, const object_ptr<ant::ISample>& pSample) override
    {
        m_pLast = pSample;
        return ERR_NOERROR;
    }
    tResult OnTrigger(tSize) override { return ERR_NOERROR; }

    object_ptr<ant::ISample> m_pLast;
};

/// The bytes of a welcome with one typed copy-serialised stream and of one
/// sample message of @p szBytes.
std::vector<std::vector<std::uint8_t>> reading_messages(std::size_t szBytes)
{
    struct cCollect : vexo::dava::catwo::object<ipc::IIPCOutputStream>
    {
        tResult Write(const tVoid* pData, tSize szSize, tSize*) override
        {
            const std::uint8_t* pBytes = static_cast<const std::uint8_t*>(pData);
            vecMessages.back().insert(vecMessages.back().end(), pBytes, pBytes + szSize);
            return ERR_NOERROR;
        }
        tResult OpenMessage() override
        {
            vecMessages.emplace_back();
            return ERR_NOERROR;
        }
        tResult CloseMessage() override { return ERR_NOERROR; }
        std::vector<std::vector<std::uint8_t>> vecMessages;
    };
    auto pSink = make_object_ptr<cBenchSink>();
    std::vector<object_ptr<cTakingClient>> vecNoClients;
    set_up(*pSink, 0, vecNoClients);
    auto pCollect = make_object_ptr<cCollect>();
    pSink->AddClient(object_ptr<ipc::IIPCOutputStream>(pCollect));
    pSink->TransmitSample(0, payload_sample(szBytes));
    return pCollect->vecMessages;
}

void Reader(benchmark::State& oState)
{
    const std::size_t szBytes = static_cast<std::size_t>(oState.range(1));
    const std::vector<std::vector<std::uint8_t>> vecMessages = reading_messages(szBytes);
    if (vecMessages.size() != 2)
    {
        oState.SkipWithError("no messages");
        return;
    }
    cKeepingReceiver oReceiver;
    ipc::detail::cMessageReader oReader(oReceiver);
    auto pWelcome = make_object_ptr<cRewindingInput>(vecMessages[0]);
    oReader.ReadMessage(*pWelcome);
    auto pInput = make_object_ptr<cRewindingInput>(vecMessages[1]);
    bench_support::reset_allocations();
    for (auto _ : oState)
    {
        bench_support::cCountingScope oCounting;
        pInput->Rewind();
        if (oReader.ReadMessage(*pInput).IsFailed())
        {
            oState.SkipWithError("ReadMessage failed");
            break;
        }
    }
    report(oState);
}

void HandParser(benchmark::State& oState)
{
    const std::size_t szBytes = static_cast<std::size_t>(oState.range(1));
    const std::vector<std::vector<std::uint8_t>> vecMessages = reading_messages(szBytes);
    if (vecMessages.size() != 2)
    {
        oState.SkipWithError("no messages");
        return;
    }
    const std::vector<std::uint8_t>& vecMessage = vecMessages[1];
    std::vector<std::uint8_t> vecPayload(szBytes);
    bench_support::reset_allocations();
    for (auto _ : oState)
    {
        bench_support::cCountingScope oCounting;
        const std::uint8_t* pPos = vecMessage.data();
        std::uint32_t nId = 0;
        std::uint32_t nIndex = 0;
        std::int64_t nTime = 0;
        std::uint32_t nFlags = 0;
        std::uint64_t nSize = 0;
        std::memcpy(&nId, pPos, 4);
        std::memcpy(&nIndex, pPos + 4, 4);
        std::memcpy(&nTime, pPos + 8, 8);
        std::memcpy(&nFlags, pPos + 16, 4);
        std::memcpy(&nSize, pPos + 20, 8);
        if (nId != 2 || nIndex != 0 || nSize > vecPayload.size() || 28 + nSize > vecMessage.size())
        {
            oState.SkipWithError("unexpected bytes");
            break;
        }
        std::memcpy(vecPayload.data(), pPos + 28, nSize);
        benchmark::DoNotOptimize(nTime);
        benchmark::DoNotOptimize(nFlags);
        benchmark::ClobberMemory();
    }
    report(oState);
}

void framing_sizes(benchmark::internal::Benchmark* pBenchmark)
{
    pBenchmark->ArgNames({"clients", "bytes"});
    const std::vector<std::int64_t> vecSizes =
        smoke() ? std::vector<std::int64_t>{64, 1024}
                : std::vector<std::int64_t>{64, 1024, 16 * 1024, 64 * 1024, 1024 * 1024};
    for (const std::int64_t nClients : {1, 4})
    {
        for (const std::int64_t nBytes : vecSizes)
        {
            pBenchmark->Args({nClients, nBytes});
        }
    }
}

void reading_sizes(benchmark::internal::Benchmark* pBenchmark)
{
    // The first argument is unused: it keeps the names of both tables alike.
    pBenchmark->ArgNames({"clients", "bytes"});
    const std::vector<std::int64_t> vecSizes =
        smoke() ? std::vector<std::int64_t>{64, 1024}
                : std::vector<std::int64_t>{64, 1024, 16 * 1024, 64 * 1024, 1024 * 1024};
    for (const std::int64_t nBytes : vecSizes)
    {
        pBenchmark->Args({1, nBytes});
    }
}

/// The table as usual, then per_sample of each run as a ratio to the
/// baseline's of the same arguments.
class cRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& vecRuns) override
    {
        ConsoleReporter::ReportRuns(vecRuns);
        for (const Run& oRun : vecRuns)
        {
            const auto itPerSample = oRun.counters.find("per_sample");
            if (oRun.error_occurred || itPerSample == oRun.counters.end())
            {
                continue;
            }
            // "<table>/<kind>/clients:C/bytes:N"
            const std::string strName = oRun.benchmark_name();
            const std::size_t nTable = strName.find('/');
            const std::size_t nKind = strName.find('/', nTable + 1);
            const std::string strKey = strName.substr(0, nTable) + strName.substr(nKind);
            const std::string strKind = strName.substr(nTable + 1, nKind - nTable - 1);
            if (strKind == "HandFramer" || strKind == "HandParser")
            {
                m_mapBaseline[strKey] = itPerSample->second.value;
            }
            else
            {
                m_vecMeasured.emplace_back(strName, strKey, itPerSample->second.value);
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nper_sample as a ratio to the hand framer and the hand parser:\n");
        for (const auto& [strName, strKey, fPerSample] : m_vecMeasured)
        {
            const auto itBaseline = m_mapBaseline.find(strKey);
            if (itBaseline != m_mapBaseline.end() && itBaseline->second > 0)
            {
                std::printf("  %-45s %11.1f ns  %6.2fx\n", strName.c_str(), fPerSample * 1e9,
                            fPerSample / itBaseline->second);
            }
        }
    }

private:
    std::map<std::string, double> m_mapBaseline;
    std::vector<std::tuple<std::string, std::string, double>> m_vecMeasured;
};

} // namespace

// Pin -> socket pair -> output pin of an IPC sample source, against raw
// write/read of the same bytes over a socket pair (throughput, p50/p99/max at
// 1 kHz): to be added here together with the source.

BENCHMARK(HandFramer)->Name("Framing/HandFramer")->Apply(framing_sizes);
BENCHMARK(Sink)->Name("Framing/Sink")->Apply(framing_sizes);
BENCHMARK(HandParser)->Name("Reading/HandParser")->Apply(reading_sizes);
BENCHMARK(Reader)->Name("Reading/Reader")->Apply(reading_sizes);

int main(int argc, char** argv)
{
    vexo_util::log::set_logger(vexo_util::log::logger());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }
    cRatioReporter oReporter;
    benchmark::RunSpecifiedBenchmarks(&oReporter);
    benchmark::Shutdown();
    return 0;
}
