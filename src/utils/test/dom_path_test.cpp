/*
 * Runs path queries against small DOM trees and checks which elements come back, in which order
 * and with which result code. Tables pair a query with the comma-separated ids it must yield.
 * RunQueries sends each row through FindNodes from a given start element and turns the found list
 * into such an id string with Ids. The same query text is run from the root, from a descendant and
 * from a tree without a document, because the start element changes what a query can match.
 */
#include <vexo_util/std/dom.h>

#include "result_printer.h"

#include <gtest/gtest.h>

#include <string>

using vexo_util::cDOM;
using vexo_util::cDOMElement;
using vexo_util::cDOMElementRefList;
using vexo_util::cString;

namespace
{

// Every element carries an id; text nodes show as '#'.
const char* const s_strDdl = "<vexo:ddl id='root'>"
                             " <header id='h1'><language_version id='lv'>4.0</language_version>"
                             "  <author id='au'/></header>"
                             " <units id='us'>"
                             "  <unit id='u1' name='m'/>"
                             "  <group id='g'><unit id='u2' name='s'/></group>"
                             " </units>"
                             " <header id='h2'/>"
                             " <system id='s1' type='current' a='1'/>"
                             " <system id='s2' type='rest' b='1'/>"
                             " <system id='s3' type='current' a='1' b='1'/>"
                             " <!-- note -->"
                             "</vexo:ddl>";

// Keeps the order of the list, so comparing the result also checks the order of the matches. The
// entries are dereferenced unchecked, so the list must hold no null pointer. The comma goes in
// only once the string has content: h1 then h2 grows as "h1", "h1,", "h1,h2".
std::string Ids(const cDOMElementRefList& lstElements)
{
    std::string strIds;
    for (const cDOMElement* pElement : lstElements)
    {
        if (!strIds.empty())
        {
            strIds += ",";
        }
        strIds += pElement->GetName().IsEmpty()
                      ? std::string("#")
                      : std::string(pElement->GetAttribute("id").GetPtr());
    }
    return strIds;
}

struct QueryCase
{
    const char* strQuery;
    // Empty: nothing matches.
    const char* strIds;
};

// The checks are EXPECT macros, so a failing row does not stop the rows after it, and the trace
// adds the row's query to the failure message.
tVoid RunQueries(cDOMElement& oFrom, const QueryCase* pCases, size_t nCases)
{
    for (size_t n = 0; n < nCases; ++n)
    {
        const QueryCase& sCase = pCases[n];
        SCOPED_TRACE(sCase.strQuery);
        cDOMElementRefList lstFound;
        // FindNodes must empty the list it is given. If it only appended, this null entry would
        // stay in front and Ids would dereference it.
        lstFound.push_back(nullptr);
        const tResult nResult = oFrom.FindNodes(sCase.strQuery, lstFound, 0);
        EXPECT_EQ(Ids(lstFound), sCase.strIds);
        // A query without a match must give exactly ERR_NOT_FOUND, besides an empty list; for a
        // match, a successful result is enough.
        if (*sCase.strIds == '\0')
        {
            EXPECT_EQ(nResult, ERR_NOT_FOUND);
        }
        else
        {
            EXPECT_TRUE(nResult.IsOk());
        }
    }
}

class DomPathTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running on a tree that was not read.
    void SetUp() override { ASSERT_TRUE(m_oDom.FromString(s_strDdl, false).IsOk()); }

    // Collects the elements with ".//" and compares their ids, so it relies on FindNodes itself.
    // An unknown id records a failure and returns the root, which keeps the reference valid for
    // the rest of the test. The reference points into m_oDom.
    cDOMElement& Find(const char* strId)
    {
        cDOMElementRefList lstAll;
        m_oDom.GetRoot().FindNodes(".//", lstAll, 0);
        for (cDOMElement* pElement : lstAll)
        {
            if (pElement->GetAttribute("id") == strId)
            {
                return *pElement;
            }
        }
        ADD_FAILURE() << "no element " << strId;
        return m_oDom.GetRoot();
    }

    cDOM m_oDom;
};

TEST_F(DomPathTest, QueriesFromTheRoot)
{
    // The unit u1 is a child of us, while u2 sits one level deeper in g. So "units/unit" stops at
    // u1, but "//units/unit" reaches both. Conditions side by side act like "and": "[@a][@b]"
    // leaves only s3, the one system element with both attributes. The comment node has no name,
    // yet "*" and the empty query list it as '#'.
    const QueryCase aCases[] = {
        {"//header", "h1,h2"},
        {"header/language_version", "lv"},
        {"*", "h1,us,h2,s1,s2,s3,#"},
        {"", "h1,us,h2,s1,s2,s3,#"},
        {"./", "root"},
        {"./vexo:ddl", "root"},
        {"./other", ""},
        {".//unit", "u1,u2"},
        {"//unit", "u1,u2"},
        // After "//" every later step searches all depths.
        {"//units/unit", "u1,u2"},
        {"units/unit", "u1"},
        {"units//unit", "u1,u2"},
        {"/vexo:ddl", "root"},
        {"/vexo:ddl/units", "us"},
        {"/units", ""},
        {"//", "root,h1,lv,au,us,u1,g,u2,h2,s1,s2,s3,#"},
        {"nothing", ""},
        {"header[@id='h2']", "h2"},
        {"//unit[@name='s']", "u2"},
        {"system[@type='current']", "s1,s3"},
        {"system[@type=\"current\"]", "s1,s3"},
        {"system[@type='Current']", ""},
        // An empty value also holds for elements without the attribute.
        {"system[@x='']", "s1,s2,s3"},
        {"system[@a or @b]", "s1,s2,s3"},
        {"system[@a OR @b]", "s1,s2,s3"},
        {"system[@a || @b]", "s1,s2,s3"},
        {"system[@a and @b]", "s3"},
        {"system[@a AND @b]", "s3"},
        {"system[@a && @b]", "s3"},
        {"system[@a @b]", "s3"},
        {"system[@a][@b]", "s3"},
        {"system[ @type = 'current' and @b ]", "s3"},
        {"system[@type='rest' or @a]", "s1,s2,s3"},
        // A condition that holds before "or" decides the whole text.
        {"system[@type='current' or @zz][@b]", "s1,s3"},
        {"*[@type='rest']", "s2"},
        {"[@type='rest']", "s2"},
        // Each element is listed once.
        {".//[@b]", "s2,s3"},
        {"//*[@b]", "s2,s3"},
        // Malformed conditions do not hold.
        {"system[@type='current'", ""},
        {"system[type]", ""},
        {"system[@]", ""},
    };
    // The division gives the number of rows only while aCases is a real array; with a pointer it
    // would give a wrong count.
    RunQueries(m_oDom.GetRoot(), aCases, sizeof(aCases) / sizeof(aCases[0]));
}

TEST_F(DomPathTest, QueriesFromADescendant)
{
    // "/header" finds the siblings of the start element us, and "//unit" is not tied to it either.
    // "units/unit" still gives u1, because the first step can match us itself.
    const QueryCase aCases[] = {
        // Absolute queries search below the root.
        {"/header", "h1,h2"}, {"/vexo:ddl", ""},    {"//unit", "u1,u2"}, {"//header/author", "au"},
        {"unit", "u1"},       {"./", "us"},         {"*", "u1,g"},       {".//unit", "u1,u2"},
        {"group/unit", "u2"}, {"units/unit", "u1"},
    };
    RunQueries(Find("us"), aCases, sizeof(aCases) / sizeof(aCases[0]));
}

TEST_F(DomPathTest, FindNodeGivesTheFirstMatchOrNull)
{
    cDOMElement* pFound = nullptr;
    ASSERT_TRUE(m_oDom.FindNode("//header", pFound).IsOk());
    EXPECT_EQ(pFound, &Find("h1"));
    // The search starts at g, which holds only u2. The absolute query still begins at the top of
    // the tree, so u1 comes first.
    ASSERT_TRUE(Find("g").FindNode("//unit", pFound).IsOk());
    EXPECT_EQ(pFound, &Find("u1"));

    // Starts from a valid pointer, so the check below shows that a failed search resets it to
    // null.
    pFound = &m_oDom.GetRoot();
    EXPECT_EQ(m_oDom.FindNode("nothing", pFound), ERR_NOT_FOUND);
    EXPECT_EQ(pFound, nullptr);

    cDOMElementRefList lstFound;
    EXPECT_TRUE(m_oDom.FindNodes("system", lstFound).IsOk());
    EXPECT_EQ(Ids(lstFound), "s1,s2,s3");
    // The list still holds the three system elements here, so the next check shows that a refused
    // call clears it too.
    EXPECT_EQ(m_oDom.FindNodes(nullptr, lstFound), ERR_POINTER);
    EXPECT_TRUE(lstFound.empty());
}

TEST(DomPathQueryTest, AbsoluteQueriesOfTheSystemStatistics)
{
    cDOM oDom;
    ASSERT_TRUE(
        oDom.FromString("<malloc id='m'><system id='c' type='current'/>"
                        "<system id='x' type='max'><total id='t' type='rest'/></system></malloc>",
                        false)
            .IsOk());
    cDOMElement& oRoot = oDom.GetRoot();
    const QueryCase aRootCases[] = {
        {"/malloc", "m"},
        {"system[@type='current']", "c"},
        {"system/total[@type='rest']", "t"},
    };
    RunQueries(oRoot, aRootCases, sizeof(aRootCases) / sizeof(aRootCases[0]));

    const QueryCase aChildCases[] = {
        {"/malloc", ""},
        {"/system", "c,x"},
        {"total[@type='rest']", "t"},
    };
    // The last child is x. From there "/system" lists c and x itself, while "/malloc", which
    // matched from the root, finds nothing.
    RunQueries(oRoot.GetChildren().back(), aChildCases,
               sizeof(aChildCases) / sizeof(aChildCases[0]));
}

TEST(DomPathQueryTest, FirstStepMayMatchTheElementItself)
{
    cDOMElement oA;
    ASSERT_TRUE(oA.FromString("<a id='A'><b id='b1'/><a id='A2'><b id='b2'/></a></a>").IsOk());
    // In "a/b" the first step takes the start element A, not its child A2, so the result is b1 and
    // not b2.
    const QueryCase aFromA[] = {{"a/b", "b1"}, {"./a", "A"}, {".//a", "A,A2"}, {".//b", "b1,b2"}};
    RunQueries(oA, aFromA, sizeof(aFromA) / sizeof(aFromA[0]));

    cDOMElement oX;
    ASSERT_TRUE(oX.FromString("<x><a><b id='b3'/></a><b id='b4'/></x>").IsOk());
    // Here the start element is x, so the step "a" goes to its child and gives b3; b4 hangs
    // directly under x and does not match.
    const QueryCase aFromX[] = {{"a/b", "b3"}, {"./a", ""}};
    RunQueries(oX, aFromX, sizeof(aFromX) / sizeof(aFromX[0]));
}

TEST(DomPathQueryTest, QuotedValuesInConditions)
{
    cDOMElement oRoot;
    ASSERT_TRUE(oRoot.FromString("<r><e id='e1'/><e id='e2'/><e id='e3'/><e id='e4'/></r>").IsOk());
    // Sets the values through SetAttribute, so they reach the tree without passing the XML reader
    // and its rules for quotes and names.
    auto it = oRoot.GetChildren().begin();
    (it++)->SetAttribute("v", "a/b");
    (it++)->SetAttribute("v", "say \"hi\" now");
    (it++)->SetAttribute("v", "it\\'s");
    (it++)->SetAttribute("w x", "1");
    const QueryCase aCases[] = {
        // A '/' inside the conditions does not end the step.
        {"e[@v='a/b']", "e1"},
        {"e[@v='say \"hi\" now']", "e2"},
        // The backslash keeps the quote from ending the value and stays in it.
        {"e[@v='it\\'s']", "e3"},
        {"e[@'w x'='1']", "e4"},
        {"e[@\"w x\"]", "e4"},
        {"e[@v='a/b']/z", ""},
    };
    RunQueries(oRoot, aCases, sizeof(aCases) / sizeof(aCases[0]));
}

// A tree read without document has no document root; its topmost element
// stands in for it.
TEST(DomPathQueryTest, AbsoluteQueriesWithoutDocument)
{
    cDOMElement oRoot;
    ASSERT_TRUE(oRoot.FromString("<r id='r'><s id='s'><t id='t'/></s></r>").IsOk());
    // Two levels down, at t. The query "//t" therefore has to find the very element it starts
    // from.
    cDOMElement& oT = oRoot.GetChildren().front().GetChildren().front();
    const QueryCase aCases[] = {{"/s", "s"}, {"//t", "t"}, {"/r", ""}};
    RunQueries(oT, aCases, sizeof(aCases) / sizeof(aCases[0]));
}

} // namespace
