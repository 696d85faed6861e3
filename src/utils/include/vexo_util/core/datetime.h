// Calendar values: a date, a time of day with microseconds, and both
// together, with the conversion to and from the library's time stamp.
//
// A calendar time stamp counts microseconds from midnight of Julian Day 0
// (Julian Day Number * g_tmUSecsPerDay + microseconds of the day), in the
// wall-clock time of the value; 1970-01-01 00:00:00 is 210866803200000000.
// Dates before 1582-10-15 count in the Julian calendar.
//
//   tTimeStamp tmNow = cDateTime::GetCurrentDateTime().ToTimeStamp();
//   cString strNow = cDateTime::FromTimeStamp(tmNow).Format("%Y-%m-%d %H:%M:%S");
//
// Fields are stored as given (the low 16 bits, 32 for microseconds) and
// checked only by Valid().
#ifndef VEXO_UTIL_CORE_DATETIME_H
#define VEXO_UTIL_CORE_DATETIME_H

#include <vexo_util/core/d_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

namespace vexo_util
{

#pragma pack(push, 1)

typedef struct tag_Date
{
    tUInt16 ui16Year;
    tUInt16 ui16Month; ///< 1 to 12
    tUInt16 ui16Day;   ///< 1 to 31
} tDate;

typedef struct tag_Time
{
    tUInt16 ui16Hour; ///< 0 to 23
    tUInt16 ui16Minute;
    tUInt16 ui16Second;
    tUInt32 ui32Microseconds; ///< 0 to 999,999
} tTime;

typedef struct tag_DateTime
{
    tUInt16 ui16Year;
    tUInt16 ui16Month;
    tUInt16 ui16Day;
    tUInt16 ui16Hour;
    tUInt16 ui16Minute;
    tUInt16 ui16Second;
    tUInt32 ui32Microseconds;
} tDateTime;

#pragma pack(pop)

static_assert(sizeof(tDate) == 6, "tDate is packed");
static_assert(sizeof(tTime) == 10, "tTime is packed");
static_assert(sizeof(tDateTime) == 16, "tDateTime is packed");

/// Microseconds of one day.
extern const tTimeStamp g_tmUSecsPerDay;

/// The wall clock broken down in the local time zone; nothing for null.
tVoid _getLocalDateTime(tDateTime* psDateTime);
/// The wall clock broken down in UTC; nothing for null.
tVoid _getSystemDateTime(tDateTime* psDateTime);
/**
 * Formats @p psDateTime with strftime conversions (a A b B c d H I j m M p S
 * U w W x X y Y %, '#' as flag) in the current locale and time zone.
 * Microseconds are never shown. Any other conversion gives the text
 * "Invalid Format string in method cDateTime::Format(): " plus the format.
 * The empty format and a null value give the empty text.
 */
cString _formatDateTime(const cString& strFormat, const tDateTime* psDateTime);

/// A calendar date.
class cDate
{
public:
    cDate();
    cDate(tInt nYear, tInt nMonth, tInt nDay);
    /// Null gives all 0.
    cDate(const tDate* psDate);
    cDate(const cDate& oDate);
    virtual ~cDate();

    cDate& operator=(const cDate& oDate);
    tVoid Set(const cDate& oDate);
    tVoid Set(tInt nYear, tInt nMonth, tInt nDay);
    /// Null sets all 0.
    tVoid Set(const tDate* psDate);
    /// Nothing for null.
    tVoid Get(tDate* psDate) const;

    tVoid SetDay(tInt nDay);
    tInt GetDay() const;
    tVoid SetMonth(tInt nMonth);
    tInt GetMonth() const;
    tVoid SetYear(tInt nYear);
    tInt GetYear() const;

    tBool IsLeapYear() const;
    /// Gregorian rule.
    static tBool IsLeapYear(tInt nYear);
    /// Days of @p nMonth in @p nYear (month first); -49 (ERR_OUT_OF_RANGE)
    /// for a month outside 1 to 12 or a year outside 0 to 9999.
    static tInt GetNumOfDaysInMonth(tInt nMonth, tInt nYear);
    /// Year 0 to 9999, month 1 to 12, day within the month.
    tBool Valid() const;

    /// The date at 00:00:00 through _formatDateTime.
    cString Format(const cString& strFormat) const;

    /// Today in local time.
    static cDate GetCurrentDate();
    /// Today in UTC.
    static cDate GetCurrentSystemDate();

    /**
     * Parses 'DD.MM.YYYY' or 'YYYY.MM.DD'.
     * @retval ERR_INVALID_ARG    empty, or a character other than '.' and digits
     * @retval ERR_UNKNOWN_FORMAT not three parts of those lengths (date unchanged)
     * @retval ERR_OUT_OF_RANGE   not a valid date (the date keeps the values)
     */
    static tResult GetDateFromString(cDate& oDate, const cString& strDate);

    /**
     * From the first to the second date in "d" days, "w" weeks, "m" complete
     * months or "y" complete years.
     * @return -5 for another unit, -49 for an invalid date, -19 when the
     *         second date lies before the first
     */
    static tInt64 DateDiff(const cString& str, const cDate& oDate1, const cDate& oDate2);
    /// As above after parsing both texts; when a parse fails, the bitwise OR
    /// of the two parse codes.
    static tInt64 DateDiff(const cString& str, const cString& strDate1, const cString& strDate2);

private:
    // Declared for the layout shared by the library's classes; stays empty.
    class cDatePrivate;
    d_ptr<cDate, cDatePrivate> _d;

protected:
    tDate m_sDate;
};

/// A time of day with microseconds.
class cTime
{
public:
    cTime();
    cTime(tInt nHour, tInt nMinute, tInt nSecond, tInt nMicroseconds);
    /// Null gives all 0.
    cTime(const tTime* psTime);
    cTime(const cTime& oTime);
    virtual ~cTime();

    cTime& operator=(const cTime& oTime);
    tVoid Set(const cTime& oTime);
    tVoid Set(tInt nHour, tInt nMinute, tInt nSecond, tInt nMicroseconds);
    /// Null sets all 0.
    tVoid Set(const tTime* psTime);
    /// Nothing for null.
    tVoid Get(tTime* psTime) const;

    tVoid SetHour(tInt nHour);
    tInt GetHour() const;
    tVoid SetMinute(tInt nMinute);
    tInt GetMinute() const;
    tVoid SetSecond(tInt nSecond);
    tInt GetSecond() const;
    tVoid SetMicroseconds(tInt nMicroseconds);
    tInt Microseconds() const;

    /// Hour 0 to 23, minute and second 0 to 59, microseconds 0 to 999,999.
    tBool Valid() const;

    /// Today's local date with this time of day through _formatDateTime.
    cString Format(const cString& strFormat) const;

    /// Now in local time.
    static cTime GetCurrentTime();
    /// Now in UTC.
    static cTime GetCurrentSystemTime();

    /**
     * Parses 'HH:MM:SS'; the microseconds become 0.
     * @retval ERR_INVALID_ARG    empty, or a character other than ':' and digits
     * @retval ERR_UNKNOWN_FORMAT not three parts of two digits (time unchanged)
     * @retval ERR_OUT_OF_RANGE   not a valid time (the time keeps the values)
     */
    static tResult GetTimeFromString(cTime& oTime, const cString& strTime);

    /**
     * From the first to the second time of the same day, without
     * microseconds, in whole "H" hours, "M" minutes or "S" seconds.
     * @return -5 for another unit, -49 for an invalid time, -19 when the
     *         second time lies before the first
     */
    static tInt TimeDiff(const cString& str, const cTime& oTime1, const cTime& oTime2);
    /// As above after parsing both texts; when a parse fails, the bitwise OR
    /// of the two parse codes.
    static tInt TimeDiff(const cString& str, const cString& strTime1, const cString& strTime2);

    /// The time of day of a microsecond count (hours taken modulo 24).
    static cTime FromTimeStamp(tTimeStamp tmTime);

private:
    // Declared for the layout shared by the library's classes; stays empty.
    class cTimePrivate;
    d_ptr<cTime, cTimePrivate> _d;

protected:
    tTime m_sTime;
};

/// A date with a time of day.
class cDateTime : public cDate, public cTime
{
public:
    cDateTime();
    cDateTime(tInt nYear, tInt nMonth, tInt nDay, tInt nHour, tInt nMinute, tInt nSecond,
              tInt nMicroseconds);
    /// Null gives all 0.
    cDateTime(const tDateTime* psDateTime);
    cDateTime(const cDateTime& oDateTime);
    virtual ~cDateTime();

    cDateTime& operator=(const cDateTime& oDateTime);
    tVoid Set(const cDateTime& oDateTime);
    tVoid Set(tInt nYear, tInt nMonth, tInt nDay, tInt nHour, tInt nMinute, tInt nSecond,
              tInt nMicroseconds);
    /// Null changes nothing.
    tVoid Set(const tDateTime* psDateTime);
    /// Nothing for null.
    tVoid Get(tDateTime* psDateTime) const;

    /// The seven fields through _formatDateTime.
    cString Format(const cString& strFormat) const;
    /**
     * Parses @p strDateTime by a strftime-like pattern (Y y m d H I M S b B
     * p P) and takes over all seven fields; microseconds become 0. Pattern
     * characters other than conversions consume no input; the fields are
     * not checked.
     */
    tResult UnFormat(const cString& strFormat, const cString& strDateTime);

    /// Now in local time.
    static cDateTime GetCurrentDateTime();
    /// Now in UTC.
    static cDateTime GetCurrentSystemDateTime();

    /// The calendar time stamp; a value with year, month and day all 0 gives
    /// the microseconds since midnight.
    tTimeStamp ToTimeStamp() const;
    static cDateTime FromTimeStamp(tTimeStamp tmDateTime);
    /// oDateTime1.ToTimeStamp() - oDateTime2.ToTimeStamp()
    static tTimeStamp GetDiff(const cDateTime& oDateTime1, const cDateTime& oDateTime2);

private:
    // Holds the pattern parser of UnFormat.
    class cDateTimePrivate;
    d_ptr<cDateTime, cDateTimePrivate> _d;
};

} // namespace vexo_util

#endif // VEXO_UTIL_CORE_DATETIME_H
