// The XML form of properties: round trips XML -> properties -> XML for
// every type, malformed documents, and the writers' effects on elements.
#include "properties_test_support.h"

#include <vexobase/property_dom_convert.h>
#include <vexobase/property_path.h>

#include <vexo_util/std/dom.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace
{

using namespace properties_test;
using ant::cPropertiesDOMConvert;
using ant::cPropertiesDOMConvertHelper;
using ant::cPropertyDOMConvert;
using vexo_util::cDOM;
using vexo_util::cDOMElement;
using vexo_util::cString;

// Both EntriesOf overloads produce this tuple, so an element tree and a property container can be
// compared with one EXPECT_EQ on vectors. The three fields are all strings, so a swapped order
// would still compile; keep name, type, text wherever one is built.
typedef std::tuple<std::string, std::string, std::string> tEntry; // name, type, text

// A null text is never a match, not even for an empty prefix. An empty prefix matches any other
// text, so a table row with "" as its description only asks that the description is not null.
bool StartsWith(const char* strText, const std::string& strPrefix)
{
    // compare() looks at no more than the first strPrefix.size() characters. A text shorter than
    // the prefix is compared as it is, gives a nonzero result and so counts as no match, without
    // reading past its end.
    return strText != nullptr && std::string(strText).compare(0, strPrefix.size(), strPrefix) == 0;
}

// A missing attribute and an empty one both come back as "", so callers cannot tell them apart.
// Where that matters, the number of attributes is checked as well.
std::string Attribute(const cDOMElement& oElement, const char* strName)
{
    return oElement.GetAttribute(strName, "").GetPtr();
}

/// Name, type and text of every child element, in document order.
std::vector<tEntry> EntriesOf(const cDOMElement& oElement)
{
    // The tag of a child is not recorded. A child such as <old/> therefore gives {"", "", ""}, and
    // tests that care about tags check GetName() themselves.
    std::vector<tEntry> oEntries;
    for (const cDOMElement& oChild : oElement.GetChildren())
    {
        oEntries.emplace_back(Attribute(oChild, "name"), Attribute(oChild, "type"),
                              oChild.GetData().GetPtr());
    }
    return oEntries;
}

// Entries come in the order in which Describe lists the container. Properties below a property do
// not appear in the result; the nesting test looks at them through SubOf.
std::vector<tEntry> EntriesOf(const IProperties& oProperties)
{
    std::vector<tEntry> oEntries;
    for (const tRecord& oRecord : Describe(oProperties))
    {
        oEntries.emplace_back(oRecord.strName, oRecord.strType, oRecord.strText);
    }
    return oEntries;
}

/// The root of @p strXML; fails the test when the DOM cannot read it.
cDOMElement Parse(const std::string& strXML)
{
    cDOM oDom;
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. After a failed parse the caller still goes on with whatever root the DOM
    // holds.
    EXPECT_TRUE(oDom.FromString(strXML.c_str(), true).IsOk()) << oDom.GetLastDOMError().GetPtr();
    // The root leaves the function by value, since oDom ends here and a reference into it would
    // dangle.
    return oDom.GetRoot();
}

// One list of entries is the yardstick at each station: DOM to text, text to DOM, DOM to
// container, container back to DOM, and once more through text. A loss at any step shows as a
// difference from oEntries.
TEST(PropertyXml, RoundTripOfEveryType)
{
    // Named in name order, so that the container hands them out as listed;
    // every text is the one the type writes.
    const std::vector<tEntry> oEntries = {
        {"p01", "tBool", "true"},
        {"p02", "tInt8", "-8"},
        {"p03", "tUInt8", "200"},
        {"p04", "tInt16", "-30000"},
        {"p05", "tUInt16", "60000"},
        {"p06", "tInt32", "-2000000000"},
        {"p07", "tUInt32", "4000000000"},
        {"p08", "tInt64", "-9000000000000000000"},
        {"p09", "tUInt64", "18000000000000000000"},
        {"p10", "tFloat32", "1.500000"},
        {"p11", "tFloat64", "-2.250000"},
        {"p12", "cString", "front & <back>"},
        {"p13", "cFilename", "/tmp/a file.txt"},
        {"p14", "cFilenameList", "a.txt;b.txt"},
        {"p15", "cFilepath", "/tmp/dir"},
        {"p16", "cFilepathList", "/x;/y"},
        {"p17", "tNanoSeconds", "-1500"},
        // Not property types: kept as they are.
        {"p18", "tree_node_property", ""},
        {"p19", "vendor/special", "anything at all"},
    };
    cDOMElement oSource;
    oSource.SetName("properties");
    for (const tEntry& oEntry : oEntries)
    {
        cDOMElement* pChild = nullptr;
        // CreateChild hands back a pointer to the new child inside oSource. It is filled at once
        // and fetched anew in each pass, so nothing depends on it staying valid after the next
        // child is created.
        ASSERT_TRUE(oSource.CreateChild("property", pChild).IsOk());
        pChild->SetAttribute("name", std::get<0>(oEntry).c_str());
        pChild->SetAttribute("type", std::get<1>(oEntry).c_str());
        // The text is set unescaped. For p12 the characters & and < must survive ToString and the
        // parse that follows, which a hand-written XML string would not test.
        pChild->SetData(std::get<2>(oEntry).c_str());
    }
    // Through the DOM's own text form and back.
    const cDOMElement oRead = Parse(oSource.ToString().GetPtr());

    cProperties oProperties;
    ASSERT_TRUE(cPropertiesDOMConvert::DOMToInstance(oRead, oProperties).IsOk());
    // The comparison includes the order, so new rows must keep the names sorted as text. The two
    // digits see to that: "p09" sorts before "p10", while "p9" would sort after it.
    EXPECT_EQ(EntriesOf(oProperties), oEntries);

    // The typed values, not only their texts.
    EXPECT_TRUE(ant::get_property<bool>(oProperties, "p01"));
    EXPECT_EQ(ant::get_property<tInt8>(oProperties, "p02"), -8);
    // 18000000000000000000 is above the signed 64-bit maximum of 9223372036854775807, so this
    // value fails if the type is ever read through a signed parser.
    EXPECT_EQ(ant::get_property<tUInt64>(oProperties, "p09"), 18000000000000000000ull);
    // 1.5 has an exact binary form, so plain equality is enough here and needs no tolerance.
    EXPECT_EQ(ant::get_property<tFloat32>(oProperties, "p10"), 1.5f);
    EXPECT_EQ(ant::get_property<cString>(oProperties, "p12"), "front & <back>");
    // The one text "a.txt;b.txt" must have become two list items; a list holding the whole text as
    // a single name would still write the same text.
    EXPECT_EQ(ant::get_property<vexo_util::cFilenameList>(oProperties, "p14").size(), 2u);
    EXPECT_EQ(ant::get_property<vexo::base::flash::tNanoSeconds>(oProperties, "p17").nCount,
              -1500);

    cDOMElement oWritten;
    ASSERT_TRUE(cPropertiesDOMConvert::InstanceToDOM(oWritten, oProperties).IsOk());
    EXPECT_STREQ(oWritten.GetName().GetPtr(), "properties");
    EXPECT_EQ(EntriesOf(oWritten), oEntries);
    for (const cDOMElement& oChild : oWritten.GetChildren())
    {
        EXPECT_STREQ(oChild.GetName().GetPtr(), "property");
        // Exactly name and type. EntriesOf looks up just these two, so an additional attribute
        // would go unnoticed without this count.
        EXPECT_EQ(oChild.GetAttributes().size(), 2u);
        EXPECT_TRUE(oChild.GetChildren().empty());
    }
    // The written tree must also survive its own text form, which shows that the writer's escaping
    // can be read again.
    EXPECT_EQ(EntriesOf(Parse(oWritten.ToString().GetPtr())), oEntries);
}

// Each pair holds a text as someone might type it and the entry expected after one read and one
// write. For example 0x10 is read as 1*16 + 0 and written as 16, and the comma in "a,b;c" is
// accepted as a separator but written as a semicolon.
TEST(PropertyXml, NonCanonicalTextsAreReadAndWrittenCanonically)
{
    const std::vector<std::pair<std::string, tEntry>> oCases = {
        {"<property name=\"n\" type=\"tInt32\">0x10</property>", {"n", "tInt32", "16"}},
        {"<property name=\"n\" type=\"tFloat64\">2</property>", {"n", "tFloat64", "2.000000"}},
        {"<property name=\"n\" type=\"cFilenameList\">a,b;c</property>",
         {"n", "cFilenameList", "a;b;c"}},
        // No name attribute: a property named "".
        {"<property type=\"tInt16\">5</property>", {"", "tInt16", "5"}},
    };
    for (const auto& oCase : oCases)
    {
        SCOPED_TRACE(oCase.first);
        ant::IProperty* pProperty = nullptr;
        ASSERT_TRUE(cPropertyDOMConvert::DOMCreateInstance(Parse(oCase.first), &pProperty).IsOk());
        // DOMCreateInstance hands over a new object that the caller must delete. Ownership is
        // taken only after the ASSERT, so a failed call leaves nothing to delete.
        const std::unique_ptr<ant::IProperty> pOwned(pProperty);
        cDOMElement oElement;
        ASSERT_TRUE(cPropertyDOMConvert::InstanceToDOM(oElement, *pOwned).IsOk());
        EXPECT_EQ(tEntry(Attribute(oElement, "name"), Attribute(oElement, "type"),
                         oElement.GetData().GetPtr()),
                  oCase.second);
    }
}

// The rows fall into two groups: elements that are refused, which must leave the out pointer
// alone, and incomplete or odd elements that still make a property. An unknown type name such as
// TINT32 belongs to the second group, as type names are matched by case and foreign ones are kept.
TEST(PropertyXml, MalformedPropertyElements)
{
    struct tCase
    {
        const char* strXML;
        tResult oCode;
        const char* strDescription; // start of it on failure
        tEntry oProperty;           // on success
    };
    const tCase aCases[] = {
        {"<Property name=\"n\" type=\"tInt32\">1</Property>", ERR_INVALID_ARG,
         "element 'Property' is not a 'property' element", {}},
        {"<properties/>", ERR_INVALID_ARG, "element 'properties' is not a 'property' element", {}},
        {"<property name=\"n\" type=\"tInt32\">abc</property>", ERR_FAILED, "exception: stoll", {}},
        {"<property name=\"n\" type=\"tUInt64\">abc</property>", ERR_FAILED, "exception: stoull",
         {}},
        // Missing attributes and text: an anonymous property of nothing.
        {"<property/>", ERR_NOERROR, "", {"", "", ""}},
        {"<property name=\"n\">text</property>", ERR_NOERROR, "", {"n", "", "text"}},
        {"<property name=\"n\" type=\"TINT32\">x</property>", ERR_NOERROR, "", {"n", "TINT32", "x"}},
        // Below a property element nothing is read.
        {"<property name=\"n\" type=\"tInt32\">4<property name=\"m\" type=\"tInt32\">5</property>"
         "</property>",
         ERR_NOERROR, "", {"n", "tInt32", "4"}},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strXML);
        // An address that is compared but never dereferenced. Unlike nullptr as the start value,
        // it also reveals a failing call that resets the pointer to null.
        ant::IProperty* const pSentinel = reinterpret_cast<ant::IProperty*>(0x10);
        ant::IProperty* pProperty = pSentinel;
        const tResult oResult = cPropertyDOMConvert::DOMCreateInstance(Parse(oCase.strXML), &pProperty);
        EXPECT_EQ(oResult.GetErrorCode().value, oCase.oCode.GetErrorCode().value);
        if (oCase.oCode.IsFailed())
        {
            // Only the start is compared, because the description goes on after the exception's
            // text.
            EXPECT_TRUE(StartsWith(oResult.GetDescription(), oCase.strDescription))
                << oResult.GetDescription();
            // The continue below is needed too: on failure the pointer still holds the sentinel,
            // and the unique_ptr further down would try to delete it.
            EXPECT_EQ(pProperty, pSentinel);
            continue;
        }
        // Must stay in front of the unique_ptr, and must be fatal, for the same reason: a success
        // that did not set the pointer would end in deleting address 0x10.
        ASSERT_NE(pProperty, pSentinel);
        const std::unique_ptr<ant::IProperty> pOwned(pProperty);
        cDOMElement oElement;
        ASSERT_TRUE(cPropertyDOMConvert::InstanceToDOM(oElement, *pOwned).IsOk());
        EXPECT_EQ(tEntry(Attribute(oElement, "name"), Attribute(oElement, "type"),
                         oElement.GetData().GetPtr()),
                  oCase.oProperty);
        // In the row with the nested element, m with the text 5 must not turn up as a property
        // below n.
        EXPECT_FALSE(pOwned->HasProperties());
    }

    // The conversion failure says which property and text it was.
    ant::IProperty* pProperty = nullptr;
    // Same kind of input as the tInt32 row of the table, but with a telling name, so that both the
    // name and the text can be recognised in the message.
    const tResult oResult = cPropertyDOMConvert::DOMCreateInstance(
        Parse("<property name=\"count\" type=\"tInt32\">abc</property>"), &pProperty);
    // The table pins how the description begins, with the exception's text. This sentence stands
    // further on, hence a search instead of a prefix check.
    EXPECT_NE(std::string(oResult.GetDescription())
                  .find("cannot read the text 'abc' of property 'count' as tInt32"),
              std::string::npos)
        << oResult.GetDescription();
    // Still null because the failed call did not touch it, not because it was cleared; the
    // sentinel rows show the difference.
    EXPECT_EQ(pProperty, nullptr);

    // The element is valid here, so the null out pointer alone is the cause of the error.
    EXPECT_EQ(cPropertyDOMConvert::DOMCreateInstance(Parse("<property/>"), nullptr), ERR_POINTER);
}

// Each case reads into a container that already holds kept = 1. This shows three things at once: a
// refused root changes nothing, an accepted one adds to the container instead of replacing it, and
// a child that cannot be read does not stop those after it.
TEST(PropertyXml, MalformedDocuments)
{
    struct tCase
    {
        const char* strLabel;
        std::string strXML;
        tResult oCode;
        const char* strDescription;
        std::vector<tEntry> oProperties; // the container afterwards
    };
    // The expected content wherever nothing may have been changed.
    const std::vector<tEntry> oKept = {{"kept", "tInt32", "1"}};
    const tCase aCases[] = {
        {"wrong case", "<PROPERTIES><property name=\"n\" type=\"tInt32\">2</property></PROPERTIES>",
         ERR_INVALID_ARG, "element 'PROPERTIES' is not a 'properties' element", oKept},
        {"single property", "<property name=\"n\" type=\"tInt32\">2</property>", ERR_INVALID_ARG,
         "element 'property' is not a 'properties' element", oKept},
        {"empty", "<properties/>", ERR_NOERROR, "", oKept},
        {"unreadable child skipped",
         "<properties><property name=\"a\" type=\"tInt32\">abc</property>"
         "<property name=\"b\" type=\"tInt32\">3</property></properties>",
         ERR_NOERROR, "", {{"b", "tInt32", "3"}, {"kept", "tInt32", "1"}}},
        {"other elements skipped",
         "<properties><value name=\"a\" type=\"tInt32\">1</value><!-- note -->"
         "<property name=\"b\" type=\"cString\">x</property></properties>",
         ERR_NOERROR, "", {{"b", "cString", "x"}, {"kept", "tInt32", "1"}}},
        {"same name twice, the later wins",
         "<properties><property name=\"kept\" type=\"tInt32\">5</property>"
         "<property name=\"kept\" type=\"tInt32\">6</property></properties>",
         ERR_NOERROR, "", {{"kept", "tInt32", "6"}}},
        // A present name keeps its type; a text it cannot read leaves what
        // the type's parser left (it zeroes before it fails), unreported.
        {"present name, other type",
         "<properties><property name=\"kept\" type=\"cString\">9</property></properties>",
         ERR_NOERROR, "", {{"kept", "tInt32", "9"}}},
        {"present name, unreadable text",
         "<properties><property name=\"kept\" type=\"cString\">nine</property></properties>",
         ERR_NOERROR, "", {{"kept", "tInt32", "0"}}},
        // Both are named "": the later one takes the entry and its type.
        {"missing attributes",
         "<properties><property>t</property><property type=\"tBool\">true</property>"
         "</properties>",
         ERR_NOERROR, "", {{"", "tBool", "true"}, {"kept", "tInt32", "1"}}},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strLabel);
        cProperties oProperties;
        // Set afresh in a new container for each case, so an earlier document cannot influence a
        // later one.
        ASSERT_TRUE(ant::set_property<tInt32>(oProperties, "kept", 1).IsOk());
        const tResult oResult =
            cPropertiesDOMConvert::DOMToInstance(Parse(oCase.strXML), oProperties);
        EXPECT_EQ(oResult.GetErrorCode().value, oCase.oCode.GetErrorCode().value);
        EXPECT_TRUE(StartsWith(oResult.GetDescription(), oCase.strDescription))
            << oResult.GetDescription();
        // Checked for failures as well as successes. The order counts: b comes before kept
        // although kept was there first.
        EXPECT_EQ(EntriesOf(oProperties), oCase.oProperties);
    }
}

TEST(PropertyXml, DeepNestingIsRefusedOrIgnored)
{
    // Deeper than the DOM reads: the DOM refuses the text, nothing crashes.
    std::string strTooDeep = "<properties>";
    // The properties root comes on top, so the text opens nMaxDepth + 11 levels.
    const tSize nTooDeep = cDOMElement::m_nMaxDepth + 10;
    for (tSize nLevel = 0; nLevel < nTooDeep; ++nLevel)
    {
        strTooDeep += "<property name=\"n\" type=\"tInt32\">";
    }
    // As many closing tags as opening ones, which leaves the depth as the only fault the DOM can
    // find in the text.
    for (tSize nLevel = 0; nLevel < nTooDeep; ++nLevel)
    {
        strTooDeep += "</property>";
    }
    strTooDeep += "</properties>";
    cDOM oDom;
    EXPECT_EQ(oDom.FromString(strTooDeep.c_str(), true), ERR_OUT_OF_RANGE);

    // As deep as the DOM reads: only the first level is a property.
    std::string strDeep = "<properties><property name=\"top\" type=\"tInt32\">1";
    // The root and "top" are two levels already, and this loop adds nMaxDepth - 2 more. With a
    // maximum of 5 it runs for 2, 3 and 4, which gives 2 + 3 = 5 levels.
    for (tSize nLevel = 2; nLevel < cDOMElement::m_nMaxDepth; ++nLevel)
    {
        strDeep += "<property name=\"n\" type=\"tInt32\">2";
    }
    // Closes "top" and the elements of the loop above, nMaxDepth - 1 in all; the root is closed
    // separately. With a maximum of 5 these are 4 closing tags. Change both loops together or the
    // text is no longer well formed.
    for (tSize nLevel = 1; nLevel < cDOMElement::m_nMaxDepth; ++nLevel)
    {
        strDeep += "</property>";
    }
    strDeep += "</properties>";
    cProperties oProperties;
    ASSERT_TRUE(cPropertiesDOMConvert::DOMToInstance(Parse(strDeep), oProperties).IsOk());
    EXPECT_EQ(EntriesOf(oProperties), (std::vector<tEntry>{{"top", "tInt32", "1"}}));
    // The levels below "top" must not have become properties below it either.
    EXPECT_EQ(Describe(*SubOf(oProperties, "top")).size(), 0u);
}

// The target element starts with a foreign tag, an old type, an extra attribute, text and a child.
// Tag, name, type and text are set by the writer; whatever it does not own has to survive.
TEST(PropertyXml, WritingAPropertyKeepsTheRestOfTheElement)
{
    cDOMElement oElement = Parse("<entry type=\"old\" unit=\"ms\">old text<child/></entry>");
    property<tInt32> oProperty("count", 5);
    object_ptr<IProperties> pSub;
    ASSERT_TRUE(oProperty.GetProperties(pSub).IsOk());
    // Gives the property something below itself, so the test can show that the writer leaves it
    // out.
    ASSERT_TRUE(ant::set_property<tInt32>(*pSub, "below", 1).IsOk());

    ASSERT_TRUE(cPropertyDOMConvert::InstanceToDOM(oElement, oProperty).IsOk());
    EXPECT_STREQ(oElement.GetName().GetPtr(), "property");
    EXPECT_EQ(Attribute(oElement, "name"), "count");
    // The old type is replaced in place, not kept beside the new one.
    EXPECT_EQ(Attribute(oElement, "type"), "tInt32");
    EXPECT_EQ(Attribute(oElement, "unit"), "ms");
    EXPECT_STREQ(oElement.GetData().GetPtr(), "5");
    // The old child stays; the sub-property is not written.
    ASSERT_EQ(oElement.GetChildren().size(), 1u);
    // front() on an empty list would be undefined, so the size check above has to be a fatal one.
    EXPECT_STREQ(oElement.GetChildren().front().GetName().GetPtr(), "child");
}

// The expectations fix the order of the writer's steps: rename the element, ask the value for its
// type and text, and only then set attributes and data. Even when the type was answered and the
// text failed, no attribute has been written.
TEST(PropertyXml, WritingFailuresKeepTheRename)
{
    struct tCase
    {
        const char* strLabel;
        cSourceValue::tBehaviour eType;
        cSourceValue::tBehaviour eText;
        tResult oCode;
    };
    // A failure reported by the value keeps its own code, ERR_NOACCESS for the text. An exception
    // does not escape but becomes ERR_FAILED.
    const tCase aCases[] = {
        {"type fails", cSourceValue::Fail, cSourceValue::Answer, ERR_FAILED},
        {"type throws", cSourceValue::Throw, cSourceValue::Answer, ERR_FAILED},
        {"text fails", cSourceValue::Answer, cSourceValue::Fail, ERR_NOACCESS},
        {"text throws", cSourceValue::Answer, cSourceValue::Throw, ERR_FAILED},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strLabel);
        cSourceProperty oProperty("p", cSourceValue("tInt32", {}, "1"));
        oProperty.m_oValue.m_eType = oCase.eType;
        oProperty.m_oValue.m_eText = oCase.eText;
        cDOMElement oElement = Parse("<entry>old</entry>");
        const tResult oResult = cPropertyDOMConvert::InstanceToDOM(oElement, oProperty);
        EXPECT_EQ(oResult.GetErrorCode().value, oCase.oCode.GetErrorCode().value);
        EXPECT_STREQ(oElement.GetName().GetPtr(), "property");
        EXPECT_STREQ(oElement.GetData().GetPtr(), "old");
        EXPECT_TRUE(oElement.GetAttributes().empty());
    }
}

// Writing into an element that has children adds to them. Writing twice into the same element
// would thus list the properties twice.
TEST(PropertyXml, WritingAContainerAppendsAfterTheChildren)
{
    cDOMElement oElement = Parse("<list><old/></list>");
    cProperties oProperties;
    // label is set before count, yet count is expected first: the output follows the container's
    // order, not the order of the calls.
    ASSERT_TRUE(ant::set_property<cString>(oProperties, "label", cString("front")).IsOk());
    ASSERT_TRUE(ant::set_property<tInt32>(oProperties, "count", 5).IsOk());
    ASSERT_TRUE(cPropertiesDOMConvert::InstanceToDOM(oElement, oProperties).IsOk());
    EXPECT_STREQ(oElement.GetName().GetPtr(), "properties");
    EXPECT_EQ(EntriesOf(oElement),
              (std::vector<tEntry>{{"", "", ""}, {"count", "tInt32", "5"}, {"label", "cString", "front"}}));
    EXPECT_STREQ(oElement.GetChildren().front().GetName().GetPtr(), "old");

    // Without any property the element is still renamed, so the result is a valid empty document
    // that DOMToInstance accepts.
    cDOMElement oEmpty;
    cProperties oNone;
    ASSERT_TRUE(cPropertiesDOMConvert::InstanceToDOM(oEmpty, oNone).IsOk());
    EXPECT_STREQ(oEmpty.GetName().GetPtr(), "properties");
    EXPECT_TRUE(oEmpty.GetChildren().empty());
}

TEST(PropertyXml, WritingAContainerStopsAtTheFirstFailure)
{
    // Stored properties always answer; a failing value needs a container
    // of the test's own, which hands out a, then b whose text fails.
    class cFailingSource : public ant::cPropertiesHelper
    {
    public:
        // The writer reaches the properties by passing a target of its own to Get. Results of
        // SetProperty are handed back, because the writer learns of a failure only through this
        // return value.
        tResult Get(IProperties& oTarget) const override
        {
            const property<tInt32> oFirst("a", 1);
            tResult oResult = oTarget.SetProperty(oFirst);
            if (oResult.IsFailed())
                return oResult;
            cSourceProperty oBroken("b", cSourceValue("tInt32", {}, "2"));
            oBroken.m_oValue.m_eText = cSourceValue::Fail;
            return oTarget.SetProperty(oBroken);
        }
        tResult SetProperty(const ant::IProperty&) override { return ERR_NOT_IMPL; }
    } oSource;

    cDOMElement oElement;
    const tResult oResult = cPropertiesDOMConvert::InstanceToDOM(oElement, oSource);
    // The code comes from the failing text of b and reaches the caller through Get unchanged.
    EXPECT_EQ(oResult, ERR_NOACCESS);
    // The child made for b stays, renamed but unfilled.
    EXPECT_EQ(EntriesOf(oElement), (std::vector<tEntry>{{"a", "tInt32", "1"}, {"", "", ""}}));

    // A helper without an element must refuse to write with an error of its own, and still answer
    // Exists and GetSize as an empty container would instead of using the null pointer.
    cPropertiesDOMConvertHelper oWithout(nullptr);
    const tResult oNoElement = oWithout.SetProperty(property<tInt32>("a", 1));
    EXPECT_EQ(oNoElement, ERR_NOT_INITIALIZED);
    EXPECT_STREQ(oNoElement.GetDescription(), "no element to write the property into");
    EXPECT_FALSE(oWithout.Exists("a"));
    EXPECT_EQ(oWithout.GetSize(), 0u);
}

} // namespace
