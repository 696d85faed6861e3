// The sample stream tracer's cost on the streaming path and of its
// document:
//
// - one library stream with one reading sink, one 64-byte sample written
//   per trigger, without and with the tracer's reader (the mock joins the
//   stream as a push reader and as a trigger-pipe item): "t/sample" is the
//   time per sample, "allocs/sample" the heap allocations per sample in
//   steady state (the operator new of support/allocation_counter.cpp,
//   counted inside the timed loop only). Goal: at most 15 % more time with
//   the tracer, and no allocation of its own. For scale, the same stream
//   with a second reading sink instead of the tracer: what any second
//   reader costs the stream (its flush then goes through the batch);
// - "GetJson" of 100 traced streams through the RPC object's Receive,
//   against a hand-written snprintf of the same document (same keys, same
//   values, same layout as the stream writer's default settings).
#include "support/allocation_counter.h"
#include "support/reading_sink.h"

#include <vexocore/sample_stream_trace_provider.h>
#include <vexocore/sample_stream_tracer.h>

#include <vexosystemsdk/session_intf.h>
#include <vexosystemsdk/session_manager_intf.h>

#include <vexostreaming3/graph.h>
#include <vexostreaming3/graph_connection_intf.h>
#include <vexostreaming3/named_graph_object.h>
#include <vexostreaming3/sample.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/streaming_graph_intf.h>

#include <vexobase/rawmemory_intf.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/testing/installed_runtime.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{

using vexo::base::ant::IRunnable;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::streaming::ant::ISample;
using vexo::streaming::ant::ISampleOutStream;
using vexo::streaming::ant::ISampleStream;
using vexo::streaming::ant::ISampleStreamAccess;
using vexo::streaming::ant::IStreamType;

constexpr std::size_t s_nPoolSize = 64;
constexpr std::size_t s_nStreams = 100;

std::vector<object_ptr<const ISample>> MakeSamplePool()
{
    const std::vector<tUInt8> vecData(64, 0x5A);
    std::vector<object_ptr<const ISample>> vecPool;
    for (std::size_t n = 0; n < s_nPoolSize; ++n)
    {
        object_ptr<ISample> pSample;
        vexo::streaming::ant::alloc_sample(pSample);
        pSample->Set(static_cast<tTimeStamp>(n), vecData.data(), vecData.size(), ISample::SF_None);
        vecPool.push_back(pSample);
    }
    return vecPool;
}

/// A stream with its writer end and one reading sink.
struct tStreamStand
{
    object_ptr<vexo::streaming::flash::cSampleStream> pStream =
        make_object_ptr<vexo::streaming::flash::cSampleStream>("traced");
    object_ptr<ISampleOutStream> pWriter;
    bench_support::cReadingSink oSink;
    bench_support::cReadingSink oSecondSink;

    explicit tStreamStand(bool bSecondReader)
    {
        pStream->Open("writer", pWriter, ISampleStreamAccess::PushRead, 0);
        ISampleStream::IPushReadEventSink* pSink = &oSink;
        pStream->Open("reader", oSink.m_pEnd, object_ptr<const IStreamType>(), pSink,
                      ISampleStreamAccess::PushRead, 0);
        if (bSecondReader)
        {
            pSink = &oSecondSink;
            pStream->Open("second_reader", oSecondSink.m_pEnd, object_ptr<const IStreamType>(),
                          pSink, ISampleStreamAccess::PushRead, 0);
        }
    }
    ~tStreamStand()
    {
        pWriter.Reset();
        oSink.m_pEnd.Reset();
        oSecondSink.m_pEnd.Reset();
    }
};

void RunStream(benchmark::State& oState, bool bTraced, bool bSecondReader = false)
{
    const std::vector<object_ptr<const ISample>> vecPool = MakeSamplePool();
    tStreamStand oStand(bSecondReader);
    vexo::services::bat::cSingleSampleStreamTracer oTracer;
    if (bTraced)
    {
        oTracer.Init(object_ptr<ISampleStream>(oStand.pStream),
                     object_ptr<vexo::streaming::ant::INamedGraphObject>(oStand.pStream));
    }
    tTimeStamp tmTrigger = 0;
    std::size_t nNext = 0;
    const auto round = [&]
    {
        oStand.pWriter->Write(vecPool[nNext]);
        nNext = (nNext + 1) % s_nPoolSize;
        oStand.pStream->Run(++tmTrigger, IRunnable::RUN_TRIGGER, nullptr, 0);
    };
    for (int n = 0; n < 64; ++n)
    {
        round();
    }
    bench_support::reset_allocations();
    for (auto _ : oState)
    {
        bench_support::cCountingScope oCounting;
        round();
    }
    const double dSamples = static_cast<double>(oState.iterations());
    oState.counters["t/sample"] =
        benchmark::Counter(dSamples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    oState.counters["allocs/sample"] = benchmark::Counter(
        dSamples > 0 ? static_cast<double>(bench_support::allocations()) / dSamples : 0.0);
    if (bTraced)
    {
        oTracer.NotifyListeners(0);
        if (oTracer.GetStatistics().nSampleCount < static_cast<tUInt64>(oState.iterations()))
        {
            oState.SkipWithError("the tracer missed samples");
        }
    }
}

void BM_StreamWithoutTracer(benchmark::State& oState)
{
    RunStream(oState, false);
}
BENCHMARK(BM_StreamWithoutTracer);

void BM_StreamWithTracer(benchmark::State& oState)
{
    RunStream(oState, true);
}
BENCHMARK(BM_StreamWithTracer);

void BM_StreamWithSecondReader(benchmark::State& oState)
{
    RunStream(oState, false, true);
}
BENCHMARK(BM_StreamWithSecondReader);

/// A session whose only answer is its streaming graph.
class cBenchSession : public vexo::dava::catwo::object<vexo::services::ant::ISession>
{
public:
    explicit cBenchSession(object_ptr<vexo::streaming::ant::IStreamingGraph> pGraph)
        : m_pGraph(std::move(pGraph))
    {
    }
    tResult SetSessionName(const tChar*) override { return ERR_NOT_IMPL; }
    tResult GetSessionName(vexo::base::ant::IString&&) override { return ERR_NOT_IMPL; }
    tResult SetSystemFile(const tChar*, const tChar*) override { return ERR_NOT_IMPL; }
    tResult GetSystemFile(vexo::base::ant::IString&&) const override { return ERR_NOT_IMPL; }
    tResult GetSystemPropertiesFile(vexo::base::ant::IString&&) const override
    {
        return ERR_NOT_IMPL;
    }
    tResult SetGraphFile(const tChar*, const tChar*) override { return ERR_NOT_IMPL; }
    tResult GetGraphFile(vexo::base::ant::IString&&) const override { return ERR_NOT_IMPL; }
    tResult GetGraphPropertiesFile(vexo::base::ant::IString&&) const override
    {
        return ERR_NOT_IMPL;
    }
    tResult GetCurrentFilterGraph(
        vexo::dava::ant::iobject_ptr<vexo::streaming::ant::IFilterGraph>&) const override
    {
        return ERR_POINTER;
    }
    tResult GetCurrentStreamingGraph(
        vexo::dava::ant::iobject_ptr<vexo::streaming::ant::IStreamingGraph>& pGraph) const override
    {
        return pGraph.Reset(m_pGraph);
    }
    tResult SetActiveFilterGraph(const tChar*) override { return ERR_NOT_IMPL; }
    tResult GetActiveFilterGraph(vexo::base::ant::IString&&) const override { return ERR_NOT_IMPL; }
    tResult SetActiveStreamingGraph(const tChar*) override { return ERR_NOT_IMPL; }
    tResult GetActiveStreamingGraph(vexo::base::ant::IString&&) const override
    {
        return ERR_NOT_IMPL;
    }

private:
    object_ptr<vexo::streaming::ant::IStreamingGraph> m_pGraph;
};

class cBenchSessionManager
    : public vexo::dava::catwo::object<vexo::services::ant::ISessionManager,
                                       vexo::services::joker::ISessionManager>
{
public:
    explicit cBenchSessionManager(object_ptr<vexo::services::ant::ISession> pSession)
        : m_pSession(std::move(pSession))
    {
    }
    tResult CreateSession() override { return ERR_NOT_IMPL; }
    tResult CreateSession(const tChar*) override { return ERR_NOT_IMPL; }
    tResult ReleaseSession() override { return ERR_NOT_IMPL; }
    tResult GetSessionFile(vexo::base::ant::IString&&) const override { return ERR_NOT_IMPL; }
    tResult GetCurrentSession(
        vexo::dava::ant::iobject_ptr<vexo::services::ant::ISession>& pSession) const override
    {
        return pSession.Reset(m_pSession);
    }
    tResult SetEnvironmentFile(const tChar*) override { return ERR_NOT_IMPL; }

private:
    object_ptr<vexo::services::ant::ISession> m_pSession;
};

class cBenchGraph : public vexo::streaming::ant::named_graph_object<
                        vexo::streaming::ant::graph<vexo::streaming::ant::IStreamingGraph>>
{
public:
    cBenchGraph() { SetName("main"); }
    tResult SetState(tStreamingState) override { return ERR_NOERROR; }
    tStreamingState GetState() override { return State_Running; }
};

class cBenchWriter
    : public vexo::streaming::ant::named_graph_object<vexo::streaming::ant::INamedGraphObject>
{
public:
    cBenchWriter() { SetName("writer"); }
};

/// A connection from the writer into one stream.
class cBenchConnection
    : public vexo::streaming::ant::named_graph_object<vexo::streaming::ant::IGraphConnection>
{
public:
    typedef object_ptr<vexo::streaming::ant::INamedGraphObject> tEnd;
    cBenchConnection(const std::string& strName, tEnd pSource, tEnd pDestination)
        : m_pSource(std::move(pSource)), m_pDestination(std::move(pDestination))
    {
        SetName(strName.c_str());
    }
    tResult GetSource(vexo::dava::ant::iobject_ptr<vexo::streaming::ant::INamedGraphObject>&
                          pSource) const override
    {
        return pSource.Reset(m_pSource);
    }
    tResult GetSourceName(vexo::base::ant::IString&&) const override { return ERR_NOT_IMPL; }
    tResult GetSourceConnectorName(vexo::base::ant::IString&&) const override
    {
        return ERR_NOT_IMPL;
    }
    tResult GetDestination(vexo::dava::ant::iobject_ptr<vexo::streaming::ant::INamedGraphObject>&
                               pDestination) const override
    {
        return pDestination.Reset(m_pDestination);
    }
    tResult GetDestinationName(vexo::base::ant::IString&&) const override { return ERR_NOT_IMPL; }
    tResult GetDestinationConnectorName(vexo::base::ant::IString&&) const override
    {
        return ERR_NOT_IMPL;
    }
    tResult Connect() override { return ERR_NOERROR; }
    tResult Disconnect() override { return ERR_NOERROR; }
    tBool IsConnected() const override { return true; }

private:
    tEnd m_pSource;
    tEnd m_pDestination;
};

/// A raw memory over a string, for Receive.
class cTextMemory : public vexo::base::ant::IRawMemory
{
public:
    explicit cTextMemory(std::string& strText) : m_strText(strText) {}
    virtual ~cTextMemory() = default;
    tResult Set(const tVoid* pvData, tSize nSize) override
    {
        m_strText.assign(static_cast<const char*>(pvData), nSize);
        return ERR_NOERROR;
    }
    const tVoid* Get() const override { return m_strText.data(); }
    tSize GetSize() const override { return m_strText.size(); }

private:
    std::string& m_strText;
};

/// The provider over a session whose streaming graph holds 100 streams,
/// each written by one object through a connection.
struct tTraceStand
{
    vexo::dava::testing::cInstalledRuntime oRuntime;
    object_ptr<cBenchGraph> pGraph = make_object_ptr<cBenchGraph>();
    std::vector<object_ptr<vexo::streaming::flash::cSampleStream>> vecStreams;
    object_ptr<vexo::services::bat::cSampleStreamTraceProvider> pProvider;
    object_ptr<vexo::services::bat::cSampleStreamTraceRemote> pRemote;

    tTraceStand()
    {
        const object_ptr<vexo::streaming::ant::INamedGraphObject> pWriter(
            make_object_ptr<cBenchWriter>());
        pGraph->AddNamedGraphObject(pWriter, 0);
        for (std::size_t n = 0; n < s_nStreams; ++n)
        {
            const std::string strName = "stream_" + std::to_string(n);
            vecStreams.push_back(
                make_object_ptr<vexo::streaming::flash::cSampleStream>(strName.c_str()));
            const object_ptr<vexo::streaming::ant::INamedGraphObject> pStream(vecStreams.back());
            pGraph->AddNamedGraphObject(pStream, 0);
            pGraph->AddNamedGraphObject(
                object_ptr<vexo::streaming::ant::INamedGraphObject>(
                    make_object_ptr<cBenchConnection>("to_" + strName, pWriter, pStream)),
                1);
        }
        oRuntime.AddObject(
            make_object_ptr<cBenchSessionManager>(
                object_ptr<vexo::services::ant::ISession>(make_object_ptr<cBenchSession>(
                    object_ptr<vexo::streaming::ant::IStreamingGraph>(pGraph)))),
            "session_manager");
        pProvider = make_object_ptr<vexo::services::bat::cSampleStreamTraceProvider>();
        const vexo::dava::ant::IRuntimeHook::tHookInfo sInit{17, 4, 0, nullptr, 0};
        pProvider->RuntimeHook(sInit, object_ptr<vexo::dava::ant::IObject>());
        pRemote = make_object_ptr<vexo::services::bat::cSampleStreamTraceRemote>(*pProvider);
        pProvider->ToJson();
        pProvider->NotifyTracers(1000000);
    }
    ~tTraceStand()
    {
        const vexo::dava::ant::IRuntimeHook::tHookInfo sShutdown{18, 4, 0, nullptr, 0};
        pProvider->RuntimeHook(sShutdown, object_ptr<vexo::dava::ant::IObject>());
    }
};

void BM_GetJsonOf100Streams(benchmark::State& oState)
{
    tTraceStand oStand;
    std::string strRequest = R"({"jsonrpc": "2.0", "id": 1, "method": "GetJson"})";
    std::string strAnswer;
    for (auto _ : oState)
    {
        oStand.pRemote->Receive(cTextMemory(strRequest), cTextMemory(strAnswer));
        benchmark::DoNotOptimize(strAnswer);
    }
    if (strAnswer.find("stream_99") == std::string::npos)
    {
        oState.SkipWithError("the document misses streams");
    }
    oState.counters["bytes"] = static_cast<double>(strAnswer.size());
}
BENCHMARK(BM_GetJsonOf100Streams);

/// The same document written by hand: the array of the 100 elements in the
/// writer's layout, then the JSON-RPC answer around its text.
void BM_SnprintfOf100Streams(benchmark::State& oState)
{
    std::string strDocument;
    std::string strAnswer;
    char aElement[512];
    for (auto _ : oState)
    {
        strDocument = "[\n";
        for (std::size_t n = 0; n < s_nStreams; ++n)
        {
            const int nLength = std::snprintf(
                aElement, sizeof(aElement),
                "\t{\n\t\t\"bytesPerSecond\" : %.1f,\n\t\t\"lastSample\" : %lld,\n"
                "\t\t\"lastTrigger\" : %lld,\n\t\t\"name\" : \"main/stream_%zu\",\n"
                "\t\t\"sampleCount\" : %llu,\n\t\t\"samplesPerSecond\" : %.1f,\n"
                "\t\t\"triggerCount\" : %llu,\n\t\t\"triggerPerSecond\" : %.1f\n\t}%s\n",
                0.0, -1LL, -1LL, n, 0ULL, 0.0, 0ULL, 0.0, n + 1 < s_nStreams ? "," : "");
            strDocument.append(aElement, static_cast<std::size_t>(nLength));
        }
        strDocument += "]";
        // The answer carries the document as a JSON string.
        strAnswer = R"({"id":1,"jsonrpc":"2.0","result":")";
        for (const char c : strDocument)
        {
            switch (c)
            {
            case '\n':
                strAnswer += "\\n";
                break;
            case '\t':
                strAnswer += "\\t";
                break;
            case '"':
                strAnswer += "\\\"";
                break;
            default:
                strAnswer += c;
            }
        }
        strAnswer += "\"}\n";
        benchmark::DoNotOptimize(strAnswer);
    }
    oState.counters["bytes"] = static_cast<double>(strAnswer.size());
}
BENCHMARK(BM_SnprintfOf100Streams);

} // namespace

BENCHMARK_MAIN();
