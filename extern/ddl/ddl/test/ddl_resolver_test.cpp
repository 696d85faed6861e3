// The writer: what one target brings along, the order of sections and
// entries, what the language version changes, and the refusals.
#include "codec_support.h"
#include "description_support.h"

#include <ddl.h>

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace
{

using namespace ddl;
using ddl_test::ddlText;
using ddl_test::el;
using ddl_test::importText;
using ddl_test::st;
using ku_util::result::SUCCESS;
using ku_util::xml::DOM;
using ku_util::xml::DOMElement;
using ku_util::xml::DOMElementList;

// Holds the outcome of one write in three forms: the result code, the XML text and the document
// parsed from that text. The helpers query the parsed document, except attributeOrder, which has
// to scan the text. Lookups that find nothing return marker texts or empty lists, so a wrong
// document shows up as a failed comparison in the test.
struct Written
{
    Result result;
    std::string xml;
    DOM dom;

    /// The names of the root's children, or of the children of the first
    /// node the query selects.
    std::vector<std::string> childNames(const std::string& query = std::string()) const
    {
        DOMElement parent = dom.getRoot();
        if (!query.empty())
        {
            dom.findNode(query, parent);
        }
        std::vector<std::string> names;
        for (const DOMElement& child : parent.getChildren())
        {
            names.push_back(child.getName());
        }
        return names;
    }
    /// The "name" attributes of the nodes the query selects, in order.
    std::vector<std::string> names(const std::string& query) const
    {
        DOMElementList nodes;
        dom.findNodes(query, nodes);
        std::vector<std::string> result;
        for (const DOMElement& node : nodes)
        {
            result.push_back(node.getAttribute("name"));
        }
        return result;
    }
    /// The attribute names of the first start tag "<tag" that carries
    /// name="name", in the order written (the DOM's map is ordered by name).
    std::vector<std::string> attributeOrder(const std::string& tag, const std::string& name) const
    {
        const std::string marker = "name=\"" + name + "\"";
        // The blank after the tag keeps a search for "struct" from stopping at "structs", and one
        // for "unit" from stopping at "units".
        size_t position = xml.find("<" + tag + " ");
        while (position != std::string::npos)
        {
            const size_t end = xml.find('>', position);
            const std::string start_tag = xml.substr(position, end - position);
            if (start_tag.find(marker) != std::string::npos)
            {
                std::vector<std::string> order;
                // Captures the run of letters, underscores and colons directly before =", which is
                // the attribute's name without its value. The regex and start_tag are named
                // objects because the iterator refers to both while it runs.
                const std::regex attribute_name("([A-Za-z_:]+)=\"");
                for (std::sregex_iterator match(start_tag.begin(), start_tag.end(), attribute_name);
                     match != std::sregex_iterator(); ++match)
                {
                    order.push_back((*match)[1]);
                }
                return order;
            }
            // Continues behind the tag just rejected, so every round moves forward and the loop
            // ends once no further tag is found.
            position = xml.find("<" + tag + " ", end);
        }
        return {};
    }
    std::string attribute(const std::string& query, const std::string& name) const
    {
        DOMElement node;
        if (!dom.findNode(query, node))
        {
            return "<none>";
        }
        return node.hasAttribute(name) ? node.getAttribute(name) : "<absent>";
    }
    std::string data(const std::string& query) const
    {
        DOMElement node;
        return dom.findNode(query, node) ? node.getData() : "<none>";
    }

};

// Runs a fresh resolver for one target, so no state carries over between calls. The text is
// fetched only after the visit that produces it. A failed result is returned like any other, which
// lets the refusal tests inspect both the code and the document.
Written write(const DDLDescription& description, const std::string& target)
{
    DDLResolver resolver;
    resolver.setTargetName(target);
    Written written;
    written.result = resolver.visitDDL(&description);
    written.xml = resolver.getResolvedXML();
    written.dom.fromString(written.xml);
    return written;
}

// Follows one struct to everything it reaches: its element types, the nested struct tT, the enum
// eGear, and the unit with its base unit and prefix. The struct tUnused is not reached and must
// not appear, and neither must its type tUInt32.
TEST(DDLResolver, AStructWithWhatItUses)
{
    const std::string units =
        "<units><baseunit name=\"Furlong\" symbol=\"fur\" description=\"length\"/>"
        "<prefixes name=\"unity\" symbol=\"\" power=\"0\"/>"
        "<unit name=\"speed\"><numerator>1</numerator><denominator>2</denominator>"
        "<offset>0.5</offset><refUnit name=\"Furlong\" power=\"1\" prefix=\"unity\"/>"
        "<refUnit name=\"Furlong\" power=\"-1\" prefix=\"unity\"/></unit></units>";
    // The struct tS uses tT twice and tUInt8 twice, so the expected lists below also prove that a
    // repeated use adds no second entry.
    std::string xml = ddlText(
        st("tS",
           el("a", "tUInt8", 0, "unit=\"speed\" description=\"da\" comment=\"ca\" min=\"1\"") +
               el("t1", "tT", 1) + el("b", "tUInt8", 2, "numbits=\"8\"") + el("t2", "tT", 3) +
               el("g", "eGear", 5, "value=\"P\""),
           "comment=\"sc\" alignment=\"2\"") +
            st("tT", el("x", "tUInt16", 0, "byteorder=\"BE\" alignment=\"2\"")) +
            st("tUnused", el("x", "tUInt32", 0)),
        "<enum name=\"eGear\" type=\"tUInt8\"><element name=\"P\" value=\"0\"/>"
        "<element name=\"D\" value=\"1\"/></enum>");
    // Puts the units block in place of the empty section; 8 is the length of "<units/>". The
    // import has to come after this step, or the unit "speed" named by element a would not be
    // defined.
    xml.replace(xml.find("<units/>"), 8, units);
    std::unique_ptr<DDLDescription> description = importText(xml);
    const Written written = write(*description, "tS");
    ASSERT_EQ(written.result, SUCCESS);
    EXPECT_EQ(written.childNames(), (std::vector<std::string>{"header", "units", "datatypes",
                                                              "enums", "structs", "streams"}));
    EXPECT_EQ(written.childNames("/vexo:ddl/header"),
              (std::vector<std::string>{"language_version", "author", "date_creation",
                                        "date_change", "description"}));
    EXPECT_EQ(written.data("//language_version"), "4.00");
    EXPECT_EQ(written.data("//date_creation"), "01.01.2020");
    // Each written once, in the order the walk reached them.
    EXPECT_EQ(written.names("//structs/struct"), (std::vector<std::string>{"tS", "tT"}));
    // The type tUInt8 comes first through element a, then tUInt16 through t1 and its struct tT.
    EXPECT_EQ(written.names("//datatypes/datatype"),
              (std::vector<std::string>{"tUInt8", "tUInt16"}));
    EXPECT_EQ(written.names("//enums/enum"), (std::vector<std::string>{"eGear"}));
    // The unit is written ahead of the base unit and prefix it refers to, although the source text
    // lists them the other way round.
    EXPECT_EQ(written.childNames("//units"),
              (std::vector<std::string>{"unit", "baseunit", "prefixes"}));
    // Both references to Furlong are kept, since they differ in power (1 and -1), while the base
    // unit itself appears just once in the section above.
    EXPECT_EQ(written.names("//unit/refUnit"), (std::vector<std::string>{"Furlong", "Furlong"}));
    // The offset 0.5 is written with six decimals, so the text differs from the source while the
    // value does not.
    EXPECT_EQ(written.data("//unit/offset"), "0.500000");
    EXPECT_EQ(written.attributeOrder("refUnit", "Furlong"),
              (std::vector<std::string>{"name", "power", "prefix"}));
    EXPECT_EQ(written.attributeOrder("struct", "tS"),
              (std::vector<std::string>{"name", "version", "comment", "alignment"}));
    EXPECT_EQ(written.attributeOrder("element", "a"),
              (std::vector<std::string>{"type", "name", "bytepos", "description", "arraysize",
                                        "unit", "byteorder", "alignment", "comment", "min"}));
    EXPECT_EQ(written.attribute("//element[@name='b']", "numbits"), "8");
    EXPECT_EQ(written.attribute("//element[@name='g']", "value"), "P");
    EXPECT_EQ(written.attribute("//element[@name='a']", "bitpos"), "<absent>");
    EXPECT_EQ(written.names("//enums/enum/element"), (std::vector<std::string>{"P", "D"}));
}

TEST(DDLResolver, LanguageVersionOneZero)
{
    std::unique_ptr<DDLDescription> description = ddl_test::makeDescription(DDLVersion(1, 0));
    // The two flagged texts at the end are the limits, "0" and "9". They are missing under 1.0 and
    // reappear under 3.0 at the end of this test.
    DDLDataType* mine = new DDLDataType("tMine", 8, nullptr, "", DDLAlignment::e1, 1, 1,
                                        std::string(), true, "0", true, "9");
    description->addDatatype(mine);
    DDLEnum* gear = new DDLEnum(mine, "eGear", {{"P", "0"}});
    description->addEnum(gear);
    DDLComplex* ddl_struct = new DDLComplex("tS", 1, "", DDLAlignment::e4);
    // The 1 after the null unit is the bit position, and the five flagged texts "1" to "5" are
    // min, max, default, scale and offset. Each has its own value, so a mix-up would show.
    ddl_struct->addElement(new DDLElement(mine, "at_one", 0, 1, DDLByteorder::e_le,
                                          DDLAlignment::e1, nullptr, 1, 0, "", "", "", "", true,
                                          "1", true, "2", true, "3", true, "4", true, "5"));
    ddl_struct->addElement(new DDLElement(mine, "at_zero", 1, 1, DDLByteorder::e_be,
                                          DDLAlignment::e1, nullptr, 0));
    ddl_struct->addElement(new DDLElement(gear, "gear", 2, 1, DDLByteorder::e_le,
                                          DDLAlignment::e1));
    description->addStruct(ddl_struct);
    const Written written = write(*description, "tS");
    ASSERT_EQ(written.result, SUCCESS);
    EXPECT_EQ(written.childNames(), (std::vector<std::string>{"header", "units", "datatypes",
                                                              "structs", "streams"}));
    EXPECT_EQ(written.data("//language_version"), "1.00");
    EXPECT_EQ(written.attribute("//datatype", "type"), "tMine");
    EXPECT_EQ(written.attribute("//datatype", "name"), "<absent>");
    EXPECT_EQ(written.attribute("//datatype", "min"), "<absent>");
    EXPECT_EQ(written.attribute("//struct", "alignment"), "<absent>");
    // Under 1.0 a bit position of 1 is left out while 0 is written. Under 3.0 the 1 is written as
    // well, as the last check of this test shows.
    EXPECT_EQ(written.attribute("//element[@name='at_one']", "bitpos"), "<absent>");
    EXPECT_EQ(written.attribute("//element[@name='at_zero']", "bitpos"), "0");
    EXPECT_EQ(written.attribute("//element[@name='at_zero']", "byteorder"), "BE");
    for (const char* attribute : {"min", "max", "default", "scale", "offset"})
    {
        EXPECT_EQ(written.attribute("//element[@name='at_one']", attribute), "<absent>");
    }

    struct Case
    {
        DDLVersion version;
        const char* text;
    };
    // The entry for 3.0 has to stay last: the loop changes the shared header, and the checks after
    // it rely on the version it leaves behind. Version 1.1 has a text of its own, "1.0+", instead
    // of following the pattern of 4.1 as "4.01".
    for (const Case& test_case : {Case{DDLVersion(4, 1), "4.01"}, Case{DDLVersion(1, 1), "1.0+"},
                                  Case{DDLVersion(3, 0), "3.00"}})
    {
        description->getHeader()->setLanguageVersion(test_case.version);
        const Written other = write(*description, "tS");
        EXPECT_EQ(other.data("//language_version"), test_case.text);
    }
    // From 3.0 on the limits are written.
    const Written three = write(*description, "tS");
    EXPECT_EQ(three.attribute("//datatype", "min"), "0");
    EXPECT_EQ(three.attribute("//element[@name='at_one']", "offset"), "5");
    EXPECT_EQ(three.attribute("//element[@name='at_one']", "bitpos"), "1");
}

TEST(DDLResolver, TargetsAndDates)
{
    std::unique_ptr<DDLDescription> description = ddl_test::makeDescription();
    // A day past the end of the month rolls over when written. February 2020 has 29 days, so the
    // 31st is two days beyond it and comes out as 02.03.2020.
    description->getHeader()->setDateCreation(ku_util::datetime::Date(2020, 2, 31));
    description->getHeader()->setDateChange(ku_util::datetime::Date(2019, 4, 15));
    DDLBaseunit* base = new DDLBaseunit("Furlong", "fur", "d");
    description->addBaseunit(base);
    DDLPrefix* prefix = new DDLPrefix("unity", "", 0);
    description->addPrefix(prefix);
    DDLUnit* unit = new DDLUnit("both", "1", "1", 0.0);
    unit->addRefUnit(new DDLRefUnit(base, 1, prefix));
    description->addUnit(unit);
    DDLDataType* byte = new DDLDataType("tUInt8", 8);
    description->addDatatype(byte);
    // Deliberately shares its name with the unit above. A target name is matched against units
    // before structs, so writing "both" yields the unit and no struct.
    description->addStruct(ddl_test::makeStruct("both", byte));
    DDLComplex* streamed = ddl_test::makeStruct("tStreamed", nullptr);
    description->addStruct(streamed);
    DDLStream* stream = new DDLStream(streamed, "s", "d");
    // This stream struct gets no name of its own, so the one written is that of its struct,
    // "tStreamed".
    stream->addStruct(new DDLStreamStruct(streamed, 4));
    description->addStream(stream);
    // The description does contain this enum, but an enum cannot be a target by itself. The
    // request therefore ends in ERR_NOT_FOUND, and the message lists the four kinds that can.
    description->addEnum(new DDLEnum(nullptr, "eOnly", {}));

    const Written both = write(*description, "both");
    ASSERT_EQ(both.result, SUCCESS);
    EXPECT_EQ(both.names("//units/unit"), (std::vector<std::string>{"both"}));
    EXPECT_TRUE(both.names("//structs/struct").empty());
    EXPECT_EQ(both.data("//date_creation"), "02.03.2020");
    EXPECT_EQ(both.data("//date_change"), "15.04.2019");

    const Written streams = write(*description, "s");
    ASSERT_EQ(streams.result, SUCCESS);
    EXPECT_EQ(streams.attribute("//streams/stream/struct", "name"), "tStreamed");
    EXPECT_EQ(streams.attribute("//streams/stream/struct", "bytepos"), "4");
    EXPECT_EQ(streams.attribute("//streams/stream", "description"), "d");
    EXPECT_EQ(streams.names("//structs/struct"), (std::vector<std::string>{"tStreamed"}));

    const Written enum_target = write(*description, "eOnly");
    EXPECT_EQ(enum_target.result, ERR_NOT_FOUND);
    EXPECT_STREQ(enum_target.result.getDescription(),
                 "There is no unit, data type, struct or stream 'eOnly' to write.");
    // Even when the target is not found, the text holds the header and all sections, with the
    // structs section left empty.
    EXPECT_EQ(enum_target.childNames(), (std::vector<std::string>{"header", "units", "datatypes",
                                                                  "enums", "structs", "streams"}));
    EXPECT_TRUE(enum_target.childNames("//structs").empty());

    // A second run writes nothing of the first.
    DDLResolver resolver("both");
    ASSERT_EQ(resolver.visitDDL(description.get()), SUCCESS);
    resolver.setTargetName("s");
    ASSERT_EQ(resolver.visitDDL(description.get()), SUCCESS);
    DOM second;
    ASSERT_TRUE(second.fromString(resolver.getResolvedXML()));
    DOMElement found;
    EXPECT_FALSE(second.findNode("//unit", found));

    EXPECT_EQ(resolver.visitDDL(nullptr), ERR_POINTER);
    DDLResolver without_target;
    // Without a target name the visit is refused before any text is produced, so the resolved XML
    // stays empty.
    EXPECT_EQ(without_target.visitDDL(description.get()), ERR_NOT_INITIALIZED);
    EXPECT_EQ(without_target.getResolvedXML(), "");
    DDLDescription headless(nullptr);
    // The resolver still has its target "s" from above, so it is the missing header and not a
    // missing target that makes this visit fail.
    EXPECT_EQ(resolver.visitDDL(&headless), ERR_POINTER);
}

// Checks that names are compared as plain text when the resolver decides whether a base unit or
// prefix is already in the document. A name pasted into a query would either break its quoting or
// change its meaning.
TEST(DDLResolver, NamesAreWholeTextsNeverQueries)
{
    std::unique_ptr<DDLDescription> description = ddl_test::makeDescription();
    // One name with both quote kinds, and one that as a query would match
    // the first base unit.
    const std::string quoted = "it's a \"unit\"";
    // Set between single quotes in a name test, this text would turn into a condition that is true
    // for every node. The lookalike would then pass for already written once Furlong is there, and
    // it would be missing from the output.
    const std::string injected = "Furlong' or '1'='1";
    DDLBaseunit* furlong = new DDLBaseunit("Furlong", "fur", "d");
    DDLBaseunit* with_quotes = new DDLBaseunit(quoted, "q", "d");
    DDLBaseunit* lookalike = new DDLBaseunit(injected, "i", "d");
    DDLPrefix* prefix = new DDLPrefix("un'i\"ty", "", 0);
    description->addBaseunit(furlong);
    description->addBaseunit(with_quotes);
    description->addBaseunit(lookalike);
    description->addPrefix(prefix);
    DDLUnit* unit = new DDLUnit("u", "1", "1", 0.0);
    // The base unit with_quotes is used twice, so four references must come out but only three
    // base units. This shows that the check for duplicates also works for a name containing both
    // kinds of quote.
    for (DDLBaseunit* base : {furlong, with_quotes, with_quotes, lookalike})
    {
        unit->addRefUnit(new DDLRefUnit(base, 1, prefix));
    }
    description->addUnit(unit);
    const Written written = write(*description, "u");
    ASSERT_EQ(written.result, SUCCESS);
    EXPECT_EQ(written.names("//units/baseunit"),
              (std::vector<std::string>{"Furlong", quoted, injected}));
    EXPECT_EQ(written.names("//units/prefixes"), (std::vector<std::string>{"un'i\"ty"}));
    EXPECT_EQ(written.names("//unit/refUnit").size(), 4u);
}

// The import accepts these bit counts and only writing refuses them. Each message names the
// element together with its struct, as in 'tBits.flag'.
TEST(DDLResolver, RefusedElementsNameThemselves)
{
    std::unique_ptr<DDLDescription> description = importText(
        ddlText(st("tBits", el("ok", "tUInt8", 0, "numbits=\"8\"") +
                                el("flag", "tUInt8", 1, "numbits=\"3\"")) +
                st("tArray", el("arr", "tUInt8", 0, "arraysize=\"2\" numbits=\"8\""))),
        false);
    // The element "ok" passes, because its 8 bits equal the size of tUInt8. Next, "flag" asks for
    // 3 of 8 bits and stops the write.
    const Written bits = write(*description, "tBits");
    EXPECT_EQ(bits.result, ERR_INVALID_ARG);
    EXPECT_STREQ(bits.result.getDescription(),
                 "The element 'tBits.flag' cannot be written: its bit count 3 differs from the 8 "
                 "bits of its data type 'tUInt8'.");
    // Here the bit count of 8 does match the data type, so the array size of 2 is the only reason
    // for the refusal.
    const Written array = write(*description, "tArray");
    EXPECT_EQ(array.result, ERR_INVALID_ARG);
    EXPECT_STREQ(array.result.getDescription(),
                 "The element 'tArray.arr' cannot be written: a bit count is only written for an "
                 "element of array size 1.");
    // A bit count on an enum or struct element is not written at all.
    std::unique_ptr<DDLDescription> with_enum = importText(ddlText(
        st("tE", el("e", "eE", 0, "numbits=\"2\"")),
        "<enum name=\"eE\" type=\"tUInt8\"><element name=\"A\" value=\"1\"/></enum>"));
    const Written enum_bits = write(*with_enum, "tE");
    EXPECT_EQ(enum_bits.result, SUCCESS);
    EXPECT_EQ(enum_bits.attribute("//element", "numbits"), "<absent>");
}

// Calls the visit methods directly, without visitDDL and so without a parent under way. Elements,
// reference units and stream structs need such a parent; data types and base units need a section
// to go into. The error codes differ accordingly.
TEST(DDLResolver, VisitsOutsideTheirParentAreRefused)
{
    DDLResolver resolver;
    DDLDataType data_type("tUInt8", 8);
    DDLElement element(&data_type, "e", 0, 1, DDLByteorder::e_le, DDLAlignment::e1);
    DDLBaseunit base("b", "b", "b");
    DDLPrefix prefix("p", "p", 0);
    DDLRefUnit ref_unit(&base, 1, &prefix);
    DDLComplex ddl_struct("tS", 1);
    DDLStreamStruct stream_struct(&ddl_struct, 0);
    EXPECT_EQ(resolver.visit(&element), ERR_UNEXPECTED);
    EXPECT_EQ(resolver.visit(&ref_unit), ERR_UNEXPECTED);
    EXPECT_EQ(resolver.visit(&stream_struct), ERR_UNEXPECTED);
    // A null element reports ERR_POINTER rather than ERR_UNEXPECTED, so the pointer is checked
    // before the parent.
    EXPECT_EQ(resolver.visit(static_cast<const DDLElement*>(nullptr)), ERR_POINTER);
    // Without a base document there are no sections to write into.
    EXPECT_EQ(resolver.visit(&data_type), ERR_NOT_FOUND);
    EXPECT_EQ(resolver.visit(&base), ERR_NOT_FOUND);
    DDLStreamMetaType meta_type("m", "1");
    DDLProperty property("p", "t");
    EXPECT_EQ(resolver.visit(&meta_type), ERR_NOT_IMPL);
    EXPECT_EQ(resolver.visit(&property), ERR_NOT_IMPL);
    // None of the refused visits may leave any text behind.
    EXPECT_EQ(resolver.getResolvedXML(), "");
}

// Pins the limit from both sides with a chain of 101 structs in which each one contains the next.
// Starting at s1 the chain is 100 levels long and is written; starting at s0 it is 101 and is
// refused.
TEST(DDLResolver, NestingIsBounded)
{
    std::string structs = st("s100", el("x", "tUInt8", 0));
    // Builds the chain from the innermost struct outwards: s99 holds an element of type s100, s98
    // one of type s99, and so on down to s0.
    for (int level = 99; level >= 0; --level)
    {
        structs += st("s" + std::to_string(level), el("next", "s" + std::to_string(level + 1), 0));
    }
    std::unique_ptr<DDLDescription> description = importText(ddlText(structs));
    const Written allowed = write(*description, "s1");
    EXPECT_EQ(allowed.result, SUCCESS);
    EXPECT_EQ(allowed.names("//structs/struct").size(), 100u);
    const Written too_deep = write(*description, "s0");
    // The error names s100, the struct at level 101 when counting from s0, and not the target that
    // was asked for.
    EXPECT_EQ(too_deep.result, ERR_INVALID_ARG);
    EXPECT_STREQ(too_deep.result.getDescription(),
                 "The struct 's100' is nested deeper than 100 levels.");

    // A cycle is written once around.
    std::unique_ptr<DDLDescription> cycle = importText(ddlText(
        st("tA", el("b", "tB", 0)) + st("tB", el("x", "tUInt8", 0) + el("a", "tA", 1))));
    const Written written = write(*cycle, "tA");
    EXPECT_EQ(written.result, SUCCESS);
    EXPECT_EQ(written.names("//structs/struct"), (std::vector<std::string>{"tA", "tB"}));
}

} // namespace
