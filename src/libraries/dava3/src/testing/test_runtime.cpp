// In an object file of its own: only test programs, which define
// __get_testbench(), pull it from the library.
#include <vexo_dava/testing/test_runtime.h>

#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_util/core/filesystem.h>

#include <cstdio>
#include <list>

namespace vexo
{
namespace dava
{
namespace testing
{
namespace ant
{
namespace
{

using vexo_util::cFilename;
using vexo_util::cString;

ITestBench& bench()
{
    ITestBench* pBench = __get_testbench();
    if (pBench == nullptr)
    {
        std::fprintf(stderr, "%s(%d) %s\n", __FILE__, __LINE__, "no test bench");
        throw "test failed";
    }
    return *pBench;
}

/// Reports the check; a failed one ends the test.
tVoid check(tBool bPassed, const tChar* strMessage, const tChar* strExpression, const tChar* strFile,
            tInt32 nLine, const tChar* strFunction)
{
    bench().ReportCheck(bPassed ? ITestBench::TO_Passed : ITestBench::TO_Failed, strMessage,
                        strExpression, strFile, nLine, strFunction, 0);
    if (!bPassed)
    {
        throw "test failed";
    }
}

#define VEXO_TEST_RUNTIME_CHECK(b_passed, s_message, s_expression)                                 \
    check((b_passed), (s_message), (s_expression), __FILE__, __LINE__, __func__)

tVoid print_position(const tChar* strFile, tInt32 nLine, const tChar* strText)
{
    std::printf("%s(%d) %s\n", strFile, nLine, strText);
}

/// Prints the failure's code and description first, then checks.
tVoid check_result(const tResult& oResult, const tChar* strCall, const tChar* strMessage,
                   const tChar* strExpression, const tChar* strFile, tInt32 nLine,
                   const tChar* strFunction)
{
    if (oResult.IsFailed())
    {
        const cString strLine =
            cString::Format("%s returned error code: %d  (description: %s)", strCall,
                            static_cast<tInt32>(oResult.GetErrorCode().value),
                            oResult.GetDescription());
        print_position(strFile, nLine, strLine.GetPtr());
    }
    check(oResult.IsOk(), strMessage, strExpression, strFile, nLine, strFunction);
}

std::list<cString> plugin_dirs()
{
    std::list<cString> lstDirs;
    VEXO_TEST_RUNTIME_CHECK(bench().GetPluginDirs(lstDirs).IsOk(),
                            "test failed: (IS_OK(__get_testbench()->GetPluginDirs(lstDirs)))",
                            "(( ( __get_testbench()->GetPluginDirs(lstDirs) ).IsOk() ))");
    return lstDirs;
}

cFilename candidate(const cString& strDir, const cString& strName)
{
    cFilename strCandidate(strDir);
    strCandidate.AppendPath(cFilename(strName));
    print_position(__FILE__, __LINE__, strCandidate.GetPtr());
    return strCandidate;
}

dava::ant::IRuntime& process_runtime()
{
    // Only a missing runtime is reported.
    if (_runtime == nullptr)
    {
        VEXO_TEST_RUNTIME_CHECK(false, "test failed: (_runtime != nullptr)", "(_runtime != nullptr)");
    }
    return *_runtime;
}

} // namespace

cFilename find_plugin(const cString& name)
{
    for (const cString& strDir : plugin_dirs())
    {
        cFilename strCandidate = candidate(strDir, name);
        if (vexo_util::cFileSystem::Exists(strCandidate))
        {
            return strCandidate.MakeNativeSlashes();
        }
    }
    VEXO_TEST_RUNTIME_CHECK(false, "test failed: (tFalse)", "(false)");
    return cFilename();
}

cFilename load_plugin(const cString& name, tInt8 level, dava::ant::IRuntime& runtime)
{
    const cFilename strFullPath = find_plugin(name);
    if (strFullPath.IsEmpty())
    {
        VEXO_TEST_RUNTIME_CHECK(false, "test failed: (tFalse)", "(false)");
    }
    dava::ant::object_ptr<dava::ant::IPluginInfo> pInfo;
    VEXO_TEST_RUNTIME_CHECK(
        runtime.RegisterPlugin(strFullPath.GetPtr(), level, pInfo, 0).IsOk(),
        "test failed: (IS_OK(oRuntime.RegisterPlugin(strFullPath, ui8Level, pInfo)))",
        "(( ( oRuntime.RegisterPlugin(strFullPath, ui8Level, pInfo) ).IsOk() ))");
    return strFullPath;
}

cFilename load_plugin(const cString& name, tInt8 level)
{
    return load_plugin(name, level, process_runtime());
}

cFilename load_plugin(const cString& name)
{
    dava::ant::IRuntime& oRuntime = process_runtime();
    return load_plugin(name, oRuntime.GetRunLevel(), oRuntime);
}

tVoid load_service(const cString& strPluginName, const cString& strClassId,
                   const cString& strObjectId, tInt8 ePluginLevel, tInt8 eServiceLevel)
{
    for (const cString& strDir : plugin_dirs())
    {
        cFilename strCandidate = candidate(strDir, strPluginName);
        if (!vexo_util::cFileSystem::Exists(strCandidate))
        {
            continue;
        }
        strCandidate.MakeNativeSlashes();
        dava::ant::IRuntime& oRuntime = process_runtime();
        dava::ant::object_ptr<dava::ant::IPluginInfo> pInfo;
        const tResult nResPluginLoad =
            oRuntime.RegisterPlugin(strCandidate.GetPtr(), ePluginLevel, pInfo, 0);
        // A plug-in loaded before is taken as it is.
        if (nResPluginLoad != ERR_RESOURCE_IN_USE)
        {
            check_result(nResPluginLoad, "nResPluginLoad", "test failed: IS_OK(nResPluginLoad)",
                         "IS_OK(nResPluginLoad)", __FILE__, __LINE__, __func__);
        }
        dava::ant::object_ptr<dava::ant::IObject> pService;
        check_result(oRuntime.CreateInstance(strClassId.GetPtr(), pService, ""),
                     "_runtime->CreateInstance(strClassId, pService)",
                     "test failed: IS_OK(_runtime->CreateInstance(strClassId, pService))",
                     "IS_OK(_runtime->CreateInstance(strClassId, pService))", __FILE__, __LINE__,
                     __func__);
        check_result(
            oRuntime.RegisterObject(pService, strObjectId.GetPtr(), eServiceLevel, 0),
            "_runtime->RegisterObject(pService, strObjectId, eServiceLevel)",
            "test failed: IS_OK(_runtime->RegisterObject(pService, strObjectId, eServiceLevel))",
            "IS_OK(_runtime->RegisterObject(pService, strObjectId, eServiceLevel))", __FILE__,
            __LINE__, __func__);
        return;
    }
    VEXO_TEST_RUNTIME_CHECK(false, "test failed: (tFalse)", "(false)");
}

tVoid load_service(const cString& strPluginName, const cString& strClassId,
                   const cString& strObjectId, tInt8 eServiceLevel)
{
    load_service(strPluginName, strClassId, strObjectId, dava::ant::IRuntime::RL_Internal,
                 eServiceLevel);
}

tVoid clean_up()
{
    dava::ant::IRuntime& oRuntime = process_runtime();
    oRuntime.SetRunLevel(dava::ant::IRuntime::RL_Shutdown, true);
    {
        // The references go before the plug-ins: releasing an object after
        // its plug-in is unloaded would run code that is gone.
        dava::ant::object_enum<dava::ant::IObject> pObjs;
        VEXO_TEST_RUNTIME_CHECK(oRuntime.GetObjects(pObjs).IsOk(),
                                "test failed: (IS_OK(_runtime->GetObjects(pObjs)))",
                                "(( ( _runtime->GetObjects(pObjs) ).IsOk() ))");
        for (const auto& pObj : pObjs)
        {
            VEXO_TEST_RUNTIME_CHECK(oRuntime.UnregisterObject(pObj, "").IsOk(),
                                    "test failed: (IS_OK(_runtime->UnregisterObject(pObj)))",
                                    "(( ( _runtime->UnregisterObject(pObj) ).IsOk() ))");
        }
    }
    VEXO_TEST_RUNTIME_CHECK(
        oRuntime.UnregisterAllPlugins(dava::ant::IRuntime::RL_Internal, 0).IsOk(),
        "test failed: (IS_OK(_runtime->UnregisterAllPlugins(IRuntime::RL_Internal)))",
        "(( ( _runtime->UnregisterAllPlugins(IRuntime::RL_Internal) ).IsOk() ))");
}

} // namespace ant
} // namespace testing
} // namespace dava
} // namespace vexo
