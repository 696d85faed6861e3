// cBitSerializer: the argument checks and their order, golden layouts of
// both byte orders, and every start bit 0..63 with every width against a
// reference that moves one bit at a time. Buffers end with the field's last
// touched byte, so that a sanitizer build catches any access past the end.
#include <vexo_util/core/bit_serializer.h>

#include "result_printer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

using namespace vexo_util;

namespace
{

typedef std::vector<tUInt8> tBytes;

// Only 2 selects the other layout: 0, 3, 7, -1 and 1000 are expected to behave exactly like 1, as
// a later test checks.
constexpr tInt nLittleEndian = 1;
constexpr tInt nBigEndian = 2;

// Reduces a result to its number, so that EXPECT_EQ compares and prints plain integers.
tInt32 Code(const tResult& nResult)
{
    return nResult.GetErrorCode().value;
}

constexpr tInt32 nNoError = 0;
constexpr tInt32 nPointerError = -4;    // ERR_POINTER
constexpr tInt32 nInvalidArgError = -5; // ERR_INVALID_ARG

// ---------------------------------------------------------------------------
// Reference layout, one bit at a time.

tBool GetBit(const tBytes& vecBuffer, tSize nBit)
{
    // Bit 0 is the least significant bit of byte 0 and numbering runs on into the next byte, so
    // bit 10 is mask 0x04 of byte 1.
    return ((vecBuffer[nBit / 8] >> (nBit % 8)) & 1) != 0;
}

tVoid SetBit(tBytes& vecBuffer, tSize nBit, tBool bValue)
{
    const tUInt8 ui8Mask = static_cast<tUInt8>(1u << (nBit % 8));
    if (bValue)
    {
        vecBuffer[nBit / 8] |= ui8Mask;
    }
    else
    {
        // The complement is computed as an int, so it is narrowed back to one byte: mask 0x08
        // becomes 0xF7 and the seven other bits stay as they were.
        vecBuffer[nBit / 8] &= static_cast<tUInt8>(~ui8Mask);
    }
}

/// The value bit that field bit j (buffer bit S+j) holds.
tSize ValueBitOf(tSize nFieldBit, tSize nBitCount, tBool bBigEndian)
{
    if (!bBigEndian)
    {
        // Little endian needs no mapping, because the field's first buffer bit is the value's bit
        // 0.
        return nFieldBit;
    }
    // A leading group of N mod 8 bits, the most significant part, then
    // whole bytes from the most significant one down.
    const tSize nLeading = nBitCount % 8;
    // For a 12-bit field the leading group has 4 bits: field bits 0..3 are value bits 8..11, and
    // field bits 4..11 are value bits 0..7. The bytes AB CD from bit 0 thus read as 0xBDA.
    if (nFieldBit < nLeading)
    {
        // For widths below 8 the whole field is the leading group and this gives nFieldBit back,
        // which is why such fields look the same in both byte orders.
        return nBitCount - nLeading + nFieldBit;
    }
    const tSize nGroup = (nFieldBit - nLeading) / 8;
    const tSize nBitInGroup = (nFieldBit - nLeading) % 8;
    // Bits keep their order inside a group; only the groups are reversed. With 16 bits there is no
    // leading group, so group 0 maps to value bits 8..15 and group 1 to bits 0..7.
    return nBitCount - nLeading - 8 * (nGroup + 1) + nBitInGroup;
}

// Collects the field from single bits, so bits of the result above nBitCount stay zero, also for
// fields that a signed type would extend. The width must not exceed 64, or the shift would leave
// the range of tUInt64.
tUInt64 ReferenceRead(const tBytes& vecBuffer, tSize nStartBit, tSize nBitCount, tBool bBigEndian)
{
    tUInt64 ui64Value = 0;
    for (tSize nBit = 0; nBit < nBitCount; ++nBit)
    {
        if (GetBit(vecBuffer, nStartBit + nBit))
        {
            ui64Value |= tUInt64(1) << ValueBitOf(nBit, nBitCount, bBigEndian);
        }
    }
    return ui64Value;
}

// Changes the field's own bits and no others, and takes no notice of value bits at or above
// nBitCount. Tests apply it to a copy of the buffer to get the exact bytes the serializer has to
// produce.
tVoid ReferenceWrite(tBytes& vecBuffer, tSize nStartBit, tSize nBitCount, tUInt64 ui64Value,
                     tBool bBigEndian)
{
    for (tSize nBit = 0; nBit < nBitCount; ++nBit)
    {
        SetBit(vecBuffer, nStartBit + nBit,
               ((ui64Value >> ValueBitOf(nBit, nBitCount, bBigEndian)) & 1) != 0);
    }
}

/// The field's N bits as the value type gives them: sign-extended for
/// signed types, bit by bit.
template <typename T>
T TypedValue(tUInt64 ui64Field, tSize nBitCount)
{
    // Bit nBitCount - 1 is the sign, so the width must be at least 1. The 3-bit field 101 has bit
    // 2 set, gets bits 3..63 filled and becomes -3 as tInt8, while an unsigned type keeps 5.
    if (std::is_signed<T>::value && ((ui64Field >> (nBitCount - 1)) & 1) != 0)
    {
        for (tSize nBit = nBitCount; nBit < 64; ++nBit)
        {
            ui64Field |= tUInt64(1) << nBit;
        }
    }
    return static_cast<T>(ui64Field);
}

tUInt64 LowBits(tUInt64 ui64Value, tSize nBitCount)
{
    // Shifting a 64-bit value by 64 is undefined, so the full width is handled apart. For 12 bits
    // the mask is 0xFFF.
    return nBitCount >= 64 ? ui64Value : ui64Value & ((tUInt64(1) << nBitCount) - 1);
}

std::string Describe(tInt nByteOrder, tSize nStartBit, tSize nBitCount, int nPattern = 0)
{
    return "byte order " + std::to_string(nByteOrder) + ", start bit " +
           std::to_string(nStartBit) + ", " + std::to_string(nBitCount) + " bits, pattern " +
           std::to_string(nPattern);
}

// The engine is taken by reference, so each call moves it on and successive buffers differ. All
// callers use a fixed seed, which makes a failing buffer reproducible.
tBytes RandomBytes(std::mt19937_64& oRandom, tSize nCount)
{
    tBytes vecBytes(nCount);
    for (tUInt8& ui8Byte : vecBytes)
    {
        ui8Byte = static_cast<tUInt8>(oRandom());
    }
    return vecBytes;
}

// ---------------------------------------------------------------------------
// Argument checks.

enum class eType
{
    Bool,
    UInt8,
    Int16,
    UInt16,
    UInt64,
    Float32,
    Float64
};

// One row of arguments with the result code that both Read and Write have to return for it.
struct tRefusalCase
{
    const tChar* strName;
    // When false, a default-constructed serializer is used and nBufferBytes only sizes the local
    // buffer that must stay unchanged.
    tBool bWithBuffer;
    tSize nBufferBytes;
    tSize nStartBit;
    tSize nBitCount;
    eType eValueType;
    tInt32 nExpected;
};

// Runs one row with one value type. A refused call must leave both the target variable and the
// buffer as they were; a permitted one must at least stay within nBufferBytes.
template <typename T>
tVoid ExpectOutcome(const tRefusalCase& oCase)
{
    // The extra byte is a guard that the serializer is not told about. It also keeps data()
    // non-null when nBufferBytes is 0, so the empty-buffer row tests the size check and not the
    // pointer check.
    tBytes vecBuffer(oCase.nBufferBytes + 1, 0xA5);
    const tBytes vecBefore = vecBuffer;
    cBitSerializer oSerializer =
        oCase.bWithBuffer ? cBitSerializer(vecBuffer.data(), oCase.nBufferBytes) : cBitSerializer();

    T sentinel = static_cast<T>(3);
    T value = sentinel;
    // Read runs with byte order 1 and Write below with 2, so the row's argument checks are
    // exercised under both orders.
    EXPECT_EQ(oCase.nExpected, Code(oSerializer.Read(oCase.nStartBit, oCase.nBitCount, &value, 1)));
    // After a successful read the value depends on the 0xA5 filling, and no row states it, so it
    // is compared only for refusals.
    if (oCase.nExpected != nNoError)
    {
        EXPECT_EQ(sentinel, value);
    }
    EXPECT_EQ(oCase.nExpected,
              Code(oSerializer.Write(oCase.nStartBit, oCase.nBitCount, static_cast<T>(0), 2)));
    if (oCase.nExpected != nNoError)
    {
        EXPECT_EQ(vecBefore, vecBuffer);
    }
    // This holds for permitted writes too, where the comparison of the whole buffer is skipped.
    EXPECT_EQ(vecBefore.back(), vecBuffer.back()) << "wrote past the buffer";
}

TEST(BitSerializer, RefusesFieldsOutsideTheRulesAndTouchesNothing)
{
    const tSize nMax = std::numeric_limits<tSize>::max();
    // The rows sit on both sides of each limit. In two bytes, start 4 with 12 bits ends exactly at
    // bit 16 and is accepted, while 13 bits are refused. Start 8 with width nMax - 3 would add up
    // to 4 after wrapping, so a plain comparison of the sum with 16 would not notice it. The rows
    // without a buffer combine it with other bad arguments and still expect the pointer error,
    // which fixes the order of the checks.
    const tRefusalCase aCases[] = {
        {"no buffer, arguments fine", false, 0, 0, 8, eType::UInt8, nPointerError},
        {"no buffer, width 0 too", false, 0, 0, 0, eType::UInt8, nPointerError},
        {"no buffer, start far out too", false, 0, 1000, 99, eType::Float32, nPointerError},
        {"empty buffer", true, 0, 0, 1, eType::UInt8, nInvalidArgError},
        {"start bit at the size in bits", true, 2, 16, 1, eType::UInt8, nInvalidArgError},
        {"start bit far out", true, 2, nMax, 1, eType::UInt8, nInvalidArgError},
        {"width 0", true, 2, 0, 0, eType::UInt8, nInvalidArgError},
        {"width 0 at the last bit", true, 2, 15, 0, eType::Bool, nInvalidArgError},
        {"ends at the last bit", true, 2, 4, 12, eType::UInt16, nNoError},
        {"one bit past the end", true, 2, 4, 13, eType::UInt16, nInvalidArgError},
        {"last bit alone", true, 2, 15, 1, eType::Bool, nNoError},
        {"last two bits", true, 2, 15, 2, eType::UInt8, nInvalidArgError},
        {"width wraps the sum around", true, 2, 8, nMax - 3, eType::UInt64, nInvalidArgError},
        {"largest width", true, 2, 1, nMax, eType::UInt64, nInvalidArgError},
        {"9 bits as tUInt8", true, 4, 3, 9, eType::UInt8, nInvalidArgError},
        {"9 bits as tUInt16", true, 4, 3, 9, eType::UInt16, nNoError},
        {"9 bits as tBool", true, 4, 3, 9, eType::Bool, nInvalidArgError},
        {"17 bits as tInt16", true, 4, 0, 17, eType::Int16, nInvalidArgError},
        {"65 bits as tUInt64", true, 16, 0, 65, eType::UInt64, nInvalidArgError},
        {"64 bits from bit 3", true, 9, 3, 64, eType::UInt64, nNoError},
        {"64 bits from bit 3, one byte short", true, 8, 3, 64, eType::UInt64, nInvalidArgError},
        {"16-bit tFloat32", true, 8, 0, 16, eType::Float32, nInvalidArgError},
        {"33-bit tFloat32", true, 8, 0, 33, eType::Float32, nInvalidArgError},
        {"32-bit tFloat32 at an odd bit", true, 8, 7, 32, eType::Float32, nNoError},
        {"32-bit tFloat64", true, 8, 0, 32, eType::Float64, nInvalidArgError},
        {"64-bit tFloat64 at an odd bit", true, 9, 5, 64, eType::Float64, nNoError},
        {"64-bit tFloat64 that does not fit", true, 8, 5, 64, eType::Float64, nInvalidArgError},
    };
    for (const tRefusalCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        // A table row cannot hold a type, so its tag is turned into the template argument here. A
        // new eType value needs its own case, otherwise its rows would run no check.
        switch (oCase.eValueType)
        {
        case eType::Bool:
            ExpectOutcome<tBool>(oCase);
            break;
        case eType::UInt8:
            ExpectOutcome<tUInt8>(oCase);
            break;
        case eType::Int16:
            ExpectOutcome<tInt16>(oCase);
            break;
        case eType::UInt16:
            ExpectOutcome<tUInt16>(oCase);
            break;
        case eType::UInt64:
            ExpectOutcome<tUInt64>(oCase);
            break;
        case eType::Float32:
            ExpectOutcome<tFloat32>(oCase);
            break;
        case eType::Float64:
            ExpectOutcome<tFloat64>(oCase);
            break;
        }
    }
}

TEST(BitSerializer, CheckForInvalidArgumentsUsesTheGivenTypeSize)
{
    tUInt8 aBuffer[16] = {};
    cBitSerializer oSerializer(aBuffer, sizeof(aBuffer));
    EXPECT_EQ(nNoError, Code(oSerializer.CheckForInvalidArguments(0, 8, 1)));
    // The third argument is the value type's size in bytes, so 9 bits exceed a one-byte type
    // although the buffer has room for them.
    EXPECT_EQ(nInvalidArgError, Code(oSerializer.CheckForInvalidArguments(0, 9, 1)));
    // 64 + 64 is 128, exactly the 16 bytes; starting one bit later ends at 129 and is refused.
    EXPECT_EQ(nNoError, Code(oSerializer.CheckForInvalidArguments(64, 64, 8)));
    EXPECT_EQ(nInvalidArgError, Code(oSerializer.CheckForInvalidArguments(65, 64, 8)));
    EXPECT_EQ(nPointerError, Code(cBitSerializer().CheckForInvalidArguments(0, 8, 1)));
}

TEST(BitSerializer, ReadIntoNoVariableIsRefused)
{
    tUInt8 aBuffer[2] = {};
    cBitSerializer oSerializer(aBuffer, sizeof(aBuffer));
    // The cast supplies the value type, which a bare nullptr would not carry.
    EXPECT_EQ(nPointerError, Code(oSerializer.Read(0, 8, static_cast<tUInt8*>(nullptr), 1)));
    // The argument check still comes first.
    EXPECT_EQ(nInvalidArgError, Code(oSerializer.Read(0, 0, static_cast<tUInt8*>(nullptr), 1)));
}

// ---------------------------------------------------------------------------
// Golden layouts.

TEST(BitSerializer, ReadsTheDocumentedLayouts)
{
    struct tCase
    {
        tBytes vecBuffer;
        tSize nStartBit;
        tSize nBitCount;
        tInt nByteOrder;
        tUInt64 ui64Expected;
    };
    // In the first row the low eight value bits are 0xAB and the next four are the low half of
    // 0xCD, giving 0xDAB. From bit 4 of 12 34 56 the field's two bytes are 0x41 and 0x63, which
    // give 0x6341 or 0x4163 depending on the order.
    const tCase aCases[] = {
        {{0xAB, 0xCD}, 0, 12, nLittleEndian, 0xDAB},
        {{0xAB, 0xCD}, 0, 12, nBigEndian, 0xBDA},
        {{0x12, 0x34, 0x56}, 4, 16, nLittleEndian, 0x6341},
        {{0x12, 0x34, 0x56}, 4, 16, nBigEndian, 0x4163},
        {{0x12, 0x34}, 0, 16, nLittleEndian, 0x3412},
        {{0x12, 0x34}, 0, 16, nBigEndian, 0x1234},
        {{0x12, 0x34, 0x56, 0x78, 0x9A}, 0, 40, nBigEndian, 0x123456789AULL},
        {{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE}, 0, 56, nBigEndian, 0x123456789ABCDEULL},
        // 64 bits from bit 4 over nine bytes.
        {{0xF0, 0xDE, 0xBC, 0x9A, 0x78, 0x56, 0x34, 0x12, 0x0F}, 4, 64, nLittleEndian,
         0xF123456789ABCDEFULL},
        {{0x10, 0x3F, 0x52, 0x74, 0x96, 0xB8, 0xDA, 0xFC, 0x0E}, 4, 64, nBigEndian,
         0xF123456789ABCDEFULL},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(Describe(oCase.nByteOrder, oCase.nStartBit, oCase.nBitCount));
        tBytes vecBuffer = oCase.vecBuffer;
        cBitSerializer oSerializer(vecBuffer.data(), vecBuffer.size());
        tUInt64 ui64Value = 0;
        EXPECT_EQ(nNoError, Code(oSerializer.Read(oCase.nStartBit, oCase.nBitCount, &ui64Value,
                                                  oCase.nByteOrder)));
        EXPECT_EQ(oCase.ui64Expected, ui64Value);

        // Written into cleared bytes, the value gives the field's bits back.
        tBytes vecWritten(vecBuffer.size(), 0);
        cBitSerializer oWriter(vecWritten.data(), vecWritten.size());
        EXPECT_EQ(nNoError, Code(oWriter.Write(oCase.nStartBit, oCase.nBitCount, ui64Value,
                                               oCase.nByteOrder)));
        // Bits of the sample outside the field have to be cleared before comparing, since the
        // writer started from zeros. For 12 34 56 with 16 bits from bit 4, the expected bytes are
        // 10 34 06.
        tBytes vecFieldOnly(vecBuffer.size(), 0);
        ReferenceWrite(vecFieldOnly, oCase.nStartBit, oCase.nBitCount,
                       ReferenceRead(vecBuffer, oCase.nStartBit, oCase.nBitCount,
                                     oCase.nByteOrder == nBigEndian),
                       oCase.nByteOrder == nBigEndian);
        EXPECT_EQ(vecFieldOnly, vecWritten);
    }
}

TEST(BitSerializer, SignedAndUnsignedReadingsOfOneField)
{
    // Bits 1, 0, 1, most significant first.
    tUInt8 aBuffer[] = {0x05};
    cBitSerializer oSerializer(aBuffer, sizeof(aBuffer));
    tInt8 i8Value = 0;
    tUInt8 ui8Value = 0;
    EXPECT_EQ(nNoError, Code(oSerializer.Read(0, 3, &i8Value, nLittleEndian)));
    // Bit 2 is the sign of a 3-bit field, so 5 reads as 5 - 8 = -3.
    EXPECT_EQ(-3, i8Value);
    EXPECT_EQ(nNoError, Code(oSerializer.Read(0, 3, &ui8Value, nLittleEndian)));
    EXPECT_EQ(5, ui8Value);

    // -1 into 4 bits sets exactly those bits.
    aBuffer[0] = 0x00;
    EXPECT_EQ(nNoError, Code(oSerializer.Write(2, 4, tInt8(-1), nLittleEndian)));
    // Four ones moved up by two bits: 0x0F << 2 is 0x3C.
    EXPECT_EQ(0x3C, aBuffer[0]);
    EXPECT_EQ(nNoError, Code(oSerializer.Read(2, 4, &i8Value, nLittleEndian)));
    EXPECT_EQ(-1, i8Value);
    EXPECT_EQ(nNoError, Code(oSerializer.Read(2, 4, &ui8Value, nLittleEndian)));
    EXPECT_EQ(15, ui8Value);

    // Zero into the same bits of a full byte clears only them.
    aBuffer[0] = 0xFF;
    EXPECT_EQ(nNoError, Code(oSerializer.Write(2, 4, tInt8(0), nBigEndian)));
    // 0xFF without the field's mask 0x3C is 0xC3. The other byte order makes no difference for a
    // field this short.
    EXPECT_EQ(0xC3, aBuffer[0]);
}

TEST(BitSerializer, WriteDropsTheValuesHigherBits)
{
    tUInt8 aBuffer[] = {0x00, 0x00};
    cBitSerializer oSerializer(aBuffer, sizeof(aBuffer));
    EXPECT_EQ(nNoError, Code(oSerializer.Write(4, 8, tUInt16(0xF1A5), nLittleEndian)));
    // Of 0xF1A5 only the low eight bits, 0xA5, fit the field. The 5 goes into the upper half of
    // byte 0 and the A into the lower half of byte 1.
    EXPECT_EQ(0x50, aBuffer[0]);
    EXPECT_EQ(0x0A, aBuffer[1]);
}

TEST(BitSerializer, BoolFields)
{
    tUInt8 aBuffer[] = {0x00, 0x00};
    cBitSerializer oSerializer(aBuffer, sizeof(aBuffer));
    // A bool writes 1 zero-extended to the width.
    EXPECT_EQ(nNoError, Code(oSerializer.Write(3, 8, true, nBigEndian)));
    // The value's bit 0 lands on buffer bit 3, and the seven zero bits above it cover the rest of
    // the field up to bit 10.
    EXPECT_EQ(0x08, aBuffer[0]);
    EXPECT_EQ(0x00, aBuffer[1]);

    tBool bValue = false;
    aBuffer[0] = 0x00;
    // This sets buffer bit 10, which is bit 3 of the six-bit field starting at 7. The field holds
    // 8, so the read shows that any non-zero field gives true, not just one with its lowest bit
    // set.
    aBuffer[1] = 0x04;
    EXPECT_EQ(nNoError, Code(oSerializer.Read(7, 6, &bValue, nLittleEndian)));
    EXPECT_TRUE(bValue);
    EXPECT_EQ(nNoError, Code(oSerializer.Read(0, 8, &bValue, nLittleEndian)));
    // The set bit lies in byte 1, outside this field, and must not influence the result.
    EXPECT_FALSE(bValue);
}

TEST(BitSerializer, EveryOtherByteOrderNumberIsLittleEndian)
{
    std::mt19937_64 oRandom(7);
    // Twelve bytes hold the largest combination of the loops below: start bit 30 plus 64 bits ends
    // at bit 94 of 96.
    const tBytes vecBuffer = RandomBytes(oRandom, 12);
    for (const tInt nByteOrder : {0, 3, 7, -1, 1000})
    {
        for (tSize nStartBit = 0; nStartBit < 32; nStartBit += 3)
        {
            for (tSize nBitCount = 1; nBitCount <= 64; nBitCount += 7)
            {
                SCOPED_TRACE(Describe(nByteOrder, nStartBit, nBitCount));
                tBytes vecOther = vecBuffer;
                tBytes vecLittle = vecBuffer;
                cBitSerializer oOther(vecOther.data(), vecOther.size());
                cBitSerializer oLittle(vecLittle.data(), vecLittle.size());
                // The two targets start with different values, so a pair of reads that stored
                // nothing would fail the comparison.
                tUInt64 ui64Other = 0;
                tUInt64 ui64Little = 1;
                EXPECT_EQ(nNoError,
                          Code(oOther.Read(nStartBit, nBitCount, &ui64Other, nByteOrder)));
                EXPECT_EQ(nNoError,
                          Code(oLittle.Read(nStartBit, nBitCount, &ui64Little, nLittleEndian)));
                EXPECT_EQ(ui64Little, ui64Other);

                const tUInt64 ui64New = oRandom();
                // The returned codes are not looked at here; the test compares the resulting
                // buffers, including the bits around the field.
                oOther.Write(nStartBit, nBitCount, ui64New, nByteOrder);
                oLittle.Write(nStartBit, nBitCount, ui64New, nLittleEndian);
                EXPECT_EQ(vecLittle, vecOther);
            }
        }
    }
}

TEST(BitSerializer, FieldsOfAtMostEightBitsAreTheSameInBothOrders)
{
    std::mt19937_64 oRandom(8);
    for (tSize nStartBit = 0; nStartBit < 64; ++nStartBit)
    {
        for (tSize nBitCount = 1; nBitCount <= 8; ++nBitCount)
        {
            // The bit count is rounded up to whole bytes: start bit 3 with 8 bits ends at bit 11
            // and needs two bytes.
            const tBytes vecBuffer = RandomBytes(oRandom, (nStartBit + nBitCount + 7) / 8);
            tBytes vecBig = vecBuffer;
            tBytes vecLittle = vecBuffer;
            cBitSerializer oBig(vecBig.data(), vecBig.size());
            cBitSerializer oLittle(vecLittle.data(), vecLittle.size());
            // Different starting values again, so that two reads without effect cannot pass as
            // equal.
            tUInt8 ui8Big = 0;
            tUInt8 ui8Little = 1;
            oBig.Read(nStartBit, nBitCount, &ui8Big, nBigEndian);
            oLittle.Read(nStartBit, nBitCount, &ui8Little, nLittleEndian);
            EXPECT_EQ(ui8Little, ui8Big) << Describe(nBigEndian, nStartBit, nBitCount);

            const tUInt8 ui8New = static_cast<tUInt8>(oRandom());
            oBig.Write(nStartBit, nBitCount, ui8New, nBigEndian);
            oLittle.Write(nStartBit, nBitCount, ui8New, nLittleEndian);
            EXPECT_EQ(vecLittle, vecBig) << Describe(nBigEndian, nStartBit, nBitCount);
        }
    }
}

TEST(BitSerializer, NineByteFieldsKeepTheirNeighbours)
{
    struct tCase
    {
        tSize nStartBit;
        tSize nBitCount;
        tInt nByteOrder;
    };
    // Each field begins inside byte 0 and ends past bit 64 (at 67, 65 or 71), so it reaches a
    // ninth byte and cannot be handled within one 64-bit word. The masks below depend on this.
    const tCase aCases[] = {
        {3, 64, nLittleEndian},
        {3, 64, nBigEndian},
        {5, 60, nBigEndian},
        {5, 60, nLittleEndian},
        {7, 64, nBigEndian},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(Describe(oCase.nByteOrder, oCase.nStartBit, oCase.nBitCount));
        // Neighbours of 0 reveal bits that were wrongly set, neighbours of 1 those wrongly
        // cleared.
        for (const tUInt8 ui8Around : {tUInt8(0x00), tUInt8(0xFF)})
        {
            // Two guard bytes around the nine touched ones.
            tBytes vecBuffer(11, ui8Around);
            cBitSerializer oSerializer(vecBuffer.data() + 1, 9);
            // The constant is shifted down to the field's width, so nothing is cut off by the
            // write and the value read back can be compared directly. For 60 bits it loses its
            // lowest four bits.
            const tUInt64 ui64Value = ui8Around == 0 ? 0xFEDCBA9876543210ULL >> (64 - oCase.nBitCount)
                                                     : 0x0123456789ABCDEFULL >> (64 - oCase.nBitCount);
            EXPECT_EQ(nNoError, Code(oSerializer.Write(oCase.nStartBit, oCase.nBitCount, ui64Value,
                                                       oCase.nByteOrder)));
            EXPECT_EQ(ui8Around, vecBuffer[0]);
            EXPECT_EQ(ui8Around, vecBuffer[10]);
            // Covers the bits below the field in its first byte, for example 0x07 for start bit 3.
            // That byte is vecBuffer[1], because the serializer's buffer begins after the guard.
            const tUInt8 ui8FirstMask = static_cast<tUInt8>((1u << (oCase.nStartBit % 8)) - 1);
            EXPECT_EQ(ui8Around & ui8FirstMask, vecBuffer[1] & ui8FirstMask);
            const tSize nEnd = oCase.nStartBit + oCase.nBitCount;
            // Covers the bits above the field in the ninth byte. An end at bit 67 gives 0xFF << 3,
            // narrowed to 0xF8. The end must lie in 64..71 for this shift to be right.
            const tUInt8 ui8LastMask = static_cast<tUInt8>(0xFF << (nEnd - 64));
            EXPECT_EQ(ui8Around & ui8LastMask, vecBuffer[9] & ui8LastMask);

            tUInt64 ui64Read = 0;
            EXPECT_EQ(nNoError, Code(oSerializer.Read(oCase.nStartBit, oCase.nBitCount, &ui64Read,
                                                      oCase.nByteOrder)));
            EXPECT_EQ(ui64Value, ui64Read);
        }
    }
}

// ---------------------------------------------------------------------------
// Every start bit and width against the reference.

template <typename T>
class BitSerializerSweep : public testing::Test
{
};

typedef testing::Types<tInt8, tUInt8, tInt16, tUInt16, tInt32, tUInt32, tInt64, tUInt64>
    tIntegerTypes;
TYPED_TEST_SUITE(BitSerializerSweep, tIntegerTypes);

TYPED_TEST(BitSerializerSweep, EveryStartBitAndWidthInBothOrders)
{
    typedef TypeParam T;
    constexpr tSize nWidth = 8 * sizeof(T);
    // Width and signedness together give each of the eight types its own seed.
    std::mt19937_64 oRandom(nWidth * 2 + (std::is_signed<T>::value ? 1 : 0));

    for (const tInt nByteOrder : {nLittleEndian, nBigEndian})
    {
        const tBool bBigEndian = nByteOrder == nBigEndian;
        for (tSize nStartBit = 0; nStartBit < 64; ++nStartBit)
        {
            for (tSize nBitCount = 1; nBitCount <= nWidth; ++nBitCount)
            {
                const tSize nBytes = (nStartBit + nBitCount + 7) / 8;
                // Pattern 0: random bytes and value, with a guard byte the
                // serializer is not told about; 1: all bits set, value 0;
                // 2: all bits clear, value all ones.
                for (int nPattern = 0; nPattern < 3; ++nPattern)
                {
                    tBytes vecBuffer;
                    tUInt64 ui64New = 0;
                    if (nPattern == 0)
                    {
                        // With the guard byte inside the vector, the comparison of whole buffers
                        // after the write also detects a change just behind the field.
                        vecBuffer = RandomBytes(oRandom, nBytes + 1);
                        ui64New = oRandom();
                    }
                    else
                    {
                        // Here the allocation ends with the field's last byte, without a guard.
                        vecBuffer = tBytes(nBytes, nPattern == 1 ? 0xFF : 0x00);
                        ui64New = nPattern == 1 ? 0 : ~tUInt64(0);
                    }
                    cBitSerializer oSerializer(vecBuffer.data(), nBytes);

                    T value = static_cast<T>(0x5A);
                    // ASSERT leaves the test at once, as the comparisons after a refused call
                    // would say nothing useful.
                    ASSERT_EQ(nNoError,
                              Code(oSerializer.Read(nStartBit, nBitCount, &value, nByteOrder)))
                        << Describe(nByteOrder, nStartBit, nBitCount, nPattern);
                    EXPECT_EQ(TypedValue<T>(ReferenceRead(vecBuffer, nStartBit, nBitCount,
                                                          bBigEndian),
                                            nBitCount),
                              value)
                        << Describe(nByteOrder, nStartBit, nBitCount, nPattern);

                    tBytes vecExpected = vecBuffer;
                    ReferenceWrite(vecExpected, nStartBit, nBitCount, ui64New, bBigEndian);
                    // The cast may drop upper bits of ui64New that the reference was given in
                    // full. Both still agree, since nBitCount is at most the width of T.
                    ASSERT_EQ(nNoError, Code(oSerializer.Write(nStartBit, nBitCount,
                                                               static_cast<T>(ui64New), nByteOrder)))
                        << Describe(nByteOrder, nStartBit, nBitCount, nPattern);
                    EXPECT_EQ(vecExpected, vecBuffer)
                        << Describe(nByteOrder, nStartBit, nBitCount, nPattern);

                    T readBack = static_cast<T>(0x5A);
                    oSerializer.Read(nStartBit, nBitCount, &readBack, nByteOrder);
                    // The bits that the write drops are removed first, then the sign is extended.
                    // All ones in a 3-bit field become 7, which is -1 for signed types and 7 for
                    // unsigned ones.
                    EXPECT_EQ(TypedValue<T>(LowBits(ui64New, nBitCount), nBitCount), readBack)
                        << Describe(nByteOrder, nStartBit, nBitCount, nPattern);
                }
            }
            // EXPECT failures do not stop the loops, so the sweep ends after the first start bit
            // that had one, which limits the output. The fixture is a template base class here,
            // hence the this-> in front.
            if (this->HasFailure())
            {
                return;
            }
        }
    }
}

TEST(BitSerializerSweepBool, EveryStartBitAndWidthInBothOrders)
{
    std::mt19937_64 oRandom(1);
    for (const tInt nByteOrder : {nLittleEndian, nBigEndian})
    {
        for (tSize nStartBit = 0; nStartBit < 64; ++nStartBit)
        {
            for (tSize nBitCount = 1; nBitCount <= 8; ++nBitCount)
            {
                const tSize nBytes = (nStartBit + nBitCount + 7) / 8;
                for (const tBool bNew : {true, false})
                {
                    tBytes vecBuffer = RandomBytes(oRandom, nBytes);
                    // Every other round with an empty field, so that both
                    // readings come up.
                    if (oRandom() % 2 == 0)
                    {
                        ReferenceWrite(vecBuffer, nStartBit, nBitCount, 0, false);
                    }
                    cBitSerializer oSerializer(vecBuffer.data(), nBytes);
                    // Starts as the opposite of the value written later, so over the two rounds
                    // the target begins once as false and once as true.
                    tBool bValue = !bNew;
                    EXPECT_EQ(nNoError,
                              Code(oSerializer.Read(nStartBit, nBitCount, &bValue, nByteOrder)));
                    // The byte order only rearranges the bits, so whether the field is zero can be
                    // decided with either one.
                    EXPECT_EQ(ReferenceRead(vecBuffer, nStartBit, nBitCount, false) != 0, bValue)
                        << Describe(nByteOrder, nStartBit, nBitCount);

                    tBytes vecExpected = vecBuffer;
                    ReferenceWrite(vecExpected, nStartBit, nBitCount, bNew ? 1 : 0,
                                   nByteOrder == nBigEndian);
                    EXPECT_EQ(nNoError,
                              Code(oSerializer.Write(nStartBit, nBitCount, bNew, nByteOrder)));
                    EXPECT_EQ(vecExpected, vecBuffer) << Describe(nByteOrder, nStartBit, nBitCount);
                }
            }
        }
    }
}

// Floating-point fields exist only at the type's full width, so this sweep varies the start bit,
// the byte order and the bit pattern but not the width.
template <typename T>
class BitSerializerSweepFloat : public testing::Test
{
};

typedef testing::Types<tFloat32, tFloat64> tFloatTypes;
TYPED_TEST_SUITE(BitSerializerSweepFloat, tFloatTypes);

TYPED_TEST(BitSerializerSweepFloat, EveryStartBitInBothOrdersKeepsTheBitPattern)
{
    typedef TypeParam T;
    // An unsigned integer of the same size as T, used to hold and compare its raw bits.
    typedef typename std::conditional<sizeof(T) == 4, tUInt32, tUInt64>::type tPattern;
    constexpr tSize nWidth = 8 * sizeof(T);
    std::mt19937_64 oRandom(nWidth);

    // Random patterns, among them NaNs with payloads, and a few fixed ones.
    std::vector<tPattern> vecPatterns = {0, static_cast<tPattern>(~tPattern(0)),
                                         static_cast<tPattern>(tPattern(1) << (nWidth - 1))};
    for (int nIndex = 0; nIndex < 6; ++nIndex)
    {
        vecPatterns.push_back(static_cast<tPattern>(oRandom()));
    }

    for (const tInt nByteOrder : {nLittleEndian, nBigEndian})
    {
        const tBool bBigEndian = nByteOrder == nBigEndian;
        for (tSize nStartBit = 0; nStartBit < 64; ++nStartBit)
        {
            const tSize nBytes = (nStartBit + nWidth + 7) / 8;
            for (const tPattern nPattern : vecPatterns)
            {
                tBytes vecBuffer = RandomBytes(oRandom, nBytes);
                cBitSerializer oSerializer(vecBuffer.data(), nBytes);

                T value = 0;
                EXPECT_EQ(nNoError, Code(oSerializer.Read(nStartBit, nWidth, &value, nByteOrder)));
                tPattern nRead = 0;
                // Compared as floating-point numbers, a NaN would differ from itself and negative
                // zero would equal zero, so the raw bits are taken out first.
                std::memcpy(&nRead, &value, sizeof(T));
                EXPECT_EQ(ReferenceRead(vecBuffer, nStartBit, nWidth, bBigEndian), nRead)
                    << Describe(nByteOrder, nStartBit, nWidth);

                T newValue;
                // Copying the bytes puts the pattern into the variable unchanged, where a cast
                // would convert the number.
                std::memcpy(&newValue, &nPattern, sizeof(T));
                tBytes vecExpected = vecBuffer;
                ReferenceWrite(vecExpected, nStartBit, nWidth, nPattern, bBigEndian);
                EXPECT_EQ(nNoError,
                          Code(oSerializer.Write(nStartBit, nWidth, newValue, nByteOrder)));
                EXPECT_EQ(vecExpected, vecBuffer) << Describe(nByteOrder, nStartBit, nWidth);
            }
        }
    }
}

} // namespace
