/*
 * Hands plug-in folders to the test runtime and turns the check outcomes it reports into
 * GoogleTest failures, through one process-wide object that __get_testbench() returns. The folder
 * list, the result that can make GetPluginDirs fail, the recorded reports and the expect-failures
 * flag share one mutex. All of this outlives a single test, so what one test sets stays for the
 * next until it is put back. cExpectedFailures does that for a scope: its end clears the flag and
 * the failing result and restores the default folders.
 */
#include "gtest_test_bench.h"

#include <gtest/gtest.h>

namespace vexo_dava_test
{

cGTestBench& cGTestBench::Instance()
{
    static cGTestBench oBench;
    return oBench;
}

cGTestBench::cGTestBench() : m_vecDirs(DefaultPluginDirs()) {}

cGTestBench::~cGTestBench() = default;

std::vector<std::string> cGTestBench::DefaultPluginDirs()
{
    return {VEXO_DAVA_BENCH_BIN_PLUGIN_DIR, VEXO_DAVA_BENCH_TEST_PLUGIN_DIR};
}

tResult cGTestBench::GetPluginDirs(std::list<vexo_util::cString>& o_lstDirs)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    // A failed result leaves o_lstDirs untouched; otherwise the folders are appended behind
    // whatever the list already holds.
    if (m_oDirsResult.IsFailed())
    {
        return m_oDirsResult;
    }
    for (const std::string& strDir : m_vecDirs)
    {
        o_lstDirs.push_back(vexo_util::cString(strDir.c_str()));
    }
    return ERR_NOERROR;
}

tVoid cGTestBench::ReportCheck(tInt32 i_nOutcome, const tChar* i_strMessage,
                               const tChar* i_strExpression, const tChar* i_strFile, tInt32 i_nLine,
                               const tChar* i_strFunction, tInt32 i_nReserved)
{
    // A null text is stored as an empty string, because building a std::string from null is
    // undefined.
    auto fnText = [](const tChar* strText) { return std::string(strText != nullptr ? strText : ""); };
    tReport sReport{i_nOutcome,         fnText(i_strMessage), fnText(i_strExpression),
                    fnText(i_strFile),  i_nLine,              fnText(i_strFunction),
                    i_nReserved};
    bool bFail = false;
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecReports.push_back(sReport);
        bFail = i_nOutcome != TO_Passed && !m_bExpectFailures;
    }
    // Raised after the lock is released, from the local copy: code that GoogleTest runs on a
    // failure may then call the bench without blocking on its non-recursive mutex.
    if (bFail)
    {
        ADD_FAILURE_AT(sReport.strFile.c_str(), sReport.nLine)
            << sReport.strMessage << "\n  expression: " << sReport.strExpression
            << "\n  in: " << sReport.strFunction;
    }
}

tVoid cGTestBench::SetPluginDirs(const std::vector<std::string>& vecDirs)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    m_vecDirs = vecDirs;
}

tVoid cGTestBench::ResetPluginDirs()
{
    // No lock is taken here, since SetPluginDirs locks the same mutex and would deadlock.
    SetPluginDirs(DefaultPluginDirs());
}

tVoid cGTestBench::FailPluginDirs(const tResult& oResult)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    m_oDirsResult = oResult;
}

std::vector<tReport> cGTestBench::Reports() const
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    return m_vecReports;
}

tVoid cGTestBench::ClearReports()
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    m_vecReports.clear();
}

tVoid cGTestBench::ExpectFailures(bool bExpect)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    m_bExpectFailures = bExpect;
}

cExpectedFailures::cExpectedFailures()
{
    cGTestBench::Instance().ClearReports();
    cGTestBench::Instance().ExpectFailures(true);
}

cExpectedFailures::~cExpectedFailures()
{
    cGTestBench::Instance().ExpectFailures(false);
    cGTestBench::Instance().FailPluginDirs(ERR_NOERROR);
    cGTestBench::Instance().ResetPluginDirs();
}

} // namespace vexo_dava_test

vexo::dava::testing::ant::ITestBench* __get_testbench()
{
    return &vexo_dava_test::cGTestBench::Instance();
}
