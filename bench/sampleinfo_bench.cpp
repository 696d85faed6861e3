// Reading and writing one sample-info value as a variant on sample infos of
// 1, 4 and 16 keys, against GetValue and SetValue with a typed holder of
// the value and against a std::unordered_map<uint32_t, uint64_t>; making a
// key from its name on every call, against a key computed once.
#include <vexostreaming3/sampleinfo.h>
#include <vexostreaming3/sampleinfo_variant.h>

#include <vexobase/hashedvaluemap_variant.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace
{

using vexo::base::ant::IHashValueMapValue;
using vexo::base::ant::IRawMemory;
using vexo::streaming::ant::cSampleInfoMemory;
using vexo_util::cVariant;

/// A uint64 value handed to and taken from the map directly.
class cUInt64Holder final : public IHashValueMapValue
{
public:
    tResult FromRaw(const IRawMemory&) override { return ERR_NOT_SUPPORTED; }
    // Hands the sink the address of the member and its size of 8 bytes, and passes the sink's
    // result on unchanged.
    tResult ToRaw(IRawMemory&& o_oRaw) const override { return o_oRaw.Set(&m_ui64Value, 8); }
    tType GetType() const override { return HVT_UInt64; }
    // Copies through a local sink: the source's ToRaw calls cTarget::Set with its bytes, and that
    // writes them straight into this holder's m_ui64Value. On an error from the sink the old value
    // stays.
    tResult Set(const IHashValueMapValue& i_oValue) override
    {
        class cTarget final : public IRawMemory
        {
        public:
            explicit cTarget(tUInt64& ui64Value) : m_ui64Value(ui64Value) {}
            tResult Set(const tVoid* pData, tSize szSize) override
            {
                // The length is checked before the copy because memcpy below always reads 8 bytes.
                // A 4-byte value ends here with ERR_MEMORY and leaves the target untouched.
                if (szSize != 8 || pData == nullptr)
                {
                    return ERR_MEMORY;
                }
                std::memcpy(&m_ui64Value, pData, 8);
                return ERR_NOERROR;
            }
            // The sink is for writing only, so it reports no bytes of its own and no address to
            // read from.
            tSize GetSize() const override { return 0; }
            const tVoid* Get() const override { return nullptr; }

        private:
            tUInt64& m_ui64Value;
        };
        // The temporary sink lives until ToRaw has returned, which is long enough for its
        // reference to the member.
        return i_oValue.ToRaw(cTarget(m_ui64Value));
    }

    tUInt64 m_ui64Value = 0;
};

/// A sample info with @p nKeys values; the key asked for is the last.
class cFilledInfo
{
public:
    // Fills the sample info and the map with the same pairs, so the benchmarks look up equal keys
    // among equal numbers of entries. Keys are multiples of 7919: for 4 keys they are 7919, 15838,
    // 23757 and 31676, with the values 1 to 4.
    explicit cFilledInfo(tSize nKeys) : m_oInfo(nKeys)
    {
        for (tSize nKey = 1; nKey <= nKeys; ++nKey)
        {
            vexo::streaming::ant::set_sample_info(m_oInfo, static_cast<tUInt32>(nKey * 7919),
                                                  cVariant(static_cast<tUInt64>(nKey)));
            m_mapBaseline[static_cast<tUInt32>(nKey * 7919)] = nKey;
        }
        // The last key inserted: 7919 for one key, 126704 for 16. It exists in both containers as
        // long as nKeys is at least 1.
        m_nKey = static_cast<tUInt32>(nKeys * 7919);
    }

    cSampleInfoMemory m_oInfo;
    std::unordered_map<std::uint32_t, std::uint64_t> m_mapBaseline;
    tUInt32 m_nKey = 0;
};

void BM_GetSampleInfoVariant(benchmark::State& oState)
{
    // Filling happens ahead of the loop, so its cost is outside the measured time.
    const cFilledInfo oFilled(static_cast<tSize>(oState.range(0)));
    for (auto _ : oState)
    {
        // The value read is passed to DoNotOptimize, since a result nobody uses could let the
        // compiler drop the read.
        benchmark::DoNotOptimize(
            vexo::streaming::ant::get_sample_info(oFilled.m_oInfo, oFilled.m_nKey).GetUInt64());
    }
}

void BM_GetValueTypedHolder(benchmark::State& oState)
{
    const cFilledInfo oFilled(static_cast<tSize>(oState.range(0)));
    // One holder serves all iterations, so making it is not part of the measured read.
    cUInt64Holder oHolder;
    for (auto _ : oState)
    {
        oFilled.m_oInfo.GetValue(oFilled.m_nKey, oHolder);
        benchmark::DoNotOptimize(oHolder.m_ui64Value);
    }
}

void BM_GetUnorderedMap(benchmark::State& oState)
{
    const cFilledInfo oFilled(static_cast<tSize>(oState.range(0)));
    for (auto _ : oState)
    {
        // The iterator is dereferenced without a comparison with end(), which holds because the
        // constructor of cFilledInfo has inserted m_nKey.
        benchmark::DoNotOptimize(oFilled.m_mapBaseline.find(oFilled.m_nKey)->second);
    }
}

void BM_SetSampleInfoVariant(benchmark::State& oState)
{
    cFilledInfo oFilled(static_cast<tSize>(oState.range(0)));
    tUInt64 ui64Value = 0;
    for (auto _ : oState)
    {
        // The value rises with each pass, so no two writes in a run store the same number. The key
        // is one that the constructor has already set.
        benchmark::DoNotOptimize(vexo::streaming::ant::set_sample_info(
            oFilled.m_oInfo, oFilled.m_nKey, cVariant(++ui64Value)));
    }
}

void BM_SetValueTypedHolder(benchmark::State& oState)
{
    cFilledInfo oFilled(static_cast<tSize>(oState.range(0)));
    cUInt64Holder oHolder;
    for (auto _ : oState)
    {
        // The holder is changed in place and handed over again, so the loop builds no new value
        // object.
        ++oHolder.m_ui64Value;
        benchmark::DoNotOptimize(oFilled.m_oInfo.SetValue(oFilled.m_nKey, oHolder));
    }
}

void BM_SetUnorderedMap(benchmark::State& oState)
{
    cFilledInfo oFilled(static_cast<tSize>(oState.range(0)));
    tUInt64 ui64Value = 0;
    for (auto _ : oState)
    {
        // The key is already in the map, so operator[] finds the existing element and the write
        // neither inserts nor allocates.
        oFilled.m_mapBaseline[oFilled.m_nKey] = ++ui64Value;
        // Makes the compiler assume that memory is read here. Without it, successive stores to the
        // same element could be merged into one.
        benchmark::ClobberMemory();
    }
}

void BM_CreateHashValueKey(benchmark::State& oState)
{
    const char* strName = "DeviceOriginalTime";
    for (auto _ : oState)
    {
        // Makes the pointer opaque to the compiler on each pass. Otherwise the key of this
        // constant name could be worked out once, or at compile time, and the loop would measure
        // nothing.
        benchmark::DoNotOptimize(strName);
        benchmark::DoNotOptimize(vexo::base::ant::create_hash_value_key(strName));
    }
}

void BM_PrecomputedKey(benchmark::State& oState)
{
    const tUInt32 nKey = vexo::base::ant::create_hash_value_key("DeviceOriginalTime");
    for (auto _ : oState)
    {
        // DoNotOptimize gets a copy that may be modified, as nKey itself is const. What remains is
        // about the cost of the loop and a register or stack copy.
        tUInt32 nCopy = nKey;
        benchmark::DoNotOptimize(nCopy);
    }
}

void keys(benchmark::internal::Benchmark* pBenchmark)
{
    pBenchmark->Arg(1)->Arg(4)->Arg(16);
    // Only the presence of the variable counts, so an empty value switches it on too. A fixed
    // count of 100 iterations replaces the library's own search for a long enough run.
    if (std::getenv("VEXO_BENCH_SMOKE") != nullptr)
    {
        pBenchmark->Iterations(100);
    }
}

// Sets no argument, because the two benchmarks that use it never call range(0).
void single(benchmark::internal::Benchmark* pBenchmark)
{
    if (std::getenv("VEXO_BENCH_SMOKE") != nullptr)
    {
        pBenchmark->Iterations(100);
    }
}

} // namespace

// Registration runs during static initialisation, so keys and single read the environment before
// main starts.
BENCHMARK(BM_GetSampleInfoVariant)->Apply(keys);
BENCHMARK(BM_GetValueTypedHolder)->Apply(keys);
BENCHMARK(BM_GetUnorderedMap)->Apply(keys);
BENCHMARK(BM_SetSampleInfoVariant)->Apply(keys);
BENCHMARK(BM_SetValueTypedHolder)->Apply(keys);
BENCHMARK(BM_SetUnorderedMap)->Apply(keys);
BENCHMARK(BM_CreateHashValueKey)->Apply(single);
BENCHMARK(BM_PrecomputedKey)->Apply(single);

BENCHMARK_MAIN();
