// Aids of the comparison tests: the expected outcome of one comparison,
// checked on the result and on the last DDL error.
#ifndef VEXO_DDL_TEST_DDL_COMPARE_TEST_SUPPORT_H
#define VEXO_DDL_TEST_DDL_COMPARE_TEST_SUPPORT_H

#include "ddl_codec_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace vexo_ddl_test
{

/// Success for an empty @p strMessage; else code, description and last DDL
/// error tell of that failure.
inline void ExpectOutcome(const tResult& oResult, tInt32 nCode, const std::string& strMessage,
                          bool bRecorded = true)
{
    if (strMessage.empty())
    {
        EXPECT_EQ(Code(oResult), 0) << oResult.GetDescription();
        return;
    }
    EXPECT_EQ(Code(oResult), nCode);
    EXPECT_EQ(std::string(oResult.GetDescription()), strMessage);
    if (bRecorded)
    {
        EXPECT_EQ(Code(cDDLError::GetLastDDLErrorCode()), nCode);
        EXPECT_EQ(std::string(cDDLError::GetLastDDLErrorDescription()), strMessage);
    }
}

/// A description of version 4.0 holding one struct "A" of @p strElements,
/// @p strExtra as further struct attributes, and the structs @p strOthers.
inline std::string StructADdl(const std::string& strElements, const std::string& strExtra = "",
                              const std::string& strOthers = "", const std::string& strEnums = "")
{
    return StructsDdl(strOthers + Struct("A", 1, strElements, strExtra), strEnums);
}

} // namespace vexo_ddl_test

#endif // VEXO_DDL_TEST_DDL_COMPARE_TEST_SUPPORT_H
