// The structs section: structures and their elements, the serialized and
// deserialized children, forward references to structures, recursion and
// the basic checks.
#include "ddl_importer_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace vexo_ddl_test
{
namespace
{

/// One struct S holding @p strElements.
std::string StructDdl(const std::string& strElements, const char* strStructAttributes = "")
{
    // The attribute text is pasted unchanged into the start tag, so it must consist of complete
    // attributes. With "alignment='3'" the tag becomes <struct name='S' version='1'
    // alignment='3'>. A second 'version' or 'name' would repeat an attribute, which XML forbids.
    const std::string strStructs = std::string("<struct name='S' version='1' ") + strStructAttributes + ">" +
                                   strElements + "</struct>";
    // The enumeration is part of each document built here, so an element can use type 'eMode'
    // without its test supplying it.
    return Ddl("", "", "<enum name='eMode' type='tUInt8'><element name='ON' value='1'/></enum>", strStructs.c_str());
}

// The attributes an element needs besides its name. Rows add a name and at most the one thing they
// want to provoke, so no other message gets in the way.
const char* const s_strGood = "type='tUInt16' arraysize='1' bytepos='0' byteorder='LE' alignment='2'";

// Attributes missing from one element are collected before the import gives up, so a single run
// lists them together.
TEST(DdlImporterStructsTest, MissingElementAttributesAreReportedTogether)
{
    struct tCase
    {
        const char* strName;
        const char* strElement;
        tTexts vecMessages;
    };
    // The expected lists also fix the order: name, type, bytepos, arraysize, byteorder, alignment.
    // Once the name is known it is appended to the message. In the last two rows the element
    // itself has the attribute that is reported, because a serialized or deserialized child takes
    // over its share completely, without falling back to the element.
    const tCase aCases[] = {
        {"all", "<element/>",
         {"E:Attribute 'name' is missing in 'struct' tag.", "E:Attribute 'type' is missing in 'struct' tag.",
          "E:Attribute 'bytepos' is missing in 'struct' tag.", "E:Attribute 'arraysize' is missing in 'struct' tag.",
          "E:Attribute 'byteorder' is missing in 'struct' tag.",
          "E:Attribute 'alignment' is missing in 'struct' tag."}},
        {"named", "<element name='a' type='tUInt8'/>",
         {"E:Attribute 'bytepos' is missing in 'struct' tag 'a'.",
          "E:Attribute 'arraysize' is missing in 'struct' tag 'a'.",
          "E:Attribute 'byteorder' is missing in 'struct' tag 'a'.",
          "E:Attribute 'alignment' is missing in 'struct' tag 'a'."}},
        {"only alignment", "<element name='a' type='tUInt8' arraysize='1' bytepos='0' byteorder='LE'/>",
         {"E:Attribute 'alignment' is missing in 'struct' tag 'a'."}},
        // The serialized child alone gives byte position and byte order.
        {"serialized without bytepos",
         "<element name='a' type='tUInt8' arraysize='1' bytepos='0' byteorder='LE' alignment='1'>"
         "<serialized byteorder='LE'/></element>",
         {"E:Attribute 'bytepos' is missing in 'struct' tag 'a'."}},
        {"deserialized without alignment",
         "<element name='a' type='tUInt8' arraysize='1' bytepos='0' byteorder='LE' alignment='1'>"
         "<deserialized/></element>",
         {"E:Attribute 'alignment' is missing in 'struct' tag 'a'."}},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        // The expectations are the same in both modes, since the stop at the first error takes
        // effect after the element's missing attributes have been gathered.
        for (bool bFullCheck : {false, true})
        {
            SCOPED_TRACE(bFullCheck ? "full check" : "first error");
            tImportOptions sOptions;
            sOptions.bFullCheck = bFullCheck;
            const tImport sImport = ImportNew(StructDdl(sCase.strElement), sOptions);
            EXPECT_EQ(Code(sImport.oResult), -36);
            EXPECT_EQ(sImport.vecMessages, sCase.vecMessages);
            // The struct itself is well formed, but a broken element keeps it out of the
            // description.
            EXPECT_EQ(sImport.Description().GetStructByName("S"), nullptr);
        }
    }
}

TEST(DdlImporterStructsTest, StructAndElementMessages)
{
    struct tCase
    {
        const char* strName;
        // An owning string, not a pointer as in the other tables: the documents are built at run
        // time, and a pointer into such a temporary would dangle once the table is initialised.
        std::string strXml;
        tInt32 nResult;
        tTexts vecMessages;
    };
    // Needed as std::string so that the literals in the table can be joined to it with +; two
    // character pointers cannot be added.
    const std::string strGood(s_strGood);
    // Each failing row holds one fault and expects exactly one message. The codes differ by kind:
    // -36 for a missing name or recursion, -5 for a bad alignment or misplaced numbits, -15 for
    // duplicates and -18 for an unknown unit. In the last row arraysize='n' refers to the element
    // declared just before it.
    const tCase aCases[] = {
        {"struct without name", Ddl("", "", "", "<struct version='1'/>"), -36,
         {"E:Attribute 'name' is missing in 'struct' tag."}},
        {"struct alignment", StructDdl("", "alignment='3'"), -5, {"E:The struct 'S' has an invalid alignment of '3'"}},
        {"element alignment",
         StructDdl("<element name='a' type='tUInt8' arraysize='1' bytepos='0' byteorder='LE' alignment='7'/>"), -5,
         {"E:The struct element 'S.a' has an invalid alignment of '7'"}},
        {"recursion", StructDdl("<element name='a' type='S' arraysize='1' bytepos='0' byteorder='LE' alignment='1'/>"),
         -36, {"E:Unresolvable recursion in struct 'S'."}},
        {"duplicate element", StructDdl("<element name='a' " + strGood + "/><element name='a' " + strGood + "/>"), -15,
         {"E:The struct element name 'S.a' is already used"}},
        {"numbits in array",
         StructDdl("<element name='a' type='tUInt8' arraysize='2' numbits='4' bytepos='0' byteorder='LE' "
                   "alignment='1'/>"),
         -5, {"E:Attribute 'numbits' is not allowed in array elements."}},
        // beyond the 64-bit range, as much an array as 2 is
        {"numbits in a huge array",
         StructDdl("<element name='a' type='tUInt8' arraysize='199999999999999999999999' numbits='4' bytepos='0' "
                   "byteorder='LE' alignment='1'/>"),
         -5, {"E:Attribute 'numbits' is not allowed in array elements."}},
        {"unknown unit",
         StructDdl("<element name='a' " + strGood + " unit='parsec'/>"), -18,
         {"E:Missing class 'parsec' for unit in element 'a' in struct 'S'."}},
        {"duplicate struct", Ddl("", "", "", "<struct name='S' version='1'/><struct name='S' version='2'/>"), -15,
         {"E:The struct 'S' is specified more than once."}},
        // A dynamic array may carry numbits; so may a single copy.
        {"numbits in dynamic array",
         StructDdl("<element name='n' " + strGood +
                   "/><element name='a' type='tUInt8' arraysize='n' numbits='4' bytepos='2' byteorder='LE' "
                   "alignment='1'/><element name='b' type='tUInt8' arraysize='1' numbits='4' bytepos='3' "
                   "byteorder='LE' alignment='1'/>"),
         0, {}},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        const tImport sImport = ImportNew(sCase.strXml);
        EXPECT_EQ(Code(sImport.oResult), sCase.nResult);
        EXPECT_EQ(sImport.vecMessages, sCase.vecMessages);
    }
}

// The same numbits fault gives -5 when the import stops at the first error, but -36 in full check,
// where the code stands for the run as a whole.
TEST(DdlImporterStructsTest, NumbitsInAnArrayEndsTheStructAtOnceInFullCheck)
{
    const std::string strElements =
        "<element name='a' type='tUInt8' arraysize='2' numbits='4' bytepos='0' byteorder='LE' alignment='1'/>"
        "<element name='b'/>";
    // The second element has only a name. Had it been read, messages about its type, bytepos and
    // further attributes would follow the first one.
    const tImport sImport = ImportNew(StructDdl(strElements), FullCheck());
    EXPECT_EQ(Code(sImport.oResult), -36);
    // The second element is not looked at.
    EXPECT_EQ(sImport.vecMessages, tTexts{"E:Attribute 'numbits' is not allowed in array elements."});
    // Without basic checks nothing is refused.
    tImportOptions sNoChecks;
    // Switches off two refusals at once: numbits in an array of 2, and the second element named
    // 'a'. With the checks on, these give -5 and -15.
    sNoChecks.bBasicCheck = false;
    const tImport sUnchecked = ImportNew(
        StructDdl("<element name='a' type='tUInt8' arraysize='2' numbits='4' bytepos='0' byteorder='LE' "
                  "alignment='1'/><element name='a' " +
                  std::string(s_strGood) + "/>"),
        sNoChecks);
    EXPECT_EQ(Code(sUnchecked.oResult), 0);
    // Both elements are kept although they share the name 'a'; the later one does not replace the
    // earlier.
    EXPECT_EQ(sUnchecked.Description().GetStructByName("S")->GetElements().size(), 2u);
}

TEST(DdlImporterStructsTest, FullCheckCollectsTheMessagesOfEveryElement)
{
    // Three elements with one fault each: 'a' has its own struct as type, 'b' lacks the alignment,
    // and 'c' has an alignment of 3. Their order decides the order of the expected messages.
    const std::string strElements =
        "<element name='a' type='S' arraysize='1' bytepos='0' byteorder='LE' alignment='1'/>"
        "<element name='b' type='tUInt8' arraysize='1' bytepos='0' byteorder='LE'/>"
        "<element name='c' type='tUInt8' arraysize='1' bytepos='1' byteorder='LE' alignment='3'/>";
    const tImport sImport = ImportNew(StructDdl(strElements), FullCheck());
    // One code covers the mixed faults. An invalid alignment alone would give -5 when stopping at
    // the first error.
    EXPECT_EQ(Code(sImport.oResult), -36);
    EXPECT_EQ(sImport.vecMessages, (tTexts{"E:Unresolvable recursion in struct 'S'.",
                                           "E:Attribute 'alignment' is missing in 'struct' tag 'b'.",
                                           "E:The struct element 'S.c' has an invalid alignment of '3'"}));
    EXPECT_EQ(sImport.Description().GetStructByName("S"), nullptr);
}

// One struct covers the element variants: 'n' has the value attributes, 'values' and 'hex' have
// sizes that are not plain numbers, 'mode' has an enumeration type, and 'moved' has both child
// tags.
TEST(DdlImporterStructsTest, ElementValues)
{
    const std::string strElements =
        "<element name='n' type='tUInt16' arraysize='1' bytepos='0' byteorder='Motorola' alignment='2' "
        "bitpos='3' numbits='12' description='count' comment='c' unit='Metre' min='0' max='9' default='1' "
        "scale='2' offset='0.5' value='ignored'/>"
        "<element name='values' type='tUInt8' arraysize='n' bytepos='2' byteorder='be' alignment='1'/>"
        "<element name='hex' type='tUInt8' arraysize='0x10' bytepos='3' byteorder='Intel' alignment='1'/>"
        "<element name='mode' type='eMode' arraysize='1' bytepos='4' byteorder='BE' alignment='1' value='ON' "
        "min='0'/>"
        "<element name='moved' type='tUInt32' arraysize='3' bytepos='9' byteorder='BE' alignment='8' bitpos='1'>"
        "<serialized bytepos='5' byteorder='LE' bitpos='2' numbits='0'/><deserialized alignment='4'/></element>";
    const tImport sImport = ImportNew(StructDdl(strElements, "comment='the S' alignment='4' ddlversion='2.0'"));
    // Prints the collected messages on failure, since the code alone would not show which element
    // was refused.
    ASSERT_EQ(Code(sImport.oResult), 0) << ::testing::PrintToString(sImport.vecMessages);
    const cDDLDescription& oDescription = sImport.Description();
    const cDDLComplex* poStruct = oDescription.GetStructByName("S");
    ASSERT_NE(poStruct, nullptr);
    EXPECT_EQ(poStruct->GetVersion(), 1u);
    EXPECT_EQ(poStruct->GetComment(), "the S");
    EXPECT_EQ(poStruct->GetAlignment(), cDDLAlignment::e4);
    // The struct's own ddlversion 2.0 wins over the 4.00 that the header carries by default.
    EXPECT_EQ(poStruct->GetDDLVersion(), 2.0);
    EXPECT_EQ(poStruct->GetCreationLevel(), 1);
    // Has to be fatal: the checks below fetch elements by index and would read past the end of a
    // shorter list.
    ASSERT_EQ(NamesOf(poStruct->GetElements()), (tTexts{"n", "values", "hex", "mode", "moved"}));

    const cDDLElement& oCount = *poStruct->GetElements()[0];
    EXPECT_EQ(oCount.GetTypeObject(), oDescription.GetDataTypeByName("tUInt16"));
    // 'Motorola' is accepted as another word for big endian, as 'Intel' is for little endian
    // further down.
    EXPECT_EQ(oCount.GetByteorder(), cDDLByteorder::e_be);
    EXPECT_EQ(oCount.GetAlignment(), cDDLAlignment::e2);
    EXPECT_EQ(oCount.GetBitpos(), 3u);
    EXPECT_EQ(oCount.GetNumBits(), 12u);
    EXPECT_EQ(oCount.GetDescription(), "count");
    EXPECT_EQ(oCount.GetComment(), "c");
    // The units section of this document is empty, so 'Metre' has to resolve to a predefined unit.
    // An unknown name would have failed the import with -18.
    EXPECT_EQ(oCount.GetUnitObject(), oDescription.GetBaseunitByName("Metre"));
    EXPECT_EQ(oCount.GetArraysize(), 1u);
    EXPECT_EQ(oCount.GetArraySizeSource(), "1");
    // The value attributes belong to a data type element, the constant does not.
    EXPECT_TRUE(oCount.IsMinValid());
    EXPECT_EQ(oCount.GetMinValue(), "0");
    EXPECT_EQ(oCount.GetMaxValue(), "9");
    EXPECT_TRUE(oCount.IsDefaultValid());
    EXPECT_EQ(oCount.GetDefaultValue(), "1");
    EXPECT_EQ(oCount.GetScaleValue(), "2");
    EXPECT_TRUE(oCount.IsOffsetValid());
    EXPECT_EQ(oCount.GetOffsetValue(), "0.5");
    EXPECT_EQ(oCount.GetConstantValue(), "");

    const cDDLElement& oValues = *poStruct->GetElements()[1];
    // The size 'n' is not a number, so the numeric size is 0 and the text is kept as the source.
    // Code that needs the length must check IsDynamic() before it relies on the number.
    EXPECT_EQ(oValues.GetArraysize(), 0u);
    EXPECT_EQ(oValues.GetArraySizeSource(), "n");
    EXPECT_TRUE(oValues.IsDynamic());
    // The spelling matters: lower-case 'be' is not taken as big endian and the element ends up
    // little endian, while 'BE' on the element 'mode' gives big endian.
    EXPECT_EQ(oValues.GetByteorder(), cDDLByteorder::e_le);
    // 0x10 fails the integer check: the name of an element.
    const cDDLElement& oHex = *poStruct->GetElements()[2];
    // Array sizes are read more strictly than byte positions, where the same text '0x10' counts as
    // 16. No element has this name, yet the import succeeds.
    EXPECT_EQ(oHex.GetArraysize(), 0u);
    EXPECT_EQ(oHex.GetArraySizeSource(), "0x10");
    EXPECT_EQ(oHex.GetByteorder(), cDDLByteorder::e_le);

    const cDDLElement& oMode = *poStruct->GetElements()[3];
    EXPECT_EQ(oMode.GetTypeObject(), oDescription.GetEnumByName("eMode"));
    // The reverse of the element 'n': with an enumeration type the constant is kept and the
    // minimum is dropped.
    EXPECT_EQ(oMode.GetConstantValue(), "ON");
    EXPECT_FALSE(oMode.IsMinValid());
    EXPECT_EQ(oMode.GetByteorder(), cDDLByteorder::e_be);

    // The children replace the element's own positions and alignment.
    const cDDLElement& oMoved = *poStruct->GetElements()[4];
    // The serialized child turns byte position 9 into 5, BE into LE and bit position 1 into 2, and
    // the deserialized child turns alignment 8 into 4. Each value differs from the element's own,
    // so a mix-up would show.
    EXPECT_EQ(oMoved.GetBytepos(), 5u);
    EXPECT_EQ(oMoved.GetByteorder(), cDDLByteorder::e_le);
    EXPECT_EQ(oMoved.GetBitpos(), 2u);
    EXPECT_EQ(oMoved.GetNumBits(), 0u);
    EXPECT_EQ(oMoved.GetAlignment(), cDDLAlignment::e4);
    // The array size has no counterpart in the children and stays as the element gives it.
    EXPECT_EQ(oMoved.GetArraysize(), 3u);
}

TEST(DdlImporterStructsTest, StructNamesAndVersions)
{
    // The first struct has only a type and the second only a name; either is enough. With neither,
    // the import ends in -36.
    const tImport sImport =
        ImportNew(Ddl("", "", "", "<struct type='tByType'/><struct name='tPlain'/>", "", "3.0"));
    ASSERT_EQ(Code(sImport.oResult), 0);
    const cDDLComplex* poByType = sImport.Description().GetStructByName("tByType");
    ASSERT_NE(poByType, nullptr);
    // Defaults of a struct that gives neither attribute: version 0 and alignment 1.
    EXPECT_EQ(poByType->GetVersion(), 0u);
    EXPECT_EQ(poByType->GetAlignment(), cDDLAlignment::e1);
    // Without "ddlversion" the header's version.
    EXPECT_EQ(poByType->GetDDLVersion(), 3.0);
    EXPECT_TRUE(poByType->GetElements().empty());
}

// A refers to B twice before B is defined. Both elements must end at the object that the
// description lists under 'B', otherwise they would hold a stale or empty struct.
TEST(DdlImporterStructsTest, ForwardReferenceEndsAtTheDefinedStruct)
{
    // B's version 7 and alignment 4 differ from the defaults 0 and 1, so an unfilled placeholder
    // cannot pass for the definition.
    const tImport sImport = ImportNew(Ddl(
        "", "", "",
        "<struct name='A'><element name='b' type='B' arraysize='2' bytepos='0' byteorder='LE' alignment='1'/>"
        "<element name='b2' type='B' arraysize='1' bytepos='8' byteorder='LE' alignment='1'/></struct>"
        "<struct name='B' version='7' alignment='4'><element name='x' type='tUInt32' arraysize='1' bytepos='0' "
        "byteorder='LE' alignment='4'/></struct>"));
    ASSERT_EQ(Code(sImport.oResult), 0);
    const cDDLComplex* poA = sImport.Description().GetStructByName("A");
    const cDDLComplex* poB = sImport.Description().GetStructByName("B");
    ASSERT_NE(poA, nullptr);
    ASSERT_NE(poB, nullptr);
    EXPECT_EQ(poA->GetElements()[0]->GetTypeObject(), poB);
    EXPECT_EQ(poA->GetElements()[1]->GetTypeObject(), poB);
    // The placeholder took the definition's content.
    EXPECT_EQ(poB->GetVersion(), 7u);
    EXPECT_EQ(poB->GetAlignment(), cDDLAlignment::e4);
    EXPECT_EQ(poB->GetCreationLevel(), 1);
    // B has no ddlversion, so the header's 4.0 applies, just as for a struct that was never
    // referenced in advance.
    EXPECT_EQ(poB->GetDDLVersion(), 4.0);
    EXPECT_EQ(NamesOf(poB->GetElements()), tTexts{"x"});
    EXPECT_EQ(poA->GetElements()[0]->GetType(), "B");
}

TEST(DdlImporterStructsTest, ReferencedButUndefinedStructs)
{
    // Neither B nor C is defined later, so both names are still open when the document ends.
    const std::string strXml =
        Ddl("", "", "",
            "<struct name='A'><element name='b' type='B' arraysize='1' bytepos='0' byteorder='LE' alignment='1'/>"
            "<element name='c' type='C' arraysize='1' bytepos='1' byteorder='LE' alignment='1'/></struct>");
    // One message for each open name, in the order of reference, followed by a closing summary.
    const tTexts vecExpected = {"E:The struct 'B' was referenced but not defined.",
                                "E:The struct 'C' was referenced but not defined.",
                                "E:There are undefined types/structs in this description."};
    // Stopping at the first error does not shorten the list here: both modes give the same three
    // messages. Only the code differs, -2 here and -36 in full check.
    const tImport sStop = ImportNew(strXml);
    EXPECT_EQ(Code(sStop.oResult), -2);
    EXPECT_EQ(sStop.vecMessages, vecExpected);
    const tImport sFull = ImportNew(strXml, FullCheck());
    EXPECT_EQ(Code(sFull.oResult), -36);
    EXPECT_EQ(sFull.vecMessages, vecExpected);
}

TEST(DdlImporterStructsTest, TypesResolveInTheirOrder)
{
    // A data type wins over a struct and an enumeration of the same name.
    const tImport sImport =
        ImportNew(Ddl("", "<datatype name='T' size='8'/>", "<enum name='T' type='tUInt8'/><enum name='E' type='tUInt8'/>",
                      "<struct name='T'/><struct name='S'><element name='a' type='T' arraysize='1' bytepos='0' "
                      "byteorder='LE' alignment='1'/><element name='e' type='E' arraysize='1' bytepos='1' "
                      "byteorder='LE' alignment='1'/></struct>"));
    ASSERT_EQ(Code(sImport.oResult), 0);
    const cDDLComplex* poStruct = sImport.Description().GetStructByName("S");
    // 'T' exists as data type, enumeration and struct. Comparing the object, not the name, shows
    // which of the three was chosen.
    EXPECT_EQ(poStruct->GetElements()[0]->GetTypeObject(), sImport.Description().GetDataTypeByName("T"));
    // 'E' exists only as an enumeration, so the search must go on past the data types to reach it.
    EXPECT_EQ(poStruct->GetElements()[1]->GetTypeObject(), sImport.Description().GetEnumByName("E"));
}

} // namespace
} // namespace vexo_ddl_test
