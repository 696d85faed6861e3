#include <ku_util/regex/regular_expression.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>

using ku_util::regex::RegularExpression;

namespace {

TEST(KuRegularExpression, DefaultHasNoPatternAndMatchesNothing)
{
    const RegularExpression re;
    EXPECT_EQ(re.getPattern(), "");
    EXPECT_EQ(re.getError(), "");
    EXPECT_FALSE(re.fullMatch(""));
    std::string capture;
    EXPECT_FALSE(re.fullMatch("", capture));
    int consumed = 7;
    EXPECT_FALSE(re.match("", RegularExpression::UNANCHORED, consumed));
    EXPECT_EQ(consumed, 7);
}

TEST(KuRegularExpression, FullMatchTable)
{
    struct Case {
        const char* pattern;
        bool case_sensitive;
        const char* text;
        bool matches;
    };
    const Case cases[] = {
        {"abc", true, "abc", true},
        {"abc", true, "xabc", false},
        {"abc", true, "abcx", false},
        {"abc", true, "ABC", false},
        {"abc", false, "ABC", true},
        {"a.c", true, "a\nc", false}, // no dot-all mode
        {"\\d+", true, "12345", true},
        {"\\d+", true, "", false},
        {"a*", true, "", true},
        {"^x$", true, "x\n", false}, // no multi-line mode
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " / " + c.text);
        const RegularExpression re(c.pattern, c.case_sensitive);
        EXPECT_EQ(re.getError(), "");
        EXPECT_EQ(re.fullMatch(c.text), c.matches);
    }
}

TEST(KuRegularExpression, SetPatternErrors)
{
    RegularExpression re("a+");
    ASSERT_EQ(re.getPattern(), "a+");

    EXPECT_FALSE(re.setPattern(""));
    EXPECT_EQ(re.getError(), "Empty pattern is invalid");
    EXPECT_EQ(re.getPattern(), "a+");
    EXPECT_TRUE(re.fullMatch("aaa"));

    EXPECT_FALSE(re.setPattern("(b"));
    EXPECT_NE(re.getError(), "");
    EXPECT_NE(re.getError(), "Empty pattern is invalid");
    EXPECT_EQ(re.getPattern(), "a+");
    EXPECT_TRUE(re.fullMatch("aaa"));
    EXPECT_FALSE(re.fullMatch("b"));

    EXPECT_TRUE(re.setPattern("B", false));
    EXPECT_EQ(re.getError(), "");
    EXPECT_EQ(re.getPattern(), "B");
    EXPECT_TRUE(re.fullMatch("b"));
}

TEST(KuRegularExpression, FailedFirstPatternLeavesNone)
{
    const RegularExpression re("[unclosed");
    EXPECT_NE(re.getError(), "");
    EXPECT_EQ(re.getPattern(), "");
    EXPECT_FALSE(re.fullMatch("[unclosed"));
}

TEST(KuRegularExpression, CapturesFillStringsInOrder)
{
    const RegularExpression re("(\\w+)-(\\d+)(?:-(x))?");
    std::string word = "old";
    std::string number = "old";
    std::string optional = "old";
    ASSERT_TRUE(re.fullMatch("key-42", word, number, optional));
    EXPECT_EQ(word, "key");
    EXPECT_EQ(number, "42");
    EXPECT_EQ(optional, ""); // group did not take part

    ASSERT_TRUE(re.fullMatch("key-42-x", word, number, optional));
    EXPECT_EQ(optional, "x");
}

TEST(KuRegularExpression, NoArgSlotsAreSkipped)
{
    const RegularExpression re("(\\w+)-(\\d+)");
    std::string number = "old";
    ASSERT_TRUE(re.fullMatch("key-42", RegularExpression::noArg(), number));
    EXPECT_EQ(number, "42");
    EXPECT_EQ(RegularExpression::noArg(), "");

    std::string word;
    ASSERT_TRUE(re.fullMatch("key-42", word));
    EXPECT_EQ(word, "key");
}

TEST(KuRegularExpression, MoreCapturesThanGroupsFails)
{
    const RegularExpression re("(a)");
    std::string first;
    std::string second;
    EXPECT_FALSE(re.fullMatch("a", first, second));
}

TEST(KuRegularExpression, SixteenCaptures)
{
    std::string pattern;
    std::string text;
    for (int i = 0; i < 16; ++i) {
        pattern += "(.)";
        text += static_cast<char>('a' + i);
    }
    const RegularExpression re(pattern);
    std::string c[16];
    ASSERT_TRUE(re.fullMatch(text, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9],
                             c[10], c[11], c[12], c[13], c[14], c[15]));
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(c[i], std::string(1, static_cast<char>('a' + i)));
    }
}

TEST(KuRegularExpression, MatchAnchoringTable)
{
    struct Case {
        RegularExpression::AnchorType anchor;
        const char* text;
        bool matches;
        int consumed;
    };
    const Case cases[] = {
        {RegularExpression::UNANCHORED, "xx123yy", true, 5},
        {RegularExpression::ANCHOR_START, "xx123yy", false, -1},
        {RegularExpression::ANCHOR_START, "123yy", true, 3},
        {RegularExpression::ANCHOR_BOTH, "123yy", false, -1},
        {RegularExpression::ANCHOR_BOTH, "123", true, 3},
        {static_cast<RegularExpression::AnchorType>(3), "xx1", true, 3},
    };
    const RegularExpression re("\\d+");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " anchor " + std::to_string(c.anchor));
        int consumed = -1;
        EXPECT_EQ(re.match(c.text, c.anchor, consumed), c.matches);
        EXPECT_EQ(consumed, c.consumed);
    }
}

TEST(KuRegularExpression, CopyAndAssignment)
{
    const RegularExpression caseless("abc", false);
    const RegularExpression copy(caseless);
    EXPECT_EQ(copy.getPattern(), "abc");
    EXPECT_TRUE(copy.fullMatch("ABC"));

    RegularExpression assigned("x");
    assigned = caseless;
    EXPECT_TRUE(assigned.fullMatch("AbC"));
    EXPECT_FALSE(assigned.fullMatch("x"));

    assigned = std::as_const(assigned); // self-assignment keeps the pattern
    EXPECT_EQ(assigned.getPattern(), "abc");

    // The copy is independent of its source.
    RegularExpression source("a");
    const RegularExpression independent(source);
    source.setPattern("b");
    EXPECT_TRUE(independent.fullMatch("a"));
}

TEST(KuRegularExpression, CopyOfExpressionWithoutPattern)
{
    const RegularExpression none;
    const RegularExpression copy(none);
    EXPECT_EQ(copy.getPattern(), "");
    EXPECT_EQ(copy.getError(), "Empty pattern is invalid");
    EXPECT_FALSE(copy.fullMatch(""));

    RegularExpression assigned("a");
    assigned = none;
    EXPECT_EQ(assigned.getPattern(), "");
    EXPECT_FALSE(assigned.fullMatch("a"));
}

} // namespace
