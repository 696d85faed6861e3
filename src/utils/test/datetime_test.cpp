// Calendar values: fields, checks and time stamps.
#include <vexo_util/core/datetime.h>

#include "result_printer.h"
#include "time_zone.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <limits>
#include <string>

using namespace vexo_util;

namespace
{

// 24 * 60 * 60 seconds of 1000000 microseconds each.
constexpr tTimeStamp USecsPerDay = 86400000000LL;

// A date alone means midnight of that day.
cDateTime MakeDateTime(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int us = 0)
{
    return cDateTime(y, mo, d, h, mi, s, us);
}

::testing::AssertionResult SameFields(const cDateTime& oActual, const cDateTime& oExpected)
{
    // Compares the stored fields instead of time stamps, because two different dates can share a
    // stamp: 1582-10-05 and 1582-10-15 do. On a difference the message shows both values in full.
    tDateTime a;
    tDateTime e;
    oActual.Get(&a);
    oExpected.Get(&e);
    if (a.ui16Year == e.ui16Year && a.ui16Month == e.ui16Month && a.ui16Day == e.ui16Day &&
        a.ui16Hour == e.ui16Hour && a.ui16Minute == e.ui16Minute && a.ui16Second == e.ui16Second &&
        a.ui32Microseconds == e.ui32Microseconds)
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << a.ui16Year << "-" << a.ui16Month << "-" << a.ui16Day << " " << a.ui16Hour << ":"
           << a.ui16Minute << ":" << a.ui16Second << "." << a.ui32Microseconds << " instead of "
           << e.ui16Year << "-" << e.ui16Month << "-" << e.ui16Day << " " << e.ui16Hour << ":"
           << e.ui16Minute << ":" << e.ui16Second << "." << e.ui32Microseconds;
}

} // namespace

TEST(DateTimeRecords, ArePackedInFieldOrder)
{
    // Without packing, the 32-bit microseconds of tTime would be aligned to offset 8 and the
    // record would take 12 bytes. Packed, they follow the three 16-bit fields at offset 6, which
    // gives 10. In tDateTime six such fields end at 12 and the record at 16.
    EXPECT_EQ(sizeof(tDate), 6u);
    EXPECT_EQ(offsetof(tDate, ui16Month), 2u);
    EXPECT_EQ(offsetof(tDate, ui16Day), 4u);
    EXPECT_EQ(sizeof(tTime), 10u);
    EXPECT_EQ(offsetof(tTime, ui16Second), 4u);
    EXPECT_EQ(offsetof(tTime, ui32Microseconds), 6u);
    EXPECT_EQ(sizeof(tDateTime), 16u);
    EXPECT_EQ(offsetof(tDateTime, ui16Hour), 6u);
    EXPECT_EQ(offsetof(tDateTime, ui32Microseconds), 12u);
    EXPECT_EQ(g_tmUSecsPerDay, USecsPerDay);
}

TEST(DateTimeFields, SettersKeepTheLowBitsAndGettersZeroExtend)
{
    cDateTime oValue;
    // Each 16-bit field keeps the low 16 bits of the int: -1 becomes 65535, 65536 + 7 becomes 7,
    // 0x12345 becomes 0x2345 and -2 becomes 65534. The microseconds keep 32 bits.
    oValue.SetYear(-1);
    oValue.SetMonth(65536 + 7);
    oValue.SetDay(0x12345);
    oValue.SetHour(-2);
    oValue.SetMinute(70);
    oValue.SetSecond(65535);
    oValue.SetMicroseconds(-1);
    // The getter returns an int without sign extension: 65535, not -1.
    EXPECT_EQ(oValue.GetYear(), 65535);
    EXPECT_EQ(oValue.GetMonth(), 7);
    EXPECT_EQ(oValue.GetDay(), 0x2345);
    EXPECT_EQ(oValue.GetHour(), 65534);
    EXPECT_EQ(oValue.GetMinute(), 70);
    EXPECT_EQ(oValue.GetSecond(), 65535);
    tDateTime sRecord;
    oValue.Get(&sRecord);
    // The plus makes a plain value of the field. The macro takes its arguments by reference, and a
    // reference cannot bind to a packed field.
    EXPECT_EQ(+sRecord.ui32Microseconds, 0xFFFFFFFFu);
    // Nothing is checked on the way in.
    EXPECT_FALSE(static_cast<const cDate&>(oValue).Valid());
    // A cDateTime is both a date and a time; the cast picks which of the two checks runs.
    EXPECT_FALSE(static_cast<const cTime&>(oValue).Valid());
}

TEST(DateTimeFields, ConstructionSetAndGet)
{
    const tDate sDate = {2026, 12, 17};
    cDate oDate(&sDate);
    tDate sOut = {0, 0, 0};
    oDate.Get(&sOut);
    EXPECT_EQ(+sOut.ui16Year, 2026);
    EXPECT_EQ(+sOut.ui16Month, 12);
    EXPECT_EQ(+sOut.ui16Day, 17);
    // A null target is ignored; the call must simply return.
    oDate.Get(nullptr);

    // Null resets a date or a time, but leaves a date and time alone.
    oDate.Set(static_cast<const tDate*>(nullptr));
    // The getters never return negative numbers, so a sum of 0 proves that each field is 0.
    EXPECT_EQ(oDate.GetYear() + oDate.GetMonth() + oDate.GetDay(), 0);
    EXPECT_EQ(cDate(static_cast<const tDate*>(nullptr)).GetYear(), 0);

    cTime oTime(8, 5, 9, 123456);
    tTime sTime;
    oTime.Get(&sTime);
    EXPECT_EQ(+sTime.ui16Hour, 8);
    EXPECT_EQ(+sTime.ui16Minute, 5);
    EXPECT_EQ(+sTime.ui16Second, 9);
    EXPECT_EQ(+sTime.ui32Microseconds, 123456u);
    EXPECT_EQ(oTime.Microseconds(), 123456);
    oTime.Set(static_cast<const tTime*>(nullptr));
    EXPECT_EQ(oTime.GetHour() + oTime.GetMinute() + oTime.GetSecond() + oTime.Microseconds(), 0);
    oTime.Get(nullptr);

    cDateTime oDateTime(2026, 12, 17, 8, 5, 9, 42);
    oDateTime.Set(static_cast<const tDateTime*>(nullptr));
    EXPECT_TRUE(SameFields(oDateTime, MakeDateTime(2026, 12, 17, 8, 5, 9, 42)));
    oDateTime.Get(nullptr);
    // With nothing to keep from before, construction from null gives the same fields as the
    // default constructor.
    EXPECT_TRUE(SameFields(cDateTime(static_cast<const tDateTime*>(nullptr)), cDateTime()));

    const tDateTime sRecord = {1999, 1, 2, 3, 4, 5, 6};
    EXPECT_TRUE(SameFields(cDateTime(&sRecord), MakeDateTime(1999, 1, 2, 3, 4, 5, 6)));
}

TEST(DateTimeFields, CopiesAreIndependent)
{
    cDateTime oSource(2026, 12, 17, 8, 5, 9, 1);
    cDateTime oCopy(oSource);
    // Changes one field of the date and one of the time, so that sharing in either half would show
    // in the source.
    oCopy.SetYear(1999);
    oCopy.SetMicroseconds(2);
    EXPECT_EQ(oSource.GetYear(), 2026);
    EXPECT_EQ(oSource.Microseconds(), 1);

    cDateTime oAssigned;
    oAssigned = oSource;
    EXPECT_TRUE(SameFields(oAssigned, oSource));
    oAssigned.Set(oCopy);
    EXPECT_TRUE(SameFields(oAssigned, oCopy));

    cDate oDate(2000, 1, 2);
    cDate oDateCopy(oDate);
    oDateCopy.SetDay(3);
    EXPECT_EQ(oDate.GetDay(), 2);
    cTime oTime(1, 2, 3, 4);
    cTime oTimeCopy;
    oTimeCopy = oTime;
    oTimeCopy.SetHour(5);
    EXPECT_EQ(oTime.GetHour(), 1);
    EXPECT_EQ(oTimeCopy.GetMinute(), 2);
}

TEST(DateCalendar, LeapYearsAndMonthLengths)
{
    struct Case
    {
        int nYear;
        bool bLeap;
    };
    // The Gregorian rule applied to all years: 1900 and 2100 divide by 100 but not by 400 and are
    // no leap years, while 2000 and 2400 are. Year 0 counts as a leap year. Years before 1582 get
    // no Julian exception here, which EveryDayRoundTrips has to allow for.
    const Case aLeap[] = {{1900, false}, {2000, true}, {2024, true}, {2023, false},
                          {2100, false}, {2400, true}, {0, true},    {4, true}};
    for (const Case& oCase : aLeap)
    {
        SCOPED_TRACE(oCase.nYear);
        EXPECT_EQ(cDate::IsLeapYear(oCase.nYear), oCase.bLeap);
        EXPECT_EQ(cDate(oCase.nYear, 1, 1).IsLeapYear(), oCase.bLeap);
    }

    struct DaysCase
    {
        int nMonth;
        int nYear;
        int nDays;
    };
    // -49 is the answer for a month outside 1 to 12 or a year outside 0 to 9999. As it is
    // negative, a loop from day 1 up to the result makes no turn for such a month.
    const DaysCase aDays[] = {{1, 2023, 31},   {2, 2023, 28},  {2, 2024, 29},   {2, 1900, 28},
                              {2, 2000, 29},   {4, 2024, 30},  {6, 2024, 30},   {9, 2024, 30},
                              {11, 2024, 30},  {12, 2024, 31}, {7, 0, 31},      {12, 9999, 31},
                              {13, 2024, -49}, {0, 2024, -49}, {-1, 2024, -49}, {1, -1, -49},
                              {1, 10000, -49}};
    for (const DaysCase& oCase : aDays)
    {
        SCOPED_TRACE(::testing::Message() << oCase.nMonth << "/" << oCase.nYear);
        EXPECT_EQ(cDate::GetNumOfDaysInMonth(oCase.nMonth, oCase.nYear), oCase.nDays);
    }
}

TEST(DateCalendar, Validity)
{
    struct Case
    {
        int nYear;
        int nMonth;
        int nDay;
        bool bValid;
    };
    // Both ends of the year range, 0 and 9999, are valid, while month and day start at 1. A date
    // of zeros is therefore not valid, although it can be stored.
    const Case aDates[] = {{2026, 12, 17, true}, {0, 1, 1, true},      {9999, 12, 31, true},
                           {10000, 1, 1, false}, {2024, 2, 29, true},  {2023, 2, 29, false},
                           {2026, 4, 31, false}, {2026, 0, 1, false},  {2026, 13, 1, false},
                           {2026, 1, 0, false},  {2026, 1, 32, false}, {-1, 1, 1, false}};
    for (const Case& oCase : aDates)
    {
        SCOPED_TRACE(::testing::Message()
                     << oCase.nYear << "-" << oCase.nMonth << "-" << oCase.nDay);
        EXPECT_EQ(cDate(oCase.nYear, oCase.nMonth, oCase.nDay).Valid(), oCase.bValid);
    }

    struct TimeCase
    {
        int nHour;
        int nMinute;
        int nSecond;
        int nMicroseconds;
        bool bValid;
    };
    // Each field is tried at its first value too large, with the others at 0, so that a row fails
    // for one reason only. Second 60 is refused: leap seconds have no place in these values.
    const TimeCase aTimes[] = {{0, 0, 0, 0, true},   {23, 59, 59, 999999, true},
                               {24, 0, 0, 0, false}, {0, 60, 0, 0, false},
                               {0, 0, 60, 0, false}, {0, 0, 0, 1000000, false},
                               {-1, 0, 0, 0, false}, {0, 0, 0, -1, false}};
    for (const TimeCase& oCase : aTimes)
    {
        SCOPED_TRACE(::testing::Message() << oCase.nHour << ":" << oCase.nMinute << ":"
                                          << oCase.nSecond << "." << oCase.nMicroseconds);
        EXPECT_EQ(cTime(oCase.nHour, oCase.nMinute, oCase.nSecond, oCase.nMicroseconds).Valid(),
                  oCase.bValid);
    }
}

TEST(DateTimeStamp, KnownStampsAcrossCenturies)
{
    struct Case
    {
        int y, mo, d, h, mi, s, us;
        // Microseconds counted from a day 0 far before year 1. 1970-01-01 is day 2440588, and
        // 2440588 * 86400000000 gives the 210866803200000000 of its row. The time of day is added
        // to that: the row before, one microsecond earlier, ends in 199999999.
        tTimeStamp tmStamp;
    };
    // Before 1582-10-15 in the Julian calendar, from then on Gregorian.
    const Case aCases[] = {
        {1, 1, 1, 0, 0, 0, 0, 148731033600000000LL},
        {4, 2, 29, 0, 0, 0, 0, 148830739200000000LL},
        {100, 3, 1, 0, 0, 0, 0, 151860355200000000LL},
        {999, 12, 31, 12, 0, 0, 0, 180256968000000000LL},
        {1000, 1, 1, 0, 0, 0, 0, 180257011200000000LL},
        {1200, 2, 29, 0, 0, 0, 0, 186573628800000000LL},
        {1582, 10, 4, 23, 59, 59, 999999, 198647510399999999LL},
        {1582, 10, 15, 0, 0, 0, 0, 198647510400000000LL},
        {1600, 2, 29, 0, 0, 0, 0, 199195804800000000LL},
        {1700, 3, 1, 0, 0, 0, 0, 202351564800000000LL},
        {1899, 12, 31, 23, 59, 59, 999999, 208657814399999999LL},
        {1900, 2, 28, 0, 0, 0, 0, 208662825600000000LL},
        {1900, 3, 1, 0, 0, 0, 0, 208662912000000000LL},
        {1969, 12, 31, 23, 59, 59, 999999, 210866803199999999LL},
        {1970, 1, 1, 0, 0, 0, 0, 210866803200000000LL},
        {2000, 2, 29, 12, 34, 56, 789012, 211818630896789012LL},
        {2038, 1, 19, 3, 14, 8, 0, 213014286848000000LL},
        {2100, 3, 1, 0, 0, 0, 0, 214974345600000000LL},
        {2400, 2, 29, 0, 0, 0, 0, 224441366400000000LL},
        {9999, 12, 31, 23, 59, 59, 999999, 464269103999999999LL},
        // Without a date only the time of day counts.
        {0, 0, 0, 1, 0, 0, 0, 3600000000LL},
        {0, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 23, 59, 59, 999999, USecsPerDay - 1},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(::testing::Message() << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":"
                                          << c.mi << ":" << c.s << "." << c.us);
        const cDateTime oValue = MakeDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s, c.us);
        EXPECT_EQ(oValue.ToTimeStamp(), c.tmStamp);
        // The rows with year 0 hold a time without a date. Their stamp is less than one day and
        // names no calendar date, so only the way to the stamp is checked.
        if (c.y != 0)
        {
            EXPECT_TRUE(SameFields(cDateTime::FromTimeStamp(c.tmStamp), oValue));
        }
    }
}

TEST(DateTimeStamp, CalendarChangeSkipsTenDays)
{
    const tTimeStamp tmLastJulian = MakeDateTime(1582, 10, 4).ToTimeStamp();
    const tTimeStamp tmFirstGregorian = MakeDateTime(1582, 10, 15).ToTimeStamp();
    // October 4 is directly followed by October 15, so dates eleven apart by number lie one day
    // apart in time.
    EXPECT_EQ(tmFirstGregorian - tmLastJulian, USecsPerDay);
    for (int nDay = 5; nDay <= 14; ++nDay)
    {
        SCOPED_TRACE(nDay);
        // Days 5 to 14 do not exist in this calendar but can still be set. They are counted by the
        // Julian rule, as days after October 4, so the 5th gets the stamp of the 15th and comes
        // back as such. The time of day is not touched.
        const cDateTime oSkipped = MakeDateTime(1582, 10, nDay, 6, 7, 8, 9);
        EXPECT_TRUE(SameFields(cDateTime::FromTimeStamp(oSkipped.ToTimeStamp()),
                               MakeDateTime(1582, 10, nDay + 10, 6, 7, 8, 9)));
    }
}

// Every valid day from 0001-01-01 to 9999-12-31 comes back unchanged, and
// consecutive days lie exactly one day apart.
TEST(DateTimeStamp, EveryDayRoundTrips)
{
    // The days take these in turn: midnight, the last microsecond of the day and a time in
    // between.
    const int aTimes[][4] = {{0, 0, 0, 0}, {23, 59, 59, 999999}, {12, 34, 56, 789012}};
    // 0 stands for no day visited yet. No midnight in the loop can have this stamp, as 0001-01-01
    // already lies at 148731033600000000.
    tTimeStamp tmPreviousMidnight = 0;
    cDateTime oValue;
    int nFailures = 0;
    int nCycle = 0;
    // The limit is tested once per year, so the year in which the fifth failure occurs is still
    // finished.
    for (int nYear = 1; nYear <= 9999 && nFailures < 5; ++nYear)
    {
        for (int nMonth = 1; nMonth <= 12; ++nMonth)
        {
            const int nDays = cDate::GetNumOfDaysInMonth(nMonth, nYear);
            for (int nDay = 1; nDay <= nDays; ++nDay)
            {
                if (nYear == 1582 && nMonth == 10 && nDay >= 5 && nDay <= 14)
                {
                    // Leaves the previous midnight at October 4, so the gap to October 15 is
                    // measured as one ordinary day.
                    continue;
                }
                const int* pTime = aTimes[nCycle++ % 3];
                oValue.Set(nYear, nMonth, nDay, pTime[0], pTime[1], pTime[2], pTime[3]);
                const tTimeStamp tmStamp = oValue.ToTimeStamp();
                const tTimeStamp tmOfDay =
                    ((pTime[0] * 3600LL + pTime[1] * 60LL + pTime[2]) * 1000000LL) + pTime[3];
                // Taking the time of day off makes days with different times comparable.
                // 12:34:56.789012 is 45296 seconds, hence 45296789012 microseconds.
                const tTimeStamp tmMidnight = tmStamp - tmOfDay;
                // Julian leap days that the Gregorian rule of Valid refuses
                // (100-02-29, ..., 1500-02-29) are not visited.
                const bool bAfterJulianLeapDay = nYear < 1582 && nYear % 4 == 0 && nMonth == 3 &&
                                                 nDay == 1 && !cDate::IsLeapYear(nYear);
                // In year 100 the month length gives February 28 days, but the stamps count a
                // Julian February 29. From 100-02-28 to 100-03-01 are thus two days. In year 4
                // both rules agree, the 29th is visited and the gap is one day.
                const tTimeStamp tmExpectedGap =
                    bAfterJulianLeapDay ? 2 * USecsPerDay : USecsPerDay;
                if (tmPreviousMidnight != 0 && tmMidnight - tmPreviousMidnight != tmExpectedGap)
                {
                    ADD_FAILURE() << "gap before " << nYear << "-" << nMonth << "-" << nDay;
                    ++nFailures;
                }
                tmPreviousMidnight = tmMidnight;
                const cDateTime oBack = cDateTime::FromTimeStamp(tmStamp);
                // Compared field by field on about 3.65 million days; SameFields is called only to
                // word a failure.
                if (oBack.GetYear() != nYear || oBack.GetMonth() != nMonth ||
                    oBack.GetDay() != nDay || oBack.GetHour() != pTime[0] ||
                    oBack.GetMinute() != pTime[1] || oBack.GetSecond() != pTime[2] ||
                    oBack.Microseconds() != pTime[3])
                {
                    ADD_FAILURE() << SameFields(oBack, oValue).message();
                    ++nFailures;
                }
            }
        }
    }
    EXPECT_EQ(nFailures, 0);
}

TEST(DateTimeStamp, ExtremeStampsDoNotFail)
{
    // At the two limits of the type, an offset added or subtracted without care overflows, which
    // is undefined for signed numbers. The last value is negative and no whole number of days, so
    // its remainder is negative, too.
    const tTimeStamp aStamps[] = {std::numeric_limits<tTimeStamp>::min(),
                                  std::numeric_limits<tTimeStamp>::max(), -1, 1,
                                  -USecsPerDay * 3 - 5};
    for (tTimeStamp tmStamp : aStamps)
    {
        SCOPED_TRACE(tmStamp);
        // Only defined results are asked for here: no trap, no sanitizer report.
        const cDateTime oValue = cDateTime::FromTimeStamp(tmStamp);
        const cTime oTime = cTime::FromTimeStamp(tmStamp);
        (void)oValue.ToTimeStamp();
        (void)oTime.Valid();
    }
    // The largest fields still give a stamp without overflow.
    EXPECT_GT(MakeDateTime(65535, 65535, 65535, 65535, 65535, 65535, -1).ToTimeStamp(), 0);
}

TEST(DateTimeStamp, TimeOfDayFromStamp)
{
    struct Case
    {
        tTimeStamp tmStamp;
        int h, mi, s, us;
    };
    // Only the remainder within the day counts. 90061000500 is one day plus 3661000500, which is
    // 3661 seconds and 500 microseconds, or 01:01:01.000500. The last row adds 3723 seconds and 4
    // microseconds to a midnight and gives 01:02:03.000004.
    const Case aCases[] = {
        {90061000500LL, 1, 1, 1, 500},
        {0, 0, 0, 0, 0},
        {USecsPerDay - 1, 23, 59, 59, 999999},
        {USecsPerDay, 0, 0, 0, 0},
        {210866803200000000LL + 3723000004LL, 1, 2, 3, 4},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.tmStamp);
        const cTime oTime = cTime::FromTimeStamp(c.tmStamp);
        EXPECT_EQ(oTime.GetHour(), c.h);
        EXPECT_EQ(oTime.GetMinute(), c.mi);
        EXPECT_EQ(oTime.GetSecond(), c.s);
        EXPECT_EQ(oTime.Microseconds(), c.us);
    }
}

TEST(DateTimeStamp, Difference)
{
    const cDateTime oLater = MakeDateTime(2000, 3, 1, 0, 0, 0, 1);
    const cDateTime oEarlier = MakeDateTime(2000, 2, 28, 23, 59, 59, 0);
    // One second to the end of February 28, the whole of February 29, as 2000 is a leap year, and
    // one microsecond of March 1: a day plus 1000001.
    EXPECT_EQ(cDateTime::GetDiff(oLater, oEarlier), USecsPerDay + 1000001);
    // The second argument is subtracted from the first, so the result is negative if the first is
    // earlier.
    EXPECT_EQ(cDateTime::GetDiff(oEarlier, oLater), -(USecsPerDay + 1000001));
    EXPECT_EQ(cDateTime::GetDiff(oLater, oLater), 0);
}

TEST(DateTimeClock, UtcMatchesTheSystemClock)
{
    // std::time reads the coarse clock, which lags the real-time clock by up
    // to a tick: bound by the real-time clock itself, in microseconds.
    const auto fnMicroseconds = [] {
        timespec sNow{};
        clock_gettime(CLOCK_REALTIME, &sNow);
        // The division cuts nanoseconds down to full microseconds, the resolution of the time
        // stamps.
        return static_cast<tTimeStamp>(sNow.tv_sec) * 1000000LL + sNow.tv_nsec / 1000;
    };
    // The value under test is read between two readings of the clock and has to lie between them.
    const tTimeStamp tmBefore = fnMicroseconds();
    const cDateTime oNow = cDateTime::GetCurrentSystemDateTime();
    const tTimeStamp tmAfter = fnMicroseconds();

    // The stamp of 1970-01-01. Adding it turns microseconds of the system clock into a time stamp.
    const tTimeStamp tmEpoch = 210866803200000000LL;
    const tTimeStamp tmNow = oNow.ToTimeStamp();
    // The lower bound is rounded down to the full second: from 5.7 seconds it becomes 5.0. A
    // reading slightly behind the real-time clock passes unless it falls into an earlier second.
    EXPECT_GE(tmNow, tmEpoch + tmBefore - tmBefore % 1000000LL);
    EXPECT_LE(tmNow, tmEpoch + tmAfter);
    EXPECT_TRUE(static_cast<const cDate&>(oNow).Valid());
    EXPECT_TRUE(static_cast<const cTime&>(oNow).Valid());
}

TEST(DateTimeClock, LocalTimeFollowsTheZone)
{
    // A fixed zone three hours east of UTC, without any zone file.
    vexo_test::cScopedTimeZone oZone("XYZ-3");
    // In a POSIX zone text the number is what is added to local time to get UTC, so -3 means that
    // local time is ahead by three hours.
    const tTimeStamp tmThreeHours = 3 * 3600000000LL;

    const tTimeStamp tmUtcBefore = cDateTime::GetCurrentSystemDateTime().ToTimeStamp();
    // Read between two UTC readings; less three hours it must lie between them.
    const tTimeStamp tmLocal = cDateTime::GetCurrentDateTime().ToTimeStamp();
    const tTimeStamp tmUtcAfter = cDateTime::GetCurrentSystemDateTime().ToTimeStamp();
    EXPECT_GE(tmLocal - tmThreeHours, tmUtcBefore);
    EXPECT_LE(tmLocal - tmThreeHours, tmUtcAfter);

    // The date and time getters read the same clocks.
    const cDate oUtcDate = cDate::GetCurrentSystemDate();
    const cTime oUtcTime = cTime::GetCurrentSystemTime();
    // Taken after the date was read, so it is an upper bound for the midnight of that date.
    const tTimeStamp tmUtcLater = cDateTime::GetCurrentSystemDateTime().ToTimeStamp();
    EXPECT_TRUE(oUtcDate.Valid());
    EXPECT_TRUE(oUtcTime.Valid());
    const tTimeStamp tmUtcMidnight =
        cDateTime(oUtcDate.GetYear(), oUtcDate.GetMonth(), oUtcDate.GetDay(), 0, 0, 0, 0)
            .ToTimeStamp();
    // The date was read after tmUtcAfter, so its day cannot have ended by then. This also holds
    // when midnight passes between the two calls.
    EXPECT_GT(tmUtcMidnight + USecsPerDay, tmUtcAfter);
    EXPECT_LE(tmUtcMidnight, tmUtcLater);

    const cDate oLocalDate = cDate::GetCurrentDate();
    const cTime oLocalTime = cTime::GetCurrentTime();
    EXPECT_TRUE(oLocalDate.Valid());
    EXPECT_TRUE(oLocalTime.Valid());
    // Three hours ahead, modulo a day, within the time taken by the calls.
    const tTimeStamp tmUtcOfDay = cDateTime::GetCurrentSystemDateTime().ToTimeStamp() % USecsPerDay;
    // With year, month and day at 0 the stamp is the time of day alone, which can be set against
    // the remainder of the UTC stamp.
    const tTimeStamp tmLocalOfDay = cDateTime(0, 0, 0, oLocalTime.GetHour(), oLocalTime.GetMinute(),
                                              oLocalTime.GetSecond(), oLocalTime.Microseconds())
                                        .ToTimeStamp();
    // Past local midnight the plain difference is negative: 01:00 against 22:00 UTC gives -21
    // hours. The % operator keeps that sign, so a day is added and the remainder taken again,
    // which gives 3 hours. Without a change of day the second remainder removes the added day.
    const tTimeStamp tmOffset =
        ((tmLocalOfDay - tmUtcOfDay) % USecsPerDay + USecsPerDay) % USecsPerDay;
    // The local reading came first, so the offset is at most three hours.
    EXPECT_LE(tmOffset, tmThreeHours);
    // The offset shrinks by the time between the two readings; up to an hour is allowed for a
    // machine that stalls.
    EXPECT_GT(tmOffset, tmThreeHours - 3600000000LL);
}
