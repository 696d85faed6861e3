// The text of the exception an action throws, for tests that compare failure
// texts byte for byte.
#ifndef IFHD_FILE_TEST_SUPPORT_FAILURE_TEXT_H
#define IFHD_FILE_TEST_SUPPORT_FAILURE_TEXT_H

#include <functional>
#include <stdexcept>
#include <string>

namespace ifhd_test
{

/// "" when @p action throws nothing; @p is_invalid_argument, when given,
/// tells whether it was a std::invalid_argument. Exceptions that are no
/// std::exception pass on.
inline std::string failureOf(const std::function<void()>& action,
                             bool* is_invalid_argument = nullptr)
{
    try
    {
        action();
    }
    catch (const std::invalid_argument& error)
    {
        if (is_invalid_argument)
        {
            *is_invalid_argument = true;
        }
        return error.what();
    }
    catch (const std::exception& error)
    {
        if (is_invalid_argument)
        {
            *is_invalid_argument = false;
        }
        return error.what();
    }
    return "";
}

} // namespace ifhd_test

#endif // IFHD_FILE_TEST_SUPPORT_FAILURE_TEXT_H
