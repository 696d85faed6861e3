// The test plug-ins as a host meets them: loaded with the dynamic loader,
// found by their exported names only, each with module state of its own.
#include <vexo_dava/plugin_entry.h>

#include "test_plugin_probe_intf.h"

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/interfaces/class_factory_intf.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_profiler/profiler.h>
#include <vexo_profiler/recording_profile_manager.h>
#include <vexo_util/std/log.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace ant = vexo::dava::ant;
namespace vlog = vexo_util::log;

namespace
{

// These signatures have to match the exported functions exactly. The functions are looked up by
// name at run time, so the compiler cannot notice a difference, and a call through a wrong type is
// undefined.
typedef tInt32 (*tGetVersion)(const tChar*, tInt32*, tInt32*, tInt32*);
typedef tInt32 (*tLoadPlugin)(ant::IRuntime*, tInt32, tInt32, tInt32, ant::IObject**, tVoid*);
typedef tInt32 (*tUnloadPlugin)();
typedef tVoid (*tSetProfiler)(profiler::ProfileManager*);

// A recognisable non-null address with no runtime behind it. It may be handed over and compared,
// but nothing may call through it.
ant::IRuntime* FakeRuntime()
{
    // Static, so every call gives the same address and a test can compare what it gets back with a
    // fresh call.
    static int s_nRuntime = 0;
    return reinterpret_cast<ant::IRuntime*>(&s_nRuntime);
}

// One plug-in file, opened privately: its symbols stay out of the global
// scope, as the runtime loads plug-ins.
class cLibrary
{
public:
    // RTLD_NOW resolves the functions a file needs while it is opened, so a missing one shows up
    // here as a null handle and not at some later call. The constructor does not report failure:
    // check Handle() before anything else.
    explicit cLibrary(const char* strPath, int nExtraFlags = 0)
        : m_pHandle(dlopen(strPath, RTLD_NOW | RTLD_LOCAL | nExtraFlags))
    {
    }

    ~cLibrary()
    {
        // The destructor also runs after a failed open, when there is nothing to give back.
        if (m_pHandle != nullptr)
        {
            dlclose(m_pHandle);
        }
    }

    // A copy would hold the same handle and close it a second time from its own destructor.
    cLibrary(const cLibrary&) = delete;
    cLibrary& operator=(const cLibrary&) = delete;

    void* Handle() const { return m_pHandle; }

    // The caller names the function pointer type, as dlsym knows only the name. The result is null
    // when the name is not found, so test it before calling unless the export was checked some
    // other way. Use it on an open library only: on Linux a null handle makes dlsym search the
    // global scope.
    template <typename Function>
    Function Get(const char* strName) const
    {
        return reinterpret_cast<Function>(dlsym(m_pHandle, strName));
    }

private:
    void* m_pHandle;
};

// The dynamic symbols a file defines, as nm lists them.
std::set<std::string> DefinedDynamicSymbols(const std::string& strPath)
{
    std::set<std::string> setSymbols;
    // The quotes keep a path with blanks in one argument. Error output is thrown away, so when nm
    // cannot read the file the set simply stays empty and the comparison with the expected names
    // fails.
    const std::string strCommand = "nm -D --defined-only '" + strPath + "' 2>/dev/null";
    FILE* pPipe = popen(strCommand.c_str(), "r");
    if (pPipe == nullptr)
    {
        return setSymbols;
    }
    char aLine[1024];
    while (fgets(aLine, sizeof(aLine), pPipe) != nullptr)
    {
        std::string strLine(aLine);
        // The line end has to go first, otherwise it would become part of the symbol name.
        while (!strLine.empty() && (strLine.back() == '\n' || strLine.back() == '\r'))
        {
            strLine.pop_back();
        }
        const size_t nLastBlank = strLine.find_last_of(' ');
        // The name is the last field: "0000000000001139 T DAVA_GetVersion3" gives
        // "DAVA_GetVersion3". A line without a blank is taken whole.
        setSymbols.insert(nLastBlank == std::string::npos ? strLine : strLine.substr(nLastBlank + 1));
    }
    pclose(pPipe);
    return setSymbols;
}

TEST(PluginModule, GoodPluginExportsOnlyItsEntryPoints)
{
    // Whole sets are compared, so one symbol too many fails the test just as a missing one does.
    const std::set<std::string> setExpected = {"DAVA_GetVersion3", "DAVA_LoadPlugin3",
                                               "DAVA_UnloadPlugin3", "vexoEasySetProfilerInstance"};
    EXPECT_EQ(setExpected, DefinedDynamicSymbols(VEXO_DAVA_TEST_PLUGIN_GOOD));
}

TEST(PluginModule, BrokenPluginsBreakExactlyWhatTheyAreNamedFor)
{
    // What one plug-in file is expected to export and answer. The three version fields are read
    // only where DAVA_GetVersion3 is exported, so the zeros in the first row check nothing.
    struct tCase
    {
        const char* strPath;
        std::set<std::string> setExports;
        tInt32 nVersionResult;
        tInt32 nMajor;
        tInt32 nMinor;
        tInt32 nLoadResult; // only where DAVA_LoadPlugin3 is exported
        // Whether the object from a successful load answers IPlugin; not looked at when the load
        // fails.
        bool bIPlugin;
    };
    const std::set<std::string> setFull = {"DAVA_GetVersion3", "DAVA_LoadPlugin3",
                                           "DAVA_UnloadPlugin3"};
    const std::set<std::string> setWithProfiler = {"DAVA_GetVersion3", "DAVA_LoadPlugin3",
                                                   "DAVA_UnloadPlugin3",
                                                   "vexoEasySetProfilerInstance"};
    // The files that report 3.0, 3.2 or 2.1 still expect result 0 from a load request for 3.1.0.
    // Reporting an unsuitable version does not make their load entry refuse, so a host has to
    // compare the versions itself.
    const tCase aCases[] = {
        {VEXO_DAVA_TEST_PLUGIN_NO_VERSION, {"DAVA_LoadPlugin3", "DAVA_UnloadPlugin3"}, 0, 0, 0, 0, true},
        {VEXO_DAVA_TEST_PLUGIN_VERSION_3_0, setFull, 0, 3, 0, 0, true},
        {VEXO_DAVA_TEST_PLUGIN_VERSION_3_2, setFull, 0, 3, 2, 0, true},
        {VEXO_DAVA_TEST_PLUGIN_MAJOR_2, setFull, 0, 2, 1, 0, true},
        {VEXO_DAVA_TEST_PLUGIN_OLD_ENTRY, {"DAVA_GetVersion3", "DAVA_LoadPlugin2"}, 0, 3, 1, 0, true},
        {VEXO_DAVA_TEST_PLUGIN_LOAD_FAILS, setFull, 0, 3, 1, -12, true},
        {VEXO_DAVA_TEST_PLUGIN_NO_IPLUGIN, setFull, 0, 3, 1, 0, false},
        {VEXO_DAVA_TEST_PLUGIN_REFUSE_DEINIT, setWithProfiler, 0, 3, 1, 0, true},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strPath);
        EXPECT_EQ(sCase.setExports, DefinedDynamicSymbols(sCase.strPath));

        // Opened anew in each round and closed at the end of it, after the unload call, so no file
        // stays open through this object into the next case.
        cLibrary oLibrary(sCase.strPath);
        ASSERT_NE(nullptr, oLibrary.Handle()) << dlerror();
        if (sCase.setExports.count("DAVA_GetVersion3") != 0)
        {
            tInt32 nMajor = 0;
            tInt32 nMinor = 0;
            tInt32 nPatch = 0;
            EXPECT_EQ(sCase.nVersionResult,
                      oLibrary.Get<tGetVersion>("DAVA_GetVersion3")("vexo::dava", &nMajor, &nMinor, &nPatch));
            EXPECT_EQ(sCase.nMajor, nMajor);
            EXPECT_EQ(sCase.nMinor, nMinor);
        }
        // Without the load entry nothing was loaded, so there is nothing to unload either. This is
        // the case for the file with the old entry, which has no DAVA_UnloadPlugin3 to call.
        if (sCase.setExports.count("DAVA_LoadPlugin3") == 0)
        {
            continue;
        }
        ant::IObject* pObject = nullptr;
        // The library's own handle goes in as the last argument and is expected back from
        // GetHandle() below.
        EXPECT_EQ(sCase.nLoadResult, oLibrary.Get<tLoadPlugin>("DAVA_LoadPlugin3")(
                                         FakeRuntime(), 3, 1, 0, &pObject, oLibrary.Handle()));
        if (sCase.nLoadResult == 0)
        {
            ASSERT_NE(nullptr, pObject);
            // For the file without IPlugin the load itself succeeds and hands out an object. Only
            // this cast, which then gives null, shows that it is no plug-in.
            ant::IPlugin* pPlugin = ant::dava_cast<ant::IPlugin*>(pObject);
            EXPECT_EQ(sCase.bIPlugin, pPlugin != nullptr);
            if (pPlugin != nullptr)
            {
                EXPECT_EQ(oLibrary.Handle(), pPlugin->GetHandle());
            }
        }
        else
        {
            EXPECT_EQ(nullptr, pObject);
        }
        // Called after a failed load as well: unloading with no object to end is expected to
        // succeed.
        EXPECT_EQ(0, oLibrary.Get<tUnloadPlugin>("DAVA_UnloadPlugin3")());
    }
}

TEST(PluginModule, RefusingPluginKeepsItsStateUntilItIsGone)
{
    cLibrary oLibrary(VEXO_DAVA_TEST_PLUGIN_REFUSE_DEINIT);
    ASSERT_NE(nullptr, oLibrary.Handle()) << dlerror();
    ant::IObject* pObject = nullptr;
    ASSERT_EQ(0, oLibrary.Get<tLoadPlugin>("DAVA_LoadPlugin3")(FakeRuntime(), 3, 1, 0, &pObject,
                                                               oLibrary.Handle()));
    ant::IPlugin* pPlugin = ant::dava_cast<ant::IPlugin*>(pObject);
    ASSERT_NE(nullptr, pPlugin);
    ASSERT_TRUE(pPlugin->SetState(ant::IPlugin::Initialized).IsOk());

    // The refusal is handed to the caller, and the plug-in stays Initialized and goes on creating
    // objects, as the following lines check.
    EXPECT_EQ(ERR_CANCELED.error_code,
              pPlugin->SetState(ant::IPlugin::Deinitialized).GetErrorCode().value);
    EXPECT_EQ(ant::IPlugin::Initialized, pPlugin->GetState());

    ant::object_ptr<const ant::IClassFactory> pFactory;
    ASSERT_TRUE(pPlugin->GetClassFactory(pFactory).IsOk());
    ant::object_ptr<ant::IObject> pCreated;
    EXPECT_TRUE(pFactory->CreateInstance("test_refusing.test.vexo.cid", pCreated, "").IsOk());
    // The created object and the factory run code that lies in the library, so both are released
    // before the plug-in is unloaded and the file is closed.
    pCreated.Reset();
    pFactory.Reset();

    // Unloading ends the object whatever its state.
    EXPECT_EQ(0, oLibrary.Get<tUnloadPlugin>("DAVA_UnloadPlugin3")());
}

// Stands in for a host's logger and keeps the messages in the order they arrive.
class cCapturingLogger : public ant::ILogger
{
public:
    virtual ~cCapturingLogger() = default;

    tVoid AddEntry(const vlog::tLogEntry& sEntry) override
    {
        // A null message is kept as an empty string, since a std::string must not be built from a
        // null pointer.
        m_vecMessages.push_back(sEntry.strMessage != nullptr ? sEntry.strMessage : "");
    }

    std::vector<std::string> m_vecMessages;
};

// At namespace scope because the hook that fills it is a lambda without captures, which cannot
// reach a member of the fixture.
std::vector<std::string> g_vecOwnLog;

// The good plug-in through its entry points, with a probe object of its one
// class that reports the plug-in's own module state.
class GoodPlugin : public testing::Test
{
protected:
    // Kept mapped after the last close: the default log line formats through
    // a helper of the utility library that is never destroyed on purpose,
    // which would read as a leak once the plug-in is unmapped.
    GoodPlugin() : m_oLibrary(VEXO_DAVA_TEST_PLUGIN_GOOD, RTLD_NODELETE)
    {
    }

    // Takes the plug-in the way a host does: look up the entries, load, initialise, fetch the
    // factory, create the probe. An assertion that fails here skips the test body, but TearDown()
    // still runs and must cope with a half-finished setup.
    void SetUp() override
    {
        ASSERT_NE(nullptr, m_oLibrary.Handle()) << dlerror();
        m_fnGetVersion = m_oLibrary.Get<tGetVersion>("DAVA_GetVersion3");
        m_fnLoad = m_oLibrary.Get<tLoadPlugin>("DAVA_LoadPlugin3");
        m_fnUnload = m_oLibrary.Get<tUnloadPlugin>("DAVA_UnloadPlugin3");
        m_fnSetProfiler = m_oLibrary.Get<tSetProfiler>("vexoEasySetProfilerInstance");
        ASSERT_NE(nullptr, m_fnGetVersion);
        ASSERT_NE(nullptr, m_fnLoad);
        ASSERT_NE(nullptr, m_fnUnload);
        ASSERT_NE(nullptr, m_fnSetProfiler);

        ant::IObject* pObject = nullptr;
        ASSERT_EQ(0, m_fnLoad(FakeRuntime(), 3, 1, 0, &pObject, m_oLibrary.Handle()));
        m_pPlugin = ant::dava_cast<ant::IPlugin*>(pObject);
        ASSERT_NE(nullptr, m_pPlugin);
        ASSERT_TRUE(m_pPlugin->SetState(ant::IPlugin::Initialized).IsOk());

        ant::object_ptr<const ant::IClassFactory> pFactory;
        ASSERT_TRUE(m_pPlugin->GetClassFactory(pFactory).IsOk());
        ant::object_ptr<ant::IObject> pObjectOfClass;
        ASSERT_TRUE(pFactory->CreateInstance("test_probe.test.vexo.cid", pObjectOfClass, "probe").IsOk());
        // The factory hands out a plain object. The assignment asks it for the probe interface,
        // and the check below catches an object that does not have it.
        m_pProbe = pObjectOfClass;
        ASSERT_TRUE(m_pProbe);

        // This program's own hook, which the plug-in must never reach.
        g_vecOwnLog.clear();
        // Set in this program's copy of the log library. Lines from the plug-in that turned up in
        // g_vecOwnLog would mean that both modules share one hook.
        vlog::set_logger([](const vlog::tLogEntry& sEntry) {
            g_vecOwnLog.push_back(sEntry.strMessage != nullptr ? sEntry.strMessage : "");
        });
    }

    void TearDown() override
    {
        // Put back first, so that later tests in this program no longer write into g_vecOwnLog.
        vlog::set_logger(&vlog::default_logger);
        // Everything of the plug-in goes before its library does.
        m_pProbe.Reset();
        // Null when the setup stopped early, or when a test has already unloaded the plug-in
        // itself.
        if (m_pPlugin != nullptr)
        {
            m_pPlugin->SetState(ant::IPlugin::Deinitialized);
            EXPECT_EQ(0, m_fnUnload());
        }
    }

    // Declared first and therefore destroyed last: the library is still open while the other
    // members, the probe pointer among them, are destroyed.
    cLibrary m_oLibrary;
    tGetVersion m_fnGetVersion = nullptr;
    tLoadPlugin m_fnLoad = nullptr;
    tUnloadPlugin m_fnUnload = nullptr;
    tSetProfiler m_fnSetProfiler = nullptr;
    ant::IPlugin* m_pPlugin = nullptr;
    ant::object_ptr<vexo_test::ITestPluginProbe> m_pProbe;
};

TEST_F(GoodPlugin, AnswersTheHandshakeAsAFrameworkPlugin)
{
    tInt32 nMajor = 0;
    tInt32 nMinor = 0;
    // Starts at 7 because the expected patch number is 0. Starting at 0 would not show whether the
    // call wrote it.
    tInt32 nPatch = 7;
    EXPECT_EQ(0, m_fnGetVersion("vexo::dava", &nMajor, &nMinor, &nPatch));
    EXPECT_EQ(3, nMajor);
    EXPECT_EQ(1, nMinor);
    EXPECT_EQ(0, nPatch);
    // The entry answers for the component model only. The version of "vexo" is refused here,
    // although the plug-in object lists it below.
    EXPECT_EQ(-20, m_fnGetVersion("vexo", &nMajor, &nMinor, &nPatch));

    EXPECT_STREQ("VEXO Test Plugin", m_pPlugin->GetLabel());
    EXPECT_EQ(m_oLibrary.Handle(), m_pPlugin->GetHandle());
    std::vector<std::string> vecVersions;
    for (const ant::tNamedVersion& sVersion : m_pPlugin->GetVersions())
    {
        vecVersions.push_back(std::string(sVersion.m_strName) + " " +
                              std::to_string(sVersion.m_sVersion.m_ui32MajorVersion) + "." +
                              std::to_string(sVersion.m_sVersion.m_ui32MinorVersion) + "." +
                              std::to_string(sVersion.m_sVersion.m_ui32PatchVersion) + "." +
                              std::to_string(sVersion.m_sVersion.m_ui32TweakVersion));
    }
    EXPECT_EQ((std::vector<std::string>{"vexo 3.13.2.0", "vexo::dava 3.1.0.0"}), vecVersions);

    // A refused request leaves the loaded object alone.
    ant::IObject* pOther = nullptr;
    // Asks for 3.0 where the plug-in was built for 3.1. The null handle passed along must not
    // replace the one the loaded plug-in already holds, which the last check confirms.
    EXPECT_EQ(-44, m_fnLoad(FakeRuntime(), 3, 0, 0, &pOther, nullptr));
    EXPECT_EQ(nullptr, pOther);
    EXPECT_EQ(m_oLibrary.Handle(), m_pPlugin->GetHandle());
}

TEST_F(GoodPlugin, HasARuntimePointerOfItsOwn)
{
    EXPECT_EQ(FakeRuntime(), m_pProbe->GetRuntime());
    // This program has a runtime pointer of its own, and it is still null although the plug-in in
    // the same process was given one. With a shared variable both checks could not hold.
    EXPECT_EQ(nullptr, _runtime);

    ant::object_ptr<ant::IPlugin> pOwn;
    ASSERT_TRUE(m_pProbe->GetOwnPlugin(pOwn).IsOk());
    EXPECT_EQ(m_pPlugin, pOwn.Get());
    // This program has no plug-in object of its own.
    ant::object_ptr<ant::IPlugin> pProgram;
    EXPECT_EQ(ERR_NOT_INITIALIZED.error_code, ant::get_plugin(pProgram).GetErrorCode().value);
}

TEST_F(GoodPlugin, UnloadForgetsTheRuntimeAndThePluginObject)
{
    m_pPlugin->SetState(ant::IPlugin::Deinitialized);
    EXPECT_EQ(0, m_fnUnload());
    // The plug-in object is gone after the unload. Clearing the pointer also keeps TearDown() from
    // touching it and from unloading a second time.
    m_pPlugin = nullptr;

    // The probe outlives the unload; the library is still mapped.
    EXPECT_EQ(nullptr, m_pProbe->GetRuntime());
    ant::object_ptr<ant::IPlugin> pOwn;
    EXPECT_EQ(ERR_NOT_INITIALIZED.error_code, m_pProbe->GetOwnPlugin(pOwn).GetErrorCode().value);
}

TEST_F(GoodPlugin, LogsThroughItsOwnHookUntilTheHostHandsItALogger)
{
    // This program's hook is already set to collect entries. If the plug-in used it too, nothing
    // would reach the captured output.
    testing::internal::CaptureStdout();
    m_pProbe->Log(vlog::Info, "plugin default line");
    std::string strOutput = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, strOutput.find("[INFO]: plugin default line")) << strOutput;

    ant::IPluginLogging* pLogging = ant::dava_cast<ant::IPluginLogging*>(m_pPlugin);
    ASSERT_NE(nullptr, pLogging);
    cCapturingLogger oHostLogger;
    // The plug-in is given the address of a local object, so the logger has to be taken back
    // before this test ends.
    pLogging->SetLogger(&oHostLogger);
    m_pProbe->Log(vlog::Warning, "to the host");
    EXPECT_EQ(std::vector<std::string>{"to the host"}, oHostLogger.m_vecMessages);

    // Setting the plug-in's hook leaves this program's hook alone, and back.
    vlog::add_entry(vlog::Info, "own entry", nullptr);
    EXPECT_EQ(std::vector<std::string>{"own entry"}, g_vecOwnLog);
    // Still the one message from the plug-in: this program's entry did not reach the host's
    // logger.
    EXPECT_EQ(1u, oHostLogger.m_vecMessages.size());

    // Takes the local logger back and returns the plug-in to its default line.
    pLogging->SetLogger(nullptr);
    testing::internal::CaptureStdout();
    m_pProbe->Log(vlog::Error, "default again");
    strOutput = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, strOutput.find("[ERROR]: default again")) << strOutput;
    EXPECT_EQ(1u, oHostLogger.m_vecMessages.size());
    EXPECT_EQ(std::vector<std::string>{"own entry"}, g_vecOwnLog);
}

TEST_F(GoodPlugin, ProfilesIntoTheManagerTheHostHandsIt)
{
    profiler::RecordingProfileManager oHostManager;
    oHostManager.setEnabled(true);
    // This program's own manager records too, and must not see the plug-in.
    profiler::setEnabled(true);

    // Before the hand-over the plug-in records into a manager of its own.
    m_pProbe->Profile();
    // The host's manager is enabled, so it is empty because the plug-in does not know it yet and
    // not because recording is off.
    EXPECT_TRUE(oHostManager.getBlocks().empty());

    m_fnSetProfiler(&oHostManager);
    m_pProbe->Profile();
    // The manager is a local object, so the plug-in must let go of its address before the test
    // ends.
    m_fnSetProfiler(nullptr);
    profiler::setEnabled(false);

    const std::vector<profiler::BlockRecord> vecBlocks = oHostManager.getBlocks();
    // Profile() ran twice, but only the run after the hand-over may appear here: one block, not
    // two.
    ASSERT_EQ(1u, vecBlocks.size());
    EXPECT_EQ("test_probe_block", vecBlocks[0].name);
    // This program's manager was enabled during both runs, so an empty list means that nothing of
    // the plug-in came through.
    EXPECT_TRUE(profiler::getBlocks(*profiler::getProfileManagerInstance()).empty());
}

} // namespace
