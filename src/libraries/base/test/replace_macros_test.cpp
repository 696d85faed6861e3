// replace_macros and regex_replace_with_callback: the two macro forms as the
// macro expression matches them, repeated passes, unresolved names, and the
// bound on macros that refer to themselves.
#include <vexobase/replace_macros.h>

#include "macro_log_capture.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <tuple>

using vexo::base::joker::g_nMacroPassLimit;
using vexo::base::joker::g_szMacroGrowthLimit;
using vexo::base::joker::regex_replace_with_callback;
using vexo::base::joker::replace_macros;
using vexo::base::test::cMacroLogCapture;

namespace
{

typedef std::map<std::string, std::string> tTable;

// The first alternative takes everything up to the next ')', so a name in it may hold '$' or '('.
// The second takes everything up to the next '$'. ECMAScript tries alternatives in order, which
// gives the parenthesised form precedence at the same position.
const char* const s_strMacroExpression = "\\$\\(([^\\)]*)\\)|\\$([^\\$]*)\\$";

/// A lookup that resolves the names of @p oTable only.
std::function<std::tuple<std::string, bool>(const std::string&)> TableLookup(const tTable& oTable)
{
    // The closure holds its own copy of the table, so the lookup stays usable after a temporary
    // table passed in by a caller is gone.
    return [oTable](const std::string& strName)
    {
        // The flag, not the text, tells an unknown name from a known one with an empty value:
        // "EMPTY" yields an empty string and true and vanishes from the text, while an
        // unregistered name yields false and stays as written.
        const auto it = oTable.find(strName);
        return it == oTable.end() ? std::make_tuple(std::string(), false)
                                  : std::make_tuple(it->second, true);
    };
}

/// The name of a match of the macro expression: group 1, else group 2.
std::string NameOf(const std::smatch& oMatch)
{
    // For "$()" group 1 matches but is empty, and group 2, which took no part, also reads as
    // empty. "$()" and "$$" therefore both give the empty name without a case of their own.
    return oMatch[1].length() != 0 ? oMatch[1].str() : oMatch[2].str();
}

TEST(RegexReplaceWithCallbackTest, ReplacesEachMatchLeftToRight)
{
    const std::regex oDigits("[0-9]+");
    struct tCase
    {
        const char* strText;
        const char* strExpected;
    };
    // The cases cover text before, between and after matches, all of which must be copied through.
    // "22" becomes one "<22>" because the expression takes a whole run of digits.
    const tCase aCases[] = {
        {"", ""},
        {"no digits", "no digits"},
        {"7", "<7>"},
        {"a1b22c", "a<1>b<22>c"},
        {"12 34 ", "<12> <34> "},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strText);
        EXPECT_EQ(regex_replace_with_callback(sCase.strText, oDigits,
                                              [](const std::smatch& oMatch)
                                              { return "<" + oMatch.str() + ">"; }),
                  sCase.strExpected);
    }
}

TEST(ReplaceMacrosTest, TableOfTexts)
{
    // C needs three passes: "$(C)" becomes "$(A)$B$", then "x$(B)yz", then "xzyz". The key "a$b"
    // can only be reached through the parenthesised form, since the dollar form ends at the inner
    // '$'.
    const tTable oTable = {
        {"A", "x$(B)y"}, {"B", "z"},       {"PATH", "/usr"}, {"", "<empty>"},
        {"EMPTY", ""},   {"C", "$(A)$B$"}, {"a$b", "both"},
    };
    struct tCase
    {
        const char* strText;
        const char* strExpected;
    };
    // A match consumes its closing '$', so "$B$B$" gives "z" followed by the plain text "B$". In
    // "$(B$" the dollar form does match, but with the name "(B", which the table lacks, so the
    // text stays.
    const tCase aCases[] = {
        {"", ""},
        {"plain text", "plain text"},
        {"costs $5", "costs $5"},
        {"$(B)", "z"},
        {"$B$", "z"},
        // Values are expanded again, to any depth.
        {"$(A)", "xzy"},
        {"$A$", "xzy"},
        {"[$(C)]", "[xzyz]"},
        // Unknown names stay as written and end the repetition.
        {"$(NOT_REGISTERED)", "$(NOT_REGISTERED)"},
        {"$NOT_REGISTERED$", "$NOT_REGISTERED$"},
        {"$(B)$(UNKNOWN)$B$", "z$(UNKNOWN)z"},
        // Two dollar signs in a row, and "$()", name the empty macro.
        {"$$", "<empty>"},
        {"a$()b", "a<empty>b"},
        // Unterminated macros stay.
        {"$(B", "$(B"},
        {"$B", "$B"},
        // At one position the parenthesised form is tried first.
        {"$(B)b$", "zb$"},
        {"$(a$b)", "both"},
        // Without ')' the dollar form runs to the next '$'.
        {"$(B$", "$(B$"},
        {"$B$B$", "zB$"},
        // Names are compared exactly.
        {"$(path)", "$(path)"},
        {"$(PATH)/bin", "/usr/bin"},
        {"$(EMPTY)|", "|"},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strText);
        EXPECT_EQ(replace_macros(sCase.strText, TableLookup(oTable)), sCase.strExpected);
    }
}

TEST(ReplaceMacrosTest, AskedOnlyForTheMatchedNames)
{
    std::vector<std::string> oAsked;
    // The callback resolves every name it is given, so the unterminated "$(three" can only survive
    // if it is never looked up. The order of the recorded names also shows that a pass works from
    // left to right.
    const std::string strResult = replace_macros("$(one) and $two$ and $(three",
                                                 [&oAsked](const std::string& strName)
                                                 {
                                                     oAsked.push_back(strName);
                                                     return std::make_tuple(std::string("#"), true);
                                                 });
    EXPECT_EQ(strResult, "# and # and $(three");
    // The second pass asks nothing: the text holds no macro any more.
    EXPECT_EQ(oAsked, (std::vector<std::string>{"one", "two"}));
}

// Each pass is the expression's search with the name rule; the matcher of
// replace_macros must agree with the standard one on every text.
TEST(ReplaceMacrosTest, MatchesAsTheMacroExpression)
{
    const std::regex oExpression(s_strMacroExpression, std::regex::ECMAScript);
    // The value of "a" is itself a macro, so some texts need a further pass: "$a$" becomes "$(b)"
    // and then "x". No value leads back to its own name, so each text settles after a few passes.
    // A cycle here would run into the limits of replace_macros, which the reference loop below
    // does not model.
    const tTable oTable = {{"a", "$(b)"}, {"b", "x"}, {"", "-"}, {"ab", ")"}, {"(a", "("}};
    const auto fnLookup = TableLookup(oTable);
    const auto fnReplace = [&fnLookup](const std::smatch& oMatch)
    {
        const std::tuple<std::string, bool> oFound = fnLookup(NameOf(oMatch));
        return std::get<1>(oFound) ? std::get<0>(oFound) : oMatch.str();
    };

    // The fixed seed repeats the same texts on each run with a given standard library, so a
    // failing text can be reproduced.
    std::mt19937 oRandom(20240617);
    // '$' is listed twice to be drawn in one of three letters on average, which makes macros
    // frequent in texts of at most 14 characters. The array has no terminating null, so sizeof
    // minus one is the last valid index.
    const char aAlphabet[] = {'$', '$', '(', ')', 'a', 'b'};
    std::uniform_int_distribution<int> oLength(0, 14);
    std::uniform_int_distribution<int> oLetter(0, sizeof(aAlphabet) - 1);
    for (int nText = 0; nText < 20000; ++nText)
    {
        std::string strText;
        for (int n = oLength(oRandom); n > 0; --n)
        {
            strText += aAlphabet[oLetter(oRandom)];
        }
        std::string strExpected = strText;
        int nPasses = 0;
        // Passes are repeated until one changes nothing. Unknown names are put back as matched, so
        // they cannot keep the loop running.
        for (;; ++nPasses)
        {
            ASSERT_LT(nPasses, 50) << strText;
            std::string strNext = regex_replace_with_callback(strExpected, oExpression, fnReplace);
            if (strNext == strExpected)
            {
                break;
            }
            strExpected.swap(strNext);
        }
        ASSERT_EQ(replace_macros(strText, fnLookup), strExpected) << "text: " << strText;
    }
}

TEST(ReplaceMacrosTest, NestingDepthIsThePassLimit)
{
    // M0 -> M1 -> ... -> M<depth - 1>: each level takes one pass.
    const auto fnChain = [](tSize nDepth)
    {
        tTable oTable;
        for (tSize n = 0; n + 1 < nDepth; ++n)
        {
            oTable["M" + std::to_string(n)] =
                "(" + std::to_string(n) + "$(M" + std::to_string(n + 1) + ")";
        }
        oTable["M" + std::to_string(nDepth - 1)] = "end";
        return oTable;
    };

    // One capture spans both calls, so the check for no entries has to stand before the second
    // call.
    cMacroLogCapture oLog;
    // With a limit of 64 the names run from M0 to M63, and the 64th pass puts in "end". Reaching
    // the limit with nothing left to expand is not an error.
    const std::string strResult = replace_macros("$(M0)", TableLookup(fnChain(g_nMacroPassLimit)));
    EXPECT_EQ(strResult.substr(strResult.size() - 6), "(62end");
    EXPECT_TRUE(oLog.Entries().empty());

    // One level deeper is taken for a loop; the chain has no cycle to show.
    const std::string strDeeper =
        replace_macros("$(M0)", TableLookup(fnChain(g_nMacroPassLimit + 1)));
    EXPECT_EQ(strDeeper.substr(strDeeper.size() - 9), "(63$(M64)");
    ASSERT_EQ(oLog.Entries().size(), 1u);
    EXPECT_EQ(oLog.Entries()[0].strMessage,
              "Macro expansion stopped after 64 passes while expanding macro 'M64'.");
}

TEST(ReplaceMacrosTest, LongMacrosDoNotExhaustTheStack)
{
    // The name has 1048576 characters. A matcher that recurses for each character, as some
    // std::regex implementations do, could overflow the stack on it. The three calls cover both
    // macro forms and a search for a ')' that never comes.
    const std::string strName(1 << 20, 'n');
    const tTable oTable = {{strName, "long"}};
    EXPECT_EQ(replace_macros("<$(" + strName + ")>", TableLookup(oTable)), "<long>");
    EXPECT_EQ(replace_macros("<$" + strName + "$>", TableLookup(oTable)), "<long>");
    const std::string strUnterminated = "$(" + strName;
    EXPECT_EQ(replace_macros(strUnterminated, TableLookup(oTable)), strUnterminated);
}

// The pass replaces "$(A)" by the same text, so the text counts as settled and nothing is logged,
// although the macro names itself. Only loops that keep changing the text run into a bound.
TEST(ReplaceMacrosTest, ValueEqualToItsMacroEndsTheRepetition)
{
    cMacroLogCapture oLog;
    EXPECT_EQ(replace_macros("<$(A)>", TableLookup({{"A", "$(A)"}})), "<$(A)>");
    EXPECT_TRUE(oLog.Entries().empty());
}

// Macros that refer to themselves stop at the bound, with one error entry
// naming them.
TEST(ReplaceMacrosTest, SelfReferenceIsBoundedAndLogged)
{
    const std::string strAfterPasses = "after " + std::to_string(g_nMacroPassLimit) + " passes";
    const std::string strAtSize =
        "at " + std::to_string(g_szMacroGrowthLimit) + " added characters";
    struct tCase
    {
        const char* strTitle;
        tTable oTable;
        std::string strText;
        std::string strExpected;
        std::string strMessage;
    };
    // With two alternating names the text is back at "$(A)" after every second pass, hence also
    // after 64. From "$START$" the text reaches A on pass 1 and every third pass after it, so on
    // pass 64 too, and the reported cycle starts at A and leaves START out. In the last case
    // "$(B)" becomes "$(A)B)" and then "$(B)" again. The value of A holds no complete macro, so
    // there is no chain of names to report.
    const tCase aCases[] = {
        {"grows by a character a pass",
         {{"A", "x$(A)"}},
         "$(A)",
         std::string(g_nMacroPassLimit, 'x') + "$(A)",
         "Macro expansion stopped " + strAfterPasses + ": macro 'A' refers to itself (A -> A)."},
        {"two names alternate",
         {{"A", "$(B)"}, {"B", "$(A)"}},
         "$(A)",
         "$(A)",
         "Macro expansion stopped " + strAfterPasses +
             ": macro 'A' refers to itself (A -> B -> A)."},
        {"a cycle over three names reached from another one",
         {{"START", "$(A)"}, {"A", "a$B$"}, {"B", "b$(C)"}, {"C", "c$(A)"}},
         "$START$",
         "",
         "Macro expansion stopped " + strAfterPasses +
             ": macro 'A' refers to itself (A -> B -> C -> A)."},
        {"doubles each pass",
         {{"A", "$(A)$(A)"}},
         "$(A)",
         "",
         "Macro expansion stopped " + strAtSize + ": macro 'A' refers to itself (A -> A)."},
        {"a loop through texts joined by the passes",
         {{"A", "$("}, {"B", "$(A)B)"}},
         "$(B)",
         "$(B)",
         "Macro expansion stopped " + strAfterPasses + " while expanding macro 'B'."},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strTitle);
        cMacroLogCapture oLog;
        const std::string strResult = replace_macros(sCase.strText, TableLookup(sCase.oTable));
        // An empty strExpected leaves the exact result unchecked; the size bound and the log entry
        // are still verified.
        if (!sCase.strExpected.empty())
        {
            EXPECT_EQ(strResult, sCase.strExpected);
        }
        // The limit applies to characters added to the original text, not to the total length.
        EXPECT_LE(strResult.size(), sCase.strText.size() + g_szMacroGrowthLimit);
        ASSERT_EQ(oLog.Entries().size(), 1u);
        EXPECT_EQ(oLog.Entries()[0].nLevel, vexo_util::log::Error);
        EXPECT_EQ(oLog.Entries()[0].strMessage, sCase.strMessage);
        EXPECT_NE(oLog.Entries()[0].strSource.find("replace_macros.cpp("), std::string::npos);
    }
}

TEST(ReplaceMacrosTest, GrowthStopsWithTheLastCompletePass)
{
    cMacroLogCapture oLog;
    // The text doubles from 4 characters, so 18 passes give 4 << 18, or 1048576, well before the
    // pass limit. The next doubling is dropped as a whole, and the loop below checks that only
    // intact macros remain.
    const std::string strResult = replace_macros("$(A)", TableLookup({{"A", "$(A)$(A)"}}));
    // 4 << 18 characters is the largest power of two that fits the bound.
    ASSERT_EQ(strResult.size(), tSize(4) << 18);
    for (tSize n = 0; n < strResult.size(); n += 4)
    {
        ASSERT_EQ(strResult.compare(n, 4, "$(A)"), 0) << n;
    }
    EXPECT_EQ(oLog.Entries().size(), 1u);
}

TEST(ReplaceMacrosTest, HugeValueStopsAtOnce)
{
    // One value beyond the bound: the pass refuses it instead of copying it.
    const std::string strHuge(g_szMacroGrowthLimit + 10, 'h');
    cMacroLogCapture oLog;
    EXPECT_EQ(replace_macros("[$(H)]", TableLookup({{"H", strHuge}})), "[$(H)]");
    ASSERT_EQ(oLog.Entries().size(), 1u);
    EXPECT_EQ(oLog.Entries()[0].strMessage, "Macro expansion stopped at " +
                                                std::to_string(g_szMacroGrowthLimit) +
                                                " added characters while expanding macro 'H'.");
}

} // namespace
