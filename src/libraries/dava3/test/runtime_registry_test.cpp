// The runtime's registries of objects, classes and hooks, CreateInstance,
// construction and teardown.
#include "runtime_test_support.h"

#include <vexo_dava/interfaces/plugin_intf.h>
#include <vexo_dava/plugin_info.h>
#include <vexo_util/core/filesystem.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace runtime_test
{
namespace
{

using ::testing::ElementsAre;
using vexo::dava::ant::IClassFactory;
using vexo::dava::ant::IObjectInfo;
using vexo::dava::ant::IPlugin;
using vexo::dava::ant::IPluginInfo;

/// Remembers its name in a shared list when it goes.
class cTracked : public vexo::dava::catwo::object<IValueA>
{
public:
    // The vector is borrowed, not owned, so it must outlive the object. The tests therefore drop
    // the last reference inside their own body, while the local vector still exists.
    cTracked(std::string i_strName, std::vector<std::string>* o_pGone)
        : m_strName(std::move(i_strName)), m_pGone(o_pGone)
    {
    }
    // The destructor appends to the list, so the order of the entries is the order in which the
    // objects were destroyed, and an object still referenced somewhere has no entry yet.
    ~cTracked() override { m_pGone->push_back(m_strName); }
    tInt32 ValueA() const override { return 0; }

private:
    std::string m_strName;
    std::vector<std::string>* m_pGone;
};

/// An object that learns the name it is registered under.
class cNamed : public vexo::dava::catwo::object<IObjectInfo>
{
public:
    const tChar* GetCID() const override { return "named.runtime_test.vexo.cid"; }
    const tChar* GetCLabel() const override { return ""; }
    vexo::dava::ant::iterator_adapter<const vexo::dava::ant::tDependencyDescription,
                                      vexo::dava::ant::pointer_iterator>
    GetCDependencies() const override
    {
        return {};
    }
    vexo::dava::ant::iterator_adapter<const vexo::dava::ant::tNamedVersion,
                                      vexo::dava::ant::pointer_iterator>
    GetCVersions() const override
    {
        return {};
    }
    // Copies the text, so the caller's buffer may go afterwards. The pointer that GetOID returns
    // stays good only until the next SetOID or the end of the object.
    tVoid SetOID(const tChar* i_strOID) override { m_strOID = i_strOID; }
    const tChar* GetOID() const override { return m_strOID.c_str(); }

    std::string m_strOID;
};

// Builds a T without arguments and returns it as the IObject pointer that RegisterObject takes. T
// needs a default constructor, which is why cTracked, with its two arguments, is created in place
// by the tests instead.
template <typename T>
object_ptr<IObject> make_object()
{
    return object_ptr<IObject>(make_object_ptr<T>());
}

class RuntimeRegistryTest : public ::testing::Test
{
protected:
    // The hook is registered before a test body runs, so it comes first in the calling order and
    // records what the test registers afterwards. Hooks that a test adds itself are called after
    // it.
    RuntimeRegistryTest() : m_pRuntime(new tRuntime()) { m_pRuntime->RegisterHook(m_oHook); }

    // Ends the runtime while the hook and the log capture are still there to receive its last
    // calls. A test may already have reset the pointer to examine the teardown; the second reset
    // then does nothing.
    ~RuntimeRegistryTest() override { m_pRuntime.reset(); }

    // Lists the registered objects in the runtime's order, by the name each one reports through
    // IObjectInfo. For cNamed that is the text passed to SetOID, so these checks also depend on
    // registration having handed the name over. An object whose cast gives null appears as "?",
    // which keeps the number of entries right.
    std::vector<std::string> ObjectNames() const
    {
        object_enum<IObject> oObjects;
        m_pRuntime->GetObjects(oObjects);
        std::vector<std::string> vecNames;
        for (const auto& pObject : oObjects)
        {
            const IObjectInfo* pInfo = vexo::dava::ant::dava_cast<const IObjectInfo*>(
                static_cast<const IObject*>(pObject.Get()));
            vecNames.push_back(pInfo != nullptr ? pInfo->GetOID() : "?");
        }
        return vecNames;
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // runtime goes before the hook it was given by reference and before the log capture.
    cCapturedLog m_oLog;
    cRecordingHook m_oHook;
    std::unique_ptr<tRuntime> m_pRuntime;
};

TEST_F(RuntimeRegistryTest, StartsAtShutdownWithOnlyItsOwnPluginRecord)
{
    EXPECT_EQ(0, m_pRuntime->GetRunLevel());
    object_enum<const IPluginInfo> oPlugins;
    ASSERT_TRUE(m_pRuntime->GetPlugins(oPlugins).IsOk());
    ASSERT_EQ(1u, oPlugins.GetSize());
    // Dereferencing the first entry needs the size check above: with an empty list it would read
    // past the end, and an ASSERT leaves the test before that.
    const auto& pOwn = *oPlugins.begin();
    ASSERT_TRUE(pOwn->IsValid());
    EXPECT_STREQ("runtime_module", pOwn->GetPlugin()->GetLabel());
    EXPECT_EQ(IPlugin::Initialized, pOwn->GetPlugin()->GetState());
    // The same record is reached through a second interface, since GetUrl is asked of the hollow
    // IPluginInfo and not of the ant one used above. The address must be the file name of the
    // module that contains the runtime.
    const auto* pHollow =
        vexo::dava::ant::dava_cast<const vexo::dava::hollow::IPluginInfo*>(pOwn.Get());
    ASSERT_NE(nullptr, pHollow);
    EXPECT_STREQ(vexo_util::cFileSystem::GetOwnModuleFileName().GetPtr(), pHollow->GetUrl());
    // The runtime answers its own interface identifier.
    IRuntime* pRuntime = m_pRuntime.get();
    // The answer comes back as an untyped pointer, so it is compared with the IRuntime pointer
    // converted to tVoid*. The address of the concrete runtime object could differ from that of
    // its IRuntime base.
    tVoid* pInterface = nullptr;
    ASSERT_TRUE(pRuntime->GetInterface("runtime.ant.dava.vexo.iid", pInterface).IsOk());
    EXPECT_EQ(static_cast<tVoid*>(pRuntime), pInterface);
}

TEST_F(RuntimeRegistryTest, TeardownReleasesObjectsInOrderThenClassesAndPlugins)
{
    std::vector<std::string> vecGone;
    ASSERT_TRUE(
        m_pRuntime
            ->RegisterObject(object_ptr<IObject>(make_object_ptr<cTracked>("first", &vecGone)),
                             "first", 1, 0)
            .IsOk());
    // The two objects are registered at different levels, 1 and RL_Internal, and are still
    // expected to go in the order of their registration.
    ASSERT_TRUE(
        m_pRuntime
            ->RegisterObject(object_ptr<IObject>(make_object_ptr<cTracked>("second", &vecGone)),
                             "second", IRuntime::RL_Internal, 0)
            .IsOk());
    ASSERT_TRUE(m_pRuntime->RegisterClassFactory(make_factory<tFactoryAB>(), 0).IsOk());
    // Forgets the calls made by the registrations, two with id 4 for the objects and two with id 6
    // for the classes. Without this they would stand in front of the teardown sequence checked
    // below.
    m_oHook.m_vecCalls.clear();

    m_pRuntime.reset();

    EXPECT_THAT(vecGone, ElementsAre("first", "second"));
    // Id 5 reports an object taken out and id 7 a class taken out. Two objects and the two classes
    // of tFactoryAB give 5, 5, 7, 7, so both objects are gone before the first class is.
    EXPECT_THAT(m_oHook.Ids(), ElementsAre(5, 5, 7, 7, 9, 3));
    const auto vecUnregistered = m_oHook.CallsOf(5);
    EXPECT_EQ("first", vecUnregistered[0].strData);
    // During teardown the hook gets the registered name and a first parameter of 0, although
    // "first" was registered with level 1. An explicit UnregisterObject reports the level instead,
    // as UnregisterObjectMatchesObjectAndName shows.
    EXPECT_EQ(0u, vecUnregistered[0].ui32Param1);
    EXPECT_EQ("second", vecUnregistered[1].strData);
    EXPECT_EQ(vexo_util::log::Info, m_oLog.LevelOf("Stopped DAVA runtime"));
}

TEST_F(RuntimeRegistryTest, RegisterObjectRefusesUnnamedAndDuplicateNames)
{
    const object_ptr<IObject> pFirst = make_object<cNamed>();
    // The level 2 and the flags 7 differ from the 1 and 0 of the refused calls below, so the hook
    // record shows both which call was reported and which parameter carries which argument.
    ASSERT_TRUE(m_pRuntime->RegisterObject(pFirst, "service", 2, 7).IsOk());

    struct tCase
    {
        const tChar* strLabel;
        const tChar* strName;
        const tChar* strDescription;
    };
    const tCase aCases[] = {
        {"null name", nullptr, "The Runtime can not register an unnamed object !"},
        {"empty name", "", "The Runtime can not register an unnamed object !"},
        {"same name", "service", "The Runtime can not register two objects with the same name!"},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strLabel);
        const tResult oResult =
            m_pRuntime->RegisterObject(make_object<cNamed>(), sCase.strName, 1, 0);
        EXPECT_EQ(ERR_INVALID_ARG, oResult);
        EXPECT_STREQ(sCase.strDescription, oResult.GetDescription());
    }

    // The first object keeps the name, and only its registration was told.
    object_ptr<IObject> pFound;
    ASSERT_TRUE(m_pRuntime->GetObject(pFound, "service").IsOk());
    EXPECT_EQ(pFirst.Get(), pFound.Get());
    EXPECT_THAT(ObjectNames(), ElementsAre("service"));
    const auto vecRegistered = m_oHook.CallsOf(4);
    ASSERT_EQ(1u, vecRegistered.size());
    EXPECT_EQ(2u, vecRegistered[0].ui32Param1);
    EXPECT_EQ(7u, vecRegistered[0].ui32Param2);
    EXPECT_EQ("service", vecRegistered[0].strData);
    EXPECT_EQ(pFirst.Get(), vecRegistered[0].pObject);
    // The size is 0 even though the data pointer leads to the name. A hook has to read the name as
    // zero-terminated text and can't rely on the size.
    EXPECT_EQ(0, vecRegistered[0].szData);
}

TEST_F(RuntimeRegistryTest, ObjectNamesAreComparedCaseSensitively)
{
    ASSERT_TRUE(m_pRuntime->RegisterObject(make_object<cNamed>(), "Clock", 1, 0).IsOk());
    ASSERT_TRUE(m_pRuntime->RegisterObject(make_object<cNamed>(), "clock", 1, 0).IsOk());
    EXPECT_THAT(ObjectNames(), ElementsAre("Clock", "clock"));

    object_ptr<IObject> pFound;
    const tResult oResult = m_pRuntime->GetObject(pFound, "CLOCK");
    EXPECT_EQ(ERR_NOT_FOUND, oResult);
    EXPECT_STREQ("Object 'CLOCK' not found", oResult.GetDescription());
    // A trailing blank makes a different name: lookups neither trim nor fold case.
    EXPECT_EQ(ERR_NOT_FOUND, m_pRuntime->GetObject(pFound, "Clock "));
}

TEST_F(RuntimeRegistryTest, LongNamesKeep511Characters)
{
    // The lengths lie on both sides of the limit: of 600 characters the first 511 are kept and 89
    // are dropped. The object, the hook and the lookup must all agree on the 511 that remain.
    const std::string strLong(600, 'n');
    const std::string strKept(511, 'n');
    const object_ptr<IObject> pObject = make_object<cNamed>();
    ASSERT_TRUE(m_pRuntime->RegisterObject(pObject, strLong.c_str(), 1, 0).IsOk());

    EXPECT_THAT(ObjectNames(), ElementsAre(strKept));
    EXPECT_EQ(strKept, m_oHook.CallsOf(4).at(0).strData);

    // The name is found as it was given and as it was kept, and it is taken:
    // another long name that differs only beyond the kept part is the same.
    for (const std::string& strName : {strLong, strKept})
    {
        object_ptr<IObject> pFound;
        EXPECT_TRUE(m_pRuntime->GetObject(pFound, strName.c_str()).IsOk());
        EXPECT_EQ(pObject.Get(), pFound.Get());
    }
    // 511 times 'n' plus 89 times 'x' gives 600 characters again. After the cut only the 511 'n'
    // are left, which is the name already taken, so the registration is refused as a duplicate.
    const std::string strOther = strKept + std::string(89, 'x');
    EXPECT_EQ(ERR_INVALID_ARG,
              m_pRuntime->RegisterObject(make_object<cNamed>(), strOther.c_str(), 1, 0));
    object_ptr<IObject> pShorter;
    // A name of 510 characters is below the limit and isn't cut, so it must not match the kept
    // 511: the comparison covers the full kept name and not just a common beginning.
    EXPECT_EQ(ERR_NOT_FOUND, m_pRuntime->GetObject(pShorter, std::string(510, 'n').c_str()));
}

TEST_F(RuntimeRegistryTest, GetObjectHandsOutOnlyWhatTheOutPointerAccepts)
{
    const object_ptr<IObject> pA = make_object<cClassA>();
    const object_ptr<IObject> pB = make_object<cClassB>();
    ASSERT_TRUE(m_pRuntime->RegisterObject(pA, "a", 1, 0).IsOk());
    ASSERT_TRUE(m_pRuntime->RegisterObject(pB, "b", 1, 0).IsOk());

    // A typed pointer refuses an object without its interface; the refusal
    // is passed on with the name.
    object_ptr<IValueB> pValueB;
    // The name is found, but the object behind it has no IValueB. The result must be the interface
    // error and not ERR_NOT_FOUND, so that a caller can tell a wrong type from a missing object.
    const tResult oWrong = m_pRuntime->GetObject(pValueB, "a");
    EXPECT_EQ(ERR_NO_INTERFACE, oWrong);
    EXPECT_STREQ("'a': Object does not implement interface 'value_b.ant.runtime_test.vexo.iid'.",
                 oWrong.GetDescription());
    EXPECT_FALSE(pValueB);

    // Without a name: the first object that the pointer accepts.
    ASSERT_TRUE(m_pRuntime->GetObject(pValueB, nullptr).IsOk());
    ASSERT_TRUE(pValueB);
    EXPECT_EQ(2, pValueB->ValueB());
    object_ptr<IValueA> pValueA;
    ASSERT_TRUE(m_pRuntime->GetObject(pValueA, "").IsOk());
    EXPECT_EQ(pA.Get(), static_cast<IObject*>(pValueA.Get()));

    ASSERT_TRUE(m_pRuntime->UnregisterObject(pB, "b").IsOk());
    // With "b" gone only "a" is left to try. The failure text collects one line for each object
    // that was refused, so here it has exactly one below the heading.
    const tResult oNone = m_pRuntime->GetObject(pValueB);
    EXPECT_EQ(ERR_NOT_FOUND, oNone);
    EXPECT_STREQ("No object with the requested interface found:\n'a': Object does not implement "
                 "interface 'value_b.ant.runtime_test.vexo.iid'.\n",
                 oNone.GetDescription());
}

/// An out pointer that takes every object without failing and keeps none.
class cAcceptingNothing : public iobject_ptr<IObject>
{
public:
    virtual ~cAcceptingNothing() = default;
    IObject* Get() const override { return nullptr; }
    // Reports success without storing anything, so Get still returns null afterwards. The counter
    // tells how many objects the runtime has offered.
    tResult Reset(const iobject_ptr<IObject>&) override
    {
        ++m_nResets;
        return ERR_NOERROR;
    }
    IObject* operator->() const override { return nullptr; }
    vexo::dava::ant::detail::iobject_ptr_ref<unsigned long>* GetObjPtrRef() const override
    {
        return nullptr;
    }
    operator const iobject_ptr<const IObject>&() const override { return m_pEmpty; }

    tInt32 m_nResets = 0;

private:
    // Exists because the conversion operator returns a reference and needs an object that lives as
    // long as this pointer does.
    object_ptr<const IObject> m_pEmpty;
};

TEST_F(RuntimeRegistryTest, GetObjectReportsAnOutPointerThatStaysEmpty)
{
    ASSERT_TRUE(m_pRuntime->RegisterObject(make_object<cClassA>(), "a", 1, 0).IsOk());
    ASSERT_TRUE(m_pRuntime->RegisterObject(make_object<cClassB>(), "b", 1, 0).IsOk());
    cAcceptingNothing oOut;
    const tResult oByName = m_pRuntime->GetObject(oOut, "a");
    EXPECT_EQ(ERR_INVALID_INTERFACE, oByName);
    EXPECT_STREQ("'a': Object does not provide the requested interface (which is not known to "
                 "this method).",
                 oByName.GetDescription());

    // A Reset that succeeds but leaves the pointer empty doesn't end the search: both objects are
    // offered and both are listed in the text.
    const tResult oAny = m_pRuntime->GetObject(oOut);
    EXPECT_EQ(ERR_NOT_FOUND, oAny);
    EXPECT_STREQ("No object with the requested interface found:\n"
                 "'a': Object not provide the requested interface (which is not known to this "
                 "method).\n"
                 "'b': Object not provide the requested interface (which is not known to this "
                 "method).\n",
                 oAny.GetDescription());
    // One offer came from the lookup by name and two from the search over "a" and "b", which makes
    // 3.
    EXPECT_EQ(3, oOut.m_nResets);
}

TEST_F(RuntimeRegistryTest, RegisteredObjectLearnsItsName)
{
    // The typed pointer is kept so that m_strOID can be read directly after the registration,
    // without going through the runtime.
    const object_ptr<cNamed> pNamed = make_object_ptr<cNamed>();
    ASSERT_TRUE(
        m_pRuntime->RegisterObject(object_ptr<IObject>(pNamed), "named.system.vexo", 1, 0).IsOk());
    EXPECT_EQ("named.system.vexo", pNamed->m_strOID);
}

TEST_F(RuntimeRegistryTest, UnregisterObjectMatchesObjectAndName)
{
    std::vector<std::string> vecGone;
    object_ptr<IObject> pObject(make_object_ptr<cTracked>("tracked", &vecGone));
    // Taken before the pointer is reset, to identify the object in the hook record.
    const IObject* pRaw = pObject.Get();
    ASSERT_TRUE(m_pRuntime->RegisterObject(pObject, "tracked", 1, 0).IsOk());
    ASSERT_TRUE(m_pRuntime->RegisterObject(make_object<cNamed>(), "other", 1, 0).IsOk());

    // Another name, or another object under the name: nothing to do.
    EXPECT_TRUE(m_pRuntime->UnregisterObject(pObject, "other").IsOk());
    // Object and name must both match the same record when a name is given. A mismatch counts as
    // success, so callers can't learn from the result whether something was removed.
    EXPECT_TRUE(m_pRuntime->UnregisterObject(make_object<cNamed>(), "tracked").IsOk());
    EXPECT_EQ(2u, ObjectNames().size());
    EXPECT_TRUE(m_oHook.CallsOf(5).empty());

    m_oHook.m_vecCalls.clear();
    // With a null name the object alone decides. The hook then gets an empty text and not the
    // registered name, together with the level 1 of the registration.
    EXPECT_TRUE(m_pRuntime->UnregisterObject(pObject, nullptr).IsOk());
    EXPECT_THAT(ObjectNames(), ElementsAre("other"));
    ASSERT_EQ(1u, m_oHook.m_vecCalls.size());
    EXPECT_EQ(5, m_oHook.m_vecCalls[0].idHook);
    EXPECT_EQ(1u, m_oHook.m_vecCalls[0].ui32Param1);
    EXPECT_EQ("", m_oHook.m_vecCalls[0].strData);
    EXPECT_EQ(pRaw, m_oHook.m_vecCalls[0].pObject);

    // The runtime's reference went with the record.
    pObject.Reset();
    EXPECT_THAT(vecGone, ElementsAre("tracked"));
}

TEST_F(RuntimeRegistryTest, ClassFactoryRegistersAllItsClasses)
{
    const auto pFactory = make_factory<tFactoryAB>();
    ASSERT_TRUE(m_pRuntime->RegisterClassFactory(pFactory, 0).IsOk());
    EXPECT_THAT(class_ids(*m_pRuntime),
                ElementsAre("class_a.runtime_test.vexo.cid", "class_b.runtime_test.vexo.cid"));
    // The hook is told once per class and not once per factory, hence two calls with id 6 for the
    // two classes of tFactoryAB.
    EXPECT_THAT(m_oHook.Ids(), ElementsAre(6, 6));
    EXPECT_EQ("class_a.runtime_test.vexo.cid", m_oHook.m_vecCalls[0].strData);
    EXPECT_EQ(vexo_util::log::Info,
              m_oLog.LevelOf("    Registered class \"class_b.runtime_test.vexo.cid\". ( 2 )"));

    // The runtime keeps copies of the descriptions.
    object_enum<const vexo::dava::ant::IClassInfo> oClasses;
    ASSERT_TRUE(m_pRuntime->GetClasses(oClasses).IsOk());
    EXPECT_STREQ("Runtime Test Class A", oClasses.begin()->Get()->GetCLabel());

    // The same factory again changes nothing.
    ASSERT_TRUE(m_pRuntime->RegisterClassFactory(pFactory, 0).IsOk());
    EXPECT_EQ(2u, class_ids(*m_pRuntime).size());
    object_enum<const IClassFactory> oFactories;
    ASSERT_TRUE(m_pRuntime->GetClassFactories(oFactories).IsOk());
    ASSERT_EQ(1u, oFactories.GetSize());
    EXPECT_EQ(pFactory.Get(), oFactories.begin()->Get());

    // Flag 2 puts a class at the front.
    ASSERT_TRUE(m_pRuntime->RegisterClassFactory(make_factory<tFactoryC>(), 2).IsOk());
    EXPECT_THAT(class_ids(*m_pRuntime),
                ElementsAre("class_c.runtime_test.vexo.cid", "class_a.runtime_test.vexo.cid",
                            "class_b.runtime_test.vexo.cid"));
}

TEST_F(RuntimeRegistryTest, ClashingClassRollsBackTheWholeFactory)
{
    ASSERT_TRUE(m_pRuntime->RegisterClassFactory(make_factory<tFactoryAB>(), 0).IsOk());
    m_oHook.m_vecCalls.clear();

    const auto pClash = make_factory<tFactoryClash>();
    // The factory offers class_c before class_a, which is already taken. So class_c is registered
    // (id 6), class_a is refused, and class_c is taken back (id 7). The classes of the first
    // factory must remain untouched.
    const tResult oResult = m_pRuntime->RegisterClassFactory(pClash, 0);
    EXPECT_EQ(ERR_RESOURCE_IN_USE, oResult);
    EXPECT_STREQ("    The class class_a.runtime_test.vexo.cid can not be registered twice!",
                 oResult.GetDescription());
    // class_c came first and went again; the factory is not kept.
    EXPECT_THAT(m_oHook.Ids(), ElementsAre(6, 7));
    EXPECT_EQ("class_c.runtime_test.vexo.cid", m_oHook.m_vecCalls[1].strData);
    EXPECT_THAT(class_ids(*m_pRuntime),
                ElementsAre("class_a.runtime_test.vexo.cid", "class_b.runtime_test.vexo.cid"));
    object_enum<const IClassFactory> oFactories;
    m_pRuntime->GetClassFactories(oFactories);
    EXPECT_EQ(1u, oFactories.GetSize());
    EXPECT_EQ(ERR_NOT_FOUND, m_pRuntime->UnregisterClassFactory(pClash));
    // The refusal was logged as an error.
    tBool bLogged = false;
    // Level and text have to match in the same entry. Checked separately, an unrelated error and
    // an informational message with this text could satisfy the test together.
    for (const auto& sEntry : m_oLog.Entries())
    {
        bLogged = bLogged ||
                  (sEntry.nLevel == vexo_util::log::Error &&
                   sEntry.strMessage.find("can not be registered twice!") != std::string::npos);
    }
    EXPECT_TRUE(bLogged);
}

TEST_F(RuntimeRegistryTest, ClassFactoryRefusesEmptyPointersAndUnknownFactories)
{
    EXPECT_EQ(ERR_POINTER, m_pRuntime->RegisterClassFactory(object_ptr<const IClassFactory>(), 0));
    // Registering an empty pointer is a pointer error, but unregistering one is treated like a
    // factory that was never registered.
    EXPECT_EQ(ERR_NOT_FOUND, m_pRuntime->UnregisterClassFactory(object_ptr<const IClassFactory>()));
    EXPECT_EQ(ERR_NOT_FOUND, m_pRuntime->UnregisterClassFactory(make_factory<tFactoryC>()));
}

TEST_F(RuntimeRegistryTest, CreateInstanceByClassId)
{
    const auto pFactory = make_factory<tFactoryAB>();
    ASSERT_TRUE(m_pRuntime->RegisterClassFactory(pFactory, 0).IsOk());

    object_ptr<IValueB> pB;
    ASSERT_TRUE(m_pRuntime->CreateInstance("class_b.runtime_test.vexo.cid", pB, "ignored").IsOk());
    ASSERT_TRUE(pB);
    EXPECT_EQ(2, pB->ValueB());
    // Twice in a row (the cached class) and the other class after it.
    object_ptr<IObject> pObject;
    ASSERT_TRUE(
        m_pRuntime->CreateInstance("class_b.runtime_test.vexo.cid", pObject, nullptr).IsOk());
    // pB still holds the first object, so its address can't have been reused. Different addresses
    // therefore prove that the second call created a new object. Both sides are compared as
    // IObject pointers.
    EXPECT_NE(static_cast<IObject*>(pB.Get()), pObject.Get());
    object_ptr<IValueA> pA;
    ASSERT_TRUE(m_pRuntime->CreateInstance("class_a.runtime_test.vexo.cid", pA, nullptr).IsOk());
    EXPECT_EQ(1, pA->ValueA());
    // Created objects are not registered.
    EXPECT_TRUE(ObjectNames().empty());

    // Class ids are matched exactly: an unknown id, other case, a trailing blank and an empty text
    // all give ERR_NO_CLASS. Only a null id is a pointer error.
    for (const tChar* strCID : {"class_x.runtime_test.vexo.cid", "CLASS_A.runtime_test.vexo.cid",
                                "class_a.runtime_test.vexo.cid ", ""})
    {
        SCOPED_TRACE(strCID);
        const tResult oResult = m_pRuntime->CreateInstance(strCID, pObject, nullptr);
        EXPECT_EQ(ERR_NO_CLASS, oResult);
        EXPECT_EQ("Class not found: \"" + std::string(strCID) + "\"", oResult.GetDescription());
    }
    EXPECT_EQ(ERR_POINTER, m_pRuntime->CreateInstance(nullptr, pObject, nullptr));

    // After the class is gone its cached record is not used.
    ASSERT_TRUE(m_pRuntime->UnregisterClassFactory(pFactory).IsOk());
    // class_a was the last class created successfully, so this asks for the one most likely to be
    // answered from the cache. The answer must follow the registry instead.
    EXPECT_EQ(ERR_NO_CLASS,
              m_pRuntime->CreateInstance("class_a.runtime_test.vexo.cid", pObject, nullptr));
    EXPECT_TRUE(class_ids(*m_pRuntime).empty());
    // Two registrations and two removals are all the hook saw, so neither the successful nor the
    // failed creations were reported to it.
    EXPECT_THAT(m_oHook.Ids(), ElementsAre(6, 6, 7, 7));
}

TEST_F(RuntimeRegistryTest, CreateInstancePassesTheFactoryResultOn)
{
    ASSERT_TRUE(m_pRuntime->RegisterClassFactory(make_factory<tFactoryFailing>(), 0).IsOk());
    object_ptr<IObject> pObject;
    const tResult oResult =
        m_pRuntime->CreateInstance("class_failing.runtime_test.vexo.cid", pObject, nullptr);
    // The code alone wouldn't show whether the runtime had wrapped the error. Description, line,
    // file and function must also be the ones the factory set.
    EXPECT_EQ(ERR_DEVICE_NOT_READY, oResult);
    EXPECT_STREQ("not today", oResult.GetDescription());
    EXPECT_EQ(17, oResult.GetLine());
    EXPECT_STREQ("failing.cpp", oResult.GetFile());
    EXPECT_STREQ("cClassFailing", oResult.GetFunction());
}

TEST_F(RuntimeRegistryTest, HooksAreCalledInOrderUntilOneFails)
{
    cRecordingHook oSecond;
    cRecordingHook oThird;
    ASSERT_TRUE(m_pRuntime->RegisterHook(oSecond).IsOk());
    // A repeated registration succeeds but adds no second entry, so one UnregisterHook is enough
    // below and the next one fails with ERR_INVALID_ARG.
    ASSERT_TRUE(m_pRuntime->RegisterHook(oSecond).IsOk());
    ASSERT_TRUE(m_pRuntime->RegisterHook(oThird).IsOk());

    ASSERT_TRUE(m_pRuntime->RegisterObject(make_object<cNamed>(), "one", 1, 0).IsOk());
    EXPECT_EQ(1u, m_oHook.m_vecCalls.size());
    EXPECT_EQ(1u, oSecond.m_vecCalls.size()); // registered twice, called once
    EXPECT_EQ(1u, oThird.m_vecCalls.size());

    // A failing hook stops the calls; the registration ignores it.
    oSecond.m_idFailing = 4;
    ASSERT_TRUE(m_pRuntime->RegisterObject(make_object<cNamed>(), "two", 1, 0).IsOk());
    EXPECT_EQ(2u, oSecond.m_vecCalls.size());
    EXPECT_EQ(1u, oThird.m_vecCalls.size());
    EXPECT_EQ(2u, ObjectNames().size());

    EXPECT_TRUE(m_pRuntime->UnregisterHook(oSecond).IsOk());
    EXPECT_EQ(ERR_INVALID_ARG, m_pRuntime->UnregisterHook(oSecond));
    ASSERT_TRUE(m_pRuntime->RegisterObject(make_object<cNamed>(), "three", 1, 0).IsOk());
    EXPECT_EQ(2u, oSecond.m_vecCalls.size());
    EXPECT_EQ(2u, oThird.m_vecCalls.size());
    // The runtime belongs to the fixture and outlives this local hook. It calls hooks again during
    // teardown, so the hook must be taken out before it goes out of scope.
    m_pRuntime->UnregisterHook(oThird);
}

TEST_F(RuntimeRegistryTest, AHookUnregisteredDuringAPassIsNotCalledAnyMore)
{
    cRecordingHook oFirst;
    cRecordingHook oSecond;
    // oFirst is registered first, so it removes oSecond when the pass has begun but hasn't reached
    // oSecond yet. The removal must take effect within that same pass.
    oFirst.m_fnOnCall = [&](const IRuntimeHook::tHookInfo&, const iobject_ptr<IObject>&)
    { m_pRuntime->UnregisterHook(oSecond); };
    ASSERT_TRUE(m_pRuntime->RegisterHook(oFirst).IsOk());
    ASSERT_TRUE(m_pRuntime->RegisterHook(oSecond).IsOk());
    ASSERT_TRUE(m_pRuntime->RegisterObject(make_object<cNamed>(), "one", 1, 0).IsOk());
    EXPECT_EQ(1u, oFirst.m_vecCalls.size());
    EXPECT_TRUE(oSecond.m_vecCalls.empty());
    m_pRuntime->UnregisterHook(oFirst);
}

TEST_F(RuntimeRegistryTest, UnregisterHookWaitsForTheCallOnAnotherThread)
{
    // The unregistering thread may free the hook as soon as it returns, so
    // a call running elsewhere must have ended by then. Raising a level
    // (on the main thread) calls its hooks without the registry lock.
    std::atomic<tBool> bEnded{false};
    std::atomic<tBool> bEndedWhenUnregistered{false};
    std::thread oUnregistering;
    // Held by pointer so that the other thread can really destroy the hook right after
    // unregistering it, as a caller is allowed to do.
    auto pBlocking = std::make_unique<cRecordingHook>();
    pBlocking->m_fnOnCall = [&](const IRuntimeHook::tHookInfo& i_sInfo, const iobject_ptr<IObject>&)
    {
        // Reacts to id 16 only, and only once. Assigning to a std::thread that is still joinable
        // would end the program, so the check for joinable must come before the thread is started.
        if (i_sInfo.idHook != 16 || oUnregistering.joinable())
        {
            return;
        }
        oUnregistering = std::thread(
            [&]()
            {
                m_pRuntime->UnregisterHook(*pBlocking);
                // Takes its copy directly after UnregisterHook returns. It is true only if the
                // hook call had reached its last statement by then, which is what the test asserts
                // after the join.
                bEndedWhenUnregistered = bEnded.load();
                pBlocking.reset();
            });
        // Lets the other thread reach its wait; the outcome does not depend
        // on it, only whether a missing wait is caught.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        bEnded = true;
    };
    ASSERT_TRUE(m_pRuntime->RegisterHook(*pBlocking).IsOk());
    EXPECT_TRUE(m_pRuntime->ChangeRunLevel(1).IsOk());
    // Proves that the level change called the hook with id 16. Without a started thread the join
    // below would throw.
    ASSERT_TRUE(oUnregistering.joinable());
    oUnregistering.join();
    EXPECT_TRUE(bEndedWhenUnregistered);
    m_pRuntime->ChangeRunLevel(0);
}

TEST_F(RuntimeRegistryTest, ThrowingHookIsAFailureNotACrash)
{
    cRecordingHook oThrowing;
    cRecordingHook oLater;
    oThrowing.m_fnOnCall = [](const IRuntimeHook::tHookInfo&, const iobject_ptr<IObject>&)
    { throw std::runtime_error("hook broke"); };
    ASSERT_TRUE(m_pRuntime->RegisterHook(oThrowing).IsOk());
    ASSERT_TRUE(m_pRuntime->RegisterHook(oLater).IsOk());
    EXPECT_TRUE(m_pRuntime->RegisterObject(make_object<cNamed>(), "one", 1, 0).IsOk());
    // The exception counts like a failing result: it ends the pass before oLater, while the
    // registration that caused the pass still succeeds.
    EXPECT_TRUE(oLater.m_vecCalls.empty());
    m_pRuntime->UnregisterHook(oThrowing);
    m_pRuntime->UnregisterHook(oLater);
}

TEST_F(RuntimeRegistryTest, HookMayCallTheRuntimeAgain)
{
    // Hooks called from inside a registration run under the registry lock
    // and may use the runtime on the same thread.
    cRecordingHook oNested;
    // Starts as an error, so the check below can't pass if the nested registration never ran.
    tResult oNestedResult = ERR_UNKNOWN;
    oNested.m_fnOnCall = [&](const IRuntimeHook::tHookInfo& i_sInfo, const iobject_ptr<IObject>&)
    {
        // The id is tested first because the data is read as a name only for this kind of call.
        // The comparison with "outer" ends the recursion: the nested registration calls this hook
        // again, with "inner", and that call does nothing.
        if (i_sInfo.idHook == 4 &&
            std::string("outer") == static_cast<const tChar*>(i_sInfo.pvData))
        {
            oNestedResult = m_pRuntime->RegisterObject(make_object<cNamed>(), "inner", 1, 0);
        }
    };
    ASSERT_TRUE(m_pRuntime->RegisterHook(oNested).IsOk());
    ASSERT_TRUE(m_pRuntime->RegisterObject(make_object<cNamed>(), "outer", 1, 0).IsOk());
    EXPECT_TRUE(oNestedResult.IsOk());
    // "outer" stands first, so its record was already in the list when its hook ran and registered
    // "inner".
    EXPECT_THAT(ObjectNames(), ElementsAre("outer", "inner"));
    m_pRuntime->UnregisterHook(oNested);
}

TEST(RuntimeConcurrencyTest, CreateInstanceAtTheHighestLevelWhileClassesChange)
{
    // The highest level of runtime<0> is the level it starts at, so every
    // CreateInstance takes the path without the lock.
    cCapturedLog oQuiet;
    vexo::dava::ant::detail::runtime<0> oRuntime;
    ASSERT_TRUE(oRuntime.RegisterClassFactory(make_factory<tFactoryAB>(), 0).IsOk());

    std::atomic<tBool> bStop{false};
    std::atomic<tInt32> nFailures{0};
    std::vector<std::thread> vecCreators;
    for (tInt32 nThread = 0; nThread < 4; ++nThread)
    {
        vecCreators.emplace_back(
            [&]()
            {
                while (!bStop.load())
                {
                    object_ptr<IValueA> pA;
                    // class_a stays registered until the threads have stopped, so every attempt
                    // must succeed, however often the class list changes meanwhile.
                    if (oRuntime.CreateInstance("class_a.runtime_test.vexo.cid", pA, nullptr)
                            .IsFailed() ||
                        !pA || pA->ValueA() != 1)
                    {
                        ++nFailures;
                    }
                    object_ptr<IValueA> pC;
                    const tResult oC =
                        oRuntime.CreateInstance("class_c.runtime_test.vexo.cid", pC, nullptr);
                    // class_c comes and goes, so two outcomes are right: an object whose value is
                    // 3, or ERR_NO_CLASS. Another error, or success with an empty pointer, counts
                    // as a failure.
                    if (!(oC.IsOk() && pC && pC->ValueA() == 3) && oC != ERR_NO_CLASS)
                    {
                        ++nFailures;
                    }
                }
            });
    }
    for (tInt32 nRound = 0; nRound < 300; ++nRound)
    {
        // Each round has a factory of its own, so the one just removed can be destroyed while the
        // creating threads are still looking for its class.
        const auto pFactory = make_factory<tFactoryC>();
        ASSERT_TRUE(oRuntime.RegisterClassFactory(pFactory, 0).IsOk());
        ASSERT_TRUE(oRuntime.UnregisterClassFactory(pFactory).IsOk());
    }
    bStop = true;
    for (std::thread& oThread : vecCreators)
    {
        oThread.join();
    }
    EXPECT_EQ(0, nFailures.load());
}

/// The factory of cClassC that runs a step of the test before each creation
/// and tells when it goes.
class cSteppedFactory : public tFactoryC
{
public:
    cSteppedFactory(std::function<void()> i_fnBefore, std::atomic<tBool>* o_pGone)
        : m_fnBefore(std::move(i_fnBefore)), m_pGone(o_pGone)
    {
    }
    // The flag is atomic because the last reference may be dropped on a different thread from the
    // one that reads it.
    ~cSteppedFactory() override { m_pGone->store(true); }
    tResult CreateInstance(const tChar* i_strCID, iobject_ptr<IObject>& o_pObject,
                           const tChar* i_strName) const override
    {
        // The step runs before the object exists. The base call after it still works on this
        // factory, so the factory has to survive a step that takes its own class out of the
        // runtime.
        m_fnBefore();
        return tFactoryC::CreateInstance(i_strCID, o_pObject, i_strName);
    }

private:
    std::function<void()> m_fnBefore;
    std::atomic<tBool>* m_pGone;
};

/// A flag one thread raises and another waits for, at most a minute.
class cSignal
{
public:
    void Raise()
    {
        const std::lock_guard<std::mutex> oLock(m_oMutex);
        m_bRaised = true;
        m_oChanged.notify_all();
    }
    // Returns false if the time runs out, so a broken test ends instead of hanging. The flag is
    // never lowered again, so a Wait that starts after Raise returns at once.
    tBool Wait()
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        return m_oChanged.wait_for(oLock, std::chrono::minutes(1), [this] { return m_bRaised; });
    }

private:
    std::mutex m_oMutex;
    std::condition_variable m_oChanged;
    tBool m_bRaised = false;
};

TEST(RuntimeConcurrencyTest, FactoryOfAGoneClassLastsUntilItsCallEnds)
{
    cCapturedLog oQuiet;
    vexo::dava::ant::detail::runtime<0> oRuntime;
    cSignal oEntered;
    cSignal oGo;
    std::atomic<tBool> bGone{false};
    object_ptr<const IClassFactory> pFactory(make_object_ptr<cSteppedFactory>(
        [&]()
        {
            oEntered.Raise();
            oGo.Wait();
        },
        &bGone));
    ASSERT_TRUE(oRuntime.RegisterClassFactory(pFactory, 0).IsOk());

    tResult oCreated = ERR_FAILED;
    object_ptr<IValueA> pCreated;
    std::thread oCreator(
        [&]() {
            oCreated = oRuntime.CreateInstance("class_c.runtime_test.vexo.cid", pCreated, nullptr);
        });
    // From here on the creating thread is inside the factory and stays there until oGo is raised,
    // so the steps below surely happen during its call.
    ASSERT_TRUE(oEntered.Wait());

    // Unregistering does not wait for the call, and the class is gone at once.
    EXPECT_TRUE(oRuntime.UnregisterClassFactory(pFactory).IsOk());
    // Gives up the test's own reference. With the registration gone too, only the running call can
    // keep the factory alive, which the check of bGone below confirms.
    pFactory.Reset();
    object_ptr<IValueA> pLater;
    EXPECT_EQ(ERR_NO_CLASS,
              oRuntime.CreateInstance("class_c.runtime_test.vexo.cid", pLater, nullptr));
    EXPECT_FALSE(bGone.load());

    oGo.Raise();
    // The result and the created pointer are plain variables written by the other thread, so they
    // may be read only after the join.
    oCreator.join();
    EXPECT_TRUE(oCreated.IsOk());
    ASSERT_TRUE(pCreated);
    EXPECT_EQ(3, pCreated->ValueA());
    // The end of the call let the factory go.
    EXPECT_TRUE(bGone.load());
}

TEST(RuntimeConcurrencyTest, FactoryThatTakesItsClassOutWhileItCreates)
{
    struct tCase
    {
        const tChar* strPath;
        tBool bHighest;
    };
    for (const tCase& sCase : {tCase{"without the lock", true}, tCase{"under the lock", false}})
    {
        SCOPED_TRACE(sCase.strPath);
        cCapturedLog oQuiet;
        // runtime<0> starts at its highest level; runtime<5> starts below it.
        std::unique_ptr<vexo::dava::ant::detail::cRuntime> pRuntime;
        if (sCase.bHighest)
        {
            pRuntime.reset(new vexo::dava::ant::detail::runtime<0>());
        }
        else
        {
            pRuntime.reset(new vexo::dava::ant::detail::runtime<5>());
        }
        std::atomic<tBool> bGone{false};
        const IClassFactory* pRaw = nullptr;
        // Starts as true, so the test fails if the step never ran and left it unchanged.
        tBool bGoneInCall = true;
        {
            // The inner block ends the test's reference and leaves the factory to the runtime. The
            // step finds it by the raw address, because a counted pointer captured in the function
            // would make the factory hold itself and never go.
            object_ptr<const IClassFactory> pFactory(make_object_ptr<cSteppedFactory>(
                [&]()
                {
                    object_enum<const IClassFactory> oFactories;
                    pRuntime->GetClassFactories(oFactories);
                    for (const auto& pRegistered : oFactories)
                    {
                        if (pRegistered.Get() == pRaw)
                        {
                            pRuntime->UnregisterClassFactory(pRegistered);
                            break;
                        }
                    }
                    bGoneInCall = bGone.load();
                },
                &bGone));
            pRaw = pFactory.Get();
            ASSERT_TRUE(pRuntime->RegisterClassFactory(pFactory, 0).IsOk());
        }
        object_ptr<IValueA> pCreated;
        EXPECT_TRUE(
            pRuntime->CreateInstance("class_c.runtime_test.vexo.cid", pCreated, nullptr).IsOk());
        ASSERT_TRUE(pCreated);
        EXPECT_EQ(3, pCreated->ValueA());
        EXPECT_FALSE(bGoneInCall);
        // Once CreateInstance has returned no reference is left, so the factory must be destroyed
        // by then on both paths.
        EXPECT_TRUE(bGone.load());
        EXPECT_TRUE(class_ids(*pRuntime).empty());
    }
}

} // namespace
} // namespace runtime_test
