// The include scan against the regular expression it replaces, lines far
// beyond what the expression's recursion survives, the escape, and the
// resolution of include names.
#include "page_transform.h"

#include <vexotoolsdk_testing/program_runner.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{

using ku_util::filesystem::Path;
using namespace page_transform;
using vexo::tool::testing::cTemporaryFolder;
using vexo::tool::testing::write_file;

// Stands in for the include's text, so a result shows exactly which name was found and where:
// "$include(a.txt)" gives "[a.txt]".
std::string bracket(const std::string& strName)
{
    return "[" + strName + "]";
}

// The reference result: the same replacement done by the regular expression, with group 1 as the
// file name. It suits short inputs only, since the matching recurses with the length of the line.
std::string with_oracle(const std::string& strText)
{
    return extensions::regex_replace(strText, extensions::include_expression(),
                                     [](const std::smatch& oMatch) { return bracket(oMatch[1].str()); });
}

TEST(PageTransformScan, AgreesWithTheExpression)
{
    using namespace std::string_literals;
    struct tCase
    {
        std::string strInput;
        std::string strExpected;
    };
    // The name reaches to the last closing parenthesis on its line, so "$include(a) and
    // $include(b)" holds one name, "a) and $include(b". Both CR and LF end a line, as '.' matches
    // neither in ECMAScript. A directive without a closing parenthesis stays as text, and the scan
    // has to go on with the next line. The s suffix keeps the NUL bytes; a plain literal would be
    // cut at the first one.
    const std::vector<tCase> vecCases = {
        {"", ""},
        {"no directive here", "no directive here"},
        {"$include(a.txt)", "[a.txt]"},
        {"<p>$include(a.txt)</p>", "<p>[a.txt]</p>"},
        {"$include(a) and $include(b)", "[a) and $include(b]"},
        {"$include(f(1)(2)) tail", "[f(1)(2)] tail"},
        {"$include(a)\n$include(b)", "[a]\n[b]"},
        {"$include(a)\r$include(b)\r\n", "[a]\r[b]\r\n"},
        {"$include(a\n)", "$include(a\n)"},
        {"$include(a\r)b)", "$include(a\r)b)"},
        {"$include(a", "$include(a"},
        {"$include()", "[]"},
        {"$include())", "[)]"},
        {"$$include(a)$", "$[a]$"},
        {"$include($include(a))", "[$include(a)]"},
        {"$include(no close\n$include(x)", "$include(no close\n[x]"},
        {"$include(x)) \n)", "[x)] \n)"},
        {"$include (a)", "$include (a)"},
        {"$INCLUDE(a)", "$INCLUDE(a)"},
        {"a\0$include(\0)b"s, "a\0[\0]b"s},
        {"$include($include($include(", "$include($include($include("},
    };
    for (const tCase& oCase : vecCases)
    {
        SCOPED_TRACE(oCase.strInput);
        // Both are compared with the written expectation and not just with each other, so an error
        // they share would still show.
        EXPECT_EQ(oCase.strExpected, extensions::replace_includes(oCase.strInput, bracket));
        EXPECT_EQ(oCase.strExpected, with_oracle(oCase.strInput));
    }
}

TEST(PageTransformScan, MegabyteLineInOnePass)
{
    // The expression recurses once per character and dies on such a line.
    const std::string strName(1 << 20, 'n');
    // Collects the names passed to the callback, to prove that it is called once and with the
    // whole name of 1048576 characters.
    std::vector<std::string> vecNames;
    const std::string strResult = extensions::replace_includes(
        "<p>$include(" + strName + ")</p>",
        [&vecNames](const std::string& strIncluded)
        {
            vecNames.push_back(strIncluded);
            return std::string("X");
        });
    EXPECT_EQ("<p>X</p>", strResult);
    ASSERT_EQ(1u, vecNames.size());
    EXPECT_EQ(strName, vecNames.front());

    // Without a closing parenthesis the line stays as it is, however many
    // directives open on it.
    std::string strOpen;
    // 100000 openings of 9 characters make a line of 900000. Searching to the line's end anew for
    // each opening would take about 45 billion steps, so the lack of a closing parenthesis has to
    // be found once per line.
    for (int nDirective = 0; nDirective < 100000; ++nDirective)
    {
        strOpen += "$include(";
    }
    EXPECT_EQ(strOpen + "\n[x]", extensions::replace_includes(strOpen + "\n$include(x)", bracket));
}

TEST(PageTransformEncode, FiveCharactersBecomeEntities)
{
    using namespace std::string_literals;
    struct tCase
    {
        std::string strInput;
        std::string strExpected;
    };
    // "&amp;" becomes "&amp;amp;": existing entities are escaped again, while the ampersands that
    // the escape itself inserts are not. Control characters, NUL and bytes above 127 pass
    // unchanged.
    const std::vector<tCase> vecCases = {
        {"", ""},
        {"<a href=\"x\">Tom & Jerry's</a>", "&lt;a href=&quot;x&quot;&gt;Tom &amp; Jerry&apos;s&lt;/a&gt;"},
        {"&amp;", "&amp;amp;"},
        {"line\r\nend\n\t\0\xff"s, "line\r\nend\n\t\0\xff"s},
    };
    for (const tCase& oCase : vecCases)
    {
        // encode works in place, so it gets a copy of the constant input.
        std::string strText = oCase.strInput;
        extensions::encode(strText);
        EXPECT_EQ(oCase.strExpected, strText);
    }
}

TEST(PageTransformInclude, ResolutionAndFailures)
{
    const cTemporaryFolder oFolder;
    write_file(oFolder / "inc.txt", "a<b");
    EXPECT_EQ("a&lt;b", html_escape(Path("inc.txt"), Path(oFolder.GetPath())));
    // An absolute name ignores the current folder.
    EXPECT_EQ("a&lt;b", html_escape(Path(oFolder / "inc.txt"), Path("/nowhere")));
    struct tCase
    {
        std::string strName;
        std::string strMessage;
    };
    // The path in a message is the plain join of folder and name: "." is reported as the folder
    // followed by "/.", not normalized.
    const std::vector<tCase> vecCases = {
        {"", "Empty path is neither relative nor absolute"},
        {"missing.txt", "unable to open file: " + oFolder.GetPath() + "/missing.txt"},
        {".", "unable to open file: " + oFolder.GetPath() + "/."},
    };
    for (const tCase& oCase : vecCases)
    {
        SCOPED_TRACE(oCase.strName);
        try
        {
            html_escape(Path(oCase.strName), Path(oFolder.GetPath()));
            // Without this line a call that returns normally would pass the case unnoticed. It
            // records the failure without throwing, so the handler below does not run.
            ADD_FAILURE() << "nothing thrown";
        }
        catch (const std::exception& oError)
        {
            EXPECT_EQ(oCase.strMessage, oError.what());
        }
    }
    // A name with a NUL byte names no file, not the file of its first part.
    EXPECT_THROW(html_escape(Path(std::string("inc.txt\0junk", 12)), Path(oFolder.GetPath())), std::runtime_error);
}

} // namespace
