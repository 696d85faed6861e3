// XML DOM: the texts it writes (pinned to the installed pugixml), parsing
// and its errors, queries, element edits, equality and copies.
#include <ku_util/xml/dom.h>

#include <pugixml.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>

namespace
{

using ku_util::xml::DOM;
using ku_util::xml::DOMAttributes;
using ku_util::xml::DOMElement;
using ku_util::xml::DOMElementList;

// The expected first line of each written document, with its line end.
const char* const declaration = "<?xml version=\"1.0\"?>\n";

// Asks pugixml directly for its description of the same text, so the expected message follows the
// installed library and is not a copy kept here.
std::string pugixmlError(const std::string& text)
{
    pugi::xml_document document;
    return document.load_buffer(text.data(), text.size()).description();
}

DOM parsed(const std::string& text)
{
    DOM dom;
    // EXPECT is needed because ASSERT macros return without a value and do not compile in a
    // function with a result. After a failed parse the test goes on with the new document.
    EXPECT_TRUE(dom.fromString(text)) << dom.getLastError();
    return dom;
}

TEST(DOM, NewDocumentIsOneUnnamedElement)
{
    DOM dom;
    // ":anonymous" is what pugixml writes for an element without a name. The root exists, yet the
    // document counts as null until that root gets a name.
    EXPECT_EQ(dom.toString(), std::string(declaration) + "<:anonymous />\n");
    EXPECT_TRUE(dom.isNull());
    EXPECT_TRUE(dom.getRoot().setName("x"));
    EXPECT_EQ(dom.toString(), std::string(declaration) + "<x />\n");
    EXPECT_FALSE(dom.isNull());
    EXPECT_EQ(dom.getLastError(), "");
}

TEST(DOM, WritesItsOwnDeclarationAndFourBlankIndentation)
{
    // The version, encoding and standalone values of the input are not carried over, nor is the
    // comment. The text of <b> stays on one line, while nested elements are indented one step per
    // level.
    const DOM dom = parsed("<?xml version=\"1.1\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>"
                           "<!-- dropped --><a k=\"v\"><b>text</b><c><d/></c></a>");
    EXPECT_EQ(dom.toString(), std::string(declaration) +
                                  "<a k=\"v\">\n"
                                  "    <b>text</b>\n"
                                  "    <c>\n"
                                  "        <d />\n"
                                  "    </c>\n"
                                  "</a>\n");
    EXPECT_STREQ(ku_util::xml::xml_indentation, "    ");
}

TEST(DOM, ParseErrorKeepsTheTreeAndNamesPugixmlsDescription)
{
    DOM dom = parsed("<old><kept/></old>");
    // This handle is taken before the failing parses and used after each of them, so a failed
    // parse must not replace the tree behind it.
    const DOMElement root = dom.getRoot();
    struct Case
    {
        const char* text;
    };
    // An unclosed element, an empty text, a wrong end tag and an attribute without a value.
    for (const Case& c : {Case{"<a><b>"}, Case{""}, Case{"<a></b>"}, Case{"<a x='1' x2=></a>"}})
    {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(dom.fromString(c.text));
        EXPECT_EQ(dom.getLastError(), pugixmlError(c.text));
        EXPECT_FALSE(dom.getLastError().empty());
        EXPECT_EQ(dom.getRoot().getName(), "old");
        EXPECT_EQ(root.getChild("kept").getName(), "kept");
    }
    // The error stays until a parse succeeds.
    EXPECT_TRUE(dom.fromString("<new/>"));
    EXPECT_EQ(dom.getLastError(), "");
    EXPECT_EQ(dom.getRoot().getName(), "new");
}

TEST(DOM, CdataEntitiesAndLineEndsAreParsed)
{
    const DOM dom = parsed("<a x='1\n2' y='&#10;'>&lt;&amp;&#x41;\r\n<b/></a>");
    // The references become <, & and A, and the line end \r\n is reduced to \n.
    EXPECT_EQ(dom.getRoot().getData(), "<&A\n");
    EXPECT_EQ(dom.getRoot().getAttribute("x"), "1 2"); // white space normalised
    EXPECT_EQ(dom.getRoot().getAttribute("y"), "\n");  // a reference is kept
    const DOM cdata = parsed("<a><![CDATA[<raw>]]></a>");
    EXPECT_EQ(cdata.getRoot().getData(), "<raw>");
}

// Gives each test its own new directory, so that runs at the same time cannot meet in one file.
class DOMFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must be a writable array, because mkdtemp replaces the X characters with the name it
        // chose. The result is therefore copied after the call.
        char pattern[] = "/tmp/ku_util_dom_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        _directory = pattern;
    }
    void TearDown() override
    {
        // The file goes first, since rmdir removes only empty directories. A test that saves under
        // another name must delete that file itself, or the directory stays behind.
        std::remove((_directory + "/doc.xml").c_str());
        ::rmdir(_directory.c_str());
    }
    std::string _directory;
};

TEST_F(DOMFile, SavesAndLoads)
{
    DOM dom = parsed("<a><b n='1'/></a>");
    const std::string path = _directory + "/doc.xml";
    ASSERT_TRUE(dom.save(path));
    std::ifstream file(path);
    std::stringstream content;
    content << file.rdbuf();
    // The file must hold the same characters as toString, including declaration and indentation.
    EXPECT_EQ(content.str(), dom.toString());

    DOM loaded;
    ASSERT_TRUE(loaded.load(path));
    EXPECT_EQ(loaded, dom);

    // A missing file sets the error but keeps the tree loaded before, just like a failed parse.
    EXPECT_FALSE(loaded.load(_directory + "/missing.xml"));
    EXPECT_EQ(loaded.getLastError(), "File was not found");
    EXPECT_EQ(loaded.getRoot().getName(), "a");

    // Saving does not create directories, so a path through a missing one fails.
    EXPECT_FALSE(dom.save(_directory + "/no/such/dir.xml"));
    EXPECT_EQ(dom.getLastError(), "Failed to save dom to file");
}

TEST(DOM, Queries)
{
    const DOM dom = parsed("<a><b i='1'/><c><b i='2'/></c></a>");
    DOMElement found;
    // A relative query starts at the root element, not at the document: "b" finds the child of
    // <a>, the same as the absolute "/a/b" below.
    EXPECT_TRUE(dom.findNode("b", found));
    EXPECT_EQ(found.getAttribute("i"), "1");
    EXPECT_TRUE(dom.findNode("/a/b", found));
    EXPECT_EQ(found.getAttribute("i"), "1");

    EXPECT_FALSE(dom.findNode("b[", found)); // rejected: left as it was
    EXPECT_EQ(found.getAttribute("i"), "1");
    EXPECT_FALSE(dom.findNode("nothing", found)); // nothing selected: emptied
    EXPECT_TRUE(found.isNull());

    DOMElementList list;
    EXPECT_TRUE(dom.findNodes("//b", list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.front().getAttribute("i"), "1");
    EXPECT_EQ(list.back().getAttribute("i"), "2");
    EXPECT_EQ(list.back().getPath(), "/a/c/b");
    // Unlike findNode, a rejected query empties the list here; it still held two elements from the
    // query before.
    EXPECT_FALSE(dom.findNodes("//b[", list));
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(dom.findNodes("//z", list));

    // Relative to an element; handles from queries still navigate.
    DOMElement c;
    ASSERT_TRUE(dom.findNode("c", c));
    // The same query "b" now starts at <c> and finds the inner element with i='2'.
    EXPECT_TRUE(c.findNode("b", found));
    EXPECT_EQ(found.getAttribute("i"), "2");
    EXPECT_EQ(found.getParent().getName(), "c");
    // Attributes are no handles.
    EXPECT_FALSE(dom.findNode("b/@i", found));
    EXPECT_FALSE(DOMElement().findNode("b", found));
}

TEST(DOM, ChildrenIncludeTextNodes)
{
    const DOM dom = parsed("<a>x<b/></a>");
    const DOMElementList children = dom.getRoot().getChildren();
    ASSERT_EQ(children.size(), 2u);
    // The text "x" counts as a child and has an empty name, so code that walks the children must
    // expect nodes that are not elements.
    EXPECT_EQ(children.front().getName(), "");
    EXPECT_EQ(children.back().getName(), "b");
    EXPECT_EQ(dom.getRoot().getChild("b").getPath(), "/a/b");
    EXPECT_TRUE(dom.getRoot().getChild("z").isNull());
    // The root's parent is the document node, from which the root can be reached again by name.
    EXPECT_EQ(dom.getRoot().getParent().getChild("a").getName(), "a");
    EXPECT_EQ(dom.getRoot().getData(), "x");
}

TEST(DOM, ElementEdits)
{
    DOM dom = parsed("<a><b/></a>");
    DOMElement root = dom.getRoot();
    EXPECT_FALSE(root.setData("t")); // the first child is an element
    DOMElement b = root.getChild("b");
    EXPECT_TRUE(b.setData("text"));
    EXPECT_EQ(b.getData(), "text");
    EXPECT_TRUE(b.setData("again"));
    // Setting data a second time replaces the existing text node; a second node would make the
    // size 2.
    EXPECT_EQ(b.getChildren().size(), 1u);

    EXPECT_EQ(root.getAttribute("missing", "d"), "d");
    EXPECT_FALSE(root.setAttribute("", "v"));
    EXPECT_TRUE(root.setAttribute("z", "1"));
    EXPECT_TRUE(root.setAttribute("a", "2"));
    // Setting a name that exists changes its value and adds no entry, so two attributes remain: a
    // and z.
    EXPECT_TRUE(root.setAttribute("z", "3"));
    EXPECT_EQ(root.getAttributes(), (DOMAttributes{{"a", "2"}, {"z", "3"}}));
    EXPECT_TRUE(root.hasAttribute("a"));
    EXPECT_TRUE(root.eraseAttribute("a"));
    EXPECT_FALSE(root.eraseAttribute("a"));
    EXPECT_FALSE(root.hasAttribute("a"));

    DOMElement last = root.createChild("last");
    DOMElement first = root.createChildBefore("first", b);
    EXPECT_EQ(first.getName(), "first");
    // The second argument must be a direct child of the element. "inner" belongs to <last>, so the
    // result is an empty handle and no <x> is added. <inner> itself has been created and appears
    // in the text below.
    EXPECT_TRUE(root.createChildBefore("x", last.createChild("inner")).isNull());
    EXPECT_TRUE(root.removeChild("b"));
    EXPECT_FALSE(root.removeChild("b"));
    EXPECT_EQ(dom.toString(), std::string(declaration) +
                                  "<a z=\"3\">\n"
                                  "    <first />\n"
                                  "    <last>\n"
                                  "        <inner />\n"
                                  "    </last>\n"
                                  "</a>\n");

    // A handle that refers to no node does not throw: edits report failure, and reading gives
    // empty results.
    DOMElement empty;
    EXPECT_FALSE(empty.setName("n"));
    EXPECT_FALSE(empty.setData("d"));
    EXPECT_FALSE(empty.setAttribute("n", "v"));
    EXPECT_TRUE(empty.createChild("c").isNull());
    EXPECT_EQ(empty.getName(), "");
    EXPECT_EQ(empty.getPath(), "");
    EXPECT_TRUE(empty.getChildren().empty());
    EXPECT_TRUE(empty.getAttributes().empty());
}

TEST(DOM, Equality)
{
    const char* const text = "<a k='v'>t<b x='1'><c/></b></a>";
    // Two separate parses compare equal, so equality is about content and not about the same
    // nodes.
    EXPECT_EQ(parsed(text), parsed(text));
    // Each comparison from here on changes one thing: an attribute of a nested element, a nested
    // name, a missing child, an attribute of the root, and the text.
    EXPECT_NE(parsed(text), parsed("<a k='v'>t<b x='2'><c/></b></a>"));
    EXPECT_NE(parsed(text), parsed("<a k='v'>t<b x='1'><d/></b></a>"));
    EXPECT_NE(parsed(text), parsed("<a k='v'>t<b x='1'/></a>"));
    EXPECT_NE(parsed(text), parsed("<a k='w'>t<b x='1'><c/></b></a>"));
    EXPECT_NE(parsed(text), parsed("<a k='v'>u<b x='1'><c/></b></a>"));
    EXPECT_EQ(DOMElement(), DOMElement());
    const DOM dom = parsed(text);
    EXPECT_EQ(dom.getRoot(), dom.getRoot());
}

TEST(DOM, CopiesAreIndependent)
{
    DOM source = parsed("<a><b/></a>");
    DOM copy(source);
    EXPECT_EQ(copy, source);
    // The copy is edited through its own handles; if both shared a tree, the source would show the
    // new attribute and child.
    copy.getRoot().setAttribute("changed", "1");
    copy.getRoot().createChild("new");
    EXPECT_FALSE(source.getRoot().hasAttribute("changed"));
    EXPECT_TRUE(source.getRoot().getChild("new").isNull());
    EXPECT_NE(copy, source);

    DOM assigned;
    assigned = source;
    // std::as_const yields a const reference to the same object, so this is a self-assignment,
    // which must not clear the tree before copying it.
    assigned = std::as_const(assigned);
    EXPECT_EQ(assigned, source);
    // The copy's handles belong to the copy.
    assigned.getRoot().getChild("b").setName("renamed");
    EXPECT_EQ(source.getRoot().getChild("b").getName(), "b");

    // Gives the complete document the element belongs to, not a document starting at <b>. Handles
    // from queries behave the same, and an empty handle gives a null document.
    const DOM document = source.getRoot().getChild("b").getDocument();
    EXPECT_EQ(document, source);
    DOMElement from_query;
    ASSERT_TRUE(source.findNode("b", from_query));
    EXPECT_EQ(from_query.getDocument(), source);
    EXPECT_TRUE(DOMElement().getDocument().isNull());
}

TEST(DOM, CopiesKeepWhatPrintingWouldLose)
{
    // A new document (one unnamed element) stays null when copied.
    const DOM fresh;
    // The written form "<:anonymous />" is no longer an unnamed element, so the copy cannot be
    // made by way of the text.
    EXPECT_TRUE(DOM(fresh).isNull());
    // A name set by hand that is no XML name does not parse back, yet the
    // copy keeps the tree.
    DOM odd = parsed("<a><b/></a>");
    ASSERT_TRUE(odd.getRoot().getChild("b").setName("not a name"));
    const DOM copy(odd);
    EXPECT_EQ(copy.getRoot().getChildren().front().getName(), "not a name");
    // Compares the whole tree as well, so nothing apart from the odd name was changed by the copy.
    EXPECT_EQ(copy, odd);
}

TEST(DOM, ResetGivesANewDocument)
{
    DOM dom = parsed("<a/>");
    // The failed parse is intended: it leaves an error beside the old tree <a/>, so reset has both
    // to clear.
    dom.fromString("<broken");
    dom.reset();
    EXPECT_TRUE(dom.isNull());
    EXPECT_EQ(dom.getLastError(), "");
}

} // namespace
