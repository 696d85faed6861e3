// Element access as the data-definition codec does it: a serializer built on
// the stack for every field, over a sample of packed fields that do not start
// on byte boundaries, in both byte orders. The baseline reads and writes the
// same little-endian fields with a hand-written shift and mask on one word.
#include <vexo_util/core/bit_serializer.h>

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace
{

constexpr tSize s_nFieldBits = 13;
constexpr tSize s_nFields = 64;
// Room for the last field's eight-byte load in the baseline.
constexpr tSize s_nSampleBytes = (s_nFields * s_nFieldBits + 7) / 8 + 8;

std::vector<tUInt8> MakeSample()
{
    std::vector<tUInt8> vecSample(s_nSampleBytes);
    for (tSize nByte = 0; nByte < vecSample.size(); ++nByte)
    {
        vecSample[nByte] = static_cast<tUInt8>(nByte * 37 + 11);
    }
    return vecSample;
}

void ReadFields(benchmark::State& oState, tInt nByteOrder)
{
    std::vector<tUInt8> vecSample = MakeSample();
    for (auto _ : oState)
    {
        tUInt32 ui32Sum = 0;
        for (tSize nField = 0; nField < s_nFields; ++nField)
        {
            vexo_util::cBitSerializer oSerializer(vecSample.data(), vecSample.size());
            tUInt16 ui16Value = 0;
            oSerializer.Read(nField * s_nFieldBits, s_nFieldBits, &ui16Value, nByteOrder);
            ui32Sum += ui16Value;
        }
        benchmark::DoNotOptimize(ui32Sum);
    }
    oState.SetItemsProcessed(static_cast<int64_t>(oState.iterations() * s_nFields));
}

void WriteFields(benchmark::State& oState, tInt nByteOrder)
{
    std::vector<tUInt8> vecSample = MakeSample();
    for (auto _ : oState)
    {
        for (tSize nField = 0; nField < s_nFields; ++nField)
        {
            vexo_util::cBitSerializer oSerializer(vecSample.data(), vecSample.size());
            oSerializer.Write(nField * s_nFieldBits, s_nFieldBits, static_cast<tUInt16>(nField),
                              nByteOrder);
        }
        benchmark::ClobberMemory();
    }
    oState.SetItemsProcessed(static_cast<int64_t>(oState.iterations() * s_nFields));
}

void BM_Read_cBitSerializer_LittleEndian(benchmark::State& oState)
{
    ReadFields(oState, 1);
}

void BM_Read_cBitSerializer_BigEndian(benchmark::State& oState)
{
    ReadFields(oState, 2);
}

void BM_Write_cBitSerializer_LittleEndian(benchmark::State& oState)
{
    WriteFields(oState, 1);
}

void BM_Write_cBitSerializer_BigEndian(benchmark::State& oState)
{
    WriteFields(oState, 2);
}

void BM_Read_Baseline_ShiftAndMask(benchmark::State& oState)
{
    std::vector<tUInt8> vecSample = MakeSample();
    const tUInt64 ui64Mask = (tUInt64(1) << s_nFieldBits) - 1;
    for (auto _ : oState)
    {
        tUInt32 ui32Sum = 0;
        for (tSize nField = 0; nField < s_nFields; ++nField)
        {
            const tSize nBit = nField * s_nFieldBits;
            tUInt64 ui64Word = 0;
            std::memcpy(&ui64Word, vecSample.data() + nBit / 8, sizeof(ui64Word));
            ui32Sum += static_cast<tUInt16>((ui64Word >> (nBit % 8)) & ui64Mask);
        }
        benchmark::DoNotOptimize(ui32Sum);
    }
    oState.SetItemsProcessed(static_cast<int64_t>(oState.iterations() * s_nFields));
}

void BM_Write_Baseline_ShiftAndMask(benchmark::State& oState)
{
    std::vector<tUInt8> vecSample = MakeSample();
    const tUInt64 ui64Mask = (tUInt64(1) << s_nFieldBits) - 1;
    for (auto _ : oState)
    {
        for (tSize nField = 0; nField < s_nFields; ++nField)
        {
            const tSize nBit = nField * s_nFieldBits;
            tUInt64 ui64Word = 0;
            std::memcpy(&ui64Word, vecSample.data() + nBit / 8, sizeof(ui64Word));
            ui64Word &= ~(ui64Mask << (nBit % 8));
            ui64Word |= (static_cast<tUInt64>(nField) & ui64Mask) << (nBit % 8);
            std::memcpy(vecSample.data() + nBit / 8, &ui64Word, sizeof(ui64Word));
        }
        benchmark::ClobberMemory();
    }
    oState.SetItemsProcessed(static_cast<int64_t>(oState.iterations() * s_nFields));
}

} // namespace

BENCHMARK(BM_Read_Baseline_ShiftAndMask);
BENCHMARK(BM_Read_cBitSerializer_LittleEndian);
BENCHMARK(BM_Read_cBitSerializer_BigEndian);
BENCHMARK(BM_Write_Baseline_ShiftAndMask);
BENCHMARK(BM_Write_cBitSerializer_LittleEndian);
BENCHMARK(BM_Write_cBitSerializer_BigEndian);

BENCHMARK_MAIN();
