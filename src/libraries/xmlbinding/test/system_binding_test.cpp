// The system file's binding: the reading rules, the mended number reading,
// the safe parse behind every overload, and the written form.
#include "system_test_support.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>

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

// Feeds small XML documents to the system file binding and compares the object tree, the printed
// error or the rewritten text with an exact expectation. The documents are assembled from
// SystemDocument, SystemBody and ServiceElement, so a case spells out just the part it changes.
// ParseText and ReadError cover the common path, while the later tests call the parseSystem
// overloads directly with a path, a URI, a stream, an input source or a DOM document. InitXml has
// to run before the parser is used, so the fixture calls it ahead of each test.
class SystemBindingTest : public ::testing::Test
{
protected:
    void SetUp() override { InitXml(); }
};

// One document and the complete error text it must give. The text is compared whole, so a change
// in the wording or in the element named fails the case.
struct tReadCase
{
    const char* strLabel;
    std::string strText;
    std::string strError; ///< the printed binding error; empty: reads
};

// Between them the rows show that members may come in another order, that an element which can't
// be taken ends the reading, and that the error then names a required member still lacking.
TEST_F(SystemBindingTest, ReadingRules)
{
    const std::string strServices = ServiceElement("a.cid", "a");
    // The error names what is missing, not what stopped the reading. With
    // "<name>S</name><name>T</name>" the second name can't be taken, the description behind it is
    // never reached, and so the message asks for description. An unknown element ahead of services
    // hides services in the same way, but behind services it does no harm, because by then the
    // required members have all been read.
    const std::vector<tReadCase> vecCases{
        {"complete", SystemDocument(SystemBody(strServices)), ""},
        {"without debug_plugins", SystemDocument(SystemBody()), ""},
        {"description before name",
         SystemDocument("<file_version><major>1</major><minor>0</minor></"
                        "file_version><description>D</description>"
                        "<name>S</name><environment/><dependencies/><plugins/><services/>"),
         ""},
        {"second name stops the reading",
         SystemDocument(SystemBody("", "", "<name>S</name><name>T</name>")),
         "expected element 'vexo/xsd/system#description'"},
        {"unknown element before services", SystemDocument(SystemBody("", "<unknown/>")),
         "expected element 'vexo/xsd/system#services'"},
        {"unknown element after services is ignored", SystemDocument(SystemBody() + "<unknown/>"),
         ""},
        {"no services",
         SystemDocument(
             "<file_version><major>1</major><minor>0</minor></file_version><name>S</name>"
             "<description/><environment/><dependencies/><plugins/>"),
         "expected element 'vexo/xsd/system#services'"},
        {"no name: the default is never applied", SystemDocument(SystemBody("", "", "")),
         "expected element 'vexo/xsd/system#name'"},
        {"no minor",
         SystemDocument("<file_version><major>1</major></file_version><name>S</name><description/>"
                        "<environment/><dependencies/><plugins/><services/>"),
         "expected element 'vexo/xsd/system#minor'"},
        {"platform without libraries",
         SystemDocument(
             "<file_version><major>1</major><minor>0</minor></file_version><name>S</name>"
             "<description/><environment/><dependencies><platform><name>p</name></platform>"
             "</dependencies><plugins/><services/>"),
         "expected element 'vexo/xsd/system#libraries'"},
        {"root without namespace", SystemDocument(SystemBody(), "system", ""),
         "expected element 'vexo/xsd/system#system' instead of 'system'"},
        {"root in another namespace", SystemDocument(SystemBody(), "system", "vexo/xsd/session"),
         "expected element 'vexo/xsd/system#system' instead of 'vexo/xsd/session#system'"},
        {"another root", SystemDocument(SystemBody(), "session"),
         "expected element 'vexo/xsd/system#system' instead of 'vexo/xsd/system#session'"},
    };
    for (const tReadCase& sCase : vecCases)
    {
        // Adds the row's label to a failure message, since the rows share one expectation. EXPECT
        // rather than ASSERT lets the remaining rows run after a mismatch.
        SCOPED_TRACE(sCase.strLabel);
        EXPECT_EQ(ReadError(sCase.strText), sCase.strError);
    }
}

// An element that is present but empty counts as a value: the empty name reads as "" and is not
// replaced by the default text, which is available from getNameDefaultValue alone. Blanks around
// the description are kept too.
TEST_F(SystemBindingTest, ValuesReadAsWritten)
{
    const std::unique_ptr<xsdsystem::System> pSystem =
        ParseText(SystemDocument("<file_version><major>1</major><minor>0</minor></"
                                 "file_version><description> d </description><name/>"
                                 "<environment/><dependencies/><plugins/><services>" +
                                 ServiceElement("c", "o", "5") + "</services>"));
    EXPECT_EQ(pSystem->getName(), "");
    EXPECT_EQ(pSystem->getDescription(), " d ");
    EXPECT_TRUE(pSystem->getEnvironment().getVariable().empty());
    EXPECT_FALSE(pSystem->getDebug_plugins().present());
    // Must stop the test when the count is wrong, because the next line indexes the first service.
    ASSERT_EQ(pSystem->getServices().getService().size(), 1u);
    // The run level is plain text to the binding, so a number is kept as the string "5" and not
    // turned into a level name.
    EXPECT_EQ(pSystem->getServices().getService()[0].getRunlevel(), "5");
    EXPECT_EQ(xsdsystem::System::getNameDefaultValue(), "System configuration");
}

// A number never makes the reading fail. Leading blanks and a sign are accepted, digits are read
// up to the first other character, text without digits gives 0, and a value out of range is
// clamped to the nearest limit of the type.
TEST_F(SystemBindingTest, NumbersAlwaysReadAsNumbers)
{
    struct tCase
    {
        const char* strText;
        tUInt32 ui32Major;
        tInt32 i32Signed;
    };
    // Each text is read both as unsigned and as signed. "-5" becomes 0 unsigned and -5 signed, and
    // "7x" gives 7 in both. "99999999999" stops at 4294967295 and 2147483647. The lowest signed
    // value is written as -2147483647 - 1 because the literal 2147483648 does not fit an int.
    const tCase aCases[] = {{"", 0u, 0},
                            {"   ", 0u, 0},
                            {"word", 0u, 0},
                            {"-5", 0u, -5},
                            {"7x", 7u, 7},
                            {" 12 ", 12u, 12},
                            {"+3", 3u, 3},
                            {"99999999999", 4294967295u, 2147483647},
                            {"-99999999999", 0u, -2147483647 - 1}};
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strText);
        const std::unique_ptr<xsdsystem::System> pSystem =
            ParseText(SystemDocument("<file_version><major>" + std::string(sCase.strText) +
                                     "</major><minor>0</minor></file_version><name/><description/"
                                     "><environment/><dependencies/><plugins/>"
                                     "<services/>"));
        EXPECT_EQ(pSystem->getFile_version().getMajor(), sCase.ui32Major);
        // The signed reading is called directly on the string, with no element, no flags and no
        // container. The extra parentheses are needed because the comma in the template arguments
        // would otherwise split the macro's arguments.
        EXPECT_EQ((::xsd::cxx::tree::traits<int, char>::create(std::string(sCase.strText), nullptr,
                                                               0, nullptr)),
                  sCase.i32Signed);
    }
}

// The input lists the members in reverse, services first and file_version last. The output has to
// come back in the fixed order, so the order of reading leaves no trace in the written file.
TEST_F(SystemBindingTest, WritesMembersInOrderAndListsAsElements)
{
    std::unique_ptr<xsdsystem::System> pSystem = ParseText(SystemDocument(
        "<services>" + ServiceElement("a.cid", "a") + ServiceElement("b.cid", "b", "running") +
        "</services><plugins><plugin><url>p</url></plugin></"
        "plugins><dependencies><platform><name>x</name>"
        "<libraries><library><url>l</url></library></libraries></platform></dependencies>"
        "<environment><variable><name>N</name><value>V</value></variable></environment>"
        "<description>D</description><name>S</name><file_version><major>1</major><minor>2</minor></"
        "file_version>"));
    // Comparing the complete text also pins the declaration, the default namespace on the root and
    // the indentation by two spaces. An optional debug_plugins that was not set is left out
    // altogether.
    EXPECT_EQ(WriteText(*pSystem),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
              "<system xmlns=\"vexo/xsd/system\">\n"
              "  <file_version>\n    <major>1</major>\n    <minor>2</minor>\n  </file_version>\n"
              "  <name>S</name>\n  <description>D</description>\n"
              "  <environment>\n    <variable>\n      <name>N</name>\n      <value>V</value>\n    "
              "</variable>\n"
              "  </environment>\n"
              "  <dependencies>\n    <platform>\n      <name>x</name>\n      <libraries>\n        "
              "<library>\n"
              "          <url>l</url>\n        </library>\n      </libraries>\n    </platform>\n  "
              "</dependencies>\n"
              "  <plugins>\n    <plugin>\n      <url>p</url>\n    </plugin>\n  </plugins>\n"
              "  <services>\n    <service>\n      <classid>a.cid</classid>\n      "
              "<objectid>a</objectid>\n"
              "      <runlevel>system</runlevel>\n    </service>\n    <service>\n      "
              "<classid>b.cid</classid>\n"
              "      <objectid>b</objectid>\n      <runlevel>running</runlevel>\n    </service>\n  "
              "</services>\n"
              "</system>\n");

    // Once set, even an empty debug_plugins is written, as an empty element between plugins and
    // services. Present but empty is therefore different from absent.
    pSystem->setDebug_plugins(xsdsystem::Debug_plugins());
    const std::string strText = WriteText(*pSystem);
    EXPECT_NE(strText.find("</plugins>\n  <debug_plugins/>\n  <services>"), std::string::npos)
        << strText;
}

TEST_F(SystemBindingTest, DomDocumentOfAnotherRootIsUnexpected)
{
    ant::cXmlDomParser oParser;
    const std::string strText = SystemDocument(SystemBody(), "session");
    // The session text is well-formed, so this parse succeeds and the refusal has to come from
    // parseSystem looking at the root element.
    const std::shared_ptr<xercesc::DOMDocument> pDocument =
        oParser.ParseMemory(strText.data(), strText.size(), "session text");
    try
    {
        xsdsystem::parseSystem(*pDocument, ant::g_nBindingReadFlags);
        FAIL() << "read a session root";
    }
    catch (const ::xsd::cxx::tree::unexpected_element<char>& oError)
    {
        // The exception carries local names and the namespace separately, whereas the printed form
        // joins them as 'vexo/xsd/system#system'.
        EXPECT_EQ(oError.encountered_name(), "session");
        EXPECT_EQ(oError.expected_name(), "system");
        EXPECT_EQ(oError.expected_namespace(), "vexo/xsd/system");
    }
}

/// Every reading overload reaches the safe parse: none of them takes a
/// DOCTYPE (external entity, entity expansion), and no URI reaches a network.
TEST_F(SystemBindingTest, EveryReadingOverloadRefusesDoctypeAndNetwork)
{
    cTempDir oDir;
    const std::string strSecret = oDir.File("secret.txt");
    WriteFile(strSecret, "secret");
    const std::string strExternal =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE system [<!ENTITY x SYSTEM \"file://" + strSecret +
        "\">]>\n<system xmlns=\"vexo/xsd/system\">" + SystemBody("", "", "<name>&x;</name>") +
        "</system>\n";
    const std::string strLaughs =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE system [<!ENTITY a \"aaaaaaaaaa\">"
        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c "
        "\"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>\n"
        "<system xmlns=\"vexo/xsd/system\">" +
        SystemBody("", "", "<name>&c;</name>") + "</system>\n";
    const std::string strFile = oDir.File("external.vexosystem");
    WriteFile(strFile, strExternal);

    // Runs one overload and demands the same refusal from it. Only a parsing error is caught, so
    // an exception of another type leaves the helper and fails the test. The message is searched
    // rather than compared whole, because the text ahead of the position depends on the source.
    const auto fnRefused = [](const std::function<tVoid()>& fnRead, const std::string& strWhere)
    {
        try
        {
            fnRead();
            ADD_FAILURE() << "read a DOCTYPE from " << strWhere;
        }
        catch (const ::xsd::cxx::tree::parsing<char>& oError)
        {
            const std::string strText = ant::DescribeBindingError(oError);
            EXPECT_NE(
                strText.find(
                    ":2:10 error: a DOCTYPE is not accepted (no DTD, no entity declarations)"),
                std::string::npos)
                << strText;
        }
    };
    fnRefused([&]() { xsdsystem::parseSystem(strFile, ant::g_nBindingReadFlags); }, "a file");
    fnRefused([&]() { xsdsystem::parseSystem("file://" + strFile, ant::g_nBindingReadFlags); },
              "a file URI");
    fnRefused([&]() { ParseText(strExternal); }, "a stream");
    fnRefused([&]() { ParseText(strLaughs); }, "a stream with nested entities");
    fnRefused(
        [&]()
        {
            std::istringstream oInput(strExternal);
            xsdsystem::parseSystem(oInput, "memory.vexosystem", ant::g_nBindingReadFlags);
        },
        "a stream with a system id");
    fnRefused(
        [&]()
        {
            // The input source reads from the string's own buffer without taking ownership, so
            // strExternal has to outlive the parse. The length is given in bytes.
            xercesc::MemBufInputSource oSource(reinterpret_cast<const XMLByte*>(strExternal.data()),
                                               strExternal.size(), "memory");
            xsdsystem::parseSystem(oSource, ant::g_nBindingReadFlags);
        },
        "an input source");

    // The parser's own exceptions become parsing errors too.
    EXPECT_EQ(ReadError("<?xml version=\"1.'\"?>\n" + SystemDocument(SystemBody()).substr(39)),
              ":0:0 error: the document can not be read (an unsupported XML declaration?): "
              "implementation does not support the requested type of object or operation");

    // Other inputs the parser calls an invalid structure keep its words.
    EXPECT_EQ(ReadError(""), ":1:1 error: invalid document structure");
    EXPECT_EQ(ReadError("junk"), ":1:1 error: invalid document structure");

    try
    {
        // The expected message names the scheme and the position 0:0, so the refusal must come
        // from the URI itself and not from a connection that failed.
        xsdsystem::parseSystem("http://127.0.0.1:9/remote.vexosystem", ant::g_nBindingReadFlags);
        FAIL() << "read a network URI";
    }
    catch (const ::xsd::cxx::tree::parsing<char>& oError)
    {
        EXPECT_EQ(ant::DescribeBindingError(oError),
                  "http://127.0.0.1:9/remote.vexosystem:0:0 error: only local files are read, not "
                  "'http' resources");
    }

    // The counterpart to the refusals: a file URI without a DOCTYPE is read, so the URI form as
    // such is accepted.
    const std::string strPlain = oDir.File("plain.vexosystem");
    WriteFile(strPlain, SystemDocument(SystemBody()));
    EXPECT_EQ(xsdsystem::parseSystem("file://" + strPlain, ant::g_nBindingReadFlags)->getName(),
              "S");
}

TEST_F(SystemBindingTest, ParseErrorsNameFileLineAndColumn)
{
    cTempDir oDir;
    const std::string strFile = oDir.File("broken.vexosystem");
    WriteFile(strFile,
              "<?xml version=\"1.0\"?>\n<system xmlns=\"vexo/xsd/system\">\n  <name>\n</system>\n");
    try
    {
        xsdsystem::parseSystem(strFile, ant::g_nBindingReadFlags);
        FAIL() << "read a document that is not well-formed";
    }
    catch (const ::xsd::cxx::tree::parsing<char>& oError)
    {
        // Has to hold before the first diagnostic is indexed below. Its id must equal the path
        // exactly as it was passed in.
        ASSERT_EQ(oError.diagnostics().size(), 1u);
        EXPECT_EQ(oError.diagnostics()[0].id(), strFile);
        EXPECT_EQ(oError.diagnostics()[0].line(), 4u);
        EXPECT_EQ(oError.diagnostics()[0].column(), 3u);
    }
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
