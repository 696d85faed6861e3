// The element accessors: bit fields of the serialized form in both byte
// orders, whole bytes of the deserialized form, and variants in and out.
#include "ddl_codec_test_support.h"

#include <gtest/gtest.h>

#include <vexo_util/core/byteorder.h>

#include <vector>

namespace vexo_ddl_test
{
namespace
{

tStructLayoutElement Field(tVariantType eType, tUInt64 nBitOffset, tUInt64 nBitCount, tInt nByteOrder = 1)
{
    tStructLayoutElement sElement;
    sElement.strName = "field";
    sElement.eType = eType;
    sElement.pEnum = nullptr;
    sElement.sSerialized = {nBitOffset, nBitCount};
    sElement.sDeserialized = {nBitOffset / 8 * 8, 0};
    tUInt64 nDeserializedBits = 0;
    tVariantType eIgnored;
    const char* astrNames[] = {"", "", "tBool", "tInt8", "tUInt8", "tInt16", "tUInt16", "tInt32",
                               "tUInt32", "tFloat32", "tFloat64", "", "tInt64", "tUInt64"};
    if (eType < sizeof(astrNames) / sizeof(astrNames[0]) && astrNames[eType][0] != '\0')
    {
        GetType(astrNames[eType], eIgnored, nDeserializedBits);
    }
    sElement.sDeserialized.nBitSize = nDeserializedBits;
    sElement.nByteOrder = nByteOrder;
    sElement.pConstant = nullptr;
    return sElement;
}

const cElementAccessor& Serialized()
{
    return *cSerializedAccessor::GetInstance();
}

const cElementAccessor& Deserialized()
{
    return *cDeserializedAccessor::GetInstance();
}

TEST(DdlElementAccessorTest, TwelveBitsAtBitFourInBothByteOrders)
{
    const std::vector<tUInt8> vecBytes = {0xAB, 0xCD};
    tUInt16 nLittle = 0;
    tUInt16 nBig = 0;
    tInt16 nSigned = 0;
    ASSERT_EQ(Code(Serialized().GetValue(Field(vexo_util::VT_UInt16, 4, 12, 1), vecBytes.data(), 2, &nLittle)), 0);
    ASSERT_EQ(Code(Serialized().GetValue(Field(vexo_util::VT_UInt16, 4, 12, 2), vecBytes.data(), 2, &nBig)), 0);
    ASSERT_EQ(Code(Serialized().GetValue(Field(vexo_util::VT_Int16, 4, 12, 1), vecBytes.data(), 2, &nSigned)), 0);
    EXPECT_EQ(nLittle, 0xCDA);
    EXPECT_EQ(nBig, 0xACD);
    EXPECT_EQ(nSigned, -0x326);

    // Written back, each reads the same and the four low bits stay.
    for (tInt nByteOrder : {1, 2})
    {
        SCOPED_TRACE(nByteOrder);
        std::vector<tUInt8> vecOut = {0x0B, 0x00};
        const tUInt16 nValue = nByteOrder == 1 ? nLittle : nBig;
        ASSERT_EQ(Code(Serialized().SetValue(Field(vexo_util::VT_UInt16, 4, 12, nByteOrder), vecOut.data(), 2,
                                             &nValue)),
                  0);
        EXPECT_EQ(vecOut, vecBytes);
    }
}

TEST(DdlElementAccessorTest, BitFieldEdgeCases)
{
    // A signed 3-bit field 101 and the same bits unsigned.
    const tUInt8 nBits = 0x05;
    tInt8 nSigned = 0;
    tUInt8 nUnsigned = 0;
    ASSERT_EQ(Code(Serialized().GetValue(Field(vexo_util::VT_Int8, 0, 3), &nBits, 1, &nSigned)), 0);
    ASSERT_EQ(Code(Serialized().GetValue(Field(vexo_util::VT_UInt8, 0, 3), &nBits, 1, &nUnsigned)), 0);
    EXPECT_EQ(nSigned, -3);
    EXPECT_EQ(nUnsigned, 5);

    // 16 bits at byte 2 of 00 00 12 34.
    const std::vector<tUInt8> vecWord = {0x00, 0x00, 0x12, 0x34};
    tUInt16 nBig = 0;
    tUInt16 nLittle = 0;
    ASSERT_EQ(Code(Serialized().GetValue(Field(vexo_util::VT_UInt16, 16, 16, 2), vecWord.data(), 4, &nBig)), 0);
    ASSERT_EQ(Code(Serialized().GetValue(Field(vexo_util::VT_UInt16, 16, 16, 1), vecWord.data(), 4, &nLittle)), 0);
    EXPECT_EQ(nBig, 0x1234);
    EXPECT_EQ(nLittle, 0x3412);

    // A 64-bit field from bit 3 touches nine bytes and only its own bits.
    std::vector<tUInt8> vecNine(9, 0xFF);
    const tUInt64 nZero = 0;
    ASSERT_EQ(Code(Serialized().SetValue(Field(vexo_util::VT_UInt64, 3, 64), vecNine.data(), 9, &nZero)), 0);
    EXPECT_EQ(vecNine, (std::vector<tUInt8>{0x07, 0, 0, 0, 0, 0, 0, 0, 0xF8}));

    // A 1-bit bool written from the integer 5 stores 1.
    tUInt8 nFlags = 0;
    ASSERT_EQ(Code(Serialized().SetValue(Field(vexo_util::VT_Bool, 2, 1), &nFlags, 1, cVariant(tInt32(5)))), 0);
    EXPECT_EQ(nFlags, 0x04);
}

TEST(DdlElementAccessorTest, SerializedFailuresLeaveValueAndBufferAlone)
{
    struct tCase
    {
        const char* strName;
        tStructLayoutElement sElement;
        bool bNullBuffer;
        int nResult;
    };
    const tCase aCases[] = {
        {"null buffer", Field(vexo_util::VT_UInt8, 0, 8), true, -4},
        {"offset at the end", Field(vexo_util::VT_UInt8, 32, 1), false, -5},
        {"width 0", Field(vexo_util::VT_UInt8, 0, 0), false, -5},
        {"past the end", Field(vexo_util::VT_UInt16, 24, 16), false, -5},
        {"wider than the type", Field(vexo_util::VT_UInt8, 0, 9), false, -5},
        {"float of 16 bits", Field(vexo_util::VT_Float32, 0, 16), false, -5},
        {"double of 32 bits", Field(vexo_util::VT_Float64, 0, 32), false, -5},
        {"string", Field(vexo_util::VT_String, 0, 8), false, -19},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        std::vector<tUInt8> vecBuffer = {1, 2, 3, 4};
        tUInt8* pBuffer = sCase.bNullBuffer ? nullptr : vecBuffer.data();
        cVariant oValue(tInt32(77));
        EXPECT_EQ(Code(Serialized().GetValue(sCase.sElement, pBuffer, 4, oValue)), sCase.nResult);
        EXPECT_EQ(oValue.GetType(), vexo_util::VT_Int32);
        EXPECT_EQ(oValue.GetInt32(), 77);
        EXPECT_EQ(Code(Serialized().SetValue(sCase.sElement, pBuffer, 4, cVariant(tInt32(-1)))), sCase.nResult);
        EXPECT_EQ(vecBuffer, (std::vector<tUInt8>{1, 2, 3, 4}));
    }
}

TEST(DdlElementAccessorTest, DeserializedElementsCopyWholeBytesWithinTheBuffer)
{
    std::vector<tUInt8> vecBuffer = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
    tStructLayoutElement sLast = Field(vexo_util::VT_UInt16, 32, 16);
    sLast.sDeserialized = {32, 16};
    tUInt16 nValue = 0;
    ASSERT_EQ(Code(Deserialized().GetValue(sLast, vecBuffer.data(), 6, &nValue)), 0);
    EXPECT_EQ(nValue, 0x6655);
    EXPECT_EQ(Code(Deserialized().GetValue(sLast, vecBuffer.data(), 5, &nValue)), -5);
    const tUInt16 nNew = 0xBEEF;
    EXPECT_EQ(Code(Deserialized().SetValue(sLast, vecBuffer.data(), 5, &nNew)), -5);
    EXPECT_EQ(vecBuffer[4], 0x55);
    ASSERT_EQ(Code(Deserialized().SetValue(sLast, vecBuffer.data(), 6, &nNew)), 0);
    EXPECT_EQ(vecBuffer[4], 0xEF);
    EXPECT_EQ(vecBuffer[5], 0xBE);

    // The text 12 into a signed 32-bit element is the number 12; read back
    // as a variant of that type. The byte order plays no part.
    tStructLayoutElement sInt = Field(vexo_util::VT_Int32, 0, 32, 2);
    sInt.sDeserialized = {0, 32};
    ASSERT_EQ(Code(Deserialized().SetValue(sInt, vecBuffer.data(), 6, cVariant(cString("12")))), 0);
    EXPECT_EQ(vecBuffer[0], 12);
    cVariant oRead;
    ASSERT_EQ(Code(Deserialized().GetValue(sInt, vecBuffer.data(), 6, oRead)), 0);
    EXPECT_EQ(oRead.GetType(), vexo_util::VT_Int32);
    EXPECT_EQ(oRead.GetInt32(), 12);

    // Any byte other than 0 reads as true.
    tStructLayoutElement sBool = Field(vexo_util::VT_Bool, 8, 1);
    sBool.sDeserialized = {8, 8};
    vecBuffer[1] = 2;
    tBool bValue = false;
    ASSERT_EQ(Code(Deserialized().GetValue(sBool, vecBuffer.data(), 6, &bValue)), 0);
    EXPECT_TRUE(bValue);

    // A variant needs the element to be as wide as its type.
    tStructLayoutElement sWide = Field(vexo_util::VT_UInt8, 0, 8);
    sWide.sDeserialized = {0, 32};
    EXPECT_EQ(Code(Deserialized().GetValue(sWide, vecBuffer.data(), 6, oRead)), -5);
    EXPECT_EQ(Code(Deserialized().GetValue(Field(vexo_util::VT_Empty, 0, 8), vecBuffer.data(), 6, oRead)), -19);
}

TEST(DdlElementAccessorTest, RepresentationsAndHostByteOrder)
{
    EXPECT_EQ(Serialized().GetRepresentation(), serialized);
    EXPECT_EQ(Deserialized().GetRepresentation(), deserialized);
    EXPECT_EQ(cSerializedAccessor::GetInstance(), cSerializedAccessor::GetInstance());
    // The bit placement above assumes a little-endian host.
    EXPECT_EQ(__get_platform_byteorder(), 1);
}

} // namespace
} // namespace vexo_ddl_test
