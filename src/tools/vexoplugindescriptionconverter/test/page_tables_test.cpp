// The tables of a component's parts: pins, runners, binding objects,
// dynamic pins, properties, stream types, and the checks of --validate.
#include "converter_test_support.h"
#include "page_tables.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

using namespace converter_test;
namespace pd = converter::pd;

// Its helpers build on one another: each ends in LoadFilter(), which loads a fresh description.
// Any helper call therefore clears the validation and compact flags and replaces the description
// that earlier references point into.
class PageTables : public cConverterTest
{
protected:
    /// Loads a description whose one filter has these parts.
    const pd::Graph_object_description& LoadFilter(const std::string& strProperties,
                                                   const std::string& strPinSet)
    {
        tDescription oDescription;
        // The properties are passed as bare elements and wrapped here, while the pin set must
        // already be a finished pin_set() result.
        oDescription.strFilters = filter("demo.filter.cid", "Demo Filter", "filters",
                                         properties(strProperties), strPinSet);
        Load(oDescription);
        // The description above holds exactly one filter, so front() has an element. The reference
        // points into the run state's description, not into a local, and so outlives this
        // function.
        return Description().getFilter_descriptions().getFilter_description().front();
    }

    // For tests of the pin set's tables; the filter gets an empty property list.
    const pd::Pin_set_description& LoadPinSet(const std::string& strPinSet)
    {
        return LoadFilter("", strPinSet).getPin_set_description();
    }

    // Returns everything that property_descriptions() writes, heading included. The stream type
    // flag selects the form used inside a stream type's table: no heading, and definitions shown
    // as code.
    std::string PropertyTable(const std::string& strProperties, bool bStreamType = false)
    {
        const pd::Graph_object_description& oFilter = LoadFilter(strProperties, pin_set(""));
        std::ostringstream oPage;
        // "Demo Filter" is passed as the component's name, which the tests below see again in the
        // message about a missing description.
        converter::property_descriptions(
            oPage, oFilter.getProperty_set_description().getProperty_descriptions(), "Demo Filter",
            bStreamType);
        return oPage.str();
    }

    /// The text of the one property row's Subproperties cell.
    std::string Subproperties(const std::string& strRest)
    {
        const std::string strTable = PropertyTable(property("p", "tInt32", "1", strRest));
        // The ends of cell, row and table together occur once, after the last cell of the last
        // row, so searching for the whole sequence finds the end of the Subproperties column.
        const std::string strRowEnd = "</td></tr>\n</table>\n";
        const std::size_t nEnd = strTable.rfind(strRowEnd);
        // Searches backwards from the end found above, which gives the start of the last cell.
        // This works as long as the cell's own text contains no further cell tag.
        const std::size_t nStart = strTable.rfind("<td>", nEnd);
        // Checked before any arithmetic, since npos plus an offset would wrap around. The returned
        // text then fails the comparison with a readable value.
        if (nEnd == std::string::npos || nStart == std::string::npos)
        {
            return "<no row>";
        }
        // The 4 is the length of the opening cell tag, skipped at the start and therefore
        // subtracted from the length too. For an empty cell nEnd equals nStart + 4, which gives an
        // empty string.
        return strTable.substr(nStart + 4, nEnd - nStart - 4);
    }
};

// Direction 2 alone makes an output. The values 0, 1 and even 7 count as input, so no pin is
// dropped for an unexpected number, and both groups keep the order of the description.
TEST_F(PageTables, PinsSplitByDirection)
{
    const pd::Pin_set_description& oPinSet =
        LoadPinSet(pin_set(pin("a", 1) + pin("b", 2) + pin("c", 0) + pin("d", 2) + pin("e", 7)));
    // The pair holds pointers to the pins of the loaded description, inputs first. They can be
    // used here because nothing is loaded again before the end of the test.
    const auto oPins = converter::get_input_output_pins(oPinSet.getPin_descriptions());
    std::vector<std::string> vecInputs;
    std::vector<std::string> vecOutputs;
    for (const pd::Pin_description* pPin : oPins.first)
    {
        vecInputs.push_back(pPin->getName());
    }
    for (const pd::Pin_description* pPin : oPins.second)
    {
        vecOutputs.push_back(pPin->getName());
    }
    EXPECT_EQ((std::vector<std::string>{"a", "c", "e"}), vecInputs);
    EXPECT_EQ((std::vector<std::string>{"b", "d"}), vecOutputs);
}

// A group without pins has neither heading nor table, and inputs come before outputs whatever the
// order in the description. The name cell keeps the pin's text while the reference uses the
// normalised form: "Out 1" is shown as it is but linked as demo_plugin_demo_filter_cid_out_1.
TEST_F(PageTables, PinTables)
{
    struct tCase
    {
        const char* strName;
        std::string strPins;
        std::string strExpected;
    };
    const std::string strHead =
        "<table>\n<tr><th>Name</th><th>Stream Type</th><th>Description</th></tr>\n";
    const std::vector<tCase> vecCases = {
        {"none", "", ""},
        {"input only", pin("in", 1),
         "\\par \"Input Pins\"\n" + strHead +
             "<tr>\n<td>in</td>\n<td>\\ref demo_plugin_demo_filter_cid_in "
             "\"vexo/default\"</td>\n<td>a pin</td>\n"
             "</tr>\n</table>\n"},
        {"output only", pin("Out 1", 2, "vexo/video"),
         "\\par \"Output Pins\"\n" + strHead +
             "<tr>\n<td>Out 1</td>\n<td>\\ref demo_plugin_demo_filter_cid_out_1 "
             "\"vexo/video\"</td>\n"
             "<td>a pin</td>\n</tr>\n</table>\n"},
        {"both, inputs first", pin("o", 2) + pin("i", 0),
         "\\par \"Input Pins\"\n" + strHead +
             "<tr>\n<td>i</td>\n<td>\\ref demo_plugin_demo_filter_cid_i "
             "\"vexo/default\"</td>\n<td>a pin</td>\n"
             "</tr>\n</table>\n\\par \"Output Pins\"\n" +
             strHead +
             "<tr>\n<td>o</td>\n<td>\\ref demo_plugin_demo_filter_cid_o "
             "\"vexo/default\"</td>\n<td>a pin</td>\n"
             "</tr>\n</table>\n"},
    };
    for (const tCase& oCase : vecCases)
    {
        const pd::Pin_set_description& oPinSet = LoadPinSet(pin_set(oCase.strPins));
        std::ostringstream oPage;
        // The component's name becomes the middle part of each reference. stream_types() must be
        // given the same name for its anchors to match these references.
        converter::pins_table(oPage, oPinSet.getPin_descriptions(), "demo.filter.cid");
        EXPECT_EQ(oCase.strExpected, oPage.str()) << oCase.strName;
    }
}

// Checks the runner table with and without a trigger hint. Flags appear as 1 and 0 here, unlike
// the words true and false in the dynamic pins table, and the columns follow their own order: the
// data input comes directly after the data flag.
TEST_F(PageTables, RunnerRows)
{
    const std::string strHint =
        "<trigger_hint><data_triggered>true</data_triggered>"
        "<thread_triggered>false</thread_triggered><timer_triggered>true</timer_triggered>"
        "<data_input>in</data_input><thread_cyclic>true</thread_cyclic>"
        "<timer_interval>-5</timer_interval></trigger_hint>";
    // The second runner has no hint, so its six trigger cells must carry the placeholder and keep
    // the row as wide as the header.
    const pd::Pin_set_description& oPinSet =
        LoadPinSet(pin_set("", runner("r1", strHint) + runner("r2")));
    std::ostringstream oPage;
    converter::runner_descriptions(oPage, oPinSet.getRunner_descriptions(), "demo.filter.cid");
    EXPECT_EQ(
        "\\par \"Runner\"\n<table>\n"
        "<tr><th>Name</th><th>Activation Type</th><th>Data Triggered</th><th>Data Input</th>"
        "<th>Thread Triggered</th><th>Thread Cyclic</th><th>Timer Triggered</th><th>Timer "
        "Interval</th>"
        "<th>Description</th></tr>\n"
        "<tr><td>r1</td><td>9</td><td>1</td><td>in</td><td>0</td><td>1</td><td>1</td><td>-5</td>"
        "<td>a runner</td></tr>\n"
        "<tr><td>r2</td><td>9</td><td><not present></td><td><not present></td><td><not "
        "present></td>"
        "<td><not present></td><td><not present></td><td><not present></td><td>a runner</td></tr>\n"
        "</table>\n",
        oPage.str());

    std::ostringstream oNone;
    // This load replaces the description that oPinSet refers to, so oPinSet must not be used from
    // here on.
    converter::runner_descriptions(oNone, LoadPinSet(pin_set("")).getRunner_descriptions(), "c");
    EXPECT_EQ("", oNone.str());
}

// Two flags for pins are given in both rows; the two for binding pins may be absent, and then the
// table shows a placeholder instead of assuming false.
TEST_F(PageTables, DynamicPins)
{
    struct tCase
    {
        const char* strName;
        std::string strFlags;
        // Expected cells in the order input pins, output pins, input binding pins, output binding
        // pins. The check below indexes 0 to 3, so each row needs four entries.
        std::vector<std::string> vecCells;
    };
    const std::vector<tCase> vecCases = {
        {"all given",
         "<dynamic_input_pins>true</dynamic_input_pins><dynamic_output_pins>false</"
         "dynamic_output_pins>"
         "<dynamic_input_binding_pins>false</dynamic_input_binding_pins>"
         "<dynamic_output_binding_pins>true</dynamic_output_binding_pins>",
         {"true", "false", "false", "true"}},
        {"binding flags absent",
         "<dynamic_input_pins>false</dynamic_input_pins><dynamic_output_pins>true</"
         "dynamic_output_pins>",
         {"false", "true", "<not present>", "<not present>"}},
    };
    for (const tCase& oCase : vecCases)
    {
        // The flags are the fourth argument, so the pins, runners and bindings before them are
        // passed as empty.
        const pd::Pin_set_description& oPinSet = LoadPinSet(pin_set("", "", "", oCase.strFlags));
        std::ostringstream oPage;
        converter::dynamic_pins(oPage, oPinSet);
        EXPECT_EQ("\\par \"Dynamic Pins\"\n<table>\n<tr><th>Dynamic Input Pins</th><td>" +
                      oCase.vecCells[0] + "</td></tr><tr><th>Dynamic Output Pins</th><td>" +
                      oCase.vecCells[1] + "</td></tr><tr><th>Dynamic Input Binding Pins</th><td>" +
                      oCase.vecCells[2] + "</td></tr><tr><th>Dynamic Output Binding Pins</th><td>" +
                      oCase.vecCells[3] + "</td></tr></table>\n",
                  oPage.str())
            << oCase.strName;
    }
}

// Direction 2 makes a server, shown under the output heading; 1 and 0 make clients, shown under
// the input heading. The server is given first in the description but must come last on the page.
TEST_F(PageTables, BindingObjectsSplitIntoClientAndServer)
{
    const pd::Pin_set_description& oPinSet =
        LoadPinSet(pin_set("", "", binding("s", 2) + binding("c", 1) + binding("n", 0)));
    const auto oObjects =
        converter::get_client_servce_binding_objects(oPinSet.getBinding_object_descriptions());
    // ASSERT rather than EXPECT, because the access to element 0 below needs the size to be right;
    // a failure here leaves the test before that.
    ASSERT_EQ(2u, oObjects.first.size());
    ASSERT_EQ(1u, oObjects.second.size());
    EXPECT_EQ("s", std::string(oObjects.second[0]->getName()));

    std::ostringstream oPage;
    converter::binding_object_descriptions(oPage, oPinSet.getBinding_object_descriptions(),
                                           "demo.filter.cid");
    const std::string strHead =
        "<table>\n<tr><th>Name</th><th>IID</th><th>Proxy OID</th><th>Description</th></tr>\n";
    EXPECT_EQ(
        "\\par \"Input Binding Objects\"\n" + strHead +
            "<tr><td>c</td><td>demo.iid</td><td>proxy</td><td>a binding</td></tr>\n"
            "<tr><td>n</td><td>demo.iid</td><td>proxy</td><td>a binding</td></tr>\n</table>\n"
            "\\par \"Output Binding Objects\"\n" +
            strHead +
            "<tr><td>s</td><td>demo.iid</td><td>proxy</td><td>a binding</td></tr>\n</table>\n",
        oPage.str());
}

// Compares the whole table in both forms, for a component and for a stream type.
TEST_F(PageTables, PropertyRows)
{
    const std::string strHead = "<table>\n<tr><th>Name</th><th>Value</th><th>Type</"
                                "th><th>Description</th><th>Subproperties</th></tr>\n";
    struct tCase
    {
        const char* strName;
        std::string strProperties;
        // True for the table nested in a stream type's cell, which has no heading of its own.
        bool bStreamType;
        std::string strExpected;
    };
    // A list of tree nodes alone still gives heading and table header, since the list is not
    // empty; just the rows are skipped. The DDL value is written with entities and becomes a real
    // tag when the XML is parsed. It is framed as code for the lower-case name in a stream type,
    // but not for the upper-case name and not in a component.
    const std::vector<tCase> vecCases = {
        {"none", "", false, ""},
        {"one", property("rate", "tInt32", "10"), false,
         "\\par \"Properties\"\n" + strHead +
             "<tr><td>rate</td><td>10</td><td>tInt32</td><td>about "
             "it</td><td></td></tr>\n</table>\n"},
        {"no description text", property("rate", "tInt32", "10", ""), false,
         "\\par \"Properties\"\n" + strHead +
             "<tr><td>rate</td><td>10</td><td>tInt32</td><td></td><td></td></tr>\n</table>\n"},
        {"tree nodes only", property("node", "tree_node_property", "", ""), false,
         "\\par \"Properties\"\n" + strHead + "</table>\n"},
        {"stream type: no heading", property("bits", "tUInt8", "8"), true,
         strHead + "<tr><td>bits</td><td>8</td><td>tUInt8</td><td>about "
                   "it</td><td></td></tr>\n</table>\n"},
        {"stream type: DDL as code", property("ddl_md_definitions", "cString", "&lt;ddl/&gt;"),
         true,
         strHead + "<tr><td>ddl_md_definitions</td><td>\n\\code{.xml}<ddl/>\\endcode\n</"
                   "td><td>cString</td>"
                   "<td>about it</td><td></td></tr>\n</table>\n"},
        {"stream type: the end of the name is case-sensitive",
         property("MD_DEFINITIONS", "cString", "x"), true,
         strHead + "<tr><td>MD_DEFINITIONS</td><td>x</td><td>cString</td><td>about "
                   "it</td><td></td></tr>\n</table>\n"},
        {"component: no code", property("ddl_md_definitions", "cString", "x"), false,
         "\\par \"Properties\"\n" + strHead +
             "<tr><td>ddl_md_definitions</td><td>x</td><td>cString</td><td>about "
             "it</td><td></td></tr>\n</table>\n"},
    };
    for (const tCase& oCase : vecCases)
    {
        EXPECT_EQ(oCase.strExpected, PropertyTable(oCase.strProperties, oCase.bStreamType))
            << oCase.strName;
    }
}

// Covers the last column of a property row, which gathers the value list, the range and the file
// filter.
TEST_F(PageTables, Subproperties)
{
    const std::string strList =
        "<list><property_list_enumeration><name>a</name><value>1</value>"
        "</property_list_enumeration><property_list_enumeration><name>b</name>"
        "<value>2</value></property_list_enumeration></list>";
    // The text passed to Subproperties() replaces property()'s default remainder, so each case has
    // to supply its own description. The pieces must also keep the schema's order: list and flag
    // before the description, range and filename after it.
    const std::string strText = "<description_text>d</description_text>";
    struct tCase
    {
        const char* strName;
        std::string strRest;
        std::string strExpected;
    };
    // The parts follow one another without a separator, hence "b = 2Value Range:". A range needs
    // both limits, an empty list writes nothing, and a list without the flag counts as not
    // extendable. In the escaped case the parser removes one level, leaving an entity that
    // html_escape() turns into a bracket, and the three newlines shrink to one.
    const std::vector<tCase> vecCases = {
        {"list, not extendable", strList + "<list_extendable>false</list_extendable>" + strText,
         "Value List:<br>a = 1<br>b = 2"},
        {"list, extendable", strList + "<list_extendable>true</list_extendable>" + strText,
         "Extendable Value List:<br>a = 1<br>b = 2"},
        {"list without flag", strList + strText, "Value List:<br>a = 1<br>b = 2"},
        {"empty list", "<list/>" + strText, ""},
        {"list and range",
         strList + "<list_extendable>false</list_extendable>" + strText +
             "<minimum_value>0</minimum_value><maximum_value>10</maximum_value>",
         "Value List:<br>a = 1<br>b = 2Value Range:<br>minimum = 0<br>maximum = 10"},
        {"minimum alone", strText + "<minimum_value>0</minimum_value>", ""},
        {"maximum alone", strText + "<maximum_value>0</maximum_value>", ""},
        {"escaped value",
         "<list><property_list_enumeration><name>x</name><value>x&amp;lt;y\n\n\nz</value>"
         "</property_list_enumeration></list>" +
             strText,
         "Value List:<br>x = x<y\nz"},
        {"file filter",
         strText + "<filename_description><write>false</write>"
                   "<extension_filter>*.dat</extension_filter></filename_description>",
         "Filename Extension Filter:<br>*.dat"},
        {"file without filter",
         strText + "<filename_description><write>true</write></filename_description>", ""},
        {"all three",
         strList + strText +
             "<minimum_value>1</minimum_value><maximum_value>2</"
             "maximum_value><filename_description><write>false"
             "</write><extension_filter>*.x</extension_filter></filename_description>",
         "Value List:<br>a = 1<br>b = 2Value Range:<br>minimum = 1<br>maximum = 2Filename "
         "Extension "
         "Filter:<br>*.x"},
    };
    for (const tCase& oCase : vecCases)
    {
        EXPECT_EQ(oCase.strExpected, Subproperties(oCase.strRest)) << oCase.strName;
    }
}

// The output pin is given first, yet the input section comes first on the page. A pin without
// properties leaves the last cell empty, while the other gets a nested table without the heading.
// The anchors are the targets of the references that pins_table() writes.
TEST_F(PageTables, StreamTypeSections)
{
    const pd::Graph_object_description& oFilter =
        LoadFilter("", pin_set(pin("o", 2, "vexo/plain", "out", property("size", "tUInt32", "4")) +
                               pin("i", 1, "vexo/none")));
    std::ostringstream oPage;
    converter::stream_types(oPage, oFilter.getPin_set_description(), "demo.filter.cid");
    EXPECT_EQ(
        "\\par \"Input Pin Stream Types\"\n\\anchor demo_plugin_demo_filter_cid_i\n<table>\n"
        "<tr><th>Pin Name</th><td>i</td></tr><tr><th>Meta Type Name</th><td>vexo/none</td></tr>"
        "<tr><th>Stream Type Properties</th><td></td></tr></table>\n"
        "\\par \"Output Pin Stream Types\"\n\\anchor demo_plugin_demo_filter_cid_o\n<table>\n"
        "<tr><th>Pin Name</th><td>o</td></tr><tr><th>Meta Type Name</th><td>vexo/plain</td></tr>"
        "<tr><th>Stream Type Properties</th><td><table>\n"
        "<tr><th>Name</th><th>Value</th><th>Type</th><th>Description</th><th>Subproperties</th></"
        "tr>\n"
        "<tr><td>size</td><td>4</td><td>tUInt32</td><td>about it</td><td></td></tr>\n</table>\n"
        "</td></tr></table>\n",
        oPage.str());
}

// Runs each table function on input that must fail under validation, and checks the message as
// well as how far the output had got.
TEST_F(PageTables, ValidationStopsAtTheFirstMissingDescription)
{
    struct tCase
    {
        const char* strName;
        std::string strProperties;
        std::string strPinSet;
        // The table functions take different parts of a filter, so each is wrapped in a callable
        // with one common signature that the loop can use.
        std::function<void(std::ostream&, const pd::Graph_object_description&)> fnTable;
        std::string strMessage;
        // A piece of output that must already be in the stream when the exception leaves the
        // function.
        std::string strWritten;
    };
    const auto fnPins = [](std::ostream& oStream, const pd::Graph_object_description& oFilter)
    {
        converter::pins_table(oStream, oFilter.getPin_set_description().getPin_descriptions(),
                              oFilter.getName());
    };
    const auto fnRunners = [](std::ostream& oStream, const pd::Graph_object_description& oFilter)
    {
        converter::runner_descriptions(
            oStream, oFilter.getPin_set_description().getRunner_descriptions(), oFilter.getName());
    };
    const auto fnBindings = [](std::ostream& oStream, const pd::Graph_object_description& oFilter)
    {
        converter::binding_object_descriptions(
            oStream, oFilter.getPin_set_description().getBinding_object_descriptions(),
            oFilter.getName());
    };
    // Passes the label where the other wrappers pass the name, so its message speaks of 'Demo
    // Filter' and not of 'demo.filter.cid'.
    const auto fnProperties = [](std::ostream& oStream, const pd::Graph_object_description& oFilter)
    {
        converter::property_descriptions(
            oStream, oFilter.getProperty_set_description().getProperty_descriptions(),
            oFilter.getLabel(), false);
    };
    const auto fnStreamTypes =
        [](std::ostream& oStream, const pd::Graph_object_description& oFilter)
    { converter::stream_types(oStream, oFilter.getPin_set_description(), oFilter.getName()); };
    // The items called "later" lack a description too, so the message naming "bad" or "bare"
    // proves that the first one stops the run. The tree node has none either and is passed over.
    // The pin with an empty name also has an empty description, yet the anchor message is
    // expected: the reference is built before the description is checked.
    const std::vector<tCase> vecCases = {
        {"pin", "", pin_set(pin("good", 1) + pin("bad", 1, "t", "") + pin("later", 1, "t", "")),
         fnPins, "missing description for pin 'bad' of component 'demo.filter.cid'",
         "<td>good</td>"},
        {"runner", "", pin_set("", runner("r", "", "")), fnRunners,
         "missing description for runner 'r' of component 'demo.filter.cid'", "\\par \"Runner\""},
        {"binding object", "", pin_set("", "", binding("b", 2, "")), fnBindings,
         "missing description for binding object 'b' of component 'demo.filter.cid'",
         "Output Binding Objects"},
        {"property after a tree node",
         property("node", "tree_node_property", "", "") + property("ok", "tBool", "true") +
             property("bare", "tBool", "true", "") + property("later", "tBool", "true", ""),
         pin_set(""), fnProperties,
         "missing description for property 'bare' of component 'Demo Filter'", "<td>ok</td>"},
        {"an empty pin name, anchor first", "", pin_set(pin("", 1, "t", "")), fnPins,
         "can't create anchor for query: 'pin_name: , component_name: demo.filter.cid, "
         "plugin_name: Demo Plugin'",
         "\\par \"Input Pins\""},
        {"a stream type of an empty pin name", "", pin_set(pin("", 1)), fnStreamTypes,
         "can't create anchor for query: 'pin_name: , component_name: demo.filter.cid, "
         "plugin_name: Demo Plugin'",
         "\\par \"Input Pin Stream Types\"\n"},
    };
    for (const tCase& oCase : vecCases)
    {
        const pd::Graph_object_description& oFilter =
            LoadFilter(oCase.strProperties, oCase.strPinSet);
        // Must follow LoadFilter(), whose Load() switches validation off again, and so has to be
        // repeated for each case.
        converter::bValidate = true;
        std::ostringstream oPage;
        try
        {
            oCase.fnTable(oPage, oFilter);
            // Reached when nothing was thrown; it reports the case by name and the loop goes on
            // with the checks below.
            ADD_FAILURE() << oCase.strName << ": no failure";
        }
        catch (const std::exception& oError)
        {
            EXPECT_EQ(oCase.strMessage, oError.what()) << oCase.strName;
        }
        // What came before stays; the table is not closed.
        EXPECT_NE(std::string::npos, oPage.str().find(oCase.strWritten)) << oCase.strName;
        EXPECT_EQ(std::string::npos, oPage.str().find("</table>")) << oCase.strName;
    }
}

// The same gaps as in the previous test, in one filter: property, pin, stream type property,
// runner and binding object have no description. With the flag off, as Load() leaves it, each
// table must still be written.
TEST_F(PageTables, WithoutValidationMissingDescriptionsPass)
{
    const pd::Graph_object_description& oFilter =
        LoadFilter(property("bare", "tBool", "true", ""),
                   pin_set(pin("p", 1, "t", "", property("st", "tBool", "1", "")),
                           runner("r", "", ""), binding("b", 1, "")));
    std::ostringstream oPage;
    EXPECT_NO_THROW(
        converter::pins_table(oPage, oFilter.getPin_set_description().getPin_descriptions(), "c"));
    EXPECT_NO_THROW(converter::runner_descriptions(
        oPage, oFilter.getPin_set_description().getRunner_descriptions(), "c"));
    EXPECT_NO_THROW(converter::binding_object_descriptions(
        oPage, oFilter.getPin_set_description().getBinding_object_descriptions(), "c"));
    EXPECT_NO_THROW(converter::property_descriptions(
        oPage, oFilter.getProperty_set_description().getProperty_descriptions(), "c", false));
    // Stream-type properties and a present but empty description text are
    // never checked.
    converter::bValidate = true;
    // Also shows that stream_types() ignores the pin's own empty description, which pins_table()
    // would reject under validation.
    EXPECT_NO_THROW(converter::stream_types(oPage, oFilter.getPin_set_description(), "c"));
    // Here the description_text element is present but empty, which passes, whereas an absent one
    // fails. For pins, runners and binding objects an empty description element is enough to fail.
    const pd::Graph_object_description& oEmptyText =
        LoadFilter(property("e", "tBool", "true", "<description_text/>"), pin_set(""));
    // Set a second time because the load just above has reset it.
    converter::bValidate = true;
    EXPECT_NO_THROW(converter::property_descriptions(
        oPage, oEmptyText.getProperty_set_description().getProperty_descriptions(), "c", false));
}

// Puts comment ends and starts into the texts that reach a page: property name, value and
// description, meta type name, pin description and definition code. The same page is then written
// framed and compact.
TEST_F(PageTables, CommentEndsInTextsOfFramedPages)
{
    // The entities keep the brackets from being read as markup. After parsing, the value is an
    // HTML comment with a comment end inside, where a nested empty HTML comment would close the
    // outer one too early.
    const std::string strValue = "&lt;!-- a */ b --&gt;";
    const pd::Graph_object_description& oFilter = LoadFilter(
        property("p*/", "cString", "v*/ /*", "<description_text>d*/</description_text>"),
        pin_set(pin("o", 2, "m*/", "out */", property("ddl_md_definitions", "cString", strValue)),
                "", ""));
    // Captures the filter by reference and loads nothing, so two calls differ solely by the
    // compact flag set between them.
    const auto fnPage = [&oFilter]()
    {
        std::ostringstream oPage;
        converter::property_descriptions(
            oPage, oFilter.getProperty_set_description().getProperty_descriptions(), "c", false);
        converter::pins_table(oPage, oFilter.getPin_set_description().getPin_descriptions(), "c");
        converter::stream_types(oPage, oFilter.getPin_set_description(), "c");
        return oPage.str();
    };
    const std::string strFramed = fnPage();
    // The search covers the whole page, so a text that one of the three functions forgot to treat
    // would show up here.
    EXPECT_EQ(std::string::npos, strFramed.find("*/")) << strFramed;
    EXPECT_EQ(std::string::npos, strFramed.find("/*")) << strFramed;
    // Together with the next checks this shows that the texts are still on the page in their
    // broken-up form, and were not simply dropped.
    EXPECT_NE(std::string::npos,
              strFramed.find("<td>p*<!-- -->/</td><td>v*<!-- -->/ /<!-- -->*</td>"));
    EXPECT_NE(std::string::npos, strFramed.find("<td>out *<!-- -->/</td>"));
    EXPECT_NE(std::string::npos, strFramed.find("\\ref demo_plugin_c_o \"m*<!-- -->/\""));
    // Code gets a blank between star and slash instead of the empty HTML comment used for the
    // cells above.
    EXPECT_NE(std::string::npos, strFramed.find("\\code{.xml}<!-- a * / b -->\\endcode"));

    // Page bodies for inclusion keep their texts as they are.
    converter::bCompact = true;
    // No new load happens here, as that would switch the compact form off again. Without a
    // surrounding comment block there is nothing that the texts could end early, so they are
    // expected unchanged, in cells and in code alike.
    const std::string strCompact = fnPage();
    EXPECT_NE(std::string::npos, strCompact.find("<td>p*/</td><td>v*/ /*</td>"));
    EXPECT_NE(std::string::npos, strCompact.find("\\code{.xml}<!-- a */ b -->\\endcode"));
}

} // namespace
