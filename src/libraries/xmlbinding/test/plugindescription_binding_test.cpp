// The plug-in description file's binding: the saved form reads and writes
// back byte for byte, the malformed files give the binding's error, the
// reading rules of this format's elements, every parse and serialise
// overload, and deep copies.
#include "binding_overloads.h"
#include "plugindescription_test_support.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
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

// SetUp runs before each test of the suite, because the binding parses and writes through
// Xerces-C, which has to be initialised before use.
class PlugindescriptionBindingTest : public ::testing::Test
{
protected:
    void SetUp() override { InitXml(); }
};

// Comparing the whole text covers indentation, member order and empty elements at once. The second
// file shows that optional containers which are absent on reading are not added on writing.
TEST_F(PlugindescriptionBindingTest, SavedFormReadsAndWritesBackUnchanged)
{
    for (const char* strName :
         {"demo.plugindescription", "no_optional_containers.plugindescription"})
    {
        SCOPED_TRACE(strName);
        const std::string strText = ReadFile(PlugindescriptionFile(strName));
        // Two empty texts would compare equal, so the test stops when there is nothing to read.
        ASSERT_FALSE(strText.empty());
        EXPECT_EQ(WriteDescription(*ParseDescription(strText)), strText);
    }
}

TEST_F(PlugindescriptionBindingTest, MembersOfTheDemo)
{
    const auto pDescription =
        ParseDescription(ReadFile(PlugindescriptionFile("demo.plugindescription")));
    EXPECT_EQ(pDescription->getName(), "demo_decoder");
    EXPECT_EQ(pDescription->getFile_version().getMajor(), 1u);
    // Presence and value are checked apart, because an optional element holding false differs from
    // one that is missing: the first is written back, the second is not.
    ASSERT_TRUE(pDescription->getDebug().present());
    EXPECT_FALSE(pDescription->getDebug().get());
    const auto& oServices = pDescription->getService_descriptions().getService_description();
    ASSERT_EQ(oServices.size(), 2u);
    EXPECT_EQ(oServices[0].getProvided_interfaces().getInterface_description()[1].getIid(),
              "clock_control.vexo.iid");
    // The checked access throws on an empty list, which fails the test, where a plain index would
    // be undefined behaviour.
    const auto& oFilter = pDescription->getFilter_descriptions().getFilter_description().at(0);
    EXPECT_EQ(oFilter.getCategory(), 3);
    const auto& oRunners =
        oFilter.getPin_set_description().getRunner_descriptions().getRunner_description();
    // The size must hold before the first runner is used by index below.
    ASSERT_EQ(oRunners.size(), 2u);
    EXPECT_TRUE(oRunners[0].getTrigger_hint().get().getData_triggered());
    EXPECT_TRUE(oFilter.getPin_set_description().getDynamic_output_pins());
    EXPECT_EQ(pDescription->getPlatform_dependencies()
                  .get()
                  .getPlatform_dependency()
                  .at(0)
                  .getLibraries()
                  .getLibrary_description()
                  .size(),
              2u);
    // The container element is required, but it may hold nothing, and then reads as an empty list.
    EXPECT_TRUE(pDescription->getStreaming_sink_descriptions().getStreaming_sink().empty());
    // The defaults come from static functions, so no document is involved in these two checks.
    EXPECT_EQ(xsdpd::Filename_description::getWriteDefaultValue(), false);
    EXPECT_EQ(xsdpd::Version::getDescriptionDefaultValue(), "");
}

// The first two errors come from the binding, which misses an element or meets the wrong root. The
// third comes from the parser, which refuses a DOCTYPE and gives the place in the file.
TEST_F(PlugindescriptionBindingTest, MalformedFilesGiveTheBindingError)
{
    const struct
    {
        const char* strName;
        std::string strError; ///< "%s" stands for the file's path
    } aCases[] = {
        {"no_versions.plugindescription", "expected element 'vexo/xsd/plugindescription#versions'"},
        {"wrong_root.plugindescription",
         "expected element 'vexo/xsd/plugindescription#plugindescription' instead of "
         "'vexo/xsd/plugindescription#plugindescriptions'"},
        {"external_entity.plugindescription",
         "%s:2:10 error: a DOCTYPE is not accepted (no DTD, no entity declarations)"},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        const std::string strPath = PlugindescriptionFile(sCase.strName);
        std::string strExpected = sCase.strError;
        const std::string::size_type nAt = strExpected.find("%s");
        // A case without the placeholder is compared as it stands. For the DOCTYPE case the two
        // characters are replaced, so "%s:2:10 error" becomes the file's path followed by ":2:10
        // error".
        if (nAt != std::string::npos)
        {
            strExpected.replace(nAt, 2, strPath);
        }
        EXPECT_EQ(DescriptionFileError(strPath), strExpected);
    }
}

// Used for the comparisons and the namespace map. The document texts in this test spell the same
// namespace out themselves, so a change has to be made in both places.
const char* const g_strNamespace = "vexo/xsd/plugindescription";

/// A description with one filter with one runner, its parts replaceable.
struct tDescriptionParts
{
    // Goes into both the opening and the closing tag, so a changed root still gives a well-formed
    // document.
    std::string strRoot = "plugindescription";
    // The leading blank is needed, because Text puts this directly behind the root's name.
    // Clearing it leaves the root without a namespace.
    std::string strRootAttributes = " xmlns=\"vexo/xsd/plugindescription\"";
    std::string strName = "<name>N</name>";
    std::string strVersions = "<versions><version><name>v</name><major>1</major><minor>2</minor>"
                              "<patch>3</patch><description/></version></versions>";
    std::string strCategory = "3";
    std::string strFilterDescription = "F";
    std::string strDynamicInputPins = "false";
    // Holds the three required members in their written order, without the optional trigger hint.
    // The checks after a successful read look for this name and description again.
    std::string strRunner = "<name>r</name><activation_type>1</activation_type>"
                            "<description>R</description>";

    // Joins the parts with the fixed remainder of a complete description. Nothing is escaped,
    // which lets a part bring in markup of its own, such as a comment, a CDATA section or a
    // foreign element.
    std::string Text() const
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + strRoot + strRootAttributes +
               "><file_version><major>1</major><minor>0</minor></file_version>" + strName +
               "<cache_info><plugin_name>p</plugin_name><plugin_checksum/></cache_info>" +
               strVersions +
               "<service_descriptions/><filter_descriptions><filter_description>"
               "<name>f.cid</name><label>F</label><versions/><category>" +
               strCategory + "</category><description>" + strFilterDescription +
               "</description><property_set_description><property_descriptions/>"
               "<ref_property_descriptions/></property_set_description><pin_set_description>"
               "<pin_descriptions/><binding_object_descriptions/><runner_descriptions>"
               "<runner_description>" +
               strRunner + "</runner_description></runner_descriptions><dynamic_input_pins>" +
               strDynamicInputPins +
               "</dynamic_input_pins><dynamic_output_pins>false</dynamic_output_pins>"
               "</pin_set_description></filter_description></filter_descriptions>"
               "<activerunner_descriptions/><samplestream_descriptions/>"
               "<bindingproxy_descriptions/><streaming_sink_descriptions/>"
               "<streaming_source_descriptions/></" +
               strRoot + ">\n";
    }
};

// Returns a reference into the description, which therefore has to outlive it. A description
// without filters throws instead of giving an invalid reference.
const xsdpd::Graph_object_description& Filter(const xsdpd::Plugindescription& oDescription)
{
    return oDescription.getFilter_descriptions().getFilter_description().at(0);
}

// Goes through the first filter to its first runner, the one that strRunner fills.
const xsdpd::Runner_description& Runner(const xsdpd::Plugindescription& oDescription)
{
    return Filter(oDescription)
        .getPin_set_description()
        .getRunner_descriptions()
        .getRunner_description()
        .at(0);
}

// The cases are collected first and run in one loop at the end. Each starts from the same readable
// document and changes a part of it, so an error or a changed value can be put down to that part.
TEST_F(PlugindescriptionBindingTest, ReadingRulesOfTheElements)
{
    typedef std::function<void(const xsdpd::Plugindescription&)> tCheck;
    struct tCase
    {
        std::string strLabel;
        tDescriptionParts sParts;
        std::string strError; ///< the printed binding error; empty: reads
        // Runs on the description that was read. It may be empty, as in the cases that expect an
        // error.
        tCheck fnCheck;
    };
    std::vector<tCase> vecCases;
    // The change is applied at once to fresh default parts, whereas the check is stored and called
    // in the final loop. A check must therefore hold copies of a surrounding loop's variables.
    auto fnAdd = [&](const std::string& strLabel, std::function<void(tDescriptionParts&)> fnChange,
                     const std::string& strError, tCheck fnCheck = nullptr)
    {
        tCase sCase{strLabel, tDescriptionParts(), strError, std::move(fnCheck)};
        fnChange(sCase.sParts);
        vecCases.push_back(std::move(sCase));
    };
    // Expects the default runner. The missing trigger hint matters in the case that places one
    // behind a foreign element, where it must not be read.
    const auto fnRunnerReads = [](const xsdpd::Plugindescription& oDescription)
    {
        EXPECT_EQ(Runner(oDescription).getName(), "r");
        EXPECT_EQ(Runner(oDescription).getActivation_type(), 1);
        EXPECT_EQ(Runner(oDescription).getDescription(), "R");
        EXPECT_FALSE(Runner(oDescription).getTrigger_hint().present());
    };
    const std::string strTrigger = "<trigger_hint><data_triggered>true</data_triggered>"
                                   "<thread_triggered>false</thread_triggered>"
                                   "<timer_triggered>false</timer_triggered><data_input/>"
                                   "<thread_cyclic>false</thread_cyclic>"
                                   "<timer_interval>0</timer_interval></trigger_hint>";

    // The members of an element are matched by name, not by position, so this order reads like the
    // usual one.
    fnAdd(
        "a runner's members in another order",
        [](tDescriptionParts& s) {
            s.strRunner =
                "<description>R</description><name>r</name><activation_type>1</activation_type>";
        },
        "", fnRunnerReads);
    // The name is already set when the second one arrives, so nothing takes it and reading stops
    // there. The activation type behind it is not reached, which makes it the first required
    // member found missing.
    fnAdd(
        "a second name ends the runner's reading",
        [](tDescriptionParts& s)
        {
            s.strRunner = "<name>r</name><name>q</name><activation_type>1</"
                          "activation_type><description>R</description>";
        },
        "expected element 'vexo/xsd/plugindescription#activation_type'");
    // Reading stops at the first element that no member takes. Here that happens before anything
    // is read, so the name is reported although it follows.
    fnAdd(
        "a foreign element first in a runner",
        [](tDescriptionParts& s) { s.strRunner = "<foreign/>" + s.strRunner; },
        "expected element 'vexo/xsd/plugindescription#name'");
    // By the time the foreign element stops the reading, all required members are there, so there
    // is no error. The trigger hint behind it is dropped without a message.
    fnAdd(
        "a foreign element and a trigger hint behind the runner's description",
        [&](tDescriptionParts& s) { s.strRunner += "<foreign/>" + strTrigger; }, "", fnRunnerReads);
    // An element is matched by namespace and local name together. This one stands in front of the
    // right name and ends the reading before it.
    fnAdd(
        "a name in another namespace is foreign",
        [](tDescriptionParts& s)
        { s.strRunner = "<name xmlns=\"vexo/xsd/system\">r</name>" + s.strRunner; },
        "expected element 'vexo/xsd/plugindescription#name'");
    // The same stop applies inside a list: "a" is kept and "b" is lost without an error. The
    // surrounding description reads on behind the list, because each element's content is read
    // separately.
    fnAdd(
        "a versions list with a foreign element between two items",
        [](tDescriptionParts& s)
        {
            s.strVersions = "<versions><version><name>a</name><major>1</major><minor>0</minor>"
                            "<patch>0</patch><description/></version><foreign/><version>"
                            "<name>b</name><major>1</major><minor>0</minor><patch>0</patch>"
                            "<description/></version></versions>";
        },
        "",
        [](const xsdpd::Plugindescription& oDescription)
        {
            ASSERT_EQ(oDescription.getVersions().getVersion().size(), 1u);
            EXPECT_EQ(oDescription.getVersions().getVersion()[0].getName(), "a");
        });
    // Together with the next case this separates an empty container, which is accepted, from a
    // missing one, which is an error.
    fnAdd(
        "an empty versions list", [](tDescriptionParts& s) { s.strVersions = "<versions/>"; }, "",
        [](const xsdpd::Plugindescription& oDescription)
        { EXPECT_TRUE(oDescription.getVersions().getVersion().empty()); });
    fnAdd(
        "no versions", [](tDescriptionParts& s) { s.strVersions.clear(); },
        "expected element 'vexo/xsd/plugindescription#versions'");
    // White space around the word is ignored, and "1" counts as true.
    for (const char* strTrue : {"true", " \n true\t\n", "1"})
    {
        fnAdd(
            std::string("the boolean '") + strTrue + "'",
            [=](tDescriptionParts& s) { s.strDynamicInputPins = strTrue; }, "",
            [](const xsdpd::Plugindescription& oDescription) {
                EXPECT_TRUE(Filter(oDescription).getPin_set_description().getDynamic_input_pins());
            });
    }
    // Whatever is not "true" or "1" reads as false without an error. The comparison minds case, so
    // "TRUE" is false, and so is an empty element.
    for (const char* strFalse : {"false", "0", "TRUE", "True", "yes", ""})
    {
        fnAdd(
            std::string("the boolean '") + strFalse + "'",
            [=](tDescriptionParts& s) { s.strDynamicInputPins = strFalse; }, "",
            [](const xsdpd::Plugindescription& oDescription) {
                EXPECT_FALSE(Filter(oDescription).getPin_set_description().getDynamic_input_pins());
            });
    }
    // The leading number is taken and the rest ignored, so "42abc" gives 42. Where no number can
    // be read, as with "abc" or an empty text, the value is 0 and no error is raised. 2147483647
    // is the largest value of a 32-bit int.
    const struct
    {
        const char* strText;
        int nValue;
    } aIntegers[] = {{" 42 ", 42}, {"\n-17\n", -17},          {"42abc", 42}, {"abc", 0}, {"", 0},
                     {"+5", 5},    {"2147483647", 2147483647}};
    for (const auto& sInteger : aIntegers)
    {
        // Copied out of the array for the closures below, since the check is called only after
        // this loop has ended.
        const int nValue = sInteger.nValue;
        const std::string strText = sInteger.strText;
        fnAdd(
            "the integer '" + strText + "'", [=](tDescriptionParts& s) { s.strCategory = strText; },
            "",
            [=](const xsdpd::Plugindescription& oDescription)
            { EXPECT_EQ(Filter(oDescription).getCategory(), nValue); });
    }
    // Text keeps its blanks and line breaks, unlike numbers and booleans. A CDATA section is
    // joined to the text around it, and a comment vanishes, which turns "a<!-- gone -->b" into
    // "ab".
    const struct
    {
        const char* strText;
        const char* strValue;
    } aTexts[] = {{"  F\n  G ", "  F\n  G "},
                  {"a<![CDATA[<b>&]]>c", "a<b>&c"},
                  {"a<!-- gone -->b", "ab"},
                  {"", ""}};
    for (const auto& sText : aTexts)
    {
        const std::string strText = sText.strText;
        const std::string strValue = sText.strValue;
        fnAdd(
            "the text '" + strText + "'",
            [=](tDescriptionParts& s) { s.strFilterDescription = strText; }, "",
            [=](const xsdpd::Plugindescription& oDescription)
            { EXPECT_EQ(Filter(oDescription).getDescription(), strValue); });
    }
    // A child element within simple content is an error, in contrast to a foreign element among
    // members, which merely ends the reading.
    fnAdd(
        "an element inside a text", [](tDescriptionParts& s) { s.strFilterDescription = "a<b/>"; },
        "expected text content");
    fnAdd(
        "an element inside a number", [](tDescriptionParts& s) { s.strCategory = "<b/>"; },
        "expected text content");
    // Without a namespace the found name is printed alone, with no "#" in front of it.
    fnAdd(
        "the root without the namespace", [](tDescriptionParts& s) { s.strRootAttributes.clear(); },
        "expected element 'vexo/xsd/plugindescription#plugindescription' instead of "
        "'plugindescription'");
    // Attributes are not part of the format and do not disturb the reading, neither on the root
    // nor on simple elements. They are not kept either: the loop below looks for "kind=" in the
    // written text.
    fnAdd(
        "attributes and a schema location",
        [](tDescriptionParts& s)
        {
            s.strRootAttributes +=
                " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                " xsi:schemaLocation=\"vexo/xsd/plugindescription vexoxsdplugindescription.xsd\"";
            s.strName = "<name kind=\"x\">N</name>";
            s.strRunner = "<name a=\"1\">r</name><activation_type b=\"2\">1</activation_type>"
                          "<description>R</description>";
        },
        "",
        [](const xsdpd::Plugindescription& oDescription)
        {
            EXPECT_EQ(oDescription.getName(), "N");
            EXPECT_EQ(Runner(oDescription).getName(), "r");
        });

    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strLabel);
        std::unique_ptr<xsdpd::Plugindescription> pDescription;
        std::string strError;
        // Just the binding's own exceptions are turned into text here; another kind of exception
        // leaves the test body and fails the test.
        try
        {
            pDescription = ParseDescription(sCase.sParts.Text());
        }
        catch (const ::xsd::cxx::tree::exception<char>& oError)
        {
            strError = ant::DescribeBindingError(oError);
        }
        // Checks both directions: a case that should read fails on an error text, and a case that
        // should fail does so if nothing was thrown, because strError is then still empty.
        EXPECT_EQ(strError, sCase.strError);
        if (pDescription && sCase.fnCheck)
        {
            sCase.fnCheck(*pDescription);
        }
        if (pDescription)
        {
            // Written back in member order, the written form reads the same.
            const std::string strWritten = WriteDescription(*pDescription);
            // The input is no measure here, since foreign elements, attributes and unusual order
            // are lost on the first write. What must hold is that a second round changes nothing
            // more.
            EXPECT_EQ(WriteDescription(*ParseDescription(strWritten)), strWritten);
            // Many elements have a name and a description, but "r" and "R" belong to the runner
            // alone. A case that reads must leave both values as they are, or these searches find
            // nothing.
            const std::size_t nName = strWritten.find("<name>r</name>");
            const std::size_t nType = strWritten.find("<activation_type>");
            const std::size_t nText = strWritten.find("<description>R</description>");
            // For the runner given as description, name and activation type, the written text must
            // have the name first, then the type, then the description.
            EXPECT_LT(nName, nType);
            EXPECT_LT(nType, nText);
            EXPECT_EQ(strWritten.find("<foreign"), std::string::npos);
            EXPECT_EQ(strWritten.find("kind="), std::string::npos);
        }
    }
}

// Each overload is run twice: on the demo, which must come through unchanged, and on a document
// whose root has another name, which must be refused.
TEST_F(PlugindescriptionBindingTest, EveryReadingOverloadChecksTheRoot)
{
    cTempDir oDir;
    const std::string strGood = ReadFile(PlugindescriptionFile("demo.plugindescription"));
    tDescriptionParts sOther;
    sOther.strRoot = "plugindescriptions";
    // An overloaded function cannot be passed on by name, so the generic lambda forwards its
    // arguments and leaves the choice of overload to the call inside.
    for (const auto& oReader : Readers<xsdpd::Plugindescription>(
             oDir.File("read.plugindescription"), [](auto&&... a)
             { return xsdpd::parsePlugindescription(std::forward<decltype(a)>(a)...); }))
    {
        SCOPED_TRACE(oReader.first);
        EXPECT_EQ(WriteDescription(*oReader.second(strGood)), strGood);
        try
        {
            oReader.second(sOther.Text());
            // Reached when the overload did not throw, so that silently accepting the wrong root
            // counts as a failure.
            ADD_FAILURE() << "read another root";
        }
        catch (const ::xsd::cxx::tree::unexpected_element<char>& oError)
        {
            // The namespace is the same on both sides. The refusal therefore rests on the local
            // name alone, "plugindescriptions" against "plugindescription".
            EXPECT_EQ(oError.encountered_name(), "plugindescriptions");
            EXPECT_EQ(oError.encountered_namespace(), g_strNamespace);
            EXPECT_EQ(oError.expected_name(), "plugindescription");
            EXPECT_EQ(oError.expected_namespace(), g_strNamespace);
        }
    }
}

// The overloads that write to a stream or target are compared as text with the demo. The two that
// work on DOM documents are checked by reading the document back, and the one that fills an
// existing document also has to respect its root.
TEST_F(PlugindescriptionBindingTest, EveryWritingOverloadWritesTheSameDocument)
{
    const unsigned long nFlags = ant::g_nBindingWriteFlags;
    const std::string strDemo = ReadFile(PlugindescriptionFile("demo.plugindescription"));
    const std::unique_ptr<xsdpd::Plugindescription> pDemo = ParseDescription(strDemo);
    const auto oMap = ant::DefaultNamespaceMap(g_strNamespace);
    // Both handlers are handed to the overloads that accept one and must have collected nothing
    // once all of them have run.
    cCollectingHandler oHandler;
    cDomHandler oDomHandler;
    for (const auto& oWritten : Written(
             *pDemo, oMap,
             [](auto&&... a)
             { xsdpd::serializePlugindescription(std::forward<decltype(a)>(a)...); },
             oHandler, oDomHandler))
    {
        SCOPED_TRACE(oWritten.first);
        EXPECT_EQ(oWritten.second, strDemo);
    }
    EXPECT_TRUE(oHandler.m_vecMessages.empty());
    EXPECT_EQ(oDomHandler.m_nErrors, 0);

    // 8: a new document; 7: into an existing one, whose root is checked.
    auto fnReread = [](const xercesc::DOMDocument& oDocument) {
        // Parses the document and writes it as text again, which makes a DOM result comparable
        // with the demo.
        return WriteDescription(
            *xsdpd::parsePlugindescription(oDocument, ant::g_nBindingReadFlags));
    };
    const ::xml_schema::dom::unique_ptr<xercesc::DOMDocument> pNew =
        xsdpd::serializePlugindescription(*pDemo, oMap, nFlags);
    EXPECT_EQ(fnReread(*pNew), strDemo);
    // Checked on the DOM node directly, because a root can print the right name and still lack its
    // namespace.
    EXPECT_EQ(ant::XmlToUtf8(pNew->getDocumentElement()->getNamespaceURI()), g_strNamespace);

    ant::cXmlDomParser oParser;
    // The root fits but has old content. The old child has to be removed: if it stayed in front of
    // the new members, reading would stop at it and the comparison below could not succeed.
    const std::string strStale = "<plugindescription xmlns=\"vexo/xsd/plugindescription\">"
                                 "<stale/></plugindescription>";
    const std::shared_ptr<xercesc::DOMDocument> pExisting =
        oParser.ParseMemory(strStale.data(), strStale.size(), "stale");
    xsdpd::serializePlugindescription(*pExisting, *pDemo, nFlags);
    EXPECT_EQ(fnReread(*pExisting), strDemo);

    // The root's name differs by one letter from the expected one, while the namespace is the
    // same.
    const std::string strOther = "<plugindescriptions xmlns=\"vexo/xsd/plugindescription\">"
                                 "<stale/></plugindescriptions>";
    const std::shared_ptr<xercesc::DOMDocument> pOther =
        oParser.ParseMemory(strOther.data(), strOther.size(), "other");
    try
    {
        // The root has to be checked before anything is changed, so the exception must leave the
        // document untouched, which the last lines confirm.
        xsdpd::serializePlugindescription(*pOther, *pDemo, nFlags);
        ADD_FAILURE() << "wrote into another root";
    }
    catch (const ::xsd::cxx::tree::unexpected_element<char>& oError)
    {
        EXPECT_EQ(oError.encountered_name(), "plugindescriptions");
        EXPECT_EQ(oError.expected_name(), "plugindescription");
        EXPECT_EQ(oError.expected_namespace(), g_strNamespace);
    }
    // The other document is left as it was.
    const xercesc::DOMElement* pOtherRoot = pOther->getDocumentElement();
    // Stops on a missing child, because the following lines dereference it.
    ASSERT_NE(pOtherRoot->getFirstElementChild(), nullptr);
    EXPECT_EQ(ant::XmlToUtf8(pOtherRoot->getFirstElementChild()->getLocalName()), "stale");
    // The old child is still there and has no sibling element, so nothing was removed or appended
    // before the exception.
    EXPECT_EQ(pOtherRoot->getFirstElementChild()->getNextElementSibling(), nullptr);
}

TEST_F(PlugindescriptionBindingTest, CopiesAndAssignmentsAreDeep)
{
    const std::unique_ptr<xsdpd::Plugindescription> pDemo =
        ParseDescription(ReadFile(PlugindescriptionFile("demo.plugindescription")));
    // Serves as the reference text: comparing with it shows whether a change in a copy has reached
    // the source.
    const std::string strDemo = WriteDescription(*pDemo);

    // A copy and a clone are separate trees whose nodes have their copied
    // parents as containers.
    xsdpd::Plugindescription oCopy(*pDemo);
    const std::unique_ptr<xsdpd::Plugindescription> pClone(pDemo->_clone());
    for (xsdpd::Plugindescription* pTree : {&oCopy, pClone.get()})
    {
        // The top object of a tree belongs to no other object, and neither copying nor cloning
        // gives it a container.
        EXPECT_EQ(pTree->_container(), nullptr);
        auto& oRunner = pTree->getFilter_descriptions()
                            .getFilter_description()
                            .at(0)
                            .getPin_set_description()
                            .getRunner_descriptions()
                            .getRunner_description()
                            .at(0);
        // The runner lies several levels down, so this shows that the copied nodes point to the
        // parents in their own tree, not to those of the source.
        EXPECT_EQ(oRunner._container(), &pTree->getFilter_descriptions()
                                             .getFilter_description()
                                             .at(0)
                                             .getPin_set_description()
                                             .getRunner_descriptions());
        // Changes a simple member, an optional one and a list. If any of them were shared with the
        // source, the comparison after the loop would show it.
        oRunner.setName("changed");
        oRunner.getTrigger_hint().reset();
        pTree->getVersions().getVersion().clear();
    }
    EXPECT_EQ(WriteDescription(*pDemo), strDemo);

    // Self-assignment changes nothing; assignment replaces every member,
    // optional ones made absent included, and keeps the target's container.
    xsdpd::Plugindescription& oSelf = oCopy;
    oCopy = oSelf;
    // The list was cleared in the loop above and must still be empty.
    EXPECT_EQ(oCopy.getVersions().getVersion().size(), 0u);
    xsdpd::Cache_info& oTarget = oCopy.getCache_info();
    xsdpd::Cache_info oSource("n", "c");
    // The target must have a plug-in version beforehand, otherwise its absence after the
    // assignment would prove nothing.
    EXPECT_TRUE(oTarget.getPlugin_version().present());
    oTarget = oSource;
    EXPECT_FALSE(oTarget.getPlugin_version().present());
    EXPECT_EQ(oTarget.getPlugin_name(), "n");
    // The source stands alone and has no container; the assigned object still belongs to the
    // description that holds it.
    EXPECT_EQ(oTarget._container(), &oCopy);
    // Assigning the whole tree also brings back what was cleared, renamed or reset before, so the
    // text equals the demo again.
    oCopy = *pDemo;
    EXPECT_EQ(WriteDescription(oCopy), strDemo);

    // An optional member: present by value, absent by an absent holder or an
    // empty owning pointer.
    xsdpd::Cache_info oInfo("n", "c");
    oInfo.setPlugin_version(xsdpd::Plugin_version(1, 2, 3));
    EXPECT_TRUE(oInfo.getPlugin_version().present());
    oInfo.setPlugin_version(xsdpd::Cache_info::plugin_version_optional());
    EXPECT_FALSE(oInfo.getPlugin_version().present());
    // Set once more, so that the absence checked next is the work of the empty pointer and not
    // left over from the step before.
    oInfo.setPlugin_version(xsdpd::Plugin_version(1, 2, 3));
    oInfo.setPlugin_version(std::unique_ptr<xsdpd::Plugin_version>());
    EXPECT_FALSE(oInfo.getPlugin_version().present());

    // An object of another container moves under this one without a copy.
    xsdpd::Cache_info oOther("o", "c");
    oOther.setPlugin_version(xsdpd::Plugin_version(4, 5, 6));
    // The detached object no longer belongs to the optional member it came from, so its new owner
    // takes the pointer at once.
    std::unique_ptr<xsdpd::Plugin_version> pMoved(oOther.getPlugin_version().detach());
    // Noted before the move, since pMoved is empty afterwards.
    const xsdpd::Plugin_version* pAddress = pMoved.get();
    oInfo.setPlugin_version(std::move(pMoved));
    // The same address shows that the object itself was taken over, and its container now has to
    // be the new owner. The patch number 6 comes from the version 4, 5, 6 given to the other
    // object.
    EXPECT_EQ(&oInfo.getPlugin_version().get(), pAddress);
    EXPECT_EQ(oInfo.getPlugin_version()->_container(), &oInfo);
    EXPECT_EQ(oInfo.getPlugin_version()->getPatch(), 6u);

    // Lists: empty when default-made, independent after being set from another.
    xsdpd::Versions oVersions;
    EXPECT_TRUE(oVersions.getVersion().empty());
    // Copies the items of the demo's list. Renaming the first copy leaves the demo's own item
    // called "plugin".
    oVersions.setVersion(pDemo->getVersions().getVersion());
    oVersions.getVersion().at(0).setName("other");
    EXPECT_EQ(pDemo->getVersions().getVersion().at(0).getName(), "plugin");
    // The copied items belong to the list object that now holds them, not to the one they were
    // copied from.
    EXPECT_EQ(oVersions.getVersion().at(0)._container(), &oVersions);
}

TEST_F(PlugindescriptionBindingTest, TheListRecordIsPlainAndReleasesItsDescriptions)
{
    // These conditions are checked at compile time, so adding a virtual function or changing a
    // member's type breaks the build before a test can run.
    static_assert(!std::is_polymorphic<xsdpd::Plugindescriptionlist>::value,
                  "the list record has no virtual operations");
    static_assert(std::is_same<decltype(xsdpd::Plugindescriptionlist::plugindescriptions),
                               std::vector<std::shared_ptr<xsdpd::Plugindescription>>>::value,
                  "a list of shared descriptions");
    static_assert(std::is_same<decltype(xsdpd::Plugindescriptionlist::name), std::string>::value,
                  "a name");
    // Declared outside the block, so it can be asked after the list is gone. Being weak, it does
    // not keep the description alive itself.
    std::weak_ptr<xsdpd::Plugindescription> pHeld;
    {
        xsdpd::Plugindescriptionlist oList;
        EXPECT_TRUE(oList.plugindescriptions.empty());
        EXPECT_TRUE(oList.name.empty());
        // The shared pointer takes over the object that parsing returned, and the list then holds
        // the one strong reference to it.
        oList.plugindescriptions.push_back(std::shared_ptr<xsdpd::Plugindescription>(
            ParseDescription(ReadFile(PlugindescriptionFile("demo.plugindescription")))));
        pHeld = oList.plugindescriptions[0];
        EXPECT_FALSE(pHeld.expired());
    }
    // With the end of the block the list and its strong reference are gone, so the description
    // must have been destroyed.
    EXPECT_TRUE(pHeld.expired());
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
