// Building blocks of the calendar texts: the strftime wrapper and the pattern
// parser with its month-name and AM/PM readers. Not for use outside the
// library and its tests.
#ifndef KU_UTIL_DATETIME_DETAIL_DATETIME_DETAIL_H
#define KU_UTIL_DATETIME_DETAIL_DATETIME_DETAIL_H

#include <ku_util/datetime/datetime.h>

#include <ctime>
#include <string>

namespace ku_util
{
namespace datetime
{
namespace detail
{

/// Normalises a copy of @p time_info with mktime and formats it with
/// strftime. Empty for an empty format or an empty result; throws
/// std::invalid_argument ("Invalid format string: " and the format) for a
/// forbidden conversion.
std::string FormatTimeInfo(const std::tm& time_info, const std::string& format);

/// Skips blanks and punctuation and reads an English month name or its
/// three-letter abbreviation, in any case: 1 to 12, or 0 for another word.
int ParseMonth(std::string::const_iterator& it, std::string::const_iterator end);

/// Skips blanks and punctuation and applies "AM" or "PM" (any case) to
/// @p hour; another word sets it to -1.
void ParseAMPM(std::string::const_iterator& it, std::string::const_iterator end, int& hour);

/// Resets @p dt and fills it from @p str by the pattern @p format; always
/// true.
bool ParseDateTime(const std::string& format, const std::string& str, DateTime& dt);

} // namespace detail
} // namespace datetime
} // namespace ku_util

#endif // KU_UTIL_DATETIME_DETAIL_DATETIME_DETAIL_H
