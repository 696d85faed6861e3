// Result value of the newer libraries: one machine word that is success, a
// bare error code or a shared, reference-counted description (code, text,
// line, file, function and a label). Any non-zero code is an error.
//
// Success and bare codes never allocate; a described result allocates once
// and its copies share the description. Copies may be made and destroyed on
// any thread; one Result object is not safe for concurrent writes.
//
// Codes enter through ResultInfo<T>, where T supplies static getCode() and,
// for described results, getLabel(). A module declares its codes with
// KU_UTIL_DEFINE_RESULT (see result/result_code.h); ResultInfo<void> is
// success.
#ifndef KU_UTIL_RESULT_H
#define KU_UTIL_RESULT_H

#include <ku_util/result/detail/error_description.h>
#include <ku_util/result/detail/result_description.h>

#include <cstdint>
#include <string>

namespace ku_util
{
namespace result
{

template <typename T>
struct ResultInfo
{
    static int32_t getCode() { return T::getCode(); }
    static const char* getLabel() { return T::getLabel(); }
};

/// The success tag.
template <>
struct ResultInfo<void>
{
    static int32_t getCode() { return 0; }
    static const char* getLabel() { return "SUCCESS"; }
};

namespace
{
const ResultInfo<void> SUCCESS{};
} // namespace

class Result
{
public:
    Result() noexcept = default;
    Result(const ResultInfo<void>&) noexcept {}
    /// A bare code, also for 0; allocates nothing.
    Result(int32_t error_code) noexcept
        : _result_handle(DescriptionType::makeResultDescription(error_code))
    {
    }
    /// A description with all six values; texts are copied.
    Result(int32_t error_code, const char* description, int32_t line, const char* file,
           const char* function, const char* label);
    /// As CreateFrom().
    Result(int32_t error_code, const char* description, int32_t line, const char* file,
           const char* function);

    /// A bare code; allocates nothing.
    template <typename T>
    Result(const ResultInfo<T>&) noexcept
        : _result_handle(DescriptionType::makeResultDescription(ResultInfo<T>::getCode()))
    {
    }

    template <typename T>
    Result(ResultInfo<T>, const char* description, int32_t line, const char* file,
           const char* function)
        : Result(ResultInfo<T>::getCode(), description, line, file, function,
                 ResultInfo<T>::getLabel())
    {
    }

    Result(const Result& other) noexcept = default;
    /// Leaves other as success.
    Result(Result&& other) noexcept = default;
    Result& operator=(Result other) noexcept
    {
        _result_handle.swap(other._result_handle);
        return *this;
    }
    Result& operator=(const ResultInfo<void>&) noexcept
    {
        Result success;
        _result_handle.swap(success._result_handle);
        return *this;
    }
    ~Result() = default;

    /// A description labelled "SUCCESS" for code 0 and "(unknown)" otherwise.
    static Result CreateFrom(int32_t error_code, const char* description, int32_t line,
                             const char* file, const char* function);

    int32_t getErrorCode() const noexcept
    {
        const detail::IErrorDescription* description = _result_handle.getDetailedDescription();
        return description != nullptr ? description->getErrorCode() : _result_handle.getErrorCode();
    }
    const char* getErrorLabel() const noexcept;
    /// Empty for a bare error code, "No error occurred" without description.
    const char* getDescription() const noexcept;
    /// -1 without description.
    int32_t getLine() const noexcept;
    const char* getFile() const noexcept;
    const char* getFunction() const noexcept;

    friend void swap(Result& lhs, Result& rhs) noexcept
    {
        lhs._result_handle.swap(rhs._result_handle);
    }

private:
    using DescriptionType = detail::ResultDescription<detail::IErrorDescription>;

    DescriptionType _result_handle;
};

/// Exchanges the words of two results.
void swap(Result& lhs, Result& rhs) noexcept;

template <typename T>
bool isOk(const T& result) noexcept
{
    return result.getErrorCode() == 0;
}

template <typename T>
bool isFailed(const T& result) noexcept
{
    return !isOk(result);
}

template <typename T>
bool operator==(const Result& result, const ResultInfo<T>&) noexcept
{
    return result.getErrorCode() == ResultInfo<T>::getCode();
}

template <typename T>
bool operator==(const ResultInfo<T>& code, const Result& result) noexcept
{
    return result == code;
}

template <typename T>
bool operator!=(const Result& result, const ResultInfo<T>& code) noexcept
{
    return !(result == code);
}

template <typename T>
bool operator!=(const ResultInfo<T>& code, const Result& result) noexcept
{
    return !(result == code);
}

} // namespace result
} // namespace ku_util

#include <ku_util/result/result_code.h>
#include <ku_util/result/result_format.h>

#endif // KU_UTIL_RESULT_H
