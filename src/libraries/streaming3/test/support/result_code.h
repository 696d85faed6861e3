// Error codes of results in a form that GoogleTest compares and prints.
#ifndef VEXOSTREAMING3_TEST_SUPPORT_RESULT_CODE_H
#define VEXOSTREAMING3_TEST_SUPPORT_RESULT_CODE_H

#include <vexo_util/core/result.h>

namespace vexo_streaming_test
{

/// The error code of @p oResult; 0 for success.
inline tInt32 code(const tResult& oResult)
{
    return static_cast<tInt32>(oResult.GetErrorCode().value);
}

/// The value of an error constant such as ERR_NOT_FOUND.
template <typename tErrorConstant>
constexpr tInt32 code(const tErrorConstant&)
{
    return static_cast<tInt32>(tErrorConstant::error_code);
}

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_RESULT_CODE_H
