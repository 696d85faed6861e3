// Texts of the calendar values: strftime formatting, the fixed-form parsers,
// parsing by pattern, and differences of dates and times.
#include <vexo_util/core/datetime.h>

#include "datetime_private.h"

#include <vexo_util/std/regular_expression.h>

#include <cstring>
#include <ctime>
#include <vector>

namespace vexo_util
{

namespace
{

constexpr tTimeStamp l_tmUSecsPerDay = 86400000000LL;
constexpr tTimeStamp l_tmUSecsPerHour = 3600000000LL;
constexpr tTimeStamp l_tmUSecsPerMinute = 60000000LL;
constexpr tTimeStamp l_tmUSecsPerSecond = 1000000LL;

// Bytes added to the strftime buffer per attempt.
constexpr tSize l_szFormatBufferStep = 512;
// No conversion produces more than this per format character; a result still
// empty with such a buffer is empty for real (for example "%p" in a locale
// without AM/PM), and growing further would never end.
constexpr tSize l_szMaxOutputPerFormatChar = 128;

// A refused format is reported as text in place of the formatted value, so the mistake shows up in
// the output.
const tChar* const l_strInvalidFormat = "Invalid Format string in method cDateTime::Format(): ";

// Created once and never destroyed, so that formatting keeps working for
// code that logs while static objects are being torn down at exit.
// True when a '%' is followed by a character outside the allowed
// conversions (the pattern "\\%[^aAbBcdHIjmMpSUwWxXyY%#]" anywhere in the
// text). A plain scan instead of a compiled expression: nothing to build,
// nothing to leak when a plug-in is unloaded, safe during program exit.
tBool HasInvalidConversion(const tChar* strFormat)
{
    static const tChar s_strAllowed[] = "aAbBcdHIjmMpSUwWxXyY%#";
    for (const tChar* p = strFormat; p != nullptr && *p != '\0'; ++p)
    {
        // The scan moves on by one character, so the second '%' of "%%" is itself tested with what
        // follows: "%%q" is refused, "100%%" is accepted. A single '%' at the very end passes as
        // well.
        if (p[0] == '%' && p[1] != '\0' && std::strchr(s_strAllowed, p[1]) == nullptr)
        {
            return true;
        }
    }
    return false;
}

tBool IsDigit(tChar c)
{
    return c >= '0' && c <= '9';
}

tBool IsLetter(tChar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

tChar ToUpper(tChar c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<tChar>(c - 'a' + 'A') : c;
}

tChar ToLower(tChar c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<tChar>(c - 'A' + 'a') : c;
}

// Blanks and the punctuation characters of the C locale.
tBool IsBlankOrPunctuation(tChar c)
{
    const tUInt8 u = static_cast<tUInt8>(c);
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || (u >= 33 && u <= 47) ||
           (u >= 58 && u <= 64) || (u >= 91 && u <= 96) || (u >= 123 && u <= 126);
}

// Decimal value of the digits [pBegin, pEnd); callers pass at most 4 digits.
tInt ReadDecimal(const tChar* pBegin, const tChar* pEnd)
{
    tInt nValue = 0;
    for (const tChar* p = pBegin; p != pEnd; ++p)
    {
        nValue = nValue * 10 + (*p - '0');
    }
    return nValue;
}

/**
 * Splits a text of digits and separators into three parts of the given
 * lengths.
 * @retval ERR_INVALID_ARG    empty, or a character other than the separator and digits
 * @retval ERR_UNKNOWN_FORMAT not exactly two separators
 */
tResult SplitThree(const cString& strText, tChar cSeparator, tSize aPos[2])
{
    const tSize szLength = strText.GetLength();
    if (szLength == 0)
    {
        return ERR_INVALID_ARG;
    }
    const tChar* pText = strText.GetPtr();
    tSize nSeparators = 0;
    for (tSize n = 0; n < szLength; ++n)
    {
        if (pText[n] == cSeparator)
        {
            if (nSeparators < 2)
            {
                aPos[nSeparators] = n;
            }
            ++nSeparators;
        }
        else if (!IsDigit(pText[n]))
        {
            return ERR_INVALID_ARG;
        }
    }
    // Checked after the scan, so a wrong character anywhere wins over a wrong number of
    // separators. Parts may still be empty: ".." passes here, and the callers test the lengths.
    if (nSeparators != 2)
    {
        return ERR_UNKNOWN_FORMAT;
    }
    return ERR_NOERROR;
}

// Skips to the next digit, then appends at most nMaxDigits digits to
// ui16Field. The arithmetic is unsigned, so repeated conversions wrap.
tVoid ReadNumber(const tChar*& pInput, const tChar* pEnd, tInt nMaxDigits, tUInt16& ui16Field)
{
    // Any other text is skipped, words too; with no digit left, the whole input is used up and the
    // field keeps its value.
    while (pInput < pEnd && !IsDigit(*pInput))
    {
        ++pInput;
    }
    // The limit splits texts without separators: "20240131" read with 4, 2 and 2 digits gives
    // 2024, 1 and 31.
    for (tInt n = 0; n < nMaxDigits && pInput < pEnd && IsDigit(*pInput); ++n, ++pInput)
    {
        ui16Field = static_cast<tUInt16>(ui16Field * 10u + static_cast<tUInt>(*pInput - '0'));
    }
}

// Skips blanks and punctuation and returns the letters that follow.
tVoid ReadWord(const tChar*& pInput, const tChar* pEnd, const tChar*& pWord, tSize& szWord)
{
    while (pInput < pEnd && IsBlankOrPunctuation(*pInput))
    {
        ++pInput;
    }
    pWord = pInput;
    while (pInput < pEnd && IsLetter(*pInput))
    {
        ++pInput;
    }
    // The word points into the input and has no terminator, so its length goes with it. pInput is
    // past the word even if the caller then rejects it.
    szWord = static_cast<tSize>(pInput - pWord);
}

} // namespace

cString _formatDateTime(const cString& strFormat, const tDateTime* psDateTime)
{
    if (strFormat.IsEmpty() || psDateTime == nullptr)
    {
        return cString();
    }
    if (HasInvalidConversion(strFormat))
    {
        cString strMessage(l_strInvalidFormat);
        strMessage.Append(strFormat);
        return strMessage;
    }

    // mktime fills in the weekday and the day of the year and moves fields
    // out of range into range.
    std::tm sTm{};
    // -1 lets mktime find out whether daylight saving time applies; a fixed 0 or 1 could shift the
    // hour.
    sTm.tm_isdst = -1;
    sTm.tm_year = static_cast<tInt>(psDateTime->ui16Year) - 1900;
    // A month or day of 0 is moved too: 2000 with month 0 and day 0 is printed as 1999-11-30. The
    // microseconds have no field in std::tm and are not printed.
    sTm.tm_mon = static_cast<tInt>(psDateTime->ui16Month) - 1;
    sTm.tm_mday = psDateTime->ui16Day;
    sTm.tm_hour = psDateTime->ui16Hour;
    sTm.tm_min = psDateTime->ui16Minute;
    sTm.tm_sec = psDateTime->ui16Second;
    std::mktime(&sTm);

    const tSize szFormat = strFormat.GetLength();
    // Limit for the loop below. "%p" starts with 514 bytes and may go up to 770; the next size,
    // 1026, is above that, so one empty result ends it. A format of 10 characters gets 522, 1034
    // and 1546 bytes before giving up.
    const tSize szMaxBuffer =
        szFormat + l_szFormatBufferStep + szFormat * l_szMaxOutputPerFormatChar;
    tSize szBuffer = szFormat + l_szFormatBufferStep;

    // The usual formats fit on the stack.
    tChar aStackBuffer[1024];
    std::vector<tChar> oHeapBuffer;
    tChar* pBuffer = aStackBuffer;
    if (szBuffer > sizeof(aStackBuffer))
    {
        oHeapBuffer.resize(szBuffer);
        pBuffer = oHeapBuffer.data();
    }
    for (;;)
    {
        // A result of 0 can mean that the buffer is too small or that the text is really empty,
        // and strftime does not tell which; hence a larger buffer each time, up to the limit.
        const tSize szWritten = std::strftime(pBuffer, szBuffer, strFormat.GetPtr(), &sTm);
        if (szWritten > 0)
        {
            return cString(pBuffer, szWritten);
        }
        szBuffer += l_szFormatBufferStep;
        if (szBuffer > szMaxBuffer)
        {
            return cString();
        }
        if (szBuffer > sizeof(aStackBuffer))
        {
            oHeapBuffer.resize(szBuffer);
            pBuffer = oHeapBuffer.data();
        }
    }
}

// cDate

cString cDate::Format(const cString& strFormat) const
{
    // The time of day stays 0, so conversions such as "%H" work on midnight.
    tDateTime sDateTime{};
    sDateTime.ui16Year = m_sDate.ui16Year;
    sDateTime.ui16Month = m_sDate.ui16Month;
    sDateTime.ui16Day = m_sDate.ui16Day;
    return _formatDateTime(strFormat, &sDateTime);
}

// Takes "31.12.2024" or "2024.12.31", leading zeros required. On a wrong form oDate keeps its
// value; on ERR_OUT_OF_RANGE it already holds the refused date.
tResult cDate::GetDateFromString(cDate& oDate, const cString& strDate)
{
    tSize aPos[2] = {0, 0};
    const tResult nResult = SplitThree(strDate, '.', aPos);
    if (nResult.IsFailed())
    {
        return nResult;
    }
    const tChar* pText = strDate.GetPtr();
    const tSize szLength = strDate.GetLength();
    const tSize szFirst = aPos[0];
    // For "31.12.2024" the dots are at 2 and 5, so the lengths are 2, 5 - 2 - 1 = 2 and 10 - 5 - 1
    // = 4.
    const tSize szSecond = aPos[1] - aPos[0] - 1;
    const tSize szThird = szLength - aPos[1] - 1;
    // Lengths first: only then are the parts short enough to read.
    const tChar* pFirst = pText;
    const tChar* pSecond = pText + aPos[0] + 1;
    const tChar* pThird = pText + aPos[1] + 1;
    if (szFirst == 2 && szSecond == 2 && szThird == 4)
    {
        oDate.Set(ReadDecimal(pThird, pThird + szThird), ReadDecimal(pSecond, pSecond + szSecond),
                  ReadDecimal(pFirst, pFirst + szFirst));
    }
    else if (szFirst == 4 && szSecond == 2 && szThird == 2)
    {
        oDate.Set(ReadDecimal(pFirst, pFirst + szFirst), ReadDecimal(pSecond, pSecond + szSecond),
                  ReadDecimal(pThird, pThird + szThird));
    }
    else
    {
        return ERR_UNKNOWN_FORMAT;
    }
    if (!oDate.Valid())
    {
        return ERR_OUT_OF_RANGE;
    }
    return ERR_NOERROR;
}

// Whole units from the first date to the second, which must not be the earlier one. Errors come
// back as codes through the same number as the difference.
tInt64 cDate::DateDiff(const cString& str, const cDate& oDate1, const cDate& oDate2)
{
    if (str.GetLength() != 1)
    {
        return ERR_INVALID_ARG.error_code;
    }
    const tChar cUnit = str.GetAt(0);
    if (cUnit != 'd' && cUnit != 'm' && cUnit != 'y' && cUnit != 'w')
    {
        return ERR_INVALID_ARG.error_code;
    }
    if (!oDate1.Valid() || !oDate2.Valid())
    {
        return ERR_OUT_OF_RANGE.error_code;
    }
    // With both dates at midnight the difference is a multiple of a day, so the division by days
    // loses nothing. 1582-10-04 and 1582-10-15 are one day apart.
    const tTime sMidnight{};
    const tTimeStamp tm1 = detail::DateTimeToTimeStamp(oDate1.m_sDate, sMidnight);
    const tTimeStamp tm2 = detail::DateTimeToTimeStamp(oDate2.m_sDate, sMidnight);
    if (tm2 < tm1)
    {
        return ERR_NOT_SUPPORTED.error_code;
    }

    const tInt64 nYear1 = oDate1.GetYear();
    const tInt64 nYear2 = oDate2.GetYear();
    const tInt64 nMonth1 = oDate1.GetMonth();
    const tInt64 nMonth2 = oDate2.GetMonth();
    const tInt64 nDay1 = oDate1.GetDay();
    const tInt64 nDay2 = oDate2.GetDay();
    switch (cUnit)
    {
    case 'd':
        return (tm2 - tm1) / l_tmUSecsPerDay;
    case 'w':
        return (tm2 - tm1) / l_tmUSecsPerDay / 7;
    case 'y':
    {
        if (nYear1 == nYear2)
        {
            return 0;
        }
        tInt64 nYears = nYear2 - nYear1;
        // The last year counts only once its month and day are reached: 2020-06-15 to 2024-06-14
        // is 3 years. Counted from a 29 February, that is 1 March in a common year.
        if (nMonth2 < nMonth1 || (nMonth2 == nMonth1 && nDay2 < nDay1))
        {
            --nYears;
        }
        return nYears;
    }
    default: // 'm'
    {
        tInt64 nMonths = 12 * (nYear2 - nYear1) + (nMonth2 - nMonth1);
        // A month is complete when the day number is reached, whatever the length of the month:
        // 2024-01-31 to 2024-02-29 gives 1 - 1 = 0.
        if (nDay2 < nDay1)
        {
            --nMonths;
        }
        return nMonths;
    }
    }
}

tInt64 cDate::DateDiff(const cString& str, const cString& strDate1, const cString& strDate2)
{
    cDate oDate1;
    cDate oDate2;
    const tResult nResult1 = GetDateFromString(oDate1, strDate1);
    const tResult nResult2 = GetDateFromString(oDate2, strDate2);
    if (nResult1.IsFailed() || nResult2.IsFailed())
    {
        return nResult1.GetErrorCode().value | nResult2.GetErrorCode().value;
    }
    return DateDiff(str, oDate1, oDate2);
}

// cTime

cString cTime::Format(const cString& strFormat) const
{
    tDateTime sDateTime{};
    // Fills in today's date first, so "%Y" or "%d" print the current day next to the stored time;
    // the lines below then replace the clock part.
    _getLocalDateTime(&sDateTime);
    sDateTime.ui16Hour = m_sTime.ui16Hour;
    sDateTime.ui16Minute = m_sTime.ui16Minute;
    sDateTime.ui16Second = m_sTime.ui16Second;
    sDateTime.ui32Microseconds = m_sTime.ui32Microseconds;
    return _formatDateTime(strFormat, &sDateTime);
}

tResult cTime::GetTimeFromString(cTime& oTime, const cString& strTime)
{
    tSize aPos[2] = {0, 0};
    const tResult nResult = SplitThree(strTime, ':', aPos);
    if (nResult.IsFailed())
    {
        return nResult;
    }
    // Only "HH:MM:SS" has its colons at 2 and 5 and a length of 8; SplitThree has made sure that
    // the rest are digits, so the reads below stay inside the text.
    if (aPos[0] != 2 || aPos[1] != 5 || strTime.GetLength() != 8)
    {
        return ERR_UNKNOWN_FORMAT;
    }
    const tChar* pText = strTime.GetPtr();
    oTime.Set(ReadDecimal(pText, pText + 2), ReadDecimal(pText + 3, pText + 5),
              ReadDecimal(pText + 6, pText + 8), 0);
    if (!oTime.Valid())
    {
        return ERR_OUT_OF_RANGE;
    }
    return ERR_NOERROR;
}

tInt cTime::TimeDiff(const cString& str, const cTime& oTime1, const cTime& oTime2)
{
    if (str.GetLength() != 1)
    {
        return ERR_INVALID_ARG.error_code;
    }
    const tChar cUnit = str.GetAt(0);
    if (cUnit != 'H' && cUnit != 'M' && cUnit != 'S')
    {
        return ERR_INVALID_ARG.error_code;
    }
    if (!oTime1.Valid() || !oTime2.Valid())
    {
        return ERR_OUT_OF_RANGE.error_code;
    }
    // Microseconds are left out, so 10:00:00.9 to 10:00:01.1 counts as 1 second.
    const tTimeStamp tm1 = (static_cast<tTimeStamp>(oTime1.GetHour()) * 3600 +
                            oTime1.GetMinute() * 60 + oTime1.GetSecond()) *
                           l_tmUSecsPerSecond;
    const tTimeStamp tm2 = (static_cast<tTimeStamp>(oTime2.GetHour()) * 3600 +
                            oTime2.GetMinute() * 60 + oTime2.GetSecond()) *
                           l_tmUSecsPerSecond;
    // Nothing wraps at midnight: 23:00:00 to 01:00:00 is refused rather than counted as two hours.
    if (tm2 < tm1)
    {
        return ERR_NOT_SUPPORTED.error_code;
    }
    switch (cUnit)
    {
    case 'H':
        // Rounds down: 10:59:59 to 11:00:00 is 0 hours.
        return static_cast<tInt>((tm2 - tm1) / l_tmUSecsPerHour);
    case 'M':
        return static_cast<tInt>((tm2 - tm1) / l_tmUSecsPerMinute);
    default: // 'S'
        return static_cast<tInt>((tm2 - tm1) / l_tmUSecsPerSecond);
    }
}

tInt cTime::TimeDiff(const cString& str, const cString& strTime1, const cString& strTime2)
{
    cTime oTime1;
    cTime oTime2;
    const tResult nResult1 = GetTimeFromString(oTime1, strTime1);
    const tResult nResult2 = GetTimeFromString(oTime2, strTime2);
    if (nResult1.IsFailed() || nResult2.IsFailed())
    {
        return nResult1.GetErrorCode().value | nResult2.GetErrorCode().value;
    }
    return TimeDiff(str, oTime1, oTime2);
}

// cDateTime

cString cDateTime::Format(const cString& strFormat) const
{
    tDateTime sDateTime;
    Get(&sDateTime);
    return _formatDateTime(strFormat, &sDateTime);
}

// Replaces all fields, those absent from the pattern becoming 0. The result is not checked for
// range: "31.02.2024" read with "%d.%m.%Y" is stored as it stands.
tResult cDateTime::UnFormat(const cString& strFormat, const cString& strDateTime)
{
    tDateTime sResult{};
    const tResult nResult = _d->Parser(strFormat, strDateTime, sResult);
    if (nResult.IsOk())
    {
        Set(&sResult);
    }
    return nResult;
}

tResult cDateTime::cDateTimePrivate::Parser(const cString& strFormat, const cString& strDateTime,
                                            tDateTime& sResult) const
{
    // ReadNumber appends to what a field holds, so each has to start from 0; "%d %d" on "1 2"
    // gives day 12.
    sResult = tDateTime();
    const tChar* pPattern = strFormat.GetPtr();
    const tChar* const pPatternEnd = pPattern + strFormat.GetLength();
    const tChar* pInput = strDateTime.GetPtr();
    const tChar* const pInputEnd = pInput + strDateTime.GetLength();

    // Only conversions consume input; the number readers skip the input's
    // separators themselves.
    while (pPattern < pPatternEnd && pInput < pInputEnd)
    {
        // Plain pattern characters are passed over without a look at the input, so "%Y-%m-%d" also
        // reads "2024/01/31". When the input runs out, the fields not reached stay 0.
        if (*pPattern++ != '%')
        {
            continue;
        }
        if (pPattern == pPatternEnd)
        {
            break;
        }
        switch (*pPattern++)
        {
        case 'Y':
            ReadNumber(pInput, pInputEnd, 4, sResult.ui16Year);
            break;
        case 'y':
        {
            // A separate variable, as the century is added to the finished number: 68 becomes 2068
            // and 69 becomes 1969.
            tUInt16 ui16Year = 0;
            ReadNumber(pInput, pInputEnd, 2, ui16Year);
            sResult.ui16Year =
                static_cast<tUInt16>(ui16Year < 69 ? ui16Year + 2000 : ui16Year + 1900);
            break;
        }
        case 'm':
            ReadNumber(pInput, pInputEnd, 2, sResult.ui16Month);
            break;
        case 'd':
            ReadNumber(pInput, pInputEnd, 2, sResult.ui16Day);
            break;
        case 'H':
        case 'I':
            // "%I" is stored like "%H"; only a later "%p" turns it into a 24-hour value. The order
            // matters: with "%p %I", the text "PM 03" first makes the hour 12 and then appends 03,
            // giving 1203.
            ReadNumber(pInput, pInputEnd, 2, sResult.ui16Hour);
            break;
        case 'M':
            ReadNumber(pInput, pInputEnd, 2, sResult.ui16Minute);
            break;
        case 'S':
            ReadNumber(pInput, pInputEnd, 2, sResult.ui16Second);
            break;
        case 'B':
        case 'b':
            ParseMonth(pInput, pInputEnd, sResult.ui16Month);
            break;
        case 'P':
        case 'p':
            ParseAMPM(pInput, pInputEnd, sResult.ui16Hour);
            break;
        default:
            // Other conversions, "%%" and "%j" among them, read nothing, and their text is left
            // for the next one.
            break;
        }
    }
    return ERR_NOERROR;
}

tVoid cDateTime::cDateTimePrivate::ParseMonth(const tChar*& pInput, const tChar* pEnd,
                                              tUInt16& ui16Month) const
{
    static const tChar* const aNames[12] = {"January",   "February", "March",    "April",
                                            "May",       "June",     "July",     "August",
                                            "September", "October",  "November", "December"};
    static const tChar* const aShortNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const tChar* pWord = nullptr;
    tSize szWord = 0;
    ReadWord(pInput, pEnd, pWord, szWord);

    // Set first, so an empty, overlong or unknown word leaves 0 even if "%m" had found a month
    // before.
    ui16Month = 0;
    // "September" with its terminator is the longest name and just fits; longer words are refused
    // before the copy.
    tChar aWord[10];
    if (szWord == 0 || szWord >= sizeof(aWord))
    {
        return;
    }
    aWord[0] = ToUpper(pWord[0]);
    for (tSize n = 1; n < szWord; ++n)
    {
        aWord[n] = ToLower(pWord[n]);
    }
    aWord[szWord] = '\0';
    for (tUInt16 n = 0; n < 12; ++n)
    {
        if (std::strcmp(aWord, aNames[n]) == 0 || std::strcmp(aWord, aShortNames[n]) == 0)
        {
            ui16Month = static_cast<tUInt16>(n + 1);
            return;
        }
    }
}

tVoid cDateTime::cDateTimePrivate::ParseAMPM(const tChar*& pInput, const tChar* pEnd,
                                             tUInt16& ui16Hour) const
{
    const tChar* pWord = nullptr;
    tSize szWord = 0;
    ReadWord(pInput, pEnd, pWord, szWord);

    // Dots end a word, so "p.m." gives the single letter p and is not recognised.
    const tBool bTwoLetters = (szWord == 2) && ToUpper(pWord[1]) == 'M';
    const tChar cFirst = bTwoLetters ? ToUpper(pWord[0]) : '\0';
    if (cFirst == 'A')
    {
        if (ui16Hour == 12)
        {
            ui16Hour = 0;
        }
    }
    else if (cFirst == 'P')
    {
        // 12 PM stays 12 and 3 PM becomes 15; an hour already above 12 is left as it is.
        if (ui16Hour < 12)
        {
            ui16Hour = static_cast<tUInt16>(ui16Hour + 12);
        }
    }
    else
    {
        // Stored as 65535, which cTime::Valid() refuses, so an unknown word can be noticed
        // afterwards.
        ui16Hour = static_cast<tUInt16>(-1);
    }
}

} // namespace vexo_util
