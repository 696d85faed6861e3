// Time in nanoseconds, the time of the newer interfaces (the older ones use
// tTimeStamp, microseconds), and the duration_cast conversions between the
// two and the standard nanosecond duration:
//
//     tNanoSeconds tmNow = duration_cast<tNanoSeconds>(tmMicroseconds);
//     tTimeStamp tmBack = duration_cast<tTimeStamp>(tmNow);
//
// All arithmetic is plain 64-bit integer arithmetic on the count with
// wrap-around, defined for every input.
#ifndef VEXOBASE_NANOSECONDS_H
#define VEXOBASE_NANOSECONDS_H

#include <vexo_util/core/types.h>

#include <chrono>
#include <type_traits>

namespace vexo
{
namespace base
{
namespace flash
{
namespace detail
{

// Signed overflow is undefined; the unsigned operations wrap and the
// conversion back keeps the bits.
constexpr tInt64 wrap_add(tInt64 i_nLHS, tInt64 i_nRHS) noexcept
{
    return static_cast<tInt64>(static_cast<tUInt64>(i_nLHS) + static_cast<tUInt64>(i_nRHS));
}

constexpr tInt64 wrap_subtract(tInt64 i_nLHS, tInt64 i_nRHS) noexcept
{
    return static_cast<tInt64>(static_cast<tUInt64>(i_nLHS) - static_cast<tUInt64>(i_nRHS));
}

constexpr tInt64 wrap_multiply(tInt64 i_nLHS, tInt64 i_nRHS) noexcept
{
    return static_cast<tInt64>(static_cast<tUInt64>(i_nLHS) * static_cast<tUInt64>(i_nRHS));
}

// The two divisions that are undefined in C++ give what the target's
// division instruction gives: x / 0 is 0 and x % 0 is x; the smallest
// value / -1 wraps to itself, with remainder 0.
constexpr tInt64 wrap_divide(tInt64 i_nLHS, tInt64 i_nRHS) noexcept
{
    return i_nRHS == 0 ? 0 : (i_nRHS == -1 ? wrap_subtract(0, i_nLHS) : i_nLHS / i_nRHS);
}

constexpr tInt64 wrap_remainder(tInt64 i_nLHS, tInt64 i_nRHS) noexcept
{
    return i_nRHS == 0 ? i_nLHS : (i_nRHS == -1 ? 0 : i_nLHS % i_nRHS);
}

} // namespace detail

/// A time or a duration in nanoseconds.
struct tNanoSeconds
{
    tInt64 nCount;

    constexpr tNanoSeconds() noexcept : nCount(0) {}

    constexpr explicit tNanoSeconds(tInt64 i_nCount) noexcept : nCount(i_nCount) {}

    constexpr tNanoSeconds(const tNanoSeconds&) noexcept = default;
    constexpr tNanoSeconds(tNanoSeconds&&) noexcept = default;
    tNanoSeconds& operator=(const tNanoSeconds&) noexcept = default;
    tNanoSeconds& operator=(tNanoSeconds&&) noexcept = default;

    constexpr tNanoSeconds& operator+=(const tNanoSeconds& i_tmOther) noexcept
    {
        nCount = detail::wrap_add(nCount, i_tmOther.nCount);
        return *this;
    }

    constexpr tNanoSeconds& operator-=(const tNanoSeconds& i_tmOther) noexcept
    {
        nCount = detail::wrap_subtract(nCount, i_tmOther.nCount);
        return *this;
    }

    constexpr tNanoSeconds& operator*=(tInt64 i_nFactor) noexcept
    {
        nCount = detail::wrap_multiply(nCount, i_nFactor);
        return *this;
    }

    constexpr tNanoSeconds& operator/=(tInt64 i_nDivisor) noexcept
    {
        nCount = detail::wrap_divide(nCount, i_nDivisor);
        return *this;
    }

    constexpr tNanoSeconds& operator%=(tInt64 i_nDivisor) noexcept
    {
        nCount = detail::wrap_remainder(nCount, i_nDivisor);
        return *this;
    }

    constexpr operator std::chrono::nanoseconds() const noexcept
    {
        return std::chrono::nanoseconds(nCount);
    }
};

static_assert(sizeof(tNanoSeconds) == sizeof(tInt64), "passed by value across plug-in borders");
static_assert(std::is_trivially_copyable<tNanoSeconds>::value,
              "passed by value across plug-in borders");

constexpr tNanoSeconds operator-(const tNanoSeconds& i_tmLHS, const tNanoSeconds& i_tmRHS) noexcept
{
    return tNanoSeconds(detail::wrap_subtract(i_tmLHS.nCount, i_tmRHS.nCount));
}

constexpr tBool operator==(const tNanoSeconds& i_tmLHS, const tNanoSeconds& i_tmRHS) noexcept
{
    return i_tmLHS.nCount == i_tmRHS.nCount;
}

constexpr tBool operator<(const tNanoSeconds& i_tmLHS, const tNanoSeconds& i_tmRHS) noexcept
{
    return i_tmLHS.nCount < i_tmRHS.nCount;
}

constexpr tBool operator>(const tNanoSeconds& i_tmLHS, const tNanoSeconds& i_tmRHS) noexcept
{
    return i_tmLHS.nCount > i_tmRHS.nCount;
}

namespace detail
{

/// The conversion from FROM to TO; only the specialisations exist.
template <typename TO, typename FROM>
struct duration_converter;

/// Microseconds to nanoseconds, wrapping on overflow.
template <>
struct duration_converter<tNanoSeconds, tInt64>
{
    static constexpr tNanoSeconds convert(tInt64 i_nMicroseconds) noexcept
    {
        return tNanoSeconds(wrap_multiply(i_nMicroseconds, 1000));
    }
};

template <>
struct duration_converter<tNanoSeconds, std::chrono::nanoseconds>
{
    static constexpr tNanoSeconds convert(const std::chrono::nanoseconds& i_oDuration) noexcept
    {
        return tNanoSeconds(i_oDuration.count());
    }
};

/// Nanoseconds to microseconds, truncated toward zero (-1500 ns is -1 us).
template <>
struct duration_converter<tInt64, tNanoSeconds>
{
    static constexpr tInt64 convert(const tNanoSeconds& i_tmTime) noexcept
    {
        return i_tmTime.nCount / 1000;
    }
};

// Any signed integer stands for a count of microseconds.
template <typename FROM>
using duration_source_t =
    std::conditional_t<std::is_integral<FROM>::value && std::is_signed<FROM>::value, tInt64, FROM>;

} // namespace detail

/// @p i_oFrom converted to @p TO; see the file comment for the pairs.
template <typename TO, typename FROM>
constexpr TO duration_cast(const FROM& i_oFrom) noexcept
{
    return detail::duration_converter<TO, detail::duration_source_t<FROM>>::convert(i_oFrom);
}

} // namespace flash
} // namespace base
} // namespace vexo

#endif // VEXOBASE_NANOSECONDS_H
