// What the IPC message layer costs per sample, against hand-written code
// that moves the same bytes.
//
// - Framing/Sink/clients:C/bytes:N: the IPC sample sink's TransmitSample of
//   one sample of N payload bytes with the copy serialization to C clients
//   whose transport takes the bytes where they are (as a socket write
//   does): the message is serialised once into the sink's buffer and handed
//   to each client as one OpenMessage, Write and CloseMessage; from 256 KiB
//   the sample's buffer is not copied but lent to the clients, each getting
//   the fixed fields and the buffer as two Writes.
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
// 1 for any number of clients below 256 KiB; from there only the 28 fixed
// bytes pass the face (the lent buffer does not), so it is their share. The
// summary after the table gives per_sample
// as a ratio to the baseline of the same clients and size.
//
// - Road/Pipeline/clients:1/bytes:N: samples written into an input pin of
//   the IPC sample sink, its transmit thread, the AF_UNIX socket-pair pipe
//   of the message layer's test kit, the receive loop on a kernel thread,
//   the IPC sample source and its output pin, read there by a counting push
//   reader; as many samples as the road takes back to back (throughput:
//   per_sample, bytes_per_second).
// - Road/BufferedPipeline/clients:1/bytes:N: the same with a socket pair
//   whose reading end goes through the stream transports' read buffer
//   (cStreamReadBuffer), instead of the kit's poll and recv per field.
// - Road/RawSocket/clients:1/bytes:N (baseline): the same bytes (sample
//   message and trigger) written with one send over a socket pair and read
//   whole with one recv by a thread that counts them.
// - Latency/Pipeline, Latency/BufferedPipeline, Latency/RawSocket/
//   clients:1/bytes:N: the same roads with one sample every millisecond;
//   p50_us, p99_us and max_us from the write to the reader (the sample's
//   time is the sender's clock).
// The summary gives each road's throughput as a percentage of the raw
// socket's and all latencies.
#include "support/allocation_counter.h"

#include "support/fake_kernel.h"
#include "support/fake_runtime.h"
#include "support/message_pipe.h"
#include "support/receive_loop.h"

#include <vexoipcsdk/ipc_intf.h>
#include <vexoipcsdk/ipc_protocol/message_buffer.h>
#include <vexoipcsdk/ipc_protocol/message_reader.h>
#include <vexoipcsdk/ipc_protocol/message_writer.h>
#include <vexoipcsdk/ipc_sample_sink/sample_sink.h>
#include <vexoipcsdk/ipc_sample_source/ipc_sample_source.h>

#include <vexoipcsockets/stream_read_buffer.h>

#include <vexostreaming3/rezurede_streamtype.h>
#include <vexostreaming3/sample.h>
#include <vexostreaming3/samplebuffer_intf.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/samplestream_intf.h>
#include <vexostreaming3/samplewriter_flash.h>
#include <vexostreaming3/streamitem_intf.h>
#include <vexostreaming3/triggerpipe_intf.h>

#include <vexobase/runnable_intf.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_locked.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/std/log.h>

#include <benchmark/benchmark.h>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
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

std::int64_t now_ns()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/// The samples that reached a road's reader and, while asked to, how long
/// each took from the sender's clock reading in its time.
class cArrivals
{
public:
    void Add(std::int64_t nSentNs)
    {
        const std::int64_t nLatency = now_ns() - nSentNs;
        bool bAwaited = false;
        {
            std::lock_guard<std::mutex> oLock(m_oMutex);
            ++m_nCount;
            if (m_bLatencies)
            {
                m_vecLatencies.push_back(nLatency);
            }
            bAwaited = m_nCount == m_nAwaited;
        }
        // Only the awaited count wakes the waiter: waking it for every
        // sample would cost the reading thread a system call and the
        // mutex, which the raw road's blocked sender never asks for.
        if (bAwaited)
        {
            m_oArrived.notify_all();
        }
    }
    /// Keeps the latencies of the samples from now on, room made for @p nExpected.
    void KeepLatencies(std::size_t nExpected)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecLatencies.clear();
        m_vecLatencies.reserve(nExpected);
        m_bLatencies = true;
    }
    std::vector<std::int64_t> Latencies() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecLatencies;
    }
    std::uint64_t Count() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_nCount;
    }
    /// Whether @p nCount samples arrived within a minute.
    bool WaitFor(std::uint64_t nCount) const
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        m_nAwaited = nCount;
        return m_oArrived.wait_for(oLock, std::chrono::minutes(1), [&] { return m_nCount >= nCount; });
    }

private:
    mutable std::mutex m_oMutex;
    mutable std::condition_variable m_oArrived;
    std::uint64_t m_nCount = 0;
    /// The count a WaitFor waits for.
    mutable std::uint64_t m_nAwaited = 0;
    bool m_bLatencies = false;
    std::vector<std::int64_t> m_vecLatencies;
};

/// A push reader joined to an output pin, as a graph's next filter is; it
/// counts the samples that arrive.
class cCountingReader : private ant::ISampleStream::IPushReadEventSink
{
public:
    cCountingReader(ipc::detail::cIPCSampleSource& oSource, const char* strPin, cArrivals& oArrivals)
        : m_oArrivals(oArrivals)
    {
        if (oSource.FindPin(strPin, m_pPin).IsFailed() || !m_pPin)
        {
            return;
        }
        // The stream runs below the pin's trigger pipe, which hands the
        // samples written since the last trigger to the push reader.
        ant::ISampleStream::IPushReadEventSink* pSink = this;
        m_pPinTriggers = object_ptr<ant::ITriggerPipeSource>(m_pPin);
        m_bJoined = m_pPinTriggers &&
                    m_pStream
                        ->Open("counting_reader", m_pEnd, object_ptr<const ant::IStreamType>(), pSink,
                               ant::ISampleStreamAccess::Push, 0)
                        .IsOk() &&
                    m_pPinTriggers
                        ->RegisterSubItem(object_ptr<ant::ITriggerPipeItem>(m_pStream),
                                          ant::ITriggerPipeSource::Normal)
                        .IsOk() &&
                    m_pPin->Connect(object_ptr<ant::ISampleStream>(m_pStream)).IsOk();
    }
    virtual ~cCountingReader()
    {
        if (m_pPinTriggers)
        {
            m_pPinTriggers->UnregisterSubItem(object_ptr<ant::ITriggerPipeItem>(m_pStream));
        }
        if (m_pPin)
        {
            m_pPin->Disconnect();
        }
        m_pEnd.Reset();
    }

    cCountingReader(const cCountingReader&) = delete;
    cCountingReader& operator=(const cCountingReader&) = delete;

    bool Joined() const { return m_bJoined; }

private:
    tResult Run(tTimeStamp, tActivationType, const tVoid* pvData, tSize) override
    {
        if (pvData == nullptr)
        {
            return ERR_NOERROR;
        }
        const ant::IStreamItem& oItem = *static_cast<const ant::IStreamItem*>(pvData);
        object_ptr<const ant::ISample> pSample;
        if (oItem.GetType() == ant::IStreamItem::Sample && oItem.GetSample(pSample).IsOk() && pSample)
        {
            m_oArrivals.Add(vexo::streaming::giant::get_sample_time(*pSample).nCount);
        }
        return ERR_NOERROR;
    }
    tResult Reset() override { return ERR_NOERROR; }

    cArrivals& m_oArrivals;
    object_ptr<ant::IPin> m_pPin;
    object_ptr<ant::ITriggerPipeSource> m_pPinTriggers;
    object_ptr<vexo::streaming::flash::cSampleStream> m_pStream =
        make_object_ptr<vexo::streaming::flash::cSampleStream>("counting_stream");
    object_ptr<ant::ISampleInStream> m_pEnd;
    bool m_bJoined = false;
};

/// Owns one socket.
class cSocket
{
public:
    explicit cSocket(int nSocket) : m_nSocket(nSocket) {}
    ~cSocket() { ::close(m_nSocket); }
    cSocket(const cSocket&) = delete;
    cSocket& operator=(const cSocket&) = delete;
    int Get() const { return m_nSocket; }

private:
    int m_nSocket;
};

/// A stream transport's client over one end of a socket pair: each Write
/// sent at once, whole.
class cSendingClient : public vexo::dava::catwo::object<ipc::IIPCOutputStream>
{
public:
    explicit cSendingClient(int nSocket) : m_oSocket(nSocket) {}

    tResult Write(const tVoid* pData, tSize szSize, tSize* pWritten) override
    {
        const char* pBytes = static_cast<const char*>(pData);
        tSize szDone = 0;
        while (szDone < szSize)
        {
            const ssize_t nSent = ::send(m_oSocket.Get(), pBytes + szDone, szSize - szDone, MSG_NOSIGNAL);
            if (nSent < 0 && errno == EINTR)
            {
                continue;
            }
            if (nSent <= 0)
            {
                return tResult(ERR_END_OF_FILE, "the connection was closed", __LINE__, __FILE__, __func__);
            }
            szDone += static_cast<tSize>(nSent);
        }
        if (pWritten != nullptr)
        {
            *pWritten = szSize;
        }
        return ERR_NOERROR;
    }
    tResult OpenMessage() override { return ERR_NOERROR; }
    tResult CloseMessage() override { return ERR_NOERROR; }

private:
    cSocket m_oSocket;
};

/// The other end as the stream transports read it: through their read
/// buffer, the wait being one receive into it.
class cBufferedInput : public vexo::dava::catwo::object<ipc::IIPCInputStream>
{
public:
    explicit cBufferedInput(int nSocket) : m_oSocket(nSocket)
    {
        vexo::ipc::sockets::cStreamReadBuffer::SetWaitTimeout(nSocket, 100);
    }

    tResult Read(tVoid* pBuffer, tSize szSize, tSize* pRead) const override
    {
        tInt nError = 0;
        if (m_oBuffer.Read(m_oSocket.Get(), pBuffer, szSize, nError) !=
            vexo::ipc::sockets::cStreamReadBuffer::tOutcome::Complete)
        {
            return tResult(ERR_END_OF_FILE, "the connection was closed", __LINE__, __FILE__, __func__);
        }
        if (pRead != nullptr)
        {
            *pRead = szSize;
        }
        return ERR_NOERROR;
    }
    tResult Open(const tChar*) override { return ERR_NOERROR; }
    tResult WaitForData() const override
    {
        return m_oBuffer.Wait(m_oSocket.Get()) == vexo::ipc::sockets::cStreamReadBuffer::tWait::Ready
                   ? tResult(ERR_NOERROR)
                   : tResult(ERR_TIMEOUT);
    }
    tResult Close() override { return ERR_NOERROR; }

private:
    cSocket m_oSocket;
    mutable vexo::ipc::sockets::cStreamReadBuffer m_oBuffer;
};

/// A socket pair with a buffered reading end; empty pointers without one.
vexo_ipc_test::tPipe make_buffered_socket_pair_pipe()
{
    int aSockets[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, aSockets) != 0)
    {
        return vexo_ipc_test::tPipe();
    }
    vexo_ipc_test::tPipe oPipe;
    oPipe.pClient = make_object_ptr<cSendingClient>(aSockets[0]);
    oPipe.pInput = make_object_ptr<cBufferedInput>(aSockets[1]);
    return oPipe;
}

/// A writer feeding the pin "s" of a running sink, a socket pair (the test
/// kit's, or one read through a buffer) as its one client, the receive loop
/// and a running source whose output pin "s" has a counting reader.
class cPipelineRoad
{
public:
    cPipelineRoad(cArrivals& oArrivals, vexo_ipc_test::tPipe (*fnMakePipe)())
    {
        m_oRuntime.AddObject(m_pKernel, "kernel");
        const object_ptr<const ant::IStreamType> pType(
            make_object_ptr<vexo::streaming::hollow::cRezuredeStreamType>("vexo/default"));
        if (m_pSink->RequestPin("s", pType, m_pSinkPin).IsFailed() ||
            m_pSinkPin->Connect(object_ptr<ant::ISampleStream>(m_pFeed)).IsFailed() ||
            m_oWriter.SetType(pType).IsFailed() || m_oWriter.BeginStreaming(*m_pFeed).IsFailed() ||
            m_pSink->SetState(ant::IStreamingService::State_Running).IsFailed())
        {
            return;
        }
        m_pSource->SetName("bench_source");
        object_ptr<ant::IOutPin> pOutPin;
        if (m_pSource->RequestPin("s", object_ptr<const ant::IStreamType>(), pOutPin).IsFailed())
        {
            return;
        }
        m_pReader.reset(new cCountingReader(*m_pSource, "s", oArrivals));
        if (!m_pReader->Joined() ||
            m_pSource->SetState(ant::IStreamingService::State_Running).IsFailed())
        {
            return;
        }
        m_oPipe = fnMakePipe();
        if (!m_oPipe.pClient || !m_oPipe.pInput)
        {
            return;
        }
        ipc::detail::cIPCSampleSource* pSource = m_pSource.Get();
        m_pLoop.reset(new vexo_ipc_test::cReceiveLoop(
            "bench_source", m_oPipe.pInput,
            [pSource](const vexo::dava::ant::IInputStream& oInput) { return pSource->ReadMessage(oInput); }));
        m_pTrigger = vexo::dava::ant::dava_cast<vexo::base::ant::IRunnable*>(m_pSinkPin.Get());
        m_bReady = m_pTrigger != nullptr && m_pLoop->Joinable() && m_pSink->AddClient(m_oPipe.pClient).IsOk();
    }
    ~cPipelineRoad()
    {
        // The sender first: its transmit thread ends before the reading side goes.
        m_oWriter.EndStreaming();
        if (m_pSinkPin)
        {
            m_pSinkPin->Disconnect();
        }
        m_pSink->SetState(ant::IStreamingService::State_Initialized);
        m_pLoop.reset();
        m_pSource->SetState(ant::IStreamingService::State_Initialized);
        m_pReader.reset();
    }

    cPipelineRoad(const cPipelineRoad&) = delete;
    cPipelineRoad& operator=(const cPipelineRoad&) = delete;

    bool Ready() const { return m_bReady; }
    /// The sample and then a trigger, as a data-triggered graph sends them:
    /// the source's output pin passes its samples on at the trigger.
    bool Send(const object_ptr<const ant::ISample>& pSample)
    {
        return m_oWriter.Write(pSample).IsOk() && m_oWriter.Flush().IsOk() &&
               m_pTrigger->Run(0, vexo::base::ant::IRunnable::RUN_TRIGGER, nullptr, 0).IsOk();
    }

private:
    // First: the runtime and its kernel outlive everything that runs threads.
    vexo_streaming_test::cFakeRuntime m_oRuntime;
    object_ptr<vexo_systemsdk_test::cFakeKernel> m_pKernel =
        make_object_ptr<vexo_systemsdk_test::cFakeKernel>();
    object_ptr<cBenchSink> m_pSink = make_object_ptr<cBenchSink>();
    object_ptr<ant::IInPin> m_pSinkPin;
    object_ptr<vexo::streaming::flash::cSampleStream> m_pFeed =
        make_object_ptr<vexo::streaming::flash::cSampleStream>("feed");
    vexo::streaming::flash::cSampleWriter m_oWriter;
    object_ptr<ipc::detail::cIPCSampleSource> m_pSource = make_object_ptr<ipc::detail::cIPCSampleSource>();
    std::unique_ptr<cCountingReader> m_pReader;
    vexo_ipc_test::tPipe m_oPipe;
    std::unique_ptr<vexo_ipc_test::cReceiveLoop> m_pLoop;
    vexo::base::ant::IRunnable* m_pTrigger = nullptr;
    bool m_bReady = false;
};

/// The bytes of the sink's sample message of @p szBytes and of the trigger
/// after it, written with one send over a socket pair; a thread reads both
/// whole with one recv and counts them.
class cRawSocketRoad
{
public:
    cRawSocketRoad(std::size_t szBytes, cArrivals& oArrivals)
        : m_oArrivals(oArrivals), m_vecSend(28 + szBytes + 8, 0x5a), m_vecReceive(28 + szBytes + 8)
    {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, m_aSockets) != 0)
        {
            m_aSockets[0] = m_aSockets[1] = -1;
            return;
        }
        const std::uint32_t nId = 2;
        const std::uint32_t nIndex = 0;
        const std::uint32_t nFlags = 0;
        const std::uint64_t nSize = szBytes;
        std::memcpy(m_vecSend.data(), &nId, 4);
        std::memcpy(m_vecSend.data() + 4, &nIndex, 4);
        std::memcpy(m_vecSend.data() + 16, &nFlags, 4);
        std::memcpy(m_vecSend.data() + 20, &nSize, 8);
        const std::uint32_t nTriggerId = 3;
        std::memcpy(m_vecSend.data() + 28 + szBytes, &nTriggerId, 4);
        std::memcpy(m_vecSend.data() + 28 + szBytes + 4, &nIndex, 4);
        SetTime(0);
        m_oReader = std::thread([this] { Receive(); });
    }
    ~cRawSocketRoad()
    {
        if (m_aSockets[0] >= 0)
        {
            ::shutdown(m_aSockets[0], SHUT_WR);
        }
        if (m_oReader.joinable())
        {
            m_oReader.join();
        }
        for (const int nSocket : m_aSockets)
        {
            if (nSocket >= 0)
            {
                ::close(nSocket);
            }
        }
    }

    cRawSocketRoad(const cRawSocketRoad&) = delete;
    cRawSocketRoad& operator=(const cRawSocketRoad&) = delete;

    bool Ready() const { return m_oReader.joinable(); }
    /// The message's time field as the copy serialization stores it: microseconds.
    void SetTime(std::int64_t nTimeNs)
    {
        const std::int64_t nTimeUs = nTimeNs / 1000;
        std::memcpy(m_vecSend.data() + 8, &nTimeUs, 8);
    }
    bool Send()
    {
        std::size_t szDone = 0;
        while (szDone < m_vecSend.size())
        {
            const ssize_t nSent =
                ::send(m_aSockets[0], m_vecSend.data() + szDone, m_vecSend.size() - szDone, MSG_NOSIGNAL);
            if (nSent < 0 && errno == EINTR)
            {
                continue;
            }
            if (nSent <= 0)
            {
                return false;
            }
            szDone += static_cast<std::size_t>(nSent);
        }
        return true;
    }

private:
    void Receive()
    {
        for (;;)
        {
            const ssize_t nRead = ::recv(m_aSockets[1], m_vecReceive.data(), m_vecReceive.size(), MSG_WAITALL);
            if (nRead < 0 && errno == EINTR)
            {
                continue;
            }
            if (nRead != static_cast<ssize_t>(m_vecReceive.size()))
            {
                return;
            }
            std::int64_t nTimeUs = 0;
            std::memcpy(&nTimeUs, m_vecReceive.data() + 8, 8);
            m_oArrivals.Add(nTimeUs * 1000);
        }
    }

    cArrivals& m_oArrivals;
    int m_aSockets[2] = {-1, -1};
    std::vector<std::uint8_t> m_vecSend;
    std::vector<std::uint8_t> m_vecReceive;
    std::thread m_oReader;
};

/// Samples per timed batch: a few MiB, at least 16 samples.
std::size_t road_batch(std::size_t szBytes)
{
    if (smoke())
    {
        return 4;
    }
    return std::max<std::size_t>(16, std::min<std::size_t>(4096, (8u << 20) / szBytes));
}

/// Batches sent back to back, each timed until its last sample arrived.
template <typename SEND>
void run_throughput(benchmark::State& oState, const cArrivals& oArrivals, SEND fnSend)
{
    const std::size_t szBytes = static_cast<std::size_t>(oState.range(1));
    const std::size_t nBatch = road_batch(szBytes);
    // Warm: the road has carried a sample.
    if (!fnSend())
    {
        oState.SkipWithError("the first write failed");
        return;
    }
    if (!oArrivals.WaitFor(1))
    {
        oState.SkipWithError("the road carries no sample");
        return;
    }
    std::uint64_t nExpected = 1;
    for (auto _ : oState)
    {
        for (std::size_t nSample = 0; nSample < nBatch; ++nSample)
        {
            if (!fnSend())
            {
                oState.SkipWithError("a write failed");
                return;
            }
        }
        nExpected += nBatch;
        if (!oArrivals.WaitFor(nExpected))
        {
            oState.SkipWithError("samples were lost");
            return;
        }
    }
    const std::int64_t nSamples = oState.iterations() * static_cast<std::int64_t>(nBatch);
    oState.SetItemsProcessed(nSamples);
    oState.SetBytesProcessed(nSamples * oState.range(1));
    oState.counters["per_sample"] = benchmark::Counter(
        static_cast<double>(nSamples), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

/// One sample every millisecond; the latencies' p50, p99 and maximum.
template <typename SEND>
void run_latency(benchmark::State& oState, cArrivals& oArrivals, SEND fnSend)
{
    const std::size_t nSamples = smoke() ? 20 : 2000;
    if (!fnSend() || !oArrivals.WaitFor(1))
    {
        oState.SkipWithError("the road carries no sample");
        return;
    }
    for (auto _ : oState)
    {
        oArrivals.KeepLatencies(nSamples);
        const std::uint64_t nBefore = oArrivals.Count();
        const auto tmStart = std::chrono::steady_clock::now();
        for (std::size_t nSample = 0; nSample < nSamples; ++nSample)
        {
            std::this_thread::sleep_until(tmStart + std::chrono::milliseconds(nSample + 1));
            if (!fnSend())
            {
                oState.SkipWithError("a write failed");
                return;
            }
        }
        if (!oArrivals.WaitFor(nBefore + nSamples))
        {
            oState.SkipWithError("samples were lost");
            return;
        }
    }
    std::vector<std::int64_t> vecLatencies = oArrivals.Latencies();
    if (vecLatencies.empty())
    {
        oState.SkipWithError("no latencies");
        return;
    }
    std::sort(vecLatencies.begin(), vecLatencies.end());
    const auto fnAt = [&](double fShare) {
        const std::size_t nAt = std::min(vecLatencies.size() - 1,
                                         static_cast<std::size_t>(fShare * static_cast<double>(vecLatencies.size())));
        return static_cast<double>(vecLatencies[nAt]) / 1000.0;
    };
    oState.counters["p50_us"] = fnAt(0.50);
    oState.counters["p99_us"] = fnAt(0.99);
    oState.counters["max_us"] = static_cast<double>(vecLatencies.back()) / 1000.0;
    oState.counters["samples"] = static_cast<double>(vecLatencies.size());
}

/// A new sample of @p szBytes, its time not set yet.
object_ptr<ant::ISample> filled_sample(std::size_t szBytes)
{
    object_ptr<ant::ISample> pSample;
    ant::alloc_sample(pSample);
    vexo::dava::ant::object_ptr_locked<ant::ISampleBuffer> pBuffer;
    pSample->WriteLock(pBuffer, szBytes);
    std::memset(pBuffer->GetPtr(), 0x5a, szBytes);
    return pSample;
}

void Pipeline(benchmark::State& oState)
{
    cArrivals oArrivals;
    cPipelineRoad oRoad(oArrivals, vexo_ipc_test::make_socket_pair_pipe);
    if (!oRoad.Ready())
    {
        oState.SkipWithError("the road does not start");
        return;
    }
    const object_ptr<const ant::ISample> pSample = payload_sample(static_cast<std::size_t>(oState.range(1)));
    run_throughput(oState, oArrivals, [&] { return oRoad.Send(pSample); });
}

void RawSocket(benchmark::State& oState)
{
    cArrivals oArrivals;
    cRawSocketRoad oRoad(static_cast<std::size_t>(oState.range(1)), oArrivals);
    if (!oRoad.Ready())
    {
        oState.SkipWithError("no socket pair");
        return;
    }
    run_throughput(oState, oArrivals, [&] { return oRoad.Send(); });
}

void BufferedPipeline(benchmark::State& oState)
{
    cArrivals oArrivals;
    cPipelineRoad oRoad(oArrivals, make_buffered_socket_pair_pipe);
    if (!oRoad.Ready())
    {
        oState.SkipWithError("the road does not start");
        return;
    }
    const object_ptr<const ant::ISample> pSample = payload_sample(static_cast<std::size_t>(oState.range(1)));
    run_throughput(oState, oArrivals, [&] { return oRoad.Send(pSample); });
}

void latency_of(benchmark::State& oState, vexo_ipc_test::tPipe (*fnMakePipe)())
{
    cArrivals oArrivals;
    cPipelineRoad oRoad(oArrivals, fnMakePipe);
    if (!oRoad.Ready())
    {
        oState.SkipWithError("the road does not start");
        return;
    }
    const std::size_t szBytes = static_cast<std::size_t>(oState.range(1));
    run_latency(oState, oArrivals, [&] {
        // A sample of its own each time: the one before may still be on its way.
        const object_ptr<ant::ISample> pSample = filled_sample(szBytes);
        vexo::streaming::giant::set_sample_time(*pSample, vexo::base::flash::tNanoSeconds(now_ns()));
        return oRoad.Send(object_ptr<const ant::ISample>(pSample));
    });
}

void PipelineLatency(benchmark::State& oState)
{
    latency_of(oState, vexo_ipc_test::make_socket_pair_pipe);
}

void BufferedPipelineLatency(benchmark::State& oState)
{
    latency_of(oState, make_buffered_socket_pair_pipe);
}

void RawSocketLatency(benchmark::State& oState)
{
    cArrivals oArrivals;
    cRawSocketRoad oRoad(static_cast<std::size_t>(oState.range(1)), oArrivals);
    if (!oRoad.Ready())
    {
        oState.SkipWithError("no socket pair");
        return;
    }
    run_latency(oState, oArrivals, [&] {
        oRoad.SetTime(now_ns());
        return oRoad.Send();
    });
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

void road_sizes(benchmark::internal::Benchmark* pBenchmark)
{
    // One client; the first argument keeps the names of all tables alike.
    pBenchmark->ArgNames({"clients", "bytes"});
    const std::vector<std::int64_t> vecSizes =
        smoke() ? std::vector<std::int64_t>{64, 64 * 1024}
                : std::vector<std::int64_t>{64, 1024, 16 * 1024, 64 * 1024, 1024 * 1024};
    for (const std::int64_t nBytes : vecSizes)
    {
        pBenchmark->Args({1, nBytes});
    }
    pBenchmark->UseRealTime();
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
            const auto itP50 = oRun.counters.find("p50_us");
            if (!oRun.error_occurred && itP50 != oRun.counters.end())
            {
                m_vecLatencies.emplace_back(oRun.benchmark_name(), itP50->second.value,
                                            oRun.counters.at("p99_us").value,
                                            oRun.counters.at("max_us").value);
            }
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
            if (strKind == "HandFramer" || strKind == "HandParser" || strKind == "RawSocket")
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
        std::printf("\nper_sample as a ratio to the hand framer and the hand parser; the road's\n"
                    "throughput as a percentage of the raw socket's:\n");
        for (const auto& [strName, strKey, fPerSample] : m_vecMeasured)
        {
            const auto itBaseline = m_mapBaseline.find(strKey);
            if (itBaseline == m_mapBaseline.end() || itBaseline->second <= 0)
            {
                continue;
            }
            if (strName.compare(0, 5, "Road/") == 0)
            {
                std::printf("  %-45s %11.1f ns  %6.1f %% of the raw socket\n", strName.c_str(), fPerSample * 1e9,
                            100.0 * itBaseline->second / fPerSample);
            }
            else
            {
                std::printf("  %-45s %11.1f ns  %6.2fx\n", strName.c_str(), fPerSample * 1e9,
                            fPerSample / itBaseline->second);
            }
        }
        if (!m_vecLatencies.empty())
        {
            std::printf("\nlatency at 1 kHz (us):                                                  p50      p99      max\n");
            for (const auto& [strName, fP50, fP99, fMax] : m_vecLatencies)
            {
                std::printf("  %-62s %8.1f %8.1f %8.1f\n", strName.c_str(), fP50, fP99, fMax);
            }
        }
    }

private:
    std::map<std::string, double> m_mapBaseline;
    std::vector<std::tuple<std::string, std::string, double>> m_vecMeasured;
    std::vector<std::tuple<std::string, double, double, double>> m_vecLatencies;
};

} // namespace

BENCHMARK(HandFramer)->Name("Framing/HandFramer")->Apply(framing_sizes);
BENCHMARK(Sink)->Name("Framing/Sink")->Apply(framing_sizes);
BENCHMARK(HandParser)->Name("Reading/HandParser")->Apply(reading_sizes);
BENCHMARK(Reader)->Name("Reading/Reader")->Apply(reading_sizes);
BENCHMARK(RawSocket)->Name("Road/RawSocket")->Apply(road_sizes);
BENCHMARK(Pipeline)->Name("Road/Pipeline")->Apply(road_sizes);
BENCHMARK(BufferedPipeline)->Name("Road/BufferedPipeline")->Apply(road_sizes);
BENCHMARK(RawSocketLatency)->Name("Latency/RawSocket")->Apply(road_sizes)->Iterations(1);
BENCHMARK(PipelineLatency)->Name("Latency/Pipeline")->Apply(road_sizes)->Iterations(1);
BENCHMARK(BufferedPipelineLatency)->Name("Latency/BufferedPipeline")->Apply(road_sizes)->Iterations(1);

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
