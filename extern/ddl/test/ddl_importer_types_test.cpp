// The data types and enumerations sections.
#include "ddl_importer_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace vexo_ddl_test
{
namespace
{

// Imports small DDL documents and compares the result code, the complete message list and the
// objects found in the description afterwards. Ddl puts the section fragments into one document,
// ImportNew reads it, and the returned tImport holds result, messages and description. Tables
// check one rule per fragment, while the value tests read a successful import back through
// getters. By default an import ends at its first error, whereas FullCheck() lets it go on and
// collect more. Messages are compared as ordered lists, so a change in wording or order breaks a
// test.
struct tTypeCase
{
    const char* strName;
    const char* strVersion;
    const char* strDatatypes;
    // On 0 the loop also looks up a data type named 't', so a row that succeeds has to define one
    // under that name.
    tInt32 nResult;
    tTexts vecMessages;
};

TEST(DdlImporterTypesTest, DatatypeMessages)
{
    // Which attribute carries the name depends on the version: 4.0 takes 'name', 1.02 does not
    // accept 'type', 1.01 does, and 1.0 falls back to 'name' when 'type' is absent. The unknown
    // version 5.0 asks for 'type' like 1.0. A size has to be a positive decimal number, so '0x10'
    // is rejected instead of being read as 16. Alignments 3 and 1.5 fail with -5, yet 0, -4 and 64
    // are accepted.
    const tTypeCase aCases[] = {
        {"name from 4.0", "4.0", "<datatype name='t' size='8'/>", 0, {}},
        {"type ignored from 1.02", "1.02", "<datatype type='t' size='8'/>", -36,
         {"E:Attribute 'name' is missing in 'datatype' tag."}},
        {"type in 1.01", "1.01", "<datatype type='t' size='8'/>", 0, {}},
        {"name as fallback in 1.0", "1.0", "<datatype name='t' size='8'/>", 0, {}},
        {"neither in 1.0", "1.0", "<datatype size='8'/>", -36, {"E:Attribute 'type' is missing in 'datatype' tag."}},
        {"unknown version needs type", "5.0", "<datatype size='8'/>", -36,
         {"E:Attribute 'type' is missing in 'datatype' tag."}},
        {"no size", "4.0", "<datatype name='t'/>", -36, {"E:Attribute 'size' is missing in 'datatype' tag."}},
        {"size 0", "4.0", "<datatype name='t' size='0'/>", -36,
         {"E:Attribute 'size' is out of range in 'datatype' tag 't'."}},
        {"size -8", "4.0", "<datatype name='t' size='-8'/>", -36,
         {"E:Attribute 'size' is out of range in 'datatype' tag 't'."}},
        {"size abc", "4.0", "<datatype name='t' size='abc'/>", -36,
         {"E:Attribute 'size' is out of range in 'datatype' tag 't'."}},
        {"size 0x10", "4.0", "<datatype name='t' size='0x10'/>", -36,
         {"E:Attribute 'size' is out of range in 'datatype' tag 't'."}},
        {"alignment 3", "4.0", "<datatype name='t' size='8' alignment='3'/>", -5,
         {"E:Attribute 'alignment' is out of range in 'datatype' tag 't'."}},
        {"alignment 1.5", "4.0", "<datatype name='t' size='8' alignment='1.5'/>", -5,
         {"E:Attribute 'alignment' is out of range in 'datatype' tag 't'."}},
        {"alignment 0", "4.0", "<datatype name='t' size='8' alignment='0'/>", 0, {}},
        {"alignment -4", "4.0", "<datatype name='t' size='8' alignment='-4'/>", 0, {}},
        {"alignment 64", "4.0", "<datatype name='t' size='8' alignment='64'/>", 0, {}},
        {"unknown unit", "4.0", "<datatype name='t' size='8' unit='parsec'/>", -18,
         {"E:No 'unit' or 'refUnit' found with name='parsec' defined in datatype 't'."}},
        {"duplicate", "4.0", "<datatype name='t' size='8'/><datatype name='t' size='16'/>", -15,
         {"E:The datatype 't' is specified more than once."}},
    };
    for (const tTypeCase& sCase : aCases)
    {
        // The expectations below do not end the loop on a failure, so the trace tells which row a
        // failure belongs to.
        SCOPED_TRACE(sCase.strName);
        const tImport sImport = ImportNew(Ddl("", sCase.strDatatypes, "", "", "", sCase.strVersion));
        EXPECT_EQ(Code(sImport.oResult), sCase.nResult);
        EXPECT_EQ(sImport.vecMessages, sCase.vecMessages);
        if (sCase.nResult == 0)
        {
            EXPECT_NE(sImport.Description().GetDataTypeByName("t"), nullptr);
        }
    }
}

TEST(DdlImporterTypesTest, DatatypeValues)
{
    // Both data types refer to units by name: 'kmh' is defined in this document, 'Radiant' is not
    // and has to come from the predefined base units. Version 3.0 is given explicitly because it
    // is read back from the data type below.
    const tImport sImport = ImportNew(
        Ddl("<unit name='kmh'><numerator>1</numerator><denominator>3.6</denominator><offset>0</offset></unit>",
            "<datatype name='tSpeed' size='16' description='speed' arraysize='2' alignment='2' unit='kmh' "
            "min='0' max='400'/><datatype name='tAngle' size='32' unit='Radiant' alignment='0'/>",
            "", "", "", "3.0"));
    ASSERT_EQ(Code(sImport.oResult), 0);
    const cDDLDataType* poSpeed = sImport.Description().GetDataTypeByName("tSpeed");
    // ASSERT rather than EXPECT, since the lines below dereference the pointer and a failed lookup
    // would crash the test program.
    ASSERT_NE(poSpeed, nullptr);
    EXPECT_EQ(poSpeed->GetNumBits(), 16u);
    EXPECT_EQ(poSpeed->GetDescription(), "speed");
    EXPECT_EQ(poSpeed->GetArraysize(), 2u);
    EXPECT_EQ(poSpeed->GetAlignment(), cDDLAlignment::e2);
    // Comparing addresses proves that the data type is linked to the unit object of this
    // description and not to a copy with the same content.
    EXPECT_EQ(poSpeed->GetUnitObject(), sImport.Description().GetUnitByName("kmh"));
    EXPECT_TRUE(poSpeed->IsMinValid());
    EXPECT_EQ(poSpeed->GetMinValue(), "0");
    EXPECT_TRUE(poSpeed->IsMaxValid());
    EXPECT_EQ(poSpeed->GetMaxValue(), "400");
    EXPECT_EQ(poSpeed->GetDDLVersion(), 3.0);
    EXPECT_EQ(poSpeed->GetCreationLevel(), 1);
    const cDDLDataType* poAngle = sImport.Description().GetDataTypeByName("tAngle");
    ASSERT_NE(poAngle, nullptr);
    EXPECT_EQ(poAngle->GetUnitObject(), sImport.Description().GetBaseunitByName("Radiant"));
    // An alignment of 0 passes the import and reads back as 1; a missing arraysize also becomes 1.
    EXPECT_EQ(poAngle->GetAlignment(), cDDLAlignment::e1);
    EXPECT_EQ(poAngle->GetArraysize(), 1u);
    EXPECT_FALSE(poAngle->IsMinValid());
    EXPECT_FALSE(poAngle->IsMaxValid());
    // The predefined data types of the version come first.
    EXPECT_TRUE(sImport.Description().GetDataTypeByName("tUInt32")->IsPredefined());
}

TEST(DdlImporterTypesTest, FullCheckCreatesDatatypesWithDefaults)
{
    // A data type without size is made with size 0, one of invalid alignment
    // with alignment 255; every section is still read.
    const tImport sFull = ImportNew(
        Ddl("", "<datatype name='tNoSize'/><datatype name='tOdd' size='8' alignment='3'/>", "",
            "<struct name='S' alignment='5'/>"),
        FullCheck());
    // The full-check runs in these tests that find errors end in -36, whatever the error: without
    // full check, alignment 3 alone gives -5 and a duplicate -15.
    EXPECT_EQ(Code(sFull.oResult), -36);
    EXPECT_EQ(sFull.vecMessages, (tTexts{"E:Attribute 'size' is missing in 'datatype' tag.",
                                         "E:Attribute 'alignment' is out of range in 'datatype' tag 'tOdd'.",
                                         "E:The struct 'S' has an invalid alignment of '5'"}));
    ASSERT_NE(sFull.Description().GetDataTypeByName("tNoSize"), nullptr);
    EXPECT_EQ(sFull.Description().GetDataTypeByName("tNoSize")->GetNumBits(), 0u);
    ASSERT_NE(sFull.Description().GetDataTypeByName("tOdd"), nullptr);
    EXPECT_EQ(sFull.Description().GetDataTypeByName("tOdd")->GetAlignment(), cDDLAlignment::eNoAlignment);

    // Without full check the import ends in the data types section.
    const tImport sStop = ImportNew(Ddl("", "<datatype name='tNoSize'/>", "", "<struct name='S' alignment='5'/>"));
    EXPECT_EQ(Code(sStop.oResult), -36);
    EXPECT_EQ(sStop.vecMessages, tTexts{"E:Attribute 'size' is missing in 'datatype' tag."});
}

TEST(DdlImporterTypesTest, ABaseunitWithoutSymbolIsNotCreatedInFullCheck)
{
    // Unlike a data type without size, a base unit without its symbol is dropped. 'c' is complete
    // and stands behind the faulty one, so finding it shows that reading went on after the error.
    const tImport sImport =
        ImportNew(Ddl("<baseunit name='b' description='d'/><baseunit name='c' symbol='c' description='d'/>"),
                  FullCheck());
    EXPECT_EQ(Code(sImport.oResult), -36);
    EXPECT_EQ(sImport.Description().GetBaseunitByName("b"), nullptr);
    EXPECT_NE(sImport.Description().GetBaseunitByName("c"), nullptr);
}

TEST(DdlImporterTypesTest, EnumMessages)
{
    struct tCase
    {
        const char* strName;
        const char* strEnums;
        tInt32 nResult;
        tTexts vecMessages;
    };
    // The type has to name a data type: 'tPixelFormat' exists, but as a predefined enumeration, so
    // it is not resolved. Two enums with the same name import without a message, while two such
    // data types fail with -15. The message about a missing value gives the path of the element,
    // 'e/A'.
    const tCase aCases[] = {
        {"no name", "<enum type='tUInt8'/>", -36, {"E:Attribute 'name' is missing in 'enum' tag."}},
        {"no type", "<enum name='e'/>", -36, {"E:Attribute 'type' is missing in 'constant' tag 'e'."}},
        {"unknown type", "<enum name='e' type='tNothing'/>", -36, {"E:Data type 'tNothing' could not be resolved."}},
        {"an enum is no data type", "<enum name='e' type='tPixelFormat'/>", -36,
         {"E:Data type 'tPixelFormat' could not be resolved."}},
        {"element without name", "<enum name='e' type='tUInt8'><element value='1'/></enum>", -36,
         {"E:Attribute 'name' is missing in 'enum/element' tag."}},
        {"element without value", "<enum name='e' type='tUInt8'><element name='A'/></enum>", -36,
         {"E:No 'value' defined in 'enum/element' tag 'e/A'."}},
        {"same names are kept", "<enum name='e' type='tUInt8'/><enum name='e' type='tUInt16'/>", 0, {}},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        const tImport sImport = ImportNew(Ddl("", "", sCase.strEnums));
        EXPECT_EQ(Code(sImport.oResult), sCase.nResult);
        EXPECT_EQ(sImport.vecMessages, sCase.vecMessages);
    }

    // The first element lacks both attributes and draws two messages, the second only lacks the
    // value. As the enum has no name, the path 'e/A' of the table above shrinks to 'A'.
    const tImport sFull = ImportNew(Ddl("", "", "<enum><element/><element name='A'/></enum>"), FullCheck());
    EXPECT_EQ(Code(sFull.oResult), -36);
    EXPECT_EQ(sFull.vecMessages, (tTexts{"E:Attribute 'name' is missing in 'enum' tag.",
                                         "E:Attribute 'type' is missing in 'constant' tag.",
                                         "E:Attribute 'name' is missing in 'enum/element' tag.",
                                         "E:No 'value' defined in 'enum/element' tag.",
                                         "E:No 'value' defined in 'enum/element' tag 'A'."}));
    EXPECT_EQ(sFull.Description().GetEnumByName(""), nullptr);
}

TEST(DdlImporterTypesTest, EnumValues)
{
    const tImport sImport = ImportNew(Ddl("", "<datatype name='tGearBase' size='8'/>",
                                          "<enum name='eGear' type='tGearBase'><element name='P' value='0'/>"
                                          "<element name='R' value='-1'/><element name='D' value='0x10'/></enum>"
                                          "<enum name='eFlag' type='tBool'/>"));
    ASSERT_EQ(Code(sImport.oResult), 0);
    const cDDLEnum* poGear = sImport.Description().GetEnumByName("eGear");
    ASSERT_NE(poGear, nullptr);
    EXPECT_EQ(poGear->GetTypeObject(), sImport.Description().GetDataTypeByName("tGearBase"));
    // The values stay text in document order. '0x10' is accepted here without conversion, whereas
    // the size of a data type rejects it.
    const tEnumNameValueVec vecExpected = {{"P", "0"}, {"R", "-1"}, {"D", "0x10"}};
    EXPECT_EQ(poGear->GetValues(), vecExpected);
    EXPECT_EQ(poGear->GetUnitObject(), nullptr);
    EXPECT_EQ(poGear->GetCreationLevel(), 1);
    EXPECT_EQ(sImport.Description().GetEnumByName("eFlag")->GetTypeObject(),
              sImport.Description().GetDataTypeByName("tBool"));
    // The predefined enumeration stays.
    EXPECT_NE(sImport.Description().GetEnumByName("tPixelFormat"), nullptr);
}

} // namespace
} // namespace vexo_ddl_test
