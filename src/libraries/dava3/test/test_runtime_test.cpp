// The test runtime's steps with the component model's test plug-ins, on the
// GoogleTest bench: every step reported (passed ones with outcome 1), the
// first of two folders that hold the plug-in, a plug-in loaded before, the
// tear-down, the texts of failed checks and what is printed before them;
// and the plug-in observer's log line.
#include <vexo_dava/testing/test_runtime.h>

#include "gtest_test_bench.h"
#include "runtime_test_support.h"
#include "test_plugin_probe_intf.h"

#include <vexo_dava/class_info.h>
#include <vexo_dava/interfaces/plugin_observer_intf.h>
#include <vexo_dava/plugin_observer.h>
#include <vexo_dava/testing/installed_runtime.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace runtime_test;
using vexo::dava::testing::cInstalledRuntime;
using vexo_dava_test::cExpectedFailures;
using vexo_dava_test::cGTestBench;
using vexo_dava_test::tReport;
namespace test_runtime = vexo::dava::testing::ant;

const std::string s_strGood = "test_plugin_good.vexoplugin";
const char* const s_strProbeClass = "test_probe.test.vexo.cid";

/// A fresh runtime, the bench's folders and reports put back afterwards.
class TestRuntimeTest : public ::testing::Test
{
protected:
    // The members are built before this body runs, so the runtime is already installed when its
    // plug-ins are counted.
    TestRuntimeTest()
    {
        cGTestBench::Instance().ClearReports();
        // The baseline that LoadedPlugins subtracts. It holds only until clean_up, which removes
        // these plug-ins too; the unsigned difference could then wrap, so the tests compare
        // PluginCount directly after a clean_up.
        m_nOwnPlugins = PluginCount();
    }
    ~TestRuntimeTest() override
    {
        // The bench is shared by the whole process, so folders or a failing result set by one test
        // would otherwise reach the next one, even when the test stopped early at an ASSERT.
        cGTestBench::Instance().ResetPluginDirs();
        cGTestBench::Instance().FailPluginDirs(ERR_NOERROR);
    }

    bool HasObject(const char* strName)
    {
        object_ptr<IObject> pObject;
        // Every failed result counts as "no such object"; the reason for the failure is not told
        // apart.
        return m_oRuntime.Runtime().GetObject(pObject, strName).IsOk();
    }
    size_t PluginCount()
    {
        object_enum<const vexo::dava::ant::IPluginInfo> oPlugins;
        EXPECT_EQ(m_oRuntime.Runtime().GetPlugins(oPlugins), ERR_NOERROR);
        return oPlugins.GetSize();
    }
    /// The plug-ins loaded by the steps.
    size_t LoadedPlugins() { return PluginCount() - m_nOwnPlugins; }

    // Declared before m_oRuntime, so it is constructed first and destroyed last and exists for the
    // runtime's whole life.
    cCapturedLog m_oLog;
    cInstalledRuntime m_oRuntime;
    /// What the runtime holds of its own.
    size_t m_nOwnPlugins = 0;
};

/// Runs @p fnStep, which must end the test with the thrown text; the
/// reports and what was printed.
template <typename STEP>
std::string expect_test_failed(STEP fnStep)
{
    ::testing::internal::CaptureStdout();
    // Stays false when fnStep returns normally, which fails the expectation below. An exception
    // that is not a const char* is not caught here and goes on to the caller.
    bool bThrown = false;
    try
    {
        fnStep();
    }
    catch (const char* strThrown)
    {
        // Compared by content, because equal string literals in different translation units need
        // not share an address.
        bThrown = std::strcmp(strThrown, "test failed") == 0;
    }
    // The capture ends before the expectation, so the message of a failed EXPECT_TRUE is not
    // swallowed with the step's output.
    const std::string strPrinted = ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(bThrown);
    return strPrinted;
}

TEST_F(TestRuntimeTest, LoadServiceReportsEveryPassedStepAndCleanUpTearsDown)
{
    test_runtime::load_service(s_strGood.c_str(), s_strProbeClass, "probe", 0);
    object_ptr<vexo_test::ITestPluginProbe> pProbe;
    ASSERT_EQ(m_oRuntime.Runtime().GetObject(pProbe, "probe"), ERR_NOERROR);
    // load_service was given no runtime, so the matching address shows that it worked on the one
    // the fixture installed.
    EXPECT_EQ(pProbe->GetRuntime(), &m_oRuntime.Runtime());
    // Drops the test's own reference, so that it does not keep the probe alive when clean_up takes
    // the object and its plug-in away.
    pProbe.Reset();
    EXPECT_EQ(LoadedPlugins(), 1u);

    const std::vector<tReport> vecReports = cGTestBench::Instance().Reports();
    // The message reads "test failed" for passed checks as well; only the outcome tells them
    // apart. The folder query comes with its IS_OK expanded to an IsOk() call, the other three
    // with the text as written. The order is that of the steps: folders, plug-in, instance,
    // object.
    const std::vector<std::pair<std::string, std::string>> vecTexts = {
        {"test failed: (IS_OK(__get_testbench()->GetPluginDirs(lstDirs)))",
         "(( ( __get_testbench()->GetPluginDirs(lstDirs) ).IsOk() ))"},
        {"test failed: IS_OK(nResPluginLoad)", "IS_OK(nResPluginLoad)"},
        {"test failed: IS_OK(_runtime->CreateInstance(strClassId, pService))",
         "IS_OK(_runtime->CreateInstance(strClassId, pService))"},
        {"test failed: IS_OK(_runtime->RegisterObject(pService, strObjectId, eServiceLevel))",
         "IS_OK(_runtime->RegisterObject(pService, strObjectId, eServiceLevel))"}};
    // An ASSERT, because the loop below indexes both vectors with the same number.
    ASSERT_EQ(vecReports.size(), vecTexts.size());
    for (size_t nReport = 0; nReport < vecReports.size(); ++nReport)
    {
        SCOPED_TRACE(vecTexts[nReport].second);
        EXPECT_EQ(vecReports[nReport].nOutcome, 1);
        EXPECT_EQ(vecReports[nReport].strMessage, vecTexts[nReport].first);
        EXPECT_EQ(vecReports[nReport].strExpression, vecTexts[nReport].second);
        EXPECT_EQ(vecReports[nReport].nReserved, 0);
        EXPECT_FALSE(vecReports[nReport].strFile.empty());
        EXPECT_GT(vecReports[nReport].nLine, 0);
    }

    // Drops the four reports of load_service, so that the indexes below start at clean_up's first
    // check.
    cGTestBench::Instance().ClearReports();
    test_runtime::clean_up();
    EXPECT_EQ(m_oRuntime.Runtime().GetRunLevel(), 0);
    EXPECT_FALSE(HasObject("probe"));
    // Every plug-in goes, the runtime's own as well.
    EXPECT_EQ(PluginCount(), 0u);
    const std::vector<tReport> vecCleanUp = cGTestBench::Instance().Reports();
    // One report for listing the objects, one for unregistering the probe and one for
    // unregistering the plug-ins. The order matters: the object has to go before the plug-in that
    // holds its code.
    ASSERT_EQ(vecCleanUp.size(), 3u);
    EXPECT_EQ(vecCleanUp[0].strMessage, "test failed: (IS_OK(_runtime->GetObjects(pObjs)))");
    EXPECT_EQ(vecCleanUp[0].strExpression, "(( ( _runtime->GetObjects(pObjs) ).IsOk() ))");
    EXPECT_EQ(vecCleanUp[1].strMessage, "test failed: (IS_OK(_runtime->UnregisterObject(pObj)))");
    EXPECT_EQ(vecCleanUp[1].strExpression, "(( ( _runtime->UnregisterObject(pObj) ).IsOk() ))");
    EXPECT_EQ(vecCleanUp[2].strMessage,
              "test failed: (IS_OK(_runtime->UnregisterAllPlugins(IRuntime::RL_Internal)))");
    EXPECT_EQ(vecCleanUp[2].strExpression,
              "(( ( _runtime->UnregisterAllPlugins(IRuntime::RL_Internal) ).IsOk() ))");
    for (const tReport& sReport : vecCleanUp)
    {
        EXPECT_EQ(sReport.nOutcome, 1);
    }
}

TEST_F(TestRuntimeTest, TheFirstOfTwoFoldersThatHoldThePluginWinsAndEachCandidateIsPrinted)
{
    const cTempDir oFirst;
    const cTempDir oSecond;
    // Gets no copy of the plug-in, so the search has to pass over a folder without a match.
    const cTempDir oEmpty;
    oFirst.Copy(VEXO_DAVA_TEST_PLUGIN_GOOD, s_strGood);
    oSecond.Copy(VEXO_DAVA_TEST_PLUGIN_GOOD, s_strGood);
    struct tCase
    {
        std::vector<std::string> vecDirs;
        std::string strWinner;
    };
    // The first case has to skip oEmpty, take oFirst and never try oSecond. The second lists the
    // same two folders the other way round, which shows that the list order decides and not the
    // folder itself.
    const tCase aCases[] = {{{oEmpty.Path(), oFirst.Path(), oSecond.Path()}, oFirst.Path()},
                            {{oSecond.Path(), oFirst.Path()}, oSecond.Path()}};
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strWinner);
        cGTestBench::Instance().SetPluginDirs(sCase.vecDirs);
        ::testing::internal::CaptureStdout();
        const vexo_util::cFilename strFound = test_runtime::find_plugin(s_strGood.c_str());
        const std::string strPrinted = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(std::string(strFound.GetPtr()), sCase.strWinner + "/" + s_strGood);
        // One line "<file>(<line>) <candidate>" per folder up to the winner.
        bool bBeyondWinner = false;
        for (const std::string& strDir : sCase.vecDirs)
        {
            // The leading ") " and the closing line break tie the match to a whole candidate, so a
            // longer path that merely contains this one does not count.
            const std::string strCandidate = ") " + strDir + "/" + s_strGood + "\n";
            // The flag is updated only after this check, so the winner's own line is still
            // expected. In the first case oEmpty and oFirst must be printed, then the flag turns
            // true and oSecond must be missing.
            EXPECT_EQ(strPrinted.find(strCandidate) != std::string::npos, !bBeyondWinner) << strDir;
            bBeyondWinner = bBeyondWinner || strDir == sCase.strWinner;
        }
        EXPECT_NE(strPrinted.find("test_runtime.cpp("), std::string::npos) << strPrinted;

        const vexo_util::cFilename strLoaded = test_runtime::load_plugin(s_strGood.c_str(), 0);
        EXPECT_EQ(std::string(strLoaded.GetPtr()), sCase.strWinner + "/" + s_strGood);
        // Unregisters the plug-in, so that the next folder order registers it anew instead of
        // meeting one already loaded.
        test_runtime::clean_up();
    }
}

TEST_F(TestRuntimeTest, LoadPluginAtTheCurrentRunLevelAndThroughAGivenRuntime)
{
    const vexo_util::cFilename strPath = test_runtime::load_plugin(s_strGood.c_str());
    EXPECT_EQ(std::string(strPath.GetPtr()),
              std::string(VEXO_DAVA_TEST_PLUGIN_DIR) + "/" + s_strGood);
    EXPECT_EQ(LoadedPlugins(), 1u);
    test_runtime::clean_up();
    EXPECT_EQ(PluginCount(), 0u);

    // A second runtime beside the installed one. It must end with its own plug-ins plus one, while
    // the fixture's, emptied above, stays at 0: the plug-in went only to the runtime passed in.
    cInstalledRuntime::tRuntime oOther;
    test_runtime::load_plugin(s_strGood.c_str(), 0, oOther);
    object_enum<const vexo::dava::ant::IPluginInfo> oPlugins;
    EXPECT_EQ(oOther.GetPlugins(oPlugins), ERR_NOERROR);
    EXPECT_EQ(oPlugins.GetSize(), m_nOwnPlugins + 1);
    EXPECT_EQ(PluginCount(), 0u);
    EXPECT_EQ(oOther.UnregisterAllPlugins(IRuntime::RL_Internal, 0), ERR_NOERROR);
}

TEST_F(TestRuntimeTest, APluginLoadedBeforeIsAcceptedAndTheObjectIsStillCreated)
{
    test_runtime::load_plugin(s_strGood.c_str(), 0);
    // Only the second registration of the same plug-in is of interest, so the reports of the first
    // load are dropped.
    cGTestBench::Instance().ClearReports();
    test_runtime::load_service(s_strGood.c_str(), s_strProbeClass, "probe", 0, 0);
    EXPECT_TRUE(HasObject("probe"));
    // The in-use registration goes by without a check.
    const std::vector<tReport> vecReports = cGTestBench::Instance().Reports();
    // A first load gives four reports. Here the one for IS_OK(nResPluginLoad) is left out, so
    // CreateInstance moves from index 2 to index 1.
    ASSERT_EQ(vecReports.size(), 3u);
    EXPECT_EQ(vecReports[1].strExpression, "IS_OK(_runtime->CreateInstance(strClassId, pService))");
    test_runtime::clean_up();
}

TEST_F(TestRuntimeTest, FailedChecksReportTheirTextsAndThrowTestFailed)
{
    // Lives to the end of the test. Without it the bench would turn each report with outcome 2
    // into a failure of this very test.
    const cExpectedFailures oExpected;
    struct tCase
    {
        const char* strWhat;
        std::function<void()> fnPrepare;
        std::function<void()> fnStep;
        const char* strMessage;
        const char* strExpression;
        /// Printed before the failed report; empty for none.
        std::string strPrinted;
    };
    // Declared before the table, because the lambdas that use it capture it by reference.
    const std::string strBroken = "test_plugin_load_fails.vexoplugin";
    // Each case breaks one step further along than a lookup that finds nothing. For the taken
    // name, fnPrepare registers "taken" successfully; the same call then passes the plug-in and
    // instance steps again and fails only at RegisterObject.
    const tCase aCases[] = {
        {"no folder holds the plug-in", [] {},
         [] { test_runtime::find_plugin("missing.vexoplugin"); }, "test failed: (tFalse)", "(false)", ""},
        {"no folder holds the service's plug-in", [] {},
         [] { test_runtime::load_service("missing.vexoplugin", "x.cid", "x", 0); },
         "test failed: (tFalse)", "(false)", ""},
        {"the bench gives no folders", [] { cGTestBench::Instance().FailPluginDirs(ERR_NOT_FOUND); },
         [] { test_runtime::find_plugin(s_strGood.c_str()); },
         "test failed: (IS_OK(__get_testbench()->GetPluginDirs(lstDirs)))",
         "(( ( __get_testbench()->GetPluginDirs(lstDirs) ).IsOk() ))", ""},
        {"the runtime refuses the plug-in", [] {},
         [&] { test_runtime::load_plugin(strBroken.c_str(), 0); },
         "test failed: (IS_OK(oRuntime.RegisterPlugin(strFullPath, ui8Level, pInfo)))",
         "(( ( oRuntime.RegisterPlugin(strFullPath, ui8Level, pInfo) ).IsOk() ))", ""},
        {"the runtime refuses the service's plug-in", [] {},
         [&] { test_runtime::load_service(strBroken.c_str(), s_strProbeClass, "x", 0); },
         "test failed: IS_OK(nResPluginLoad)", "IS_OK(nResPluginLoad)",
         "nResPluginLoad returned error code: "},
        {"the class is unknown", [] {},
         [] { test_runtime::load_service(s_strGood.c_str(), "unknown.cid", "x", 0); },
         "test failed: IS_OK(_runtime->CreateInstance(strClassId, pService))",
         "IS_OK(_runtime->CreateInstance(strClassId, pService))",
         "_runtime->CreateInstance(strClassId, pService) returned error code: "},
        {"the object name is taken", [] { test_runtime::load_service(s_strGood.c_str(), s_strProbeClass, "taken", 0); },
         [] { test_runtime::load_service(s_strGood.c_str(), s_strProbeClass, "taken", 0); },
         "test failed: IS_OK(_runtime->RegisterObject(pService, strObjectId, eServiceLevel))",
         "IS_OK(_runtime->RegisterObject(pService, strObjectId, eServiceLevel))",
         "_runtime->RegisterObject(pService, strObjectId, eServiceLevel) returned error code: "},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strWhat);
        // Runs before the reports are cleared, so the passed checks of a preparing load_service do
        // not mix with those of the step under test.
        sCase.fnPrepare();
        cGTestBench::Instance().ClearReports();
        const std::string strPrinted = expect_test_failed(sCase.fnStep);
        const std::vector<tReport> vecReports = cGTestBench::Instance().Reports();
        ASSERT_FALSE(vecReports.empty());
        // The failed check throws and so ends the step, which makes its report the last one; the
        // loop below expects each earlier one to have passed.
        EXPECT_EQ(vecReports.back().nOutcome, 2);
        EXPECT_EQ(vecReports.back().strMessage, sCase.strMessage);
        EXPECT_EQ(vecReports.back().strExpression, sCase.strExpression);
        EXPECT_EQ(vecReports.back().nReserved, 0);
        for (size_t nReport = 0; nReport + 1 < vecReports.size(); ++nReport)
        {
            EXPECT_EQ(vecReports[nReport].nOutcome, 1);
        }
        // With an empty text nothing is asserted about the output, which may still hold lines such
        // as the candidates find_plugin prints.
        if (!sCase.strPrinted.empty())
        {
            // "<file>(<line>) <call> returned error code: <code>  (description: <text>)"
            const size_t nAt = strPrinted.find(") " + sCase.strPrinted);
            ASSERT_NE(nAt, std::string::npos) << strPrinted;
            // Skips the two characters of ") " and the expected text, so strRest starts at the
            // error code. For "nResPluginLoad returned error code: ", 36 characters long, that is
            // nAt + 38. The code is expected to be negative, hence the '-'.
            const std::string strRest = strPrinted.substr(nAt + 2 + sCase.strPrinted.size());
            EXPECT_EQ(strRest.front(), '-') << strRest;
            EXPECT_NE(strRest.find("  (description: "), std::string::npos) << strRest;
            // The line break must be the last character captured: nothing is printed after the
            // error line.
            EXPECT_EQ(strRest.back(), '\n');
        }
        // oExpected restores the bench only at the end of the test. The failing folder result has
        // to go now, or the following cases would already stop at the folder query; clean_up
        // likewise frees the names and plug-ins they use.
        cGTestBench::Instance().FailPluginDirs(ERR_NOERROR);
        test_runtime::clean_up();
    }
}

TEST_F(TestRuntimeTest, ThePluginObserverLogsEachClassAtLevel30)
{
    const auto pObserver = make_object_ptr<vexo::dava::ant::cPluginObserver>();
    // Notify is called through the interface, so the conversion from the concrete class is tested
    // too; the ASSERT stops before an empty pointer is used.
    const object_ptr<vexo::dava::ant::IPluginObserver> pAsObserver(pObserver);
    ASSERT_TRUE(pAsObserver);
    EXPECT_STREQ(vexo::dava::ant::get_iid<vexo::dava::ant::IPluginObserver>(),
                 "plugin_observer.ant.system.vexo.iid");
    const vexo::dava::ant::cClassInfo oInfo("probe.test.vexo.cid", "Test Probe", nullptr, 0, nullptr, 0);
    // The object pointer is empty on purpose: the expected message is made up of the class info's
    // id and label alone.
    EXPECT_EQ(pAsObserver->Notify(object_ptr<IObject>(), oInfo), ERR_NOERROR);
    const std::vector<cCapturedLog::tEntry> vecEntries = m_oLog.Entries();
    // Exactly one entry: Notify logs once, and nothing else may have reached the fixture's log
    // before it.
    ASSERT_EQ(vecEntries.size(), 1u);
    EXPECT_EQ(vecEntries[0].nLevel, 30);
    EXPECT_EQ(vecEntries[0].strMessage,
              "Inspected plugin can create objects with <CID: probe.test.vexo.cid> <CLabel: Test Probe>");
    EXPECT_NE(vecEntries[0].strSource.find("plugin_observer.cpp("), std::string::npos);
}

} // namespace
