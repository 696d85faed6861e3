// The converters' building blocks: cutting, byte loading, big-endian
// reordering, sign extension, the floating-point width rule and the bit
// printout. The layout over every offset and width is checked through
// cBitSerializer in bit_serializer_test.cpp.
#include <vexo_util/core/bit_converter.h>

#include "result_printer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace vexo_util;
using namespace vexo_util::bitconverters;

namespace
{

tInt32 Code(const tResult& nResult)
{
    return nResult.GetErrorCode().value;
}

tBool HostIsLittleEndian()
{
    return __get_platform_byteorder() == 1;
}

TEST(BitConverterHelpers, CutLeadingBitsKeepsTheLowestBits)
{
    struct tCase
    {
        tSize nKeep;
        tUInt64 ui64Expected;
    };
    const tUInt64 ui64Word = 0xF0F0F0F0F0F0F0F1ULL;
    const tCase aCases[] = {
        {0, 0},
        {1, 0x1},
        {4, 0x1},
        {5, 0x11},
        {8, 0xF1},
        {12, 0x0F1},
        {63, 0x70F0F0F0F0F0F0F1ULL},
        {64, ui64Word},
        {65, ui64Word},
        {1000, ui64Word},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.nKeep);
        tUInt64 ui64Cut = ui64Word;
        EXPECT_EQ(ERR_NOERROR, ConverterBase<tUInt64>::CutLeadingBits(&ui64Cut, oCase.nKeep));
        EXPECT_EQ(oCase.ui64Expected, ui64Cut);
    }
}

TEST(BitConverterHelpers, ConvertSignalEndianessReordersBigEndianFields)
{
    if (!HostIsLittleEndian())
    {
        GTEST_SKIP() << "the expected words are those of a little-endian host";
    }
    struct tCase
    {
        tInt nByteOrder;
        tSize nBitCount;
        tUInt64 ui64Word;
        tUInt64 ui64Expected;
    };
    const tCase aCases[] = {
        // Bytes are given lowest first in the comments.
        {2, 24, 0x563412, 0x123456},                  // 12 34 56 -> 56 34 12
        {2, 40, 0x9A78563412ULL, 0x123456789AULL},    // 5 bytes
        {2, 48, 0xBC9A78563412ULL, 0x123456789ABCULL},
        {2, 56, 0xDEBC9A78563412ULL, 0x123456789ABCDEULL},
        {2, 64, 0xF0DEBC9A78563412ULL, 0x123456789ABCDEF0ULL},
        {2, 33, 0x9A78563412ULL, 0x123456789AULL},    // 33 bits span 5 bytes too
        {2, 32, 0x78563412, 0x12345678},
        {2, 17, 0x563412, 0x123456},
        {2, 16, 0x3412, 0x1234},
        {2, 9, 0x3412, 0x1234},
        // Up to 8 bits, or in the host's own order, nothing changes.
        {2, 8, 0x3412, 0x3412},
        {2, 1, 0x1, 0x1},
        {1, 24, 0x563412, 0x563412},
        {1, 64, 0xF0DEBC9A78563412ULL, 0xF0DEBC9A78563412ULL},
        // Only byte order 2 aligns; any other foreign number just reverses.
        {0, 24, 0x563412, 0x12345600},
        // Above the reversed unit the word is kept.
        {2, 16, 0xAAAA00003412ULL, 0xAAAA00001234ULL},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(testing::Message() << "order " << oCase.nByteOrder << ", " << oCase.nBitCount
                                        << " bits");
        tUInt64 ui64Word = oCase.ui64Word;
        EXPECT_EQ(ERR_NOERROR,
                  bithelpers::ConvertSignalEndianess(&ui64Word, oCase.nByteOrder, oCase.nBitCount));
        EXPECT_EQ(oCase.ui64Expected, ui64Word);
    }
}

TEST(BitConverterHelpers, CopyBytesFromBufferLoadsTheTouchedBytes)
{
    struct tCase
    {
        tSize nStartBit;
        tSize nBitCount;
        tSize nExpectedCount;
        tUInt64 ui64ExpectedWord;
        tUInt64 ui64ExpectedNinth;
    };
    // Bytes 01 02 03 ... 11.
    std::vector<tUInt8> vecBuffer(17);
    for (tSize nByte = 0; nByte < vecBuffer.size(); ++nByte)
    {
        vecBuffer[nByte] = static_cast<tUInt8>(nByte + 1);
    }
    const tCase aCases[] = {
        {0, 1, 1, 0x01, 0},
        {7, 1, 1, 0x01, 0},
        {7, 2, 2, 0x0201, 0},
        {4, 16, 3, 0x030201, 0},
        {8, 16, 2, 0x0302, 0},
        {0, 64, 8, 0x0807060504030201ULL, 0},
        {3, 61, 8, 0x0807060504030201ULL, 0},
        {3, 62, 9, 0x0807060504030201ULL, 0x09},
        {3, 64, 9, 0x0807060504030201ULL, 0x09},
        {71, 64, 9, 0x100F0E0D0C0B0A09ULL, 0x11},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(testing::Message() << "bit " << oCase.nStartBit << ", " << oCase.nBitCount
                                        << " bits");
        tUInt64 ui64Word = 0;
        tUInt64 ui64Ninth = 0;
        tSize nCount = 0;
        EXPECT_EQ(ERR_NOERROR,
                  ConverterBase<tUInt64>::CopyBytesFromBuffer(vecBuffer.data(), &ui64Word,
                                                              oCase.nStartBit, oCase.nBitCount,
                                                              &ui64Ninth, &nCount));
        EXPECT_EQ(oCase.nExpectedCount, nCount);
        EXPECT_EQ(oCase.ui64ExpectedWord, ui64Word);
        EXPECT_EQ(oCase.ui64ExpectedNinth, ui64Ninth);
    }
}

TEST(BitConverterHelpers, CopyBytesFromBufferKeepsTheWordsOtherBytes)
{
    tUInt8 aBuffer[] = {0x12, 0x34};
    tUInt64 ui64Word = 0xAAAAAAAAAAAAAAAAULL;
    tUInt64 ui64Ninth = 0x55;
    tSize nCount = 0;
    ConverterBase<tUInt16>::CopyBytesFromBuffer(aBuffer, &ui64Word, 0, 16,
                                                &ui64Ninth, &nCount);
    EXPECT_EQ(2u, nCount);
    EXPECT_EQ(0xAAAAAAAAAAAA3412ULL, ui64Word);
    EXPECT_EQ(0x55u, ui64Ninth);
}

TEST(BitConverterHelpers, ReadSignalIgnoresTheBitsAroundTheField)
{
    // 16 bits from bit 4 touch three bytes; the low nibble of the first and
    // the high nibble of the third are not part of the field.
    for (const tUInt8 ui8Around : {tUInt8(0x00), tUInt8(0xFF)})
    {
        SCOPED_TRACE(static_cast<int>(ui8Around));
        tUInt8 aBuffer[] = {static_cast<tUInt8>(0x40 | (ui8Around & 0x0F)), 0x63,
                            static_cast<tUInt8>(0x01 | (ui8Around & 0xF0))};
        tUInt16 ui16Value = 0;
        EXPECT_EQ(ERR_NOERROR, ConverterBase<tUInt16>::ReadSignal(aBuffer, 4, 16, &ui16Value, 1));
        EXPECT_EQ(0x1634, ui16Value);
        EXPECT_EQ(ERR_NOERROR, ConverterBase<tUInt16>::ReadSignal(aBuffer, 4, 16, &ui16Value, 2));
        EXPECT_EQ(0x3416, ui16Value);
    }
}

TEST(BitConverter, SignedTypesAreSignExtendedFromTheFieldsTopBit)
{
    {
        tUInt8 aBuffer[] = {0x01};
        tInt8 i8Value = 0;
        EXPECT_EQ(ERR_NOERROR, Converter<tInt8>::Read(aBuffer, 0, 1, &i8Value, 1));
        EXPECT_EQ(-1, i8Value);
        aBuffer[0] = 0x00;
        EXPECT_EQ(ERR_NOERROR, Converter<tInt8>::Read(aBuffer, 0, 1, &i8Value, 1));
        EXPECT_EQ(0, i8Value);
    }
    {
        // A full-width field is taken as it is.
        tUInt8 aBuffer[] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80};
        tInt64 i64Value = 0;
        EXPECT_EQ(ERR_NOERROR, Converter<tInt64>::Read(aBuffer, 0, 64, &i64Value, 1));
        EXPECT_EQ(static_cast<tInt64>(0x8000000000000001ULL), i64Value);
    }
    {
        // 12 bits 0x800 in a 16-bit type.
        tUInt8 aBuffer[] = {0x00, 0x08};
        tInt16 i16Value = 0;
        EXPECT_EQ(ERR_NOERROR, Converter<tInt16>::Read(aBuffer, 0, 12, &i16Value, 1));
        EXPECT_EQ(-2048, i16Value);
        tUInt16 ui16Value = 0;
        EXPECT_EQ(ERR_NOERROR, Converter<tUInt16>::Read(aBuffer, 0, 12, &ui16Value, 1));
        EXPECT_EQ(0x800, ui16Value);
    }
}

TEST(BitConverter, FloatingPointFieldsMustHaveTheTypesWidth)
{
    struct tCase
    {
        tSize nBitCount;
        tBool bFloat64;
        tBool bAccepted;
    };
    const tCase aCases[] = {
        {32, false, true}, {16, false, false}, {31, false, false}, {1, false, false},
        {64, true, true},  {32, true, false},  {63, true, false},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(testing::Message() << oCase.nBitCount << " bits, "
                                        << (oCase.bFloat64 ? "tFloat64" : "tFloat32"));
        std::vector<tUInt8> vecBuffer(9, 0x5A);
        const std::vector<tUInt8> vecBefore = vecBuffer;
        const tInt32 nExpected = oCase.bAccepted ? 0 : -5; // ERR_NOERROR, ERR_INVALID_ARG
        if (oCase.bFloat64)
        {
            tFloat64 f64Value = 1.5;
            EXPECT_EQ(nExpected, Code(Converter<tFloat64>::Read(vecBuffer.data(), 3,
                                                                oCase.nBitCount, &f64Value, 1)));
            if (!oCase.bAccepted)
            {
                EXPECT_EQ(1.5, f64Value);
            }
            EXPECT_EQ(nExpected, Code(Converter<tFloat64>::Write(vecBuffer.data(), 3,
                                                                 oCase.nBitCount, -2.25, 2)));
        }
        else
        {
            tFloat32 f32Value = 1.5f;
            EXPECT_EQ(nExpected, Code(Converter<tFloat32>::Read(vecBuffer.data(), 3,
                                                                oCase.nBitCount, &f32Value, 1)));
            if (!oCase.bAccepted)
            {
                EXPECT_EQ(1.5f, f32Value);
            }
            EXPECT_EQ(nExpected, Code(Converter<tFloat32>::Write(vecBuffer.data(), 3,
                                                                 oCase.nBitCount, -2.25f, 2)));
        }
        if (!oCase.bAccepted)
        {
            EXPECT_EQ(vecBefore, vecBuffer);
        }
    }
}

TEST(BitConverter, FloatingPointFieldsCarryTheExactBitPattern)
{
    // 1.0f is 3F800000, little endian at bit 0.
    tUInt8 aBuffer[8] = {0x00, 0x00, 0x80, 0x3F};
    tFloat32 f32Value = 0;
    EXPECT_EQ(ERR_NOERROR, Converter<tFloat32>::Read(aBuffer, 0, 32, &f32Value, 1));
    EXPECT_EQ(1.0f, f32Value);

    // -2.0 is C000000000000000, big endian at bit 0.
    EXPECT_EQ(ERR_NOERROR, Converter<tFloat64>::Write(aBuffer, 0, 64, -2.0, 2));
    const tUInt8 aExpected[8] = {0xC0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(aExpected, aBuffer, sizeof(aBuffer)));
}

TEST(BitConverterHelpers, PrintBitsShowsEightGroupsMostSignificantFirst)
{
    struct tCase
    {
        tUInt64 ui64Word;
        const tChar* strExpected;
    };
    const tCase aCases[] = {
        {1,
         " | 00000000 | 00000000 | 00000000 | 00000000 | 00000000 | 00000000 | 00000000 | 00000001"},
        {0x8000000000000000ULL,
         " | 10000000 | 00000000 | 00000000 | 00000000 | 00000000 | 00000000 | 00000000 | 00000000"},
        {0x0123456789ABCDEFULL,
         " | 00000001 | 00100011 | 01000101 | 01100111 | 10001001 | 10101011 | 11001101 | 11101111"},
    };
    for (const tCase& oCase : aCases)
    {
        testing::internal::CaptureStdout();
        bithelpers::PrintBits(oCase.ui64Word);
        const std::string strPrinted = testing::internal::GetCapturedStdout();
        EXPECT_EQ(88u, strPrinted.size());
        EXPECT_EQ(oCase.strExpected, strPrinted);
    }
}

} // namespace
