// The graph file's binding at its edges: the values leaf texts give, every
// reading overload with its error channel, the kept DOM and writing into an
// existing document.
#include <gtest/gtest.h>

#include "graph_test_support.h"
#include "system_test_support.h"

#include <vexomodel.h>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMError.hpp>
#include <xercesc/dom/DOMErrorHandler.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>

#include <climits>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vexo
{
namespace model
{
namespace test
{
namespace
{

// Runs short graph documents, assembled as strings, through the binding's parse and serialize
// functions and checks the resulting tree, error text or DOM. FilterFile builds a document with
// one filter, and OnlyFilter reaches that filter in the tree. For the overloads, a table wraps
// each reading function in one call shape, and its channel entry selects where error details are
// expected: in the exception or in one of two handlers. SetUp starts the XML platform first,
// because Xerces needs it before a parser or DOM document is made.
class GraphBindingChannelsTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(ant::InitializeXmlPlatform().GetErrorCode().value, 0); }
};

/// A graph file whose one filter has @p strName, @p strPriority and
/// @p strDeactivated as texts of its members.
std::string FilterFile(const std::string& strName, const std::string& strPriority,
                       const std::string& strDeactivated = "")
{
    // The strings are pasted in unescaped, so a caller can inject child elements, comments or
    // CDATA and must escape plain text itself. The last one holds whole elements, not just a
    // value, and lands behind init_priority.
    return GraphFileOf("<name>G</name>" +
                       GraphLists("<filter><name>" + strName +
                                  "</name><class_id>c</class_id><input_pins/><output_pins/>"
                                  "<runners/><init_priority>" +
                                  strPriority + "</init_priority>" + strDeactivated +
                                  "</filter>"));
}

// Calls front() unchecked on both lists, so the file needs a graph with a filter; an empty list is
// undefined behaviour. The reference points into the tree and ends with the file object.
const xsdgraph::Filter& OnlyFilter(const xsdgraph::Graph_file& oFile)
{
    return oFile.getGraphs().getGraph().front().getFilters().getFilter().front();
}

TEST_F(GraphBindingChannelsTest, LeafTextsGiveTheirValues)
{
    struct tCase
    {
        const char* strLabel;
        std::string strName;
        std::string strPriority;
        std::string strExpectedName;
        tInt32 i32Priority;
    };
    // Names keep their blanks, while numbers are trimmed and read up to the first character that
    // does not fit: 7x gives 7, and seven, with no leading digit, gives 0. Values out of range
    // clamp instead of wrapping, so 99999999999 becomes INT_MAX. A name is joined from its text
    // pieces, with the comment between them left out.
    const std::vector<tCase> vecCases{
        {"spaces kept, number trimmed", "  a  b ", " 7 ", "  a  b ", 7},
        {"number then letter", "f", "7x", "f", 7},
        {"empty number", "f", "", "f", 0},
        {"blank number", "f", "  \n ", "f", 0},
        {"word", "f", "seven", "f", 0},
        {"negative", "f", "-3", "f", -3},
        {"beyond the range", "f", "99999999999", "f", INT_MAX},
        {"below the range", "f", "-99999999999", "f", INT_MIN},
        {"text and CDATA joined, comment skipped", "a<!-- c --><![CDATA[<b>]]>&amp;", "1",
         "a<b>&", 1},
        {"escaped markup", "&lt;x/&gt;", "1", "<x/>", 1},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strLabel);
        const std::unique_ptr<xsdgraph::Graph_file> pFile =
            ParseGraphText(FilterFile(sCase.strName, sCase.strPriority));
        EXPECT_EQ(OnlyFilter(*pFile).getName(), sCase.strExpectedName);
        EXPECT_EQ(OnlyFilter(*pFile).getInit_priority(), sCase.i32Priority);
    }

    struct tUnsignedCase
    {
        const char* strText;
        unsigned int nValue;
    };
    // Unsigned numbers clamp at both ends: -1 becomes 0 rather than a huge wrapped value, and
    // 4294967296, one more than a 32-bit UINT_MAX, becomes UINT_MAX. Reading 2.5 stops at the
    // point and leaves 2.
    for (const tUnsignedCase& sCase : {tUnsignedCase{"-1", 0u}, tUnsignedCase{"4294967296", UINT_MAX},
                                       tUnsignedCase{" 3 ", 3u}, tUnsignedCase{"", 0u},
                                       tUnsignedCase{"2.5", 2u}})
    {
        SCOPED_TRACE(sCase.strText);
        const std::unique_ptr<xsdgraph::Graph_file> pFile = ParseGraphText(GraphDocument(
            std::string("<file_version><major>") + sCase.strText +
            "</major><minor>0</minor></file_version><name>F</name><graphs/><streaming_graphs/>"));
        EXPECT_EQ(pFile->getFile_version().getMajor(), sCase.nValue);
    }

    // A child element inside a leaf is an error, even where its own text would be a valid value,
    // as with the 1 inside the priority.
    EXPECT_EQ(GraphReadError(FilterFile("<b>x</b>", "0")), "expected text content");
    EXPECT_EQ(GraphReadError(FilterFile("f", "<n>1</n>")), "expected text content");
    EXPECT_EQ(GraphReadError(FilterFile("f", "0", "<deactivated><x/></deactivated>")),
              "expected text content");
}

// Keeps the message texts alone; source id, position and severity are dropped, so tests using it
// cannot check line or column.
class cCollectingHandler final : public ::xsd::cxx::xml::error_handler<char>
{
public:
    bool handle(const std::string&, unsigned long, unsigned long, severity,
                const std::string& strMessage) override
    {
        m_vecMessages.push_back(strMessage);
        // Returning false asks the parser to stop at the reported problem, which fits the tests'
        // expectation of exactly one message.
        return false;
    }

    std::vector<std::string> m_vecMessages;
};

class cDomHandler final : public xercesc::DOMErrorHandler
{
public:
    bool handleError(const xercesc::DOMError&) override
    {
        ++m_nErrors;
        return false;
    }

    unsigned int m_nErrors = 0;
};

// Says where the details of a failed read end up. With eOwnCollector they travel in the exception;
// with the other two they go to the caller's handler, and the exception has just its general text.
enum tChannel
{
    eOwnCollector,
    eErrorHandler,
    eDomHandler
};

// Gives reading functions with different parameters one call shape, so a single loop can drive
// them. Each entry picks the arguments it needs and ignores the rest.
struct tOverload
{
    const char* strLabel;
    tChannel eChannel;
    /// Reads @p strText, which is also in the file @p strFile.
    std::function<std::unique_ptr<xsdgraph::Graph_file>(const std::string& strText,
                                                        const std::string& strFile,
                                                        cCollectingHandler& oHandler,
                                                        cDomHandler& oDomHandler)>
        fnRead;
};

const unsigned long g_nFlags = ant::g_nBindingReadFlags;

// The source refers to the string's bytes without copying them, so strText must outlive it. In the
// table below the temporary source lives until the end of the full expression, which covers the
// whole parse.
std::unique_ptr<xercesc::MemBufInputSource> SourceOf(const std::string& strText)
{
    return std::unique_ptr<xercesc::MemBufInputSource>(new xercesc::MemBufInputSource(
        reinterpret_cast<const XMLByte*>(strText.data()), strText.size(), "memory"));
}

// Covers file path, plain stream, stream with id and input source, each with the three channels,
// plus one entry passing the path as a file URI. An entry's channel must match the handler its
// lambda passes on, or the wrong assertions run on it.
std::vector<tOverload> TextOverloads()
{
    typedef std::unique_ptr<xsdgraph::Graph_file> tFile;
    return {
        {"file", eOwnCollector,
         [](const std::string&, const std::string& strFile, cCollectingHandler&, cDomHandler&)
         { return xsdgraph::parseGraph_file(strFile, g_nFlags); }},
        {"file URI", eOwnCollector,
         [](const std::string&, const std::string& strFile, cCollectingHandler&, cDomHandler&)
         { return xsdgraph::parseGraph_file("file://" + strFile, g_nFlags); }},
        {"file, error handler", eErrorHandler,
         [](const std::string&, const std::string& strFile, cCollectingHandler& oHandler,
            cDomHandler&) { return xsdgraph::parseGraph_file(strFile, oHandler, g_nFlags); }},
        {"file, DOM handler", eDomHandler,
         [](const std::string&, const std::string& strFile, cCollectingHandler&,
            cDomHandler& oHandler) { return xsdgraph::parseGraph_file(strFile, oHandler, g_nFlags); }},
        {"stream", eOwnCollector,
         [](const std::string& strText, const std::string&, cCollectingHandler&, cDomHandler&)
         {
             std::istringstream oInput(strText);
             return xsdgraph::parseGraph_file(oInput, g_nFlags);
         }},
        {"stream, error handler", eErrorHandler,
         [](const std::string& strText, const std::string&, cCollectingHandler& oHandler,
            cDomHandler&)
         {
             std::istringstream oInput(strText);
             return xsdgraph::parseGraph_file(oInput, oHandler, g_nFlags);
         }},
        {"stream, DOM handler", eDomHandler,
         [](const std::string& strText, const std::string&, cCollectingHandler&,
            cDomHandler& oHandler)
         {
             std::istringstream oInput(strText);
             return xsdgraph::parseGraph_file(oInput, oHandler, g_nFlags);
         }},
        {"stream with id", eOwnCollector,
         [](const std::string& strText, const std::string&, cCollectingHandler&, cDomHandler&)
         {
             std::istringstream oInput(strText);
             return xsdgraph::parseGraph_file(oInput, "memory.vexograph", g_nFlags);
         }},
        {"stream with id, error handler", eErrorHandler,
         [](const std::string& strText, const std::string&, cCollectingHandler& oHandler,
            cDomHandler&)
         {
             std::istringstream oInput(strText);
             return xsdgraph::parseGraph_file(oInput, "memory.vexograph", oHandler, g_nFlags);
         }},
        {"stream with id, DOM handler", eDomHandler,
         [](const std::string& strText, const std::string&, cCollectingHandler&,
            cDomHandler& oHandler)
         {
             std::istringstream oInput(strText);
             return xsdgraph::parseGraph_file(oInput, "memory.vexograph", oHandler, g_nFlags);
         }},
        {"input source", eOwnCollector,
         [](const std::string& strText, const std::string&, cCollectingHandler&, cDomHandler&)
         { return tFile(xsdgraph::parseGraph_file(*SourceOf(strText), g_nFlags)); }},
        {"input source, error handler", eErrorHandler,
         [](const std::string& strText, const std::string&, cCollectingHandler& oHandler,
            cDomHandler&) { return xsdgraph::parseGraph_file(*SourceOf(strText), oHandler, g_nFlags); }},
        {"input source, DOM handler", eDomHandler,
         [](const std::string& strText, const std::string&, cCollectingHandler&,
            cDomHandler& oHandler)
         { return xsdgraph::parseGraph_file(*SourceOf(strText), oHandler, g_nFlags); }},
    };
}

// Each overload reads a good document, then one that refers to an outside file through an entity.
// That file exists with known content, so a parser that expanded the entity would succeed and be
// noticed, not fail for want of the file.
TEST_F(GraphBindingChannelsTest, EveryTextOverloadMendsNumbersAndRefusesEntities)
{
    cTempDir oDir;
    const std::string strSecret = oDir.File("secret.txt");
    WriteFile(strSecret, "secret");
    const std::string strMended = FilterFile("f", "7x", "<deactivated> 1 </deactivated>");
    // FilterFile's text begins with an XML declaration, which may stand only at the very start of
    // a document, so substr cuts it off and a new one followed by the DOCTYPE goes in front. The
    // literal in the cut serves for its length and has to be as long as the declaration
    // GraphFileOf writes.
    const std::string strExternal =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE graph_file [<!ENTITY x SYSTEM \"file://" + strSecret +
        "\">]>\n" + FilterFile("&x;", "0").substr(std::string("<?xml version=\"1.0\" "
                                                              "encoding=\"UTF-8\"?>\n")
                                                      .size());
    const std::string strMendedFile = oDir.File("mended.vexograph");
    const std::string strExternalFile = oDir.File("external.vexograph");
    WriteFile(strMendedFile, strMended);
    WriteFile(strExternalFile, strExternal);

    for (const tOverload& sOverload : TextOverloads())
    {
        SCOPED_TRACE(sOverload.strLabel);
        // New handlers for each overload keep counts from carrying over. Both reads share them, so
        // the single message expected later also shows that the good document reported nothing.
        cCollectingHandler oHandler;
        cDomHandler oDomHandler;
        const std::unique_ptr<xsdgraph::Graph_file> pFile =
            sOverload.fnRead(strMended, strMendedFile, oHandler, oDomHandler);
        ASSERT_TRUE(pFile);
        EXPECT_EQ(OnlyFilter(*pFile).getInit_priority(), 7);
        EXPECT_TRUE(OnlyFilter(*pFile).getDeactivated().get());

        try
        {
            sOverload.fnRead(strExternal, strExternalFile, oHandler, oDomHandler);
            ADD_FAILURE() << "read a DOCTYPE";
        }
        catch (const ::xsd::cxx::tree::parsing<char>& oError)
        {
            const std::string strText = ant::DescribeBindingError(oError);
            EXPECT_EQ(strText.find("secret"), std::string::npos) << strText;
            switch (sOverload.eChannel)
            {
            case eOwnCollector:
                EXPECT_NE(strText.find(":2:10 error: a DOCTYPE is not accepted (no DTD, no "
                                       "entity declarations)"),
                          std::string::npos)
                    << strText;
                break;
            case eErrorHandler:
                EXPECT_EQ(strText, "instance document parsing failed");
                ASSERT_EQ(oHandler.m_vecMessages.size(), 1u);
                EXPECT_EQ(oHandler.m_vecMessages.front(),
                          "a DOCTYPE is not accepted (no DTD, no entity declarations)");
                break;
            case eDomHandler:
                EXPECT_EQ(strText, "instance document parsing failed");
                EXPECT_GE(oDomHandler.m_nErrors, 1u);
                break;
            }
        }
    }
}

TEST_F(GraphBindingChannelsTest, MalformedTextGivesLineAndColumnOnlyWithOwnCollector)
{
    cTempDir oDir;
    const std::string strFile = oDir.File("broken.vexograph");
    WriteFile(strFile, "<?xml version=\"1.0\"?>\n<graph_file xmlns=\"vexo/xsd/graph\">\n"
                       "  <name>\n</graph_file>\n");
    try
    {
        xsdgraph::parseGraph_file(strFile, g_nFlags);
        FAIL() << "read a document that is not well-formed";
    }
    catch (const ::xsd::cxx::tree::parsing<char>& oError)
    {
        ASSERT_EQ(oError.diagnostics().size(), 1u);
        EXPECT_EQ(oError.diagnostics()[0].id(), strFile);
        EXPECT_EQ(oError.diagnostics()[0].line(), 4u);
        EXPECT_EQ(oError.diagnostics()[0].column(), 3u);
    }
    // The same broken file with a handler passed in: the exception's diagnostics stay empty, so a
    // caller who wants the position has to take it in the handler.
    cCollectingHandler oHandler;
    try
    {
        xsdgraph::parseGraph_file(strFile, oHandler, g_nFlags);
        FAIL() << "read a document that is not well-formed";
    }
    catch (const ::xsd::cxx::tree::parsing<char>& oError)
    {
        EXPECT_TRUE(oError.diagnostics().empty());
        EXPECT_EQ(ant::DescribeBindingError(oError), "instance document parsing failed");
        EXPECT_EQ(oHandler.m_vecMessages.size(), 1u);
    }
}

TEST_F(GraphBindingChannelsTest, KeptDomStaysWithTheTree)
{
    const std::string strText = FilterFile("f", "1");
    std::istringstream oInput(strText);
    // With keep_dom the tree nodes stay linked to their DOM nodes and the tree keeps the document
    // alive, so root and filter must report the same owner document.
    const std::unique_ptr<xsdgraph::Graph_file> pKept =
        xsdgraph::parseGraph_file(oInput, g_nFlags | xml_schema::flags::keep_dom);
    const xercesc::DOMNode* pNode = OnlyFilter(*pKept)._node();
    ASSERT_NE(pNode, nullptr);
    EXPECT_EQ(::xsd::cxx::xml::transcode<char>(pNode->getLocalName()), "filter");
    ASSERT_NE(pKept->_node(), nullptr);
    EXPECT_EQ(pKept->_node()->getOwnerDocument(), pNode->getOwnerDocument());

    // Without the flag the link is null. The temporary file lives to the end of this statement,
    // long enough for the reference OnlyFilter returns.
    EXPECT_EQ(OnlyFilter(*ParseGraphText(strText))._node(), nullptr);

    // a borrowed document is copied: the tree outlives it
    ant::cXmlDomParser oParser;
    std::shared_ptr<xercesc::DOMDocument> pDocument =
        oParser.ParseMemory(strText.data(), strText.size(), "borrowed");
    const std::unique_ptr<xsdgraph::Graph_file> pCopied =
        xsdgraph::parseGraph_file(*pDocument, g_nFlags | xml_schema::flags::keep_dom);
    // Kept for comparing addresses and not to be dereferenced after the reset. The copy was made
    // while the borrowed document existed, so equal addresses would mean the tree still points at
    // it.
    const xercesc::DOMDocument* pBorrowed = pDocument.get();
    pDocument.reset();
    ASSERT_NE(OnlyFilter(*pCopied)._node(), nullptr);
    EXPECT_NE(OnlyFilter(*pCopied)._node()->getOwnerDocument(), pBorrowed);
    EXPECT_EQ(OnlyFilter(*pCopied).getName(), "f");
}

TEST_F(GraphBindingChannelsTest, WritesIntoAnExistingGraphFileOnly)
{
    const std::unique_ptr<xsdgraph::Graph_file> pFile =
        ParseGraphText(FilterFile("f", "2", "<deactivated/>"));
    ant::cXmlDomParser oParser;

    const std::string strOther = "<graph xmlns=\"vexo/xsd/graph\"><name>kept</name></graph>";
    std::shared_ptr<xercesc::DOMDocument> pOther =
        oParser.ParseMemory(strOther.data(), strOther.size(), "other");
    try
    {
        xsdgraph::serializeGraph_file(*pOther, *pFile, g_nFlags);
        FAIL() << "wrote into a graph root";
    }
    catch (const ::xsd::cxx::tree::unexpected_element<char>& oError)
    {
        EXPECT_EQ(ant::DescribeBindingError(oError),
                  "expected element 'vexo/xsd/graph#graph_file' instead of 'vexo/xsd/graph#graph'");
    }
    // A refused write must leave the document as it was, so the root has to be checked before old
    // content is removed.
    const xercesc::DOMElement* pRoot = pOther->getDocumentElement();
    ASSERT_NE(pRoot->getFirstElementChild(), nullptr);
    EXPECT_EQ(::xsd::cxx::xml::transcode<char>(pRoot->getFirstElementChild()->getTextContent()),
              "kept");
    EXPECT_EQ(pRoot->getChildElementCount(), 1u);

    const std::string strOld =
        "<g:graph_file xmlns:g=\"vexo/xsd/graph\" extra=\"1\"><g:old/><g:name>x</g:name>"
        "</g:graph_file>";
    std::shared_ptr<xercesc::DOMDocument> pOld =
        oParser.ParseMemory(strOld.data(), strOld.size(), "old");
    xsdgraph::serializeGraph_file(*pOld, *pFile, g_nFlags);
    const xercesc::DOMElement* pOldRoot = pOld->getDocumentElement();
    // Writing drops the foreign attribute and the old children but keeps the xmlns:g declaration,
    // which the root's own prefix depends on. The four children are file_version, name, graphs and
    // streaming_graphs.
    EXPECT_FALSE(pOldRoot->hasAttribute(::xsd::cxx::xml::string("extra").c_str()));
    EXPECT_TRUE(pOldRoot->hasAttribute(::xsd::cxx::xml::string("xmlns:g").c_str()));
    EXPECT_EQ(pOldRoot->getChildElementCount(), 4u);
    EXPECT_EQ(::xsd::cxx::xml::transcode<char>(pOldRoot->getFirstElementChild()->getLocalName()),
              "file_version");
    const std::unique_ptr<xsdgraph::Graph_file> pReread = xsdgraph::parseGraph_file(*pOld, g_nFlags);
    ASSERT_TRUE(OnlyFilter(*pReread).getDeactivated().present());
    // The member was read from an empty element, so it is present with the value false. It is
    // written out although false is also its default, because presence decides, not the value.
    EXPECT_FALSE(OnlyFilter(*pReread).getDeactivated().get());
    EXPECT_NE(WriteGraphText(*pReread).find("<deactivated>false</deactivated>"), std::string::npos);

    // a new document carries the map's prefix
    xml_schema::namespace_infomap oMap;
    oMap["g"].name = "vexo/xsd/graph";
    const xml_schema::dom::unique_ptr<xercesc::DOMDocument> pNew =
        xsdgraph::serializeGraph_file(*pFile, oMap, g_nFlags);
    EXPECT_EQ(::xsd::cxx::xml::transcode<char>(pNew->getDocumentElement()->getTagName()),
              "g:graph_file");
}

TEST_F(GraphBindingChannelsTest, ListsCopyAssignAndReadTheirItemsOnly)
{
    // A server element is no item of this container, so binding_servers reads as present but holds
    // no pin.
    const std::unique_ptr<xsdgraph::Graph_file> pFile = ParseGraphText(
        FilterFile("f", "0", "<binding_servers><server><name>s</name></server></binding_servers>"
                             "<binding_clients><pin><name>c1</name></pin><pin><name>c2</name>"
                             "</pin></binding_clients>"));
    const xsdgraph::Filter& oFilter = OnlyFilter(*pFile);
    ASSERT_TRUE(oFilter.getBinding_servers().present());
    EXPECT_TRUE(oFilter.getBinding_servers()->getPin().empty());

    xsdgraph::Binding_clients oClients(oFilter.getBinding_clients().get());
    // A copied item has to name the copy as its container; a pointer to the original's container
    // would dangle once that is destroyed.
    EXPECT_EQ(oClients.getPin().front()._container(), &oClients);
    // Self-assignment through a const view, which picks copy assignment. An implementation that
    // cleared the list before copying would lose both pins.
    oClients = std::as_const(oClients);
    ASSERT_EQ(oClients.getPin().size(), 2u);
    EXPECT_EQ(oClients.getPin().back().getName(), "c2");
    // Assigning an empty value replaces the items rather than adding to them, and the filter's own
    // list keeps its two pins.
    oClients = xsdgraph::Binding_clients();
    EXPECT_TRUE(oClients.getPin().empty());
    EXPECT_EQ(oFilter.getBinding_clients()->getPin().size(), 2u);

    xsdgraph::Streaming_service oService("s", "c", xsdgraph::Input_pins(), xsdgraph::Output_pins(),
                                         xsdgraph::Runners(), 3);
    oService.setDeactivated(true);
    oService.setBinding_servers(xsdgraph::Binding_servers());
    xsdgraph::Streaming_service oTarget("t", "d", xsdgraph::Input_pins(), xsdgraph::Output_pins(),
                                        xsdgraph::Runners(), 0);
    oTarget.setBinding_clients(xsdgraph::Binding_clients());
    // Assignment carries absence as well as values: the source has no binding_clients, so those
    // set on the target have to disappear, while binding_servers appears.
    oTarget = oService;
    EXPECT_EQ(oTarget.getName(), "s");
    EXPECT_EQ(oTarget.getInit_priority(), 3);
    EXPECT_TRUE(oTarget.getDeactivated().get());
    EXPECT_TRUE(oTarget.getBinding_servers().present());
    EXPECT_FALSE(oTarget.getBinding_clients().present());
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
