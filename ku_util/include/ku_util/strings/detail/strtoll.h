// The C library's 64-bit text parsers behind C linkage, so that every
// conversion of the library reaches them through one place.
#ifndef KU_UTIL_STRINGS_DETAIL_STRTOLL_H
#define KU_UTIL_STRINGS_DETAIL_STRTOLL_H

extern "C"
{
    /// strtoll() of the same arguments, unchanged.
    long long ku_util_strtoll(const char* text, char** end, int base);
    /// strtoull() of the same arguments, unchanged.
    unsigned long long ku_util_strtoull(const char* text, char** end, int base);
}

namespace ku_util
{
namespace strings
{
namespace detail
{

inline long long strtoll(const char* text, char** end, int base)
{
    return ku_util_strtoll(text, end, base);
}

inline unsigned long long strtoull(const char* text, char** end, int base)
{
    return ku_util_strtoull(text, end, base);
}

} // namespace detail
} // namespace strings
} // namespace ku_util

#endif // KU_UTIL_STRINGS_DETAIL_STRTOLL_H
