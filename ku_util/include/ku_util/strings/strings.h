// Free helpers over C strings and standard strings: comparison with and
// without case, null-tolerant length and emptiness tests, bounded copy,
// splitting, joining, trimming, replacing and printf-style formatting.
//
// Null pointers are ordered, not rejected: a null lhs sorts before
// everything, a null rhs after everything, and null equals nothing. Only
// copy() treats a null pointer as misuse and throws std::invalid_argument.
#ifndef KU_UTIL_STRINGS_STRINGS_H
#define KU_UTIL_STRINGS_STRINGS_H

#include <cstdarg>
#include <cstddef>
#include <string>
#include <vector>

namespace ku_util
{
namespace strings
{

namespace detail
{
// Created once on first use (thread-safe) and destroyed at program exit.
const std::string& whiteSpace();
const std::string& emptyString();
} // namespace detail

// Blank, tab, carriage return and line feed. Bound here so that every
// translation unit including this header sees them initialised before its
// own static objects.
inline const std::string& white_space = detail::whiteSpace();
inline const std::string& empty_string = detail::emptyString();

int compare(const char* lhs, const char* rhs, size_t pos = 0, size_t length = std::string::npos);
int compareNoCase(const char* lhs, const char* rhs, size_t pos = 0,
                  size_t length = std::string::npos);
bool isEqual(const char* lhs, const char* rhs, size_t pos = 0, size_t length = std::string::npos);
bool isEqualNoCase(const char* lhs, const char* rhs, size_t pos = 0,
                   size_t length = std::string::npos);

/// Characters before the terminator; npos for a null text.
size_t getLength(const char* text);
/// True for a null text and for "".
bool isEmpty(const char* text);
bool isNotEmpty(const char* text);

/// Copies at most dest_size - 1 characters and always terminates; returns the
/// number copied. Throws std::invalid_argument ("dest", "source") for null
/// pointers. A dest_size of 0 writes nothing.
size_t copy(char* dest, size_t dest_size, const char* source);
size_t copy(char* dest, size_t dest_size, const char* source, size_t source_length);

/// Cuts at every single character of delimiters.
std::vector<std::string> splitToken(const std::string& text,
                                    const std::string& delimiters = white_space,
                                    bool keep_empty = false);
/// Cuts at every occurrence of the whole separator; an empty separator gives
/// no pieces.
std::vector<std::string> split(const std::string& text, const std::string& separator,
                               bool keep_empty = false);
std::string join(const std::vector<std::string>& pieces, const std::string& separator);

/// Removes the characters (taken as a C string) from both ends, in place.
std::string& trim(std::string& text, const std::string& characters = white_space);
/// Replaces every non-overlapping occurrence, in place; inserted text is not
/// searched again.
std::string& replace(std::string& text, const std::string& what, const std::string& with);

/// printf-style formatting into a new string; a null or empty format gives "".
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
/// The same, trying size_hint characters first; a hint of 0 gives "".
std::string format(size_t size_hint, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
/// Writes into target at pos and advances pos to the terminator of the
/// written text. The target grows as needed and is never shrunk.
std::string& format(std::string& target, size_t& pos, const char* fmt, ...)
    __attribute__((format(printf, 3, 4)));

namespace detail
{
/// vsnprintf into target from pos, with room for size() - pos characters
/// including the terminator. Returns the size the complete text needs plus
/// one, or 0 when the C library reports a formatting error.
size_t format(std::string& target, size_t pos, const char* fmt, va_list args)
    __attribute__((format(printf, 3, 0)));
} // namespace detail

} // namespace strings
} // namespace ku_util

#endif // KU_UTIL_STRINGS_STRINGS_H
