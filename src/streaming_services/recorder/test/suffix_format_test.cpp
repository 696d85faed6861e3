/*
 * Runs a table of printf-like formats through CheckSuffixFormat and FormatSuffix and requires both
 * to agree on which are valid. A valid format has exactly one integer conversion, with no length
 * modifier and no '*', and literal text or "%%" around it. Valid rows are compared with the
 * expected text, invalid ones with the error and its description.
 */
#include <vexorecorder/suffix_format.h>

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace
{

using vexo::recorder::CheckSuffixFormat;
using vexo::recorder::FormatSuffix;
using vexo_util::cString;

struct tFormatCase
{
    const char* strFormat;
    tUInt64 nNumber;
    bool bValid;
    // Null marks the row whose long result is built in the test instead; invalid rows leave this
    // unused.
    const char* strExpected;
};

// The invalid ones would repeat one candidate for ever or hand the number to
// printf as a pointer or a store target.
const tFormatCase aFormatCases[] = {
    {"_old", 1, false, ""},
    {"%s", 1, false, ""},
    {"%n", 1, false, ""},
    {"%d%d", 1, false, ""},
    {"%03d", 1, true, "001"},
    {"%%_%d", 1, true, "%_1"},
    {"%5.4d", 1, true, " 0001"},
    {"_split_%03d", 1234, true, "_split_1234"},
    {"_%03d", 7, true, "_007"},
    {"%u", std::numeric_limits<tUInt64>::max(), true, "18446744073709551615"},
    {"%d", std::numeric_limits<tUInt64>::max(), true, "18446744073709551615"},
    {"%+d", 5, true, "+5"},
    {"%-4d|", 5, true, "5   |"},
    {"%#x", 255, true, "0xff"},
    {"%X", 255, true, "FF"},
    {"%o", 8, true, "10"},
    {"%i%%", 3, true, "3%"},
    {"%lld", 1, false, ""},
    {"%ld", 1, false, ""},
    {"%*d", 1, false, ""},
    {"%.*d", 1, false, ""},
    {"%", 1, false, ""},
    {"_%", 1, false, ""},
    {"%%", 1, false, ""},
    {"", 1, false, ""},
    {"%f", 1, false, ""},
    {"%p", 1, false, ""},
    {"%0999d", 1, false, ""},
    {"%.999d", 1, false, ""},
    {"%255d", 1, true, nullptr},
};

// The number keeps its full unsigned width: the largest tUInt64 under "%d" gives
// 18446744073709551615, not -1.
TEST(SuffixFormat, FormatsExactlyOneIntegerConversionAsSixtyFourBits)
{
    for (const tFormatCase& oCase : aFormatCases)
    {
        SCOPED_TRACE(oCase.strFormat);
        // A known content shows that a refused format leaves the output string untouched.
        cString strResult("unchanged");
        const tResult oResult = FormatSuffix(oCase.strFormat, oCase.nNumber, strResult);
        EXPECT_EQ(CheckSuffixFormat(oCase.strFormat).IsOk(), oCase.bValid);
        if (!oCase.bValid)
        {
            EXPECT_EQ(oResult, ERR_INVALID_ARG);
            EXPECT_EQ(std::string(oResult.GetDescription()),
                      std::string("Invalid filename suffix format '") + oCase.strFormat + "'");
            EXPECT_STREQ(strResult.GetPtr(), "unchanged");
        }
        else if (oCase.strExpected != nullptr)
        {
            ASSERT_TRUE(oResult.IsOk());
            EXPECT_STREQ(strResult.GetPtr(), oCase.strExpected);
        }
        else
        {
            ASSERT_TRUE(oResult.IsOk());
            // "%255d" with 1 pads to 255 characters: 254 spaces and the digit.
            EXPECT_EQ(std::string(strResult.GetPtr()), std::string(254, ' ') + "1");
        }
    }
}

} // namespace
