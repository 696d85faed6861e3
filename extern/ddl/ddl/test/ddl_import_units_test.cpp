// Importing the header, base units, prefixes and units: messages verbatim,
// forward references and the modes.
#include "import_support.h"

#include <ddl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using namespace ddl;
using ddl_test::document;
using ddl_test::emptyGroupsAfterUnits;
using ddl_test::Imported;
using ddl_test::importNew;
using ddl_test::MessageCase;
using ku_util::result::SUCCESS;

// Each header child is a complete element in a string of its own. A case drops one simply by not
// concatenating it, so the message it expects can only come from that gap or from what the case
// adds.
const std::string language_version = "<language_version>4.00</language_version>";
const std::string author = "<author>a</author>";
const std::string date_creation = "<date_creation>20200101</date_creation>";
const std::string date_change = "<date_change>20200102</date_change>";
const std::string description = "<description>d</description>";

// Only the header varies: the units element is present but empty and the later groups follow it,
// so no other step adds a message to the lists that the header cases compare.
std::string withHeader(const std::string& header_children)
{
    return "<vexo:ddl xmlns:vexo=\"vexo\"><header>" + header_children + "</header><units/>" +
           emptyGroupsAfterUnits() + "</vexo:ddl>";
}

// An argument without content still yields a units element, merely one without children. That
// differs from the "no units element" case, which calls document() directly and expects a message.
std::string withUnits(const std::string& units)
{
    return document("4.00", "<units>" + units + "</units>" + emptyGroupsAfterUnits());
}

// These are the three children a unit must have, as the cases that drop one of them show. A unit
// made of them alone imports without complaint, so refUnit elements can be appended behind them
// freely.
const std::string unit_body = "<numerator>1</numerator><denominator>1</denominator>"
                              "<offset>0</offset>";

// In normal mode the first problem ends the import and gives one message. In full check the
// messages of all problems are compared in order, and the result is ERR_UNKNOWN_FORMAT whatever
// code the single problem has in normal mode. The header without author and change date shows
// this: two messages and the format code, where normal mode reports only the author with
// ERR_NOT_FOUND.
TEST(DDLImportHeader, Messages)
{
    const Result not_found = ERR_NOT_FOUND;
    const Result format = ERR_UNKNOWN_FORMAT;
    // Holds all five required children, so the rows that append an ext_declaration to it fail for
    // that element alone.
    const std::string all = language_version + author + date_creation + date_change + description;
    // A row gives a label, the document, the full check switch, the expected code and the expected
    // messages. An ext_declaration with key 'k' but no value gives one message in normal mode and
    // two in full check, where a general one without the key follows. Without a key, the message
    // naming the key does not appear.
    ddl_test::checkMessages({
        {"no header",
         "<vexo:ddl xmlns:vexo=\"vexo\"><units/></vexo:ddl>",
         false,
         ERR_OPEN_FAILED,
         {"DDL does not contain a header."}},
        {"no language version",
         withHeader(author + date_creation + date_change + description),
         false,
         not_found,
         {"DDL does not contain a language_version in header"}},
        {"no author",
         withHeader(language_version + date_creation + date_change + description),
         false,
         not_found,
         {"DDL does not contain an author in header."}},
        {"no creation date",
         withHeader(language_version + author + date_change + description),
         false,
         not_found,
         {"DDL does not contain a creation date in header."}},
        {"no change date",
         withHeader(language_version + author + date_creation + description),
         false,
         not_found,
         {"DDL does not contain a change date in header."}},
        {"no description",
         withHeader(language_version + author + date_creation + date_change),
         false,
         not_found,
         {"DDL does not contain a description in header."}},
        {"full check: no author, no change date",
         withHeader(language_version + date_creation + description),
         true,
         format,
         {"DDL does not contain an author in header.",
          "DDL does not contain a change date in header."}},
        {"ext declaration with key, without value",
         withHeader(all + "<ext_declaration key=\"k\"/>"),
         false,
         format,
         {"The external declaration with key 'k' has no value."}},
        {"full check: ext declaration with key, without value",
         withHeader(all + "<ext_declaration key=\"k\"/>"),
         true,
         format,
         {"The external declaration with key 'k' has no value.",
          "There is an external declaration without value in header."}},
        {"ext declaration without key",
         withHeader(all + "<ext_declaration value=\"v\"/>"),
         false,
         format,
         {"There is an external declaration without key in header."}},
        {"full check: ext declaration without key and value",
         withHeader(all + "<ext_declaration/>"),
         true,
         format,
         {"There is an external declaration without key in header.",
          "There is an external declaration without value in header."}},
    });
}

TEST(DDLImportHeader, WhatIsReadAndWhatAMissingChildLeaves)
{
    // The inputs differ in form on purpose: blanks and a line break around the version, blanks
    // around the author, one date as year-month-day and the other as day.month.year. The header
    // fragments used elsewhere write dates as eight digits, which is accepted as well.
    const std::string children = "<language_version> 3.00 \n</language_version>"
                                 "<author> spaced </author><date_creation>2021-03-04"
                                 "</date_creation><date_change>05.06.2022</date_change>"
                                 "<description>text</description>"
                                 "<ext_declaration key=\"a\" value=\"1\"/>"
                                 "<ext_declaration key=\"b\" value=\"2\"/>";
    Imported imported = importNew(withHeader(children));
    ASSERT_EQ(imported.result, SUCCESS);
    const DDLHeader* header = imported.ddl()->getHeader();
    // The blanks and the line break around 3.00 do not disturb the version, whereas the author in
    // the next check keeps its blanks unchanged.
    EXPECT_EQ(header->getLanguageVersion(), DDLVersion(3, 0));
    EXPECT_EQ(header->getAuthor(), " spaced ");
    EXPECT_TRUE(header->getDateCreation() == ku_util::datetime::Date(2021, 3, 4));
    // With dots the day comes first: 05.06.2022 is the 5th of June, not the 6th of May.
    EXPECT_TRUE(header->getDateChange() == ku_util::datetime::Date(2022, 6, 5));
    EXPECT_EQ(header->getDescription(), "text");
    ASSERT_EQ(header->getExtDeclarations().size(), 2u);
    EXPECT_EQ(header->getExtDeclarations()[1]->getValue(), "2");
    // The description merges the predefined entities. The unit tests below rely on this when they
    // refer to Metre and kilo without defining them.
    EXPECT_TRUE(imported.ddl()->isMergeDefaults());

    // A version that is present but unreadable is no error: the import succeeds without a message
    // and the header carries the invalid version. Only an absent language_version element fails,
    // with ERR_NOT_FOUND.
    Imported no_version = importNew(withHeader("<language_version>x</language_version>" + author +
                                               date_creation + date_change + description));
    EXPECT_EQ(no_version.result, SUCCESS);
    EXPECT_TRUE(no_version.messages().empty());
    EXPECT_EQ(no_version.ddl()->getHeader()->getLanguageVersion(), DDLVersion::ddl_version_invalid);

    // Full check: the header is made of what was read, without ext
    // declarations, and the later steps run.
    const std::string units =
        "<units><baseunit name=\"b\" symbol=\"b\" description=\"b\"/></units>";
    // Author and change date are left out, while the ext declaration and the base unit are
    // correct. The checks below can thus tell what the header errors cost from what survives them.
    const std::string no_author = "<vexo:ddl xmlns:vexo=\"vexo\"><header>" + language_version +
                                  date_creation + description +
                                  "<ext_declaration key=\"a\" value=\"1\"/></header>" + units +
                                  emptyGroupsAfterUnits() + "</vexo:ddl>";
    Imported full = importNew(no_author, true);
    EXPECT_EQ(full.result, ERR_UNKNOWN_FORMAT);
    ASSERT_NE(full.ddl(), nullptr);
    // A child that was not read leaves a fixed value behind: no text for the author and the 1st of
    // January 1900 for the change date. Code that reads a description from a failed full check has
    // to expect these values.
    EXPECT_EQ(full.ddl()->getHeader()->getAuthor(), "");
    EXPECT_TRUE(full.ddl()->getHeader()->getDateChange() == ku_util::datetime::Date(1900, 1, 1));
    // The ext declaration a=1 is well formed and is still dropped, because required children
    // before it were absent.
    EXPECT_TRUE(full.ddl()->getHeader()->getExtDeclarations().empty());
    // Finding b proves that the units step ran although the header step had reported errors.
    EXPECT_NE(full.ddl()->getBaseunitByName("b"), nullptr);
    // The same document in normal mode ends in the header step, before a description exists, so
    // there is nothing to look at but the result.
    Imported normal = importNew(no_author, false);
    EXPECT_EQ(normal.result, ERR_NOT_FOUND);
    EXPECT_EQ(normal.ddl(), nullptr);

    // Full check: a faulty ext declaration is left out, the others kept.
    Imported kept =
        importNew(withHeader(language_version + author + date_creation + date_change + description +
                             "<ext_declaration key=\"a\" value=\"1\"/><ext_declaration key=\"k\"/>"
                             "<ext_declaration key=\"c\" value=\"3\"/>"),
                  true);
    EXPECT_EQ(kept.result, ERR_UNKNOWN_FORMAT);
    // Of a, k and c only k lacks its value, so two remain and c moves up to index 1. The assertion
    // on the size guards that index.
    ASSERT_EQ(kept.ddl()->getHeader()->getExtDeclarations().size(), 2u);
    EXPECT_EQ(kept.ddl()->getHeader()->getExtDeclarations()[1]->getKey(), "c");
}

// The code tells the kind of problem in normal mode: a missing attribute gives ERR_UNKNOWN_FORMAT,
// a repeated name ERR_RESOURCE_IN_USE, an unknown prefix ERR_NO_CLASS and an unresolved unit
// ERR_UNKNOWN. In full check these differences vanish and only the messages tell the problems
// apart.
TEST(DDLImportUnits, Messages)
{
    const Result format = ERR_UNKNOWN_FORMAT;
    const Result in_use = ERR_RESOURCE_IN_USE;
    const Result no_class = ERR_NO_CLASS;
    // The unit element stays open here. Each row that uses this string adds its refUnit elements
    // and then the closing tag, otherwise the document would not parse.
    const std::string unit_start = "<unit name=\"u\">" + unit_body;
    // Some rows show rules that are easy to miss. An empty unit name counts as missing, but an
    // empty refUnit name passes and only shortens the later message. Unresolved units are reported
    // by name and not by position: b is referenced before a, yet a comes first, and full check
    // adds a summary line "a, b". A document without a units element succeeds and still leaves a
    // message, so a message alone does not mean failure.
    ddl_test::checkMessages({
        {"baseunit without name",
         withUnits("<baseunit symbol=\"s\" description=\"d\"/>"),
         false,
         format,
         {"Attribute 'name' is missing in 'baseunit' tag."}},
        {"baseunit without symbol",
         withUnits("<baseunit name=\"b\" description=\"d\"/>"),
         false,
         format,
         {"Attribute 'symbol' is missing in 'baseunit' tag 'b'."}},
        {"baseunit without description",
         withUnits("<baseunit name=\"b\" symbol=\"s\"/>"),
         false,
         format,
         {"Attribute 'description' is missing in 'baseunit' tag 'b'."}},
        {"full check: bare baseunit",
         withUnits("<baseunit/>"),
         true,
         format,
         {"Attribute 'name' is missing in 'baseunit' tag.",
          "Attribute 'symbol' is missing in 'baseunit' tag.",
          "Attribute 'description' is missing in 'baseunit' tag."}},
        {"prefix without name",
         withUnits("<prefixes symbol=\"s\" power=\"1\"/>"),
         false,
         format,
         {"Attribute 'name' is missing in 'prefix' tag."}},
        {"prefix without symbol",
         withUnits("<prefixes name=\"p\" power=\"1\"/>"),
         false,
         format,
         {"Attribute 'symbol' is missing in 'prefix' tag 'p'."}},
        {"prefix without power",
         withUnits("<prefixes name=\"p\" symbol=\"s\"/>"),
         false,
         format,
         {"Attribute 'power' is missing in 'prefix' tag 'p'."}},
        {"full check: bare prefix",
         withUnits("<prefixes/>"),
         true,
         format,
         {"Attribute 'name' is missing in 'prefix' tag.",
          "Attribute 'symbol' is missing in 'prefix' tag.",
          "Attribute 'power' is missing in 'prefix' tag."}},
        {"unit without name",
         withUnits("<unit>" + unit_body + "</unit>"),
         false,
         format,
         {"Attribute 'name' is missing in 'unit' tag."}},
        {"unit with empty name",
         withUnits("<unit name=\"\">" + unit_body + "</unit>"),
         false,
         format,
         {"Attribute 'name' is missing in 'unit' tag."}},
        {"unit without numerator",
         withUnits("<unit name=\"u\"><denominator>1</denominator><offset>0</offset></unit>"),
         false,
         format,
         {"Attribute 'numerator' is missing in 'unit' tag 'u'."}},
        {"unit without denominator",
         withUnits("<unit name=\"u\"><numerator>1</numerator><offset>0</offset></unit>"),
         false,
         format,
         {"Attribute 'denominator' is missing in 'unit' tag 'u'."}},
        {"unit without offset",
         withUnits("<unit name=\"u\"><numerator>1</numerator><denominator>1</denominator></unit>"),
         false,
         format,
         {"Attribute 'offset' is missing in 'unit' tag 'u'."}},
        {"full check: bare unit",
         withUnits("<unit/>"),
         true,
         format,
         {"Attribute 'name' is missing in 'unit' tag.",
          "Attribute 'numerator' is missing in 'unit' tag.",
          "Attribute 'denominator' is missing in 'unit' tag.",
          "Attribute 'offset' is missing in 'unit' tag."}},
        {"refUnit without name",
         withUnits(unit_start + "<refUnit power=\"1\" prefix=\"kilo\"/></unit>"),
         false,
         format,
         {"Attribute 'name' is missing in 'refUnit' tag."}},
        {"refUnit without power",
         withUnits(unit_start + "<refUnit name=\"Metre\" prefix=\"kilo\"/></unit>"),
         false,
         format,
         {"Attribute 'power' is missing in 'refUnit' tag 'Metre'."}},
        {"refUnit without prefix",
         withUnits(unit_start + "<refUnit name=\"Metre\" power=\"1\"/></unit>"),
         false,
         format,
         {"Attribute 'prefix' is missing in 'refUnit' tag 'Metre'."}},
        {"full check: bare refUnit",
         withUnits(unit_start + "<refUnit/></unit>"),
         true,
         format,
         {"Attribute 'name' is missing in 'refUnit' tag.",
          "Attribute 'power' is missing in 'refUnit' tag.",
          "Attribute 'prefix' is missing in 'refUnit' tag."}},
        {"unknown prefix",
         withUnits(unit_start + "<refUnit name=\"Metre\" power=\"1\" prefix=\"x\"/></unit>"),
         false,
         no_class,
         {"RefUnit 'Metre' in unit 'u' references to unknown prefix 'x'"}},
        {"unknown prefix, refUnit name empty",
         withUnits(unit_start + "<refUnit name=\"\" power=\"1\" prefix=\"x\"/></unit>"),
         false,
         no_class,
         {"RefUnit in unit 'u' references to unknown prefix 'x'"}},
        {"full check: unknown prefix, unit without name",
         withUnits("<unit>" + unit_body +
                   "<refUnit name=\"Metre\" power=\"1\" prefix=\"x\"/></unit>"),
         true,
         format,
         {"Attribute 'name' is missing in 'unit' tag.",
          "RefUnit in unit references to unknown prefix 'x'"}},
        {"duplicate baseunit",
         withUnits("<baseunit name=\"b\" symbol=\"s\" description=\"d\"/>"
                   "<baseunit name=\"b\" symbol=\"s\" description=\"d\"/>"),
         false,
         in_use,
         {"The baseunit 'b' is specified more than once."}},
        {"duplicate prefix",
         withUnits("<prefixes name=\"p\" symbol=\"s\" power=\"1\"/>"
                   "<prefixes name=\"p\" symbol=\"s\" power=\"2\"/>"),
         false,
         in_use,
         {"The prefix 'p' is specified more than once."}},
        {"duplicate unit",
         withUnits("<unit name=\"u\">" + unit_body + "</unit><unit name=\"u\">" + unit_body +
                   "</unit>"),
         false,
         in_use,
         {"The unit 'u' is specified more than once."}},
        {"unit referenced but not specified",
         withUnits(unit_start + "<refUnit name=\"X\" power=\"1\" prefix=\"kilo\"/></unit>"),
         false,
         ERR_UNKNOWN,
         {"The unit 'X' was referenced but not specified."}},
        {"full check: units referenced but not specified",
         withUnits(unit_start + "<refUnit name=\"b\" power=\"1\" prefix=\"kilo\"/>"
                                "<refUnit name=\"a\" power=\"1\" prefix=\"kilo\"/></unit>"),
         true,
         format,
         {"The unit 'a' was referenced but not specified.",
          "The unit 'b' was referenced but not specified.",
          "The following units are unknown in this description:  a, b."}},
        {"no units element",
         document("4.00", emptyGroupsAfterUnits()),
         false,
         SUCCESS,
         {"DDL does not contain the 'units' element."}},
    });
}

// References are resolved by name after all units are known, so a unit may refer to a later one or
// to itself.
TEST(DDLImportUnits, ForwardAndSelfReferences)
{
    // A refers to B before B is defined, B refers to the predefined Metre, and S refers to S. B
    // gets values unlike those of unit_body, so that mixed up fields would show.
    Imported imported = importNew(withUnits(
        "<unit name=\"A\">" + unit_body +
        "<refUnit name=\"B\" power=\"2\" prefix=\"kilo\"/></unit>"
        "<unit name=\"B\"><numerator>10</numerator><denominator>3</denominator>"
        "<offset>1.5</offset><refUnit name=\"Metre\" power=\"1\" prefix=\"milli\"/></unit>"
        "<unit name=\"S\">" +
        unit_body + "<refUnit name=\"S\" power=\"1\" prefix=\"kilo\"/></unit>"));
    ASSERT_EQ(imported.result, SUCCESS);
    DDLDescription* ddl = imported.ddl();
    DDLUnit* a = ddl->getUnitByName("A");
    DDLUnit* b = ddl->getUnitByName("B");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Comparing pointers shows that the reference ends at the very object registered as B and not
    // at a second object of the same name.
    EXPECT_EQ(a->getRefUnits()[0]->getUnitObject(), b);
    EXPECT_EQ(a->getRefUnits()[0]->getPower(), 2);
    EXPECT_EQ(a->getRefUnits()[0]->getPrefixObject(), ddl->getPrefixByName("kilo"));
    // Numerator and denominator stay text, so 10 and 3 are not turned into a rounded quotient.
    // Only the offset is converted to a floating point number.
    EXPECT_EQ(b->getNumerator(), "10");
    EXPECT_EQ(b->getDenominator(), "3");
    EXPECT_DOUBLE_EQ(b->getOffset(), 1.5);
    EXPECT_EQ(b->getCreationLevel(), 1);
    // getUnitObject() yields a base unit just as it yields a unit, so a refUnit may name either
    // kind.
    EXPECT_EQ(b->getRefUnits()[0]->getUnitObject(), ddl->getBaseunitByName("Metre"));
    DDLUnit* self = ddl->getUnitByName("S");
    EXPECT_EQ(self->getRefUnits()[0]->getUnitObject(), self);
    // Exactly A, B and S are counted: neither the forward nor the self reference leaves an
    // additional entry, and merging the defaults adds no units.
    EXPECT_EQ(ddl->getUnits().size(), 3u);
}

TEST(DDLImportUnits, ModesAndChecks)
{
    // Without the basic check duplicates are all handed over; merging into
    // the predefined base units keeps one of them.
    const std::string twice = withUnits("<baseunit name=\"b\" symbol=\"1\" description=\"d\"/>"
                                        "<baseunit name=\"b\" symbol=\"2\" description=\"d\"/>");
    // The last argument switches the basic check off. With the check on, a repeated base unit name
    // ends in ERR_RESOURCE_IN_USE.
    Imported unchecked = importNew(twice, false, DDLVersion::ddl_version_invalid, false);
    EXPECT_EQ(unchecked.result, SUCCESS);
    EXPECT_TRUE(unchecked.messages().empty());
    // One local container supplies both ends of the range below, so the iterators belong together
    // whatever getBaseunits() returns.
    const DDLContainer<DDLBaseunit> baseunits = unchecked.ddl()->getBaseunits();
    // Counting is needed here, because a lookup by name returns one object whether or not a second
    // one is present.
    EXPECT_EQ(std::count_if(baseunits.begin(), baseunits.end(),
                            [](const DDLBaseunit* baseunit) { return baseunit->getName() == "b"; }),
              1);

    // Full check: only the base units after the last failing one remain.
    Imported partial =
        importNew(withUnits("<baseunit name=\"b1\" symbol=\"s\" description=\"d\"/>"
                            "<baseunit name=\"b2\" description=\"d\"/>"
                            "<baseunit name=\"b3\" symbol=\"s\" description=\"d\"/>"),
                  true);
    EXPECT_EQ(partial.result, ERR_UNKNOWN_FORMAT);
    // The message names b2 only. That b1, which is correct, is lost as well can be seen from the
    // description but not from the messages.
    EXPECT_EQ(partial.messages(),
              std::vector<std::string>{"Attribute 'symbol' is missing in 'baseunit' tag 'b2'."});
    EXPECT_EQ(partial.ddl()->getBaseunitByName("b1"), nullptr);
    EXPECT_NE(partial.ddl()->getBaseunitByName("b3"), nullptr);
    // Metre comes from the predefined base units, so it stands regardless of what the failing
    // element discards.
    EXPECT_NE(partial.ddl()->getBaseunitByName("Metre"), nullptr);

    // An empty base unit name passes; a power that is no number gives 0.
    Imported lax = importNew(withUnits("<baseunit name=\"\" symbol=\"s\" description=\"d\"/>"
                                       "<prefixes name=\"p\" symbol=\"s\" power=\"ten\"/>"));
    // This differs from units, where an empty name is treated like a missing attribute. The power
    // "ten" raises no message either, so the 0 checked below is the only trace of it.
    EXPECT_EQ(lax.result, SUCCESS);
    EXPECT_NE(lax.ddl()->getBaseunitByName(""), nullptr);
    EXPECT_EQ(lax.ddl()->getPrefixByName("p")->getPower(), 0);
    EXPECT_EQ(lax.ddl()->getPrefixByName("p")->getCreationLevel(), 1);

    // An imported base unit named like a predefined one gives way to it.
    Imported predefined = importNew(withUnits("<baseunit name=\"Metre\" symbol=\"x\" "
                                              "description=\"d\"/>"));
    // The predefined Metre has the symbol m. Finding x here would mean that a document can
    // redefine a predefined base unit.
    EXPECT_EQ(predefined.ddl()->getBaseunitByName("Metre")->getSymbol(), "m");
}

TEST(DDLImportUnits, EmptyGroupsAndPlaceholdersLeftOver)
{
    Imported imported = importNew(withUnits(""));
    ASSERT_EQ(imported.result, SUCCESS);
    // The unit is added behind the importer's back and does not occur in the document, so the
    // repeated build can neither recreate it nor know of it.
    imported.ddl()->addUnit(new DDLUnit("own", "1", "1", 0.0));
    // Building from an empty units element must leave the units of the description alone. If it
    // replaced them with an empty group, "own" would be gone.
    EXPECT_EQ(imported.importer->buildUnits(), SUCCESS);
    EXPECT_NE(imported.ddl()->getUnitByName("own"), nullptr);

    // A failing unit leaves its placeholders: a later build reports them.
    DDLImporter importer(true, true);
    // The order of the two refUnits matters: X is noted as referenced first, then the unknown
    // prefix x makes the whole unit fail. The unit is never finished, but the note about X stays
    // in the importer.
    ASSERT_EQ(
        importer.setXML(withUnits("<unit name=\"u\">" + unit_body +
                                  "<refUnit name=\"X\" power=\"1\" prefix=\"kilo\"/>"
                                  "<refUnit name=\"Metre\" power=\"1\" prefix=\"x\"/></unit>")),
        SUCCESS);
    // The prefix error ends the step before unresolved names are looked at, so X is not reported
    // yet.
    EXPECT_EQ(importer.createNew(), ERR_NO_CLASS);
    // The failed build still leaves a description. Its pointer has to be fetched now, because the
    // next createNew() puts another one in its place and nothing else would free this one.
    DDLDescription* first = importer.getDDL();
    // The second document mentions no unit at all, so an error about X can only stem from the
    // first build.
    ASSERT_EQ(importer.setXML(withUnits("")), SUCCESS);
    const Result again = importer.createNew();
    EXPECT_EQ(again, ERR_UNKNOWN);
    EXPECT_STREQ(again.getDescription(), "The unit 'X' was referenced but not specified.");
    // Two builds made two descriptions: the static call frees the saved one, the member call the
    // one the importer holds now.
    DDLImporter::destroyDDL(first);
    importer.destroyDDL();
}

} // namespace
