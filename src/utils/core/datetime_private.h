// Private part of cDateTime: the pattern parser behind UnFormat.
#ifndef VEXO_UTIL_CORE_DATETIME_PRIVATE_H
#define VEXO_UTIL_CORE_DATETIME_PRIVATE_H

#include <vexo_util/core/datetime.h>

namespace vexo_util
{
namespace detail
{

/// The calendar time stamp of a date and a time of day (see
/// cDateTime::ToTimeStamp), without building a cDateTime.
tTimeStamp DateTimeToTimeStamp(const tDate& sDate, const tTime& sTime);

} // namespace detail

class cDateTime::cDateTimePrivate : public d_ptr_impl<cDateTime, cDateTimePrivate>
{
public:
    cDateTimePrivate() = default;

    /// Fills @p sResult (all fields from 0) from @p strDateTime by the
    /// pattern @p strFormat; always succeeds.
    tResult Parser(const cString& strFormat, const cString& strDateTime, tDateTime& sResult) const;

    /// Reads an English month name or its abbreviation at @p pInput into
    /// @p ui16Month, 0 for any other word.
    tVoid ParseMonth(const tChar*& pInput, const tChar* pEnd, tUInt16& ui16Month) const;
    /// Applies "AM" or "PM" at @p pInput to @p ui16Hour; any other word sets
    /// the hour to -1.
    tVoid ParseAMPM(const tChar*& pInput, const tChar* pEnd, tUInt16& ui16Hour) const;
};

} // namespace vexo_util

#endif // VEXO_UTIL_CORE_DATETIME_PRIVATE_H
