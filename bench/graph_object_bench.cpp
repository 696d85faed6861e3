// The data-in path of a graph object: a source writer flushes B samples
// into a stock stream, the element's input pin is triggered, its runner
// takes the processing lock, reads every sample through ProcessInput,
// writes it to the first of N outputs (connected to a stock stream), and
// flushes all N writers.
//
// Rows, for B in {1, 16} and N in {1, 8, 64}:
//   GraphObject/default     the default data-in runner (lock, per-sample
//                           ProcessInput, flush of all writers);
//   GraphObject/callback    the sample callback form (no lock, no flush of
//                           its own: the callback writes, the row flushes
//                           the N writers itself, as the element would);
//   Baseline/plain_loop     the same reader and writers driven by a plain
//                           loop: GetNextSample, Write, Flush each writer.
// And two threads, each feeding and triggering its own input of one element
// (B = 16, N = 1), against two plain loops that share one mutex.
//
// items_per_second counts samples, so its inverse is the cost per sample;
// the time per iteration is the cost per trigger. The source's writing is
// in every row alike.
#include <vexofiltersdk/graph_object.h>

#include <vexostockcoreobjects/stock_core_objects_classes.h>

#include <vexostreaming3/pin_flash.h>
#include <vexostreaming3/sample.h>
#include <vexostreaming3/samplereader_flash.h>
#include <vexostreaming3/samplewriter_flash.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::filter::flash::cGraphObject;
using vexo::stock_core_objects::cFactorySampleStream;

namespace ant = vexo::streaming::ant;
namespace flash = vexo::streaming::flash;

typedef flash::sample_reader<ant::cDynamicSampleReaderQueue, true, ant::ISampleStreamAccess::Push>
    tReader;
typedef cGraphObject::tNanoSeconds tNs;

/// A writer and a stock stream that feed one input; the samples are made
/// before the timed loop.
class cSource
{
public:
    explicit cSource(std::size_t nBatch) : m_pStream(make_object_ptr<cFactorySampleStream>())
    {
        m_oWriter.SetName("source");
        m_oWriter.BeginStreaming(*m_pStream);
        for (std::size_t n = 0; n < nBatch; ++n)
        {
            object_ptr<ant::cSample> pSample = make_object_ptr<ant::cSample>();
            pSample->SetTime(static_cast<tTimeStamp>(n));
            m_vecSamples.emplace_back(pSample);
        }
    }
    ~cSource() { m_oWriter.EndStreaming(); }

    void Feed()
    {
        for (const auto& pSample : m_vecSamples)
        {
            m_oWriter.Write(pSample);
        }
        m_oWriter.Flush();
    }

    const object_ptr<ant::ISampleStream> Stream() const
    {
        return object_ptr<ant::ISampleStream>(m_pStream);
    }

private:
    object_ptr<cFactorySampleStream> m_pStream;
    flash::cSampleWriter m_oWriter;
    std::vector<object_ptr<const ant::ISample>> m_vecSamples;
};

/// Connected for data only: the rows trigger the pins themselves.
void connect(const object_ptr<ant::IPin>& pPin, const object_ptr<ant::ISampleStream>& pStream)
{
    pPin->Connect(pStream);
}

object_ptr<ant::IPin> pin_of(const cGraphObject& oObject, const char* strName)
{
    object_ptr<ant::IPin> pPin;
    oObject.FindPin(strName, pPin);
    return pPin;
}

void run(const object_ptr<ant::IPin>& pPin)
{
    auto* pRunnable = vexo::dava::ant::dava_cast<vexo::base::flash::IRunnable*>(pPin.Get());
    pRunnable->Run(tNs(1), vexo::base::ant::IRunnable::RUN_TRIGGER, nullptr, 0);
}

/// Writes every sample to its first output.
class cElement : public cGraphObject
{
public:
    explicit cElement(std::size_t nOutputs)
    {
        for (std::size_t n = 0; n < nOutputs; ++n)
        {
            m_vecOutputs.push_back(
                CreateOutputPin<flash::cSampleWriter>(("out" + std::to_string(n)).c_str()));
        }
        m_pOutStream = make_object_ptr<cFactorySampleStream>();
        connect(pin_of(*this, "out0"), object_ptr<ant::ISampleStream>(m_pOutStream));
    }
    ~cElement() override
    {
        vexo::dava::ant::object_enum<ant::IPin> lstPins;
        GetPins(lstPins);
        for (const auto& pPin : lstPins)
        {
            pPin->Disconnect();
        }
    }

    tResult ProcessInput(ISampleReader*,
                         const vexo::dava::ant::iobject_ptr<const ISample>& pSample) override
    {
        return m_vecOutputs.front()->Write(pSample);
    }

    void FlushAll()
    {
        for (flash::cSampleWriter* pWriter : m_vecOutputs)
        {
            pWriter->Flush();
        }
    }

    std::vector<flash::cSampleWriter*> m_vecOutputs;

private:
    object_ptr<cFactorySampleStream> m_pOutStream;
};

void set_counters(benchmark::State& oState, std::size_t nBatch)
{
    oState.SetItemsProcessed(static_cast<int64_t>(oState.iterations() * nBatch));
}

void GraphObject_default(benchmark::State& oState)
{
    const std::size_t nBatch = static_cast<std::size_t>(oState.range(0));
    cSource oSource(nBatch);
    cElement oElement(static_cast<std::size_t>(oState.range(1)));
    oElement.CreateInputPin<tReader>("in", true, false);
    const object_ptr<ant::IPin> pIn = pin_of(oElement, "in");
    connect(pIn, oSource.Stream());
    for (auto _ : oState)
    {
        oSource.Feed();
        run(pIn);
    }
    set_counters(oState, nBatch);
}

void GraphObject_callback(benchmark::State& oState)
{
    const std::size_t nBatch = static_cast<std::size_t>(oState.range(0));
    cSource oSource(nBatch);
    cElement oElement(static_cast<std::size_t>(oState.range(1)));
    flash::cSampleWriter* pFirst = oElement.m_vecOutputs.front();
    auto pReader = std::make_shared<tReader>();
    pReader->SetName("in");
    oElement.CreateInputPin(
        pReader,
        cGraphObject::tSampleCallback(
            [pFirst](const vexo::dava::ant::iobject_ptr<const ant::ISample>& pSample)
            { return pFirst->Write(pSample); }),
        false);
    const object_ptr<ant::IPin> pIn = pin_of(oElement, "in");
    connect(pIn, oSource.Stream());
    for (auto _ : oState)
    {
        oSource.Feed();
        run(pIn);
        oElement.FlushAll();
    }
    set_counters(oState, nBatch);
}

void Baseline_plain_loop(benchmark::State& oState)
{
    const std::size_t nBatch = static_cast<std::size_t>(oState.range(0));
    cSource oSource(nBatch);
    cElement oElement(static_cast<std::size_t>(oState.range(1)));
    auto pReader = std::make_shared<tReader>();
    pReader->SetName("in");
    oElement.CreateInputPin(pReader, false, false);
    connect(pin_of(oElement, "in"), oSource.Stream());
    flash::cSampleWriter* pFirst = oElement.m_vecOutputs.front();
    for (auto _ : oState)
    {
        oSource.Feed();
        object_ptr<const ant::ISample> pSample;
        while (pReader->GetNextSample(pSample).IsOk())
        {
            pFirst->Write(pSample);
        }
        oElement.FlushAll();
    }
    set_counters(oState, nBatch);
}

// Two threads, each with its own source and input of one shared element.
struct tShared
{
    std::unique_ptr<cElement> pElement;
    std::unique_ptr<cSource> aSources[2];
    object_ptr<ant::IPin> aPins[2];
    std::shared_ptr<tReader> aReaders[2];
    std::recursive_mutex oBaselineLock;
};

tShared* s_pShared = nullptr;

void set_up_shared(bool bDefaultRunners)
{
    s_pShared = new tShared();
    s_pShared->pElement = std::make_unique<cElement>(1);
    for (int n = 0; n < 2; ++n)
    {
        const std::string strName = "in" + std::to_string(n);
        s_pShared->aSources[n] = std::make_unique<cSource>(16);
        s_pShared->aReaders[n] = std::make_shared<tReader>();
        s_pShared->aReaders[n]->SetName(strName.c_str());
        s_pShared->pElement->CreateInputPin(s_pShared->aReaders[n], bDefaultRunners, false);
        s_pShared->aPins[n] = pin_of(*s_pShared->pElement, strName.c_str());
        connect(s_pShared->aPins[n], s_pShared->aSources[n]->Stream());
    }
}

/// Thread 0 makes the shared element before the timed loop and removes it
/// after; the loops of all threads start and end together.
template <typename STEP>
void two_threads(benchmark::State& oState, bool bDefaultRunners, STEP fnStep)
{
    if (oState.thread_index() == 0)
    {
        set_up_shared(bDefaultRunners);
    }
    const int nInput = oState.thread_index();
    for (auto _ : oState)
    {
        s_pShared->aSources[nInput]->Feed();
        fnStep(nInput);
    }
    set_counters(oState, 16);
    if (oState.thread_index() == 0)
    {
        delete s_pShared;
        s_pShared = nullptr;
    }
}

void GraphObject_two_threads(benchmark::State& oState)
{
    two_threads(oState, true, [](int nInput) { run(s_pShared->aPins[nInput]); });
}

void Baseline_two_threads_mutex(benchmark::State& oState)
{
    two_threads(oState, false,
                [](int nInput)
                {
                    std::lock_guard<std::recursive_mutex> oLock(s_pShared->oBaselineLock);
                    object_ptr<const ant::ISample> pSample;
                    while (s_pShared->aReaders[nInput]->GetNextSample(pSample).IsOk())
                    {
                        s_pShared->pElement->m_vecOutputs.front()->Write(pSample);
                    }
                    s_pShared->pElement->FlushAll();
                });
}

void grid(benchmark::internal::Benchmark* pBenchmark)
{
    pBenchmark->ArgNames({"batch", "outputs"});
    for (int64_t nBatch : {1, 16})
    {
        for (int64_t nOutputs : {1, 8, 64})
        {
            pBenchmark->Args({nBatch, nOutputs});
        }
    }
}

BENCHMARK(GraphObject_default)->Apply(grid);
BENCHMARK(GraphObject_callback)->Apply(grid);
BENCHMARK(Baseline_plain_loop)->Apply(grid);
BENCHMARK(GraphObject_two_threads)->Threads(2)->UseRealTime();
BENCHMARK(Baseline_two_threads_mutex)->Threads(2)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
