// The units section: base units, prefixes, units with their reference
// units, forward references to units and duplicates.
#include "ddl_importer_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace vexo_ddl_test
{
namespace
{

// Feeds fragments of the units section to the importer and checks codes, messages and the base
// units, prefixes and units that result. The tables go through RunCases, which makes a fresh
// import for each row; the tests of built objects import one document and follow the pointers from
// a unit to its reference units and on to their base unit and prefix. Faults are run with default
// options, which stop at the first error, and with FullCheck(), which collects them. Names resolve
// against predefined objects as well as those of the document.
struct tCase
{
    const char* strName;
    const char* strUnits;
    tInt32 nResult;
    tTexts vecMessages;
};

// The length is passed along because the array arrives as a plain pointer. Expectations do not
// stop the loop, so later rows still run after a failure, and the trace names the row.
tVoid RunCases(const tCase* pCases, size_t szCases, const tImportOptions& sOptions = tImportOptions())
{
    for (size_t n = 0; n < szCases; ++n)
    {
        SCOPED_TRACE(pCases[n].strName);
        const tImport sImport = ImportNew(Ddl(pCases[n].strUnits), sOptions);
        EXPECT_EQ(Code(sImport.oResult), pCases[n].nResult);
        EXPECT_EQ(sImport.vecMessages, pCases[n].vecMessages);
    }
}

TEST(DdlImporterUnitsTest, RequiredAttributesOfBaseunitsAndPrefixes)
{
    // Each row leaves out one required attribute. Once the name is known the message adds it, as
    // in 'b' or 'p'. The element is written 'prefixes' in the document but called 'prefix' in the
    // messages.
    const tCase aCases[] = {
        {"baseunit name", "<baseunit symbol='x' description='d'/>", -36,
         {"E:Attribute 'name' is missing in 'baseunit' tag."}},
        {"baseunit symbol", "<baseunit name='b' description='d'/>", -36,
         {"E:Attribute 'symbol' is missing in 'baseunit' tag 'b'."}},
        {"baseunit description", "<baseunit name='b' symbol='x'/>", -36,
         {"E:Attribute 'description' is missing in 'baseunit' tag 'b'."}},
        {"prefix name", "<prefixes symbol='x' power='1'/>", -36, {"E:Attribute 'name' is missing in 'prefix' tag."}},
        {"prefix symbol", "<prefixes name='p' power='1'/>", -36,
         {"E:Attribute 'symbol' is missing in 'prefix' tag 'p'."}},
        {"prefix power", "<prefixes name='p' symbol='x'/>", -36,
         {"E:Attribute 'power' is missing in 'prefix' tag 'p'."}},
    };
    // The division yields the row count only here, where aCases is still an array; inside RunCases
    // sizeof would measure the pointer.
    RunCases(aCases, sizeof(aCases) / sizeof(aCases[0]));

    // Full check: every message; without a name the texts name no tag.
    const tCase aFull[] = {
        {"baseunit", "<baseunit/>", -36,
         {"E:Attribute 'name' is missing in 'baseunit' tag.", "E:Attribute 'symbol' is missing in 'baseunit' tag.",
          "E:Attribute 'description' is missing in 'baseunit' tag."}},
        {"prefix", "<prefixes/>", -36,
         {"E:Attribute 'name' is missing in 'prefix' tag.", "E:Attribute 'symbol' is missing in 'prefix' tag.",
          "E:Attribute 'power' is missing in 'prefix' tag."}},
    };
    RunCases(aFull, sizeof(aFull) / sizeof(aFull[0]), FullCheck());
}

TEST(DdlImporterUnitsTest, RequiredPartsOfUnitsAndReferenceUnits)
{
    const char* const strParts = "<numerator>1</numerator><denominator>2</denominator><offset>0</offset>";
    // tCase stores plain pointers, so the two composed texts live in named strings that outlast
    // RunCases; c_str() of a temporary would dangle once the table is built.
    const std::string strNoName = std::string("<unit>") + strParts + "</unit>";
    const std::string strEmptyName = std::string("<unit name=''>") + strParts + "</unit>";
    // An empty unit name counts as missing. Numerator, denominator and offset are child elements,
    // though the messages call them attributes. A fault in a reference unit is reported with the
    // name of the refUnit, not that of the enclosing unit.
    const tCase aCases[] = {
        {"unit name", strNoName.c_str(), -36, {"E:Attribute 'name' is missing in 'unit' tag."}},
        {"unit empty name", strEmptyName.c_str(), -36, {"E:Attribute 'name' is missing in 'unit' tag."}},
        {"numerator", "<unit name='u'><denominator>2</denominator><offset>0</offset></unit>", -36,
         {"E:Attribute 'numerator' is missing in 'unit' tag 'u'."}},
        {"denominator", "<unit name='u'><numerator>1</numerator><offset>0</offset></unit>", -36,
         {"E:Attribute 'denominator' is missing in 'unit' tag 'u'."}},
        {"offset", "<unit name='u'><numerator>1</numerator><denominator>2</denominator></unit>", -36,
         {"E:Attribute 'offset' is missing in 'unit' tag 'u'."}},
        {"refUnit name",
         "<unit name='u'><numerator>1</numerator><denominator>2</denominator><offset>0</offset>"
         "<refUnit power='1' prefix='kilo'/></unit>",
         -36, {"E:Attribute 'name' is missing in 'refUnit' tag."}},
        {"refUnit power",
         "<unit name='u'><numerator>1</numerator><denominator>2</denominator><offset>0</offset>"
         "<refUnit name='Metre' prefix='kilo'/></unit>",
         -36, {"E:Attribute 'power' is missing in 'refUnit' tag 'Metre'."}},
        {"refUnit prefix",
         "<unit name='u'><numerator>1</numerator><denominator>2</denominator><offset>0</offset>"
         "<refUnit name='Metre' power='1'/></unit>",
         -36, {"E:Attribute 'prefix' is missing in 'refUnit' tag 'Metre'."}},
    };
    RunCases(aCases, sizeof(aCases) / sizeof(aCases[0]));

    // The messages come in a fixed order: name, numerator, denominator, offset, and for a refUnit
    // name, power, prefix. In the second row the enclosing unit is complete, so only the refUnit
    // adds messages.
    const tCase aFull[] = {
        {"unit", "<unit/>", -36,
         {"E:Attribute 'name' is missing in 'unit' tag.", "E:Attribute 'numerator' is missing in 'unit' tag.",
          "E:Attribute 'denominator' is missing in 'unit' tag.", "E:Attribute 'offset' is missing in 'unit' tag."}},
        {"refUnit",
         "<unit name='u'><numerator>1</numerator><denominator>2</denominator><offset>0</offset><refUnit/></unit>",
         -36,
         {"E:Attribute 'name' is missing in 'refUnit' tag.", "E:Attribute 'power' is missing in 'refUnit' tag.",
          "E:Attribute 'prefix' is missing in 'refUnit' tag."}},
    };
    RunCases(aFull, sizeof(aFull) / sizeof(aFull[0]), FullCheck());
}

TEST(DdlImporterUnitsTest, UnknownPrefixOfAReferenceUnitInThreeForms)
{
    // An unknown prefix gives -18. An empty refUnit name does not count as missing, unlike an
    // empty unit name: the second row gets past the attribute check to the prefix lookup, and its
    // message just leaves the name out.
    const tCase aCases[] = {
        {"both names",
         "<unit name='u'><numerator>1</numerator><denominator>1</denominator><offset>0</offset>"
         "<refUnit name='Metre' power='1' prefix='huge'/></unit>",
         -18, {"E:RefUnit 'Metre' in unit 'u' references to unknown prefix 'huge'"}},
        {"no refUnit name",
         "<unit name='u'><numerator>1</numerator><denominator>1</denominator><offset>0</offset>"
         "<refUnit name='' power='1' prefix='huge'/></unit>",
         -18, {"E:RefUnit in unit 'u' references to unknown prefix 'huge'"}},
    };
    RunCases(aCases, sizeof(aCases) / sizeof(aCases[0]));
    // A unit without a name only reaches the prefix in full-check mode.
    const tCase aFull[] = {
        {"no names",
         "<unit name=''><numerator>1</numerator><denominator>1</denominator><offset>0</offset>"
         "<refUnit name='Metre' power='1' prefix='huge'/></unit>",
         -36,
         {"E:Attribute 'name' is missing in 'unit' tag.", "E:RefUnit in unit references to unknown prefix 'huge'"}},
    };
    // Without a unit name the message leaves out the refUnit name too, although 'Metre' is given.
    RunCases(aFull, sizeof(aFull) / sizeof(aFull[0]), FullCheck());
}

TEST(DdlImporterUnitsTest, UnitsAreBuiltFromTheirParts)
{
    // The reference units mix predefined and new objects: 'Metre' with 'kilo' is all predefined,
    // 'Second' takes the new prefix 'tiny', and the new base unit 'Furlong' takes the predefined
    // 'milli'. A lookup limited to one of the two groups would fail here.
    const tImport sImport =
        ImportNew(Ddl("<baseunit name='Furlong' symbol='fur' description='a length'/>"
                      "<prefixes name='tiny' symbol='t' power='-30'/>"
                      "<unit name='speed'><numerator>1</numerator><denominator>3.6</denominator><offset>0,5</offset>"
                      "<refUnit name='Metre' power='1' prefix='kilo'/><refUnit name='Second' power='-1' prefix='tiny'/>"
                      "<refUnit name='Furlong' power='2' prefix='milli'/></unit>"));
    ASSERT_EQ(Code(sImport.oResult), 0);
    const cDDLDescription& oDescription = sImport.Description();
    const cDDLBaseunit* poFurlong = oDescription.GetBaseunitByName("Furlong");
    ASSERT_NE(poFurlong, nullptr);
    EXPECT_EQ(poFurlong->GetSymbol(), "fur");
    EXPECT_EQ(poFurlong->GetDescription(), "a length");
    EXPECT_EQ(poFurlong->GetCreationLevel(), 1);
    // The predefined ones stay beside the new ones.
    EXPECT_NE(oDescription.GetBaseunitByName("Metre"), nullptr);
    EXPECT_TRUE(oDescription.GetBaseunitByName("Metre")->IsPredefined());
    const cDDLPrefix* poTiny = oDescription.GetPrefixByName("tiny");
    ASSERT_NE(poTiny, nullptr);
    EXPECT_EQ(poTiny->GetPower(), -30);
    EXPECT_NE(oDescription.GetPrefixByName("kilo"), nullptr);

    const cDDLUnit* poSpeed = oDescription.GetUnitByName("speed");
    ASSERT_NE(poSpeed, nullptr);
    EXPECT_EQ(poSpeed->GetNumerator(), "1");
    EXPECT_EQ(poSpeed->GetDenominator(), "3.6");
    // Numerator and denominator stay text, whereas the offset is converted to a number and may
    // have a decimal comma: '0,5' becomes 0.5.
    EXPECT_EQ(poSpeed->GetOffset(), 0.5);
    // The indexes 0 to 2 below are valid only with three entries, so a different size has to end
    // the test here.
    ASSERT_EQ(poSpeed->GetRefUnits().size(), 3u);
    const cDDLRefUnit* poKm = poSpeed->GetRefUnits()[0];
    EXPECT_EQ(poKm->GetUnitObject(), oDescription.GetBaseunitByName("Metre"));
    EXPECT_EQ(poKm->GetPrefixObject(), oDescription.GetPrefixByName("kilo"));
    EXPECT_EQ(poKm->GetPower(), 1);
    EXPECT_EQ(poSpeed->GetRefUnits()[1]->GetPrefixObject(), poTiny);
    EXPECT_EQ(poSpeed->GetRefUnits()[1]->GetPower(), -1);
    EXPECT_EQ(poSpeed->GetRefUnits()[2]->GetUnitObject(), poFurlong);
}

TEST(DdlImporterUnitsTest, ForwardReferenceEndsAtTheDefinedUnit)
{
    // 'len' is unknown while 'area' is read, so the import puts in a placeholder and goes on. The
    // later definition has to fill that same object; a second one would leave 'area' pointing at
    // an empty unit. Filling it is not taken for a duplicate either, as the result 0 shows.
    const tImport sImport =
        ImportNew(Ddl("<unit name='area'><numerator>1</numerator><denominator>1</denominator><offset>0</offset>"
                      "<refUnit name='len' power='2' prefix='kilo'/></unit>"
                      "<unit name='len'><numerator>1</numerator><denominator>1000</denominator><offset>0</offset>"
                      "<refUnit name='Metre' power='1' prefix='kilo'/></unit>"));
    ASSERT_EQ(Code(sImport.oResult), 0);
    EXPECT_EQ(sImport.vecMessages, tTexts());
    const cDDLUnit* poArea = sImport.Description().GetUnitByName("area");
    const cDDLUnit* poLength = sImport.Description().GetUnitByName("len");
    ASSERT_NE(poArea, nullptr);
    ASSERT_NE(poLength, nullptr);
    // The placeholder the first unit points at is the object the definition filled.
    EXPECT_EQ(poArea->GetRefUnits()[0]->GetUnitObject(), poLength);
    EXPECT_EQ(poLength->GetDenominator(), "1000");
    EXPECT_EQ(poLength->GetRefUnits().size(), 1u);
    EXPECT_EQ(poLength->GetCreationLevel(), 1);
}

TEST(DdlImporterUnitsTest, ReferencedButUndefinedUnits)
{
    // 'x' and 'y' are defined nowhere, so their placeholders are never filled. The default import
    // ends at 'x' with -2 and does not mention 'y'; full check reports both, adds a closing
    // summary and returns -36.
    const char* const strUnits =
        "<unit name='a'><numerator>1</numerator><denominator>1</denominator><offset>0</offset>"
        "<refUnit name='x' power='1' prefix='kilo'/><refUnit name='y' power='1' prefix='kilo'/></unit>";
    const tImport sStop = ImportNew(Ddl(strUnits));
    EXPECT_EQ(Code(sStop.oResult), -2);
    EXPECT_EQ(sStop.vecMessages, tTexts{"E:The unit 'x' was referenced but not specified."});

    const tImport sFull = ImportNew(Ddl(strUnits), FullCheck());
    EXPECT_EQ(Code(sFull.oResult), -36);
    EXPECT_EQ(sFull.vecMessages, (tTexts{"E:The unit 'x' was referenced but not specified.",
                                         "E:The unit 'y' was referenced but not specified.",
                                         "E:There are unknown units in this description."}));
}

TEST(DdlImporterUnitsTest, Duplicates)
{
    // The rows are reused by index further down, [0] for the base units and [2] for the units, so
    // inserting or moving rows changes what those parts import.
    const tCase aCases[] = {
        {"baseunit",
         "<baseunit name='b' symbol='1' description='d'/><baseunit name='b' symbol='2' description='d'/>", -15,
         {"E:The baseunit 'b' is specified more than once."}},
        {"prefix", "<prefixes name='p' symbol='1' power='1'/><prefixes name='p' symbol='2' power='2'/>", -15,
         {"E:The prefix 'p' is specified more than once."}},
        {"unit",
         "<unit name='u'><numerator>1</numerator><denominator>1</denominator><offset>0</offset></unit>"
         "<unit name='u'><numerator>2</numerator><denominator>1</denominator><offset>0</offset></unit>",
         -15, {"E:The unit 'u' is specified more than once."}},
    };
    RunCases(aCases, sizeof(aCases) / sizeof(aCases[0]));

    // Without basic checks both are kept (while the description merges no
    // defaults, which would let the second replace the first).
    tImportOptions sNoChecks;
    sNoChecks.bBasicCheck = false;
    sNoChecks.bMergeDefaults = false;
    const tImport sImport = ImportNew(Ddl(aCases[0].strUnits), sNoChecks);
    EXPECT_EQ(Code(sImport.oResult), 0);
    EXPECT_EQ(NamesOf(sImport.Description().GetBaseunits()), (tTexts{"b", "b"}));
    sNoChecks.bMergeDefaults = true;
    const tImport sMerged = ImportNew(Ddl(aCases[0].strUnits), sNoChecks);
    EXPECT_EQ(Code(sMerged.oResult), 0);
    // With merging the list also holds the predefined base units, so this total changes whenever
    // one of those is added or removed.
    EXPECT_EQ(NamesOf(sMerged.Description().GetBaseunits()).size(), 12u);

    // Full check keeps the duplicate and goes on.
    const tImport sFull = ImportNew(Ddl(aCases[2].strUnits), FullCheck());
    // The same document gives -15 in the table above; full check returns -36 instead but leaves
    // the message unchanged.
    EXPECT_EQ(Code(sFull.oResult), -36);
    EXPECT_EQ(sFull.vecMessages, aCases[2].vecMessages);
    EXPECT_EQ(NamesOf(sFull.Description().GetUnits()), (tTexts{"u", "u"}));
}

TEST(DdlImporterUnitsTest, ANameOfThePredefinedObjectsKeepsThePredefinedOne)
{
    // The duplicate check does not count a clash with a predefined object: this import returns 0.
    // The symbol 'mm' sets the imported base unit apart from the predefined 'm', so the last
    // expectation tells which of the two the lookup returns.
    const tImport sImport = ImportNew(Ddl("<baseunit name='Metre' symbol='mm' description='mine'/>"));
    ASSERT_EQ(Code(sImport.oResult), 0);
    const cDDLBaseunit* poMetre = sImport.Description().GetBaseunitByName("Metre");
    ASSERT_NE(poMetre, nullptr);
    EXPECT_TRUE(poMetre->IsPredefined());
    EXPECT_EQ(poMetre->GetSymbol(), "m");
}

} // namespace
} // namespace vexo_ddl_test
