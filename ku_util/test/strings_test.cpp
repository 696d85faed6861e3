/*
 * Checks the text helpers of ku_util::strings, mostly through tables: a test walks its rows, names
 * the current one with SCOPED_TRACE and compares the result with the row's expected values. The
 * two comparison tables share one row type and reduce results to their sign, since the size of a
 * nonzero result carries no meaning there. The formatting tests go from the forms that return a
 * new string, to the form that writes into a target at a position, to the va_list step underneath,
 * reached through a small variadic wrapper. Tests share constants only, so none depends on another
 * having run.
 */
#include <ku_util/strings/strings.h>

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using ku_util::strings::compare;
using ku_util::strings::compareNoCase;
using ku_util::strings::format;
using ku_util::strings::isEqual;
using ku_util::strings::isEqualNoCase;

// Has several roles here: a comparison length that runs to the end of both texts, the length
// reported for a null text, and the "not found" result of std::string searches.
constexpr size_t npos = std::string::npos;
using Pieces = std::vector<std::string>;

// Subtracts two bools, so a result of -7 becomes 0 - 1 = -1 and 0 stays 0. The tables can then
// state an order without fixing the magnitude.
int sign(int value)
{
    return (value > 0) - (value < 0);
}

// Uses the constants during static initialisation of this translation unit.
const Pieces g_split_at_start_up = ku_util::strings::splitToken(" a\tb\r\n");

TEST(StringsConstants, HoldTheFourWhiteCharactersAndNothing)
{
    EXPECT_EQ(ku_util::strings::white_space, std::string(" \t\r\n"));
    EXPECT_TRUE(ku_util::strings::empty_string.empty());
    // The leading space and the gap between \r and \n would be empty pieces, which are dropped by
    // default. The value was computed before main, so this also shows that the default delimiters
    // were usable that early.
    EXPECT_EQ(g_split_at_start_up, (Pieces{"a", "b"}));
}

// One row for compare and compareNoCase. The same pos applies to both texts, and at most length
// characters are compared from there: "zabc" and "yabd" at 1 with length 2 compare "ab" with "ab"
// and are equal.
struct CompareCase
{
    const char* lhs;
    const char* rhs;
    size_t pos;
    size_t length;
    // Also drives the isEqual check, where only 0 counts as equal. Two null texts are listed as -1
    // and therefore must be unequal.
    int expected_sign;
};

TEST(StringsCompare, FollowsTheRulesInOrder)
{
    // The groups follow the order of the rules, so an earlier one wins: "x" against null is 1 even
    // with length 0. At length 0 a text too short to reach pos gives -1 on either side, so
    // swapping the sides does not flip the sign: "abc" and "" at 2 give -1, and so do "a" and
    // "abc". A text that ends exactly at pos still reaches it, as "xy" does at 2. Once lhs ends
    // before pos, characters no longer count: "ab" and "xy" at 3 are equal because both have
    // length 2.
    const CompareCase cases[] = {
        // null texts
        {nullptr, nullptr, 0, npos, -1},
        {nullptr, "a", 0, npos, -1},
        {"x", nullptr, 0, npos, 1},
        {nullptr, nullptr, 2, 3, -1},
        {"x", nullptr, 1, 0, 1},
        // whole texts
        {"abc", "abd", 0, npos, -1},
        {"abd", "abc", 0, npos, 1},
        {"abc", "abc", 0, npos, 0},
        {"", "", 0, npos, 0},
        {"ab", "abc", 0, npos, -1},
        // length 0: only the positions matter
        {"abc", "", 2, 0, -1},
        {"abc", "xy", 2, 0, 0},
        {"", "", 0, 0, 0},
        {"a", "abc", 2, 0, -1},
        // empty sides
        {"", "a", 1, npos, -1},
        {"", "", 1, 5, 0},
        {"a", "", 1, 5, 1},
        // lhs shorter than pos: lengths decide
        {"ab", "xyz", 3, 1, -1},
        {"ab", "xy", 3, 1, 0},
        {"abc", "x", 5, 1, 1},
        // rhs shorter than pos
        {"abcd", "ab", 3, 1, 1},
        // tails to their ends
        {"abc", "ab", 1, npos, 1},
        {"xbc", "ybc", 1, npos, 0},
        {"ab", "abc", 1, npos, -1},
        // a tail shorter than length
        {"aXc", "aYc", 2, 10, 0},
        {"aXcd", "aYc", 2, 10, 1},
        {"aXc", "aYcd", 2, 10, -1},
        {"aXd", "aYc", 2, 10, 1},
        // both tails long enough
        {"abc", "abd", 0, 2, 0},
        {"abc", "abd", 0, 3, -1},
        {"zabc", "yabd", 1, 2, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message()
                     << (c.lhs ? c.lhs : "(null)") << " vs " << (c.rhs ? c.rhs : "(null)")
                     << " pos " << c.pos << " length " << c.length);
        EXPECT_EQ(sign(compare(c.lhs, c.rhs, c.pos, c.length)), c.expected_sign);
        EXPECT_EQ(isEqual(c.lhs, c.rhs, c.pos, c.length), c.expected_sign == 0);
    }
}

TEST(StringsCompare, ShortFormsUseTheDefaults)
{
    // These two lines compare the raw return values, so compare has to yield the same number as
    // strcmp here, not merely the same sign.
    EXPECT_EQ(compare("abc", "abd"), std::strcmp("abc", "abd"));
    EXPECT_EQ(compare("abd", "abc"), std::strcmp("abd", "abc"));
    // From position 1 the tails are "bc" and "b". Leaving out the length must mean the same as
    // passing npos.
    EXPECT_EQ(compare("abc", "ab", 1), compare("abc", "ab", 1, npos));
    EXPECT_TRUE(isEqual("xabc", "yabc", 1));
    EXPECT_FALSE(isEqual("abc", "abd"));
    EXPECT_FALSE(isEqual(nullptr, nullptr));
}

TEST(StringsCompareNoCase, FoldsCaseUnderTheSameRules)
{
    // Case is folded, but positions and lengths work as in compare. "aXcd" and "AxC" at 1 leave
    // "Xcd" and "xC", which agree over two characters, so the longer lhs gives 1. "ABC" and "abd"
    // are equal at length 2 because the differing third character is cut off.
    const CompareCase cases[] = {
        {"ABC", "abc", 0, npos, 0},  {"abc", "ABD", 0, npos, -1}, {nullptr, nullptr, 0, npos, -1},
        {nullptr, "a", 0, npos, -1}, {"a", nullptr, 0, npos, 1},  {"xABc", "yabC", 1, npos, 0},
        {"aXc", "AxC", 0, 10, 0},    {"aXcd", "AxC", 1, 10, 1},   {"ab", "XYZ", 3, 1, -1},
        {"abc", "", 2, 0, -1},       {"ABC", "abd", 0, 2, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message()
                     << (c.lhs ? c.lhs : "(null)") << " vs " << (c.rhs ? c.rhs : "(null)")
                     << " pos " << c.pos << " length " << c.length);
        EXPECT_EQ(sign(compareNoCase(c.lhs, c.rhs, c.pos, c.length)), c.expected_sign);
        EXPECT_EQ(isEqualNoCase(c.lhs, c.rhs, c.pos, c.length), c.expected_sign == 0);
    }
    EXPECT_FALSE(isEqualNoCase(nullptr, "a"));
    EXPECT_TRUE(isEqualNoCase("Hello", "hELLO"));
}

TEST(StringsTests, LengthAndEmptinessAcceptNull)
{
    struct Case
    {
        const char* text;
        size_t length;
        bool empty;
    };
    // A null text is empty, yet its length is npos and not 0, so testing getLength for 0 cannot
    // replace isEmpty. White space counts as content: " \t" has length 2 and is not empty.
    const Case cases[] = {{nullptr, npos, true}, {"", 0, true}, {"a", 1, false}, {" \t", 2, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        EXPECT_EQ(ku_util::strings::getLength(c.text), c.length);
        EXPECT_EQ(ku_util::strings::isEmpty(c.text), c.empty);
        EXPECT_EQ(ku_util::strings::isNotEmpty(c.text), !c.empty);
    }
}

TEST(StringsCopy, StaysWithinTheDestinationAndTerminates)
{
    struct Case
    {
        // The capacity passed to copy includes the terminator, so 4 leaves room for three
        // characters and "abcdef" becomes "abc". With 1 only the terminator fits.
        size_t dest_size;
        const char* source;
        size_t source_length; // npos: the three-argument form
        const char* expected;
    };
    const Case cases[] = {
        {4, "abcdef", npos, "abc"}, {4, "abcdef", 2, "ab"}, {4, "ab", npos, "ab"},
        {4, "abc", npos, "abc"},    {4, "ab", 10, "ab"},    {1, "abc", npos, ""},
        {8, "", npos, ""},          {8, "abcdef", 0, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message()
                     << c.source << " into " << c.dest_size << " limit " << c.source_length);
        // Larger than the biggest dest_size in the table, so a write past the stated capacity
        // lands in this array and shows up as a missing '#'.
        char dest[16];
        std::memset(dest, '#', sizeof(dest));
        const size_t copied =
            c.source_length == npos
                ? ku_util::strings::copy(dest, c.dest_size, c.source)
                : ku_util::strings::copy(dest, c.dest_size, c.source, c.source_length);
        // The count leaves out the terminator, which makes it the terminator's index. A limit
        // beyond the source, such as 10 for "ab", still counts 2.
        EXPECT_EQ(copied, std::strlen(c.expected));
        EXPECT_STREQ(dest, c.expected);
        // Nothing behind the terminator is touched.
        for (size_t i = copied + 1; i < sizeof(dest); ++i)
        {
            EXPECT_EQ(dest[i], '#') << "at " << i;
        }
    }
}

TEST(StringsCopy, SizeZeroWritesNothing)
{
    // With capacity 0 there is no room even for a terminator, so dest is not a valid C string
    // afterwards. The returned 0 does not tell this apart from copying an empty source, which does
    // terminate.
    char dest[2] = {'#', '#'};
    EXPECT_EQ(ku_util::strings::copy(dest, 0, "abc"), 0u);
    EXPECT_EQ(ku_util::strings::copy(dest, 0, "abc", 2), 0u);
    EXPECT_EQ(dest[0], '#');
    EXPECT_EQ(dest[1], '#');
}

TEST(StringsCopy, NullPointersThrowWithTheArgumentName)
{
    struct Case
    {
        bool null_dest;
        bool null_source;
        const char* message;
    };
    // The last row fixes the order of the checks: with both pointers null, the exception names
    // dest.
    const Case cases[] = {{true, false, "dest"}, {false, true, "source"}, {true, true, "dest"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.message);
        char buffer[4] = {'#', '#', '#', '#'};
        char* dest = c.null_dest ? nullptr : buffer;
        const char* source = c.null_source ? nullptr : "abc";
        for (const bool with_length : {false, true})
        {
            try
            {
                if (with_length)
                {
                    ku_util::strings::copy(dest, sizeof(buffer), source, 2);
                }
                else
                {
                    ku_util::strings::copy(dest, sizeof(buffer), source);
                }
                // Reached only when copy returns normally. An exception of another type is not
                // caught here and fails the test through the framework.
                ADD_FAILURE() << "no exception";
            }
            catch (const std::invalid_argument& error)
            {
                EXPECT_STREQ(error.what(), c.message);
            }
        }
        // Matters for the row with a valid dest and a null source: the source has to be rejected
        // before anything is written.
        EXPECT_EQ(buffer[0], '#');
    }
}

TEST(StringsSplitToken, CutsAtEachDelimiterCharacter)
{
    struct Case
    {
        std::string text;
        std::string delimiters;
        bool keep_empty;
        Pieces expected;
    };
    // Each delimiter character makes its own cut, so with empties kept, n delimiters give n + 1
    // pieces: ",a," has two and yields "", "a", "". An empty text is then one empty piece, while
    // without keep_empty it gives none. Empty delimiters cut nowhere and leave the text whole.
    const Case cases[] = {
        {"  a b ", " \t\r\n", false, {"a", "b"}},
        {"a\tb\r\nc", " \t\r\n", false, {"a", "b", "c"}},
        {"a,,b", ",", false, {"a", "b"}},
        {"a,,b", ",", true, {"a", "", "b"}},
        {"a,;b", ",;", true, {"a", "", "b"}},
        {",a,", ",", true, {"", "a", ""}},
        {"", ",", false, {}},
        {"", ",", true, {""}},
        {"a,b", "", false, {"a,b"}},
        {"", "", true, {""}},
        {",,,", ",", false, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("'" + c.text + "' at '" + c.delimiters + "'" +
                     (c.keep_empty ? " keeping empty" : ""));
        EXPECT_EQ(ku_util::strings::splitToken(c.text, c.delimiters, c.keep_empty), c.expected);
    }
    EXPECT_EQ(ku_util::strings::splitToken(" x  y\n"), (Pieces{"x", "y"}));
    EXPECT_EQ(ku_util::strings::splitToken("x;;y", ";"), (Pieces{"x", "y"}));
}

TEST(StringsSplit, CutsAtTheWholeSeparator)
{
    struct Case
    {
        std::string text;
        std::string separator;
        bool keep_empty;
        Pieces expected;
    };
    // The separator is matched as a unit, from the left and without overlap: "---" at "--" matches
    // at 0 and leaves "" and "-". A single '-' in "a-b--c" is ordinary text. An empty separator
    // gives no pieces at all, even with keep_empty, whereas splitToken returns the whole text for
    // empty delimiters.
    const Case cases[] = {
        {"a--b--", "--", false, {"a", "b"}},
        {"a--b--", "--", true, {"a", "b", ""}},
        {"a,b,", ",", false, {"a", "b"}},
        {"a,b,", ",", true, {"a", "b", ""}},
        {"a-b--c", "--", false, {"a-b", "c"}},
        {"---", "--", true, {"", "-"}},
        {",,a", ",", true, {"", "", "a"}},
        {"", ",", false, {}},
        {"", ",", true, {""}},
        {"abc", "", false, {}},
        {"abc", "", true, {}},
        {"abc", "abcd", false, {"abc"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("'" + c.text + "' at '" + c.separator + "'" +
                     (c.keep_empty ? " keeping empty" : ""));
        EXPECT_EQ(ku_util::strings::split(c.text, c.separator, c.keep_empty), c.expected);
    }
}

TEST(StringsJoin, PutsTheSeparatorBetweenNeighboursOnly)
{
    struct Case
    {
        Pieces pieces;
        std::string separator;
        std::string expected;
    };
    // Empty pieces still count as neighbours, so two of them joined with "-" give "-". One piece
    // or none brings no separator.
    const Case cases[] = {
        {{"a", "b", "c"}, ", ", "a, b, c"},
        {{"a"}, ", ", "a"},
        {{}, ", ", ""},
        {{"", ""}, "-", "-"},
        {{"a", "b"}, "", "ab"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(ku_util::strings::join(c.pieces, c.separator), c.expected);
    }
}

TEST(StringsTrim, RemovesTheCharactersAtBothEnds)
{
    struct Case
    {
        std::string text;
        std::string characters;
        std::string expected;
    };
    // Only the ends are trimmed, so the space inside "x y" stays. A text made up of trimmed
    // characters becomes empty, and an empty character set changes nothing.
    const Case cases[] = {
        {" \t x y \r\n", " \t\r\n", "x y"},
        {"   ", " \t\r\n", ""},
        {"", " \t\r\n", ""},
        {"x", " \t\r\n", "x"},
        {"--x-y--", "-", "x-y"},
        {"ab", "", "ab"},
        // The characters end at their first zero character.
        {"-x-", std::string("\0-", 2), "-x-"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("'" + c.text + "'");
        std::string text = c.text;
        std::string& returned = ku_util::strings::trim(text, c.characters);
        // Comparing addresses shows that trim edits its argument in place and returns that same
        // object, not a copy.
        EXPECT_EQ(&returned, &text);
        EXPECT_EQ(text, c.expected);
    }
    std::string text = "\n y \t";
    EXPECT_EQ(ku_util::strings::trim(text), "y");
}

TEST(StringsReplace, ReplacesWithoutRescanningInsertedText)
{
    struct Case
    {
        std::string text;
        std::string what;
        std::string with;
        std::string expected;
    };
    // The search goes on behind the inserted text. With "a" replaced by "aa", looking at the
    // insertion again would find new matches without end; instead three matches give six
    // characters. Matches do not overlap: in "aaa" the first "aa" becomes "b" and a single "a"
    // remains. An empty search text leaves the text alone.
    const Case cases[] = {
        {"aaa", "a", "aa", "aaaaaa"},
        {"aaa", "aa", "b", "ba"},
        {"abc", "", "x", "abc"},
        {"abc", "x", "y", "abc"},
        {"a.b.c", ".", "", "abc"},
        {"http://host:80/x", "host", "127.0.0.1", "http://127.0.0.1:80/x"},
        {"xx", "xx", "xx", "xx"},
        {"", "a", "b", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("'" + c.text + "' '" + c.what + "' -> '" + c.with + "'");
        std::string text = c.text;
        std::string& returned = ku_util::strings::replace(text, c.what, c.with);
        EXPECT_EQ(&returned, &text);
        EXPECT_EQ(text, c.expected);
    }
}

TEST(StringsFormat, FormatsIntoANewString)
{
    EXPECT_EQ(format("%d-%s", 7, "x"), "7-x");
    EXPECT_EQ(format("%s", ""), "");
    const std::string long_text(300, 'q');
    EXPECT_EQ(format("<%s>", long_text.c_str()), "<" + long_text + ">");
    // With the terminator this needs 128 characters and the next text 129, one on each side of the
    // 128-character room that the StringsFormatInto tests measure.
    const std::string exact(127, 'e');
    EXPECT_EQ(format("%s", exact.c_str()), exact);
    const std::string one_more(128, 'e');
    EXPECT_EQ(format("%s", one_more.c_str()), one_more);
}

TEST(StringsFormat, SizeHintIsTheFirstAttempt)
{
    const std::string long_text(300, 'q');
    // The hint is a starting size and not a limit: 4 is far too small for 301 characters, yet the
    // whole text comes back. Hint 0 is the exception and gives an empty string. Writing size_t{0}
    // also avoids a literal 0, which could convert to a null format pointer.
    EXPECT_EQ(format(size_t{4}, "%s!", long_text.c_str()), long_text + "!");
    EXPECT_EQ(format(size_t{1}, "%d", 12345), "12345");
    EXPECT_EQ(format(size_t{1000}, "%d", 5), "5");
    EXPECT_EQ(format(size_t{0}, "%d", 5), "");
}

// The formats here are null or empty on purpose.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wformat-security"
#endif
TEST(StringsFormat, NullOrEmptyFormatGivesNothing)
{
    const char* null_format = nullptr;
    const char* empty_format = "";
    for (const char* fmt : {null_format, empty_format})
    {
        SCOPED_TRACE(fmt ? "empty" : "null");
        EXPECT_EQ(format(fmt), "");
        EXPECT_EQ(format(size_t{16}, fmt), "");
        std::string target = "keep";
        size_t pos = 2;
        EXPECT_EQ(&format(target, pos, fmt), &target);
        // Not even a terminator may be written at position 2, or the target would differ from
        // "keep".
        EXPECT_EQ(target, "keep");
        EXPECT_EQ(pos, 2u);
    }
}
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

TEST(StringsFormat, FormatErrorGivesNothing)
{
    // A wide character the C locale cannot encode makes vsnprintf fail.
    const wint_t unencodable = 0x20AC;
    EXPECT_EQ(format("%lc", unencodable), "");
    EXPECT_EQ(format(size_t{8}, "%lc", unencodable), "");
    std::string target;
    size_t pos = 0;
    format(target, pos, "%lc", unencodable);
    // After a failed conversion only the position is promised to stay. The contents of target are
    // not checked, so callers should go by pos.
    EXPECT_EQ(pos, 0u);
}

TEST(StringsFormatInto, AdvancesThePositionToTheTerminator)
{
    std::string target;
    size_t pos = 0;
    std::string& returned = format(target, pos, "%s=%d", "ab", 5);
    EXPECT_EQ(&returned, &target);
    // The size is the room made for writing, not the length of the text. The text ends at pos, so
    // size() must not be used to measure it.
    EXPECT_EQ(target.size(), 128u);
    EXPECT_EQ(pos, 4u);
    EXPECT_STREQ(target.c_str(), "ab=5");
    EXPECT_EQ(target.find_first_not_of('\0', pos), npos);

    // Starts on the old terminator and overwrites it, which joins the texts: 4 + 6 = 10. The 11
    // characters needed fit the existing room, so the size stays at 128.
    format(target, pos, ", %s", "next");
    EXPECT_EQ(pos, 10u);
    EXPECT_STREQ(target.c_str(), "ab=5, next");
    EXPECT_EQ(target.size(), 128u);
}

TEST(StringsFormatInto, GrowsButNeverShrinks)
{
    struct Case
    {
        std::string target;
        size_t pos;
        std::string text;
        // Inside the target the needed end is pos + text length + 1, and the target grows only if
        // that exceeds its size: 7 + 2 + 1 = 10 fits, 8 + 2 + 1 = 11 does not. At or past the end,
        // room up to pos + 128 is made first, as in 4 + 128 = 132. The 200-character text does not
        // fit that room either and ends at 201.
        size_t expected_size;
        size_t expected_pos;
        std::string expected_prefix; // up to the first zero character
    };
    const std::string long_text(200, 'L');
    const Case cases[] = {
        // Position inside the target: the target keeps its size.
        {"0123456789", 2, "ab", 10, 4, "01ab"},
        // Room ends exactly at the terminator.
        {"0123456789", 7, "ab", 10, 9, "0123456ab"},
        // One character too many: grows to the needed end.
        {"0123456789", 8, "ab", 11, 10, "01234567ab"},
        // Position at or past the end: 128 characters of room behind it.
        {"0123", 4, "ab", 132, 6, "0123ab"},
        {"", 0, long_text, 201, 200, long_text},
        {"0123", 10, "ab", 138, 12, std::string("0123")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("'" + c.target + "' at " + std::to_string(c.pos) + " with '" + c.text + "'");
        std::string target = c.target;
        size_t pos = c.pos;
        format(target, pos, "%s", c.text.c_str());
        EXPECT_EQ(target.size(), c.expected_size);
        EXPECT_EQ(pos, c.expected_pos);
        EXPECT_EQ(std::string(target.c_str()), c.expected_prefix);
        // Looks at the text by position because c_str() may stop earlier: writing at 10 into
        // "0123" leaves zero characters from 4 to 9, so the prefix is just "0123".
        EXPECT_EQ(target.compare(c.pos, c.text.size(), c.text), 0);
        EXPECT_EQ(target[pos], '\0');
    }
    // What stood behind the written text stays behind its terminator.
    std::string target = "0123456789";
    size_t pos = 1;
    format(target, pos, "%s", "x");
    // The literal is cut in two because "\03456789" would be read with \034 as one octal escape.
    // The explicit length 10 keeps the constructor from stopping at the zero character.
    EXPECT_EQ(target, std::string("0x\0"
                                  "3456789",
                                  10));
}

// Lets the compiler check the arguments against the format, which is parameter 3, with the values
// starting at 4. The attribute sits on a separate declaration because GCC rejects it in this place
// on a definition.
size_t commonStep(std::string& target, size_t pos, const char* fmt, ...)
    __attribute__((format(printf, 3, 4)));

// Turns variadic arguments into the va_list that detail::format takes. pos is passed by value, so
// unlike the public form this leaves the caller's position where it was.
size_t commonStep(std::string& target, size_t pos, const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    const size_t needed = ku_util::strings::detail::format(target, pos, fmt, args);
    va_end(args);
    return needed;
}

TEST(StringsFormatDetail, ReportsTheNeededSizeAndCuts)
{
    struct Case
    {
        size_t target_size;
        size_t pos;
        const char* text;
        // Text length plus terminator, whatever the room: "abcdef" needs 7 in each row. A caller
        // can tell that the text was cut when pos + needed exceeds the target's size, as in 2 + 7
        // > 4.
        size_t expected_needed;
        std::string expected_target;
    };
    // The step never resizes the target. At position 2 of 4 there is room for one character and
    // the terminator, so "abcdef" leaves "..a" and a zero. At or past the end nothing is written,
    // but the needed size is still reported.
    const Case cases[] = {
        {8, 0, "abc", 4, std::string("abc\0....", 8)}, {4, 0, "abcdef", 7, std::string("abc\0", 4)},
        {4, 2, "abcdef", 7, std::string("..a\0", 4)},  {4, 4, "abc", 4, std::string("....", 4)},
        {4, 9, "abc", 4, std::string("....", 4)},      {4, 0, "", 1, std::string("\0...", 4)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message()
                     << c.text << " into " << c.target_size << " at " << c.pos);
        std::string target(c.target_size, '.');
        EXPECT_EQ(commonStep(target, c.pos, "%s", c.text), c.expected_needed);
        EXPECT_EQ(target, c.expected_target);
    }
}

} // namespace
