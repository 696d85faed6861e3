// printf-style formatting into standard strings: one attempt with a first
// size, at most one more with the exact size the C library asked for.
#include <ku_util/strings/strings.h>

#include <cstdio>

namespace ku_util
{
namespace strings
{

namespace detail
{

size_t format(std::string& target, size_t pos, const char* fmt, va_list args)
{
    const size_t room = pos < target.size() ? target.size() - pos : 0;
    char* const out = room != 0 ? &target[pos] : nullptr;
    const int written = std::vsnprintf(out, room, fmt, args);
    if (written < 0)
    {
        return 0;
    }
    return static_cast<size_t>(written) + 1;
}

} // namespace detail

namespace
{

constexpr size_t first_attempt_size = 128;

// Each attempt formats from its own copy of the argument list.
size_t formatOnce(std::string& target, size_t pos, const char* fmt, va_list args)
    __attribute__((format(printf, 3, 0)));

size_t formatOnce(std::string& target, size_t pos, const char* fmt, va_list args)
{
    va_list attempt;
    va_copy(attempt, args);
    const size_t needed = detail::format(target, pos, fmt, attempt);
    va_end(attempt);
    return needed;
}

std::string formatNew(size_t first_size, const char* fmt, va_list args)
    __attribute__((format(printf, 2, 0)));

std::string formatNew(size_t first_size, const char* fmt, va_list args)
{
    std::string text(first_size, '\0');
    size_t needed = formatOnce(text, 0, fmt, args);
    if (needed > text.size())
    {
        text.resize(needed);
        needed = formatOnce(text, 0, fmt, args);
    }
    if (needed == 0)
    {
        // The C library refused the format.
        return std::string();
    }
    text.resize(needed - 1);
    return text;
}

} // namespace

std::string format(const char* fmt, ...)
{
    if (fmt == nullptr || *fmt == '\0')
    {
        return std::string();
    }
    va_list args;
    va_start(args, fmt);
    std::string text = formatNew(first_attempt_size, fmt, args);
    va_end(args);
    return text;
}

std::string format(size_t size_hint, const char* fmt, ...)
{
    if (size_hint == 0 || fmt == nullptr || *fmt == '\0')
    {
        return std::string();
    }
    va_list args;
    va_start(args, fmt);
    std::string text = formatNew(size_hint, fmt, args);
    va_end(args);
    return text;
}

std::string& format(std::string& target, size_t& pos, const char* fmt, ...)
{
    if (fmt == nullptr || *fmt == '\0')
    {
        return target;
    }
    va_list args;
    va_start(args, fmt);
    target.resize(pos < target.size() ? target.size() : pos + first_attempt_size);
    size_t needed = formatOnce(target, pos, fmt, args);
    if (needed != 0 && target.size() < pos + needed)
    {
        target.resize(pos + needed);
        needed = formatOnce(target, pos, fmt, args);
    }
    va_end(args);
    if (needed != 0)
    {
        // The terminator of the written text; later writes continue there.
        pos += needed - 1;
    }
    return target;
}

} // namespace strings
} // namespace ku_util
