// The comparison of entities built in code: prefixes, base units, units and
// their reference units, ext declarations, elements compared by name only,
// streams and stream structs; each message with its code and as the last
// DDL error.
#include "ddl_compare_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vexo_ddl_test
{
namespace
{

// Builds prefixes, units, declarations, elements and streams as C++ objects that mostly differ in
// one attribute, compares them with cDDLCompare under chosen flags, and checks the code and
// message that come back. The first two tests run their comparisons while the table is being
// filled, so a row holds a finished result and ExpectAll checks it afterwards. The other two write
// DDL text, keep both texts and the flags in a row, and compare inside the loop. Objects must be
// declared before their table, while texts can be written in the row itself.
struct tCase
{
    const char* strCase;
    tResult oResult;
    tInt32 nCode;
    std::string strMessage;
};

// The whole table is evaluated before this is entered, so the last DDL error then belongs to the
// latest failing row and not to sCase. Hence the false in the call below; the loops that compare
// in place leave that argument out.
void ExpectAll(const std::vector<tCase>& vecCases)
{
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strCase);
        // The last DDL error tells of the case's own comparison.
        ExpectOutcome(sCase.oResult, sCase.nCode, sCase.strMessage, false);
    }
}

// Turns a base unit or a unit into a pointer to their common interface. The first argument then
// picks the IDDLUnit overload, and the second may be of another class, as the rows that compare a
// base unit with a unit need.
const IDDLUnit* AsUnit(const IDDLUnit* poUnit)
{
    return poUnit;
}

TEST(DDLCompareItems, PrefixesBaseUnitsUnitsAndReferenceUnits)
{
    const cDDLPrefix oKilo("kilo", "k", 3);
    const cDDLPrefix oOtherName("kilo2", "k", 3);
    const cDDLPrefix oOtherPower("kilo", "k", 4);
    const cDDLBaseunit oMetre("Metre", "m", "length");
    const cDDLBaseunit oDescribed("Metre", "m", "other");
    const cDDLBaseunit oSecond("Second", "s", "time");
    cDDLPrefix oUnity("unity", "", 0);
    cDDLBaseunit oBaseMetre("Metre", "m", "length");
    cDDLBaseunit oBaseSecond("Second", "s", "time");
    // Makes a unit whose reference units all have power 1 and share one prefix; a null poPrefix
    // stands for oUnity. Each new cDDLRefUnit is handed to the unit and is not deleted here. The
    // units and prefixes are passed as non-const pointers, which is why the objects they point to
    // are declared without const.
    const auto fnUnit = [&oUnity](const char* strName, std::vector<IDDLUnit*> vecRefs, const char* strDenominator,
                                  cDDLPrefix* poPrefix)
    {
        cDDLUnit oUnit(strName, "1", strDenominator, 0.0);
        for (IDDLUnit* poRef : vecRefs)
        {
            oUnit.AddRefUnit(new cDDLRefUnit(poRef, 1, poPrefix != nullptr ? poPrefix : &oUnity));
        }
        return oUnit;
    };
    // Same content as oKilo, but not const, because fnUnit takes its prefix through a non-const
    // pointer.
    cDDLPrefix oKiloPrefix("kilo", "k", 3);
    const cDDLUnit oOne = fnUnit("u", {&oBaseMetre}, "1", nullptr);
    // From here on each unit changes one thing against oOne: one more reference unit, another
    // reference unit, another prefix, another name, another denominator. A row that pairs it with
    // oOne therefore has one possible cause.
    const cDDLUnit oTwo = fnUnit("u", {&oBaseMetre, &oBaseSecond}, "1", nullptr);
    const cDDLUnit oSecondRef = fnUnit("u", {&oBaseSecond}, "1", nullptr);
    const cDDLUnit oKiloRef = fnUnit("u", {&oBaseMetre}, "1", &oKiloPrefix);
    const cDDLUnit oRenamed = fnUnit("w", {&oBaseMetre}, "1", nullptr);
    const cDDLUnit oOtherDenominator = fnUnit("u", {&oBaseMetre}, "2", nullptr);
    const cDDLRefUnit oSquared(&oBaseMetre, 2, &oUnity);
    const cDDLRefUnit oRefSecond(&oBaseSecond, 1, &oUnity);
    // Names and descriptions count only with their flags, whereas prefix power, base unit symbol,
    // denominator and reference units count with flags 0. ICMP_Subset works in one direction: one
    // reference unit against two passes, two against one fails. oOne and oSecondRef hold one each,
    // so the count check passes and the search for 'Metre' fails with -20; with ICMP_NoRecursion
    // the same pair is equal. Unequal prefixes are reported by the prefix comparison when
    // followed, and by the reference unit itself when compared by name.
    ExpectAll({
        {"prefix name", cDDLCompare::IsEqual(&oKilo, &oOtherName, cDDLCompare::ICMP_Names), -38,
         "The prefix 'kilo' has a different name than 'kilo2'."},
        {"prefix name not asked", cDDLCompare::IsEqual(&oKilo, &oOtherName, 0), 0, ""},
        {"prefix power", cDDLCompare::IsEqual(&oKilo, &oOtherPower, 0), -38, "The prefixes 'kilo' and 'kilo' do not match."},
        {"base unit name", cDDLCompare::IsEqual(AsUnit(&oMetre), &oSecond, cDDLCompare::ICMP_Names), -38,
         "The base unit 'Metre' has a different name than 'Second'."},
        {"base unit symbol", cDDLCompare::IsEqual(AsUnit(&oMetre), &oSecond, 0), -38,
         "The baseunits 'Metre' and 'Second' do not match."},
        {"base unit description", cDDLCompare::IsEqual(AsUnit(&oMetre), &oDescribed, cDDLCompare::ICMP_Descriptions),
         -38, "The baseunits 'Metre' and 'Metre' do not match."},
        {"base unit description not asked", cDDLCompare::IsEqual(AsUnit(&oMetre), &oDescribed, 0), 0, ""},
        {"base unit and unit", cDDLCompare::IsEqual(AsUnit(&oMetre), &oOne, 0), -3,
         "The first unit 'Metre' is a base unit and the second 'u' is a unit"},
        {"unit and base unit", cDDLCompare::IsEqual(AsUnit(&oOne), &oMetre, 0), -3,
         "The first unit  'u' is a unit and the second 'Metre' is a base unit"},
        {"unit name", cDDLCompare::IsEqual(AsUnit(&oOne), &oRenamed, cDDLCompare::ICMP_Names), -38,
         "The unit 'u' has a different name than 'w'."},
        {"unit denominator", cDDLCompare::IsEqual(AsUnit(&oOne), &oOtherDenominator, 0), -38,
         "The units 'u' and 'u' do not match."},
        {"reference unit count", cDDLCompare::IsEqual(AsUnit(&oOne), &oTwo, 0), -38,
         "The descriptions have different amounts of refunits."},
        {"reference units, subset", cDDLCompare::IsEqual(AsUnit(&oOne), &oTwo, cDDLCompare::ICMP_Subset), 0, ""},
        {"reference units, subset, first more", cDDLCompare::IsEqual(AsUnit(&oTwo), &oOne, cDDLCompare::ICMP_Subset),
         -38, "The first description has more refunits then the second."},
        {"reference unit missing", cDDLCompare::IsEqual(AsUnit(&oOne), &oSecondRef, 0), -20,
         "The reference unit 'Metre' of unit 'u' is not available in the second description."},
        {"reference units without recursion", cDDLCompare::IsEqual(AsUnit(&oOne), &oSecondRef,
                                                                   cDDLCompare::ICMP_NoRecursion),
         0, ""},
        {"reference unit prefix", cDDLCompare::IsEqual(AsUnit(&oOne), &oKiloRef, 0), -38,
         "The prefixes 'unity' and 'kilo' do not match."},
        {"reference unit prefix by name", cDDLCompare::IsEqual(oOne.GetRefUnits()[0], oKiloRef.GetRefUnits()[0],
                                                               cDDLCompare::ICMP_NoRecursion | cDDLCompare::ICMP_Names),
         -38, "The prefix of the reference unit 'Metre' is different in the second description."},
        {"reference unit power", cDDLCompare::IsEqual(oOne.GetRefUnits()[0], &oSquared, 0), -38,
         "The reference unit 'Metre' is different in the second description."},
        {"reference unit name", cDDLCompare::IsEqual(oOne.GetRefUnits()[0], &oRefSecond, cDDLCompare::ICMP_Names), -38,
         "The ref unit 'Metre' has a different name than 'Second'."},
    });
}

TEST(DDLCompareItems, ExtDeclarationsElementsByNameAndStreams)
{
    const cDDLExtDeclaration oBus("bus", "CAN");
    // Shares its key with oBus and differs in the value; oCycle is the reverse, so key and value
    // are tested apart.
    const cDDLExtDeclaration oOtherBus("bus", "LIN");
    const cDDLExtDeclaration oCycle("cycle", "CAN");
    cDDLDataType oUInt8("tUInt8", 8);
    cDDLDataType oUInt16("tUInt16", 16);
    cDDLBaseunit oMetre("Metre", "m", "length");
    cDDLBaseunit oSecond("Second", "s", "time");
    const cDDLElement oPlain(&oUInt8, "a", 0, 1, cDDLByteorder::e_le, cDDLAlignment::e1, &oMetre);
    const cDDLElement oWider(&oUInt16, "a", 0, 1, cDDLByteorder::e_le, cDDLAlignment::e1, &oMetre);
    const cDDLElement oTimed(&oUInt8, "a", 0, 1, cDDLByteorder::e_le, cDDLAlignment::e1, &oSecond);
    // Both flags are needed to compare a referenced object by its name. ICMP_NoRecursion alone
    // stops following the reference and checks nothing in its place: tUInt8 against tUInt16 then
    // gives 0.
    const unsigned uiByName = cDDLCompare::ICMP_NoRecursion | cDDLCompare::ICMP_Names;

    // A and B have the same version and the same single element, so the struct name is all that
    // can tell them apart.
    cDDLComplex oA("A", 1);
    oA.AddElement(new cDDLElement(&oUInt8, "x", 0, 1, cDDLByteorder::e_le, cDDLAlignment::e1));
    cDDLComplex oB("B", 1);
    oB.AddElement(new cDDLElement(&oUInt8, "x", 0, 1, cDDLByteorder::e_le, cDDLAlignment::e1));
    cDDLStream oStream(&oA, "s", "one");
    oStream.AddStruct(new cDDLStreamStruct(&oA, 0, "first"));
    cDDLStream oRenamed(&oA, "t", "one");
    oRenamed.AddStruct(new cDDLStreamStruct(&oA, 0, "first"));
    cDDLStream oDescribed(&oA, "s", "two");
    oDescribed.AddStruct(new cDDLStreamStruct(&oA, 0, "first"));
    const cDDLStreamStruct oTypedA(&oA, 0, "x");
    const cDDLStreamStruct oTypedB(&oB, 0, "x");
    // The flags decide which level reports a difference. Metre against Second by name gives the
    // element's message 'a(Metre)' and 'a(Second)'; when followed, the base unit comparison
    // answers instead. Stream struct types behave alike: by name the message speaks of 'x(A)' and
    // 'x(B)', when followed of struct 'A'. The cast in the last row selects the overload for the
    // common type interface, since the two arguments are of different classes.
    ExpectAll({
        {"ext declaration value", cDDLCompare::IsEqual(&oBus, &oOtherBus, 0), -20,
         "The external declaration 'bus' is different in the second description."},
        {"ext declaration key", cDDLCompare::IsEqual(&oBus, &oCycle, cDDLCompare::ICMP_Names), -38,
         "The ext declaration 'bus' has a different name than 'cycle'."},
        {"ext declaration key not asked", cDDLCompare::IsEqual(&oBus, &oCycle, 0), 0, ""},
        {"element type by name", cDDLCompare::IsEqual(&oPlain, &oWider, uiByName), -38,
         "The data types of the elements 'a(tUInt8)' and 'a(tUInt16)' do not match."},
        {"element type, names off", cDDLCompare::IsEqual(&oPlain, &oWider, cDDLCompare::ICMP_NoRecursion), 0, ""},
        {"element unit by name", cDDLCompare::IsEqual(&oPlain, &oTimed, uiByName | cDDLCompare::ICMP_Units), -38,
         "The units of the elements 'a(Metre)' and 'a(Second)' do not match."},
        {"element unit followed", cDDLCompare::IsEqual(&oPlain, &oTimed, cDDLCompare::ICMP_Units), -38,
         "The baseunits 'Metre' and 'Second' do not match."},
        {"stream name", cDDLCompare::IsEqual(&oStream, &oRenamed, cDDLCompare::ICMP_Names), -38,
         "The stream 's' has a different name than 't'."},
        {"stream description", cDDLCompare::IsEqual(&oStream, &oDescribed, cDDLCompare::ICMP_Descriptions), -38,
         "The stream 's' is different in the second description"},
        {"stream struct type by name", cDDLCompare::IsEqual(&oTypedA, &oTypedB, uiByName), -38,
         "The types of the stream structs 'x(A)' and 'x(B)' do not match."},
        {"stream struct type followed", cDDLCompare::IsEqual(&oTypedA, &oTypedB, cDDLCompare::ICMP_Names), -38,
         "The struct 'A' has a different name than 'B'."},
        {"kinds", cDDLCompare::IsEqual(static_cast<const IDDLDataType*>(&oUInt8), &oA, 0), -3,
         "The first type 'tUInt8' is a basic data type and the second 'A' is a struct."},
    });
}

/// A whole description whose header holds @p strDeclarations.
std::string Declared(const std::string& strDeclarations)
{
    std::string strText = Ddl("", "<datatype name='tUInt8' size='8'/>", "", "", "", "4.00");
    // The search includes the blank before the closing tag, so it depends on how Ddl lays out its
    // header. If the text is not found, insert gets npos and throws std::out_of_range instead of
    // producing a text without declarations.
    strText.insert(strText.find(" </header>"), strDeclarations);
    return strText;
}

TEST(DDLCompareItems, HeaderExtDeclarations)
{
    const std::string strBus = "<ext_declaration key='bus' value='CAN'/>";
    const std::string strLin = "<ext_declaration key='bus' value='LIN'/>";
    const std::string strCycle = "<ext_declaration key='cycle' value='10'/>";
    struct tHeaderCase
    {
        const char* strCase;
        std::string strFirst;
        std::string strSecond;
        unsigned uiFlags;
        tInt32 nCode;
        std::string strMessage;
    };
    // Declarations are matched by key and not by position, as the swapped order in the first row
    // shows. In "missing" both sides hold one declaration, so the counts agree and the lookup of
    // 'bus' fails with -20. With one against two, the count is reported unless DCMP_Subset is set,
    // and that flag does not excuse a longer first side.
    const std::vector<tHeaderCase> vecCases = {
        {"equal", Declared(strBus + strCycle), Declared(strCycle + strBus), cDDLCompare::DCMP_Header, 0, ""},
        {"value", Declared(strBus), Declared(strLin), cDDLCompare::DCMP_Header, -20,
         "The external declaration 'bus' is different in the second description."},
        {"missing", Declared(strBus), Declared(strCycle), cDDLCompare::DCMP_Header, -20,
         "The external declaration 'bus' is not available in the second description."},
        {"count", Declared(strBus), Declared(strBus + strCycle), cDDLCompare::DCMP_Header, -38,
         "The descriptions have different amounts of external declarations."},
        {"count, subset", Declared(strBus), Declared(strBus + strCycle),
         cDDLCompare::DCMP_Header | cDDLCompare::DCMP_Subset, 0, ""},
        {"first more, subset", Declared(strBus + strCycle), Declared(strBus),
         cDDLCompare::DCMP_Header | cDDLCompare::DCMP_Subset, -38,
         "The first description has more external declarations then the second."},
        {"header not asked", Declared(strBus), Declared(strLin), cDDLCompare::DCMP_DataTypes, 0, ""},
    };
    for (const tHeaderCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strCase);
        ExpectOutcome(cDDLCompare::IsEqual(cString(sCase.strFirst.c_str()), cString(sCase.strSecond.c_str()),
                                           sCase.uiFlags),
                      sCase.nCode, sCase.strMessage);
    }
}

TEST(DDLCompareItems, EntitiesMissingFromTheSecondDescription)
{
    // Defines the base units and the prefix that the unit texts below refer to, since whole
    // descriptions are imported without predefined ones. The joined string is a temporary, but it
    // lives until Ddl has returned.
    const auto fnUnits = [](const std::string& strUnits)
    {
        return Ddl(("<baseunit name='Metre' symbol='m' description='length'/><baseunit name='Second' symbol='s' "
                    "description='time'/><prefixes name='unity' symbol='' power='0'/>" +
                    strUnits)
                       .c_str(),
                   "<datatype name='tUInt8' size='8'/>", "", "", "", "4.00");
    };
    const std::string strUnit = "<unit name='u'><numerator>1</numerator><denominator>1</denominator><offset>0.0</offset>"
                                "<refUnit name='Metre' power='1' prefix='unity'/></unit>";
    const std::string strOtherUnit = "<unit name='w'><numerator>1</numerator><denominator>1</denominator>"
                                     "<offset>0.0</offset><refUnit name='Metre' power='1' prefix='unity'/></unit>";
    const std::string strTwoRefs = "<unit name='u'><numerator>1</numerator><denominator>1</denominator>"
                                   "<offset>0.0</offset><refUnit name='Metre' power='1' prefix='unity'/>"
                                   "<refUnit name='Second' power='1' prefix='unity'/></unit>";
    struct tDescriptionCase
    {
        const char* strCase;
        std::string strFirst;
        std::string strSecond;
        unsigned uiFlags;
        tInt32 nCode;
        std::string strMessage;
    };
    // In the rows for missing entities both sides hold the same number of the kind asked for, so
    // that the lookup by name is reached and gives -20 rather than a message about amounts. The
    // two rows with strTwoRefs use the same texts and differ in the flags alone: 0 accepts the
    // extra reference unit, DCMP_Units by itself does not.
    const std::vector<tDescriptionCase> vecCases = {
        {"unit missing", fnUnits(strUnit), fnUnits(strOtherUnit), cDDLCompare::DCMP_Units, -20,
         "The unit 'u' is not available in the second description."},
        // 0 compares units in subset mode (item flags 0x1FF).
        {"0: more reference units in the second", fnUnits(strUnit), fnUnits(strTwoRefs), 0, 0, ""},
        {"units: more reference units in the second", fnUnits(strUnit), fnUnits(strTwoRefs), cDDLCompare::DCMP_Units,
         -38, "The descriptions have different amounts of refunits."},
        {"data type missing", Ddl("", "<datatype name='tA' size='8'/>", "", "", "", "4.00"),
         Ddl("", "<datatype name='tB' size='8'/>", "", "", "", "4.00"), cDDLCompare::DCMP_DataTypes, -20,
         "The data type 'tA' is not available in the second description."},
        {"enum missing", Ddl("", "<datatype name='tUInt8' size='8'/>",
                             "<enum name='E' type='tUInt8'><element name='X' value='1'/></enum>", "", "", "4.00"),
         Ddl("", "<datatype name='tUInt8' size='8'/>", "<enum name='F' type='tUInt8'><element name='X' value='1'/></enum>",
             "", "", "4.00"),
         cDDLCompare::DCMP_Enums, -20, "The enum 'E' is not available in the second description."},
    };
    for (const tDescriptionCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strCase);
        ExpectOutcome(cDDLCompare::IsEqual(cString(sCase.strFirst.c_str()), cString(sCase.strSecond.c_str()),
                                           sCase.uiFlags),
                      sCase.nCode, sCase.strMessage);
    }
}

} // namespace
} // namespace vexo_ddl_test
