// Catches the tResult that a call throws, so tests can check its code and
// description.
#ifndef VEXOMEDIADESCRIPTION_TEST_SUPPORT_THROWN_RESULT_H
#define VEXOMEDIADESCRIPTION_TEST_SUPPORT_THROWN_RESULT_H

#include <vexo_util/core/result.h>

#include <gtest/gtest.h>

#include <string>

namespace vexo_mediadescription_test
{

inline tInt32 Code(const tResult& oResult)
{
    return oResult.GetErrorCode().value;
}

inline std::string Text(const tResult& oResult)
{
    return oResult.GetDescription() != nullptr ? oResult.GetDescription() : "";
}

/// The result @p fnCall throws; success when it throws nothing.
template <typename CALL>
tResult thrown_by(CALL fnCall)
{
    try
    {
        fnCall();
    }
    catch (const tResult& oResult)
    {
        return oResult;
    }
    return ERR_NOERROR;
}

} // namespace vexo_mediadescription_test

#endif // VEXOMEDIADESCRIPTION_TEST_SUPPORT_THROWN_RESULT_H
