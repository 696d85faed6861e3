/*
 * Turns failures into tResult values that carry a description, file, line and function.
 * current_exception_to_result rethrows the exception being handled to learn its type: a thrown
 * tResult passes through annotate_result, while a standard exception becomes text through
 * nested_exceptions_to_string. That text is built by format_nested_exception, which calls itself
 * for each nested exception.
 */
#include <vexo_dava/exceptions.h>

#include <vexo_util/core/string.h>

#include <ostream>
#include <sstream>

namespace vexo
{
namespace dava
{
namespace kiwi
{
namespace
{

// Null reaches printf's %s as undefined behaviour.
const tChar* NotNull(const tChar* i_strText)
{
    return i_strText != nullptr ? i_strText : "";
}

} // namespace

namespace detail
{

tResult annotate_result(const tResult& i_oResult,
                        const tChar* i_strFile,
                        tInt32 i_nLine,
                        const tChar* i_strFunction,
                        const tChar* i_strMessage)
{
    const vexo_util::cString strDescription =
        vexo_util::cString::Format("%s [File: %s] [Line: %d] [Func: %s]\n%s",
                                   i_oResult.GetDescription(),
                                   i_oResult.GetFile(),
                                   i_oResult.GetLine(),
                                   i_oResult.GetFunction(),
                                   NotNull(i_strMessage));
    return tResult(i_oResult,
                   strDescription.GetPtr(),
                   i_nLine,
                   NotNull(i_strFile),
                   NotNull(i_strFunction));
}

tResult current_exception_to_result(const tChar* i_strFile,
                                    tSize i_nLine,
                                    const tChar* i_strFunction)
{
    const std::exception_ptr pException = std::current_exception();
    // Outside a catch block there is no current exception, and rethrowing a null exception_ptr is
    // undefined behaviour.
    if (!pException)
    {
        return ERR_NOERROR;
    }
    const tInt32 nLine = static_cast<tInt32>(i_nLine);
    try
    {
        std::rethrow_exception(pException);
    }
    catch (const tResult& oThrown)
    {
        return annotate_result(oThrown, i_strFile, nLine, i_strFunction, "");
    }
    catch (const std::exception& oException)
    {
        return tResult(ERR_FAILED,
                       nested_exceptions_to_string(oException).c_str(),
                       nLine,
                       NotNull(i_strFile),
                       NotNull(i_strFunction));
    }
    catch (...)
    {
        return tResult(ERR_FAILED,
                       "unknown exception",
                       nLine,
                       NotNull(i_strFile),
                       NotNull(i_strFunction));
    }
}

tVoid format_nested_exception(const std::exception& i_oException,
                              std::ostream& o_oStream,
                              tBool i_bNewline)
{
    try
    {
        // Does nothing when no exception is nested, which ends the recursion. The nested text is
        // written before the own one, so the innermost cause comes first: "open failed" wrapping
        // "no file" gives "exception: no file", a line break, then "exception: open failed".
        std::rethrow_if_nested(i_oException);
    }
    catch (const std::exception& oNested)
    {
        format_nested_exception(oNested, o_oStream, true);
    }
    catch (...)
    {
        // Only standard exceptions have a text to show.
    }
    o_oStream << "exception: " << i_oException.what();
    if (i_bNewline)
    {
        o_oStream << '\n';
    }
}

} // namespace detail

std::string nested_exceptions_to_string(const std::exception& i_oException)
{
    std::ostringstream oStream;
    // The outermost exception is printed last, so false leaves the text without a trailing line
    // break.
    detail::format_nested_exception(i_oException, oStream, false);
    return oStream.str();
}

} // namespace kiwi
} // namespace dava
} // namespace vexo
