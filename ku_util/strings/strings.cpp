#include <ku_util/strings/strings.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <strings.h>

namespace ku_util
{
namespace strings
{

namespace detail
{

const std::string& whiteSpace()
{
    static const std::string value(" \t\r\n");
    return value;
}

const std::string& emptyString()
{
    static const std::string value;
    return value;
}

} // namespace detail

namespace
{

using WholeCompare = int (*)(const char*, const char*);
using BoundedCompare = int (*)(const char*, const char*, size_t);

// The rules are ordered; the first that applies decides.
int compareWith(WholeCompare whole, BoundedCompare bounded, const char* lhs, const char* rhs,
                size_t pos, size_t length)
{
    if (lhs == nullptr)
    {
        return -1;
    }
    if (rhs == nullptr)
    {
        return 1;
    }
    if (pos == 0 && length == std::string::npos)
    {
        return whole(lhs, rhs);
    }
    const size_t lhs_length = std::strlen(lhs);
    const size_t rhs_length = std::strlen(rhs);
    const auto byLength = [&]()
    { return lhs_length == rhs_length ? 0 : (lhs_length > rhs_length ? 1 : -1); };

    if (length == 0)
    {
        return (lhs_length >= pos && rhs_length >= pos) ? 0 : -1;
    }
    if (lhs_length == 0)
    {
        return rhs_length == 0 ? 0 : -1;
    }
    if (rhs_length == 0)
    {
        return 1;
    }
    if (lhs_length < pos)
    {
        return byLength();
    }
    if (rhs_length < pos)
    {
        return 1;
    }
    const size_t lhs_tail = lhs_length - pos;
    const size_t rhs_tail = rhs_length - pos;
    if (length == std::string::npos)
    {
        return bounded(lhs + pos, rhs + pos, std::max(lhs_tail, rhs_tail));
    }
    if (lhs_tail < length || rhs_tail < length)
    {
        const int result = bounded(lhs + pos, rhs + pos, std::min(lhs_tail, rhs_tail));
        return result != 0 ? result : byLength();
    }
    return bounded(lhs + pos, rhs + pos, length);
}

} // namespace

int compare(const char* lhs, const char* rhs, size_t pos, size_t length)
{
    return compareWith(std::strcmp, std::strncmp, lhs, rhs, pos, length);
}

int compareNoCase(const char* lhs, const char* rhs, size_t pos, size_t length)
{
    return compareWith(::strcasecmp, ::strncasecmp, lhs, rhs, pos, length);
}

bool isEqual(const char* lhs, const char* rhs, size_t pos, size_t length)
{
    return compare(lhs, rhs, pos, length) == 0;
}

bool isEqualNoCase(const char* lhs, const char* rhs, size_t pos, size_t length)
{
    return compareNoCase(lhs, rhs, pos, length) == 0;
}

size_t getLength(const char* text)
{
    return text == nullptr ? std::string::npos : std::strlen(text);
}

bool isEmpty(const char* text)
{
    return text == nullptr || *text == '\0';
}

bool isNotEmpty(const char* text)
{
    return !isEmpty(text);
}

size_t copy(char* dest, size_t dest_size, const char* source)
{
    return copy(dest, dest_size, source, std::string::npos);
}

size_t copy(char* dest, size_t dest_size, const char* source, size_t source_length)
{
    if (dest == nullptr)
    {
        throw std::invalid_argument("dest");
    }
    if (source == nullptr)
    {
        throw std::invalid_argument("source");
    }
    if (dest_size == 0)
    {
        // No room even for the terminator.
        return 0;
    }
    size_t copied = 0;
    while (copied < dest_size - 1 && copied < source_length && source[copied] != '\0')
    {
        dest[copied] = source[copied];
        ++copied;
    }
    dest[copied] = '\0';
    return copied;
}

std::vector<std::string> splitToken(const std::string& text, const std::string& delimiters,
                                    bool keep_empty)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;)
    {
        const size_t end = text.find_first_of(delimiters, start);
        const size_t piece_length = (end == std::string::npos ? text.size() : end) - start;
        if (piece_length != 0 || keep_empty)
        {
            pieces.emplace_back(text, start, piece_length);
        }
        if (end == std::string::npos)
        {
            break;
        }
        start = end + 1;
    }
    return pieces;
}

std::vector<std::string> split(const std::string& text, const std::string& separator,
                               bool keep_empty)
{
    std::vector<std::string> pieces;
    if (separator.empty())
    {
        return pieces;
    }
    size_t start = 0;
    for (;;)
    {
        const size_t end = text.find(separator, start);
        const size_t piece_length = (end == std::string::npos ? text.size() : end) - start;
        if (piece_length != 0 || keep_empty)
        {
            pieces.emplace_back(text, start, piece_length);
        }
        if (end == std::string::npos)
        {
            break;
        }
        start = end + separator.size();
    }
    return pieces;
}

std::string join(const std::vector<std::string>& pieces, const std::string& separator)
{
    std::string result;
    if (pieces.empty())
    {
        return result;
    }
    size_t total = separator.size() * (pieces.size() - 1);
    for (const auto& piece : pieces)
    {
        total += piece.size();
    }
    result.reserve(total);
    result += pieces.front();
    for (size_t i = 1; i < pieces.size(); ++i)
    {
        result += separator;
        result += pieces[i];
    }
    return result;
}

std::string& trim(std::string& text, const std::string& characters)
{
    const char* set = characters.c_str();
    const size_t last = text.find_last_not_of(set);
    if (last == std::string::npos)
    {
        text.clear();
        return text;
    }
    text.erase(last + 1);
    text.erase(0, text.find_first_not_of(set));
    return text;
}

std::string& replace(std::string& text, const std::string& what, const std::string& with)
{
    if (what.empty())
    {
        return text;
    }
    size_t found = text.find(what);
    if (found == std::string::npos)
    {
        return text;
    }
    // Searching the original after each occurrence is the same as searching
    // behind the inserted text, but builds the result in one pass.
    std::string result;
    result.reserve(text.size() + (with.size() > what.size() ? with.size() - what.size() : 0));
    size_t start = 0;
    while (found != std::string::npos)
    {
        result.append(text, start, found - start);
        result += with;
        start = found + what.size();
        found = text.find(what, start);
    }
    result.append(text, start, std::string::npos);
    text.swap(result);
    return text;
}

} // namespace strings
} // namespace ku_util
