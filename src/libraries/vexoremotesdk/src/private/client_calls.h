// The guarded calls of the client classes: argument conversion, stub call
// and result conversion in one handler, so that no exception leaves a
// client method.
#ifndef VEXOREMOTESDK_PRIVATE_CLIENT_CALLS_H
#define VEXOREMOTESDK_PRIVATE_CLIENT_CALLS_H

#include <vexoremotesdk/json_converter.h>

#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <json/value.h>

#include <exception>
#include <stdexcept>
#include <string>

namespace vexo
{
namespace remote
{
namespace detail
{

/// What a failed text method answers; never null.
constexpr const tChar* g_strEmptyText = "";

/// A text argument; a null one fails the call.
inline std::string text_arg(const tChar* strValue)
{
    if (strValue == nullptr)
    {
        throw std::invalid_argument("null text argument");
    }
    return strValue;
}

/// The answer of @p fnCall, or @p oFailure on any failure.
template <typename T, typename F>
T guarded_value(F&& fnCall, T oFailure) noexcept
{
    try
    {
        return fnCall();
    }
    catch (...)
    {
        return oFailure;
    }
}

/// The text of @p fnCall kept in @p strKept, or "" with @p strKept left.
template <typename F>
const tChar* guarded_text(std::string& strKept, F&& fnCall) noexcept
{
    try
    {
        std::string strValue = fnCall();
        strKept = std::move(strValue);
        return strKept.c_str();
    }
    catch (...)
    {
        return g_strEmptyText;
    }
}

/**
 * The result object of @p fnCall as tResult; ERR_FAILED "RPC call failed:
 * <text>" at @p strFile, @p nLine, @p strFunction on an exception.
 */
template <typename F>
tResult guarded_result(F&& fnCall, tInt32 nLine, const tChar* strFile,
                       const tChar* strFunction) noexcept
{
    try
    {
        return hollow::cVexoJsonConverter::ToResult(fnCall());
    }
    catch (const std::exception& oError)
    {
        try
        {
            const std::string strText = std::string("RPC call failed: ") + oError.what();
            return tResult(ERR_FAILED, strText.c_str(), nLine, strFile, strFunction);
        }
        catch (...)
        {
            return ERR_FAILED;
        }
    }
    catch (...)
    {
        return ERR_FAILED;
    }
}

/// The low 8 bits, sign-extended.
inline tInt8 low_byte(int nValue)
{
    return static_cast<tInt8>(static_cast<tUInt8>(static_cast<unsigned int>(nValue) & 0xFFu));
}

} // namespace detail
} // namespace remote
} // namespace vexo

#define VEXO_REMOTE_RESULT(s_function, s_call)                                                     \
    ::vexo::remote::detail::guarded_result([&]() { return s_call; }, __LINE__, __FILE__, s_function)

#endif // VEXOREMOTESDK_PRIVATE_CLIENT_CALLS_H
