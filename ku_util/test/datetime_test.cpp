/*
 * Checks how date and time values are stored, turned into 64-bit microsecond stamps and back,
 * compared and read from the clock. A stamp counts from one of two origins, and most stamp tests
 * convert the same value with both and expect the fixed distance unix_origin between them. The
 * calendar helpers at the top are a second, separate statement of the calendar rules, used to
 * enumerate valid days and to bound clock readings. Values are mostly compared as text through
 * describe, so a failure prints the fields themselves. The clock tests run under a fixed time zone
 * fixture, while the others need no zone.
 */
#include <ku_util/datetime/datetime.h>

#include "fixed_time_zone.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ctime>
#include <sstream>
#include <string>

namespace
{

using ku_util::datetime::Date;
using ku_util::datetime::DateTime;
using ku_util::datetime::MicroSecondsSinceJulianDateOrigin;
using ku_util::datetime::MicroSecondsSinceUnixTimeOrigin;
using ku_util::datetime::Time;
using ku_util::datetime::timestamp_t;

// Stamp of 1970-01-01 00:00 counted from the Julian date origin. It is exactly 2440588 days of
// 86400000000 microseconds, so midnight is a multiple of usecs_per_day with either origin.
constexpr timestamp_t unix_origin = 210866803200000000LL;
constexpr timestamp_t usecs_per_day = 86400000000LL;

// Joins the seven fields without padding or range checks, so unusual values stay visible: month -1
// and day 40 of year 70000 begin as "70000--1-40".
std::string describe(const DateTime& value)
{
    std::ostringstream text;
    text << value.getYear() << '-' << value.getMonth() << '-' << value.getDay() << ' '
         << value.getHour() << ':' << value.getMinute() << ':' << value.getSecond() << '.'
         << value.getMicrosecond();
    return text.str();
}

// Compares by text and not with operator==, so these checks do not depend on the comparison
// operators, which have their own test below.
void expectFields(const DateTime& value, int year, int month, int day, int hour, int minute,
                  int second, int microsecond)
{
    EXPECT_EQ(describe(value),
              describe(DateTime(year, month, day, hour, minute, second, microsecond)));
}

// Julian calendar up to 1582, Gregorian from then on.
bool isLeapYear(int year)
{
    // 1500 is a leap year by the first rule, while 1700 is not by the second. 1582 itself takes
    // the Gregorian branch, but it is not divisible by 4, so both rules agree on it.
    if (year < 1582)
    {
        return year % 4 == 0;
    }
    return (year % 4 == 0) && ((year % 100 != 0) || (year % 400 == 0));
}

// The month must be 1 to 12, because it indexes the table directly. February 1900 gives 28 and
// February 2000 gives 29.
int daysInMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return (month == 2 && isLeapYear(year)) ? 29 : days[month - 1];
}

TEST(DateTimeValues, StartAtZeroAndKeepWholeInts)
{
    const DateTime empty;
    expectFields(empty, 0, 0, 0, 0, 0, 0, 0);

    // No truncation to 16 bits, no validation on set.
    DateTime value;
    value.setYear(70000);
    value.setMonth(-1);
    value.setDay(40);
    value.setHour(99);
    value.setMinute(-7);
    value.setSecond(1000);
    value.setMicrosecond(2000000);
    expectFields(value, 70000, -1, 40, 99, -7, 1000, 2000000);

    // Each set call follows a constructor with different numbers, so a field that set forgot to
    // write would keep its old value and fail the comparison.
    Date date(2026, 12, 17);
    date.set(1999, 1, 2);
    EXPECT_EQ(date, Date(1999, 1, 2));
    Time time(1, 2, 3, 4);
    time.set(5, 6, 7, 8);
    EXPECT_EQ(time, Time(5, 6, 7, 8));
    DateTime both(1, 2, 3, 4, 5, 6, 7);
    both.set(2026, 12, 17, 8, 5, 9, 10);
    expectFields(both, 2026, 12, 17, 8, 5, 9, 10);
}

// The expected numbers are fixed constants, so an error made the same way in both directions of
// the conversion still shows. For 2000-02-29 12:34:56.789012, 2451604 days of 86400 seconds plus
// 45296 seconds give 211818630896 seconds, followed by the microseconds 789012.
TEST(DateTimeTimestamp, KnownStampsForBothOrigins)
{
    struct Case
    {
        DateTime value;
        timestamp_t julian;
    };
    const Case cases[] = {
        {DateTime(1970, 1, 1, 0, 0, 0, 0), unix_origin},
        {DateTime(2000, 2, 29, 12, 34, 56, 789012), 211818630896789012LL},
        {DateTime(1, 1, 1, 0, 0, 0, 0), 148731033600000000LL},
        {DateTime(1969, 12, 31, 23, 59, 59, 999999), unix_origin - 1},
        {DateTime(1970, 1, 2, 0, 0, 0, 0), unix_origin + usecs_per_day},
        // Date 0-0-0: only the time of day counts.
        {DateTime(0, 0, 0, 0, 0, 1, 0), 1000000},
        {DateTime(0, 0, 0, 1, 0, 0, 0), 3600000000LL},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(describe(c.value));
        EXPECT_EQ(c.value.toTimestamp(MicroSecondsSinceJulianDateOrigin), c.julian);
        // The Unix stamp is derived from the Julian one, so each row covers both origins. For the
        // 0-0-0 rows this gives a large negative number.
        EXPECT_EQ(c.value.toTimestamp(MicroSecondsSinceUnixTimeOrigin), c.julian - unix_origin);
    }
}

TEST(DateTimeTimestamp, SetFromStampForBothOrigins)
{
    struct Case
    {
        timestamp_t stamp;
        ku_util::datetime::TimestampReference reference;
        DateTime expected;
    };
    // Negative stamps must round towards the earlier day: -1 is the last microsecond of 1969, not
    // a negative time on 1970-01-01. The row with minus 365 days lands on 1969-01-01 because 1969
    // is not a leap year.
    const Case cases[] = {
        {0, MicroSecondsSinceUnixTimeOrigin, DateTime(1970, 1, 1, 0, 0, 0, 0)},
        {usecs_per_day, MicroSecondsSinceUnixTimeOrigin, DateTime(1970, 1, 2, 0, 0, 0, 0)},
        {-1, MicroSecondsSinceUnixTimeOrigin, DateTime(1969, 12, 31, 23, 59, 59, 999999)},
        {-usecs_per_day * 365, MicroSecondsSinceUnixTimeOrigin, DateTime(1969, 1, 1, 0, 0, 0, 0)},
        {unix_origin, MicroSecondsSinceJulianDateOrigin, DateTime(1970, 1, 1, 0, 0, 0, 0)},
        {211818630896789012LL, MicroSecondsSinceJulianDateOrigin,
         DateTime(2000, 2, 29, 12, 34, 56, 789012)},
        {148731033600000000LL, MicroSecondsSinceJulianDateOrigin, DateTime(1, 1, 1, 0, 0, 0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stamp);
        // Starts with 9 in each field, so one that set leaves unwritten cannot pass as a correct
        // zero.
        DateTime value(9, 9, 9, 9, 9, 9, 9);
        value.set(c.stamp, c.reference);
        EXPECT_EQ(describe(value), describe(c.expected));
    }
}

// 4 October 1582 is followed directly by 15 October, so their stamps lie one day apart and not
// eleven.
TEST(DateTimeTimestamp, CalendarChangeSkipsTenDays)
{
    const timestamp_t last_julian =
        DateTime(1582, 10, 4, 0, 0, 0, 0).toTimestamp(MicroSecondsSinceJulianDateOrigin);
    const timestamp_t first_gregorian =
        DateTime(1582, 10, 15, 0, 0, 0, 0).toTimestamp(MicroSecondsSinceJulianDateOrigin);
    EXPECT_EQ(first_gregorian - last_julian, usecs_per_day);

    // The ten skipped dates can still be stored as fields. They are counted by the Julian calendar
    // and come back as the Gregorian name of the same day, ten days later: 5 October returns as 15
    // October, 14 October as 24 October. The time of day, 6:00, must survive the trip.
    for (int day = 5; day <= 14; ++day)
    {
        SCOPED_TRACE(day);
        DateTime value;
        value.set(DateTime(1582, 10, day, 6, 0, 0, 0).toTimestamp(MicroSecondsSinceUnixTimeOrigin),
                  MicroSecondsSinceUnixTimeOrigin);
        expectFields(value, 1582, 10, day + 10, 6, 0, 0, 0);
    }
}

// Every valid day from 0001-01-01 to 9999-12-31, before and after 1970.
TEST(DateTimeTimestamp, EveryDayRoundTripsWithBothOrigins)
{
    // Limits the output when the conversion is broken. The limit is tested once per year, so the
    // year in which it is reached still runs to its end.
    int failures = 0;
    // Midnight stamp of the day before; 0 means that no day has been visited yet. Zero is free for
    // this because the first day, 0001-01-01, already has the stamp 148731033600000000.
    timestamp_t previous = 0;
    for (int year = 1; year <= 9999 && failures < 5; ++year)
    {
        for (int month = 1; month <= 12; ++month)
        {
            for (int day = 1; day <= daysInMonth(year, month); ++day)
            {
                // The skipped dates do not return as themselves, so they have no place in a round
                // trip. Leaving them out also keeps the one-day step check valid from 4 to 15
                // October.
                if (year == 1582 && month == 10 && day >= 5 && day <= 14)
                {
                    continue;
                }
                // A time of day that changes with the date covers every field.
                const DateTime value(year, month, day, day % 24, (day * 7) % 60, (month * 5) % 60,
                                     (year * 37) % 1000000);
                const timestamp_t julian = value.toTimestamp(MicroSecondsSinceJulianDateOrigin);
                const timestamp_t unix_stamp = value.toTimestamp(MicroSecondsSinceUnixTimeOrigin);
                DateTime from_julian;
                from_julian.set(julian, MicroSecondsSinceJulianDateOrigin);
                DateTime from_unix;
                from_unix.set(unix_stamp, MicroSecondsSinceUnixTimeOrigin);
                // Rounds down to midnight, so that the varying time of day does not disturb the
                // step from one day to the next. The remainder is the time of day because Julian
                // stamps are positive throughout these years.
                const timestamp_t midnight = julian - julian % usecs_per_day;
                // Four conditions must hold for a day: both round trips return the same value, the
                // two stamps differ by unix_origin, and midnight lies exactly one day after the
                // previous one. The last condition finds a gap or a doubled day that a round trip
                // alone could miss. It is skipped for the first day.
                if (from_julian != value || from_unix != value ||
                    unix_stamp != julian - unix_origin ||
                    (previous != 0 && midnight - previous != usecs_per_day))
                {
                    ADD_FAILURE() << describe(value) << " came back as " << describe(from_julian)
                                  << " and " << describe(from_unix);
                    ++failures;
                }
                previous = midnight;
            }
        }
    }
}

// The Unix-origin stamp of a Gregorian date is the C library's UTC count.
TEST(DateTimeTimestamp, UnixOriginMatchesTimegm)
{
    // Starts after the calendar change, since timegm applies Gregorian rules to earlier dates too.
    // Steps of 7 years share no factor with 12, so the months all get their turn. The first date
    // is 1583-12-03: 1583 % 12 is 11 and 1583 % 31 is 2.
    for (int year = 1583; year <= 9999; year += 7)
    {
        const int month = 1 + year % 12;
        const int day = 1 + year % daysInMonth(year, month);
        SCOPED_TRACE(describe(DateTime(year, month, day, 0, 0, 0, 0)));
        std::tm broken_down{};
        // A tm structure counts years from 1900 and months from 0, but days of the month from 1.
        broken_down.tm_year = year - 1900;
        broken_down.tm_mon = month - 1;
        broken_down.tm_mday = day;
        broken_down.tm_hour = 13;
        broken_down.tm_min = 14;
        broken_down.tm_sec = 15;
        // timegm yields whole seconds, so they are scaled to microseconds and the 16 microseconds
        // of the tested value are added.
        const timestamp_t expected = static_cast<timestamp_t>(timegm(&broken_down)) * 1000000 + 16;
        EXPECT_EQ(
            DateTime(year, month, day, 13, 14, 15, 16).toTimestamp(MicroSecondsSinceUnixTimeOrigin),
            expected);
    }
}

// Unchecked fields may hold any int and stamps any 64-bit value; the
// conversions must stay defined (the sanitizers abort otherwise).
TEST(DateTimeTimestamp, ExtremeValuesStayDefined)
{
    const DateTime large(INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX);
    const DateTime small(INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN);
    for (const DateTime& value : {large, small})
    {
        // The two origins still differ by the stamp of 1970, modulo 2^64.
        const uint64_t julian =
            static_cast<uint64_t>(value.toTimestamp(MicroSecondsSinceJulianDateOrigin));
        const uint64_t unix_stamp =
            static_cast<uint64_t>(value.toTimestamp(MicroSecondsSinceUnixTimeOrigin));
        // The subtraction is unsigned because it may wrap, which is defined for uint64_t but not
        // for timestamp_t.
        EXPECT_EQ(julian - unix_stamp, static_cast<uint64_t>(unix_origin));
    }

    const timestamp_t stamps[] = {INT64_MAX, INT64_MIN, -1};
    for (timestamp_t stamp : stamps)
    {
        SCOPED_TRACE(stamp);
        DateTime value;
        // Nothing is checked after this first call; it has to run without undefined behaviour. The
        // hour checks below see the result of the second call.
        value.set(stamp, MicroSecondsSinceUnixTimeOrigin);
        value.set(stamp, MicroSecondsSinceJulianDateOrigin);
        // The hour may be negative here, since a stamp before the Julian origin can leave a
        // negative remainder. The bounds just require that whole days were taken out.
        EXPECT_LT(value.getHour(), 24);
        EXPECT_GT(value.getHour(), -24);
    }
}

TEST(DateTimeComparison, EqualOnlyWhenEveryFieldIsEqual)
{
    EXPECT_TRUE(Date(2026, 12, 17) == Date(2026, 12, 17));
    EXPECT_FALSE(Date(2026, 12, 17) != Date(2026, 12, 17));
    // Each entry differs from 2026-12-17 in exactly one field, so a comparison that ignored a
    // field would be caught by its entry. The times further down follow the same pattern.
    const Date other_dates[] = {Date(2025, 12, 17), Date(2026, 11, 17), Date(2026, 12, 16)};
    for (const Date& other : other_dates)
    {
        EXPECT_FALSE(Date(2026, 12, 17) == other);
        EXPECT_TRUE(Date(2026, 12, 17) != other);
    }

    EXPECT_TRUE(Time(8, 5, 9, 1) == Time(8, 5, 9, 1));
    const Time other_times[] = {Time(9, 5, 9, 1), Time(8, 6, 9, 1), Time(8, 5, 10, 1),
                                Time(8, 5, 9, 2)};
    for (const Time& other : other_times)
    {
        EXPECT_FALSE(Time(8, 5, 9, 1) == other);
        EXPECT_TRUE(Time(8, 5, 9, 1) != other);
    }

    const DateTime value(2026, 12, 17, 8, 5, 9, 1);
    EXPECT_TRUE(value == DateTime(2026, 12, 17, 8, 5, 9, 1));
    // One difference lies in the date part and the next in the time part, so a DateTime comparison
    // that looked at one half would fail.
    EXPECT_TRUE(value != DateTime(2026, 12, 18, 8, 5, 9, 1));
    EXPECT_TRUE(value != DateTime(2026, 12, 17, 8, 5, 9, 0));
    EXPECT_FALSE(value != DateTime(2026, 12, 17, 8, 5, 9, 1));
}

// Adds nothing to its base; the class name becomes the suite name of the clock tests.
class DateTimeClock : public FixedTimeZoneTest
{
};

TEST_F(DateTimeClock, LocalTimeIsUtcPlusTheZoneOffset)
{
    // The system time has to be read first. With the two readings swapped, the time passing
    // between them would be subtracted, and the difference could fall below the zone offset.
    const DateTime system = ku_util::datetime::getCurrentSystemDateTime();
    const DateTime local = ku_util::datetime::getCurrentLocalDateTime();
    const timestamp_t difference = local.toTimestamp(MicroSecondsSinceJulianDateOrigin) -
                                   system.toTimestamp(MicroSecondsSinceJulianDateOrigin);
    // The second reading comes later, never earlier.
    EXPECT_GE(difference, offset_microseconds);
    // Leaves a minute between the two readings, so that a slow or busy machine does not fail the
    // test.
    EXPECT_LT(difference, offset_microseconds + 60LL * 1000000);
}

TEST_F(DateTimeClock, ReadingsHoldARealDateAndTime)
{
    // The last two entries are put together from separate calls, each with its own clock reading,
    // to cover the date and time functions as well. Their fields need not belong to one instant,
    // so the loop checks ranges and does not compare the readings.
    const DateTime readings[] = {
        ku_util::datetime::getCurrentLocalDateTime(),
        ku_util::datetime::getCurrentSystemDateTime(),
        DateTime(ku_util::datetime::getCurrentLocalDate().getYear(),
                 ku_util::datetime::getCurrentLocalDate().getMonth(),
                 ku_util::datetime::getCurrentLocalDate().getDay(),
                 ku_util::datetime::getCurrentLocalTime().getHour(),
                 ku_util::datetime::getCurrentLocalTime().getMinute(),
                 ku_util::datetime::getCurrentLocalTime().getSecond(),
                 ku_util::datetime::getCurrentLocalTime().getMicrosecond()),
        DateTime(ku_util::datetime::getCurrentSystemDate().getYear(),
                 ku_util::datetime::getCurrentSystemDate().getMonth(),
                 ku_util::datetime::getCurrentSystemDate().getDay(),
                 ku_util::datetime::getCurrentSystemTime().getHour(),
                 ku_util::datetime::getCurrentSystemTime().getMinute(),
                 ku_util::datetime::getCurrentSystemTime().getSecond(),
                 ku_util::datetime::getCurrentSystemTime().getMicrosecond()),
    };
    for (const DateTime& now : readings)
    {
        SCOPED_TRACE(describe(now));
        // A plausibility bound: it catches years counted from 1900 or left at zero, and requires
        // that the clock of the machine is set.
        EXPECT_GE(now.getYear(), 2020);
        EXPECT_GE(now.getMonth(), 1);
        EXPECT_LE(now.getMonth(), 12);
        EXPECT_GE(now.getDay(), 1);
        EXPECT_LE(now.getDay(), daysInMonth(now.getYear(), now.getMonth()));
        EXPECT_GE(now.getHour(), 0);
        EXPECT_LE(now.getHour(), 23);
        EXPECT_GE(now.getMinute(), 0);
        EXPECT_LE(now.getMinute(), 59);
        EXPECT_GE(now.getSecond(), 0);
        // 60 is allowed for a leap second, as in the C library's tm_sec.
        EXPECT_LE(now.getSecond(), 60);
        EXPECT_GE(now.getMicrosecond(), 0);
        EXPECT_LE(now.getMicrosecond(), 999999);
    }
}

} // namespace
