/*
 * Checks how XML text becomes a DOM tree and is written back, and how that tree behaves when it is
 * changed, copied, saved and loaded. Most tests read a short text with FromString, then compare
 * ToString, paths, parents and owning document with fixed expectations. Failures are checked by
 * result code and by the text from GetLastDOMError, or by captured log entries when an element is
 * read on its own. That error text belongs to the document and can outlast later calls, so several
 * tests depend on the order of their reads. The file tests work in a temporary folder.
 */
#include <vexo_util/std/dom.h>

#include <vexo_util/core/file.h>

#include "dom_test_support.h"
#include "log_capture.h"
#include "result_printer.h"
#include "test_folder.h"

#include <gtest/gtest.h>

#include <string>

using dom_test::OM_USUAL;
using dom_test::Str;
using vexo_util::cDOM;
using vexo_util::cDOMElement;
using vexo_util::cDOMElementList;
using vexo_util::cFile;

namespace
{

// Puts a semicolon after each name, the last one included, and keeps the order of the attribute
// container. The expected strings therefore also fix that order.
std::string AttributeNames(const cDOMElement& oElement)
{
    std::string strNames;
    for (const auto& oAttribute : oElement.GetAttributes())
    {
        strNames += Str(oAttribute.first) + ";";
    }
    return strNames;
}

// --- reading and writing valid documents ---------------------------------

struct ValidCase
{
    const char* strInput;
    // The text ToString must give for strInput. It has to be stable: read again, it must be
    // written unchanged.
    const char* strWritten;
    // Character data of the root after decoding, without its child elements.
    const char* strRootData;
};

// Text runs of an element are joined by a blank and written ahead of its children, so "x<b/>y"
// becomes "x y<b />". White space before a run is dropped, but white space after it stays: the
// runs "x", "y " and " z" give "x y  z" with two blanks. Of "&amp;lt;" only the "&amp;" is
// decoded, which leaves "&lt;"; writing escapes the ampersand again. A numeric reference such as
// "&#65;" is kept as plain text.
const ValidCase s_aValidCases[] = {
    {"<a x='1' y=\"2\">t</a>", "<a x=\"1\" y=\"2\">t</a>", "t"},
    {"<!-- c --><a/>", "<!-- c --><a />", ""},
    {"<a>x<b/>y</a>", "<a>x y<b /></a>", "x y"},
    {"<a>x<!---->y <?p?> z</a>", "<a>x y  z<!---->\n<?p?>\n</a>", "x y  z"},
    {"<a>  hello  </a>", "<a>hello  </a>", "hello  "},
    // Each run is decoded once.
    {"<a>&amp;lt;<b/></a>", "<a>&amp;lt;<b /></a>", "&lt;"},
    {"<a v=\"&lt;&gt;&amp;&quot;&apos;\">&lt;&gt;&amp;&quot;&apos;</a>",
     "<a v=\"&lt;&gt;&amp;&quot;&apos;\">&lt;&gt;&amp;&quot;&apos;</a>", "<>&\"'"},
    {"<a>&#65;</a>", "<a>&amp;#65;</a>", "&#65;"},
    // Incomplete entities stay as they are.
    {"<a>&g</a>", "<a>&amp;g</a>", "&g"},
    {"<a>&gx;</a>", "<a>&amp;gx;</a>", "&gx;"},
    {"<a>x&</a>", "<a>x&amp;</a>", "x&"},
    {"<a>&quot</a>", "<a>&amp;quot</a>", "&quot"},
    {"<a>&ap;&am;</a>", "<a>&amp;ap;&amp;am;</a>", "&ap;&am;"},
    {"<a v=\"&am\"/>", "<a v=\"&amp;am\" />", ""},
    {"<?xml version=\"1.0\"?>\n<a/>", "<?xml version=\"1.0\"?><a />", ""},
    {"<!DOCTYPE a [<!ELEMENT a ANY>]><a/>", "<!DOCTYPE a [<!ELEMENT a ANY>]><a />", ""},
    {"<!DOCTYPE a><a/>", "<!DOCTYPE a><a />", ""},
    {"<a/>trailing <garbage", "<a />", ""},
    // Post-root siblings of an empty root are not written.
    {"<a></a><!-- post -->", "<a />", ""},
    {"<a>t</a>\n<!-- post -->", "<a>t</a><!-- post -->", "t"},
    {"<a b=\"1\" B=\"2\" _=\"3\"/>", "<a B=\"2\" _=\"3\" b=\"1\" />", ""},
    {"<a x=\"1\" x=\"1\"/>", "<a x=\"1\" />", ""},
    {"<a  x = \"1\" / >", "<a x=\"1\" />", ""},
    // An attribute name ends at its first white character.
    {"<a x  =\"1\"/>", "<a x=\"1\" />", ""},
    {"<a\tx='1'\n/>", "<a x=\"1\" />", ""},
    {"\xEF\xBB\xBF<a/>", "<a />", ""},
    {"<a><![CDATA[x<y]]></a>", "<a><![CDATA[x<y]]>\n</a>", ""},
    {"<a><!-- \"x --></a>", "<a><!-- \"x -->\n</a>", ""},
    // A marker after a single backslash does not end the block.
    {"<a><!-- x \\--> y --></a>", "<a><!-- x \\--> y -->\n</a>", ""},
    {"<a><?pi data?><b/></a>", "<a><?pi data?>\n<b /></a>", ""},
    {"<a><b><c/></b></a>", "<a><b><c /></b></a>", ""},
    {"<a></ a >", "<a />", ""},
    {"<vexo:ddl/>", "<vexo:ddl />", ""},
};

TEST(DomReaderTest, ValidDocumentsReadAndWrite)
{
    vexo_test::cLogCapture oLog;
    for (const ValidCase& sCase : s_aValidCases)
    {
        SCOPED_TRACE(sCase.strInput);
        // A new document for each row, so that the empty error text checked below cannot depend on
        // an earlier row.
        cDOM oDom;
        ASSERT_TRUE(oDom.FromString(sCase.strInput, false).IsOk()) << Str(oDom.GetLastDOMError());
        EXPECT_EQ(Str(oDom.ToString()), sCase.strWritten);
        EXPECT_EQ(Str(oDom.GetRoot().GetData()), sCase.strRootData);
        EXPECT_TRUE(oDom.GetLastDOMError().IsEmpty());
    }
}

// Writing normalises quotes, blanks and the place of text, so the first output may differ from the
// input. From then on nothing may change, or a document would drift each time it is loaded and
// saved.
TEST(DomReaderTest, WrittenTextReadsBackToTheSameText)
{
    vexo_test::cLogCapture oLog;
    for (const ValidCase& sCase : s_aValidCases)
    {
        SCOPED_TRACE(sCase.strWritten);
        cDOM oDom;
        ASSERT_TRUE(oDom.FromString(sCase.strWritten, false).IsOk());
        EXPECT_EQ(Str(oDom.ToString()), sCase.strWritten);
    }
}

// A document that has read nothing still has a named root. The tests for null text and for saving
// a new document expect this same "<xml />".
TEST(DomReaderTest, NewDocumentIsAnXmlRoot)
{
    const cDOM oDom;
    EXPECT_EQ(Str(oDom.GetRoot().GetName()), "xml");
    EXPECT_TRUE(oDom.GetRoot().GetAttributes().empty());
    EXPECT_EQ(oDom.GetRoot().GetDocument(), &oDom);
    EXPECT_EQ(Str(oDom.ToString()), "<xml />");
    EXPECT_TRUE(oDom.GetLastDOMError().IsEmpty());
}

TEST(DomReaderTest, DocumentKeepsBlocksAroundAndInsideTheRoot)
{
    vexo_test::cLogCapture oLog;
    cDOM oDom;
    ASSERT_TRUE(oDom.FromString("<?xml version=\"1.0\"?>\n<!-- pre -->\n"
                                "<a>x<!-- in --><b/><![CDATA[d]]>y</a>\n<!-- post -->",
                                false)
                    .IsOk());
    // Blocks ahead of the root are kept in the order of the text, the XML declaration included.
    ASSERT_EQ(oDom.GetPreRootSibling().size(), 2u);
    EXPECT_EQ(Str(oDom.GetPreRootSibling().front().GetData()), "<?xml version=\"1.0\"?>");
    EXPECT_EQ(Str(oDom.GetPreRootSibling().back().GetData()), "<!-- pre -->");
    ASSERT_EQ(oDom.GetPostRootSibling().size(), 1u);
    EXPECT_EQ(Str(oDom.GetPostRootSibling().front().GetData()), "<!-- post -->");

    const cDOMElement& oRoot = oDom.GetRoot();
    EXPECT_EQ(Str(oRoot.GetData()), "x y");
    // The three children are the comment, b and the CDATA block. The runs "x" and "y" make no
    // children; they are joined in the data of the root.
    ASSERT_EQ(oRoot.GetChildren().size(), 3u);
    auto it = oRoot.GetChildren().begin();
    EXPECT_TRUE(it->GetName().IsEmpty());
    EXPECT_EQ(Str(it->GetData()), "<!-- in -->");
    // A block without a name reports no document, even though it sits in the tree of one.
    EXPECT_EQ(it->GetDocument(), nullptr);
    // The increment inside the macro moves the iterator on, so these two checks depend on their
    // order.
    EXPECT_EQ(Str((++it)->GetName()), "b");
    EXPECT_EQ(Str((++it)->GetData()), "<![CDATA[d]]>");

    // One warning for the one CDATA section.
    ASSERT_EQ(oLog.Entries().size(), 1u);
    EXPECT_EQ(oLog.Entries()[0].nLevel, 20);
    EXPECT_EQ(oLog.Entries()[0].strMessage, "CDATA tags currently not supported!");
}

// A path is the chain of element names from the root down, each after a slash.
TEST(DomReaderTest, ElementsOfADocumentKnowTheirPlace)
{
    cDOM oDom;
    ASSERT_TRUE(oDom.FromString("<a><b><c/></b></a>", false).IsOk());
    const cDOMElement& oRoot = oDom.GetRoot();
    const cDOMElement& oB = oRoot.GetChildren().front();
    const cDOMElement& oC = oB.GetChildren().front();
    EXPECT_EQ(Str(oRoot.GetPath()), "/a");
    EXPECT_EQ(Str(oB.GetPath()), "/a/b");
    EXPECT_EQ(Str(oC.GetPath()), "/a/b/c");
    EXPECT_EQ(&oC.GetParent(), &oB);
    EXPECT_EQ(&oB.GetParent(), &oRoot);
    // GetParent returns a reference, so a missing parent cannot be a null pointer. The shared
    // m_oNullElement stands for it and is recognised by its address.
    EXPECT_EQ(&oRoot.GetParent(), &cDOMElement::m_oNullElement);
    EXPECT_EQ(oC.GetDocument(), &oDom);
}

// --- malformed documents ---------------------------------------------------

struct MalformedCase
{
    std::string strInput;
    // The complete text expected from GetLastDOMError, with line and column where the failure has
    // a position.
    std::string strError;
};

TEST(DomReaderTest, MalformedDocumentsFailWithPositionAndMessage)
{
    vexo_test::cLogCapture oLog;
    const MalformedCase aCases[] = {
        {"", "DOM error at 1:1: no valid xml tag, expected '<'."},
        {"  <!-- c -->  ", "DOM error at 1:15: no valid xml tag, expected '<'."},
        {"abc<a/>", "DOM error at 1:1: no valid xml tag, expected '<'."},
        {"\n\nx", "DOM error at 3:1: no valid xml tag, expected '<'."},
        // Blocks before the root carry no position.
        {"<!-- x", "DOM error: unterminated comment block."},
        {"<?xml", "DOM error: unterminated comment '<?' block."},
        {"<![CDATA[x", "DOM error: unterminated CDATA block."},
        {"<!DOCTYPE a", "DOM error: unterminated <!DOCTYPE block."},
        {"<!DOCTYPE a [ x >", "DOM error: unterminated DTD block."},
        {"<!DOCTYPE a [ x ] ", "DOM error: unterminated <!DOCTYPE block."},
        // A byte-order mark counts only as the first three bytes.
        {" \xEF\xBB\xBF<a/>", "DOM error at 1:2: no valid xml tag, expected '<'."},
        {"<a>", "DOM error at 1:4: missing closing tag '</a>'."},
        {"<a>text", "DOM error at 1:8: missing closing tag '</a>'."},
        {"<a>\n<c/>\n</b>", "DOM error at 3:4: closing tag 'b' does not match opening tag 'a'."},
        {"<a><b>\n  <c>x</b></a>",
         "DOM error at 2:10: closing tag 'b' does not match opening tag 'c'."},
        {"<a/ x>", "DOM error at 1:5: missing '>'."},
        {"<a></a x>", "DOM error at 1:8: missing '>'."},
        {"<a><!-- x</a>", "DOM error at 1:4: unterminated comment block."},
        {"<a><!DOCTYPE x [ </a>", "DOM error at 1:16: unterminated DTD block."},
        {"<a></a><!-- x", "DOM error at 1:8: unterminated comment block."},
    };
    for (const MalformedCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strInput);
        cDOM oDom;
        EXPECT_EQ(oDom.FromString(sCase.strInput.c_str(), false), ERR_UNEXPECTED);
        EXPECT_EQ(Str(oDom.GetLastDOMError()), sCase.strError);
    }
}

// The result code is the only sign of these failures. The text from GetLastDOMError may still
// describe an earlier read, so it must not be taken as the reason.
TEST(DomReaderTest, AttributeErrorsFailWithoutChangingTheErrorText)
{
    const char* const aInputs[] = {
        "<a b>",      "<a b/>", "<a b='x\"y'/>",  "<a x='1' x='2'/>", "<a x=1/>", "<a =\"1\"/>",
        "<a x=\"1/>", "<a x",   "<a \"x\"='1'/>", "<a x='1'",         "<a x=>",   "<a x= />",
        "<",          "<a",
    };
    for (const char* strInput : aInputs)
    {
        SCOPED_TRACE(strInput);
        cDOM oDom;
        // Plants a known error text first. Without it an unchanged text could not be told from one
        // that was never set.
        ASSERT_EQ(oDom.FromString("", false), ERR_UNEXPECTED);
        const std::string strPrevious = Str(oDom.GetLastDOMError());
        EXPECT_EQ(oDom.FromString(strInput, false), ERR_UNEXPECTED);
        EXPECT_EQ(Str(oDom.GetLastDOMError()), strPrevious);
    }
}

// A read that fails halfway does not restore the previous tree. Both children are there, even c,
// whose closing tag is missing, and its attribute is already set.
TEST(DomReaderTest, FailedParseKeepsWhatWasRead)
{
    cDOM oDom;
    EXPECT_EQ(oDom.FromString("<a><b/><c x='1'>", false), ERR_UNEXPECTED);
    EXPECT_EQ(Str(oDom.GetRoot().GetName()), "a");
    ASSERT_EQ(oDom.GetRoot().GetChildren().size(), 2u);
    EXPECT_EQ(oDom.GetRoot().GetChildren().back().GetAttribute("x"), "1");
}

// Null is refused before the tree is touched, so the document still has its initial root.
TEST(DomReaderTest, NullTextIsRefused)
{
    cDOM oDom;
    EXPECT_EQ(oDom.FromString(nullptr, false), ERR_POINTER);
    EXPECT_EQ(Str(oDom.ToString()), "<xml />");
    cDOMElement oElement;
    EXPECT_EQ(oElement.FromString(nullptr), ERR_POINTER);
}

// Nesting is bounded, so that no input can exhaust the stack.
TEST(DomReaderTest, NestingIsBounded)
{
    cDOM oDom;
    EXPECT_TRUE(oDom.FromString(dom_test::Nested(cDOMElement::m_nMaxDepth).c_str(), false).IsOk());

    // One level past the limit has its own result code, apart from the ERR_UNEXPECTED of malformed
    // text.
    EXPECT_EQ(oDom.FromString(dom_test::Nested(cDOMElement::m_nMaxDepth + 1).c_str(), false),
              ERR_OUT_OF_RANGE);
    // The column follows from the limit: 1000 opening tags "<a>" of three characters fill columns
    // 1 to 3000, so the tag that is too deep starts at 3001.
    EXPECT_EQ(Str(oDom.GetLastDOMError()),
              "DOM error at 1:3001: elements nested deeper than 1000 levels.");

    // These tags are never closed, yet the expected result is ERR_OUT_OF_RANGE and not a missing
    // closing tag. The depth must therefore be checked on the way down, before the end of the text
    // is reached.
    std::string strDeep;
    for (int n = 0; n < 200000; ++n)
    {
        strDeep += "<a>";
    }
    EXPECT_EQ(oDom.FromString(strDeep.c_str(), false), ERR_OUT_OF_RANGE);

    // The limit also has to hold for an element read without a document. Such a read logs its
    // errors, hence the capture.
    cDOMElement oElement;
    vexo_test::cLogCapture oLog;
    EXPECT_EQ(oElement.FromString(strDeep.c_str()), ERR_OUT_OF_RANGE);
}

// The opening tag takes 502 characters, the 500 of the name plus two brackets, so the closing tag
// is missed at column 503. The name must appear in full, which a message buffer of a small fixed
// size could not give.
TEST(DomReaderTest, LongNamesInMessagesAreKeptWhole)
{
    const std::string strName(500, 'n');
    cDOM oDom;
    EXPECT_EQ(oDom.FromString(("<" + strName + ">").c_str(), false), ERR_UNEXPECTED);
    EXPECT_EQ(Str(oDom.GetLastDOMError()),
              "DOM error at 1:503: missing closing tag '</" + strName + ">'.");
}

// --- element read on its own ----------------------------------------------

TEST(DomElementTest, FromStringBelongsToNoDocumentAndLogsErrors)
{
    vexo_test::cLogCapture oLog;
    cDOMElement oElement;
    ASSERT_TRUE(oElement.FromString("<!-- c --><a><!-- d --><b/></a><!-- e -->").IsOk());
    EXPECT_EQ(oElement.GetDocument(), nullptr);
    // Only b is left: unlike a document, an element read on its own drops the comments inside and
    // around it.
    EXPECT_EQ(oElement.GetChildren().size(), 1u);
    EXPECT_EQ(Str(oElement.ToString()), "<a><b /></a>");
    // Must come before the failing read below, which adds the one entry checked afterwards.
    EXPECT_TRUE(oLog.Entries().empty());

    EXPECT_EQ(oElement.FromString("<a>"), ERR_UNEXPECTED);
    ASSERT_EQ(oLog.Entries().size(), 1u);
    EXPECT_EQ(oLog.Entries()[0].nLevel, 10);
    // The same wording a document would keep for GetLastDOMError goes to the log here.
    EXPECT_EQ(oLog.Entries()[0].strMessage, "DOM error at 1:4: missing closing tag '</a>'.");
}

// --- tree operations -------------------------------------------------------

TEST(DomElementTest, SetNameRecomputesPathsOfTheSubtree)
{
    cDOM oDom;
    ASSERT_TRUE(oDom.FromString("<a><b><c/></b></a>", false).IsOk());
    // Paths contain the names of the ancestors, so a new name at the top has to reach c two levels
    // down: "/a/b/c" becomes "/z/b/c".
    oDom.GetRoot().SetName("z");
    const cDOMElement& oC = oDom.GetRoot().GetChildren().front().GetChildren().front();
    EXPECT_EQ(Str(oC.GetPath()), "/z/b/c");
    EXPECT_EQ(Str(oDom.ToString()), "<z><b><c /></b></z>");
}

TEST(DomElementTest, InsertedChildrenJoinTheTreeAndItsDocument)
{
    cDOM oDom;
    ASSERT_TRUE(oDom.FromString("<a/>", false).IsOk());
    cDOMElement oFree;
    // Builds b and c without a document. After the insertion c must know its new document and path
    // as well, not only b, the element that was passed in.
    ASSERT_TRUE(oFree.FromString("<b><c/></b>").IsOk());
    cDOMElement& oRoot = oDom.GetRoot();
    ASSERT_TRUE(oRoot.InsertChild(oFree).IsOk());
    const cDOMElement& oB = oRoot.GetChildren().back();
    EXPECT_EQ(&oB.GetParent(), &oRoot);
    EXPECT_EQ(oB.GetChildren().front().GetDocument(), &oDom);
    EXPECT_EQ(Str(oB.GetChildren().front().GetPath()), "/a/b/c");

    cDOMElement* pNew = nullptr;
    ASSERT_TRUE(oRoot.CreateChild("d", pNew).IsOk());
    // The pointer started as null, so this shows that CreateChild filled it in; the next check
    // shows that it points to the held child and not to a copy.
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(pNew, &oRoot.GetChildren().back());
    EXPECT_EQ(Str(pNew->GetPath()), "/a/d");
    EXPECT_EQ(pNew->GetDocument(), &oDom);
    EXPECT_EQ(oRoot.GetChild("d"), pNew);
    // Child names are compared with regard to case.
    EXPECT_EQ(oRoot.GetChild("D"), nullptr);
    EXPECT_EQ(Str(oDom.ToString()), "<a><b><c /></b><d /></a>");

    // An element inserted into its own subtree is copied first.
    cDOMElement& oBRef = oRoot.GetChildren().front();
    // Inserts the root below its own grandchild c. The inserted part shows the tree as it was
    // before the call: its inner c is empty, so the copy does not contain itself.
    ASSERT_TRUE(oBRef.GetChildren().front().InsertChild(oRoot).IsOk());
    EXPECT_EQ(Str(oDom.ToString()), "<a><b><c><a><b><c /></b><d /></a></c></b><d /></a>");
}

TEST(DomElementTest, InsertBeforeChecksItsPosition)
{
    cDOM oDom;
    ASSERT_TRUE(oDom.FromString("<a><b/><c/></a>", false).IsOk());
    cDOMElement& oRoot = oDom.GetRoot();
    cDOMElement oNew;
    oNew.SetName("n");
    // A null position and an element that is not a child of oRoot have different result codes.
    // Neither call may add anything: the text written below holds a single n.
    EXPECT_EQ(oRoot.InsertBefore(oNew, nullptr), ERR_POINTER);
    cDOMElement oStranger;
    EXPECT_EQ(oRoot.InsertBefore(oNew, &oStranger), ERR_NOT_FOUND);
    ASSERT_TRUE(oRoot.InsertBefore(oNew, oRoot.GetChild("c")).IsOk());
    EXPECT_EQ(Str(oDom.ToString()), "<a><b /><n /><c /></a>");
    EXPECT_EQ(Str(oRoot.GetChild("n")->GetPath()), "/a/n");
}

TEST(DomElementTest, DeleteRemovesOnlyHeldElements)
{
    cDOM oDom;
    ASSERT_TRUE(oDom.FromString("<a><b/><c/></a>", false).IsOk());
    cDOMElement& oRoot = oDom.GetRoot();

    // A copy keeps the parent pointer, but the parent does not hold it.
    cDOMElement oCopy(*oRoot.GetChild("b"));
    EXPECT_EQ(&oCopy.GetParent(), &oRoot);
    // The parent is searched for this very object, not for an equal one. The copy has the same
    // name and parent as the held b and is still not found.
    EXPECT_EQ(oCopy.Delete(), ERR_NOT_FOUND);

    // Destroys the held element, so pointers and references to it must not be used afterwards. The
    // separate oCopy is not affected.
    EXPECT_TRUE(oRoot.GetChild("b")->Delete().IsOk());
    EXPECT_EQ(Str(oDom.ToString()), "<a><c /></a>");

    cDOMElement oFree;
    // Deleting an element without a parent succeeds and does nothing, and the same goes for the
    // root of a document.
    EXPECT_TRUE(oFree.Delete().IsOk());
    EXPECT_TRUE(oRoot.Delete().IsOk());
    EXPECT_EQ(Str(oDom.ToString()), "<a><c /></a>");
}

TEST(DomElementTest, CopiesAreDeep)
{
    cDOM oDom;
    ASSERT_TRUE(oDom.FromString("<a k='v'>t<b><c/></b></a>", false).IsOk());
    const cDOMElement& oB = oDom.GetRoot().GetChildren().front();
    const cDOMElement oCopy(oB);
    EXPECT_EQ(oCopy.GetDocument(), &oDom);
    // The copy keeps the document and parent of its source, while its own children are linked to
    // the copy. Only the outer links still point into the old tree.
    EXPECT_EQ(&oCopy.GetParent(), &oDom.GetRoot());
    EXPECT_EQ(&oCopy.GetChildren().front().GetParent(), &oCopy);
    EXPECT_EQ(Str(oCopy.GetChildren().front().GetPath()), "/a/b/c");

    // Assigning an element its own descendant.
    cDOMElement oTree(oDom.GetRoot());
    // The source is part of the tree being replaced. If the old children were released before it
    // was read, the assignment would use a destroyed element.
    oTree = oTree.GetChildren().front();
    EXPECT_EQ(Str(oTree.ToString()), "<b><c /></b>");
    EXPECT_EQ(&oTree.GetChildren().front().GetParent(), &oTree);
    const cDOMElement& oSame = oTree;
    // Assignment to itself through a second reference must leave the tree whole instead of
    // clearing it.
    oTree = oSame;
    EXPECT_EQ(Str(oTree.ToString()), "<b><c /></b>");
}

TEST(DomElementTest, AttributeAccess)
{
    cDOMElement oElement;
    ASSERT_TRUE(
        oElement.FromString("<e n='42' h='0x10' f='2,5' g='1.5' t='true' z='0' empty=''/>").IsOk());
    EXPECT_TRUE(oElement.Exists("n"));
    EXPECT_FALSE(oElement.Exists("N"));
    EXPECT_EQ(oElement.GetAttribute("n"), "42");
    EXPECT_EQ(oElement.GetAttribute("missing", "dflt"), "dflt");
    // An attribute with an empty value exists, so the default is not used here. The number and
    // bool getters below differ: for them an empty value counts like a missing one and gives the
    // default.
    EXPECT_EQ(oElement.GetAttribute("empty", "dflt"), "");

    // The number getters accept more than plain decimals: "0x10" is read as hexadecimal and gives
    // 16, and "2,5" with a comma gives 2.5 just as "1.5" gives 1.5.
    EXPECT_EQ(oElement.GetAttributeInt("n", -1), 42);
    EXPECT_EQ(oElement.GetAttributeInt("h", -1), 16);
    EXPECT_EQ(oElement.GetAttributeInt("missing", -1), -1);
    EXPECT_EQ(oElement.GetAttributeInt("empty", -1), -1);
    EXPECT_EQ(oElement.GetAttributeUInt32("n", 7), 42u);
    EXPECT_EQ(oElement.GetAttributeUInt32("empty", 7), 7u);
    EXPECT_DOUBLE_EQ(oElement.GetAttributeFloat64("f", 0.0), 2.5);
    EXPECT_DOUBLE_EQ(oElement.GetAttributeFloat64("g", 0.0), 1.5);
    EXPECT_DOUBLE_EQ(oElement.GetAttributeFloat64("empty", 9.0), 9.0);
    EXPECT_TRUE(oElement.GetAttributeBool("t", false));
    EXPECT_FALSE(oElement.GetAttributeBool("z", true));
    EXPECT_TRUE(oElement.GetAttributeBool("empty", true));

    oElement.SetAttribute("n", "43");
    oElement.SetAttribute("a b", "x<y");
    oElement.EraseAttribute("h");
    // Erasing a name that is not there has no effect and needs no check before the call.
    oElement.EraseAttribute("never-there");
    EXPECT_EQ(oElement.GetAttribute("n"), "43");
    // In memory the name keeps its blank; only the written text has "a_b". Text read back
    // therefore has the attribute under the new name.
    EXPECT_EQ(AttributeNames(oElement), "a b;empty;f;g;n;t;z;");
    // Blanks in names are written as '_'.
    EXPECT_EQ(Str(oElement.ToString()),
              "<e a_b=\"x&lt;y\" empty=\"\" f=\"2,5\" g=\"1.5\" n=\"43\" t=\"true\" z=\"0\" />");
}

TEST(DomDocumentTest, CopyBelongsToTheCopy)
{
    cDOM oDom;
    ASSERT_TRUE(oDom.FromString("<!-- c --><a><b><c/></b></a>", false).IsOk());
    // Leaves the document with both an error text and a tree, as a failed read keeps the elements
    // it got. The copies below must take over the tree but not the error.
    ASSERT_EQ(oDom.FromString("<a><b><c/></b>", false), ERR_UNEXPECTED);
    ASSERT_TRUE(oDom.GetLastDOMError().IsNotEmpty());

    const cDOM oCopy(oDom);
    EXPECT_TRUE(oCopy.GetLastDOMError().IsEmpty());
    const cDOMElement& oRoot = oCopy.GetRoot();
    // Copied elements must point to the new document at each level. A link left on oDom would
    // dangle once oDom is destroyed before its copy.
    EXPECT_EQ(oRoot.GetDocument(), &oCopy);
    EXPECT_EQ(&oRoot.GetParent(), &cDOMElement::m_oNullElement);
    const cDOMElement& oB = oRoot.GetChildren().front();
    EXPECT_EQ(oB.GetDocument(), &oCopy);
    EXPECT_EQ(&oB.GetParent(), &oRoot);
    EXPECT_EQ(&oB.GetChildren().front().GetParent(), &oB);

    cDOM oAssigned;
    // Assignment goes into a document that already has a root, so it is checked apart from the
    // copy constructor, down to the grandchild.
    oAssigned = oDom;
    EXPECT_TRUE(oAssigned.GetLastDOMError().IsEmpty());
    EXPECT_EQ(oAssigned.GetRoot().GetChildren().front().GetChildren().front().GetDocument(),
              &oAssigned);
    EXPECT_EQ(Str(oAssigned.ToString()), Str(oDom.ToString()));
}

TEST(DomDocumentTest, SetRootAndSiblings)
{
    cDOM oDom;
    ASSERT_TRUE(oDom.FromString("<a><b><c/></b></a>", false).IsOk());
    // The new root may come from the old tree.
    oDom.SetRoot(oDom.GetRoot().GetChildren().front());
    EXPECT_EQ(Str(oDom.ToString()), "<b><c /></b>");
    const cDOMElement& oC = oDom.GetRoot().GetChildren().front();
    // The old root is gone from the path: c was "/a/b/c" and is now "/b/c".
    EXPECT_EQ(Str(oC.GetPath()), "/b/c");
    EXPECT_EQ(oC.GetDocument(), &oDom);
    EXPECT_EQ(&oDom.GetRoot().GetParent(), &cDOMElement::m_oNullElement);

    cDOMElement oComment;
    oComment.SetData("<!-- x -->");
    oDom.AddPreRootSibling(oComment);
    // Changing the element after it was added does not affect the sibling already in the document,
    // which still writes x. One object can therefore serve for both calls.
    oComment.SetData("<!-- y -->");
    oDom.AddPostRootSibling(oComment);
    EXPECT_EQ(Str(oDom.ToString()), "<!-- x --><b><c /></b><!-- y -->");
    // Only the root writes the document's siblings.
    EXPECT_EQ(Str(oC.ToString()), "<c />");
}

TEST(DomDocumentTest, FreeEmptiesTheTreeButKeepsTheRest)
{
    cDOM oDom;
    ASSERT_TRUE(oDom.FromString("<!-- c --><a><b/></a>", true).IsOk());
    // Puts an error text in place. The successful read after it and Free both leave this text
    // alone, as the last check shows.
    ASSERT_EQ(oDom.FromString("", true), ERR_UNEXPECTED);
    ASSERT_TRUE(oDom.FromString("<!-- c --><a><b/></a>", true).IsOk());
    EXPECT_TRUE(oDom.Free().IsOk());
    // After Free the root has no name at all, unlike the root of a new document, which is called
    // "xml". It still belongs to the document.
    EXPECT_TRUE(oDom.GetRoot().GetName().IsEmpty());
    EXPECT_TRUE(oDom.GetRoot().GetChildren().empty());
    EXPECT_TRUE(oDom.GetPreRootSibling().empty());
    EXPECT_EQ(oDom.GetIncludedFiles().GetItemCount(), 0u);
    EXPECT_EQ(oDom.GetRoot().GetDocument(), &oDom);
    EXPECT_EQ(Str(oDom.GetLastDOMError()), "DOM error at 1:1: no valid xml tag, expected '<'.");
}

// --- files -------------------------------------------------------------

using DomFileTest = vexo_test::TempFolderTest;

TEST_F(DomFileTest, SaveWritesIndentedText)
{
    cDOM oDom;
    ASSERT_TRUE(oDom.Save(m_oFolder.Join("new.xml").c_str(), true).IsOk());
    EXPECT_EQ(m_oFolder.Read("new.xml"), "<xml />\n");

    ASSERT_TRUE(
        oDom.FromString("<?xml version=\"1.0\"?><a x=\"1\"><b>t</b><c/><!-- k --></a><!-- p -->",
                        false)
            .IsOk());
    ASSERT_TRUE(oDom.Save(m_oFolder.Join("doc.xml").c_str(), true).IsOk());
    // Each level is indented by one blank. An element that holds only text stays on one line,
    // blocks around the root get their own lines, and the file ends with a line break.
    EXPECT_EQ(m_oFolder.Read("doc.xml"), "<?xml version=\"1.0\"?>\n"
                                         "<a x=\"1\">\n"
                                         " <b>t</b>\n"
                                         " <c />\n"
                                         " <!-- k -->\n"
                                         "</a>\n"
                                         "<!-- p -->\n");
    // Without includes both ways of saving write the same.
    ASSERT_TRUE(oDom.Save(m_oFolder.Join("doc2.xml").c_str(), false).IsOk());
    EXPECT_EQ(m_oFolder.Read("doc2.xml"), m_oFolder.Read("doc.xml"));
}

// The parent folder does not exist. Both ways of saving must report this by result code.
TEST_F(DomFileTest, SaveReportsWriteFailures)
{
    const cDOM oDom;
    EXPECT_EQ(oDom.Save(m_oFolder.Join("no/such/folder/x.xml").c_str(), true), ERR_FAILED);
    EXPECT_EQ(oDom.Save(m_oFolder.Join("no/such/folder/x.xml").c_str(), false), ERR_FAILED);
}

TEST_F(DomFileTest, LoadReadsWhatSaveWrote)
{
    cDOM oDom;
    ASSERT_TRUE(oDom.FromString("<!-- c --><vexo:ddl><header><author>me &amp; you</author></header>"
                                "<units><unit name='m'/></units></vexo:ddl>",
                                false)
                    .IsOk());
    const std::string strPath = m_oFolder.Join("ddl.xml");
    ASSERT_TRUE(oDom.Save(strPath.c_str(), true).IsOk());

    cDOM oLoaded;
    ASSERT_TRUE(oLoaded.Load(strPath.c_str(), false, OM_USUAL).IsOk());
    // A successful Load records the path it was given. The escaped ampersand in the author text
    // must survive the trip through the file.
    EXPECT_EQ(Str(oLoaded.GetFilePath()), strPath);
    EXPECT_EQ(Str(oLoaded.ToString()), Str(oDom.ToString()));
}

TEST_F(DomFileTest, LoadFailures)
{
    cDOM oDom;
    ASSERT_TRUE(oDom.FromString("<keep/>", false).IsOk());
    // Null and an empty name are treated alike, and both are refused before a file is opened.
    EXPECT_EQ(oDom.Load(nullptr, false, OM_USUAL), ERR_INVALID_ARG);
    EXPECT_EQ(Str(oDom.GetLastDOMError()), "Open failed. Filename is empty!");
    EXPECT_EQ(oDom.Load("", false, OM_USUAL), ERR_INVALID_ARG);

    const std::string strMissing = m_oFolder.Join("missing.xml");
    EXPECT_EQ(oDom.Load(strMissing.c_str(), false, OM_USUAL), ERR_OPEN_FAILED);
    EXPECT_EQ(Str(oDom.GetLastDOMError()), "Open failed. Can not open file " + strMissing);
    // The file and result code are the same as above, but with plain OM_Read the text points to
    // the open mode as a possible cause.
    EXPECT_EQ(oDom.Load(strMissing.c_str(), false, cFile::OM_Read), ERR_OPEN_FAILED);
    EXPECT_EQ(Str(oDom.GetLastDOMError()),
              "Open failed. Check open mode for Load function for open file " + strMissing);
    // The document is unchanged.
    EXPECT_EQ(Str(oDom.ToString()), "<keep />");
    // The path is set only for a file that could be opened, so these failures leave it empty.
    EXPECT_TRUE(oDom.GetFilePath().IsEmpty());

    m_oFolder.Write("bad.xml", "<a>\n<b>\n</a>");
    EXPECT_EQ(oDom.Load(m_oFolder.Join("bad.xml").c_str(), false, OM_USUAL), ERR_UNEXPECTED);
    EXPECT_EQ(Str(oDom.GetLastDOMError()),
              "DOM error at 3:4: closing tag 'a' does not match opening tag 'b'.");
}

} // namespace
