// The unit-test bench of a test program, which the test program supplies by
// defining __get_testbench(): it names the folders in which tests look for
// plug-ins and takes one report per checked step of the test runtime
// (vexo_dava/testing/test_runtime.h). Only test programs define it; nothing
// else in the component model refers to it.
#ifndef VEXO_DAVA_TESTING_TEST_BENCH_INTF_H
#define VEXO_DAVA_TESTING_TEST_BENCH_INTF_H

#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <list>

namespace vexo
{
namespace dava
{
namespace testing
{
namespace ant
{

class ITestBench
{
public:
    /// Outcomes of a report.
    enum tOutcome : tInt32
    {
        TO_Passed = 1,
        TO_Failed = 2
    };

    /// Appends the plug-in folders, first to be searched first.
    virtual tResult GetPluginDirs(std::list<vexo_util::cString>& o_lstDirs) = 0;
    /// One checked step: its outcome, the failure message, the checked
    /// expression, where it was checked, and 0.
    virtual tVoid ReportCheck(tInt32 i_nOutcome, const tChar* i_strMessage,
                              const tChar* i_strExpression, const tChar* i_strFile, tInt32 i_nLine,
                              const tChar* i_strFunction, tInt32 i_nReserved) = 0;

protected:
    ~ITestBench() = default;
};

} // namespace ant
} // namespace testing
} // namespace dava
} // namespace vexo

/// Defined by the test program.
vexo::dava::testing::ant::ITestBench* __get_testbench();

#endif // VEXO_DAVA_TESTING_TEST_BENCH_INTF_H
