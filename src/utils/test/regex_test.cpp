/*
 * Checks a regular expression class together with the argument objects that receive its captures.
 * An expression gets its pattern from a constructor or from Set, and a pattern that does not
 * compile shows up in GetError, not in the result of Set. A match hands the captured groups, in
 * order, to the parsers of the given targets, and it succeeds only if the text fits and those
 * parsers accept their parts. Captures may be neither terminated nor copied, so lengths and the
 * lifetime of the matched text matter throughout. The later tests call the parsers directly,
 * without a match, to pin down ranges, radix and length handling.
 */
#include <vexo_util/std/regular_expression.h>

#include "result_printer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>

using vexo_util::cRegularExpression;
using vexo_util::cRegularExpressionArg;
using vexo_util::cString;
using vexo_util::cStringPiece;
using vexo_util::fnRegExpParser;

namespace {

// Stands for a group whose text is not wanted. It keeps its place in the argument list, so the
// targets after it still line up with their groups.
const cRegularExpressionArg& NoArg()
{
    return cRegularExpression::oNoArg;
}

// Copies by length because a piece need not be terminated where it ends. The size must not be
// negative: the cast would turn it into a huge count.
std::string Text(const cStringPiece& oPiece)
{
    return std::string(oPiece.GetPtr(), static_cast<std::size_t>(oPiece.GetSize()));
}

// ---------------------------------------------------------------------------
// Construction, Set and the answers without pattern

TEST(RegularExpression, WithoutPatternEveryOperationGivesItsFixedValue)
{
    // Without a pattern, the counting calls answer -1 and the others false, and outputs keep what
    // they held. The values "keep" and -5 are there to show a stray write.
    const cRegularExpression oRegex;
    EXPECT_STREQ(oRegex.GetError().GetPtr(), "instance not initialized");
    EXPECT_STREQ(oRegex.GetPattern().GetPtr(), "");
    EXPECT_EQ(oRegex.GetNumberOfCapturingGroups(), -1);

    cString strText("abc");
    EXPECT_EQ(oRegex.GlobalReplace("x", &strText), -1);
    EXPECT_FALSE(oRegex.Replace("x", &strText));
    EXPECT_STREQ(strText.GetPtr(), "abc");
    cString strOut("keep");
    EXPECT_FALSE(oRegex.Extract("x", "abc", &strOut));
    EXPECT_STREQ(strOut.GetPtr(), "keep");

    EXPECT_FALSE(oRegex.FullMatch(""));
    EXPECT_FALSE(oRegex.PartialMatch("abc"));
    cStringPiece oInput("abc");
    EXPECT_FALSE(oRegex.Consume(oInput));
    EXPECT_FALSE(oRegex.FindAndConsume(oInput));
    EXPECT_EQ(Text(oInput), "abc");
    tInt nConsumed = -5;
    EXPECT_FALSE(oRegex.DoMatch("abc", cRegularExpression::AT_Unanchored, &nConsumed, nullptr, 0));
    EXPECT_EQ(nConsumed, -5);
}

TEST(RegularExpression, ConstructorsAndCaseSensitivity)
{
    struct Case
    {
        const char* strName;
        cRegularExpression oRegex;
        const char* strText;
        bool bFull;
    };
    // A null pattern still gives a usable expression: it compiles as the empty pattern, so it
    // fully matches "" but not "a", and GetError stays empty.
    const Case aCases[] = {
        {"cString, case-sensitive", cRegularExpression(cString("Ab+")), "Abbb", true},
        {"cString, other case", cRegularExpression(cString("Ab+")), "aBBB", false},
        {"tChar*, case-sensitive", cRegularExpression("Ab+", true), "aBBB", false},
        {"tChar*, caseless", cRegularExpression("Ab+", false), "aBBB", true},
        {"null pointer is the empty pattern", cRegularExpression(nullptr, true), "", true},
        {"null pointer, non-empty text", cRegularExpression(nullptr, true), "a", false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.strName);
        EXPECT_STREQ(c.oRegex.GetError().GetPtr(), "");
        EXPECT_EQ(c.oRegex.FullMatch(c.strText), c.bFull);
    }
}

// Set replaces both properties at once: "XxX" matches only because the second argument switched
// case sensitivity off, and the next Set switches it on again.
TEST(RegularExpression, SetReplacesPatternAndCaseSensitivity)
{
    cRegularExpression oRegex("abc", true);
    ASSERT_TRUE(oRegex.Set("x+", false).IsOk());
    EXPECT_STREQ(oRegex.GetPattern().GetPtr(), "x+");
    EXPECT_TRUE(oRegex.FullMatch("XxX"));
    EXPECT_FALSE(oRegex.FullMatch("abc"));

    ASSERT_TRUE(oRegex.Set(cString("y"), true).IsOk());
    EXPECT_TRUE(oRegex.FullMatch("y"));
    EXPECT_FALSE(oRegex.FullMatch("Y"));
}

// Unlike the constructor, Set refuses a null pattern, and it does so before touching the object:
// an old pattern goes on matching, and an object without one stays uninitialized.
TEST(RegularExpression, SetWithNullPointerKeepsOldPattern)
{
    cRegularExpression oRegex("abc", true);
    EXPECT_EQ(oRegex.Set(static_cast<const tChar*>(nullptr), true), ERR_POINTER);
    EXPECT_STREQ(oRegex.GetPattern().GetPtr(), "abc");
    EXPECT_TRUE(oRegex.FullMatch("abc"));

    cRegularExpression oNone;
    EXPECT_EQ(oNone.Set(static_cast<const tChar*>(nullptr), true), ERR_POINTER);
    EXPECT_STREQ(oNone.GetError().GetPtr(), "instance not initialized");
}

TEST(RegularExpression, PatternThatDoesNotCompile)
{
    for (const char* strBad : {"(unbalanced", "[abc", "a{2,1}", "*"})
    {
        SCOPED_TRACE(strBad);
        cRegularExpression oRegex;
        // Set reports success although the pattern is invalid, so callers have to ask GetError.
        // The text of the bad pattern stays readable, but matches fail and the group count is -1,
        // as without a pattern.
        ASSERT_TRUE(oRegex.Set(strBad, true).IsOk());
        EXPECT_STRNE(oRegex.GetError().GetPtr(), "");
        EXPECT_STREQ(oRegex.GetPattern().GetPtr(), strBad);
        EXPECT_FALSE(oRegex.FullMatch(strBad));
        EXPECT_FALSE(oRegex.PartialMatch(strBad));
        EXPECT_EQ(oRegex.GetNumberOfCapturingGroups(), -1);
    }
}

// "ABC" fits the copy only if the caseless option was carried over along with the pattern text.
TEST(RegularExpression, CopyKeepsPatternAndCaseSensitivity)
{
    cRegularExpression oSource;
    ASSERT_TRUE(oSource.Set("abc", false).IsOk());
    const cRegularExpression oCopy(oSource);
    EXPECT_STREQ(oCopy.GetPattern().GetPtr(), "abc");
    EXPECT_TRUE(oCopy.FullMatch("ABC"));

    // The copy compiled its own pattern.
    ASSERT_TRUE(oSource.Set("x", true).IsOk());
    EXPECT_TRUE(oCopy.FullMatch("aBc"));
    EXPECT_FALSE(oCopy.FullMatch("x"));
}

// The copy does not inherit the uninitialized state. It is built from the source's empty pattern
// text, so the error is gone and "" matches, which the source itself would refuse.
TEST(RegularExpression, CopyOfExpressionWithoutPatternHasTheEmptyPattern)
{
    const cRegularExpression oNone;
    const cRegularExpression oCopy(oNone);
    EXPECT_STREQ(oCopy.GetError().GetPtr(), "");
    EXPECT_STREQ(oCopy.GetPattern().GetPtr(), "");
    EXPECT_TRUE(oCopy.FullMatch(""));
}

// ---------------------------------------------------------------------------
// Matching

TEST(RegularExpression, FullAndPartialMatchTable)
{
    struct Case
    {
        const char* strPattern;
        const char* strText;
        bool bFull;
        bool bPartial;
    };
    // A full match has to cover the text from end to end, while a partial match may lie anywhere
    // in it. That is why "" partially matches "abc" but does not fully match it, and why "^b"
    // finds nothing in "ab", where b is not at the start.
    const Case aCases[] = {
        {"abc", "abc", true, true},
        {"abc", "xabcx", false, true},
        {"abc", "ab", false, false},
        {"\\d+", "12", true, true},
        {"\\d+", "a1b", false, true},
        {"a|ab", "ab", true, true}, // full match backtracks to the longer branch
        {"^b", "ab", false, false},
        {"a.c", "a\nc", false, false}, // no dot-all option
        {"^c$", "a\nc", false, false}, // no multi-line option
        {"", "", true, true},
        {"", "abc", false, true},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(std::string(c.strPattern) + " on " + c.strText);
        const cRegularExpression oRegex(c.strPattern, true);
        EXPECT_EQ(oRegex.FullMatch(c.strText), c.bFull);
        EXPECT_EQ(oRegex.PartialMatch(c.strText), c.bPartial);
    }
}

TEST(RegularExpression, MatchesPieceWithinLargerBuffer)
{
    const cRegularExpression oRegex("\\d+", true);
    cStringPiece oPiece("123abc");
    // Cutting the piece to 3 leaves "123" as the whole subject. The full match has to take its end
    // from the piece, not from the terminator behind "abc".
    oPiece.Set(oPiece.GetPtr(), 3);
    EXPECT_TRUE(oRegex.FullMatch(oPiece));
}

TEST(RegularExpression, InvalidPiecesNeverMatch)
{
    // This pattern accepts even an empty text, so a false result can only come from the piece
    // being refused.
    const cRegularExpression oRegex(".*", true);
    cString strCapture("keep");
    EXPECT_FALSE(oRegex.FullMatch(cStringPiece(static_cast<const tChar*>(nullptr))));
    cStringPiece oNegative("abc");
    oNegative.Set("abc", -2);
    EXPECT_FALSE(oRegex.PartialMatch(oNegative));
    cStringPiece oNullWithLength("abc");
    oNullWithLength.Set(nullptr, 3);
    EXPECT_FALSE(oRegex.Consume(oNullWithLength));
    EXPECT_FALSE(oRegex.Extract("x", oNegative, &strCapture));
    EXPECT_STREQ(strCapture.GetPtr(), "keep");

    // A null pointer of length 0 is the empty text.
    cStringPiece oNullEmpty("abc");
    oNullEmpty.Set(nullptr, 0);
    EXPECT_TRUE(oRegex.FullMatch(oNullEmpty));
}

// Targets are filled in the order of the groups, each by the parser for its type: the string gets
// a copy, the piece only a pointer and a length, the character a single one.
TEST(RegularExpression, CapturesIntoStringsPiecesAndCharacters)
{
    const cRegularExpression oRegex("(\\w+):(\\w+)@(.)", true);
    // The text needs a name here: oSecret points into it, so it must live at least as long. The
    // secret starts at offset 5, behind "user:".
    const cString strText("user:secret@x");
    cString strUser("old");
    cStringPiece oSecret("old");
    tChar cLast = '?';
    ASSERT_TRUE(oRegex.FullMatch(strText, &strUser, &oSecret, &cLast));
    EXPECT_STREQ(strUser.GetPtr(), "user");
    EXPECT_EQ(Text(oSecret), "secret");
    EXPECT_EQ(oSecret.GetPtr(), strText.GetPtr() + 5); // points into the matched text
    EXPECT_EQ(cLast, 'x');
}

// The capture is 300 characters of a 302 character text and has to arrive complete, without the
// brackets.
TEST(RegularExpression, LongCaptureGoesToHeap)
{
    const std::string strLong(300, 'q');
    const cRegularExpression oRegex("<(q+)>", true);
    cString strCapture;
    ASSERT_TRUE(oRegex.FullMatch(cString(("<" + strLong + ">").c_str()), &strCapture));
    EXPECT_EQ(std::string(strCapture.GetPtr()), strLong);
}

// The placeholder uses up the first group, so nValue receives the second, "42". Passing fewer
// targets than groups is allowed, and the remaining groups are dropped.
TEST(RegularExpression, NoArgSlotsAreSkippedAndTrailingGroupsIgnored)
{
    const cRegularExpression oRegex("(\\w+)=(\\d+);(\\w+)", true);
    tInt32 nValue = 0;
    ASSERT_TRUE(oRegex.FullMatch("key=42;tail", NoArg(), &nValue));
    EXPECT_EQ(nValue, 42);

    cString strKey;
    ASSERT_TRUE(oRegex.FullMatch("key=42;tail", &strKey));
    EXPECT_STREQ(strKey.GetPtr(), "key");
}

// The text fits the pattern, yet the call fails because there is no second group to fill strSecond
// from.
TEST(RegularExpression, MoreTargetsThanGroupsFails)
{
    const cRegularExpression oRegex("(a)", true);
    cString strFirst;
    cString strSecond;
    EXPECT_FALSE(oRegex.FullMatch("a", &strFirst, &strSecond));
}

// An optional group that was skipped hands an empty text to its target. A string accepts that and
// is cleared, but a number does not, which fails the whole match and leaves the 7 in place.
TEST(RegularExpression, GroupThatDidNotTakePart)
{
    const cRegularExpression oRegex("(a)?(b)", true);
    cString strA("old");
    cString strB;
    ASSERT_TRUE(oRegex.FullMatch("b", &strA, &strB));
    EXPECT_STREQ(strA.GetPtr(), "");
    EXPECT_STREQ(strB.GetPtr(), "b");

    tInt32 nNumber = 7;
    const cRegularExpression oNumber("(\\d)?x", true);
    EXPECT_FALSE(oNumber.FullMatch("x", &nNumber)); // an empty capture is no number
    EXPECT_EQ(nNumber, 7);
}

// The outcome depends on the parsers as well as on the pattern: "300" fits (\d+) but not tInt8,
// which ends at 127, so the match is reported as failed.
TEST(RegularExpression, TargetThatFailsToParseMakesMatchFail)
{
    const cRegularExpression oRegex("(\\d+)", true);
    tInt8 nSmall = 0;
    EXPECT_FALSE(oRegex.FullMatch("300", &nSmall));
    EXPECT_TRUE(oRegex.FullMatch("100", &nSmall));
    EXPECT_EQ(nSmall, 100);

    const cRegularExpression oHex("(0x[0-9A-F]+)", true);
    tInt32 nHex = 0;
    // The plain pointer picks the decimal parser. Another notation needs an explicit parser; this
    // one takes the base from the prefix, so 0x1F gives 1 * 16 + 15 = 31.
    ASSERT_TRUE(oHex.FullMatch("0x1F", cRegularExpressionArg(&nHex, &cRegularExpressionArg::parse_tInt32_cradix)));
    EXPECT_EQ(nHex, 31);
    EXPECT_FALSE(oHex.FullMatch("0x1F", &nHex)); // decimal parser

    const cRegularExpression oAny("(.*)", true);
    tInt32 nBlank = 0;
    // The group takes the blank along with the digit, and the number parser must not skip it on
    // either side.
    EXPECT_FALSE(oAny.FullMatch(" 5", &nBlank));
    EXPECT_FALSE(oAny.FullMatch("5 ", &nBlank));

    // A void target accepts only null.
    tInt32 nDummy = 0;
    EXPECT_FALSE(oAny.FullMatch("x", static_cast<tVoid*>(&nDummy)));
    EXPECT_TRUE(oAny.FullMatch("x", static_cast<tVoid*>(nullptr)));
}

TEST(RegularExpression, NumberAtEndOfUnterminatedBuffer)
{
    // The capture ends where the buffer ends; parsing must not look behind it.
    const char aDigits[] = {'1', '2', '3'};
    // The block is exactly as large as the digits, with no terminator, so reading even one
    // character further leaves the allocation, where a memory checker can notice it.
    std::unique_ptr<char[]> pBuffer(new char[sizeof(aDigits)]);
    std::memcpy(pBuffer.get(), aDigits, sizeof(aDigits));
    cStringPiece oPiece("");
    oPiece.Set(pBuffer.get(), sizeof(aDigits));

    const cRegularExpression oRegex("(\\d+)", true);
    tInt32 nValue = 0;
    ASSERT_TRUE(oRegex.FullMatch(oPiece, &nValue));
    EXPECT_EQ(nValue, 123);
    cString strValue;
    ASSERT_TRUE(oRegex.FullMatch(oPiece, &strValue));
    EXPECT_STREQ(strValue.GetPtr(), "123");
}

// Builds sixteen groups of one digit over the text 0 to 9 and then 0 to 5. Since neighbours
// differ, a target wired to the wrong neighbouring group shows up as a wrong value.
TEST(RegularExpression, SixteenTargets)
{
    std::string strPattern;
    std::string strText;
    for (int i = 0; i < 16; ++i)
    {
        strPattern += "(\\d)";
        strText += static_cast<char>('0' + (i % 10));
    }
    const cRegularExpression oRegex(strPattern.c_str(), true);
    tInt32 n[16] = {};
    ASSERT_TRUE(oRegex.FullMatch(strText.c_str(), &n[0], &n[1], &n[2], &n[3], &n[4], &n[5], &n[6],
                                 &n[7], &n[8], &n[9], &n[10], &n[11], &n[12], &n[13], &n[14], &n[15]));
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(n[i], i % 10);
    }
}

// A successful Consume cuts the matched front off the piece, so the next call starts at the next
// entry: the first removes the four characters "a=1;". At "rest=x" there is no number, so the call
// fails and the piece stays as it is.
TEST(RegularExpression, ConsumeAdvancesOverKeyList)
{
    const cRegularExpression oRegex("(\\w+)=(\\d+);", true);
    cStringPiece oInput("a=1;bb=22;rest=x");
    cString strKey;
    tInt32 nValue = 0;

    ASSERT_TRUE(oRegex.Consume(oInput, &strKey, &nValue));
    EXPECT_STREQ(strKey.GetPtr(), "a");
    EXPECT_EQ(nValue, 1);
    EXPECT_EQ(Text(oInput), "bb=22;rest=x");

    ASSERT_TRUE(oRegex.Consume(oInput, &strKey, &nValue));
    EXPECT_STREQ(strKey.GetPtr(), "bb");
    EXPECT_EQ(nValue, 22);
    EXPECT_EQ(Text(oInput), "rest=x");

    EXPECT_FALSE(oRegex.Consume(oInput, &strKey, &nValue));
    EXPECT_EQ(Text(oInput), "rest=x");
}

// Consume has to match at the very start and fails at the x. FindAndConsume searches ahead and
// drops the skipped text together with the match, so the first step removes "x1" and leaves
// "yy22z333".
TEST(RegularExpression, ConsumeIsAnchoredFindAndConsumeIsNot)
{
    const cRegularExpression oRegex("(\\d+)", true);
    cStringPiece oInput("x1yy22z333");
    tInt32 nValue = 0;
    EXPECT_FALSE(oRegex.Consume(oInput, &nValue));
    EXPECT_EQ(Text(oInput), "x1yy22z333");

    struct Step
    {
        tInt32 nValue;
        const char* strRest;
    };
    const Step aSteps[] = {{1, "yy22z333"}, {22, "z333"}, {333, ""}};
    for (const Step& s : aSteps)
    {
        SCOPED_TRACE(s.strRest);
        ASSERT_TRUE(oRegex.FindAndConsume(oInput, &nValue));
        EXPECT_EQ(nValue, s.nValue);
        EXPECT_EQ(Text(oInput), s.strRest);
    }
    // The last step used up the input, and an empty rest holds no digit. This is how a loop over
    // the matches ends.
    EXPECT_FALSE(oRegex.FindAndConsume(oInput, &nValue));
}

// The consumed length runs from the start of the text to the end of the match, including what was
// skipped: in "ab12cd" the digits end at 4. The value 3 is outside the named anchors and is
// treated like the unanchored case.
TEST(RegularExpression, DoMatchAnchoring)
{
    struct Case
    {
        cRegularExpression::tAnchorType eAnchor;
        const char* strText;
        bool bMatch;
        tInt nConsumed;
    };
    const Case aCases[] = {
        {cRegularExpression::AT_Unanchored, "ab12cd", true, 4},
        {cRegularExpression::AT_Start, "ab12cd", false, -1},
        {cRegularExpression::AT_Start, "12cd", true, 2},
        {cRegularExpression::AT_Both, "12cd", false, -1},
        {cRegularExpression::AT_Both, "12", true, 2},
        {static_cast<cRegularExpression::tAnchorType>(3), "ab1", true, 3},
    };
    const cRegularExpression oRegex("\\d+", true);
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(std::string(c.strText) + " anchor " + std::to_string(c.eAnchor));
        // The start value doubles as the expected one for failures, where the output must not be
        // written.
        tInt nConsumed = -1;
        EXPECT_EQ(oRegex.DoMatch(c.strText, c.eAnchor, &nConsumed, nullptr, 0), c.bMatch);
        EXPECT_EQ(nConsumed, c.nConsumed);
    }
    // A caller that does not need the length may pass null for it.
    EXPECT_TRUE(oRegex.DoMatch("1", cRegularExpression::AT_Both, nullptr, nullptr, 0));
}

TEST(RegularExpression, DoMatchWithArgumentArray)
{
    const cRegularExpression oRegex("(\\w+)-(\\d+)", true);
    cString strWord;
    tUInt16 nNumber = 0;
    // The elements are made from plain pointers, which also selects the parsers. They hold the
    // addresses of strWord and nNumber, so both have to outlive the array.
    const cRegularExpressionArg aArgs[] = {&strWord, &nNumber};
    tInt nConsumed = 0;
    ASSERT_TRUE(oRegex.DoMatch("abc-65535", cRegularExpression::AT_Both, &nConsumed, aArgs, 2));
    EXPECT_STREQ(strWord.GetPtr(), "abc");
    EXPECT_EQ(nNumber, 65535);
    EXPECT_EQ(nConsumed, 9);

    // The value 65536 is one more than tUInt16 holds, so the parser rejects it although the
    // pattern fits.
    EXPECT_FALSE(oRegex.DoMatch("abc-65536", cRegularExpression::AT_Both, &nConsumed, aArgs, 2));
    // An argument count without an array and a negative count are both refused, even though the
    // text itself would match.
    EXPECT_FALSE(oRegex.DoMatch("abc-1", cRegularExpression::AT_Both, &nConsumed, nullptr, 1));
    EXPECT_FALSE(oRegex.DoMatch("abc-1", cRegularExpression::AT_Both, &nConsumed, aArgs, -1));
    // More targets than groups.
    const cRegularExpression oOneGroup("(\\w+)-\\d+", true);
    EXPECT_FALSE(oOneGroup.DoMatch("abc-1", cRegularExpression::AT_Both, &nConsumed, aArgs, 2));
}

// The array form goes beyond the sixteen targets passed one by one above: twenty groups of one
// character each must fill twenty slots in order, giving the letters a to t.
TEST(RegularExpression, DoMatchWithMoreThanSixteenTargets)
{
    std::string strPattern;
    std::string strText;
    for (int i = 0; i < 20; ++i)
    {
        strPattern += "(.)";
        strText += static_cast<char>('a' + i);
    }
    const cRegularExpression oRegex(strPattern.c_str(), true);
    tChar aChars[20] = {};
    cRegularExpressionArg aArgs[20];
    for (int i = 0; i < 20; ++i)
    {
        aArgs[i] = cRegularExpressionArg(&aChars[i]);
    }
    ASSERT_TRUE(oRegex.DoMatch(strText.c_str(), cRegularExpression::AT_Both, nullptr, aArgs, 20));
    EXPECT_EQ(std::string(aChars, 20), strText);
}

TEST(RegularExpression, NumberOfCapturingGroups)
{
    struct Case
    {
        const char* strPattern;
        tInt nGroups;
    };
    // Groups are counted by their capturing brackets, nested ones included, so (a)(b(c)) has 3,
    // while (?:a) only groups and adds nothing.
    const Case aCases[] = {{"abc", 0}, {"(a)(b(c))", 3}, {"(?:a)(b)", 1}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.strPattern);
        EXPECT_EQ(cRegularExpression(c.strPattern, true).GetNumberOfCapturingGroups(), c.nGroups);
    }
}

// ---------------------------------------------------------------------------
// Rewriting

TEST(RegularExpression, ReplaceAndGlobalReplace)
{
    struct Case
    {
        const char* strPattern;
        const char* strRewrite;
        const char* strText;
        bool bReplaced;
        const char* strAfterReplace;
        tInt nGlobalCount;
        const char* strAfterGlobal;
    };
    // Replace changes the first match only, GlobalReplace all of them, and it returns how many
    // there were: "abbbcbb" becomes "adcbb" or, with two hits, "adcd". In the rewrite text \1 and
    // \2 stand for the captured groups. An empty rewrite deletes the match.
    const Case aCases[] = {
        {"b+", "d", "abbbcbb", true, "adcbb", 2, "adcd"},
        {"(\\w+)@(\\w+)", "\\2 at \\1", "me@host, you@there", true, "host at me, you@there", 2,
         "host at me, there at you"},
        {"z", "y", "abc", false, "abc", 0, "abc"},
        {"a", "", "banana", true, "bnana", 3, "bnn"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.strPattern);
        const cRegularExpression oRegex(c.strPattern, true);
        // Both calls rewrite the string in place, so each gets a fresh copy of the text.
        cString strOnce(c.strText);
        EXPECT_EQ(oRegex.Replace(c.strRewrite, &strOnce), c.bReplaced);
        EXPECT_STREQ(strOnce.GetPtr(), c.strAfterReplace);
        cString strAll(c.strText);
        EXPECT_EQ(oRegex.GlobalReplace(c.strRewrite, &strAll), c.nGlobalCount);
        EXPECT_STREQ(strAll.GetPtr(), c.strAfterGlobal);
    }
}

// Three characters grow to 202: the 200 of the rewrite text and the two letters around it.
TEST(RegularExpression, ReplaceGrowsStringBeyondItsBuffer)
{
    const cRegularExpression oRegex("x", true);
    cString strText("axb");
    const std::string strRewrite(200, 'r');
    ASSERT_TRUE(oRegex.Replace(strRewrite.c_str(), &strText));
    EXPECT_EQ(std::string(strText.GetPtr()), "a" + strRewrite + "b");
}

TEST(RegularExpression, RewritingWithNullTargets)
{
    const cRegularExpression oRegex("a", true);
    EXPECT_FALSE(oRegex.Replace("b", nullptr));
    // The answer is 0 here, not the -1 of an expression without a pattern.
    EXPECT_EQ(oRegex.GlobalReplace("b", nullptr), 0);
    EXPECT_FALSE(oRegex.Extract("b", "a", nullptr));
}

// The output holds only the rewritten match, "host!me", without the text around it, and the
// pattern may match anywhere in the input. When nothing matches, the earlier result stays.
TEST(RegularExpression, Extract)
{
    const cRegularExpression oRegex("(\\w+)@(\\w+)", true);
    cString strOut("keep");
    ASSERT_TRUE(oRegex.Extract("\\2!\\1", "mail me@host now", &strOut));
    EXPECT_STREQ(strOut.GetPtr(), "host!me");
    EXPECT_FALSE(oRegex.Extract("\\2!\\1", "no address", &strOut));
    EXPECT_STREQ(strOut.GetPtr(), "host!me");
}

// ---------------------------------------------------------------------------
// Capture targets and parsers

TEST(RegularExpressionArg, ConstructorsChooseParsers)
{
    tChar cValue = 0;
    cString strValue;
    cStringPiece oPiece("");
    tInt8 n8 = 0;
    tUInt8 nU8 = 0;
    tInt16 n16 = 0;
    tUInt16 nU16 = 0;
    tInt32 n32 = 0;
    tUInt32 nU32 = 0;
    tInt64 n64 = 0;
    tUInt64 nU64 = 0;
    long long nLongLong = 0;
    unsigned long long nULongLong = 0;

    struct Case
    {
        const char* strName;
        cRegularExpressionArg oArg;
        tVoid* pTarget;
        fnRegExpParser fnParser;
    };
    // A void pointer is kept but gets parse_null. Both long long rows are needed because tInt64
    // may name a different type of the same size. A parser given explicitly is stored unchanged:
    // the last row pairs a floating point parser with an integer target, so matching the two is up
    // to the caller.
    const Case aCases[] = {
        {"default", cRegularExpressionArg(), nullptr, &cRegularExpressionArg::parse_null},
        {"tChar", cRegularExpressionArg(&cValue), &cValue, &cRegularExpressionArg::parse_tChar},
        {"cString", cRegularExpressionArg(&strValue), &strValue, &cRegularExpressionArg::parse_string},
        {"cStringPiece", cRegularExpressionArg(&oPiece), &oPiece, &cRegularExpressionArg::parse_stringpiece},
        {"void", cRegularExpressionArg(static_cast<tVoid*>(&n32)), &n32, &cRegularExpressionArg::parse_null},
        {"tInt8", cRegularExpressionArg(&n8), &n8, &cRegularExpressionArg::parse_tInt8},
        {"tUInt8", cRegularExpressionArg(&nU8), &nU8, &cRegularExpressionArg::parse_tUInt8},
        {"tInt16", cRegularExpressionArg(&n16), &n16, &cRegularExpressionArg::parse_tInt16},
        {"tUInt16", cRegularExpressionArg(&nU16), &nU16, &cRegularExpressionArg::parse_tUInt16},
        {"tInt32", cRegularExpressionArg(&n32), &n32, &cRegularExpressionArg::parse_tInt32},
        {"tUInt32", cRegularExpressionArg(&nU32), &nU32, &cRegularExpressionArg::parse_tUInt32},
        {"tInt64", cRegularExpressionArg(&n64), &n64, &cRegularExpressionArg::parse_tInt64},
        {"tUInt64", cRegularExpressionArg(&nU64), &nU64, &cRegularExpressionArg::parse_tUInt64},
        {"long long", cRegularExpressionArg(&nLongLong), &nLongLong, &cRegularExpressionArg::parse_tInt64},
        {"unsigned long long", cRegularExpressionArg(&nULongLong), &nULongLong,
         &cRegularExpressionArg::parse_tUInt64},
        {"integer with parser", cRegularExpressionArg(&n32, &cRegularExpressionArg::parse_tInt32_hex), &n32,
         &cRegularExpressionArg::parse_tInt32_hex},
        {"any parser", cRegularExpressionArg(&cRegularExpressionArg::parse_tFloat64, &n64), &n64,
         &cRegularExpressionArg::parse_tFloat64},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.strName);
        EXPECT_EQ(c.oArg.GetData(), c.pTarget);
        EXPECT_EQ(c.oArg.GetParser(), c.fnParser);
    }
}

TEST(RegularExpressionArg, SetAndParse)
{
    tInt32 nValue = 0;
    cRegularExpressionArg oArg;
    // Set rebinds an existing argument. Read as octal, "17" is 1 * 8 + 7 = 15.
    oArg.Set(&cRegularExpressionArg::parse_tInt32_octal, &nValue);
    EXPECT_EQ(oArg.GetData(), &nValue);
    ASSERT_TRUE(oArg.Parse("17", 2));
    EXPECT_EQ(nValue, 15);

    // A missing parser behaves like parse_null.
    oArg.Set(nullptr, &nValue);
    // This fails because the target is still set; with a null target the same argument accepts.
    EXPECT_FALSE(oArg.Parse("1", 1));
    oArg.Set(nullptr, nullptr);
    EXPECT_TRUE(oArg.Parse("1", 1));
}

// One direct parser call for a target of type T. nValue counts only where bOk is true, so failing
// rows just carry 0.
template <typename T>
struct IntegerCase
{
    fnRegExpParser fnParser;
    const char* strText;
    bool bOk;
    T nValue;
};

// T has to be the type the parser writes, because the parser receives the target as an untyped
// pointer.
template <typename T>
void RunIntegerCases(const char* strType, std::initializer_list<IntegerCase<T>> aCases)
{
    for (const IntegerCase<T>& c : aCases)
    {
        SCOPED_TRACE(std::string(strType) + " '" + c.strText + "'");
        // The value 99 fits even tInt8, and no successful row expects it, so it reveals both a
        // missing write on success and a stray write on failure.
        T nTarget = static_cast<T>(99);
        const tInt nLength = static_cast<tInt>(std::strlen(c.strText));
        EXPECT_EQ(c.fnParser(c.strText, nLength, &nTarget), c.bOk);
        EXPECT_EQ(nTarget, c.bOk ? c.nValue : static_cast<T>(99));
        // Without target only the check is made.
        EXPECT_EQ(c.fnParser(c.strText, nLength, nullptr), c.bOk);
    }
}

TEST(RegularExpressionArg, IntegerParsersRespectRangeAndRadix)
{
    using A = cRegularExpressionArg;
    // Limits are checked against the target type after the radix is applied: hex 7f is 7 * 16 + 15
    // = 127 and fits, hex 80 is 128 and does not.
    RunIntegerCases<tInt8>("tInt8", {
                                        {&A::parse_tInt8, "127", true, 127},
                                        {&A::parse_tInt8, "-128", true, -128},
                                        {&A::parse_tInt8, "128", false, 0},
                                        {&A::parse_tInt8, "300", false, 0},
                                        {&A::parse_tInt8, "-129", false, 0},
                                        {&A::parse_tInt8_hex, "7f", true, 127},
                                        {&A::parse_tInt8_hex, "80", false, 0},
                                    });
    // A negative text is refused and not wrapped around to 255. Octal 377 is 3 * 64 + 7 * 8 + 7 =
    // 255, the upper limit.
    RunIntegerCases<tUInt8>("tUInt8", {
                                          {&A::parse_tUInt8, "255", true, 255},
                                          {&A::parse_tUInt8, "256", false, 0},
                                          {&A::parse_tUInt8, "-1", false, 0},
                                          {&A::parse_tUInt8_octal, "377", true, 255},
                                      });
    RunIntegerCases<tInt16>("tInt16", {
                                          {&A::parse_tInt16, "-32768", true, -32768},
                                          {&A::parse_tInt16, "32768", false, 0},
                                          {&A::parse_tInt16_cradix, "-0x10", true, -16},
                                      });
    RunIntegerCases<tUInt16>("tUInt16", {
                                            {&A::parse_tUInt16, "65535", true, 65535},
                                            {&A::parse_tUInt16, "65536", false, 0},
                                            {&A::parse_tUInt16_hex, "FFFF", true, 65535},
                                        });
    // The plain parser is strictly decimal, so "010" is 10, while the cradix parser reads "017" as
    // octal 15. A leading plus is allowed, but blanks, trailing letters and an empty text are not.
    // Leading zeros must not count against a length limit, as the last row shows.
    RunIntegerCases<tInt32>("tInt32", {
                                          {&A::parse_tInt32, "2147483647", true, 2147483647},
                                          {&A::parse_tInt32, "-2147483648", true, INT32_MIN},
                                          {&A::parse_tInt32, "2147483648", false, 0},
                                          {&A::parse_tInt32, "+12", true, 12},
                                          {&A::parse_tInt32, "", false, 0},
                                          {&A::parse_tInt32, " 5", false, 0},
                                          {&A::parse_tInt32, "\t5", false, 0},
                                          {&A::parse_tInt32, "5 ", false, 0},
                                          {&A::parse_tInt32, "12a", false, 0},
                                          {&A::parse_tInt32, "010", true, 10},
                                          {&A::parse_tInt32_hex, "1F", true, 31},
                                          {&A::parse_tInt32_hex, "0x1F", true, 31},
                                          {&A::parse_tInt32_hex, "G", false, 0},
                                          {&A::parse_tInt32_octal, "17", true, 15},
                                          {&A::parse_tInt32_octal, "8", false, 0},
                                          {&A::parse_tInt32_cradix, "0x1F", true, 31},
                                          {&A::parse_tInt32_cradix, "017", true, 15},
                                          {&A::parse_tInt32_cradix, "17", true, 17},
                                          {&A::parse_int, "-7", true, -7},
                                          {&A::parse_tInt32, "0000000000000000000000000000000000000042", true, 42},
                                      });
    // The minus sign alone is enough for a refusal: "-0" fails although its value would fit.
    RunIntegerCases<tUInt32>("tUInt32", {
                                            {&A::parse_tUInt32, "4294967295", true, 4294967295u},
                                            {&A::parse_tUInt32, "4294967296", false, 0},
                                            {&A::parse_tUInt32, "-0", false, 0},
                                        });
    RunIntegerCases<tInt64>("tInt64", {
                                          {&A::parse_tInt64, "9223372036854775807", true, INT64_MAX},
                                          {&A::parse_tInt64, "-9223372036854775808", true, INT64_MIN},
                                          {&A::parse_tInt64, "9223372036854775808", false, 0},
                                          {&A::parse_tInt64_hex, "7fffffffffffffff", true, INT64_MAX},
                                      });
    // The rows sit at the limit of the widest type and one above it, where a wider intermediate
    // type cannot be relied on to notice the overflow.
    RunIntegerCases<tUInt64>("tUInt64", {
                                            {&A::parse_tUInt64, "18446744073709551615", true, UINT64_MAX},
                                            {&A::parse_tUInt64, "18446744073709551616", false, 0},
                                            {&A::parse_tUInt64, "-1", false, 0},
                                            {&A::parse_tUInt64_cradix, "0xffffffffffffffff", true, UINT64_MAX},
                                        });
}

TEST(RegularExpressionArg, IntegerParserUsesOnlyTheCapturedCharacters)
{
    // "12" followed by more digits: only the two captured ones count.
    tInt32 nValue = 0;
    ASSERT_TRUE(cRegularExpressionArg::parse_tInt32("1234", 2, &nValue));
    EXPECT_EQ(nValue, 12);
    ASSERT_TRUE(cRegularExpressionArg::parse_tInt32_hex("1fz", 2, &nValue));
    EXPECT_EQ(nValue, 31);
    // A negative length is refused, whatever the text holds.
    EXPECT_FALSE(cRegularExpressionArg::parse_tInt32("1", -1, &nValue));
}

TEST(RegularExpressionArg, FloatParsers)
{
    struct Case
    {
        std::string strText;
        bool bOk;
        tFloat64 fValue;
    };
    // The two long rows mark the length limit: 199 characters are accepted, 200 are not, although
    // the number itself would still fit tFloat64. In contrast, "1e400" is short but too large.
    const Case aCases[] = {
        {"1.5", true, 1.5},
        {"-2e3", true, -2000.0},
        {"", false, 0.0},
        {"1.5x", false, 0.0},
        {"1e400", false, 0.0}, // out of range
        {std::string(199, '1'), true, std::stod(std::string(199, '1'))},
        {std::string(200, '1'), false, 0.0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.strText);
        const tInt nLength = static_cast<tInt>(c.strText.size());
        tFloat64 fValue = 99.0;
        EXPECT_EQ(cRegularExpressionArg::parse_tFloat64(c.strText.data(), nLength, &fValue), c.bOk);
        EXPECT_EQ(fValue, c.bOk ? c.fValue : 99.0);
        tFloat32 fNarrow = 99.0f;
        // The narrow parser has to accept the same texts as the wide one, even the 199 digits that
        // are far beyond the range of tFloat32. The expected value is then whatever the cast from
        // tFloat64 yields.
        EXPECT_EQ(cRegularExpressionArg::parse_tFloat32(c.strText.data(), nLength, &fNarrow), c.bOk);
        EXPECT_EQ(fNarrow, c.bOk ? static_cast<tFloat32>(c.fValue) : 99.0f);
    }

    // Through a match: the capture is not terminated in the subject.
    const cRegularExpression oRegex("(\\d+\\.\\d+)s", true);
    tFloat64 fSeconds = 0;
    // The s right behind the capture must not reach the parser, which would refuse it as it does
    // "1.5x". 2.25 has an exact binary form, so comparing for equality works.
    ASSERT_TRUE(oRegex.FullMatch("2.25s", cRegularExpressionArg(&cRegularExpressionArg::parse_tFloat64, &fSeconds)));
    EXPECT_EQ(fSeconds, 2.25);
}

TEST(RegularExpressionArg, TextParsers)
{
    using A = cRegularExpressionArg;
    tChar cValue = '?';
    EXPECT_TRUE(A::parse_tChar("ab", 1, &cValue));
    EXPECT_EQ(cValue, 'a');
    // A character target needs a capture of exactly one character; two or none are refused.
    EXPECT_FALSE(A::parse_tChar("ab", 2, &cValue));
    EXPECT_FALSE(A::parse_tChar("", 0, &cValue));

    std::string strStd("old");
    EXPECT_TRUE(A::parse_stdstring("abcdef", 3, &strStd));
    EXPECT_EQ(strStd, "abc");

    cString strValue("old");
    EXPECT_TRUE(A::parse_string("abcdef", 3, &strValue));
    EXPECT_STREQ(strValue.GetPtr(), "abc");
    // Length 0 is a valid capture for a string and clears the old content.
    EXPECT_TRUE(A::parse_string("abcdef", 0, &strValue));
    EXPECT_STREQ(strValue.GetPtr(), "");

    cStringPiece oPiece("");
    const char* strSource = "abcdef";
    // The piece refers to the source itself: it starts at offset 1 with length 2, which is "bc",
    // and is valid only as long as the source is.
    EXPECT_TRUE(A::parse_stringpiece(strSource + 1, 2, &oPiece));
    EXPECT_EQ(oPiece.GetPtr(), strSource + 1);
    EXPECT_EQ(oPiece.GetSize(), 2);

    EXPECT_TRUE(A::parse_null("x", 1, nullptr));
    EXPECT_FALSE(A::parse_null("x", 1, &cValue));
}

} // namespace
