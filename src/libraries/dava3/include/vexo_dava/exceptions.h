// Results instead of exceptions at every interface: a failing call is passed
// upward with the caller's position added (annotate_result), and whatever a
// call throws is caught at the border and turned into a result
// (current_exception_to_result).
//
// The checked-call pattern:
//     try
//     {
//         tResult r = Call();
//         if (r.IsFailed())
//         {
//             return detail::annotate_result(r, __FILE__, __LINE__, __func__, "");
//         }
//     }
//     catch (...)
//     {
//         return detail::current_exception_to_result(__FILE__, __LINE__, __func__);
//     }
#ifndef VEXO_DAVA_EXCEPTIONS_H
#define VEXO_DAVA_EXCEPTIONS_H

#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <exception>
#include <iosfwd>
#include <string>

/// Returns the failure of @p expression annotated with the calling
/// function's position; a success goes on.
#define VEXO_DAVA_RETURN_IF_FAILED(expression)                                                     \
    do                                                                                             \
    {                                                                                              \
        const tResult oVexoCheckedResult = (expression);                                           \
        if (oVexoCheckedResult.IsFailed())                                                         \
        {                                                                                          \
            return ::vexo::dava::kiwi::detail::annotate_result(oVexoCheckedResult, __FILE__,       \
                                                               __LINE__, __func__, "");            \
        }                                                                                          \
    } while (false)

namespace vexo
{
namespace dava
{
namespace kiwi
{
namespace detail
{

/**
 * A new result with the code of @p i_oResult whose description is
 * "<old description> [File: <old file>] [Line: <old line>] [Func: <old
 * function>]\n<message>" and whose position is the given one. Null texts are
 * taken as empty.
 */
tResult annotate_result(const tResult& i_oResult,
                        const tChar* i_strFile,
                        tInt32 i_nLine,
                        const tChar* i_strFunction,
                        const tChar* i_strMessage);

/**
 * The exception being handled as a result with the given position: a thrown
 * result annotated with an empty message, a standard exception ERR_FAILED
 * with its nested texts, anything else ERR_FAILED "unknown exception".
 * Success when no exception is being handled.
 */
tResult current_exception_to_result(const tChar* i_strFile,
                                    tSize i_nLine,
                                    const tChar* i_strFunction);

/// Writes one line "exception: <what>" per exception, innermost first;
/// @p i_bNewline ends the line of @p i_oException with a line break.
tVoid format_nested_exception(const std::exception& i_oException,
                              std::ostream& o_oStream,
                              tBool i_bNewline);

} // namespace detail

/// The lines of @p i_oException and its nested exceptions, innermost first,
/// without a line break after the last one.
std::string nested_exceptions_to_string(const std::exception& i_oException);

/// current_exception_to_result for catch blocks that need no position of
/// their own; the position is a fixed one of this header.
inline tResult current_exception_to_result()
{
    return detail::current_exception_to_result(
        "src/libraries/dava3/include/vexodava3/./exception_handling",
        159,
        "current_exception_to_result");
}

} // namespace kiwi
} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_EXCEPTIONS_H
