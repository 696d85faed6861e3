#include <ku_util/system/system.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <pwd.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace ku_util
{
namespace system
{

namespace
{

// strerror_r comes in two forms; each overload takes what one returns.
[[maybe_unused]] const char* errorText(int result, const char* buffer)
{
    return result == 0 ? buffer : "";
}

[[maybe_unused]] const char* errorText(const char* result, const char*)
{
    return result;
}

bool readMonotonic(timespec& now)
{
    return ::clock_gettime(CLOCK_MONOTONIC, &now) == 0;
}

} // namespace

std::string getCurrentUserName()
{
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<size_t>(suggested) : 1024);
    passwd entry;
    passwd* found = nullptr;
    int error = 0;
    while ((error = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found)) ==
               ERANGE &&
           buffer.size() < (size_t(1) << 20))
    {
        buffer.resize(buffer.size() * 2);
    }
    if (error != 0 || found == nullptr || found->pw_name == nullptr)
    {
        return std::string();
    }
    return found->pw_name;
}

std::string getHostname()
{
    char buffer[512];
    if (::gethostname(buffer, sizeof(buffer)) != 0)
    {
        return std::string();
    }
    buffer[sizeof(buffer) - 1] = '\0';
    return buffer;
}

int getLastSystemError()
{
    return errno;
}

void resetLastSystemError()
{
    errno = 0;
}

std::string formatSystemError(int code)
{
    char buffer[256] = {};
    return errorText(::strerror_r(code, buffer, sizeof(buffer)), buffer);
}

namespace detail
{

timespec sleepDuration(uint64_t microseconds)
{
    timespec duration;
    duration.tv_sec = static_cast<time_t>(microseconds / 1000000);
    duration.tv_nsec = static_cast<long>((microseconds % 1000000) * 1000);
    return duration;
}

uint64_t millisecondsToMicroseconds(uint32_t milliseconds)
{
    return static_cast<uint64_t>(milliseconds) * 1000;
}

} // namespace detail

void sleepMicroseconds(uint64_t microseconds)
{
    timespec remaining = detail::sleepDuration(microseconds);
    timespec request;
    do
    {
        request = remaining;
    } while (::clock_nanosleep(CLOCK_MONOTONIC, 0, &request, &remaining) == EINTR);
}

void sleepMilliseconds(uint32_t milliseconds)
{
    sleepMicroseconds(detail::millisecondsToMicroseconds(milliseconds));
}

int64_t getCurrentMilliseconds()
{
    timespec now;
    if (!readMonotonic(now))
    {
        return 0;
    }
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

int64_t getCurrentMicroseconds()
{
    static std::once_flag reference_set;
    static int64_t reference = 0;

    timespec now;
    if (!readMonotonic(now))
    {
        return -1;
    }
    int64_t microseconds = static_cast<int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
    bool first = false;
    std::call_once(reference_set, [&]() {
        reference = microseconds;
        first = true;
    });
    if (first)
    {
        return 0;
    }
    // Read again: a time taken before another thread set the reference
    // could lie before it.
    if (!readMonotonic(now))
    {
        return -1;
    }
    microseconds = static_cast<int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
    return microseconds - reference;
}

HighResSchedulingSupport::HighResSchedulingSupport() = default;
HighResSchedulingSupport::~HighResSchedulingSupport() = default;

bool HighResSchedulingSupport::isSupported() const
{
    return true;
}

} // namespace system
} // namespace ku_util
