// Calendar values and their time stamps.
#include <vexo_util/core/datetime.h>

#include "datetime_private.h"

#include <cmath>
#include <ctime>
#include <sys/time.h>

namespace vexo_util
{

const tTimeStamp g_tmUSecsPerDay = 86400000000LL;

namespace
{

constexpr tTimeStamp l_tmUSecsPerDay = 86400000000LL;
constexpr tTimeStamp l_tmUSecsPerHour = 3600000000LL;
constexpr tTimeStamp l_tmUSecsPerMinute = 60000000LL;
constexpr tTimeStamp l_tmUSecsPerSecond = 1000000LL;
// Julian Day Number of 1582-10-15, the first Gregorian day, minus one; the
// forward and the backward conversion test against different bounds.
constexpr tInt64 l_nLastJulianDayForward = 2299170;
// Tested against the real day number, where 1582-10-04 is 2299160 and 1582-10-15 is 2299161. The
// forward bound is ten higher because it is compared with the count before the Gregorian
// correction, which still gives 2299171 for 1582-10-15.
constexpr tInt64 l_nLastJulianDayBackward = 2299160;
constexpr tInt64 l_nJulianDayOffset = 1721117;

// Floor of a double as an integer; every caller stays far inside 64 bits.
tInt64 FloorToInt(tFloat64 fValue)
{
    // A plain cast would round toward zero; January of year 0 belongs to March year -1, and 365.25
    // * -1 has to become -366.
    return static_cast<tInt64>(std::floor(fValue));
}

tVoid BreakDown(const timeval& sNow, const std::tm& sTm, tDateTime* psDateTime)
{
    psDateTime->ui16Year = static_cast<tUInt16>(sTm.tm_year + 1900);
    psDateTime->ui16Month = static_cast<tUInt16>(sTm.tm_mon + 1);
    psDateTime->ui16Day = static_cast<tUInt16>(sTm.tm_mday);
    psDateTime->ui16Hour = static_cast<tUInt16>(sTm.tm_hour);
    psDateTime->ui16Minute = static_cast<tUInt16>(sTm.tm_min);
    psDateTime->ui16Second = static_cast<tUInt16>(sTm.tm_sec);
    psDateTime->ui32Microseconds = static_cast<tUInt32>(sNow.tv_usec);
}

// The result is reset before the clock is read, so a failing call leaves the default value and
// never half a date. The _r functions write to the local sTm, so threads do not share a buffer.
tVoid ReadClock(tDateTime* psDateTime, bool bLocal)
{
    if (psDateTime == nullptr)
    {
        return;
    }
    *psDateTime = tDateTime();
    timeval sNow{};
    if (gettimeofday(&sNow, nullptr) != 0)
    {
        return;
    }
    std::tm sTm{};
    const time_t nSeconds = sNow.tv_sec;
    const std::tm* pTm = bLocal ? localtime_r(&nSeconds, &sTm) : gmtime_r(&nSeconds, &sTm);
    if (pTm != nullptr)
    {
        BreakDown(sNow, sTm, psDateTime);
    }
}

} // namespace

tVoid _getLocalDateTime(tDateTime* psDateTime)
{
    ReadClock(psDateTime, true);
}

tVoid _getSystemDateTime(tDateTime* psDateTime)
{
    ReadClock(psDateTime, false);
}

// The day number of the date (Julian calendar before 1582-10-15, Gregorian
// from then on) in microseconds, plus the time of day.
tTimeStamp detail::DateTimeToTimeStamp(const tDate& sDate, const tTime& sTime)
{
    const tTimeStamp tmOfDay = (static_cast<tTimeStamp>(sTime.ui16Hour) * 3600 +
                                static_cast<tTimeStamp>(sTime.ui16Minute) * 60 + sTime.ui16Second) *
                                   l_tmUSecsPerSecond +
                               sTime.ui32Microseconds;

    const tInt64 nYear = sDate.ui16Year;
    const tInt64 nMonth = sDate.ui16Month;
    const tInt64 nDay = sDate.ui16Day;
    // An all-zero date stands for no date: the stamp is then just the time of day, 01:00:00 giving
    // 3600000000, without a day number.
    if (nYear == 0 && nMonth == 0 && nDay == 0)
    {
        return tmOfDay;
    }

    // The year counted from March puts the leap day at its end.
    tInt64 nMarchMonth = nMonth - 3;
    tInt64 nMarchYear = nYear;
    if (nMarchMonth < 0)
    {
        nMarchMonth += 12;
        nMarchYear -= 1;
    }

    // The term 30.6 * month + 0.5 gives the days before a month counted from March: 31 for April,
    // 61 for May, 92 for June. 2000-01-01 is month 10 of 1999, so the sum is 730134 + 306 + 1 +
    // 1721117 = 2451558.
    tInt64 nJulianDay = FloorToInt(365.25 * static_cast<tFloat64>(nMarchYear)) +
                        FloorToInt(30.6 * static_cast<tFloat64>(nMarchMonth) + 0.5) + nDay +
                        l_nJulianDayOffset;
    // So far every fourth year counted as a leap year. From 1582-10-15 on the century days are
    // taken out again, except each 400th year: 2451558 - 19 + 4 + 2 = 2451545 for 2000-01-01. The
    // dates 1582-10-05 to 1582-10-14 still count as Julian.
    if (nJulianDay > l_nLastJulianDayForward)
    {
        nJulianDay = nJulianDay - FloorToInt(static_cast<tFloat64>(nMarchYear) / 100.0) +
                     FloorToInt(static_cast<tFloat64>(nMarchYear) / 400.0) + 2;
    }
    // Stamps count from Julian day 0 rather than from 1970, and a day starts at midnight here, not
    // at noon.
    return nJulianDay * l_tmUSecsPerDay + tmOfDay;
}

// cDate

cDate::cDate() : m_sDate() {}

// Nothing is refused here; Valid() tells whether the fields form a date.
cDate::cDate(tInt nYear, tInt nMonth, tInt nDay) : m_sDate()
{
    Set(nYear, nMonth, nDay);
}

cDate::cDate(const tDate* psDate) : m_sDate()
{
    Set(psDate);
}

cDate::cDate(const cDate& oDate) : m_sDate(oDate.m_sDate) {}

cDate::~cDate() {}

cDate& cDate::operator=(const cDate& oDate)
{
    m_sDate = oDate.m_sDate;
    return *this;
}

tVoid cDate::Set(const cDate& oDate)
{
    m_sDate = oDate.m_sDate;
}

tVoid cDate::Set(tInt nYear, tInt nMonth, tInt nDay)
{
    SetYear(nYear);
    SetMonth(nMonth);
    SetDay(nDay);
}

tVoid cDate::Set(const tDate* psDate)
{
    // Null resets to the default date, unlike cDateTime::Set, which leaves the object alone on
    // null.
    m_sDate = (psDate != nullptr) ? *psDate : tDate();
}

tVoid cDate::Get(tDate* psDate) const
{
    if (psDate != nullptr)
    {
        *psDate = m_sDate;
    }
}

tVoid cDate::SetDay(tInt nDay)
{
    // The cast keeps the low 16 bits: -1 becomes 65535, which Valid() refuses, and 65537 becomes
    // 1. The other setters work the same way, but microseconds keep 32 bits.
    m_sDate.ui16Day = static_cast<tUInt16>(nDay);
}

tInt cDate::GetDay() const
{
    return m_sDate.ui16Day;
}

tVoid cDate::SetMonth(tInt nMonth)
{
    m_sDate.ui16Month = static_cast<tUInt16>(nMonth);
}

tInt cDate::GetMonth() const
{
    return m_sDate.ui16Month;
}

tVoid cDate::SetYear(tInt nYear)
{
    m_sDate.ui16Year = static_cast<tUInt16>(nYear);
}

tInt cDate::GetYear() const
{
    return m_sDate.ui16Year;
}

tBool cDate::IsLeapYear() const
{
    return IsLeapYear(GetYear());
}

tBool cDate::IsLeapYear(tInt nYear)
{
    return (nYear % 4 == 0) && ((nYear % 100 != 0) || (nYear % 400 == 0));
}

// A year or month out of range yields an error code in place of a day count, so callers check the
// range first, as Valid() does.
tInt cDate::GetNumOfDaysInMonth(tInt nMonth, tInt nYear)
{
    static const tInt aDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (nYear < 0 || nYear > 9999 || nMonth < 1 || nMonth > 12)
    {
        return ERR_OUT_OF_RANGE.error_code;
    }
    if (nMonth == 2 && IsLeapYear(nYear))
    {
        return 29;
    }
    return aDays[nMonth - 1];
}

tBool cDate::Valid() const
{
    const tInt nYear = GetYear();
    const tInt nMonth = GetMonth();
    const tInt nDay = GetDay();
    // Year 0 passes, month 0 and day 0 do not. This test has to come first, so that the call below
    // cannot return an error code that would be compared as a number of days.
    if (nYear > 9999 || nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > 31)
    {
        return false;
    }
    return nDay <= GetNumOfDaysInMonth(nMonth, nYear);
}

cDate cDate::GetCurrentDate()
{
    // Needs no initial value: _getLocalDateTime resets it before it reads the clock.
    tDateTime sNow;
    _getLocalDateTime(&sNow);
    return cDate(sNow.ui16Year, sNow.ui16Month, sNow.ui16Day);
}

cDate cDate::GetCurrentSystemDate()
{
    tDateTime sNow;
    _getSystemDateTime(&sNow);
    return cDate(sNow.ui16Year, sNow.ui16Month, sNow.ui16Day);
}

// cTime

cTime::cTime() : m_sTime() {}

cTime::cTime(tInt nHour, tInt nMinute, tInt nSecond, tInt nMicroseconds) : m_sTime()
{
    Set(nHour, nMinute, nSecond, nMicroseconds);
}

cTime::cTime(const tTime* psTime) : m_sTime()
{
    Set(psTime);
}

cTime::cTime(const cTime& oTime) : m_sTime(oTime.m_sTime) {}

cTime::~cTime() {}

cTime& cTime::operator=(const cTime& oTime)
{
    m_sTime = oTime.m_sTime;
    return *this;
}

tVoid cTime::Set(const cTime& oTime)
{
    m_sTime = oTime.m_sTime;
}

tVoid cTime::Set(tInt nHour, tInt nMinute, tInt nSecond, tInt nMicroseconds)
{
    SetHour(nHour);
    SetMinute(nMinute);
    SetSecond(nSecond);
    SetMicroseconds(nMicroseconds);
}

tVoid cTime::Set(const tTime* psTime)
{
    m_sTime = (psTime != nullptr) ? *psTime : tTime();
}

tVoid cTime::Get(tTime* psTime) const
{
    if (psTime != nullptr)
    {
        *psTime = m_sTime;
    }
}

tVoid cTime::SetHour(tInt nHour)
{
    m_sTime.ui16Hour = static_cast<tUInt16>(nHour);
}

tInt cTime::GetHour() const
{
    return m_sTime.ui16Hour;
}

tVoid cTime::SetMinute(tInt nMinute)
{
    m_sTime.ui16Minute = static_cast<tUInt16>(nMinute);
}

tInt cTime::GetMinute() const
{
    return m_sTime.ui16Minute;
}

tVoid cTime::SetSecond(tInt nSecond)
{
    m_sTime.ui16Second = static_cast<tUInt16>(nSecond);
}

tInt cTime::GetSecond() const
{
    return m_sTime.ui16Second;
}

tVoid cTime::SetMicroseconds(tInt nMicroseconds)
{
    m_sTime.ui32Microseconds = static_cast<tUInt32>(nMicroseconds);
}

tInt cTime::Microseconds() const
{
    // Zero-extended like the other fields; only values above 2^31 - 1, which
    // Valid() refuses anyway, read back negative.
    return static_cast<tInt>(m_sTime.ui32Microseconds);
}

tBool cTime::Valid() const
{
    // The fields are unsigned, so a negative value set earlier shows up as a large one and fails
    // the upper bounds. A leap second, 60, is refused.
    return m_sTime.ui16Hour <= 23 && m_sTime.ui16Minute <= 59 && m_sTime.ui16Second <= 59 &&
           m_sTime.ui32Microseconds <= 999999;
}

cTime cTime::GetCurrentTime()
{
    tDateTime sNow;
    _getLocalDateTime(&sNow);
    return cTime(sNow.ui16Hour, sNow.ui16Minute, sNow.ui16Second,
                 static_cast<tInt>(sNow.ui32Microseconds));
}

cTime cTime::GetCurrentSystemTime()
{
    tDateTime sNow;
    _getSystemDateTime(&sNow);
    return cTime(sNow.ui16Hour, sNow.ui16Minute, sNow.ui16Second,
                 static_cast<tInt>(sNow.ui32Microseconds));
}

// Keeps the time of day and drops the days: 90061000001, one day and 01:01:01.000001, has 25 whole
// hours, and 25 % 24 is 1. Expects a stamp of 0 or more, since % gives negative parts below that.
cTime cTime::FromTimeStamp(tTimeStamp tmTime)
{
    return cTime(static_cast<tInt>((tmTime / l_tmUSecsPerHour) % 24),
                 static_cast<tInt>((tmTime / l_tmUSecsPerMinute) % 60),
                 static_cast<tInt>((tmTime / l_tmUSecsPerSecond) % 60),
                 static_cast<tInt>(tmTime % l_tmUSecsPerSecond));
}

// cDateTime

cDateTime::cDateTime()
{
    // Each object makes its own private part and passes itself to it with Set_p, as the other
    // constructors do; UnFormat later calls through _d.
    _d = new cDateTimePrivate();
    _d->Set_p(this);
}

cDateTime::cDateTime(tInt nYear, tInt nMonth, tInt nDay, tInt nHour, tInt nMinute, tInt nSecond,
                     tInt nMicroseconds)
{
    _d = new cDateTimePrivate();
    _d->Set_p(this);
    Set(nYear, nMonth, nDay, nHour, nMinute, nSecond, nMicroseconds);
}

cDateTime::cDateTime(const tDateTime* psDateTime)
{
    _d = new cDateTimePrivate();
    _d->Set_p(this);
    Set(psDateTime);
}

cDateTime::cDateTime(const cDateTime& oDateTime) : cDate(), cTime()
{
    // The pointer _d is not taken from the source, as that part was set up with the other object's
    // address; just the date and time are copied.
    _d = new cDateTimePrivate();
    _d->Set_p(this);
    Set(oDateTime);
}

cDateTime::~cDateTime() {}

cDateTime& cDateTime::operator=(const cDateTime& oDateTime)
{
    Set(oDateTime);
    return *this;
}

tVoid cDateTime::Set(const cDateTime& oDateTime)
{
    m_sDate = oDateTime.m_sDate;
    m_sTime = oDateTime.m_sTime;
}

tVoid cDateTime::Set(tInt nYear, tInt nMonth, tInt nDay, tInt nHour, tInt nMinute, tInt nSecond,
                     tInt nMicroseconds)
{
    cDate::Set(nYear, nMonth, nDay);
    cTime::Set(nHour, nMinute, nSecond, nMicroseconds);
}

tVoid cDateTime::Set(const tDateTime* psDateTime)
{
    if (psDateTime == nullptr)
    {
        return;
    }
    m_sDate.ui16Year = psDateTime->ui16Year;
    m_sDate.ui16Month = psDateTime->ui16Month;
    m_sDate.ui16Day = psDateTime->ui16Day;
    m_sTime.ui16Hour = psDateTime->ui16Hour;
    m_sTime.ui16Minute = psDateTime->ui16Minute;
    m_sTime.ui16Second = psDateTime->ui16Second;
    m_sTime.ui32Microseconds = psDateTime->ui32Microseconds;
}

tVoid cDateTime::Get(tDateTime* psDateTime) const
{
    if (psDateTime == nullptr)
    {
        return;
    }
    psDateTime->ui16Year = m_sDate.ui16Year;
    psDateTime->ui16Month = m_sDate.ui16Month;
    psDateTime->ui16Day = m_sDate.ui16Day;
    psDateTime->ui16Hour = m_sTime.ui16Hour;
    psDateTime->ui16Minute = m_sTime.ui16Minute;
    psDateTime->ui16Second = m_sTime.ui16Second;
    psDateTime->ui32Microseconds = m_sTime.ui32Microseconds;
}

cDateTime cDateTime::GetCurrentDateTime()
{
    tDateTime sNow;
    _getLocalDateTime(&sNow);
    return cDateTime(&sNow);
}

cDateTime cDateTime::GetCurrentSystemDateTime()
{
    tDateTime sNow;
    _getSystemDateTime(&sNow);
    return cDateTime(&sNow);
}

tTimeStamp cDateTime::ToTimeStamp() const
{
    return detail::DateTimeToTimeStamp(m_sDate, m_sTime);
}

cDateTime cDateTime::FromTimeStamp(tTimeStamp tmDateTime)
{
    tInt64 nJulianDay = tmDateTime / l_tmUSecsPerDay;
    if (nJulianDay > l_nLastJulianDayBackward)
    {
        const tFloat64 fDays = static_cast<tFloat64>(nJulianDay - 1721119);
        // Puts back the century days that the forward conversion took out: for day 2451545, fDays
        // is 730426, which holds 19 whole centuries and 4 spans of 400 years, so 2451545 + 19 - 4
        // - 2 = 2451558 again.
        nJulianDay = nJulianDay + FloorToInt(fDays / 36524.25) - FloorToInt(fDays / 146097.0) - 2;
    }
    const tInt64 nDays = nJulianDay - l_nJulianDayOffset;
    // Days count from 1 within a March year, so the last day of a leap year must not reach the
    // next year: 1461 / 365.25 is exactly 4, but with 0.2 taken off it still falls in year 3.
    tInt64 nYear = FloorToInt((static_cast<tFloat64>(nDays) - 0.2) / 365.25);
    const tInt64 nDayOfYear = nDays - FloorToInt(static_cast<tFloat64>(nYear) * 365.25);
    // The 0.5 does the same for months. Day 2451558 gives nDays 730441, year 1999 and day of year
    // 307, hence month 10 and day 1.
    tInt64 nMonth = FloorToInt((static_cast<tFloat64>(nDayOfYear) - 0.5) / 30.6);
    const tInt64 nDay = nDayOfYear - FloorToInt(static_cast<tFloat64>(nMonth) * 30.6 + 0.5);
    // Back from counting by March to counting by January: 10 + 3 = 13 becomes month 1 of 2000.
    nMonth += 3;
    if (nMonth > 12)
    {
        nMonth -= 12;
        nYear += 1;
    }

    const tTimeStamp tmOfDay = tmDateTime % l_tmUSecsPerDay;
    return cDateTime(static_cast<tInt>(nYear), static_cast<tInt>(nMonth), static_cast<tInt>(nDay),
                     static_cast<tInt>(tmOfDay / l_tmUSecsPerHour),
                     static_cast<tInt>((tmOfDay / l_tmUSecsPerMinute) % 60),
                     static_cast<tInt>((tmOfDay / l_tmUSecsPerSecond) % 60),
                     static_cast<tInt>(tmOfDay % l_tmUSecsPerSecond));
}

// Positive when the first value is the later one; cDate::DateDiff takes its dates the other way
// round, the earlier one first.
tTimeStamp cDateTime::GetDiff(const cDateTime& oDateTime1, const cDateTime& oDateTime2)
{
    return oDateTime1.ToTimeStamp() - oDateTime2.ToTimeStamp();
}

} // namespace vexo_util
