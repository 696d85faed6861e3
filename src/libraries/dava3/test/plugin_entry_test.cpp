// The entry points' work on this test program's own module state, with
// plug-in definitions made up per test.
#include <vexo_dava/plugin_entry.h>

#include <vexo_dava/plugin.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace ant = vexo::dava::ant;

namespace
{

ant::IRuntime* FakeRuntime()
{
    static int s_nRuntime = 0;
    return reinterpret_cast<ant::IRuntime*>(&s_nRuntime);
}

int g_nPluginsAlive = 0;

class cTrackedPlugin : public ant::cPlugin
{
public:
    cTrackedPlugin() : ant::cPlugin("tracked")
    {
        ++g_nPluginsAlive;
    }

    ~cTrackedPlugin() override
    {
        --g_nPluginsAlive;
    }
};

tResult MakeTrackedPlugin(ant::iobject_ptr<ant::IPlugin>& o_pPlugin)
{
    return o_pPlugin.Reset(ant::plugin_initializer<cTrackedPlugin>::Get());
}

// Every test leaves the module unloaded.
class PluginEntry : public testing::Test
{
protected:
    void TearDown() override
    {
        ant::detail::unload_plugin(ant::tPluginDeinitialization());
        EXPECT_EQ(0, g_nPluginsAlive);
    }
};

TEST_F(PluginEntry, VersionAnswersOnlyTheExactName)
{
    struct tCase
    {
        const char* strName;
        tInt32 nResult;
    };
    const tCase aCases[] = {
        {"vexo::dava", 0},   {"VEXO::DAVA", -20}, {"vexo", -20},
        {"", -20},           {"vexo::dava ", -20}, {"vexo::dav", -20},
        {nullptr, -20},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName != nullptr ? sCase.strName : "null");
        tInt32 nMajor = 77;
        tInt32 nMinor = 77;
        tInt32 nPatch = 77;
        EXPECT_EQ(sCase.nResult, ant::detail::get_dava_version(sCase.strName, &nMajor, &nMinor, &nPatch));
        if (sCase.nResult == 0)
        {
            EXPECT_EQ(3, nMajor);
            EXPECT_EQ(1, nMinor);
            EXPECT_EQ(0, nPatch);
        }
        else
        {
            EXPECT_EQ(77, nMajor);
            EXPECT_EQ(77, nMinor);
            EXPECT_EQ(77, nPatch);
        }
    }
}

TEST_F(PluginEntry, VersionRefusesMissingOutputs)
{
    tInt32 nValue = 77;
    EXPECT_EQ(-4, ant::detail::get_dava_version("vexo::dava", nullptr, &nValue, &nValue));
    EXPECT_EQ(-4, ant::detail::get_dava_version("vexo::dava", &nValue, nullptr, &nValue));
    EXPECT_EQ(-4, ant::detail::get_dava_version("vexo::dava", &nValue, &nValue, nullptr));
    EXPECT_EQ(77, nValue);
}

TEST_F(PluginEntry, LoadChecksTheRequestedVersion)
{
    struct tCase
    {
        tInt32 nMajor;
        tInt32 nMinor;
        tInt32 nPatch;
        tInt32 nResult;
    };
    const tCase aCases[] = {
        {2, 1, 0, -44}, {4, 1, 0, -44}, {3, 0, 0, -44}, {0, 0, 0, -44},
        {3, 1, 0, 0},   {3, 7, 0, 0},   {3, 1, 99, 0},  {3, -1, -5, 0},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(testing::Message() << sCase.nMajor << "." << sCase.nMinor << "." << sCase.nPatch);
        ant::IPlugin* pPlugin = nullptr;
        EXPECT_EQ(sCase.nResult, ant::detail::load_plugin(FakeRuntime(), sCase.nMajor, sCase.nMinor,
                                                          sCase.nPatch, &pPlugin, nullptr,
                                                          MakeTrackedPlugin));
        EXPECT_EQ(sCase.nResult == 0, pPlugin != nullptr);
        // A refused version does not bind the module to the runtime.
        EXPECT_EQ(sCase.nResult == 0 ? FakeRuntime() : nullptr, _runtime);
        ant::detail::unload_plugin(ant::tPluginDeinitialization());
    }
}

TEST_F(PluginEntry, LoadReportsTheFailuresOfThePluginDefinition)
{
    struct tCase
    {
        const char* strName;
        ant::tPluginInitialization fnInitialization;
        tInt32 nResult;
    };
    const tCase aCases[] = {
        {"no plug-in definition", ant::tPluginInitialization(), -37},
        {"definition makes no object", [](ant::iobject_ptr<ant::IPlugin>&) -> tResult { return ERR_NOERROR; },
         -18},
        {"definition fails with its code",
         [](ant::iobject_ptr<ant::IPlugin>&) -> tResult {
             return tResult(ERR_MEMORY, "no memory", 1, "definition.cpp", "Init");
         },
         -12},
        {"definition throws a result",
         [](ant::iobject_ptr<ant::IPlugin>&) -> tResult { throw tResult(ERR_ACCESS_DENIED); }, -25},
        {"definition throws an exception",
         [](ant::iobject_ptr<ant::IPlugin>&) -> tResult { throw std::runtime_error("broken"); }, -38},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        ant::IPlugin* pPlugin = nullptr;
        EXPECT_EQ(sCase.nResult, ant::detail::load_plugin(FakeRuntime(), 3, 1, 0, &pPlugin, nullptr,
                                                          sCase.fnInitialization));
        EXPECT_EQ(nullptr, pPlugin);
        // The runtime stays set after a refusal past the version check.
        EXPECT_EQ(FakeRuntime(), _runtime);
        ant::object_ptr<ant::IPlugin> pOwn;
        EXPECT_EQ(ERR_NOT_INITIALIZED.error_code, ant::get_plugin(pOwn).GetErrorCode().value);
        ant::detail::unload_plugin(ant::tPluginDeinitialization());
    }
}

TEST_F(PluginEntry, DefinitionThatFailsAfterMakingTheObjectKeepsItUntilUnload)
{
    ant::IPlugin* pPlugin = nullptr;
    EXPECT_EQ(-12, ant::detail::load_plugin(FakeRuntime(), 3, 1, 0, &pPlugin, nullptr,
                                            [](ant::iobject_ptr<ant::IPlugin>& o_pPlugin) -> tResult {
                                                MakeTrackedPlugin(o_pPlugin);
                                                return ERR_MEMORY;
                                            }));
    EXPECT_EQ(nullptr, pPlugin);
    EXPECT_EQ(1, g_nPluginsAlive);
    EXPECT_EQ(0, ant::detail::unload_plugin(ant::tPluginDeinitialization()));
    EXPECT_EQ(0, g_nPluginsAlive);
}

TEST_F(PluginEntry, LoadHandsOutThePluginObjectWithItsHandle)
{
    int nHandle = 0;
    ant::IPlugin* pPlugin = nullptr;
    ASSERT_EQ(0, ant::detail::load_plugin(FakeRuntime(), 3, 1, 0, &pPlugin, &nHandle,
                                          MakeTrackedPlugin));
    ASSERT_NE(nullptr, pPlugin);
    EXPECT_EQ(&nHandle, pPlugin->GetHandle());
    EXPECT_STREQ("tracked", pPlugin->GetLabel());
    EXPECT_EQ(FakeRuntime(), _runtime);

    ant::object_ptr<ant::IPlugin> pOwn;
    ASSERT_TRUE(ant::get_plugin(pOwn).IsOk());
    EXPECT_EQ(pPlugin, pOwn.Get());
}

TEST_F(PluginEntry, LoadRefusesAMissingOutput)
{
    EXPECT_EQ(-4, ant::detail::load_plugin(FakeRuntime(), 3, 1, 0, nullptr, nullptr,
                                           MakeTrackedPlugin));
}

TEST_F(PluginEntry, UnloadDropsThePluginsOwnReferenceAndTheRuntime)
{
    ant::IPlugin* pPlugin = nullptr;
    ASSERT_EQ(0, ant::detail::load_plugin(FakeRuntime(), 3, 1, 0, &pPlugin, nullptr,
                                          MakeTrackedPlugin));
    ant::object_ptr<ant::IPlugin> pHeld;
    ASSERT_TRUE(ant::get_plugin(pHeld).IsOk());
    ASSERT_TRUE(pHeld->SetState(ant::IPlugin::Initialized).IsOk());

    int nDeinitializations = 0;
    EXPECT_EQ(0, ant::detail::unload_plugin([&nDeinitializations]() { ++nDeinitializations; }));
    EXPECT_EQ(1, nDeinitializations);
    EXPECT_EQ(nullptr, _runtime);
    ant::object_ptr<ant::IPlugin> pOwn;
    EXPECT_EQ(ERR_NOT_INITIALIZED.error_code, ant::get_plugin(pOwn).GetErrorCode().value);

    // The holder's reference keeps the object; its end deinitialises it.
    EXPECT_EQ(1, g_nPluginsAlive);
    EXPECT_EQ(ant::IPlugin::Initialized, pHeld->GetState());
    pHeld.Reset();
    EXPECT_EQ(0, g_nPluginsAlive);

    // Unloading twice, or without a deinitialisation function, is harmless.
    EXPECT_EQ(0, ant::detail::unload_plugin(ant::tPluginDeinitialization()));
    EXPECT_EQ(0, ant::detail::unload_plugin([]() { throw std::runtime_error("ignored"); }));
}

TEST_F(PluginEntry, LoadingAgainAfterUnloadMakesANewObject)
{
    ant::IPlugin* pFirst = nullptr;
    ASSERT_EQ(0, ant::detail::load_plugin(FakeRuntime(), 3, 1, 0, &pFirst, nullptr,
                                          MakeTrackedPlugin));
    ant::object_ptr<ant::IPlugin> pHeld;
    ASSERT_TRUE(ant::get_plugin(pHeld).IsOk());
    ant::detail::unload_plugin(ant::tPluginDeinitialization());

    ant::IPlugin* pSecond = nullptr;
    ASSERT_EQ(0, ant::detail::load_plugin(FakeRuntime(), 3, 1, 0, &pSecond, nullptr,
                                          MakeTrackedPlugin));
    EXPECT_NE(pHeld.Get(), pSecond);
    EXPECT_EQ(2, g_nPluginsAlive);
}

} // namespace
