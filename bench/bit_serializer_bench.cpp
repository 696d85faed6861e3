// Element access as the data-definition codec does it: a serializer built on
// the stack for every field, over a sample of packed fields that do not start
// on byte boundaries, in both byte orders. The baseline reads and writes the
// same little-endian fields with a hand-written shift and mask on one word.
//
// The second part runs the newer ku_util::memory::BitSerializer beside the
// older serializer and the shift-and-mask baseline over 64 fields of one
// width (1, 7, 12, 32, 60, 64 bits) at start bit 0 or 5 of their bytes, in
// both orders. Each run reports the time per field and the allocations per
// field; the summary after the table gives each serializer's ratio to the
// baseline of the same width and start bit.
#include <ku_util/memory/bit_serializer.h>
#include <vexo_util/core/bit_serializer.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <tuple>
#include <vector>

// Counts every allocation of the process, so a run can report how many a
// field costs. The replaced operators pair malloc with free; GCC, seeing
// both inlined, takes that for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
namespace
{
// Running total that the replaced operator new raises and nothing resets, so readWidth and
// writeWidth take the difference around their loops. It is atomic because an allocation may come
// from any thread; relaxed order is enough, as no other data is published through it.
std::atomic<long> g_allocations{0};
} // namespace

void* operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failed allocation and throw, so a request
    // for zero bytes asks for one.
    if (void* memory = std::malloc(size != 0 ? size : 1))
    {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

// free needs no size, so the sized form forwards and both end in the same call.
void operator delete(void* memory, std::size_t) noexcept
{
    operator delete(memory);
}

namespace
{

// Thirteen is odd, so the start bits 0, 13, 26, 39 and so on run through all eight positions
// within a byte, eight times each over 64 fields. The 832 bits fill 104 bytes and the sample has
// 112: the last field starts in byte 102, and an eight-byte load from there ends at byte 109.
constexpr tSize s_nFieldBits = 13;
constexpr tSize s_nFields = 64;
// Room for the last field's eight-byte load in the baseline.
constexpr tSize s_nSampleBytes = (s_nFields * s_nFieldBits + 7) / 8 + 8;

std::vector<tUInt8> MakeSample()
{
    std::vector<tUInt8> vecSample(s_nSampleBytes);
    for (tSize nByte = 0; nByte < vecSample.size(); ++nByte)
    {
        // A fixed pattern that makes runs comparable: 11, 48, 85 and so on, wrapping at 256. As 37
        // is odd, no value repeats within 256 bytes.
        vecSample[nByte] = static_cast<tUInt8>(nByte * 37 + 11);
    }
    return vecSample;
}

// Common body of the two read benchmarks, which differ in nByteOrder alone: 1 for little-endian, 2
// for big-endian.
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
            // Summing makes each read count towards a result. The largest sum is 64 * 8191 =
            // 524224, so 32 bits cannot overflow.
            ui32Sum += ui16Value;
        }
        benchmark::DoNotOptimize(ui32Sum);
    }
    // One iteration handles 64 fields, so the reported item rate is fields per second, not passes
    // over the sample.
    oState.SetItemsProcessed(static_cast<int64_t>(oState.iterations() * s_nFields));
}

// Write counterpart of ReadFields. The values written are the field numbers 0 to 63, which fit in
// 13 bits, and the same buffer is overwritten in each iteration.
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
        // Compiler barrier: memory counts as observed here, which keeps the stores of one pass
        // from being merged with those of the next.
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
            // memcpy permits a load from any byte address. Field 3 starts at bit 39, so the load
            // begins at byte 4 and the shift is 7. Shift and width add up to at most 20 bits, so
            // one word holds the whole field.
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
            // The store below writes back eight bytes, so the neighbouring fields have to survive
            // in the word. For field 1 (bit 13, shift 5) this clears bits 5 to 17 of the word and
            // the next line fills just those.
            ui64Word &= ~(ui64Mask << (nBit % 8));
            ui64Word |= (static_cast<tUInt64>(nField) & ui64Mask) << (nBit % 8);
            std::memcpy(vecSample.data() + nBit / 8, &ui64Word, sizeof(ui64Word));
        }
        benchmark::ClobberMemory();
    }
    oState.SetItemsProcessed(static_cast<int64_t>(oState.iterations() * s_nFields));
}

} // namespace

// These names begin with "BM_", so RatioReporter prints them in the table but leaves them out of
// its ratios.
BENCHMARK(BM_Read_Baseline_ShiftAndMask);
BENCHMARK(BM_Read_cBitSerializer_LittleEndian);
BENCHMARK(BM_Read_cBitSerializer_BigEndian);
BENCHMARK(BM_Write_Baseline_ShiftAndMask);
BENCHMARK(BM_Write_cBitSerializer_LittleEndian);
BENCHMARK(BM_Write_cBitSerializer_BigEndian);


namespace
{

constexpr size_t s_nWidthFields = 64;

enum class Kind
{
    Baseline,
    Older,
    Newer
};

/// Fields of one width, each starting at the same bit of its own bytes.
struct Layout
{
    size_t width;
    size_t start;
    // Distance between field starts, in whole bytes with one to spare, so a start bit up to 7
    // never pushes a field into the next one's bytes. Width 12 gives 8 * (2 + 1) = 24 bits, width
    // 64 gives 72. It must stay declared before sample, whose size is computed from it.
    size_t stride_bits;
    std::vector<uint8_t> sample;

    Layout(size_t field_width, size_t start_bit)
        : width(field_width), start(start_bit), stride_bits(8 * ((field_width + 7) / 8 + 1)),
          sample(s_nWidthFields * stride_bits / 8 + 16)
    {
        // The 16 bytes beyond the last stride keep the eight-byte load and the ninth byte of the
        // baseline inside the buffer for narrow fields too.
        for (size_t byte = 0; byte < sample.size(); ++byte)
        {
            sample[byte] = static_cast<uint8_t>(byte * 37 + 11);
        }
    }
    size_t bitOf(size_t field) const { return field * stride_bits + start; }
    // Width 64 is a case of its own because shifting a 64-bit value by 64 is undefined.
    uint64_t mask() const { return width == 64 ? ~uint64_t(0) : (uint64_t(1) << width) - 1; }
};

/// Shift and mask over a little-endian load of up to nine bytes.
uint64_t baselineRead(const uint8_t* sample, size_t bit, size_t width, uint64_t mask)
{
    uint64_t word = 0;
    std::memcpy(&word, sample + bit / 8, sizeof(word));
    const size_t shift = bit % 8;
    uint64_t value = word >> shift;
    // True when the field reaches into a ninth byte, as with start 5 and width 60 (65 bits) or 64
    // (69 bits). It implies a shift of at least 1, so the shift by 64 - shift below stays under
    // 64. With shift 5 the ninth byte lands at bit 59 of the value.
    if (shift + width > 64)
    {
        value |= static_cast<uint64_t>(sample[bit / 8 + 8]) << (64 - shift);
    }
    return value & mask;
}

void baselineWrite(uint8_t* sample, size_t bit, size_t width, uint64_t mask, uint64_t value)
{
    uint64_t word = 0;
    std::memcpy(&word, sample + bit / 8, sizeof(word));
    const size_t shift = bit % 8;
    // Bits above the width would spill into whatever follows the field, and writeWidth passes full
    // 64-bit values, so they are cut off first.
    value &= mask;
    word = (word & ~(mask << shift)) | (value << shift);
    std::memcpy(sample + bit / 8, &word, sizeof(word));
    if (shift + width > 64)
    {
        // Covers the part of the field that lies in the ninth byte; its other bits are kept. Start
        // 5 and width 64 leave 69 - 64 = 5 bits, mask 0x1F, filled from the top five bits of the
        // value.
        const uint8_t high_mask = static_cast<uint8_t>((1u << (shift + width - 64)) - 1);
        sample[bit / 8 + 8] = static_cast<uint8_t>((sample[bit / 8 + 8] & ~high_mask) |
                                                   ((value >> (64 - shift)) & high_mask));
    }
}

// Call after the timed loop, when the iteration count is final. A rate counter divides the fields
// by the elapsed time, and inverting it yields time per field.
void reportPerField(benchmark::State& state, long allocations)
{
    const double fields = static_cast<double>(state.iterations() * s_nWidthFields);
    state.counters["field"] =
        benchmark::Counter(fields, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_field"] = static_cast<double>(allocations) / fields;
}

void readWidth(benchmark::State& state, Kind kind, tInt order)
{
    Layout layout(static_cast<size_t>(state.range(0)), static_cast<size_t>(state.range(1)));
    const uint64_t mask = layout.mask();
    // Taken after the layout has allocated its sample, so that buffer is not charged to the
    // fields.
    const long allocations_before = g_allocations.load();
    for (auto _ : state)
    {
        uint64_t sum = 0;
        for (size_t field = 0; field < s_nWidthFields; ++field)
        {
            uint64_t value = 0;
            const size_t bit = layout.bitOf(field);
            // The kind is tested inside the field loop for all three variants, so they share the
            // same loop and bookkeeping. The baseline ignores the order argument.
            if (kind == Kind::Baseline)
            {
                value = baselineRead(layout.sample.data(), bit, layout.width, mask);
            }
            else if (kind == Kind::Older)
            {
                vexo_util::cBitSerializer serializer(layout.sample.data(), layout.sample.size());
                serializer.Read(bit, layout.width, &value, order);
            }
            else
            {
                ku_util::memory::BitSerializer serializer(layout.sample.data(),
                                                          layout.sample.size());
                // The same number, 1 or 2, serves both serializers; here it is cast to the
                // enumeration.
                serializer.read(bit, layout.width, &value,
                                static_cast<ku_util::memory::Endianess>(order));
            }
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
    reportPerField(state, g_allocations.load() - allocations_before);
}

void writeWidth(benchmark::State& state, Kind kind, tInt order)
{
    Layout layout(static_cast<size_t>(state.range(0)), static_cast<size_t>(state.range(1)));
    const uint64_t mask = layout.mask();
    const long allocations_before = g_allocations.load();
    for (auto _ : state)
    {
        for (size_t field = 0; field < s_nWidthFields; ++field)
        {
            const size_t bit = layout.bitOf(field);
            // The unsigned product wraps modulo 2^64, which is well defined. Field 0 writes zero;
            // baselineWrite trims the others to the width.
            const uint64_t value = field * 0x9E3779B97F4A7C15ull;
            if (kind == Kind::Baseline)
            {
                baselineWrite(layout.sample.data(), bit, layout.width, mask, value);
            }
            else if (kind == Kind::Older)
            {
                vexo_util::cBitSerializer serializer(layout.sample.data(), layout.sample.size());
                serializer.Write(bit, layout.width, value, order);
            }
            else
            {
                ku_util::memory::BitSerializer serializer(layout.sample.data(),
                                                          layout.sample.size());
                serializer.write(bit, layout.width, value,
                                 static_cast<ku_util::memory::Endianess>(order));
            }
        }
        benchmark::ClobberMemory();
    }
    reportPerField(state, g_allocations.load() - allocations_before);
}

// Gives each registration 6 * 2 = 12 runs. The argument names become part of the run name, such as
// "/width:12/start:5", which RatioReporter uses to match a run to its baseline.
void widthArguments(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"width", "start"});
    for (const int64_t width : {1, 7, 12, 32, 60, 64})
    {
        for (const int64_t start : {0, 5})
        {
            benchmark->Args({width, start});
        }
    }
}

/// Prints the table as usual, then each width run's time per field as a
/// ratio to the baseline of the same operation, width and start bit.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            // "readWidth/<serializer>/width:W/start:S"
            const std::string name = run.benchmark_name();
            const size_t first = name.find('/');
            const size_t second = name.find('/', first + 1);
            // This filter must precede the substr calls: a name without slashes leaves second at
            // npos, and substr would throw.
            if (name.rfind("readWidth/", 0) != 0 && name.rfind("writeWidth/", 0) != 0)
            {
                continue;
            }
            const std::string operation = name.substr(0, first);
            // For "readWidth/BitSerializer_BigEndian/width:12/start:5" this is
            // "/width:12/start:5". Joined to the operation it gives a key without the serializer's
            // name, which the baseline run shares.
            const std::string arguments = name.substr(second);
            const double per_field = run.GetAdjustedRealTime() / s_nWidthFields;
            if (name.find("Baseline") != std::string::npos)
            {
                // A later run with the same key replaces the earlier time.
                _baseline[operation + arguments] = per_field;
            }
            else
            {
                // Ratios wait until Finalize, so the order in which baselines and serializers are
                // reported does not matter.
                _measured.emplace_back(name, operation + arguments, per_field);
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nratio of time per field to shift-and-mask (same width and start bit):\n");
        for (const auto& [name, key, per_field] : _measured)
        {
            const auto baseline = _baseline.find(key);
            // A run whose baseline was filtered out on the command line gets no ratio line; the
            // second test avoids dividing by zero.
            if (baseline != _baseline.end() && baseline->second > 0)
            {
                std::printf("  %-70s %6.2fx\n", name.c_str(), per_field / baseline->second);
            }
        }
    }

private:
    std::map<std::string, double> _baseline;
    std::vector<std::tuple<std::string, std::string, double>> _measured;
};

} // namespace

// The second argument becomes the middle of the run name. RatioReporter recognises a baseline by
// the word "Baseline" in it, so a serializer's case must not contain that word.
BENCHMARK_CAPTURE(readWidth, Baseline_ShiftAndMask, Kind::Baseline, 1)->Apply(widthArguments);
BENCHMARK_CAPTURE(readWidth, cBitSerializer_LittleEndian, Kind::Older, 1)->Apply(widthArguments);
BENCHMARK_CAPTURE(readWidth, cBitSerializer_BigEndian, Kind::Older, 2)->Apply(widthArguments);
BENCHMARK_CAPTURE(readWidth, BitSerializer_LittleEndian, Kind::Newer, 1)->Apply(widthArguments);
BENCHMARK_CAPTURE(readWidth, BitSerializer_BigEndian, Kind::Newer, 2)->Apply(widthArguments);
BENCHMARK_CAPTURE(writeWidth, Baseline_ShiftAndMask, Kind::Baseline, 1)->Apply(widthArguments);
BENCHMARK_CAPTURE(writeWidth, cBitSerializer_LittleEndian, Kind::Older, 1)->Apply(widthArguments);
BENCHMARK_CAPTURE(writeWidth, cBitSerializer_BigEndian, Kind::Older, 2)->Apply(widthArguments);
BENCHMARK_CAPTURE(writeWidth, BitSerializer_LittleEndian, Kind::Newer, 1)->Apply(widthArguments);
BENCHMARK_CAPTURE(writeWidth, BitSerializer_BigEndian, Kind::Newer, 2)->Apply(widthArguments);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows from argv, so anything left over is an error and
    // ends the program before a benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }
    // The custom reporter is the reason for a hand-written main; BENCHMARK_MAIN would run with the
    // library's default one.
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
