// Calendar values of the newer library: a date, a time of day with
// microseconds, and both together, with the wall clock, time stamps and
// strftime-style texts.
//
// Fields are plain ints and are not checked when set. Time stamps count
// microseconds from midnight of Julian Day 0 (Julian calendar before
// 1582-10-15, Gregorian from then on) or, with the Unix origin, from
// 1970-01-01 00:00:00, both in the value's own wall-clock time without any
// time-zone conversion.
#ifndef KU_UTIL_DATETIME_DATETIME_H
#define KU_UTIL_DATETIME_DATETIME_H

#include <cstdint>
#include <string>

namespace ku_util
{
namespace datetime
{

typedef int64_t timestamp_t;

enum TimestampReference
{
    MicroSecondsSinceJulianDateOrigin = 0,
    MicroSecondsSinceUnixTimeOrigin = 1
};

class Date
{
public:
    Date();
    Date(int year, int month, int day);

    void set(int year, int month, int day);
    /// Reads "DD.MM.YYYY" or "YYYY.MM.DD". False, with the date unchanged,
    /// for any other form, a year above 9999, a month outside 1 to 12 or a
    /// day outside 1 to 31; the month's length is not checked.
    bool set(const std::string& date);

    void setDay(int day);
    int getDay() const;
    void setMonth(int month);
    int getMonth() const;
    void setYear(int year);
    int getYear() const;

    /// strftime of the date at 00:00:00. Throws std::invalid_argument for a
    /// conversion outside aAbBcdHIjmMpSUwWxXyY%#.
    std::string format(const std::string& format) const;

private:
    int _day;
    int _month;
    int _year;
};

class Time
{
public:
    Time();
    Time(int hour, int minute, int second, int microsecond);

    void set(int hour, int minute, int second, int microseconds);
    /// Reads "HH:MM:SS" with microseconds 0. False, with the time unchanged,
    /// for any other form or a field out of range.
    bool set(const std::string& time);

    void setHour(int hour);
    int getHour() const;
    void setMinute(int minute);
    int getMinute() const;
    void setSecond(int second);
    int getSecond() const;
    void setMicrosecond(int microsecond);
    int getMicrosecond() const;

    /// strftime of this time on today's local date; microseconds are not
    /// shown. Throws like Date::format.
    std::string format(const std::string& format) const;

private:
    int _hour;
    int _minute;
    int _second;
    int _microsecond;
};

class DateTime : public Date, public Time
{
public:
    DateTime();
    DateTime(int year, int month, int day, int hour, int minute, int second, int microseconds);

    void set(int year, int month, int day, int hour, int minute, int second, int microseconds);
    /// A value whose year, month and day are all 0 stamps only its time of
    /// day (then shifted like any other value for the Unix origin).
    timestamp_t toTimestamp(TimestampReference timestampReference) const;
    void set(timestamp_t date_time, TimestampReference timestampReference);

    /// strftime of all fields except the microseconds. Throws like
    /// Date::format.
    std::string format(const std::string& format) const;
    /// Reads the text by a pattern of %Y %y %m %d %H %I %M %S %B %b %P %p;
    /// other pattern characters consume nothing and the number readers skip
    /// the separators of the text. Starts from all zeros; always true.
    bool set(const std::string& format, const std::string& date_time);
};

Date getCurrentLocalDate();
Date getCurrentSystemDate();
Time getCurrentLocalTime();
Time getCurrentSystemTime();
DateTime getCurrentLocalDateTime();
DateTime getCurrentSystemDateTime();

bool operator==(const Date& lhs, const Date& rhs);
bool operator!=(const Date& lhs, const Date& rhs);
bool operator==(const Time& lhs, const Time& rhs);
bool operator!=(const Time& lhs, const Time& rhs);
bool operator==(const DateTime& lhs, const DateTime& rhs);
bool operator!=(const DateTime& lhs, const DateTime& rhs);

} // namespace datetime
} // namespace ku_util

#endif // KU_UTIL_DATETIME_DATETIME_H
