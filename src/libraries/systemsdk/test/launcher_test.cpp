// The launcher against the real programs' runtime and the fake core plug-in:
// each test runs in a process of its own.
#include "fake_core_probe_intf.h"
#include "own_process.h"
#include "test_folder.h"

#include <vexosystemsdk.h>

#include <vexobase/vexo_runtime.h>

#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_util/std/log.h>
#include <vexo_util/sys/system.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include <string>
#include <vector>

namespace
{

using namespace vexo;
using base::ant::RL_FilterGraph;
using base::ant::RL_Internal;
using base::ant::RL_Running;
using base::ant::RL_Shutdown;
using system::ant::cVEXOSystem;

/// Records the hooks the launcher's steps raise, one line each.
class cRecordingHook : public dava::ant::IRuntimeHook
{
public:
    virtual ~cRecordingHook() = default;

    // Turns the hook ids the tests care about into text and drops the others. It returns
    // ERR_NOERROR for all of them, so recording does not make a step fail, whereas the launcher's
    // own hook can refuse a plug-in.
    tResult RuntimeHook(const tHookInfo& sInfo,
                        const dava::ant::iobject_ptr<dava::ant::IObject>&) override
    {
        // A std::string must not be built from a null pointer, so a hook without data gives an
        // empty text.
        const std::string strData =
            sInfo.pvData != nullptr ? static_cast<const tChar*>(sInfo.pvData) : "";
        switch (sInfo.idHook)
        {
        case 4:
            // Object name and first parameter, for example "object session_manager.system.vexo
            // 99".
            m_vecEvents.push_back("object " + strData + " " + std::to_string(sInfo.ui32Param1));
            break;
        case 8:
            m_vecEvents.push_back("plugin registered " + std::to_string(sInfo.ui32Param1));
            break;
        case 10:
            m_vecEvents.push_back("plugin loaded");
            break;
        case 17:
            m_vecEvents.push_back("raised " + std::to_string(sInfo.ui32Param1));
            break;
        case 19:
            m_vecEvents.push_back("lowered " + std::to_string(sInfo.ui32Param1));
            break;
        default:
            break;
        }
        return ERR_NOERROR;
    }

    // Events in the order they were raised. The tests compare whole sequences, so a new case in
    // the switch above changes what they have to expect.
    std::vector<std::string> m_vecEvents;
};

// Asks the fake core plug-in's probe which calls it has seen. It needs a living runtime; without
// one, or without the probe, the result is empty, so a comparison in a test fails instead of
// crashing.
std::string call_log()
{
    dava::ant::object_ptr<vexo_test::IFakeCoreProbe> pProbe;
    // The order matters: the null check guards the call through _runtime, and pProbe is looked at
    // after the lookup has succeeded.
    if (_runtime == nullptr || _runtime->GetObject(pProbe).IsFailed() || !pProbe)
    {
        return "";
    }
    return pProbe->GetCallLog();
}

// Counts the objects registered in the current runtime. The caller must make sure that _runtime is
// set; a failing lookup is reported as a test failure and the size is still returned.
tSize object_count()
{
    dava::ant::object_enum<dava::ant::IObject> oObjects;
    EXPECT_TRUE(_runtime->GetObjects(oObjects).IsOk());
    return oObjects.GetSize();
}

// Switches on the optional launch steps: logging, macro resolver, core plug-in, RPC registry,
// sample stream tracer and session manager. Auto-quit is left alone, so a test that needs it
// enables it itself.
tVoid enable_everything(cVEXOSystem& oSystem)
{
    oSystem.EnableLogging(true);
    oSystem.SetLoggingParameter(0, 0, 0, 0, 0, 0, 0);
    oSystem.EnableMacroResolver(true);
    // LaunchRunsItsStepsInOrder reads this path back through the macro $(VEXO_DIR).
    oSystem.SetVEXODIR(vexo_util::cFilename("/opt/vexo_test"));
    oSystem.SetVEXOCorePlugin(vexo_util::cFilename(FAKE_CORE_PLUGIN));
    oSystem.EnableRPCObjectRegistry(true);
    oSystem.SetRPCURL("http://127.0.0.1:9123");
    oSystem.EnableSampleStreamTracer(true);
    oSystem.EnableSessionManagerCreation(true);
}

// With no option set, Launch creates the runtime and registers its hook but adds no objects and
// leaves the run level at shutdown.
TEST(LauncherTest, DefaultLaunchMakesRuntimeAndHookOnly)
{
    // _runtime is global to the process, so each launch gets a process of its own and leaves the
    // test process untouched.
    vexo_test::run_in_own_process(
        []
        {
            {
                // The inner scope destroys the launcher before the last check, which expects
                // _runtime to be null again.
                cVEXOSystem oSystem;
                ASSERT_TRUE(oSystem.Launch(vexo_util::cCommandLine()).IsOk());
                ASSERT_NE(nullptr, _runtime);
                EXPECT_NE(nullptr, dynamic_cast<base::ant::cVEXORuntime*>(_runtime));
                EXPECT_EQ(0u, object_count());
                EXPECT_EQ(RL_Shutdown, _runtime->GetRunLevel());

                // The launcher's hook is there: it refuses a plug-in of
                // another framework major.
                dava::ant::object_ptr<dava::ant::IPluginInfo> pInfo;
                // The refusal is the visible sign of the hook: LaunchIntoForeignRuntime loads the
                // same plug-in successfully once the launcher is gone.
                EXPECT_EQ(ERR_INVALID_VERSION.error_code,
                          _runtime->RegisterPlugin(FAKE_CORE_PLUGIN_MAJOR_2, RL_Internal, pInfo, 0)
                              .GetErrorCode()
                              .value);

                // A launcher that already has its runtime refuses a second launch and says why in
                // the description.
                const tResult oSecond = oSystem.Launch(vexo_util::cCommandLine());
                EXPECT_EQ(ERR_INVALID_STATE.error_code, oSecond.GetErrorCode().value);
                EXPECT_NE(std::string::npos,
                          std::string(oSecond.GetDescription()).find("Runtime already exists"));
            }
            EXPECT_EQ(nullptr, _runtime);
        });
}

TEST(LauncherTest, LoggingUpToLevel255OnStandardOutputOnly)
{
    vexo_test::run_in_own_process(
        []
        {
            cVEXOSystem oSystem;
            oSystem.EnableLogging(true);
            // Standard output takes levels 0 to 255, standard error none, no queue.
            oSystem.SetLoggingParameter(0, 255, 0, 0, 0, 0, 0);
            ::testing::internal::CaptureStdout();
            ::testing::internal::CaptureStderr();
            // The results are kept and checked after both captures have ended. A failing assertion
            // in between would write its message into the captured output and leave the capture
            // running.
            const tResult oLaunched = oSystem.Launch(vexo_util::cCommandLine());
            dava::ant::object_ptr<dava::ant::IObject> pLogging;
            // Guards against a failed launch that left no runtime, so the test goes on to end the
            // captures and then reports the failure.
            const tResult oFound = _runtime != nullptr
                                       ? _runtime->GetObject(pLogging, "logging.system.vexo")
                                       : tResult(ERR_POINTER);
            vexo_util::log::add_entry(vexo_util::log::Error, "an error line", "launcher_test");
            vexo_util::log::add_entry(vexo_util::log::Dump, "a dump line", "launcher_test");
            const std::string strOutput = ::testing::internal::GetCapturedStdout();
            const std::string strError = ::testing::internal::GetCapturedStderr();
            ASSERT_TRUE(oLaunched.IsOk());
            EXPECT_TRUE(oFound.IsOk());
            EXPECT_NE(std::string::npos, strOutput.find("an error line"));
            EXPECT_NE(std::string::npos, strOutput.find("a dump line"));
            // Even an error line stays off standard error, because its range was left at none.
            EXPECT_EQ(std::string::npos, strError.find("an error line"));
        });
}

// Follows the launch through three witnesses: the init function sees what exists at its point, the
// recording hook sees the steps after it, and the fake plug-in's call log shows what was created
// in which order.
TEST(LauncherTest, LaunchRunsItsStepsInOrder)
{
    vexo_test::run_in_own_process(
        []
        {
            // Declared outside the launcher's scope so that the hook outlives the runtime it is
            // registered in.
            cRecordingHook oHook;
            std::vector<std::string> vecAtInit;
            {
                cVEXOSystem oSystem;
                enable_everything(oSystem);
                // The init function is the earliest point at which a runtime exists to take the
                // hook. Logging is registered by then, which is why no logging object appears
                // among the recorded events.
                oSystem.SetAdditionalInitFunction(
                    [&]() -> tResult
                    {
                        // Logging came first; the resolver is still to come.
                        dava::ant::object_ptr<dava::ant::IObject> pObject;
                        vecAtInit.push_back(
                            _runtime->GetObject(pObject, "logging.system.vexo").IsOk()
                                ? "logging"
                                : "no logging");
                        vecAtInit.push_back(
                            _runtime->GetObject(pObject, "macro_resolver.system.vexo").IsOk()
                                ? "resolver"
                                : "no resolver");
                        return _runtime->RegisterHook(oHook);
                    });
                ASSERT_TRUE(oSystem.Launch(vexo_util::cCommandLine()).IsOk());

                EXPECT_EQ((std::vector<std::string>{"logging", "no resolver"}), vecAtInit);
                // The plug-in has to be loaded before the registry, tracer and session manager,
                // since their classes come from it; the resolver needs no plug-in and comes first.
                EXPECT_EQ((std::vector<std::string>{
                              "object macro_resolver.system.vexo 99",
                              "plugin loaded",
                              "plugin registered 99",
                              "object rpc_object_server_registry.system.vexo 99",
                              "object sample_stream_tracer.system.vexo 99",
                              "object session_manager.system.vexo 99",
                          }),
                          oHook.m_vecEvents);
                // The registry listens before it is registered.
                EXPECT_EQ("create rpc_object_registry\n"
                          "StartListening http://127.0.0.1:9123\n"
                          "create sample_stream_tracer\n"
                          "create session_manager\n",
                          call_log());

                // Logging, macro resolver, RPC registry, sample stream tracer and session manager
                // make 5.
                EXPECT_EQ(5u, object_count());
                dava::ant::object_ptr<services::lucky::IRPCObjectServerRegistry> pRegistry;
                EXPECT_TRUE(_runtime->GetObject(pRegistry, "rpc_object_server_registry.system.vexo")
                                .IsOk());
                dava::ant::object_ptr<services::joker::ISessionManager> pManager;
                EXPECT_TRUE(_runtime->GetObject(pManager, "session_manager.system.vexo").IsOk());
                EXPECT_STREQ("/opt/vexo_test",
                             services::ant::vexo_resolve_macros("$(VEXO_DIR)").GetPtr());
                EXPECT_EQ(RL_Shutdown, _runtime->GetRunLevel());
                // Has to happen inside the scope, while _runtime is still set; the launcher's
                // destructor takes the runtime away.
                _runtime->UnregisterHook(oHook);
            }
            EXPECT_EQ(nullptr, _runtime);
        });
}

// Checks the teardown order through a file, because the probe behind call_log can no longer be
// asked once the runtime is gone.
TEST(LauncherTest, DestroyingTheLauncherStopsTheRegistryBeforeTheRuntime)
{
    // Created outside the child process, so the file is still there to be read after that process
    // has ended.
    const vexo_test::cTestFolder oDir("vexo_launcher_stop");
    const std::string strCalls = oDir.Join("calls.txt");
    vexo_test::run_in_own_process(
        [&]
        {
            ::setenv("VEXO_FAKE_CORE_CALL_FILE", strCalls.c_str(), 1);
            {
                cVEXOSystem oSystem;
                enable_everything(oSystem);
                // Exec raises the system to running and then calls the function. The function asks
                // for shutdown without waiting, which lets Exec return once the level has come
                // down.
                ASSERT_TRUE(oSystem
                                .Exec(RL_Running, vexo_util::cCommandLine(),
                                      [] { _runtime->SetRunLevel(RL_Shutdown, false); })
                                .IsOk());
            }
            EXPECT_EQ(nullptr, _runtime);
        });
    // Remote calls end while the runtime is whole, before its teardown
    // releases the registry.
    const std::string strLog = oDir.Read("calls.txt");
    const std::size_t nStop = strLog.find("StopListening at run level 0\n");
    // The position is needed for the comparisons below, so the test stops here if the line is
    // missing and prints the whole log.
    ASSERT_NE(std::string::npos, nStop) << strLog;
    EXPECT_LT(nStop, strLog.find("destroy rpc_object_registry")) << strLog;
    EXPECT_LT(nStop, strLog.find("destroy session_manager")) << strLog;
}

// Without a macro resolver to take it, the directory is published as the environment variable
// VEXO_DIR. The fallback "unset" tells a missing variable from a wrong one.
TEST(LauncherTest, VexoDirGoesToEnvironmentWithoutResolver)
{
    vexo_test::run_in_own_process(
        []
        {
            cVEXOSystem oSystem;
            oSystem.SetVEXODIR(vexo_util::cFilename("/opt/vexo_env"));
            ASSERT_TRUE(oSystem.Launch(vexo_util::cCommandLine()).IsOk());
            EXPECT_STREQ("/opt/vexo_env",
                         vexo_util::cSystem::GetEnvVariable("VEXO_DIR", "unset").GetPtr());
        });
}

// Each row makes one launch step fail and expects that step's error code, with the given text
// somewhere in the description. A null URL or class id leaves the step it belongs to switched off,
// so the failure can be traced to one cause.
TEST(LauncherTest, FailingStepEndsLaunch)
{
    struct tCase
    {
        const tChar* strName;
        const tChar* strPlugin;
        const tChar* strRPCURL;
        const tChar* strSessionCID;
        tInt32 nCode;
        const tChar* strText;
    };
    const tCase aCases[] = {
        {"major 2 plug-in", FAKE_CORE_PLUGIN_MAJOR_2, nullptr, nullptr,
         ERR_INVALID_VERSION.error_code,
         "Invalid Major Version for Plugin (this launcher is version 3, found plugin version "
         "2): " FAKE_CORE_PLUGIN_MAJOR_2},
        {"plug-in without framework version", FAKE_CORE_PLUGIN_NO_VERSION, nullptr, nullptr,
         ERR_CANCELED.error_code,
         "Unable to retrieve VEXO Plugin Version for Plugin: " FAKE_CORE_PLUGIN_NO_VERSION},
        {"registry refuses its URL", FAKE_CORE_PLUGIN, "http://refused:1", nullptr,
         ERR_OPEN_FAILED.error_code, "refused"},
        {"registry class missing", "", "http://127.0.0.1:9123", nullptr, ERR_NO_CLASS.error_code,
         ""},
        {"session manager class missing", FAKE_CORE_PLUGIN, nullptr, "no_such.service.vexo.cid",
         ERR_NO_CLASS.error_code, ""},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        vexo_test::run_in_own_process(
            [&sCase]
            {
                cVEXOSystem oSystem;
                oSystem.SetVEXOCorePlugin(vexo_util::cFilename(sCase.strPlugin));
                // The registry is enabled together with its URL, so the rows about plug-in
                // versions fail before any registry is involved.
                if (sCase.strRPCURL != nullptr)
                {
                    oSystem.EnableRPCObjectRegistry(true);
                    oSystem.SetRPCURL(sCase.strRPCURL);
                }
                if (sCase.strSessionCID != nullptr)
                {
                    oSystem.EnableSessionManagerCreation(true);
                    oSystem.SetSessionManagerCID(sCase.strSessionCID);
                }
                // Launch reports the failure as its result. The checks below then look at what the
                // failed launch left behind.
                const tResult oResult = oSystem.Launch(vexo_util::cCommandLine());
                EXPECT_EQ(sCase.nCode, oResult.GetErrorCode().value);
                EXPECT_NE(std::string::npos,
                          std::string(oResult.GetDescription()).find(sCase.strText))
                    << oResult.GetDescription();
                // What the failing step made is not registered.
                EXPECT_EQ(0u, object_count());
                // A failed step does not take the runtime down; it lasts as long as the launcher.
                EXPECT_NE(nullptr, _runtime);
            });
    }
}

// The function asks for the filter graph level only, yet the system goes all the way down:
// auto-quit is bound to the running level and turns leaving it into a shutdown.
TEST(LauncherTest, ExecRunsUpAndAutoQuitTakesItDown)
{
    vexo_test::run_in_own_process(
        []
        {
            cRecordingHook oHook;
            cVEXOSystem oSystem;
            enable_everything(oSystem);
            oSystem.EnableAutoQuit(true, RL_Running);
            // Starts at a value other than the expected level, so the check below also fails if
            // the function is not called at all.
            tInt8 nLevelAtStartup = -1;
            const tResult oResult = oSystem.Exec(RL_Running, vexo_util::cCommandLine(),
                                                 [&]
                                                 {
                                                     nLevelAtStartup = _runtime->GetRunLevel();
                                                     _runtime->RegisterHook(oHook);
                                                     // Leaving the running level quits the whole
                                                     // system.
                                                     _runtime->SetRunLevel(RL_FilterGraph, false);
                                                 });
            EXPECT_TRUE(oResult.IsOk()) << oResult.GetDescription();
            EXPECT_EQ(RL_Running, nLevelAtStartup);
            // The launcher is still alive here, so the runtime it made can be asked for its final
            // level.
            EXPECT_EQ(RL_Shutdown, _runtime->GetRunLevel());
            // One event per level left, from 5 down to 1. No "raised" event appears, because the
            // hook is registered after the run-up.
            EXPECT_EQ((std::vector<std::string>{"lowered 5", "lowered 4", "lowered 3", "lowered 2",
                                                "lowered 1"}),
                      oHook.m_vecEvents);
            _runtime->UnregisterHook(oHook);
        });
}

// Auto-quit stays out of action when it is disabled, and also when it is enabled for the internal
// or the shutdown level. In these cases Exec brings the system back to the level it was started
// with.
TEST(LauncherTest, AutoQuitOffKeepsTheLevel)
{
    struct tCase
    {
        const tChar* strName;
        tBool bEnable;
        base::ant::tVEXORunLevel nLevel;
    };
    const tCase aCases[] = {
        {"disabled", false, RL_Running},
        {"internal level", true, RL_Internal},
        {"shutdown level", true, RL_Shutdown},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        vexo_test::run_in_own_process(
            [&sCase]
            {
                cRecordingHook oHook;
                cVEXOSystem oSystem;
                oSystem.EnableAutoQuit(sCase.bEnable, sCase.nLevel);
                const tResult oResult =
                    oSystem.Exec(RL_Running, vexo_util::cCommandLine(),
                                 [&]
                                 {
                                     _runtime->RegisterHook(oHook);
                                     // The three requests are queued in order: leaving running
                                     // gives "lowered 5", returning gives "raised 5", and the last
                                     // one takes the system down so that Exec can return.
                                     _runtime->SetRunLevel(RL_FilterGraph, false);
                                     // Queued behind the lowering: without auto-quit the
                                     // system raises again before this shuts it down.
                                     _runtime->SetRunLevel(RL_Running, false);
                                     _runtime->SetRunLevel(RL_Shutdown, false);
                                 });
                EXPECT_TRUE(oResult.IsOk()) << oResult.GetDescription();
                // Guards the two index accesses. The events of the final shutdown follow them and
                // are not compared.
                ASSERT_GE(oHook.m_vecEvents.size(), 2u);
                EXPECT_EQ("lowered 5", oHook.m_vecEvents[0]);
                EXPECT_EQ("raised 5", oHook.m_vecEvents[1]);
                _runtime->UnregisterHook(oHook);
            });
    }
}

// A launcher can also set up a runtime that somebody else owns. It adds its objects and its hook,
// and on destruction removes the hook but leaves the runtime and _runtime in place.
TEST(LauncherTest, LaunchIntoForeignRuntime)
{
    vexo_test::run_in_own_process(
        []
        {
            base::ant::cVEXORuntime oRuntime;
            // The runtime passed to Launch must be the one _runtime designates;
            // LaunchIntoAnotherRuntimeIsRefused covers the opposite case.
            _runtime = &oRuntime;
            {
                cVEXOSystem oSystem;
                oSystem.EnableMacroResolver(true);
                ASSERT_TRUE(oSystem.Launch(oRuntime).IsOk());
                // Just the macro resolver was enabled, so it is the one object registered.
                EXPECT_EQ(1u, object_count());
                // It owns no runtime, so Exec tries to make one.
                const tResult oExec = oSystem.Exec(RL_Running, vexo_util::cCommandLine(), [] {});
                // Making a runtime fails because _runtime is already set, the same
                // ERR_INVALID_STATE a second Launch gives.
                EXPECT_EQ(ERR_INVALID_STATE.error_code, oExec.GetErrorCode().value);
            }
            EXPECT_EQ(&oRuntime, _runtime);
            // The launcher's hook went with it: a plug-in of another major
            // loads now.
            dava::ant::object_ptr<dava::ant::IPluginInfo> pInfo;
            EXPECT_TRUE(
                oRuntime.RegisterPlugin(FAKE_CORE_PLUGIN_MAJOR_2, RL_Internal, pInfo, 0).IsOk());
            // Cleared before oRuntime goes out of scope, so that the global pointer does not
            // outlive the runtime it points to.
            _runtime = nullptr;
        });
}

// The helper for tests builds a system without a cVEXOSystem in the test: it works on the runtime
// _runtime designates, which therefore has to be set first.
TEST(LauncherTest, DefaultSystemForTests)
{
    vexo_test::run_in_own_process(
        []
        {
            base::ant::cVEXORuntime oRuntime;
            _runtime = &oRuntime;
            ASSERT_TRUE(
                system::testing::ant::create_vexo_default_system(
                    vexo_util::cFilename(FAKE_CORE_PLUGIN), true, "http://127.0.0.1:9124", false, 0)
                    .IsOk());
            dava::ant::object_ptr<dava::ant::IObject> pObject;
            for (const tChar* strName :
                 {"logging.system.vexo", "macro_resolver.system.vexo",
                  "rpc_object_server_registry.system.vexo", "session_manager.system.vexo"})
            {
                SCOPED_TRACE(strName);
                EXPECT_TRUE(oRuntime.GetObject(pObject, strName).IsOk());
            }
            // With these arguments the tracer is the one service left out.
            EXPECT_FALSE(oRuntime.GetObject(pObject, "sample_stream_tracer.system.vexo").IsOk());
            EXPECT_NE(std::string::npos, call_log().find("StartListening http://127.0.0.1:9124"));
            // Gives up the last object reference while the runtime and the global pointer to it
            // are both still there.
            pObject.Reset();
            _runtime = nullptr;
        });
}

// Runs in the test process itself, which works because the launching tests keep their runtimes in
// processes of their own. The creation functions must answer ERR_POINTER without a runtime.
TEST(LauncherTest, CreationFunctionsNeedARuntime)
{
    ASSERT_EQ(nullptr, _runtime);
    EXPECT_EQ(ERR_POINTER.error_code,
              system::ant::detail::create_session_manager("x").GetErrorCode().value);
    EXPECT_EQ(ERR_POINTER.error_code,
              system::ant::detail::create_rpc_object_registry("x").GetErrorCode().value);
    EXPECT_EQ(ERR_POINTER.error_code,
              system::ant::detail::create_sample_stream_tracer().GetErrorCode().value);
}

} // namespace

// A launcher given a runtime other than the one _runtime designates could
// not take its hook out of it again: the launch is refused.
TEST(LauncherTest, LaunchIntoAnotherRuntimeIsRefused)
{
    // Tries both ways a runtime can differ from _runtime: first with _runtime null, then with
    // _runtime set to a different runtime.
    vexo_test::run_in_own_process(
        []
        {
            ASSERT_EQ(nullptr, _runtime);
            base::ant::cVEXORuntime oRuntime;
            {
                cVEXOSystem oSystem;
                // Auto-quit acts on run level changes, so a hook wrongly left behind would be
                // called by the level changes below.
                oSystem.EnableAutoQuit(true, RL_Running);
                // The refusal has to come before anything is registered, since the launcher is
                // destroyed at the end of this scope and the runtime lives on.
                EXPECT_EQ(ERR_INVALID_ARG, oSystem.Launch(oRuntime));
            }
            // Raising calls every registered hook: none of a gone launcher.
            EXPECT_TRUE(oRuntime.SetRunLevel(base::ant::RL_System, true).IsOk());
            EXPECT_TRUE(oRuntime.SetRunLevel(RL_Shutdown, true).IsOk());

            base::ant::cVEXORuntime oMain;
            // Now a valid runtime is designated, but not the one handed to Launch; being non-null
            // is not enough.
            _runtime = &oMain;
            base::ant::cVEXORuntime oOther;
            {
                cVEXOSystem oSystem;
                EXPECT_EQ(ERR_INVALID_ARG, oSystem.Launch(oOther));
            }
            EXPECT_TRUE(oOther.SetRunLevel(base::ant::RL_System, true).IsOk());
            EXPECT_TRUE(oOther.SetRunLevel(RL_Shutdown, true).IsOk());
            _runtime = nullptr;
        });
}
