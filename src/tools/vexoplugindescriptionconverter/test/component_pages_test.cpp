// The page bodies of the five kinds of component: the plug-in and component
// tables, the sections by kind and their order, and the interface tables.
#include "component_pages.h"
#include "converter_test_support.h"

#include <gtest/gtest.h>

namespace
{

using namespace converter_test;
namespace pd = converter::pd;

// Tests load a description through the base class, convert one component into a string stream and
// compare the text of the page.
class ComponentPages : public cConverterTest
{
protected:
    // Loads the description and returns the page body of its first filter. strPath matters because
    // the page derives two file-name cells from it. The description must hold at least one filter,
    // as front() on an empty sequence is undefined.
    std::string FirstFilterPage(const tDescription& oDescription,
                                const std::string& strPath = "/data/desc/demo.plugindescription")
    {
        Load(oDescription, strPath);
        std::ostringstream oPage;
        converter::convert_component(
            oPage, Description().getFilter_descriptions().getFilter_description().front());
        return oPage.str();
    }

    // The smallest filter that still gives an "Input Pins" heading: one input pin, no properties.
    // The category and the interface lists can be varied by the caller.
    static tDescription OneFilter(int nCategory = 1, const std::string& strInterfaces = "")
    {
        tDescription oDescription;
        oDescription.strFilters =
            filter("demo.filter.cid", "Demo Filter", "filters", properties(""),
                   pin_set(pin("in", 1)), strInterfaces, nCategory);
        return oDescription;
    }

    /// The headings of a page in order.
    static std::vector<std::string> Sections(const std::string& strPage)
    {
        std::vector<std::string> vecSections;
        std::istringstream oLines(strPage);
        std::string strLine;
        while (std::getline(oLines, strLine))
        {
            // Searching backwards from position 0 can match only at the start of the line, so this
            // is a prefix test.
            if (strLine.rfind("\\par \"", 0) == 0)
            {
                // Drops the six characters before the title and the closing quote. For a "Runner"
                // heading the line has 13 characters, so 13 - 7 = 6 are taken from position 6.
                vecSections.push_back(strLine.substr(6, strLine.size() - 7));
            }
        }
        return vecSections;
    }

    static bool Has(const std::string& strPage, const std::string& strPart)
    {
        return strPage.find(strPart) != std::string::npos;
    }
};

// Compares the whole text before the pins, so a changed order, an extra row or a different line
// break in the first three tables fails here.
TEST_F(ComponentPages, PluginTables)
{
    const std::string strPage = FirstFilterPage(OneFilter());
    // The last argument cuts the page at the first pin heading, which the one input pin of
    // OneFilter() provides.
    EXPECT_EQ("\\par \"Plugin Information\"\n<table>\n"
              "<tr><th>Plugin Filename</th><td>demo.vexoplugin</td></tr>\n"
              "<tr><th>Plugin Description</th><td>demo.plugindescription</td></tr>\n"
              "<tr><th>Plugin Name</th><td>Demo Plugin</td></tr>\n"
              "<tr><th>License</th><td>MPL-2.0</td></tr>\n"
              "<tr><th>Support Mail</th><td><a "
              "href=\"mailto:help@example.com\">help@example.com</a></td></tr>\n"
              "<tr><th>Homepage URL</th><td><a "
              "href=\"https://example.com/demo\">https://example.com/demo</a></td>"
              "</tr>\n</table>\n"
              "\\par \"Plugin Versions\"\n<table>\n"
              "<tr><th>Plugin Version</th><td>1.2.3</td></tr>\n"
              "<tr><th>Plugin File Version</th><td>1.0</td></tr>\n"
              "<tr><th>vexo</th><td>3.13.2</td></tr>\n</table>\n"
              "\\par \"Component Information\"\n<table>\n"
              "<tr><th>Name</th><td>Demo Filter</td></tr>\n"
              "<tr><th>CID</th><td>demo.filter.cid</td></tr>\n"
              "<tr><th>Description</th><td>filters</td></tr>\n"
              "<tr><th>Type</th><td>Filter</td></tr>\n</table>\n",
              strPage.substr(0, strPage.find("\\par \"Input Pins\"")));
}

// Both cells show only the name part of the path; the plug-in cell also gets the plug-in's ending.
TEST_F(ComponentPages, FileNameCells)
{
    struct tCase
    {
        std::string strPath;
        std::string strPluginFile;
        std::string strDescriptionFile;
    };
    // The second case shows that each ".plugindescription" in the name is replaced, not just the
    // last. The third has no such ending and stays unchanged in both cells, and the fourth takes
    // backslashes as separators.
    const std::vector<tCase> vecCases = {
        {"/data/desc/demo.plugindescription", "demo.vexoplugin", "demo.plugindescription"},
        {"demo.plugindescription.plugindescription", "demo.vexoplugin.vexoplugin",
         "demo.plugindescription.plugindescription"},
        {"/data/demo.xml", "demo.xml", "demo.xml"},
        {"C:\\data\\demo.plugindescription", "demo.vexoplugin", "demo.plugindescription"},
    };
    // Every case loads the description anew, since the path is given at loading. The streamed path
    // tells which case failed.
    for (const tCase& oCase : vecCases)
    {
        const std::string strPage = FirstFilterPage(OneFilter(), oCase.strPath);
        EXPECT_TRUE(
            Has(strPage, "<tr><th>Plugin Filename</th><td>" + oCase.strPluginFile + "</td></tr>\n"))
            << oCase.strPath;
        EXPECT_TRUE(Has(strPage, "<tr><th>Plugin Description</th><td>" + oCase.strDescriptionFile +
                                     "</td></tr>\n"))
            << oCase.strPath;
    }
}

// Covers the optional elements of the plug-in tables: a row stays and shows the placeholder when
// its element is absent.
TEST_F(ComponentPages, AbsentPluginElementsShowNotPresent)
{
    tDescription oDescription = OneFilter();
    // The tail carries license, support mail and homepage, so clearing it removes all three
    // elements at once.
    oDescription.strTail.clear();
    oDescription.strPluginVersion.clear();
    oDescription.strVersions.clear();
    const std::string strPage = FirstFilterPage(oDescription);
    for (const std::string& strRow :
         std::vector<std::string>{"License", "Support Mail", "Homepage URL"})
    {
        EXPECT_TRUE(Has(strPage, "<tr><th>" + strRow + "</th><td><not present></td></tr>\n"))
            << strRow;
    }
    // Without versions the table has its two rows alone.
    EXPECT_TRUE(
        Has(strPage,
            "\\par \"Plugin Versions\"\n<table>\n<tr><th>Plugin Version</th><td><not present></td>"
            "</tr>\n<tr><th>Plugin File Version</th><td>1.0</td></tr>\n</table>\n"));
}

// Category 1 gives "Filter", 0 and 6 give "Active Runner", and 2 and -1 give no type row at all.
TEST_F(ComponentPages, TypeRowByCategory)
{
    struct tCase
    {
        int nCategory;
        std::string strRow;
    };
    for (const tCase& oCase :
         std::vector<tCase>{{1, "<tr><th>Type</th><td>Filter</td></tr>\n"},
                            {0, "<tr><th>Type</th><td>Active Runner</td></tr>\n"},
                            {6, "<tr><th>Type</th><td>Active Runner</td></tr>\n"},
                            {2, ""},
                            {-1, ""}})
    {
        const std::string strPage = FirstFilterPage(OneFilter(oCase.nCategory));
        // The expected text runs from the description row to the table end. For an empty strRow
        // the end must follow directly, which proves that no type row was written.
        EXPECT_TRUE(Has(strPage, "<tr><th>Description</th><td>filters</td></tr>\n" + oCase.strRow +
                                     "</table>\n"))
            << oCase.nCategory;
    }
}

// Gives each kind of component as many parts as the test needs and compares the list of headings,
// which fixes both the choice of sections and their order.
TEST_F(ComponentPages, SectionsByKind)
{
    tDescription oDescription;
    // The lists are given as provided, required, optional, while the pages show required,
    // optional, provided; the order on the page therefore does not come from the input.
    const std::string strAllInterfaces = interface_list("provided_interfaces", "p.iid") +
                                         interface_list("required_interfaces", "r.iid") +
                                         interface_list("required_optional_interfaces", "o.iid");
    // The output pin is placed before the input pin on purpose for the check: the page must still
    // show the input table first.
    oDescription.strFilters = filter(
        "demo.filter.cid", "Demo Filter", "filters", properties(property("a", "tBool", "true")),
        pin_set(pin("out", 2) + pin("in", 1), runner("r"), binding("c", 1) + binding("s", 2)),
        strAllInterfaces);
    // The two identifiers in one string, parted by a space, must come out as two rows further
    // down.
    oDescription.strServices =
        service("demo.service.cid", "Demo Service", "serves",
                properties(property("a", "tBool", "true")), "", "p1.iid p2.iid", "r.iid");
    oDescription.strActiveRunners =
        simple_component("activerunner_description", "demo.runner.cid", "Demo Runner", "runs",
                         properties(""), strAllInterfaces);
    oDescription.strSampleStreams = simple_component("samplestream_description", "demo.stream.cid",
                                                     "Demo Stream", "streams", properties(""));
    // An interface list element that is present but names nothing, as opposed to the sample stream
    // above, which has no list element.
    oDescription.strBindingProxies =
        simple_component("bindingproxy_description", "demo.proxy.cid", "Demo Proxy", "binds",
                         properties(""), interface_list("provided_interfaces", ""));
    Load(oDescription);
    const std::vector<std::string> vecHead = {"Plugin Information", "Plugin Versions",
                                              "Component Information"};
    // Puts the three headings that each kind of component starts with before the headings special
    // to the kind.
    const auto fnSections = [&](std::vector<std::string> vecRest)
    {
        std::vector<std::string> vecAll = vecHead;
        vecAll.insert(vecAll.end(), vecRest.begin(), vecRest.end());
        return vecAll;
    };
    const pd::Plugindescription& oRoot = Description();
    std::ostringstream oFilter;
    converter::convert_component(oFilter,
                                 oRoot.getFilter_descriptions().getFilter_description().front());
    // All twelve sections after the head appear, because this filter has properties, pins and
    // binding objects of both directions, a runner and all three interface lists.
    EXPECT_EQ(
        fnSections({"Properties", "Input Pins", "Output Pins", "Runner", "Input Binding Objects",
                    "Output Binding Objects", "Dynamic Pins", "Required Interfaces",
                    "Required/Optional Interfaces", "Provided Interfaces", "Input Pin Stream Types",
                    "Output Pin Stream Types"}),
        Sections(oFilter.str()));

    std::ostringstream oService;
    converter::convert_component(oService,
                                 oRoot.getService_descriptions().getService_description().front());
    EXPECT_EQ(fnSections({"Properties", "Required Interfaces", "Provided Interfaces"}),
              Sections(oService.str()));
    // This service was given no run level, so the row shows the placeholder; the test of
    // ServiceRunlevel covers a given one.
    EXPECT_TRUE(Has(oService.str(),
                    "<tr><th>Type</th><td>Service</td></tr>\n"
                    "<tr><th>Default Runlevel</th><td><not present></td></tr>\n</table>\n"));
    // One row for each identifier of the space-separated list, in the order given.
    EXPECT_TRUE(Has(oService.str(),
                    "\\par \"Provided Interfaces\"\n<table>\n<tr><th>IID</th></tr>\n"
                    "<tr><td>p1.iid</td></tr>\n<tr><td>p2.iid</td></tr>\n</table>\n"));

    std::ostringstream oRunner;
    converter::convert_component(
        oRunner, oRoot.getActiverunner_descriptions().getActiverunner_description().front());
    // The properties were empty, so no "Properties" heading stands before the interface tables.
    EXPECT_EQ(
        fnSections({"Required Interfaces", "Required/Optional Interfaces", "Provided Interfaces"}),
        Sections(oRunner.str()));
    // The active runner component has no type row, although a filter of category 0 or 6 shows
    // "Active Runner" in one.
    EXPECT_FALSE(Has(oRunner.str(), "<th>Type</th>"));

    // A sample stream's page ends with its component table: no lists given.
    std::ostringstream oStream;
    converter::convert_component(
        oStream, oRoot.getSamplestream_descriptions().getSamplestream_description().front());
    EXPECT_EQ(vecHead, Sections(oStream.str()));
    // An empty list writes no heading either.
    std::ostringstream oProxy;
    converter::convert_component(
        oProxy, oRoot.getBindingproxy_descriptions().getBindingproxy_description().front());
    EXPECT_EQ(vecHead, Sections(oProxy.str()));
}

// Empty pins, runners and binding objects leave out their headings, while the table of dynamic
// pins has no such test and stays.
TEST_F(ComponentPages, FilterWithoutPinsStillShowsDynamicPins)
{
    tDescription oDescription;
    oDescription.strFilters = filter("f.cid", "F", "d", properties(""), pin_set(""));
    const std::string strPage = FirstFilterPage(oDescription);
    EXPECT_EQ((std::vector<std::string>{"Plugin Information", "Plugin Versions",
                                        "Component Information", "Dynamic Pins"}),
              Sections(strPage));
}

// Guards the two ways of showing a flag on one page: digits in the runner table, words in the
// table of dynamic pins.
TEST_F(ComponentPages, RunnerDigitsAndFlagWordsOnOnePage)
{
    // The elements stand in another order than the table columns, so the row below also shows that
    // values are placed by name.
    const std::string strHint = "<trigger_hint><data_triggered>true</data_triggered>"
                                "<thread_triggered>false</thread_triggered><timer_triggered>false</timer_triggered>"
                                "<data_input>in</data_input><thread_cyclic>false</thread_cyclic>"
                                "<timer_interval>0</timer_interval></trigger_hint>";
    tDescription oDescription;
    oDescription.strFilters =
        filter("f.cid", "F", "d", properties(""), pin_set(pin("in", 1), runner("r", strHint)));
    const std::string strPage = FirstFilterPage(oDescription);
    // After name and activation type come 1 for data_triggered, the input "in", three zeros for
    // the thread and timer flags, and 0 for the interval.
    EXPECT_TRUE(Has(strPage, "<tr><td>r</td><td>9</td><td>1</td><td>in</td><td>0</td><td>0</td><td>0</td>"
                             "<td>0</td><td>a runner</td></tr>\n"));
    EXPECT_TRUE(Has(strPage, "<tr><th>Dynamic Input Pins</th><td>false</td></tr><tr><th>Dynamic Output "
                             "Pins</th><td>true</td></tr>"));
}

// Complements SectionsByKind, where the run level is absent: here the element is present and its
// number must appear in the row.
TEST_F(ComponentPages, ServiceRunlevel)
{
    tDescription oDescription;
    oDescription.strServices = service("s.cid", "S", "d", properties(""), "<runlevel>2</runlevel>");
    Load(oDescription);
    std::ostringstream oPage;
    converter::convert_component(
        oPage, Description().getService_descriptions().getService_description().front());
    EXPECT_TRUE(Has(oPage.str(), "<tr><th>Default Runlevel</th><td>2</td></tr>\n"));
}

// An empty component description must stop the conversion, with a message that names the component
// by its name, not its CID.
TEST_F(ComponentPages, ValidationOfTheComponentDescription)
{
    tDescription oDescription;
    oDescription.strFilters = filter("f.cid", "Quiet Filter", "", properties(""), pin_set(""));
    Load(oDescription);
    // Set before the conversion, because the page functions read the option while they write.
    converter::bValidate = true;
    std::ostringstream oPage;
    try
    {
        converter::convert_component(
            oPage, Description().getFilter_descriptions().getFilter_description().front());
        // Reached only when nothing was thrown; without it the test would pass if validation did
        // nothing.
        ADD_FAILURE() << "no failure";
    }
    catch (const std::runtime_error& oError)
    {
        EXPECT_EQ(std::string("missing description for component 'Quiet Filter'"), oError.what());
    }
    // The two plug-in tables are written before the component is checked, so they remain in the
    // stream, while the component heading is missing.
    EXPECT_EQ((std::vector<std::string>{"Plugin Information", "Plugin Versions"}),
              Sections(oPage.str()));
    // The nine characters of the table end and its line break close the output, so the failure
    // came between two tables and not inside one.
    EXPECT_EQ("</table>\n", oPage.str().substr(oPage.str().size() - 9));
}

// Puts a comment end into the plug-in name, the tail elements, the CID, the name, the description
// and an interface identifier, so that one unconverted cell is enough to fail the test.
TEST_F(ComponentPages, CommentEndsInComponentTexts)
{
    tDescription oDescription;
    oDescription.strPluginName = "P */";
    oDescription.strTail =
        "<license>L */</license><support_mail>m*/</support_mail><homepage_url>h*/</homepage_url>";
    oDescription.strFilters = filter("f*/", "F */", "ends */ here", properties(""), pin_set(""),
                                     interface_list("provided_interfaces", "i*/"));
    const std::string strPage = FirstFilterPage(oDescription);
    // Neither a comment end nor a comment start may remain anywhere on the page; the page is
    // streamed to show where one was left.
    EXPECT_EQ(std::string::npos, strPage.find("*/")) << strPage;
    EXPECT_EQ(std::string::npos, strPage.find("/*")) << strPage;
    // An empty HTML comment between the two characters breaks the comment end up and stays
    // invisible in the rendered page.
    EXPECT_TRUE(Has(strPage, "<tr><th>Description</th><td>ends *<!-- -->/ here</td></tr>"));
    // The mail address appears twice, in the link target and in the link text, and both places
    // must be converted.
    EXPECT_TRUE(Has(strPage, "<a href=\"mailto:m*<!-- -->/\">m*<!-- -->/</a>"));
}

} // namespace
