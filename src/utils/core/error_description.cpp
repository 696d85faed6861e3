/*
 * Keeps the details of a failure (code, text, line, file, function and the code's name) in one
 * object and hangs it on a cResult. The long cResult constructor hands its arguments to
 * make_result_description, which is told to build a cErrorDescription from them. CreateFrom serves
 * callers that hold only a plain integer: it looks the integer up first and then goes through that
 * same constructor.
 */
#include <vexo_util/core/detail/error_description.h>

namespace vexo_util
{
namespace detail
{

cErrorDescription::cErrorDescription(tErrorCode i_nErrorCode,
                                     const tChar* i_strErrorDescription,
                                     tInt32 i_nLine,
                                     const tChar* i_strFile,
                                     const tChar* i_strFunction,
                                     const tChar* i_strErrorCode)
    : m_nErrorCode(i_nErrorCode),
      m_nLine(i_nLine),
      m_strErrorDescription(i_strErrorDescription),
      m_strFile(i_strFile),
      m_strFunction(i_strFunction),
      m_strErrorCode(i_strErrorCode)
{
}

// For callers that know nothing but the code: line -1 cannot be taken for a real source line, and
// the strings stay default-constructed.
cErrorDescription::cErrorDescription(tErrorCode i_nErrorCode)
    : m_nErrorCode(i_nErrorCode), m_nLine(-1)
{
}

tErrorCode cErrorDescription::GetErrorCode() const
{
    return m_nErrorCode;
}

tInt32 cErrorDescription::GetLine() const
{
    return m_nLine;
}

const tChar* cErrorDescription::GetErrorDescription() const
{
    // The pointer comes from the member string, so it must not be used once this object is gone;
    // the getters below share that rule.
    return m_strErrorDescription.GetPtr();
}

const tChar* cErrorDescription::GetFileName() const
{
    return m_strFile.GetPtr();
}

const tChar* cErrorDescription::GetFunctionName() const
{
    return m_strFunction.GetPtr();
}

const tChar* cErrorDescription::GetErrorCodeString() const
{
    return m_strErrorCode.GetPtr();
}

} // namespace detail

cResult::cResult(tErrorCode i_nErrorCode,
                 const tChar* i_strErrorDescription,
                 tInt32 i_nLine,
                 const tChar* i_strFile,
                 const tChar* i_strFunction,
                 const tChar* i_strErrorCode) noexcept
    : m_oResultHandler(detail::make_result_description<detail::cErrorDescription>(i_nErrorCode,
                                                                                  i_strErrorDescription,
                                                                                  i_nLine,
                                                                                  i_strFile,
                                                                                  i_strFunction,
                                                                                  i_strErrorCode))
{
}

cResult cResult::CreateFrom(tInt32 i_nErrorCode,
                            const tChar* i_strErrorDescription,
                            tInt32 i_nLine,
                            const tChar* i_strFile,
                            const tChar* i_strFunction) noexcept
{
    const tErrorString oErrorString = GetErrorString(tErrorCode{i_nErrorCode});
    // The looked-up object serves twice, as the error code and as the source of its name.
    return cResult(oErrorString,
                   i_strErrorDescription,
                   i_nLine,
                   i_strFile,
                   i_strFunction,
                   oErrorString.strErrorCode());
}

} // namespace vexo_util
