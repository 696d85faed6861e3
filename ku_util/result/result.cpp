#include <ku_util/result.h>

namespace ku_util
{
namespace result
{

namespace
{

constexpr const char* label_success = "SUCCESS";
constexpr const char* label_unknown = "(unknown)";

} // namespace

Result::Result(int32_t error_code, const char* description, int32_t line, const char* file,
               const char* function, const char* label)
    : _result_handle(DescriptionType::makeResultDescription<detail::ErrorDescription>(
          error_code, description, line, file, function, label))
{
}

Result::Result(int32_t error_code, const char* description, int32_t line, const char* file,
               const char* function)
    : Result(error_code, description, line, file, function,
             error_code == 0 ? label_success : label_unknown)
{
}

Result Result::CreateFrom(int32_t error_code, const char* description, int32_t line,
                          const char* file, const char* function)
{
    return Result(error_code, description, line, file, function);
}

const char* Result::getErrorLabel() const noexcept
{
    if (const detail::IErrorDescription* description = _result_handle.getDetailedDescription())
    {
        return description->getErrorCodeLabel();
    }
    return isOk(*this) ? label_success : label_unknown;
}

const char* Result::getDescription() const noexcept
{
    if (const detail::IErrorDescription* description = _result_handle.getDetailedDescription())
    {
        return description->getErrorDescription();
    }
    if (_result_handle.getErrorCode() != 0)
    {
        return "";
    }
    return "No error occurred";
}

int32_t Result::getLine() const noexcept
{
    const detail::IErrorDescription* description = _result_handle.getDetailedDescription();
    return description != nullptr ? description->getLine() : -1;
}

const char* Result::getFile() const noexcept
{
    const detail::IErrorDescription* description = _result_handle.getDetailedDescription();
    return description != nullptr ? description->getFileName() : "";
}

const char* Result::getFunction() const noexcept
{
    const detail::IErrorDescription* description = _result_handle.getDetailedDescription();
    return description != nullptr ? description->getFunctionName() : "";
}

} // namespace result
} // namespace ku_util
