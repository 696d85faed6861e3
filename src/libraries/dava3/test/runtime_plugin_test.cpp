// Loading plug-in files into the runtime: the version handshake, registering
// their classes, refusals, unloading and loading again. The plug-ins are
// real shared objects; whether a library is still mapped is asked of the
// dynamic loader.
#include "runtime_test_support.h"
#include "test_plugin_probe_intf.h"

#include <vexo_dava/interfaces/plugin_intf.h>
#include <vexo_dava/plugin_info.h>
#include <vexo_util/core/filesystem.h>
#include <vexo_util/std/command_line.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace runtime_test
{
namespace
{

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;
using vexo::dava::ant::dava_cast;
using vexo::dava::ant::IClassFactory;
using vexo::dava::ant::ILogger;
using vexo::dava::ant::IPlugin;
using vexo::dava::ant::IPluginInfo;
using vexo::dava::ant::IPluginLogging;
using vexo_test::ITestPluginProbe;

// Registers real plug-in libraries with a runtime and compares what comes back with what can be
// seen from outside: hook calls, the plug-in and class lists, the log and whether the library is
// mapped. The fixture gives each test a new runtime with a recording hook, and make_probe creates
// an object of the good plug-in's class that tells which runtime the plug-in sees. Mapping is a
// state of the whole process, so tests that keep a library mapped work on a copy of the file.
// Objects made by a plug-in have to be released before its library is unmapped.
constexpr const tChar* g_strProbeCID = "test_probe.test.vexo.cid";

/// A host class under the identifier of the good plug-in's class.
class cProbeClash : public vexo::dava::catwo::object<IValueA>
{
public:
    // Has to stay the same text as g_strProbeCID: the "class registered twice" case depends on the
    // two identifiers colliding.
    VEXO_DAVA_CLASS_INFO(cProbeClash, "test_probe.test.vexo.cid", "Clash");
    tInt32 ValueA() const override
    {
        return 0;
    }
};

/// Keeps the messages that a plug-in hands it.
class cListLogger : public ILogger
{
public:
    virtual ~cListLogger() = default;

    tVoid AddEntry(const vexo_util::log::tLogEntry& i_sEntry) override
    {
        // Stored as a string of its own, so the list does not depend on the plug-in's buffer. A
        // null message becomes an empty one, since a std::string cannot be built from null.
        m_vecMessages.push_back(i_sEntry.strMessage != nullptr ? i_sEntry.strMessage : "");
    }

    std::vector<std::string> m_vecMessages;
};

/// Changes the working directory and changes it back at the end.
class cWorkingDirectory
{
public:
    // The initialiser list runs before the body, so the old directory is remembered before it is
    // left.
    explicit cWorkingDirectory(const std::string& i_strDirectory)
        : m_strPrevious(vexo_util::cFileSystem::GetCurDirectory().GetPtr())
    {
        // EXPECT rather than ASSERT, because an ASSERT returns from the function, which does not
        // compile in a constructor or destructor.
        EXPECT_EQ(0, ::chdir(i_strDirectory.c_str()));
    }
    ~cWorkingDirectory()
    {
        EXPECT_EQ(0, ::chdir(m_strPrevious.c_str()));
    }

private:
    std::string m_strPrevious;
};

// The URL is read through the hollow IPluginInfo interface; an information object that does not
// offer it gives an empty string.
std::string plugin_url(const IPluginInfo& i_oInfo)
{
    const auto* pHollow = dava_cast<const vexo::dava::hollow::IPluginInfo*>(&i_oInfo);
    return pHollow != nullptr ? pHollow->GetUrl() : "";
}

// Lists the plug-ins in the runtime's order. The runtime's own module is also in the list; it is
// recognised by its label and shown under it, so that expected lists need not know its path.
std::vector<std::string> plugin_urls(const IRuntime& i_oRuntime)
{
    object_enum<const IPluginInfo> oPlugins;
    i_oRuntime.GetPlugins(oPlugins);
    std::vector<std::string> vecUrls;
    for (const auto& pInfo : oPlugins)
    {
        // IsValid is asked first, so the label is read only from a plug-in that is still there.
        vecUrls.push_back(pInfo->IsValid() && std::string(pInfo->GetPlugin()->GetLabel()) == "runtime_module"
                              ? "runtime_module"
                              : plugin_url(*pInfo));
    }
    return vecUrls;
}

// A failure is recorded but does not stop the test, so callers that go on to use the probe assert
// the pointer first.
object_ptr<ITestPluginProbe> make_probe(const IRuntime& i_oRuntime)
{
    object_ptr<ITestPluginProbe> pProbe;
    EXPECT_TRUE(i_oRuntime.CreateInstance(g_strProbeCID, pProbe, nullptr).IsOk());
    return pProbe;
}

class RuntimePluginTest : public ::testing::Test
{
protected:
    RuntimePluginTest()
    {
        // Every test starts without a command line; those that need an option call ResetRuntime
        // again.
        ResetRuntime(nullptr);
    }

    ~RuntimePluginTest() override
    {
        // Destroying the runtime still calls hooks, so it has to go while m_oHook exists.
        m_pRuntime.reset();
    }

    /// A new runtime, with the command line when one is given.
    tVoid ResetRuntime(const tChar* i_strCommandLine)
    {
        // The old runtime is destroyed before the new one is built. The second reset alone would
        // build first and have two runtimes alive for a moment.
        m_pRuntime.reset();
        m_pRuntime.reset(i_strCommandLine != nullptr
                             ? new tRuntime(vexo_util::cCommandLine(i_strCommandLine))
                             : new tRuntime());
        // Drops the calls from the old runtime's teardown. Only the list is cleared: a failing
        // hook or a callback set earlier stays in force for the new runtime.
        m_oHook.m_vecCalls.clear();
        m_pRuntime->RegisterHook(m_oHook);
    }

    // Registers without flags. The result goes into o_pInfo only if that pointer is empty on
    // entry, as CallersInformationPointerIsNotReplaced shows.
    tResult Register(const std::string& i_strUrl, tInt8 i_nRunLevel, object_ptr<IPluginInfo>& o_pInfo)
    {
        return m_pRuntime->RegisterPlugin(i_strUrl.c_str(), i_nRunLevel, o_pInfo, 0);
    }

    cCapturedLog m_oLog;
    cTempDir m_oTemp;
    cRecordingHook m_oHook;
    std::unique_ptr<tRuntime> m_pRuntime;
};

// Looks at one successful registration from all sides: the information object, the lists, the
// hooks, the plug-in's own view and the log.
TEST_F(RuntimePluginTest, GoodPluginIsBoundAndItsClassesRegistered)
{
    const std::string strUrl = VEXO_DAVA_TEST_PLUGIN_GOOD;
    object_ptr<IPluginInfo> pInfo;
    ASSERT_TRUE(Register(strUrl, 1, pInfo).IsOk());

    ASSERT_TRUE(pInfo);
    ASSERT_TRUE(pInfo->IsValid());
    EXPECT_EQ(strUrl, plugin_url(*pInfo));
    IPlugin* pPlugin = pInfo->GetPlugin();
    EXPECT_STREQ("VEXO Test Plugin", pPlugin->GetLabel());
    EXPECT_EQ(IPlugin::Initialized, pPlugin->GetState());
    EXPECT_NE(nullptr, pPlugin->GetHandle());
    EXPECT_TRUE(is_library_loaded(strUrl));
    EXPECT_THAT(plugin_urls(*m_pRuntime), ElementsAre("runtime_module", strUrl));
    EXPECT_THAT(class_ids(*m_pRuntime), ElementsAre(g_strProbeCID));

    // Loaded (10), its class (6), registered (8).
    EXPECT_THAT(m_oHook.Ids(), ElementsAre(10, 6, 8));
    // The first and last call, hooks 10 and 8, carry the same data: level 1 and flags 0 as passed
    // by Register, the URL, and the information object that the caller received.
    for (const tHookCall& sCall : {m_oHook.m_vecCalls[0], m_oHook.m_vecCalls[2]})
    {
        EXPECT_EQ(1u, sCall.ui32Param1);
        EXPECT_EQ(0u, sCall.ui32Param2);
        EXPECT_EQ(strUrl, sCall.strData);
        EXPECT_EQ(static_cast<const IObject*>(pInfo.Get()), sCall.pObject);
    }
    EXPECT_EQ(4u, m_oHook.m_vecCalls[1].ui32Param2);

    // The plug-in's code reaches this runtime and its own plug-in object.
    const object_ptr<ITestPluginProbe> pProbe = make_probe(*m_pRuntime);
    ASSERT_TRUE(pProbe);
    EXPECT_EQ(static_cast<IRuntime*>(m_pRuntime.get()), pProbe->GetRuntime());
    {
        // The scope gives this extra reference to the plug-in object back straight after the
        // comparison.
        object_ptr<IPlugin> pOwn;
        ASSERT_TRUE(pProbe->GetOwnPlugin(pOwn).IsOk());
        EXPECT_EQ(pPlugin, pOwn.Get());
    }

    EXPECT_EQ(vexo_util::log::Info, m_oLog.LevelOf("Try to load \"" + strUrl + "\""));
    // The expected text follows the way the plug-in was built: build type 0 reads "Release", any
    // other value "Debug".
    EXPECT_EQ(vexo_util::log::Info,
              m_oLog.LevelOf("Loaded plugin: \"" + strUrl + "\" (Build Type: " +
                             (pPlugin->GetBuildType() == 0 ? "Release" : "Debug") + ")"));
    // The count is 2 because the runtime's own module is in the registry as well.
    EXPECT_EQ(vexo_util::log::Dump,
              m_oLog.LevelOf("Registered plugin \"" + strUrl + "\", plugins in registry: 2"));
}

TEST_F(RuntimePluginTest, CallersInformationPointerIsNotReplaced)
{
    object_ptr<IPluginInfo> pGood;
    ASSERT_TRUE(Register(VEXO_DAVA_TEST_PLUGIN_GOOD, 1, pGood).IsOk());
    // A pointer that already holds the first plug-in's information goes into the second
    // registration.
    object_ptr<IPluginInfo> pHeld(pGood);
    ASSERT_TRUE(Register(VEXO_DAVA_TEST_PLUGIN_REFUSE_DEINIT, 1, pHeld).IsOk());
    EXPECT_EQ(pGood.Get(), pHeld.Get());
    // Three entries, the runtime's module and both plug-ins: the second was registered although
    // the caller's pointer still names the first.
    EXPECT_EQ(3u, plugin_urls(*m_pRuntime).size());
}

TEST_F(RuntimePluginTest, SameUrlIsRefusedAlsoInOtherLetterCase)
{
    const std::string strUrl = VEXO_DAVA_TEST_PLUGIN_GOOD;
    object_ptr<IPluginInfo> pInfo;
    ASSERT_TRUE(Register(strUrl, 1, pInfo).IsOk());
    m_oHook.m_vecCalls.clear();

    std::string strUpper = strUrl;
    // Taken as unsigned char because std::toupper is undefined for negative values, which a plain
    // char may have.
    std::transform(strUpper.begin(), strUpper.end(), strUpper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // The upper-case path normally names no file on a case-sensitive file system. Getting "in use"
    // instead of "open failed" therefore shows that the URL is compared before the loader is
    // asked.
    for (const std::string& strAgain : {strUrl, strUpper})
    {
        SCOPED_TRACE(strAgain);
        object_ptr<IPluginInfo> pAgain;
        EXPECT_EQ(ERR_RESOURCE_IN_USE, Register(strAgain, 1, pAgain));
        EXPECT_FALSE(pAgain);
    }
    // The refusal comes so early that not even hook 10, the one for a loaded plug-in, is called.
    EXPECT_TRUE(m_oHook.m_vecCalls.empty());
    EXPECT_EQ(2u, plugin_urls(*m_pRuntime).size());
}

TEST_F(RuntimePluginTest, SameFileUnderAnotherPathIsAlreadyLoaded)
{
    const std::string strUrl = VEXO_DAVA_TEST_PLUGIN_GOOD;
    // Same file, different text: "/p/a.vexoplugin" becomes "/p/./a.vexoplugin". The comparison of
    // URLs lets it pass, and the match shows only once the dynamic loader returns the library it
    // already has.
    const std::string strOther = std::string(VEXO_DAVA_TEST_PLUGIN_DIR) + "/./" +
                                 strUrl.substr(strUrl.rfind('/') + 1);
    object_ptr<IPluginInfo> pInfo;
    ASSERT_TRUE(Register(strUrl, 1, pInfo).IsOk());

    object_ptr<IPluginInfo> pOther;
    const tResult oResult = Register(strOther, 1, pOther);
    // Not the ERR_RESOURCE_IN_USE of a repeated URL: the two codes tell apart a known name and a
    // known library.
    EXPECT_EQ(ERR_DEVICE_IN_USE, oResult);
    EXPECT_THAT(oResult.GetDescription(),
                StartsWith("The plugin located at \"" + strOther + "\" is already loaded from \"" +
                           strUrl + "\"."));

    // The first registration is untouched, and the second load's reference
    // to the library was given back: unregistering unmaps it.
    EXPECT_TRUE(pInfo->IsValid());
    // The temporary probe is released at the end of this statement, so no object of the plug-in is
    // left when the library is unmapped below.
    EXPECT_TRUE(make_probe(*m_pRuntime));
    ASSERT_TRUE(m_pRuntime->UnregisterPlugin(pInfo, 0).IsOk());
    EXPECT_FALSE(is_library_loaded(strUrl));
}

TEST_F(RuntimePluginTest, VersionHandshakeRefusalsGiveTheirExactErrors)
{
    struct tCase
    {
        const tChar* strUrl;
        tInt32 nCode;
        const tChar* strReason;
    };
    // Each row is a plug-in that fails one step of the handshake. The rows for 3.0 and 3.2 enclose
    // the accepted version: within major version 3, one is too low and the other too high for a
    // runtime that takes 3.1.
    const tCase aCases[] = {
        {VEXO_DAVA_TEST_PLUGIN_NO_VERSION, ERR_NOT_IMPL.error_code,
         "Missing plugin entry points (Make sure to add them by creating a valid vexo::dava "
         "plugin using VEXO_PLUGIN or VEXO_PLUGIN_VERSION macro)"},
        {VEXO_DAVA_RUNTIME_TEST_PLUGIN_VERSION_REFUSED, ERR_INVALID_VERSION.error_code,
         "Missing vexo::dava version (Make sure to add them by creating a valid vexo::dava plugin "
         "using VEXO_PLUGIN or VEXO_PLUGIN_VERSION macro)"},
        {VEXO_DAVA_TEST_PLUGIN_MAJOR_2, ERR_INVALID_VERSION.error_code,
         "Invalid vexo::dava major version 2 (this VEXO version requires vexo::dava major "
         "version 3)"},
        {VEXO_DAVA_TEST_PLUGIN_VERSION_3_0, ERR_INVALID_VERSION.error_code,
         "Incompatible vexo::dava minor version 3.0 (this VEXO version requires at least "
         "vexo::dava 3.1)"},
        {VEXO_DAVA_TEST_PLUGIN_VERSION_3_2, ERR_INVALID_VERSION.error_code,
         "Incompatible vexo::dava minor version 3.2 (this VEXO version can handle maximum "
         "vexo::dava 3.1)"},
        {VEXO_DAVA_TEST_PLUGIN_OLD_ENTRY, ERR_INVALID_VERSION.error_code,
         "Incompatible vexo::dava version 3.1(this VEXO version requires at least vexo::dava 3.1)"},
        {VEXO_DAVA_RUNTIME_TEST_PLUGIN_NO_LOAD_ENTRY, ERR_NOT_IMPL.error_code,
         "Missing vexo::dava version (Make sure to add them by creating a valid vexo::dava plugin "
         "using VEXO_PLUGIN or VEXO_PLUGIN_VERSION macro)"},
        {VEXO_DAVA_TEST_PLUGIN_LOAD_FAILS, ERR_MEMORY.error_code,
         "An unexpected error occured, please see the error code for more hints"},
        {VEXO_DAVA_TEST_PLUGIN_NO_IPLUGIN, ERR_INVALID_VERSION.error_code,
         "Can not find IPlugin interface 'plugin.ant.dava.vexo.iid' within plugin"},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strUrl);
        object_ptr<IPluginInfo> pInfo;
        const tResult oResult = Register(sCase.strUrl, 1, pInfo);
        EXPECT_EQ(sCase.nCode, oResult.GetErrorCode().value);
        // Only the start is compared; what follows "[File: " is the place in the source that
        // reported the error and may move.
        EXPECT_THAT(oResult.GetDescription(),
                    StartsWith(std::string("Could not load plugin \"") + sCase.strUrl +
                               "\". Error message: " + sCase.strReason + " [File: "));
        EXPECT_FALSE(pInfo);
        // The library had to be opened before its entry points could be looked up, so each refusal
        // must also close it again.
        EXPECT_FALSE(is_library_loaded(sCase.strUrl));
    }
    // One runtime serves all rows, so anything left behind by any of them would show here.
    EXPECT_THAT(plugin_urls(*m_pRuntime), ElementsAre("runtime_module"));
    EXPECT_TRUE(m_oHook.m_vecCalls.empty());
}

// These plug-ins pass the handshake and fail later, after hook 10 has been reached. Whatever was
// done up to then has to be taken back.
TEST_F(RuntimePluginTest, RefusedRegistrationUnloadsTheLibraryAgain)
{
    // The line, file and function are values of its own, so the test can tell whether the hook's
    // error arrives unchanged or is wrapped in a new one.
    const tResult oHookFailure(ERR_ACCESS_DENIED, "not this one", 99, "hook.cpp", "RuntimeHook");
    struct tCase
    {
        const tChar* strLabel;
        const tChar* strUrl;
        tInt32 nCode;
        std::string strDescription;
        // -1 means that no hook fails.
        tInt32 idFailingHook;
        tBool bClashingClass;
    };
    const tCase aCases[] = {
        {"hook 10 fails", VEXO_DAVA_TEST_PLUGIN_GOOD, ERR_ACCESS_DENIED.error_code, "not this one",
         10, false},
        {"initialisation fails", VEXO_DAVA_RUNTIME_TEST_PLUGIN_INIT_FAILS,
         ERR_DEVICE_NOT_READY.error_code,
         "the test device is not ready [File: runtime_test_plugin.cpp] [Line: 4711] [Func: "
         "Initialize]",
         -1, false},
        {"factory fails", VEXO_DAVA_RUNTIME_TEST_PLUGIN_FACTORY_FAILS, ERR_FAILED.error_code,
         "the factory is broken", -1, false},
        {"class registered twice", VEXO_DAVA_TEST_PLUGIN_GOOD, ERR_RESOURCE_IN_USE.error_code,
         "    The class test_probe.test.vexo.cid can not be registered twice!", -1, true},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strLabel);
        // A new runtime for each row, so the clashing class of one row cannot disturb another.
        ResetRuntime(nullptr);
        // Set in every row, because ResetRuntime leaves the hook's settings as they were.
        m_oHook.m_idFailing = sCase.idFailingHook;
        m_oHook.m_oFailure = oHookFailure;
        const auto pClash = make_factory<vexo::dava::ant::class_factory<cProbeClash>>();
        if (sCase.bClashingClass)
        {
            ASSERT_TRUE(m_pRuntime->RegisterClassFactory(pClash, 0).IsOk());
        }
        // Forgets the hook call for the clashing class, so that the list holds only what Register
        // causes.
        m_oHook.m_vecCalls.clear();

        object_ptr<IPluginInfo> pInfo;
        const tResult oResult = Register(sCase.strUrl, 1, pInfo);
        // The library is gone, and the result is still whole.
        EXPECT_FALSE(is_library_loaded(sCase.strUrl));
        // The text is read after the library is unmapped. The initialisation row names a source
        // file of the plug-in, so the result must own its text rather than point into the library.
        EXPECT_EQ(sCase.nCode, oResult.GetErrorCode().value);
        EXPECT_THAT(oResult.GetDescription(), StartsWith(sCase.strDescription));
        EXPECT_FALSE(pInfo);
        EXPECT_THAT(plugin_urls(*m_pRuntime), ElementsAre("runtime_module"));
        EXPECT_THAT(m_oHook.Ids(), Contains(10));
        // Hook 10 without hook 8: the plug-in was loaded but never announced as registered.
        EXPECT_THAT(m_oHook.Ids(), Not(Contains(8)));
        if (sCase.idFailingHook == 10)
        {
            // Only in this row did the test make the error itself and so knows its place.
            EXPECT_EQ(99, oResult.GetLine());
            EXPECT_STREQ("hook.cpp", oResult.GetFile());
            EXPECT_STREQ("RuntimeHook", oResult.GetFunction());
        }
    }
}

TEST_F(RuntimePluginTest, RefusedRegistrationUnbindsThePlugin)
{
    // With the libraries kept mapped, an object of the plug-in can be asked
    // afterwards whether the plug-in was told that it is unloaded.
    ResetRuntime("vexo --do-not-unload-shared-libs");
    // A copy, because the library stays mapped for the rest of the process and would upset the
    // tests that expect the original to be gone.
    const std::string strUrl = m_oTemp.Copy(VEXO_DAVA_TEST_PLUGIN_GOOD, "kept.vexoplugin");
    object_ptr<ITestPluginProbe> pProbe;
    // Failing hook 10 refuses the plug-in at a point where it is already bound to the runtime.
    m_oHook.m_idFailing = 10;
    m_oHook.m_fnOnCall = [&](const IRuntimeHook::tHookInfo& i_sInfo, const iobject_ptr<IObject>& i_pObject) {
        if (i_sInfo.idHook != 10)
        {
            return;
        }
        // At hook 10 the classes are not yet registered with the runtime, as hook 6 follows later.
        // The probe is therefore made straight from the plug-in's own factory.
        const IPluginInfo* pInfo = dava_cast<const IPluginInfo*>(static_cast<const IObject*>(i_pObject.Get()));
        object_ptr<const IClassFactory> pFactory;
        // An ASSERT in here leaves only the lambda and not the test, which is why pProbe is
        // checked again after Register.
        ASSERT_TRUE(pInfo->GetPlugin()->GetClassFactory(pFactory).IsOk());
        ASSERT_TRUE(pFactory->CreateInstance(g_strProbeCID, pProbe, nullptr).IsOk());
        EXPECT_EQ(static_cast<IRuntime*>(m_pRuntime.get()), pProbe->GetRuntime());
    };

    object_ptr<IPluginInfo> pInfo;
    EXPECT_EQ(ERR_FAILED, Register(strUrl, 1, pInfo));
    ASSERT_TRUE(pProbe);
    EXPECT_TRUE(is_library_loaded(strUrl));
    // The probe's code can still run because the library is mapped; that it finds no runtime shows
    // that the plug-in was unbound.
    EXPECT_EQ(nullptr, pProbe->GetRuntime());
    object_ptr<IPlugin> pOwn;
    EXPECT_EQ(ERR_NOT_INITIALIZED, pProbe->GetOwnPlugin(pOwn));

    // Registered again, it is bound anew.
    m_oHook.m_idFailing = -1;
    // The callback refers to locals of this test while the hook outlives them, and left in place
    // it would make a new probe at the next hook 10.
    m_oHook.m_fnOnCall = nullptr;
    ASSERT_TRUE(Register(strUrl, 1, pInfo).IsOk());
    // The probe from the refused attempt sees the runtime again: the binding belongs to the
    // library and not to the single object.
    EXPECT_EQ(static_cast<IRuntime*>(m_pRuntime.get()), pProbe->GetRuntime());
    pProbe.Reset();
}

TEST_F(RuntimePluginTest, UnregisterUnloadsAndTheInformationStopsBeingValid)
{
    const std::string strUrl = VEXO_DAVA_TEST_PLUGIN_GOOD;
    object_ptr<IPluginInfo> pInfo;
    ASSERT_TRUE(Register(strUrl, 1, pInfo).IsOk());
    m_oHook.m_vecCalls.clear();

    // The flags have no other use here than to be found again in the hook call below.
    ASSERT_TRUE(m_pRuntime->UnregisterPlugin(pInfo, 5).IsOk());
    // The plug-in is announced first, then its class goes. Registering ran 10, 6, 8, so the class
    // again comes after the plug-in's first hook.
    EXPECT_THAT(m_oHook.Ids(), ElementsAre(9, 7));
    EXPECT_EQ(0u, m_oHook.m_vecCalls[0].ui32Param1);
    // The flags passed to UnregisterPlugin arrive unchanged.
    EXPECT_EQ(5u, m_oHook.m_vecCalls[0].ui32Param2);
    EXPECT_FALSE(m_oHook.m_vecCalls[0].bHasData);
    EXPECT_EQ(static_cast<const IObject*>(pInfo.Get()), m_oHook.m_vecCalls[0].pObject);

    EXPECT_FALSE(is_library_loaded(strUrl));
    // The information object no longer points into the library.
    EXPECT_FALSE(pInfo->IsValid());
    // Afterwards GetPlugin does not return null but a shared object outside the library, so code
    // that still holds the information can go on calling it.
    EXPECT_EQ(&vexo::dava::ant::cSafePlugin::GetInstance(), pInfo->GetPlugin());
    // The URL belongs to the information object and outlives the library.
    EXPECT_EQ(strUrl, plugin_url(*pInfo));
    EXPECT_THAT(plugin_urls(*m_pRuntime), ElementsAre("runtime_module"));
    EXPECT_TRUE(class_ids(*m_pRuntime).empty());
    object_ptr<IObject> pObject;
    EXPECT_EQ(ERR_NO_CLASS, m_pRuntime->CreateInstance(g_strProbeCID, pObject, nullptr));
    EXPECT_EQ(vexo_util::log::Info, m_oLog.LevelOf("Unloading plugin: \"VEXO Test Plugin\""));
    EXPECT_EQ(vexo_util::log::Dump,
              m_oLog.LevelOf("Unregistered plugin \"" + strUrl + "\", plugins in registry: 1"));

    // Nothing left to do for the same or an empty information object.
    m_oHook.m_vecCalls.clear();
    // Unregistering twice is a success that does nothing, and so is an empty pointer; neither
    // calls a hook.
    EXPECT_TRUE(m_pRuntime->UnregisterPlugin(pInfo, 0).IsOk());
    EXPECT_TRUE(m_pRuntime->UnregisterPlugin(object_ptr<IPluginInfo>(), 0).IsOk());
    EXPECT_TRUE(m_oHook.m_vecCalls.empty());

    // Loaded again, it works as before.
    object_ptr<IPluginInfo> pAgain;
    ASSERT_TRUE(Register(strUrl, 1, pAgain).IsOk());
    EXPECT_TRUE(pAgain->IsValid());
    EXPECT_TRUE(is_library_loaded(strUrl));
    const object_ptr<ITestPluginProbe> pProbe = make_probe(*m_pRuntime);
    ASSERT_TRUE(pProbe);
    EXPECT_EQ(static_cast<IRuntime*>(m_pRuntime.get()), pProbe->GetRuntime());
}

// A plug-in can refuse to be deinitialised. UnregisterPlugin respects that, while
// UnregisterAllPlugins reports the refusal and unloads it nevertheless.
TEST_F(RuntimePluginTest, PluginRefusingDeinitialisationSurvivesUnregisterPlugin)
{
    const std::string strUrl = VEXO_DAVA_TEST_PLUGIN_REFUSE_DEINIT;
    object_ptr<IPluginInfo> pInfo;
    ASSERT_TRUE(Register(strUrl, 1, pInfo).IsOk());
    EXPECT_THAT(class_ids(*m_pRuntime), ElementsAre("test_refusing.test.vexo.cid"));

    // After this the plug-in is still listed and mapped but no longer offers its classes.
    EXPECT_EQ(ERR_CANCELED, m_pRuntime->UnregisterPlugin(pInfo, 0));
    EXPECT_TRUE(pInfo->IsValid());
    EXPECT_TRUE(is_library_loaded(strUrl));
    EXPECT_THAT(plugin_urls(*m_pRuntime), ElementsAre("runtime_module", strUrl));
    // Its classes went before it refused.
    EXPECT_TRUE(class_ids(*m_pRuntime).empty());

    // The same error code as above, yet this time the library really is gone.
    EXPECT_EQ(ERR_CANCELED, m_pRuntime->UnregisterAllPlugins(1, 0));
    EXPECT_FALSE(pInfo->IsValid());
    EXPECT_FALSE(is_library_loaded(strUrl));
    EXPECT_THAT(plugin_urls(*m_pRuntime), ElementsAre("runtime_module"));
}

// The three plug-ins sit on levels 3, 1 and RL_Internal, so that each call takes exactly one of
// them.
TEST_F(RuntimePluginTest, UnregisterAllPluginsTakesThoseOfTheLevelAndAbove)
{
    const std::string strInternal = VEXO_DAVA_RUNTIME_TEST_PLUGIN_BARE;
    object_ptr<IPluginInfo> pGood;
    object_ptr<IPluginInfo> pRefusing;
    object_ptr<IPluginInfo> pInternal;
    ASSERT_TRUE(Register(VEXO_DAVA_TEST_PLUGIN_GOOD, 3, pGood).IsOk());
    ASSERT_TRUE(Register(VEXO_DAVA_TEST_PLUGIN_REFUSE_DEINIT, 1, pRefusing).IsOk());
    ASSERT_TRUE(Register(strInternal, IRuntime::RL_Internal, pInternal).IsOk());

    // Of the three levels only 3 is at least 2, so the good plug-in goes and the other two stay.
    EXPECT_TRUE(m_pRuntime->UnregisterAllPlugins(2, 0).IsOk());
    EXPECT_FALSE(pGood->IsValid());
    EXPECT_FALSE(is_library_loaded(VEXO_DAVA_TEST_PLUGIN_GOOD));
    EXPECT_THAT(plugin_urls(*m_pRuntime),
                ElementsAre("runtime_module", VEXO_DAVA_TEST_PLUGIN_REFUSE_DEINIT, strInternal));

    // Level 0 takes every level but the internal one; a refusal is reported
    // but the plug-in goes all the same.
    m_oHook.m_vecCalls.clear();
    EXPECT_EQ(ERR_CANCELED, m_pRuntime->UnregisterAllPlugins(0, 0));
    EXPECT_FALSE(pRefusing->IsValid());
    EXPECT_THAT(plugin_urls(*m_pRuntime), ElementsAre("runtime_module", strInternal));
    EXPECT_THAT(m_oHook.Ids(), Contains(9));

    // The internal one goes with the runtime, last registered first.
    m_oHook.m_vecCalls.clear();
    m_pRuntime.reset();
    EXPECT_FALSE(pInternal->IsValid());
    EXPECT_FALSE(is_library_loaded(strInternal));
    // The first 9 is the internal plug-in, the second the runtime's own module, and 3 closes the
    // teardown. There is no 7, because the bare plug-in has no classes to remove.
    EXPECT_THAT(m_oHook.Ids(), ElementsAre(9, 9, 3));
    EXPECT_EQ(static_cast<const IObject*>(pInternal.Get()), m_oHook.m_vecCalls[0].pObject);
}

TEST_F(RuntimePluginTest, RuntimeDestructionTakesEveryPluginAndItsClasses)
{
    // Registered in the order internal, then bare, so the teardown can show that it runs the other
    // way round.
    object_ptr<IPluginInfo> pInternal;
    object_ptr<IPluginInfo> pBare;
    ASSERT_TRUE(Register(VEXO_DAVA_TEST_PLUGIN_GOOD, IRuntime::RL_Internal, pInternal).IsOk());
    // A plug-in object without a factory offers no classes.
    ASSERT_TRUE(Register(VEXO_DAVA_RUNTIME_TEST_PLUGIN_BARE, 2, pBare).IsOk());
    EXPECT_THAT(class_ids(*m_pRuntime), ElementsAre(g_strProbeCID));
    m_oHook.m_vecCalls.clear();

    m_pRuntime.reset();
    // Unlike in UnregisterPlugin, the class goes first (7), before any plug-in. Then follow the
    // bare one, the good one and the runtime's module (9, 9, 9), and at last hook 3.
    EXPECT_THAT(m_oHook.Ids(), ElementsAre(7, 9, 9, 9, 3));
    EXPECT_EQ(static_cast<const IObject*>(pBare.Get()), m_oHook.m_vecCalls[1].pObject);
    EXPECT_EQ(static_cast<const IObject*>(pInternal.Get()), m_oHook.m_vecCalls[2].pObject);
    EXPECT_FALSE(pInternal->IsValid());
    EXPECT_FALSE(pBare->IsValid());
    EXPECT_FALSE(is_library_loaded(VEXO_DAVA_TEST_PLUGIN_GOOD));
    EXPECT_FALSE(is_library_loaded(VEXO_DAVA_RUNTIME_TEST_PLUGIN_BARE));
}

TEST_F(RuntimePluginTest, UnloadingPluginReleasesRegisteredObjectsOfItsClasses)
{
    // Objects made from a plug-in's classes must go before its library does:
    // otherwise the runtime's teardown calls into unmapped code.
    struct tCase
    {
        const tChar* strName;
        const tChar* strCommandLine;
        // A library kept mapped stays so in this process: it gets a copy.
        const tChar* strCopy;
        // The way of unloading that the row tries; all of them have to release the probe first.
        std::function<tResult(IRuntime&, const object_ptr<IPluginInfo>&)> fnUnload;
    };
    // Three rows unmap the library by different calls. The fourth keeps it mapped, to show that
    // the objects are released there too.
    const tCase aCases[] = {
        {"UnregisterPlugin", nullptr, nullptr,
         [](IRuntime& io_oRuntime, const object_ptr<IPluginInfo>& i_pInfo) {
             return io_oRuntime.UnregisterPlugin(i_pInfo, 0);
         }},
        {"UnregisterAllPlugins of its level", nullptr, nullptr,
         [](IRuntime& io_oRuntime, const object_ptr<IPluginInfo>&) {
             return io_oRuntime.UnregisterAllPlugins(1, 0);
         }},
        {"UnregisterAllPlugins of every level", nullptr, nullptr,
         [](IRuntime& io_oRuntime, const object_ptr<IPluginInfo>&) {
             return io_oRuntime.UnregisterAllPlugins(IRuntime::RL_Internal, 0);
         }},
        {"library kept mapped", "vexo --do-not-unload-shared-libs", "objects_kept.vexoplugin",
         [](IRuntime& io_oRuntime, const object_ptr<IPluginInfo>& i_pInfo) {
             return io_oRuntime.UnregisterPlugin(i_pInfo, 0);
         }},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        ResetRuntime(sCase.strCommandLine);
        const std::string strUrl = sCase.strCopy != nullptr
                                       ? m_oTemp.Copy(VEXO_DAVA_TEST_PLUGIN_GOOD, sCase.strCopy)
                                       : std::string(VEXO_DAVA_TEST_PLUGIN_GOOD);
        object_ptr<IPluginInfo> pInfo;
        ASSERT_TRUE(Register(strUrl, 1, pInfo).IsOk());
        // An object of the test's own class, which no unloading may touch.
        const object_ptr<IObject> pHost = make_object_ptr<cClassA>();
        ASSERT_TRUE(m_pRuntime->RegisterObject(pHost, "host", 1, 0).IsOk());
        // A plain address for comparing later. A counted reference would keep the object alive
        // beyond its library.
        const IObject* pProbeAddress = nullptr;
        {
            // The scope ends the test's own reference, so that the registry is left holding the
            // probe when the plug-in is unloaded.
            const object_ptr<ITestPluginProbe> pProbe = make_probe(*m_pRuntime);
            ASSERT_TRUE(pProbe);
            pProbeAddress = pProbe.Get();
            ASSERT_TRUE(m_pRuntime->RegisterObject(pProbe, "probe", 1, 0).IsOk());
        }
        m_oHook.m_vecCalls.clear();

        ASSERT_TRUE(sCase.fnUnload(*m_pRuntime, pInfo).IsOk());
        EXPECT_FALSE(pInfo->IsValid());
        // Only the row with a copy runs with the option that keeps libraries mapped.
        EXPECT_EQ(sCase.strCopy != nullptr, is_library_loaded(strUrl));
        EXPECT_EQ(vexo_util::log::Warning,
                  m_oLog.LevelOf("Releasing object \"probe\" of plugin \"VEXO Test Plugin\" that "
                                 "is being unloaded"));
        const std::vector<tHookCall> vecReleased = m_oHook.CallsOf(5);
        // One release, the probe's; the host object is not among them.
        ASSERT_EQ(1u, vecReleased.size());
        EXPECT_EQ(0u, vecReleased[0].ui32Param1);
        EXPECT_EQ("probe", vecReleased[0].strData);
        // Compares addresses only; the object may no longer exist and must not be called.
        EXPECT_EQ(pProbeAddress, vecReleased[0].pObject);

        object_ptr<IObject> pFound;
        EXPECT_EQ(ERR_NOT_FOUND, m_pRuntime->GetObject(pFound, "probe"));
        ASSERT_TRUE(m_pRuntime->GetObject(pFound, "host").IsOk());
        EXPECT_EQ(pHost.Get(), pFound.Get());
        pFound.Reset();

        // Teardown releases what is left without touching the plug-in.
        m_oHook.m_vecCalls.clear();
        m_pRuntime.reset();
        // Just the host object is left to release, since the probe went with its plug-in.
        EXPECT_EQ(1u, m_oHook.CallsOf(5).size());
    }
}

TEST_F(RuntimePluginTest, TwoPluginsEachHaveTheirOwnRuntimeAndLogger)
{
    // Two files of the same plug-in are two libraries with their own state.
    const std::string strFirst = m_oTemp.Copy(VEXO_DAVA_TEST_PLUGIN_GOOD, "first.vexoplugin");
    const std::string strSecond = m_oTemp.Copy(VEXO_DAVA_TEST_PLUGIN_GOOD, "second.vexoplugin");
    cListLogger oFirstLogger;
    cListLogger oSecondLogger;
    // Declared before the pointers to the second plug-in and its probe. Locals are destroyed in
    // reverse, so those are released before this runtime unloads the library.
    tRuntime oSecondRuntime;

    object_ptr<IPluginInfo> pFirst;
    object_ptr<IPluginInfo> pSecond;
    ASSERT_TRUE(Register(strFirst, 1, pFirst).IsOk());
    ASSERT_TRUE(oSecondRuntime.RegisterPlugin(strSecond.c_str(), 1, pSecond, 0).IsOk());
    // Loading one file twice would give the same handle; different handles prove that there are
    // two libraries.
    EXPECT_NE(pFirst->GetPlugin()->GetHandle(), pSecond->GetPlugin()->GetHandle());

    const object_ptr<ITestPluginProbe> pFirstProbe = make_probe(*m_pRuntime);
    const object_ptr<ITestPluginProbe> pSecondProbe = make_probe(oSecondRuntime);
    ASSERT_TRUE(pFirstProbe);
    ASSERT_TRUE(pSecondProbe);
    EXPECT_EQ(static_cast<IRuntime*>(m_pRuntime.get()), pFirstProbe->GetRuntime());
    EXPECT_EQ(static_cast<IRuntime*>(&oSecondRuntime), pSecondProbe->GetRuntime());

    // Logging is an interface of its own on the plug-in object, so it has to be asked for by a
    // cast.
    IPluginLogging* pFirstLogging = dava_cast<IPluginLogging*>(pFirst->GetPlugin());
    IPluginLogging* pSecondLogging = dava_cast<IPluginLogging*>(pSecond->GetPlugin());
    ASSERT_NE(nullptr, pFirstLogging);
    ASSERT_NE(nullptr, pSecondLogging);
    pFirstLogging->SetLogger(&oFirstLogger);
    pSecondLogging->SetLogger(&oSecondLogger);
    pFirstProbe->Log(vexo_util::log::Info, "from the first");
    pSecondProbe->Log(vexo_util::log::Info, "from the second");
    EXPECT_THAT(oFirstLogger.m_vecMessages, ElementsAre("from the first"));
    EXPECT_THAT(oSecondLogger.m_vecMessages, ElementsAre("from the second"));
    // LevelOf gives -1 for a message it does not find: with a logger set, the text goes there and
    // not to the common log.
    EXPECT_EQ(-1, m_oLog.LevelOf("from the first"));
    // The loggers are locals, but the first plug-in stays loaded until the fixture destroys its
    // runtime. Without this it would keep a pointer to a logger that is gone.
    pFirstLogging->SetLogger(nullptr);
    pSecondLogging->SetLogger(nullptr);
}

TEST_F(RuntimePluginTest, DoNotUnloadSharedLibsKeepsTheLibraryMapped)
{
    struct tCase
    {
        const tChar* strCommandLine;
        // Each row has its own file name, because a library kept mapped by one row would make the
        // check in another meaningless.
        const tChar* strFile;
        tBool bKept;
    };
    // The option works with one dash or two. The third row passes an unrelated option, under which
    // the library is unmapped as usual.
    const tCase aCases[] = {
        {"vexo --do-not-unload-shared-libs", "kept.vexoplugin", true},
        {"vexo -do-not-unload-shared-libs", "kept_single_dash.vexoplugin", true},
        {"vexo --verbose", "released.vexoplugin", false},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCommandLine);
        ResetRuntime(sCase.strCommandLine);
        const std::string strUrl = m_oTemp.Copy(VEXO_DAVA_TEST_PLUGIN_GOOD, sCase.strFile);
        object_ptr<IPluginInfo> pInfo;
        ASSERT_TRUE(Register(strUrl, 1, pInfo).IsOk());
        // Fetched now, because after unregistering GetPlugin no longer leads to the library's
        // plug-in object.
        tVoid* pHandle = pInfo->GetPlugin()->GetHandle();

        ASSERT_TRUE(m_pRuntime->UnregisterPlugin(pInfo, 0).IsOk());
        EXPECT_EQ(sCase.bKept, is_library_loaded(strUrl));
        EXPECT_FALSE(pInfo->IsValid());
        EXPECT_TRUE(class_ids(*m_pRuntime).empty());

        // Registered again: the same library, bound anew.
        object_ptr<IPluginInfo> pAgain;
        ASSERT_TRUE(Register(strUrl, 1, pAgain).IsOk());
        // Handles are compared only if the library stayed mapped. After a real unload, the loader
        // may return any address.
        if (sCase.bKept)
        {
            EXPECT_EQ(pHandle, pAgain->GetPlugin()->GetHandle());
        }
        const object_ptr<ITestPluginProbe> pProbe = make_probe(*m_pRuntime);
        ASSERT_TRUE(pProbe);
        EXPECT_EQ(static_cast<IRuntime*>(m_pRuntime.get()), pProbe->GetRuntime());
    }
}

TEST_F(RuntimePluginTest, MissingOrBrokenFileGivesTheLoadersReason)
{
    // A directory with the ending of a plug-in, so that its name passes and only opening it fails.
    const std::string strDirectory = m_oTemp.Path() + "/folder.vexoplugin";
    ASSERT_EQ(0, ::mkdir(strDirectory.c_str(), 0700));
    struct tCase
    {
        std::string strUrl;
        // The path that the loader is really given. The ending is added where it is missing:
        // "absent" is tried as "absent.vexoplugin".
        std::string strTried;
        const tChar* strReason;
    };
    // The 200 letters are longer than an ELF header, so the loader rejects the content and not the
    // length; the empty file fails on its length.
    const tCase aCases[] = {
        {m_oTemp.Path() + "/absent.vexoplugin", m_oTemp.Path() + "/absent.vexoplugin",
         "No such file or directory"},
        {m_oTemp.Path() + "/absent", m_oTemp.Path() + "/absent.vexoplugin",
         "No such file or directory"},
        {m_oTemp.Write("text.vexoplugin", std::string(200, 'x')), m_oTemp.Path() + "/text.vexoplugin",
         "invalid ELF header"},
        {m_oTemp.Write("empty.vexoplugin", ""), m_oTemp.Path() + "/empty.vexoplugin",
         "file too short"},
        {strDirectory, strDirectory, "Is a directory"},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strUrl);
        object_ptr<IPluginInfo> pInfo;
        const tResult oResult = Register(sCase.strUrl, 1, pInfo);
        EXPECT_EQ(ERR_OPEN_FAILED, oResult);
        EXPECT_THAT(oResult.GetDescription(),
                    StartsWith("Could not load plugin \"" + sCase.strUrl + "\"," + sCase.strTried));
        // Looked for anywhere in the text, because the words around the reason come from the
        // dynamic loader.
        EXPECT_THAT(oResult.GetDescription(), HasSubstr(sCase.strReason));
        EXPECT_FALSE(pInfo);
    }
    // The loader's text is logged as it is.
    tBool bLogged = false;
    // Searches for a part of the message, since the loader's complete wording is not known here.
    for (const auto& sEntry : m_oLog.Entries())
    {
        bLogged = bLogged || (sEntry.nLevel == vexo_util::log::Dump &&
                              sEntry.strMessage.find("invalid ELF header") != std::string::npos);
    }
    EXPECT_TRUE(bLogged);

    // The cast gives both values one type, which the list needs. A null and an empty URL are
    // refused as arguments, before the loader is involved.
    for (const tChar* strUrl : {static_cast<const tChar*>(nullptr), ""})
    {
        object_ptr<IPluginInfo> pInfo;
        EXPECT_EQ(ERR_INVALID_ARG, m_pRuntime->RegisterPlugin(strUrl, 1, pInfo, 0));
    }
    EXPECT_THAT(plugin_urls(*m_pRuntime), ElementsAre("runtime_module"));
    EXPECT_TRUE(m_oHook.m_vecCalls.empty());
}

TEST_F(RuntimePluginTest, RelativeUrlWithoutExtension)
{
    ASSERT_EQ(0, ::mkdir((m_oTemp.Path() + "/sub").c_str(), 0700));
    m_oTemp.Copy(VEXO_DAVA_TEST_PLUGIN_GOOD, "sub/plug.vexoplugin");
    // Makes the relative URL below resolve inside the temporary directory; the old directory is
    // back when the test ends.
    const cWorkingDirectory oWorkingDirectory(m_oTemp.Path());
    // Read back and not taken from m_oTemp, because the log line checked below puts this text
    // directly in front of the URL and so needs it as the file system class writes it.
    const std::string strBefore = vexo_util::cFileSystem::GetCurDirectory().GetPtr();

    object_ptr<IPluginInfo> pInfo;
    ASSERT_TRUE(Register("sub/plug", 1, pInfo).IsOk());
    // The URL is kept as the caller gave it, without the directory or the added ending.
    EXPECT_EQ("sub/plug", plugin_url(*pInfo));
    // Loading must leave the process in the directory it was in, or later relative URLs would
    // resolve elsewhere.
    EXPECT_EQ(strBefore, vexo_util::cFileSystem::GetCurDirectory().GetPtr());
    EXPECT_EQ(vexo_util::log::Info, m_oLog.LevelOf("Try to load \"" + strBefore + "sub/plug\""));
    EXPECT_TRUE(is_library_loaded(m_oTemp.Path() + "/sub/plug.vexoplugin"));
    EXPECT_TRUE(make_probe(*m_pRuntime));
}

TEST_F(RuntimePluginTest, UnmanagedRegistrationIsRefused)
{
    object_ptr<IPluginInfo> pInfo;
    // The last argument asks for an unmanaged registration, which needs a plug-in already in the
    // caller's pointer; here the pointer is empty.
    const tResult oResult = m_pRuntime->RegisterPlugin(VEXO_DAVA_TEST_PLUGIN_GOOD, 1, pInfo, 1);
    EXPECT_EQ(ERR_INVALID_ARG, oResult);
    EXPECT_STREQ("If you want to register a plugin with unmanaged flag, then you must give a valid "
                 "plugin reference !!!",
                 oResult.GetDescription());
    // The file itself is good, so that it is not mapped shows the arguments are checked before
    // anything is loaded.
    EXPECT_FALSE(is_library_loaded(VEXO_DAVA_TEST_PLUGIN_GOOD));
    EXPECT_TRUE(m_oHook.m_vecCalls.empty());
}

} // namespace
} // namespace runtime_test
