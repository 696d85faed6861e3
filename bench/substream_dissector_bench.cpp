// The substream dissector's work on one input sample: a struct of N tInt32
// elements (8, 64, 512) in the deserialized representation, K of its plain
// output substreams enabled (1, 8, all), each written as a plain sample of
// its own into a writer that drops it.
//
// Rows, per (N, K):
//   Dissect        cInputSubstreamHandler::ProcessSample: decoder, K values
//                  as variants, K plain samples;
//   Baseline/memcpy   the same K fields copied by hand (memcpy at their
//                     known offsets) into K plain samples;
//   Baseline/decode   the decoder and the K values, no samples made.
//
// The time per iteration is per input sample; "per_output" is the time
// per output sample (inverted rate over K outputs per iteration).
#include <vexostockcoreobjects/input_substream_handler.h>

#include <vexomediadescription/media_description_type.h>

#include <vexostreaming3/output_sample_data.h>
#include <vexostreaming3/sample.h>
#include <vexostreaming3/samplewriter_flash.h>

#include <vexo_dava/object_ptr_locked.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{

namespace ant = vexo::streaming::ant;
using vexo::dava::ant::object_ptr;

class cDroppingWriter : public vexo::streaming::flash::cSampleWriter
{
public:
    tResult Write(const vexo::dava::ant::iobject_ptr<const ant::ISample>& pSample) override
    {
        benchmark::DoNotOptimize(pSample.Get());
        return ERR_NOERROR;
    }
};

std::string ddl_of(int nElements)
{
    std::string strElements;
    for (int nIndex = 0; nIndex < nElements; ++nIndex)
    {
        strElements += "<element name=\"e" + std::to_string(nIndex) +
                       "\" type=\"tInt32\" arraysize=\"1\"><deserialized alignment=\"1\"/>"
                       "<serialized bytepos=\"" +
                       std::to_string(4 * nIndex) + "\" byteorder=\"LE\"/></element>";
    }
    return "<vexo:ddl><structs><struct name=\"tWide\" alignment=\"1\" version=\"1\">" +
           strElements + "</struct></structs></vexo:ddl>";
}

struct tSetup
{
    explicit tSetup(const benchmark::State& oState)
        : nElements(static_cast<int>(oState.range(0))),
          nEnabled(oState.range(1) == 0 ? nElements : static_cast<int>(oState.range(1)))
    {
        const std::string strDdl = ddl_of(nElements);
        object_ptr<ant::IStreamType> pMutable;
        vexo::mediadescription::ant::create_vexo_default_stream_type(
            "tWide", strDdl.c_str(), pMutable, vexo_ddl::deserialized);
        pType = pMutable;
        pHandler = std::make_unique<vexo::stock_core_objects::cInputSubstreamHandler>(
            vexo_util::cString(), *pType.Get(), 0, false,
            std::make_shared<vexo::filter::hollow::cSubStreamTypes>());
        oFactory =
            std::make_unique<vexo::mediadescription::flash::cSampleCodecFactory>(*pType.Get());
        // Enabled ids spread over the struct.
        for (int nIndex = 0; nIndex < nEnabled; ++nIndex)
        {
            vecIds.push_back(static_cast<tUInt32>(nIndex * nElements / nEnabled));
            pHandler->EnableSubStream(vecIds.back());
        }
        const object_ptr<ant::cSample> pNew = vexo::dava::ant::make_object_ptr<ant::cSample>();
        vexo::dava::ant::object_ptr_locked<ant::ISampleBuffer> pBuffer;
        pNew->WriteLock(pBuffer, 4 * static_cast<tSize>(nElements));
        for (int nIndex = 0; nIndex < nElements; ++nIndex)
        {
            const std::int32_t nValue = nIndex * 3;
            std::memcpy(static_cast<std::uint8_t*>(pBuffer->GetPtr()) + 4 * nIndex, &nValue, 4);
        }
        pBuffer = nullptr;
        pSample = pNew;
    }

    int nElements;
    int nEnabled;
    object_ptr<const ant::IStreamType> pType;
    std::unique_ptr<vexo::stock_core_objects::cInputSubstreamHandler> pHandler;
    std::unique_ptr<vexo::mediadescription::flash::cSampleCodecFactory> oFactory;
    std::vector<tUInt32> vecIds;
    object_ptr<const ant::ISample> pSample;
    cDroppingWriter oWriter;
};

void count(benchmark::State& oState, const tSetup& sSetup)
{
    oState.SetItemsProcessed(oState.iterations());
    oState.counters["per_output"] = benchmark::Counter(
        static_cast<double>(sSetup.nEnabled),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Dissect(benchmark::State& oState)
{
    tSetup sSetup(oState);
    for (auto _ : oState)
    {
        benchmark::DoNotOptimize(
            sSetup.pHandler->ProcessSample(*sSetup.pSample.Get(), &sSetup.oWriter, sSetup.vecIds));
    }
    count(oState, sSetup);
}

void BaselineMemcpy(benchmark::State& oState)
{
    tSetup sSetup(oState);
    for (auto _ : oState)
    {
        vexo::dava::ant::object_ptr_shared_locked<const ant::ISampleBuffer> pBuffer;
        sSetup.pSample->Lock(pBuffer);
        const auto* pData = static_cast<const std::uint8_t*>(pBuffer->GetPtr());
        const vexo::base::flash::tNanoSeconds tmTime =
            vexo::streaming::giant::get_sample_time(*sSetup.pSample.Get());
        for (const tUInt32 nId : sSetup.vecIds)
        {
            std::int32_t nValue = 0;
            std::memcpy(&nValue, pData + 4 * nId, sizeof(nValue));
            sSetup.oWriter.Write(
                vexo::streaming::flash::output_sample_data<std::int32_t>(tmTime, nValue, nId)
                    .Release());
        }
    }
    count(oState, sSetup);
}

void BaselineDecode(benchmark::State& oState)
{
    tSetup sSetup(oState);
    for (auto _ : oState)
    {
        const auto oDecoder = sSetup.oFactory->MakeDecoderFor(*sSetup.pSample.Get());
        benchmark::DoNotOptimize(oDecoder.IsValid());
        for (const tUInt32 nId : sSetup.vecIds)
        {
            vexo_util::cVariant oValue = oDecoder.GetElementValue(tSize(nId));
            benchmark::DoNotOptimize(oValue);
        }
    }
    count(oState, sSetup);
}

// (N elements, K enabled; 0 = all).
void shapes(benchmark::internal::Benchmark* pBench)
{
    pBench->ArgNames({"elements", "enabled"});
    for (const int nElements : {8, 64, 512})
    {
        for (const int nEnabled : {1, 8, 0})
        {
            pBench->Args({nElements, nEnabled});
        }
    }
}

BENCHMARK(Dissect)->Apply(shapes);
BENCHMARK(BaselineMemcpy)->Name("Baseline/memcpy")->Apply(shapes);
BENCHMARK(BaselineDecode)->Name("Baseline/decode")->Apply(shapes);

} // namespace

BENCHMARK_MAIN();
