// The page vocabulary: string helpers, command texts, links and anchors.
#include "converter_test_support.h"
#include "dox_commands.h"

#include <gtest/gtest.h>

namespace
{

using namespace converter_test;

// One row of a table-driven test. The result is computed while the table is being built, so an
// exception from a helper ends the test before any row is compared.
struct tTextCase
{
    const char* strName;
    std::string strResult;
    std::string strExpected;
};

// Compares the rows one by one. EXPECT_EQ goes on after a mismatch, so one run reports every wrong
// row, and the row's name tells them apart because they all fail on the same source line.
void expect_cases(const std::vector<tTextCase>& vecCases)
{
    for (const tTextCase& oCase : vecCases)
    {
        EXPECT_EQ(oCase.strExpected, oCase.strResult) << oCase.strName;
    }
}

// Pins down edge cases that the page code can run into. Four newlines become two and then one,
// since replace_all works until no pair is left, yet a replacement that holds the pattern must not
// loop: "a.a" gives "aa.aa". Despite its name, html_escape turns the entities for angle brackets
// back into brackets and reduces runs of line breaks to one; an escaped ampersand stays, so
// nothing is decoded twice.
TEST(DoxVocabulary, StringHelpers)
{
    expect_cases({
        {"to_lower ASCII only", string_util::to_lower("AbC-\xC3\x84z"), "abc-\xC3\x84z"},
        {"quoted", string_util::quoted("a b"), "\"a b\""},
        {"quoted empty", string_util::quoted(""), "\"\""},
        {"join keeps a later empty element", string_util::join({"a", "", "b"}, ", "), "a, , b"},
        {"join drops a leading empty element", string_util::join({"", "b"}, ", "), "b"},
        {"join of nothing", string_util::join({}, ", "), ""},
        {"replace_all repeats until none is left",
         string_util::replace_all("\n\n\n\n", "\n\n", "\n"), "\n"},
        {"replace_all with an empty pattern", string_util::replace_all("abc", "", "x"), "abc"},
        {"replace_all of an empty text", string_util::replace_all("", "a", "b"), ""},
        {"replace_all whose replacement holds the pattern",
         string_util::replace_all("a.a", "a", "aa"), "aa.aa"},
        {"html_escape lines", string_util::html_escape("a\r\n\r\n\r\nb"), "a\nb"},
        {"html_escape brackets", string_util::html_escape("&lt;b&gt;x&lt;/b&gt;"), "<b>x</b>"},
        {"html_escape leaves other entities", string_util::html_escape("&amp;lt;"), "&amp;lt;"},
        {"html_escape leaves quotes", string_util::html_escape("&quot;"), "&quot;"},
    });
}

// Shows which commands normalise their id. page() and subpage() pass it through dox_name() and
// keep the title as given, whereas anchor() and ref() write the id unchanged, so their callers
// must pass a finished one.
TEST(DoxVocabulary, Commands)
{
    // dox_name works on bytes: the two UTF-8 bytes of one letter give two underscores. That
    // literal is split before the B because B is a hex digit and would otherwise be read as part
    // of the escape.
    expect_cases({
        {"dox_name", dox::dox_name("Demo Filter 2.0"), "demo_filter_2_0"},
        {"dox_name of UTF-8 bytes",
         dox::dox_name("\xC3\x84"
                       "B"),
         "__b"},
        {"dox_name of separators", dox::dox_name("a/b:c\\d"), "a_b_c_d"},
        {"join", dox::join({"a", "b", "c"}), "a_b_c"},
        {"join of nothing", dox::join({}), ""},
        {"join with empty first", dox::join({"", "b"}), "b"},
        {"page", dox::page("My Plugin_Demo Filter", "Demo Filter"),
         "\\page my_plugin_demo_filter Demo Filter"},
        {"page of an empty name", dox::page("", "T"), "\\page  T"},
        {"subpage", dox::subpage("P_L", "L x"), "\\subpage p_l L x"},
        {"par", dox::par("Input Pins"), "\\par \"Input Pins\""},
        {"anchor is unchanged", dox::anchor("Any Name"), "\\anchor Any Name"},
        {"ref", dox::ref("a_b", "vexo/default"), "\\ref a_b \"vexo/default\""},
        {"homepage", html::homepage("https://x.org"),
         "<a href=\"https://x.org\">https://x.org</a>"},
        {"mailto", html::mailto("a@b.c", ""), "<a href=\"mailto:a@b.c\">a@b.c</a>"},
        {"mailto with title", html::mailto("a@b.c", "Help"),
         "<a href=\"mailto:a@b.c\">Help, a@b.c</a>"},
        {"mailto of nothing", html::mailto("", ""), "<a href=\"mailto:\"></a>"},
    });
}

// Generated pages are comment blocks, so a star and slash inside a description would end the block
// early. Running text gets an empty HTML comment between the two characters, which does not show
// on the page. Code gets a blank instead, because there the inserted comment would be displayed,
// or would close an HTML comment that the code already contains.
TEST(DoxVocabulary, CommentEndsStayInsideTheComment)
{
    expect_cases({
        {"text", dox::comment_text("a */ b"), "a *<!-- -->/ b"},
        {"text with stars", dox::comment_text("**/*/"), "**<!-- -->/<!-- -->*<!-- -->/"},
        {"text with a start", dox::comment_text("/data/*.dat"), "/data/<!-- -->*.dat"},
        {"text with end and start", dox::comment_text("*//*"), "*<!-- -->//<!-- -->*"},
        {"text without either", dox::comment_text("* / a /b* c"), "* / a /b* c"},
        {"code", dox::comment_code("<!-- */ /* -->"), "<!-- * / / * -->"},
    });
    // These inputs let the pairs overlap: in slash, star, slash the star belongs to a start and to
    // an end. Breaking one pair must not leave the other, nor form a new one.
    for (const std::string& strText :
         {dox::comment_text("x*/*/y**/ /**/"), dox::comment_code("x*/*/y**/ /**/"),
          dox::comment_text("/*/")})
    {
        EXPECT_EQ(std::string::npos, strText.find("*/")) << strText;
        EXPECT_EQ(std::string::npos, strText.find("/*")) << strText;
    }
}

// Adds nothing to the base fixture; it gives these tests their own suite name while they use its
// Load().
class StreamTypeAnchor : public cConverterTest
{
};

// The plugin name comes from the loaded description, not from an argument. The pin is the first
// argument but the last part of the result: "My Plugin", "demo.filter.cid" and "Out 1" are joined
// in that order, with blanks and dots turned into underscores.
TEST_F(StreamTypeAnchor, JoinsPluginComponentAndPin)
{
    tDescription oDescription;
    oDescription.strPluginName = "My Plugin";
    Load(oDescription);
    EXPECT_EQ("my_plugin_demo_filter_cid_out_1", stream_type_anchor("Out 1", "demo.filter.cid"));
}

// Each row leaves one of the three parts empty and expects an exception, since an anchor lacking a
// part could not identify the pin. The message quotes the parts as they were given, before
// normalising.
TEST_F(StreamTypeAnchor, EmptyPartsThrowWithTheQuery)
{
    struct tCase
    {
        std::string strPluginName;
        std::string strPin;
        std::string strComponent;
        std::string strMessage;
    };
    const std::vector<tCase> vecCases = {
        {"Demo Plugin", "", "demo_filter",
         "can't create anchor for query: 'pin_name: , component_name: demo_filter, plugin_name: "
         "Demo Plugin'"},
        {"p", "in", "",
         "can't create anchor for query: 'pin_name: in, component_name: , plugin_name: p'"},
        {"", "in", "c",
         "can't create anchor for query: 'pin_name: in, component_name: c, plugin_name: '"},
    };
    for (const tCase& oCase : vecCases)
    {
        tDescription oDescription;
        oDescription.strPluginName = oCase.strPluginName;
        // Needed for each row because the plugin name can reach the function through the run state
        // alone.
        Load(oDescription);
        try
        {
            stream_type_anchor(oCase.strPin, oCase.strComponent);
            ADD_FAILURE() << "no exception for " << oCase.strMessage;
        }
        catch (const std::exception& oError)
        {
            EXPECT_EQ(oCase.strMessage, oError.what());
            // Checks the type separately from the text. A pointer cast yields null for any other
            // exception type, so a mismatch is reported as a failure and does not throw.
            EXPECT_NE(nullptr, dynamic_cast<const invalid_anchor_exception*>(&oError));
        }
    }
}

} // namespace
