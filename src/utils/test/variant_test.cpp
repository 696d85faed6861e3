// cVariant: storage, queries and the conversions between its types.
#include <vexo_util/core/variant.h>

#include "result_printer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <new>
#include <string>
#include <vector>

using namespace vexo_util;

namespace
{

const tFloat64 fNaN64 = std::numeric_limits<tFloat64>::quiet_NaN();
const tFloat32 fNaN32 = std::numeric_limits<tFloat32>::quiet_NaN();

std::string PrintfText(const char* strFormat, tFloat64 fValue)
{
    char aBuffer[512];
    std::snprintf(aBuffer, sizeof(aBuffer), strFormat, fValue);
    return aBuffer;
}

cVariant MakeInt16Array()
{
    const tInt16 aValues[] = {1, -2, 3};
    cVariant oVariant;
    oVariant.Set(aValues, 3);
    return oVariant;
}

cVariant MakeFloat32Array()
{
    const tFloat32 aValues[] = {1.5f, 2.5f};
    cVariant oVariant;
    oVariant.Set(aValues, 2);
    return oVariant;
}

template <typename T>
struct tConversionCase
{
    const char* strLabel;
    cVariant oVariant;
    T nExpected;
    tBool bSuccess;
};

template <typename T>
tVoid ExpectSame(const T& nExpected, const T& nActual)
{
    EXPECT_EQ(nExpected, nActual);
}

tVoid ExpectSame(const tFloat64& fExpected, const tFloat64& fActual)
{
    if (std::isnan(fExpected))
    {
        EXPECT_TRUE(std::isnan(fActual)) << fActual;
    }
    else
    {
        EXPECT_EQ(fExpected, fActual);
    }
}

// The flag starts at the opposite of what is expected, so a getter that
// forgets to write it fails.
template <typename T, typename Getter>
tVoid CheckConversions(const std::vector<tConversionCase<T>>& vecCases, Getter fnGet)
{
    for (const auto& oCase : vecCases)
    {
        SCOPED_TRACE(oCase.strLabel);
        tBool bSuccess = !oCase.bSuccess;
        const T nResult = fnGet(oCase.oVariant, &bSuccess);
        ExpectSame(oCase.nExpected, nResult);
        EXPECT_EQ(oCase.bSuccess, bSuccess);
        // Without a flag the value is the same.
        ExpectSame(oCase.nExpected, fnGet(oCase.oVariant, nullptr));
    }
}

} // namespace

// Construction, storage and queries

TEST(VariantStorage, DefaultIsEmpty)
{
    cVariant oVariant;
    EXPECT_TRUE(oVariant.IsEmpty());
    EXPECT_EQ(VT_Empty, oVariant.GetType());
    EXPECT_EQ(0u, oVariant.GetArraySize());
    EXPECT_EQ(nullptr, oVariant.GetArray());
    EXPECT_TRUE(cVariant::vEmpty.IsEmpty());
}

TEST(VariantStorage, ConstructorsAssignmentAndSetGiveTheValueType)
{
    struct tCase
    {
        const char* strLabel;
        cVariant oVariant;
        tVariantType eType;
    };
    const tCase aCases[] = {
        {"bool", cVariant(true), VT_Bool},
        {"int8", cVariant(tInt8(-1)), VT_Int8},
        {"uint8", cVariant(tUInt8(1)), VT_UInt8},
        {"int16", cVariant(tInt16(-1)), VT_Int16},
        {"uint16", cVariant(tUInt16(1)), VT_UInt16},
        {"int32", cVariant(tInt32(-1)), VT_Int32},
        {"uint32", cVariant(tUInt32(1)), VT_UInt32},
        {"int64", cVariant(tInt64(-1)), VT_Int64},
        {"uint64", cVariant(tUInt64(1)), VT_UInt64},
        {"float32", cVariant(1.0f), VT_Float32},
        {"float64", cVariant(1.0), VT_Float64},
        {"cString", cVariant(cString("a")), VT_String},
        {"C text", cVariant("a"), VT_String},
        {"null C text", cVariant(static_cast<const tChar*>(nullptr)), VT_String},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strLabel);
        EXPECT_EQ(oCase.eType, oCase.oVariant.GetType());
        EXPECT_FALSE(oCase.oVariant.IsArray());
        EXPECT_EQ(0u, oCase.oVariant.GetArraySize());

        cVariant oAssigned;
        oAssigned = oCase.oVariant;
        EXPECT_EQ(oCase.eType, oAssigned.GetType());
        EXPECT_TRUE(oAssigned == oCase.oVariant);
    }

    cVariant oVariant;
    oVariant = tInt16(5);
    EXPECT_EQ(VT_Int16, oVariant.GetType());
    oVariant = "text";
    EXPECT_EQ(VT_String, oVariant.GetType());
    EXPECT_STREQ("text", oVariant.GetStringPtr());
    oVariant.Set(tUInt64(7));
    EXPECT_EQ(VT_UInt64, oVariant.GetType());
    EXPECT_EQ(7u, oVariant.GetUInt64());
    oVariant = cString("other");
    EXPECT_STREQ("other", oVariant.GetStringPtr());
    EXPECT_STREQ("", cVariant(static_cast<const tChar*>(nullptr)).GetStringPtr());
}

TEST(VariantStorage, TypeQueries)
{
    enum : unsigned
    {
        Bool = 1,
        String = 2,
        Int = 4,
        Float = 8,
        Array = 16,
        IntArray = 32,
        FloatArray = 64
    };
    struct tCase
    {
        const char* strLabel;
        cVariant oVariant;
        unsigned nQueries;
    };
    const tCase aCases[] = {
        {"empty", cVariant(), 0},
        {"bool", cVariant(false), Bool},
        {"int8", cVariant(tInt8(0)), Int},
        {"uint8", cVariant(tUInt8(0)), Int},
        {"int16", cVariant(tInt16(0)), Int},
        {"uint16", cVariant(tUInt16(0)), Int},
        {"int32", cVariant(tInt32(0)), Int},
        {"uint32", cVariant(tUInt32(0)), Int},
        {"int64", cVariant(tInt64(0)), Int},
        {"uint64", cVariant(tUInt64(0)), Int},
        {"float32", cVariant(0.0f), Float},
        {"float64", cVariant(0.0), Float},
        {"string", cVariant("1"), String},
        {"int16 array", MakeInt16Array(), Array | IntArray},
        {"float32 array", MakeFloat32Array(), Array | FloatArray},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strLabel);
        const cVariant& oVariant = oCase.oVariant;
        EXPECT_EQ((oCase.nQueries & Bool) != 0, oVariant.IsBool());
        EXPECT_EQ((oCase.nQueries & String) != 0, oVariant.IsString());
        EXPECT_EQ((oCase.nQueries & Int) != 0, oVariant.IsInt());
        EXPECT_EQ((oCase.nQueries & Float) != 0, oVariant.IsFloat());
        EXPECT_EQ((oCase.nQueries & Array) != 0, oVariant.IsArray());
        EXPECT_EQ((oCase.nQueries & IntArray) != 0, oVariant.IsIntArray());
        EXPECT_EQ((oCase.nQueries & FloatArray) != 0, oVariant.IsFloatArray());
        EXPECT_FALSE(oVariant.IsStringArray());
        EXPECT_EQ(oCase.nQueries == 0, oVariant.IsEmpty());
    }
}

template <typename T>
class VariantArray : public ::testing::Test
{
};

template <typename T, tVariantType E>
struct tArrayElement
{
    typedef T value_type;
    static constexpr tVariantType element_type = E;
};

typedef ::testing::Types<tArrayElement<tInt8, VT_Int8>, tArrayElement<tUInt8, VT_UInt8>,
                         tArrayElement<tInt16, VT_Int16>, tArrayElement<tUInt16, VT_UInt16>,
                         tArrayElement<tInt32, VT_Int32>, tArrayElement<tUInt32, VT_UInt32>,
                         tArrayElement<tInt64, VT_Int64>, tArrayElement<tUInt64, VT_UInt64>,
                         tArrayElement<tFloat32, VT_Float32>, tArrayElement<tFloat64, VT_Float64>>
    tArrayElements;
TYPED_TEST_SUITE(VariantArray, tArrayElements);

template <typename T>
T* TypedElements(cVariant& oVariant);
template <>
tInt8* TypedElements<tInt8>(cVariant& oVariant)
{
    return oVariant.GetInt8Array();
}
template <>
tUInt8* TypedElements<tUInt8>(cVariant& oVariant)
{
    return oVariant.GetUInt8Array();
}
template <>
tInt16* TypedElements<tInt16>(cVariant& oVariant)
{
    return oVariant.GetInt16Array();
}
template <>
tUInt16* TypedElements<tUInt16>(cVariant& oVariant)
{
    return oVariant.GetUInt16Array();
}
template <>
tInt32* TypedElements<tInt32>(cVariant& oVariant)
{
    return oVariant.GetInt32Array();
}
template <>
tUInt32* TypedElements<tUInt32>(cVariant& oVariant)
{
    return oVariant.GetUInt32Array();
}
template <>
tInt64* TypedElements<tInt64>(cVariant& oVariant)
{
    return oVariant.GetInt64Array();
}
template <>
tUInt64* TypedElements<tUInt64>(cVariant& oVariant)
{
    return oVariant.GetUInt64Array();
}
template <>
tFloat32* TypedElements<tFloat32>(cVariant& oVariant)
{
    return oVariant.GetFloat32Array();
}
template <>
tFloat64* TypedElements<tFloat64>(cVariant& oVariant)
{
    return oVariant.GetFloat64Array();
}

TYPED_TEST(VariantArray, StoresACopyOfTheElements)
{
    typedef typename TypeParam::value_type T;
    const tVariantType eArrayType = static_cast<tVariantType>(TypeParam::element_type | VT_Array);
    T aValues[] = {T(1), T(2), T(3)};
    cVariant oVariant;
    oVariant.Set(aValues, 3);
    aValues[0] = T(9);

    EXPECT_EQ(eArrayType, oVariant.GetType());
    EXPECT_TRUE(oVariant.IsArray());
    EXPECT_EQ(3u, oVariant.GetArraySize());
    T* pElements = TypedElements<T>(oVariant);
    ASSERT_NE(nullptr, pElements);
    EXPECT_EQ(static_cast<tVoid*>(pElements), oVariant.GetArray());
    EXPECT_EQ(T(1), pElements[0]);
    EXPECT_EQ(T(2), pElements[1]);
    EXPECT_EQ(T(3), pElements[2]);
    EXPECT_EQ(nullptr, oVariant.GetBoolArray());

    // An array is not a number, and has no text form.
    tBool bSuccess = true;
    EXPECT_EQ(0, oVariant.AsInt(&bSuccess));
    EXPECT_FALSE(bSuccess);
    bSuccess = true;
    EXPECT_EQ(0.0, oVariant.AsFloat(&bSuccess));
    EXPECT_FALSE(bSuccess);
    bSuccess = true;
    EXPECT_STREQ("", oVariant.AsString(&bSuccess).GetPtr());
    EXPECT_FALSE(bSuccess);
    bSuccess = true;
    EXPECT_FALSE(oVariant.GetBool(&bSuccess));
    EXPECT_FALSE(bSuccess);
}

TYPED_TEST(VariantArray, CopiesAreIndependent)
{
    typedef typename TypeParam::value_type T;
    const T aValues[] = {T(4), T(5)};
    cVariant oSource;
    oSource.Set(aValues, 2);

    cVariant oCopy(oSource);
    cVariant oAssigned;
    oAssigned = oSource;
    for (cVariant* pVariant : {&oCopy, &oAssigned})
    {
        ASSERT_EQ(2u, pVariant->GetArraySize());
        T* pElements = TypedElements<T>(*pVariant);
        ASSERT_NE(nullptr, pElements);
        EXPECT_NE(TypedElements<T>(oSource), pElements);
        EXPECT_TRUE(*pVariant == oSource);
        pElements[0] = T(7);
    }
    EXPECT_EQ(T(4), TypedElements<T>(oSource)[0]);
}

TYPED_TEST(VariantArray, CountZeroAndNullPointerStoreNoElements)
{
    typedef typename TypeParam::value_type T;
    const tVariantType eArrayType = static_cast<tVariantType>(TypeParam::element_type | VT_Array);
    const T aValues[] = {T(1)};

    cVariant oZero;
    oZero.Set(aValues, 0);
    EXPECT_EQ(eArrayType, oZero.GetType());
    EXPECT_TRUE(oZero.IsArray());
    EXPECT_EQ(0u, oZero.GetArraySize());
    EXPECT_EQ(nullptr, oZero.GetArray());

    // A count without elements reads as an empty array, so nothing can be
    // read through the null pointer.
    cVariant oNull;
    oNull.Set(static_cast<const T*>(nullptr), 5);
    EXPECT_EQ(eArrayType, oNull.GetType());
    EXPECT_EQ(0u, oNull.GetArraySize());
    EXPECT_EQ(nullptr, oNull.GetArray());
    cVariant oCopy(oNull);
    EXPECT_EQ(eArrayType, oCopy.GetType());
    EXPECT_EQ(nullptr, oCopy.GetArray());
}

TEST(VariantStorage, ElementGettersOfOtherTypesGiveNull)
{
    cVariant oInt16 = MakeInt16Array();
    EXPECT_NE(nullptr, oInt16.GetInt16Array());
    EXPECT_EQ(nullptr, oInt16.GetUInt16Array());
    EXPECT_EQ(nullptr, oInt16.GetInt32Array());
    EXPECT_EQ(nullptr, oInt16.GetInt64Array());
    EXPECT_EQ(nullptr, oInt16.GetFloat64Array());

    const tInt32 aInts[] = {1, 2};
    cVariant oInt32;
    oInt32.Set(aInts, 2);
    EXPECT_EQ(oInt32.GetInt32Array(), oInt32.GetIntArray());
    const tUInt32 aUInts[] = {1, 2};
    cVariant oUInt32;
    oUInt32.Set(aUInts, 2);
    EXPECT_EQ(oUInt32.GetUInt32Array(), oUInt32.GetUIntArray());

    const cVariant oScalar(tInt32(5));
    EXPECT_EQ(nullptr, oScalar.GetArray());
    EXPECT_EQ(nullptr, oScalar.GetInt32Array());
}

TEST(VariantStorage, SetReplacesAnArrayAndAcceptsItsOwnElements)
{
    cVariant oVariant = MakeInt16Array();
    // The source is the variant's own array, which Set replaces.
    oVariant.Set(oVariant.GetInt16Array() + 1, 2);
    ASSERT_EQ(2u, oVariant.GetArraySize());
    EXPECT_EQ(-2, oVariant.GetInt16Array()[0]);
    EXPECT_EQ(3, oVariant.GetInt16Array()[1]);

    oVariant = tInt32(4);
    EXPECT_EQ(VT_Int32, oVariant.GetType());
    EXPECT_FALSE(oVariant.IsArray());
    EXPECT_EQ(0u, oVariant.GetArraySize());
    EXPECT_EQ(nullptr, oVariant.GetArray());
    EXPECT_EQ(4, oVariant.GetInt32());
}

TEST(VariantStorage, SelfAssignmentKeepsTheValue)
{
    cVariant oArray = MakeInt16Array();
    const tInt16* pElements = oArray.GetInt16Array();
    cVariant& oSame = oArray;
    oArray = oSame;
    oArray.Set(oSame);
    EXPECT_EQ(pElements, oArray.GetInt16Array());
    EXPECT_EQ(3u, oArray.GetArraySize());
    EXPECT_EQ(-2, oArray.GetInt16Array()[1]);

    cVariant oText("abc");
    cVariant& oSameText = oText;
    oText = oSameText;
    EXPECT_STREQ("abc", oText.GetStringPtr());
}

TEST(VariantStorage, ClearReleasesEverything)
{
    cVariant oVariant = MakeInt16Array();
    oVariant.Clear();
    EXPECT_TRUE(oVariant.IsEmpty());
    EXPECT_EQ(0u, oVariant.GetArraySize());
    EXPECT_EQ(nullptr, oVariant.GetArray());

    oVariant = "text";
    oVariant.Clear();
    EXPECT_TRUE(oVariant.IsEmpty());
    EXPECT_STREQ("", oVariant.GetStringPtr());
}

TEST(VariantStorage, ArrayAllocationFailureLeavesTheVariantAlone)
{
    const tInt32 nValue = 1;
    cVariant oVariant("keep");
    // The element count times the size overflows: array new throws before
    // it reads anything.
    EXPECT_THROW(oVariant.Set(&nValue, std::numeric_limits<tSize>::max() / 2), std::bad_alloc);
    EXPECT_EQ(VT_String, oVariant.GetType());
    EXPECT_STREQ("keep", oVariant.GetStringPtr());

    cVariant oArray = MakeInt16Array();
    EXPECT_THROW(oArray.Set(&nValue, std::numeric_limits<tSize>::max() / 2), std::bad_alloc);
    EXPECT_EQ(3u, oArray.GetArraySize());
    EXPECT_EQ(3, oArray.GetInt16Array()[2]);
}

// Conversions

TEST(VariantConversion, AsInt)
{
    CheckConversions<tInt32>(
        {
            {"empty", cVariant(), 0, false},
            {"true", cVariant(true), 1, true},
            {"false", cVariant(false), 0, true},
            {"int8", cVariant(tInt8(-5)), -5, true},
            {"uint8", cVariant(tUInt8(200)), 200, true},
            {"int16", cVariant(tInt16(-30000)), -30000, true},
            {"uint16", cVariant(tUInt16(60000)), 60000, true},
            {"int32", cVariant(tInt32(-7)), -7, true},
            {"uint32 above 2^31", cVariant(tUInt32(4000000000u)), -294967296, true},
            {"int64 2^32", cVariant(tInt64(4294967296LL)), 0, false},
            {"int64 minimum of 32 bits", cVariant(tInt64(-2147483648LL)), -2147483647 - 1, true},
            {"int64 2^31", cVariant(tInt64(2147483648LL)), -2147483647 - 1, false},
            {"uint64 0xFFFFFFFF", cVariant(tUInt64(0xFFFFFFFFull)), -1, true},
            {"uint64 2^32", cVariant(tUInt64(0x100000000ull)), 0, false},
            {"float32 3e9", cVariant(3e9f), 2147483647, true},
            {"float32 -3e9", cVariant(-3e9f), -2147483647 - 1, true},
            {"float32 -3.9", cVariant(-3.9f), -3, true},
            {"float32 NaN", cVariant(fNaN32), 0, true},
            {"float64 3.9", cVariant(3.9), 3, true},
            {"float64 -3.9", cVariant(-3.9), -3, true},
            {"float64 3e9", cVariant(3e9), 2147483647, false},
            {"float64 -3e9", cVariant(-3e9), -2147483647 - 1, false},
            {"float64 lower bound", cVariant(-2147483648.0), -2147483647 - 1, true},
            {"float64 upper bound", cVariant(2147483647.0), 2147483647, true},
            {"float64 NaN", cVariant(fNaN64), 0, false},
            {"text 12", cVariant("12"), 12, true},
            {"text with white", cVariant(" 42 "), 42, true},
            {"text 1.9", cVariant("1.9"), 1, true},
            {"text 1e3", cVariant("1e3"), 1000, true},
            {"text hexadecimal", cVariant("0x1A"), 26, false},
            {"text abc", cVariant("abc"), 0, false},
            {"empty text", cVariant(""), 0, false},
            {"array", MakeInt16Array(), 0, false},
        },
        [](const cVariant& oVariant, tBool* pbSuccess) { return oVariant.AsInt(pbSuccess); });
}

TEST(VariantConversion, AsFloat)
{
    CheckConversions<tFloat64>(
        {
            {"empty", cVariant(), 0.0, false},
            {"true", cVariant(true), 1.0, true},
            {"false", cVariant(false), 0.0, true},
            {"int8", cVariant(tInt8(-5)), -5.0, true},
            {"uint16", cVariant(tUInt16(60000)), 60000.0, true},
            {"int32", cVariant(tInt32(-7)), -7.0, true},
            {"uint32", cVariant(tUInt32(4000000000u)), 4000000000.0, true},
            {"int64", cVariant(tInt64(-5000000000LL)), -5000000000.0, true},
            {"uint64 maximum", cVariant(std::numeric_limits<tUInt64>::max()),
             18446744073709551616.0, true},
            {"float32", cVariant(0.1f), static_cast<tFloat64>(0.1f), true},
            {"float64", cVariant(-2.5), -2.5, true},
            {"float64 NaN", cVariant(fNaN64), fNaN64, true},
            {"text with comma", cVariant("1,5"), 1.5, true},
            {"text with exponent", cVariant("-2.5e2"), -250.0, true},
            {"text x", cVariant("x"), 0.0, false},
            {"array", MakeFloat32Array(), 0.0, false},
        },
        [](const cVariant& oVariant, tBool* pbSuccess) { return oVariant.AsFloat(pbSuccess); });
}

TEST(VariantConversion, AsString)
{
    struct tCase
    {
        const char* strLabel;
        cVariant oVariant;
        std::string strExpected;
        tBool bSuccess;
    };
    const tCase aCases[] = {
        {"empty", cVariant(), "", false},
        {"true", cVariant(true), "true", true},
        {"false", cVariant(false), "false", true},
        {"int8", cVariant(tInt8(-5)), "-5", true},
        {"uint8", cVariant(tUInt8(200)), "200", true},
        {"int16", cVariant(tInt16(-300)), "-300", true},
        {"uint16", cVariant(tUInt16(60000)), "60000", true},
        {"int32", cVariant(tInt32(-7)), "-7", true},
        {"uint32", cVariant(tUInt32(4000000000u)), "4000000000", true},
        {"int64", cVariant(tInt64(-5)), "-5", true},
        {"int64 minimum", cVariant(std::numeric_limits<tInt64>::min()), "-9223372036854775808",
         true},
        {"uint64 maximum", cVariant(std::numeric_limits<tUInt64>::max()), "18446744073709551615",
         true},
        {"float32", cVariant(1.5f), "1.500000", true},
        {"float64", cVariant(1.5), "1.500000", true},
        // The text of a value is cut to 63 characters.
        {"float64 1e70", cVariant(1e70), PrintfText("%lf", 1e70).substr(0, 63), true},
        {"text", cVariant("abc"), "abc", true},
        {"empty text", cVariant(""), "", true},
        {"array", MakeInt16Array(), "", false},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strLabel);
        tBool bSuccess = !oCase.bSuccess;
        EXPECT_EQ(oCase.strExpected, std::string(oCase.oVariant.AsString(&bSuccess).GetPtr()));
        EXPECT_EQ(oCase.bSuccess, bSuccess);
        bSuccess = !oCase.bSuccess;
        EXPECT_EQ(oCase.strExpected, std::string(oCase.oVariant.GetString(&bSuccess).GetPtr()));
        EXPECT_EQ(oCase.bSuccess, bSuccess);
        // The text pointer always reports success.
        bSuccess = false;
        EXPECT_EQ(oCase.strExpected, std::string(oCase.oVariant.GetStringPtr(&bSuccess)));
        EXPECT_TRUE(bSuccess);
    }
}

TEST(VariantConversion, GetBool)
{
    CheckConversions<tBool>(
        {
            {"empty", cVariant(), false, false},
            {"true", cVariant(true), true, true},
            {"false", cVariant(false), false, true},
            {"int32 5", cVariant(tInt32(5)), true, true},
            {"int32 0", cVariant(tInt32(0)), false, true},
            {"uint8 1", cVariant(tUInt8(1)), true, true},
            // Only the low 32 bits count.
            {"int64 2^32", cVariant(tInt64(4294967296LL)), false, true},
            {"uint64 2^32 + 1", cVariant(tUInt64(4294967297ull)), true, true},
            {"float64 0", cVariant(0.0), false, true},
            {"float64 -0", cVariant(-0.0), false, true},
            {"float32 0.5", cVariant(0.5f), true, true},
            {"float64 NaN", cVariant(fNaN64), true, true},
            {"text true", cVariant("true"), true, false},
            {"text yes", cVariant("yes"), true, false},
            {"text 1", cVariant("1"), true, true},
            {"text 2.5", cVariant("2.5"), true, true},
            {"text 0", cVariant("0"), false, true},
            {"text abc", cVariant("abc"), false, false},
            {"array", MakeInt16Array(), false, false},
        },
        [](const cVariant& oVariant, tBool* pbSuccess) { return oVariant.GetBool(pbSuccess); });
}

TEST(VariantConversion, GetInt8AndGetInt16)
{
    CheckConversions<tInt8>(
        {
            {"int8 minimum", cVariant(tInt8(-128)), -128, true},
            {"int32 0", cVariant(tInt32(0)), 0, true},
            {"int32 127", cVariant(tInt32(127)), 127, true},
            {"int32 -128", cVariant(tInt32(-128)), -128, true},
            {"int32 300", cVariant(tInt32(300)), 44, false},
            {"int32 -129", cVariant(tInt32(-129)), 127, false},
            {"text 12", cVariant("12"), 12, true},
            {"float64 3e9", cVariant(3e9), -1, false},
            {"empty", cVariant(), 0, false},
        },
        [](const cVariant& oVariant, tBool* pbSuccess) { return oVariant.GetInt8(pbSuccess); });
    CheckConversions<tInt16>(
        {
            {"int16 minimum", cVariant(tInt16(-32768)), -32768, true},
            {"int32 -32768", cVariant(tInt32(-32768)), -32768, true},
            {"int32 32767", cVariant(tInt32(32767)), 32767, true},
            {"int32 40000", cVariant(tInt32(40000)), -25536, false},
            {"uint16 65535", cVariant(tUInt16(65535)), -1, false},
            {"text abc", cVariant("abc"), 0, false},
        },
        [](const cVariant& oVariant, tBool* pbSuccess) { return oVariant.GetInt16(pbSuccess); });
}

TEST(VariantConversion, GetUInt8AndGetUInt16)
{
    CheckConversions<tUInt8>(
        {
            {"uint8 0", cVariant(tUInt8(0)), 0, true},
            // A converted 0 reports failure.
            {"int32 0", cVariant(tInt32(0)), 0, false},
            {"false", cVariant(false), 0, false},
            {"true", cVariant(true), 1, true},
            {"int32 255", cVariant(tInt32(255)), 255, true},
            {"int32 256", cVariant(tInt32(256)), 0, false},
            {"int32 -1", cVariant(tInt32(-1)), 255, false},
            {"int8 5", cVariant(tInt8(5)), 5, true},
        },
        [](const cVariant& oVariant, tBool* pbSuccess) { return oVariant.GetUInt8(pbSuccess); });
    CheckConversions<tUInt16>(
        {
            {"uint16 0", cVariant(tUInt16(0)), 0, true},
            {"int32 0", cVariant(tInt32(0)), 0, false},
            {"int32 300", cVariant(tInt32(300)), 300, true},
            {"int32 65535", cVariant(tInt32(65535)), 65535, true},
            {"int32 65536", cVariant(tInt32(65536)), 0, false},
            {"int16 -1", cVariant(tInt16(-1)), 65535, false},
        },
        [](const cVariant& oVariant, tBool* pbSuccess) { return oVariant.GetUInt16(pbSuccess); });
}

TEST(VariantConversion, GetInt32AndGetUInt32)
{
    CheckConversions<tInt32>(
        {
            {"int32", cVariant(tInt32(-9)), -9, true},
            {"uint32 above 2^31", cVariant(tUInt32(4000000000u)), -294967296, true},
            {"empty", cVariant(), 0, false},
            {"text 12", cVariant("12"), 12, true},
            {"text abc", cVariant("abc"), 0, false},
            {"float64 3e9", cVariant(3e9), 2147483647, false},
        },
        [](const cVariant& oVariant, tBool* pbSuccess) { return oVariant.GetInt32(pbSuccess); });
    CheckConversions<tUInt32>(
        {
            {"uint32 above 2^31", cVariant(tUInt32(4000000000u)), 4000000000u, true},
            {"uint32 0", cVariant(tUInt32(0)), 0u, true},
            {"int32 5", cVariant(tInt32(5)), 5u, true},
            {"int32 0", cVariant(tInt32(0)), 0u, false},
            {"int32 -1", cVariant(tInt32(-1)), 4294967295u, false},
            {"int64 0xFFFFFFFF", cVariant(tInt64(0xFFFFFFFFLL)), 4294967295u, false},
            {"uint64 0x80000000", cVariant(tUInt64(0x80000000ull)), 0x80000000u, false},
            {"text 7", cVariant("7"), 7u, true},
        },
        [](const cVariant& oVariant, tBool* pbSuccess) { return oVariant.GetUInt32(pbSuccess); });
}

TEST(VariantConversion, GetInt64AndGetUInt64)
{
    const tInt64 nInt64Max = std::numeric_limits<tInt64>::max();
    const tUInt64 nUInt64Max = std::numeric_limits<tUInt64>::max();
    CheckConversions<tInt64>(
        {
            {"int64", cVariant(tInt64(-5000000000LL)), -5000000000LL, true},
            {"uint64 2^63 - 1", cVariant(tUInt64(nInt64Max)), nInt64Max, true},
            {"uint64 2^63", cVariant(tUInt64(nInt64Max) + 1), std::numeric_limits<tInt64>::min(),
             false},
            {"uint32 above 2^31", cVariant(tUInt32(4000000000u)), 4000000000LL, true},
            {"int32 -5", cVariant(tInt32(-5)), -5, true},
            {"float64 1e12", cVariant(1e12), 2147483647, false},
            {"text -3", cVariant("-3"), -3, true},
            {"empty", cVariant(), 0, false},
        },
        [](const cVariant& oVariant, tBool* pbSuccess) { return oVariant.GetInt64(pbSuccess); });
    CheckConversions<tUInt64>(
        {
            {"uint64 maximum", cVariant(nUInt64Max), nUInt64Max, true},
            {"uint64 0", cVariant(tUInt64(0)), 0u, true},
            {"int64 5", cVariant(tInt64(5)), 5u, true},
            {"int64 0", cVariant(tInt64(0)), 0u, false},
            {"int64 -1", cVariant(tInt64(-1)), nUInt64Max, false},
            {"uint32 above 2^31", cVariant(tUInt32(4000000000u)), 4000000000u, true},
            {"int32 7", cVariant(tInt32(7)), 7u, true},
            {"int32 0", cVariant(tInt32(0)), 0u, false},
            {"int32 -1", cVariant(tInt32(-1)), nUInt64Max, false},
            {"empty", cVariant(), 0u, false},
        },
        [](const cVariant& oVariant, tBool* pbSuccess) { return oVariant.GetUInt64(pbSuccess); });
}

TEST(VariantConversion, GetFloat32AndGetFloat64)
{
    CheckConversions<tFloat64>(
        {
            {"float32", cVariant(0.1f), static_cast<tFloat64>(0.1f), true},
            {"float64 1.5", cVariant(1.5), 1.5, true},
            // Beyond the float range it rounds to infinity, without UB.
            {"float64 1e300", cVariant(1e300), std::numeric_limits<tFloat64>::infinity(), true},
            {"float64 -1e300", cVariant(-1e300), -std::numeric_limits<tFloat64>::infinity(), true},
            {"float64 NaN", cVariant(fNaN64), fNaN64, true},
            {"int32 3", cVariant(tInt32(3)), 3.0, true},
            {"text abc", cVariant("abc"), 0.0, false},
        },
        [](const cVariant& oVariant, tBool* pbSuccess)
        { return static_cast<tFloat64>(oVariant.GetFloat32(pbSuccess)); });
    CheckConversions<tFloat64>(
        {
            {"float64", cVariant(0.1), 0.1, true},
            {"float32", cVariant(0.1f), static_cast<tFloat64>(0.1f), true},
            {"int64", cVariant(tInt64(-3)), -3.0, true},
            {"text 2.5", cVariant("2.5"), 2.5, true},
            {"empty", cVariant(), 0.0, false},
        },
        [](const cVariant& oVariant, tBool* pbSuccess) { return oVariant.GetFloat64(pbSuccess); });
}

TEST(VariantConversion, AliasesMatchTheirGetters)
{
    const cVariant aVariants[] = {cVariant(tInt32(-3)), cVariant(tUInt32(4000000000u)),
                                  cVariant(2.5), cVariant("12"), cVariant()};
    for (const cVariant& oVariant : aVariants)
    {
        SCOPED_TRACE(oVariant.GetStringPtr());
        tBool bA = false;
        tBool bB = true;
        EXPECT_EQ(oVariant.GetInt32(&bA), oVariant.GetInt(&bB));
        EXPECT_EQ(bA, bB);
        EXPECT_EQ(oVariant.GetUInt32(&bA), oVariant.GetUInt(&bB));
        EXPECT_EQ(bA, bB);
        EXPECT_EQ(oVariant.GetFloat64(&bA), oVariant.GetFloat(&bB));
        EXPECT_EQ(bA, bB);
    }
}

TEST(VariantConversion, ConversionOperatorsUseTheGetters)
{
    const cVariant oInt(tInt32(300));
    EXPECT_EQ(true, static_cast<tBool>(oInt));
    EXPECT_EQ(44, static_cast<tInt8>(oInt));
    EXPECT_EQ(44u, static_cast<tUInt8>(oInt));
    EXPECT_EQ(300, static_cast<tInt16>(oInt));
    EXPECT_EQ(300u, static_cast<tUInt16>(oInt));
    EXPECT_EQ(300, static_cast<tInt32>(oInt));
    EXPECT_EQ(300u, static_cast<tUInt32>(oInt));
    EXPECT_EQ(300, static_cast<tInt64>(oInt));
    EXPECT_EQ(300u, static_cast<tUInt64>(oInt));
    EXPECT_EQ(300.0f, static_cast<tFloat32>(oInt));
    EXPECT_EQ(300.0, static_cast<tFloat64>(oInt));
    const cString strText = oInt;
    EXPECT_STREQ("300", strText.GetPtr());
    const tChar* pText = oInt;
    EXPECT_STREQ("300", pText);
    EXPECT_EQ(oInt.GetStringPtr(), pText);

    const cVariant oBig(tUInt32(4000000000u));
    EXPECT_EQ(4000000000LL, static_cast<tInt64>(oBig));
    EXPECT_EQ(4000000000u, static_cast<tUInt64>(oBig));
    EXPECT_EQ(1.5f, static_cast<tFloat32>(cVariant(1.5)));
}

TEST(VariantConversion, StringPointerFollowsTheValue)
{
    cVariant oVariant(tInt32(7));
    const tChar* pText = oVariant.GetStringPtr();
    EXPECT_STREQ("7", pText);
    oVariant = tInt32(8);
    EXPECT_STREQ("8", oVariant.GetStringPtr());

    // A text form longer than the in-object buffer.
    const std::string strLong(100, 'x');
    oVariant = strLong.c_str();
    EXPECT_EQ(strLong, oVariant.GetStringPtr());
    oVariant = tInt64(-1);
    EXPECT_STREQ("-1", oVariant.GetStringPtr());

    // An array clears the text form.
    oVariant = MakeInt16Array();
    EXPECT_STREQ("", oVariant.GetStringPtr());
}

TEST(VariantCompare, CompareNanSafeAndIsnanWrap)
{
    EXPECT_TRUE(compareNanSafe(fNaN64, fNaN64));
    EXPECT_TRUE(compareNanSafe(fNaN32, fNaN32));
    EXPECT_TRUE(compareNanSafe(0.0, -0.0));
    EXPECT_FALSE(compareNanSafe(fNaN64, 1.0));
    EXPECT_FALSE(compareNanSafe(1.0f, fNaN32));
    EXPECT_TRUE(compareNanSafe(tInt64(-1), tInt64(-1)));
    EXPECT_FALSE(compareNanSafe(true, false));
    EXPECT_TRUE(isnan_wrap(fNaN32));
    EXPECT_FALSE(isnan_wrap(1.0f));
    EXPECT_FALSE(isnan_wrap(std::numeric_limits<tFloat32>::infinity()));
}
