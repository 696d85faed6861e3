// Scanning helpers: words with quotes and escapes, seeking characters and texts.
#include <vexo_util/std/parser_helper.h>

#include "result_printer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vexo_util::cParserHelper;
using vexo_util::cString;

namespace
{

// The cursor is passed by reference and moved in place, so each block sets it back to the start of
// its own text. The second argument names further characters to skip along with the blanks: in "
// ,; x" the cursor passes blank, comma, semicolon and blank and stops at offset 4.
TEST(ParserHelperTest, SkipWhitespace)
{
    const tChar* strText = " \t\r\nx";
    const tChar* p = strText;
    cParserHelper::SkipWhitespace(p, nullptr);
    EXPECT_EQ(strText + 4, p);

    strText = "\v x"; // vertical tab is not white
    p = strText;
    cParserHelper::SkipWhitespace(p, nullptr);
    EXPECT_EQ(strText, p);

    strText = " ,; x";
    p = strText;
    cParserHelper::SkipWhitespace(p, ",;");
    EXPECT_EQ(strText + 4, p);

    // The terminator ends the skipping even when nothing but blanks came before it.
    strText = "   ";
    p = strText;
    cParserHelper::SkipWhitespace(p, "x");
    EXPECT_EQ('\0', *p);

    // A null cursor must come back null instead of being read.
    const tChar* pNull = nullptr;
    cParserHelper::SkipWhitespace(pNull, " ");
    EXPECT_EQ(nullptr, pNull);
}

// A call first passes the blanks in front of the word and then leaves the cursor right behind it,
// so calls can be chained. The third call finds only the end of the text, returns false and clears
// the word.
TEST(ParserHelperTest, GetNextWordSplitsAtWhiteCharacters)
{
    const tChar* strText = "  abc def";
    const tChar* p = strText;
    cString strWord;
    ASSERT_TRUE(cParserHelper::GetNextWord(p, strWord, nullptr, true));
    EXPECT_STREQ("abc", strWord.GetPtr());
    EXPECT_EQ(strText + 5, p); // on the blank before "def"
    ASSERT_TRUE(cParserHelper::GetNextWord(p, strWord, nullptr, true));
    EXPECT_STREQ("def", strWord.GetPtr());
    EXPECT_FALSE(cParserHelper::GetNextWord(p, strWord, nullptr, true));
    EXPECT_TRUE(strWord.IsEmpty());
}

// nCursor counts quotes and skipped blanks too: a quoted "a b" at the start of the text gives 5,
// three characters and two quotes.
struct tWordCase
{
    const tChar* strText;
    const tChar* strSeparators;
    tBool bUseEscape;
    const tChar* strWord;
    tSize nCursor; // offset of the cursor after the call
};

TEST(ParserHelperTest, GetNextWordQuotesAndSeparators)
{
    const tWordCase aCases[] = {
        {"\"a b\" c", nullptr, true, "a b", 5},
        {"'a b' c", nullptr, true, "a b", 5},
        {"-x='a b' y", nullptr, true, "-x='a b'", 8},
        {"-x=\"it's\" y", nullptr, true, "-x=\"it's\"", 9},
        {"\"a\\\"b\"", nullptr, true, "a\\\"b", 6},
        {"\"a\\\"b\"", nullptr, false, "a\\", 4},
        {"\"a\\\\\"b", nullptr, true, "a\\\\", 5}, // an escaped backslash escapes nothing
        {"\"open", nullptr, true, "open", 5},
        {"-x='open", nullptr, true, "-x='open", 8},
        {"x\\ y", nullptr, true, "x\\", 2}, // escapes count only inside quotes
        {"name/>", "/>", true, "name", 4},
        {"/>", "/>", true, "", 0},
        {"  a'b c", "/>", true, "a'b", 5}, // quotes mean nothing with separators
        {"\"x/y\"/", "/", true, "x/y", 5},
        {"\"\" z", nullptr, true, "", 2},
    };
    for (const tWordCase& oCase : aCases)
    {
        SCOPED_TRACE(std::string("text [") + oCase.strText + "]");
        const tChar* p = oCase.strText;
        // The old content shows that the rows expecting an empty word really clear it.
        cString strWord("old");
        EXPECT_TRUE(cParserHelper::GetNextWord(p, strWord, oCase.strSeparators, oCase.bUseEscape));
        EXPECT_STREQ(oCase.strWord, strWord.GetPtr());
        EXPECT_EQ(oCase.nCursor, static_cast<tSize>(p - oCase.strText));
    }
}

// The separator is not consumed: both further calls succeed with an empty word at the same place.
// A loop over such text has to step over the separator itself or it makes no progress.
TEST(ParserHelperTest, GetNextWordStaysOnSeparator)
{
    const tChar* strText = "name/>";
    const tChar* p = strText;
    cString strWord;
    ASSERT_TRUE(cParserHelper::GetNextWord(p, strWord, "/>", true));
    for (int nCall = 0; nCall < 2; ++nCall)
    {
        strWord = "old";
        EXPECT_TRUE(cParserHelper::GetNextWord(p, strWord, "/>", true));
        EXPECT_TRUE(strWord.IsEmpty());
        EXPECT_EQ(strText + 4, p);
    }
}

// Both calls fail, but a text of blanks clears the word while a null cursor leaves it as it was.
TEST(ParserHelperTest, GetNextWordWithoutWord)
{
    cString strWord("old");
    const tChar* pWhite = " \t\r\n";
    EXPECT_FALSE(cParserHelper::GetNextWord(pWhite, strWord, nullptr, true));
    EXPECT_TRUE(strWord.IsEmpty());

    strWord = "old";
    const tChar* pNull = nullptr;
    EXPECT_FALSE(cParserHelper::GetNextWord(pNull, strWord, nullptr, true));
    EXPECT_STREQ("old", strWord.GetPtr());
}

TEST(ParserHelperTest, CommandLineIsSplitIntoWords)
{
    const tChar* p = "prog -a \"two words\" -b='x y' 'z'";
    std::vector<std::string> lstWords;
    cString strWord;
    // The return value has to end the loop, not an empty word, because an empty quoted word counts
    // as a success.
    while (cParserHelper::GetNextWord(p, strWord, nullptr, true))
    {
        lstWords.emplace_back(strWord.GetPtr());
    }
    const std::vector<std::string> lstExpected = {"prog", "-a", "two words", "-b='x y'", "z"};
    EXPECT_EQ(lstExpected, lstWords);
}

// Used for single characters and for whole texts. With bIgnoreQuotes set, quotes are ordinary
// characters and a match between them counts. Where nothing is found, nStop is the length of the
// text.
struct tSeekCase
{
    const tChar* strText;
    const tChar* strFind;
    tBool bIgnoreQuotes;
    tSize nStop; // offset where the cursor stops
};

TEST(ParserHelperTest, SeekChars)
{
    const tSeekCase aCases[] = {
        {"a='>'>", ">", false, 5},
        {"a='>'>", ">", true, 3},
        {"a\\>b>", ">", false, 4},      // escaped character is no match
        {"a\\\\>b", ">", false, 3},     // escaped backslash escapes nothing
        {"a\\'>'>", ">", false, 3},     // escaped quote opens nothing
        {"\"x'>\"'>'>", ">", false, 8}, // other quote kind starts a new stretch
        {"abc", "xyz", false, 3},
        {"a;b,c", ",;", false, 1},
        {"", ">", false, 0},
    };
    for (const tSeekCase& oCase : aCases)
    {
        SCOPED_TRACE(std::string("text [") + oCase.strText + "]");
        const tChar* p = oCase.strText;
        cParserHelper::SeekChars(p, oCase.strFind, oCase.bIgnoreQuotes);
        EXPECT_EQ(oCase.nStop, static_cast<tSize>(p - oCase.strText));
    }

    const tChar* strText = "abc";
    const tChar* p = strText;
    cParserHelper::SeekChars(p, nullptr, false);
    EXPECT_EQ(strText, p);
    const tChar* pNull = nullptr;
    cParserHelper::SeekChars(pNull, ">", false);
    EXPECT_EQ(nullptr, pNull);
}

TEST(ParserHelperTest, SeekString)
{
    // In the first row the backslash hides the dash at offset 3, and "->" from offset 4 is no full
    // match, so the search goes on to 9. In "--->" it must retry one character later and stops at
    // 1. An empty search text runs to the end.
    const tSeekCase aCases[] = {
        {"x \\--> y -->", "-->", true, 9},
        {"a '-->' -->", "-->", false, 8},
        {"a '-->' -->", "-->", true, 3},
        {"--->", "-->", false, 1},
        {"abc", "-->", false, 3},
        {"abc", "", false, 3},
        {"", "-->", false, 0},
    };
    for (const tSeekCase& oCase : aCases)
    {
        SCOPED_TRACE(std::string("text [") + oCase.strText + "]");
        const tChar* p = oCase.strText;
        cString strComment("old");
        cParserHelper::SeekString(p, oCase.strFind, &strComment, oCase.bIgnoreQuotes);
        EXPECT_EQ(oCase.nStop, static_cast<tSize>(p - oCase.strText));
        EXPECT_EQ(std::string(oCase.strText, oCase.nStop), strComment.GetPtr());
    }
}

TEST(ParserHelperTest, SeekStringCommentHoldsPassedCharacters)
{
    const tChar* strText = "x \\--> y -->";
    const tChar* p = strText;
    cString strComment;
    cParserHelper::SeekString(p, "-->", &strComment, true);
    EXPECT_STREQ("-->", p);
    EXPECT_STREQ("x \\--> y ", strComment.GetPtr());

    // Without a match the rest of the text is passed over.
    const std::string strLong(500, 'a');
    p = strLong.c_str();
    cParserHelper::SeekString(p, "?>", &strComment, true);
    EXPECT_EQ('\0', *p);
    EXPECT_EQ(strLong, strComment.GetPtr());

    // A null comment is allowed; null arguments leave everything alone.
    p = strText;
    cParserHelper::SeekString(p, "y", nullptr, false);
    EXPECT_EQ(strText + 7, p);
    strComment = "old";
    cParserHelper::SeekString(p, nullptr, &strComment, false);
    EXPECT_EQ(strText + 7, p);
    EXPECT_STREQ("old", strComment.GetPtr());
    const tChar* pNull = nullptr;
    cParserHelper::SeekString(pNull, "y", &strComment, false);
    EXPECT_STREQ("old", strComment.GetPtr());
}

} // namespace
