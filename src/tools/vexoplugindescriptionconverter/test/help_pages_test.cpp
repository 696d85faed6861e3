// The pages that the components' help links open: which links name a page
// of doc/vexo_html/, and the page with one anchor per component that links
// to the component's own page.
#include "converter_test_support.h"
#include "help_pages.h"

#include <gtest/gtest.h>

namespace
{

using namespace converter_test;

// A link counts when it has the fixed directory, a page name without a further slash, the html
// ending and, optionally, a hash with a non-empty anchor. The rejected rows depart from this in
// one place each, apart from the empty link.
TEST(HelpLinks, NameAPageOfTheDocumentationAndAnAnchorOnIt)
{
    struct tCase
    {
        const char* strLink;
        // The expected return value. When it is false, the two expected strings below are not
        // used.
        bool bPage;
        const char* strPage;
        const char* strAnchor;
    };
    // The last two rows matter for the output: an anchor with a blank, a quote or a backslash
    // would be written into a Doxygen command and could end it or start another.
    const tCase aCases[] = {
        {"$(VEXO_DIR)/doc/vexo_html/page_ipc_tcp_plugin.html#section_tcp_ipc_source", true,
         "page_ipc_tcp_plugin", "section_tcp_ipc_source"},
        {"$(VEXO_DIR)/doc/vexo_html/page_log_messages.html", true, "page_log_messages", ""},
        {"$(VEXO_DIR)/doc/vexo_html/page-a.html#b-1", true, "page-a", "b-1"},
        {"", false, "", ""},
        {"https://example.com/page.html#a", false, "", ""},
        {"$(VEXO_DIR)/doc/other/page.html#a", false, "", ""},
        {"$(VEXO_DIR)/doc/vexo_html/.html#a", false, "", ""},
        {"$(VEXO_DIR)/doc/vexo_html/page.htm#a", false, "", ""},
        {"$(VEXO_DIR)/doc/vexo_html/page.html#", false, "", ""},
        {"$(VEXO_DIR)/doc/vexo_html/sub/page.html#a", false, "", ""},
        {"$(VEXO_DIR)/doc/vexo_html/page.html#a b", false, "", ""},
        {"$(VEXO_DIR)/doc/vexo_html/page.html#a\"\\ref x", false, "", ""},
    };
    for (const tCase& sCase : aCases)
    {
        // Adds the link to the message of each failure in this turn, as the rows share the same
        // checks.
        SCOPED_TRACE(sCase.strLink);
        // Preset with a marker so that two things show: a rejected link leaves the result
        // untouched, and an accepted link without an anchor sets the anchor to empty rather than
        // leaving the old value.
        converter::tHelpLink sLink{"unchanged", "unchanged"};
        EXPECT_EQ(sCase.bPage, converter::parse_help_link(sCase.strLink, sLink));
        EXPECT_EQ(sCase.bPage ? sCase.strPage : "unchanged", sLink.strPage);
        EXPECT_EQ(sCase.bPage ? sCase.strAnchor : "unchanged", sLink.strAnchor);
    }
}

class HelpPages : public cConverterTest
{
protected:
    // Takes what follows the documentation directory, such as "page_other.html", and returns a
    // complete help_link element to be placed at the end of a component.
    static std::string Link(const std::string& strTarget)
    {
        return "<help_link>$(VEXO_DIR)/doc/vexo_html/" + strTarget + "</help_link>";
    }
};

// Covers grouping by page and anchor in one description: two filters share an anchor, one names a
// page without an anchor, one links elsewhere, one has no link, and a service joins the first
// page.
TEST_F(HelpPages, OnePagePerLinkedPageWithAnAnchorPerComponentLinkingToItsPage)
{
    tDescription oDescription;
    oDescription.strServices =
        service("demo.service.cid", "Demo Service", "a service", properties(""), "", "", "");
    // service() has no argument meant for a help link, so the element is inserted before the
    // closing tag. rfind finds the last such tag, which is the right one as long as the string
    // holds a single service.
    oDescription.strServices.insert(oDescription.strServices.rfind("</service_description>"),
                                    Link("page_demo_plugin.html#section_demo_service"));
    // The quotes in the first label check the titles: \par and \ref enclose them in double quotes,
    // so inner ones become single quotes. In the page id the blank and the quote each give an
    // underscore, hence the doubled ones. The twin filter comes after the one for page_other, yet
    // is expected under the shared anchor on the first page.
    oDescription.strFilters =
        filter("demo.filter.cid", "Demo \"Quoted\" Filter", "filters", properties(""),
               pin_set(pin("in", 1)), Link("page_demo_plugin.html#section_demo_filter")) +
        filter("other.filter.cid", "Other Filter", "filters", properties(""), pin_set(pin("in", 1)),
               Link("page_other.html")) +
        filter("twin.filter.cid", "Twin Filter", "filters", properties(""), pin_set(pin("in", 1)),
               Link("page_demo_plugin.html#section_demo_filter")) +
        filter("elsewhere.filter.cid", "Elsewhere Filter", "filters", properties(""),
               pin_set(pin("in", 1)), "<help_link>https://example.com/x.html</help_link>") +
        filter("none.filter.cid", "No Link Filter", "filters", properties(""),
               pin_set(pin("in", 1)));
    Load(oDescription);
    // Three components link to page_demo_plugin, but its name is listed once, at the place of its
    // first use.
    EXPECT_EQ((std::vector<std::string>{"page_demo_plugin", "page_other"}),
              converter::help_page_names(Description()));
    // Pages in the order of first use (filters before services), each
    // anchor once with every component that names it.
    EXPECT_EQ("/**\n"
              "\\page page_demo_plugin Demo Plugin\n"
              "\n"
              "\\anchor section_demo_filter\n"
              "\\par \"Demo 'Quoted' Filter\"\n"
              "\\ref demo_plugin_demo__quoted__filter \"Demo 'Quoted' Filter\"\n"
              "\n"
              "\\par \"Twin Filter\"\n"
              "\\ref demo_plugin_twin_filter \"Twin Filter\"\n"
              "\n"
              "\\anchor section_demo_service\n"
              "\\par \"Demo Service\"\n"
              "\\ref demo_plugin_demo_service \"Demo Service\"\n"
              "\n"
              "*/\n"
              "/**\n"
              "\\page page_other Demo Plugin\n"
              "\n"
              "\\par \"Other Filter\"\n"
              "\\ref demo_plugin_other_filter \"Other Filter\"\n"
              "\n"
              "*/\n",
              converter::help_pages(Description()));
}

// With nothing to link, the result is an empty string and not an empty comment block or a page
// without entries.
TEST_F(HelpPages, NoneWithoutLinksIntoTheDocumentation)
{
    tDescription oDescription;
    oDescription.strFilters = filter("none.filter.cid", "No Link Filter", "filters", properties(""),
                                     pin_set(pin("in", 1)));
    Load(oDescription);
    EXPECT_TRUE(converter::help_page_names(Description()).empty());
    EXPECT_EQ("", converter::help_pages(Description()));
}

} // namespace
