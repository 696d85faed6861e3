// The byte form of cVariant (golden bytes, round trips in both byte orders,
// damaged input) and the equality of variants.
#include <vexo_util/core/variant.h>

#include "result_printer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using namespace vexo_util;

namespace
{

typedef std::vector<tUInt8> tBytes;

const tFloat64 fNaN64 = std::numeric_limits<tFloat64>::quiet_NaN();
const tFloat32 fNaN32 = std::numeric_limits<tFloat32>::quiet_NaN();

// Gives the code that the byte form keeps in its second byte: 1 for little-endian, 2 for
// big-endian. A little-endian host stores 0x01020304 with the 4 first, which gives 1.
tUInt8 HostByteOrder()
{
    const tUInt32 nProbe = 0x01020304;
    tUInt8 aBytes[4];
    std::memcpy(aBytes, &nProbe, 4);
    return aBytes[0] == 4 ? 1 : 2;
}

tUInt8 ForeignByteOrder()
{
    return HostByteOrder() == 1 ? 2 : 1;
}

// T is named by the caller and fixes the element type of the array, so {1, 2} can become 16-bit or
// 32-bit elements. An empty list sets a count of 0.
template <typename T>
cVariant MakeArray(std::initializer_list<T> lstValues)
{
    const std::vector<T> vecValues(lstValues);
    cVariant oVariant;
    oVariant.Set(vecValues.data(), vecValues.size());
    return oVariant;
}

// Serialises in two passes: the first only learns the size, the second fills a buffer of exactly
// that size. Both must report the same number, so each test that uses this helper also checks that
// agreement.
tBytes SerializeToBytes(cVariant oVariant)
{
    tSize nSize = 0;
    // Gives the size query a valid address, because a null buffer is answered with ERR_POINTER and
    // not with the size.
    tUInt8 nDummy = 0;
    // Asking with an empty buffer gives the size.
    EXPECT_EQ(ERR_MEMORY, cVariant::Serialize(oVariant, &nDummy, 0, &nSize));
    tBytes vecBytes(nSize);
    tSize nWritten = 0;
    EXPECT_EQ(ERR_NOERROR,
              cVariant::Serialize(oVariant, vecBytes.data(), vecBytes.size(), &nWritten));
    EXPECT_EQ(nSize, nWritten);
    return vecBytes;
}

// Host-order numbers to little-endian bytes and back, for the golden forms.
tBytes InHostOrder(tBytes vecLittleEndian, const std::vector<tSize>& vecFieldSizes)
{
    // The golden bytes are written down in little-endian order, so such a host compares them as
    // they are.
    if (HostByteOrder() == 1)
    {
        return vecLittleEndian;
    }
    vecLittleEndian[1] = 2;
    // The fields start behind the version and the byte order code. For field sizes 8, 8, 2, 2 the
    // loop reverses bytes 2 to 9, 10 to 17, 18 to 19 and 20 to 21. Single bytes at the end need no
    // entry.
    tSize nPos = 2;
    for (tSize nSize : vecFieldSizes)
    {
        std::reverse(vecLittleEndian.begin() + nPos, vecLittleEndian.begin() + nPos + nSize);
        nPos += nSize;
    }
    return vecLittleEndian;
}

// Width of one element, which is the unit that is reversed when the byte order changes. The type
// must come without its array flag, or it would end in the default.
tSize ElementSize(tUInt8 nElementType)
{
    switch (nElementType)
    {
    case VT_Int16:
    case VT_UInt16:
        return 2;
    case VT_Int32:
    case VT_UInt32:
    case VT_Float32:
        return 4;
    case VT_Float64:
    case VT_Int64:
    case VT_UInt64:
        return 8;
    // Booleans and 8-bit integers land here; reversing a single byte changes nothing.
    default:
        return 1;
    }
}

// Rewrites a host-order form as a writer of the other byte order would
// have written it.
tBytes InForeignOrder(tBytes vecBytes)
{
    vecBytes[1] = ForeignByteOrder();
    tUInt64 nType = 0;
    // The type is read while it is still in host order. After the reversal below it could no
    // longer be compared with the VT_ values.
    std::memcpy(&nType, &vecBytes[2], 8);
    std::reverse(vecBytes.begin() + 2, vecBytes.begin() + 10);
    tSize nPos = 10;
    // Text and arrays carry an 8-byte length or count after the type, so their payload starts at
    // byte 18 instead of 10.
    if (nType == VT_String || (nType & VT_Array) != 0)
    {
        std::reverse(vecBytes.begin() + 10, vecBytes.begin() + 18);
        nPos = 18;
    }
    // Characters have no byte order, and the empty and null types have no payload, so nothing is
    // left to turn.
    if (nType == VT_String || nType == VT_Empty || nType == VT_Null)
    {
        return vecBytes;
    }
    // Removing the array flag leaves the element type: 0x86 becomes 0x06, a 16-bit unsigned
    // integer of 2 bytes.
    const tSize nElementSize = ElementSize(static_cast<tUInt8>(nType & ~tUInt64(VT_Array)));
    // A single value takes one turn, an array one per element, and an array without elements none.
    for (; nPos + nElementSize <= vecBytes.size(); nPos += nElementSize)
    {
        std::reverse(vecBytes.begin() + nPos, vecBytes.begin() + nPos + nElementSize);
    }
    return vecBytes;
}

// Appends the number in host order. It is copied bytewise because the position in the vector need
// not suit the alignment of T.
template <typename T>
tVoid PutNumber(tBytes& vecBytes, T nValue)
{
    const tSize nPos = vecBytes.size();
    vecBytes.resize(nPos + sizeof(T));
    std::memcpy(&vecBytes[nPos], &nValue, sizeof(T));
}

// A header in host order followed by an 8-byte count or length.
tBytes MakeHeader(tUInt64 nType, tUInt8 nVersion = 1)
{
    // The result has ten bytes: version, byte order code and the 8-byte type. MakeCounted adds the
    // count behind it.
    tBytes vecBytes = {nVersion, HostByteOrder()};
    PutNumber(vecBytes, nType);
    return vecBytes;
}

// The count is stored as given and never compared with the payload, which lets the tests build
// forms whose count lies.
tBytes MakeCounted(tUInt64 nType, tUInt64 nCount, const tBytes& vecPayload)
{
    tBytes vecBytes = MakeHeader(nType);
    PutNumber(vecBytes, nCount);
    vecBytes.insert(vecBytes.end(), vecPayload.begin(), vecPayload.end());
    return vecBytes;
}

struct tRoundTripCase
{
    const char* strLabel;
    cVariant oVariant;
    // Size of the whole byte form. A single value takes 10 bytes of header plus its own width, so
    // an int32 takes 14. Text and arrays take 18 plus their content: "abc" takes 21, two int16
    // elements take 22.
    tSize nSize;
};

// Every type the byte form can carry, with the values at its edges.
std::vector<tRoundTripCase> RoundTripCases()
{
    const std::string strLong(300, 'x');
    // The empty variant and arrays without elements are not in this list, because they can be
    // written but are refused on reading. Text is stored without a terminating zero, so the empty
    // text takes just 18 bytes.
    return {
        {"true", cVariant(true), 11},
        {"false", cVariant(false), 11},
        {"int8 minimum", cVariant(std::numeric_limits<tInt8>::min()), 11},
        {"uint8 maximum", cVariant(std::numeric_limits<tUInt8>::max()), 11},
        {"int16 minimum", cVariant(std::numeric_limits<tInt16>::min()), 12},
        {"uint16 0x1234", cVariant(tUInt16(0x1234)), 12},
        {"int32 -2", cVariant(tInt32(-2)), 14},
        {"uint32 0x01020304", cVariant(tUInt32(0x01020304)), 14},
        {"int64 minimum", cVariant(std::numeric_limits<tInt64>::min()), 18},
        {"uint64 0x0102030405060708", cVariant(tUInt64(0x0102030405060708ull)), 18},
        {"float32 -1.25", cVariant(-1.25f), 14},
        {"float32 NaN", cVariant(fNaN32), 14},
        {"float64 1e300", cVariant(1e300), 18},
        {"float64 NaN", cVariant(fNaN64), 18},
        {"float64 -0", cVariant(-0.0), 18},
        {"empty text", cVariant(""), 18},
        {"text abc", cVariant("abc"), 21},
        {"long text", cVariant(strLong.c_str()), 18 + 300},
        {"int8 array", MakeArray<tInt8>({-1, 2, -3}), 21},
        {"uint8 array", MakeArray<tUInt8>({255}), 19},
        {"int16 array", MakeArray<tInt16>({-2, 0x1234}), 22},
        {"uint16 array", MakeArray<tUInt16>({1, 2}), 22},
        {"int32 array", MakeArray<tInt32>({1, -2, 0x01020304}), 30},
        {"uint32 array", MakeArray<tUInt32>({0xFFFFFFFFu, 7}), 26},
        {"int64 array", MakeArray<tInt64>({std::numeric_limits<tInt64>::min(), 1}), 34},
        {"uint64 array", MakeArray<tUInt64>({0x0102030405060708ull}), 26},
        {"float32 array", MakeArray<tFloat32>({1.5f, fNaN32, -0.0f}), 30},
        {"float64 array", MakeArray<tFloat64>({-2.5, 1e-300}), 34},
    };
}

} // namespace

// Holds no state. It only supplies the marker variant and its check to the tests of failed reads.
class VariantBytes : public ::testing::Test
{
protected:
    // A variant that a failed read must leave alone.
    static cVariant Sentinel() { return cVariant("untouched"); }

    // Checks type and text, so a read that changed the variant before it noticed the error is
    // caught.
    static tVoid ExpectSentinel(const cVariant& oVariant)
    {
        EXPECT_EQ(VT_String, oVariant.GetType());
        EXPECT_STREQ("untouched", oVariant.GetStringPtr());
    }
};

// Compares against bytes written out by hand. A round trip alone would not notice if writer and
// reader changed the format together.
TEST_F(VariantBytes, GoldenForms)
{
    struct tCase
    {
        const char* strLabel;
        cVariant oVariant;
        tBytes vecLittleEndian;
        // Widths of the fields after the first two bytes, in order, for InHostOrder. Payloads of
        // single bytes, such as text or a boolean, are left out.
        std::vector<tSize> vecFieldSizes;
    };
    // Reading the first row: version 1, byte order 1, type 7 in eight bytes, then the value 1 in
    // four. Arrays add 0x80 to the element type, so uint16 (6) becomes 0x86. The float 1 is
    // 0x3F800000, which is stored lowest byte first as 00 00 80 3F.
    const tCase aCases[] = {
        {"int32 1",
         cVariant(tInt32(1)),
         {0x01, 0x01, 0x07, 0, 0, 0, 0, 0, 0, 0, 0x01, 0, 0, 0},
         {8, 4}},
        {"text abc",
         cVariant("abc"),
         {0x01, 0x01, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0x03, 0, 0, 0, 0, 0, 0, 0, 0x61, 0x62, 0x63},
         {8, 8}},
        {"uint16 array 1, 2",
         MakeArray<tUInt16>({1, 2}),
         {0x01, 0x01, 0x86, 0, 0, 0, 0, 0, 0, 0, 0x02, 0, 0, 0, 0, 0, 0, 0, 0x01, 0, 0x02, 0},
         {8, 8, 2, 2}},
        {"empty", cVariant(), {0x01, 0x01, 0, 0, 0, 0, 0, 0, 0, 0}, {8}},
        {"true", cVariant(true), {0x01, 0x01, 0x02, 0, 0, 0, 0, 0, 0, 0, 0x01}, {8}},
        {"false", cVariant(false), {0x01, 0x01, 0x02, 0, 0, 0, 0, 0, 0, 0, 0x00}, {8}},
        {"int8 -1", cVariant(tInt8(-1)), {0x01, 0x01, 0x03, 0, 0, 0, 0, 0, 0, 0, 0xFF}, {8}},
        {"float32 1",
         cVariant(1.0f),
         {0x01, 0x01, 0x09, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x3F},
         {8, 4}},
        {"int64 array of 0",
         MakeArray<tInt64>({}),
         {0x01, 0x01, 0x8C, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {8, 8}},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strLabel);
        EXPECT_EQ(InHostOrder(oCase.vecLittleEndian, oCase.vecFieldSizes),
                  SerializeToBytes(oCase.oVariant));
    }
}

TEST_F(VariantBytes, ArrayWithoutElementsWritesCountZero)
{
    cVariant oVariant;
    // A null pointer with a count of 5 describes elements that do not exist. The form must then
    // state 0 elements, not 5.
    oVariant.Set(static_cast<const tInt32*>(nullptr), 5);
    const tBytes vecBytes = SerializeToBytes(oVariant);
    EXPECT_EQ(MakeCounted(VT_Array | VT_Int32, 0, {}), vecBytes);
}

TEST_F(VariantBytes, RoundTripsInBothByteOrders)
{
    for (const tRoundTripCase& oCase : RoundTripCases())
    {
        SCOPED_TRACE(oCase.strLabel);
        const tBytes vecHost = SerializeToBytes(oCase.oVariant);
        EXPECT_EQ(oCase.nSize, vecHost.size());
        // The same variant is read from its own bytes and from the bytes a host of the other order
        // would have written. Both must lead to an equal variant.
        for (tBytes vecBytes : {vecHost, InForeignOrder(vecHost)})
        {
            SCOPED_TRACE(vecBytes[1] == HostByteOrder() ? "host order" : "foreign order");
            // Starting from a text makes sure the read replaces both the type and the value that
            // were there.
            cVariant oRead = Sentinel();
            tSize nConsumed = 0;
            EXPECT_EQ(ERR_NOERROR,
                      cVariant::Deserialize(oRead, vecBytes.data(), vecBytes.size(), &nConsumed));
            EXPECT_EQ(vecBytes.size(), nConsumed);
            // Equality of variants treats NaN as equal to NaN, so the NaN rows can be checked like
            // all others.
            EXPECT_TRUE(oRead == oCase.oVariant);
            EXPECT_EQ(oCase.oVariant.GetType(), oRead.GetType());
            EXPECT_EQ(oCase.oVariant.GetArraySize(), oRead.GetArraySize());
        }
    }
}

TEST_F(VariantBytes, ReadsTheForeignOrderExample)
{
    // The int32 1 as a big-endian writer stores it.
    tBytes vecBytes = {0x01, 0x02, 0, 0, 0, 0, 0, 0, 0, 0x07, 0, 0, 0, 0x01};
    // On a big-endian host the example above would be in host order, so the little-endian form
    // takes its place and the reader still has to swap.
    if (HostByteOrder() == 2)
    {
        vecBytes = {0x01, 0x01, 0x07, 0, 0, 0, 0, 0, 0, 0, 0x01, 0, 0, 0};
    }
    cVariant oRead;
    tSize nConsumed = 0;
    ASSERT_EQ(ERR_NOERROR,
              cVariant::Deserialize(oRead, vecBytes.data(), vecBytes.size(), &nConsumed));
    EXPECT_EQ(14u, nConsumed);
    EXPECT_EQ(VT_Int32, oRead.GetType());
    EXPECT_EQ(1, oRead.GetInt32());
}

// Two forms lie directly behind each other in one buffer, and the number of bytes consumed by the
// first is the only way to find the second.
TEST_F(VariantBytes, ReadsFormsOneAfterAnother)
{
    tBytes vecStream = SerializeToBytes(cVariant(tInt16(-3)));
    const tBytes vecText = SerializeToBytes(cVariant("next"));
    vecStream.insert(vecStream.end(), vecText.begin(), vecText.end());

    cVariant oFirst;
    cVariant oSecond;
    tSize nFirst = 0;
    tSize nSecond = 0;
    ASSERT_EQ(ERR_NOERROR,
              cVariant::Deserialize(oFirst, vecStream.data(), vecStream.size(), &nFirst));
    // Ten bytes of header and two of the int16. The surplus bytes after the form must neither be
    // counted nor be an error.
    EXPECT_EQ(12u, nFirst);
    ASSERT_EQ(ERR_NOERROR, cVariant::Deserialize(oSecond, vecStream.data() + nFirst,
                                                 vecStream.size() - nFirst, &nSecond));
    EXPECT_EQ(vecText.size(), nSecond);
    EXPECT_EQ(-3, oFirst.GetInt16());
    EXPECT_STREQ("next", oSecond.GetStringPtr());
    // The size pointer is optional.
    EXPECT_EQ(ERR_NOERROR,
              cVariant::Deserialize(oFirst, vecStream.data(), vecStream.size(), nullptr));
}

TEST_F(VariantBytes, SerializeIntoTooSmallBufferWritesNothing)
{
    for (const tRoundTripCase& oCase : RoundTripCases())
    {
        SCOPED_TRACE(oCase.strLabel);
        cVariant oVariant = oCase.oVariant;
        // One byte short is the hardest case for the size check. The fill value shows afterwards
        // whether anything was written.
        tBytes vecBuffer(oCase.nSize - 1, 0xA5);
        tSize nSize = 0;
        EXPECT_EQ(ERR_MEMORY,
                  cVariant::Serialize(oVariant, vecBuffer.data(), vecBuffer.size(), &nSize));
        // The needed size is reported even though the call fails, and SerializeToBytes relies on
        // that.
        EXPECT_EQ(oCase.nSize, nSize);
        EXPECT_TRUE(
            std::all_of(vecBuffer.begin(), vecBuffer.end(), [](tUInt8 n) { return n == 0xA5; }));
        EXPECT_EQ(ERR_MEMORY,
                  cVariant::Serialize(oVariant, vecBuffer.data(), vecBuffer.size(), nullptr));
    }
}

// A null buffer is refused although the stated size of 100 would suffice. Neither the size output
// nor the variant may be touched.
TEST_F(VariantBytes, NullBufferIsRefused)
{
    cVariant oVariant(tInt32(1));
    tSize nSize = 99;
    EXPECT_EQ(ERR_POINTER, cVariant::Serialize(oVariant, nullptr, 100, &nSize));
    EXPECT_EQ(ERR_POINTER, cVariant::Deserialize(oVariant, nullptr, 100, &nSize));
    EXPECT_EQ(99u, nSize);
    EXPECT_EQ(1, oVariant.GetInt32());
}

TEST_F(VariantBytes, EveryTruncationOfAValidFormFails)
{
    std::vector<tRoundTripCase> vecCases = RoundTripCases();
    for (const tRoundTripCase& oCase : vecCases)
    {
        SCOPED_TRACE(oCase.strLabel);
        const tBytes vecHost = SerializeToBytes(oCase.oVariant);
        for (tBytes vecBytes : {vecHost, InForeignOrder(vecHost)})
        {
            // Cuts at every length from 0 up to one byte less than the whole form, so each field
            // is broken at each of its bytes, in both byte orders.
            for (tSize nLength = 0; nLength < vecBytes.size(); ++nLength)
            {
                SCOPED_TRACE("length " + std::to_string(nLength));
                // Copied to a buffer of exactly that length, so ASan sees any
                // read past the end.
                tBytes vecCut(vecBytes.begin(), vecBytes.begin() + nLength);
                cVariant oRead = Sentinel();
                tSize nConsumed = 77;
                // data() of an empty vector may be null, which would give ERR_POINTER. This byte
                // supplies a real address for length 0, so that the missing data is what is
                // reported.
                tUInt8 nNoData = 0;
                EXPECT_EQ(ERR_MEMORY,
                          cVariant::Deserialize(oRead, nLength > 0 ? vecCut.data() : &nNoData,
                                                nLength, &nConsumed));
                // 77 is a marker: a failed read must not report consumed bytes.
                EXPECT_EQ(77u, nConsumed);
                ExpectSentinel(oRead);
            }
        }
    }
}

TEST_F(VariantBytes, DamagedFormsGiveAnErrorAndLeaveTheVariantAlone)
{
    const tUInt64 nMax = std::numeric_limits<tUInt64>::max();
    // Eight bytes of payload, room for two int32 elements. The rows that use it fail on the count
    // or the type, so the values do not matter.
    const tBytes vecTwoInts = {1, 0, 0, 0, 2, 0, 0, 0};
    tBytes vecInt32One = SerializeToBytes(cVariant(tInt32(1)));
    // Only the byte order code is changed in these two copies; the rest stays a valid int32 form.
    tBytes vecOddByteOrder = vecInt32One;
    vecOddByteOrder[1] = 3;
    tBytes vecZeroByteOrder = vecInt32One;
    vecZeroByteOrder[1] = 0;

    struct tCase
    {
        const char* strLabel;
        tBytes vecBytes;
        tResult nExpected;
    };
    // Several counts are chosen so that count times width wraps in 64 bits: 2^62 * 4 and 2^61 * 8
    // both give 0, and (2^62 + 1) * 4 gives 4, which would seem to fit the eight bytes present.
    // The types with high bits set equal a valid type in their low 32 bits, so a reader that
    // shortened the type would accept them.
    const tCase aCases[] = {
        // Counts and lengths that pass the end, some of them so large that
        // allocating them would exhaust the heap or overflow the size.
        {"int32 array count one too many", MakeCounted(VT_Array | VT_Int32, 3, vecTwoInts),
         ERR_MEMORY},
        {"int32 array count 2^64 - 1", MakeCounted(VT_Array | VT_Int32, nMax, vecTwoInts),
         ERR_MEMORY},
        {"int32 array count 2^62 (bytes overflow)",
         MakeCounted(VT_Array | VT_Int32, 1ull << 62, vecTwoInts), ERR_MEMORY},
        {"int32 array count 2^62 + 1",
         MakeCounted(VT_Array | VT_Int32, (1ull << 62) + 1, vecTwoInts), ERR_MEMORY},
        {"float64 array count 2^61", MakeCounted(VT_Array | VT_Float64, 1ull << 61, vecTwoInts),
         ERR_MEMORY},
        {"int8 array count 2^40", MakeCounted(VT_Array | VT_Int8, 1ull << 40, vecTwoInts),
         ERR_MEMORY},
        {"bool array count 2^64 - 1", MakeCounted(VT_Array | VT_Bool, nMax, {1, 0}), ERR_MEMORY},
        {"text length 2^64 - 1", MakeCounted(VT_String, nMax, {'a', 'b'}), ERR_MEMORY},
        {"text length one too many", MakeCounted(VT_String, 3, {'a', 'b'}), ERR_MEMORY},
        // Types that have no byte form to read.
        {"empty type", MakeHeader(VT_Empty), ERR_INVALID_ARG},
        {"null type", MakeHeader(VT_Null), ERR_INVALID_ARG},
        {"type 14", MakeHeader(14), ERR_INVALID_ARG},
        {"type 0x7F", MakeHeader(0x7F), ERR_INVALID_ARG},
        {"int32 type with high bits", MakeHeader(0x100000007ull), ERR_INVALID_ARG},
        {"array of empty", MakeCounted(VT_Array, 1, {0}), ERR_INVALID_ARG},
        {"array of null", MakeCounted(VT_Array | VT_Null, 1, {0}), ERR_INVALID_ARG},
        {"array of text", MakeCounted(VT_Array | VT_String, 1, {0}), ERR_INVALID_ARG},
        {"array of type 14", MakeCounted(VT_Array | 14, 1, {0}), ERR_INVALID_ARG},
        {"int32 array type with high bits", MakeCounted(0x100000087ull, 2, vecTwoInts),
         ERR_INVALID_ARG},
        {"int32 array count 0", MakeCounted(VT_Array | VT_Int32, 0, vecTwoInts), ERR_INVALID_ARG},
        {"array count 0 beats a bad element type", MakeCounted(VT_Array | VT_String, 0, {}),
         ERR_INVALID_ARG},
        // A byte order that is not the host's counts as the other one: the
        // host-order type then reads as a huge number.
        {"byte order 3", vecOddByteOrder, ERR_INVALID_ARG},
        {"byte order 0", vecZeroByteOrder, ERR_INVALID_ARG},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strLabel);
        cVariant oRead = Sentinel();
        tSize nConsumed = 77;
        tBytes vecBytes = oCase.vecBytes;
        // The numeric codes are compared, so a row fails also when the read reports a different
        // error than expected.
        EXPECT_EQ(oCase.nExpected.GetErrorCode().value,
                  cVariant::Deserialize(oRead, vecBytes.data(), vecBytes.size(), &nConsumed)
                      .GetErrorCode()
                      .value);
        EXPECT_EQ(77u, nConsumed);
        ExpectSentinel(oRead);
    }
}

// The writer stores version 1, yet forms with 0, 2 or 255 are read just the same. A reader that
// began to check the version would change this behaviour.
TEST_F(VariantBytes, VersionByteIsNotChecked)
{
    for (tUInt8 nVersion : {0, 2, 255})
    {
        SCOPED_TRACE(static_cast<int>(nVersion));
        tBytes vecBytes = SerializeToBytes(cVariant(tInt32(5)));
        vecBytes[0] = nVersion;
        cVariant oRead;
        ASSERT_EQ(ERR_NOERROR,
                  cVariant::Deserialize(oRead, vecBytes.data(), vecBytes.size(), nullptr));
        EXPECT_EQ(5, oRead.GetInt32());
    }
}

TEST_F(VariantBytes, EmptyAndZeroCountFormsAreWrittenButRefusedOnRead)
{
    const cVariant aVariants[] = {cVariant(), MakeArray<tInt32>({})};
    // The empty variant is a bare header of 10 bytes; the array without elements adds its 8-byte
    // count.
    const tSize aSizes[] = {10, 18};
    for (tSize nIdx = 0; nIdx < 2; ++nIdx)
    {
        tBytes vecBytes = SerializeToBytes(aVariants[nIdx]);
        EXPECT_EQ(aSizes[nIdx], vecBytes.size());
        cVariant oRead = Sentinel();
        EXPECT_EQ(ERR_INVALID_ARG,
                  cVariant::Deserialize(oRead, vecBytes.data(), vecBytes.size(), nullptr));
        ExpectSentinel(oRead);
    }
}

// The read succeeds and consumes all 21 bytes (10 header, 8 count, 3 elements), but the variant
// keeps its old content. Success therefore does not prove that the variant was set.
TEST_F(VariantBytes, BooleanArraysAreReadButNotStored)
{
    tBytes vecBytes = MakeCounted(VT_Array | VT_Bool, 3, {1, 0, 7});
    cVariant oRead = Sentinel();
    tSize nConsumed = 0;
    EXPECT_EQ(ERR_NOERROR,
              cVariant::Deserialize(oRead, vecBytes.data(), vecBytes.size(), &nConsumed));
    EXPECT_EQ(21u, nConsumed);
    ExpectSentinel(oRead);
}

// The stored length of 3 decides how many bytes are consumed, 18 + 3 = 21. The text itself ends at
// the zero, so the 'c' is passed over and lost.
TEST_F(VariantBytes, TextEndsAtAnEmbeddedZero)
{
    tBytes vecBytes = MakeCounted(VT_String, 3, {'a', 0, 'c'});
    cVariant oRead;
    tSize nConsumed = 0;
    ASSERT_EQ(ERR_NOERROR,
              cVariant::Deserialize(oRead, vecBytes.data(), vecBytes.size(), &nConsumed));
    EXPECT_EQ(21u, nConsumed);
    EXPECT_EQ(VT_String, oRead.GetType());
    EXPECT_STREQ("a", oRead.GetStringPtr());
}

TEST_F(VariantBytes, AnyNonZeroBooleanByteIsTrue)
{
    tBytes vecBytes = MakeHeader(VT_Bool);
    // 0x7F is neither 0 nor 1; the read must turn it into a plain true that equals any other.
    vecBytes.push_back(0x7F);
    cVariant oRead;
    ASSERT_EQ(ERR_NOERROR, cVariant::Deserialize(oRead, vecBytes.data(), vecBytes.size(), nullptr));
    EXPECT_TRUE(oRead == cVariant(true));
    // Written back as 1.
    EXPECT_EQ(1, SerializeToBytes(oRead).back());
}

// Equality

TEST(VariantEquality, Table)
{
    // Made from a null pointer with a count of 5, it has to behave like an array of 0 elements in
    // the last two rows.
    cVariant oNullArray;
    oNullArray.Set(static_cast<const tInt32*>(nullptr), 5);
    struct tCase
    {
        const char* strLabel;
        cVariant oLHS;
        cVariant oRHS;
        tBool bEqual;
    };
    // Variants are equal only if their types match, so int32 1 differs from uint32 1, and int8 -1
    // from uint8 255 despite the same byte 0xFF. The int64 pair 1 and 0x100000001 shares its low
    // 32 bits and catches a shortened compare. Floating values follow neither plain == nor the
    // bits: NaN equals NaN, and 0 equals -0.
    const tCase aCases[] = {
        {"empty, empty", cVariant(), cVariant(), true},
        {"empty, int32 0", cVariant(), cVariant(tInt32(0)), false},
        {"true, true", cVariant(true), cVariant(true), true},
        {"true, false", cVariant(true), cVariant(false), false},
        {"int32 1, int32 1", cVariant(tInt32(1)), cVariant(tInt32(1)), true},
        {"int32 1, int32 2", cVariant(tInt32(1)), cVariant(tInt32(2)), false},
        {"int32 1, uint32 1", cVariant(tInt32(1)), cVariant(tUInt32(1)), false},
        {"int8 -1, uint8 255", cVariant(tInt8(-1)), cVariant(tUInt8(255)), false},
        {"int64, same", cVariant(tInt64(-5000000000LL)), cVariant(tInt64(-5000000000LL)), true},
        {"int64 differing in high bits", cVariant(tInt64(1)), cVariant(tInt64(0x100000001LL)),
         false},
        {"uint64 maximum", cVariant(std::numeric_limits<tUInt64>::max()),
         cVariant(std::numeric_limits<tUInt64>::max()), true},
        {"float64 NaN, NaN", cVariant(fNaN64), cVariant(fNaN64), true},
        {"float32 NaN, NaN", cVariant(fNaN32), cVariant(fNaN32), true},
        {"float64 NaN, 1", cVariant(fNaN64), cVariant(1.0), false},
        {"float64 0, -0", cVariant(0.0), cVariant(-0.0), true},
        {"float64 1, float32 1", cVariant(1.0), cVariant(1.0f), false},
        {"text a, a", cVariant("a"), cVariant("a"), true},
        {"text a, ab", cVariant("a"), cVariant("ab"), false},
        {"text a, A", cVariant("a"), cVariant("A"), false},
        {"empty texts", cVariant(""), cVariant(""), true},
        {"text 1, int32 1", cVariant("1"), cVariant(tInt32(1)), false},
        {"int32 array, same", MakeArray<tInt32>({1, 2}), MakeArray<tInt32>({1, 2}), true},
        {"int32 array, longer", MakeArray<tInt32>({1, 2}), MakeArray<tInt32>({1, 2, 3}), false},
        {"int32 array, other element", MakeArray<tInt32>({1, 2}), MakeArray<tInt32>({1, 3}), false},
        {"int32 array, int16 array", MakeArray<tInt32>({1, 2}), MakeArray<tInt16>({1, 2}), false},
        {"int32 array, int32", MakeArray<tInt32>({1}), cVariant(tInt32(1)), false},
        {"float64 arrays with NaN", MakeArray<tFloat64>({fNaN64, 1.0}),
         MakeArray<tFloat64>({fNaN64, 1.0}), true},
        {"float32 arrays, 0 and -0", MakeArray<tFloat32>({0.0f}), MakeArray<tFloat32>({-0.0f}),
         true},
        {"uint64 arrays", MakeArray<tUInt64>({1, 2}), MakeArray<tUInt64>({1, 2}), true},
        {"arrays of 0", MakeArray<tInt32>({}), MakeArray<tInt32>({}), true},
        {"array without elements, array of 0", oNullArray, MakeArray<tInt32>({}), true},
        {"array without elements, array of 1", oNullArray, MakeArray<tInt32>({0}), false},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strLabel);
        // Each row is compared in both directions and with both operators, so equality must be
        // symmetric and != its exact opposite.
        EXPECT_EQ(oCase.bEqual, oCase.oLHS == oCase.oRHS);
        EXPECT_EQ(oCase.bEqual, oCase.oRHS == oCase.oLHS);
        EXPECT_EQ(!oCase.bEqual, oCase.oLHS != oCase.oRHS);
        EXPECT_EQ(!oCase.bEqual, oCase.oRHS != oCase.oLHS);
    }
}
