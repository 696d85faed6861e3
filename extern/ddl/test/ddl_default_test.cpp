// The predefined vocabulary and the choice among its six sets.
#include "ddl_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace vexo_ddl_test
{
namespace
{

// Pins down the predefined data types, base units, prefixes and the one enumeration that
// descriptions start from. The shared sets are reached through GetInstance, which picks one by
// language version and sort mode. The content tests read unsorted sets by index against tables, so
// the order of the entries is part of what is checked, and then look at the name order of the
// sorted sets. The last two tests cover lifetime: filling and emptying an instance, and a
// description that outlives main.
typedef std::vector<std::string> tNames;

// Versions from 1.0 to below 2.0 share one set and those from 2.0 to below 3.0 another. The rest
// take the 3.0 set, including zero, negative, infinite and NaN versions. With two sort modes each
// this makes six sets.
TEST(DDLDefaultTest, GetInstanceMapsVersionsToThreeSets)
{
    struct tCase
    {
        tFloat64 fVersion;
        // Names the set by its base version, which is also the version its objects report. An
        // object fetched for 2.5 thus says 2.0.
        tFloat64 fSameAs;
    };
    const tCase aCases[] = {
        {1.0, 1.0}, {1.01, 1.0}, {1.02, 1.0}, {1.99, 1.0}, {2.0, 2.0}, {2.5, 2.0}, {3.0, 3.0},
        {4.0, 3.0}, {7.0, 3.0},  {0.0, 3.0},  {-1.0, 3.0}, {std::nan(""), 3.0},
        {std::numeric_limits<tFloat64>::infinity(), 3.0},
    };
    for (const tBool bSorted : {false, true})
    {
        for (const tCase& oCase : aCases)
        {
            SCOPED_TRACE(testing::Message() << oCase.fVersion << (bSorted ? " sorted" : " unsorted"));
            cDDLDefault* poInstance = cDDLDefault::GetInstance(oCase.fVersion, bSorted);
            ASSERT_NE(poInstance, nullptr);
            // Equal pointers show that repeated calls return one shared instance. Predefined
            // objects can therefore be compared by address between descriptions of the same set
            // and mode.
            EXPECT_EQ(poInstance, cDDLDefault::GetInstance(oCase.fSameAs, bSorted));
            // The sorted and the unsorted set of one version are separate instances with separate
            // objects, so their addresses must not be mixed.
            EXPECT_NE(poInstance, cDDLDefault::GetInstance(oCase.fSameAs, !bSorted));
            EXPECT_EQ(poInstance->GetDefaultDTs().IsSorted(), bSorted);
            EXPECT_EQ(poInstance->GetDefaultDTs()[0]->GetDDLVersion(), oCase.fSameAs);
        }
    }
    EXPECT_NE(cDDLDefault::GetInstance(1.0, false), cDDLDefault::GetInstance(2.0, false));
    EXPECT_NE(cDDLDefault::GetInstance(2.0, true), cDDLDefault::GetInstance(3.0, true));
}

// The table lists the types in the order of the unsorted set, and the loop pairs both by index. A
// new or moved predefined type needs its row at the same place.
TEST(DDLDefaultTest, DataTypes)
{
    struct tCase
    {
        const char* strName;
        tUInt32 nBits;
        // Limits are held as text, so the expected values must match the stored spelling, such as
        // six decimals and an exponent for the floating-point types.
        std::string strMin;
        std::string strMax;
    };
    const tCase aCases[] = {
        {"tBool", 8, "tFalse", "tTrue"},
        // The platform's plain char decides: signed here gives -128/127,
        // unsigned (64-bit Arm) 0/255.
        {"tChar", 8, std::to_string(static_cast<int>(std::numeric_limits<char>::min())),
         std::to_string(static_cast<int>(std::numeric_limits<char>::max()))},
        {"tUInt8", 8, "0", "255"},
        {"tInt8", 8, "-128", "127"},
        {"tUInt16", 16, "0", "65535"},
        {"tInt16", 16, "-32768", "32767"},
        {"tUInt32", 32, "0", "4294967295"},
        {"tInt32", 32, "-2147483648", "2147483647"},
        {"tUInt64", 64, "0", "18446744073709551615"},
        {"tInt64", 64, "-9223372036854775808", "9223372036854775807"},
        {"tFloat32", 32, "-3.402823e+38", "3.402823e+38"},
        {"tFloat64", 64, "-1.797693e+308", "1.797693e+308"},
    };
    cDDLDefault* poDefaults = cDDLDefault::GetInstance(2.0, false);
    const cDDLContainer<cDDLDataType>& vecTypes = poDefaults->GetDefaultDTs();
    // Stops the test on a differing size, since the loop runs to the container's size and would
    // otherwise read past the table.
    ASSERT_EQ(vecTypes.size(), 12u);
    for (tUInt32 nIndex = 0; nIndex < vecTypes.size(); ++nIndex)
    {
        const tCase& oCase = aCases[nIndex];
        SCOPED_TRACE(oCase.strName);
        const cDDLDataType* poType = vecTypes[nIndex];
        EXPECT_STREQ(poType->GetName().GetPtr(), oCase.strName);
        EXPECT_EQ(poType->GetNumBits(), oCase.nBits);
        EXPECT_EQ(std::string("predefined VEXO ") + oCase.strName + " datatype", poType->GetDescription().GetPtr());
        // One side is a std::string, so this compares the characters and not the pointers.
        EXPECT_EQ(poType->GetMinValue().GetPtr(), oCase.strMin);
        EXPECT_EQ(poType->GetMaxValue().GetPtr(), oCase.strMax);
        EXPECT_TRUE(poType->IsMinValid());
        EXPECT_TRUE(poType->IsMaxValid());
        EXPECT_EQ(poType->GetAlignment(), cDDLAlignment::e1);
        EXPECT_EQ(poType->GetArraysize(), 1u);
        EXPECT_EQ(poType->GetUnitObject(), nullptr);
        EXPECT_STREQ(poType->GetArraySizeSource().GetPtr(), "");
        EXPECT_EQ(poType->GetDDLVersion(), 2.0);
        EXPECT_TRUE(poType->IsPredefined());
        EXPECT_FALSE(poType->IsOverwriteable());
    }
    // By byte order the digit 1 precedes 8, so tInt16, tInt32 and tInt64 all come before tInt8.
    EXPECT_EQ(NamesOf(cDDLDefault::GetInstance(3.0, true)->GetDefaultDTs()),
              (tNames{"tBool", "tChar", "tFloat32", "tFloat64", "tInt16", "tInt32", "tInt64", "tInt8", "tUInt16",
                      "tUInt32", "tUInt64", "tUInt8"}));
}

// Checks the two vocabularies of the 1.0 set by index, in the same way as the data types. Symbols
// need not be unique: Unitless and nou share theirs, so only the name identifies a base unit.
TEST(DDLDefaultTest, BaseunitsAndPrefixes)
{
    cDDLDefault* poDefaults = cDDLDefault::GetInstance(1.0, false);
    struct tBaseunit
    {
        const char* strName;
        const char* strSymbol;
        const char* strDescription;
    };
    const tBaseunit aBaseunits[] = {
        {"Metre", "m", "Fundamental unit for length"},
        {"Kilogram", "kg", "Fundamental unit for mass"},
        {"Second", "s", "Fundamental unit for time"},
        {"Ampere", "A", "Fundamental unit for electric current"},
        {"Kelvin", "K", "Fundamental unit for thermodynamic temperature"},
        {"Mole", "mol", "Fundamental unit for amount of substance"},
        {"Candela", "cd", "Fundamental unit for luminous intensity"},
        {"Degree", "deg", "Non-SI standard unit for angle"},
        {"Radiant", "rad", "Non-SI standard unit for angle"},
        {"Unitless", "", "No SI, but needed for own unit definitions"},
        {"nou", "", "No SI, but needed for no unit definitions"},
    };
    const cDDLContainer<cDDLBaseunit>& vecBaseunits = poDefaults->GetDefaultBaseunits();
    ASSERT_EQ(vecBaseunits.size(), 11u);
    for (tUInt32 nIndex = 0; nIndex < vecBaseunits.size(); ++nIndex)
    {
        SCOPED_TRACE(aBaseunits[nIndex].strName);
        EXPECT_STREQ(vecBaseunits[nIndex]->GetName().GetPtr(), aBaseunits[nIndex].strName);
        EXPECT_STREQ(vecBaseunits[nIndex]->GetSymbol().GetPtr(), aBaseunits[nIndex].strSymbol);
        EXPECT_STREQ(vecBaseunits[nIndex]->GetDescription().GetPtr(), aBaseunits[nIndex].strDescription);
        EXPECT_TRUE(vecBaseunits[nIndex]->IsPredefined());
        EXPECT_FALSE(vecBaseunits[nIndex]->IsOverwriteable());
    }

    struct tPrefix
    {
        const char* strName;
        const char* strSymbol;
        // The exponent to base ten, so kilo with 3 stands for a factor of 1000 and milli with -3
        // for 0.001.
        tInt nPower;
    };
    const tPrefix aPrefixes[] = {
        {"yotta", "Y", 24}, {"zetta", "Z", 21},  {"exa", "E", 18},   {"peta", "P", 15},   {"tera", "T", 12},
        {"giga", "G", 9},   {"mega", "M", 6},    {"kilo", "k", 3},   {"hecto", "h", 2},   {"deca", "da", 1},
        {"deci", "d", -1},  {"centi", "c", -2},  {"milli", "m", -3}, {"micro", "u", -6},  {"nano", "n", -9},
        {"pico", "p", -12}, {"femto", "f", -15}, {"atto", "a", -18}, {"zepto", "z", -21}, {"yocto", "y", -24},
    };
    const cDDLContainer<cDDLPrefix>& vecPrefixes = poDefaults->GetDefaultPrefixes();
    // As with the base units, the size must match before the loop indexes the table.
    ASSERT_EQ(vecPrefixes.size(), 20u);
    for (tUInt32 nIndex = 0; nIndex < vecPrefixes.size(); ++nIndex)
    {
        SCOPED_TRACE(aPrefixes[nIndex].strName);
        EXPECT_STREQ(vecPrefixes[nIndex]->GetName().GetPtr(), aPrefixes[nIndex].strName);
        EXPECT_STREQ(vecPrefixes[nIndex]->GetSymbol().GetPtr(), aPrefixes[nIndex].strSymbol);
        EXPECT_EQ(vecPrefixes[nIndex]->GetPower(), aPrefixes[nIndex].nPower);
        EXPECT_TRUE(vecPrefixes[nIndex]->IsPredefined());
        EXPECT_FALSE(vecPrefixes[nIndex]->IsOverwriteable());
    }
    // The name nou ends the sorted list because its lower-case first letter follows every
    // upper-case one.
    EXPECT_EQ(NamesOf(cDDLDefault::GetInstance(1.0, true)->GetDefaultBaseunits()),
              (tNames{"Ampere", "Candela", "Degree", "Kelvin", "Kilogram", "Metre", "Mole", "Radiant", "Second",
                      "Unitless", "nou"}));
}

// The names and values are two parallel lists joined by index, so PF_16BIT has the value 20 and
// PF_CUSTOM has 1000. A new format must be entered in both at the same place.
TEST(DDLDefaultTest, PixelFormatEnumeration)
{
    const tNames vecExpectedNames = {
        "PF_16BIT",        "PF_24BIT",        "PF_32BIT",        "PF_8BIT",         "PF_ABGR_4444",
        "PF_ABGR_8888",    "PF_ARGB_8888",    "PF_BGRA_8888",    "PF_BGR_555",      "PF_BGR_565",
        "PF_BGR_888",      "PF_CUSTOM",       "PF_GREYSCALE_10", "PF_GREYSCALE_12", "PF_GREYSCALE_14",
        "PF_GREYSCALE_16", "PF_GREYSCALE_18", "PF_GREYSCALE_20", "PF_GREYSCALE_22", "PF_GREYSCALE_24",
        "PF_GREYSCALE_32", "PF_GREYSCALE_8",  "PF_GREYSCALE_FLOAT32", "PF_RGBA_4444", "PF_RGBA_8888",
        "PF_RGB_444",      "PF_RGB_555",      "PF_RGB_565",      "PF_RGB_8",        "PF_RGB_888",
        "PF_RIII_10",      "PF_RIII_12",      "PF_RIII_14",      "PF_RIII_16",      "PF_UNKNOWN",
        "PF_YUV420P_888"};
    const tNames vecExpectedValues = {"20", "40", "50", "10", "29", "52", "51", "54", "34", "35", "46", "1000",
                                      "21", "22", "23", "24", "41", "42", "43", "44", "55", "11", "56", "28",
                                      "53", "25", "26", "27", "12", "45", "30", "31", "32", "33", "0",  "60"};
    // The sort mode orders the container of enumerations, not the pairs inside one. Both modes
    // must therefore give the same sequence of names and values.
    for (const tBool bSorted : {false, true})
    {
        SCOPED_TRACE(bSorted);
        cDDLDefault* poDefaults = cDDLDefault::GetInstance(3.0, bSorted);
        const cDDLContainer<cDDLEnum>& vecEnums = poDefaults->GetDefaultEnums();
        ASSERT_EQ(vecEnums.size(), 1u);
        const cDDLEnum* poEnum = vecEnums[0];
        EXPECT_STREQ(poEnum->GetName().GetPtr(), "tPixelFormat");
        // The enumeration points at the tInt16 of its own instance, not at that of another set.
        // This ties the enumerations to the data types of the same set, which have to exist as
        // long as they do.
        EXPECT_EQ(poEnum->GetTypeObject(), poDefaults->GetDefaultDTs().Find("tInt16"));
        EXPECT_EQ(poEnum->GetUnitObject(), nullptr);
        EXPECT_TRUE(poEnum->IsPredefined());
        EXPECT_FALSE(poEnum->IsOverwriteable());
        tNames vecNames;
        tNames vecValues;
        // Splits the pairs so that a failure shows the whole list of names or values at once.
        for (const tEnumNameValue& oPair : poEnum->GetValues())
        {
            vecNames.push_back(oPair.first.GetPtr());
            vecValues.push_back(oPair.second.GetPtr());
        }
        EXPECT_EQ(vecNames, vecExpectedNames);
        EXPECT_EQ(vecValues, vecExpectedValues);
    }
}

// The lists are filled when first asked for, and the second call returns the same object instead
// of filling again. After Deinitialize the next getter fills them anew.
TEST(DDLDefaultTest, OwnInstanceFillsOnceAndEmptiesOnDeinitialize)
{
    cDDLDefault oDefaults(2.0, true);
    const cDDLContainer<cDDLDataType>& vecTypes = oDefaults.GetDefaultDTs();
    const cDDLDataType* poFirst = vecTypes[0];
    EXPECT_EQ(oDefaults.GetDefaultDTs()[0], poFirst);
    EXPECT_EQ(vecTypes.size(), 12u);
    // The reference taken above still names the instance's list, so it shows the emptying
    // directly. It has to be checked before the next call of GetDefaultDTs, which would refill it.
    // Pointers taken earlier, such as poFirst, are not used past this point.
    oDefaults.Deinitialize();
    EXPECT_TRUE(vecTypes.empty());
    EXPECT_TRUE(oDefaults.GetDefaultPrefixes().size() == 20u);
    EXPECT_EQ(oDefaults.GetDefaultDTs().size(), 12u);
}

// A static local is created when the test runs and destroyed during static destruction. It asks
// for the merge of the defaults, so that its lists hold shared predefined objects at that moment.
TEST(DDLDefaultTest, DescriptionDestroyedAtProcessExitStillFindsTheDefaults)
{
    // Destroyed after main returns; its predefined objects must still be
    // alive then (AddressSanitizer reports otherwise).
    static const std::unique_ptr<cDDLDescription> s_pAtExit = std::make_unique<cDDLDescription>(
        MakeHeader(1.0), tDDLUnitVec(true), tDDLBaseunitVec(true), tDDLPrefixVec(true), tDDLDTVec(true),
        tDDLComplexVec(true), tDDLStreamVec(true), tDDLEnumVec(true), true);
    // The lists passed in are empty, so all twelve data types come from the shared 1.0 set.
    ASSERT_EQ(s_pAtExit->GetDatatypes().size(), 12u);
    EXPECT_TRUE(s_pAtExit->GetDatatypes()[0]->IsPredefined());
}

} // namespace
} // namespace vexo_ddl_test
