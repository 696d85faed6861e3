// The plug-in information objects and the safe plug-in.
#include <vexo_dava/class_factory.h>
#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/plugin.h>
#include <vexo_dava/plugin_info.h>
#include <vexo_dava/runtime.h>
#include <vexo_util/std/log.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

using vexo::dava::ant::cPlugin;
using vexo::dava::ant::cSafePlugin;
using vexo::dava::ant::dava_cast;
using vexo::dava::ant::IClassFactory;
using vexo::dava::ant::IObject;
using vexo::dava::ant::IPlugin;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
namespace ant = vexo::dava::ant;
namespace hollow = vexo::dava::hollow;

// Three objects without a plug-in go through one loop: both generations built without arguments,
// and the newer one built from a null plug-in and a null URL.
TEST(PluginInfoTest, WithoutPluginHandsOutTheSafePlugin)
{
    const object_ptr<ant::cPluginInfo> pAnt = make_object_ptr<ant::cPluginInfo>();
    const object_ptr<hollow::cPluginInfo> pHollow = make_object_ptr<hollow::cPluginInfo>();
    const object_ptr<hollow::cPluginInfo> pNullUrl =
        make_object_ptr<hollow::cPluginInfo>(nullptr, static_cast<const tChar*>(nullptr));
    // A braced list needs one element type, so the three pointers are first brought to the older
    // interface, their common base.
    for (const ant::IPluginInfo* pInfo :
         {static_cast<const ant::IPluginInfo*>(pAnt.Get()),
          static_cast<const ant::IPluginInfo*>(pHollow.Get()),
          static_cast<const ant::IPluginInfo*>(pNullUrl.Get())})
    {
        EXPECT_FALSE(pInfo->IsValid());
        // The answer is the address of the one shared safe plug-in and not null. A caller can
        // therefore call through the pointer, but has to ask IsValid() to tell whether a real
        // plug-in stands behind it.
        EXPECT_EQ(&cSafePlugin::GetInstance(), pInfo->GetPlugin());
    }
    EXPECT_STREQ("", pHollow->GetUrl());
    EXPECT_STREQ("", pNullUrl->GetUrl());
}

TEST(PluginInfoTest, SafePluginChangesNothing)
{
    IPlugin* pSafe = &cSafePlugin::GetInstance();
    EXPECT_STREQ("", pSafe->GetLabel());
    EXPECT_EQ(1, pSafe->GetBuildType());
    EXPECT_EQ(ERR_NOT_INITIALIZED, pSafe->SetState(IPlugin::Initialized));
    EXPECT_EQ(IPlugin::Deinitialized, pSafe->GetState());

    // The factory pointer is left as it is.
    const auto pFactory = object_ptr<const IClassFactory>(
        make_object_ptr<ant::class_factory<>>());
    // Starts out holding a factory on purpose. With an empty pointer, a call that cleared it would
    // look the same as a call that left it alone.
    object_ptr<const IClassFactory> pOut(pFactory);
    EXPECT_EQ(ERR_NOT_INITIALIZED, pSafe->GetClassFactory(pOut));
    EXPECT_EQ(pFactory.Get(), pOut.Get());

    // Any non-null address does here. The shared object drops it, so one user's handle cannot turn
    // up at another's.
    int nHandle = 0;
    pSafe->SetHandle(&nHandle);
    EXPECT_EQ(nullptr, pSafe->GetHandle());

    // The log hook is shared by the tests of this program, so the previous one is remembered and
    // put back afterwards.
    const vexo_util::log::logger fnPrevious = vexo_util::log::get_logger();
    vexo_util::log::set_logger(nullptr);
    {
        // The inner block ends the runtime before the hook is restored, so its destructor also
        // runs under the null hook.
        vexo::dava::ant::detail::runtime<1> oRuntime;
        EXPECT_EQ(ERR_NOT_INITIALIZED, cSafePlugin::GetInstance().SetRuntime(oRuntime));
    }
    vexo_util::log::set_logger(fnPrevious);

    // The component model's version and no other: a version check for
    // "vexo" finds nothing.
    const auto oVersions = pSafe->GetVersions();
    // An assertion, because the lines below dereference begin() and need an element there.
    ASSERT_EQ(1, oVersions.end() - oVersions.begin());
    EXPECT_STREQ("vexo::dava", oVersions.begin()->m_strName);
    EXPECT_EQ(3u, oVersions.begin()->m_sVersion.m_ui32MajorVersion);
    EXPECT_EQ(1u, oVersions.begin()->m_sVersion.m_ui32MinorVersion);
    EXPECT_EQ(0u, oVersions.begin()->m_sVersion.m_ui32PatchVersion);
    EXPECT_EQ(0u, oVersions.begin()->m_sVersion.m_ui32TweakVersion);
}

TEST(PluginInfoTest, HollowInfoKeepsACopyOfTheUrlAndAnswersBothVersions)
{
    const object_ptr<cPlugin> pPlugin = make_object_ptr<cPlugin>("label");
    // A writable array, so that the caller's text can be overwritten once the object exists.
    tChar strUrl[] = "plugins/first.vexoplugin";
    const object_ptr<hollow::cPluginInfo> pInfo =
        make_object_ptr<hollow::cPluginInfo>(pPlugin.Get(), strUrl);
    // The new text with its terminator takes 8 of the array's 25 bytes. An object that kept the
    // pointer would now answer "changed".
    std::strcpy(strUrl, "changed");
    EXPECT_STREQ("plugins/first.vexoplugin", pInfo->GetUrl());
    EXPECT_TRUE(pInfo->IsValid());
    EXPECT_EQ(static_cast<IPlugin*>(pPlugin.Get()), pInfo->GetPlugin());

    // Both casts start from the object root, so the interface query has to find each interface by
    // its identifier.
    const object_ptr<IObject> pObject(pInfo);
    const ant::IPluginInfo* pAnt = dava_cast<const ant::IPluginInfo*>(
        static_cast<const IObject*>(pObject.Get()));
    const hollow::IPluginInfo* pHollow = dava_cast<const hollow::IPluginInfo*>(
        static_cast<const IObject*>(pObject.Get()));
    ASSERT_NE(nullptr, pAnt);
    ASSERT_NE(nullptr, pHollow);
    // Both answers lead to the same older interface within one object, so code that knows only
    // that interface can work with a newer object.
    EXPECT_EQ(static_cast<const ant::IPluginInfo*>(pHollow), pAnt);
    EXPECT_STREQ("plugininfo.ant.dava.vexo.iid", vexo::dava::ant::get_iid<ant::IPluginInfo>());
    EXPECT_STREQ("plugininfo.hollow.dava.vexo.iid", vexo::dava::ant::get_iid<hollow::IPluginInfo>());

    const object_ptr<hollow::cPluginInfo> pWithoutUrl =
        make_object_ptr<hollow::cPluginInfo>(pPlugin.Get());
    EXPECT_STREQ("", pWithoutUrl->GetUrl());
    EXPECT_TRUE(pWithoutUrl->IsValid());

    // Forgetting the plug-in: the object no longer reports it.
    pInfo->ResetPlugin();
    // Only the plug-in is forgotten. The URL stays, so the object can still say which file it
    // stood for.
    EXPECT_FALSE(pInfo->IsValid());
    EXPECT_EQ(&cSafePlugin::GetInstance(), pInfo->GetPlugin());
    EXPECT_STREQ("plugins/first.vexoplugin", pInfo->GetUrl());
}

TEST(PluginInfoTest, OlderInfoPointsAtItsPlugin)
{
    const object_ptr<cPlugin> pPlugin = make_object_ptr<cPlugin>("label");
    const object_ptr<ant::cPluginInfo> pInfo = make_object_ptr<ant::cPluginInfo>(pPlugin.Get());
    EXPECT_TRUE(pInfo->IsValid());
    EXPECT_EQ(static_cast<IPlugin*>(pPlugin.Get()), pInfo->GetPlugin());
    // The older object answers only the older identifier.
    const object_ptr<IObject> pObject(pInfo);
    EXPECT_EQ(nullptr, dava_cast<const hollow::IPluginInfo*>(static_cast<const IObject*>(pObject.Get())));
}

} // namespace
