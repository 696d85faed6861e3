// The plug-in author's host: it starts a runtime of its own up to
// RL_Running, loads author_checks.vexoplugin from the plug-in folder of its
// test bench (AUTHOR_PLUGIN_DIR, or the folder given as the only argument),
// creates the plug-in's object by class identifier, runs it and shuts the
// runtime down. Exit code 0 only when every check of the plug-in passed,
// else 1 with the failure printed.
#include <vexobase/runnable_intf.h>
#include <vexobase/vexo_runtime.h>
#include <vexo_dava/dava_cast.h>
#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_dava/testing/test_bench_intf.h>
#include <vexo_dava/testing/test_runtime.h>
#include <vexo_util/core/result_to_string.h>

#include <cstdio>
#include <string>

namespace
{

constexpr const tChar* s_strPlugin = "author_checks.vexoplugin";
constexpr const tChar* s_strClass = "author_checks.example.vexo.cid";

/// The plug-in folder, and every failed step printed.
class cHostBench final : public vexo::dava::testing::ant::ITestBench
{
public:
    tResult GetPluginDirs(std::list<vexo_util::cString>& o_lstDirs) override
    {
        o_lstDirs.push_back(m_strPluginDir.c_str());
        return ERR_NOERROR;
    }

    tVoid ReportCheck(tInt32 i_nOutcome, const tChar* i_strMessage, const tChar*,
                      const tChar* i_strFile, tInt32 i_nLine, const tChar*, tInt32) override
    {
        if (i_nOutcome != TO_Passed)
        {
            std::fprintf(stderr, "%s (%s:%d)\n", i_strMessage, i_strFile, static_cast<int>(i_nLine));
        }
    }

    std::string m_strPluginDir = AUTHOR_PLUGIN_DIR;
};

cHostBench s_oBench;

/// Loads the plug-in into the running runtime, creates its object and runs it.
tResult run_checks()
{
    try
    {
        vexo::dava::testing::ant::load_plugin(s_strPlugin);
    }
    catch (const char* strFailure)
    {
        return tResult(ERR_FAILED, strFailure, __LINE__, __FILE__, "run_checks");
    }
    vexo::dava::ant::object_ptr<vexo::dava::ant::IObject> pObject;
    VEXO_DAVA_RETURN_IF_FAILED(_runtime->CreateInstance(s_strClass, pObject, "author_checks"));
    vexo::base::ant::IRunnable* const pChecks =
        vexo::dava::ant::dava_cast<vexo::base::ant::IRunnable*>(pObject.Get());
    if (pChecks == nullptr)
    {
        return tResult(ERR_NO_INTERFACE, "the object is no runnable", __LINE__, __FILE__,
                       "run_checks");
    }
    return pChecks->Run(0, vexo::base::ant::IRunnable::RUN_USER, nullptr, 0);
}

} // namespace

vexo::dava::testing::ant::ITestBench* __get_testbench()
{
    return &s_oBench;
}

int main(int argc, char* argv[])
{
    if (argc > 2)
    {
        std::fprintf(stderr, "usage: author_host [plug-in folder]\n");
        return 2;
    }
    if (argc == 2)
    {
        s_oBench.m_strPluginDir = argv[1];
    }
    vexo::base::ant::cVEXORuntime oRuntime;
    _runtime = &oRuntime;
    tResult oResult = ERR_NOERROR;
    const tResult oExec = oRuntime.Exec(vexo::base::ant::RL_Running, [&oResult, &oRuntime] {
        oResult = run_checks();
        oRuntime.SetRunLevel(vexo::base::ant::RL_Shutdown, false);
    });
    if (oResult.IsOk())
    {
        oResult = oExec;
    }
    try
    {
        vexo::dava::testing::ant::clean_up();
    }
    catch (const char* strFailure)
    {
        oResult = tResult(ERR_FAILED, strFailure, __LINE__, __FILE__, "main");
    }
    _runtime = nullptr;
    if (oResult.IsFailed())
    {
        std::fprintf(stderr, "author_checks failed: %s\n", vexo_util::to_string(oResult).GetPtr());
        return 1;
    }
    std::printf("author_checks: every check passed\n");
    return 0;
}
