#include <ku_util/result/detail/error_description.h>

namespace ku_util
{
namespace result
{
namespace detail
{

namespace
{

// std::string refuses null; a missing text reads as empty instead.
const char* textOrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

} // namespace

ErrorDescription::ErrorDescription(int32_t error_code, const char* description, int32_t line,
                                   const char* file_name, const char* function_name,
                                   const char* label)
    : _error_code(error_code), _line(line), _description(textOrEmpty(description)),
      _file_name(textOrEmpty(file_name)), _function_name(textOrEmpty(function_name)),
      _label(textOrEmpty(label))
{
}

} // namespace detail
} // namespace result
} // namespace ku_util
