// Importing data types and enums: attributes, messages verbatim and modes.
#include "description_support.h"
#include "import_support.h"

#include <ddl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace ddl;
using ddl_test::document;
using ddl_test::Imported;
using ddl_test::importNew;
using ddl_test::importPartial;
using ddl_test::MessageCase;
using ku_util::result::SUCCESS;

// Puts a data type fragment into a whole document. The units are fixed so that tests can refer to
// them: "Furlong" is both a base unit and a unit, "fortnight" is a unit only. By default the enums
// group is present but empty; passing "" leaves the element out altogether, which suits versions
// before 2.00, where its absence raises no message.
std::string withTypes(const std::string& version, const std::string& data_types,
                      const std::string& enums = "<enums/>")
{
    return document(version,
                    "<units><baseunit name=\"Furlong\" symbol=\"fur\" description=\"d\"/>"
                    "<unit name=\"Furlong\"><numerator>1</numerator><denominator>1</denominator>"
                    "<offset>0</offset></unit>"
                    "<unit name=\"fortnight\"><numerator>1</numerator><denominator>1</denominator>"
                    "<offset>0</offset></unit></units>"
                    "<datatypes>" +
                        data_types + "</datatypes>" + enums + "<structs/><streams/>");
}

// Takes only the content of the enums group; "" gives an empty group, not a missing one. The
// document has one data type of its own, "tValue", so that enums have a type to resolve to besides
// the predefined ones.
std::string withEnums(const std::string& enums)
{
    return withTypes("4.00", "<datatype name=\"tValue\" size=\"8\"/>",
                     "<enums>" + enums + "</enums>");
}

// A table of small documents, with a label, the text, the full check flag, the expected result and
// the exact messages in order. Nearly identical rows differ on purpose: an empty enum name is
// accepted where a missing one is an error, and it also changes how later messages name the tag.
TEST(DDLImportTypes, Messages)
{
    const Result format = ERR_UNKNOWN_FORMAT;
    // The result code depends on the problem, not just on the tag: a bad size gives
    // ERR_UNKNOWN_FORMAT, a bad alignment ERR_INVALID_ARG, an unknown unit ERR_NO_CLASS and a
    // duplicate ERR_RESOURCE_IN_USE. With the full check, the data type that has several of these
    // problems at once lists them in the order size, name, alignment, unit and ends in
    // ERR_UNKNOWN_FORMAT. A message alone does not mean failure either: from 2.00 on a missing
    // enums element is reported, yet the result is SUCCESS.
    const std::vector<MessageCase> cases = {
        {"no datatypes element",
         document("4.00", "<units/><enums/><structs/><streams/>"),
         false,
         ERR_NOT_FOUND,
         {"DDL does not contain the 'datatypes' element"}},
        {"duplicate",
         withTypes("4.00", "<datatype name=\"t\" size=\"8\"/><datatype name=\"t\" "
                           "size=\"16\"/>"),
         false,
         ERR_RESOURCE_IN_USE,
         {"The datatype 't' is specified more than once."}},
        {"no size",
         withTypes("4.00", "<datatype name=\"t\"/>"),
         false,
         format,
         {"Attribute 'size' is missing in 'datatype' tag."}},
        {"no name",
         withTypes("4.00", "<datatype type=\"t\" size=\"8\"/>"),
         false,
         format,
         {"Attribute 'name' is missing in 'datatype' tag."}},
        {"no type up to 1.0+",
         withTypes("1.0+", "<datatype size=\"8\"/>"),
         false,
         format,
         {"Attribute 'type' is missing in 'datatype' tag."}},
        {"alignment 3",
         withTypes("4.00", "<datatype name=\"t\" size=\"8\" alignment=\"3\"/>"),
         false,
         ERR_INVALID_ARG,
         {"Attribute 'alignment' is out of range in 'datatype' tag 't'."}},
        {"alignment no number",
         withTypes("4.00", "<datatype name=\"t\" size=\"8\" alignment=\"four\"/>"),
         false,
         ERR_INVALID_ARG,
         {"Attribute 'alignment' is out of range in 'datatype' tag 't'."}},
        {"size 0",
         withTypes("4.00", "<datatype name=\"t\" size=\"0\"/>"),
         false,
         format,
         {"Attribute 'size' is out of range in 'datatype' tag 't'."}},
        {"size -8",
         withTypes("4.00", "<datatype name=\"t\" size=\"-8\"/>"),
         false,
         format,
         {"Attribute 'size' is out of range in 'datatype' tag 't'."}},
        {"size 8bit",
         withTypes("4.00", "<datatype name=\"t\" size=\"8bit\"/>"),
         false,
         format,
         {"Attribute 'size' is out of range in 'datatype' tag 't'."}},
        {"unknown unit",
         withTypes("4.00", "<datatype name=\"t\" size=\"8\" unit=\"u\"/>"),
         false,
         ERR_NO_CLASS,
         {"No 'unit' or 'refUnit' found with name='u' defined in datatype 't'."}},
        {"full check: every data type problem",
         withTypes("4.00", "<datatype alignment=\"5\" unit=\"u\"/>"),
         true,
         format,
         {"Attribute 'size' is missing in 'datatype' tag.",
          "Attribute 'name' is missing in 'datatype' tag.",
          "Attribute 'alignment' is out of range in 'datatype' tag ''.",
          "No 'unit' or 'refUnit' found with name='u' defined in datatype ''."}},
        {"no enums from 2.00 on",
         document("2.00", "<units/><datatypes/><structs/><streams/>"),
         false,
         SUCCESS,
         {"DDL does not contain the 'enums' element."}},
        {"no enums before 2.00",
         document("1.02", "<units/><datatypes/><structs/><streams/>"),
         false,
         SUCCESS,
         {}},
        {"enum without name",
         withEnums("<enum type=\"tValue\"/>"),
         false,
         format,
         {"Attribute 'name' is missing in 'enum' tag."}},
        {"enum without type",
         withEnums("<enum name=\"e\"/>"),
         false,
         format,
         {"Attribute 'type' is missing in 'constant' tag 'e'."}},
        {"enum with empty name, without type",
         withEnums("<enum name=\"\"/>"),
         false,
         format,
         {"Attribute 'type' is missing in 'constant' tag."}},
        {"full check: enum without name and type, elements not examined",
         withEnums("<enum><element name=\"A\"/></enum>"),
         true,
         format,
         {"Attribute 'name' is missing in 'enum' tag.",
          "Attribute 'type' is missing in 'constant' tag."}},
        {"element without name",
         withEnums("<enum name=\"e\" type=\"tValue\"><element "
                   "value=\"1\"/></enum>"),
         false,
         format,
         {"Attribute 'name' is missing in 'enum/element' tag."}},
        {"element without value",
         withEnums("<enum name=\"e\" type=\"tValue\"><element name=\"A\"/></enum>"),
         false,
         format,
         {"No 'value' defined in 'enum/element' tag 'e/A'."}},
        {"element without value in an enum with empty name",
         withEnums("<enum name=\"\" type=\"tValue\"><element name=\"A\"/></enum>"),
         false,
         format,
         {"No 'value' defined in 'enum/element' tag 'A'."}},
        {"full check: bare element",
         withEnums("<enum name=\"e\" type=\"tValue\"><element/></enum>"),
         true,
         format,
         {"Attribute 'name' is missing in 'enum/element' tag.",
          "No 'value' defined in 'enum/element' tag."}},
        {"unresolved enum type",
         withEnums("<enum name=\"e\" type=\"x\"/>"),
         false,
         format,
         {"Data type 'x' could not be resolved."}},
        {"full check: unresolved enum type",
         withEnums("<enum name=\"e\" type=\"x\"/>"),
         true,
         format,
         {"Data type 'x' could not be resolved."}},
    };
    ddl_test::checkMessages(cases);
}

// The attribute that names a data type depends on the language version: "type" up to 1.0+, "name"
// from 1.02 on. Each document carries both with different values, so the name found shows which
// attribute was used.
TEST(DDLImportTypes, NameByLanguageVersion)
{
    struct Case
    {
        const char* version;
        const char* expected;
    };
    // The switch lies between the second and third rows: "1.0+" still yields "A", "1.02" already
    // yields "B".
    const Case cases[] = {
        {"1.00", "A"}, {"1.0+", "A"}, {"1.02", "B"}, {"2.00", "B"}, {"4.01", "B"}};
    for (const Case& test_case : cases)
    {
        // Puts the version into failure output, since the same expectations run for all rows.
        SCOPED_TRACE(test_case.version);
        // Documents below 2.0 are written without an enums element, the others with an empty one.
        // Without it the 2.00 row would get the message about the missing element and fail the
        // check for no messages.
        Imported imported = importNew(withTypes(
            test_case.version, "<datatype type=\"A\" name=\"B\" size=\"8\"/>",
            DDLVersion::fromString(test_case.version) < DDLVersion(2, 0) ? "" : "<enums/>"));
        ASSERT_EQ(imported.result, SUCCESS);
        EXPECT_NE(imported.ddl()->getDataTypeByName(test_case.expected), nullptr);
        EXPECT_TRUE(imported.messages().empty());
    }
    // Up to 1.0+ "name" stands in for a missing "type".
    Imported by_name = importNew(withTypes("1.00", "<datatype name=\"B\" size=\"8\"/>", ""));
    EXPECT_NE(by_name.ddl()->getDataTypeByName("B"), nullptr);
}

// Covers a data type with all its attributes set, one with none but name and size, and two with
// odd values that are accepted silently and replaced by fallbacks.
TEST(DDLImportTypes, AttributesOfADataType)
{
    Imported imported = importNew(
        withTypes("3.00", "<datatype name=\"tFull\" size=\"12\" description=\"full\" "
                          "arraysize=\"4\" alignment=\"8\" min=\"-1\" max=\"1\" unit=\"Furlong\"/>"
                          "<datatype name=\"tBare\" size=\"8\"/>"
                          "<datatype name=\"tOdd\" size=\"8\" arraysize=\"many\" alignment=\"0\"/>"
                          "<datatype name=\"tNegative\" size=\"8\" alignment=\"-4\" "
                          "unit=\"fortnight\"/>"));
    ASSERT_EQ(imported.result, SUCCESS);
    EXPECT_TRUE(imported.messages().empty());
    const DDLDescription* ddl = imported.ddl();
    const DDLDataType* full = ddl->getDataTypeByName("tFull");
    ASSERT_NE(full, nullptr);
    // A size of 12 is taken as it stands; it need not be a multiple of eight bits.
    EXPECT_EQ(full->getNumBits(), 12u);
    EXPECT_EQ(full->getDescription(), "full");
    EXPECT_EQ(full->getArraysize(), 4u);
    EXPECT_EQ(full->getAlignment(), DDLAlignment::e8);
    EXPECT_TRUE(full->isMinValid());
    // Limits are kept as text, so they are compared with strings and not with numbers.
    EXPECT_EQ(full->getMinValue(), "-1");
    EXPECT_TRUE(full->isMaxValid());
    EXPECT_EQ(full->getMaxValue(), "1");
    // Level 1 tells the imported type from a predefined object; the predefined enum "tPixelFormat"
    // further down has level -1.
    EXPECT_EQ(full->getCreationLevel(), 1);
    EXPECT_EQ(full->getDDLVersion(), DDLVersion(3, 0));
    EXPECT_EQ(full->getArraySizeSource(), "");
    // A name of both a base unit and a unit means the base unit.
    EXPECT_EQ(full->getUnitObject(), ddl->getBaseunitByName("Furlong"));
    // With the attributes left out, array size and alignment both become 1, the limits are marked
    // as not valid and there is no unit.
    const DDLDataType* bare = ddl->getDataTypeByName("tBare");
    EXPECT_EQ(bare->getArraysize(), 1u);
    EXPECT_EQ(bare->getAlignment(), DDLAlignment::e1);
    EXPECT_FALSE(bare->isMinValid());
    EXPECT_FALSE(bare->isMaxValid());
    EXPECT_EQ(bare->getUnitObject(), nullptr);
    // An array size that is no number becomes 0, unlike a missing one, which becomes 1. An
    // alignment of 0 falls back to 1 without a message, whereas the values 3 and "four" are
    // rejected in the message table.
    const DDLDataType* odd = ddl->getDataTypeByName("tOdd");
    EXPECT_EQ(odd->getArraysize(), 0u);
    EXPECT_EQ(odd->getAlignment(), DDLAlignment::e1);
    // A negative alignment falls back to 1 just as 0 does. The unit "fortnight" has no base unit
    // of that name, so the lookup ends at the unit.
    const DDLDataType* negative = ddl->getDataTypeByName("tNegative");
    EXPECT_EQ(negative->getAlignment(), DDLAlignment::e1);
    EXPECT_EQ(negative->getUnitObject(), ddl->getUnitByName("fortnight"));
    // The predefined data types of the header version stand beside them.
    EXPECT_EQ(ddl->getDataTypeByName("tUInt8"),
              DDLDefault::getInstance(DDLVersion(3, 0), true)->GetDefaultDTs().find("tUInt8"));
}

// Runs faulty data types through the import modes: with checks off, with the full check and with
// the normal check, which differ in what is reported and in what reaches the description.
TEST(DDLImportTypes, ChecksAndModes)
{
    const std::string twice =
        withTypes("4.00", "<datatype name=\"t\" size=\"8\"/><datatype name=\"t\" size=\"16\"/>");
    // The last argument switches the checks off: the duplicate is then neither an error nor a
    // message, and a type named "t" is still there afterwards.
    Imported unchecked = importNew(twice, false, DDLVersion::ddl_version_invalid, false);
    EXPECT_EQ(unchecked.result, SUCCESS);
    EXPECT_TRUE(unchecked.messages().empty());
    EXPECT_NE(unchecked.ddl()->getDataTypeByName("t"), nullptr);
    // The full check reports the same duplicate with the same text, but the result is
    // ERR_UNKNOWN_FORMAT instead of the ERR_RESOURCE_IN_USE that the normal mode gives.
    Imported checked_full = importNew(twice, true);
    EXPECT_EQ(checked_full.result, ERR_UNKNOWN_FORMAT);
    EXPECT_EQ(checked_full.messages(),
              std::vector<std::string>{"The datatype 't' is specified more than once."});

    // Full check: a data type without size is built all the same.
    Imported no_size = importNew(withTypes("4.00", "<datatype name=\"t\"/>"), true);
    EXPECT_EQ(no_size.result, ERR_UNKNOWN_FORMAT);
    EXPECT_STREQ(no_size.result.getDescription(), "Attribute 'size' is missing in 'datatype' tag.");
    ASSERT_NE(no_size.ddl()->getDataTypeByName("t"), nullptr);
    // The missing size shows up as 0 bits, so a description from a failed full check can hold
    // types that a successful import would not.
    EXPECT_EQ(no_size.ddl()->getDataTypeByName("t")->getNumBits(), 0u);
    // Building the data types again on the same importer succeeds, although the import as a whole
    // failed over this very type.
    EXPECT_EQ(no_size.importer->buildDatatypes(), SUCCESS);

    // A failing data type leaves the description's data types as they were.
    Imported failing = importNew(
        withTypes("4.00", "<datatype name=\"tFirst\" size=\"8\"/><datatype name=\"t\"/>"));
    EXPECT_EQ(failing.result, ERR_UNKNOWN_FORMAT);
    EXPECT_EQ(failing.ddl()->getDataTypeByName("tFirst"), nullptr);
    // The count equals that of the predefined set, so "tFirst", which is valid and comes before
    // the failing type, was not added either.
    EXPECT_EQ(failing.ddl()->getDatatypes().size(),
              DDLDefault::getInstance(DDLVersion(4, 0), true)->GetDefaultDTs().size());
}

// The fragment has no units of its own, so "u" can only be resolved through the reference
// description.
TEST(DDLImportTypes, DataTypeUnitFromTheReference)
{
    std::unique_ptr<DDLDescription> reference = ddl_test::makeDescription();
    // The raw pointer is kept to compare identity below; the test itself does not delete the unit
    // after handing it to the reference.
    DDLUnit* unit = new DDLUnit("u", "1", "1", 0.0);
    reference->addUnit(unit);
    Imported imported =
        importPartial("<datatypes><datatype name=\"t\" size=\"8\" unit=\"u\"/></datatypes>",
                      reference.get(), DDLVersion(4, 0));
    ASSERT_EQ(imported.result, SUCCESS);
    // The imported type points to the reference's own unit object and not to a copy. The reference
    // therefore has to outlive the import, which the order of declaration ensures.
    EXPECT_EQ(imported.ddl()->getDataTypeByName("t")->getUnitObject(), unit);
}

// Enum elements are taken over without interpretation: the repeated name "A" stays as two entries
// in document order, and the value "two" is accepted although it is no number.
TEST(DDLImportEnums, AsWrittenAndHandedToTheDescription)
{
    Imported imported = importNew(
        withEnums("<enum name=\"tTwice\" type=\"tValue\"><element name=\"A\" value=\"1\"/>"
                  "<element name=\"A\" value=\"two\"/></enum>"
                  "<enum name=\"tEmpty\" type=\"tUInt16\"/>"
                  "<enum name=\"tPixelFormat\" type=\"tValue\"/>"));
    ASSERT_EQ(imported.result, SUCCESS);
    const DDLDescription* ddl = imported.ddl();
    const DDLEnum* twice = ddl->getEnumByName("tTwice");
    ASSERT_NE(twice, nullptr);
    // The extra parentheses keep the commas of the braced list from being read as separators of
    // macro arguments.
    EXPECT_EQ(twice->getValues(), (EnumNameValueVec{{"A", "1"}, {"A", "two"}}));
    EXPECT_EQ(twice->getTypeObject(), ddl->getDataTypeByName("tValue"));
    EXPECT_EQ(twice->getUnitObject(), nullptr);
    EXPECT_EQ(twice->getCreationLevel(), 1);
    // An enum without elements is valid, and its type may be a predefined data type as well as one
    // from the document.
    EXPECT_EQ(ddl->getEnumByName("tEmpty")->getTypeObject(), ddl->getDataTypeByName("tUInt16"));
    // An enum named like a predefined one gives way to it.
    EXPECT_EQ(ddl->getEnumByName("tPixelFormat")->getCreationLevel(), -1);
}

// In the full check the import carries on past a bad enum, but the enums gathered before it are
// lost: with e1 valid, e2 without a type and e3 valid, only e3 of the three arrives.
TEST(DDLImportEnums, FullCheckKeepsOnlyTheEnumsAfterTheLastFailure)
{
    Imported imported = importNew(withEnums("<enum name=\"e1\" type=\"tValue\"/>"
                                            "<enum name=\"e2\"/>"
                                            "<enum name=\"e3\" type=\"tValue\"/>"),
                                  true);
    EXPECT_EQ(imported.result, ERR_UNKNOWN_FORMAT);
    EXPECT_EQ(imported.ddl()->getEnumByName("e1"), nullptr);
    EXPECT_NE(imported.ddl()->getEnumByName("e3"), nullptr);

    // The normal mode fails at e2, and e1 is not handed over. The predefined enums stay in the
    // description regardless.
    Imported normal =
        importNew(withEnums("<enum name=\"e1\" type=\"tValue\"/><enum name=\"e2\"/>"));
    EXPECT_EQ(normal.result, ERR_UNKNOWN_FORMAT);
    EXPECT_EQ(normal.ddl()->getEnumByName("e1"), nullptr);
    EXPECT_NE(normal.ddl()->getEnumByName("tPixelFormat"), nullptr);
}

// An empty enums group must not replace the enums that the description already holds.
TEST(DDLImportEnums, AnEmptyGroupLeavesTheEnumsAlone)
{
    Imported imported = importNew(withEnums(""));
    ASSERT_EQ(imported.result, SUCCESS);
    // Added after the import, so the enum can only survive the next call if building from the
    // empty group leaves the existing set untouched.
    DDLEnum* own = new DDLEnum(imported.ddl()->getDataTypeByName("tValue"), "tOwn", {});
    imported.ddl()->addEnum(own);
    // Run a second time by hand, now with "tOwn" in place; the pointer comparison afterwards shows
    // that the very same object is still there.
    EXPECT_EQ(imported.importer->buildEnums(), SUCCESS);
    EXPECT_EQ(imported.ddl()->getEnumByName("tOwn"), own);
}

// The reference does contain something named "tStruct", but it is a struct. Finding the name is
// not enough, so the message is the same as for an unknown type.
TEST(DDLImportEnums, TheTypeMustBeADataType)
{
    std::unique_ptr<DDLDescription> reference = ddl_test::makeDescription();
    reference->addStruct(ddl_test::makeStruct("tStruct", nullptr));
    Imported imported =
        importPartial("<enum name=\"e\" type=\"tStruct\"/>", reference.get(), DDLVersion(4, 0));
    EXPECT_EQ(imported.result, ERR_UNKNOWN_FORMAT);
    EXPECT_EQ(imported.messages(),
              std::vector<std::string>{"Data type 'tStruct' could not be resolved."});
    // The result carries the message text as well, so a caller who looks only at the result still
    // learns which type failed.
    EXPECT_STREQ(imported.result.getDescription(), "Data type 'tStruct' could not be resolved.");
}

} // namespace
