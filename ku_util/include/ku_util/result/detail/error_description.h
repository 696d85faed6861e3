// The immutable description a detailed result points to.
#ifndef KU_UTIL_RESULT_DETAIL_ERROR_DESCRIPTION_H
#define KU_UTIL_RESULT_DETAIL_ERROR_DESCRIPTION_H

#include <cstdint>
#include <string>

namespace ku_util
{
namespace result
{
namespace detail
{

/// Never deleted through this interface; the reference-counted holder owns
/// the implementation.
class IErrorDescription
{
public:
    virtual int32_t getErrorCode() const = 0;
    virtual int32_t getLine() const = 0;
    virtual const char* getErrorDescription() const = 0;
    virtual const char* getFileName() const = 0;
    virtual const char* getFunctionName() const = 0;
    virtual const char* getErrorCodeLabel() const = 0;

protected:
    ~IErrorDescription() = default;
};

class ErrorDescription final : public IErrorDescription
{
public:
    /// Copies the texts; a null text is kept as the empty text.
    ErrorDescription(int32_t error_code, const char* description, int32_t line,
                     const char* file_name, const char* function_name, const char* label);
    ErrorDescription(const ErrorDescription& other) = default;
    ErrorDescription& operator=(const ErrorDescription& other) = default;
    ~ErrorDescription() = default;

    int32_t getErrorCode() const override { return _error_code; }
    int32_t getLine() const override { return _line; }
    const char* getErrorDescription() const override { return _description.c_str(); }
    const char* getFileName() const override { return _file_name.c_str(); }
    const char* getFunctionName() const override { return _function_name.c_str(); }
    const char* getErrorCodeLabel() const override { return _label.c_str(); }

private:
    int32_t _error_code;
    int32_t _line;
    std::string _description;
    std::string _file_name;
    std::string _function_name;
    std::string _label;
};

} // namespace detail
} // namespace result
} // namespace ku_util

#endif // KU_UTIL_RESULT_DETAIL_ERROR_DESCRIPTION_H
