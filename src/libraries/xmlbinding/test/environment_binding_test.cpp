// The environment file's binding: the reading rules, the values, every
// parse and serialise overload with its root check, the refused DOCTYPE,
// and the written form.
#include "binding_overloads.h"
#include "environment_test_support.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>

#include <functional>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{
namespace test
{
namespace
{

class EnvironmentBindingTest : public ::testing::Test
{
protected:
    void SetUp() override { InitXml(); }
};

struct tReadCase
{
    const char* strLabel;
    std::string strText;
    std::string strError; ///< the printed binding error; empty: reads
};

std::string Reordered(const std::vector<std::string>& vecParts)
{
    std::string strBody;
    for (auto it = vecParts.rbegin(); it != vecParts.rend(); ++it)
    {
        strBody += *it;
    }
    return strBody;
}

TEST_F(EnvironmentBindingTest, ReadingRules)
{
    tEnvironmentParts sWithout;
    sWithout.strDocumentation.clear();
    tEnvironmentParts sTwoNames;
    sTwoNames.strName = "<name>N</name><name>M</name>";
    tEnvironmentParts sLateName;
    sLateName.strDocumentation += "<name>M</name><unknown/>";
    tEnvironmentParts sForeignFirst;
    sForeignFirst.strFileVersion = "<unknown/>" + sForeignFirst.strFileVersion;
    tEnvironmentParts sForeignNamespace;
    sForeignNamespace.strName = "<name xmlns=\"vexo/xsd/system\">N</name>";
    tEnvironmentParts sNoMinor;
    sNoMinor.strFileVersion = "<file_version><major>1</major></file_version>";
    tEnvironmentParts sNoUrl;
    sNoUrl.strIncludes = "<includes><include/></includes>";
    tEnvironmentParts sNoMacroValue;
    sNoMacroValue.strMacros = "<macros><macro><name>A</name></macro></macros>";
    tEnvironmentParts sDocumentWithoutName;
    sDocumentWithoutName.strDocumentation =
        "<documentation><document><url>u</url></document></documentation>";
    tEnvironmentParts sNested;
    sNested.strName = "<name>N<b>x</b></name>";
    tEnvironmentParts sWordMajor;
    sWordMajor.strFileVersion = "<file_version><major>one</major><minor></minor></file_version>";
    tEnvironmentParts sEntity;
    sEntity.strName = "<name>&x;</name>";
    tEnvironmentParts sDecorated;
    sDecorated.strName = "<name kind=\"k\">N</name>";
    sDecorated.strIncludes =
        "<includes a=\"1\">\n  <!-- c -->\n  " + IncludeElement("i") + "<?pi x?>\n</includes>";
    const std::vector<tReadCase> vecCases{
        {"document order", EnvironmentDocument(tEnvironmentParts().Body()), ""},
        {"reverse order", EnvironmentDocument(Reordered(tEnvironmentParts().InOrder())), ""},
        {"no documentation", EnvironmentDocument(sWithout.Body()),
         "expected element 'vexo/xsd/environment#documentation'"},
        {"second name stops the reading", EnvironmentDocument(sTwoNames.Body()),
         "expected element 'vexo/xsd/environment#version'"},
        {"second name after all required ones", EnvironmentDocument(sLateName.Body()), ""},
        {"foreign element first", EnvironmentDocument(sForeignFirst.Body()),
         "expected element 'vexo/xsd/environment#file_version'"},
        {"child in another namespace", EnvironmentDocument(sForeignNamespace.Body()),
         "expected element 'vexo/xsd/environment#name'"},
        {"no minor", EnvironmentDocument(sNoMinor.Body()),
         "expected element 'vexo/xsd/environment#minor'"},
        {"include without url", EnvironmentDocument(sNoUrl.Body()),
         "expected element 'vexo/xsd/environment#url'"},
        {"macro without value", EnvironmentDocument(sNoMacroValue.Body()),
         "expected element 'vexo/xsd/environment#value'"},
        {"document without name", EnvironmentDocument(sDocumentWithoutName.Body()),
         "expected element 'vexo/xsd/environment#name'"},
        {"element inside a text", EnvironmentDocument(sNested.Body()), "expected text content"},
        {"attributes, comments and instructions", EnvironmentDocument(sDecorated.Body()), ""},
        {"non-numeric and empty numbers read 0", EnvironmentDocument(sWordMajor.Body()), ""},
        {"DOCTYPE with an external entity",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE environment_file [<!ENTITY x SYSTEM "
         "\"file:///etc/hostname\">]>\n" +
             EnvironmentDocument(sEntity.Body()).substr(39),
         ":2:10 error: a DOCTYPE is not accepted (no DTD, no entity declarations)"},
        {"root without namespace",
         EnvironmentDocument(tEnvironmentParts().Body(), "environment_file", ""),
         "expected element 'vexo/xsd/environment#environment_file' instead of "
         "'environment_file'"},
        {"root in another namespace",
         EnvironmentDocument(tEnvironmentParts().Body(), "environment_file", "vexo/xsd/system"),
         "expected element 'vexo/xsd/environment#environment_file' instead of "
         "'vexo/xsd/system#environment_file'"},
        {"another root", EnvironmentDocument(tEnvironmentParts().Body(), "settings"),
         "expected element 'vexo/xsd/environment#environment_file' instead of "
         "'vexo/xsd/environment#settings'"},
        {"not well-formed", "<environment_file xmlns=\"vexo/xsd/environment\"><name>",
         ":1:54 error: input ended before all started tags were ended; last tag started is "
         "'name'"},
        {"empty", "", ":1:1 error: invalid document structure"},
    };
    for (const tReadCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strLabel);
        EXPECT_EQ(EnvironmentReadError(sCase.strText), sCase.strError);
    }

    // Any order reads into the tree that document order gives.
    EXPECT_EQ(WriteEnvironment(
                  *ParseEnvironment(EnvironmentDocument(Reordered(tEnvironmentParts().InOrder())))),
              WriteEnvironment(*ParseEnvironment(EnvironmentDocument(tEnvironmentParts().Body()))));
}

/// A DOCTYPE fails the read (no entity is declared or expanded), whatever
/// it declares.
TEST_F(EnvironmentBindingTest, DoctypeAndEntitiesAreRefused)
{
    cTempDir oDir;
    const std::string strSecret = oDir.File("secret.txt");
    WriteFile(strSecret, "secret");
    tEnvironmentParts sParts;
    sParts.strName = "<name>&x;</name>";
    const std::vector<std::string> vecDoctypes{
        "<!DOCTYPE environment_file [<!ENTITY x SYSTEM \"file://" + strSecret + "\">]>",
        "<!DOCTYPE environment_file [<!ENTITY x \"inner\">]>",
        "<!DOCTYPE environment_file SYSTEM \"file://" + strSecret + "\">"};
    for (const std::string& strDoctype : vecDoctypes)
    {
        SCOPED_TRACE(strDoctype);
        const std::string strText = "<?xml version=\"1.0\"?>\n" + strDoctype +
                                    "\n<environment_file xmlns=\"vexo/xsd/environment\">" +
                                    sParts.Body() + "</environment_file>\n";
        const std::string strFile = oDir.File("doctype.vexoenvironment");
        WriteFile(strFile, strText);
        for (const std::string& strError :
             {EnvironmentReadError(strText),
              [&]() -> std::string
              {
                  try
                  {
                      xsdenv::parseEnvironment_file(strFile, ant::g_nBindingReadFlags);
                  }
                  catch (const ::xsd::cxx::tree::parsing<char>& oError)
                  {
                      return ant::DescribeBindingError(oError);
                  }
                  return std::string();
              }()})
        {
            EXPECT_NE(
                strError.find(
                    ":2:10 error: a DOCTYPE is not accepted (no DTD, no entity declarations)"),
                std::string::npos)
                << strError;
        }
    }
}

TEST_F(EnvironmentBindingTest, ValuesReadAsWritten)
{
    struct tCase
    {
        const char* strMajor;
        tUInt32 ui32Major;
    };
    const tCase aCases[] = {{" 12 ", 12u}, {"\n 3\t", 3u}, {"", 0u}, {"abc", 0u}, {"-4", 0u}};
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strMajor);
        tEnvironmentParts sParts;
        sParts.strFileVersion = "<file_version><major>" + std::string(sCase.strMajor) +
                                "</major><minor> 7</minor></file_version>";
        sParts.strName = "<name>  spaced  </name>";
        sParts.strVersion = "<version/>";
        sParts.strIncludes =
            "<includes>" + IncludeElement(" a/b ") + IncludeElement("c") + "</includes>";
        sParts.strMacros = "<macros>" + MacroElement("M", "$(OTHER)/x") + "</macros>";
        sParts.strDocumentation =
            "<documentation><document><name>n</name><url><![CDATA[u<1>]]>v</url></document>"
            "</documentation>";
        const std::unique_ptr<xsdenv::Environment_file> pFile =
            ParseEnvironment(EnvironmentDocument(sParts.Body()));
        EXPECT_EQ(pFile->getFile_version().getMajor(), sCase.ui32Major);
        EXPECT_EQ(pFile->getFile_version().getMinor(), 7u);
        EXPECT_EQ(pFile->getName(), "  spaced  ");
        EXPECT_EQ(pFile->getVersion(), "");
        EXPECT_EQ(pFile->getEnvironment_directory_macro(), "ENV_DIR");
        ASSERT_EQ(pFile->getIncludes().getInclude().size(), 2u);
        EXPECT_EQ(pFile->getIncludes().getInclude()[0].getUrl(), " a/b ");
        EXPECT_EQ(pFile->getMacros().getMacro()[0].getValue(), "$(OTHER)/x");
        EXPECT_EQ(pFile->getDocumentation().getDocument()[0].getUrl(), "u<1>v");
        EXPECT_TRUE(pFile->getPlugin_directories().getPlugin_directory().empty());
    }
}

const char* const g_strEmptyWritten =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
    "<environment_file xmlns=\"vexo/xsd/environment\">\n"
    "  <file_version>\n    <major>1</major>\n    <minor>0</minor>\n  </file_version>\n"
    "  <name/>\n  <version/>\n  <platform/>\n  <description/>\n"
    "  <environment_directory_macro/>\n"
    "  <includes/>\n  <macros/>\n  <plugin_directories/>\n  <ce_plugin_directories/>\n"
    "  <documentation/>\n"
    "</environment_file>\n";

TEST_F(EnvironmentBindingTest, WritesEveryElementInDocumentOrder)
{
    const xsdenv::Environment_file oEmpty =
        environment::cEnvironmentFileModelHelper::CreateEmptyDataObject();
    EXPECT_EQ(WriteEnvironment(oEmpty), g_strEmptyWritten);

    tEnvironmentParts sParts;
    sParts.strIncludes = "<includes>" + IncludeElement("a") + IncludeElement("b") + "</includes>";
    sParts.strMacros = "<macros>" + MacroElement("M", "v") + "</macros>";
    sParts.strPluginDirectories =
        "<plugin_directories><plugin_directory><url>p</url></plugin_directory>"
        "</plugin_directories>";
    sParts.strCePluginDirectories =
        "<ce_plugin_directories><ce_plugin_directory><url>c</url></ce_plugin_directory>"
        "</ce_plugin_directories>";
    sParts.strDocumentation =
        "<documentation><document><name>n</name><url>u</url></document></documentation>";
    EXPECT_EQ(
        WriteEnvironment(*ParseEnvironment(EnvironmentDocument(Reordered(sParts.InOrder())))),
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
        "<environment_file xmlns=\"vexo/xsd/environment\">\n"
        "  <file_version>\n    <major>1</major>\n    <minor>0</minor>\n  </file_version>\n"
        "  <name>N</name>\n  <version>1.2</version>\n  <platform>linux</platform>\n"
        "  <description>D</description>\n"
        "  <environment_directory_macro>ENV_DIR</environment_directory_macro>\n"
        "  <includes>\n    <include>\n      <url>a</url>\n    </include>\n"
        "    <include>\n      <url>b</url>\n    </include>\n  </includes>\n"
        "  <macros>\n    <macro>\n      <name>M</name>\n      <value>v</value>\n    </macro>\n"
        "  </macros>\n"
        "  <plugin_directories>\n    <plugin_directory>\n      <url>p</url>\n"
        "    </plugin_directory>\n  </plugin_directories>\n"
        "  <ce_plugin_directories>\n    <ce_plugin_directory>\n      <url>c</url>\n"
        "    </ce_plugin_directory>\n  </ce_plugin_directories>\n"
        "  <documentation>\n    <document>\n      <name>n</name>\n      <url>u</url>\n"
        "    </document>\n  </documentation>\n"
        "</environment_file>\n");
}

TEST_F(EnvironmentBindingTest, EveryReadingOverloadChecksTheRoot)
{
    cTempDir oDir;
    const std::string strGood = EnvironmentDocument(tEnvironmentParts().Body());
    const std::string strOtherRoot = EnvironmentDocument(tEnvironmentParts().Body(), "settings");
    const std::string strExpected = WriteEnvironment(*ParseEnvironment(strGood));
    for (const auto& oReader : Readers<xsdenv::Environment_file>(
             oDir.File("read.vexoenvironment"), [](auto&&... a)
             { return xsdenv::parseEnvironment_file(std::forward<decltype(a)>(a)...); }))
    {
        SCOPED_TRACE(oReader.first);
        EXPECT_EQ(WriteEnvironment(*oReader.second(strGood)), strExpected);
        try
        {
            oReader.second(strOtherRoot);
            ADD_FAILURE() << "read another root";
        }
        catch (const ::xsd::cxx::tree::unexpected_element<char>& oError)
        {
            EXPECT_EQ(oError.encountered_name(), "settings");
            EXPECT_EQ(oError.encountered_namespace(), g_strEnvironmentNamespace);
            EXPECT_EQ(oError.expected_name(), "environment_file");
            EXPECT_EQ(oError.expected_namespace(), g_strEnvironmentNamespace);
        }
    }
}

/// The text the DOM document holds, read back through the binding.
std::string Reread(const xercesc::DOMDocument& oDocument)
{
    return WriteEnvironment(*xsdenv::parseEnvironment_file(oDocument, ant::g_nBindingReadFlags));
}

TEST_F(EnvironmentBindingTest, EveryWritingOverloadWritesTheSameDocument)
{
    const unsigned long nFlags = ant::g_nBindingWriteFlags;
    const xsdenv::Environment_file oEmpty =
        environment::cEnvironmentFileModelHelper::CreateEmptyDataObject();
    const auto oMap = ant::DefaultNamespaceMap(g_strEnvironmentNamespace);
    cCollectingHandler oHandler;
    cDomHandler oDomHandler;
    const auto vecWritten = Written(
        oEmpty, oMap,
        [](auto&&... a) { xsdenv::serializeEnvironment_file(std::forward<decltype(a)>(a)...); },
        oHandler, oDomHandler);
    for (const auto& oWritten : vecWritten)
    {
        SCOPED_TRACE(oWritten.first);
        EXPECT_EQ(oWritten.second, g_strEmptyWritten);
    }
    EXPECT_TRUE(oHandler.m_vecMessages.empty());
    EXPECT_EQ(oDomHandler.m_nErrors, 0);

    // 8: a new document; 7: into an existing one, whose root is checked.
    const ::xml_schema::dom::unique_ptr<xercesc::DOMDocument> pNew =
        xsdenv::serializeEnvironment_file(oEmpty, oMap, nFlags);
    EXPECT_EQ(Reread(*pNew), g_strEmptyWritten);
    EXPECT_EQ(ant::XmlToUtf8(pNew->getDocumentElement()->getNamespaceURI()),
              g_strEnvironmentNamespace);

    ant::cXmlDomParser oParser;
    const std::string strBare = EnvironmentDocument("");
    const std::shared_ptr<xercesc::DOMDocument> pExisting =
        oParser.ParseMemory(strBare.data(), strBare.size(), "bare");
    xsdenv::serializeEnvironment_file(*pExisting, oEmpty, nFlags);
    EXPECT_EQ(Reread(*pExisting), g_strEmptyWritten);

    const std::string strOther = EnvironmentDocument("", "settings");
    const std::shared_ptr<xercesc::DOMDocument> pOther =
        oParser.ParseMemory(strOther.data(), strOther.size(), "other");
    try
    {
        xsdenv::serializeEnvironment_file(*pOther, oEmpty, nFlags);
        FAIL() << "wrote into another root";
    }
    catch (const ::xsd::cxx::tree::unexpected_element<char>& oError)
    {
        EXPECT_EQ(oError.encountered_name(), "settings");
        EXPECT_EQ(oError.expected_name(), "environment_file");
        EXPECT_EQ(oError.expected_namespace(), g_strEnvironmentNamespace);
    }
}

TEST_F(EnvironmentBindingTest, ElementClassesCopyAndAssignDeeply)
{
    std::unique_ptr<xsdenv::Environment_file> pFile = ParseEnvironment(
        EnvironmentText("D", MacroElement("A", "1"), IncludeElement("x.vexoenvironment")));
    xsdenv::Environment_file oCopy(*pFile);
    std::unique_ptr<xsdenv::Environment_file> pClone(pFile->_clone());
    pFile->getMacros().getMacro()[0].setValue("changed");
    EXPECT_EQ(oCopy.getMacros().getMacro()[0].getValue(), "1");
    EXPECT_EQ(pClone->getMacros().getMacro()[0].getValue(), "1");
    EXPECT_EQ(oCopy.getMacros().getMacro()[0]._container(), &oCopy.getMacros());
    oCopy = *pFile;
    EXPECT_EQ(oCopy.getMacros().getMacro()[0].getValue(), "changed");
    xsdenv::Environment_file& oSame = oCopy;
    oCopy = oSame;
    EXPECT_EQ(WriteEnvironment(oCopy), WriteEnvironment(*pFile));

    xsdenv::Environmentfilelist oList;
    EXPECT_TRUE(oList.environmentfiles.empty());
    EXPECT_TRUE(oList.name.empty());
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
