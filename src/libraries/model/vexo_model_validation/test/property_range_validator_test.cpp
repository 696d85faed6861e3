// The property range validator: type names, parse forms, bounds and the
// numbers its texts show, over a property named p (its path reads p).
#include "validator_test_support.h"

#include <vexoxmlbinding/vexoxsdplugindescription/model/property_description_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/property_description_model_helper.h>
#include <vexoxmlbinding/vexoxsdproperties/model/property_model_helper.h>

#include <string>
#include <vector>

using namespace vexo::model;
using namespace vexo::model::test;

namespace
{

/// No bound of that side in the description.
const char* const g_strNone = nullptr;

// One row of the tables below: a property, its bounds as text and the entries expected for it.
// Bounds are kept as text because rows also hold bounds that cannot be parsed.
struct tRangeCase
{
    std::string strType;
    std::string strValue;
    /// Null: the property has no description at all.
    const char* strMinimum;
    // The description is left out only if both bounds are null. If just one is null, it is written
    // as empty text, which counts as no bound on that side.
    const char* strMaximum;
    // In the order the validator writes them: minimum, maximum, then the value.
    std::vector<tEntry> vecExpected;
};

// Value text is shown unchanged, with its spaces, while the bounds are those in force after
// parsing. The texts are compared character by character, so the missing colon after "Maximum" is
// part of the expectation.
tEntry ValueOut(const std::string& strValue, const std::string& strMinimum, const std::string& strMaximum)
{
    return {"PROPERTY_VALUE_OUT_OF_BOUNDS", 3, "p",
            "The value '" + strValue + "' of 'p' is out of bounds\nMinimum: " + strMinimum + "\nMaximum " + strMaximum};
}

// The number is the limit of the type that takes the place of the rejected bound, not the rejected
// text: a minimum of "300" for tUInt8 is reported with "Minimum: 0".
tEntry MinimumOut(const std::string& strType, const std::string& strMinimum)
{
    return {"PROPERTY_MINIMUM_OUT_OF_BOUNDS", 3, "p",
            "The defined minimum of 'p' does not fit\nType '" + strType + "'\nMinimum: " + strMinimum};
}

// As with the minimum, the type's limit is shown: "abc" as maximum of a tUInt16 is reported with
// 65535.
tEntry MaximumOut(const std::string& strType, const std::string& strMaximum)
{
    return {"PROPERTY_MAXIMUM_OUT_OF_BOUNDS", 3, "p",
            "The defined maximum of 'p' does not fit\nType '" + strType + "'\nMaximum: " + strMaximum};
}

/// Runs the validator over a property of the case; the entries of the
/// given protocol must equal those of the property's own.
std::vector<tEntry> Validate(const tRangeCase& sCase)
{
    // Declared first, so it exists before the property is made and is destroyed after it.
    cPublishedValidationManager oManager;
    auto pProperty = NewOwned<cPropertyModel, cPropertyModelHelper>();
    pProperty->SetName("p");
    pProperty->SetType(sCase.strType);
    pProperty->SetValue(sCase.strValue);
    auto pDescription = NewOwned<cPropertyDescriptionModel, cPropertyDescriptionModelHelper>();
    if (sCase.strMinimum != nullptr || sCase.strMaximum != nullptr)
    {
        // A null pointer must not reach the setter as a string, so the missing side becomes empty
        // text.
        pDescription->SetMinimumValue(sCase.strMinimum != nullptr ? sCase.strMinimum : "");
        pDescription->SetMaximumValue(sCase.strMaximum != nullptr ? sCase.strMaximum : "");
        pProperty->SetPropertyDescription(pDescription);
    }
    lucky::cPropertyRangeValidator oValidator;
    // Holds for every row, also for types that are not checked such as "cString" or an empty one:
    // Support() does not go by the type name, the validation does.
    EXPECT_TRUE(oValidator.Support(*pProperty));
    cValidationProtocolModel oProtocol;
    EXPECT_EQ(oValidator.Validate(*pProperty, oProtocol), ERR_NOERROR);
    const std::vector<tEntry> vecEntries = Entries(oProtocol);
    EXPECT_EQ(OwnEntries(*pProperty), vecEntries);
    return vecEntries;
}

// Runs each row on a property of its own and goes on after a failed one, so one run shows all
// failing rows.
tVoid RunCases(const std::vector<tRangeCase>& vecCases)
{
    for (const tRangeCase& sCase : vecCases)
    {
        // A dash marks a null bound and nothing at all an empty one: "tUInt8 '5' [300, -]" against
        // "tInt32 '11' [, 10]".
        SCOPED_TRACE(sCase.strType + " '" + sCase.strValue + "' [" +
                     (sCase.strMinimum != nullptr ? sCase.strMinimum : "-") + ", " +
                     (sCase.strMaximum != nullptr ? sCase.strMaximum : "-") + "]");
        EXPECT_EQ(Validate(sCase), sCase.vecExpected);
    }
}

} // namespace

// Most types are tested at or just beyond a limit, such as 32768 for tInt16. tFloat is as wide as
// a double: 1e39 passes for it and fails for "float" and "tFloat32". An unchecked type gives no
// entries even with unusable bounds, as the tBool row with "x" and "y" shows.
TEST(PropertyRangeValidatorTest, TypeNamesSelectTheNumberType)
{
    const std::string strInt32Min = "-2147483648";
    const std::string strInt32Max = "2147483647";
    RunCases({
        {"int", "2147483648", g_strNone, g_strNone, {ValueOut("2147483648", strInt32Min, strInt32Max)}},
        {"tInt", "-2147483649", g_strNone, g_strNone, {ValueOut("-2147483649", strInt32Min, strInt32Max)}},
        {"tInt32", "2147483647", g_strNone, g_strNone, {}},
        {"tInt8", "200", g_strNone, g_strNone, {ValueOut("200", "-128", "127")}},
        {"tInt8", "-128", g_strNone, g_strNone, {}},
        {"tInt16", "32768", g_strNone, g_strNone, {ValueOut("32768", "-32768", "32767")}},
        {"uint", "4294967296", g_strNone, g_strNone, {ValueOut("4294967296", "0", "4294967295")}},
        {"tUInt", "-1", g_strNone, g_strNone, {ValueOut("-1", "0", "4294967295")}},
        {"tUInt32", "4294967295", g_strNone, g_strNone, {}},
        {"tUInt8", "256", g_strNone, g_strNone, {ValueOut("256", "0", "255")}},
        {"tUInt16", "65536", g_strNone, g_strNone, {ValueOut("65536", "0", "65535")}},
        {"float", "1e39", g_strNone, g_strNone, {ValueOut("1e39", "-3.40282e+38", "3.40282e+38")}},
        {"tFloat32", "-1e39", g_strNone, g_strNone, {ValueOut("-1e39", "-3.40282e+38", "3.40282e+38")}},
        {"tFloat", "1e39", g_strNone, g_strNone, {}},
        {"tFloat64", "1e400", g_strNone, g_strNone, {ValueOut("1e400", "-1.79769e+308", "1.79769e+308")}},
        {"double", "1e39", g_strNone, g_strNone, {}},
        // Other types and names differing in case are not checked.
        {"tBool", "maybe", "x", "y", {}},
        {"cString", "", "1", "0", {}},
        {"TInt8", "200", g_strNone, g_strNone, {}},
        {"tint32", "x", g_strNone, g_strNone, {}},
        {"Double", "inf", g_strNone, g_strNone, {}},
        {"", "x", g_strNone, g_strNone, {}},
    });
}

// White space and a plus sign may come before the number, but nothing may follow it: " 16" passes
// and "16 " does not. Integers are not read as hexadecimal, so "0x10" fails at the x, while
// floating point accepts "0x1p3". A value that cannot be parsed is reported as out of bounds, with
// the type's limits shown.
TEST(PropertyRangeValidatorTest, ParseForms)
{
    // Floating point treats the two ends differently: "1e-400" is too small for a double and still
    // passes, whereas infinity and nan are rejected, although a comparison with nan alone would
    // not find it outside. For unsigned types a minus sign is rejected as soon as a digit other
    // than zero follows.
    RunCases({
        {"tInt32", "16", g_strNone, g_strNone, {}},
        {"tInt32", " 16", g_strNone, g_strNone, {}},
        {"tInt32", "+16", g_strNone, g_strNone, {}},
        {"tInt32", "\t-16", g_strNone, g_strNone, {}},
        {"tInt32", "16 ", g_strNone, g_strNone, {ValueOut("16 ", "-2147483648", "2147483647")}},
        {"tInt32", "0x10", g_strNone, g_strNone, {ValueOut("0x10", "-2147483648", "2147483647")}},
        {"tInt32", "010", g_strNone, g_strNone, {}},
        {"tInt32", "1.0", g_strNone, g_strNone, {ValueOut("1.0", "-2147483648", "2147483647")}},
        {"tInt32", "1e3", g_strNone, g_strNone, {ValueOut("1e3", "-2147483648", "2147483647")}},
        {"tInt32", "", g_strNone, g_strNone, {ValueOut("", "-2147483648", "2147483647")}},
        {"tInt32", " ", g_strNone, g_strNone, {ValueOut(" ", "-2147483648", "2147483647")}},
        {"tInt32", "+", g_strNone, g_strNone, {ValueOut("+", "-2147483648", "2147483647")}},
        {"tUInt8", "", g_strNone, g_strNone, {ValueOut("", "0", "255")}},
        {"tUInt8", " +7", g_strNone, g_strNone, {}},
        // A minus sign before zeros only is 0, as strtoll reads it.
        {"tUInt8", "-0", g_strNone, g_strNone, {}},
        {"tUInt8", " -00", g_strNone, g_strNone, {}},
        {"tUInt64", "-0", g_strNone, g_strNone, {}},
        {"tUInt8", "-", g_strNone, g_strNone, {ValueOut("-", "0", "255")}},
        {"tUInt8", "-01", g_strNone, g_strNone, {ValueOut("-01", "0", "255")}},
        {"tUInt64", "-18446744073709551616", g_strNone, g_strNone,
         {ValueOut("-18446744073709551616", "0", "18446744073709551615")}},
        {"tUInt8", " -1", g_strNone, g_strNone, {ValueOut(" -1", "0", "255")}},
        {"tFloat64", "", g_strNone, g_strNone, {ValueOut("", "-1.79769e+308", "1.79769e+308")}},
        {"tFloat64", "1.5e2", g_strNone, g_strNone, {}},
        {"tFloat64", " -.5", g_strNone, g_strNone, {}},
        {"tFloat64", "0x1p3", g_strNone, g_strNone, {}},
        {"tFloat64", "1e-400", g_strNone, g_strNone, {}},
        {"tFloat64", "1,5", g_strNone, g_strNone, {ValueOut("1,5", "-1.79769e+308", "1.79769e+308")}},
        {"tFloat64", "inf", g_strNone, g_strNone, {ValueOut("inf", "-1.79769e+308", "1.79769e+308")}},
        {"tFloat64", "-infinity", g_strNone, g_strNone, {ValueOut("-infinity", "-1.79769e+308", "1.79769e+308")}},
        {"tFloat64", "nan", g_strNone, g_strNone, {ValueOut("nan", "-1.79769e+308", "1.79769e+308")}},
        {"tFloat32", "3.4e38", g_strNone, g_strNone, {}},
        {"tFloat32", "nan", g_strNone, g_strNone, {ValueOut("nan", "-3.40282e+38", "3.40282e+38")}},
    });
}

// Bounds are inclusive, so 10 passes for 0 to 10 and 11 does not. An empty bound leaves the type's
// limit in force. Checking continues after a bad bound: for tUInt8, value 256 with minimum 300
// gives the entry for the minimum and then one for the value against 0 to 255.
TEST(PropertyRangeValidatorTest, BoundsOfTheDescription)
{
    // Bounds are printed from the parsed number, not copied: "+5" shows as 5, "0x1p1" as 2, and
    // 1234567.891 as 1.23457e+06 with six significant digits. A minimum above the maximum is not
    // reported itself; in the last row the value 1 fails because it is below the minimum 2.
    RunCases({
        {"tInt32", "10", "0", "10", {}},
        {"tInt32", "0", "0", "10", {}},
        {"tInt32", "11", "0", "10", {ValueOut("11", "0", "10")}},
        {"tInt32", "-1", "0", "10", {ValueOut("-1", "0", "10")}},
        {"tInt32", "5", "", "", {}},
        {"tInt32", "-5", "", "10", {}},
        {"tInt32", "11", "", "10", {ValueOut("11", "-2147483648", "10")}},
        {"tInt32", "x", "1", "9", {ValueOut("x", "1", "9")}},
        // A bound that does not fit is replaced by the type's limit.
        {"tUInt8", "5", "300", g_strNone, {MinimumOut("tUInt8", "0")}},
        {"tUInt8", "255", "300", "", {MinimumOut("tUInt8", "0")}},
        {"tUInt8", "256", "300", g_strNone, {MinimumOut("tUInt8", "0"), ValueOut("256", "0", "255")}},
        {"tUInt16", "2", "1", "abc", {MaximumOut("tUInt16", "65535")}},
        {"tInt8", "0", "low", "high", {MinimumOut("tInt8", "-128"), MaximumOut("tInt8", "127")}},
        {"tInt8",
         "x",
         "low",
         "high",
         {MinimumOut("tInt8", "-128"), MaximumOut("tInt8", "127"), ValueOut("x", "-128", "127")}},
        {"tUInt8", "7", "-1", "8", {MinimumOut("tUInt8", "0")}},
        // The bounds as an output stream writes them.
        {"tUInt8", "200", "10", "100", {ValueOut("200", "10", "100")}},
        {"tInt8", "-100", "-5", "+5", {ValueOut("-100", "-5", "5")}},
        {"tFloat64", "2.75", "0.5", "2.5", {ValueOut("2.75", "0.5", "2.5")}},
        {"tFloat64", "2.5", "0.5", "2.5", {}},
        {"tFloat64", "1e7", "1e-3", "1234567.891", {ValueOut("1e7", "0.001", "1.23457e+06")}},
        {"tFloat32", "1", "1e39", g_strNone, {MinimumOut("tFloat32", "-3.40282e+38")}},
        {"tFloat32", "0.25", "0.5", "0x1p1", {ValueOut("0.25", "0.5", "2")}},
        {"tFloat", "1", "2", "1", {ValueOut("1", "2", "1")}},
    });
}

// These values need exact 64-bit integers. As doubles, 9223372036854775807 and 9223372036854775808
// would be the same number, and the row with the second as minimum and the first as value would
// wrongly pass.
TEST(PropertyRangeValidatorTest, SixtyFourBitTexts)
{
    const std::string strInt64Min = "-9223372036854775808";
    const std::string strInt64Max = "9223372036854775807";
    const std::string strUInt64Max = "18446744073709551615";
    // The negative tUInt64 rows matter because strtoull accepts a minus sign and wraps around:
    // "-1" would become the largest value and "-18446744073709551615" would become 1, both within
    // the limits. They have to be rejected before that.
    RunCases({
        {"tInt64", "9223372036854775807", g_strNone, g_strNone, {}},
        {"tInt64", "-9223372036854775808", g_strNone, g_strNone, {}},
        {"tInt64", "9223372036854775808", g_strNone, g_strNone,
         {ValueOut("9223372036854775808", strInt64Min, strInt64Max)}},
        {"tInt64", "-9223372036854775809", g_strNone, g_strNone,
         {ValueOut("-9223372036854775809", strInt64Min, strInt64Max)}},
        {"tInt64", "99999999999999999999", g_strNone, g_strNone,
         {ValueOut("99999999999999999999", strInt64Min, strInt64Max)}},
        {"tInt64", "1", "99999999999999999999", g_strNone, {MinimumOut("tInt64", strInt64Min)}},
        {"tUInt64", "18446744073709551615", g_strNone, g_strNone, {}},
        {"tUInt64", "9223372036854775808", g_strNone, g_strNone, {}},
        {"tUInt64", "18446744073709551616", g_strNone, g_strNone,
         {ValueOut("18446744073709551616", "0", strUInt64Max)}},
        {"tUInt64", "99999999999999999999999", g_strNone, g_strNone,
         {ValueOut("99999999999999999999999", "0", strUInt64Max)}},
        {"tUInt64", "-1", g_strNone, g_strNone, {ValueOut("-1", "0", strUInt64Max)}},
        {"tUInt64", "-18446744073709551615", g_strNone, g_strNone,
         {ValueOut("-18446744073709551615", "0", strUInt64Max)}},
        {"tUInt64", "10000000000000000000", "9223372036854775808", "18446744073709551615", {}},
        {"tUInt64", "9223372036854775807", "9223372036854775808", g_strNone,
         {ValueOut("9223372036854775807", "9223372036854775808", strUInt64Max)}},
        {"tUInt64", "1", g_strNone, "18446744073709551616", {MaximumOut("tUInt64", strUInt64Max)}},
    });
}

// Calls the two conversion helpers directly, since the validator turns a failed conversion into an
// entry and its exception is not seen in the tests above.
TEST(PropertyRangeValidatorTest, ParsesAndPrintsEachNumberType)
{
    EXPECT_EQ(lucky::try_conversion_from_string<tInt8>("-128"), -128);
    EXPECT_EQ(lucky::try_conversion_from_string<tUInt64>("18446744073709551615"), 18446744073709551615ULL);
    // The text means 1 times 2 to the power of -2, which a float holds exactly, so comparing for
    // equality is sound.
    EXPECT_EQ(lucky::try_conversion_from_string<tFloat32>("0x1p-2"), 0.25f);
    EXPECT_THROW(lucky::try_conversion_from_string<tUInt16>("65536"), lucky::cConversionError);
    EXPECT_THROW(lucky::try_conversion_from_string<tFloat32>("1e39"), lucky::cConversionError);
    // The length of 3 keeps the zero character and the "2" in the string. A parser working on a C
    // string would stop after the "1" and accept it. The literal is split because "\02" would be
    // read as one octal escape.
    EXPECT_THROW(lucky::try_conversion_from_string<tInt64>(std::string("1\0" "2", 3)), lucky::cConversionError);
    EXPECT_STREQ(lucky::cConversionError().what(), "");
    // The 8-bit types are character types in C++, so an output stream would write 65 as the letter
    // A. The helper has to write the number.
    EXPECT_EQ(lucky::to_bound_text<tUInt8>(65), "65");
    EXPECT_EQ(lucky::to_bound_text<tInt8>(-65), "-65");
    EXPECT_EQ(lucky::to_bound_text<tFloat32>(std::numeric_limits<tFloat32>::max()), "3.40282e+38");
    // Prints in short form, not with the digits of the nearest double, which is slightly above
    // 0.1.
    EXPECT_EQ(lucky::to_bound_text<tFloat64>(0.1), "0.1");
}

// Uses the checker without the validator around it. A null description is allowed and leaves the
// full range of the type, here -32768 to 32767.
TEST(PropertyRangeValidatorTest, CheckerWithoutDescriptionUsesTheTypeLimits)
{
    cPublishedValidationManager oManager;
    auto pProperty = NewOwned<cPropertyModel, cPropertyModelHelper>();
    pProperty->SetName("p");
    pProperty->SetType("tInt16");
    pProperty->SetValue("7");
    // The checker is given a plain pointer, so the property has to outlive it.
    const lucky::cOutOfBoundsChecker<tInt16> oChecker(pProperty.get(), nullptr);
    EXPECT_EQ(oChecker.GetMinimum(), -32768);
    EXPECT_EQ(oChecker.GetMaximum(), 32767);
    cValidationProtocolModel oProtocol;
    // False means that nothing was rejected, and the protocol stays empty.
    EXPECT_FALSE(oChecker.RejectIfOutOfBounds(oProtocol));
    EXPECT_TRUE(Entries(oProtocol).empty());
    // The property's protocol is made when the checker is.
    EXPECT_TRUE(pProperty->GetValidationProtocol());

    // A model that is not a property is neither supported nor an error. The protocol from above is
    // used again, which works because it is still empty.
    cDummyModel oPlain("plain");
    lucky::cPropertyRangeValidator oValidator;
    EXPECT_EQ(oValidator.GetName(), "PropertyRangeValidator");
    EXPECT_FALSE(oValidator.Support(oPlain));
    EXPECT_EQ(oValidator.Validate(oPlain, oProtocol), ERR_NOERROR);
    EXPECT_TRUE(Entries(oProtocol).empty());
}

// The other tests use a property without a parent, whose path is just "p". Here it sits in a
// loaded file, and the full path appears both as entry name and inside the text. Unlike the link
// validator's entries, the name has no code in front.
TEST(PropertyRangeValidatorTest, PropertyOfAFileIsNamedAfterItsPath)
{
    cLoadedGraph oGraph;
    ASSERT_EQ(oGraph.m_oLoaded, ERR_NOERROR);
    auto pCamera = oGraph.At<IContainsPropertiesModel>("F/graphs/main/filters/camera");
    // Checks the carrier and its linked set together, since the next lookup dereferences both.
    ASSERT_TRUE(pCamera && pCamera->GetBaseProperties());
    std::shared_ptr<IPropertyModel> pMode;
    ASSERT_TRUE(ant::cModelUtil::Find<IPropertyModel>(*pCamera->GetBaseProperties()->GetProperties(), pMode, "mode"));
    // One below the lower limit of -128 that the expected text shows; the type itself comes from
    // the fixture file.
    pMode->SetValue("-129");
    lucky::cPropertyRangeValidator oValidator;
    cValidationProtocolModel oProtocol;
    EXPECT_EQ(oValidator.Validate(*pMode, oProtocol), ERR_NOERROR);
    const std::string strPath =
        "PropertyFile/property_packages/default/property_sets/graphs/main/filters/camera/properties/mode";
    EXPECT_EQ(Entries(oProtocol),
              (std::vector<tEntry>{{"PROPERTY_VALUE_OUT_OF_BOUNDS", 3, strPath,
                                    "The value '-129' of '" + strPath +
                                        "' is out of bounds\nMinimum: -128\nMaximum 127"}}));
}
