#include <ku_util/strings/detail/strtoll.h>

#include <cstdlib>

extern "C"
{

    long long ku_util_strtoll(const char* text, char** end, int base)
    {
        return std::strtoll(text, end, base);
    }

    unsigned long long ku_util_strtoull(const char* text, char** end, int base)
    {
        return std::strtoull(text, end, base);
    }

} // extern "C"
