// The older DDL library's codec on a struct of 100 mixed elements (every
// value type, 1- to 32-bit fields, every fifth element big endian) and on a
// 1 MiB byte array, against what a hand-written reader does:
//
// Deserialized: element by element through a decoder or codec, raw values
// and cVariant, against a hand-written (offset, size) table with memcpy and
// against the fields of the plain C++ struct of the same layout.
// Serialized: the same through the bit-packed form, against a hand-written
// shift-and-mask table.
// Array: 1 MiB of bytes element by element in a static layout, and as a
// dynamic array (a full decoder made per sample, as for every stream
// sample), against one memcpy.
// Counters: ns_per_element; layout_bytes_per_element of the static array
// (element vector and name storage of the layout).
#include <vexo_ddl.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace vexo_ddl;

// Tests for presence only, whatever the value. In this program it shrinks the array benchmarks,
// while the mixed struct keeps its 100 elements.
bool Smoke()
{
    return std::getenv("VEXO_BENCH_SMOKE") != nullptr;
}

// The plain C++ struct: ten blocks of ten fields, every value type among
// them, each field aligned to its size as the DDL elements below are.
#define VEXO_BENCH_BLOCK(X, N, LAST)                                                                           \
    X(tBool, b##N) X(tInt8, i8_##N) X(tUInt8, u8_##N) X(tInt16, i16_##N) X(tUInt16, u16_##N) X(tInt32, i32_##N) \
        X(tUInt32, u32_##N) X(tInt64, i64_##N) X(tUInt64, u64_##N) X(LAST, f_##N)
// The single source of the field order. The struct members, the type table and the plain reads and
// writes are all expanded from this list, so index n means the same field in each of them. A field
// added or moved here also shifts which elements are halved or big endian, since both rules work
// on the index.
#define VEXO_BENCH_FIELDS(X)                                                                                   \
    VEXO_BENCH_BLOCK(X, 0, tFloat32)                                                                           \
    VEXO_BENCH_BLOCK(X, 1, tFloat64)                                                                           \
    VEXO_BENCH_BLOCK(X, 2, tFloat32)                                                                           \
    VEXO_BENCH_BLOCK(X, 3, tFloat64)                                                                           \
    VEXO_BENCH_BLOCK(X, 4, tFloat32)                                                                           \
    VEXO_BENCH_BLOCK(X, 5, tFloat64)                                                                           \
    VEXO_BENCH_BLOCK(X, 6, tFloat32)                                                                           \
    VEXO_BENCH_BLOCK(X, 7, tFloat64)                                                                           \
    VEXO_BENCH_BLOCK(X, 8, tFloat32)                                                                           \
    VEXO_BENCH_BLOCK(X, 9, tFloat64)

// Its size has to equal the deserialized size the library computes from MixedDdl, which the
// fixture checks before any benchmark uses it.
struct tMixed
{
#define VEXO_BENCH_DECLARE(TYPE, NAME) TYPE NAME;
    VEXO_BENCH_FIELDS(VEXO_BENCH_DECLARE)
#undef VEXO_BENCH_DECLARE
};

// The type name is used verbatim as the DDL type attribute, and nBits is the full width of the C++
// type.
struct tField
{
    const char* strType;
    unsigned nBits;
};

// Filled on the first call and unchanged afterwards, so references into it stay valid for the rest
// of the run.
const std::vector<tField>& Fields()
{
    static const std::vector<tField> s_vecFields = []
    {
        std::vector<tField> vecFields;
// The type name is turned into text and the width is taken from sizeof, so neither can drift from
// the struct's declaration.
#define VEXO_BENCH_TYPE(TYPE, NAME) vecFields.push_back({#TYPE, static_cast<unsigned>(sizeof(TYPE) * 8)});
        VEXO_BENCH_FIELDS(VEXO_BENCH_TYPE)
#undef VEXO_BENCH_TYPE
        return vecFields;
    }();
    return s_vecFields;
}

bool IsFloat(const tField& sField)
{
    return sField.strType[1] == 'F';
}

/// Bits the element takes in the serialized form: bools one, every third
/// integer half its width, the rest all of it.
unsigned SerializedBits(size_t nIndex)
{
    const tField& sField = Fields()[nIndex];
    // Tested before the index rule, so a bool at index 10, where 10 % 3 is 1, still takes one bit
    // and not half its width.
    if (std::string(sField.strType) == "tBool")
    {
        return 1;
    }
    // Element 1, a tInt8, shrinks to 4 bits and element 7, a tInt64, to 32. Element 19 also meets
    // the index rule but is a tFloat64 and keeps its 64 bits, as half a floating point value has
    // no meaning.
    if (!IsFloat(sField) && nIndex % 3 == 1)
    {
        return sField.nBits / 2;
    }
    return sField.nBits;
}

// Byte order only makes sense for fields of whole bytes, and the swaps in ReadBits and WriteBits
// rely on that. With the present list the rule picks the tUInt16 and floating point elements, such
// as 4 and 9. The width test matters once the list changes.
bool IsBigEndian(size_t nIndex)
{
    return nIndex % 5 == 4 && SerializedBits(nIndex) % 8 == 0;
}

/// The DDL text of tMixed: serialized elements packed bit after bit.
std::string MixedDdl()
{
    std::string strElements;
    unsigned nBit = 0;
    for (size_t n = 0; n < Fields().size(); ++n)
    {
        const tField& sField = Fields()[n];
        const unsigned nBits = SerializedBits(n);
        // Fields of whole bytes start on a byte boundary, while narrower ones follow the previous
        // field directly. Element 0 takes bit 0 and element 1 takes bits 1 to 4. Element 2 has 8
        // bits, so the position 5 is rounded up to 8.
        if (nBits % 8 == 0)
        {
            nBit = (nBit + 7) / 8 * 8;
        }
        // The position describes the packed form, and the alignment, in bytes, describes the form
        // in memory. Element 1 gets bytepos 0, bitpos 1, numbits 4 and alignment 1. The numbits
        // attribute is written only where the packed width differs from that of the type.
        strElements += "<element name=\"e" + std::to_string(n) + "\" type=\"" + sField.strType +
                       "\" arraysize=\"1\" bytepos=\"" + std::to_string(nBit / 8) + "\" bitpos=\"" +
                       std::to_string(nBit % 8) + "\"" +
                       (nBits != sField.nBits ? " numbits=\"" + std::to_string(nBits) + "\"" : std::string()) +
                       " byteorder=\"" + (IsBigEndian(n) ? "BE" : "LE") + "\" alignment=\"" +
                       std::to_string(sField.nBits / 8) + "\"/>";
        nBit += nBits;
    }
    // The struct name must match the one tMixedFixture gives to the codec factory.
    return "<?xml version=\"1.0\"?><vexo:ddl xmlns:vexo=\"vexo\"><header><language_version>4.00</language_version>"
           "<author>bench</author><date_creation>01.01.2024</date_creation><date_change>01.01.2024</date_change>"
           "<description>bench</description></header><units/><datatypes/><enums/><structs>"
           "<struct name=\"tMixed\" version=\"1\" alignment=\"8\">" +
           strElements + "</struct></structs><streams/></vexo:ddl>";
}

// Byte position and length of an element in memory, ready to be used as memcpy arguments.
struct tTableEntry
{
    size_t nOffset;
    size_t nSize;
};

// Position in bits from the start of the packed sample, with a width of 1 to 64 bits. A big endian
// entry must have a width that is a multiple of 8.
struct tBitEntry
{
    size_t nBitOffset;
    unsigned nBits;
    bool bBigEndian;
};

/// The factory, a sample in both forms and the hand-written tables.
struct tMixedFixture
{
    // The DDL text is a temporary that lives only until the factory's constructor has returned.
    cCodecFactory oFactory{"tMixed", MixedDdl().c_str()};
    tMixed sPlain{};
    std::vector<tUInt8> vecMemory;
    std::vector<tUInt8> vecPacked;
    std::vector<tTableEntry> vecTable;
    std::vector<tBitEntry> vecBits;

    tMixedFixture()
    {
        // The tables and the copy into sPlain assume that the library and the C++ compiler agree
        // on size and element count. There is no benchmark state here to report an error to, so a
        // mismatch ends the process.
        if (oFactory.IsValid().IsFailed() || oFactory.GetStaticBufferSize(deserialized) != sizeof(tMixed) ||
            oFactory.GetStaticElementCount() != Fields().size())
        {
            std::abort();
        }
        vecMemory.assign(sizeof(tMixed), 0);
        // 16 spare bytes: the shift-and-mask reader loads 16 at a time.
        vecPacked.assign(oFactory.GetStaticBufferSize(serialized) + 16, 0);
        // Both codecs write straight into the vectors, which therefore get their final size first
        // and must not be resized while the codecs are in use.
        cStaticCodec oMemory = oFactory.MakeStaticCodecFor(vecMemory.data(), vecMemory.size());
        cStaticCodec oPacked = oFactory.MakeStaticCodecFor(vecPacked.data(), vecPacked.size(), serialized);
        for (size_t n = 0; n < Fields().size(); ++n)
        {
            // Alternates 0 and 1, values that fit every element, from the one-bit bool to the
            // 4-bit signed integer.
            const cVariant oValue(static_cast<tInt32>(n % 2));
            oMemory.SetElementValue(n, oValue);
            oPacked.SetElementValue(n, oValue);
            const tStructLayoutElement* pElement = oMemory.GetLayoutElement(n);
            // The offsets come from the library's own layout, so the hand-written baselines touch
            // the same positions as the codec. Bits divide evenly into bytes here because elements
            // in memory occupy whole bytes.
            vecTable.push_back({static_cast<size_t>(pElement->sDeserialized.nBitOffset / 8),
                                static_cast<size_t>(pElement->sDeserialized.nBitSize / 8)});
            // The byte order comes from the same function that wrote it into the DDL, so the table
            // and the layout cannot disagree.
            vecBits.push_back({static_cast<size_t>(pElement->sSerialized.nBitOffset),
                               static_cast<unsigned>(pElement->sSerialized.nBitSize), IsBigEndian(n)});
        }
        // Gives the plain struct the same values as the sample, padding included.
        std::memcpy(&sPlain, vecMemory.data(), sizeof(tMixed));
    }
};

// Built by the first mixed benchmark that calls it, ahead of that benchmark's timed loop, and
// shared by the later ones. The encoders write to targets of their own, so the samples stay the
// same whatever order the benchmarks run in.
tMixedFixture& Mixed()
{
    static tMixedFixture s_oFixture;
    return s_oFixture;
}

// Call it after the timed loop, when the iteration count is final. The rate flag divides the
// elements by the time and the invert flag turns that into seconds per element. For example, 1000
// iterations of 100 elements in 1 ms give 10 ns each.
void CountElements(benchmark::State& oState, size_t nPerIteration)
{
    oState.SetItemsProcessed(static_cast<int64_t>(oState.iterations() * nPerIteration));
    oState.counters["ns_per_element"] = benchmark::Counter(
        static_cast<double>(oState.iterations() * nPerIteration),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Values raw (a 64-bit slot the element's value is copied into) or as cVariant.
tVoid* Slot(tUInt64& nValue)
{
    // The overloads let one benchmark template serve both value kinds. A raw slot is passed by
    // address and a cVariant by reference, and the choice is made at compile time, so it adds no
    // branch to the loop.
    return &nValue;
}

cVariant& Slot(cVariant& oValue)
{
    return oValue;
}

// The const pair serves the encoder, whose value is constant.
const tVoid* Slot(const tUInt64& nValue)
{
    return &nValue;
}

const cVariant& Slot(const cVariant& oValue)
{
    return oValue;
}

// The packed vector includes its 16 spare bytes, so its size is larger than the packed struct
// itself.
const std::vector<tUInt8>& SampleIn(const tMixedFixture& oFixture, tDataRepresentation eRepresentation)
{
    return eRepresentation == deserialized ? oFixture.vecMemory : oFixture.vecPacked;
}

// Reading

template <typename VALUE>
void BM_Mixed_Decode(benchmark::State& oState, tDataRepresentation eRepresentation)
{
    tMixedFixture& oFixture = Mixed();
    const std::vector<tUInt8>& vecSample = SampleIn(oFixture, eRepresentation);
    // Made once outside the loop, so the mixed runs measure element access without the cost of
    // creating a decoder.
    const cStaticDecoder oDecoder =
        oFixture.oFactory.MakeStaticDecoderFor(vecSample.data(), vecSample.size(), eRepresentation);
    const size_t nCount = oDecoder.GetElementCount();
    VALUE oValue{};
    for (auto _ : oState)
    {
        for (size_t n = 0; n < nCount; ++n)
        {
            oDecoder.GetElementValue(n, Slot(oValue));
            benchmark::DoNotOptimize(oValue);
        }
    }
    CountElements(oState, nCount);
}

void BM_Mixed_Decode_Baseline_OffsetTable(benchmark::State& oState)
{
    tMixedFixture& oFixture = Mixed();
    const tUInt8* pData = oFixture.vecMemory.data();
    for (auto _ : oState)
    {
        for (const tTableEntry& sEntry : oFixture.vecTable)
        {
            // Cleared for each element, because memcpy fills only nSize bytes and the upper ones
            // would otherwise keep the previous value.
            tUInt64 nValue = 0;
            std::memcpy(&nValue, pData + sEntry.nOffset, sEntry.nSize);
            benchmark::DoNotOptimize(nValue);
        }
    }
    CountElements(oState, oFixture.vecTable.size());
}
BENCHMARK(BM_Mixed_Decode_Baseline_OffsetTable);

void BM_Mixed_Decode_Baseline_PlainStruct(benchmark::State& oState)
{
    tMixedFixture& oFixture = Mixed();
    const tMixed* pPlain = &oFixture.sPlain;
    for (auto _ : oState)
    {
        // Makes the compiler treat the pointer as possibly changed, so that the fields are loaded
        // again in every iteration.
        benchmark::DoNotOptimize(pPlain);
#define VEXO_BENCH_READ(TYPE, NAME) benchmark::DoNotOptimize(pPlain->NAME);
        VEXO_BENCH_FIELDS(VEXO_BENCH_READ)
#undef VEXO_BENCH_READ
    }
    CountElements(oState, Fields().size());
}
BENCHMARK(BM_Mixed_Decode_Baseline_PlainStruct);

/// The hand-written reader of one bit field (16 bytes loaded, shifted, masked).
inline tUInt64 ReadBits(const tUInt8* pData, const tBitEntry& sEntry)
{
    // Eight bytes would not always do: a 64-bit field that starts at bit 7 of a byte spans 71
    // bits. The memcpy allows any byte address, and taking the low bits first relies on a little
    // endian machine.
    unsigned __int128 nWord = 0;
    std::memcpy(&nWord, pData + sEntry.nBitOffset / 8, sizeof(nWord));
    tUInt64 nValue = static_cast<tUInt64>(nWord >> (sEntry.nBitOffset % 8));
    // Shifting a 64-bit value by 64 is undefined, so a full-width field skips the mask. For
    // element 1 the word is shifted right by 1 and masked with 15.
    if (sEntry.nBits < 64)
    {
        nValue &= (tUInt64(1) << sEntry.nBits) - 1;
    }
    if (sEntry.bBigEndian)
    {
        // The swap moves the field's bytes to the top and the shift brings them down again. The
        // bytes 12 34 are loaded as 0x3412, become 0x1234000000000000 and end as 0x1234.
        nValue = __builtin_bswap64(nValue) >> (64 - sEntry.nBits);
    }
    return nValue;
}

void BM_Mixed_Decode_Baseline_ShiftAndMask(benchmark::State& oState)
{
    tMixedFixture& oFixture = Mixed();
    const tUInt8* pData = oFixture.vecPacked.data();
    for (auto _ : oState)
    {
        for (const tBitEntry& sEntry : oFixture.vecBits)
        {
            benchmark::DoNotOptimize(ReadBits(pData, sEntry));
        }
    }
    CountElements(oState, oFixture.vecBits.size());
}
BENCHMARK(BM_Mixed_Decode_Baseline_ShiftAndMask);

// Writing

template <typename VALUE>
void BM_Mixed_Encode(benchmark::State& oState, tDataRepresentation eRepresentation)
{
    tMixedFixture& oFixture = Mixed();
    // Has the size of the matching sample, so the codec gets a buffer large enough for the chosen
    // form.
    std::vector<tUInt8> vecTarget(SampleIn(oFixture, eRepresentation).size(), 0);
    cStaticCodec oCodec = oFixture.oFactory.MakeStaticCodecFor(vecTarget.data(), vecTarget.size(), eRepresentation);
    const size_t nCount = oCodec.GetElementCount();
    // Being const, it selects the const overloads of Slot.
    const VALUE oValue(1);
    for (auto _ : oState)
    {
        for (size_t n = 0; n < nCount; ++n)
        {
            oCodec.SetElementValue(n, Slot(oValue));
        }
        // Forces the writes to count as visible in memory, so that repeating them cannot be
        // optimised away.
        benchmark::ClobberMemory();
    }
    CountElements(oState, nCount);
}
// The initialiser runs before main and registers eight benchmarks: two forms, each decoded and
// encoded, raw and as variant. The names are put together here, for instance
// BM_Mixed_Decode_Serialized_Raw, and the representation is passed on as the argument after the
// state.
const bool s_bMixedRegistered = []
{
    for (const tDataRepresentation eRepresentation : {deserialized, serialized})
    {
        const std::string strForm = eRepresentation == deserialized ? "Deserialized" : "Serialized";
        benchmark::RegisterBenchmark(("BM_Mixed_Decode_" + strForm + "_Raw").c_str(), BM_Mixed_Decode<tUInt64>,
                                     eRepresentation);
        benchmark::RegisterBenchmark(("BM_Mixed_Decode_" + strForm + "_Variant").c_str(), BM_Mixed_Decode<cVariant>,
                                     eRepresentation);
        benchmark::RegisterBenchmark(("BM_Mixed_Encode_" + strForm + "_Raw").c_str(), BM_Mixed_Encode<tUInt64>,
                                     eRepresentation);
        benchmark::RegisterBenchmark(("BM_Mixed_Encode_" + strForm + "_Variant").c_str(),
                                     BM_Mixed_Encode<cVariant>, eRepresentation);
    }
    return true;
}();

void BM_Mixed_Encode_Baseline_OffsetTable(benchmark::State& oState)
{
    tMixedFixture& oFixture = Mixed();
    std::vector<tUInt8> vecTarget(oFixture.vecMemory.size(), 0);
    const tUInt64 nValue = 1;
    for (auto _ : oState)
    {
        for (const tTableEntry& sEntry : oFixture.vecTable)
        {
            // Copies the low bytes of the integer 1. A floating point element thus receives the
            // bit pattern 1 and not the value 1.0, which makes no difference to the cost of the
            // copy.
            std::memcpy(vecTarget.data() + sEntry.nOffset, &nValue, sEntry.nSize);
        }
        benchmark::ClobberMemory();
    }
    CountElements(oState, oFixture.vecTable.size());
}
BENCHMARK(BM_Mixed_Encode_Baseline_OffsetTable);

void BM_Mixed_Encode_Baseline_PlainStruct(benchmark::State& oState)
{
    tMixed sTarget{};
    tMixed* pTarget = &sTarget;
    for (auto _ : oState)
    {
        benchmark::DoNotOptimize(pTarget);
// The cast converts the value, so here a floating point field does become 1.0.
#define VEXO_BENCH_WRITE(TYPE, NAME) pTarget->NAME = static_cast<TYPE>(1);
        VEXO_BENCH_FIELDS(VEXO_BENCH_WRITE)
#undef VEXO_BENCH_WRITE
        benchmark::ClobberMemory();
    }
    CountElements(oState, Fields().size());
}
BENCHMARK(BM_Mixed_Encode_Baseline_PlainStruct);

/// The hand-written writer of one bit field: read, clear, or in, write back.
inline void WriteBits(tUInt8* pData, const tBitEntry& sEntry, tUInt64 nValue)
{
    // The full-width case is separate because a shift by 64 is undefined.
    const tUInt64 nMask = sEntry.nBits < 64 ? (tUInt64(1) << sEntry.nBits) - 1 : ~tUInt64(0);
    // Cuts off bits beyond the field's width, which the later or would otherwise put into its
    // neighbours.
    nValue &= nMask;
    if (sEntry.bBigEndian)
    {
        // The reverse of the swap in ReadBits: 0x1234 in 16 bits is shifted to the top and swapped
        // to 0x3412, which is stored as the bytes 12 34.
        nValue = __builtin_bswap64(nValue << (64 - sEntry.nBits));
    }
    unsigned __int128 nWord = 0;
    // All 16 bytes from the field's first byte are read and later written back. The buffer must
    // therefore reach that far behind the last field, and neighbouring fields keep their bits.
    std::memcpy(&nWord, pData + sEntry.nBitOffset / 8, sizeof(nWord));
    const unsigned nShift = static_cast<unsigned>(sEntry.nBitOffset % 8);
    // The mask is widened to 128 bits before the shift, so that no bits are lost when a field
    // crosses the 64-bit border.
    nWord &= ~(static_cast<unsigned __int128>(nMask) << nShift);
    nWord |= static_cast<unsigned __int128>(nValue) << nShift;
    std::memcpy(pData + sEntry.nBitOffset / 8, &nWord, sizeof(nWord));
}

void BM_Mixed_Encode_Baseline_ShiftAndMask(benchmark::State& oState)
{
    tMixedFixture& oFixture = Mixed();
    // Takes the size of vecPacked, including the spare bytes that WriteBits needs behind the last
    // field.
    std::vector<tUInt8> vecTarget(oFixture.vecPacked.size(), 0);
    for (auto _ : oState)
    {
        for (const tBitEntry& sEntry : oFixture.vecBits)
        {
            WriteBits(vecTarget.data(), sEntry, 1);
        }
        benchmark::ClobberMemory();
    }
    CountElements(oState, oFixture.vecBits.size());
}
BENCHMARK(BM_Mixed_Encode_Baseline_ShiftAndMask);

// A 1 MiB array

size_t ArrayBytes()
{
    return Smoke() ? 4096 : 1024 * 1024;
}

// Both variants put the data at byte 4, behind the 32-bit count n. The dynamic one gives "n" as
// its array size, so the length comes from the sample, while the static one has the number written
// into the DDL.
std::string ArrayDdl(bool bDynamic)
{
    const std::string strArray =
        "<element name=\"data\" type=\"tUInt8\" arraysize=\"" + (bDynamic ? std::string("n") : std::to_string(ArrayBytes())) +
        "\" bytepos=\"4\" byteorder=\"LE\" alignment=\"1\"/>";
    return "<?xml version=\"1.0\"?><vexo:ddl xmlns:vexo=\"vexo\"><header><language_version>4.00</language_version>"
           "<author>bench</author><date_creation>01.01.2024</date_creation><date_change>01.01.2024</date_change>"
           "<description>bench</description></header><units/><datatypes/><enums/><structs>"
           "<struct name=\"tArray\" version=\"1\" alignment=\"4\"><element name=\"n\" type=\"tUInt32\" "
           "arraysize=\"1\" bytepos=\"0\" byteorder=\"LE\" alignment=\"4\"/>" +
           strArray + "</struct></structs><streams/></vexo:ddl>";
}

std::vector<tUInt8> ArraySample()
{
    // The bytes are filled with 7 and the first four are then overwritten with the count. One
    // sample thus fits both the static and the dynamic description.
    std::vector<tUInt8> vecSample(4 + ArrayBytes(), 7);
    const tUInt32 nCount = static_cast<tUInt32>(ArrayBytes());
    std::memcpy(vecSample.data(), &nCount, sizeof(nCount));
    return vecSample;
}

/// Bytes of the element vector and of names kept outside their strings.
template <typename ELEMENTS>
double LayoutBytesPerElement(const ELEMENTS& vecElements)
{
    // Uses the capacity, so reserved but unused entries count as memory too.
    size_t nBytes = vecElements.capacity() * sizeof(tStructLayoutElement);
    for (const tStructLayoutElement& sElement : vecElements)
    {
        // A buffer of up to 64 bytes is taken to lie inside the string object, which the element
        // size above already covers.
        if (sElement.strName.GetBufferSize() > 64)
        {
            nBytes += sElement.strName.GetBufferSize();
        }
    }
    return static_cast<double>(nBytes) / static_cast<double>(vecElements.size());
}

void BM_Array_Static_ElementByElement(benchmark::State& oState)
{
    std::unique_ptr<cDDLDescription> pDescription;
    GetDDL(ArrayDdl(false).c_str(), pDescription);
    const auto pLayout = std::make_shared<const cStructLayout>(pDescription->GetStructByName("tArray"));
    // The description is released once the layout has been built, so the decoder works with the
    // layout alone.
    pDescription.reset();
    const std::vector<tUInt8> vecSample = ArraySample();
    const cStaticDecoder oDecoder(pLayout, vecSample.data(), vecSample.size());
    const size_t nCount = oDecoder.GetElementCount();
    for (auto _ : oState)
    {
        tUInt64 nSum = 0;
        // Element 0 is the count n, so the data starts at index 1 and nCount - 1 elements are
        // summed.
        for (size_t n = 1; n < nCount; ++n)
        {
            tUInt8 nValue = 0;
            oDecoder.GetElementValue(n, &nValue);
            nSum += nValue;
        }
        // Using the sum keeps the element reads from being removed.
        benchmark::DoNotOptimize(nSum);
    }
    CountElements(oState, nCount - 1);
    // The average is taken over all static elements, the count n among them.
    oState.counters["layout_bytes_per_element"] = LayoutBytesPerElement(pLayout->GetStaticElements());
}
BENCHMARK(BM_Array_Static_ElementByElement)->Unit(benchmark::kMillisecond);

void BM_Array_Dynamic_FullDecoderPerSample(benchmark::State& oState)
{
    const cCodecFactory oFactory("tArray", ArrayDdl(true).c_str());
    const std::vector<tUInt8> vecSample = ArraySample();
    for (auto _ : oState)
    {
        // Created inside the loop on purpose: the number of elements depends on the sample, so
        // this cost arises for each one. The factory is made once outside.
        const cDecoder oDecoder = oFactory.MakeDecoderFor(vecSample.data(), vecSample.size());
        const size_t nCount = oDecoder.GetElementCount();
        tUInt64 nSum = 0;
        for (size_t n = 1; n < nCount; ++n)
        {
            tUInt8 nValue = 0;
            oDecoder.GetElementValue(n, &nValue);
            nSum += nValue;
        }
        benchmark::DoNotOptimize(nSum);
        if (nCount != ArrayBytes() + 1)
        {
            oState.SkipWithError("wrong element count");
        }
    }
    // The element count found by the decoder exists only inside the loop, so the known array
    // length is used.
    CountElements(oState, ArrayBytes());
}
BENCHMARK(BM_Array_Dynamic_FullDecoderPerSample)->Unit(benchmark::kMillisecond);

void BM_Array_Baseline_Memcpy(benchmark::State& oState)
{
    const std::vector<tUInt8> vecSample = ArraySample();
    std::vector<tUInt8> vecTarget(ArrayBytes(), 0);
    for (auto _ : oState)
    {
        // Skips the four count bytes, so that just the array data is copied.
        std::memcpy(vecTarget.data(), vecSample.data() + 4, ArrayBytes());
        benchmark::ClobberMemory();
    }
    CountElements(oState, ArrayBytes());
}
BENCHMARK(BM_Array_Baseline_Memcpy)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
