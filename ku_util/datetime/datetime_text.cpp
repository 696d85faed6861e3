// Texts of the calendar values: strftime formatting, the fixed forms
// "DD.MM.YYYY", "YYYY.MM.DD" and "HH:MM:SS", and parsing by pattern.
#include <ku_util/datetime/detail/datetime_detail.h>

#include <ku_util/regex/regular_expression.h>
#include <ku_util/strings/strings.h>
#include <ku_util/strings/strings_numeric.h>

#include <algorithm>
#include <climits>
#include <map>
#include <stdexcept>
#include <vector>

namespace ku_util
{
namespace datetime
{

namespace
{

using regex::RegularExpression;

// Bytes added to the strftime buffer per attempt.
constexpr size_t format_buffer_step = 512;
// No conversion produces more than this per format character; a result still
// empty with such a buffer is empty for real (for example "%p" in a locale
// without AM/PM), and growing further would never end.
constexpr size_t max_output_per_format_char = 128;

// Created once on first use (thread-safe) and destroyed at exit.
const RegularExpression& invalidConversion()
{
    static const RegularExpression pattern("\\%[^aAbBcdHIjmMpSUwWxXyY%#]");
    return pattern;
}

const RegularExpression& invalidDateCharacter()
{
    static const RegularExpression pattern("[^.0123456789]");
    return pattern;
}

const RegularExpression& invalidTimeCharacter()
{
    static const RegularExpression pattern("[^:0123456789]");
    return pattern;
}

bool contains(const RegularExpression& pattern, const std::string& text)
{
    int consumed = 0;
    return pattern.match(text, RegularExpression::UNANCHORED, consumed);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char toUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

char toLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Blanks and the punctuation characters of the C locale.
bool isBlankOrPunctuation(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || (u >= 33 && u <= 47) ||
           (u >= 58 && u <= 64) || (u >= 91 && u <= 96) || (u >= 123 && u <= 126);
}

// Fields are unchecked ints; values whose tm counterpart would not fit an int
// are held at the int range, where mktime simply fails.
int toTimeInfoField(long long value)
{
    return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, value)));
}

std::tm makeTimeInfo(int year, int month, int day, int hour, int minute, int second)
{
    std::tm time_info{};
    time_info.tm_isdst = -1;
    time_info.tm_year = toTimeInfoField(static_cast<long long>(year) - 1900);
    time_info.tm_mon = toTimeInfoField(static_cast<long long>(month) - 1);
    time_info.tm_mday = day;
    time_info.tm_hour = hour;
    time_info.tm_min = minute;
    time_info.tm_sec = second;
    return time_info;
}

// A text of digits and exactly two separators, cut into its three parts.
bool splitThree(const std::string& text, char separator, const RegularExpression& invalid,
                std::vector<std::string>& parts)
{
    if (text.empty() || contains(invalid, text) ||
        std::count(text.begin(), text.end(), separator) != 2)
    {
        return false;
    }
    parts = strings::split(text, std::string(1, separator));
    return parts.size() == 3;
}

// Skips to the next digit, then appends at most max_digits digits to field.
// Repeated conversions of one field may run past the int range: the
// arithmetic wraps rather than overflows.
void readNumber(std::string::const_iterator& it, std::string::const_iterator end, int max_digits,
                int& field)
{
    while (it != end && !isDigit(*it))
    {
        ++it;
    }
    for (int n = 0; n < max_digits && it != end && isDigit(*it); ++n, ++it)
    {
        field =
            static_cast<int>(static_cast<unsigned>(field) * 10u + static_cast<unsigned>(*it - '0'));
    }
}

// Skips blanks and punctuation and returns the letters that follow.
std::string readWord(std::string::const_iterator& it, std::string::const_iterator end)
{
    while (it != end && isBlankOrPunctuation(*it))
    {
        ++it;
    }
    const std::string::const_iterator begin = it;
    while (it != end && isLetter(*it))
    {
        ++it;
    }
    return std::string(begin, it);
}

const std::map<std::string, int>& monthNames()
{
    static const std::map<std::string, int> names = {
        {"January", 1},   {"February", 2},  {"March", 3},  {"April", 4},     {"May", 5},
        {"June", 6},      {"July", 7},      {"August", 8}, {"September", 9}, {"October", 10},
        {"November", 11}, {"December", 12}, {"Jan", 1},    {"Feb", 2},       {"Mar", 3},
        {"Apr", 4},       {"Jun", 6},       {"Jul", 7},    {"Aug", 8},       {"Sep", 9},
        {"Oct", 10},      {"Nov", 11},      {"Dec", 12}};
    return names;
}

} // namespace

namespace detail
{

std::string FormatTimeInfo(const std::tm& time_info, const std::string& format)
{
    if (format.empty())
    {
        return std::string();
    }
    if (contains(invalidConversion(), format))
    {
        throw std::invalid_argument("Invalid format string: " + format);
    }

    // mktime fills in the weekday and the day of the year and moves fields
    // out of range into range.
    std::tm normalised = time_info;
    std::mktime(&normalised);

    const size_t max_size =
        format.size() + format_buffer_step + format.size() * max_output_per_format_char;
    std::string buffer(format.size() + format_buffer_step, '\0');
    for (;;)
    {
        const size_t written =
            std::strftime(&buffer[0], buffer.size(), format.c_str(), &normalised);
        if (written > 0)
        {
            buffer.resize(written);
            return buffer;
        }
        if (buffer.size() + format_buffer_step > max_size)
        {
            return std::string();
        }
        buffer.resize(buffer.size() + format_buffer_step);
    }
}

int ParseMonth(std::string::const_iterator& it, std::string::const_iterator end)
{
    std::string word = readWord(it, end);
    if (word.empty())
    {
        return 0;
    }
    word[0] = toUpper(word[0]);
    std::transform(word.begin() + 1, word.end(), word.begin() + 1, toLower);

    const std::map<std::string, int>& names = monthNames();
    const auto found = names.find(word);
    return found != names.end() ? found->second : 0;
}

void ParseAMPM(std::string::const_iterator& it, std::string::const_iterator end, int& hour)
{
    std::string word = readWord(it, end);
    std::transform(word.begin(), word.end(), word.begin(), toUpper);
    if (word == "AM")
    {
        if (hour == 12)
        {
            hour = 0;
        }
    }
    else if (word == "PM")
    {
        if (hour >= 0 && hour < 12)
        {
            hour += 12;
        }
    }
    else
    {
        hour = -1;
    }
}

bool ParseDateTime(const std::string& format, const std::string& str, DateTime& dt)
{
    dt = DateTime();
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;

    std::string::const_iterator pattern = format.begin();
    const std::string::const_iterator pattern_end = format.end();
    std::string::const_iterator input = str.begin();
    const std::string::const_iterator input_end = str.end();

    // Only conversions consume input; the number readers skip the input's
    // separators themselves.
    while (pattern != pattern_end && input != input_end)
    {
        if (*pattern++ != '%')
        {
            continue;
        }
        if (pattern == pattern_end)
        {
            break;
        }
        switch (*pattern++)
        {
        case 'Y':
            readNumber(input, input_end, 4, year);
            break;
        case 'y':
        {
            int short_year = 0;
            readNumber(input, input_end, 2, short_year);
            year = short_year < 69 ? short_year + 2000 : short_year + 1900;
            break;
        }
        case 'm':
            readNumber(input, input_end, 2, month);
            break;
        case 'd':
            readNumber(input, input_end, 2, day);
            break;
        case 'H':
        case 'I':
            readNumber(input, input_end, 2, hour);
            break;
        case 'M':
            readNumber(input, input_end, 2, minute);
            break;
        case 'S':
            readNumber(input, input_end, 2, second);
            break;
        case 'B':
        case 'b':
            month = ParseMonth(input, input_end);
            break;
        case 'P':
        case 'p':
            ParseAMPM(input, input_end, hour);
            break;
        default:
            break;
        }
    }

    dt.set(year, month, day, hour, minute, second, 0);
    return true;
}

} // namespace detail

// Date

std::string Date::format(const std::string& format) const
{
    return detail::FormatTimeInfo(makeTimeInfo(_year, _month, _day, 0, 0, 0), format);
}

bool Date::set(const std::string& date)
{
    std::vector<std::string> parts;
    if (!splitThree(date, '.', invalidDateCharacter(), parts))
    {
        return false;
    }
    const std::string* year = nullptr;
    const std::string* month = &parts[1];
    const std::string* day = nullptr;
    if (parts[0].size() == 2 && parts[1].size() == 2 && parts[2].size() == 4)
    {
        day = &parts[0];
        year = &parts[2];
    }
    else if (parts[0].size() == 4 && parts[1].size() == 2 && parts[2].size() == 2)
    {
        year = &parts[0];
        day = &parts[2];
    }
    else
    {
        return false;
    }

    uint32_t year_value = 0;
    uint32_t month_value = 0;
    uint32_t day_value = 0;
    if (!strings::toUInt32(*year, year_value) || !strings::toUInt32(*month, month_value) ||
        !strings::toUInt32(*day, day_value))
    {
        return false;
    }
    if (year_value > 9999 || month_value < 1 || month_value > 12 || day_value < 1 || day_value > 31)
    {
        return false;
    }
    set(static_cast<int>(year_value), static_cast<int>(month_value), static_cast<int>(day_value));
    return true;
}

// Time

std::string Time::format(const std::string& format) const
{
    if (format.empty())
    {
        return std::string();
    }
    const Date today = getCurrentLocalDate();
    return detail::FormatTimeInfo(
        makeTimeInfo(today.getYear(), today.getMonth(), today.getDay(), _hour, _minute, _second),
        format);
}

bool Time::set(const std::string& time)
{
    std::vector<std::string> parts;
    if (!splitThree(time, ':', invalidTimeCharacter(), parts))
    {
        return false;
    }
    if (parts[0].size() != 2 || parts[1].size() != 2 || parts[2].size() != 2)
    {
        return false;
    }
    uint32_t hour = 0;
    uint32_t minute = 0;
    uint32_t second = 0;
    if (!strings::toUInt32(parts[0], hour) || !strings::toUInt32(parts[1], minute) ||
        !strings::toUInt32(parts[2], second))
    {
        return false;
    }
    if (hour > 23 || minute > 59 || second > 59)
    {
        return false;
    }
    set(static_cast<int>(hour), static_cast<int>(minute), static_cast<int>(second), 0);
    return true;
}

// DateTime

std::string DateTime::format(const std::string& format) const
{
    if (format.empty())
    {
        return std::string();
    }
    return detail::FormatTimeInfo(
        makeTimeInfo(getYear(), getMonth(), getDay(), getHour(), getMinute(), getSecond()), format);
}

bool DateTime::set(const std::string& format, const std::string& date_time)
{
    return detail::ParseDateTime(format, date_time, *this);
}

} // namespace datetime
} // namespace ku_util
