// C-string helpers of cStringUtil, pos_max and cStringPiece.
#include <vexo_util/core/string_util.h>

#include <vexo_util/core/string.h>

#include "result_printer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

using vexo_util::cString;
using vexo_util::cStringPiece;
using vexo_util::cStringUtil;
using vexo_util::pos_max;

namespace
{

// In the tables below InvalidPos means no limit as a count or size, and nothing found as a result.
// As a start it selects a default: 0 for the forward searches and Delete, the end of the text for
// RFindFirstOfToken.
constexpr tSize IP = cStringUtil::InvalidPos;

// Reduces a comparison result to -1, 0 or 1, so the tests pin its sign and leave the magnitude
// open.
int Sign(int n)
{
    return n < 0 ? -1 : (n > 0 ? 1 : 0);
}

} // namespace

TEST(StringUtilTest, InvalidPosIsAllOnes)
{
    EXPECT_EQ(~tSize(0), cStringUtil::InvalidPos);
}

TEST(StringUtilTest, GetLength)
{
    // Null gives InvalidPos, not 0, so a caller has to rule that value out before using the result
    // as a count.
    EXPECT_EQ(IP, cStringUtil::GetLength(nullptr));
    EXPECT_EQ(0u, cStringUtil::GetLength(""));
    EXPECT_EQ(5u, cStringUtil::GetLength("hello"));
}

TEST(StringUtilTest, Compare)
{
    struct tCase
    {
        const char* str1;
        const char* str2;
        tSize nPos;
        tSize nLength;
        int nSign;
    };
    // With "xbcd" and "ybc" from position 1, "bcd" meets "bc": equal prefix, first text longer,
    // hence 1. Where a text ends before the position, the signs follow the lengths: "ab" and "abc"
    // at 5 give -1. A text of exactly 5 characters still reaches position 5, so "abcde" equals
    // "vwxyz" over 0 characters.
    const tCase aCases[] = {
        {"abc", "abc", 0, IP, 0},
        {"abc", "abd", 0, IP, -1},
        {"B", "a", 0, IP, -1}, // byte order
        {"", "x", 0, 5, -1},
        {"x", "", 0, 5, 1},
        {"", "", 0, 5, 0},
        {"ab", "abc", 0, 10, -1}, // equal prefix, first shorter
        {"abc", "ab", 0, 10, 1},
        {"abc", "abd", 1, 1, 0},
        {"abc", "abd", 1, 2, -1},
        {"xbc", "ybc", 1, 10, 0}, // starts at position 1
        {"xbc", "ybc", 1, IP, 0},
        {"xbcd", "ybc", 1, IP, 1},
        {"abcdef", "abcdeg", 0, 5, 0},
        // over 0 characters: equal when both reach the position
        {"abcde", "vwxyz", 5, 0, 0},
        {"abcd", "vwxyz", 5, 0, -1},
        {"abcde", "vwxy", 5, 0, -1},
        // first text shorter than the position
        {"ab", "ab", 5, 3, 0},
        {"ab", "abc", 5, 3, -1},
        {"abc", "ab", 5, 3, 1},
        // only the second shorter than the position
        {"abcdefg", "abc", 5, 3, 1},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(std::string(oCase.str1) + " / " + oCase.str2 + " at " +
                     std::to_string(oCase.nPos) + " over " + std::to_string(oCase.nLength));
        EXPECT_EQ(oCase.nSign, Sign(cStringUtil::Compare(oCase.str1, oCase.str2, oCase.nPos, oCase.nLength)));
        EXPECT_EQ(oCase.nSign == 0, cStringUtil::IsEqual(oCase.str1, oCase.str2, oCase.nPos, oCase.nLength));
    }
    // In the three-argument form the 3 is a length. Read as a position it would compare "x" with
    // "y" and give -1.
    EXPECT_EQ(0, cStringUtil::Compare("abcx", "abcy", 3));
    EXPECT_EQ(-1, Sign(cStringUtil::Compare("abcx", "abcy")));
    EXPECT_TRUE(cStringUtil::IsEqual("abcx", "abcy", 3));
}

TEST(StringUtilTest, CompareNoCase)
{
    EXPECT_EQ(0, cStringUtil::CompareNoCase("HeLLo", "hello", 0, IP));
    EXPECT_EQ(0, cStringUtil::CompareNoCase("xBC", "ybc", 1, 10));
    EXPECT_EQ(-1, Sign(cStringUtil::CompareNoCase("AB", "abc", 0, 10)));
    EXPECT_EQ(1, Sign(cStringUtil::CompareNoCase("b", "A")));
    EXPECT_TRUE(cStringUtil::IsEqualNoCase("ABCx", "abcy", 3));
    EXPECT_TRUE(cStringUtil::IsEqualNoCase("zABC", "yabc", 1, IP));
    EXPECT_FALSE(cStringUtil::IsEqualNoCase("abc", "abd"));
}

// Null and empty text compare as equal here, unlike in GetLength, and null sorts before a text
// that has characters.
TEST(StringUtilTest, NullTextsCompareAsEmpty)
{
    EXPECT_EQ(0, cStringUtil::Compare(nullptr, ""));
    EXPECT_EQ(-1, Sign(cStringUtil::Compare(nullptr, "a", 0, 3)));
    EXPECT_EQ(1, Sign(cStringUtil::CompareNoCase("a", nullptr)));
}

TEST(StringUtilTest, CharacterClasses)
{
    // White means just these four characters. Vertical tab and form feed are left out, unlike in
    // the C function isspace; TrimFunc is held to the same rule by its "\vab" row.
    for (char c : std::string(" \t\r\n"))
    {
        EXPECT_TRUE(cStringUtil::IsWhiteChar(c)) << int(c);
    }
    for (char c : std::string("\v\fa0_"))
    {
        EXPECT_FALSE(cStringUtil::IsWhiteChar(c)) << int(c);
    }
    EXPECT_FALSE(cStringUtil::IsWhiteChar('\0'));

    const std::string strSymbols = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_";
    // The counter is an int so that it can reach 256 and end the loop; the cast yields negative
    // values too where char is signed.
    for (int n = 0; n < 256; ++n)
    {
        const char c = static_cast<char>(n);
        const bool bSymbol = c != '\0' && strSymbols.find(c) != std::string::npos;
        EXPECT_EQ(bSymbol, cStringUtil::IsSymbolChar(c)) << n;
        EXPECT_EQ(c >= '0' && c <= '9', cStringUtil::IsNumber(c)) << n;
    }

    EXPECT_TRUE(cStringUtil::IsOneOf('b', "abc"));
    EXPECT_FALSE(cStringUtil::IsOneOf('d', "abc"));
    // The terminator is not a member of the list. A bare strchr would find it, since it treats the
    // terminating zero as part of the string.
    EXPECT_FALSE(cStringUtil::IsOneOf('\0', "abc"));
    EXPECT_FALSE(cStringUtil::IsOneOf('\0', ""));
    EXPECT_FALSE(cStringUtil::IsOneOf('a', nullptr));
}

TEST(StringUtilTest, FindFirstOfAndNotOfToken)
{
    struct tCase
    {
        const char* strText;
        const char* strList;
        tSize nStart;
        tSize nLength;
        tSize nFirstOf;
        tSize nFirstNotOf;
    };
    // Results count from the start of the text, not from nStart. In "hello" from 3 over 1 only the
    // "l" at 3 is seen: it is in the list, so the first search gives 3 and the second finds
    // nothing.
    const tCase aCases[] = {
        {"hello", "lo", 0, IP, 2, 0},
        {"hello", "lo", 3, 1, 3, IP},
        {"hello", "lo", 6, IP, IP, IP},
        {"hello", "lo", 5, IP, IP, IP}, // nothing left to scan
        {"hello", "lo", IP, IP, 2, 0},  // InvalidPos starts at 0
        {"hello", "lo", 0, 2, IP, 0},   // limited to "he"
        {"hello", "he", 0, 99, 0, 2},   // counts beyond the text are cut
        {"  x ", " ", 0, IP, 0, 2},
        {"abc", "", 0, IP, IP, 0},
        {"", "a", 0, IP, IP, IP},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(std::string(oCase.strText) + " / " + oCase.strList + " from " +
                     std::to_string(oCase.nStart));
        EXPECT_EQ(oCase.nFirstOf,
                  cStringUtil::FindFirstOfToken(oCase.strText, oCase.strList, oCase.nStart, oCase.nLength));
        EXPECT_EQ(oCase.nFirstNotOf,
                  cStringUtil::FindFirstNotOfToken(oCase.strText, oCase.strList, oCase.nStart, oCase.nLength));
    }
    EXPECT_EQ(IP, cStringUtil::FindFirstOfToken(nullptr, "a"));
    EXPECT_EQ(IP, cStringUtil::FindFirstOfToken("a", nullptr));
    EXPECT_EQ(IP, cStringUtil::FindFirstNotOfToken(nullptr, "a"));
    // Bytes above 127 are ordinary characters.
    EXPECT_EQ(1u, cStringUtil::FindFirstOfToken("a\xe4z", "\xe4"));
}

TEST(StringUtilTest, RFindFirstOfToken)
{
    struct tCase
    {
        const char* strText;
        const char* strList;
        // The backward scan begins here. The terminator's position is allowed, so 5 works for
        // "a/b/c", while 6 lies outside and finds nothing.
        tSize nStart;
        // Steps to the left after the first position, so nLength + 1 characters are looked at. In
        // the forward searches 2 means two characters.
        tSize nLength;
        tSize nExpected;
    };
    const tCase aCases[] = {
        {"a/b/c", "/", IP, IP, 3},
        {"a/b/c", "/", 2, IP, 1},
        {"a/b/c", "/", 3, IP, 3},
        {"a/b/c", "/", 5, IP, 3},
        {"a/b/c", "/", 6, IP, IP},
        {"a/b/c", "/", 4, 1, 3}, // positions 4 and 3
        {"a/b/c", "/", 4, 0, IP}, // position 4 only
        {"a/b/c", "/", 2, 0, IP},
        {"a/b/c", "/", 0, IP, IP},
        {"/abc", "/", IP, IP, 0}, // the scan reaches position 0
        {"a/b/c", "/", 2, 1, 1},
        {"", "/", IP, IP, IP},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(std::string(oCase.strText) + " from " + std::to_string(oCase.nStart) + " over " +
                     std::to_string(oCase.nLength));
        EXPECT_EQ(oCase.nExpected,
                  cStringUtil::RFindFirstOfToken(oCase.strText, oCase.strList, oCase.nStart, oCase.nLength));
    }
    EXPECT_EQ(IP, cStringUtil::RFindFirstOfToken(nullptr, "/"));
    EXPECT_EQ(IP, cStringUtil::RFindFirstOfToken("a/b", nullptr));
}

TEST(StringUtilTest, Copy)
{
    struct tCase
    {
        const char* strSource;
        tSize nCount;
        // Size of the destination in bytes, terminator included.
        tSize nSize;
        const char* strExpected;
    };
    // The tighter limit wins. With count 4 and size 4 "hello" becomes "hel", as one byte goes to
    // the terminator; with count 3 the same size is an exact fit.
    const tCase aCases[] = {
        {"hello", IP, IP, "hello"},
        {"hello", IP, 4, "hel"},
        {"hello", 2, IP, "he"},
        {"hello", 9, IP, "hello"},
        {"hello", 3, 10, "hel"},
        {"hello", 10, 4, "hel"},
        {"hello", 4, 4, "hel"},
        {"hello", 3, 4, "hel"},
        {"hello", 0, 4, ""},
        {"hi", IP, 1, ""},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(std::string(oCase.strSource) + " count " + std::to_string(oCase.nCount) +
                     " size " + std::to_string(oCase.nSize));
        char aBuffer[16];
        std::memset(aBuffer, '#', sizeof(aBuffer));
        EXPECT_EQ(aBuffer, cStringUtil::Copy(aBuffer, oCase.strSource, oCase.nCount, oCase.nSize));
        EXPECT_STREQ(oCase.strExpected, aBuffer);
    }
}

// Without a count, Copy fills the rest of the stated size with zeros, as strncpy does: size 6
// gives "ab" and four zeros, and bytes 6 and 7 keep their "#". A caller must therefore own the
// full size it states, even for a short source.
TEST(StringUtilTest, CopyWithoutCountFillsTheBuffer)
{
    char aBuffer[8];
    std::memset(aBuffer, '#', sizeof(aBuffer));
    cStringUtil::Copy(aBuffer, "ab", IP, 6);
    EXPECT_EQ(0, std::memcmp(aBuffer, "ab\0\0\0\0##", 8));
}

// Size 0 has no room even for a terminator, so the buffer stays unterminated.
TEST(StringUtilTest, CopyOfSizeZeroWritesNothing)
{
    char aBuffer[4] = {'#', '#', '#', '#'};
    cStringUtil::Copy(aBuffer, "abc", IP, 0);
    cStringUtil::Copy(aBuffer, "abc", 2, 0);
    EXPECT_EQ(0, std::memcmp(aBuffer, "####", 4));
}

TEST(StringUtilTest, CopyOverlappingReadsTheSourceFirst)
{
    char aBuffer[16] = "abcdef";
    cStringUtil::Copy(aBuffer, aBuffer + 2, IP, IP);
    EXPECT_STREQ("cdef", aBuffer);
    char aOther[16] = "abcdef";
    // With the target behind the source, a plain loop from left to right would read characters it
    // had just overwritten and give "ababab" instead of "ababcd".
    cStringUtil::Copy(aOther + 2, aOther, 4, 10);
    EXPECT_STREQ("ababcd", aOther);
    char aSame[16] = "same";
    // Source and target are the same address, so the zero filling must not wipe text that has yet
    // to be read.
    cStringUtil::Copy(aSame, aSame, IP, sizeof(aSame));
    EXPECT_STREQ("same", aSame);
}

TEST(StringUtilTest, PushFront)
{
    struct tCase
    {
        const char* strDest;
        tSize nSize;
        const char* strSource;
        tSize nCount;
        const char* strExpected;
    };
    // The source has priority and the old text gets the room that remains. Size 6 holds five
    // characters: "ab" takes two, so "cdefgh" keeps "cde". With size 3 "ab" uses up the room, and
    // "abc" is itself cut to "ab".
    const tCase aCases[] = {
        {"cde", 6, "ab", IP, "abcde"},     // exact fit
        {"cde", 16, "ab", IP, "abcde"},
        {"cde", 16, "abXY", 2, "abcde"},   // count cuts the source
        {"cde", 16, "ab", 0, "cde"},
        {"", 16, "ab", IP, "ab"},
        {"", 2, "ab", IP, "a"},
        {"cdefgh", 6, "ab", IP, "abcde"},  // old text cut behind the source
        {"cdefgh", 4, "ab", IP, "abc"},
        {"cdefgh", 3, "ab", IP, "ab"},     // room for the source alone
        {"cd", 4, "abc", IP, "abc"},       // source alone, through Copy
        {"cd", 3, "abc", IP, "ab"},
        // a text longer than the stated size: nothing is written past it
        {"cdefghij", 3, "abcd", IP, "ab"},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(std::string(oCase.strSource) + " into " + oCase.strDest + " size " +
                     std::to_string(oCase.nSize));
        char aBuffer[32];
        std::memset(aBuffer, '#', sizeof(aBuffer));
        // The old text may be longer than nSize, so this strcpy can itself write beyond that size.
        // The guard range starts behind the larger of the two: "cdefghij" with size 3 occupies 9
        // bytes, so the check begins at byte 9.
        std::strcpy(aBuffer, oCase.strDest);
        // Bytes past the given size must stay untouched.
        const size_t nGuard = std::max<size_t>(oCase.nSize, std::strlen(oCase.strDest) + 1);
        EXPECT_EQ(aBuffer, cStringUtil::PushFront(aBuffer, oCase.nSize, oCase.strSource, oCase.nCount));
        EXPECT_STREQ(oCase.strExpected, aBuffer);
        for (size_t n = nGuard; n < sizeof(aBuffer); ++n)
        {
            ASSERT_EQ('#', aBuffer[n]) << "byte " << n;
        }
    }
    char aBuffer[8] = "abc";
    EXPECT_EQ(aBuffer, cStringUtil::PushFront(aBuffer, 8, nullptr));
    EXPECT_STREQ("abc", aBuffer);
    EXPECT_EQ(nullptr, cStringUtil::PushFront(nullptr, 8, "x"));
}

TEST(StringUtilTest, Delete)
{
    struct tCase
    {
        const char* strText;
        tSize nPos;
        tSize nLength;
        const char* strExpected;
    };
    // The count is cut at the end of the text: 3 from position 4 removes just "ef". A position at
    // or behind the end removes nothing, but InvalidPos acts as 0, so deleting 2 there gives
    // "cdef".
    const tCase aCases[] = {
        {"abcdef", 1, 2, "adef"},
        {"abcdef", 1, IP, "a"},
        {"abcdef", 6, 1, "abcdef"},
        {"abcdef", 9, 1, "abcdef"},
        {"abcdef", IP, 2, "cdef"},
        {"abcdef", 0, 0, "abcdef"},
        {"abcdef", 4, 2, "abcd"},
        {"abcdef", 4, 3, "abcd"},
        {"abcdef", 0, 6, ""},
        {"abcdef", 0, 7, ""},
        {"", 0, 1, ""},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(std::string(oCase.strText) + " at " + std::to_string(oCase.nPos) + " over " +
                     std::to_string(oCase.nLength));
        char aBuffer[16];
        std::strcpy(aBuffer, oCase.strText);
        EXPECT_EQ(aBuffer, cStringUtil::Delete(aBuffer, oCase.nPos, oCase.nLength));
        EXPECT_STREQ(oCase.strExpected, aBuffer);
    }
    EXPECT_EQ(nullptr, cStringUtil::Delete(nullptr, 0, 1));
}

TEST(StringUtilTest, Repeat)
{
    char aBuffer[8];
    std::memset(aBuffer, '#', sizeof(aBuffer));
    // The size counts the terminator, so size 4 cuts 10 repetitions to 3 and byte 4 keeps its "#".
    EXPECT_STREQ("xxx", cStringUtil::Repeat(aBuffer, 4, 10, 'x'));
    EXPECT_EQ('#', aBuffer[4]);
    EXPECT_STREQ("xx", cStringUtil::Repeat(aBuffer, 4, 2, 'x'));
    EXPECT_STREQ("", cStringUtil::Repeat(aBuffer, 4, 0, 'x'));

    char aUntouched[2] = {'#', '#'};
    cStringUtil::Repeat(aUntouched, 0, 3, 'x');
    EXPECT_EQ('#', aUntouched[0]);
    EXPECT_EQ(nullptr, cStringUtil::Repeat(nullptr, 4, 3, 'x'));
}

TEST(StringUtilTest, TrimFunc)
{
    struct tCase
    {
        const char* strText;
        bool bLeft;
        bool bRight;
        bool bNumeric;
        const char* strExpected;
    };
    // White characters go first and zeros after them, so " \t 0012 " ends as "12". One zero before
    // "." or "," stays: "000.5" becomes "0.5". With no separator "00" becomes empty, so callers
    // must expect an empty text for zero. A single blank stays, while three white characters are
    // trimmed to nothing.
    const tCase aCases[] = {
        {"0007", true, false, true, "7"},
        {"000.5", true, false, true, "0.5"},
        {"00,5", true, false, true, "0,5"},
        {"00", true, false, true, ""},
        {" \t 0012 ", true, true, true, "12"},
        {"  ab  ", true, false, false, "ab  "},
        {"  ab  ", false, true, false, "  ab"},
        {"  ab  ", true, true, false, "ab"},
        {" \r\n", true, true, false, ""},
        {"0007", true, false, false, "0007"},
        {"\vab", true, true, false, "\vab"}, // vertical tab is not white
        {" ", true, true, false, " "},     // shorter than 2 characters
        {"ab", false, false, false, "ab"},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(std::string("'") + oCase.strText + "'");
        char aBuffer[16];
        std::strcpy(aBuffer, oCase.strText);
        cStringUtil::TrimFunc(aBuffer, sizeof(aBuffer), oCase.bLeft, oCase.bRight, oCase.bNumeric);
        EXPECT_STREQ(oCase.strExpected, aBuffer);
    }
    char aShort[4] = " a ";
    cStringUtil::TrimFunc(aShort, 1, true, true, false);
    EXPECT_STREQ(" a ", aShort);
    cStringUtil::TrimFunc(nullptr, 8, true, true, true);
}

// InvalidPos counts as no position, so the other argument wins, whereas a plain unsigned maximum
// would return the all-ones value.
TEST(StringUtilTest, PosMax)
{
    EXPECT_EQ(3u, pos_max(IP, 3));
    EXPECT_EQ(4u, pos_max(4, IP));
    EXPECT_EQ(IP, pos_max(IP, IP));
    EXPECT_EQ(7u, pos_max(7, 2));
    EXPECT_EQ(7u, pos_max(2, 7));
    EXPECT_EQ(0u, pos_max(0, 0));
}

// Reference values of CityHash 1.1 over the first n characters of a fixed text.
TEST(StringUtilTest, GetHashMatchesCityHash64)
{
    std::string strText;
    for (int n = 0; n < 256; ++n)
    {
        // Steps of 7 through the alphabet: the text begins "ahov", then 28 % 26 = 2 gives "c". It
        // holds no zero byte, which matters because GetHash finds the length by the terminator.
        strText += static_cast<char>('a' + (n * 7) % 26);
    }
    struct tCase
    {
        // The lengths include both sides of the limits where CityHash64 changes its method: 16 and
        // 17, 32 and 33, 64 and 65.
        size_t nLength;
        tHashKey nHash;
    };
    // One or more lengths on each path of the algorithm.
    const tCase aCases[] = {
        {0, 0x9ae16a3b2f90404fULL},   {1, 0xb3454265b6df75e3ULL},  {3, 0x2d5b0cbcc48fdc6bULL},
        {4, 0x7b803bc75cee3292ULL},   {7, 0xed26868869003b0aULL},  {8, 0x93b52af6d9b92820ULL},
        {16, 0xf496a3696582095eULL},  {17, 0x1f0c64814df23a1aULL}, {32, 0x9636decce0f119bcULL},
        {33, 0x8f3c5b7695a8cdaeULL},  {64, 0x3fa09861f2041e72ULL}, {65, 0x3f05b53618eef03eULL},
        {128, 0xac846330ebf74e5bULL}, {200, 0x0877fbf99e2f0ef6ULL},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.nLength);
        // substr makes a terminated copy of the wanted length, and the temporary lives until the
        // full expression ends, so the pointer stays valid during the call.
        EXPECT_EQ(oCase.nHash, cStringUtil::GetHash(strText.substr(0, oCase.nLength).c_str()));
    }
}

TEST(StringUtilTest, GetHash32MatchesCityHash32)
{
    std::string strText;
    for (int n = 0; n < 256; ++n)
    {
        strText += static_cast<char>('a' + (n * 7) % 26);
    }
    struct tCase
    {
        size_t nLength;
        tHashKey32 nHash;
    };
    const tCase aCases[] = {
        {0, 0xdc56d17aU},  {1, 0x3c973d4dU},  {4, 0x47c4344fU},  {5, 0x12e3e219U},
        {12, 0x6eea09bdU}, {13, 0xa4f4e2e0U}, {24, 0xfffe7aaeU}, {25, 0x6a2b9d2dU},
        {44, 0xc1dd09bcU}, {45, 0xbaac9512U}, {100, 0x91df897eU},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.nLength);
        EXPECT_EQ(oCase.nHash, cStringUtil::GetHash32(strText.substr(0, oCase.nLength).c_str()));
        // Here the text goes on behind nLength, so this form must stop by the count, while the one
        // above stops at the terminator.
        EXPECT_EQ(oCase.nHash, cStringUtil::GetHash32(strText.data(), oCase.nLength));
    }
}

TEST(StringUtilTest, HashStopsAtTheTerminator)
{
    // Eight bytes: "abc", a zero, "def" and the closing terminator. sizeof(aText) - 1 is 7 and so
    // takes in the inner zero and "def".
    const char aText[] = "abc\0def";
    EXPECT_EQ(cStringUtil::GetHash("abc"), cStringUtil::GetHash(aText));
    EXPECT_EQ(cStringUtil::GetHash32("abc"), cStringUtil::GetHash32(aText));
    EXPECT_NE(cStringUtil::GetHash("abc"), cStringUtil::GetHash("abd"));
    // With a length the bytes behind a zero byte count.
    EXPECT_NE(cStringUtil::GetHash32(aText, sizeof(aText) - 1), cStringUtil::GetHash32("abc"));
    EXPECT_EQ(cStringUtil::GetHash32(aText, 3), cStringUtil::GetHash32("abc"));
    EXPECT_EQ(cStringUtil::GetHash32(nullptr, 0), cStringUtil::GetHash32(""));
}

TEST(StringUtilTest, Scan)
{
    int nValue = 0;
    char aWord[8] = {};
    // Returns the number of values stored, as sscanf does. The width 7 leaves one of the 8 bytes
    // of aWord for the terminator.
    EXPECT_EQ(2, cStringUtil::Scan("12 ab", "%d %7s", &nValue, aWord));
    EXPECT_EQ(12, nValue);
    EXPECT_STREQ("ab", aWord);
    EXPECT_EQ(0, cStringUtil::Scan("x", "%d", &nValue));
    // Input that ends before the first conversion gives EOF, while the mismatch with "x" above
    // gives 0. Null is treated like an empty text.
    EXPECT_EQ(EOF, cStringUtil::Scan("", "%d", &nValue));
    EXPECT_EQ(EOF, cStringUtil::Scan(nullptr, "%d", &nValue));
}

TEST(StringPieceTest, ViewsWithoutCopying)
{
    const char* pText = "hello";
    cStringPiece oPiece(pText);
    // Compares addresses, not characters: the piece points at the caller's text, which must
    // outlive it.
    EXPECT_EQ(pText, oPiece.GetPtr());
    EXPECT_EQ(5, oPiece.GetSize());

    cStringPiece oNull(static_cast<const char*>(nullptr));
    EXPECT_EQ(nullptr, oNull.GetPtr());
    // A null text gives -1, so the size must be tested before it is used as a count.
    EXPECT_EQ(-1, oNull.GetSize());

    const cString strText("a string");
    cStringPiece oFromString(strText);
    EXPECT_EQ(strText.GetPtr(), oFromString.GetPtr());
    EXPECT_EQ(8, oFromString.GetSize());

    // No terminator is looked for. The piece now covers "el" and the next character is "l", so
    // readers must go by GetSize and not by a zero byte.
    oPiece.Set(pText + 1, 2); // taken as given
    EXPECT_EQ(pText + 1, oPiece.GetPtr());
    EXPECT_EQ(2, oPiece.GetSize());

    cStringPiece oCopy(oPiece);
    EXPECT_EQ(pText + 1, oCopy.GetPtr());
    EXPECT_EQ(2, oCopy.GetSize());
    oCopy = oFromString;
    EXPECT_EQ(8, oCopy.GetSize());
}
