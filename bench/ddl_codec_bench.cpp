// The newer DDL library's codec on the DAT file layer's road: making a
// decoder (and the codec made from it) for one sample, and converting a
// sample from the serialized into the deserialized representation and back
// with serialization::transform.
//
// Structs: "mixed", 100 elements of ten kinds in turn (bit fields of 1, 3,
// 12 and 20 bits, whole values of 8 to 64 bits, floats, little and big
// endian; big-endian fields start on whole bytes), and "array", one
// big-endian tUInt16 array of 1 MiB.
//
// Baseline in the same run: hand-written conversion over a table of the same
// fields, doing the same shifts, masks, sign extensions and byte swaps with
// plain loads and stores (no virtual calls, no result codes, no checks).
// Counters: "allocs" (heap allocations per sample, counted by
// support/allocation_counter.cpp) and "bytes_per_second" of the
// deserialized sample.
#include "support/allocation_counter.h"

#include <ddl.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{

/// One field as the baseline sees it.
struct Field
{
    const char* type;
    uint32_t bits;       ///< serialized bit count
    uint32_t natural;    ///< deserialized bits
    // For a true value the bit count must be a multiple of 8, because the baseline reorders whole
    // bytes.
    bool big_endian;
    bool is_signed;
    uint64_t serialized; ///< bit position
    // Also a bit position. mixedSample keeps it a multiple of 8, so unpack and pack can divide by
    // 8 and copy whole bytes.
    uint64_t deserialized;
};

// A field without positions; mixedSample repeats these in turn and works out where each copy lies.
struct Kind
{
    const char* type;
    uint32_t bits;
    uint32_t natural;
    bool big_endian;
    bool is_signed;
};

// One round takes 264 serialized bits (33 bytes) including the gaps before big-endian fields, so
// each round starts on a byte again. When adding a kind, keep its bit offset within the byte plus
// its bit count at 64 or less, since the baseline handles a field through a single 8-byte window.
const Kind kinds[] = {
    {"tUInt8", 3, 8, false, false},    {"tInt16", 12, 16, false, true},
    {"tUInt32", 32, 32, true, false},  {"tFloat32", 32, 32, false, false},
    {"tBool", 1, 8, false, false},     {"tUInt16", 16, 16, true, false},
    {"tInt64", 64, 64, false, true},   {"tInt32", 20, 32, false, true},
    {"tFloat64", 64, 64, true, false}, {"tUInt8", 8, 8, false, false},
};

/// A struct and its fields, laid out as the description says.
struct Sample
{
    std::string ddl;
    std::vector<Field> fields;
    size_t serialized_size = 0;
    size_t deserialized_size = 0;
};

// Leaves the structs element open: the caller appends its struct and then closes structs and the
// root.
std::string header()
{
    return "<?xml version=\"1.0\"?><vexo:ddl xmlns:vexo=\"vexo\"><header><language_version>4.00"
           "</language_version><author>bench</author><date_creation>20240101</date_creation>"
           "<date_change>20240101</date_change><description>codec benchmark</description>"
           "</header><units/><datatypes/><enums/><structs>";
}

// Runs two bit cursors side by side, one per representation, and writes each position both into
// the field table and into the DDL text. The baseline and the library thus work from the same
// layout; a change to one must go into the other.
Sample mixedSample(size_t count)
{
    Sample sample;
    sample.ddl = header() + "<struct name=\"tMixed\" version=\"1\" alignment=\"8\">";
    uint64_t serialized = 0;
    uint64_t deserialized = 0;
    for (size_t index = 0; index < count; ++index)
    {
        const Kind& kind = kinds[index % (sizeof(kinds) / sizeof(kinds[0]))];
        // Whole 64-bit and big-endian fields start on a byte.
        if (kind.big_endian || kind.bits == 64)
        {
            // Rounds up to the next byte: after the first tBool the cursor is at bit 81, so the
            // following tUInt16 starts at 88.
            serialized = (serialized + 7) / 8 * 8;
        }
        const uint64_t bytes = kind.natural / 8;
        // Aligns the field to its own size. The first tUInt16 finds the cursor at bit 104, byte
        // 13, and moves to byte 14, bit 112.
        deserialized = (deserialized / 8 + bytes - 1) / bytes * bytes * 8;
        sample.fields.push_back({kind.type, kind.bits, kind.natural, kind.big_endian,
                                 kind.is_signed, serialized, deserialized});
        // Splits the bit position into byte and bit: the second field starts at bit 3, giving
        // bytepos 0 and bitpos 3.
        sample.ddl += "<element name=\"e" + std::to_string(index) + "\" type=\"" + kind.type +
                      "\" arraysize=\"1\" bytepos=\"" + std::to_string(serialized / 8) +
                      "\" bitpos=\"" + std::to_string(serialized % 8) + "\" numbits=\"" +
                      std::to_string(kind.bits) + "\" byteorder=\"" +
                      (kind.big_endian ? "BE" : "LE") + "\" alignment=\"" +
                      std::to_string(bytes) + "\"/>";
        serialized += kind.bits;
        deserialized += kind.natural;
    }
    sample.ddl += "</struct></structs><streams/></vexo:ddl>";
    sample.serialized_size = (serialized + 7) / 8;
    // Pads the end to the struct's alignment of 8. With 100 elements the last field ends at byte
    // 401, so the size is 408.
    sample.deserialized_size = (deserialized / 8 + 7) / 8 * 8;
    return sample;
}

// 524,288 values of two bytes each, which makes 1 MiB.
constexpr size_t array_values = 1024 * 1024 / 2;

// Leaves the field table empty, so this sample goes through unpackArray and packArray instead of
// unpack and pack.
Sample arraySample()
{
    Sample sample;
    sample.ddl = header() +
                 "<struct name=\"tArray\" version=\"1\" alignment=\"2\"><element name=\"data\" "
                 "type=\"tUInt16\" arraysize=\"" +
                 std::to_string(array_values) +
                 "\" bytepos=\"0\" byteorder=\"BE\" alignment=\"2\"/></struct></structs>"
                 "<streams/></vexo:ddl>";
    sample.serialized_size = array_values * 2;
    sample.deserialized_size = array_values * 2;
    return sample;
}

// Built on the first call and kept until the program ends, so references to it and to its DDL text
// stay valid across benchmarks.
const Sample& mixed()
{
    static const Sample sample = mixedSample(100);
    return sample;
}

const Sample& array()
{
    static const Sample sample = arraySample();
    return sample;
}

// Shared by the benchmarks that time decoders and transforms. They fetch it before their loop,
// which keeps the parsing of the DDL text out of their figures.
const ddl::CodecFactory& mixedFactory()
{
    static const ddl::CodecFactory factory("tMixed", mixed().ddl.c_str());
    return factory;
}

const ddl::CodecFactory& arrayFactory()
{
    static const ddl::CodecFactory factory("tArray", array().ddl.c_str());
    return factory;
}

// Returns 8 bytes more than asked for, as slack for the 8-byte loads and stores of the baseline;
// callers handing the buffer to the library subtract them where the exact size matters. The fixed
// seed gives the same bytes on each run.
std::vector<uint8_t> randomBytes(size_t size)
{
    std::vector<uint8_t> bytes(size + 8);
    std::mt19937 random(7);
    for (uint8_t& byte : bytes)
    {
        byte = static_cast<uint8_t>(random());
    }
    return bytes;
}

uint64_t lowBits(uint32_t bits)
{
    // A shift by 64 would be undefined, so full width is handled apart. For 3 bits the result is
    // 7.
    return bits >= 64 ? ~uint64_t(0) : (uint64_t(1) << bits) - 1;
}

/// Serialized to deserialized, by hand. The buffers have 8 bytes of slack.
void unpack(const std::vector<Field>& fields, const uint8_t* packed, uint8_t* values)
{
    for (const Field& field : fields)
    {
        uint64_t window = 0;
        // Loads 8 bytes whatever the field's width, so a field near the end reads into the slack.
        // The shift below takes the first byte as the lowest, which presumes a little-endian host.
        std::memcpy(&window, packed + field.serialized / 8, 8);
        window = (window >> (field.serialized % 8)) & lowBits(field.bits);
        if (field.big_endian)
        {
            // Bytes 12 34 (hex) load as 0x3412; the swap puts 0x1234 into the top 16 bits and the
            // shift by 48 brings it down.
            window = __builtin_bswap64(window) >> (64 - field.bits);
        }
        if (field.is_signed && field.bits < 64 && (window >> (field.bits - 1) & 1) != 0)
        {
            // Fills the bits above the sign bit: 12 bits holding 0xFFE become -2.
            window |= ~lowBits(field.bits);
        }
        if (field.bits == 1 && field.natural == 8)
        {
            window = window != 0;
        }
        // Copies just the field's own bytes, so padding between fields keeps what the buffer held
        // before.
        std::memcpy(values + field.deserialized / 8, &window, field.natural / 8);
    }
}

/// Deserialized to serialized, by hand.
void pack(const std::vector<Field>& fields, const uint8_t* values, uint8_t* packed)
{
    for (const Field& field : fields)
    {
        // Must start at zero, as the copy below fills no more than the field's natural size.
        uint64_t value = 0;
        std::memcpy(&value, values + field.deserialized / 8, field.natural / 8);
        if (field.bits == 1 && field.natural == 8)
        {
            // Has to come before the mask: a stored 2 counts as true, but its lowest bit alone
            // would give 0.
            value = (value & 0xFF) != 0;
        }
        // Drops the sign extension, or it would spill over the neighbouring fields: -2 in 16 bits,
        // 0xFFFE, becomes 0xFFE for 12 bits.
        value &= lowBits(field.bits);
        if (field.big_endian)
        {
            // The reverse of the step in unpack: 0x1234 moves to the top 16 bits and swaps to
            // 0x3412, which is stored as 12 34.
            value = __builtin_bswap64(value << (64 - field.bits));
        }
        uint64_t window = 0;
        uint8_t* place = packed + field.serialized / 8;
        std::memcpy(&window, place, 8);
        const uint64_t shift = field.serialized % 8;
        // Replaces the field's bits and keeps the rest of the window, since neighbours share
        // bytes. For 12 bits at shift 3 the cleared mask is 0x7FF8. All 8 bytes are written back,
        // hence the slack after the last field.
        window = (window & ~(lowBits(field.bits) << shift)) | (value << shift);
        std::memcpy(place, &window, 8);
    }
}

void unpackArray(const uint8_t* packed, uint8_t* values)
{
    for (size_t index = 0; index < array_values; ++index)
    {
        uint16_t value = 0;
        std::memcpy(&value, packed + 2 * index, 2);
        value = __builtin_bswap16(value);
        std::memcpy(values + 2 * index, &value, 2);
    }
}

void packArray(const uint8_t* values, uint8_t* packed)
{
    // Swapping two bytes is its own inverse, so the same loop serves both directions.
    unpackArray(values, packed);
}

/// Counts the allocations of the timed loop and reports them per iteration.
class AllocationCounter
{
public:
    // Create it after the buffers and factories are ready: the reset here discards what was
    // counted during setup.
    explicit AllocationCounter(benchmark::State& state) : _state(state)
    {
        bench_support::reset_allocations();
    }
    // Publishes when the benchmark function returns, after the loop, so the total is divided by
    // the final number of iterations.
    ~AllocationCounter()
    {
        _state.counters["allocs"] = benchmark::Counter(
            static_cast<double>(bench_support::allocations()),
            benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& _state;
};

// The benchmark argument picks the sample: 0 is mixed, anything else the array. Pass the same
// number to sampleOf, or the buffers will not fit the struct.
const ddl::CodecFactory& factoryOf(int which)
{
    return which == 0 ? mixedFactory() : arrayFactory();
}

const Sample& sampleOf(int which)
{
    return which == 0 ? mixed() : array();
}

void setLabel(benchmark::State& state, int which)
{
    state.SetLabel(which == 0 ? "mixed" : "array");
}

// Times construction alone; no element is converted. Both objects are made and destroyed in each
// iteration, so their teardown is part of the figure.
void BM_DecoderAndCodec(benchmark::State& state)
{
    const int which = static_cast<int>(state.range(0));
    const ddl::CodecFactory& factory = factoryOf(which);
    std::vector<uint8_t> packed = randomBytes(sampleOf(which).serialized_size);
    std::vector<uint8_t> values(sampleOf(which).deserialized_size + 8);
    AllocationCounter counter(state);
    for (auto _ : state)
    {
        bench_support::cCountingScope counting;
        const ddl::Decoder decoder =
            factory.makeDecoderFor(packed.data(), packed.size() - 8, ddl::serialized);
        ddl::Codec codec = decoder.makeCodecFor(values.data(), values.size(), ddl::deserialized);
        // Uses the codec's result so that the compiler cannot drop the construction.
        benchmark::DoNotOptimize(codec.getElementCount());
    }
    setLabel(state, which);
}

// The first argument picks the sample, the second the direction, 0 being serialized to
// deserialized.
void BM_Transform(benchmark::State& state)
{
    const int which = static_cast<int>(state.range(0));
    const bool to_values = state.range(1) == 0;
    const ddl::CodecFactory& factory = factoryOf(which);
    std::vector<uint8_t> packed = randomBytes(sampleOf(which).serialized_size);
    std::vector<uint8_t> values = randomBytes(sampleOf(which).deserialized_size);
    {
        // Valid values in the deserialized sample.
        const ddl::Decoder decoder =
            factory.makeDecoderFor(packed.data(), packed.size() - 8, ddl::serialized);
        ddl::Codec codec = decoder.makeCodecFor(values.data(), values.size(), ddl::deserialized);
        // Overwrites the random fill, in which a tBool byte could hold more than 0 or 1. It runs
        // before the counter is made, so it stays out of the reported allocations.
        ddl::serialization::transform(decoder, codec);
    }
    AllocationCounter counter(state);
    for (auto _ : state)
    {
        bench_support::cCountingScope counting;
        if (to_values)
        {
            // Decoder and codec are made anew for each sample, so the time covers their
            // construction as well as the conversion.
            const ddl::Decoder decoder =
                factory.makeDecoderFor(packed.data(), packed.size() - 8, ddl::serialized);
            ddl::Codec codec =
                decoder.makeCodecFor(values.data(), values.size() - 8, ddl::deserialized);
            benchmark::DoNotOptimize(ddl::serialization::transform(decoder, codec));
        }
        else
        {
            // Here the buffers change roles: values is the source and packed the target.
            const ddl::Decoder decoder =
                factory.makeDecoderFor(values.data(), values.size() - 8, ddl::deserialized);
            ddl::Codec codec = decoder.makeCodecFor(packed.data(), packed.size() - 8, ddl::serialized);
            benchmark::DoNotOptimize(ddl::serialization::transform(decoder, codec));
        }
        // Makes the compiler treat the output buffer as read, so the stores into it stay.
        benchmark::ClobberMemory();
    }
    // Counts the deserialized size in both directions, 408 bytes per iteration for mixed, so that
    // their rates compare directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(sampleOf(which).deserialized_size));
    state.SetLabel(std::string(which == 0 ? "mixed" : "array") +
                   (to_values ? " serialized->deserialized" : " deserialized->serialized"));
}

/// Whether the baseline converts as the library does, both ways.
bool sameAsTheLibrary(int which)
{
    const Sample& sample = sampleOf(which);
    const std::vector<uint8_t> packed = randomBytes(sample.serialized_size);
    std::vector<uint8_t> by_library(sample.deserialized_size + 8);
    // Both outputs start zeroed: unpack leaves padding alone, and the comparison below covers
    // padding and slack too.
    std::vector<uint8_t> by_hand(sample.deserialized_size + 8);
    const ddl::Decoder decoder =
        factoryOf(which).makeDecoderFor(packed.data(), sample.serialized_size, ddl::serialized);
    ddl::Codec codec =
        decoder.makeCodecFor(by_library.data(), sample.deserialized_size, ddl::deserialized);
    // A failed transform counts as a difference, so the benchmark is skipped rather than timed.
    if (ku_util::result::isFailed(ddl::serialization::transform(decoder, codec)))
    {
        return false;
    }
    which == 0 ? unpack(sample.fields, packed.data(), by_hand.data())
               : unpackArray(packed.data(), by_hand.data());
    if (by_library != by_hand)
    {
        return false;
    }
    std::vector<uint8_t> repacked_by_library(sample.serialized_size + 8);
    std::vector<uint8_t> repacked_by_hand(sample.serialized_size + 8);
    // by_hand equals by_library at this point, so both ways back start from the same values.
    const ddl::Decoder over_values =
        factoryOf(which).makeDecoderFor(by_hand.data(), sample.deserialized_size, ddl::deserialized);
    ddl::Codec back = over_values.makeCodecFor(repacked_by_library.data(), sample.serialized_size,
                                               ddl::serialized);
    if (ku_util::result::isFailed(ddl::serialization::transform(over_values, back)))
    {
        return false;
    }
    which == 0 ? pack(sample.fields, by_hand.data(), repacked_by_hand.data())
               : packArray(by_hand.data(), repacked_by_hand.data());
    return repacked_by_library == repacked_by_hand;
}

void BM_Handwritten(benchmark::State& state)
{
    const int which = static_cast<int>(state.range(0));
    const bool to_values = state.range(1) == 0;
    // Checked before the timed loop, so a baseline that does different work never yields a figure.
    if (!sameAsTheLibrary(which))
    {
        state.SkipWithError("the hand-written conversion differs from the library's");
        return;
    }
    std::vector<uint8_t> packed = randomBytes(sampleOf(which).serialized_size);
    std::vector<uint8_t> values = randomBytes(sampleOf(which).deserialized_size);
    AllocationCounter counter(state);
    for (auto _ : state)
    {
        bench_support::cCountingScope counting;
        // Sample and direction stay fixed for a run; the arguments mean the same as in
        // BM_Transform, so the rows pair up.
        if (which == 0)
        {
            if (to_values)
            {
                unpack(mixed().fields, packed.data(), values.data());
            }
            else
            {
                pack(mixed().fields, values.data(), packed.data());
            }
        }
        else if (to_values)
        {
            unpackArray(packed.data(), values.data());
        }
        else
        {
            packArray(values.data(), packed.data());
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(sampleOf(which).deserialized_size));
    state.SetLabel(std::string(which == 0 ? "mixed" : "array") +
                   (to_values ? " serialized->deserialized" : " deserialized->serialized"));
}

/// The factory itself (layout of the struct from its DDL text), once per
/// stream type in the DAT file layer.
void BM_Factory(benchmark::State& state)
{
    const int which = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        // Builds a new factory each time instead of using the shared ones. The name must match the
        // struct in the DDL text.
        const ddl::CodecFactory factory(which == 0 ? "tMixed" : "tArray",
                                        sampleOf(which).ddl.c_str());
        benchmark::DoNotOptimize(factory.getStaticElementCount());
    }
    setLabel(state, which);
}

BENCHMARK(BM_DecoderAndCodec)->Arg(0)->Arg(1);
// Sample first, direction second; BM_Handwritten must keep the same pairs to stay its counterpart.
BENCHMARK(BM_Transform)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1});
BENCHMARK(BM_Handwritten)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1});
BENCHMARK(BM_Factory)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
