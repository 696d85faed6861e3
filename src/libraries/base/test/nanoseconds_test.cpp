// tNanoSeconds: construction, arithmetic with wrap-around, comparison, the
// standard duration and the duration_cast conversions.
#include <vexobase/nanoseconds.h>

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <ostream>
#include <type_traits>

namespace vexo
{
namespace base
{
namespace flash
{

// Failures print the count, not the bytes.
void PrintTo(const tNanoSeconds& i_tmValue, std::ostream* o_pStream)
{
    *o_pStream << i_tmValue.nCount << " ns";
}

} // namespace flash
} // namespace base
} // namespace vexo

using vexo::base::flash::duration_cast;
using vexo::base::flash::tNanoSeconds;

namespace
{

// The two ends of the count's range. Stepping past one is expected to land on the other, so s_nMax
// + 1 gives s_nMin.
constexpr tInt64 s_nMax = std::numeric_limits<tInt64>::max();
constexpr tInt64 s_nMin = std::numeric_limits<tInt64>::min();

static_assert(sizeof(tNanoSeconds) == 8, "one 64-bit count");
// A bare integer must not turn into nanoseconds silently, because duration_cast reads a plain
// integer as microseconds.
static_assert(!std::is_convertible<tInt64, tNanoSeconds>::value, "explicit from a count");
static_assert(std::is_convertible<tNanoSeconds, std::chrono::nanoseconds>::value,
              "to the standard duration");
// Needs a constexpr default constructor as well as the value 0.
static_assert(tNanoSeconds().nCount == 0, "default is 0");
// 1999 / 1000 drops the remaining 999 ns and gives 1.
static_assert(duration_cast<tInt64>(tNanoSeconds(1999)) == 1, "usable at compile time");
// The literal 5 is an int, not a tInt64, so this also fails to build if the overloads of
// duration_cast become ambiguous for int.
static_assert(duration_cast<tNanoSeconds>(5).nCount == 5000, "int literals are microseconds");

TEST(NanoSecondsTest, Construction)
{
    const tNanoSeconds tmDefault;
    EXPECT_EQ(0, tmDefault.nCount);
    const tNanoSeconds tmCount(-42);
    EXPECT_EQ(-42, tmCount.nCount);
    tNanoSeconds tmCopy(tmCount);
    EXPECT_EQ(-42, tmCopy.nCount);
    tNanoSeconds tmMoved(std::move(tmCopy));
    EXPECT_EQ(-42, tmMoved.nCount);
    tmMoved = tNanoSeconds(s_nMax);
    EXPECT_EQ(s_nMax, tmMoved.nCount);
}

enum class eOperation
{
    Add,
    Subtract,
    Multiply,
    Divide,
    Remainder,
    Difference
};

// Used for the trace text alone. The return after the switch is reached only by a value that is no
// enumerator.
const char* NameOf(eOperation eOp)
{
    switch (eOp)
    {
    case eOperation::Add:
        return "+=";
    case eOperation::Subtract:
        return "-=";
    case eOperation::Multiply:
        return "*=";
    case eOperation::Divide:
        return "/=";
    case eOperation::Remainder:
        return "%=";
    case eOperation::Difference:
        return "-";
    }
    return "?";
}

// Runs one table row. tmValue is a copy, so the compound operators change the local object and the
// caller's value stays as it was. Sums and differences take nOther as a duration, while multiply,
// divide and remainder take it as a plain factor.
tNanoSeconds Apply(eOperation eOp, tNanoSeconds tmValue, tInt64 nOther)
{
    switch (eOp)
    {
    case eOperation::Add:
        return tmValue += tNanoSeconds(nOther);
    case eOperation::Subtract:
        return tmValue -= tNanoSeconds(nOther);
    case eOperation::Multiply:
        return tmValue *= nOther;
    case eOperation::Divide:
        return tmValue /= nOther;
    case eOperation::Remainder:
        return tmValue %= nOther;
    // Covers the binary minus, which is a separate operator from -= and has to wrap in the same
    // way.
    case eOperation::Difference:
        return tmValue - tNanoSeconds(nOther);
    }
    return tmValue;
}

TEST(NanoSecondsTest, ArithmeticIsPlainIntegerArithmeticWithWrapAround)
{
    struct tCase
    {
        eOperation eOp;
        tInt64 nLHS;
        tInt64 nRHS;
        tInt64 nExpected;
    };
    // Expected results keep the low 64 bits: s_nMax * 2 is 2^64 - 2, which reads as -2, and 10^9 *
    // 10^10 is 10^19, above 2^63, so its bit pattern is written in hex. The rows for a zero
    // divisor fit together: quotient 0 and remainder 12345 still satisfy value = quotient *
    // divisor + remainder. The same holds for s_nMin and -1, where the product wraps back to
    // s_nMin and the remainder is 0.
    const tCase aCases[] = {
        {eOperation::Add, 1500, 500, 2000},
        {eOperation::Add, -1500, 500, -1000},
        {eOperation::Add, s_nMax, 1, s_nMin},
        {eOperation::Add, s_nMin, -1, s_nMax},
        {eOperation::Subtract, 1500, 2000, -500},
        {eOperation::Subtract, s_nMin, 1, s_nMax},
        {eOperation::Subtract, 0, s_nMin, s_nMin},
        {eOperation::Multiply, 7, -6, -42},
        {eOperation::Multiply, s_nMax, 2, -2},
        {eOperation::Multiply, s_nMin, -1, s_nMin},
        {eOperation::Multiply, 1000000000, 10000000000, static_cast<tInt64>(0x8AC7230489E80000ull)},
        {eOperation::Divide, 7, 2, 3},
        {eOperation::Divide, -7, 2, -3}, // toward zero
        {eOperation::Divide, 7, -2, -3},
        {eOperation::Divide, s_nMin, 1, s_nMin},
        {eOperation::Divide, s_nMin, -1, s_nMin}, // wraps
        {eOperation::Divide, 12345, 0, 0},        // no trap
        {eOperation::Divide, s_nMin, 0, 0},
        {eOperation::Remainder, 7, 3, 1},
        {eOperation::Remainder, -7, 3, -1}, // sign of the dividend
        {eOperation::Remainder, 7, -3, 1},
        {eOperation::Remainder, s_nMin, -1, 0},
        {eOperation::Remainder, 12345, 0, 12345}, // no trap
        {eOperation::Remainder, -5, 0, -5},
        {eOperation::Difference, 10, 25, -15},
        {eOperation::Difference, s_nMin, 1, s_nMax},
        {eOperation::Difference, s_nMax, -1, s_nMin},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(::testing::Message()
                     << oCase.nLHS << " " << NameOf(oCase.eOp) << " " << oCase.nRHS);
        // Compares the durations themselves, so a mismatch is printed through PrintTo, which is
        // found because it sits in the namespace of tNanoSeconds.
        EXPECT_EQ(tNanoSeconds(oCase.nExpected),
                  Apply(oCase.eOp, tNanoSeconds(oCase.nLHS), oCase.nRHS));
    }
}

TEST(NanoSecondsTest, CompoundOperatorsChangeAndReturnTheLeftSide)
{
    tNanoSeconds tmValue(10);
    // The inner parentheses matter: assignment operators group from right to left, so without them
    // the 4 would multiply the temporary 5. As written, (10 + 5) * 4 gives 60.
    tNanoSeconds& tmResult = ((tmValue += tNanoSeconds(5)) *= 4);
    // Equal counts would not prove that the operators return the left side itself, so the
    // addresses are compared.
    EXPECT_EQ(&tmValue, &tmResult);
    EXPECT_EQ(60, tmValue.nCount);
    (tmValue -= tNanoSeconds(4)) /= 8;
    // (60 - 4) / 8 is 7, and the remainder by 4 below leaves 3.
    EXPECT_EQ(7, tmValue.nCount);
    tmValue %= 4;
    EXPECT_EQ(3, tmValue.nCount);
}

TEST(NanoSecondsTest, ComparisonsOfTheCounts)
{
    struct tCase
    {
        tInt64 nLHS;
        tInt64 nRHS;
        tBool bEqual;
        tBool bLess;
        tBool bGreater;
    };
    // The row with s_nMin and s_nMax rules out a comparison by subtraction: s_nMin - s_nMax wraps
    // to 1 and would make the smaller count look greater.
    const tCase aCases[] = {
        {0, 0, true, false, false},           {-1, 1, false, true, false},
        {1, -1, false, false, true},          {s_nMin, s_nMax, false, true, false},
        {s_nMax, s_nMax, true, false, false},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(::testing::Message() << oCase.nLHS << " vs " << oCase.nRHS);
        const tNanoSeconds tmLHS(oCase.nLHS);
        const tNanoSeconds tmRHS(oCase.nRHS);
        EXPECT_EQ(oCase.bEqual, tmLHS == tmRHS);
        EXPECT_EQ(oCase.bLess, tmLHS < tmRHS);
        EXPECT_EQ(oCase.bGreater, tmLHS > tmRHS);
    }
}

TEST(NanoSecondsTest, StandardDurationKeepsTheCount)
{
    // The casts give the elements of the list one common type, which the braced list needs to be
    // deduced.
    for (tInt64 nCount : {tInt64(0), tInt64(-1500), tInt64(123456789), s_nMin, s_nMax})
    {
        SCOPED_TRACE(nCount);
        const std::chrono::nanoseconds oDuration = tNanoSeconds(nCount);
        EXPECT_EQ(nCount, oDuration.count());
        // A standard duration already counts nanoseconds, so this overload must not scale by 1000
        // as the one for tTimeStamp does.
        EXPECT_EQ(tNanoSeconds(nCount), duration_cast<tNanoSeconds>(oDuration));
    }
}

TEST(NanoSecondsTest, MicrosecondsToNanoseconds)
{
    struct tCase
    {
        tTimeStamp tmMicroseconds;
        tInt64 nExpected;
    };
    // 9223372036854775 is the largest microsecond count whose product still fits. The product for
    // s_nMax is formed in unsigned arithmetic because signed overflow is undefined; it comes to
    // 500 * 2^64 - 1000, which reads as -1000.
    const tCase aCases[] = {
        {0, 0},
        {5, 5000},
        {-5, -5000},
        {9223372036854775, 9223372036854775000},
        {s_nMax, static_cast<tInt64>(static_cast<tUInt64>(s_nMax) * 1000u)}, // wraps
        {s_nMin, 0}, // 2^63 * 1000 wraps to 0
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.tmMicroseconds);
        EXPECT_EQ(tNanoSeconds(oCase.nExpected), duration_cast<tNanoSeconds>(oCase.tmMicroseconds));
    }
}

TEST(NanoSecondsTest, NanosecondsToMicrosecondsTruncateTowardZero)
{
    struct tCase
    {
        tInt64 nNanoseconds;
        tTimeStamp tmExpected;
    };
    // Negative counts tell truncation from rounding down: -1999 gives -1, where rounding down
    // would give -2. Exact multiples such as -2000 are not affected.
    const tCase aCases[] = {
        {0, 0},
        {999, 0},
        {-999, 0},
        {1000, 1},
        {1999, 1},
        {-1999, -1},
        {-1500, -1},
        {-2000, -2},
        {s_nMax, 9223372036854775},
        {s_nMin, -9223372036854775},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.nNanoseconds);
        EXPECT_EQ(oCase.tmExpected, duration_cast<tTimeStamp>(tNanoSeconds(oCase.nNanoseconds)));
    }
}

} // namespace
