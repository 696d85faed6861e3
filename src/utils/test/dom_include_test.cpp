/*
 * Loads documents containing include elements and checks the merged tree, the list of included
 * files, the result codes and the error texts. Files are written to a temporary folder, and
 * main.xml usually goes through LoadMain. Elements that replace an include carry their source in
 * the attribute xml_include, and this mark is what Save and DropIncludes later use to put include
 * elements back. An include that cannot be resolved stays in the tree and the load succeeds,
 * whereas a cycle or an exceeded limit on size or depth fails the load with ERR_OUT_OF_RANGE and a
 * text in GetLastDOMError.
 */
#include <vexo_util/std/dom.h>

#include <vexo_util/core/config_file_size_limit.h>
#include <vexo_util/core/file.h>
#include <vexo_util/core/filesystem.h>

#include "dom_test_support.h"
#include "result_printer.h"
#include "test_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using dom_test::OM_USUAL;
using dom_test::Str;
using vexo_util::cDOM;
using vexo_util::cDOMElement;
using vexo_util::cDOMElementRefList;
using vexo_util::cFile;
using vexo_util::cFilename;
using vexo_util::cFileSystem;
using vexo_util::cString;
using vexo_util::cStringList;

namespace
{

// Ends each name with a semicolon, so that one string comparison covers names, order and number of
// entries; an empty list gives an empty string.
std::string Files(const cStringList& lstFiles)
{
    std::string strFiles;
    for (const cString& strFile : lstFiles)
    {
        strFiles += Str(strFile) + ";";
    }
    return strFiles;
}

class DomIncludeTest : public vexo_test::TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        // The root element p does not turn up in merged trees, since an include brings in what
        // lies below it. The comment between x and y is there to show that text nodes are carried
        // along as well.
        m_oFolder.Write("part.xml", "<p><x id='1'/><!-- c --><y id='2'><z/></y></p>");
    }

    // Passes the result of Load on without asserting it, so tests for refused documents can use it
    // too. Each call overwrites main.xml, and relative sources in it are looked up in the
    // temporary folder.
    tResult LoadMain(const std::string& strMain, cDOM& oDom, tBool bIgnoreIncludes = false)
    {
        const std::string strPath = m_oFolder.Write("main.xml", strMain);
        return oDom.Load(strPath.c_str(), bIgnoreIncludes, OM_USUAL);
    }
};

TEST_F(DomIncludeTest, IncludeIsReplacedByAllChildrenOfTheFile)
{
    cDOM oDom;
    ASSERT_TRUE(LoadMain("<root><a/><include source='part.xml'/><b/></root>", oDom).IsOk());
    // The mark goes on the nodes inserted at the place of the include, not on their descendants: y
    // has it, z does not. The included comment does not appear in this text although the tree
    // holds it.
    EXPECT_EQ(Str(oDom.ToString()), "<root><a /><x id=\"1\" xml_include=\"part.xml\" />"
                                    "<y id=\"2\" xml_include=\"part.xml\"><z /></y><b /></root>");
    const cDOMElement& oRoot = oDom.GetRoot();
    // The five children are a, x, the comment, y and b. The assertion protects the iterator steps
    // below from running past the end.
    ASSERT_EQ(oRoot.GetChildren().size(), 5u);
    auto it = oRoot.GetChildren().begin();
    ++it;
    EXPECT_EQ(Str(it->GetPath()), "/root/x");
    // Comparing addresses shows that the moved nodes were attached to this tree and do not still
    // refer to the one their file was read into.
    EXPECT_EQ(&it->GetParent(), &oRoot);
    EXPECT_EQ(it->GetDocument(), &oDom);
    ++it;
    // The text node came along and is marked too.
    EXPECT_EQ(Str(it->GetData()), "<!-- c -->");
    EXPECT_EQ(it->GetAttribute("xml_include"), "part.xml");
    ++it;
    EXPECT_EQ(Str(it->GetChildren().front().GetPath()), "/root/y/z");
    EXPECT_EQ(Files(oDom.GetIncludedFiles()), m_oFolder.Join("part.xml") + ";");
}

TEST_F(DomIncludeTest, IncludeWithQuery)
{
    // Both '/' and '#' separate the file name from the query, which starts at the root of the
    // included file. The mark keeps the source exactly as written, query included, because it has
    // to serve as an include source again. With "#//z" the nested z is itself inserted, so here it
    // is z that gets the mark.
    const struct
    {
        const char* strSource;
        const char* strWritten;
    } aCases[] = {
        {"part.xml/y", "<r><y id=\"2\" xml_include=\"part.xml/y\"><z /></y></r>"},
        {"part.xml#//z", "<r><z xml_include=\"part.xml#//z\" /></r>"},
        {"part.xml/x[@id=&apos;1&apos;]",
         "<r><x id=\"1\" xml_include=\"part.xml/x[@id=&apos;1&apos;]\" /></r>"},
        // A separator alone selects everything.
        {"part.xml/", "<r><x id=\"1\" xml_include=\"part.xml/\" /><y id=\"2\" "
                      "xml_include=\"part.xml/\"><z /></y></r>"},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strSource);
        cDOM oDom;
        ASSERT_TRUE(
            LoadMain(std::string("<r><include source=\"") + sCase.strSource + "\"/></r>", oDom)
                .IsOk());
        EXPECT_EQ(Str(oDom.ToString()), sCase.strWritten);
    }
}

TEST_F(DomIncludeTest, FailedIncludesStayInTheTree)
{
    // Different reasons for an include to fail: a file that does not exist, an empty or absent
    // source, a query without a match, and a name differing in case, which is another file on a
    // case-sensitive file system.
    const char* const aIncludes[] = {
        "<include source='missing.xml'/>",
        "<include source='part.txt'/>",
        "<include source=''/>",
        "<include/>",
        "<include source='part.xml/nothing'/>",
        "<include source='part.XML'/>",
    };
    for (const char* strInclude : aIncludes)
    {
        SCOPED_TRACE(strInclude);
        cDOM oDom;
        ASSERT_TRUE(LoadMain(std::string("<r>") + strInclude + "</r>", oDom).IsOk());
        ASSERT_EQ(oDom.GetRoot().GetChildren().size(), 1u);
        EXPECT_EQ(Str(oDom.GetRoot().GetChildren().front().GetName()), "include");
        // The list names merged files. Even the query without a match leaves it empty, although
        // part.xml itself exists.
        EXPECT_EQ(oDom.GetIncludedFiles().GetItemCount(), 0u);
    }
}

TEST_F(DomIncludeTest, DocumentsAndIncludesAboveTheConfigurationFileSizeLimitAreNotRead)
{
    const std::string strMain = "<r><include source='part.xml'/></r>";
    const std::string strPart = m_oFolder.Join("part.xml");
    const std::size_t nPart = std::filesystem::file_size(strPart);
    // The second block needs a limit that main.xml passes and part.xml exceeds, which is possible
    // only if main.xml is the smaller one. With the texts used here that is 35 against 46 bytes.
    ASSERT_LT(strMain.size(), nPart);
    {
        // The document itself: refused with the file and the limit.
        cDOM oDom;
        // One byte below the size of the document, 34 for 35 bytes, so the test sits right at the
        // bound.
        const std::string strLimit = std::to_string(strMain.size() - 1);
        ::setenv(vexo_util::g_strConfigFileSizeLimitVariable, strLimit.c_str(), 1);
        const tResult oResult = LoadMain(strMain, oDom);
        ::unsetenv(vexo_util::g_strConfigFileSizeLimitVariable);
        // The variable is already removed at this point, so a failing check cannot leave the limit
        // in force for later tests.
        EXPECT_EQ(oResult, ERR_OUT_OF_RANGE);
        const std::string strError = Str(oDom.GetLastDOMError());
        EXPECT_NE(strError.find(m_oFolder.Join("main.xml")), std::string::npos) << strError;
        EXPECT_NE(strError.find("above the limit of " + strLimit + " bytes (VEXO_CONFIG_FILE_SIZE_LIMIT)"),
                  std::string::npos)
            << strError;
    }
    {
        // An include above the limit fails the load as the other bounds do.
        cDOM oDom;
        // With 45 bytes the document of 35 is read and the 46 bytes of part.xml are refused, so
        // the failure must come from the include.
        const std::string strLimit = std::to_string(nPart - 1);
        ::setenv(vexo_util::g_strConfigFileSizeLimitVariable, strLimit.c_str(), 1);
        const tResult oResult = LoadMain(strMain, oDom);
        ::unsetenv(vexo_util::g_strConfigFileSizeLimitVariable);
        EXPECT_EQ(oResult, ERR_OUT_OF_RANGE);
        const std::string strError = Str(oDom.GetLastDOMError());
        // The error names the included file rather than main.xml, which tells the user where the
        // size problem lies.
        EXPECT_NE(strError.find(strPart), std::string::npos) << strError;
        EXPECT_NE(strError.find("above the limit of " + strLimit + " bytes (VEXO_CONFIG_FILE_SIZE_LIMIT)"),
                  std::string::npos)
            << strError;
    }
}

TEST_F(DomIncludeTest, IncludesAreIgnoredOnRequestAndWithoutDocument)
{
    cDOM oDom;
    ASSERT_TRUE(LoadMain("<r><include source='part.xml'/></r>", oDom, true).IsOk());
    EXPECT_EQ(Str(oDom.ToString()), "<r><include source=\"part.xml\" /></r>");

    cDOMElement oElement;
    // The path is absolute because an element without a document has no file location to resolve a
    // relative source against. The include thus stays for lack of a document, not because its file
    // cannot be found.
    const std::string strText = "<r><include source='" + m_oFolder.Join("part.xml") + "'/></r>";
    ASSERT_TRUE(oElement.FromString(strText.c_str()).IsOk());
    EXPECT_EQ(Str(oElement.GetChildren().front().GetName()), "include");
    // Merging by hand needs the owning document as well; without one the call is refused, even for
    // an include with a valid source.
    EXPECT_EQ(oElement.MergeIncludeNode(oElement.GetChildren().front()), ERR_INVALID_ARG);
}

TEST_F(DomIncludeTest, IncludeNameIgnoresCaseAndSourceResolvesMacros)
{
    ::setenv("VEXO_DOM_TEST_DIR", m_oFolder.Path().c_str(), 1);
    cDOM oDom;
    // The two elements differ in the case of their name and in the macro notation, $(NAME) and
    // $NAME$. The variable has to stay set until the load is done, since the macros are resolved
    // while merging.
    ASSERT_TRUE(LoadMain("<r><INCLUDE source='$(VEXO_DOM_TEST_DIR)/part.xml/x'/>"
                         "<Include source='$VEXO_DOM_TEST_DIR$/part.xml/x'/></r>",
                         oDom)
                    .IsOk());
    ::unsetenv("VEXO_DOM_TEST_DIR");
    // Two children would also remain if both includes had failed, so the name check that follows
    // is what proves the merge.
    ASSERT_EQ(oDom.GetRoot().GetChildren().size(), 2u);
    EXPECT_EQ(Str(oDom.GetRoot().GetChildren().back().GetName()), "x");
    // Listed once although included twice.
    EXPECT_EQ(Files(oDom.GetIncludedFiles()), m_oFolder.Join("part.xml") + ";");
}

TEST_F(DomIncludeTest, NestedIncludesAreMergedAndListed)
{
    m_oFolder.Write("sub/inner.xml", "<i><deep/></i>");
    // The source inner.xml is given relative to the folder of outer.xml, not to that of main.xml,
    // where no such file exists.
    m_oFolder.Write("sub/outer.xml", "<o><include source='inner.xml'/><own/></o>");
    cDOM oDom;
    ASSERT_TRUE(LoadMain("<r><include source='sub/outer.xml'/></r>", oDom).IsOk());
    // The element deep came through two includes but carries the source written in main.xml.
    // Writing the document back therefore restores the include of main.xml and not one that
    // belongs inside outer.xml.
    EXPECT_EQ(Str(oDom.ToString()),
              "<r><deep xml_include=\"sub/outer.xml\" /><own xml_include=\"sub/outer.xml\" /></r>");
    // The outer file is listed before the one it includes.
    EXPECT_EQ(Files(oDom.GetIncludedFiles()),
              m_oFolder.Join("sub/outer.xml") + ";" + m_oFolder.Join("sub/inner.xml") + ";");
}

TEST_F(DomIncludeTest, RelativeFileNamesResolveAgainstTheWorkingDirectory)
{
    // The working directory belongs to the whole process, so it is remembered here and restored
    // right after the load.
    const cFilename strPrevious = cFileSystem::GetCurDirectory();
    m_oFolder.Write("rel/main.xml", "<r><include source='../part.xml/x'/></r>");
    ASSERT_TRUE(cFileSystem::SetCurDirectory(m_oFolder.Path().c_str()).IsOk());
    cDOM oDom;
    const tResult nResult = oDom.Load("rel/main.xml", false, OM_USUAL);
    // Comes before the assertion, because a failing ASSERT leaves the test at once and would keep
    // the changed directory for the tests that follow.
    cFileSystem::SetCurDirectory(strPrevious);
    ASSERT_TRUE(nResult.IsOk());
    // The document keeps its name as it was passed in, while the included file below is listed
    // with its full path and with ".." resolved.
    EXPECT_EQ(Str(oDom.GetFilePath()), "rel/main.xml");
    EXPECT_EQ(Str(oDom.GetRoot().GetChildren().front().GetName()), "x");
    EXPECT_EQ(Files(oDom.GetIncludedFiles()), m_oFolder.Join("part.xml") + ";");
}

// Include recursion is bounded: a cycle or a too long chain fails the load
// instead of recursing without end.
TEST_F(DomIncludeTest, IncludeCyclesFailTheLoad)
{
    const std::string strSelf = m_oFolder.Write("self.xml", "<s><include source='self.xml'/></s>");
    cDOM oDom;
    EXPECT_EQ(oDom.Load(strSelf.c_str(), false, OM_USUAL), ERR_OUT_OF_RANGE);
    EXPECT_EQ(Str(oDom.GetLastDOMError()),
              "DOM error: include file '" + strSelf + "' includes itself.");

    const std::string strA = m_oFolder.Write("a.xml", "<a><include source='b.xml'/></a>");
    // The source './a.xml' is spelled differently from the name a.xml was loaded under, so the
    // cycle is found only if resolved names are compared.
    m_oFolder.Write("b.xml", "<b><include source='./a.xml'/></b>");
    EXPECT_EQ(oDom.Load(strA.c_str(), false, OM_USUAL), ERR_OUT_OF_RANGE);
    // An error from a nested file is passed up with the name of the file whose include caused it,
    // here b.xml.
    EXPECT_EQ(Str(oDom.GetLastDOMError()), "DOM error: include file '" + strA +
                                               "' includes itself. (in include file '" +
                                               m_oFolder.Join("b.xml") + "')");

    // A cycle below a file read from text is found as well.
    EXPECT_EQ(oDom.FromString(("<t><include source='" + strA + "'/></t>").c_str(), false),
              ERR_OUT_OF_RANGE);

    // The failures leave nothing behind on this thread.
    ASSERT_TRUE(LoadMain("<r><include source='part.xml/x'/></r>", oDom).IsOk());
    // The same cDOM is used after three failed loads, so files recorded as being open during those
    // must have been released, or a valid include could be taken for a cycle.
    EXPECT_EQ(Str(oDom.ToString()), "<r><x id=\"1\" xml_include=\"part.xml/x\" /></r>");
}

TEST_F(DomIncludeTest, IncludeChainsAreBounded)
{
    // With the bound of 32 named in the message this makes 34 files, f0 to f33. From f0 the last
    // file lies 33 includes down, one more than allowed.
    const size_t nFiles = cDOM::m_nMaxIncludeDepth + 2;
    for (size_t n = 0; n < nFiles; ++n)
    {
        // Each file includes the next one and the last holds the leaf, so the chain has an end and
        // cannot be refused as a cycle.
        const std::string strNext =
            n + 1 < nFiles ? "<include source='f" + std::to_string(n + 1) + ".xml'/>" : "<leaf/>";
        m_oFolder.Write("f" + std::to_string(n) + ".xml", "<f>" + strNext + "</f>");
    }
    cDOM oDom;
    EXPECT_EQ(oDom.Load(m_oFolder.Join("f0.xml").c_str(), false, OM_USUAL), ERR_OUT_OF_RANGE);
    EXPECT_NE(
        Str(oDom.GetLastDOMError()).find("DOM error: include files nested deeper than 32 levels."),
        std::string::npos);

    // A chain within the bound is merged completely.
    EXPECT_TRUE(oDom.Load(m_oFolder.Join("f2.xml").c_str(), false, OM_USUAL).IsOk());
    // From f2 there are 31 includes down to f33. The leaf passes through all of them and ends up
    // with the source from the outermost file, f3.xml.
    EXPECT_EQ(Str(oDom.ToString()), "<f><leaf xml_include=\"f3.xml\" /></f>");
}

TEST_F(DomIncludeTest, MergedTreesAreBoundedInDepth)
{
    // Neither file breaks the bound of 1000 levels by itself, but with the include placed 500
    // levels down the merged tree does. The depth therefore has to be judged at the place of
    // insertion.
    m_oFolder.Write("deep.xml", "<d>" + dom_test::Nested(600) + "</d>");
    const std::string strInclude = "<include source='deep.xml'/>";
    std::string strMain;
    for (int n = 0; n < 500; ++n)
    {
        strMain += "<m>";
    }
    strMain += strInclude;
    for (int n = 0; n < 500; ++n)
    {
        strMain += "</m>";
    }
    cDOM oDom;
    EXPECT_EQ(LoadMain(strMain, oDom), ERR_OUT_OF_RANGE);
    EXPECT_EQ(Str(oDom.GetLastDOMError()), "DOM error: elements nested deeper than 1000 levels.");

    // The same file is accepted below a single element, so the refusal above comes from the sum of
    // the depths and not from deep.xml.
    EXPECT_TRUE(LoadMain("<m>" + strInclude + "</m>", oDom).IsOk());
}

TEST_F(DomIncludeTest, SaveWithoutIncludesWritesIncludeElementsBack)
{
    cDOM oDom;
    // PART.xml does not exist: that include stays.
    ASSERT_TRUE(LoadMain("<root><a/><include source='part.xml'/><b><include source='part.xml/x'/>"
                         "<include source='PART.xml/x'/></b></root>",
                         oDom)
                    .IsOk());

    // With true the merged elements are written out together with their marks. The failed include
    // is written as an ordinary element.
    ASSERT_TRUE(oDom.Save(m_oFolder.Join("kept.xml").c_str(), true).IsOk());
    EXPECT_EQ(m_oFolder.Read("kept.xml"), "<root>\n"
                                          " <a />\n"
                                          " <x id=\"1\" xml_include=\"part.xml\" />\n"
                                          " <y id=\"2\" xml_include=\"part.xml\">\n"
                                          "  <z />\n"
                                          " </y>\n"
                                          " <b>\n"
                                          "  <x id=\"1\" xml_include=\"part.xml/x\" />\n"
                                          "  <include source=\"PART.xml/x\" />\n"
                                          " </b>\n"
                                          "</root>\n");

    // One include element per distinct source among siblings, where the
    // first copy stood; a failed include is written as it was.
    ASSERT_TRUE(oDom.Save(m_oFolder.Join("dropped.xml").c_str(), false).IsOk());
    // The elements x and y share the source part.xml and become one include element. Inside b the
    // merged x turns back into its include, while the PART.xml element was never merged and is
    // kept as it stands.
    EXPECT_EQ(m_oFolder.Read("dropped.xml"), "<root>\n"
                                             " <a />\n"
                                             " <include source=\"part.xml\" />\n"
                                             " <b>\n"
                                             "  <include source=\"part.xml/x\" />\n"
                                             "  <include source=\"PART.xml/x\" />\n"
                                             " </b>\n"
                                             "</root>\n");

    // The document itself keeps its merged elements.
    EXPECT_EQ(oDom.GetRoot().GetChildren().size(), 5u);
}

TEST_F(DomIncludeTest, DropIncludesMergesEqualSourcesIgnoringCase)
{
    cDOM oDom;
    // The marks are written by hand and no such files are needed, since dropping works on the
    // attribute alone.
    ASSERT_TRUE(oDom.FromString("<r><x xml_include='a.xml'/><y xml_include='A.XML'/><k/>"
                                "<z xml_include='b.xml'/><s><t xml_include='a.xml'/></s></r>",
                                true)
                    .IsOk());
    EXPECT_TRUE(oDom.DropIncludes(nullptr).IsOk());
    // The first spelling wins: A.XML is absorbed by a.xml. Sources are gathered per parent, so the
    // t inside s gets its own include although the same source already occurs one level up.
    EXPECT_EQ(Str(oDom.ToString()),
              "<r><include source=\"a.xml\" /><k /><include source=\"b.xml\" />"
              "<s><include source=\"a.xml\" /></s></r>");
}

TEST_F(DomIncludeTest, MergeIncludeNodeRefusesOtherElements)
{
    cDOM oDom;
    ASSERT_TRUE(LoadMain("<r><a source='part.xml'/></r>", oDom).IsOk());
    cDOMElement& oRoot = oDom.GetRoot();
    // A source attribute is not enough; the element must also be named include.
    EXPECT_EQ(oRoot.MergeIncludeNode(oRoot.GetChildren().front()), ERR_INVALID_ARG);

    // This one has the right name and source but is not a child of oRoot, so there is no place in
    // the tree for the merged nodes to go.
    cDOMElement oStranger;
    oStranger.SetName("include");
    oStranger.SetAttribute("source", "part.xml");
    EXPECT_EQ(oRoot.MergeIncludeNode(oStranger), ERR_INVALID_ARG);

    cDOMElement* pInclude = nullptr;
    ASSERT_TRUE(oRoot.CreateChild("include", pInclude).IsOk());
    pInclude->SetAttribute("source", "part.xml/y");
    // An include added after loading can be merged by hand, with its relative source resolved from
    // the folder of main.xml. The element is replaced in the tree, so pInclude must not be used
    // after this call.
    EXPECT_TRUE(oRoot.MergeIncludeNode(*pInclude).IsOk());
    EXPECT_EQ(Str(oDom.ToString()),
              "<r><a source=\"part.xml\" /><y id=\"2\" xml_include=\"part.xml/y\"><z /></y></r>");
}

} // namespace
