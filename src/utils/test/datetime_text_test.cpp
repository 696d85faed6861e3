// Texts of the calendar values: formatting, parsing and differences.
#include <vexo_util/core/datetime.h>

#include "result_printer.h"
#include "time_zone.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

using namespace vexo_util;

namespace
{

// Format has no separate result code for a refused format: its return value is this prefix
// followed by the whole format string, which the tests compare in full.
const char* const InvalidFormatMessage = "Invalid Format string in method cDateTime::Format(): ";

// Formatting depends on the zone and the locale: pin both for each test.
class DateTimeText : public ::testing::Test
{
protected:
    // The expected names such as "Thu" and "Dec" and the layouts of %c, %x and %X are those of the
    // C locale. It is set again before each test, so a locale left by an earlier test in the same
    // process does not carry over.
    void SetUp() override { std::setlocale(LC_ALL, "C"); }

private:
    // gtest builds a new fixture object for each test, so the zone is in place before SetUp runs
    // and the object goes away after the test. UTC has no clock changes, so the fields given to a
    // value come out of Format unshifted.
    vexo_test::cScopedTimeZone m_oZone{"UTC"};
};

// Copies by pointer and length instead of up to the first zero character, so a cString with a
// wrong length fails the comparison too.
std::string Str(const cString& str)
{
    return std::string(str.GetPtr(), str.GetLength());
}

::testing::AssertionResult HasDate(const cDate& oDate, int nYear, int nMonth, int nDay)
{
    // Compares the fields as they are stored, without normalising them, so the helper also works
    // for dates that do not exist, such as 2026-02-31.
    if (oDate.GetYear() == nYear && oDate.GetMonth() == nMonth && oDate.GetDay() == nDay)
    {
        return ::testing::AssertionSuccess();
    }
    // Carries the date that was found into the failure message; a plain boolean would report
    // nothing but "false".
    return ::testing::AssertionFailure()
           << oDate.GetYear() << "-" << oDate.GetMonth() << "-" << oDate.GetDay();
}

} // namespace

TEST_F(DateTimeText, FormatConversions)
{
    // The fields below ten check the leading zeros. The microseconds are set although no
    // conversion in the table prints them, so they must not influence the texts.
    const cDateTime oValue(2026, 12, 17, 8, 5, 9, 123456);
    struct Case
    {
        const char* strFormat;
        const char* strExpected;
    };
    // The calendar numbers can be worked out by hand: December 17 is day 334 + 17 = 351, and
    // Thursday is 4 when Sunday is 0. %U counts weeks from Sunday and %W from Monday; both give 50
    // here, (350 + 7 - 4) / 7 and (350 + 7 - 3) / 7 in whole numbers, with 350 as the day of the
    // year counted from 0.
    const Case aCases[] = {
        {"%Y-%m-%d %H:%M:%S", "2026-12-17 08:05:09"},
        {"%d.%m.%y", "17.12.26"},
        {"%a %A %b %B", "Thu Thursday Dec December"},
        {"%j %w %U %W", "351 4 50 50"},
        {"%I %p", "08 AM"},
        {"%c", "Thu Dec 17 08:05:09 2026"},
        {"%x %X", "12/17/26 08:05:09"},
        {"100%%", "100%"},
        {"no conversion", "no conversion"},
        // The '#' flag passes on to strftime.
        {"%#d", "17"},
        {"", ""},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strFormat);
        EXPECT_EQ(Str(oValue.Format(oCase.strFormat)), oCase.strExpected);
    }
    // The afternoon through %p.
    EXPECT_EQ(Str(cDateTime(2026, 12, 17, 20, 5, 9, 0).Format("%I %p")), "08 PM");
}

TEST_F(DateTimeText, FormatRefusesOtherConversions)
{
    const cDateTime oValue(2026, 12, 17, 8, 5, 9, 0);
    // One refused conversion refuses the format as a whole, as "%Y-%m-%d %e" shows. "%%Q" is
    // refused although "100%%" is accepted above, and a percent sign before a newline is refused,
    // unlike one at the very end of the format.
    const char* const aFormats[] = {"%Q", "%Y-%m-%d %e", "%f", "%s", "%%Q", "x%\n"};
    for (const char* strFormat : aFormats)
    {
        SCOPED_TRACE(strFormat);
        // The format is echoed unexpanded: valid conversions such as %Y must still stand in the
        // message as they were written.
        EXPECT_EQ(Str(oValue.Format(strFormat)), std::string(InvalidFormatMessage) + strFormat);
    }
    // A lone percent sign at the end is not caught and goes to strftime.
    EXPECT_NE(Str(oValue.Format("%Y%")).find("2026"), std::string::npos);
}

TEST_F(DateTimeText, FormatNormalisesOutOfRangeFields)
{
    // February 2026 has 28 days, so day 31 becomes March 3, and hour 25 carries one more day:
    // March 4, 01 o'clock.
    EXPECT_EQ(Str(cDateTime(2026, 2, 31, 25, 0, 0, 0).Format("%Y-%m-%d %H")), "2026-03-04 01");
    // Month 13 rolls over into January of the next year.
    EXPECT_EQ(Str(cDate(2026, 13, 1).Format("%Y-%m-%d")), "2027-01-01");
}

TEST_F(DateTimeText, FormatGrowsItsBuffer)
{
    const cDateTime oValue(2026, 12, 17, 8, 5, 9, 0);
    std::string strFormat;
    std::string strExpected;
    // The output is far longer than the format: 200 times "%c|" is 600 characters, while each
    // repetition yields 24 + 1 characters, 5000 in total. A buffer sized from the format length
    // alone would be too small.
    for (int n = 0; n < 200; ++n)
    {
        strFormat += "%c|";
        strExpected += "Thu Dec 17 08:05:09 2026|";
    }
    EXPECT_EQ(Str(oValue.Format(strFormat.c_str())), strExpected);

    // A format longer than the stack buffer.
    const std::string strLong(3000, 'x');
    // The literal part is copied through unchanged and %Y at its end still has to be expanded,
    // giving 3004 characters. A truncated result would lose the year.
    EXPECT_EQ(Str(oValue.Format((strLong + "%Y").c_str())), strLong + "2026");
}

TEST_F(DateTimeText, DateAndTimeFormats)
{
    // A date has no time of day, so the time conversions are filled with zeros instead of being
    // refused.
    EXPECT_EQ(Str(cDate(2026, 12, 17).Format("%Y-%m-%d %H:%M:%S")), "2026-12-17 00:00:00");
    EXPECT_EQ(Str(cTime(8, 5, 9, 999).Format("%H:%M:%S")), "08:05:09");

    // A time carries today's local date.
    const int nYearBefore = cDate::GetCurrentDate().GetYear();
    // The year is read before and after this call, because a run across New Year could otherwise
    // compare against the wrong one. Either year is accepted.
    const std::string strYear = Str(cTime(8, 5, 9, 0).Format("%Y"));
    const int nYearAfter = cDate::GetCurrentDate().GetYear();
    EXPECT_TRUE(strYear == std::to_string(nYearBefore) || strYear == std::to_string(nYearAfter))
        << strYear;

    // A null second argument gives an empty text, not the message for an invalid format.
    EXPECT_EQ(Str(_formatDateTime("%Y", nullptr)), "");
}

TEST_F(DateTimeText, DateFromString)
{
    struct Case
    {
        const char* strText;
        // 0 stands for success; the other rows take the number out of the error constants so that
        // it can be compared with GetErrorCode().value.
        tErrorCode::error_code_type nResult;
        int nYear, nMonth, nDay; // afterwards; the start value is 1111-11-11
    };
    // The position of the four-digit group decides between day first and year first. Three kinds
    // of failure are told apart: characters other than digits and dots, or an empty text, give
    // ERR_INVALID_ARG; allowed characters in the wrong grouping give ERR_UNKNOWN_FORMAT; a
    // well-formed date that is not in the calendar gives ERR_OUT_OF_RANGE. The 20-digit group
    // falls under the second kind, so it never shows up as an overflowed year.
    const Case aCases[] = {
        {"17.12.2026", 0, 2026, 12, 17},
        {"2026.12.17", 0, 2026, 12, 17},
        {"08.09.0010", 0, 10, 9, 8},
        {"29.02.2024", 0, 2024, 2, 29},
        {"0000.01.01", 0, 0, 1, 1},
        {"17.12.26", ERR_UNKNOWN_FORMAT.error_code, 1111, 11, 11},
        {"1.12.2026", ERR_UNKNOWN_FORMAT.error_code, 1111, 11, 11},
        {"17.12.2026.", ERR_UNKNOWN_FORMAT.error_code, 1111, 11, 11},
        {"17122026", ERR_UNKNOWN_FORMAT.error_code, 1111, 11, 11},
        {"..", ERR_UNKNOWN_FORMAT.error_code, 1111, 11, 11},
        {"2026.1.17", ERR_UNKNOWN_FORMAT.error_code, 1111, 11, 11},
        {"12345678901234567890.12.12", ERR_UNKNOWN_FORMAT.error_code, 1111, 11, 11},
        {"2026-12-17", ERR_INVALID_ARG.error_code, 1111, 11, 11},
        {" 17.12.2026", ERR_INVALID_ARG.error_code, 1111, 11, 11},
        {"+1.12.2026", ERR_INVALID_ARG.error_code, 1111, 11, 11},
        {"", ERR_INVALID_ARG.error_code, 1111, 11, 11},
        // Out of range keeps what was read.
        {"31.02.2026", ERR_OUT_OF_RANGE.error_code, 2026, 2, 31},
        {"29.02.2023", ERR_OUT_OF_RANGE.error_code, 2023, 2, 29},
        {"00.01.2026", ERR_OUT_OF_RANGE.error_code, 2026, 1, 0},
        {"2026.13.01", ERR_OUT_OF_RANGE.error_code, 2026, 13, 1},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strText);
        // No accepted row yields this date, so a failed parse that writes to its output is
        // noticed. The rows refused for their form expect it back unchanged.
        cDate oDate(1111, 11, 11);
        const tResult nResult = cDate::GetDateFromString(oDate, oCase.strText);
        EXPECT_EQ(nResult.GetErrorCode().value, oCase.nResult);
        EXPECT_TRUE(HasDate(oDate, oCase.nYear, oCase.nMonth, oCase.nDay));
    }
}

TEST_F(DateTimeText, TimeFromString)
{
    struct Case
    {
        const char* strText;
        tErrorCode::error_code_type nResult;
        int nHour, nMinute, nSecond, nMicroseconds; // start value 11:11:11.111
    };
    // The same three kinds of failure as for dates, with the colon as separator. Once the form is
    // accepted the fields are stored even if the range check then fails: "24:00:00" leaves hour 24
    // behind. Fractions of a second are not part of the form, so "01:02:03.5" is refused for its
    // dot.
    const Case aCases[] = {
        {"08:05:09", 0, 8, 5, 9, 0},
        {"23:59:59", 0, 23, 59, 59, 0},
        {"00:00:00", 0, 0, 0, 0, 0},
        {"24:00:00", ERR_OUT_OF_RANGE.error_code, 24, 0, 0, 0},
        {"12:60:00", ERR_OUT_OF_RANGE.error_code, 12, 60, 0, 0},
        {"1:02:03", ERR_UNKNOWN_FORMAT.error_code, 11, 11, 11, 111},
        {"01:02", ERR_UNKNOWN_FORMAT.error_code, 11, 11, 11, 111},
        {"01:02:03:04", ERR_UNKNOWN_FORMAT.error_code, 11, 11, 11, 111},
        {"01:02:003", ERR_UNKNOWN_FORMAT.error_code, 11, 11, 11, 111},
        {"01:02:99999999999999999999", ERR_UNKNOWN_FORMAT.error_code, 11, 11, 11, 111},
        {"::", ERR_UNKNOWN_FORMAT.error_code, 11, 11, 11, 111},
        {"01-02-03", ERR_INVALID_ARG.error_code, 11, 11, 11, 111},
        {"01:02:03.5", ERR_INVALID_ARG.error_code, 11, 11, 11, 111},
        {"", ERR_INVALID_ARG.error_code, 11, 11, 11, 111},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strText);
        cTime oTime(11, 11, 11, 111);
        const tResult nResult = cTime::GetTimeFromString(oTime, oCase.strText);
        EXPECT_EQ(nResult.GetErrorCode().value, oCase.nResult);
        EXPECT_EQ(oTime.GetHour(), oCase.nHour);
        EXPECT_EQ(oTime.GetMinute(), oCase.nMinute);
        EXPECT_EQ(oTime.GetSecond(), oCase.nSecond);
        // Tells a stored result from an untouched one: storing a time sets the microseconds to 0,
        // a refused form leaves the 111 of the start value.
        EXPECT_EQ(oTime.Microseconds(), oCase.nMicroseconds);
    }
}

TEST_F(DateTimeText, DateDifferences)
{
    struct Case
    {
        const char* strUnit;
        cDate oFirst;
        cDate oSecond;
        // One return value serves for both difference and failure. Valid differences are zero or
        // positive, and the negative rows are codes: -5 for the unit, -49 for a date that does not
        // exist, -19 when the second date lies before the first.
        tInt64 nExpected;
    };
    // Months, years and weeks count when complete. From 2020-03-20 to 2021-03-10 it is 12 - 1 = 11
    // months and 0 years, because day 20 is not reached; 13 days are 13 / 7 = 1 week. Days follow
    // the historical calendar: 1582-10-04 is directly followed by 1582-10-15, so they lie 1 day
    // apart, and dates before the change count as Julian, which is included in the 3652060 days
    // from year 1 to 9999.
    const Case aCases[] = {
        {"m", cDate(2020, 1, 15), cDate(2021, 3, 20), 14},
        {"m", cDate(2020, 3, 20), cDate(2021, 3, 10), 11},
        {"m", cDate(2020, 3, 20), cDate(2020, 3, 20), 0},
        {"m", cDate(2020, 1, 31), cDate(2020, 2, 29), 0},
        {"y", cDate(2020, 3, 20), cDate(2021, 3, 10), 0},
        {"y", cDate(2020, 3, 20), cDate(2022, 3, 20), 2},
        {"y", cDate(2020, 3, 20), cDate(2022, 2, 28), 1},
        {"y", cDate(2020, 2, 29), cDate(2021, 2, 28), 0},
        {"y", cDate(2020, 1, 1), cDate(2020, 12, 31), 0},
        {"w", cDate(2026, 1, 1), cDate(2026, 1, 15), 2},
        {"w", cDate(2026, 1, 1), cDate(2026, 1, 14), 1},
        {"d", cDate(2026, 1, 1), cDate(2026, 1, 15), 14},
        {"d", cDate(2024, 2, 28), cDate(2024, 3, 1), 2},
        {"d", cDate(2023, 2, 28), cDate(2023, 3, 1), 1},
        {"d", cDate(1969, 12, 31), cDate(1970, 1, 1), 1},
        {"d", cDate(1582, 10, 4), cDate(1582, 10, 15), 1},
        {"d", cDate(1, 1, 1), cDate(9999, 12, 31), 3652060},
        {"d", cDate(2026, 5, 5), cDate(2026, 5, 5), 0},
        // The unit is checked first, then the dates, then their order.
        {"D", cDate(2026, 1, 1), cDate(2026, 1, 15), -5},
        {"dd", cDate(2026, 1, 1), cDate(2026, 1, 15), -5},
        {"", cDate(2026, 1, 1), cDate(2026, 1, 15), -5},
        {"x", cDate(2026, 2, 30), cDate(2026, 1, 15), -5},
        {"d", cDate(2026, 2, 30), cDate(2026, 1, 15), -49},
        {"d", cDate(2026, 1, 15), cDate(2026, 0, 1), -49},
        {"d", cDate(2026, 1, 15), cDate(2026, 1, 14), -19},
        {"y", cDate(2027, 1, 1), cDate(2026, 12, 31), -19},
    };
    for (const Case& oCase : aCases)
    {
        // Many rows share the same unit, so the trace needs both dates to identify the failing
        // one.
        SCOPED_TRACE(::testing::Message()
                     << oCase.strUnit << " " << oCase.oFirst.GetYear() << "-"
                     << oCase.oFirst.GetMonth() << "-" << oCase.oFirst.GetDay() << " .. "
                     << oCase.oSecond.GetYear() << "-" << oCase.oSecond.GetMonth() << "-"
                     << oCase.oSecond.GetDay());
        EXPECT_EQ(cDate::DateDiff(oCase.strUnit, oCase.oFirst, oCase.oSecond), oCase.nExpected);
    }
}

TEST_F(DateTimeText, DateDifferencesOfTexts)
{
    // Each text is parsed on its own, so the two notations may be mixed in one call.
    EXPECT_EQ(cDate::DateDiff(cString("m"), cString("15.01.2020"), cString("2021.03.20")), 14);
    // A failed parse gives the OR of both parse codes.
    EXPECT_EQ(cDate::DateDiff(cString("d"), cString("2026-01-01"), cString("01.01.2026")),
              ERR_INVALID_ARG.error_code);
    // The first text parses and contributes 0, which leaves the code of the second one unchanged
    // in the OR.
    EXPECT_EQ(cDate::DateDiff(cString("d"), cString("01.01.2026"), cString("31.02.2026")),
              ERR_OUT_OF_RANGE.error_code);
    // Both texts fail, each with a different code, so the combined value can be told from a result
    // that reports just one of them.
    EXPECT_EQ(cDate::DateDiff(cString("d"), cString("17.12.26"), cString("31.02.2026")),
              ERR_UNKNOWN_FORMAT.error_code | ERR_OUT_OF_RANGE.error_code);
    // The unit is checked after parsing.
    EXPECT_EQ(cDate::DateDiff(cString("q"), cString(""), cString("01.01.2026")),
              ERR_INVALID_ARG.error_code);
    EXPECT_EQ(cDate::DateDiff(cString("q"), cString("01.01.2026"), cString("02.01.2026")),
              ERR_INVALID_ARG.error_code);
}

TEST_F(DateTimeText, TimeDifferences)
{
    struct Case
    {
        const char* strUnit;
        cTime oFirst;
        cTime oSecond;
        tInt nExpected;
    };
    // The difference is taken in whole seconds and then divided down: 01:00:00 to 03:59:59 is
    // 10799 seconds, 10799 / 60 = 179 minutes and 10799 / 3600 = 2 hours. The units are capital
    // letters here, and "h" is refused. Because microseconds are dropped before the comparison,
    // .500 to .100 within one second gives 0 and not the -19 for a wrong order, yet a microsecond
    // count of 1000000 is refused as out of range.
    const Case aCases[] = {
        {"H", cTime(1, 0, 0, 0), cTime(3, 59, 59, 0), 2},
        {"M", cTime(1, 0, 0, 0), cTime(3, 59, 59, 0), 179},
        {"S", cTime(1, 0, 0, 0), cTime(3, 59, 59, 0), 10799},
        {"S", cTime(0, 0, 0, 0), cTime(23, 59, 59, 999999), 86399},
        {"S", cTime(5, 5, 5, 5), cTime(5, 5, 5, 5), 0},
        // Microseconds do not count.
        {"S", cTime(1, 0, 0, 999999), cTime(1, 0, 1, 0), 1},
        {"S", cTime(1, 0, 0, 500), cTime(1, 0, 0, 100), 0},
        {"h", cTime(1, 0, 0, 0), cTime(2, 0, 0, 0), -5},
        {"HH", cTime(1, 0, 0, 0), cTime(2, 0, 0, 0), -5},
        {"H", cTime(24, 0, 0, 0), cTime(2, 0, 0, 0), -49},
        {"H", cTime(1, 0, 0, 0), cTime(2, 0, 0, 1000000), -49},
        {"M", cTime(2, 0, 0, 0), cTime(1, 59, 0, 0), -19},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(::testing::Message()
                     << oCase.strUnit << " " << oCase.oFirst.GetHour() << ":"
                     << oCase.oFirst.GetMinute() << ":" << oCase.oFirst.GetSecond() << " .. "
                     << oCase.oSecond.GetHour() << ":" << oCase.oSecond.GetMinute() << ":"
                     << oCase.oSecond.GetSecond());
        EXPECT_EQ(cTime::TimeDiff(oCase.strUnit, oCase.oFirst, oCase.oSecond), oCase.nExpected);
    }

    // 90 minutes and 59 seconds; the started minute does not count.
    EXPECT_EQ(cTime::TimeDiff(cString("M"), cString("08:00:00"), cString("09:30:59")), 90);
    EXPECT_EQ(cTime::TimeDiff(cString("M"), cString("8:00:00"), cString("24:00:00")),
              ERR_UNKNOWN_FORMAT.error_code | ERR_OUT_OF_RANGE.error_code);
    EXPECT_EQ(cTime::TimeDiff(cString("M"), cString("08:00:00"), cString("")),
              ERR_INVALID_ARG.error_code);
}

TEST_F(DateTimeText, UnFormat)
{
    struct Case
    {
        const char* strFormat;
        const char* strInput;
        // Fields for which the pattern reads nothing are expected as 0, also month and day, so the
        // outcome need not be a valid date.
        int y, mo, d, h, mi, s;
    };
    // Numbers are built digit by digit on top of what the field holds, so "%d%d" on "1 2" gives 1
    // * 10 + 2 = 12. Two-digit years from 69 up belong to 1900, those below to 2000. Names are
    // compared as whole words without regard to case, which is why "Sept" does not match %b. PM
    // adds 12 to hours below 12, so 12 and 13 stay, and AM turns 12 into 0; the hour therefore has
    // to be read before %p.
    const Case aCases[] = {
        {"%d.%m.%Y %H:%M:%S", "17.12.2026 08:05:09", 2026, 12, 17, 8, 5, 9},
        {"%Y-%m-%d", "2026-12-17", 2026, 12, 17, 0, 0, 0},
        // Separators in the pattern are ignored; the readers skip the input's.
        {"%Y%m%d", "2026/12/17", 2026, 12, 17, 0, 0, 0},
        {"%Y%m%d", "20261217", 2026, 12, 17, 0, 0, 0},
        {"%d %b %y", "5 dec 99", 1999, 12, 5, 0, 0, 0},
        {"%y", "68", 2068, 0, 0, 0, 0, 0},
        {"%y", "69", 1969, 0, 0, 0, 0, 0},
        {"%y", "00", 2000, 0, 0, 0, 0, 0},
        {"%B %d, %Y", "SEPTEMBER 3, 2021", 2021, 9, 3, 0, 0, 0},
        {"%b", "  -Sep", 0, 9, 0, 0, 0, 0},
        {"%b", "Sept", 0, 0, 0, 0, 0, 0},
        {"%b", "2026", 0, 0, 0, 0, 0, 0},
        {"%I:%M %p", "12:30 AM", 0, 0, 0, 0, 30, 0},
        {"%I:%M %p", "11:30 am", 0, 0, 0, 11, 30, 0},
        {"%I:%M %p", "01:15 PM", 0, 0, 0, 13, 15, 0},
        {"%I:%M %p", "12:00 pm", 0, 0, 0, 12, 0, 0},
        {"%H:%M %P", "13:00 PM", 0, 0, 0, 13, 0, 0},
        {"%I:%M %p", "01:15 XM", 0, 0, 0, 65535, 15, 0},
        // The hour is not read yet: PM adds to 0.
        {"%p %I", "PM 3", 0, 0, 0, 123, 0, 0},
        {"%Y", "abc", 0, 0, 0, 0, 0, 0},
        {"%Y", "", 0, 0, 0, 0, 0, 0},
        {"", "2026", 0, 0, 0, 0, 0, 0},
        {"%Q%Y", "2026", 2026, 0, 0, 0, 0, 0},
        {"%Y%", "2026", 2026, 0, 0, 0, 0, 0},
        // At most four, respectively two, digits per conversion.
        {"%Y%m", "2026123", 2026, 12, 0, 0, 0, 0},
        {"%d%d", "1 2", 0, 0, 12, 0, 0, 0},
        // The input ends before the pattern.
        {"%d.%m.%Y %H:%M:%S", "17.12", 0, 12, 17, 0, 0, 0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(::testing::Message() << "'" << c.strFormat << "' on '" << c.strInput << "'");
        // None of the fields starts at 0, so the zeros expected in the table show that UnFormat
        // clears the old value, microseconds included.
        cDateTime oValue(1111, 11, 11, 11, 11, 11, 111);
        // The result is also OK when nothing matched, as for "%Y" on "abc" or an empty input. A
        // caller has to look at the fields to learn whether something was read.
        EXPECT_TRUE(oValue.UnFormat(c.strFormat, c.strInput).IsOk());
        EXPECT_EQ(oValue.GetYear(), c.y);
        EXPECT_EQ(oValue.GetMonth(), c.mo);
        EXPECT_EQ(oValue.GetDay(), c.d);
        EXPECT_EQ(oValue.GetHour(), c.h);
        EXPECT_EQ(oValue.GetMinute(), c.mi);
        EXPECT_EQ(oValue.GetSecond(), c.s);
        EXPECT_EQ(oValue.Microseconds(), 0);
    }
}

TEST_F(DateTimeText, FormatAndUnFormatRoundTrip)
{
    const char* const strPattern = "%d.%m.%Y %H:%M:%S";
    // Single digits in all fields but the year exercise the leading zeros in both directions. The
    // microseconds must be 0, since the pattern does not carry them and the comparison would
    // otherwise differ.
    const cDateTime oSource(1987, 6, 5, 4, 3, 2, 0);
    cDateTime oParsed;
    ASSERT_TRUE(oParsed.UnFormat(strPattern, oSource.Format(strPattern)).IsOk());
    EXPECT_EQ(oParsed.ToTimeStamp(), oSource.ToTimeStamp());
}

TEST_F(DateTimeText, FormatNormalisesInTheLocalZone)
{
    // The C library does not report an unknown zone name but falls back to UTC, where 02:30 exists
    // and the expectation below would fail. Looking for the zone file first turns that into a
    // skip.
    std::FILE* pZone = std::fopen("/usr/share/zoneinfo/Europe/Berlin", "rb");
    if (pZone == nullptr)
    {
        GTEST_SKIP() << "no zone data for Europe/Berlin";
    }
    std::fclose(pZone);
    // Declared inside the test, so it takes effect after the fixture's UTC zone and is destroyed
    // before it.
    vexo_test::cScopedTimeZone oZone("Europe/Berlin");
    // 02:30 does not exist on the day the clocks go forward.
    EXPECT_EQ(Str(cDateTime(2026, 3, 29, 2, 30, 0, 0).Format("%Y-%m-%d %H:%M")),
              "2026-03-29 03:30");
    // A summer time must keep its hour. If the conversion took the fields as standard time,
    // normalising would move 12:00 to 13:00.
    EXPECT_EQ(Str(cDateTime(2026, 7, 1, 12, 0, 0, 0).Format("%H:%M")), "12:00");
}

TEST_F(DateTimeText, FormatWithAnEmptyResultEnds)
{
    // A locale without AM/PM texts makes strftime report 0 characters for
    // "%p", which looks like a full buffer; the retries stop.
    const char* const aLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE"};
    const char* strFound = nullptr;
    for (const char* strLocale : aLocales)
    {
        // setlocale returns null and changes nothing if the name is not installed, so the
        // spellings can be tried in turn.
        if (std::setlocale(LC_TIME, strLocale) != nullptr)
        {
            strFound = strLocale;
            break;
        }
    }
    if (strFound == nullptr)
    {
        GTEST_SKIP() << "no German locale installed";
    }
    // The text is kept in a variable so that the C locale is back before the check runs;
    // formatting itself has to happen while the German locale is active.
    const std::string strResult = Str(cDateTime(2026, 12, 17, 8, 5, 9, 0).Format("%p"));
    std::setlocale(LC_TIME, "C");
    EXPECT_EQ(strResult, "");
}
