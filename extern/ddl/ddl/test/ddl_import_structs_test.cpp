// Importing structs: element attributes in both notations, forward
// references through placeholders, messages verbatim and modes.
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

/// A 4.00 document with a unit "kmh" and a base unit "Furlong" (also named
/// by a unit), an enum "eGear" and the given structs.
std::string withStructs(const std::string& structs, const std::string& version = "4.00")
{
    // The unit "kmh" refers to "Metre", which this text does not define; it comes from the
    // predefined base units. The prefix it uses is defined here, ahead of the unit.
    return document(
        version,
        "<units><baseunit name=\"Furlong\" symbol=\"fur\" description=\"d\"/>"
        "<prefixes name=\"unity\" symbol=\"\" power=\"0\"/>"
        "<unit name=\"kmh\"><numerator>1</numerator><denominator>3.6</denominator>"
        "<offset>0</offset><refUnit name=\"Metre\" power=\"1\" prefix=\"unity\"/></unit>"
        "<unit name=\"Furlong\"><numerator>1</numerator><denominator>1</denominator>"
        "<offset>0</offset></unit></units>"
        "<datatypes/><enums><enum name=\"eGear\" type=\"tUInt8\"><element name=\"P\" "
        "value=\"0\"/><element name=\"D\" value=\"3\"/></enum></enums>"
        "<structs>" +
            structs + "</structs><streams/>");
}

/// An element with every required attribute; extra goes into its start tag.
std::string element(const std::string& name, const std::string& type,
                    const std::string& extra = std::string())
{
    // The extra text is added to attributes already present, and XML allows each attribute once
    // per tag. It can therefore not replace one of them: tests that need another alignment or
    // array size spell out the whole element.
    return "<element name=\"" + name + "\" type=\"" + type +
           "\" arraysize=\"1\" bytepos=\"0\" byteorder=\"LE\" alignment=\"1\" " + extra + "/>";
}

// The version is always 1, so a struct that needs another version, or none, is written out by the
// tests themselves.
std::string structOf(const std::string& name, const std::string& elements,
                     const std::string& extra = std::string())
{
    return "<struct name=\"" + name + "\" version=\"1\" " + extra + ">" + elements + "</struct>";
}

/// The compared fields of an element.
struct ElementFields
{
    std::string type;
    uint32_t byte_pos;
    uint32_t bit_pos;
    uint32_t num_bits;
    DDLByteorder::Byteorder byte_order;
    DDLAlignment::AlignmentType alignment;
    uint32_t array_size;
    // The name given in place of a number for a dynamic array; empty when the size is fixed.
    std::string array_size_source;

    // A field added to this struct has to be added here and in fieldsOf too, otherwise a
    // difference in it goes unnoticed.
    bool operator==(const ElementFields& other) const
    {
        return type == other.type && byte_pos == other.byte_pos && bit_pos == other.bit_pos &&
               num_bits == other.num_bits && byte_order == other.byte_order &&
               alignment == other.alignment && array_size == other.array_size &&
               array_size_source == other.array_size_source;
    }
};

// The values are assigned by position and must follow the order of the declaration. Three of the
// neighbours are plain uint32_t, so a swap among them would still compile.
ElementFields fieldsOf(const DDLElement& element)
{
    return {element.getType(),      element.getBytepos(),   element.getBitpos(),
            element.getNumBits(),   element.getByteorder(), element.getAlignment(),
            element.getArraysize(), element.getArraySizeSource()};
}

// Gives null both for an unknown struct and for an index past the end: with one element, index 1
// already gives null. Callers that read the element check for null first.
const DDLElement* elementOf(const DDLDescription* description, const std::string& struct_name,
                            size_t index)
{
    const DDLComplex* ddl_struct = description->getStructByName(struct_name);
    if (ddl_struct == nullptr || ddl_struct->getElements().size() <= index)
    {
        return nullptr;
    }
    return ddl_struct->getElements()[index];
}

// Positions may stand on the element itself or in its "serialized" and "deserialized" children.
// Both forms must give the same element, whatever version the document declares.
TEST(DDLImportStructs, BothNotationsOfPositionsGiveEqualElements)
{
    for (const char* version : {"1.00", "2.00", "4.00"})
    {
        SCOPED_TRACE(version);
        const std::string structs =
            structOf("tA", "<element name=\"x\" type=\"tUInt16\" arraysize=\"1\" bytepos=\"3\" "
                           "bitpos=\"2\" numbits=\"12\" byteorder=\"BE\" alignment=\"2\"/>") +
            structOf("tB", "<element name=\"x\" type=\"tUInt16\" arraysize=\"1\">"
                           "<serialized bytepos=\"3\" bitpos=\"2\" numbits=\"12\" byteorder=\"BE\"/>"
                           "<deserialized alignment=\"2\"/></element>");
        Imported imported = importNew(
            document(version, "<units/><datatypes/><enums/><structs>" + structs +
                                  "</structs><streams/>"));
        ASSERT_EQ(imported.result, SUCCESS);
        const DDLElement* a = elementOf(imported.ddl(), "tA", 0);
        const DDLElement* b = elementOf(imported.ddl(), "tB", 0);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        // Each number differs from the others, so a mix-up of byte position 3, bit position 2 and
        // 12 bits would show.
        const ElementFields expected = {"tUInt16", 3, 2, 12, DDLByteorder::e_be,
                                        DDLAlignment::e2, 1, ""};
        EXPECT_TRUE(fieldsOf(*a) == expected);
        EXPECT_TRUE(fieldsOf(*b) == expected);
    }
}

// One struct carries all variants of element values, and the checks reach them by index, from
// "fixed" at 0 to "base_unit" at 7. A new element therefore belongs at the end, or the indexes
// below shift.
TEST(DDLImportStructs, ElementValues)
{
    const std::string structs = structOf(
        "tS",
        element("fixed", "tUInt8") +
            "<element name=\"five\" type=\"tUInt8\" arraysize=\"5\" bytepos=\"1\" "
            "byteorder=\"Motorola\" alignment=\"0\"/>"
            "<element name=\"dyn\" type=\"tUInt8\" arraysize=\"nowhere\" bytepos=\"6\" "
            "byteorder=\"Intel\" alignment=\"1\"/>" +
            "<element name=\"any\" type=\"tUInt8\" arraysize=\"1\" bytepos=\"0\" "
            "byteorder=\"whatever\" alignment=\"1\"/>" +
            element("limited", "tUInt8",
                    "min=\"1\" max=\"9\" default=\"2\" scale=\"0.5\" offset=\"-1\" value=\"P\" "
                    "unit=\"kmh\" description=\"ds\" comment=\"cm\"") +
            element("gear", "eGear",
                    "min=\"1\" max=\"9\" default=\"2\" scale=\"0.5\" offset=\"-1\" value=\"D\"") +
            element("unit_first", "tUInt8", "unit=\"Furlong\"") +
            element("base_unit", "tUInt8", "unit=\"Metre\""),
        "alignment=\"4\" comment=\"c\"");
    Imported imported = importNew(withStructs(structs), true);
    ASSERT_EQ(imported.result, SUCCESS) << imported.result.getDescription();
    const DDLComplex* ddl_struct = imported.ddl()->getStructByName("tS");
    ASSERT_NE(ddl_struct, nullptr);
    EXPECT_EQ(ddl_struct->getVersion(), 1u);
    EXPECT_EQ(ddl_struct->getComment(), "c");
    EXPECT_EQ(ddl_struct->getAlignment(), DDLAlignment::e4);
    EXPECT_EQ(ddl_struct->getDDLVersion(), DDLVersion(4, 0));
    EXPECT_EQ(ddl_struct->getCreationLevel(), 1);
    // True because of "dyn" alone, whose array size is not a number.
    EXPECT_TRUE(ddl_struct->hasDynamicElements());
    const DDLElementVec& elements = ddl_struct->getElements();
    // Stops the test here if an element is missing, since the lines below index without a check.
    ASSERT_EQ(elements.size(), 8u);

    EXPECT_EQ(elements[1]->getArraysize(), 5u);
    // "Motorola" is read as big endian and "Intel" as little endian. An unknown word such as
    // "whatever" is no error and becomes little endian.
    EXPECT_EQ(elements[1]->getByteorder(), DDLByteorder::e_be);
    // An element alignment of "0" is accepted and becomes 1, whereas a value such as "7" is
    // rejected.
    EXPECT_EQ(elements[1]->getAlignment(), DDLAlignment::e1);
    // Text that is not a number makes the array dynamic: the size becomes 0 and the text is kept
    // as the source. No element called "nowhere" exists, and the import does not object.
    EXPECT_EQ(elements[2]->getArraysize(), 0u);
    EXPECT_EQ(elements[2]->getArraySizeSource(), "nowhere");
    EXPECT_EQ(elements[2]->getByteorder(), DDLByteorder::e_le);
    EXPECT_EQ(elements[3]->getByteorder(), DDLByteorder::e_le);

    const DDLElement& limited = *elements[4];
    EXPECT_TRUE(limited.isMinValid() && limited.isMaxValid() && limited.isDefaultValid() &&
                limited.isScaleValid() && limited.isOffsetValid());
    // The limits stay the text of the document; "0.5" is not turned into a number.
    EXPECT_EQ(limited.getMinValue(), "1");
    EXPECT_EQ(limited.getMaxValue(), "9");
    EXPECT_EQ(limited.getDefaultValue(), "2");
    EXPECT_EQ(limited.getScaleValue(), "0.5");
    EXPECT_EQ(limited.getOffsetValue(), "-1");
    // The constant "P" was given but is dropped, because the type is a data type and constants are
    // kept for enum types.
    EXPECT_EQ(limited.getConstantValue(), "");
    EXPECT_EQ(limited.getUnitObject(), imported.ddl()->getUnitByName("kmh"));
    EXPECT_EQ(limited.getDescription(), "ds");
    EXPECT_EQ(limited.getComment(), "cm");

    const DDLElement& gear = *elements[5];
    EXPECT_EQ(gear.getTypeObject(), imported.ddl()->getEnumByName("eGear"));
    // The reverse for an enum type: minimum, maximum, default, scale and offset were all given and
    // are ignored, while the constant is kept.
    EXPECT_FALSE(gear.isMinValid() || gear.isMaxValid() || gear.isDefaultValid() ||
                 gear.isScaleValid() || gear.isOffsetValid());
    EXPECT_EQ(gear.getDefaultValue(), "");
    EXPECT_EQ(gear.getConstantValue(), "D");

    // A unit wins over a base unit of the same name.
    EXPECT_EQ(elements[6]->getUnitObject(), imported.ddl()->getUnitByName("Furlong"));
    // No unit has this name, so the lookup goes on to the base units.
    EXPECT_EQ(elements[7]->getUnitObject(), imported.ddl()->getBaseunitByName("Metre"));
}

// Missing or odd struct attributes do not fail the import. Without a version the struct gets 0,
// without an alignment 1, and without a name it takes the text of its "type" attribute.
TEST(DDLImportStructs, StructAttributes)
{
    const std::string structs =
        "<struct name=\"tNoVersion\"/>"
        "<struct type=\"tByType\" version=\"7\"/>"
        "<struct name=\"tOld\" version=\"1\" ddlversion=\"3.00\"/>"
        "<struct name=\"tNoText\" version=\"1\" ddlversion=\"new\"/>";
    Imported imported = importNew(withStructs(structs));
    ASSERT_EQ(imported.result, SUCCESS);
    const DDLDescription* ddl = imported.ddl();
    ASSERT_NE(ddl->getStructByName("tNoVersion"), nullptr);
    EXPECT_EQ(ddl->getStructByName("tNoVersion")->getVersion(), 0u);
    EXPECT_EQ(ddl->getStructByName("tNoVersion")->getAlignment(), DDLAlignment::e1);
    ASSERT_NE(ddl->getStructByName("tByType"), nullptr);
    EXPECT_EQ(ddl->getStructByName("tByType")->getVersion(), 7u);
    // The struct's own version overrides the 4.00 of the document; text that is no version, such
    // as "new", gives 0.0 and not the document's version.
    EXPECT_EQ(ddl->getStructByName("tOld")->getDDLVersion(), DDLVersion(3, 0));
    EXPECT_EQ(ddl->getStructByName("tNoText")->getDDLVersion(), DDLVersion(0, 0));
}

// Three elements in two structs use "tB" before it is defined. Each must end up pointing at the
// one defined struct and not at the placeholder that held its place, or it would describe an empty
// type.
TEST(DDLImportStructs, ForwardReferencesEndAtTheDefinition)
{
    const std::string structs =
        structOf("tA", element("b1", "tB") + element("b2", "tB")) +
        structOf("tOther", element("b", "tB")) +
        "<struct type=\"tB\" version=\"2\">" + element("x", "tUInt8") + "</struct>";
    DDLImporter importer(true, true);
    ASSERT_EQ(importer.setXML(withStructs(structs)), SUCCESS);
    ASSERT_EQ(importer.createNew(), SUCCESS);
    EXPECT_FALSE(importer.hasUnknownObjects());
    DDLDescription* ddl = importer.getDDL();
    const DDLComplex* b = ddl->getStructByName("tB");
    ASSERT_NE(b, nullptr);
    // Tells the definition from a placeholder, which would have version 1 and no elements.
    EXPECT_EQ(b->getVersion(), 2u);
    EXPECT_EQ(b->getCreationLevel(), 1);
    EXPECT_EQ(b->getElements().size(), 1u);
    EXPECT_EQ(elementOf(ddl, "tA", 0)->getTypeObject(), b);
    EXPECT_EQ(elementOf(ddl, "tA", 1)->getTypeObject(), b);
    EXPECT_EQ(elementOf(ddl, "tOther", 0)->getTypeObject(), b);
    // The importer was used directly, so the test has to free the description itself.
    importer.destroyDDL();
}

// The names clash on purpose: "tBoth" exists as data type, enum and struct, "tStructOrEnum" as
// enum and struct. Only the order of the lookup decides what the elements of "tUser" get.
TEST(DDLImportStructs, ResolutionOrder)
{
    // A data type wins over a struct and an enum of one name, a struct over
    // an enum; an earlier struct is found among the description's structs.
    const std::string body =
        "<units/><datatypes><datatype name=\"tBoth\" size=\"8\"/></datatypes>"
        "<enums><enum name=\"tBoth\" type=\"tUInt8\"/><enum name=\"tStructOrEnum\" "
        "type=\"tUInt8\"/></enums><structs>" +
        structOf("tBoth", element("x", "tUInt8")) +
        structOf("tStructOrEnum", element("x", "tUInt8")) +
        structOf("tUser", element("a", "tBoth") + element("b", "tStructOrEnum")) +
        "</structs><streams/>";
    // The last argument turns the basic check off for this document with its repeated names.
    Imported imported = importNew(document("4.00", body), false, DDLVersion::ddl_version_invalid,
                                  false);
    ASSERT_EQ(imported.result, SUCCESS);
    EXPECT_EQ(elementOf(imported.ddl(), "tUser", 0)->getTypeObject(),
              imported.ddl()->getDataTypeByName("tBoth"));
    EXPECT_EQ(elementOf(imported.ddl(), "tUser", 1)->getTypeObject(),
              imported.ddl()->getStructByName("tStructOrEnum"));
}

// Labels, flags and expected texts work as for the streams: whole messages are compared, in order.
// Problems of an element are worded as belonging to a 'struct' tag, and this wording is part of
// what is fixed here.
TEST(DDLImportStructs, Messages)
{
    const Result format = ERR_UNKNOWN_FORMAT;
    // An element without any attributes gives six messages at once even without full check, so the
    // required items are all looked at before the element fails. When the element has a name, the
    // messages end with it, as in "'struct' tag 'x'". A "serialized" child takes over completely:
    // if it has no bytepos, the one on the element itself does not count.
    const std::vector<MessageCase> cases = {
        {"no structs element",
         document("4.00", "<units/><datatypes/><enums/><streams/>"),
         false,
         ERR_NOT_FOUND,
         {"DDL does not contain the 'structs' element"}},
        {"duplicate struct",
         withStructs(structOf("tS", "") + structOf("tS", "")),
         false,
         ERR_RESOURCE_IN_USE,
         {"The struct 'tS' is specified more than once."}},
        {"struct without name",
         withStructs("<struct version=\"1\"/>"),
         false,
         format,
         {"Attribute 'name' is missing in 'struct' tag."}},
        {"struct alignment",
         withStructs(structOf("tS", "", "alignment=\"3\"")),
         false,
         ERR_INVALID_ARG,
         {"The struct 'tS' has an invalid alignment of '3'"}},
        {"element name twice",
         withStructs(structOf("tS", element("x", "tUInt8") + element("x", "tUInt8"))),
         false,
         ERR_RESOURCE_IN_USE,
         {"The struct element name 'tS.x' is already used"}},
        {"every required item missing",
         withStructs(structOf("tS", "<element/>")),
         false,
         format,
         {"Attribute 'name' is missing in 'struct' tag.",
          "Attribute 'type' is missing in 'struct' tag.",
          "Attribute 'bytepos' is missing in 'struct' tag.",
          "Attribute 'arraysize' is missing in 'struct' tag.",
          "Attribute 'byteorder' is missing in 'struct' tag.",
          "Attribute 'alignment' is missing in 'struct' tag."}},
        {"a serialized child without bytepos hides the element's own",
         withStructs(structOf("tS", "<element name=\"x\" type=\"tUInt8\" arraysize=\"1\" "
                                    "bytepos=\"0\" byteorder=\"LE\" alignment=\"1\">"
                                    "<serialized byteorder=\"LE\"/></element>")),
         false,
         format,
         {"Attribute 'bytepos' is missing in 'struct' tag 'x'."}},
        {"recursion",
         withStructs(structOf("tS", element("x", "tS"))),
         false,
         format,
         {"Unresolvable recursion in struct 'tS'."}},
        {"numbits in an array of two",
         withStructs(structOf("tS", "<element name=\"x\" type=\"tUInt8\" arraysize=\"2\" "
                                    "bytepos=\"0\" numbits=\"4\" byteorder=\"LE\" "
                                    "alignment=\"1\"/>")),
         true,
         ERR_UNKNOWN_FORMAT,
         {"Attribute 'numbits' is not allowed in array elements."}},
        {"unknown unit",
         withStructs(structOf("tS", element("x", "tUInt8", "unit=\"parsec\""))),
         false,
         ERR_NO_CLASS,
         {"Missing class 'parsec' for unit in element 'x' in struct 'tS'."}},
        {"element alignment",
         withStructs(structOf("tS", "<element name=\"x\" type=\"tUInt8\" arraysize=\"1\" "
                                    "bytepos=\"0\" byteorder=\"LE\" alignment=\"7\"/>")),
         false,
         ERR_INVALID_ARG,
         {"The struct element 'tS.x' has an invalid alignment of '7'"}},
        {"referenced, never defined",
         withStructs(structOf("tS", element("x", "tMissing") + element("y", "tAlsoMissing"))),
         false,
         ERR_UNKNOWN,
         {"The struct 'tAlsoMissing' was referenced but not defined.",
          "The struct 'tMissing' was referenced but not defined.",
          "There are undefined types/structs in this description."}},
    };
    // Undefined structs are reported in the order of their names and not of their use:
    // "tAlsoMissing" comes before "tMissing", although "tMissing" is referenced first.
    ddl_test::checkMessages(cases);
}

// A bit count makes sense for a single value only. With the basic check on, an array of two with
// numbits fails within the struct step itself, whether or not full check is on.
TEST(DDLImportStructs, NumbitsInArraysFailAtOnceInEveryMode)
{
    struct Case
    {
        const char* array_size;
        bool basic_check;
        bool full_check;
        Result expected;
    };
    // Size "1" is not an array and passes. Size "n" passes too, because it is dynamic and its
    // length is not known at import. With the basic check off, even an array of two is accepted.
    const Case cases[] = {
        {"2", true, false, ERR_INVALID_ARG}, {"2", true, true, ERR_INVALID_ARG},
        {"1", true, false, SUCCESS},         {"n", true, false, SUCCESS},
        {"2", false, false, SUCCESS},
    };
    for (const Case& test_case : cases)
    {
        SCOPED_TRACE(std::string(test_case.array_size) + (test_case.basic_check ? " basic" : "") +
                     (test_case.full_check ? " full" : ""));
        // The element "n" comes first so that the dynamic case has a size element to refer to; for
        // the fixed sizes it does no harm.
        const std::string xml = withStructs(structOf(
            "tS", element("n", "tUInt8") + "<element name=\"x\" type=\"tUInt8\" arraysize=\"" +
                      test_case.array_size +
                      "\" bytepos=\"1\" numbits=\"4\" byteorder=\"LE\" alignment=\"1\"/>"));
        DDLImporter importer(test_case.basic_check, true);
        importer.setFullCheckDescriptionMode(test_case.full_check);
        ASSERT_EQ(importer.setXML(xml), SUCCESS);
        ASSERT_EQ(importer.buildHeader(), SUCCESS);
        // Only the codes are compared here; the texts are covered by the message cases.
        EXPECT_EQ(importer.buildStructs().getErrorCode(), test_case.expected.getErrorCode());
        importer.destroyDDL();
    }
}

// Without the basic check, a repeated name is no error and both structs are kept, as with streams.
TEST(DDLImportStructs, DuplicatesWithoutBasicCheckAreAdded)
{
    Imported imported = importNew(withStructs(structOf("tS", "") + structOf("tS", "")), false,
                                  DDLVersion::ddl_version_invalid, false);
    ASSERT_EQ(imported.result, SUCCESS);
    EXPECT_EQ(imported.ddl()->getStructs().size(), 2u);
}

// Full check works through the whole of "tBad" and then goes on to the next struct, so one run
// reports everything. Only the faulty struct is left out.
TEST(DDLImportStructs, FullCheckCollectsEveryProblemAndKeepsTheGoodStructs)
{
    const std::string structs =
        structOf("tGood", element("x", "tUInt8")) +
        structOf("tBad", "<element name=\"x\"/>" + element("y", "tBad")) +
        structOf("tAlsoGood", element("x", "tUInt8"));
    DDLImporter importer(true, true);
    importer.setFullCheckDescriptionMode(true);
    ASSERT_EQ(importer.setXML(withStructs(structs)), SUCCESS);
    ASSERT_EQ(importer.buildHeader(), SUCCESS);
    // The missing attributes and the recursion are not what the final code reflects: the step ends
    // with the code for undefined types, because placeholders were left over.
    EXPECT_EQ(importer.buildStructs(), ERR_UNKNOWN);
    EXPECT_EQ(ddl_test::texts(importer.getAllMessages()),
              (std::vector<std::string>{"Attribute 'type' is missing in 'struct' tag 'x'.",
                                        "Attribute 'bytepos' is missing in 'struct' tag 'x'.",
                                        "Attribute 'arraysize' is missing in 'struct' tag 'x'.",
                                        "Attribute 'byteorder' is missing in 'struct' tag 'x'.",
                                        "Attribute 'alignment' is missing in 'struct' tag 'x'.",
                                        "Unresolvable recursion in struct 'tBad'.",
                                        // The element without type left a placeholder "" and
                                        // the recursive one one of its own name.
                                        "The struct '' was referenced but not defined.",
                                        "The struct 'tBad' was referenced but not defined.",
                                        "There are undefined types/structs in this description."}));
    const DDLDescription* ddl = importer.getDDL();
    EXPECT_NE(ddl->getStructByName("tGood"), nullptr);
    // The structs on both sides of the faulty one survive. This differs from streams, where a
    // fault also drops the good ones before it.
    EXPECT_EQ(ddl->getStructByName("tBad"), nullptr);
    EXPECT_NE(ddl->getStructByName("tAlsoGood"), nullptr);
    importer.destroyDDL();
}

// A type unknown to both the fragment and the reference is no error when a single struct is
// imported. The import succeeds without a message, and only hasUnknownObjects tells the caller
// that a placeholder is still in use.
TEST(DDLImportStructs, SingleStructFragmentKeepsItsPlaceholder)
{
    // Declared before the importer because the imported struct points at a data type of this
    // reference.
    std::unique_ptr<DDLDescription> reference(DDLDescription::createDefault(1, true));
    DDLImporter importer(true, true);
    ASSERT_EQ(importer.setXML(structOf("tS", element("x", "tUndefined") + element("y", "tUInt8"))),
              SUCCESS);
    EXPECT_EQ(importer.createPartial(reference.get(), DDLVersion(4, 0)), SUCCESS);
    EXPECT_TRUE(importer.getAllMessages().empty());
    EXPECT_TRUE(importer.hasUnknownObjects());
    const DDLComplex* ddl_struct = importer.getDDL()->getStructByName("tS");
    ASSERT_NE(ddl_struct, nullptr);
    EXPECT_EQ(ddl_struct->getElements()[0]->getType(), "tUndefined");
    // The type object of an element can be a data type, an enum or a struct, so the cast shows
    // which it is: null would mean that the placeholder is not a struct.
    const DDLComplex* placeholder =
        dynamic_cast<const DDLComplex*>(ddl_struct->getElements()[0]->getTypeObject());
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->getVersion(), 1u);
    EXPECT_EQ(placeholder->getCreationLevel(), 1);
    // The placeholder has version 4.1 although the import was asked for 4.0, so its version does
    // not follow that argument.
    EXPECT_EQ(placeholder->getDDLVersion(), DDLVersion(4, 1));
    // The data type comes from the reference's predefined set.
    EXPECT_EQ(ddl_struct->getElements()[1]->getTypeObject(),
              reference->getDataTypeByName("tUInt8"));
    importer.destroyDDL();
}

// As with streams, a null out pointer is reported even when nothing was loaded, and the group step
// refuses to run before a document is set.
TEST(DDLImportStructs, NullOutPointerAndBuildsBeforeALoad)
{
    DDLImporter importer(true, true);
    EXPECT_EQ(importer.buildSingleStruct(nullptr, ku_util::xml::DOMElement()), ERR_POINTER);
    EXPECT_EQ(importer.buildStructs(), ERR_NOT_INITIALIZED);
}

} // namespace
