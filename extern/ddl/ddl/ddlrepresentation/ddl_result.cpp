/*
 * Turns bare error codes into results that also carry a label, a message and a source position.
 * describeResult() looks the label up with getCodeName() and builds the new result, and
 * describeOutOfMemory() wraps it for places where an exception must not escape.
 */
#include "ddl_result.h"

namespace ddl
{
namespace detail
{

namespace
{

struct CodeName
{
    int32_t code;
    const char* name;
};

// Takes code and label from the constant itself, so the table cannot disagree with it.
#define DDL_CODE_NAME(tag)                                                                         \
    {                                                                                              \
        (tag).getCode(), (tag).getLabel()                                                          \
    }

} // namespace

const char* getCodeName(int32_t code)
{
    // Built once, on the first call. A code that is not listed here gets the fallback name.
    static const CodeName names[] = {
        DDL_CODE_NAME(ERR_UNKNOWN),         DDL_CODE_NAME(ERR_UNEXPECTED),
        DDL_CODE_NAME(ERR_POINTER),         DDL_CODE_NAME(ERR_INVALID_ARG),
        DDL_CODE_NAME(ERR_INVALID_HANDLE),  DDL_CODE_NAME(ERR_INVALID_INDEX),
        DDL_CODE_NAME(ERR_RESOURCE_IN_USE), DDL_CODE_NAME(ERR_NOT_IMPL),
        DDL_CODE_NAME(ERR_NO_CLASS),        DDL_CODE_NAME(ERR_NOT_SUPPORTED),
        DDL_CODE_NAME(ERR_NOT_FOUND),       DDL_CODE_NAME(ERR_OPEN_FAILED),
        DDL_CODE_NAME(ERR_UNKNOWN_FORMAT),  DDL_CODE_NAME(ERR_NOT_INITIALIZED),
        DDL_CODE_NAME(ERR_FAILED),          DDL_CODE_NAME(ERR_EMPTY),
        DDL_CODE_NAME(ERR_OUT_OF_RANGE),
    };
#undef DDL_CODE_NAME
    for (const CodeName& entry : names)
    {
        if (entry.code == code)
        {
            return entry.name;
        }
    }
    return "(unknown)";
}

Result describeResult(const Result& result, const std::string& description, int32_t line,
                      const char* file, const char* function)
{
    if (ku_util::result::isOk(result) || description.empty())
    {
        return result;
    }
    const int32_t code = result.getErrorCode();
    return Result(code, description.c_str(), line, file, function, getCodeName(code));
}

Result describeOutOfMemory(const char* text, int32_t line, const char* file,
                           const char* function) noexcept
{
    // Making the string from text can itself throw when memory is short, and an exception leaving
    // a noexcept function would end the program.
    try
    {
        return describeResult(Result(ERR_FAILED), text, line, file, function);
    }
    catch (...)
    {
        return Result(ERR_FAILED);
    }
}

} // namespace detail
} // namespace ddl
