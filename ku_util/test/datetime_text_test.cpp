/*
 * Checks the text side of the date and time types: formatting with strftime-like patterns, reading
 * dates and times in fixed forms, and reading a DateTime by a pattern. The tests are tables of
 * input and expected result, with a trace naming the row that failed. Formatting runs under the
 * fixed time zone fixture, since one test depends on the current local date. The reading tests
 * fill the target with marker values first, which shows whether set replaced, cleared or kept the
 * fields. The two parsing helpers for month names and AM/PM are also called directly, to see how
 * far they advance and what they do to the hour.
 */
#include <ku_util/datetime/datetime.h>
#include <ku_util/datetime/detail/datetime_detail.h>

#include "fixed_time_zone.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>

namespace
{

using ku_util::datetime::Date;
using ku_util::datetime::DateTime;
using ku_util::datetime::Time;

// Shows the raw fields without going through format, which is itself under test here. Fields out
// of range therefore appear as stored.
std::string describe(const DateTime& value)
{
    std::ostringstream text;
    text << value.getYear() << '-' << value.getMonth() << '-' << value.getDay() << ' '
         << value.getHour() << ':' << value.getMinute() << ':' << value.getSecond() << '.'
         << value.getMicrosecond();
    return text.str();
}

// A count of zero or less gives an empty string.
std::string repeat(const std::string& text, int count)
{
    std::string result;
    for (int n = 0; n < count; ++n)
    {
        result += text;
    }
    return result;
}

class DateTimeFormat : public FixedTimeZoneTest
{
};

TEST_F(DateTimeFormat, ConversionsKeepTheirCMeaning)
{
    struct Case
    {
        const char* format;
        const char* expected;
    };
    // The expected names and the layouts of %c, %x and %X are those of the C locale. 17 December
    // 2026 is day 351 because the eleven months before it hold 334 days, and %w counts from Sunday
    // as 0, so Thursday is 4. In "%%%d" the first two signs make a literal percent and the third
    // begins the day.
    const Case cases[] = {
        {"%Y-%m-%d %H:%M:%S", "2026-12-17 08:05:09"},
        {"%A %a %B %b", "Thursday Thu December Dec"},
        {"%j %U %W %w", "351 50 50 4"},
        {"%I %p %y", "08 AM 26"},
        {"%c", "Thu Dec 17 08:05:09 2026"},
        {"%x %X", "12/17/26 08:05:09"},
        {"%%%d.%m.%Y 100%%", "%17.12.2026 100%"},
        {"no conversion", "no conversion"},
    };
    // Microseconds are never shown.
    const DateTime value(2026, 12, 17, 8, 5, 9, 123456);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(value.format(c.format), c.expected);
    }
}

// An excess in one field carries into the next larger one. February 2026 has 28 days, so day 31
// becomes 3 March; hour 25 becomes 01:00 on the next day; month 13 with second 60 becomes
// 2027-01-01 00:01:00. Day 0 is the day before the first, which for March 2024 is 29 February. The
// weekday must follow the corrected date.
TEST_F(DateTimeFormat, FieldsOutOfRangeAreNormalised)
{
    struct Case
    {
        DateTime value;
        const char* expected;
    };
    const Case cases[] = {
        {DateTime(2026, 2, 31, 0, 0, 0, 0), "2026-03-03 00:00:00 Tue"},
        {DateTime(2026, 12, 17, 25, 0, 0, 0), "2026-12-18 01:00:00 Fri"},
        {DateTime(2026, 13, 1, 0, 0, 60, 0), "2027-01-01 00:01:00 Fri"},
        {DateTime(2024, 3, 0, 12, 0, 0, 0), "2024-02-29 12:00:00 Thu"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.value.format("%Y-%m-%d %H:%M:%S %a"), c.expected);
    }
}

// A Date has no time and shows 00:00:00. A Time has no date and takes the current local one, so
// its expected text depends on when the test runs.
TEST_F(DateTimeFormat, DateShowsMidnightAndTimeShowsToday)
{
    EXPECT_EQ(Date(2026, 12, 17).format("%Y-%m-%d %H:%M:%S"), "2026-12-17 00:00:00");

    // The day is read both before and after the call, because midnight may pass in between.
    const std::string before = ku_util::datetime::getCurrentLocalDate().format("%Y-%m-%d");
    const std::string formatted = Time(23, 59, 58, 999999).format("%Y-%m-%d %H:%M:%S");
    const std::string after = ku_util::datetime::getCurrentLocalDate().format("%Y-%m-%d");
    // A reading across midnight may give either day.
    EXPECT_TRUE(formatted == before + " 23:59:58" || formatted == after + " 23:59:58") << formatted;
}

// An empty pattern is valid input and not an error: the three types return empty text and do not
// throw.
TEST_F(DateTimeFormat, EmptyFormatGivesEmptyText)
{
    EXPECT_EQ(Date(2026, 12, 17).format(""), "");
    EXPECT_EQ(Time(8, 5, 9, 0).format(""), "");
    EXPECT_EQ(DateTime(2026, 12, 17, 8, 5, 9, 0).format(""), "");
}

TEST_F(DateTimeFormat, ForbiddenConversionThrowsWithTheFormat)
{
    const Date date(2026, 12, 17);
    const Time time(8, 5, 9, 0);
    const DateTime date_time(2026, 12, 17, 8, 5, 9, 0);
    // Wraps the three format methods in one signature, so the same list of patterns runs against
    // each type. The lambdas hold references, which is fine because the values outlive the array.
    const std::function<std::string(const std::string&)> formatters[] = {
        [&](const std::string& format) { return date.format(format); },
        [&](const std::string& format) { return time.format(format); },
        [&](const std::string& format) { return date_time.format(format); },
    };
    // The test is on the text: "%%Q" holds "%Q" too.
    const char* const formats[] = {"%Q", "%Y-%m-%d %e", "%s", "%Y %%%z", "%H:%M:%S.%f", "%%Q"};
    for (const auto& formatter : formatters)
    {
        for (const char* format : formats)
        {
            SCOPED_TRACE(format);
            try
            {
                // The returned text does not matter. Reaching the next line means that nothing was
                // thrown; an exception of another type leaves the test body and is reported as a
                // failure by the framework.
                formatter(format);
                ADD_FAILURE() << "no exception";
            }
            catch (const std::invalid_argument& error)
            {
                // The message must repeat the complete pattern and not just the conversion that
                // was refused.
                EXPECT_EQ(std::string(error.what()),
                          std::string("Invalid format string: ") + format);
            }
        }
    }
}

// The resulting text is left open on purpose, as it may differ between C libraries. What counts is
// that neither pattern is treated as forbidden.
TEST_F(DateTimeFormat, PermittedFlagsAndTrailingPercentDoNotThrow)
{
    const DateTime value(2026, 12, 17, 8, 5, 9, 0);
    EXPECT_NO_THROW(value.format("%#"));
    EXPECT_NO_THROW(value.format("%Y%"));
}

TEST_F(DateTimeFormat, LongResultGrowsTheBuffer)
{
    // 300 x "%A" needs 2400 characters, far beyond the first buffer.
    const DateTime value(2026, 12, 17, 8, 5, 9, 0);
    // Comparing the complete text also shows a result cut off or repeated when the buffer grows.
    EXPECT_EQ(value.format(repeat("%A", 300)), repeat("Thursday", 300));
}

TEST_F(DateTimeFormat, ExtremeFieldsFormatWithoutFault)
{
    const DateTime values[] = {
        DateTime(INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX),
        DateTime(INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN),
    };
    for (const DateTime& value : values)
    {
        SCOPED_TRACE(describe(value));
        // The exact text for such fields is not pinned; the call has to return something and must
        // not crash.
        EXPECT_FALSE(value.format("%Y-%m-%d %H:%M:%S %a %B %j").empty());
    }
}

TEST(DateFromText, AcceptsBothFixedFormsWithinRange)
{
    struct Case
    {
        const char* text;
        bool accepted;
        Date expected; // when accepted
    };
    // Two layouts are accepted, day first or year first, both exactly ten characters with two
    // dots. Day must be 1 to 31 and month 1 to 12, whereas year 0 is allowed. "2026.17.12" has the
    // right shape but fails because 17 is no month.
    const Case cases[] = {
        {"17.12.2026", true, Date(2026, 12, 17)},
        {"2026.12.17", true, Date(2026, 12, 17)},
        // The length of the month is not checked.
        {"31.02.2026", true, Date(2026, 2, 31)},
        {"9999.12.31", true, Date(9999, 12, 31)},
        {"0000.01.01", true, Date(0, 1, 1)},
        {"01.01.0001", true, Date(1, 1, 1)},
        {"", false, Date()},
        {"2026-12-17", false, Date()},
        {"17.12.26", false, Date()},
        {"1.2.2026", false, Date()},
        {"17.12.2026.", false, Date()},
        {"17..12.2026", false, Date()},
        {".17.2026", false, Date()},
        {"17122026", false, Date()},
        {" 17.12.2026", false, Date()},
        {"00.12.2026", false, Date()},
        {"32.12.2026", false, Date()},
        {"17.00.2026", false, Date()},
        {"17.13.2026", false, Date()},
        {"2026.17.12", false, Date()},
        {"12.2026.17", false, Date()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // A marker date that differs from the expected ones. After a refused text it must still be
        // there, so a failed set may not write part of its result.
        Date date(1111, 11, 11);
        EXPECT_EQ(date.set(std::string(c.text)), c.accepted);
        EXPECT_EQ(date, c.accepted ? c.expected : Date(1111, 11, 11));
    }
}

TEST(TimeFromText, AcceptsHoursMinutesSecondsWithinRange)
{
    struct Case
    {
        const char* text;
        bool accepted;
        Time expected; // when accepted
    };
    // Each part needs exactly two digits, and the ranges end at 23, 59 and 59, so second 60 is
    // refused. Missing, extra or doubled separators are refused as well.
    const Case cases[] = {
        {"23:59:59", true, Time(23, 59, 59, 0)},
        {"00:00:00", true, Time(0, 0, 0, 0)},
        {"08:05:09", true, Time(8, 5, 9, 0)},
        {"24:00:00", false, Time()},
        {"00:60:00", false, Time()},
        {"00:00:60", false, Time()},
        {"1:02:03", false, Time()},
        {"01:02:3", false, Time()},
        {"001:02:03", false, Time()},
        {"12:30", false, Time()},
        {"12:30:00:00", false, Time()},
        {"12::30:00", false, Time()},
        {"12-30-00", false, Time()},
        {"12:30:0a", false, Time()},
        {"", false, Time()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // The marker also fills the microseconds. An accepted text must set them to 0, although
        // the text does not mention them, and a refused one must leave them at 11.
        Time time(11, 11, 11, 11);
        EXPECT_EQ(time.set(std::string(c.text)), c.accepted);
        EXPECT_EQ(time, c.accepted ? c.expected : Time(11, 11, 11, 11));
    }
}

TEST(DateTimeFromPattern, ReadsFieldsByPattern)
{
    struct Case
    {
        const char* format;
        const char* text;
        DateTime expected;
    };
    // Numbers have a greatest width: %Y takes four digits, so "123456" gives 1234. Two-digit years
    // from 69 belong to the 1900s and those up to 68 to the 2000s. In the row with %p before %I,
    // PM turns hour 0 into 12, and the digits 0 and 3 are then appended: 12, 120, 1203. An unknown
    // AM/PM word sets the hour to -1.
    const Case cases[] = {
        {"%d.%m.%Y %H:%M:%S", "17.12.2026 08:05:09", DateTime(2026, 12, 17, 8, 5, 9, 0)},
        {"%Y-%m-%d", "2026-12-17", DateTime(2026, 12, 17, 0, 0, 0, 0)},
        // Literal separators of the pattern consume nothing; the numbers skip
        // whatever separates them.
        {"%Y%m%d", "2026/12/17", DateTime(2026, 12, 17, 0, 0, 0, 0)},
        {"%Y%m%d", "20261217", DateTime(2026, 12, 17, 0, 0, 0, 0)},
        {"%Y", "123456", DateTime(1234, 0, 0, 0, 0, 0, 0)},
        {"%d %b %y", "5 dec 99", DateTime(1999, 12, 5, 0, 0, 0, 0)},
        {"%y", "68", DateTime(2068, 0, 0, 0, 0, 0, 0)},
        {"%y", "69", DateTime(1969, 0, 0, 0, 0, 0, 0)},
        {"%B %d, %Y", "September 3, 2021", DateTime(2021, 9, 3, 0, 0, 0, 0)},
        {"%b", "Foo", DateTime(0, 0, 0, 0, 0, 0, 0)},
        {"%I:%M %p", "12:30 AM", DateTime(0, 0, 0, 0, 30, 0, 0)},
        {"%I:%M %p", "11:30 am", DateTime(0, 0, 0, 11, 30, 0, 0)},
        {"%I:%M %P", "01:30 PM", DateTime(0, 0, 0, 13, 30, 0, 0)},
        {"%I:%M %p", "12:30 pm", DateTime(0, 0, 0, 12, 30, 0, 0)},
        {"%H %p", "10 xx", DateTime(0, 0, 0, -1, 0, 0, 0)},
        // %p before the hour works on the hour read so far.
        {"%p %I", "PM 03", DateTime(0, 0, 0, 1203, 0, 0, 0)},
        {"%Y", "abc", DateTime(0, 0, 0, 0, 0, 0, 0)},
        {"%Y", "", DateTime(0, 0, 0, 0, 0, 0, 0)},
        {"", "2026", DateTime(0, 0, 0, 0, 0, 0, 0)},
        {"%Q%Y", "2026", DateTime(2026, 0, 0, 0, 0, 0, 0)},
        {"%Y%", "2026", DateTime(2026, 0, 0, 0, 0, 0, 0)},
        // Each conversion appends digits to what the field holds.
        {"%m%m", "1 2", DateTime(0, 12, 0, 0, 0, 0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.format) + " on " + c.text);
        // Marker values from 1 to 7 show that fields the pattern does not read are reset to 0 and
        // do not keep what they held.
        DateTime value(1, 2, 3, 4, 5, 6, 7);
        // The result is true in each row, even for "abc" or empty text, so it does not tell the
        // caller whether a field was read.
        EXPECT_TRUE(value.set(std::string(c.format), std::string(c.text)));
        EXPECT_EQ(describe(value), describe(c.expected));
    }
}

TEST(DateTimeFromPattern, RepeatedDigitsWrapInsteadOfOverflowing)
{
    DateTime value;
    // Digits are appended across the four conversions, so the year would become 9999999999999999.
    // Modulo 4294967296 that leaves 1874919423, which fits a signed int.
    EXPECT_TRUE(value.set(std::string("%Y%Y%Y%Y"), std::string("9999 9999 9999 9999")));
    // 9999999999999999 modulo 2^32, read as a signed int.
    EXPECT_EQ(value.getYear(), static_cast<int>(9999999999999999ULL % 4294967296ULL));
}

TEST(DateTimeParseMonth, KnowsTheEnglishNamesInAnyCase)
{
    struct Case
    {
        const char* text;
        int month;
        size_t consumed;
    };
    // A word must be a full month name or its three-letter form; "Sept" and "Decembers" are
    // neither and give 0. Unknown words are still consumed. A digit is not skipped, so "5 Dec"
    // stops at once with nothing consumed. In " ,-Dec 5" three skipped characters and three
    // letters make 6.
    const Case cases[] = {
        {"January", 1, 7},
        {"february", 2, 8},
        {"MARCH", 3, 5},
        {"aPRIL", 4, 5},
        {"May", 5, 3},
        {"june", 6, 4},
        {"July", 7, 4},
        {"August", 8, 6},
        {"September", 9, 9},
        {"October", 10, 7},
        {"November", 11, 8},
        {"December", 12, 8},
        {"jan", 1, 3},
        {"FEB", 2, 3},
        {"Mar", 3, 3},
        {"apr", 4, 3},
        {"jun", 6, 3},
        {"jul", 7, 3},
        {"aug", 8, 3},
        {"sep", 9, 3},
        {"oct", 10, 3},
        {"nov", 11, 3},
        {"dec", 12, 3},
        // Blanks and punctuation before the word are skipped; the word ends
        // at the first character that is not a letter.
        {" ,-Dec 5", 12, 6},
        {"Sept", 0, 4},
        {"Ju", 0, 2},
        {"", 0, 0},
        {"5 Dec", 0, 0},
        {"Decembers", 0, 9},
    };
    // The second round repeats the lookups after the unknown words of the first have been seen.
    for (int round = 0; round < 2; ++round)
    {
        // An unknown word must not change what later lookups find.
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.text);
            const std::string text(c.text);
            std::string::const_iterator it = text.begin();
            EXPECT_EQ(ku_util::datetime::detail::ParseMonth(it, text.end()), c.month);
            // ParseMonth moves the caller's iterator, and the distance from the start shows where
            // the next conversion would go on reading.
            EXPECT_EQ(static_cast<size_t>(it - text.begin()), c.consumed);
        }
    }
}

TEST(DateTimeParseAMPM, ShiftsTheHour)
{
    struct Case
    {
        int hour;
        const char* text;
        int expected;
    };
    // AM turns 12 into 0 and keeps other hours. PM adds 12 to hours from 0 to 11 and leaves 12, 13
    // and the error value -1 alone. In "A.M." the word ends at the first dot, so "A" is read,
    // which is unknown and gives -1, as do empty text and "AMX".
    const Case cases[] = {
        {12, "AM", 0},   {0, "AM", 0},   {11, "am", 11}, {13, "AM", 13}, {0, "PM", 12},
        {11, "pm", 23},  {12, "PM", 12}, {13, "PM", 13}, {-1, "PM", -1}, {5, " .pM", 17},
        {5, "A.M.", -1}, {5, "", -1},    {5, "AMX", -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.text) + " on " + std::to_string(c.hour));
        const std::string text(c.text);
        std::string::const_iterator it = text.begin();
        // ParseAMPM changes the hour in place, so it gets a copy and the row stays const.
        int hour = c.hour;
        ku_util::datetime::detail::ParseAMPM(it, text.end(), hour);
        EXPECT_EQ(hour, c.expected);
    }
}

} // namespace
