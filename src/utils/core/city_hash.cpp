// CityHash 1.1, written from the published description of the algorithm.
// Values must match other CityHash 1.1 implementations bit for bit, since
// hashes may be stored or compared across programs. Words are read in
// little-endian order, which is the host order on this platform.
#include "city_hash.h"

#include <cstring>
#include <utility>

namespace vexo_util
{
namespace detail
{
namespace
{

// These constants are part of the hash definition; changing one changes the results and breaks
// agreement with stored values.
constexpr tUInt64 k0 = 0xc3a5c85c97cb3127ULL;
constexpr tUInt64 k1 = 0xb492b66fbe98f273ULL;
constexpr tUInt64 k2 = 0x9ae16a3b2f90404fULL;
constexpr tUInt32 c1 = 0xcc9e2d51U;
constexpr tUInt32 c2 = 0x1b873593U;

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "little-endian loads assumed");

// Copying with memcpy allows a load from any address, aligned or not. The caller must guarantee 8
// readable bytes.
inline tUInt64 Fetch64(const tChar* p)
{
    tUInt64 nValue;
    std::memcpy(&nValue, p, sizeof(nValue));
    return nValue;
}

inline tUInt32 Fetch32(const tChar* p)
{
    tUInt32 nValue;
    std::memcpy(&nValue, p, sizeof(nValue));
    return nValue;
}

// Zero is handled apart because shifting a 64-bit value by 64 is undefined in C++. Shifts must lie
// between 0 and 63.
inline tUInt64 Rotate64(tUInt64 nValue, int nShift)
{
    return nShift == 0 ? nValue : ((nValue >> nShift) | (nValue << (64 - nShift)));
}

inline tUInt32 Rotate32(tUInt32 nValue, int nShift)
{
    return nShift == 0 ? nValue : ((nValue >> nShift) | (nValue << (32 - nShift)));
}

// Folds the high 17 bits into the low ones, since a multiplication carries differences only
// upwards.
inline tUInt64 ShiftMix(tUInt64 nValue)
{
    return nValue ^ (nValue >> 47);
}

// Condenses two words into one by alternating multiplication with a shift that brings high bits
// back down. The arguments are not interchangeable, because v enters a second time.
inline tUInt64 HashLen16(tUInt64 u, tUInt64 v, tUInt64 nMul)
{
    tUInt64 a = (u ^ v) * nMul;
    a ^= (a >> 47);
    tUInt64 b = (v ^ a) * nMul;
    b ^= (b >> 47);
    b *= nMul;
    return b;
}

inline tUInt64 HashLen16(tUInt64 u, tUInt64 v)
{
    return HashLen16(u, v, 0x9ddfea08eb382d69ULL);
}

tUInt64 HashLen0to16(const tChar* s, tSize nLen)
{
    if (nLen >= 8)
    {
        // k2 is odd and twice the length is even, so the multiplier stays odd and multiplying by
        // it loses no information modulo 2^64. The length thereby also influences the result.
        const tUInt64 nMul = k2 + nLen * 2;
        const tUInt64 a = Fetch64(s) + k2;
        // The second load ends at the last byte and overlaps the first for lengths below 16. At
        // length 10 the loads cover bytes 0 to 7 and 2 to 9.
        const tUInt64 b = Fetch64(s + nLen - 8);
        const tUInt64 c = Rotate64(b, 37) * nMul + a;
        const tUInt64 d = (Rotate64(a, 25) + b) * nMul;
        return HashLen16(c, d, nMul);
    }
    if (nLen >= 4)
    {
        const tUInt64 nMul = k2 + nLen * 2;
        const tUInt64 a = Fetch32(s);
        // The shift by 3 leaves room for the length, which is 4 to 7 here, so the sum keeps both
        // apart. The word is already 64 bits wide and loses nothing.
        return HashLen16(nLen + (a << 3), Fetch32(s + nLen - 4), nMul);
    }
    if (nLen > 0)
    {
        // First, middle and last byte cover lengths 1 to 3, with repeats for the shorter ones. For
        // "ab" they are 0x61, 0x62 and 0x62, giving y = 0x6261 and z = 2 + 0x188 = 0x18A. The
        // unsigned casts keep bytes from 0x80 up from being sign-extended.
        const tUInt8 a = static_cast<tUInt8>(s[0]);
        const tUInt8 b = static_cast<tUInt8>(s[nLen >> 1]);
        const tUInt8 c = static_cast<tUInt8>(s[nLen - 1]);
        const tUInt32 y = static_cast<tUInt32>(a) + (static_cast<tUInt32>(b) << 8);
        const tUInt32 z = static_cast<tUInt32>(nLen) + (static_cast<tUInt32>(c) << 2);
        return ShiftMix(y * k2 ^ z * k0) * k2;
    }
    // Empty input returns a constant without reading s.
    return k2;
}

// Reads the first and the last 16 bytes, which overlap below length 32. A length under 16 would
// make the last loads start before s.
tUInt64 HashLen17to32(const tChar* s, tSize nLen)
{
    const tUInt64 nMul = k2 + nLen * 2;
    const tUInt64 a = Fetch64(s) * k1;
    const tUInt64 b = Fetch64(s + 8);
    const tUInt64 c = Fetch64(s + nLen - 8) * nMul;
    const tUInt64 d = Fetch64(s + nLen - 16) * k2;
    return HashLen16(Rotate64(a + b, 43) + Rotate64(c, 30) + d, a + Rotate64(b + k2, 18) + c, nMul);
}

typedef std::pair<tUInt64, tUInt64> tPair64;

// Mixes four words into two running seeds. The first result is simply the sum of a and all four
// words; the second depends on their order through the rotations, with c keeping the value of a
// from before x and y are added.
inline tPair64 WeakHashLen32WithSeeds(
    tUInt64 w, tUInt64 x, tUInt64 y, tUInt64 z, tUInt64 a, tUInt64 b)
{
    a += w;
    b = Rotate64(b + a + z, 21);
    const tUInt64 c = a;
    a += x;
    a += y;
    b += Rotate64(a, 44);
    return tPair64(a + z, b + c);
}

inline tPair64 WeakHashLen32WithSeeds(const tChar* s, tUInt64 a, tUInt64 b)
{
    return WeakHashLen32WithSeeds(Fetch64(s), Fetch64(s + 8), Fetch64(s + 16), Fetch64(s + 24), a, b);
}

// Covers the input with its first and last 32 bytes, overlapping below length 64. The byte swaps
// move well-mixed high bits to the low end before the next multiplication.
tUInt64 HashLen33to64(const tChar* s, tSize nLen)
{
    const tUInt64 nMul = k2 + nLen * 2;
    tUInt64 a = Fetch64(s) * k2;
    tUInt64 b = Fetch64(s + 8);
    const tUInt64 c = Fetch64(s + nLen - 24);
    const tUInt64 d = Fetch64(s + nLen - 32);
    const tUInt64 e = Fetch64(s + 16) * k2;
    const tUInt64 f = Fetch64(s + 24) * 9;
    const tUInt64 g = Fetch64(s + nLen - 8);
    const tUInt64 h = Fetch64(s + nLen - 16) * nMul;
    const tUInt64 u = Rotate64(a + g, 43) + (Rotate64(b, 30) + c) * 9;
    const tUInt64 v = ((a + g) ^ d) + f + 1;
    const tUInt64 w = __builtin_bswap64((u + v) * nMul) + h;
    const tUInt64 x = Rotate64(e + f, 42) + c;
    const tUInt64 y = (__builtin_bswap64((v + w) * nMul) + g) * nMul;
    const tUInt64 z = e + f + c;
    a = __builtin_bswap64((x + z) * nMul + y) + b;
    b = ShiftMix((z + a) * nMul + d + h) * nMul;
    return b + x;
}

// Each step can be undone, as the multipliers are odd, so two different inputs never give the same
// output. This spreads the state without adding collisions.
inline tUInt32 FMix(tUInt32 h)
{
    h ^= h >> 16;
    h *= 0x85ebca6bU;
    h ^= h >> 13;
    h *= 0xc2b2ae35U;
    h ^= h >> 16;
    return h;
}

// Folds one word a into the state h. Since h is rotated and multiplied each time, the order in
// which words are fed in matters.
inline tUInt32 Mur(tUInt32 a, tUInt32 h)
{
    a *= c1;
    a = Rotate32(a, 17);
    a *= c2;
    h ^= a;
    h = Rotate32(h, 19);
    return h * 5 + 0xe6546b64U;
}

// Also accepts length 0, where b stays 0 and c stays 9.
tUInt32 Hash32Len0to4(const tChar* s, tSize nLen)
{
    tUInt32 b = 0;
    tUInt32 c = 9;
    for (tSize i = 0; i < nLen; ++i)
    {
        // The bytes count as signed here.
        const signed char v = static_cast<signed char>(s[i]);
        // A byte of 0xFF adds 0xFFFFFFFF, that is minus one, rather than 255. An unsigned
        // conversion would change the hash of non-ASCII input.
        b = b * c1 + static_cast<tUInt32>(v);
        c ^= b;
    }
    return FMix(Mur(b, Mur(static_cast<tUInt32>(nLen), c)));
}

tUInt32 Hash32Len5to12(const tChar* s, tSize nLen)
{
    tUInt32 a = static_cast<tUInt32>(nLen);
    tUInt32 b = a * 5;
    tUInt32 c = 9;
    const tUInt32 d = b;
    a += Fetch32(s);
    b += Fetch32(s + nLen - 4);
    // The offset is 0 for lengths 5 to 7 and 4 for 8 to 12. At length 12 the three loads thus
    // cover bytes 0 to 3, 8 to 11 and 4 to 7.
    c += Fetch32(s + ((nLen >> 1) & 4));
    return FMix(Mur(c, Mur(b, Mur(a, d))));
}

tUInt32 Hash32Len13to24(const tChar* s, tSize nLen)
{
    // Starts 4 bytes before the middle, which is inside the input because the length is at least
    // 13: there 6 - 4 = 2. At length 24 the six loads cover every byte exactly once.
    const tUInt32 a = Fetch32(s - 4 + (nLen >> 1));
    const tUInt32 b = Fetch32(s + 4);
    const tUInt32 c = Fetch32(s + nLen - 8);
    const tUInt32 d = Fetch32(s + (nLen >> 1));
    const tUInt32 e = Fetch32(s);
    const tUInt32 f = Fetch32(s + nLen - 4);
    const tUInt32 h = static_cast<tUInt32>(nLen);
    return FMix(Mur(f, Mur(e, Mur(d, Mur(c, Mur(b, Mur(a, h)))))));
}

} // namespace

// Picks a routine by length, as each one relies on a minimum length for its loads from the end.
// Above 64 bytes, 56 bytes of state (x, y, z and the pairs v and w) are carried from block to
// block.
tUInt64 CityHash64(const tChar* s, tSize nLen)
{
    if (nLen <= 32)
    {
        return nLen <= 16 ? HashLen0to16(s, nLen) : HashLen17to32(s, nLen);
    }
    if (nLen <= 64)
    {
        return HashLen33to64(s, nLen);
    }

    // The tail 64 bytes seed the state; the loop then runs over 64-byte blocks.
    tUInt64 x = Fetch64(s + nLen - 40);
    // Loads relative to the end must happen before the loop, because the loop advances s.
    tUInt64 y = Fetch64(s + nLen - 16) + Fetch64(s + nLen - 56);
    tUInt64 z = HashLen16(Fetch64(s + nLen - 48) + nLen, Fetch64(s + nLen - 24));
    tPair64 v = WeakHashLen32WithSeeds(s + nLen - 64, nLen, z);
    tPair64 w = WeakHashLen32WithSeeds(s + nLen - 32, y + k1, x);
    x = x * k1 + Fetch64(s);

    // Rounds down to whole blocks after subtracting 1, so an exact multiple leaves its last block
    // to the tail. Lengths 65 and 128 both give 64, one pass; 129 gives 128, two passes.
    tSize nBlocks = (nLen - 1) & ~static_cast<tSize>(63);
    do
    {
        x = Rotate64(x + y + v.first + Fetch64(s + 8), 37) * k1;
        y = Rotate64(y + v.second + Fetch64(s + 48), 42) * k1;
        x ^= w.second;
        y += v.first + Fetch64(s + 40);
        z = Rotate64(z + w.first, 33) * k1;
        // v has to be updated before w, because it uses the first half of w from the previous
        // block.
        v = WeakHashLen32WithSeeds(s, v.second * k1, x + w.first);
        w = WeakHashLen32WithSeeds(s + 32, z + w.second, y + Fetch64(s + 16));
        std::swap(z, x);
        s += 64;
        nBlocks -= 64;
    } while (nBlocks != 0);
    return HashLen16(HashLen16(v.first, w.first) + ShiftMix(y) * k1 + z,
                     HashLen16(v.second, w.second) + x);
}

// Works like the 64-bit variant but with 32-bit lanes. Inputs above 24 bytes go through three
// lanes h, g and f, in blocks of 20 bytes.
tUInt32 CityHash32(const tChar* s, tSize nLen)
{
    if (nLen <= 24)
    {
        if (nLen <= 12)
        {
            return nLen <= 4 ? Hash32Len0to4(s, nLen) : Hash32Len5to12(s, nLen);
        }
        return Hash32Len13to24(s, nLen);
    }

    tUInt32 h = static_cast<tUInt32>(nLen);
    tUInt32 g = c1 * h;
    tUInt32 f = g;
    {
        const tUInt32 a0 = Rotate32(Fetch32(s + nLen - 4) * c1, 17) * c2;
        const tUInt32 a1 = Rotate32(Fetch32(s + nLen - 8) * c1, 17) * c2;
        // The offsets 16 and 12 are out of sequence on purpose of the lane layout: h takes the
        // words at 4 and 16 from the end, g those at 8 and 12. Sorting them would change the hash.
        const tUInt32 a2 = Rotate32(Fetch32(s + nLen - 16) * c1, 17) * c2;
        const tUInt32 a3 = Rotate32(Fetch32(s + nLen - 12) * c1, 17) * c2;
        const tUInt32 a4 = Rotate32(Fetch32(s + nLen - 20) * c1, 17) * c2;
        h ^= a0;
        h = Rotate32(h, 19);
        h = h * 5 + 0xe6546b64U;
        h ^= a2;
        h = Rotate32(h, 19);
        h = h * 5 + 0xe6546b64U;
        g ^= a1;
        g = Rotate32(g, 19);
        g = g * 5 + 0xe6546b64U;
        g ^= a3;
        g = Rotate32(g, 19);
        g = g * 5 + 0xe6546b64U;
        f += a4;
        f = Rotate32(f, 19);
        f = f * 5 + 0xe6546b64U;
    }
    // The last 20 bytes are already mixed in, so the loop only has to reach them. Lengths 25 to 40
    // give one pass and 41 gives two; the count is at least 1, as the do loop requires.
    tSize nIters = (nLen - 1) / 20;
    do
    {
        const tUInt32 a0 = Rotate32(Fetch32(s) * c1, 17) * c2;
        const tUInt32 a1 = Fetch32(s + 4);
        const tUInt32 a2 = Rotate32(Fetch32(s + 8) * c1, 17) * c2;
        const tUInt32 a3 = Rotate32(Fetch32(s + 12) * c1, 17) * c2;
        const tUInt32 a4 = Fetch32(s + 16);
        h ^= a0;
        h = Rotate32(h, 18);
        h = h * 5 + 0xe6546b64U;
        f += a1;
        f = Rotate32(f, 19);
        f = f * c1;
        g += a2;
        g = Rotate32(g, 18);
        g = g * 5 + 0xe6546b64U;
        h ^= a3 + a1;
        h = Rotate32(h, 19);
        h = h * 5 + 0xe6546b64U;
        g ^= a4;
        g = __builtin_bswap32(g) * 5;
        h += a4 * 5;
        h = __builtin_bswap32(h);
        // a0 enters a second lane here, after h has already absorbed it, so the first word of a
        // block affects both.
        f += a0;
        // Rotate the three lanes: (f, h, g) <- (g, f, h).
        std::swap(f, h);
        std::swap(f, g);
        s += 20;
    } while (--nIters != 0);
    // The lanes g and f are scrambled separately before being folded into h one after the other,
    // so that all three contribute to the 32-bit result.
    g = Rotate32(g, 11) * c1;
    g = Rotate32(g, 17) * c1;
    f = Rotate32(f, 11) * c1;
    f = Rotate32(f, 17) * c1;
    h = Rotate32(h + g, 19);
    h = h * 5 + 0xe6546b64U;
    h = Rotate32(h, 17) * c1;
    h = Rotate32(h + f, 19);
    h = h * 5 + 0xe6546b64U;
    h = Rotate32(h, 17) * c1;
    return h;
}

} // namespace detail
} // namespace vexo_util
