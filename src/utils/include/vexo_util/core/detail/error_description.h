// The shared description behind a failing result: code, name, texts and
// source position. Kept apart from result.h so that results do not need the
// string type; only the code that builds descriptions includes this.
#ifndef VEXO_UTIL_CORE_DETAIL_ERROR_DESCRIPTION_H
#define VEXO_UTIL_CORE_DETAIL_ERROR_DESCRIPTION_H

#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

namespace vexo_util
{
namespace detail
{

class cErrorDescription final : public IErrorDescription
{
public:
    /// Copies the texts; a null text is stored as the empty text.
    cErrorDescription(tErrorCode i_nErrorCode,
                      const tChar* i_strErrorDescription,
                      tInt32 i_nLine,
                      const tChar* i_strFile,
                      const tChar* i_strFunction,
                      const tChar* i_strErrorCode);
    /// Line -1 and all texts empty.
    explicit cErrorDescription(tErrorCode i_nErrorCode);

    cErrorDescription(const cErrorDescription&) = delete;
    cErrorDescription& operator=(const cErrorDescription&) = delete;

    ~cErrorDescription() = default;

    tErrorCode GetErrorCode() const override;
    tInt32 GetLine() const override;
    const tChar* GetErrorDescription() const override;
    const tChar* GetFileName() const override;
    const tChar* GetFunctionName() const override;
    const tChar* GetErrorCodeString() const override;

private:
    tErrorCode m_nErrorCode;
    tInt32 m_nLine;
    cString m_strErrorDescription;
    cString m_strFile;
    cString m_strFunction;
    cString m_strErrorCode;
};

} // namespace detail
} // namespace vexo_util

#endif // VEXO_UTIL_CORE_DETAIL_ERROR_DESCRIPTION_H
