// Pins the local time zone of the process while an object lives.
#ifndef VEXO_UTIL_TEST_TIME_ZONE_H
#define VEXO_UTIL_TEST_TIME_ZONE_H

#include <cstdlib>
#include <ctime>
#include <string>

namespace vexo_test
{

/// Sets TZ to @p strZone (and re-reads it); the previous value, or its
/// absence, comes back when the object goes.
class cScopedTimeZone
{
public:
    explicit cScopedTimeZone(const char* strZone)
    {
        const char* strOld = std::getenv("TZ");
        m_bHadZone = strOld != nullptr;
        if (m_bHadZone)
        {
            m_strOld = strOld;
        }
        ::setenv("TZ", strZone, 1);
        ::tzset();
    }

    ~cScopedTimeZone()
    {
        if (m_bHadZone)
        {
            ::setenv("TZ", m_strOld.c_str(), 1);
        }
        else
        {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

    cScopedTimeZone(const cScopedTimeZone&) = delete;
    cScopedTimeZone& operator=(const cScopedTimeZone&) = delete;

private:
    bool m_bHadZone;
    std::string m_strOld;
};

} // namespace vexo_test

#endif // VEXO_UTIL_TEST_TIME_ZONE_H
