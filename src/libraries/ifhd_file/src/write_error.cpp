#include <utils5ext/write_error.h>

#include <cerrno>

namespace utils5ext
{

WriteError::WriteError(int error_number)
    : std::runtime_error("write failed"), _error_number(error_number)
{
    // Set last: building the text may have touched errno.
    errno = error_number;
}

int WriteError::getErrorNumber() const noexcept
{
    return _error_number;
}

} // namespace utils5ext
