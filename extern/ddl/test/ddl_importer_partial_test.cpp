// CreatePartial over a reference description (root kinds, the raise to 2.0
// for enums, lookups in the reference) and CreateDefault.
#include "ddl_importer_test_support.h"

#include <vexo_util/core/datetime.h>
#include <vexo_util/sys/system.h>

#include <gtest/gtest.h>

#include <string>

// The templates of CreateDefault.
#include "ddlrepresentation/ddldefault_templates.h"

namespace vexo_ddl_test
{
namespace
{

/// A reference that defines the unit "kmh", the data type "tSpeed", the
/// enumeration "eGear" and the structs "tWheel" and "tOnlyThere".
class DdlImporterPartialTest : public ::testing::Test
{
protected:
    // Runs before each test, so every test has a fresh reference. A fatal failure here makes the
    // framework skip the test body, which lets the tests use Reference() without a null check.
    void SetUp() override
    {
        m_sReference = ImportNew(Ddl(
            "<unit name='kmh'><numerator>1</numerator><denominator>3.6</denominator><offset>0</offset></unit>",
            "<datatype name='tSpeed' size='16' unit='kmh'/>",
            "<enum name='eGear' type='tUInt8'><element name='P' value='0'/></enum>",
            "<struct name='tWheel' version='3'/><struct name='tOnlyThere'/>"));
        ASSERT_EQ(Code(m_sReference.oResult), 0);
    }

    // A borrowed pointer; m_sReference stays the owner.
    const cDDLDescription* Reference() const { return m_sReference.pDescription.get(); }

    // Must outlive every partial import of a test, since their elements point into this
    // description. As a fixture member it is destroyed only after the locals of the test body.
    tImport m_sReference;
};

TEST_F(DdlImporterPartialTest, RootKinds)
{
    struct tCase
    {
        const char* strXml;
        tInt32 nResult;
        // What the import holds: kind and name.
        const char* strHolds;
    };
    // Three shapes of document are accepted: a single entity as root, a section as root, and a
    // root of any name with sections below it. Several rows name kmh, tSpeed, tWheel or
    // tOnlyThere, which only the reference defines, so they also need the lookup there. The last
    // two rows fail, one for lack of known content and one for an incomplete element.
    const tCase aCases[] = {
        {"<baseunit name='Foot' symbol='ft' description='d'/>", 0, "baseunit Foot"},
        {"<prefixes name='huge' symbol='H' power='99'/>", 0, "prefix huge"},
        {"<unit name='u'><numerator>1</numerator><denominator>1</denominator><offset>0</offset>"
         "<refUnit name='kmh' power='1' prefix='kilo'/></unit>",
         0, "unit u"},
        {"<datatype name='tMine' size='8' unit='kmh'/>", 0, "datatype tMine"},
        {"<enum name='eMine' type='tSpeed'/>", 0, "enum eMine"},
        {"<struct name='tMine'><element name='w' type='tWheel' arraysize='1' bytepos='0' byteorder='LE' "
         "alignment='1'/></struct>",
         0, "struct tMine"},
        {"<stream name='sMine' type='tOnlyThere'/>", 0, "stream sMine"},
        {"<streammetatype name='mMine' version='1'/>", 0, "streammetatype mMine"},
        {"<structs><struct name='tMine'/></structs>", 0, "struct tMine"},
        {"<vexo:ddl><datatypes><datatype name='tMine' size='8'/></datatypes></vexo:ddl>", 0, "datatype tMine"},
        {"<description><streams><stream name='sMine' type='tWheel'/></streams></description>", 0, "stream sMine"},
        {"<anything><units><baseunit name='Foot' symbol='ft' description='d'/></units></anything>", 0,
         "baseunit Foot"},
        {"<anything><other/></anything>", -36, ""},
        {"<struct name='tBad'><element name='a'/></struct>", -36, ""},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strXml);
        const tImport sImport = ImportPartial(sCase.strXml, Reference());
        EXPECT_EQ(Code(sImport.oResult), sCase.nResult);
        // Holds for the failing rows as well: unlike a whole import stopped in its header, a
        // partial one leaves a description behind.
        ASSERT_NE(sImport.pDescription, nullptr);
        const cDDLDescription& oDescription = sImport.Description();
        // The import holds only what the document defines, over the defaults.
        std::string strHolds;
        // Base units, prefixes, data types and enums come with predefined entries, which are
        // filtered out; the other kinds are listed unfiltered. The names are joined without a
        // separator, so any surplus entity breaks the comparison. If the unit kmh leaked in from
        // the reference, the third row would read "unit kmhunit u".
        for (const cDDLBaseunit* p : oDescription.GetBaseunits())
            if (!p->IsPredefined()) strHolds += std::string("baseunit ") + p->GetName().GetPtr();
        for (const cDDLPrefix* p : oDescription.GetPrefixes())
            if (!p->IsPredefined()) strHolds += std::string("prefix ") + p->GetName().GetPtr();
        for (const cDDLUnit* p : oDescription.GetUnits()) strHolds += std::string("unit ") + p->GetName().GetPtr();
        for (const cDDLDataType* p : oDescription.GetDatatypes())
            if (!p->IsPredefined()) strHolds += std::string("datatype ") + p->GetName().GetPtr();
        for (const cDDLEnum* p : oDescription.GetEnums())
            if (!p->IsPredefined()) strHolds += std::string("enum ") + p->GetName().GetPtr();
        for (const cDDLComplex* p : oDescription.GetStructs()) strHolds += std::string("struct ") + p->GetName().GetPtr();
        for (const cDDLStream* p : oDescription.GetStreams()) strHolds += std::string("stream ") + p->GetName().GetPtr();
        for (const cDDLStreamMetaType* p : oDescription.GetStreamMetaTypes())
            strHolds += std::string("streammetatype ") + p->GetName().GetPtr();
        EXPECT_EQ(strHolds, sCase.strHolds);
    }

    // Nothing that the format knows: a failure with a message.
    const tImport sUnknown = ImportPartial("<anything><other/></anything>", Reference());
    EXPECT_EQ(Code(sUnknown.oResult), -36);
    EXPECT_EQ(sUnknown.vecMessages, tTexts{"E:DDL does not contain a header or any section."});
}

TEST_F(DdlImporterPartialTest, NamesResolveIntoTheReference)
{
    // One element for each kind of type, a struct, a data type and an enum, plus a unit and a
    // constant value 'P' that belongs to the enum of the reference.
    const tImport sImport =
        ImportPartial("<struct name='tCar'><element name='w' type='tWheel' arraysize='4' bytepos='0' byteorder='LE' "
                      "alignment='1'/><element name='v' type='tSpeed' arraysize='1' bytepos='0' byteorder='LE' "
                      "alignment='1' unit='kmh'/><element name='g' type='eGear' arraysize='1' bytepos='2' "
                      "byteorder='LE' alignment='1' value='P'/></struct>",
                      Reference());
    ASSERT_EQ(Code(sImport.oResult), 0);
    const cDDLComplex* poCar = sImport.Description().GetStructByName("tCar");
    ASSERT_NE(poCar, nullptr);
    // These compare addresses, not content: the element must point at the very object of the
    // reference, not at an equal copy.
    EXPECT_EQ(poCar->GetElements()[0]->GetTypeObject(), Reference()->GetStructByName("tWheel"));
    EXPECT_EQ(poCar->GetElements()[1]->GetTypeObject(), Reference()->GetDataTypeByName("tSpeed"));
    EXPECT_EQ(poCar->GetElements()[1]->GetUnitObject(), Reference()->GetUnitByName("kmh"));
    EXPECT_EQ(poCar->GetElements()[2]->GetTypeObject(), Reference()->GetEnumByName("eGear"));
    // Resolving a name must not pull the entity into the import, which holds only its own
    // definitions.
    EXPECT_EQ(sImport.Description().GetStructByName("tWheel"), nullptr);

    // The description merges into its reference.
    std::unique_ptr<cDDLDescription> pMerged(cDDLDescription::CreateDefault(4.0, 1, true));
    // The reference goes in first, so tWheel is already in pMerged when tCar arrives. Afterwards
    // the element must point at the tWheel of pMerged and no longer at the one in the reference,
    // or it would depend on the lifetime of a foreign description.
    ASSERT_EQ(Code(pMerged->Merge(Reference())), 0);
    ASSERT_EQ(Code(pMerged->Merge(sImport.pDescription.get())), 0);
    EXPECT_EQ(pMerged->GetStructByName("tCar")->GetElements()[0]->GetTypeObject(), pMerged->GetStructByName("tWheel"));
}

TEST_F(DdlImporterPartialTest, PreferReferenceEntities)
{
    // tSpeed and tWheel are defined in both.
    const std::string strXml =
        "<vexo:ddl><datatypes><datatype name='tSpeed' size='32'/></datatypes><structs><struct name='tWheel'/>"
        "<struct name='tCar'><element name='v' type='tSpeed' arraysize='1' bytepos='0' byteorder='LE' "
        "alignment='1'/><element name='w' type='tWheel' arraysize='1' bytepos='4' byteorder='LE' alignment='1'/>"
        "</struct></structs></vexo:ddl>";
    // Both settings run over the same text. tSpeed has 16 bits in the reference and 32 in the
    // document, and the addresses tell which of the two definitions an element was bound to.
    for (bool bPrefer : {true, false})
    {
        SCOPED_TRACE(bPrefer ? "prefer reference" : "prefer own");
        tImportOptions sOptions;
        sOptions.bPreferReference = bPrefer;
        const tImport sImport = ImportPartial(strXml, Reference(), 4.0, sOptions);
        ASSERT_EQ(Code(sImport.oResult), 0);
        const cDDLDescription& oOwn = sImport.Description();
        const cDDLComplex* poCar = oOwn.GetStructByName("tCar");
        ASSERT_NE(poCar, nullptr);
        EXPECT_EQ(poCar->GetElements()[0]->GetTypeObject(),
                  bPrefer ? Reference()->GetDataTypeByName("tSpeed") : oOwn.GetDataTypeByName("tSpeed"));
        EXPECT_EQ(poCar->GetElements()[1]->GetTypeObject(),
                  bPrefer ? Reference()->GetStructByName("tWheel") : oOwn.GetStructByName("tWheel"));
    }
}

TEST_F(DdlImporterPartialTest, EnumsRaiseTheLanguageVersionToTwo)
{
    struct tCase
    {
        const char* strName;
        std::string strXml;
        tFloat64 fArgument;
        tFloat64 fVersion;
    };
    // A header in the document wins over the version argument; without one the argument is mapped
    // as in CreateDefault, so 1.0 becomes 1.02 and 0 becomes 4.0. If the result is below 2.0 and
    // an enums element exists, even an empty one, it is raised to 2.0. The text "9" is unknown,
    // reads as -1.0 and is therefore raised too, while 3.0 stays.
    const tCase aCases[] = {
        {"no header, 1.0", "<vexo:ddl><enums/></vexo:ddl>", 1.0, 2.0},
        {"no header, 0", "<vexo:ddl><enums/></vexo:ddl>", 0.0, 4.0},
        {"no header, 3.0", "<vexo:ddl><enums/></vexo:ddl>", 3.0, 3.0},
        {"no header, no enums", "<vexo:ddl><structs/></vexo:ddl>", 1.0, 1.02},
        {"header 1.0", Ddl("", "", "", "", "", "1.0"), 1.0, 2.0},
        {"header 1.0 without enums", Ddl("", "", nullptr, "", "", "1.0"), 4.0, 1.0},
        {"header 3.0", Ddl("", "", "", "", "", "3.0"), 1.0, 3.0},
        {"unknown header version", Ddl("", "", "", "", "", "9"), 1.0, 2.0},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        const tImport sImport = ImportPartial(sCase.strXml, Reference(), sCase.fArgument);
        ASSERT_EQ(Code(sImport.oResult), 0);
        EXPECT_EQ(sImport.Description().GetHeader()->GetLanguageVersion(), sCase.fVersion);
    }
}

TEST_F(DdlImporterPartialTest, RaisedVersionNamesDatatypesByName)
{
    // The empty string for enums still writes the section, and this is what raises the declared
    // 1.0 to 2.0. The data type must then be found by its name attribute.
    const tImport sImport = ImportPartial(
        Ddl("", "<datatype name='tMine' size='8'/>", "", "", "", "1.0"), Reference(), 1.0);
    ASSERT_EQ(Code(sImport.oResult), 0);
    EXPECT_NE(sImport.Description().GetDataTypeByName("tMine"), nullptr);
}

TEST_F(DdlImporterPartialTest, FirstFailingStepWhateverTheMode)
{
    // Two faults in two different steps: the data type has no size, and the struct has alignment
    // 3. They lead to different codes, so the result tells which step failed first.
    const std::string strXml = "<vexo:ddl><datatypes><datatype name='t'/></datatypes>"
                               "<structs><struct name='s' alignment='3'/></structs></vexo:ddl>";
    for (bool bFullCheck : {false, true})
    {
        tImportOptions sOptions;
        sOptions.bFullCheck = bFullCheck;
        const tImport sImport = ImportPartial(strXml, Reference(), 4.0, sOptions);
        // A data type is made even with errors in full-check mode, so the
        // structs step fails first there.
        EXPECT_EQ(Code(sImport.oResult), bFullCheck ? -5 : -36);
    }
}

TEST_F(DdlImporterPartialTest, ArgumentsAndState)
{
    // The order of calls matters in this test, as each step builds on the state that the one
    // before left in the importer.
    cDDLImporter oImporter;
    // Without a parsed document the call fails with -37 even though the reference is valid.
    EXPECT_EQ(Code(oImporter.CreatePartial(Reference(), 4.0)), -37);
    ASSERT_EQ(Code(oImporter.SetXML("<structs/>")), 0);
    // A null reference is refused with -4, and no description is left to fetch.
    EXPECT_EQ(Code(oImporter.CreatePartial(nullptr, 4.0)), -4);
    EXPECT_EQ(oImporter.GetDDL(), nullptr);
    // The text set once by SetXML serves this call and the next one.
    ASSERT_EQ(Code(oImporter.CreatePartial(Reference(), 4.0)), 0);
    cDDLDescription* poFirst = oImporter.GetDDL();
    ASSERT_NE(poFirst, nullptr);
    // A second create forgets the first description; the caller keeps it.
    ASSERT_EQ(Code(oImporter.CreatePartial(Reference(), 4.0)), 0);
    // The first description is still alive here, so the two addresses cannot coincide by reuse of
    // memory. Destroying it before this line would make the comparison unreliable.
    EXPECT_NE(oImporter.GetDDL(), poFirst);
    // The static form is for descriptions that the importer has let go of, and it accepts null.
    // The form without arguments destroys the current description and resets GetDDL to null.
    cDDLImporter::DestroyDDL(poFirst);
    cDDLImporter::DestroyDDL(nullptr);
    oImporter.DestroyDDL();
    EXPECT_EQ(oImporter.GetDDL(), nullptr);
}

// CreateDefault

TEST(DdlDefaultDescriptionTest, VersionsAndHeader)
{
    struct tCase
    {
        tFloat64 fArgument;
        tFloat64 fVersion;
    };
    // Arguments are mapped down to a known version: 2.9 gives 2.0, 3.5 gives 3.0, and 7.0 gives
    // 4.0. Everything below 2.0 gives 1.02, negative values included, except for 0, which selects
    // 4.0.
    const tCase aCases[] = {{0, 4.0},   {1.0, 1.02}, {1.5, 1.02}, {-3, 1.02}, {2.0, 2.0},
                            {2.9, 2.0}, {3.0, 3.0},  {3.5, 3.0},  {4.0, 4.0}, {7.0, 4.0}};
    tDate sToday = {};
    vexo_util::cDate::GetCurrentDate().Get(&sToday);
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.fArgument);
        std::unique_ptr<cDDLDescription> pDefault(cDDLDescription::CreateDefault(sCase.fArgument, 2, false));
        ASSERT_NE(pDefault, nullptr);
        const cDDLHeader* poHeader = pDefault->GetHeader();
        ASSERT_NE(poHeader, nullptr);
        EXPECT_EQ(poHeader->GetLanguageVersion(), sCase.fVersion);
        EXPECT_EQ(poHeader->GetDescription(), "VEXO generated");
        // Author and dates are filled in at run time from the current user and day, so they are
        // compared with the system's values and not with constants.
        EXPECT_EQ(poHeader->GetAuthor(), vexo_util::cSystem::GetUserName());
        EXPECT_EQ(DateText(poHeader->GetDateCreation()), DateText(sToday));
        EXPECT_EQ(DateText(poHeader->GetDateChange()), DateText(sToday));
        EXPECT_TRUE(poHeader->GetExtDeclarations().empty());
        EXPECT_TRUE(pDefault->GetMergeDefaults());
        EXPECT_TRUE(pDefault->GetStructs().empty());
        EXPECT_TRUE(pDefault->GetStreams().empty());
        EXPECT_TRUE(pDefault->GetUnits().empty());
        // These counts are the same for every version in the table. Adding or removing a
        // predefined data type, base unit or prefix means changing them here.
        EXPECT_EQ(pDefault->GetDatatypes().size(), 12u);
        EXPECT_EQ(pDefault->GetBaseunits().size(), 11u);
        EXPECT_EQ(pDefault->GetPrefixes().size(), 20u);
        // Expected for version 1.02 as well, although the template of that version has no enums
        // section.
        EXPECT_NE(pDefault->GetEnumByName("tPixelFormat"), nullptr);
        EXPECT_FALSE(pDefault->GetStructs().IsSorted());
    }
    // In the overload with two arguments the 1 is not a language version: it would give 1.02, but
    // the header says 4.0. The last argument decides whether the lists are sorted, as the false
    // above and the true here show.
    std::unique_ptr<cDDLDescription> pLevel(cDDLDescription::CreateDefault(1, true));
    ASSERT_NE(pLevel, nullptr);
    EXPECT_EQ(pLevel->GetHeader()->GetLanguageVersion(), 4.0);
    EXPECT_TRUE(pLevel->GetStructs().IsSorted());
    EXPECT_TRUE(pLevel->GetDataTypeByName("tFloat64")->IsPredefined());
}

TEST(DdlDefaultDescriptionTest, Templates)
{
    for (tFloat64 fVersion : {0.0, 1.0, 2.0, 3.0, 4.0})
    {
        SCOPED_TRACE(fVersion);
        const std::string strTemplate = vexo_ddl::detail::default_description_template(fVersion);
        // Position 0 means that the text starts with the XML declaration, with nothing before it.
        EXPECT_EQ(strTemplate.find("<?xml version=\"1.0\" encoding=\"iso-8859-1\" standalone=\"no\"?>"), 0u);
        EXPECT_NE(strTemplate.find("<vexo:ddl xmlns:vexo=\"vexo\">"), std::string::npos);
        EXPECT_NE(strTemplate.find("<description>VEXO generated</description>"), std::string::npos);
        // The 1.02 template has no enums section.
        EXPECT_EQ(strTemplate.find("<enums>") != std::string::npos, fVersion != 1.0);
        // Text positions stand in for document order: header, units, datatypes, structs, streams.
        // A missing <units> would give npos, the largest size_t, and fail the comparison with
        // <datatypes>.
        const size_t szUnits = strTemplate.find("<units>");
        const size_t szDatatypes = strTemplate.find("<datatypes>");
        const size_t szStructs = strTemplate.find("<structs>");
        const size_t szStreams = strTemplate.find("<streams>");
        EXPECT_LT(strTemplate.find("</header>"), szUnits);
        EXPECT_LT(szUnits, szDatatypes);
        EXPECT_LT(szDatatypes, szStructs);
        EXPECT_LT(szStructs, szStreams);
    }
    // The argument 1.0 selects a template whose text says 1.02, which matches the version that
    // CreateDefault reports for it.
    EXPECT_NE(std::string(vexo_ddl::detail::default_description_template(1.0))
                  .find("<language_version>1.02</language_version>"),
              std::string::npos);
}

} // namespace
} // namespace vexo_ddl_test
