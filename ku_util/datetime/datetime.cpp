// Calendar values, the wall clock and time stamps.
#include <ku_util/datetime/datetime.h>

#include <cmath>
#include <ctime>
#include <sys/time.h>

namespace ku_util
{
namespace datetime
{

namespace
{

// Converts between calendar fields and a count of microseconds, and reads the wall clock into the
// same fields. Both directions go through a day number counted with the Julian origin; the Unix
// reference merely shifts the stamp by unix_origin before or after. Days up to 4 October 1582
// follow the Julian calendar and days from 15 October 1582 the Gregorian one. Date and Time store
// whatever they are given, so odd values first take effect in the conversion.
constexpr int64_t usecs_per_day = 86400000000LL;
constexpr int64_t usecs_per_hour = 3600000000LL;
constexpr int64_t usecs_per_minute = 60000000LL;
constexpr int64_t usecs_per_second = 1000000LL;
// The stamp of 1970-01-01 00:00:00 with the Julian origin.
constexpr timestamp_t unix_origin = 210866803200000000LL;
// Day number of 1582-10-15, the first Gregorian day, minus one; the forward
// and the backward conversion test against different bounds.
constexpr int64_t last_julian_day_forward = 2299170;
// The forward bound is tested before the Gregorian correction, when 1582-10-15 still counts as
// 2299171. The correction takes off 10, giving 2299161, the first number above this bound.
constexpr int64_t last_julian_day_backward = 2299160;
constexpr int64_t julian_day_offset = 1721117;

// Rounds down for negative values too, where a bare cast would round towards zero: -365.25 must
// become -366 for years before 0.
int64_t floorToInt(double value)
{
    return static_cast<int64_t>(std::floor(value));
}

// The fields are unchecked ints, so stamps of absurd values may not fit in
// 64 bits; unsigned arithmetic lets them wrap instead of being undefined.
uint64_t bits(int64_t value)
{
    // A negative field becomes its value modulo 2^64 and comes out right after the cast back: a
    // minute of -1 adds -60000000 microseconds.
    return static_cast<uint64_t>(value);
}

timestamp_t toTimestampJulian(int year, int month, int day, int hour, int minute, int second,
                              int microsecond)
{
    const uint64_t time_of_day =
        (bits(hour) * 3600u + bits(minute) * 60u + bits(second)) * bits(usecs_per_second) +
        bits(microsecond);
    // An all-zero date means a time without a date, so 12:00 gives 43200000000.
    if (year == 0 && month == 0 && day == 0)
    {
        return static_cast<timestamp_t>(time_of_day);
    }

    // The year counted from March puts the leap day at its end.
    int64_t march_month = static_cast<int64_t>(month) - 3;
    int64_t march_year = year;
    if (march_month < 0)
    {
        // January and February become months 10 and 11 of the year before.
        march_month += 12;
        march_year -= 1;
    }

    // The 30.6 term yields the days before each month counted from March: 0, 31, 61, 92 and so on.
    // For 1970-01-01 the sum is 719177 + 306 + 1 + 1721117 = 2440601.
    int64_t julian_day = floorToInt(365.25 * static_cast<double>(march_year)) +
                         floorToInt(30.6 * static_cast<double>(march_month) + 0.5) + day +
                         julian_day_offset;
    if (julian_day > last_julian_day_forward)
    {
        // Drops the leap days of the century years but keeps those divisible by 400. For
        // 1970-01-01 this is -19 + 4 + 2, giving 2440588, and times usecs_per_day that is
        // unix_origin.
        julian_day = julian_day - floorToInt(static_cast<double>(march_year) / 100.0) +
                     floorToInt(static_cast<double>(march_year) / 400.0) + 2;
    }
    return static_cast<timestamp_t>(bits(julian_day) * bits(usecs_per_day) + time_of_day);
}

// If the clock or the conversion fails, the result has all fields zero, which is also what a
// default DateTime holds.
DateTime readClock(bool local)
{
    timeval now{};
    if (gettimeofday(&now, nullptr) != 0)
    {
        return DateTime();
    }
    std::tm broken_down{};
    const time_t seconds = now.tv_sec;
    // The _r variants write into the local broken_down, so concurrent calls share no result
    // buffer.
    const std::tm* converted =
        local ? localtime_r(&seconds, &broken_down) : gmtime_r(&seconds, &broken_down);
    if (converted == nullptr)
    {
        return DateTime();
    }
    // tm counts years from 1900 and months from 0.
    return DateTime(broken_down.tm_year + 1900, broken_down.tm_mon + 1, broken_down.tm_mday,
                    broken_down.tm_hour, broken_down.tm_min, broken_down.tm_sec,
                    static_cast<int>(now.tv_usec));
}

Date dateOf(const DateTime& value)
{
    return Date(value.getYear(), value.getMonth(), value.getDay());
}

Time timeOf(const DateTime& value)
{
    return Time(value.getHour(), value.getMinute(), value.getSecond(), value.getMicrosecond());
}

} // namespace

// Date

Date::Date() : _day(0), _month(0), _year(0) {}

// Nothing is checked or normalized: 2021-01-32 is kept as it is, though it gives the same stamp as
// 2021-02-01.
Date::Date(int year, int month, int day) : _day(day), _month(month), _year(year) {}

void Date::set(int year, int month, int day)
{
    _year = year;
    _month = month;
    _day = day;
}

void Date::setDay(int day)
{
    _day = day;
}

int Date::getDay() const
{
    return _day;
}

void Date::setMonth(int month)
{
    _month = month;
}

int Date::getMonth() const
{
    return _month;
}

void Date::setYear(int year)
{
    _year = year;
}

int Date::getYear() const
{
    return _year;
}

// Time

Time::Time() : _hour(0), _minute(0), _second(0), _microsecond(0) {}

Time::Time(int hour, int minute, int second, int microsecond)
    : _hour(hour), _minute(minute), _second(second), _microsecond(microsecond)
{
}

void Time::set(int hour, int minute, int second, int microseconds)
{
    _hour = hour;
    _minute = minute;
    _second = second;
    _microsecond = microseconds;
}

void Time::setHour(int hour)
{
    _hour = hour;
}

int Time::getHour() const
{
    return _hour;
}

void Time::setMinute(int minute)
{
    _minute = minute;
}

int Time::getMinute() const
{
    return _minute;
}

void Time::setSecond(int second)
{
    _second = second;
}

int Time::getSecond() const
{
    return _second;
}

void Time::setMicrosecond(int microsecond)
{
    _microsecond = microsecond;
}

int Time::getMicrosecond() const
{
    return _microsecond;
}

// DateTime

DateTime::DateTime() = default;

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int microseconds)
    : Date(year, month, day), Time(hour, minute, second, microseconds)
{
}

void DateTime::set(int year, int month, int day, int hour, int minute, int second, int microseconds)
{
    // Both base classes have a set of their own, so the qualified names pick one after the other.
    Date::set(year, month, day);
    Time::set(hour, minute, second, microseconds);
}

timestamp_t DateTime::toTimestamp(TimestampReference timestampReference) const
{
    const timestamp_t julian = toTimestampJulian(getYear(), getMonth(), getDay(), getHour(),
                                                 getMinute(), getSecond(), getMicrosecond());
    if (timestampReference == MicroSecondsSinceUnixTimeOrigin)
    {
        // Stamps before 1970 come out negative, and so does a time without a date.
        return static_cast<timestamp_t>(bits(julian) - bits(unix_origin));
    }
    return julian;
}

void DateTime::set(timestamp_t date_time, TimestampReference timestampReference)
{
    if (timestampReference == MicroSecondsSinceUnixTimeOrigin)
    {
        // From here on the stamp has the Julian origin, whichever reference was passed.
        date_time = static_cast<timestamp_t>(bits(date_time) + bits(unix_origin));
    }

    int64_t julian_day = date_time / usecs_per_day;
    if (julian_day > last_julian_day_backward)
    {
        const double days = static_cast<double>(julian_day - 1721119);
        // Puts back the days that the forward correction removed. For 2440588 this adds 19 - 4 - 2
        // = 13 and gives 2440601 again.
        julian_day = julian_day + floorToInt(days / 36524.25) - floorToInt(days / 146097.0) - 2;
    }
    const int64_t days = julian_day - julian_day_offset;
    // Taking off 0.2 keeps the leap day in its year: day 1461 gives year 3 and day 366, which is
    // 29 February, where 1461 / 365.25 would already be 4.
    int64_t year = floorToInt((static_cast<double>(days) - 0.2) / 365.25);
    const int64_t day_of_year = days - floorToInt(static_cast<double>(year) * 365.25);
    // Taking off 0.5 keeps the last day in its month: day 31 gives month 0, March, where 31 / 30.6
    // would already be 1.
    int64_t month = floorToInt((static_cast<double>(day_of_year) - 0.5) / 30.6);
    const int64_t day = day_of_year - floorToInt(static_cast<double>(month) * 30.6 + 0.5);
    month += 3;
    // Back to years that start in January: month 10 of 1969 has become 13 and turns into January
    // 1970.
    if (month > 12)
    {
        month -= 12;
        year += 1;
    }

    // The quotients count from midnight, hence the remainders by 60: 45296000007 gives 754
    // minutes, so 12:34, then 56 seconds and 7 microseconds.
    const int64_t time_of_day = date_time % usecs_per_day;
    set(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day),
        static_cast<int>(time_of_day / usecs_per_hour),
        static_cast<int>((time_of_day / usecs_per_minute) % 60),
        static_cast<int>((time_of_day / usecs_per_second) % 60),
        static_cast<int>(time_of_day % usecs_per_second));
}

// The wall clock

Date getCurrentLocalDate()
{
    // Each call reads the clock anew, so a date and a time from two calls can lie on either side
    // of midnight. Use getCurrentLocalDateTime when both are needed.
    return dateOf(readClock(true));
}

Date getCurrentSystemDate()
{
    return dateOf(readClock(false));
}

Time getCurrentLocalTime()
{
    return timeOf(readClock(true));
}

Time getCurrentSystemTime()
{
    return timeOf(readClock(false));
}

DateTime getCurrentLocalDateTime()
{
    return readClock(true);
}

DateTime getCurrentSystemDateTime()
{
    return readClock(false);
}

// Comparison

bool operator==(const Date& lhs, const Date& rhs)
{
    // Compares the stored fields, not the day they stand for, so 2021-01-32 differs from
    // 2021-02-01.
    return lhs.getYear() == rhs.getYear() && lhs.getMonth() == rhs.getMonth() &&
           lhs.getDay() == rhs.getDay();
}

bool operator!=(const Date& lhs, const Date& rhs)
{
    return !(lhs == rhs);
}

bool operator==(const Time& lhs, const Time& rhs)
{
    return lhs.getHour() == rhs.getHour() && lhs.getMinute() == rhs.getMinute() &&
           lhs.getSecond() == rhs.getSecond() && lhs.getMicrosecond() == rhs.getMicrosecond();
}

bool operator!=(const Time& lhs, const Time& rhs)
{
    return !(lhs == rhs);
}

bool operator==(const DateTime& lhs, const DateTime& rhs)
{
    // The casts select the comparisons of the base classes; without them this operator would be
    // the best match and call itself without end.
    return static_cast<const Date&>(lhs) == static_cast<const Date&>(rhs) &&
           static_cast<const Time&>(lhs) == static_cast<const Time&>(rhs);
}

bool operator!=(const DateTime& lhs, const DateTime& rhs)
{
    return !(lhs == rhs);
}

} // namespace datetime
} // namespace ku_util
