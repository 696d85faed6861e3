// The conversion policies: the matrix of which source type converts into
// which target, the numeric casts, text forms written and read, file lists,
// raw forms and damaged raw blocks, and the results of failing sources.
#include <vexobase/propertyconvert.h>

#include "property_test_support.h"

#include <vexobase/property_types.h>
#include <vexobase/property_value.h>
#include <vexobase/vexo_memory.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/exceptions.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using namespace property_test;
namespace ant = vexo::base::ant;
namespace flash = vexo::base::flash;
using ant::cFilenameListConversion;
using ant::cPropertyConvert;
using ant::cPropertyStringConversion;
using ant::property_type_traits;
using ant::vexo_memory_buffer;
using flash::cPropertyStdStringConversion;
using flash::tNanoSeconds;
using vexo_util::cFilename;
using vexo_util::cFilenameList;
using vexo_util::cFilepathList;

// A view made from a pointer and a claimed size. The two are independent, so tests can state a
// size that does not fit the data, or a size with no data at all.
typedef vexo_memory_buffer<const tVoid, tVoid> tRawView;

// Holding the target's value as text lets one table cover targets of all types, whatever their C++
// type is.
struct tOutcome
{
    tInt32 nCode;
    std::string strText;
};

/// The labelled target's policy Convert from @p oSource into a default value.
tOutcome ConvertInto(const std::string& strTarget, const IPropertyValue& oSource)
{
    // ForType picks the C++ type for the label and calls the lambda with a tag. The outcome is
    // carried out by reference, since the target type exists only inside the lambda.
    tOutcome oOutcome{0, ""};
    ForType(strTarget,
            [&](auto oTag)
            {
                typedef typename decltype(oTag)::type target_type;
                // Value initialisation gives numbers a defined 0. Callers rely on it when they
                // compare a refused target with a freshly made default value.
                target_type oValue{};
                // Calls the policy itself, not a property_value around it, so code and text are
                // the policy's own results.
                const tResult oResult =
                    property_type_traits<target_type>::conversion_type::Convert(oSource, oValue);
                oOutcome.nCode = oResult.GetErrorCode().value;
                // Taken after failures too: the caller uses it to prove that a refused conversion
                // left the target alone.
                oOutcome.strText = TextOf(property_value<target_type>(oValue));
            });
    return oOutcome;
}

// One row per source type: the source's value as text, then the outcome
// per target column in the order of AllLabels(); "-" is ERR_NOT_SUPPORTED
// with the target left at its initial value.
struct tMatrixRow
{
    const char* strSource;
    const char* strSourceText;
    // An empty cell is not the same as "-": it stands for success with an empty text, as in the
    // last two columns, which accept every source in the table and take nothing from it.
    std::vector<const char*> lstCells;
};

// Narrowing keeps the low bits: tInt8 -5 becomes 256 - 5 = 251 as tUInt8, and tInt64 4294967303,
// which is 2^32 + 7, becomes 7 as tInt32. tFloat64 300.7 is cut to 300, then 300 - 256 = 44 for
// the 8-bit targets. The 8-bit and 16-bit integers do not convert into strings while the wider
// ones do, and strings do not convert into strings.
const std::vector<tMatrixRow>& ConvertMatrix()
{
    // clang-format off
    static const std::vector<tMatrixRow> s_lstRows = {
        //  tBool    tInt8  tUInt8 tInt16 tUInt16  tInt32 tUInt32 tInt64 tUInt64 tFloat32 tFloat64 cString std::string cFilename cFilepath cFilenameList cFilepathList tNanoSeconds tree_node attached
        {"tBool", "true",
         {"true", "1", "1", "1", "1", "1", "1", "1", "1", "1.000000", "1.000000", "true", "true", "-", "-", "-", "-", "1", "", ""}},
        {"tInt8", "-5",
         {"true", "-5", "251", "-5", "65531", "-5", "4294967291", "-5", "18446744073709551611", "-5.000000", "-5.000000", "-", "-", "-", "-", "-", "-", "-5", "", ""}},
        {"tUInt8", "200",
         {"true", "-56", "200", "200", "200", "200", "200", "200", "200", "200.000000", "200.000000", "-", "-", "-", "-", "-", "-", "200", "", ""}},
        {"tInt16", "-1",
         {"true", "-1", "255", "-1", "65535", "-1", "4294967295", "-1", "18446744073709551615", "-1.000000", "-1.000000", "-", "-", "-", "-", "-", "-", "-1", "", ""}},
        {"tUInt16", "65535",
         {"true", "-1", "255", "-1", "65535", "65535", "65535", "65535", "65535", "65535.000000", "65535.000000", "-", "-", "-", "-", "-", "-", "65535", "", ""}},
        {"tInt32", "-1",
         {"true", "-1", "255", "-1", "65535", "-1", "4294967295", "-1", "18446744073709551615", "-1.000000", "-1.000000", "-1", "-1", "-", "-", "-", "-", "-1", "", ""}},
        {"tUInt32", "4294967295",
         {"true", "-1", "255", "-1", "65535", "-1", "4294967295", "4294967295", "4294967295", "4294967296.000000", "4294967295.000000", "4294967295", "4294967295", "-", "-", "-", "-", "4294967295", "", ""}},
        {"tInt64", "4294967303",
         {"true", "7", "7", "7", "7", "7", "7", "4294967303", "4294967303", "4294967296.000000", "4294967303.000000", "4294967303", "4294967303", "-", "-", "-", "-", "4294967303", "", ""}},
        {"tUInt64", "18446744073709551615",
         {"true", "-1", "255", "-1", "65535", "-1", "4294967295", "-1", "18446744073709551615", "18446744073709551616.000000", "18446744073709551616.000000", "18446744073709551615", "18446744073709551615", "-", "-", "-", "-", "-1", "", ""}},
        {"tFloat32", "-2.5",
         {"true", "-2", "0", "-2", "0", "-2", "0", "-2", "0", "-2.500000", "-2.500000", "-2.500000", "-2.500000", "-", "-", "-", "-", "-2", "", ""}},
        {"tFloat64", "300.7",
         {"true", "44", "44", "300", "300", "300", "300", "300", "300", "300.700012", "300.700000", "300.700000", "300.700000", "-", "-", "-", "-", "300", "", ""}},
        {"cString", "12",
         {"true", "12", "12", "12", "12", "12", "12", "12", "12", "12.000000", "12.000000", "-", "-", "12", "12", "12", "12", "12", "", ""}},
        {"std::string", "7",
         {"true", "7", "7", "7", "7", "7", "7", "7", "7", "7.000000", "7.000000", "-", "-", "7", "7", "7", "7", "7", "", ""}},
        {"cFilename", "a.txt,b.txt",
         {"-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "a.txt;b.txt", "a.txt;b.txt", "-", "", ""}},
        {"cFilepath", "dir",
         {"-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "dir", "dir", "-", "", ""}},
        {"cFilenameList", "a;b",
         {"-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "a;b", "a;b", "-", "", ""}},
        {"cFilepathList", "p,q",
         {"-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "p;q", "p;q", "-", "", ""}},
        {"tNanoSeconds", "5",
         {"-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "", ""}},
        {"tree_node_property", "",
         {"-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "", ""}},
        {"attached_config", "",
         {"-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "", ""}},
    };
    // clang-format on
    return s_lstRows;
}

TEST(PropertyConvertTest, ConversionMatrixCoversEverySourceAndTarget)
{
    // A label added to AllLabels() fails here until the matrix has a row for it.
    ASSERT_EQ(ConvertMatrix().size(), AllLabels().size());
    for (const tMatrixRow& oRow : ConvertMatrix())
    {
        // Cells are matched to targets by position alone, so the table must follow the order of
        // AllLabels(). The check is fatal because the loop below indexes lstCells by the label
        // count.
        ASSERT_EQ(oRow.lstCells.size(), AllLabels().size()) << oRow.strSource;
        const std::unique_ptr<IPropertyValue> pSource =
            MakeValue(oRow.strSource, oRow.strSourceText);
        for (std::size_t nColumn = 0; nColumn < AllLabels().size(); ++nColumn)
        {
            const std::string& strTarget = AllLabels()[nColumn];
            SCOPED_TRACE(std::string(oRow.strSource) + " -> " + strTarget);
            const tOutcome oOutcome = ConvertInto(strTarget, *pSource);
            const std::string strCell = oRow.lstCells[nColumn];
            if (strCell == "-")
            {
                // A bare "not supported" is also what a failing source can report, but the sources
                // here answer all queries, so the code can only mean the pair.
                EXPECT_EQ(oOutcome.nCode, ERR_NOT_SUPPORTED.error_code);
                // Compared with a default value of the target type, since ConvertInto started from
                // one.
                EXPECT_EQ(oOutcome.strText, TextOf(*MakeValue(strTarget)));
            }
            else
            {
                EXPECT_EQ(oOutcome.nCode, 0);
                EXPECT_EQ(oOutcome.strText, strCell);
            }
        }
    }
}

// The results for small integers fit a cast in two steps. The number is first cut towards zero and
// limited to the 32-bit range of the target's signedness, then its low bits are kept. 1e10 into
// tInt8 gives 2147483647 = 0x7FFFFFFF, whose low byte is -1; -1e10 into tInt16 gives 0x80000000,
// whose low half is 0; -1.5 into tUInt8 is limited to 0, not wrapped to 255. NaN becomes 0.
TEST(PropertyConvertTest, NumericCastsFollowTheFloatingPointRule)
{
    struct tCase
    {
        const char* strSource;
        const char* strSourceText;
        const char* strTarget;
        const char* strExpected;
    };
    // For tBool, -0.0 counts as true although it equals 0.0, and so does NaN. Large integers round
    // to the nearest floating-point value: 9007199254740993 is 2^53 + 1 and becomes 2^53 as
    // tFloat64. 1e39 is beyond the range of tFloat32 and becomes inf.
    const tCase aCases[] = {
        {"tFloat64", "300.7", "tUInt8", "44"},
        {"tFloat64", "-1.5", "tUInt8", "0"},
        {"tFloat64", "1e10", "tUInt16", "65535"},
        {"tFloat64", "1e10", "tInt8", "-1"},
        {"tFloat64", "-1e10", "tInt16", "0"},
        {"tFloat64", "nan", "tInt32", "0"},
        {"tFloat64", "nan", "tInt64", "0"},
        {"tFloat64", "-2.9", "tInt32", "-2"},
        {"tFloat64", "1e30", "tInt64", "9223372036854775807"},
        {"tFloat64", "-1e30", "tInt64", "-9223372036854775808"},
        {"tFloat64", "1e30", "tUInt64", "18446744073709551615"},
        {"tFloat64", "-0.5", "tUInt64", "0"},
        {"tFloat64", "1e30", "tUInt32", "4294967295"},
        {"tFloat64", "-1e30", "tInt32", "-2147483648"},
        {"tFloat64", "1e39", "tFloat32", "inf"},
        {"tFloat32", "0.5", "tInt32", "0"},
        {"tFloat32", "0.5", "tBool", "true"},
        {"tFloat32", "-0.0", "tBool", "true"},
        {"tFloat32", "0.0", "tBool", "false"},
        {"tFloat64", "nan", "tBool", "true"},
        {"tInt16", "-1", "tFloat32", "-1.000000"},
        {"tInt64", "9007199254740993", "tFloat64", "9007199254740992.000000"},
        {"tUInt64", "18446744073709551615", "tFloat32", "18446744073709551616.000000"},
        {"tInt8", "-128", "tUInt64", "18446744073709551488"},
        {"tUInt32", "4294967295", "tInt64", "4294967295"},
        {"tInt32", "-2147483648", "tUInt32", "2147483648"},
        {"tBool", "true", "tFloat64", "1.000000"},
        {"tBool", "false", "tInt32", "0"},
        {"tInt64", "0", "tBool", "false"},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(std::string(oCase.strSource) + " " + oCase.strSourceText + " -> " +
                     oCase.strTarget);
        // The source is a temporary that lives until the end of this full expression, so it
        // outlasts the call that reads it.
        const tOutcome oOutcome =
            ConvertInto(oCase.strTarget, *MakeValue(oCase.strSource, oCase.strSourceText));
        EXPECT_EQ(oOutcome.nCode, 0);
        EXPECT_EQ(oOutcome.strText, oCase.strExpected);
    }
}

// Integers are written in plain decimal and floating-point values with six decimals, whatever
// their size. 1e-7 is therefore written as 0.000000, and reading that text back gives 0.
TEST(PropertyConvertTest, TextFormsWritten)
{
    struct tCase
    {
        const char* strLabel;
        std::string strText;
        const char* strExpected;
    };
    // decltype(oValue) is a reference to const; decay strips both to get the value type. The
    // argument's exact type picks the property type, so the casts in the table matter: a plain 200
    // would test tInt32 instead of tUInt8.
    const auto Text = [](const auto& oValue)
    { return TextOf(property_value<std::decay_t<decltype(oValue)>>(oValue)); };
    // The texts are made while the table is being built, before the loop sets its trace. The label
    // is thus the only hint to the row when a comparison fails.
    const tCase aCases[] = {
        {"true", Text(true), "true"},
        {"false", Text(false), "false"},
        {"tUInt8 200", Text(tUInt8(200)), "200"},
        {"tInt8 -5", Text(tInt8(-5)), "-5"},
        {"tInt16 min", Text(std::numeric_limits<tInt16>::min()), "-32768"},
        {"tUInt16 max", Text(std::numeric_limits<tUInt16>::max()), "65535"},
        {"tInt32 min", Text(std::numeric_limits<tInt32>::min()), "-2147483648"},
        {"tUInt32 max", Text(std::numeric_limits<tUInt32>::max()), "4294967295"},
        {"tInt64 min", Text(std::numeric_limits<tInt64>::min()), "-9223372036854775808"},
        {"tUInt64 max", Text(std::numeric_limits<tUInt64>::max()), "18446744073709551615"},
        {"tFloat32 0.1", Text(0.1f), "0.100000"},
        {"tFloat32 1e-7", Text(1e-7f), "0.000000"},
        {"tFloat64 1.5", Text(1.5), "1.500000"},
        {"tFloat64 -0.0", Text(-0.0), "-0.000000"},
        {"tFloat64 inf", Text(std::numeric_limits<tFloat64>::infinity()), "inf"},
        {"tFloat64 -inf", Text(-std::numeric_limits<tFloat64>::infinity()), "-inf"},
        {"tFloat64 nan", Text(std::numeric_limits<tFloat64>::quiet_NaN()), "nan"},
        {"tFloat32 -nan", Text(-std::numeric_limits<tFloat32>::quiet_NaN()), "-nan"},
        {"tNanoSeconds", Text(tNanoSeconds(-1500)), "-1500"},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strLabel);
        EXPECT_EQ(oCase.strText, oCase.strExpected);
    }
}

TEST(PropertyConvertTest, NumberTextsHoldAtMost63Characters)
{
    // 1e56 has 57 integer digits: the six decimals do not all fit.
    const std::string str1e56 = TextOf(property_value<tFloat64>(1e56));
    // 57 digits, the point and six decimals would be 64 characters, so the last decimal is
    // dropped: 57 + 1 + 5 = 63.
    EXPECT_EQ(str1e56.size(), 63u);
    // Position 57 is the first character behind the integer digits: the point and the five
    // decimals that are left.
    EXPECT_EQ(str1e56.substr(57), ".00000");

    // From 1e63 on integer digits are cut: the text reads back about 1e62.
    const std::string str1e70 = TextOf(property_value<tFloat64>(1e70));
    // 1e70 has 71 integer digits. The first 63 are kept and the other 8 are lost along with the
    // point, so nothing in the text shows that it was cut.
    EXPECT_EQ(str1e70.size(), 63u);
    EXPECT_EQ(str1e70.find('.'), std::string::npos);
    property_value<tFloat64> oBack;
    ASSERT_TRUE(oBack.FromString(vexo_string<const tChar>(str1e70.c_str())).IsOk());
    // A number of 63 digits lies between 1e62 and 1e63, so the value read back is smaller than the
    // original by a factor of about 1e8. Text is no faithful form for such values; the raw form
    // is.
    EXPECT_GE(oBack.GetValue(), 1e62);
    EXPECT_LT(oBack.GetValue(), 1e63);

    // 1e62 has 63 digits and would just fit, but the sign takes one place, so here already an
    // integer digit is lost.
    const std::string strNegative = TextOf(property_value<tFloat64>(-1e62));
    EXPECT_EQ(strNegative.size(), 63u);
    EXPECT_EQ(strNegative.find('.'), std::string::npos);
}

// The parse of a text into the labelled type, shown as that type's text.
std::string ParsedText(const std::string& strLabel, const char* strText)
{
    // Meant for texts that the parser accepts. An exception from the integer parsers is not caught
    // here and would end the test, so such texts belong in the test for parse failures.
    std::string strResult;
    ForType(strLabel,
            [&](auto oTag)
            {
                typedef typename decltype(oTag)::type value_type;
                value_type oValue{};
                const tResult oResult =
                    property_type_traits<value_type>::conversion_type::FromString(strText, oValue);
                EXPECT_TRUE(oResult.IsOk());
                strResult = TextOf(property_value<value_type>(oValue));
            });
    return strResult;
}

// Shows which spellings each parser takes and what it makes of the rest. Reading is lenient: text
// that is no number often yields 0 or false with a good result, so success alone does not prove
// that the text was understood.
TEST(PropertyConvertTest, TextFormsRead)
{
    struct tCase
    {
        const char* strLabel;
        const char* strText;
        const char* strExpected;
    };
    // Integers accept hexadecimal and octal: "010" is 8, and "08" stops after the 0 because 8 is
    // no octal digit. "12abc" gives 12, yet "0x1G" gives 0, not 1. Values too large for the type
    // lose their high bits: "300" into tUInt8 is 300 - 256 = 44, "-129" into tInt8 is -129 + 256 =
    // 127. Leading blanks are skipped for integers but make " true" false. Floating point takes a
    // comma as the decimal point and d as the exponent sign, so "1.5d2" is 150.
    const tCase aCases[] = {
        // bool
        {"tBool", "yes", "true"},
        {"tBool", "ON", "true"},
        {"tBool", "TTRUE", "true"},
        {"tBool", "true", "true"},
        {"tBool", "2", "true"},
        {"tBool", "-3", "true"},
        {"tBool", "0.5", "true"},
        {"tBool", "1e3", "true"},
        {"tBool", "0.0", "false"},
        {"tBool", "0", "false"},
        {"tBool", "off", "false"},
        {"tBool", "no", "false"},
        {"tBool", "abc", "false"},
        {"tBool", " true", "false"},
        {"tBool", "", "false"},
        // integers
        {"tInt32", "0x1F", "31"},
        {"tInt32", "-0x10", "-16"},
        {"tInt32", "+0X10", "16"},
        {"tInt32", "0x1G", "0"},
        {"tUInt32", "0x1F", "31"},
        {"tInt32", "010", "8"},
        {"tInt32", "08", "0"},
        {"tInt32", "12abc", "12"},
        {"tInt32", "  42", "42"},
        {"tInt32", "1e3", "1000"},
        {"tInt32", "2.5e0", "2"},
        {"tInt32", "true", "0"},
        {"tInt32", "", "0"},
        {"tUInt8", "300", "44"},
        {"tUInt32", "-1", "4294967295"},
        {"tInt32", "4294967296", "0"},
        {"tInt8", "-129", "127"},
        {"tInt64", "-9223372036854775808", "-9223372036854775808"},
        {"tUInt64", "18446744073709551615", "18446744073709551615"},
        // floating point
        {"tFloat64", "0,25", "0.250000"},
        {"tFloat64", "0.25", "0.250000"},
        {"tFloat64", "1.5d2", "150.000000"},
        {"tFloat64", "abc", "0.000000"},
        {"tFloat64", "", "0.000000"},
        {"tFloat64", "inf", "inf"},
        {"tFloat32", "1e39", "inf"},
        {"tFloat32", "0.000000", "0.000000"},
        // nanoseconds, strings, names
        {"tNanoSeconds", "", "0"},
        {"tNanoSeconds", "1e9", "1000000000"},
        {"tNanoSeconds", "-0x10", "-16"},
        {"cString", " a b ", " a b "},
        {"std::string", "x;y", "x;y"},
        {"cFilename", " ./a//b\\c ", " ./a//b\\c "},
        {"cFilepath", "dir/", "dir/"},
        {"tree_node_property", "anything", ""},
        {"attached_config", "anything", ""},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(std::string(oCase.strLabel) + " from \"" + oCase.strText + "\"");
        // The comparison is made on the text the type writes, so "0,25" appears as 0.250000 and
        // cut decimals do not show.
        EXPECT_EQ(ParsedText(oCase.strLabel, oCase.strText), oCase.strExpected);
    }
}

// Where the integer parsers find no number, their exception leaves the
// policy and the target keeps its value.
TEST(PropertyConvertTest, IntegerParseFailuresPassTheParserExceptionOn)
{
    struct tCase
    {
        const char* strLabel;
        const char* strText;
        const char* strWhat;
    };
    // what() names the parser that gave up: stoll for signed types and tNanoSeconds, stoull for
    // unsigned ones. No digits at all and a number beyond 64 bits both end here, unlike a number
    // that fits 64 bits but not the type, which is cut silently.
    const tCase aCases[] = {
        {"tInt32", "abc", "stoll"},
        {"tInt8", " ", "stoll"},
        {"tInt64", "-", "stoll"},
        {"tInt64", "99999999999999999999", "stoll"},
        {"tUInt32", "abc", "stoull"},
        {"tUInt8", "-", "stoull"},
        {"tUInt64", "99999999999999999999", "stoull"},
        {"tNanoSeconds", "abc", "stoll"},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(std::string(oCase.strLabel) + " from \"" + oCase.strText + "\"");
        ForType(oCase.strLabel,
                [&](auto oTag)
                {
                    typedef typename decltype(oTag)::type value_type;
                    property_value<value_type> oBefore;
                    // Sets 5 through the type's own text reader, so the one lambda serves numbers
                    // and tNanoSeconds alike. A failed ASSERT leaves only the lambda, not the
                    // test.
                    ASSERT_TRUE(oBefore.FromString(vexo_string<const tChar>("5")).IsOk());
                    value_type oValue = oBefore.GetValue();
                    try
                    {
                        property_type_traits<value_type>::conversion_type::FromString(oCase.strText,
                                                                                      oValue);
                        // Reached only when the policy returned normally. Without it, a parser
                        // that stopped throwing would pass unnoticed.
                        ADD_FAILURE() << "no exception";
                    }
                    catch (const std::logic_error& oError)
                    {
                        // std::invalid_argument or std::out_of_range
                        EXPECT_STREQ(oError.what(), oCase.strWhat);
                    }
                    // Checked after the exception: the target may be assigned only once the parse
                    // has succeeded.
                    EXPECT_EQ(TextOf(property_value<value_type>(oValue)), "5");
                });
    }
}

// The counterpart to the parse failures above: FromString lets the exception out, while Convert
// catches it and reports ERR_FAILED. Code that calls FromString directly has to expect exceptions;
// callers of Convert have to look at the result.
TEST(PropertyConvertTest, ConvertTurnsParseExceptionsIntoResults)
{
    const property_value<vexo_util::cString> oSource("abc");

    tInt32 nSigned = 9;
    tResult oResult = cPropertyConvert::Convert(oSource, nSigned);
    EXPECT_EQ(oResult, ERR_FAILED);
    // The expected text comes from the same helper that formats nested exceptions, so the test
    // holds the content and not a particular layout.
    EXPECT_STREQ(
        oResult.GetDescription(),
        vexo::dava::kiwi::nested_exceptions_to_string(std::invalid_argument("stoll")).c_str());
    // The recorded place is the inner ConvertTo, where the exception was caught, not the Convert
    // that the test called.
    EXPECT_STREQ(oResult.GetFunction(), "ConvertTo");
    // The start value 9 is neither 0 nor anything "abc" could give, so both a reset and a stray
    // write would show.
    EXPECT_EQ(nSigned, 9);

    tUInt16 nUnsigned = 9;
    oResult = cPropertyConvert::Convert(oSource, nUnsigned);
    EXPECT_EQ(oResult, ERR_FAILED);
    // The unsigned target goes through the unsigned parser, which shows in the exception's text.
    EXPECT_STREQ(
        oResult.GetDescription(),
        vexo::dava::kiwi::nested_exceptions_to_string(std::invalid_argument("stoull")).c_str());
    EXPECT_EQ(nUnsigned, 9);

    tNanoSeconds tmValue(9);
    oResult = flash::cPropertyNanoSecondsConversion::Convert(oSource, tmValue);
    EXPECT_EQ(oResult, ERR_FAILED);
    EXPECT_EQ(tmValue.nCount, 9);

    // Bool and floating-point texts never throw.
    tBool bValue = true;
    // Starts from true so that the false below proves a write. Text that cannot be read is a plain
    // success here, in contrast to the integers above.
    EXPECT_EQ(cPropertyConvert::Convert(oSource, bValue), ERR_NOERROR);
    EXPECT_FALSE(bValue);
    tFloat64 fValue = 1.0;
    EXPECT_EQ(cPropertyConvert::Convert(oSource, fValue), ERR_NOERROR);
    EXPECT_EQ(fValue, 0.0);
}

// Names are split at semicolons and commas, and empty pieces are dropped: ";a;;b;" gives a and b.
// Blanks belong to the name, and quotes do not protect a separator, so a quoted a;b falls into two
// names that each keep one quote.
TEST(PropertyConvertTest, FileListTexts)
{
    struct tCase
    {
        const char* strText;
        std::vector<std::string> lstItems;
    };
    const tCase aCases[] = {
        {"", {}},
        {";a;;b;", {"a", "b"}},
        {"a; b", {"a", " b"}},
        {"a,b;c", {"a", "b", "c"}},
        {"\"a;b\"", {"\"a", "b\""}},
        {",;,", {}},
        {"one", {"one"}},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strText);
        // Holds an entry beforehand to show that reading replaces the list. Were it appended to,
        // "old" would appear in each result.
        cFilenameList lstNames{cFilename("old")};
        EXPECT_EQ(cFilenameListConversion::FromString(oCase.strText, lstNames), ERR_NOERROR);
        std::vector<std::string> lstRead;
        for (const cFilename& strName : lstNames)
        {
            lstRead.push_back(strName.GetPtr());
        }
        EXPECT_EQ(lstRead, oCase.lstItems);

        cFilepathList lstPaths;
        EXPECT_EQ(cFilenameListConversion::FromString(oCase.strText, lstPaths), ERR_NOERROR);
        // The path list shares the splitting, so its item count is compared with the same
        // expectation.
        EXPECT_EQ(lstPaths.size(), oCase.lstItems.size());
    }

    // Written joined by ";", appended to what the text holds.
    const cFilenameList lstWithEmpty{cFilename("a"), cFilename(""), cFilename("b")};
    vexo_util::cString strText;
    EXPECT_EQ(cFilenameListConversion::ToString(lstWithEmpty, strText), ERR_NOERROR);
    // An empty name is written as nothing between two separators. Reading "a;;b" back gives two
    // names, so a list with empty names does not survive the round trip.
    EXPECT_EQ(std::string(strText.GetPtr()), "a;;b");

    strText = "x";
    EXPECT_EQ(
        cFilenameListConversion::ToString(cFilenameList{cFilename("a"), cFilename("b")}, strText),
        ERR_NOERROR);
    // ToString adds to the text it is given, so a caller that wants the list alone has to pass an
    // empty text, as the reset further down does.
    EXPECT_EQ(std::string(strText.GetPtr()), "xa;b");

    strText = "";
    EXPECT_EQ(cFilenameListConversion::ToString(cFilepathList(), strText), ERR_NOERROR);
    EXPECT_EQ(std::string(strText.GetPtr()), "");
}

// Numbers are stored as their bytes in memory. The expected blocks are made with BytesOf for
// values wider than one byte, so the test does not depend on the byte order of the machine.
TEST(PropertyConvertTest, RawForms)
{
    struct tCase
    {
        const char* strLabel;
        std::vector<std::uint8_t> oRaw;
        std::vector<std::uint8_t> oExpected;
    };
    const auto Raw = [](const auto& oValue)
    { return RawOf(property_value<std::decay_t<decltype(oValue)>>(oValue)); };
    const std::vector<std::uint8_t> oABC = {'a', 'b', 'c', 0};
    // Strings, file names and paths carry their terminating zero: "abc" takes 4 bytes and an empty
    // string 1. File lists and the last two types give an empty block, which therefore means "no
    // raw form" and not "empty text".
    const tCase aCases[] = {
        {"tBool true", Raw(true), {1}},
        {"tBool false", Raw(false), {0}},
        {"tInt8", Raw(tInt8(-2)), {0xFE}},
        {"tUInt16", Raw(tUInt16(0x0102)), BytesOf(tUInt16(0x0102))},
        {"tInt32", Raw(tInt32(-7)), BytesOf(tInt32(-7))},
        {"tUInt64", Raw(tUInt64(0x0102030405060708)), BytesOf(tUInt64(0x0102030405060708))},
        {"tFloat32", Raw(1.5f), BytesOf(1.5f)},
        {"tFloat64", Raw(-2.25), BytesOf(-2.25)},
        {"tNanoSeconds", Raw(tNanoSeconds(5)), BytesOf(tInt64(5))},
        {"cString", Raw(vexo_util::cString("abc")), oABC},
        {"cString empty", Raw(vexo_util::cString()), {0}},
        {"std::string", Raw(std::string("abc")), oABC},
        {"cFilename", Raw(cFilename("abc")), oABC},
        {"cFilepath", Raw(vexo_util::cFilepath("abc")), oABC},
        {"cFilenameList", Raw(cFilenameList{cFilename("a")}), {}},
        {"cFilepathList", Raw(cFilepathList{vexo_util::cFilepath("a")}), {}},
        {"tree_node_property", Raw(vexo::base::elasto::tree_node_property_type()), {}},
        {"attached_config", Raw(ant::property_attached_configuration_type()), {}},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strLabel);
        EXPECT_EQ(oCase.oRaw, oCase.oExpected);
    }
}

// Writes a value into a memory block and reads the block into a second value of the same type. The
// numbers sit at the limits of their types, where a wrong width or sign would show.
TEST(PropertyConvertTest, RawFormsRoundTrip)
{
    struct tCase
    {
        const char* strLabel;
        const char* strText;
    };
    const tCase aCases[] = {
        {"tBool", "true"},
        {"tInt8", "-128"},
        {"tUInt8", "255"},
        {"tInt16", "-32768"},
        {"tUInt16", "65535"},
        {"tInt32", "-2147483648"},
        {"tUInt32", "4294967295"},
        {"tInt64", "-9223372036854775808"},
        {"tUInt64", "18446744073709551615"},
        {"tFloat32", "-0.1"},
        {"tFloat64", "1e300"},
        {"tNanoSeconds", "-1"},
        {"cString", "text with blanks"},
        {"std::string", "std text"},
        {"cFilename", "a/b.txt"},
        {"cFilepath", "/tmp/dir"},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strLabel);
        const std::unique_ptr<IPropertyValue> pSource = MakeValue(oCase.strLabel, oCase.strText);
        cMemoryBlock oBlock;
        ASSERT_EQ(pSource->ToRaw(vexo_memory<cMemoryBlock>(&oBlock)), ERR_NOERROR);
        // Starts from the default value, so equality afterwards can come only from the block.
        const std::unique_ptr<IPropertyValue> pTarget = MakeValue(oCase.strLabel);
        EXPECT_EQ(pTarget->FromRaw(vexo_memory<cMemoryBlock>(&oBlock)), ERR_NOERROR);
        EXPECT_EQ(TextOf(*pTarget), TextOf(*pSource));
        // The text is not proof enough: it rounds -0.1 to six decimals and cuts 1e300 after 63
        // characters. Only the bytes show that the value came back exactly.
        EXPECT_EQ(RawOf(*pTarget), RawOf(*pSource));
    }
}

// Raw blocks of another size than the value's width are refused and change
// nothing, for every type with a fixed width.
TEST(PropertyConvertTest, RawBlocksOfTheWrongWidthAreRefused)
{
    const std::vector<std::string> lstLabels = {"tBool",   "tInt8",    "tUInt8",   "tInt16",
                                                "tUInt16", "tInt32",   "tUInt32",  "tInt64",
                                                "tUInt64", "tFloat32", "tFloat64", "tNanoSeconds"};
    // All bits set, so a block that was taken by mistake would change the value 1. The array is
    // larger than each width plus one, so every size claimed below stays within it.
    const std::uint8_t aBytes[16] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                     0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    for (const std::string& strLabel : lstLabels)
    {
        const std::unique_ptr<IPropertyValue> pValue = MakeValue(strLabel, "1");
        // The width is taken from the type's own raw form instead of a second table that would
        // have to be kept in step.
        const std::size_t nWidth = RawOf(*pValue).size();
        // Nothing, one byte short, one byte too many, and far too many. For types of one byte the
        // first two are the same size, which only repeats the check.
        for (const std::size_t nSize : {std::size_t(0), nWidth - 1, nWidth + 1, std::size_t(16)})
        {
            // Skips a size that happens to be right, as 16 would be for a type of 16 bytes.
            if (nSize == nWidth)
            {
                continue;
            }
            SCOPED_TRACE(strLabel + " from " + std::to_string(nSize) + " bytes");
            EXPECT_EQ(pValue->FromRaw(tRawView(aBytes, nSize)), ERR_MEMORY);
            EXPECT_EQ(TextOf(*pValue), TextOf(*MakeValue(strLabel, "1")));
        }
        // A block that claims the width but has no data.
        SCOPED_TRACE(strLabel + " from a null block");
        // Here the size is right, so comparing sizes alone would let the copy read from a null
        // pointer. The data pointer has to be tested as well.
        EXPECT_EQ(pValue->FromRaw(tRawView(nullptr, nWidth)), ERR_MEMORY);
        EXPECT_EQ(TextOf(*pValue), TextOf(*MakeValue(strLabel, "1")));
    }
}

// Text blocks are read up to their first zero byte and never past their end.
TEST(PropertyConvertTest, TextRawBlocksAreReadWithinTheBlock)
{
    // Exactly as large as the bytes, so that a read beyond shows under ASan.
    const auto Block = [](const std::vector<char>& lstBytes)
    {
        // An empty block still gets one byte of storage. It thus has a real address with size 0,
        // which is a different case from the null block tested at the end.
        std::unique_ptr<char[]> pBytes(new char[lstBytes.empty() ? 1 : lstBytes.size()]);
        std::copy(lstBytes.begin(), lstBytes.end(), pBytes.get());
        return pBytes;
    };
    struct tCase
    {
        const char* strLabel;
        std::vector<char> lstBytes;
        std::string strExpected;
    };
    // The two kinds of string differ. cString and the names stop at the first zero, or at the end
    // if there is none. std::string takes the last byte for the terminator and drops it unseen,
    // keeping zeros before it: six bytes give the five characters ab, zero, cd, and 'a', 'b', 'c'
    // without a zero gives "ab".
    const tCase aCases[] = {
        {"cString", {'a', 'b', 0, 'c', 'd', 0}, "ab"},
        {"cString", {'a', 'b', 'c'}, "abc"},
        {"cString", {}, ""},
        {"cString", {0}, ""},
        {"cFilename", {'f', '.', 'x'}, "f.x"},
        {"cFilepath", {'d', 0, 'x'}, "d"},
        {"std::string", {'a', 'b', 0, 'c', 'd', 0}, std::string("ab\0cd", 5)},
        {"std::string", {'a', 'b', 'c'}, "ab"},
        {"std::string", {}, ""},
        {"std::string", {0}, ""},
    };
    // The text form stops at a zero byte; the held standard string does not.
    const auto HeldText = [](const IPropertyValue& oValue)
    {
        // The cast gives null for any other value type, and then the text form is used. Comparing
        // texts for std::string would hide everything behind the inner zero.
        const auto* pStd = dynamic_cast<const property_value<std::string>*>(&oValue);
        return pStd != nullptr ? pStd->GetValue() : TextOf(oValue);
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(std::string(oCase.strLabel) + " from " +
                     std::to_string(oCase.lstBytes.size()) + " bytes");
        const std::unique_ptr<char[]> pBytes = Block(oCase.lstBytes);
        // The old text makes the rows with an empty result meaningful: an empty block must clear
        // the value, not leave it.
        const std::unique_ptr<IPropertyValue> pValue = MakeValue(oCase.strLabel, "old");
        EXPECT_EQ(pValue->FromRaw(tRawView(pBytes.get(), oCase.lstBytes.size())), ERR_NOERROR);
        EXPECT_EQ(HeldText(*pValue), oCase.strExpected);
    }

    // A block without data leaves a cString as it was.
    property_value<vexo_util::cString> oText("old");
    // Reported as success, although nothing was read. Numbers refuse the same kind of block with
    // ERR_MEMORY, so a caller cannot detect missing data for a cString by the code.
    EXPECT_EQ(oText.FromRaw(tRawView(nullptr, 4)), ERR_NOERROR);
    EXPECT_EQ(TextOf(oText), "old");

    // Lists have no raw form: reading one changes nothing.
    property_value<cFilenameList> oList(cFilenameList{cFilename("a")});
    // A well-formed block that would give the name "b" if lists were read from raw data.
    EXPECT_EQ(oList.FromRaw(tRawView("b\0", 2)), ERR_NOERROR);
    EXPECT_EQ(TextOf(oList), "a");
}

// A source whose raw block is not of the width its name states is refused
// by every numeric reading, also by the string policy, which formats it.
TEST(PropertyConvertTest, SourceBlocksAreCheckedAgainstTheirTypesWidth)
{
    struct tCase
    {
        const char* strSourceType;
        std::size_t nSize;
    };
    // Every size differs from the width of the type named beside it, some too short and some too
    // long. A short block that was accepted would be read beyond its end.
    const tCase aCases[] = {
        {"tBool", 0},   {"tBool", 2},  {"tInt8", 2},   {"tUInt16", 1},  {"tInt32", 2},
        {"tUInt32", 8}, {"tInt64", 4}, {"tUInt64", 0}, {"tFloat32", 8}, {"tFloat64", 4},
    };
    const std::vector<std::string> lstTargets = {"tBool",        "tInt8",    "tInt32",
                                                 "tUInt64",      "tFloat32", "tFloat64",
                                                 "tNanoSeconds", "cString",  "std::string"};
    for (const tCase& oCase : aCases)
    {
        // The source only claims its type by name; block and text are set independently. Bytes of
        // 1 would give a nonzero number, so a conversion that went through despite the size shows
        // in the target's text.
        const cSourceValue oSource(oCase.strSourceType,
                                   std::vector<std::uint8_t>(oCase.nSize, 0x01), "");
        for (const std::string& strTarget : lstTargets)
        {
            const tOutcome oOutcome = ConvertInto(strTarget, oSource);
            const tBool bStringTarget = strTarget == "cString" || strTarget == "std::string";
            // Of the source types in this table, these two have no conversion into strings, as the
            // matrix shows.
            const tBool bWithoutText = std::string(oCase.strSourceType) == "tInt8" ||
                                       std::string(oCase.strSourceType) == "tUInt16";
            SCOPED_TRACE(std::string(oCase.strSourceType) + " of " + std::to_string(oCase.nSize) +
                         " bytes -> " + strTarget);
            if (bStringTarget && bWithoutText)
            {
                // The pair is ruled out by its types before the block is looked at, so the wrong
                // size does not come into play.
                EXPECT_EQ(oOutcome.nCode, ERR_NOT_SUPPORTED.error_code);
            }
            else
            {
                // The string targets are included because they format the number, and for that
                // they have to read the block like the numeric ones.
                EXPECT_EQ(oOutcome.nCode, ERR_INVALID_ARG.error_code);
            }
            // Whichever error it was, the target keeps its default value.
            EXPECT_EQ(oOutcome.strText, TextOf(*MakeValue(strTarget)));
        }
    }
}

// Lets one query of the source fail or throw at a time and checks code, recorded function and
// target. The rows thereby also show which queries a policy makes: tInt32 takes the text of a
// cString, while tBool fails when the raw query of a cString throws.
TEST(PropertyConvertTest, FailingSourcesGiveAnnotatedResults)
{
    struct tCase
    {
        const char* strTarget;
        const char* strSourceType;
        cSourceValue::tBehaviour eType;
        cSourceValue::tBehaviour eRaw;
        cSourceValue::tBehaviour eText;
        tInt32 nCode;
        // The function recorded in the result. It differs by policy: ConvertTo for integers and
        // tNanoSeconds, Convert for tBool, strings and names, and a helper shared by both list
        // types.
        const char* strFunction;
    };
    const auto A = cSourceValue::Answer;
    const auto F = cSourceValue::Fail;
    const auto T = cSourceValue::Throw;
    // A reported failure keeps the source's own code, while an exception of any query becomes
    // ERR_FAILED. A failing raw query yields ERR_NOT_SUPPORTED, the same code as an unsupported
    // pair, so the function name is what proves that the pair was tried.
    const tCase aCases[] = {
        {"tInt32", "tInt32", F, A, A, ERR_FAILED.error_code, "ConvertTo"},
        {"tInt32", "tInt32", A, F, A, ERR_NOT_SUPPORTED.error_code, "ConvertTo"},
        {"tInt32", "cString", A, A, F, ERR_NOACCESS.error_code, "ConvertTo"},
        {"tInt32", "tInt32", T, A, A, ERR_FAILED.error_code, "ConvertTo"},
        {"tInt32", "cString", A, A, T, ERR_FAILED.error_code, "ConvertTo"},
        {"tBool", "tBool", F, A, A, ERR_FAILED.error_code, "Convert"},
        {"tBool", "cString", A, T, A, ERR_FAILED.error_code, "Convert"},
        {"cString", "tInt32", A, F, A, ERR_NOT_SUPPORTED.error_code, "Convert"},
        {"std::string", "tInt32", A, F, A, ERR_NOT_SUPPORTED.error_code, "Convert"},
        {"cFilename", "cString", A, F, A, ERR_NOT_SUPPORTED.error_code, "Convert"},
        {"cFilename", "cString", A, A, F, ERR_NOACCESS.error_code, "Convert"},
        {"cFilenameList", "cString", F, A, A, ERR_FAILED.error_code,
         "try_to_convert_property_to_list"},
        {"cFilenameList", "cString", A, A, F, ERR_NOACCESS.error_code,
         "try_to_convert_property_to_list"},
        {"cFilepathList", "cString", A, A, T, ERR_FAILED.error_code,
         "try_to_convert_property_to_list"},
        {"tNanoSeconds", "tInt64", A, F, A, ERR_NOT_SUPPORTED.error_code, "ConvertTo"},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(std::string(oCase.strSourceType) + " -> " + oCase.strTarget + " in " +
                     oCase.strFunction);
        // Both the bytes and the text are valid answers, 3 and 4, so the behaviour set below is
        // what makes the conversion fail.
        cSourceValue oSource(oCase.strSourceType, BytesOf(tInt32(3)), "4");
        oSource.m_eType = oCase.eType;
        oSource.m_eRaw = oCase.eRaw;
        oSource.m_eText = oCase.eText;
        ForType(oCase.strTarget,
                [&](auto oTag)
                {
                    typedef typename decltype(oTag)::type target_type;
                    target_type oValue{};
                    const tResult oResult =
                        property_type_traits<target_type>::conversion_type::Convert(oSource,
                                                                                    oValue);
                    EXPECT_EQ(oResult.GetErrorCode().value, oCase.nCode);
                    EXPECT_STREQ(oResult.GetFunction(), oCase.strFunction);
                    // Neither 3 nor 4 may have reached the target.
                    EXPECT_EQ(TextOf(property_value<target_type>(oValue)),
                              TextOf(*MakeValue(oCase.strTarget)));
                });
    }
}

// Pins the complete descriptions, which the table of failing sources leaves open.
TEST(PropertyConvertTest, ExactTextsOfFailures)
{
    // A failing call passed upward keeps its code and gets the place added.
    cSourceValue oSource("tInt32", BytesOf(tInt32(3)), "");
    oSource.m_eRaw = cSourceValue::Fail;
    tInt32 nValue = 0;
    tResult oResult = cPropertyConvert::Convert(oSource, nValue);
    EXPECT_EQ(oResult, ERR_NOT_SUPPORTED);
    // The source fails with a bare code that has no file, no function and the line -1. Passing it
    // on puts this inner place into the description as one line, while the new place goes into the
    // result's own fields.
    EXPECT_EQ(std::string(oResult.GetDescription()), " [File: ] [Line: -1] [Func: ]\n");
    EXPECT_STREQ(oResult.GetFunction(), "ConvertTo");
    // Only searched for, since the recorded path can begin with directories that depend on the
    // build.
    EXPECT_NE(std::string(oResult.GetFile()).find("propertyconvert.cpp"), std::string::npos);

    // A standard exception gives its text, anything else "unknown exception".
    oSource.m_eRaw = cSourceValue::Throw;
    oResult = cPropertyConvert::Convert(oSource, nValue);
    EXPECT_EQ(oResult, ERR_FAILED);
    // The text "raw query" is what the source throws from its raw query. It has to arrive in the
    // same form as any nested exception.
    EXPECT_EQ(std::string(oResult.GetDescription()),
              vexo::dava::kiwi::nested_exceptions_to_string(std::runtime_error("raw query")));

    // Unsupported pairs give the bare code without a description.
    const property_value<tNanoSeconds> oTime(tNanoSeconds(5));
    oResult = cPropertyConvert::Convert(oTime, nValue);
    // Same code as the failing raw query at the start of this test. The empty description and the
    // line -1 are what tell an unsupported pair from a source that failed.
    EXPECT_EQ(oResult, ERR_NOT_SUPPORTED);
    EXPECT_STREQ(oResult.GetDescription(), "");
    EXPECT_EQ(oResult.GetLine(), -1);

    // So do blocks of the wrong size.
    EXPECT_EQ(cPropertyConvert::FromRaw(tRawView("ab", 2), &nValue, sizeof(nValue)), ERR_MEMORY);
    // The result comes straight back as a code, with no place added, unlike the failures passed on
    // above.
    EXPECT_STREQ(
        cPropertyConvert::FromRaw(tRawView("ab", 2), &nValue, sizeof(nValue)).GetDescription(), "");
}

// The policies get their bytes from the caller but depend on the target to accept them. Its
// ERR_NOACCESS has to come back unchanged, as the caller has no other sign that nothing was
// stored.
TEST(PropertyConvertTest, TargetMemoryFailuresArePassedOn)
{
    const tInt32 nValue = 5;
    vexo_util::cString strText("abc");
    const std::string strStd("abc");
    // A read-only view refuses every write.
    tRawView oReadOnly(nullptr, 0);
    EXPECT_EQ(cPropertyConvert::ToRaw(&nValue, sizeof(nValue), oReadOnly), ERR_NOACCESS);
    // The size passed is that of the string object, not of its text; the characters lie elsewhere,
    // so it says nothing about how many bytes are to be written.
    EXPECT_EQ(cPropertyStringConversion::ToRaw(&strText, sizeof(strText), oReadOnly), ERR_NOACCESS);
    EXPECT_EQ(cPropertyStdStringConversion::ToRaw(&strStd, sizeof(strStd), oReadOnly),
              ERR_NOACCESS);
    // Lists write nothing, so nothing can fail.
    const cFilenameList lstNames;
    // Success on the same view that refused the others shows that the list policy never touches
    // its target.
    EXPECT_EQ(cFilenameListConversion::ToRaw(&lstNames, sizeof(lstNames), oReadOnly), ERR_NOERROR);
}

} // namespace
