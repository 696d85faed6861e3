// The test bench of the project's test programs: linking
// vexo::vexodava3_gtest_bench defines __get_testbench(). Its plug-in folders
// are the build's bin/plugins and tests/plugins, a failed report fails the
// running test through ADD_FAILURE_AT, and every report is recorded:
//
//     vexo_dava_test::cGTestBench& oBench = vexo_dava_test::cGTestBench::Instance();
//     oBench.SetPluginDirs({strFirst, strSecond});   // until ResetPluginDirs
//     vexo_dava_test::cExpectedFailures oExpected;   // failed reports only recorded
//     oBench.Reports();
#ifndef VEXO_DAVA_TEST_SUPPORT_GTEST_TEST_BENCH_H
#define VEXO_DAVA_TEST_SUPPORT_GTEST_TEST_BENCH_H

#include <vexo_dava/testing/test_bench_intf.h>

#include <list>
#include <mutex>
#include <string>
#include <vector>

namespace vexo_dava_test
{

struct tReport
{
    int nOutcome;
    std::string strMessage;
    std::string strExpression;
    std::string strFile;
    int nLine;
    std::string strFunction;
    int nReserved;
};

class cGTestBench : public vexo::dava::testing::ant::ITestBench
{
public:
    static cGTestBench& Instance();
    virtual ~cGTestBench();

    tResult GetPluginDirs(std::list<vexo_util::cString>& o_lstDirs) override;
    tVoid ReportCheck(tInt32 i_nOutcome, const tChar* i_strMessage, const tChar* i_strExpression,
                      const tChar* i_strFile, tInt32 i_nLine, const tChar* i_strFunction,
                      tInt32 i_nReserved) override;

    /// The build's folders.
    static std::vector<std::string> DefaultPluginDirs();
    tVoid SetPluginDirs(const std::vector<std::string>& vecDirs);
    tVoid ResetPluginDirs();
    /// GetPluginDirs fails with this from now on; success serves again.
    tVoid FailPluginDirs(const tResult& oResult);

    std::vector<tReport> Reports() const;
    tVoid ClearReports();
    tVoid ExpectFailures(bool bExpect);

private:
    cGTestBench();

    mutable std::mutex m_oMutex;
    std::vector<std::string> m_vecDirs;
    tResult m_oDirsResult;
    std::vector<tReport> m_vecReports;
    bool m_bExpectFailures = false;
};

/// While it lives, failed reports are recorded without failing the test;
/// it starts with no reports and leaves the bench's folders as it found them.
class cExpectedFailures
{
public:
    cExpectedFailures();
    ~cExpectedFailures();
    cExpectedFailures(const cExpectedFailures&) = delete;
    cExpectedFailures& operator=(const cExpectedFailures&) = delete;
};

} // namespace vexo_dava_test

#endif // VEXO_DAVA_TEST_SUPPORT_GTEST_TEST_BENCH_H
